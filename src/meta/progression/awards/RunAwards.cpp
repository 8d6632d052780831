/*
 * Measures awards over a stretch of one run as the present reading minus `_offset`, so moving the
 * offset up to the score starts the stretch again at zero. Activating a tier drops the old
 * subscriptions, lets the concrete kind subscribe to its events and then checks progress once.
 * From then on score changes trigger checks, while the events that break a stretch move the
 * offset. For the score kinds a run start puts the offset back to 0. The super sneakers kind reads
 * a timer in place of the score and listens through one static hook instead of `_subscriptions`.
 */
#include "meta/progression/awards/RunAwards.h"

#include "engine/core/Log.h"
#include "run/character/Character.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"

namespace com::tovrik::awards {
namespace {
// Gives 0 while there is no GameStats instance, so progress and offsets can be computed at that
// time too.
int RunScore() {
    const GameStats* stats = GameStats::Instance();
    return stats != nullptr ? stats->score() : 0;
}
}  // namespace

int RunAwardBase::MeasuredValue() const {
    return RunScore();
}

// A goal that is not an AwardSimpleGoal is never met here. With an offset of 400 and a score of
// 1000 the progress is 600, so a goal of 600 is met and one of 601 is not.
bool RunAwardBase::isGoalAccomplished(const AwardGoal& goal) {
    return dynamic_cast<const AwardSimpleGoal*>(&goal) != nullptr && GetProgressForGoal(goal) >= goal.goal;
}

int RunAwardBase::GetProgressForGoal(const AwardGoal& goal) {
    return dynamic_cast<const AwardSimpleGoal*>(&goal) != nullptr ? MeasuredValue() - _offset : 0;
}

// Clearing first keeps a repeated activation from leaving two sets of handlers. The check at the
// end catches a goal that is met already, for which no further event need arrive.
void RunAwardBase::ActivateCurrentAwardTier() {
    _subscriptions.clear();
    Subscribe();
    CheckAndUpdateProgress();
}

void RunAwardBase::DeactivateCurrentAwardTier() {
    _subscriptions.clear();
}

std::optional<std::string> RunAwardBase::ToString() const {
    if (_awardActiveTier == nullptr || _awardProgressTier == nullptr) return std::nullopt;
    return CommonFields();
}

void RunAwardBase::ParseSavedProgressAndCreateAwardState(std::string_view s) {
    if (s.empty()) {
        ResetAwardToDefaultState();
        return;
    }
    ParseCommonFields(Split(s, ','), 5, true);
}

void RunAwardBase::ScoreToOffset() {
    _offset = RunScore();
}

ScorePointsSingleLane::ScorePointsSingleLane(const AwardStaticData& data, std::string_view saved,
                                             StateChangedHandler handler)
    : RunAwardBase(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(saved);
}

void ScorePointsSingleLane::Subscribe() {
    GameStats* stats = GameStats::Instance();
    _subscriptions.push_back(stats->OnScoreChanged.subscribeScoped([this] { Check(); }));
    _subscriptions.push_back(Game::OnGameStarted().subscribeScoped([this] {
        // The old lane connection is dropped before the runner is looked up, so if there is no
        // runner now, nothing of the last run's runner is still heard.
        _offset = 0;
        _laneChanged.reset();
        character = NORVAK::Velmor::Characters::Character::Instance();
        if (auto* runner = character.get())
            _laneChanged = runner->OnChangeTrack.subscribeScoped([this](auto) { ScoreToOffset(); });
    }));
    _subscriptions.push_back(Game::OnMenuScreenShown().subscribeScoped([this] {
        // Brings the progress to 0 once the menu shows, so the finished run's points no longer
        // count in a later check.
        ScoreToOffset();
        _laneChanged.reset();
    }));
}

ScorePointsSingleRunNoCoinsAward::ScorePointsSingleRunNoCoinsAward(const AwardStaticData& data,
                                                                   std::string_view saved,
                                                                   StateChangedHandler handler)
    : RunAwardBase(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(saved);
}

// A met goal has a side effect. With score 500, offset 0 and goal 500 the first call gives true
// and moves the offset to 500; a second call sees progress 0 and gives false. In a RealPVP game
// the answer is false before the offset can move.
bool ScorePointsSingleRunNoCoinsAward::isGoalAccomplished(const AwardGoal& goal) {
    if (const Game* g = Game::Instance(); g != nullptr && g->type_ == GameType::RealPVP) return false;
    if (!RunAwardBase::isGoalAccomplished(goal)) return false;
    // The next tier counts afresh from here.
    ScoreToOffset();
    return true;
}

void ScorePointsSingleRunNoCoinsAward::Subscribe() {
    GameStats* stats = GameStats::Instance();
    _subscriptions.push_back(stats->OnScoreChanged.subscribeScoped([this] { Check(); }));
    _subscriptions.push_back(stats->OnCoinsChanged.subscribeScoped([this] { ScoreToOffset(); }));
    _subscriptions.push_back(Game::OnGameStarted().subscribeScoped([this] { _offset = 0; }));
    _subscriptions.push_back(Game::OnEndScreenShown().subscribeScoped([this] { ScoreToOffset(); }));
}

ScorePointsSingleRunNoJumpOrRollAward::ScorePointsSingleRunNoJumpOrRollAward(const AwardStaticData& data,
                                                                             std::string_view saved,
                                                                             StateChangedHandler handler)
    : RunAwardBase(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(saved);
}

void ScorePointsSingleRunNoJumpOrRollAward::Subscribe() {
    GameStats* stats = GameStats::Instance();
    _subscriptions.push_back(stats->OnScoreChanged.subscribeScoped([this] { Check(); }));
    // Jumps and rolls arrive as separate events, and either one restarts the stretch.
    _subscriptions.push_back(stats->OnJumpsChanged.subscribeScoped([this] { ScoreToOffset(); }));
    _subscriptions.push_back(stats->OnRollsChanged.subscribeScoped([this] { ScoreToOffset(); }));
    _subscriptions.push_back(Game::OnGameStarted().subscribeScoped([this] { _offset = 0; }));
    _subscriptions.push_back(Game::OnEndScreenShown().subscribeScoped([this] { ScoreToOffset(); }));
}

SupersneakersTimeInRowAward::SupersneakersTimeInRowAward(const AwardStaticData& data, std::string_view saved,
                                                         StateChangedHandler handler)
    : RunAwardBase(data, std::move(handler)) {
    // The default state is set before the text is looked at, so empty text or fewer than five
    // fields leaves a usable award without an error from here.
    ResetAwardToDefaultState();
    if (saved.empty()) return;
    const auto fields = Split(saved, ',');
    if (fields.size() < 5) return;
    ParseCommonFields(fields, 5, false);
}

int SupersneakersTimeInRowAward::MeasuredValue() const {
    const SuperSneakers* sneakers = SuperSneakers::Instance();
    // The cast and the integer division both round down: 119.9 gives 1 and 120 gives 2. This kind
    // does not move `_offset`, so the value is the progress itself.
    return sneakers == nullptr ? 0 : static_cast<int>(sneakers->timeActiveInARow) / 60;
}

// The sneakers keep one hook for the time in a row; this award is its only user.
void SupersneakersTimeInRowAward::Subscribe() {
    SuperSneakers::OnSupersneakersTimeActiveChange = [this] { Check(); };
}

// The hook captures `this`, so it has to be emptied before the award goes away. The base version
// would not do that, as it clears `_subscriptions`, which this kind leaves empty.
void SupersneakersTimeInRowAward::DeactivateCurrentAwardTier() {
    SuperSneakers::OnSupersneakersTimeActiveChange = nullptr;
}

}  // namespace com::tovrik::awards
