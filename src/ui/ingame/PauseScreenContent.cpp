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
#include "framework/random/Easings.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/DailyWord.h"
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
constexpr float kBounceDuration = 0.3f;
// From this mission set on the set's reward is a mystery box.
constexpr int kMysteryBoxRewardSet = 30;

std::string format(std::string_view key, const std::string& arg) {
    std::string out;
    const std::string text = Strings::Get(key);
    return Strings::Format(text, {arg}, out) ? out : text;
}
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
std::string describe(const MissionInfo& info) {
    const std::string_view key = info.mission.goal == 1 && !info.template_.descriptionSingle.empty()
                                     ? info.template_.descriptionSingle
                                     : info.template_.description;
    const std::string goal = std::to_string(info.mission.goal);
    if (key.empty() || !Strings::Exists(key)) return format("PAUSE_MISSION_FALLBACK", goal);
    return format(key, goal);
}
int completedIn(const std::array<MissionInfo, 3>& set) {
    return static_cast<int>(
        std::count_if(set.begin(), set.end(), [](const MissionInfo& m) { return m.complete; }));
}
}  // namespace

void PauseScreenContent::awake() {
    BindCells();
    stage_ = node().get<UIModelStage>();
}

void PauseScreenContent::BindCells() {
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 3; ++i) {
            eng::Node* n = node().findChild("Missions/Set" + std::to_string(s) + "/Cell" + std::to_string(i));
            if (!n) continue;
            Cell& c = cells[s][i];
            c.root = n;
            if (eng::Node* t = n->findChild("Title")) c.title = t->get<ui::Label>();
            if (eng::Node* p = n->findChild("Progress")) c.progress = p->get<ui::Label>();
            c.check = n->findChild("Check");
            c.skip = n->findChild("Skip");
        }
}

void PauseScreenContent::CreateMissionSetProgress() {
    if (_missionSetProgress || !_slotForMissionItemLoad || _setProgressPrefab.empty()) return;
    eng::Node* made =
        CloneUnder(world(), _setProgressPrefab, _slotForMissionItemLoad->node(), "mission set progress");
    if (!made) return;
    made->xform().setLocalPosition({0, 0, 0});
    _missionSetProgress = made->get<MissionSetProgress>();
}

void PauseScreenContent::RefreshCells(int set) {
    for (int i = 0; i < 3; ++i) {
        Cell& c = cells[set][i];
        const MissionInfo& info = _missionInfos[set][i];
        if (!c.root) continue;
        c.root->activate(true);
        if (c.title) c.title->text = describe(info);
        if (c.progress)
            c.progress->text = std::to_string(std::min(info.progress, info.mission.goal)) + "/" +
                               std::to_string(info.mission.goal);
        activate(c.check, info.complete);
        activate(c.skip, !info.complete);
    }
}

void PauseScreenContent::RefreshSubtitle() {
    if (_missionSubTitle)
        _missionSubTitle->text =
            format("MISSION_SET", std::to_string(PlayerInfo::Instance().Missions().missionCompletedSum()));
}

void PauseScreenContent::SetProgress(int lit) {
    if (_missionSetProgress) _missionSetProgress->SetMissionSetProgress(lit);
}

void PauseScreenContent::Show() {
    // The top section first, then the missions.
    RefreshDailyChallenge();
    RefreshTopRun();
    SelectTopSection();
    MissionsManager& missions = MissionsManager::Instance();
    const int cur = GetCurrentSetIndex(), other = GetOtherSetIndex();
    _missionInfos[cur] = missions.GetMissionInfo();
    _missionInfos[other] = missions.GetNextMissionInfos();
    RefreshCells(cur);
    for (Cell& c : cells[cur])
        if (c.root) {
            eng::Vec3 p = c.root->xform().localPosition();
            c.root->xform().setLocalPosition({0.0f, p.y, p.z});
        }
    for (Cell& c : cells[other]) activate(c.root, false);
    for (Slide& s : slides_) s.running = false;
    RefreshSubtitle();
    SetProgress(completedIn(_missionInfos[cur]));
    if (missions.currentMissionSet() >= kMysteryBoxRewardSet) ChangeToMysteryBoxReward(false);
    completed_ = missions.onMissionComplete.subscribeScoped([this](const std::string&) {
        OnMissionCellAnimationComplete(completedIn(MissionsManager::Instance().GetMissionInfo()));
    });
}

void PauseScreenContent::Hide() {
    completed_.reset();
    stopRoutines("MissionCompleteAnimation");
    Destroy3DMedals();
}

void PauseScreenContent::Skip(int index) {
    if (index < 0 || index > 2 || _missionInfos[GetCurrentSetIndex()][index].complete) return;
    const auto type = static_cast<PowerupType>(static_cast<int>(PowerupType::skipmission1) + index);
    const auto it = Upgrades::upgrades.find(type);
    const int price = it == Upgrades::upgrades.end() ? -1 : it->second.getPrice(0);
    PlayerInfo& profile = PlayerInfo::Instance();
    const bool keys = it != Upgrades::upgrades.end() && it->second.currencyType == Upgrade::kKeys;
    const int balance = keys ? profile.amountOfKeys() : profile.amountOfCoins();
    if (price < 0 || balance < price) return;
    // The price and the skip it buys reach the file in one write.
    const PlayerInfo::SaveBatch oneWrite;
    if (keys)
        profile.amountOfKeys(balance - price);
    else
        profile.amountOfCoins(balance - price);
    MissionsManager::Instance().SkipMission(index, false);
}

void PauseScreenContent::OnMissionCellAnimationComplete(int count) {
    if (!node().isActiveInTree()) return;
    startRoutine(MissionCompleteAnimation(count), "MissionCompleteAnimation");
}

eng::Routine PauseScreenContent::MissionCompleteAnimation(int count) {
    ++dotBounces_;
    if (_missionSetProgress) _missionSetProgress->BounceNextProgressDot({});
    // None completed means the set was done and the manager has moved on to the next one.
    const bool setDone = count == 0 || count >= NUMBER_OF_MISSIONS_IN_SET;
    if (!setDone) {
        _missionInfos[GetCurrentSetIndex()] = MissionsManager::Instance().GetMissionInfo();
        RefreshCells(GetCurrentSetIndex());
        co_return;
    }
    for (MissionInfo& m : _missionInfos[GetCurrentSetIndex()]) m.complete = true;
    RefreshCells(GetCurrentSetIndex());
    const float bounce = _missionSetProgress ? _missionSetProgress->GetBounceDuration() : kBounceDuration;
    co_yield eng::RealSeconds{bounce};
    if (_missionSetProgress) _missionSetProgress->BounceReward();
    co_yield eng::RealSeconds{bounce};
    AnimateNewMissionSet();
    co_yield eng::RealSeconds{GetTotalMissionCellAnimationTime()};
    MissionsManager& missions = MissionsManager::Instance();
    _missionInfos[GetCurrentSetIndex()] = missions.GetMissionInfo();
    _missionInfos[GetOtherSetIndex()] = missions.GetNextMissionInfos();
    RefreshCells(GetCurrentSetIndex());
    RefreshSubtitle();
    SetProgress(0);
    // The storyline sets are used up: from now on a set pays a mystery box.
    if (missions.currentMissionSet() >= MissionsManager::GetNumberOfBasicMission())
        ChangeToMysteryBoxReward(true);
}

void PauseScreenContent::ChangeToMysteryBoxReward(bool animate) {
    if (!_missionSetProgress) return;
    _missionSetProgress->ChangeToMysteryBoxReward(animate);
    if (animate) ++mysteryBoxBounces_;
}

void PauseScreenContent::AnimateNewMissionSet() {
    const int old = GetCurrentSetIndex();
    ++_currentSet;
    const int cur = GetCurrentSetIndex();
    // The other slot holds the next set's missions, the ones now current.
    RefreshCells(cur);
    for (int i = 0; i < 3; ++i) {
        Cell& in = cells[cur][i];
        Cell& out = cells[old][i];
        if (in.root) {
            const eng::Vec3 p = in.root->xform().localPosition();
            in.root->xform().setLocalPosition({kStartX, p.y, p.z});
        }
        slides_[i] = {in.root, kStartX,           0.0f, _cellAnimationDelay * static_cast<float>(i),
                      0.0f,    in.root != nullptr};
        slides_[3 + i] = {out.root,           0.0f, kEndX, _cellAnimationDelay * static_cast<float>(i), 0.0f,
                          out.root != nullptr};
    }
}

void PauseScreenContent::update() {
    const float dt = eng::Time::unscaledDelta();
    for (int k = 0; k < 6; ++k) {
        Slide& s = slides_[k];
        if (!s.running || !s.node) continue;
        if (s.delay > 0.0f) {
            s.delay -= dt;
            continue;
        }
        s.elapsed += dt;
        const eng::Vec3 p = s.node->xform().localPosition();
        if (s.elapsed >= _cellAnimationDuration) {
            s.node->xform().setLocalPosition({s.to, p.y, p.z});
            s.running = false;
            // The old set's cells leave once they have slid out.
            if (k >= 3) s.node->activate(false);
            continue;
        }
        const float pr = s.elapsed / _cellAnimationDuration;
        float v = Tovrik::Common::Utility::Easings::BounceEaseOut(pr);
        if (pr > 0.36363637f) v = (v - 1.0f) * 0.125f + 1.0f;
        s.node->xform().setLocalPosition({s.from + (s.to - s.from) * v, p.y, p.z});
    }
}

// ---- the top section ------------------------------------------------------------------------------

void DailyChallengeRewardHelper::Refresh() {
    const DailyWord::DailyWordPayload payload = DailyWord::GetDailyWordPayload();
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
        _rewardLabel->text =
            coins ? std::to_string(reward.coins)
                  : Strings::Get(reward.mysteryBoxType == 0 ? "DAILY_CHALLENGE_MYSTERY_BOX"
                                                            : "DAILY_CHALLENGE_SUPER_MYSTERY_BOX_SHORT");
    if (_rewardLayout) _rewardLayout->Align(false);
}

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
    _timer->StartTimer(PlayerInfo::Instance().Missions().dailyWordTimeLeft());
    _timer->SetTimerColors(eng::Color::white(),
                           UI::ColorData::Get(&UI::ColorData::lime).value_or(eng::Color::white()));
    _timer->SetAlignment(UI::Generic::TimerHelper::HorizontalAlignment::Right);
    made->xform().setLocalPosition({0, 0, 0});
}

void PauseScreenContent::RefreshDailyChallenge() {
    if (_dailyChallengeRewardHelper) _dailyChallengeRewardHelper->Refresh();
    if (_timer) _timer->StartTimer(PlayerInfo::Instance().Missions().dailyWordTimeLeft());
}

void PauseScreenContent::onApplicationPause(bool paused) {
    if (!paused) RefreshDailyChallenge();
}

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
    _topRunReady = true;
    const Tournament& tournament = Tournament::Instance();
    if (_topRunDaysLeftLabel)
        _topRunDaysLeftLabel->text =
            FormatTopRunTimeLeft((tournament.endTime - eng::WallClock::nowUtcMs()) / 1000);
    if (_topRunWeekLabel) {
        _topRunWeekLabel->text = Strings::Get("TOPRUN_PAUSE_TITLE");
        _topRunWeekLabel->node().xform().setLocalScale({0.8f, 0.8f, 1.0f});
        _topRunWeekLabel->spacingY = 0;
        if (const int missing = UITopRunTimer::MissingPoints(tournament.bestScores, tournament.Me().score);
            missing >= 0) {
            _topRunWeekLabel->text = format("TOPRUN_PAUSE_CONTENT01", std::to_string(missing));
            _topRunWeekLabel->node().xform().setLocalScale({0.6f, 0.6f, 1.0f});
            _topRunWeekLabel->spacingY = 4;
        }
    }
    if (_topRunLayot) _topRunLayot->Align(false);
}

bool PauseScreenContent::topRunShown() const {
    return _topRun && _topRun->isActiveSelf();
}

void PauseScreenContent::SelectTopSection() {
    const bool daily = !PlayerInfo::Instance().Missions().isDailyWordComplete() || !_topRunReady;
    activate(_dailyChallenge, daily);
    activate(_topRun, !daily);
    if (daily)
        Destroy3DMedals();
    else
        Add3DModels();
}

eng::Node* PauseScreenContent::medal(int index) const {
    if (index < 0 || index > 3) return nullptr;
    eng::Node* m = _topRunMedals[static_cast<std::size_t>(index)].get();
    return m && !m->isDestroyed() ? m : nullptr;
}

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

void PauseScreenContent::Destroy3DMedals() {
    for (eng::Ref<eng::Node>& r : _topRunMedals) {
        if (eng::Node* m = r.get(); m && !m->isDestroyed()) world().destroyNow(*m);
        r = nullptr;
    }
    if (stage_) stage_->SetShown(false);
}

void PauseScreenContent::registerType() {
    eng::TypeRegistry::add<PauseScreenContent>(
        "PauseScreenContent",
        {ENG_FIELD(PauseScreenContent, _missionSubTitle),
         ENG_FIELD(PauseScreenContent, _slotForMissionItemLoad),
         ENG_FIELD(PauseScreenContent, _setProgressPrefab), ENG_FIELD(PauseScreenContent, _dailyChallenge),
         ENG_FIELD(PauseScreenContent, _dailyChallengeRewardHelper),
         ENG_FIELD(PauseScreenContent, _slotForDailyChallengeItemLoad),
         ENG_FIELD(PauseScreenContent, _timerPrefab), ENG_FIELD(PauseScreenContent, _topRun),
         ENG_FIELD(PauseScreenContent, _topRunWeekLabel), ENG_FIELD(PauseScreenContent, _topRunDaysLeftLabel),
         ENG_FIELD(PauseScreenContent, _topRunLayot),
         ENG_FIELD(PauseScreenContent, _topRunMedalGuideSprite)});
}
