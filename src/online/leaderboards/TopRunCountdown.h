#pragma once
// Counts the tournament week's remaining seconds (Tournament::limitedTime) down in real time, one
// second at most per frame, across the game's own pause and the application's: a pause of the
// application takes its whole seconds off on resume. Announces the last ten minutes on any screen and
// the last minute during a run with a slide-in banner.
//
// The running flag and clocks are the process's (the tournament starts and stops the count as it
// loads a week, engine or not); the component on its own kept object "TopRunCountdown" steps them.
// Main thread only.
#include <cstdint>

#include "engine/core/Script.h"

class TopRunCountdown : public eng::Script {
  public:
    // The component, made with its kept object on first use; none without a running engine.
    static TopRunCountdown* Instance();

    static bool HasCountdownStarted() { return hasCountdownStarted; }
    static void StartCountdown();
    static void StopCountdown() { hasCountdownStarted = false; }
    // The banners of the ten-minute and (in a run) the one-minute marks.
    static void countdownEventHandler();
    // One step at the real time `now` (seconds since start-up).
    static void Tick(double now);
    // The application paused (true) or resumed (false), on the calendar clock.
    static void ApplicationPaused(bool paused);

    void update() override;
    void onApplicationPause(bool paused) override { ApplicationPaused(paused); }
    void onDestroy() override;
    static void registerType();

  private:
    static inline TopRunCountdown* instance = nullptr;
    static inline double lastTime = 0;
    static inline bool hasCountdownStarted = false;
    static inline bool hasPausedGame = false;
    static inline std::int64_t pauseGameDateTime = 0;
};
