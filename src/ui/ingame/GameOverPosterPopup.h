#pragma once
// The two small components of the game-over flow: the poster popup, which shows a promotion picture
// the platform SDK downloaded to the advert folder (the SDK facade offers none in this build, so the
// poster stays hidden), and the offline area's login buttons.
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"

// The local address of a promotion picture from the SDK's information ("id", "icon"): "file://", the
// advert folder, the id, "_" and the icon's last path segment. Only file-name characters of the id and
// the segment are kept, so the address never leaves the advert folder; none when the information is
// unreadable or names no picture.
std::optional<std::string> PromotionPictureAddress(const std::string& info);

class GameOverPosterPopup : public eng::Script {
    ENG_MESSAGES(GameOverPosterPopup, M("ClosePopup", &GameOverPosterPopup::ClosePopup),
                 M("onAdClicked", &GameOverPosterPopup::onAdClicked))
  public:
    static constexpr const char* M_AD_GAME_OVER_F = "GYJX_GO_F";
    eng::Node* PosterAdTexture = nullptr;
    static inline std::string adID;
    // The picture address the last show loaded from; none without a promotion.
    std::optional<std::string> pictureAddress;

    void onEnable() override;
    void showGameOverPoster();
    void ClosePopup();
    void onAdClicked();
    static void registerType();

  private:
    eng::Routine showImageAd();
};

class GameOverOfflineHelper : public eng::Script {
  public:
    eng::Node* FacebookLoginButton = nullptr;
    eng::Node* GameCenterLoginButton = nullptr;
    void start() override;
    static void registerType();
};
