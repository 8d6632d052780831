// The run controller's side of the trophy duel: the 180-second clock, the heartbeat loop, the
// opponent display and the duel's end. The three routines run on the controller's duel child
// ("PVPCotoutine"), so one call stops them all; their waits run on the engine's scaled clock.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPNetworkManager.h"
#include "pvp/duel/PVPResultScreen.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

float Game::PVPLeftTime() const {
    return std::max(kDuelSeconds - pvpElapsed_, 0.0f);
}

void Game::OnHeart(int code) {
    heartCode_ = code;  // a code not taken yet is replaced: only the latest reply counts
}

void Game::ResetDuelForRun() {
    PVPManager::Instance().eventHeartbeatCallback.unsubscribe(heartConnection_);
    heartConnection_ = 0;
    if (pvpCoroutine_) pvpCoroutine_->stopAllRoutines();
}

void Game::SendHeartbeat(bool isEnd) {
    // After a time-out the loop and the duel's end may each send a final report.
    PVPNetworkManager::Instance().Heartbeat(isEnd);
}

void Game::StartDuelRoutines() {
    if (!pvpCoroutine_) return;
    // Order matters: at the end of a frame the display must take a reply before the clock reads it.
    pvpCoroutine_->startRoutine(SendHeartTask(), "SendHeartTask");
    pvpCoroutine_->startRoutine(HeartCallbackTask(), "HeartCallbackTask");
    pvpCoroutine_->startRoutine(CountDownTask(), "CountDownTask");
}

eng::Routine Game::CountDownTask() {
    pvpElapsed_ = 0.0f;
    bool haveServerStart = false;
    int64_t serverStart = 0;
    for (;;) {
        co_yield eng::EndOfFrame{};
        if (HeartRefresh) {
            const int64_t serverNow = PVPManager::Instance().MatchPlayer.SystemTime;
            if (!haveServerStart) {
                haveServerStart = true;
                serverStart = serverNow;
            }
            // The server's count moves the clock forward when it is ahead, never back.
            pvpElapsed_ = std::max(pvpElapsed_, static_cast<float>(serverNow - serverStart));
        } else {
            pvpElapsed_ += PvpBehaviour::Time::deltaTime();
        }
        if (pvpElapsed_ >= kDuelSeconds) {
            pvpElapsed_ = kDuelSeconds;
            PVPIsEnd = PvpIsFinish = pvpIsTimeOut_ = true;
            _Die();
            co_return;
        }
        if (PVPIsEnd) co_return;
    }
}

eng::Routine Game::SendHeartTask() {
    PVPManager& manager = PVPManager::Instance();
    manager.eventHeartbeatCallback.unsubscribe(heartConnection_);
    heartConnection_ = manager.eventHeartbeatCallback.subscribe([this](int code) { OnHeart(code); });
    SendHeartbeat(PVPIsEnd);
    for (;;) {
        co_yield eng::ScaledSeconds{static_cast<float>(PVPManager::HeartIntervalTime)};
        SendHeartbeat(PVPIsEnd);
        if (PVPIsEnd) {
            PVPManager::Instance().eventHeartbeatCallback.unsubscribe(heartConnection_);
            heartConnection_ = 0;
            co_return;
        }
    }
}

eng::Routine Game::HeartCallbackTask() {
    std::vector<int> scores;
    const float interval = static_cast<float>(PVPManager::HeartIntervalTime);
    double lastHeartTime = eng::Time::realtimeSinceStartup();
    int score = 0;
    for (;;) {
        co_yield eng::EndOfFrame{};
        const MatchPlayerData::MatchPlayer other = PVPManager::Instance().MatchPlayer.Other;
        if (heartCode_.has_value()) {
            const int code = *heartCode_;
            heartCode_.reset();
            if (code != 0) continue;
            HeartRefresh = true;
            OtherGrade = other.Grade;
            scores.push_back(other.Score);
            lastHeartTime = eng::Time::realtimeSinceStartup();
            score = other.Score;
            if (other.IsEnd) {
                PVPScore = other.Score;  // frozen at the opponent's final score
                co_return;
            }
        } else if (scores.size() >= 3) {
            // Runs on from the last reply at the pace of the last step, for at most one interval.
            const double since = eng::Time::realtimeSinceStartup() - lastHeartTime;
            const double u = std::min(1.0, since / interval);
            const int step = scores[scores.size() - 1] - scores[scores.size() - 2];
            PVPScore = static_cast<int>(u * step + score);
        } else {
            const float theirs = static_cast<float>(std::clamp(other.Multiply, 1, 30));
            const float mine =
                static_cast<float>(std::clamp(PlayerInfo::Instance().Powerups().rawMultiplier(), 1, 30));
            const int local = GameStats::Instance() != nullptr ? GameStats::Instance()->score() : 0;
            PVPScore = static_cast<int>(std::floor(theirs / mine * static_cast<float>(local)));
        }
    }
}

void Game::PVPComplete2() {
    UIScreenController::CloseTopPopup();
    UIScreenController::QueueMessage(Strings::Get("UI_DUEL_END"), 2.0f, false);
    PVPIsEnd = PvpIsFinish = true;
    SendHeartbeat(true);
    startRoutine(DelayPVPOverScreen(), "DelayPVPOverScreen");
}

eng::Routine Game::DelayPVPOverScreen() {
    // Only the duel's routines stop: a reply still on its way lands in heartCode_, which the next
    // duel start clears along with the handler.
    if (pvpCoroutine_) pvpCoroutine_->stopAllRoutines();
    MissionsManager::Instance().PlayerDidThis(MissionTarget::PlayPvp, 1, false);
    co_yield eng::ScaledSeconds{2.0f};
    ChangeState(nullptr, GameStateCoroutineType::TopMenu);
    co_yield eng::NextFrame{};
    UIScreenController::PVPOverTriggered();
    if (SwapCharacter::swapCharacterEnabled && modifiers) {
        modifiers->SwapCharacter().StopSwapCharacter();
        if (GameStats* s = GameStats::Instance()) s->RemoveSwapCharacter();
    }
}

void Game::onApplicationPause(bool paused) {
    if (!paused) PVPScore = PVPManager::Instance().MatchPlayer.Other.Score;
}
