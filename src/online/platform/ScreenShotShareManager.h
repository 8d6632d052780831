#pragma once
// The screenshot share frame: when the player shares the profile page or the phone reports a
// screenshot, the screen is captured, framed (a subtitle or the player's information, a QR code)
// and rendered once by the frame's camera into the final picture, which WeChat friends, WeChat
// moments and QQ can then take.
//
// One frame stands in the scene ("Prefabs/UI/ScreenShotShare"), made on the first share by
// instance(). Shares are refused until loading has ended (Init), during a run, without a screen
// controller and while the frame is open (the final picture exists); a phone screenshot also needs
// the online switch "ScreenShotShareEnable".
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace eng {
class Camera;
class Texture2D;
}  // namespace eng
namespace ui {
class EventCamera;
class Label;
class Picture;
class Root;
}  // namespace ui

enum class ScreenShotShareType { Invalid = 0, TakeScreenShot = 1, MyInfo = 2 };

// The profile page's share button: a tap shares the page through the frame. Put beside a UIButton.
class ScreenShotShareButton : public eng::Script {
  public:
    void awake() override;
    static void registerType();

  private:
    eng::ScopedConnection clicked_;
};

class ScreenShotShareManager : public eng::Script {
    ENG_MESSAGES(ScreenShotShareManager,
                 M("OnClickWechatFriendsShare", &ScreenShotShareManager::OnClickWechatFriendsShare),
                 M("OnClickWechatTimelineShare", &ScreenShotShareManager::OnClickWechatTimelineShare),
                 M("OnClickQQShare", &ScreenShotShareManager::OnClickQQShare),
                 M("OnClickClose", &ScreenShotShareManager::OnClickClose))
  public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/ScreenShotShare";
    // The subtitles' text ids: the anniversary line over a clean front screen, else the game's line.
    static constexpr const char* SUBTITLE_CLEAN = "SCREENSHOT_SHARE_SUBTITLE_ANNIVERSARY";
    static constexpr const char* SUBTITLE_PLAIN = "SCREENSHOT_SHARE_SUBTITLE_GAME";

    eng::Camera* m_camera = nullptr;
    ui::Root* m_uiRoot = nullptr;
    // The frame's buttons take touches through it, only while the frame is open.
    ui::EventCamera* m_uiCamera = nullptr;
    eng::Node* m_container = nullptr;
    ui::Picture* m_fullTexture = nullptr;
    ui::Picture* m_qrCodeTexture = nullptr;
    eng::Node* m_bottomBar = nullptr;
    eng::Node* m_sharePanel = nullptr;
    ui::Label* m_labelSubtitle = nullptr;
    eng::Node* m_myInfoShare = nullptr;
    std::string m_bytes;
    std::shared_ptr<eng::Texture2D> m_firstScreenShot;
    std::shared_ptr<eng::Texture2D> m_finalScreenShot;
    ScreenShotShareType m_shareType = ScreenShotShareType::TakeScreenShot;

    // Loading has ended: shares are taken from now on, and the frame stands in the scene to hear the
    // phone's screenshots.
    static void Init();
    static inline bool m_inited = false;
    // The frame in the scene, made from its layout on first use; null without an engine or layout.
    static ScreenShotShareManager* instance();

    void Share(ScreenShotShareType shareType);
    void OnTakeScreenShot() { Share(ScreenShotShareType::TakeScreenShot); }
    void OnClickWechatFriendsShare();
    void OnClickWechatTimelineShare();
    void OnClickQQShare();
    void OnClickClose() { CloseShare(); }
    void CloseShare();
    bool IsOpen() const { return m_finalScreenShot != nullptr; }
    // The place the share is reported from.
    static std::string SharePlace();

    void awake() override;
    void onDestroy() override;
    static void registerType();
    static void ResetForTests();

  private:
    eng::Routine StartScreenShot();
    void ShareTo(std::string_view package, const char* analyticsKey, int target);

    bool cleanedFront_ = false;
    eng::ScopedConnection screenShotEvent_;
    static inline eng::Ref<ScreenShotShareManager> m_instance;
};
