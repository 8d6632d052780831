#include "run/control/PvpDirector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "pvp/net/race/NetDirector.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"

PvpDirector* PvpDirector::m_shared = nullptr;
double PvpDirector::raceStartServerTime = 0.0;

namespace {
// Real milliseconds since start-up, rounded half to even.
int nowMs() {
    return static_cast<int>(std::nearbyint(eng::Time::realtimeSinceStartup() * 1000.0));
}
}  // namespace

PvpDirector::~PvpDirector() {
    if (m_shared == this) m_shared = nullptr;
}

void PvpDirector::awake() {
    SingletonMonobehavior::awake();
    m_shared = this;
    if (awake_) return;
    awake_ = true;
    pumpLogic_ = m_onFpsUpdate.subscribe([this](int n) { CoroutineFpsUpdate(n); });
    pumpLate_ = m_onFpsLateUpdate.subscribe([this](int n) { CoroutineEndFpsUpdate(n); });
    pumpRender_ = m_onRenderUpdate.subscribe([this](float dt) { CoroutineRenderUpdate(dt); });
    InitModuleLogic();
}

void PvpDirector::onDestroy() {
    SingletonMonobehavior::onDestroy();
    if (awake_) {
        m_onFpsUpdate.unsubscribe(pumpLogic_);
        m_onFpsLateUpdate.unsubscribe(pumpLate_);
        m_onRenderUpdate.unsubscribe(pumpRender_);
        awake_ = false;
    }
    FreeMoudle();
    if (m_shared == this) m_shared = nullptr;
}

eng::Event<>& PvpDirector::OnRaceStarting() {
    static eng::Event<> e;
    return e;
}

void PvpDirector::StartRun() {
    OnRaceStarting().invoke();
    // The contact search's kept pairs of the track laid during the loading: found now, not by the
    // race's first step.
    if (hasNode()) eng::Physics::of(world()).prepareSteps();
    const double now = NetDirector::ServerTime();
    raceStartServerTime = now;
    float elapsed = 0.0f;
    // The frames count from a step of the grid of 50 ms laid from the room's agreed start, the step
    // just past: phones that get here at different moments then number their frames differently by
    // whole frames only, so an agreed time is the very same frame on each (FrameOfRace undoes the
    // difference). Without a start yet, or one far off, the frames count from now.
    if (NetDirector::GameStartTime > 0.0) {
        const double since = NetDirector::SubgEarlierTime(now, NetDirector::GameStartTime);
        if (std::isfinite(since) && std::fabs(since) < kFrameGridReach) {
            const double step = PvpBehaviour::FPS_INTERVAL / 1000.0;
            raceStartServerTime = NetDirector::GameStartTime + std::floor(since / step) * step;
            elapsed = static_cast<float>(NetDirector::SubgEarlierTime(now, raceStartServerTime));
        }
    }
    PvpBehaviour::Time::setFrameCount(0);
    PvpBehaviour::Time::setTime(elapsed);
    m_preTick = nowMs();
}

namespace {
// Whole frames from the agreed start to this phone's first frame (0 before a start is known).
int GridLead() {
    if (NetDirector::GameStartTime <= 0.0) return 0;
    const double lead =
        NetDirector::SubgEarlierTime(PvpDirector::raceStartServerTime, NetDirector::GameStartTime);
    if (!std::isfinite(lead) || std::fabs(lead) > PvpDirector::kFrameGridReach) return 0;
    return static_cast<int>(std::lround(lead * 1000.0 / PvpBehaviour::FPS_INTERVAL));
}

// A frame from a peer may be any int: moved along the grid without leaving int.
int Moved(int frame, int by) {
    const long long v = static_cast<long long>(frame) + by;
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int PvpDirector::FrameOfRace(int frame) {
    return Moved(frame, GridLead());
}

int PvpDirector::LocalFrameOf(int raceFrame) {
    return Moved(raceFrame, -GridLead());
}

BaseCoroutine* PvpDirector::Do(std::unique_ptr<BaseCoroutine> task) {
    if (!task) return nullptr;
    m_list.push_back(std::move(task));
    return m_list.back().get();
}

BaseCoroutine* PvpDirector::Do(eng::Routine routine) {
    if (!routine.valid()) return nullptr;
    return Do(std::make_unique<::PvpCoroutine>(std::move(routine), nullptr));
}

BaseCoroutine* PvpDirector::PvpCoroutine(eng::Routine routine) {
    return m_shared != nullptr ? m_shared->Do(std::move(routine)) : nullptr;
}

void PvpDirector::onePass() {
    const int n = PvpBehaviour::Time::frameCount();
    if (!m_onFpsHeaderUpdate.empty()) m_onFpsHeaderUpdate.invoke(n);
    if (!m_onFpsUpdate.empty()) m_onFpsUpdate.invoke(n);
    if (!m_onFpsLateUpdate.empty()) m_onFpsLateUpdate.invoke(n);
    if (!m_onRenderUpdate.empty()) m_onRenderUpdate.invoke(PvpBehaviour::Time::deltaTime());
}

void PvpDirector::Update() {
    const Game* game = Game::Instance();
    const bool race = game != nullptr && game->type_ == GameType::RealPVP;
    if (!race) {
        onePass();
        return;
    }
    if (!m_isRuning) return;
    const int now = nowMs();
    float b = static_cast<float>(now - m_preTick) / static_cast<float>(PvpBehaviour::FPS_INTERVAL);
    if (b > 10.0f) {
        m_preTick += 500;
        b = 10.0f;
    } else {
        m_preTick = now;
        if (b <= 0.0f) return;
    }
    while (b > 0.0f) {
        const float dt = b >= 1.0f ? 0.05f : b * 50.0f / 1000.0f;
        PvpBehaviour::Time::setDeltaTime(dt);
        const float t = PvpBehaviour::Time::m_time + dt;
        PvpBehaviour::Time::setTime(t);
        PvpBehaviour::Time::setFrameCount(static_cast<int>(t * 1000.0f / 50.0f));
        onePass();
        b -= 1.0f;
    }
}

void PvpDirector::CoroutineFpsUpdate(int) {
    for (std::size_t i = m_list.size(); i-- > 0;) {
        if (!m_list[i] || m_list[i]->Done()) m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const std::size_t count = m_list.size();
    for (std::size_t i = 0; i < count && i < m_list.size(); ++i) m_list[i]->FpsLogicUpdate();
}

void PvpDirector::CoroutineEndFpsUpdate(int) {
    for (std::size_t i = 0; i < m_list.size(); ++i) m_list[i]->EndOfFpsUpdate();
}

void PvpDirector::CoroutineRenderUpdate(float) {
    for (std::size_t i = 0; i < m_list.size(); ++i) m_list[i]->RenderUpdate();
}
