#pragma once
// Stand-in for the red-envelope coupon page until it lands: its two static events, and the tip call.
#include <string>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

class RedEnvelopesPage {
  public:
    // Raised with true when the page shows and false when it hides.
    static eng::Event<bool>& OnShow() {
        static eng::Event<bool> e;
        return e;
    }
    // Raised with the coupon code the player saves.
    static eng::Event<const std::string&>& OnSave() {
        static eng::Event<const std::string&> e;
        return e;
    }
};

class RedEnvelopesManager {
  public:
    static void ShowTips(const std::string& text) { StandInTrace::Record("RedEnvelopesManager.ShowTips:" + text); }
};
