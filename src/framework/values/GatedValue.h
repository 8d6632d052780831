#pragma once
// A float clamped to a range whose position falls into five bands (Gate), with a change event
// fired after the value is stored.
#include <vector>

#include "engine/core/Event.h"
#include "framework/events/ValueChangedEventArgs.h"
#include "framework/random/EnumUtility.h"

namespace NORVAK::Common::Data {

enum class Gate : int32_t { Empty = 0, Low = 1, Med = 2, High = 3, Full = 4 };

using Events::ValueChangedEventArgs;

class GatedValue {
  public:
    // Bounds and value stored as given (no clamping, no event); throws std::invalid_argument for a
    // wrong number of boundaries.
    GatedValue(float minimumValue, float maximumValue, float defaultValue, std::vector<float> gateValues);

    float MinimumValue() const { return _minimumValue; }
    float MaximumValue() const { return _maximumValue; }
    float Value() const { return _value; }
    void SetValue(float v);
    const std::vector<float>& GateValues() const { return _gateValues; }
    // Stores the boundaries, then checks their count (two) and sorts them; a wrong count throws and
    // leaves them stored unsorted.
    void SetGateValues(std::vector<float> gateValues);
    NORVAK::Common::Data::Gate Gate() const;

    [[nodiscard]] eng::ScopedConnection SubscribeValueChanged(
        std::function<void(const ValueChangedEventArgs&)> h) {
        return _onValueChanged.subscribeScoped(std::move(h));
    }

  private:
    eng::Event<const ValueChangedEventArgs&> _onValueChanged;
    float _minimumValue;
    float _maximumValue;
    float _value;
    std::vector<float> _gateValues;
};

}  // namespace NORVAK::Common::Data

template <>
struct NORVAK::Common::Utilities::EnumTraits<NORVAK::Common::Data::Gate> {
    using G = NORVAK::Common::Data::Gate;
    static constexpr std::array<std::pair<G, std::string_view>, 5> entries{
        {{G::Empty, "Empty"}, {G::Low, "Low"}, {G::Med, "Med"}, {G::High, "High"}, {G::Full, "Full"}}};
};
