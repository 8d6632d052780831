#include "app/RaceEntry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HInGameScene.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/ai/DummyAI.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "ui/framework/UIScreenController.h"

namespace velmor_app {

namespace {
// Seconds the front screen shows before the race is asked for (its intro and the online start-up).
constexpr float kFrontSeconds = 1.0f;
// Seconds between two match requests, as the matching popup polls.
constexpr float kSearchSeconds = 3.0f;
// How long the stand-in player holds a prop before firing it.
constexpr float kHoldSeconds = 0.6f;
}  // namespace

void RaceEntry::update() {
    if (entered_) {
        if (searching_) Search();
        Play();
        return;
    }
    Game* game = Game::Instance();
    if (game == nullptr || !game->IsInTopMenu.Value() || PvpDirector::Shared() == nullptr ||
        UIScreenController::GetTopScreenName() != "FrontUI" || Corvala::_userid().empty()) {
        frontSince_ = -1.0f;
        return;
    }
    const float now = eng::Time::unscaledTime();
    if (frontSince_ < 0.0f) frontSince_ = now;
    if (now - frontSince_ >= kFrontSeconds) Enter();
}

void RaceEntry::ReportRobots() {
    // Every few seconds, what each robot has done since the start, when that changed.
    if (eng::Time::frameCount() % 120 != 0) return;
    for (const auto& [id, d] : DummyMgr::allDummy()) {
        const DummyAI* ai = d->isAIMode() ? d->ai() : nullptr;
        if (ai == nullptr) continue;
        const DummyAI& a = *ai;
        const int sum = ai->lookAheadEntries() + ai->laneChanges() + ai->jumps() + ai->rolls() +
                        ai->stumbleCount() + a.poweruper().sentUses() + a.chater().sentTotal();
        int& last = robotActs_[static_cast<std::size_t>(std::clamp(-id - 1, 0, 1))];
        if (sum == last) continue;
        last = sum;
        std::printf(
            "velmor race: frame %d, robot %d at %.0f in lane %d: %d lane changes, %d jumps, %d rolls, "
            "%d stumbles, %d props used, %d chats (%d seen ahead, %d contacts)\n",
            eng::Time::frameCount(), id, static_cast<double>(d->gamePosition.z), d->trackIndexTarget,
            ai->laneChanges(), ai->jumps(), ai->rolls(), ai->stumbleCount(), a.poweruper().sentUses(),
            a.chater().sentTotal(), ai->lookAheadEntries(), ai->bodyContacts());
    }
}

void RaceEntry::Enter() {
    entered_ = true;
    RealPVPManager& pvp = RealPVPManager::Instance();
    pvp.PvpRankPlayers.clear();
    // The match comes from the race web API's search, as the fight button's: the local services put
    // the players searching together into one room, and give a lone one two robots.
    matchHandler_ = pvp.MatchControl.MatchPlayerData.subscribeScoped(
        [this](const std::vector<RealPvpRankPlayer>& players, const std::string& roomId, const std::string&,
               NetDirectorTypes::tLeagueType league) { OnMatch(players, roomId, league); });
    eng::Log::warning("velmor --race: searching a ranked race on the race web API");
    searching_ = true;
    sendNum_ = 1;
    nextSearch_ = -1.0f;
}

void RaceEntry::Search() {
    const float now = eng::Time::unscaledTime();
    if (nextSearch_ >= 0.0f && now < nextSearch_) return;
    nextSearch_ = now + kSearchSeconds;
    const int number = sendNum_++;
    RealPVPNetworkManager::Instance().SendRealPvpRandUser(
        number, RealPVPManager::Instance().DataControl().UserIntegral(), number == 1,
        NetDirectorTypes::tLeagueType::None);
}

void RaceEntry::OnMatch(const std::vector<RealPvpRankPlayer>& players, const std::string& roomId,
                        NetDirectorTypes::tLeagueType league) {
    if (!searching_ || league != NetDirectorTypes::tLeagueType::None) return;
    searching_ = false;
    const NetDirectorTypes::tRoomType kind = RealPVPManager::MatchRoomType(players, Corvala::_userid());
    std::printf("velmor race: matched in room %s with %zu players (room kind %d), shared index %d\n",
                roomId.c_str(), players.size(), static_cast<int>(kind),
                RealPVPManager::Instance().randomIndex);
    DummyMgr::ClearDummy();
    PvpDirector::Shared()->OnClickPvp(kind, NetDirectorTypes::tLeagueType::None, roomId);
}

void RaceEntry::Play() {
    Game* game = Game::Instance();
    HPowerupManager& props = HPowerupManager::instance();
    if (game == nullptr || game->type_ != GameType::RealPVP || !props.isGameActive()) return;
    // The keys tap the HUD's buttons (their hints and blocking apply), or the props straight without one.
    HInGameScene* hud = HInGameScene::Instance();
    if (eng::Input::getKeyDown(eng::KeyCode::Alpha1)) hud ? hud->OnPropTap(0) : (void)props.UsePowerupProp(0);
    if (eng::Input::getKeyDown(eng::KeyCode::Alpha2)) hud ? hud->OnPropTap(1) : (void)props.UsePowerupProp(1);
    if (eng::Input::getKeyDown(eng::KeyCode::E)) {
        if (hud != nullptr)
            hud->OnClickEnergy();
        else if (props.CanReleaseEnergy())
            props.ReleaseEnergy();
    }
    // What the race does with props, on the output, for whoever watches a race played by itself.
    const HPowerupPropType held = props.GetPowerupPropType(0);
    if (held != shown_) {
        if (held != HPowerupPropType::Empty)
            std::printf("velmor race: frame %d, a box gave %s\n", eng::Time::frameCount(),
                        std::string(PropName(held)).c_str());
        shown_ = held;
    }
    if (props.effects().size() != effects_) {
        effects_ = props.effects().size();
        std::printf("velmor race: frame %d, %zu prop effects under way\n", eng::Time::frameCount(), effects_);
    }
    ReportRobots();
    if (!autopilot) return;
    if (props.CanReleaseEnergy()) props.ReleaseEnergy();
    const float now = eng::Time::time();
    if (props.GetPowerupPropType(0) == HPowerupPropType::Empty) {
        propSince_ = -1.0f;
        return;
    }
    if (propSince_ < 0.0f) propSince_ = now;
    if (now - propSince_ >= kHoldSeconds) {
        props.UsePowerupProp(0);
        propSince_ = now;
    }
}

}  // namespace velmor_app
