/*
 * Fills a friend row from its own copy of a GActivity and turns button taps into requests to
 * ActivityDataManager. LoadActivityFriendInfo picks the buttons from handleState and askState. A
 * tap handler hands act to CollectGreatWallManager, subscribes, then sends; the reply handler
 * switches the buttons again. Reply handlers do not write to act, so they decide on the states the
 * row was loaded with.
 */
#include "events/activities/ActivityFriendCell.h"

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "framework/analytics/EventLog.h"
#include "ui/framework/Strings.h"

namespace {
void shown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void logTap(const char* what) {
    EventLog::LogStr(EventLogType::CollectCandyActivity, "CollectCandyActivity", what);
}
}  // namespace

std::string ActivityFriendCell::FriendName() const {
    return act.name.empty() ? act.userid : act.name;
}

void ActivityFriendCell::LoadActivityFriendInfo(const GActivity& freeGiftInfo, int n) {
    act = freeGiftInfo;
    num = n;
    if (name) {
        // A player's chosen name is shown as written, never read as colour markup.
        name->supportEncoding = false;
        name->color = nameColor;
        // Assigned, not appended, so loading a reused row drops the suffix an earlier friend left.
        name->text = FriendName();
    }
    if (bg) bg->color = n % 2 != 0 ? wItemColor : pItemColor;
    // handleState 1 outranks askState: with both at 1 the answer buttons show, and askState
    // matters only once a gift has been sent.
    if (act.handleState == 1) {
        shown(handleBtns, true);
        if (name) name->text += " " + Strings::Get(std::string_view("COLLECT_GREATWALL_ASK_FOR_GIFT_0"));
        shown(askBtn, false);
    } else {
        shown(handleBtns, false);
        if (act.askState != 0)
            GoToNotAvailableState();
        else
            GoToNormalState();
    }
    if (labelAskButton) labelAskButton->text = Strings::Get(std::string_view("COLLECT_GREATWALL_ASK_BUTTON"));
}

// The button is visible in both cases; the collider decides whether it takes taps, while tint and
// overlay only show it.
void ActivityFriendCell::SetAskButton(bool available) {
    shown(askBtn, true);
    if (askBtn)
        if (auto* w = askBtn->get<ui::Widget>()) w->collider = available;
    if (askSprite) askSprite->color = available ? lightColor : greyColor;
    if (askOverlay) askOverlay->node().activate(available);
}

void ActivityFriendCell::GoToNormalState() {
    SetAskButton(true);
}

void ActivityFriendCell::GoToNotAvailableState() {
    SetAskButton(false);
}

void ActivityFriendCell::OnAskBtn() {
    // Greyed at the tap; the touch area stays until the answer.
    if (askSprite) askSprite->color = greyColor;
    CollectGreatWallManager::Instance().currentGA = act;
    // Subscribed before the request goes out, so a reply raised during the send itself is still
    // heard.
    asked_ = ActivityDataManager::hasAskedEventHandle().subscribeScoped([this] {
        asked_.reset();
        AskGiftSuccess();
    });
    ActivityDataManager::instance().SendRequestActivity(act.userid);
    logTap("AskFriendGiftTimes");
}

void ActivityFriendCell::OnSendBtn() {
    CollectGreatWallManager::Instance().currentGA = act;
    // The callback gets no arguments, so the answer being confirmed is known only by which
    // connection was made: sent_ here, declined_ in OnCancelBtn, both on the same event.
    sent_ = ActivityDataManager::hasHandleRequestEvent().subscribeScoped([this] {
        sent_.reset();
        HandleRequestSuccess();
    });
    // The second argument is the answer: 1 sends the gift, 0 in OnCancelBtn declines.
    ActivityDataManager::instance().HandleRequestActivity(act.userid, 1);
    logTap("SendFriendGiftTimes");
}

void ActivityFriendCell::OnCancelBtn() {
    CollectGreatWallManager::Instance().currentGA = act;
    declined_ = ActivityDataManager::hasHandleRequestEvent().subscribeScoped([this] {
        declined_.reset();
        // A decline ends like an ask: a row loaded with askState 0 gets the greyed button here,
        // whereas sending a gift would give it a live one.
        AskGiftSuccess();
    });
    ActivityDataManager::instance().HandleRequestActivity(act.userid, 0);
    logTap("CancelToSendGiftTimes");
}

void ActivityFriendCell::AskGiftSuccess() {
    // After a decline the name keeps its "asks you" words.
    shown(handleBtns, false);
    GoToNotAvailableState();
}

void ActivityFriendCell::HandleRequestSuccess() {
    // Rewrites the plain name, which removes the suffix added at load.
    if (name) name->text = FriendName();
    shown(handleBtns, false);
    if (act.askState != 0)
        GoToNotAvailableState();
    else
        GoToNormalState();
}

// A cloned row's links still point into the source layout until each is mapped to its counterpart
// in the copy; a new pointer field needs an entry here too.
void ActivityFriendCell::remapReferences(const eng::CloneMap& map) {
    bg = map.map(bg), askSprite = map.map(askSprite), askOverlay = map.map(askOverlay);
    name = map.map(name), labelAskButton = map.map(labelAskButton);
    handleBtns = map.map(handleBtns), sendBtn = map.map(sendBtn), cancelBtn = map.map(cancelBtn);
    askBtn = map.map(askBtn);
}

void ActivityFriendCell::registerType() {
    using C = ActivityFriendCell;
    // act, num and the subscriptions stay off the field list, being filled at run time by loads
    // and taps.
    eng::TypeRegistry::add<C>(
        "ActivityFriendCell",
        {ENG_FIELD(C, wItemColor), ENG_FIELD(C, pItemColor), ENG_FIELD(C, nameColor),
         ENG_FIELD(C, lightColor), ENG_FIELD(C, greyColor), ENG_FIELD(C, bg), ENG_FIELD(C, name),
         ENG_FIELD(C, labelAskButton), ENG_FIELD(C, handleBtns), ENG_FIELD(C, sendBtn),
         ENG_FIELD(C, cancelBtn), ENG_FIELD(C, askBtn), ENG_FIELD(C, askSprite), ENG_FIELD(C, askOverlay)});
}
