#pragma once
// The environment kind of a stretch of track: a type and a side density, compared by value. A kind is
// never absent; the kind None stands for "no kind".
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "run/routes/level/EnvironmentEnums.h"

namespace NORVAK::Velmor::Level {

class EnvironmentKind {
  public:
    // Names the serialized type field for editor tooling.
    static constexpr const char* FieldPatternType = "_type";

    EnvironmentKind() = default;
    EnvironmentKind(EnvironmentType type, EnvironmentDensity density) : _type(type), _density(density) {}

    EnvironmentType Type() const { return _type; }
    EnvironmentDensity Density() const { return _density; }

    // A new (None, Default) kind on every call.
    static EnvironmentKind None() { return {}; }
    static const EnvironmentKind& Empty();
    static const EnvironmentKind& FillersLow();
    static const EnvironmentKind& FillersMedium();
    static const EnvironmentKind& FillersHigh();
    static const EnvironmentKind& Gates();
    static const EnvironmentKind& Tube();
    static const EnvironmentKind& Pillars();
    static const EnvironmentKind& Station();
    static const EnvironmentKind& Epic();
    // FillersLow, FillersMedium, FillersHigh, Gates, Tube, Pillars, Station, Epic, Empty.
    static const std::vector<EnvironmentKind>& All();
    // FillersLow, FillersMedium, FillersHigh, Tube.
    static const std::vector<EnvironmentKind>& AllUnconstrained();
    // Tube, Pillars, Station, Epic.
    static const std::vector<EnvironmentKind>& AllWithSplitPieces();

    // A builder may lay these kinds back to back: Fillers and Tube only.
    bool IsRepeatable() const { return _type == EnvironmentType::Fillers || _type == EnvironmentType::Tube; }

    bool Equals(const EnvironmentKind& o) const { return _type == o._type && _density == o._density; }
    friend bool operator==(const EnvironmentKind& a, const EnvironmentKind& b) { return a.Equals(b); }
    friend bool operator!=(const EnvironmentKind& a, const EnvironmentKind& b) { return !a.Equals(b); }
    int GetHashCode() const;
    // "Fillers Low".
    std::string ToString() const;

    // Throw SwitchDefaultException for a type they do not list (Empty among them).
    static bool IsValidDensity(const EnvironmentKind& kind);
    static EnvironmentDensity GetDefaultDensity(EnvironmentType type);
    // This kind when its density is valid, else the type with its default density.
    EnvironmentKind GetValidated() const;

  private:
    EnvironmentType _type = EnvironmentType::None;
    EnvironmentDensity _density = EnvironmentDensity::Default;
};

struct EnvironmentKindHash {
    std::size_t operator()(const EnvironmentKind& k) const {
        return static_cast<std::size_t>(k.GetHashCode());
    }
};

}  // namespace NORVAK::Velmor::Level

// Template fields: {"_type": 1, "_density": 1}, or the names ({"_type": "Tube"}) once the environment
// types are registered; a missing member keeps None / Default.
template <>
struct eng::FieldCodec<NORVAK::Velmor::Level::EnvironmentKind> {
    static bool read(const nlohmann::json& j, NORVAK::Velmor::Level::EnvironmentKind& out, RefResolver&);
};
