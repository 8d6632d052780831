#pragma once
// The server's custom payment setting (reply of "/game/getCustomPay"): after how many cancelled
// payments of one kind the next purchase switches between carrier billing and direct payment. The
// request itself belongs to the payment channels; the platform's purchase call and its cancel
// counting read the two values.
// Class-wide state; main thread only.
#include "debug/StandInTrace.h"

class TheUniquePayManager {
  public:
    // How many cancels switch the payment kind ("cancelNum").
    static inline int cancelTime = 0;
    // The setting has arrived (an entry of the reply had "cancelNum").
    static inline bool haveData = false;

    // The request is made by the payment channels once they land; recorded until then.
    static void init() { StandInTrace::Record("TheUniquePayManager.init"); }
    static void ResetForTests() {
        cancelTime = 0;
        haveData = false;
    }
};
