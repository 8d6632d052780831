/*
 * Fills one crew row for a friend or for the bonus friend and pays its reward. InitFriend and
 * InitDummyFriend drop the previous subscription, write the labels and pictures, then put either a
 * collect button or a progress bar under the row. A tap on that button arrives in CollectReward,
 * which records the cash-in first and then lets Pay add the coins and swap the button for an empty
 * bar. The member collectible_ tells which indicator _collectionIndicator points at, so the two
 * must change together. The poke helper runs beside this, switched on or off by each fill that has
 * a friend or the bonus friend to show.
 */
#include "online/social/rows/FriendHelperCrew.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/random/KRandom.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/MissionsManager.h"
#include "online/social/Friend.h"
#include "online/social/SocialManager.h"
#include "online/social/rows/FriendRows.h"
#include "ui/framework/Strings.h"

// ---- the progress bar ----

eng::Vec3 FriendProgressHelper::GetCoinPouchGlobalPosition() const {
    // Without a pouch sprite the bar's own position stands in, so callers get a usable point
    // either way.
    return coinPouch ? coinPouch->node().xform().position() : node().xform().position();
}

void FriendProgressHelper::remapReferences(const eng::CloneMap& map) {
    label = map.map(label);
    slider = map.map(slider);
    coinPouch = map.map(coinPouch);
}

void FriendProgressHelper::registerType() {
    eng::TypeRegistry::add<FriendProgressHelper>(
        "FriendProgressHelper",
        {ENG_FIELD(FriendProgressHelper, label), ENG_FIELD(FriendProgressHelper, slider),
         ENG_FIELD(FriendProgressHelper, coinPouch)});
}

// ---- the poke button ----

namespace {
// A node without a widget is left as it is.
void setTapArea(eng::Node& node, bool on) {
    if (auto* widget = node.get<ui::Widget>()) widget->collider = on;
}
}  // namespace

void FriendCrewPokeHelper::ActivatePoke(const std::shared_ptr<Friend>& friendRef) {
    _friend = friendRef;
    _active = true;
    setTapArea(node(), true);
    if (pokeIcon) pokeIcon->node().activate(true);
}

// The friend reference is kept on purpose: OnClick still sends the poke to it after calling this.
void FriendCrewPokeHelper::DeactivatePoke() {
    _active = false;
    setTapArea(node(), false);
    if (pokeIcon) pokeIcon->node().activate(false);
}

void FriendCrewPokeHelper::OnClick() {
    // The _active test is what stops a click that still arrives after the tap area has been
    // switched off.
    if (!_active || !_friend) return;
    SocialManager& hub = SocialManager::instance();
    // The status record may not exist yet, and the stamp below needs one to write to.
    if (!_friend->status) _friend->status = hub.GetOrCreateStatus(_friend->userid);
    _friend->status->lastPokeTime = Tovrik::CDateTime::UtcNow();
    hub.MarkDirty();
    hub.Save();
    // Switched off before the request goes out, so a second tap ends at the check above instead of
    // sending another poke.
    DeactivatePoke();
    hub.Poke(*_friend);
    // The poke stamps the friend once more as it is sent; that stamp is kept too.
    hub.SaveIfDirty();
}

void FriendCrewPokeHelper::registerType() {
    eng::TypeRegistry::add<FriendCrewPokeHelper>("FriendCrewPokeHelper",
                                                 {ENG_FIELD(FriendCrewPokeHelper, pokeIcon)});
}

// ---- the crew row ----

std::string FriendHelperCrew::ProgressText(int32_t games) {
    // Both ends are clamped: 63 games are shown as 50 of 50, and a negative count as 0.
    const int32_t shown = std::clamp(games, 0, RUNS_TO_COLLECT);
    return Strings::Get(std::string_view(PROGRESS_STRING),
                        {std::to_string(shown), std::to_string(RUNS_TO_COLLECT)});
}

int64_t FriendHelperCrew::DaysSincePoke(Tovrik::DateTime lastPokeTime, Tovrik::DateTime nowUtc) {
    // This test has to precede the subtraction. The huge result passes the POKE_DAYS comparison in
    // InitFriend, which then tells a first sighting apart by the stamp itself.
    if (lastPokeTime == Tovrik::DateTime::MinValue()) return INT64_MAX;
    // The cast drops the fraction: 47 hours are 169200 seconds, about 1.96 days, and count as 1,
    // so no poke is offered; 48 hours give 2. A stamp in the future gives zero or less.
    return static_cast<int64_t>((nowUtc - lastPokeTime).TotalSeconds() / 86400.0);
}

bool FriendHelperCrew::showsCollectButton() const {
    return collectible_ && _collectionIndicator != nullptr;
}

// Must run while _friend is still the friend that was subscribed to, so each fill calls it before
// replacing the pointer. Without a subscription it only resets fields, so repeated calls do no
// harm.
void FriendHelperCrew::Unfollow() {
    if (_hasAddedFriendUpdateHandler) {
        if (_friend)
            _friend->RemoveUpdatedHandler(friendSubscription_);
        else
            eng::Log::error("FriendHelperCrew destroyed while following no friend");
    }
    friendSubscription_ = 0;
    _hasAddedFriendUpdateHandler = false;
}

// Resets the flag and the pointer together, even when there is no indicator, so neither can
// describe a node that is gone.
void FriendHelperCrew::ClearIndicator() {
    collectible_ = false;
    if (!_collectionIndicator) return;
    _collectionIndicator->activate(false);
    world().destroyNow(*_collectionIndicator);
    _collectionIndicator = nullptr;
}

void FriendHelperCrew::AddCollectButton() {
    // A row filled again keeps the button it has.
    if (_collectionIndicator && collectible_) {
        _collectionIndicator->xform().setLocalPosition(COLLECT_POSITION);
        return;
    }
    // What is left here is a progress bar or nothing; it goes before the button is made, so the
    // row holds one indicator at a time.
    ClearIndicator();
    const auto tpl =
        collectButtonTemplate.empty() ? nullptr : eng::Resources::loadTemplate(collectButtonTemplate);
    eng::Node& button = tpl ? world().clone(*tpl, &node()) : world().create("CollectButton", &node());
    // The tap reaches this row's CollectReward, whichever row the button was made for.
    if (auto* b = button.get<ui::Button>())
        b->clickDelegates = {eng::Delegate{eng::Ref<eng::Script>(this), "CollectReward"}};
    setTapArea(button, true);
    button.xform().setLocalPosition(COLLECT_POSITION);
    _collectionIndicator = &button;
    collectible_ = true;
}

// Leaves collectible_ false on both paths: either ClearIndicator resets it or a bar was already
// there. CollectReward relies on this to turn away a second tap.
void FriendHelperCrew::AddProgressBar(int32_t games) {
    // After a collect the bar is new (the button goes); a row filled again keeps its bar.
    if (!_collectionIndicator || collectible_) {
        ClearIndicator();
        const auto tpl =
            progressBarTemplate.empty() ? nullptr : eng::Resources::loadTemplate(progressBarTemplate);
        _collectionIndicator = tpl ? &world().clone(*tpl, &node()) : &world().create("ProgressBar", &node());
    }
    eng::Node& bar = *_collectionIndicator;
    // A bar made as a bare node has no helper; the row then has an indicator but shows no count.
    if (auto* progress = bar.get<FriendProgressHelper>()) {
        if (progress->label) progress->label->text = ProgressText(games);
        // The division is done in floats because whole numbers would give 0 for anything below 50.
        // With 37 games the slider stands at 0.74.
        if (progress->slider)
            progress->slider->setValue(static_cast<float>(std::clamp(games, 0, RUNS_TO_COLLECT)) /
                                       static_cast<float>(RUNS_TO_COLLECT));
    }
}

void FriendHelperCrew::InitFriend(const std::shared_ptr<Friend>& friendRef, bool backgroundActive) {
    Unfollow();
    _friend = friendRef;
    _isDummyFriend = false;
    if (friendBackground) friendBackground->color.a = FriendRows::BackgroundAlpha(backgroundActive);
    // With no friend only the background is set, and the row follows nobody.
    if (!_friend) return;
    if (friendName) friendName->text = _friend->name().value_or("");
    FriendRows::ShowPicture(friendPicture, _friend->image(), dummyImage);
    // The handler captures this row by plain pointer, so it must be removed before the row goes
    // away; onDisable and onDestroy both see to that.
    friendSubscription_ = _friend->AddUpdatedHandler([this] { OnFriendUpdatedHandler(); });
    _hasAddedFriendUpdateHandler = true;
    // The games still to be cashed in, not the server's count: after a collect the same games are
    // never offered again.
    const int32_t games = _friend->gamesToCashIn();
    if (games >= RUNS_TO_COLLECT) {
        AddCollectButton();
        // A row with a reward waiting offers no poke, and the poke stamp is not looked at.
        if (pokeHelper) pokeHelper->DeactivatePoke();
        return;
    }
    AddProgressBar(games);
    SocialManager& hub = SocialManager::instance();
    if (!_friend->status) _friend->status = hub.GetOrCreateStatus(_friend->userid);
    // Read before SetPokeFirstTime is called, so the branch below judges the stamp as it was
    // found.
    const Tovrik::DateTime last = _friend->status->lastPokeTime;
    if (DaysSincePoke(last, Tovrik::CDateTime::UtcNow()) >= POKE_DAYS) {
        if (last == Tovrik::DateTime::MinValue()) {
            // First sighting: the two days start now.
            hub.SetPokeFirstTime(*_friend);
            if (pokeHelper) pokeHelper->DeactivatePoke();
        } else if (pokeHelper) {
            pokeHelper->ActivatePoke(_friend);
        }
    } else if (pokeHelper) {
        pokeHelper->DeactivatePoke();
    }
}

// No subscription is made here. The _isDummyFriend flag, not the empty _friend, sends a later tap
// down the bonus branch of CollectReward.
void FriendHelperCrew::InitDummyFriend(bool collectible, bool backgroundActive) {
    Unfollow();
    _friend.reset();
    _isDummyFriend = true;
    if (friendBackground) friendBackground->color.a = FriendRows::BackgroundAlpha(backgroundActive);
    if (friendName) friendName->text = DUMMY_FRIEND_NAME;
    // The bonus friend's own image is preferred, with the general placeholder behind it.
    FriendRows::ShowPicture(friendPicture, nullptr, dummyFriendImage ? dummyFriendImage : dummyImage);
    if (collectible)
        AddCollectButton();
    else
        AddProgressBar(0);
    if (pokeHelper) pokeHelper->DeactivatePoke();
}

// Does no checks of its own: CollectReward must have recorded the cash-in before calling it. The
// upper bound is exclusive, so a payout lies between 50 and 349 coins.
void FriendHelperCrew::Pay() {
    lastPayout_ = Tovrik::Common::Utility::KRandom::Range(REWARD_MIN, REWARD_MAX);
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins(profile.amountOfCoins() + lastPayout_);
    profile.SaveIfDirty();
    // As collectible_ is still true here, this replaces the button by a new bar at 0.
    AddProgressBar(0);
}

// Reached by name through the message table, so the string in AddCollectButton and the entry in
// ENG_MESSAGES must stay the same.
void FriendHelperCrew::CollectReward() {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Social().hasCollectedFromFriends(true);
    if (_isDummyFriend) {
        // The first test covers this row, the second any other row built for the bonus friend
        // before it was collected.
        if (!collectible_ || profile.Social().dummyFriendCollected()) return;
        // The collect's trace goes to the debug log's error channel: collecting is no error.
        CDebugLog::instance().CDELog("CollectReward 1.1");
        eng::Log::info("Collecting reward from dummy friend");
        // Marked before the coins: a second tap or a restart finds it collected.
        profile.Social().dummyFriendCollected(true);
        Pay();
        return;
    }
    if (!_friend) {
        eng::Log::error("FriendHelperCrew.CollectReward called for non-dummy friend, but _friend is not set");
        return;
    }
    // Only what was not cashed in yet pays: a second tap, or a row built before the last collect,
    // finds nothing left.
    if (!collectible_ || _friend->gamesToCashIn() < RUNS_TO_COLLECT) {
        // The row is brought back in line with the real count: with 12 games left, a stale button
        // gives way to a bar at 12 of 50.
        AddProgressBar(_friend->gamesToCashIn());
        return;
    }
    CDebugLog::instance().CDELog("CollectReward 1.2");
    eng::Log::info("Collecting reward");
    SocialManager& hub = SocialManager::instance();
    // Taken before the cash-in changes it, because a failed save puts this number back.
    const int32_t cashedBefore = _friend->status ? _friend->status->gamesCashedIn : 0;
    hub.CollectFriendReward(*_friend);
    // The cash-in is stored before the coins are paid, so no restart can pay the same games twice;
    // when it cannot be stored nothing is paid and the games stay on offer.
    if (!hub.Save()) {
        // Only the count is undone. The button and collectible_ were not touched yet, so the
        // player can tap again.
        if (_friend->status) _friend->status->gamesCashedIn = cashedBefore;
        return;
    }
    // Counted only for a stored collect from a real friend; the bonus branch returns before this.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::CollectCoinPouch, 1);
    Pay();
    // Started after the payment, so the coins do not wait for its outcome.
    startRoutine(hub.FriendCollect(_friend->userid), "FriendCollect");
}

// Refreshes picture and name only. The indicator and the poke offer stay as the last fill left
// them.
void FriendHelperCrew::OnFriendUpdatedHandler() {
    if (!_friend) {
        eng::Log::error("FriendHelperCrew.OnFriendUpdatedHandler called but _friend is not set");
        return;
    }
    // No placeholder is passed, so an update without a picture leaves the current one in place.
    if (auto picture = _friend->image()) FriendRows::ShowPicture(friendPicture, picture, nullptr);
    const std::string name = _friend->name().value_or("");
    if (friendName && friendName->text != name) friendName->text = name;
}

// Subscribing happens in InitFriend alone, so a row that is enabled again follows its friend only
// after another fill.
void FriendHelperCrew::onDisable() {
    Unfollow();
}

void FriendHelperCrew::onDestroy() {
    Unfollow();
}

// These links point at widgets belonging to the row, so a clone has to exchange them for its own.
// The images are shared textures and need no mapping.
void FriendHelperCrew::remapReferences(const eng::CloneMap& map) {
    friendName = map.map(friendName);
    friendPicture = map.map(friendPicture);
    friendBackground = map.map(friendBackground);
    pokeHelper = map.map(pokeHelper);
}

// COLLECT_POSITION is written like a constant but is an ordinary member, registered with the
// others.
void FriendHelperCrew::registerType() {
    eng::TypeRegistry::add<FriendHelperCrew>(
        "FriendHelperCrew",
        {ENG_FIELD(FriendHelperCrew, collectButtonTemplate), ENG_FIELD(FriendHelperCrew, progressBarTemplate),
         ENG_FIELD(FriendHelperCrew, friendName), ENG_FIELD(FriendHelperCrew, friendPicture),
         ENG_FIELD(FriendHelperCrew, friendBackground), ENG_FIELD(FriendHelperCrew, pokeHelper),
         ENG_FIELD(FriendHelperCrew, dummyImage), ENG_FIELD(FriendHelperCrew, dummyFriendImage),
         ENG_FIELD(FriendHelperCrew, COLLECT_POSITION)});
}
