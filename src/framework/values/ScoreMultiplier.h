#pragma once
// A multiplier that steps up through a table when enough score is gained and steps back down one
// step per cool-down period (3000 ms of scaled game time by default) without a step-up.
// The cool-down runs on the game clock: the owner calls Update() once per frame, and the clock is
// the scaled game time in seconds: the running engine's eng::Time::time() unless a clock is given.
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace NORVAK::Common::Data {

class Score;

class ScoreMultiplier {
  public:
    struct ValueChangedEventArgs {
        float NewValue;
        float OldValue;
    };
    using GameClock = std::function<double()>;

    // The table must not be empty (throws std::invalid_argument). A negative threshold is kept.
    ScoreMultiplier(int multiplierArrayIndex, std::vector<float> multiplierArray,
                    float minimumPositiveScoreDeltaToIncreaseMultiplier, GameClock clock = {});

    // The clock used by multipliers made without one (scaled game seconds); the engine's scaled time
    // by default, and again after an empty clock is set.
    static void SetDefaultGameClock(GameClock clock);

    void Reset();
    // Adds the gain; steps up (and restarts the cool-down) once it reaches the threshold.
    float NotifyScoreWasChanged(const Score& score, float delta);
    // One cool-down step at most per call, as a routine resuming once per frame would.
    void Update();

    float Value() const { return _multiplierArray[static_cast<size_t>(_multiplierArrayIndex)]; }
    const std::vector<float>& MultiplierArray() const { return _multiplierArray; }
    int MultiplierArrayIndex() const { return _multiplierArrayIndex; }
    float CoolDownDurationMS() const { return _coolDownDurationMS; }
    void SetCoolDownDurationMS(float v) {
        if (v >= 0) _coolDownDurationMS = v;
    }
    float MinimumPositiveScoreDeltaToIncreaseMultiplier() const {
        return _minimumPositiveScoreDeltaToIncreaseMultiplier;
    }
    void SetMinimumPositiveScoreDeltaToIncreaseMultiplier(float v) {
        if (v >= 0) _minimumPositiveScoreDeltaToIncreaseMultiplier = v;
    }

    // Fired after the index is stored, when the multiplier's value changed.
    [[nodiscard]] eng::ScopedConnection SubscribeValueChanged(
        std::function<void(const ValueChangedEventArgs&)> h) {
        return _onValueChanged.subscribeScoped(std::move(h));
    }

  private:
    void SetIndex(int index);
    void RestartCoolDown();
    double Now() const;

    eng::Event<const ValueChangedEventArgs&> _onValueChanged;
    std::vector<float> _multiplierArray;
    int _multiplierArrayIndex = 0;
    float _coolDownDurationMS = 3000;
    float _minimumPositiveScoreDeltaToIncreaseMultiplier = 1;
    int _originalMultiplierArrayIndex = 0;
    float _scoreDeltaSinceLastIncreaseToMultiplier = 0;
    GameClock _clock;
    double _coolDownWaitStart = 0;
};

}  // namespace NORVAK::Common::Data
