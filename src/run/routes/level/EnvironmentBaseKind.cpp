/*
 * Defines the named track base kinds and gives a kind its hash and its log text. Both are computed
 * from the same three fields that equality compares. The kinds carry no length;
 * EnvironmentBaseInfo adds that and mixes this hash into its own.
 */
#include "run/routes/level/EnvironmentBaseKind.h"

#include <cstdint>

#include "framework/analytics/SDebug.h"

namespace NORVAK::Velmor::Level {

using T = EnvironmentBaseType;
using S = EnvironmentBaseShadowSequence;

// None and Empty differ only in their type, so they are unequal although both have no shadow and
// no tracks.
const EnvironmentBaseKind EnvironmentBaseKind::None{T::None, S::None, 0};
const EnvironmentBaseKind EnvironmentBaseKind::Empty{T::Empty, S::None, 0};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks0{T::GroundAndTracks, S::None, 0};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks1{T::GroundAndTracks, S::None, 1};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks1ShadowStart{T::GroundAndTracks, S::Start, 1};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks1ShadowMid{T::GroundAndTracks, S::Mid, 1};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks1ShadowEnd{T::GroundAndTracks, S::End, 1};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks2{T::GroundAndTracks, S::None, 2};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks2ShadowStart{T::GroundAndTracks, S::Start, 2};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks2ShadowMid{T::GroundAndTracks, S::Mid, 2};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks2ShadowEnd{T::GroundAndTracks, S::End, 2};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks3{T::GroundAndTracks, S::None, 3};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks3ShadowStart{T::GroundAndTracks, S::Start, 3};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks3ShadowMid{T::GroundAndTracks, S::Mid, 3};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks3ShadowEnd{T::GroundAndTracks, S::End, 3};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks3Gates{T::Gates, S::None, 3};
// The only kind here with the StartEnd shadow; the ground kinds split their shadow into Start, Mid
// and End.
const EnvironmentBaseKind EnvironmentBaseKind::Tracks3GatesShadow{T::Gates, S::StartEnd, 3};
const EnvironmentBaseKind EnvironmentBaseKind::Tracks3Special{T::Special, S::None, 3};

int EnvironmentBaseKind::GetHashCode() const {
    // Wrapping 32-bit arithmetic: a track count read from a chunk file may be any number.
    std::uint32_t h = 17;
    // Multiplying before each addition makes the position of a field count. Tracks1 runs 17, 495
    // (type 2), 14355 (shadow 0), 416296 (1 track).
    h = h * 29 + static_cast<std::uint32_t>(Type);
    h = h * 29 + static_cast<std::uint32_t>(ShadowSequence);
    h = h * 29 + static_cast<std::uint32_t>(NumTracks);
    return static_cast<int>(h);
}

std::string EnvironmentBaseKind::ToString() const {
    // The Level:: prefix is needed: inside this class the plain name ToString finds the member,
    // which hides the enum functions of the namespace.
    return SDebug::Format(
        "EnvironmentBaseKind: type={0} shadow={1} numTrack={2}",
        {Level::ToString(Type), Level::ToString(ShadowSequence), std::to_string(NumTracks)});
}

}  // namespace NORVAK::Velmor::Level
