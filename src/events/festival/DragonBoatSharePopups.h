#pragma once
// The dragon-boat activity's two share popups. "DragonBoatSharePopup" shows the campaign's picture with
// its title and tips and leads on to "DragonBoatSharePopup2", the share card (the player's avatar and
// name, the campaign's text and second picture) sent to WeChat, QQ or Weibo. The dormant activity
// counts its share reward as taken, so a share pays nothing; closing the card returns to the screen it
// was opened from.
#include <string>

#include "ui/framework/UIScreen.h"

class DragonBoatSharePopup : public UIPopUpScreen {
    ENG_MESSAGES(DragonBoatSharePopup, M("OnClickShareButton", &DragonBoatSharePopup::OnClickShareButton),
                 M("ClickClose", &DragonBoatSharePopup::ClickClose))
  public:
    void Init() override;
    void Show() override;
    // Closes this popup and queues the share card, which returns here when closed.
    void OnClickShareButton();
    void ClickClose();
    static void registerType();
};

class DragonBoatSharePopup2 : public UIPopUpScreen {
    ENG_MESSAGES(DragonBoatSharePopup2, M("WeixinShare", &DragonBoatSharePopup2::WeixinShare),
                 M("QQShare", &DragonBoatSharePopup2::QQShare),
                 M("WeiboShare", &DragonBoatSharePopup2::WeiboShare),
                 M("ClosePopup", &DragonBoatSharePopup2::ClosePopup))
  public:
    // The popup queued again when the card closes. Kept for the class, so that a return screen set
    // before the card was first made reaches it.
    static inline std::string backToUIScreen = "DragonBoatActivityPopup";
    bool isAdjust = true;

    // The card made last (none before it is first made).
    static DragonBoatSharePopup2* Instance() { return instance_; }

    void Init() override;
    void Show() override;
    // Places the card for the screen's height (the holiday share card's rule).
    void AdjustToResolution() override;
    void WeixinShare();
    void QQShare();
    void WeiboShare();
    void ClosePopup();
    void onDestroy() override;
    static void registerType();

  private:
    static inline DragonBoatSharePopup2* instance_ = nullptr;
};
