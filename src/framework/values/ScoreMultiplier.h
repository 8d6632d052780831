#pragma once
// A multiplier that steps up through a table when enough score is gained and steps back down one
// step per cool-down period (3000 ms of scaled game time by default) without a step-up.
// The cool-down is a routine on CoroutineUtil's shared runner, restarted at every reset and step-up:
// it waits CoolDownDurationMS of scaled game time, steps down, and waits again. The multiplier stops
// it when destroyed. Without a playing application the routine is refused: making or resetting a
// multiplier (and so a score) then fails with CoroutineUtil's std::logic_error.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace NORVAK::Common::Data {

class Score;

class ScoreMultiplier {
  public:
    struct ValueChangedEventArgs {
        float NewValue;
        float OldValue;
    };
    // The table must not be empty (throws std::invalid_argument). A negative threshold is kept.
    ScoreMultiplier(int multiplierArrayIndex, std::vector<float> multiplierArray,
                    float minimumPositiveScoreDeltaToIncreaseMultiplier);
    ~ScoreMultiplier();
    ScoreMultiplier(const ScoreMultiplier&) = delete;
    ScoreMultiplier& operator=(const ScoreMultiplier&) = delete;

    void Reset();
    // Adds the gain; steps up (and restarts the cool-down) once it reaches the threshold.
    float NotifyScoreWasChanged(const Score& score, float delta);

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
    eng::Routine CoolDown();

    eng::Event<const ValueChangedEventArgs&> _onValueChanged;
    std::vector<float> _multiplierArray;
    int _multiplierArrayIndex = 0;
    float _coolDownDurationMS = 3000;
    float _minimumPositiveScoreDeltaToIncreaseMultiplier = 1;
    int _originalMultiplierArrayIndex = 0;
    float _scoreDeltaSinceLastIncreaseToMultiplier = 0;
    eng::RoutineId _coolDownCoroutine = 0;
};

}  // namespace NORVAK::Common::Data
