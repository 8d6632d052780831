#pragma once
// The publisher's survey as far as the front screen's survey button reads it, until the survey
// subsystem lands: whether the button is wanted, and the event raised when the survey information
// arrives.
#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

class SurveyManager {
  public:
    // A survey waits for this player.
    static inline bool needToShowSurveyBtn = false;
    // Opens the publisher's survey page (recorded until the survey lands).
    static void OpenSurvey() { StandInTrace::Record("SurveyManager.OpenSurvey"); }
    // Raised when the survey information arrives (the button follows it).
    static eng::Event<>& OnSurveyInfoSuccessAction() {
        static eng::Event<> e;
        return e;
    }
};
