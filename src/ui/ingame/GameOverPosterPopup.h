#pragma once
// The two small components of the game-over flow: the poster popup, which shows a promotion picture
// the platform SDK downloaded to the advert folder (the SDK facade offers none in this build, so the
// poster stays hidden), and the offline area's login buttons.
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/ui/Sprite.h"

// The local address of a promotion picture from the SDK's information ("id", "icon"): "file://", the
// advert folder, the id, "_" and the icon's last path segment. Only file-name characters of the id and
// the segment are kept, so the address never leaves the advert folder; none when the information is
// unreadable or names no picture.
std::optional<std::string> PromotionPictureAddress(const std::string& info);

class GameOverPosterPopup : public eng::Script {
    ENG_MESSAGES(GameOverPosterPopup, M("ClosePopup", &GameOverPosterPopup::ClosePopup),
                 M("onAdClicked", &GameOverPosterPopup::onAdClicked))
  public:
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
    ui::Sprite* FacebookIcon = nullptr;
    ui::Sprite* GameCenterIcon = nullptr;
    void start() override;
    // True gives the login button its touch area, false takes it away.
    void HandleColliders(bool AddNow);
    // Fades both sprites to toAlpha over duration seconds, then gives the button its touch area.
    eng::Routine AnimateAlpha(ui::Sprite* sprite1, ui::Sprite* sprite2, float duration, float toAlpha);
    void EnableButtons() {}
    void DisableButtons() {}
    static void registerType();
};
