#pragma once
// The advert popups of the front screen:
// - "ADHomePopup": one promotion picture of the platform for the home placement, zoomed in when it
//   opens and out when it closes; a click on the picture is reported to the platform. Off the phone
//   it loads the bundled test picture's file instead. No screen opens it by itself.
// - "AppDLAdPopup": the app-download offer: its picture, the download button and the progress the
//   platform reports while the app downloads (AppDLManager pays the award).
// - "OppoMoreGamePopup": the picture of another game from the online settings; a click opens that
//   game's page in the OPPO store.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "ui/framework/AdScreens.h"
#include "ui/framework/UIScreen.h"

// The file name of a promotion's stored picture: the advert id, "_" and the last path segment of the
// picture's address. Nothing when either part could leave the advert picture folder (a separator in
// the id, an empty name, "." or "..").
std::optional<std::string> AdPictureFileName(std::string_view adId, std::string_view iconUrl);

class ADHomePopup : public UIPopUpScreen {
    ENG_MESSAGES(ADHomePopup, M("OnAdClicked", &ADHomePopup::OnAdClicked),
                 M("HideHomeAd", &ADHomePopup::HideHomeAd))
  public:
    static constexpr const char* NAME = AdScreens::AD_HOME_POPUP.data();
    static constexpr float adAnimationTime = 0.8f;
    static constexpr const char* TEST_PICTURE = "Textures/Ads/HomeAdPicture";

    eng::Node* adPanel = nullptr;
    ui::Picture* adTexture = nullptr;
    std::string adID;
    eng::Vec3 vector_show{1, 1, 1};

    // The shown scale for a screen of w by h pixels: 1 at 9:16, 0.9 at 3:4.
    static float ShownScale(float w, float h);

    void Init() override;
    void Show() override;
    void Hide() override;
    void HideHomeAd();
    void OnAdClicked();
    // Asks the platform to refresh the home promotion.
    static void RefreshHomeAd();
    static void registerType();

  private:
    // The stored picture gets this many frames to load.
    static constexpr int kMaxLoadFrames = 500;
    eng::Routine ShowImageAd();
    eng::Routine HideHomeADCoroutine();
};

class AppDLAdPopup : public UIPopUpScreen {
    ENG_MESSAGES(AppDLAdPopup, M("OnClickDownLoad", &AppDLAdPopup::OnClickDownLoad))
  public:
    static constexpr const char* NAME = AdScreens::APP_DOWNLOAD_AD_POPUP.data();

    eng::Node* button = nullptr;
    ui::Picture* texture = nullptr;
    ui::Label* progressText = nullptr;
    eng::Node* buttonShowGift = nullptr;
    eng::Node* overlay = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClickDownLoad();
    // The platform's progress text; a malformed one leaves the label as it was.
    void OnUpdateProgress(const std::string& data);
    static void registerType();

  private:
    eng::ScopedConnection progress_;
};

class OppoMoreGamePopup : public UIPopUpScreen {
    ENG_MESSAGES(OppoMoreGamePopup, M("OnClickBtnImage", &OppoMoreGamePopup::OnClickBtnImage))
  public:
    static constexpr const char* NAME = AdScreens::OppoMoreGame_Popup.data();

    ui::Picture* _imgGame = nullptr;
    eng::Node* _imgWaiting = nullptr;

    void Show() override;
    void OnClickBtnImage();
    static void registerType();

  private:
    void _UpdateContent();
};

namespace adpopups {
void registerTypes();
}
