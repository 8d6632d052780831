#include "ui/ingame/Revive.h"

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "framework/analytics/EventLog.h"
#include "run/character/AdditionManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/level/GamePositionRoot.h"

Revive& Revive::Instance() {
    static Revive instance;
    return instance;
}

namespace {

// Hosts the revive routine beside the run controller; it lives and goes with the controller's node.
class ReviveHost : public eng::Script {
  public:
    bool reviving = false;
    eng::Routine ReviveNow();
};

ReviveHost* hostOf(Game& game, bool create) {
    if (auto* host = game.node().get<ReviveHost>()) return host;
    return create ? &game.node().add<ReviveHost>() : nullptr;
}

// Waits the given scaled time, frame by frame, so the time scale holds it as it holds the run.
eng::Routine waitScaled(float seconds) {
    for (float left = seconds; left > 0.0f; left -= eng::Time::delta()) co_yield eng::NextFrame{};
}

eng::Routine ReviveHost::ReviveNow() {
    // Cleared however the routine ends: finished, or stopped with the controller's node.
    struct Flag {
        bool& on;
        explicit Flag(bool& f) : on(f) { on = true; }
        ~Flag() { on = false; }
    } flag{reviving};
    if (AudioStateLoop* audio = AudioStateLoop::Instance()) audio->PlayReviveSound();
    for (eng::Routine w = waitScaled(Revive::WaitForParticlesDelay); w.step();) co_yield eng::NextFrame{};

    // The obstacle that downed the runner, and the next ones, would down it again at once. Looked up
    // again after the wait: the run may have gone meanwhile.
    using NORVAK::Velmor::Routes::RouteManager;
    if (Character* runner = Character::Instance(); runner && RouteManager::IsInstantiated())
        if (NORVAK::Velmor::Routes::Route* route = RouteManager::Instance().CharacterRoute()) {
            const float z = NORVAK::Velmor::Level::GamePositionRoot::Get().GetGamePosition(runner->node()).z;
            route->Builder().HideLogic(z, Revive::RemoveObstaclesDistance * runner->CurrentSpeedNormalized());
        }
    Revive& r = Revive::Instance();
    r.OnRevive.invoke();
    Game* game = Game::Instance();
    if (game) game->gameRevive();
    if (game && AdditionManager::Instance().IsTriggerJetpack()) game->PickupJetpack();
    r.OnSwitchToRunning.invoke();
    if (Character* runner = Character::Instance()) {
        runner->IsJumping(true);
        runner->IsFalling(false);
        runner->verticalSpeed = runner->CalculateJumpVerticalSpeed(Revive::ReviveJumpHeight);
    }
    for (eng::Routine w = waitScaled(Revive::ReviveAnimationSeconds); w.step();) co_yield eng::NextFrame{};
    EventLog& log = EventLog::Instance();
    log.ActivateTimes(log.ActivateTimes() + 1);
}

}  // namespace

bool Revive::SendRevive() {
    Instance().OnReviveAsked.invoke();
    Game* game = Game::Instance();
    if (!game) return true;
    if (!game->node().isActiveInTree()) return false;
    ReviveHost* host = hostOf(*game, true);
    if (host->reviving) return false;
    host->startRoutine(host->ReviveNow(), "ReviveNow");
    return true;
}

bool Revive::IsReviving() {
    Game* game = Game::Instance();
    const ReviveHost* host = game ? hostOf(*game, false) : nullptr;
    return host && host->reviving;
}

void Revive::SendSkipRevive() {
    Instance().OnSkipReviveAsked.invoke();
    if (Game* game = Game::Instance(); game && game->isDead)
        game->ChangeState(nullptr, Game::GameStateCoroutineType::SkipRevive);
}

void Revive::SendCancelRevive() {
    Instance().OnCancelReviveAsked.invoke();
    if (Game* game = Game::Instance(); game && game->isDead)
        game->startRoutine(game->CancelRevive(), "CancelRevive");
}
