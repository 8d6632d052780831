/*
 * Clamps a float to its range, announces real changes, and derives its band on demand from the
 * range's ends and the sorted inner boundaries.
 */
#include "framework/values/GatedValue.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace NORVAK::Common::Data {

using NORVAK::Common::Utilities::EnumUtility;

GatedValue::GatedValue(float minimumValue, float maximumValue, float defaultValue,
                       std::vector<float> gateValues)
    : _minimumValue(minimumValue), _maximumValue(maximumValue), _value(defaultValue) {
    SetGateValues(std::move(gateValues));
}

void GatedValue::SetGateValues(std::vector<float> gateValues) {
    _gateValues = std::move(gateValues);
    // Empty and Full need no boundary, and the three bands between them need two: 5 - 3 = 2.
    const size_t required = EnumUtility::ConvertEnumToIntArray<NORVAK::Common::Data::Gate>().size() - 3;
    if (_gateValues.size() != required) {
        throw std::invalid_argument("GatedValue.GatedValue() gatePercentages.Length of '" +
                                    std::to_string(_gateValues.size()) + "' must be '" +
                                    std::to_string(required) + "'");
    }
    // Gate returns at the first boundary above the value, which is right only in ascending order.
    std::sort(_gateValues.begin(), _gateValues.end());
}

void GatedValue::SetValue(float v) {
    const float clamped = std::max(std::min(v, _maximumValue), _minimumValue);
    if (clamped == _value) return;
    const float old = _value;
    _value = clamped;
    _onValueChanged.invoke(ValueChangedEventArgs(clamped, old, clamped - old));
}

Gate GatedValue::Gate() const {
    if (_value <= _minimumValue) return Gate::Empty;
    if (_value >= _maximumValue) return Gate::Full;
    // With boundaries 30 and 70 in a 0 to 100 range, 30 itself is not above 30, so i = 1 gives
    // index 2, Med.
    for (size_t i = 0; i < _gateValues.size(); ++i) {
        if (_gateValues[i] > _value)
            return EnumUtility::ConvertIndexToEnumValue<NORVAK::Common::Data::Gate>(static_cast<int>(i) + 1);
    }
    return Gate::High;
}

}  // namespace NORVAK::Common::Data
