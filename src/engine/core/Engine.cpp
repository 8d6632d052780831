#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"

namespace eng {

namespace {
Engine* g_current = nullptr;

template <typename F>
void guardedCall(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::exception(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::exception(std::string(what) + ": unknown exception");
    }
}

// The one place the frame loop makes queued platform input current.
void advancePlatformInput() {
    Input::advanceFrame();
}
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<VirtualClock>()),
      world_(std::make_unique<World>(time_)),
      previous_(g_current) {
    g_current = this;
    registerEngineTypes();
    scenes_ = std::make_unique<Scenes>(*this);
}

Engine::~Engine() {
    scenes_.reset();
    world_.reset();
    shutdownHook.invoke();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) {
        // A missing engine is a programming error of the caller; give a detached one rather than crash.
        static Engine fallback;
        Log::error("Engine::current() used without an engine");
        return fallback;
    }
    return *g_current;
}

bool Engine::hasCurrent() {
    return g_current != nullptr;
}

void Engine::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::track(std::function<bool()> tick) {
    if (tick) tracked_.push_back(std::move(tick));
}

void Engine::runFrame(double realDt) {
    if (quit_ || inFrame_) return;
    inFrame_ = true;
    TimeState& t = time_;
    t.inFrame = true;
    double dt = realDt > 0 ? realDt : 0.0;
    float capped = static_cast<float>(std::min(dt, static_cast<double>(t.maxDelta)));
    t.realtime += dt;
    t.unscaledDelta = capped;
    t.unscaledTime += capped;
    t.delta = capped * t.timeScale;
    t.time += t.delta;

    // 1. work from other threads, then async operations, in the order they were handed over.
    {
        std::lock_guard lock(postMutex_);
        running_.swap(posted_);
    }
    for (auto& fn : running_) guardedCall("posted work", fn);
    running_.clear();
    // Completions of the HTTP workers and native callbacks, in the order they were handed over.
    guardedCall("main-thread queue", [] { MainThreadQueue::drain(); });
    for (std::size_t i = 0; i < tracked_.size();) {
        bool more = false;
        guardedCall("async operation", [&] { more = tracked_[i](); });
        if (more)
            ++i;
        else
            tracked_.erase(tracked_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // 2. physics steps on scaled time; inside them the clocks read as the step.
    const double frameTime = t.time;
    const float frameDelta = t.delta;
    while (t.fixedTime + t.fixedDelta <= frameTime + 1e-6) {  // float deltas: tolerate rounding
        t.fixedTime += t.fixedDelta;
        t.inPhysics = true;
        t.time = t.fixedTime;
        t.delta = t.fixedDelta;
        world_->runFixedUpdates();
        physicsHook.invoke(t.fixedDelta);
        world_->resumePhysicsRoutines();
        t.inPhysics = false;
    }
    t.time = frameTime;
    t.delta = frameDelta;

    // 3. input
    advancePlatformInput();
    inputHook.invoke();
    // 4.-7.
    world_->runStarts();
    world_->runUpdates();
    world_->scheduler().run();
    world_->resumeFrameRoutines();
    world_->runLateUpdates();
    // 8. render
    renderHook.invoke();
    // 9. end of frame
    world_->resumeEndOfFrameRoutines();
    // 10. deferred destroys
    world_->runDestroys();
    ++t.frameCount;
    t.inFrame = false;
    inFrame_ = false;
    if (quitRequested_) doQuit();
}

void Engine::runFor(double seconds) {
    double elapsed = 0;
    while (elapsed + 1e-9 < seconds && !quit_) {
        double dt = clock_->nextDelta();
        runFrame(dt);
        elapsed += dt > 0 ? dt : 1e-3;
    }
}

void Engine::runFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) runFrame();
}

void Engine::sendAppPause(bool paused) {
    world_->forEachActiveScript(
        [&](Script& s) { guardedCall("onApplicationPause", [&] { s.onApplicationPause(paused); }); });
}

void Engine::sendAppFocus(bool focused) {
    world_->forEachActiveScript(
        [&](Script& s) { guardedCall("onApplicationFocus", [&] { s.onApplicationFocus(focused); }); });
}

void Engine::requestQuit() {
    if (quit_) return;
    quitRequested_ = true;
    if (!inFrame_) doQuit();
}

void Engine::doQuit() {
    if (quit_) return;
    quit_ = true;
    world_->forEachActiveScript(
        [](Script& s) { guardedCall("onApplicationQuit", [&] { s.onApplicationQuit(); }); });
    quitHook.invoke();
    // Preferences reach the disk only on an explicit save or here.
    Prefs::save();
    world_->destroyAll();
}

}  // namespace eng
