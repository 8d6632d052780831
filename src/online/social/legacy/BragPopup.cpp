/*
 * Drives the brag buttons, the slide-in banner and the popup in which a player brags to friends by
 * message or on Facebook. The share buttons depend on which of WeChat and QQ is installed, and
 * their objects are hidden when neither is. The popup reads its friend list from the brag handler
 * found under the screen anchor and keeps its progress in two flags of GameStats. Each action sets
 * its flag and then calls CheckCompletion, which closes the popup and informs the handler once
 * both are set.
 */
#include "online/social/legacy/BragPopup.h"

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/platform/Corvala.h"
#include "online/platform/PrintScreen.h"
#include "online/platform/ShareBoxAwdManager.h"
#include "online/social/SocialManager.h"
#include "online/social/rows/FriendHandlerBrag.h"
#include "run/control/GameStats.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
std::string text(std::string_view key) {
    return Strings::Get(key);
}
// Skips an absent label, so callers can pass layout links unchecked.
void setText(ui::Label* label, std::string value) {
    if (label) label->text = std::move(value);
}
}  // namespace

// ---- the share buttons ----

namespace BragShare {

// WeChat wins when both apps are installed.
App InstalledApp() {
    if (Corvala::IsInstall(Corvala::WEIXIN, false)) return App::WeChat;
    if (Corvala::IsInstall(Corvala::QQ, false)) return App::QQ;
    return App::None;
}

// Shows or hides the whole object, not just the button, and returns the app so that callers can
// adapt. With no app it leaves label and sprite untouched. With both installed the app is WeChat
// and the sprite "weixin_01".
App SetUp(eng::Node& object, ui::Label* buttonLable, ui::Sprite* buttonSprite) {
    const App app = InstalledApp();
    object.activate(app != App::None);
    if (app == App::None) return app;
    setText(buttonLable, text("BRAG_SHARE"));
    if (buttonSprite) buttonSprite->spriteName = app == App::WeChat ? "weixin_01" : "icon_qq_90";
    return app;
}

// Needs a SIM and no share box yet today; callers ask again whenever they are shown, as the answer
// changes during play.
bool ShareBoxShows() {
    return Globals::hasSIM && !PlayerInfo::Instance().Prizes().HasShareBoxToday();
}

}  // namespace BragShare

void BragSendHelper::SetTappable(bool on) {
    // Tapping is governed by the collider of the widget on this same node. Without a widget the
    // call has no effect and tappable() reports false.
    if (auto* widget = node().get<ui::Widget>()) widget->collider = on;
}

bool BragSendHelper::tappable() const {
    const auto* widget = node().get<ui::Widget>();
    return widget && widget->collider;
}

// Passes the links through the clone map, so a copied button refers to its own icon and lines. The
// fields match those in registerType; a new link belongs in both.
void BragSendHelper::remapReferences(const eng::CloneMap& map) {
    icon = map.map(icon);
    line1 = map.map(line1);
    line2 = map.map(line2);
    line3 = map.map(line3);
}

void BragSendHelper::registerType() {
    eng::TypeRegistry::add<BragSendHelper>(
        "BragSendHelper", {ENG_FIELD(BragSendHelper, icon), ENG_FIELD(BragSendHelper, line1),
                           ENG_FIELD(BragSendHelper, line2), ENG_FIELD(BragSendHelper, line3)});
}

void BragButton::awake() {
    UIScreen::awake();
    // Only the QQ icon gets a fixed size, 60 by 56; with WeChat the sprite keeps the size from its
    // layout.
    if (BragShare::SetUp(node(), buttonLable, buttonSprite) == BragShare::App::QQ && buttonSprite) {
        buttonSprite->width = 60;
        buttonSprite->height = 56;
    }
}

void BragButton::remapReferences(const eng::CloneMap& map) {
    buttonLable = map.map(buttonLable);
    buttonSprite = map.map(buttonSprite);
}

void BragButton::registerType() {
    eng::TypeRegistry::add<BragButton>("BragButton",
                                       {UISCREEN_FIELDS(BragButton), ENG_FIELD(BragButton, buttonLable),
                                        ENG_FIELD(BragButton, buttonSprite)});
}

void BragButtonClick::awake() {
    BragShare::SetUp(node(), buttonLable, buttonSprite);
    // The link is to a node, and the label is searched for in the tree below it. Alpha is set to
    // full here whatever the layout gave it.
    if (continueLabel)
        if (auto* label = continueLabel->findInTree<ui::Label>(true)) {
            label->text = text("CELEBRATION_POPUP_CONTINUE");
            label->color.a = 1.0f;
        }
}

void BragButtonClick::onEnable() {
    // Decided on every enable rather than once in awake, so a box already received today is hidden
    // the next time the button appears.
    if (box) box->node().activate(BragShare::ShareBoxShows());
}

void BragButtonClick::BragToFriends() {
    // The brag object and the continue label are switched off before the screenshot state is set
    // and sharing starts. Nothing in this class switches them on again.
    if (brag) brag->activate(false);
    if (continueLabel) continueLabel->activate(false);
    PrintScreen::Instance().SetPrintScreenState(true, PrintScreen::PrintScreenType::FromCelebration);
    CDebugLog::instance().CDWLog("!!!BragButtonClick----- screen shot");
    if (shareBox) shareBox->GotoShareScreenShot();
}

void BragButtonClick::remapReferences(const eng::CloneMap& map) {
    brag = map.map(brag);
    continueLabel = map.map(continueLabel);
    box = map.map(box);
    buttonLable = map.map(buttonLable);
    buttonSprite = map.map(buttonSprite);
    shareBox = map.map(shareBox);
}

void BragButtonClick::registerType() {
    using B = BragButtonClick;
    eng::TypeRegistry::add<B>(
        "BragButtonClick", {ENG_FIELD(B, brag), ENG_FIELD(B, continueLabel), ENG_FIELD(B, box),
                            ENG_FIELD(B, buttonLable), ENG_FIELD(B, buttonSprite), ENG_FIELD(B, shareBox)});
}

// ---- the brag banner ----

void UISlideInBrag::SetupSlideInBrag() {
    // The object is activated and both lines are filled before SlideIn, so the banner moves in
    // with its texts in place.
    ActivateObject();
    SetText(firstLine, text("SLIDE_IN_BRAG_FIRST_LINE"));
    SetText(secondLine, text("SLIDE_IN_BRAG_SECOND_LINE"));
    SlideIn();
}

void UISlideInBrag::remapReferences(const eng::CloneMap& map) {
    firstLine = map.map(firstLine);
    secondLine = map.map(secondLine);
}

void UISlideInBrag::registerType() {
    eng::TypeRegistry::add<UISlideInBrag>(
        "UISlideInBrag", {UISLIDEIN_FIELDS(UISlideInBrag), ENG_FIELD(UISlideInBrag, firstLine),
                          ENG_FIELD(UISlideInBrag, secondLine)});
}

// ---- the brag popup ----

void BragPopup::awake() {
    UIPopUpScreen::awake();
    // The result is kept because Show needs it again: the base show would undo the hiding done
    // here.
    shareApp_ = BragShare::SetUp(node(), buttonLable, buttonSprite);
}

void BragPopup::Init() {
    UIPopUpScreen::Init();
    // The brag list is the game-over screen's, under the screens.
    UIScreenController* c = UIScreenController::Instance();
    // Stays null without a controller, an anchor or a brag list in the tree, so code using the
    // handler has to allow for null.
    _bragHandler = c && c->screenAnchor ? c->screenAnchor->findInTree<FriendHandlerBrag>(true) : nullptr;
}

void BragPopup::Show() {
    UIPopUpScreen::Show();
    // The base show makes the popup visible: without WeChat or QQ there is nothing to share with, and
    // it stays hidden.
    if (shareApp_ == BragShare::App::None) node().activate(false);
    // The share box and both buttons are refreshed on each show, since the day's box, the login
    // and the brag flags may have changed since the last one.
    if (box) box->node().activate(BragShare::ShareBoxShows());
    SetupMessageButton();
    SetupFacebookButton();
}

void BragPopup::SetupMessageButton() {
    if (!SendMessageButton) return;
    GameStats* stats = GameStats::Instance();
    // Once the message was sent, the button is locked and one line of text remains; the other two
    // are emptied to remove what an earlier show wrote.
    if (stats && stats->bragNotifyDone) {
        SendMessageButton->SetTappable(false);
        setText(SendMessageButton->line1, text("BRAG_POPUP_SEND_MESSAGE_LINE4"));
        setText(SendMessageButton->line2, "");
        setText(SendMessageButton->line3, "");
        return;
    }
    SendMessageButton->SetTappable(true);
    FriendHandlerBrag* handler = bragHandler();
    // With no handler the count is 0. For three friends the second line is the text followed by "
    // (3)".
    const std::size_t count = handler ? handler->bragList().size() : 0;
    setText(SendMessageButton->line1, text("BRAG_POPUP_SEND_MESSAGE_LINE5"));
    setText(SendMessageButton->line2,
            text("BRAG_POPUP_SEND_MESSAGE_LINE6") + " (" + std::to_string(count) + ")");
    setText(SendMessageButton->line3, text("BRAG_POPUP_SEND_MESSAGE_LINE7"));
}

// Picks one of three looks. Signed out gives texts 5 and 6 and a tappable button that leads to the
// login; signed in gives 3 and 4, tappable, until the post is made, then 1 and 2, locked. Without
// GameStats the post counts as not made.
void BragPopup::SetupFacebookButton() {
    if (!FacebookBragButton) return;
    GameStats* stats = GameStats::Instance();
    const char* first = "BRAG_POPUP_FACEBOOK_BRAG_5";
    const char* second = "BRAG_POPUP_FACEBOOK_BRAG_6";
    bool tappable = true;
    if (SocialManager::facebookIsLoggedIn()) {
        const bool done = stats && stats->bragFacebookDone;
        first = done ? "BRAG_POPUP_FACEBOOK_BRAG_1" : "BRAG_POPUP_FACEBOOK_BRAG_3";
        second = done ? "BRAG_POPUP_FACEBOOK_BRAG_2" : "BRAG_POPUP_FACEBOOK_BRAG_4";
        tappable = !done;
    }
    FacebookBragButton->SetTappable(tappable);
    setText(FacebookBragButton->line1, text(first));
    setText(FacebookBragButton->line2, text(second));
}

void BragPopup::SendMessageButtonClicked() {
    GameStats* stats = GameStats::Instance();
    // The flag stops a second tap from notifying the friends again.
    if (stats && stats->bragNotifyDone) return;
    FriendHandlerBrag* handler = bragHandler();
    // Passes the old highest score and a pointer to the handler's own list, not a copy.
    if (SocialManager::HasInstance() && handler)
        SocialManager::instance().BragNotify(PlayerInfo::Instance().oldHighestScore(), &handler->bragList());
    if (SendMessageButton) {
        SendMessageButton->SetTappable(false);
        setText(SendMessageButton->line1, text("BRAG_POPUP_MESSAGE_BUTTON"));
    }
    // Must be set before CheckCompletion, which reads it.
    if (stats) stats->bragNotifyDone = true;
    CheckCompletion();
}

void BragPopup::FacebookBragButtonClicked() {
    GameStats* stats = GameStats::Instance();
    if (SocialManager::facebookIsLoggedIn()) {
        // Already posted, so neither the post nor the completion runs a second time.
        if (stats && stats->bragFacebookDone) return;
        FriendHandlerBrag* handler = bragHandler();
        // The post goes out even without a handler, then with a null list.
        SocialManager::instance().BragFacebook(handler ? &handler->bragList() : nullptr);
        if (FacebookBragButton) FacebookBragButton->SetTappable(false);
        if (stats) stats->bragFacebookDone = true;
    } else {
        // Signed out: the login comes first; the post waits for another tap.
        SocialManager::instance().FacebookLogin([](bool loggedIn) {
            // The login may answer after this popup is gone, so the callback captures nothing and
            // looks the popup up by name. If it is not in the cache, the answer is dropped.
            if (auto* popup = dynamic_cast<BragPopup*>(UIScreenController::GetScreenFromCache(Name)))
                popup->FacebookLoggedIn(loggedIn);
        });
    }
    // Runs on both paths: after a post it shows the locked look, and after a login request the
    // look that fits the login state at that moment.
    SetupFacebookButton();
    CheckCompletion();
}

void BragPopup::FacebookLoggedIn(bool loggedIn) {
    // A successful login only changes the button's look and does not post. A failed one leaves the
    // signed-out texts standing.
    if (loggedIn) SetupFacebookButton();
}

void BragPopup::CheckCompletion() {
    GameStats* stats = GameStats::Instance();
    // Both the message and the Facebook post are required; with only one done the popup stays
    // open. Without GameStats it never completes.
    if (!stats || !stats->bragFacebookDone || !stats->bragNotifyDone) return;
    // Closes only when this popup is the current one, so another popup is left alone. The handler
    // is told of the completion either way.
    if (UIScreenController::GetCurrentPopupName() == Name) UIScreenController::ClosePopup();
    if (FriendHandlerBrag* handler = bragHandler()) handler->CompletedBrag();
}

void BragPopup::BragShow(bool isShow) {
    // Switches the node only; texts, share box and the check for an installed app belong to Show.
    node().activate(isShow);
}

void BragPopup::remapReferences(const eng::CloneMap& map) {
    SendMessageButton = map.map(SendMessageButton);
    FacebookBragButton = map.map(FacebookBragButton);
    buttonLable = map.map(buttonLable);
    buttonSprite = map.map(buttonSprite);
    box = map.map(box);
}

void BragPopup::registerType() {
    // The brag handler is not a registered field, because Init looks it up in the screen tree.
    eng::TypeRegistry::add<BragPopup>(
        "BragPopup", {UISCREEN_FIELDS(BragPopup), ENG_FIELD(BragPopup, SendMessageButton),
                      ENG_FIELD(BragPopup, FacebookBragButton), ENG_FIELD(BragPopup, buttonLable),
                      ENG_FIELD(BragPopup, buttonSprite), ENG_FIELD(BragPopup, box)});
}
