#pragma once
// The server's custom payment setting (reply of "/game/getCustomPay"): after how many cancelled
// payments of one kind the next purchase switches between carrier billing and direct payment. The
// request itself belongs to the payment channels; the platform's purchase call reads the two values.
// Class-wide state; main thread only.
#include <string_view>

#include "debug/StandInTrace.h"

class TheUniquePayManager {
  public:
    // How many cancels switch the payment kind ("cancelNum").
    static inline int cancelTime = 0;
    // The setting has arrived (an entry of the reply had "cancelNum").
    static inline bool haveData = false;

    static void init() { StandInTrace::Record("TheUniquePayManager.init"); }
    // Applies a reply: {"code":0,"data":[{"cancelNum":"3"}, ...]}; entries without "cancelNum" are
    // skipped and later ones win. A reply that is no such object, or whose code is not 0, changes
    // nothing; a "cancelNum" that is no integer stops there (the entries before it stay applied).
    static void LoadData(std::string_view reply);
    static void ResetForTests() {
        cancelTime = 0;
        haveData = false;
    }
};
