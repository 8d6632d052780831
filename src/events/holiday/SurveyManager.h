#pragma once
// The publisher's survey: its id (set by the platform's SIM-card activity list), the check whether the
// player still has it to answer (asked of the platform, answered once through its survey-info event),
// the front screen's survey button and its opening of the platform's survey view, and the two keys a
// finished survey pays. A survey id pays once: the id is marked paid (and the mark saved) before the
// keys are granted, so a repeated result, or the same survey offered again, pays nothing more.
//
// Class-wide state; main thread only. A handler is subscribed only while its request is outstanding,
// once however often it is asked.
#include <string>

#include "engine/core/Event.h"

class SurveyManager {
  public:
    static constexpr int SURVEY_REWARD = 2;
    // The platform's questionnaire id (0: none known).
    static inline int surveyId = 0;
    // A survey waits for this player.
    static inline bool needToShowSurveyBtn = false;
    // Asks the platform whether the survey can still be taken; its answer comes once.
    static void CheckHasDoneSurvey(int id);
    // The platform's survey information: "left_num" inside "result" (missing or not an integer: 0).
    // Not 0: the button is wanted and OnSurveyInfoSuccessAction is raised; 0: it is not. A reply that is
    // not an object, or has no object "result", leaves the button as it was.
    static void OnSurveyInfoSuccess(const std::string& data);
    // Raises OnSurveyInfoSuccessAction (the front screen shows or hides its button).
    static void setSurveyBtn();
    // The survey button: opens the platform's survey view and waits for its result.
    static void OpenSurvey();
    // The survey's result: "0" pays the keys once per survey id and hides the button.
    static void OnSurveyResultSuccess(const std::string& result);
    static void OnSurveyResultFailed(const std::string& result);
    // Whether the survey of that id has paid already (kept across starts).
    static bool HasPaid(int id);
    static eng::Event<>& OnSurveyInfoSuccessAction() {
        static eng::Event<> e;
        return e;
    }
    static void ResetForTests();
};
