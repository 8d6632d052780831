/*
 * Builds the named kinds on first use, groups them into fixed lists and decides which density a
 * type may carry. GetValidated joins the two density switches: it asks IsValidDensity first and
 * falls back on GetDefaultDensity. Both switches list the types by hand, so a new type has to be
 * added to each or it throws. The codec at the end reads a kind from JSON and leaves the density
 * unchecked, so validation is a separate step for the caller.
 */
#include "run/routes/level/EnvironmentKind.h"

#include <cstdint>

#include "framework/core/SwitchDefaultException.h"

namespace NORVAK::Velmor::Level {

using NORVAK::Common::Exceptions::SwitchDefaultException;

// Each accessor owns a function-local static, so a kind exists as soon as anyone asks for it, even
// while other statics are being initialised, and the returned reference stays good afterwards.
#define NAMED_KIND(Name, T, D)                                                     \
    const EnvironmentKind& EnvironmentKind::Name() {                               \
        static const EnvironmentKind k{EnvironmentType::T, EnvironmentDensity::D}; \
        return k;                                                                  \
    }
NAMED_KIND(Empty, Empty, Default)
NAMED_KIND(FillersLow, Fillers, Low)
NAMED_KIND(FillersMedium, Fillers, Medium)
NAMED_KIND(FillersHigh, Fillers, High)
NAMED_KIND(Gates, Gates, Default)
NAMED_KIND(Tube, Tube, Default)
NAMED_KIND(Pillars, Pillars, Default)
NAMED_KIND(Station, Station, Default)
NAMED_KIND(Epic, Epic, Default)
#undef NAMED_KIND

const std::vector<EnvironmentKind>& EnvironmentKind::All() {
    // The list holds copies of the named kinds, so look entries up by value and not by address.
    static const std::vector<EnvironmentKind> all{
        FillersLow(), FillersMedium(), FillersHigh(), Gates(), Tube(), Pillars(), Station(), Epic(), Empty()};
    return all;
}
const std::vector<EnvironmentKind>& EnvironmentKind::AllUnconstrained() {
    static const std::vector<EnvironmentKind> all{FillersLow(), FillersMedium(), FillersHigh(), Tube()};
    return all;
}
const std::vector<EnvironmentKind>& EnvironmentKind::AllWithSplitPieces() {
    static const std::vector<EnvironmentKind> all{Tube(), Pillars(), Station(), Epic()};
    return all;
}

int EnvironmentKind::GetHashCode() const {
    // Wrapping 32-bit arithmetic: the enumerations' All values overflow a signed sum.
    std::uint32_t h = 17;
    // Type 1 with density 1 gives (17 * 29 + 1) * 29 + 1 = 14327. Only the two fields that Equals
    // compares go in, so equal kinds hash alike.
    h = h * 29 + static_cast<std::uint32_t>(_type);
    h = h * 29 + static_cast<std::uint32_t>(_density);
    return static_cast<int>(h);
}

std::string EnvironmentKind::ToString() const {
    // The Level:: prefix is needed: inside the class the plain name finds this member, which takes
    // no argument.
    return Level::ToString(_type) + " " + Level::ToString(_density);
}

bool EnvironmentKind::IsValidDensity(const EnvironmentKind& kind) {
    switch (kind._type) {
        case EnvironmentType::Fillers:
            // Fillers is the one type that needs an explicit density; Default is invalid for it.
            return kind._density == EnvironmentDensity::Low || kind._density == EnvironmentDensity::Medium ||
                   kind._density == EnvironmentDensity::High;
        case EnvironmentType::None:
        case EnvironmentType::Tube:
        case EnvironmentType::Pillars:
        case EnvironmentType::Gates:
        case EnvironmentType::Station:
        case EnvironmentType::Epic:
            return kind._density == EnvironmentDensity::Default;
        default:
            SwitchDefaultException::Throw("Missing switch case for " + kind.ToString());
    }
}

EnvironmentDensity EnvironmentKind::GetDefaultDensity(EnvironmentType type) {
    switch (type) {
        case EnvironmentType::Fillers:
            return EnvironmentDensity::Low;
        case EnvironmentType::None:
        case EnvironmentType::Tube:
        case EnvironmentType::Pillars:
        case EnvironmentType::Gates:
        case EnvironmentType::Station:
        case EnvironmentType::Epic:
            return EnvironmentDensity::Default;
        default:
            SwitchDefaultException::Throw("Missing switch case for " + Level::ToString(type));
    }
}

EnvironmentKind EnvironmentKind::GetValidated() const {
    // Fillers Default becomes Fillers Low and Tube High becomes Tube Default. A type the switches
    // do not list throws in this first call already.
    if (IsValidDensity(*this)) return *this;
    return {_type, GetDefaultDensity(_type)};
}

}  // namespace NORVAK::Velmor::Level

bool eng::FieldCodec<NORVAK::Velmor::Level::EnvironmentKind>::read(
    const nlohmann::json& j, NORVAK::Velmor::Level::EnvironmentKind& out, RefResolver& r) {
    using namespace NORVAK::Velmor::Level;
    if (!j.is_object()) return false;
    auto type = EnvironmentType::None;
    auto density = EnvironmentDensity::Default;
    // Numbers, or the names once they are registered.
    if (auto it = j.find("_type"); it != j.end() && !FieldCodec<EnvironmentType>::read(*it, type, r))
        return false;
    if (auto it = j.find("_density"); it != j.end() && !FieldCodec<EnvironmentDensity>::read(*it, density, r))
        return false;
    // Both fields go through locals, so a failed read leaves out untouched.
    out = EnvironmentKind(type, density);
    return true;
}
