#pragma once
// Stand-in for the screen controller until the screen framework lands: calls are recorded.
#include <string>

#include "debug/StandInTrace.h"

class UIScreenController {
  public:
    static inline bool isInstanced = true;
    static void QueuePopup(const std::string& name) {
        StandInTrace::Record("UIScreenController.QueuePopup:" + name);
    }
    static void PushScreen(const std::string& name) {
        StandInTrace::Record("UIScreenController.PushScreen:" + name);
    }
    static inline std::string topScreenName;
    static std::string GetTopScreenName() { return topScreenName; }
    static void ShowMainMenu() { StandInTrace::Record("UIScreenController.ShowMainMenu"); }
    static void QueueMessage(const std::string& message, float hideTime, bool useRealTime) {
        StandInTrace::Record("UIScreenController.QueueMessage:" + message + ":" + std::to_string(hideTime) +
                             (useRealTime ? ":real" : ":scaled"));
    }
};
