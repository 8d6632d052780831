#pragma once
// The small coin-box button of the quick upgrades popup: it sends the player to the quick coin shop
// and brings the quick upgrades back once the coins are bought. A component on the button, which
// sends it "OnClick" when tapped.
#include "engine/core/Script.h"

class UpgradeCoinboxButton : public eng::Script {
    ENG_MESSAGES(UpgradeCoinboxButton, M("OnClick", &UpgradeCoinboxButton::OnClick))
  public:
    // Queues the quick coin shop and then the quick upgrades, and closes the popup on screen, so the
    // coin shop shows at once and the upgrades follow it.
    void OnClick();

    static void registerType();
};
