/*
 * Runs a two-step share flow: a first popup with the campaign's picture and text leads to a card
 * that shows the player and starts the share routines. Both take their text and picture from
 * DragonBoatActivityManager and switch the PrintScreen state on when shown. The static
 * backToUIScreen links them: the first popup writes it before queuing the card, and the card's
 * ClosePopup reads it to find the way back. The manager's hadShared flag carries a started share
 * to ClosePopup, which acts on it.
 */
#include "events/festival/DragonBoatSharePopups.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "events/festival/DragonBoatActivityManager.h"
#include "events/festival/HolidayShareScreens.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/platform/PrintScreen.h"
#include "online/platform/ScreenShot.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

using activitypage::Find;
using activitypage::SetText;
using PST = PrintScreen::PrintScreenType;

namespace {
// Does nothing while there is no PrintScreen instance, so the popups can open and close without
// one.
void Camera(bool on) {
    if (PrintScreen::HasInstance()) PrintScreen::Instance().SetPrintScreenState(on, PST::FromPopup);
}

// The campaign's picture, when its bundle came; the layout's own picture stays otherwise. (Its second
// picture is the share card renderer's.)
void ShowPicture(eng::Node& root, const char* path) {
    // Init and Show both come through here, so a picture that arrives after Init is still put in
    // at the next Show. A layout without the path is left alone.
    const auto& pic = DragonBoatActivityManager::Instance().SharePopupPic;
    if (!pic) return;
    if (auto* view = Find<ui::Picture>(root, path)) view->texture = pic;
}

// An empty text leaves the layout's own wording in the label instead of blanking it.
void SetIfAny(eng::Node& root, const char* path, const std::string& text) {
    if (!text.empty()) SetText(Find<ui::Label>(root, path), text);
}
}  // namespace

// ---- the first popup ----------------------------------------------------------------------------

void DragonBoatSharePopup::Init() {
    UIPopUpScreen::Init();
    Camera(true);
    ShowPicture(node(), "PrintTexture");
    DragonBoatActivityManager::LoadSharePictures();
}

void DragonBoatSharePopup::Show() {
    UIPopUpScreen::Show();
    SetIfAny(node(), "Title", DragonBoatActivityManager::DragonBoatShareTitle());
    SetIfAny(node(), "Tips", DragonBoatActivityManager::DragonBoatShareTips());
    ShowPicture(node(), "PrintTexture");
    // Needed again here: the card's ClosePopup switches the state off before it queues this popup
    // once more.
    Camera(true);
}

void DragonBoatSharePopup::OnClickShareButton() {
    UIScreenController::ClosePopup(&node());
    // Set before the card is queued, because the card's ClosePopup queues whatever name stands
    // here. The value stays until it is written again.
    DragonBoatSharePopup2::backToUIScreen = "DragonBoatSharePopup";
    UIScreenController::QueuePopup("DragonBoatSharePopup2");
}

void DragonBoatSharePopup::ClickClose() {
    Camera(false);
    UIScreenController::ClosePopup(&node());
}

void DragonBoatSharePopup::registerType() {
    using P = DragonBoatSharePopup;
    eng::TypeRegistry::add<P>("DragonBoatSharePopup", {UISCREEN_FIELDS(P)});
}

// ---- the share card -----------------------------------------------------------------------------

void DragonBoatSharePopup2::Init() {
    UIPopUpScreen::Init();
    instance_ = this;
    // The back key closes the card as its close button does (back to where it came from).
    BackBtnBehaviourAndroid::FeatureBackActions()["DragonBoatSharePopup2"] = [] {
        // Looks the card up through the static pointer at the moment of the key press, so the
        // stored action captures no card and does nothing once onDestroy has cleared the pointer.
        if (instance_) instance_->ClosePopup();
    };
    Camera(true);
    ShowPicture(node(), "Card/PrintTexture");
}

void DragonBoatSharePopup2::Show() {
    UIPopUpScreen::Show();
    // The placement is done at the first Show of a card; setting isAdjust again makes the next
    // Show repeat it.
    if (isAdjust) {
        AdjustToResolution();
        isAdjust = false;
    }
    PlayerInfo& p = PlayerInfo::Instance();
    const UIModelController* models = UIModelController::Instance();
    // The character on display wins over the profile's chosen one, which serves when there is no
    // model controller. Its enum name is also the icon's sprite name.
    const Characters::CharacterType shown =
        models ? models->currentlyShownModel : p.Collection().currentCharacter();
    if (auto* icon = Find<ui::Sprite>(node(), "Card/Icon")) icon->spriteName = std::string(NameOf(shown));
    SetText(Find<ui::Label>(node(), "Card/PlayerName"),
            p.hadChangeNickName() ? p.playerNickName() : Strings::Get("ME"));
    SetIfAny(node(), "Card/Title", DragonBoatActivityManager::DragonBoatShareContent());
    ShowPicture(node(), "Card/PrintTexture");
    Camera(true);
}

void DragonBoatSharePopup2::AdjustToResolution() {
    eng::Node* centre = node().findChild("CenterAnchor");
    auto* anchor = centre ? centre->get<ui::Anchor>() : nullptr;
    // Without the node or its anchor the card keeps the layout's position.
    if (anchor)
        anchor->relativeOffset.y =
            HolidaySharePopup2::CardOffset(eng::Screen::width(), eng::Screen::height());
}

void DragonBoatSharePopup2::WeixinShare() {
    EventLog::LogStr(EventLogType::BragToFriends, "ClickWeixinShare", "1");
    startRoutine(ScreenShot::WeiXinShare(PST::FromPopup));
    // Recorded as soon as the routine is started, without waiting for its outcome; ClosePopup
    // reads the flag later.
    DragonBoatActivityManager::Instance().hadShared(true);
}

void DragonBoatSharePopup2::QQShare() {
    EventLog::LogStr(EventLogType::BragToFriends, "ClickQQShare", "1");
    startRoutine(ScreenShot::QQShare(CelebrationPopupLabelTemplate::sMsg, PST::FromPopup));
    DragonBoatActivityManager::Instance().hadShared(true);
}

void DragonBoatSharePopup2::WeiboShare() {
    startRoutine(ScreenShot::WeiBoShare(CelebrationPopupLabelTemplate::sMsg));
}

// The print state goes off before the return screen is queued, so that a screen which switches it
// on in its own Show has the last word.
void DragonBoatSharePopup2::ClosePopup() {
    Camera(false);
    UIScreenController::ClosePopup(&node());
    UIScreenController::QueuePopup(backToUIScreen);
    DragonBoatActivityManager& m = DragonBoatActivityManager::Instance();
    // The dormant activity reports its reward taken: no share pays anything.
    if (m.hadShared() && !m.gotShareRaward()) m.DragonBoatShareSuccess();
}

void DragonBoatSharePopup2::onDestroy() {
    // A newer card may already have taken the pointer in its Init; an older one being destroyed
    // must not clear it.
    if (instance_ == this) instance_ = nullptr;
}

void DragonBoatSharePopup2::registerType() {
    using P = DragonBoatSharePopup2;
    eng::TypeRegistry::add<P>("DragonBoatSharePopup2", {UISCREEN_FIELDS(P)});
}
