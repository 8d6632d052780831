/*
 * Turns environment enum values into text, as used in the log strings of the base kinds. Each
 * overload returns the member's name, and a value outside the named members leaves the switch and
 * comes back as its decimal number. The names are written by hand, so a new or renamed enum member
 * needs its case changed here too.
 */
#include "run/routes/level/EnvironmentEnums.h"

namespace NORVAK::Velmor::Level {

// The members are flags, but the switch matches whole values only and does not split a set into
// its parts.
std::string ToString(EnvironmentType v) {
    switch (v) {
        case EnvironmentType::None:
            return "None";
        case EnvironmentType::Fillers:
            return "Fillers";
        case EnvironmentType::Tube:
            return "Tube";
        case EnvironmentType::Pillars:
            return "Pillars";
        case EnvironmentType::Gates:
            return "Gates";
        case EnvironmentType::Station:
            return "Station";
        case EnvironmentType::Epic:
            return "Epic";
        case EnvironmentType::Empty:
            return "Empty";
        case EnvironmentType::All:
            return "All";
    }
    // Combined flags end here: Tube with Station is 2 + 16 and gives 18.
    return std::to_string(static_cast<int32_t>(v));
}

std::string ToString(EnvironmentDensity v) {
    switch (v) {
        case EnvironmentDensity::Default:
            return "Default";
        case EnvironmentDensity::Low:
            return "Low";
        case EnvironmentDensity::Medium:
            return "Medium";
        case EnvironmentDensity::High:
            return "High";
        case EnvironmentDensity::All:
            return "All";
    }
    // Low with High is 1 + 4 and gives 5. The cast is required, since a scoped enum does not
    // convert to an integer by itself.
    return std::to_string(static_cast<int32_t>(v));
}

std::string ToString(EnvironmentSequence v) {
    switch (v) {
        case EnvironmentSequence::None:
            return "None";
        case EnvironmentSequence::Start:
            return "Start";
        case EnvironmentSequence::Mid:
            return "Mid";
        case EnvironmentSequence::End:
            return "End";
    }
    return std::to_string(static_cast<int32_t>(v));
}

std::string ToString(EnvironmentSide v) {
    switch (v) {
        case EnvironmentSide::None:
            return "None";
        case EnvironmentSide::Left:
            return "Left";
        case EnvironmentSide::Right:
            return "Right";
    }
    return std::to_string(static_cast<int32_t>(v));
}

// Supplies the type part of EnvironmentBaseKind::ToString.
std::string ToString(EnvironmentBaseType v) {
    switch (v) {
        case EnvironmentBaseType::None:
            return "None";
        case EnvironmentBaseType::Empty:
            return "Empty";
        case EnvironmentBaseType::GroundAndTracks:
            return "GroundAndTracks";
        case EnvironmentBaseType::Gates:
            return "Gates";
        case EnvironmentBaseType::Special:
            return "Special";
    }
    return std::to_string(static_cast<int32_t>(v));
}

std::string ToString(EnvironmentBaseShadowSequence v) {
    switch (v) {
        case EnvironmentBaseShadowSequence::None:
            return "None";
        case EnvironmentBaseShadowSequence::Start:
            return "Start";
        case EnvironmentBaseShadowSequence::Mid:
            return "Mid";
        case EnvironmentBaseShadowSequence::End:
            return "End";
        // A piece with both shadow ends in one, a single value of its own (4) and not a
        // combination of Start and End.
        case EnvironmentBaseShadowSequence::StartEnd:
            return "StartEnd";
    }
    // Keeps an unexpected stored value visible in the text: 7 gives 7.
    return std::to_string(static_cast<int32_t>(v));
}

}  // namespace NORVAK::Velmor::Level
