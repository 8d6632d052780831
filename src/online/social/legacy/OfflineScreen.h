#pragma once
// "FriendsUI_offline", "LeaderboardUI" and "LeaderboardUI_offline": the friends screens of a player not
// signed in to a social network. They explain what signing in gives and carry the login buttons; once a
// Game Center sign-in starts (authenticating or loading) the online version of the screen on top is
// pushed, unless it is on top already. The friends footer of their layouts leads between them and back
// to the front screen.
//
// Ownership: the screen controller owns the screen's object; labels and objects are links into it.
// The sign-in listener exists only while the screen is enabled.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreen.h"

class FriendHelperHighScore;

class OfflineScreen : public UIScreen {
  public:
    enum class OfflineScreenType : int32_t {
        Other_offline = 0,
        FriendsUI_offline = 1,
        LeaderboardUI_offline = 2
    };

    eng::Node* GameCenterBonus = nullptr;
    eng::Node* GameCenterNoBonus = nullptr;
    eng::Node* FacebookBonus = nullptr;
    eng::Node* FacebookNoBonus = nullptr;
    eng::Node* facebookButton = nullptr;
    eng::Node* facebookButtonTaiwan = nullptr;
    eng::Node* gameCenterButton = nullptr;
    eng::Node* bullets = nullptr;
    FriendHelperHighScore* friendHighScore = nullptr;
    ui::Label* topTitleLabel = nullptr;
    ui::Label* facebookButtonLabel1 = nullptr;
    ui::Label* facebookButtonLabel2 = nullptr;
    ui::Label* facebookButtonLabel3 = nullptr;
    ui::Label* gamecenterButtonLabel1 = nullptr;
    ui::Label* gamecenterButtonLabel2 = nullptr;
    ui::Label* gamecenterButtonLabel3 = nullptr;
    ui::Label* bulletLine1Label = nullptr;
    ui::Label* bulletLine2Label = nullptr;
    ui::Label* bulletLine3Label = nullptr;
    ui::Label* disclaimerLabel = nullptr;
    ui::Sprite* spriteFacebookButton = nullptr;
    eng::Vec3 topTitleLabelTransform{0.0f, 66.0f, 0.0f};
    OfflineScreenType offlineScreenType = OfflineScreenType::Other_offline;

    // The online screen for a top screen's name: "FriendsUI_online" for a name with "FriendsUI",
    // "LeaderboardUI_online" for one with "LeaderboardUI", else empty.
    static std::string OnlineScreenFor(const std::string& topScreen);
    // Pushes the online version of the screen on top, unless it is on top already.
    static void GoOnline();

    void awake() override;
    void Show() override;
    void onEnable() override;
    void onDisable() override;
    void OnGameCenterStateChanged();

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::ScopedConnection gameCenterState_;
};
