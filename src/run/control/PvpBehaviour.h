#pragma once
// Base of every run object pumped by the frame driver: an engine script that registers its four phase
// handlers with the director when it starts and again on each enable (moving to the end of the lists),
// and leaves them on disable and destroy. Run logic reads time through PvpBehaviour::Time, which is the
// race step clock in real-time races and the engine's frame clock otherwise.
//
// Ownership: the node owns the object; the director keeps only the handler connections, which the
// object removes in its disable and destroy steps.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

class PvpBehaviour : public eng::Script {
  public:
    static constexpr int FPS_INTERVAL = 50;  // milliseconds per race logic step

    // The run clock.
    struct Time {
        static float time();
        static void setTime(float value);
        static float deltaTime();
        static void setDeltaTime(float value);
        static float timeScale();
        static void setTimeScale(float value);
        static float fixedDeltaTime();
        static int frameCount();
        static void setFrameCount(int value);
        static float realtimeSinceStartup();
        // Race fields back to zero (tests; a new session).
        static void reset();

        static float m_time;
        static int m_fpsCount;
        static float m_deltaTime;
    };

    PvpBehaviour() = default;
    PvpBehaviour(const PvpBehaviour&) = delete;
    PvpBehaviour& operator=(const PvpBehaviour&) = delete;
    ~PvpBehaviour() override;

    // Engine hooks. A subclass overriding start calls the base first.
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    virtual void LogicHeaderUpdate(int fpsCount) { (void)fpsCount; }
    virtual void LogicUpdate(int fpsCount) { (void)fpsCount; }
    virtual void LogicLateUpdate(int fpsCount) { (void)fpsCount; }
    virtual void RenderUpdate(float deltaTime) { (void)deltaTime; }

    bool IsStarted() const { return _isStarted; }
    bool IsRegistered() const { return connected_; }

  protected:
    // For the few subclasses that are cloned from templates (pooled prop effects): the copy starts
    // unstarted and unregistered, and registers its own handlers when it starts.
    struct CloneTag {};
    PvpBehaviour(const PvpBehaviour& o, CloneTag) : eng::Script(o) {}
    bool _isStarted = false;

  private:
    void registerHandlers();
    void unregisterHandlers();

    bool connected_ = false;
    eng::Connection header_ = 0, logic_ = 0, late_ = 0, render_ = 0;
};
