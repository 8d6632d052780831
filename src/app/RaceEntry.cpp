#include "app/RaceEntry.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/Statistics.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RealPVPResultScreens.h"
#include "pvp/home/RealPVPSinglePropPopup.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HInGameScene.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/ai/DummyAI.h"
#include "pvp/opponents/props/HPFXBase.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"
#include "ui/framework/UIScreenController.h"

namespace velmor_app {

namespace {
// Seconds the front screen shows before the race is asked for (its intro and the online start-up).
constexpr float kFrontSeconds = 1.0f;
// How long the stand-in player holds a prop before firing it.
constexpr float kHoldSeconds = 0.6f;
// How long the prop race's home may take to hear of the season before its fight button is pressed.
constexpr float kSeasonWaitSeconds = 8.0f;
}  // namespace

RaceEntry* RaceEntry::current_ = nullptr;

bool RaceEntry::MachineClockNeeded() {
    return current_ == nullptr || (current_->entered_ && current_->settled_ == 0);
}

void RaceEntry::onDestroy() {
    if (current_ == this) current_ = nullptr;
}

void RaceEntry::update() {
    current_ = this;
    if (entered_) {
        PressFight();
        Play();
        Watch();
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
    if (raceLength > 0.0f) PVPModuleMgr::ROUTE_LEGNGTH = raceLength;
    RealPVPManager::Instance().PvpRankPlayers.clear();
    // The prop race's home asks for the season (its ranks and place rewards); its fight button then
    // opens the matching screen, which searches through the race web API (the local services put the
    // players searching together into one room and give a lone one two robots) and hands the match
    // to the race entry.
    eng::Log::info("velmor --race: searching a ranked race on the race web API");
    UIScreenController::PushScreen("RealPVPSinglePropScreen");
    homeSince_ = eng::Time::unscaledTime();
    matchHandler_ = RealPVPManager::Instance().MatchControl.MatchPlayerData.subscribeScoped(
        [](const std::vector<RealPvpRankPlayer>& players, const std::string& roomId, const std::string&,
           NetDirectorTypes::tLeagueType) {
            std::printf("velmor race: matched in room %s with %zu players (room kind %d), shared index %d\n",
                        roomId.c_str(), players.size(),
                        static_cast<int>(RealPVPManager::MatchRoomType(players, Corvala::_userid())),
                        RealPVPManager::Instance().randomIndex);
        });
    // Every race chat message this phone takes, with whom it is shown for.
    chatHandler_ = HRealPVPRoomManager::onGameChat().subscribeScoped([](const HChatData& c) {
        std::printf("velmor race: chat %d shown for %s\n", static_cast<int>(c.chatId), c.uid.c_str());
    });
}

void RaceEntry::PressFight() {
    if (homeSince_ < 0.0f) return;
    auto* home = dynamic_cast<RealPVPSinglePropPopup*>(
        UIScreenController::GetScreenFromCache("RealPVPSinglePropScreen"));
    const bool season = RealPVPManager::Instance().DataControl().IsActivity();
    // A season that does not come within a few seconds is pressed for anyway: the screen says why not.
    if (home == nullptr || UIScreenController::GetTopScreenName() != "RealPVPSinglePropScreen" ||
        (!season && eng::Time::unscaledTime() - homeSince_ < kSeasonWaitSeconds))
        return;
    homeSince_ = -1.0f;
    std::printf("velmor race: the fight button pressed (%s)\n", season ? "season open" : "no season");
    home->OnRankStart();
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

void RaceEntry::Watch() {
    Game* game = Game::Instance();
    const bool racing =
        game != nullptr && game->type_ == GameType::RealPVP && HPowerupManager::instance().isGameActive();
    if (racing) {
        raced_ = true;
        if (racingFrame != nullptr) racingFrame();
        using NORVAK::Velmor::Routes::RouteManager;
        if (RouteManager::IsInstantiated())
            if (NORVAK::Velmor::Routes::Route* route = RouteManager::Instance().MainRoute())
                for (const NORVAK::Velmor::Routes::RouteChunk* c : route->Builder().Chunks()) {
                    const auto index = static_cast<std::size_t>(std::max(0, c->spawnIndex()));
                    if (index < chunks_.size() || !c->IsBuilt()) continue;
                    chunks_.resize(index + 1);
                    chunks_[index] = c->SourcePrefab() ? c->SourcePrefab()->node().name() : c->node().name();
                }
        for (const auto& [id, d] : DummyMgr::allDummy()) {
            auto it =
                std::find_if(seen_.begin(), seen_.end(), [&](const auto& s) { return s.first == d->UID(); });
            if (it == seen_.end()) it = seen_.insert(seen_.end(), {d->UID(), d->gamePosition.z});
            it->second = std::max(it->second, d->gamePosition.z);
        }
        // Every hit with its logic frame: the phones of one race print the same lines.
        for (const HPFXBase* fx : HPowerupManager::instance().effects()) {
            const int trigger = fx->triggerFrame(), sender = fx->pkg().m_senderId;
            auto it = std::find_if(hits_.begin(), hits_.end(), [&](const HitSeen& h) {
                return h.effect == fx && h.trigger == trigger && h.sender == sender;
            });
            if (it == hits_.end()) it = hits_.insert(hits_.end(), {fx, trigger, sender, 0});
            const auto& hit = fx->hitTargets();
            for (; it->count < static_cast<int>(hit.size()); ++it->count)
                std::printf("velmor race: race frame %d, %s of racer %d reached racer %d\n",
                            PvpDirector::FrameOfRace(fx->lastHitFrame()),
                            std::string(PropName(static_cast<HPowerupPropType>(fx->pkg().m_skillId))).c_str(),
                            sender, hit[static_cast<std::size_t>(it->count)]);
        }
    } else if (raced_) {
        ReportEnd();
    }
    RealPVPManager& pvp = RealPVPManager::Instance();
    if (pvp.SettleSerial() != settled_ && !pvp.SettlePlayers().empty()) {
        ReportEnd();
        settled_ = pvp.SettleSerial();
        std::printf("velmor race: settled (%d):", settled_);
        for (const RealPVPSettlePlayer& p : pvp.SettlePlayers())
            std::printf(" %s%s place %d%s", p.UID().c_str(),
                        p.UID() == Corvala::_userid() ? " (this game)" : "", p.RankIndex(),
                        p.Finsh() ? "" : " (not finished)");
        std::printf("\n");
    }
    // The result screens as they show; the points screen is left for the placings once its stars and
    // points have played, as a player taps on.
    // Named once: the names are longer than a short text's room, and this runs every frame.
    static const std::string kData = "RealPVPResultData", kEntry = "RealPVPResultEntry";
    const std::string& top = UIScreenController::GetTopScreenName();
    const std::string* shownName = top == kData ? &kData : top == kEntry ? &kEntry : nullptr;
    static const std::string kNone;
    const std::string& shown = shownName != nullptr ? *shownName : kNone;
    if (shown != shownResult_) {
        shownResult_ = shown;
        resultSince_ = eng::Time::unscaledTime();
        if (!shown.empty())
            std::printf("velmor race: result screen %s, wins %d, coins %d\n", shown.c_str(),
                        PlayerInfo::Instance().Rewards().StatCount(Stat::PVP_WIN),
                        PlayerInfo::Instance().amountOfCoins());
    }
    if (shown == "RealPVPResultEntry" && quitAfterResults &&
        eng::Time::unscaledTime() - resultSince_ > 1.0f) {
        std::printf("velmor race: done\n");
        std::fflush(stdout);
        resultSince_ = 1e9f;
        eng::Engine::current().requestQuit();
    }
    if (shown == "RealPVPResultData" && eng::Time::unscaledTime() - resultSince_ > 3.0f) {
        if (auto* data =
                dynamic_cast<RealPVPResultDataScreen*>(UIScreenController::GetScreenFromCache(shown))) {
            resultSince_ = 1e9f;
            data->InResultEntry();
        }
    }
}

void RaceEntry::ReportEnd() {
    if (reported_ || !raced_) return;
    reported_ = true;
    std::string track;
    for (std::size_t i = 0; i < chunks_.size() && i < 12; ++i) track += (i ? "," : "") + chunks_[i];
    std::printf("velmor race: track %s\n", track.c_str());
    for (const auto& [uid, z] : seen_)
        std::printf("velmor race: racer %s seen up to %.0f\n", uid.c_str(), static_cast<double>(z));
}

}  // namespace velmor_app
