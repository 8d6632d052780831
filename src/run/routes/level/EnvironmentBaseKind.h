/*
 * Small value type that identifies a track base by three fields and serves as the kind part of
 * EnvironmentBaseInfo. Equality and hash both read all three fields, so separately built kinds
 * with the same values are interchangeable as keys.
 */
#pragma once
// The kind of a track base: base type, shadow piece and number of tracks; a value copied by value.
#include <string>

#include "run/routes/level/EnvironmentEnums.h"

namespace NORVAK::Velmor::Level {

struct EnvironmentBaseKind {
    // With these defaults a default-constructed kind equals the named None.
    EnvironmentBaseType Type = EnvironmentBaseType::None;
    EnvironmentBaseShadowSequence ShadowSequence = EnvironmentBaseShadowSequence::None;
    // Not range-checked by the constructor; any int is accepted.
    int NumTracks = 0;

    constexpr EnvironmentBaseKind() = default;
    constexpr EnvironmentBaseKind(EnvironmentBaseType type, EnvironmentBaseShadowSequence shadow,
                                  int numTracks)
        : Type(type), ShadowSequence(shadow), NumTracks(numTracks) {}

    // Compares member by member, so a new field joins equality by itself, while GetHashCode and
    // ToString list their fields by hand.
    friend constexpr bool operator==(const EnvironmentBaseKind&, const EnvironmentBaseKind&) = default;
    bool Equals(const EnvironmentBaseKind& o) const { return *this == o; }
    int GetHashCode() const;
    // "EnvironmentBaseKind: type=GroundAndTracks shadow=Start numTrack=3".
    std::string ToString() const;

    // Only declared here, because the struct is still incomplete inside its own body; the
    // definitions follow in the source file.
    static const EnvironmentBaseKind None;
    static const EnvironmentBaseKind Empty;
    static const EnvironmentBaseKind Tracks0;
    static const EnvironmentBaseKind Tracks1;
    static const EnvironmentBaseKind Tracks1ShadowStart;
    static const EnvironmentBaseKind Tracks1ShadowMid;
    static const EnvironmentBaseKind Tracks1ShadowEnd;
    static const EnvironmentBaseKind Tracks2;
    static const EnvironmentBaseKind Tracks2ShadowStart;
    static const EnvironmentBaseKind Tracks2ShadowMid;
    static const EnvironmentBaseKind Tracks2ShadowEnd;
    static const EnvironmentBaseKind Tracks3;
    static const EnvironmentBaseKind Tracks3ShadowStart;
    static const EnvironmentBaseKind Tracks3ShadowMid;
    static const EnvironmentBaseKind Tracks3ShadowEnd;
    static const EnvironmentBaseKind Tracks3Gates;
    static const EnvironmentBaseKind Tracks3GatesShadow;
    static const EnvironmentBaseKind Tracks3Special;
};

}  // namespace NORVAK::Velmor::Level
