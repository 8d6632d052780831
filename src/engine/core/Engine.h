#pragma once
// The frame loop. One frame runs these phases in this order:
//   1. work handed over from other threads (post) and pending async operations (scene loads);
//   2. physics steps of Time::fixedDeltaTime on scaled time: each runs fixedUpdate, the physics hook,
//      then routines waiting for a physics step;
//   3. input (the platform input becomes current), then the input hook;
//   4. pending starts (scripts made before this phase; later ones start next frame);
//   5. updates, then due delayed calls (Script::invoke), 6. routine resumes, 7. late updates,
//   8. render hook, 9. end-of-frame routines,
//   10. deferred destroys, then the frame count advances.
// A requested quit runs after the frame: onApplicationQuit everywhere, the preferences are saved,
// then every object is destroyed.
//
// Ownership: owns the world, its scenes and clock. The most recently constructed engine is
// current() until it is destroyed; there is one engine at a time in practice.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeState.h"
#include "engine/core/World.h"

namespace eng {

class Scenes;

class Engine {
  public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    World& world() { return *world_; }
    Scenes& scenes() { return *scenes_; }
    TimeState& time() { return time_; }

    // One frame of realDt real seconds (negative counts as 0); without an argument the clock decides.
    void runFrame(double realDt);
    void runFrame() { runFrame(clock_->nextDelta()); }
    // Runs frames until the given real seconds have passed (whole frames of the clock) or quit.
    void runFor(double seconds);
    void runFrames(int frames);

    // Delivered at once to every active, enabled script.
    void sendAppPause(bool paused);
    void sendAppFocus(bool focused);
    // Quits after the current frame (at once when called between frames).
    void requestQuit();
    bool hasQuit() const { return quit_; }

    // Set once a presenter is tied to this engine (a window, or a picture to be written): until then no
    // frame of it is ever shown, so a picture only a shown frame would look at need not be drawn.
    void markFramesShown() { framesShown_ = true; }
    bool framesShown() const { return framesShown_; }

    // Thread-safe: fn runs on the main thread at phase 1 of the next frame, in posting order.
    void post(std::function<void()> fn);
    // An operation that is advanced at phase 1 of each frame until its tick answers false.
    void track(std::function<bool()> tick);

    // Hooks for the layers above: physics simulation (per step), input, render, quit.
    Event<float> physicsHook;
    Event<> inputHook;
    Event<> renderHook;
    Event<> quitHook;
    // Raised from the destructor once the world and every object in it are gone: services of the layers
    // above that belong to this engine (its physics world) release themselves here.
    Event<> shutdownHook;

  private:
    void doQuit();

    std::unique_ptr<Clock> clock_;
    TimeState time_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scenes> scenes_;
    Engine* previous_ = nullptr;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_, running_;
    std::vector<std::function<bool()>> tracked_;
    bool inFrame_ = false, quitRequested_ = false, quit_ = false, framesShown_ = false;
};

}  // namespace eng
