/*
 * Passes each change to the multiplier before storing the new value, so a listener of the score
 * sees a multiplier that has already been updated.
 */
#include "framework/values/Score.h"

namespace NORVAK::Common::Data {

Score::Score(float originalValue)
    : Score(originalValue,
            std::make_unique<NORVAK::Common::Data::ScoreMultiplier>(0, std::vector<float>{1.0f}, 1.0f)) {}

Score::Score(float originalValue, std::unique_ptr<NORVAK::Common::Data::ScoreMultiplier> scoreMultiplier)
    : _originalValue(originalValue), _scoreMultiplier(std::move(scoreMultiplier)) {
    Reset();
}

void Score::Reset() {
    _scoreMultiplier->Reset();
    ValueChangeTo(_originalValue);
}

float Score::ValueChangeBy(float baseScoreDelta) {
    // With steps 1 and 2, a delta of 10 that triggers the step-up still adds 10; the next 10 adds
    // 20.
    const float m = _scoreMultiplier->Value();
    _scoreMultiplier->NotifyScoreWasChanged(*this, baseScoreDelta);
    Store(_value + m * baseScoreDelta);
    return _value;
}

float Score::ValueChangeTo(float newBaseScore) {
    _scoreMultiplier->NotifyScoreWasChanged(*this, newBaseScore - _value);
    Store(newBaseScore);
    return _value;
}

void Score::Store(float v) {
    const float old = _value;
    _value = v;
    _onValueChanged.invoke({v, old, v - old});
}

}  // namespace NORVAK::Common::Data
