/*
 * Steps through an array of multipliers: enough accumulated score moves one step up, and a
 * repeating timer moves one step down. Both go through SetIndex, which holds the index inside the
 * array and reports value changes. A step up or a reset also restarts the timer, so the new step
 * gets a full wait.
 */
#include "framework/values/ScoreMultiplier.h"

#include <stdexcept>

#include "framework/core/CoroutineUtil.h"

namespace NORVAK::Common::Data {

ScoreMultiplier::ScoreMultiplier(int multiplierArrayIndex, std::vector<float> multiplierArray,
                                 float minimumPositiveScoreDeltaToIncreaseMultiplier)
    : _multiplierArray(std::move(multiplierArray)),
      _minimumPositiveScoreDeltaToIncreaseMultiplier(minimumPositiveScoreDeltaToIncreaseMultiplier),
      _originalMultiplierArrayIndex(multiplierArrayIndex) {
    if (_multiplierArray.empty()) throw std::invalid_argument("ScoreMultiplier needs at least one step");
    Reset();
}

ScoreMultiplier::~ScoreMultiplier() {
    // The routine steps this object: it must not outlive it.
    Tovrik::Common::CoroutineUtil::StopCoroutine(_coolDownCoroutine);
}

void ScoreMultiplier::Reset() {
    SetIndex(_originalMultiplierArrayIndex);
    _scoreDeltaSinceLastIncreaseToMultiplier = 0;
    RestartCoolDown();
}

void ScoreMultiplier::SetIndex(int index) {
    const int last = static_cast<int>(_multiplierArray.size()) - 1;
    const int clamped = index < 0 ? 0 : index > last ? last : index;
    const float old = _multiplierArray.empty() ? 0 : Value();
    _multiplierArrayIndex = clamped;
    // Neighbouring steps of equal value, or a step clamped at either end, raise no event.
    if (Value() != old) _onValueChanged.invoke({Value(), old});
}

void ScoreMultiplier::RestartCoolDown() {
    // Stopping the old routine first keeps two from stepping down side by side.
    Tovrik::Common::CoroutineUtil::StopCoroutine(_coolDownCoroutine);
    _coolDownCoroutine = 0;
    // Outside play CoroutineUtil refuses the routine (std::logic_error), and with it the reset.
    _coolDownCoroutine = Tovrik::Common::CoroutineUtil::StartCoroutine(CoolDown());
}

eng::Routine ScoreMultiplier::CoolDown() {
    for (;;) {
        // The duration is read at each wait: a change takes effect at the next one.
        co_yield eng::ScaledSeconds{_coolDownDurationMS / 1000.0f};
        SetIndex(_multiplierArrayIndex - 1);
    }
}

float ScoreMultiplier::NotifyScoreWasChanged(const Score&, float delta) {
    _scoreDeltaSinceLastIncreaseToMultiplier += delta;
    // With a minimum of 10, deltas 6, -2 and 6 sum to 10 and step up once. The test above 0 keeps
    // a minimum of 0 from stepping on a zero or negative sum.
    if (_scoreDeltaSinceLastIncreaseToMultiplier > 0 &&
        _scoreDeltaSinceLastIncreaseToMultiplier >= _minimumPositiveScoreDeltaToIncreaseMultiplier) {
        // Any excess is dropped: 25 against 10 is still one step.
        _scoreDeltaSinceLastIncreaseToMultiplier = 0;
        SetIndex(_multiplierArrayIndex + 1);
        RestartCoolDown();
    }
    return Value();
}

}  // namespace NORVAK::Common::Data
