#pragma once

namespace NORVAK::Common::Events {

// Argument of a value-change event: the new, the old and the delta value.
class ValueChangedEventArgs {
  public:
    ValueChangedEventArgs(float newValue, float oldValue, float deltaValue)
        : _newValue(newValue), _oldValue(oldValue), _deltaValue(deltaValue) {}
    float NewValue() const { return _newValue; }
    float OldValue() const { return _oldValue; }
    float DeltaValue() const { return _deltaValue; }

  private:
    float _newValue, _oldValue, _deltaValue;
};

}  // namespace NORVAK::Common::Events
