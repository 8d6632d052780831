#pragma once
// The front screen's three menu-group buttons (friends, me, shop): each reopens the last screen of its
// group, which the group's screens remember in UIScreens. The shop button first introduces the turbo
// head start once and may lead a direct-payment channel's player to the coin shop.
//
// Ownership: a component on its button; it holds no links.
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

  private:
    // The shop group's target after its redirections; empty to push nothing.
    std::string ShopTarget();
    static inline bool _shopNotice = false;
};
