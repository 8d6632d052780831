/*
 * Gives duel objects a clock and four update callbacks that PvpDirector drives. In a RealPVP run
 * the time and its step are values set from outside; in other runs they come from the engine.
 * Handlers are subscribed from start on and dropped on disable and destruction, because they
 * capture this.
 */
#include "run/control/PvpBehaviour.h"

#include "engine/core/Time.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"

float PvpBehaviour::Time::m_time = 0.0f;
int PvpBehaviour::Time::m_fpsCount = 0;
float PvpBehaviour::Time::m_deltaTime = 0.0f;

namespace {
// Without a run controller there is no race: the clock is the engine's.
bool inRace() {
    const Game* game = Game::Instance();
    return game != nullptr && game->type_ == GameType::RealPVP;
}
}  // namespace

float PvpBehaviour::Time::time() {
    return inRace() ? m_time : eng::Time::time();
}
void PvpBehaviour::Time::setTime(float value) {
    // Stored in any run type, but time returns it only in a race.
    m_time = value;
}
float PvpBehaviour::Time::deltaTime() {
    return inRace() ? m_deltaTime : eng::Time::delta();
}
void PvpBehaviour::Time::setDeltaTime(float value) {
    m_deltaTime = value;
}
float PvpBehaviour::Time::timeScale() {
    return eng::Time::timeScale();
}
void PvpBehaviour::Time::setTimeScale(float value) {
    eng::Time::setTimeScale(value);
}
float PvpBehaviour::Time::fixedDeltaTime() {
    // A race steps at a fixed 0.05 s, 20 steps a second, whatever the engine's physics rate is.
    return inRace() ? 0.05f : eng::Time::fixedDeltaTime();
}
int PvpBehaviour::Time::frameCount() {
    // No fallback to the engine: outside a race this is still the stored count.
    return m_fpsCount;
}
void PvpBehaviour::Time::setFrameCount(int value) {
    m_fpsCount = value;
}
float PvpBehaviour::Time::realtimeSinceStartup() {
    return static_cast<float>(eng::Time::realtimeSinceStartup());
}
void PvpBehaviour::Time::reset() {
    m_time = 0.0f;
    m_fpsCount = 0;
    m_deltaTime = 0.0f;
}

PvpBehaviour::~PvpBehaviour() {
    unregisterHandlers();
}

void PvpBehaviour::start() {
    _isStarted = true;
    registerHandlers();
}
void PvpBehaviour::onEnable() {
    // An enable before start is left to start, which subscribes itself.
    if (_isStarted) registerHandlers();
}
void PvpBehaviour::onDisable() {
    if (_isStarted) unregisterHandlers();
}
void PvpBehaviour::onDestroy() {
    unregisterHandlers();
}

void PvpBehaviour::registerHandlers() {
    PvpDirector* d = PvpDirector::Shared();
    // Without a director nothing is subscribed; the next enable tries again.
    if (d == nullptr) return;
    // Registering twice would call this object twice per phase; a repeat moves it to the end instead.
    unregisterHandlers();
    logic_ = d->OnFpsUpdate().subscribe([this](int n) { LogicUpdate(n); });
    late_ = d->OnFpsLateUpdate().subscribe([this](int n) { LogicLateUpdate(n); });
    render_ = d->OnRenderUpdate().subscribe([this](float dt) { RenderUpdate(dt); });
    header_ = d->OnFpsHeaderUpdate().subscribe([this](int n) { LogicHeaderUpdate(n); });
    connected_ = true;
}

void PvpBehaviour::unregisterHandlers() {
    // Lets onDisable, onDestroy and the destructor follow one another without unsubscribing twice.
    if (!connected_) return;
    connected_ = false;
    PvpDirector* d = PvpDirector::Shared();
    if (d == nullptr) return;
    d->OnFpsUpdate().unsubscribe(logic_);
    d->OnFpsLateUpdate().unsubscribe(late_);
    d->OnRenderUpdate().unsubscribe(render_);
    d->OnFpsHeaderUpdate().unsubscribe(header_);
}
