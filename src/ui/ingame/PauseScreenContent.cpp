/*
 * Fills the pause screen from the mission, daily-word and tournament managers and plays the change
 * from a finished mission set to the next. Mission infos and cells live in two slots shared by the
 * methods; the parity of _currentSet says which is current, so a set change only swaps the roles.
 * Cell height and infos must be set before the cells are made, since both go into each cell's
 * payload. Show then rereads the managers, a cell's completion callback starts the set animation,
 * and Hide stops it and removes the medals.
 */
#include "ui/ingame/PauseScreenContent.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "framework/events/Timer.h"
#include "framework/random/Easings.h"
#include "framework/text/MiscExtensions.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/DailyWord.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Upgrades.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/leaderboards/Tournament.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/UIModelStage.h"

namespace {

// A copy of the template at `prefab` made under `slot`; none (with the error said) when it does not load.
eng::Node* CloneUnder(eng::World& world, const std::string& prefab, eng::Node& slot, const char* what) {
    const auto tpl = eng::Resources::loadTemplate(prefab);
    if (!tpl) {
        eng::Log::error(std::string("PauseScreenContent: no ") + what + " template " + prefab);
        return nullptr;
    }
    return &world.clone(*tpl, &slot);
}
// Stands in for the progress item's own bounce time when that item does not exist, so
// MissionCompleteAnimation still waits.
constexpr float kBounceDuration = 0.3f;
// From this mission set on the set's reward is a mystery box.
constexpr int kMysteryBoxRewardSet = 30;

// When formatting reports failure the unfilled text is returned, so a label shows its pattern
// rather than nothing.
std::string format(std::string_view key, const std::string& arg) {
    std::string out;
    const std::string text = Strings::Get(key);
    return Strings::Format(text, {arg}, out) ? out : text;
}
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
int completedIn(const std::array<MissionInfo, 3>& set) {
    return static_cast<int>(
        std::count_if(set.begin(), set.end(), [](const MissionInfo& m) { return m.complete; }));
}
}  // namespace

void PauseScreenContent::awake() {
    // The stage may be absent; its users test for that, and the top run then shows without medals.
    stage_ = node().get<UIModelStage>();
}

// Does its work once. A template that fails to load leaves _missionSetProgress null, which its
// later users test for.
void PauseScreenContent::CreateMissionSetProgress() {
    if (_missionSetProgress || !_slotForMissionItemLoad || _setProgressPrefab.empty()) return;
    eng::Node* made =
        CloneUnder(world(), _setProgressPrefab, _slotForMissionItemLoad->node(), "mission set progress");
    if (!made) return;
    made->xform().setLocalPosition({0, 0, 0});
    _missionSetProgress = made->get<MissionSetProgress>();
}

// Shares the guide's height, less the padding twice, among three cells and rounds to the nearest
// unit: height 250 with padding 10 leaves 230, and 76.67 becomes 77. Without a layout or guide the
// old height stays.
void PauseScreenContent::CalculateCellHeight() {
    const auto slot = static_cast<std::size_t>(GetCurrentSetIndex());
    UI::Generic::Layout::Layout* layout =
        slot < _missionCellLayouts.size() ? _missionCellLayouts[slot] : nullptr;
    const ui::Widget* guide = layout ? layout->node().get<ui::Widget>() : nullptr;
    if (!guide) return;
    _missionCellHeight =
        static_cast<int>(std::lround(static_cast<float>(guide->height - 2 * layout->padding) / 3.0f));
}

// Must not run between the completion of a set and AnimateNewMissionSet: the manager has then
// moved on, so the new set would land in the old cells' slot, and the set after it in the slot the
// new cells are built from.
void PauseScreenContent::RefreshMissionInfos() {
    MissionsManager& missions = MissionsManager::Instance();
    _missionInfos[static_cast<std::size_t>(GetCurrentSetIndex())] = missions.GetMissionInfo();
    _missionInfos[static_cast<std::size_t>(GetOtherSetIndex())] = missions.GetNextMissionInfos();
}

void PauseScreenContent::CreateNewMissionCells() {
    const auto slot = static_cast<std::size_t>(GetCurrentSetIndex());
    // Drops only the references; the nodes of the set that used this slot before are destroyed by
    // DestroyOtherMissionCells or at the end of their slide out.
    _missionCells[slot] = {};
    UI::Generic::Layout::Layout* layout =
        slot < _missionCellLayouts.size() ? _missionCellLayouts[slot] : nullptr;
    if (!layout || _missionCellPrefab.empty()) return;
    const auto tpl = eng::Resources::loadTemplate(_missionCellPrefab);
    if (!tpl) {
        eng::Log::error("PauseScreenContent: no mission cell template " + _missionCellPrefab);
        return;
    }
    for (int i = 0; i < NUMBER_OF_MISSIONS_IN_SET; ++i) {
        eng::Node& made = world().clone(*tpl, &layout->node());
        auto* cell = made.get<MissionCell>();
        if (!cell) continue;
        MissionCell::MissionCellPayload payload;
        payload.headerHeight = 50;
        payload.cellHeight = _missionCellHeight;
        payload.missionIndex = i;
        payload.missionInfo = _missionInfos[slot][static_cast<std::size_t>(i)];
        payload.source = MissionCell::PayloadSource::PauseMenu;
        // The cell may finish its animation after this screen is gone: looked up again then.
        eng::Ref<PauseScreenContent> self(this);
        payload.onMissionCellAnimationComplete = [self](int count) {
            if (self) self->OnMissionCellAnimationComplete(count);
        };
        cell->Init(std::move(payload));
        _missionCells[slot].emplace_back(cell);
        cell->Refresh();
    }
    // Lined up once, after the last clone, so the layout works on the whole set.
    layout->Align(false);
}

// The slot is taken modulo 2, so a running set number works too: 5 gives slot 1. Cells that are
// gone are left out, so the list can be shorter than the set.
std::vector<MissionCell*> PauseScreenContent::missionCells(int slot) const {
    std::vector<MissionCell*> out;
    for (const eng::Ref<MissionCell>& c : _missionCells[static_cast<std::size_t>(slot % 2)])
        if (c) out.push_back(c.get());
    return out;
}

// Pairs cells and infos by position and stops at the shorter list, so a slot without cells is
// passed over.
void PauseScreenContent::RefreshCurrentCells() {
    const auto slot = static_cast<std::size_t>(GetCurrentSetIndex());
    const auto& cells = _missionCells[slot];
    for (std::size_t i = 0; i < cells.size() && i < _missionInfos[slot].size(); ++i)
        if (MissionCell* cell = cells[i].get()) cell->Refresh(_missionInfos[slot][i]);
}

// Cells already destroyed at the end of their slide test false and are skipped; clearing the list
// then removes the stale references.
void PauseScreenContent::DestroyOtherMissionCells() {
    auto& cells = _missionCells[static_cast<std::size_t>(GetOtherSetIndex())];
    for (const eng::Ref<MissionCell>& c : cells)
        if (c) world().destroy(c->node());
    cells.clear();
}

void PauseScreenContent::RefreshSubtitle() {
    if (_missionSubTitle)
        _missionSubTitle->text =
            format("MISSION_SET", std::to_string(PlayerInfo::Instance().Missions().missionCompletedSum()));
}

void PauseScreenContent::SetProgress(int lit) {
    if (_missionSetProgress) _missionSetProgress->SetMissionSetProgress(lit);
}

// Two orders matter: RefreshTopRun sets _topRunReady before SelectTopSection reads it, and
// RefreshMissionInfos fills the infos that the cells and the lit dots are taken from. If Hide
// stopped a set change before its slide, no slot switch is needed here: the new set is written
// into the current slot and its existing cells.
void PauseScreenContent::Show() {
    // The top section first, then the missions.
    RefreshDailyChallenge();
    RefreshTopRun();
    SelectTopSection();
    RefreshMissionInfos();
    RefreshCurrentCells();
    for (const eng::Ref<MissionCell>& c : _missionCells[static_cast<std::size_t>(GetCurrentSetIndex())])
        if (c) {
            // Back to x 0, where the slide in ends, in case the last slide did not finish; y and z
            // are kept.
            eng::Xform& x = c->node().xform();
            const eng::Vec3 p = x.localPosition();
            x.setLocalPosition({0.0f, p.y, p.z});
        }
    DestroyOtherMissionCells();
    RefreshSubtitle();
    SetProgress(completedIn(_missionInfos[static_cast<std::size_t>(GetCurrentSetIndex())]));
    // The limit is inclusive: at 29 nothing changes, at 30 the box appears, without animation and
    // without counting a bounce.
    if (MissionsManager::Instance().currentMissionSet() >= kMysteryBoxRewardSet)
        ChangeToMysteryBoxReward(false);
}

void PauseScreenContent::Hide() {
    // Otherwise a waiting animation could slide in a new set on a hidden screen. Routines are
    // stopped by name, so this string must match the one given to startRoutine.
    stopRoutines("MissionCompleteAnimation");
    Destroy3DMedals();
}

void PauseScreenContent::OnMissionCellAnimationComplete(int count) {
    // A completion reported while hidden is dropped; the next Show takes the state from the
    // manager instead.
    if (!node().isActiveInTree()) return;
    startRoutine(MissionCompleteAnimation(count), "MissionCompleteAnimation");
}

// Each completion bounces a dot; a finished set goes on to the reward bounce, the slide and the
// refresh, in that order.
eng::Routine PauseScreenContent::MissionCompleteAnimation(int count) {
    ++dotBounces_;
    if (_missionSetProgress) _missionSetProgress->BounceNextProgressDot({});
    // None completed means the set was done and the manager has moved on to the next one.
    if (count != 0) co_return;
    const float bounce = _missionSetProgress ? _missionSetProgress->GetBounceDuration() : kBounceDuration;
    co_yield eng::RealSeconds{bounce};
    if (_missionSetProgress) _missionSetProgress->BounceReward();
    co_yield eng::RealSeconds{bounce};
    AnimateNewMissionSet();
    // Covers the whole staggered slide: with the defaults the third cell starts after 2 * 0.1 s
    // and moves for 1 s, so the wait is 1.2 s.
    co_yield eng::RealSeconds{GetTotalMissionCellAnimationTime()};
    // The slots have switched by now, so this keeps the new set in the current slot and loads the
    // following one into the other, ready for the next change.
    RefreshMissionInfos();
    RefreshCurrentCells();
    RefreshSubtitle();
    SetProgress(0);
    // The storyline sets are used up: from now on a set pays a mystery box.
    if (MissionsManager::Instance().currentMissionSet() >= MissionsManager::GetNumberOfBasicMission())
        ChangeToMysteryBoxReward(true);
}

// mysteryBoxBounces_ counts only animated changes, so the quiet switch made by Show leaves it
// alone.
void PauseScreenContent::ChangeToMysteryBoxReward(bool animate) {
    if (!_missionSetProgress) return;
    _missionSetProgress->ChangeToMysteryBoxReward(animate);
    if (animate) ++mysteryBoxBounces_;
}

void PauseScreenContent::AnimateNewMissionSet() {
    // Has to come before CreateNewMissionCells, which builds in the current slot; the old cells
    // become the other slot's without being moved.
    ++_currentSet;
    // The former other slot holds the next set's missions, the ones now current.
    CreateNewMissionCells();
    const auto& fresh = _missionCells[static_cast<std::size_t>(GetCurrentSetIndex())];
    // A copy, not a reference: the clean-up callback runs after the slide, when Show may already
    // have emptied the member list.
    std::vector<eng::Ref<MissionCell>> old = _missionCells[static_cast<std::size_t>(GetOtherSetIndex())];
    for (const eng::Ref<MissionCell>& c : fresh)
        if (c) {
            eng::Xform& x = c->node().xform();
            const eng::Vec3 p = x.localPosition();
            // Moved to the start at once, so that cells 1 and 2 do not stand in their final place
            // while their delay runs.
            x.setLocalPosition({kStartX, p.y, p.z});
        }
    for (std::size_t i = 0; i < 3; ++i) {
        // A missing cell gives an empty reference, and the slide then leaves out that half of the
        // pair.
        eng::Ref<eng::Node> in(i < fresh.size() && fresh[i] ? &fresh[i]->node() : nullptr);
        eng::Ref<eng::Node> out(i < old.size() && old[i] ? &old[i]->node() : nullptr);
        std::function<void()> done;
        // The old set's cells go once its last cell has slid out.
        if (i == 2) {
            eng::Ref<PauseScreenContent> self(this);
            done = [self, old] {
                if (!self) return;
                for (const eng::Ref<MissionCell>& c : old)
                    if (c) self->world().destroy(c->node());
            };
        }
        // Cell 0 at once, the others on the shared delayed-action timer; the screen is looked up
        // again when the delay ends.
        eng::Ref<PauseScreenContent> self(this);
        // Captured by value, because the delayed calls run after this loop has ended; the cells
        // are tested again at that moment.
        auto slide = [self, in, out, done] {
            if (!self) return;
            if (in) self->startRoutine(self->AnimateCell(in, kStartX, 0.0f, {}));
            if (out) self->startRoutine(self->AnimateCell(out, 0.0f, kEndX, done));
        };
        // With the default delay of 0.1 the pairs start at 0, 0.1 and 0.2 s.
        if (i == 0)
            slide();
        else
            Tovrik::Common::Timer::ExecuteWithDelay(_cellAnimationDelay * static_cast<float>(i), slide);
    }
}

// Moves a cell along x only. A duration of 0 or less skips the loop, so nothing is divided by it
// and the cell goes straight to endX.
eng::Routine PauseScreenContent::AnimateCell(eng::Ref<eng::Node> cell, float startX, float endX,
                                             std::function<void()> onComplete) {
    // The cell is tested again after each frame, since it may be destroyed between two of them.
    for (float elapsed = 0.0f; elapsed < _cellAnimationDuration && cell;) {
        elapsed += eng::Time::unscaledDelta();
        const float p = elapsed / _cellAnimationDuration;
        float v = Tovrik::Common::Utility::Easings::BounceEaseOut(p);
        // Past this point the distance from 1 shrinks to an eighth: an eased 0.75 becomes 0.96875,
        // which puts an incoming cell at x -10.9375 instead of -87.5.
        if (p > 0.36363637f) v = (v - 1.0f) * 0.125f + 1.0f;
        const eng::Vec3 pos = cell->xform().localPosition();
        cell->xform().setLocalPosition({startX + (endX - startX) * v, pos.y, pos.z});
        co_yield eng::NextFrame{};
    }
    if (cell) {
        // The last step can run past the duration, so the end position is set exactly here.
        const eng::Vec3 pos = cell->xform().localPosition();
        cell->xform().setLocalPosition({endX, pos.y, pos.z});
    }
    // Reached even when the cell vanished during the slide, so the old set's clean-up does not
    // depend on that cell.
    Tovrik::Common::Extensions::MiscExtensions::SafeInvoke(onComplete);
}

// ---- the top section ------------------------------------------------------------------------------

void DailyChallengeRewardHelper::Refresh() {
    const DailyWord::DailyWordPayload payload = DailyWord::GetDailyWordPayload();
    // Days past the fifth stay on the last reward: 7 becomes 4 and shows the super mystery box. A
    // negative index becomes 0.
    const int day = std::clamp(payload.activeDayIndex, 0, 4);
    activate(_mysteryBoxReward, day <= 1);
    activate(_3BagsReward, day == 2);
    activate(_6BagsReward, day == 3);
    activate(_superMysteryBoxReward, day == 4);
    activate(_checkmark, payload.todayCompleted);
    const DailyWord::DailyWordReward reward = DailyWord::GetRewardForDay(day);
    const bool coins = reward.type == DailyWord::DailyWordRewardType::Coins;
    activate(_coinIcon, coins);
    if (_rewardLabel)
        _rewardLabel->text = coins ? std::to_string(reward.coins)
                                   : Strings::Get(reward.mysteryBoxType == MysteryBox::Type::Normal
                                                      ? "DAILY_CHALLENGE_MYSTERY_BOX"
                                                      : "DAILY_CHALLENGE_SUPER_MYSTERY_BOX_SHORT");
    // Aligned last, since the icon and the text that share the row may just have changed.
    if (_rewardLayout) _rewardLayout->Align(false);
}

// A link added to the class but not here stays unknown to the registry.
void DailyChallengeRewardHelper::registerType() {
    eng::TypeRegistry::add<DailyChallengeRewardHelper>(
        "DailyChallengeRewardHelper",
        {ENG_FIELD(DailyChallengeRewardHelper, _rewardLayout),
         ENG_FIELD(DailyChallengeRewardHelper, _coinIcon), ENG_FIELD(DailyChallengeRewardHelper, _checkmark),
         ENG_FIELD(DailyChallengeRewardHelper, _rewardLabel),
         ENG_FIELD(DailyChallengeRewardHelper, _3BagsReward),
         ENG_FIELD(DailyChallengeRewardHelper, _6BagsReward),
         ENG_FIELD(DailyChallengeRewardHelper, _mysteryBoxReward),
         ENG_FIELD(DailyChallengeRewardHelper, _superMysteryBoxReward)});
}

void PauseScreenContent::CreateDailyChallengeTimer() {
    if (_timer || !_slotForDailyChallengeItemLoad || _timerPrefab.empty()) return;
    eng::Node* made = CloneUnder(world(), _timerPrefab, _slotForDailyChallengeItemLoad->node(), "countdown");
    if (!made) return;
    _timer = made->get<UI::Generic::TimerHelper>();
    if (!_timer) return;
    // Only a first value: it ages until the screen is shown, and RefreshDailyChallenge then starts
    // the countdown again.
    _timer->StartTimer(PlayerInfo::Instance().Missions().dailyWordTimeLeft());
    // If the lime entry is not found, white takes its place and both colours are the same.
    _timer->SetTimerColors(eng::Color::white(),
                           UI::ColorData::Get(&UI::ColorData::lime).value_or(eng::Color::white()));
    _timer->SetAlignment(UI::Generic::TimerHelper::HorizontalAlignment::Right);
    made->xform().setLocalPosition({0, 0, 0});
}

// Starting again from the profile's time left corrects the countdown after time spent hidden or in
// the background.
void PauseScreenContent::RefreshDailyChallenge() {
    if (_dailyChallengeRewardHelper) _dailyChallengeRewardHelper->Refresh();
    if (_timer) _timer->StartTimer(PlayerInfo::Instance().Missions().dailyWordTimeLeft());
}

// Only the daily part is renewed on return; the top-run labels and the choice of section stay as
// the last Show left them.
void PauseScreenContent::onApplicationPause(bool paused) {
    if (!paused) RefreshDailyChallenge();
}

// From one full day on, the text gives the days plus one: 90000 s is one day and an hour and shows
// 2. Below that it is a clock, so 5025 s gives 01:23:45. Zero or a negative time gives plain zeros
// without the leading text.
std::string PauseScreenContent::FormatTopRunTimeLeft(int64_t secondsLeft) {
    const int64_t days = secondsLeft / 86400;
    if (days > 0)
        return Strings::Get("TOPRUN_PAUSETIME") +
               format("COLLECT_GREAT_WALL_ACTIVITY_REST_DAY_TEXT", std::to_string(days + 1));
    if (secondsLeft <= 0) return "00:00:00";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(secondsLeft / 3600),
                  static_cast<long long>(secondsLeft / 60 % 60), static_cast<long long>(secondsLeft % 60));
    return Strings::Get("TOPRUN_PAUSETIME") + buf;
}

void PauseScreenContent::RefreshTopRun() {
    // Set even when no label is linked, since SelectTopSection waits for this flag and not for the
    // labels.
    _topRunReady = true;
    const Tournament& tournament = Tournament::Instance();
    if (_topRunDaysLeftLabel)
        _topRunDaysLeftLabel->text =
            FormatTopRunTimeLeft((tournament.endTime - eng::WallClock::nowUtcMs()) / 1000);
    if (_topRunWeekLabel) {
        // The title's look is set first and replaced below when points are shown. Scale and
        // spacing are written in both cases because the label keeps them between refreshes.
        _topRunWeekLabel->text = Strings::Get("TOPRUN_PAUSE_TITLE");
        _topRunWeekLabel->node().xform().setLocalScale({0.8f, 0.8f, 1.0f});
        _topRunWeekLabel->spacingY = 0;
        // Zero is still shown as a number of points; only a negative result keeps the title.
        if (const int missing = UITopRunTimer::MissingPoints(tournament.bestScores, tournament.Me().score);
            missing >= 0) {
            _topRunWeekLabel->text = format("TOPRUN_PAUSE_CONTENT01", std::to_string(missing));
            _topRunWeekLabel->node().xform().setLocalScale({0.6f, 0.6f, 1.0f});
            _topRunWeekLabel->spacingY = 4;
        }
    }
    if (_topRunLayot) _topRunLayot->Align(false);
}

// Tells which section was chosen, not whether the screen is visible: Hide does not change it.
bool PauseScreenContent::topRunShown() const {
    return _topRun && _topRun->isActiveSelf();
}

void PauseScreenContent::SelectTopSection() {
    // The top run needs both a completed daily word and an earlier RefreshTopRun. The two sections
    // get opposite states, and the medals go with the top run.
    const bool daily = !PlayerInfo::Instance().Missions().isDailyWordComplete() || !_topRunReady;
    activate(_dailyChallenge, daily);
    activate(_topRun, !daily);
    if (daily)
        Destroy3DMedals();
    else
        Add3DModels();
}

// Null covers an index outside 0 to 3, a slot never filled and a medal already destroyed, so
// callers need one test.
eng::Node* PauseScreenContent::medal(int index) const {
    if (index < 0 || index > 3) return nullptr;
    eng::Node* m = _topRunMedals[static_cast<std::size_t>(index)].get();
    return m && !m->isDestroyed() ? m : nullptr;
}

// The index ties a placement to the template at the same position in medalTemplates, so the two
// orders must change together.
void PauseScreenContent::Add3DModels() {
    if (stage_) stage_->SetShown(true);
    Add3DModel(0, DIAMOND_POSITION, DIAMOND_ROTATION, DIAMOND_SCALE);
    Add3DModel(1, GOLD_POSITION, GOLD_ROTATION, GOLD_SCALE);
    Add3DModel(2, SILVER_POSITION, SILVER_ROTATION, SILVER_SCALE);
    Add3DModel(3, BRONZE_POSITION, BRONZE_ROTATION, BRONZE_SCALE);
}

void PauseScreenContent::Add3DModel(int index, const eng::Vec3& position, const eng::Vec3& rotation,
                                    const eng::Vec3& scale) {
    if (!stage_) return;
    const auto i = static_cast<std::size_t>(index);
    // An existing medal is kept and only placed again, so a second Show without a Hide adds no
    // duplicates. The index must be 0 to 3, as it goes straight into both arrays.
    if (!medal(index)) _topRunMedals[i] = stage_->AddModel(medalTemplates[i]);
    // Beside the guide sprite, wherever the layout put it.
    if (_topRunMedalGuideSprite)
        MedalIconPositioning(*stage_, medal(index), *_topRunMedalGuideSprite, position, rotation, scale);
}

void PauseScreenContent::MedalIconPositioning(UIModelStage& stage, eng::Node* medal, const ui::Widget& guide,
                                              const eng::Vec3& position, const eng::Vec3& rotation,
                                              const eng::Vec3& scale) {
    if (!medal || medal->isDestroyed()) return;
    stage.Place(*medal, guide, position, rotation, scale);
}

// Also called with no medals present, when the daily challenge is chosen: empty slots are passed
// over. Clearing the references lets the next Add3DModels make new medals.
void PauseScreenContent::Destroy3DMedals() {
    for (eng::Ref<eng::Node>& r : _topRunMedals) {
        if (eng::Node* m = r.get(); m && !m->isDestroyed()) world().destroyNow(*m);
        r = nullptr;
    }
    if (stage_) stage_->SetShown(false);
}

// Registers the layout links and three prefab paths; the slide timings, the medal templates and
// the running state are not registered.
void PauseScreenContent::registerType() {
    eng::TypeRegistry::add<PauseScreenContent>(
        "PauseScreenContent",
        {ENG_FIELD(PauseScreenContent, _missionSubTitle), ENG_FIELD(PauseScreenContent, _missionCellPrefab),
         ENG_FIELD(PauseScreenContent, _missionCellLayouts),
         ENG_FIELD(PauseScreenContent, _slotForMissionItemLoad),
         ENG_FIELD(PauseScreenContent, _setProgressPrefab), ENG_FIELD(PauseScreenContent, _dailyChallenge),
         ENG_FIELD(PauseScreenContent, _dailyChallengeRewardHelper),
         ENG_FIELD(PauseScreenContent, _slotForDailyChallengeItemLoad),
         ENG_FIELD(PauseScreenContent, _timerPrefab), ENG_FIELD(PauseScreenContent, _topRun),
         ENG_FIELD(PauseScreenContent, _topRunWeekLabel), ENG_FIELD(PauseScreenContent, _topRunDaysLeftLabel),
         ENG_FIELD(PauseScreenContent, _topRunLayot),
         ENG_FIELD(PauseScreenContent, _topRunMedalGuideSprite)});
}
