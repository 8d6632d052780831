#pragma once
// A float score that grows by base deltas times its multiplier. The score owns its multiplier.
#include <memory>

#include "engine/core/Event.h"
#include "framework/values/ScoreMultiplier.h"

namespace NORVAK::Common::Data {

class Score {
  public:
    struct ValueChangedEventArgs {
        float NewValue;
        float OldValue;
        float DeltaValue;
    };

    // With its own multiplier that always answers 1.
    explicit Score(float originalValue);
    Score(float originalValue, std::unique_ptr<ScoreMultiplier> scoreMultiplier);

    void Reset();
    // old + m x delta, m the multiplier before this change (a step-up counts from the next change).
    float ValueChangeBy(float baseScoreDelta);

    float Value() const { return _value; }
    NORVAK::Common::Data::ScoreMultiplier& ScoreMultiplier() { return *_scoreMultiplier; }

    // Fired on every store of the value, even without a change.
    [[nodiscard]] eng::ScopedConnection SubscribeValueChanged(
        std::function<void(const ValueChangedEventArgs&)> h) {
        return _onValueChanged.subscribeScoped(std::move(h));
    }

  private:
    float ValueChangeTo(float newBaseScore);
    void Store(float v);

    eng::Event<const ValueChangedEventArgs&> _onValueChanged;
    float _value = 0;
    float _originalValue;
    std::unique_ptr<NORVAK::Common::Data::ScoreMultiplier> _scoreMultiplier;
};

}  // namespace NORVAK::Common::Data
