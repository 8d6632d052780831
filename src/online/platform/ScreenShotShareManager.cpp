/*
 * Runs the screenshot share from trigger to send. Share checks the conditions and starts
 * StartScreenShot, which captures the screen while the frame is still hidden, shows that capture
 * inside the frame, renders the frame through its own camera into the final picture and then swaps
 * in the share buttons. ShareTo sends the encoded bytes and closes the frame. The final picture
 * doubles as the open flag, so CloseShare has to release it before another share is accepted.
 */
#include "online/platform/ScreenShotShareManager.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/HCDNResourcer.h"
#include "online/platform/ScreenShot.h"
#include "run/control/Game.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace {
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// The picture node keeps its own reference to the texture, so a capture stays alive until another
// one is placed or CloseShare resets it.
void place(ui::Picture* p, float scale, eng::Vec3 at, std::shared_ptr<const eng::Texture2D> picture) {
    if (!p) return;
    p->node().xform().setLocalScale({scale, scale, 1});
    p->node().xform().setLocalPosition(at);
    p->texture = std::move(picture);
}
}  // namespace

// The clone registers itself in awake, which is why the result is read from m_instance and not
// from the cloned node. Without an engine the call returns whatever is registered, normally null.
ScreenShotShareManager* ScreenShotShareManager::instance() {
    if (m_instance.get() || !eng::Engine::hasCurrent()) return m_instance.get();
    if (const auto tpl = eng::Resources::loadTemplate(TEMPLATE_PATH)) {
        eng::Node& made = eng::Engine::current().world().clone(*tpl);
        if (!made.get<ScreenShotShareManager>()) {
            eng::Log::error(std::string("ScreenShotShareManager: ") + TEMPLATE_PATH +
                            " has no frame on its root");
            // A clone without the component would never register, so each later call would add
            // another dead node to the scene. Destroying it at once prevents that.
            eng::Engine::current().world().destroyNow(made);
        }
    }
    return m_instance.get();
}

void ScreenShotShareManager::Init() {
    m_inited = true;
    // The frame is made now and not at the first tap, because its awake is what subscribes to the
    // phone's screenshot event.
    instance();
}

void ScreenShotShareButton::awake() {
    if (auto* b = node().get<ui::Button>())
        clicked_ = b->clicked.subscribeScoped([](ui::Button&) {
            // The frame is looked up on every tap instead of being captured by the handler, since
            // it may have been destroyed and made again since this button awoke.
            if (ScreenShotShareManager* frame = ScreenShotShareManager::instance())
                frame->Share(ScreenShotShareType::MyInfo);
        });
}

void ScreenShotShareButton::registerType() {
    eng::TypeRegistry::add<ScreenShotShareButton>("ScreenShotShareButton", {});
}

void ScreenShotShareManager::awake() {
    m_instance = eng::Ref<ScreenShotShareManager>(this);
    if (m_camera) m_camera->setEnabled(false);
    if (m_uiCamera) m_uiCamera->setEnabled(false);
    show(m_container, false);
    screenShotEvent_ =
        CorvalaSDKController::OnScreenShotEvent.subscribeScoped([this] { OnTakeScreenShot(); });
}

void ScreenShotShareManager::onDestroy() {
    // Only the registered frame clears the reference, so the end of a second instance leaves the
    // live one reachable.
    if (m_instance.get() == this) m_instance = eng::Ref<ScreenShotShareManager>();
    screenShotEvent_.reset();
}

std::string ScreenShotShareManager::SharePlace() {
    // The popup is tested before the screens because it lies over one of them. With the rank list
    // open above BoardScreen, the place reported is the rank list.
    if (UIScreenController::getTopPup() == "RealPvpRankListPopup") return "RealPvpRankListPopup";
    const std::string top = UIScreenController::GetTopScreenName();
    for (const char* name :
         {"CharacterScreen", "BoardScreen", "GameoverUI", "RealPVPSinglePropScreen", "RealPVPResultEntry"})
        if (top == name) return top;
    return "OtherScreen";
}

void ScreenShotShareManager::Share(ScreenShotShareType shareType) {
    if (!m_inited) return;
    m_shareType = shareType;
    // The online switch holds back only the phone's own screenshots. A tap on the profile button
    // passes with the switch off.
    if (shareType == ScreenShotShareType::TakeScreenShot &&
        !OnlineSettings::instance().ScreenShotShareEnable())
        return;
    if (Game* game = Game::Instance(); game && game->IsInGame.Value()) return;
    if (!UIScreenController::Instance() || IsOpen()) return;
    EventLog::LogStr(EventLogType::ScreenShotShareUI, "TriggerScreenShotShare", SharePlace());
    if (OnlineSettings::instance().ScreenShotShareQRCodeEnable())
        HCDNResourcer::instance().LoadScreenShotShareQRCode(
            [](const std::shared_ptr<const eng::Texture2D>& picture) {
                // The picture may arrive after the frame has gone, so the callback looks the frame
                // up again instead of holding a pointer to it. A null picture leaves the present
                // QR code in place.
                ScreenShotShareManager* frame = m_instance.get();
                if (picture && frame && frame->m_qrCodeTexture) frame->m_qrCodeTexture->texture = picture;
            });
    startRoutine(StartScreenShot(), "StartScreenShot");
}

eng::Routine ScreenShotShareManager::StartScreenShot() {
    // The size is read once and used for both captures and the render target, so all of them agree
    // even though several frames pass in between.
    const int w = eng::Screen::width(), h = eng::Screen::height();
    if (!m_firstScreenShot)
        m_firstScreenShot = std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGB24, false);
    if (m_labelSubtitle) m_labelSubtitle->node().activate(false);
    show(m_myInfoShare, false);
    cleanedFront_ = false;
    if (m_shareType == ScreenShotShareType::MyInfo) {
        show(m_myInfoShare, true);
    } else {
        // Clean means the front screen is on top with no popup over it. Together with a completed
        // tutorial this gives the anniversary subtitle and hides the function buttons. With a
        // popup open, or the tutorial unfinished, the plain subtitle is used and the buttons stay.
        const bool clean = FrontScreen::front_ && UIScreenController::GetTopScreenName() == "FrontUI" &&
                           UIScreenController::getTopPup().empty();
        const bool completed = PlayerInfo::Instance().Prompts().IsTutorialCompleted();
        if (m_labelSubtitle) {
            m_labelSubtitle->node().activate(true);
            m_labelSubtitle->text =
                Strings::Get(std::string_view(clean && completed ? SUBTITLE_CLEAN : SUBTITLE_PLAIN));
        }
        if (clean && completed) {
            FrontScreen::front_->SetFunctionButtonState(false);
            // Remembers that this run hid the buttons, so the end of the routine restores them
            // only in that case.
            cleanedFront_ = true;
        }
    }
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    {
        // The frame's container and cameras are still off here, so the capture holds the game's
        // screen without the frame.
        eng::RenderTarget screen(w, h, 0);
        screen.renderScreen(world());
        m_firstScreenShot->readPixels(screen, 0, 0, w, h, 0, 0);
        m_firstScreenShot->apply();
    }
    place(m_fullTexture, 1.0f, {0, 0, 0}, m_firstScreenShot);
    if (m_camera) m_camera->setEnabled(true);
    if (m_uiCamera) m_uiCamera->setEnabled(true);
    show(m_container, true);
    // The final picture is rendered with the bottom bar visible and the share panel hidden, so the
    // share buttons never become part of it.
    show(m_bottomBar, true);
    show(m_sharePanel, false);
    co_yield eng::EndOfFrame{};
    auto target = std::make_unique<eng::RenderTarget>(w, h, 0);
    // From this assignment on IsOpen() is true and Share refuses further requests until
    // CloseShare, although the picture has no content yet.
    m_finalScreenShot = std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGB24, false);
    if (m_camera) {
        // The full viewport makes the frame fill the whole target, whatever rectangle the layout
        // gave the camera.
        m_camera->rect = {0, 0, 1, 1};
        if (m_uiRoot)
            target->render(*m_camera, *m_uiRoot);
        else
            target->render(*m_camera);
    }
    co_yield eng::EndOfFrame{};
    m_finalScreenShot->readPixels(*target, 0, 0, w, h, 0, 0);
    m_finalScreenShot->apply();
    target.reset();
    show(m_bottomBar, false);
    show(m_sharePanel, true);
    // The displayed picture still holds the first capture at this point. Placing the final one on
    // the next line drops that last reference and frees the memory.
    m_firstScreenShot.reset();
    // The first capture was laid out at full scale to be rendered. The result is shown at three
    // quarters of that, shifted by 50, now that the share panel is visible.
    place(m_fullTexture, 0.75f, {0, 50, 0}, m_finalScreenShot);
    m_bytes = m_finalScreenShot->encodeToPNG();
    // The front screen is tested again because it may have been destroyed during the waits.
    if (cleanedFront_ && FrontScreen::front_) FrontScreen::front_->SetFunctionButtonState(true);
    ScreenShot::WritePicture(Corvala::shareIconPath(), m_bytes);
}

// Target 0 selects QQ, and any other value is cast back to a WechatShareType, so the callers pass
// that enum's own numbers. The tap is logged even when the app is missing. In that case nothing is
// sent and the frame stays open, leaving the player free to pick another app.
void ScreenShotShareManager::ShareTo(std::string_view package, const char* analyticsKey, int target) {
    EventLog::LogStr(EventLogType::ScreenShotShareUI, analyticsKey, "");
    if (!Corvala::IsInstall(package, false)) return;
    if (target == 0)
        Corvala::sendQQShareMessage("", "", Corvala::SCREEN_SHOT_PATH(), m_bytes);
    else
        Corvala::ShareWechatImage(m_bytes, static_cast<Corvala::WechatShareType>(target));
    // Closing comes last because it clears the bytes that the calls above send.
    CloseShare();
}

void ScreenShotShareManager::OnClickWechatFriendsShare() {
    ShareTo(Corvala::WEIXIN, "ScreenShotWechatShare", static_cast<int>(Corvala::WechatShareType::Friends));
}
void ScreenShotShareManager::OnClickWechatTimelineShare() {
    ShareTo(Corvala::WEIXIN, "ScreenShotTimelineShare", static_cast<int>(Corvala::WechatShareType::Timeline));
}
void ScreenShotShareManager::OnClickQQShare() {
    ShareTo(Corvala::QQ, "ScreenShotQQShare", 0);
}

void ScreenShotShareManager::CloseShare() {
    if (m_camera) m_camera->setEnabled(false);
    if (m_uiCamera) m_uiCamera->setEnabled(false);
    show(m_container, false);
    // The final picture's end is what lets the next share start.
    m_finalScreenShot.reset();
    // The picture node has its own reference to the final texture. Without this reset the
    // full-screen image would stay in memory while the frame is hidden.
    if (m_fullTexture) m_fullTexture->texture.reset();
    m_bytes.clear();
}

void ScreenShotShareManager::ResetForTests() {
    m_inited = false;
}

#define SSM_FIELD(f) ENG_FIELD(ScreenShotShareManager, f)
void ScreenShotShareManager::registerType() {
    // Only the layout's references are listed. The captures, the bytes and the share type are
    // run-time state that each share fills again.
    eng::TypeRegistry::add<ScreenShotShareManager>(
        "ScreenShotShareManager",
        {SSM_FIELD(m_camera), SSM_FIELD(m_uiRoot), SSM_FIELD(m_uiCamera), SSM_FIELD(m_container),
         SSM_FIELD(m_fullTexture), SSM_FIELD(m_qrCodeTexture), SSM_FIELD(m_bottomBar),
         SSM_FIELD(m_sharePanel), SSM_FIELD(m_labelSubtitle), SSM_FIELD(m_myInfoShare)});
}
