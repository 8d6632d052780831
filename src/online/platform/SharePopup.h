#pragma once
// The celebration's share popups: SharePopup shows the last screen capture with QQ, WeChat and Weibo
// buttons that start the share routines; ShareHongbao, the red-packet share, offers Weibo (its two
// WeChat buttons do nothing on this platform).
//
// Screens of the screen framework (one instance each, made by the controller from its layout).
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Anchor;
class Picture;
}  // namespace ui

class SharePopup : public UIPopUpScreen {
    ENG_MESSAGES(SharePopup, M("QQShare", &SharePopup::QQShare), M("WeixinShare", &SharePopup::WeixinShare),
                 M("WeiboShare", &SharePopup::WeiboShare), M("ClosePopup", &SharePopup::ClosePopup))
  public:
    ui::Picture* printTexture = nullptr;
    ui::Anchor* CenterAnchor = nullptr;
    // The resolution adjustment is still due (done at the first show).
    bool isAdjust = true;

    static SharePopup* Instance() { return instance.get(); }
    // The anchor's vertical offset on a screen of that size.
    static float CenterOffsetFor(int width, int height);

    void Init() override;
    void Show() override;
    void QQShare();
    void WeixinShare();
    void WeiboShare();
    void ClosePopup();

    void awake() override;
    // The capture may arrive after the popup opened (a share takes it a moment later).
    void update() override;
    void onDestroy() override;
    static void registerType();

  private:
    void showCapture();
    static inline eng::Ref<SharePopup> instance;
};

class ShareHongbao : public UIPopUpScreen {
    ENG_MESSAGES(ShareHongbao, M("WechatSnsButton", &ShareHongbao::WechatSnsButton),
                 M("WechatFriendsButton", &ShareHongbao::WechatFriendsButton),
                 M("WeiboShare", &ShareHongbao::WeiboShare), M("ClosePopup", &ShareHongbao::ClosePopup))
  public:
    void Show() override;
    void WechatSnsButton() {}
    void WechatFriendsButton() {}
    void WeiboShare();
    void ClosePopup();
    static void registerType();
};
