#pragma once
// The publisher's survey as far as the front screen's survey button and the platform's SIM-card
// activity list need it: the survey's id, the check whether it is still open (asked of the platform,
// answered once through its survey-info event), whether the button is wanted, and the event raised
// when it is. Opening the survey page is recorded until the survey page lands. Class-wide state; main
// thread only.
#include <string>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

class SurveyManager {
  public:
    // The platform's questionnaire id (0: none known).
    static inline int surveyId = 0;
    // A survey waits for this player.
    static inline bool needToShowSurveyBtn = false;
    // Asks the platform whether the survey can still be taken; its answer comes once.
    static void CheckHasDoneSurvey(int id);
    // The platform's survey information: "left_num" inside "result" (missing or not an integer: 0).
    // Not 0: the button is wanted and OnSurveyInfoSuccessAction is raised; 0: it is not.
    static void OnSurveyInfoSuccess(const std::string& data);
    // Opens the publisher's survey page (recorded until the survey lands).
    static void OpenSurvey() { StandInTrace::Record("SurveyManager.OpenSurvey"); }
    // Raised when the survey information arrives (the button follows it).
    static eng::Event<>& OnSurveyInfoSuccessAction() {
        static eng::Event<> e;
        return e;
    }
    static void ResetForTests();
};
