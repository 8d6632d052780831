#pragma once
// Stand-in for the screen controller until the screen framework lands: calls are recorded.
#include <string>

#include "debug/StandInTrace.h"

class UIScreenController {
  public:
    static inline bool isInstanced = true;
    static void ShowMainMenu() { StandInTrace::Record("UIScreenController.ShowMainMenu"); }
    static void QueueMessage(const std::string& message, float hideTime, bool useRealTime) {
        StandInTrace::Record("UIScreenController.QueueMessage:" + message + ":" + std::to_string(hideTime) +
                             (useRealTime ? ":real" : ":scaled"));
    }
};
