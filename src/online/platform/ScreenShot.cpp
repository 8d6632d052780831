/*
 * Captures the screen into the shared texture and sends the current share picture to WeChat, QQ or
 * Weibo. The four picture routines follow one path: raise the progress dialog, fire the change
 * event with the kind's name, wait for the card, then hand the shared bytes to the facade and take
 * the dialog down. They never fill the bytes themselves, so the card's listener must have stored
 * its picture before the wait ends. The high-score path needs no card: it encodes the capture
 * directly and opens the popup.
 */
#include "online/platform/ScreenShot.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "framework/analytics/EventLog.h"
#include "online/platform/Corvala.h"
#include "online/platform/SharePopup.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/framework/Strings.h"

namespace {
void dialogOn() {
    Corvala::ShowProgressDialog("", Strings::Get(std::string_view("DOING_CAPTURE_SCREEN")));
}
void dialogOff() {
    Corvala::HideProgressDialog();
}
void raise(PrintScreen::PrintScreenType type) {
    const std::string name(PrintScreen::ToString(type));
    ScreenShot::ChangeTextureAction().invoke(name);
}
std::string qqTitle() {
    return Strings::Get(std::string_view("LOCAL_NOTIFICATION_TITLE"));
}
// The wait in which the card composes and captures itself (its routine takes four ends of frames).
constexpr float kCardSeconds = 1.5f;
}  // namespace

eng::Event<const std::string&>& ScreenShot::ChangeTextureAction() {
    static eng::Event<const std::string&> e;
    return e;
}

void ScreenShot::CaptureScreen(eng::World& world) {
    const int w = eng::Screen::width(), h = eng::Screen::height();
    // The texture is reused while the screen keeps its size, so its pointer stays the same from
    // one capture to the next. A new size makes a new object, and whoever still holds the old one
    // keeps the old picture.
    if (!tex || tex->width() != w || tex->height() != h)
        tex = std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGB24, false);
    eng::RenderTarget target(w, h, 0);
    target.renderScreen(world);
    tex->readPixels(target, 0, 0, w, h, 0, 0);
    tex->apply();
}

bool ScreenShot::WritePicture(const std::string& path, const std::string& png) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing comes before the test because the last buffered bytes are flushed here. A full disk
    // may show only now, and a file that never opened also ends in the failed state.
    out.close();
    if (!out) {
        eng::Log::error("ScreenShot: could not write the share picture " + path);
        return false;
    }
    return true;
}

eng::Routine ScreenShot::TakeDelayedScreenShot(std::string sMsg, PrintScreenType printScreenType) {
    co_yield eng::ScaledSeconds{0.2f};
    isBrag = true;
    // The node is hidden before the frame ends so that it does not appear in the capture.
    if (eng::Node* brag = CelebrationPopupLabelTemplate::bragClone.get()) brag->activate(false);
    co_yield eng::EndOfFrame{};
    // The capture is taken before the dialog goes up, which keeps the dialog out of the picture.
    if (eng::Engine::hasCurrent()) CaptureScreen(eng::Engine::current().world());
    dialogOn();
    raise(printScreenType);
    co_yield eng::ScaledSeconds{kCardSeconds};
    const bool wechat = Corvala::IsInstall(Corvala::WEIXIN, false);
    const bool qq = Corvala::IsInstall(Corvala::QQ, false);
    // QQ is used only when it is the one app present. With both installed, or with neither, the
    // picture goes the WeChat way.
    if (!wechat && qq)
        Corvala::sendQQShareMessage(qqTitle(), sMsg, Corvala::SCREEN_SHOT_PATH(), bytes);
    else
        Corvala::sendWeixinMessage(bytes);
    // The kind the card last stored, which may differ from the one this routine composed.
    EventLog::LogStr(EventLogType::CelebrationShare,
                     std::string(PrintScreen::ToString(PrintScreen::Instance().PrintType)), "");
    dialogOff();
}

eng::Routine ScreenShot::WeiXinShare(PrintScreenType printScreenType) {
    dialogOn();
    raise(printScreenType);
    co_yield eng::ScaledSeconds{kCardSeconds};
    Corvala::sendWeixinMessage(bytes);
    dialogOff();
}

eng::Routine ScreenShot::QQShare(std::string sMsg, PrintScreenType printScreenType) {
    dialogOn();
    raise(printScreenType);
    co_yield eng::ScaledSeconds{kCardSeconds};
    Corvala::sendQQShareMessage(qqTitle(), sMsg, Corvala::SCREEN_SHOT_PATH(), bytes);
    dialogOff();
}

eng::Routine ScreenShot::WeiBoShare(std::string sMsg) {
    dialogOn();
    // Always the activity layout, whoever started the share.
    raise(PrintScreenType::FromPopup);
    co_yield eng::ScaledSeconds{kCardSeconds};
    Corvala::PostSnSMessageBytes(1, sMsg, bytes);
    dialogOff();
}

eng::Routine ScreenShot::WeiXinShareByUrl(PrintScreenType printScreenType) {
    (void)printScreenType;
    co_yield eng::ScaledSeconds{0.1f};
    Corvala::sendWeixinMessageByUrl();
}

void ScreenShot::ScreenPrintHighScore() {
    if (!eng::Engine::hasCurrent()) return;
    CaptureScreen(eng::Engine::current().world());
    // The bytes are encoded before the popup shows, so a share started from it already has a
    // picture to send.
    bytes = tex->encodeToPNG();
    if (SharePopup* popup = SharePopup::Instance()) popup->Show();
}

void ScreenShot::ResetForTests() {
    bytes.clear();
    isBrag = false;
    tex.reset();
    ChangeTextureAction().clear();
}
