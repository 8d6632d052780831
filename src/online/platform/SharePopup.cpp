/*
 * Shows the shared screen capture in the celebration's popups and starts the share routines from
 * their buttons. The popup takes its picture from ScreenShot's texture on waking and on showing,
 * and update picks up a texture that appears later. The routines run on the popup itself and send
 * the shared bytes, not the texture on display. Closing a popup brings back the celebration labels
 * behind it.
 */
#include "online/platform/SharePopup.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "framework/analytics/EventLog.h"
#include "online/platform/PrintScreen.h"
#include "online/platform/ScreenShot.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/framework/UIScreenController.h"

namespace {
void showAgain(const eng::Ref<ui::Label>& label) {
    // A clone may already be gone when the popup closes, so an empty reference is passed over.
    if (ui::Label* l = label.get()) l->node().activate(true);
}
// The celebration's labels come back when a share popup over it closes.
void restoreCelebrationLabels() {
    showAgain(CelebrationPopupLabelTemplate::bigLabelClone);
    showAgain(CelebrationPopupLabelTemplate::subLabelClone);
}
}  // namespace

// Height decides first. A 480x800 screen gives -0.52 and 320x480 gives -0.59. An 800x1280 screen
// is matched as a pair and also gives -0.52, while 720x1280 falls through to -0.5.
float SharePopup::CenterOffsetFor(int width, int height) {
    if (height <= 480) return -0.59f;
    if (height <= 800 || (width == 800 && height == 1280)) return -0.52f;
    return -0.5f;
}

void SharePopup::awake() {
    instance = eng::Ref<SharePopup>(this);
    showCapture();
}

void SharePopup::update() {
    // Pointers are compared, not contents. A new capture written into the same texture shows
    // without any change here, so only the first capture or one remade at a new screen size leads
    // to a refresh.
    if (printTexture && printTexture->texture != ScreenShot::tex) showCapture();
}

void SharePopup::onDestroy() {
    if (instance.get() == this) instance = eng::Ref<SharePopup>();
}

void SharePopup::Init() {
    UIPopUpScreen::Init();
}

void SharePopup::Show() {
    UIPopUpScreen::Show();
    // The offset depends on the screen size alone, so it is set at the first show and kept for
    // later ones.
    if (isAdjust) {
        if (CenterAnchor)
            CenterAnchor->relativeOffset.y = CenterOffsetFor(eng::Screen::width(), eng::Screen::height());
        isAdjust = false;
    }
    showCapture();
}

void SharePopup::showCapture() {
    if (!printTexture) return;
    printTexture->texture = ScreenShot::tex;
    // Before the first capture the print background shows instead of an empty picture.
    printTexture->node().activate(ScreenShot::tex != nullptr);
}

void SharePopup::QQShare() {
    EventLog::LogStr(EventLogType::BragToFriends, "ClickQQShare", "1");
    // The routine takes the message by value, so a later change to the celebration's text does not
    // alter a share already waiting for its card.
    startRoutine(ScreenShot::QQShare(CelebrationPopupLabelTemplate::sMsg,
                                     PrintScreen::PrintScreenType::FromCelebration));
}

void SharePopup::WeixinShare() {
    EventLog::LogStr(EventLogType::BragToFriends, "ClickWeixinShare", "1");
    startRoutine(ScreenShot::WeiXinShare(PrintScreen::PrintScreenType::FromCelebration));
}

void SharePopup::WeiboShare() {
    // No kind is passed, because the Weibo routine sets the card's layout itself.
    startRoutine(ScreenShot::WeiBoShare(CelebrationPopupLabelTemplate::sMsg));
}

void SharePopup::ClosePopup() {
    UIScreenController::ClosePopup(&node());
    CelebrationPopup::canShowSharePopup = false;
    restoreCelebrationLabels();
    if (ui::Label* cont = CelebrationPopup::continueLabelClone.get()) cont->setEnabled(true);
    // The celebration's capture routine hides this node before it reads the screen, and closing
    // the popup is where it comes back.
    if (eng::Node* brag = CelebrationPopupLabelTemplate::bragClone.get()) brag->activate(true);
    PrintScreen::Instance().SetPrintScreenState(false, PrintScreen::PrintScreenType::FromCelebration);
}

void SharePopup::registerType() {
    eng::TypeRegistry::add<SharePopup>("SharePopup",
                                       {UISCREEN_FIELDS(SharePopup), ENG_FIELD(SharePopup, printTexture),
                                        ENG_FIELD(SharePopup, CenterAnchor)});
}

void ShareHongbao::Show() {
    UIPopUpScreen::Show();
}

void ShareHongbao::WeiboShare() {
    startRoutine(ScreenShot::WeiBoShare(CelebrationPopupLabelTemplate::sMsg));
}

// Only the two labels return here. The continue label and the brag node, which SharePopup restores
// on closing, are left as they are.
void ShareHongbao::ClosePopup() {
    UIScreenController::ClosePopup(&node());
    CelebrationPopup::canShowHongbaoPopup = false;
    CelebrationPopup::isShowSharePopup = true;
    restoreCelebrationLabels();
}

void ShareHongbao::registerType() {
    eng::TypeRegistry::add<ShareHongbao>("ShareHongbao", {UISCREEN_FIELDS(ShareHongbao)});
}
