#pragma once
// The Game Center login button: one of four looks at a time (connecting, connection failed with try
// again, connection failed, log in to Game Center) following the Game Center state and the social
// hub's friend consolidation. Clicking it does nothing; presses show on its overlays while touch is on.
//
// Ownership: a script on the button; the looks, overlays and labels are links into its own layout,
// any of which may be absent (each step skips what is missing). It holds its two subscriptions only
// while active.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Events.h"
#include "engine/ui/Label.h"

class UIButtonOverlayOff;

class GameCenterButton : public eng::Script, public ui::EventHandler {
  public:
    eng::Node* _connecting = nullptr;
    eng::Node* _connectionFailedTryAgain = nullptr;
    eng::Node* _connectionFailed = nullptr;
    eng::Node* _loginToGameCenter = nullptr;
    UIButtonOverlayOff* _btnOverlayOffDefault = nullptr;
    UIButtonOverlayOff* _btnOverlayOffTryAgain = nullptr;
    ui::Label* _loginToHalvexLabel1 = nullptr;
    ui::Label* _loginToHalvexLabel2 = nullptr;
    ui::Label* _loginToHalvexLabel3 = nullptr;
    ui::Label* _connectLabel = nullptr;
    ui::Label* _canNotConnectLabel = nullptr;
    ui::Label* _tryAgainLabel = nullptr;
    ui::Label* _canNotConnectLabel1 = nullptr;
    ui::Label* _tryAgainLabel1 = nullptr;

    bool touchEnabled() const { return _enabled; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onPress(bool pressed) override;
    void onClick() override {}

    void GameCenterStateChanged();
    void FriendsConsolidated(bool success);
    static bool AreGamecenterFriendsConsolidated();
    void SetStateGameObjectActive(eng::Node* look);
    void EnableTouch(bool enable);

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool _enabled = true;
    eng::ScopedConnection consolidated_;
    eng::ScopedConnection stateChanged_;
};

// The front screen's Game Center button: a player not signed in is told, in a native dialog, to sign
// in with the Game Center application.
class GameCenterFrontButton : public eng::Script, public ui::EventHandler {
  public:
    // The dialog's texts ("Game Center Disabled", "Sign in with the Game Center application to enable",
    // "Ok" in English).
    static constexpr std::string_view DIALOG_TITLE = "GAMECENTER_DISABLED_TITLE";
    static constexpr std::string_view DIALOG_MESSAGE = "GAMECENTER_DISABLED_MESSAGE";
    static constexpr std::string_view DIALOG_BUTTON = "GAMECENTER_DISABLED_BUTTON";

    void onClick() override;
    static void registerType();
};
