#pragma once
// Stand-in for the offer rule engine until it lands: the screen table and the per-screen popup
// callbacks by package type that the campaign popups open.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "debug/StandInTrace.h"

class GiftManager {
  public:
    // Number to screen name, in enumeration order (a screen may be listed twice).
    static inline std::vector<std::pair<int, std::string>> parseToScreen;
    // Package type to the callback that opens its popup.
    static inline std::map<int, std::function<void()>> frontCallbackDict_;
    static inline std::map<int, std::function<void()>> gameoverCallbackDict_;
    // Offer triggers of the current screen; the first queued offer of the screen on top; the quick-buy
    // popup of the revive relay. Recorded until the offers land.
    static void OnScreenUIShow() { StandInTrace::Record("GiftManager.OnScreenUIShow"); }
    static void ShowPopupInScreenIfNeed() { StandInTrace::Record("GiftManager.ShowPopupInScreenIfNeed"); }
    static void ShowSmallSuperRevive() { StandInTrace::Record("GiftManager.ShowSmallSuperRevive"); }
    static void ResetForTests() {
        parseToScreen.clear();
        frontCallbackDict_.clear();
        gameoverCallbackDict_.clear();
    }
};
