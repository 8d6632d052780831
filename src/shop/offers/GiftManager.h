#pragma once
// Stand-in for the offer rule engine until it lands: the screen table and the per-screen popup
// callbacks by package type that the campaign popups open.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class GiftManager {
  public:
    // Number to screen name, in enumeration order (a screen may be listed twice).
    static inline std::vector<std::pair<int, std::string>> parseToScreen;
    // Package type to the callback that opens its popup.
    static inline std::map<int, std::function<void()>> frontCallbackDict_;
    static inline std::map<int, std::function<void()>> gameoverCallbackDict_;
    static void ResetForTests() {
        parseToScreen.clear();
        frontCallbackDict_.clear();
        gameoverCallbackDict_.clear();
    }
};
