/*
 * Takes a picture of the screen and offers it for sharing. Show stores the request, Prepare hides
 * the panel's own parts, and the Capture routine renders, encodes and saves the picture before
 * EndCapture brings the parts back. Sharing or closing goes through Finish, which reports the
 * choice and switches the node off; onDisable then releases what the run held. busy_ marks a
 * capture whose progress dialog is still open.
 */
#include "online/platform/HUIShare.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "online/platform/Corvala.h"
#include "online/platform/ScreenShot.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"

namespace {
// Accepts null, so a button or extra object that was not set is skipped.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

// Fits the picture to a width of 320 on tall screens and to a height of 568 on others, cutting
// fractions. At scale 1, 1080x2340 is taller than 1.75 times its width and gives 320x693, while
// 1536x2048 gives 426x568. Both sides must be above 0, as each can be the divisor.
eng::Vec2 HUIShare::DisplaySize(float displayScale, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (h > w * 1.75f)
        return {static_cast<float>(static_cast<int>(displayScale * 320.0f)),
                static_cast<float>(static_cast<int>(displayScale * h * 320.0f / w))};
    return {static_cast<float>(static_cast<int>(displayScale * w * 568.0f / h)),
            static_cast<float>(static_cast<int>(displayScale * 568.0f))};
}

void HUIShare::Show(ShareType autoShare, Complete onShareComplete, std::vector<eng::Camera*> otherCamera,
                    std::vector<eng::Node*> otherScreenShots) {
    _autoShare = autoShare;
    _onShareComplete = std::move(onShareComplete);
    _otherCamera = std::move(otherCamera);
    // Cameras of equal depth keep the caller's order. Entries must not be null: they are
    // dereferenced here and when switched on or off.
    std::stable_sort(_otherCamera.begin(), _otherCamera.end(),
                     [](const eng::Camera* a, const eng::Camera* b) { return a->depth < b->depth; });
    _otherScreenShots = std::move(otherScreenShots);
    node().activate(true);
    Prepare();
    busy_ = true;
    startRoutine(Capture(), "Capture");
}

void HUIShare::Prepare() {
    Corvala::ShowProgressDialog("", Strings::Get(std::string_view("DOING_CAPTURE_SCREEN")));
    show(_btnQQ, false);
    show(_btnWeChat, false);
    show(_btnClose, false);
    if (_imgDisplay) _imgDisplay->node().activate(false);
    if (_imgFrame) _imgFrame->node().activate(false);
    show(_imgMask, false);
    const eng::Vec2 size = DisplaySize(_displayScale, eng::Screen::width(), eng::Screen::height());
    if (_imgDisplay) _imgDisplay->setSize(static_cast<int>(size.x), static_cast<int>(size.y));
    // The frame is 6 larger each way: a 426x568 picture gets 432x574.
    if (_imgFrame) _imgFrame->setSize(static_cast<int>(size.x) + 6, static_cast<int>(size.y) + 6);
    for (eng::Node* n : _otherScreenShots) show(n, true);
}

eng::Routine HUIShare::Capture() {
    // Lets a frame pass after Prepare's switching before the screen is rendered.
    co_yield eng::NextFrame{};
    const int w = eng::Screen::width(), h = eng::Screen::height();
    auto target = std::make_unique<eng::RenderTarget>(w, h, _otherCamera.empty() ? 0 : 16);
    // The screen as its host shows it now: its cameras in depth order and its widgets, with the
    // picture-only objects on and the panel's own parts off.
    target->renderScreen(world());
    picture_ = std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGB24, false);
    // Copies the pixels out of the target, so the picture outlives it.
    picture_->readPixels(*target, 0, 0, w, h, 0, 0);
    picture_->apply();
    if (_imgDisplay) _imgDisplay->texture = picture_;
    co_yield eng::NextFrame{};
    target.reset();
    _bytes = picture_->encodeToPNG();
    ScreenShot::WritePicture(Corvala::shareIconPath(), _bytes);
    // An automatic share also ends the capture, so its progress dialog closes.
    const ShareType autoShare = _autoShare;
    // Runs before the share, whose Finish switches the node off; busy_ is already false then, so
    // onDisable does not hide the dialog a second time.
    EndCapture();
    if (autoShare == ShareType::WeChat)
        ShareWeChat();
    else if (autoShare == ShareType::QQ)
        ShareQQ();
}

void HUIShare::EndCapture() {
    busy_ = false;
    show(_btnQQ, true);
    show(_btnWeChat, true);
    show(_btnClose, true);
    if (_imgDisplay) _imgDisplay->node().activate(true);
    if (_imgFrame) _imgFrame->node().activate(true);
    show(_imgMask, true);
    for (eng::Node* n : _otherScreenShots) show(n, false);
    // The caller's cameras stay off while the result is on show; onDisable turns them on again.
    for (eng::Camera* c : _otherCamera) c->setEnabled(false);
    Corvala::HideProgressDialog();
}

void HUIShare::Finish(ShareType how) {
    // The callback comes before the deactivation, because onDisable clears it.
    if (_onShareComplete) _onShareComplete(how);
    node().activate(false);
}

void HUIShare::ShareQQ() {
    // The bytes are handed over before Finish, as switching the panel off empties them.
    Corvala::sendQQShareMessage("", "", Corvala::SCREEN_SHOT_PATH(), _bytes);
    Finish(ShareType::QQ);
}

void HUIShare::ShareWeChat() {
    Corvala::sendWeixinMessage(_bytes);
    Finish(ShareType::WeChat);
}

void HUIShare::Close() {
    Finish(ShareType::None);
}

// Also covers a panel switched off in mid-capture: busy_ is still set then, so the progress dialog
// is closed here. The caller's cameras are enabled before the list is emptied, or they could no
// longer be reached.
void HUIShare::onDisable() {
    if (_imgDisplay) _imgDisplay->texture.reset();
    picture_.reset();
    _bytes.clear();
    _otherScreenShots.clear();
    _onShareComplete = nullptr;
    for (eng::Camera* c : _otherCamera) c->setEnabled(true);
    _otherCamera.clear();
    if (busy_) Corvala::HideProgressDialog();
    busy_ = false;
}

#define HS_FIELD(f) ENG_FIELD(HUIShare, f)
void HUIShare::registerType() {
    eng::TypeRegistry::add<HUIShare>(
        "HUIShare", {HS_FIELD(_camera), HS_FIELD(_imgDisplay), HS_FIELD(_imgFrame), HS_FIELD(_imgMask),
                     HS_FIELD(_btnQQ), HS_FIELD(_btnWeChat), HS_FIELD(_btnClose), HS_FIELD(_displayScale)});
}
