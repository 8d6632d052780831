#include "app/RaceEntry.h"

#include <algorithm>
#include <any>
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
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "ui/framework/UIScreenController.h"

namespace velmor_app {

namespace {
// Seconds the front screen shows before the race is asked for (its intro and the online start-up).
constexpr float kFrontSeconds = 1.0f;
// How long the stand-in player holds a prop before firing it.
constexpr float kHoldSeconds = 0.6f;
}  // namespace

void RaceEntry::update() {
    if (entered_) {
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
    RealPVPManager::Instance().PvpRankPlayers.clear();
    // As the fight button: the matching screen searches through the race web API (the local services
    // put the players searching together into one room and give a lone one two robots) and hands the
    // match to the race entry.
    eng::Log::warning("velmor --race: searching a ranked race on the race web API");
    UIScreenController::PushScreen("RealPVPMatchScreen", {std::any(NetDirectorTypes::tLeagueType::None)});
    matchHandler_ = RealPVPManager::Instance().MatchControl.MatchPlayerData.subscribeScoped(
        [](const std::vector<RealPvpRankPlayer>& players, const std::string& roomId, const std::string&,
           NetDirectorTypes::tLeagueType) {
            std::printf("velmor race: matched in room %s with %zu players (room kind %d), shared index %d\n",
                        roomId.c_str(), players.size(),
                        static_cast<int>(RealPVPManager::MatchRoomType(players, Corvala::_userid())),
                        RealPVPManager::Instance().randomIndex);
        });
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
