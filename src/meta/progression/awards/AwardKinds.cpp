/*
 * Measures awards by a count, such as missions in a run, a streak, friends, owned items or coins,
 * and listens to game events to know when to look again. Each constructor reads the saved text.
 * Activating a tier then renews the subscriptions and checks the goals at once, and later events
 * lead back to CheckAndUpdateProgress in the base class, which asks isGoalAccomplished here. A met
 * tier is deactivated before the next one is activated. Subscriptions capture the award itself, so
 * they are held in the award and end when the list is cleared.
 */
#include "meta/progression/awards/AwardKinds.h"

#include <charconv>

#include "engine/core/Log.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "online/friends/SocialSystemManager.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/GameOverScreen.h"

namespace com::tovrik::awards {

// ---- the family ----

bool CountingAward::isGoalAccomplished(const AwardGoal& goal) {
    // Other goal types are never met here; FriendCountAward handles its stat goals before it falls
    // back to this.
    if (dynamic_cast<const AwardSimpleGoal*>(&goal) == nullptr) return false;
    return Meets(GetProgressForGoal(goal), goal.goal);
}

// The goal is ignored, so every goal of a tier is measured against the same count.
int CountingAward::GetProgressForGoal(const AwardGoal&) {
    return Count();
}

void CountingAward::ActivateCurrentAwardTier() {
    // Clearing first keeps a second activation from leaving two callbacks for one event.
    _subscriptions.clear();
    Subscribe();
    // The count may already be high enough, for instance with boards owned before the tier began.
    // This must come last: the check can finish the tier and activate the next, or end the award,
    // and subscribing afterwards would add callbacks that belong to the old tier.
    CheckAndUpdateProgress();
}

void CountingAward::DeactivateCurrentAwardTier() {
    // An event that completes a tier gets here while its own callback is still running.
    _subscriptions.clear();
}

std::optional<std::string> CountingAward::ToString() const {
    // CommonFields reads both tiers without a check, so an award that has no tiers yet gives no
    // text.
    if (_awardActiveTier == nullptr || _awardProgressTier == nullptr) return std::nullopt;
    return CommonFields();
}

void CountingAward::ParseSavedProgressAndCreateAwardState(std::string_view s) {
    // An empty text is an award without saved progress, not an error, so nothing is logged.
    if (s.empty()) {
        ResetAwardToDefaultState();
        return;
    }
    const std::string kind(KindName());
    const std::string shortLine = ShortLineShowsText()
                                      ? kind + " parse failed :Split size not right: " + std::string(s)
                                      : kind + " parse failed :Split size not right";
    // Five fields are the minimum; a longer text is accepted and its further fields are ignored.
    ParseCommonFields(Split(s, ','), 5, true, kind, shortLine);
}

// ---- missions of one run ----

CompleteMissionsSingleRun::CompleteMissionsSingleRun(const AwardStaticData& data,
                                                     std::string_view savedProgress,
                                                     StateChangedHandler handler)
    : CountingAward(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(savedProgress);
}

// This check has a side effect: a met goal stores the present progress as the offset. With a goal
// of 3, a count of 2 changes nothing, while a count of 3 moves the offset, so isGoalAccomplished
// must not be called merely to look.
bool CompleteMissionsSingleRun::Meets(int count, int goal) {
    if (count < goal) return false;
    _offset = _progress;
    return true;
}

void CompleteMissionsSingleRun::Subscribe() {
    _subscriptions.push_back(MissionsManager::Instance().onMissionComplete.subscribeScoped(
        [this](const std::string& description) { OnMissionCompleted(description); }));
    _subscriptions.push_back(Game::OnGameStarted().subscribeScoped([this] { OnRunStarted(); }));
    _subscriptions.push_back(Game::OnEndScreenShown().subscribeScoped([this] { OnRunEnded(); }));
}

void CompleteMissionsSingleRun::OnMissionCompleted(const std::string&) {
    // A mission completed outside a run does not count.
    if (!MissionsManager::Instance().inRun()) return;
    ++_progress;
    CheckAndUpdateProgress();
}

// ---- the daily-challenge streak ----

DailyChallengesInRowAward::DailyChallengesInRowAward(const AwardStaticData& data,
                                                     std::string_view savedProgress,
                                                     StateChangedHandler handler)
    : CountingAward(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(savedProgress);
    // Must follow the parsing, since it compares the offset just read with the streak as it stands
    // now.
    SyncOffset();
}

// Also refreshes isDailyChallengeCompletedToday, so reading the streak changes the award.
int DailyChallengesInRowAward::GetDailyChallengesInRow() {
    bool today = false;
    const int streak = PlayerInfo::Instance().Missions().GetDailyWordDaysInARow(today);
    isDailyChallengeCompletedToday = today;
    return streak;
}

// An offset of -1 means unset and takes the present streak. A streak below the offset has been
// broken: offset 7 with streak 2 becomes 2, while offset 3 with streak 5 stays 3.
void DailyChallengesInRowAward::SyncOffset() {
    const int streak = GetDailyChallengesInRow();
    if (_offset == -1 || streak < _offset) _offset = streak;
    // A saved text can hold a negative number: -4 with a streak of 0 passes the test above and is
    // raised to 0 here.
    if (_offset < 0) _offset = 0;
}

void DailyChallengesInRowAward::Subscribe() {
    _subscriptions.push_back(PlayerInfo::Instance().Missions().OnDailyWordInRowChanged.subscribeScoped(
        [this] { OnDailyWordInRowChanged(); }));
}

std::optional<std::string> DailyChallengesInRowAward::ToString() const {
    auto text = CountingAward::ToString();
    // The offset goes last, as a sixth field after the common five, where the parser below expects
    // it.
    if (text) *text += "," + std::to_string(_offset);
    return text;
}

void DailyChallengesInRowAward::ParseSavedProgressAndCreateAwardState(std::string_view s) {
    if (s.empty()) {
        ResetAwardToDefaultState();
        return;
    }
    const auto fields = Split(s, ',');
    // Exactly six fields are wanted, so a longer text is refused too, unlike in the other kinds
    // that use the common parser alone.
    if (fields.size() != 6) {
        eng::Log::error("DailyChallengeInRowAward parse failed :Split size not right");
        ResetAwardToDefaultState();
        return;
    }
    if (!ParseCommonFields(fields, 6, true, KindName())) return;
    // Read into a local first, so that an unreadable number leaves _offset untouched.
    int offset = 0;
    const auto f = fields[5];
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), offset);
    // The whole field must be a number: "3x" stops early and an empty field gives an error, and
    // both are refused.
    if (ec != std::errc{} || end != f.data() + f.size()) {
        // The offset stays unset, so the current streak becomes it.
        eng::Log::error("DailyChallengeInRowAward parse failed: the offset \"" + std::string(f) +
                        "\" is no number");
        // Takes back the tier and states that ParseCommonFields has already stored.
        ResetAwardToDefaultState();
        return;
    }
    _offset = offset;
}

// ---- friends ----

FriendCountAward::FriendCountAward(const AwardStaticData& data, std::string_view savedProgress,
                                   StateChangedHandler handler)
    : CountingAward(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(savedProgress);
}

int FriendCountAward::GetNumberOfFriends() {
    return SocialSystemManager::Instance().fellowAmount;
}

// Creates the profile's statistics on first use, so callers always get an object.
Statistics& FriendCountAward::stats() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (!p._stats) p._stats = std::make_unique<Statistics>();
    return *p._stats;
}

// A stat goal compares the goal's own statistic, a simple goal the friend count, so one tier can
// mix both.
bool FriendCountAward::isGoalAccomplished(const AwardGoal& goal) {
    if (dynamic_cast<const AwardStatGoal*>(&goal) != nullptr) return GetProgressForGoal(goal) >= goal.goal;
    return CountingAward::isGoalAccomplished(goal);
}

int FriendCountAward::GetProgressForGoal(const AwardGoal& goal) {
    if (const auto* g = dynamic_cast<const AwardStatGoal*>(&goal)) return stats()[g->stat];
    return Count();
}

void FriendCountAward::Subscribe() {
    _subscriptions.push_back(
        SocialSystemManager::Instance().mListChange.subscribeScoped([this] { FriendListChange(); }));
    // Stat handlers are not part of _subscriptions, so clearing that list does not remove them.
    // Each listened stat is noted in _listenedStats for DeactivateCurrentAwardTier. The progress
    // tier must be set before this runs.
    for (const auto& goal : _awardProgressTier->listGoals)
        if (const auto* g = dynamic_cast<const AwardStatGoal*>(goal.get())) {
            stats().AddStatChangedHandler(
                g->stat, Statistics::Handler<FriendCountAward, &FriendCountAward::OnStatChanged>(this));
            _listenedStats.push_back(g->stat);
        }
}

// Dropping the list subscription as the other kinds do: a kept one would pile up with every tier.
void FriendCountAward::DeactivateCurrentAwardTier() {
    CountingAward::DeactivateCurrentAwardTier();
    PlayerInfo& p = PlayerInfo::Instance();
    // Looks at the member directly instead of calling stats(), which would create statistics just
    // to remove handlers from them. The handler is built from the same method and object as when
    // it was added, so that it matches.
    if (p._stats)
        for (Stat s : _listenedStats)
            p._stats->RemoveStatChangedHandler(
                s, Statistics::Handler<FriendCountAward, &FriendCountAward::OnStatChanged>(this));
    _listenedStats.clear();
}

// ---- owned boards, characters, outfits ----

OwnBoardsAward::OwnBoardsAward(const AwardStaticData& data, std::string_view savedProgress,
                               StateChangedHandler handler)
    : CountingAward(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(savedProgress);
}

// Counts afresh on each call instead of keeping a running number, so it follows the profile. Only
// boards listed in boardOrder count.
int OwnBoardsAward::GetNumberOfOwnedBoards() {
    const auto& boards = PlayerInfo::Instance().Boards();
    int n = 0;
    for (auto b : Rovurirediz::boardOrder)
        if (boards.isHoverboardUnlocked(b)) ++n;
    return n;
}

void OwnBoardsAward::Subscribe() {
    _subscriptions.push_back(PlayerInfo::Instance().Boards().OnBoardUnlocked.subscribeScoped(
        [this](Rovurirediz::BoardType b) { OnBoardUnlocked(b); }));
}

OwnCharactersAward::OwnCharactersAward(const AwardStaticData& data, std::string_view savedProgress,
                                       StateChangedHandler handler)
    : CountingAward(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(savedProgress);
}

int OwnCharactersAward::GetNumberOfOwnedCharacters() {
    const auto& collection = PlayerInfo::Instance().Collection();
    int n = 0;
    for (auto c : Characters::characterOrder)
        if (collection.IsCollectionComplete(c)) ++n;
    return n;
}

void OwnCharactersAward::Subscribe() {
    _subscriptions.push_back(PlayerInfo::Instance().Collection().OnTokenCollected.subscribeScoped(
        [this](Characters::CharacterType type) { OnTokenPickUp(type); }));
}

void OwnCharactersAward::OnTokenPickUp(Characters::CharacterType type) {
    const auto model = Characters::Find(type);
    // Skips the recount for tokens that cannot complete a character: with a Price of 30, the 29th
    // token does nothing and the 30th checks the goals. A type without a model is ignored.
    if (model && PlayerInfo::Instance().Collection().GetCollectedTokens(type) >= model->Price)
        CheckAndUpdateProgress();
}

OwnCharactersOutfitsAward::OwnCharactersOutfitsAward(const AwardStaticData& data,
                                                     std::string_view savedProgress,
                                                     StateChangedHandler handler)
    : CountingAward(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(savedProgress);
}

int OwnCharactersOutfitsAward::GetNumberOfOwnedCharacterOutfits() {
    const auto& collection = PlayerInfo::Instance().Collection();
    int n = 0;
    for (auto c : Characters::characterOrder) {
        const auto* outfits = CharacterThemes::TryGetCustomThemesForChar(c);
        // A character without custom themes has no list and adds nothing.
        if (outfits == nullptr) continue;
        // Theme numbers start at 1: a list of three outfits is asked for as 1, 2 and 3, and index
        // 0 is not counted.
        for (int i = 1; i <= static_cast<int>(outfits->size()); ++i)
            if (collection.IsThemeUnlockedForCharacter(c, i)) ++n;
    }
    return n;
}

void OwnCharactersOutfitsAward::Subscribe() {
    _subscriptions.push_back(PlayerInfo::Instance().Collection().OnCharacterOutfitUnlocked.subscribeScoped(
        [this](Characters::CharacterType type, int themeIndex) { OnOutfitUnlocked(type, themeIndex); }));
}

}  // namespace com::tovrik::awards

// ---- coins of one run, exactly ----

CollectCoinsSingleRun::CollectCoinsSingleRun(const com::tovrik::awards::AwardStaticData& data,
                                             std::string_view savedProgress, StateChangedHandler handler)
    : CountingAward(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(savedProgress);
}

void CollectCoinsSingleRun::Subscribe() {
    // The GameStats instance must exist by the time a tier is activated, and that includes the
    // activation made by Activate.
    _subscriptions.push_back(
        GameStats::Instance()->OnCoinsIncreased.subscribeScoped([this] { OnCoinsIncreased(); }));
    _subscriptions.push_back(Game::OnGameStarted().subscribeScoped([this] { OnRunStarted(); }));
    // Here the game-over screen marks the end of the run, not the end-screen event that
    // CompleteMissionsSingleRun uses.
    _subscriptions.push_back(
        GameOverScreen::OnGameOverScreenShown().subscribeScoped([this] { OnRunEnded(); }));
    _subscriptions.push_back(UIScreenController::OnNavigateToScreen().subscribeScoped(
        [this](const std::string& s) { OnFrontScreen(s); }));
}

void CollectCoinsSingleRun::OnFrontScreen(const std::string& screenName) {
    // Arriving at the front screen resets the progress whether or not a game-over screen came
    // before, so coins of one run do not carry into the next.
    if (screenName == "FrontUI") ResetProgress();
}

// A coin counts twice for each doubling that is on: the permanent purchase and the run's power-up.
void CollectCoinsSingleRun::OnCoinsIncreased() {
    const bool owned = PlayerInfo::Instance().Powerups().hasDoubleCoins();
    const bool modifier = DoubleCoins::HasDoubleCoinsModifier;
    // One event stands for one coin before doubling, so it must be raised once per coin. With both
    // doublings a coin adds 4, with one 2, with none 1. The goals are not checked here.
    _progress += owned && modifier ? 4 : (owned || modifier ? 2 : 1);
}
