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
#include <string>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Script.h"

namespace ui {
class Label;
}
class TopRunNormalStateHelper;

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

// The pause screen's tournament labels: the week's time left (whole days, or a clock once less than a
// day is left, written each whole second) and the points the player still needs for the next band.
// Both read the week's end against the calendar clock; nothing is shown while the tournament is
// offline. When the clock has run out after the application came back, it asks its parents to
// refresh ("RefreshTopRunTimer") once.
class UITopRunTimer : public eng::Script {
    ENG_MESSAGES(UITopRunTimer, M("FetchTournament", &UITopRunTimer::FetchTournament))
  public:
    ui::Label* _currentTopRunWeek = nullptr;
    ui::Label* _timerLabel = nullptr;
    std::string _prefix;
    eng::Node* pauseScreen = nullptr;

    void DoTimer();
    void SetTextTopRunTimerLabels();
    void FetchTournament();
    void update() override;
    void onApplicationPause(bool paused) override {
        if (!paused) _doARefresh = true;
    }
    bool lessThanADayLeft() const { return _lessThanAdayLeft; }
    // The points missing to the next band above the score (bands from the highest down); -1 when the
    // score stands at or above the highest.
    static int MissingPoints(const std::vector<std::int32_t>& bestScores, std::int32_t score);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // "{prefix}HH:MM:SS" of the seconds left (none below zero).
    std::string Clock(std::int64_t secondsLeft) const;
    bool _lessThanAdayLeft = false;
    bool _doARefresh = false;
    std::int32_t _totalSeconds = -1;
};

// Switches a tournament button between its normal, results and offline looks.
class TopRunState : public eng::Script {
  public:
    enum class TopRunStates { NORMAL = 0, RESULTS = 1, OFFLINE = 2 };
    eng::Node* _normalStateParent = nullptr;
    eng::Node* _resultsStateParent = nullptr;
    eng::Node* _offlineStateParent = nullptr;

    void awake() override;
    void SetState(TopRunStates state);
    void ResetStates();
    void SetNormalState();
    void SetResultsState();
    void SetOfflineState();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    TopRunNormalStateHelper* _normalStateHelper = nullptr;
};
