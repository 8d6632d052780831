#pragma once
// The front screen's three menu-group buttons (friends, me, shop): each reopens the last screen of its
// group, which the group's screens remember in UIScreens. The shop button first introduces the turbo
// head start once and may lead a direct-payment channel's player to the coin shop. The friends button's
// caption names what it opens: the monthly challenge or the high-score event while one runs (when it
// leads to their ranking), else the friends. A button that also carries a hint (GuidelineButton) hands
// the press to the hint while it shows.
//
// Ownership: a component on its button; while enabled it listens to the challenge state (the connection
// goes with the component), and it writes the caption of its child label "Label" when there is one.
#include <string>

#include "engine/core/Script.h"

class FrontscreenMenuButton : public eng::Script {
    ENG_MESSAGES(FrontscreenMenuButton, M("OnClick", &FrontscreenMenuButton::OnClick))
  public:
    enum class MenuType { _notset = 0, FriendMenu = 1, MeMenu = 2, ShopMenu = 3 };
    // The group the button opens, set in the layout (a MenuType value).
    int relevantmenu = 0;
    // The effect-skill shop icon may still redirect the first press (it never shows on this platform).
    bool isFirstTimeClickShopButton = true;
    // Never set: the shop's notice never answers true.
    static bool shopNotice() { return _shopNotice; }

    void OnClick();
    // Where the friends group goes: its ranking during an activity, else the friends page last seen.
    static std::string FriendsMenuTarget();
    static void registerType();

    FrontscreenMenuButton() = default;
    // A copy (a layout's live clone) takes the settings.
    FrontscreenMenuButton(const FrontscreenMenuButton& o)
        : eng::Script(o),
          relevantmenu(o.relevantmenu),
          isFirstTimeClickShopButton(o.isFirstTimeClickShopButton) {}
    FrontscreenMenuButton& operator=(const FrontscreenMenuButton&) = delete;

  private:
    // The shop press as the analytics and the shop video tag record it.
    static void RecordShopPress();
    // The shop group's target after its redirections; empty to push nothing.
    std::string ShopTarget();
    // ShopTarget without recording the press: the turbo introduction while due, else the redirections.
    std::string ShopRedirect();
    static bool TurboIntroductionDue();
    static inline bool _shopNotice = false;
};
