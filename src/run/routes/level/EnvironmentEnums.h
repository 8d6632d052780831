#pragma once
// The enumerations of environment building, with the integer values stored in templates. The flag
// enumerations use powers of two so that sets of them combine into one value.
#include <cstdint>
#include <string>

namespace NORVAK::Velmor::Level {

enum class EnvironmentType : int32_t {
    None = 0,
    Fillers = 1,
    Tube = 2,
    Pillars = 4,
    Gates = 8,
    Station = 16,
    Epic = 32,
    Empty = 64,
    All = 2147483647,
};
enum class EnvironmentDensity : int32_t { Default = 0, Low = 1, Medium = 2, High = 4, All = 2147483647 };
enum class EnvironmentSequence : int32_t { None = 0, Start = 1, Mid = 2, End = 3 };
enum class EnvironmentSide : int32_t { None = 0, Left = 1, Right = 2 };
enum class EnvironmentSegmentLength : int32_t { Short = 1, Standard = 2, Extended = 6 };
enum class EnvironmentBaseType : int32_t { None = 0, Empty = 1, GroundAndTracks = 2, Gates = 3, Special = 4 };
enum class EnvironmentBaseShadowSequence : int32_t { None = 0, Start = 1, Mid = 2, End = 3, StartEnd = 4 };
enum class TrackLane : int32_t {
    None = 0,
    Left = 1,
    Mid = 2,
    MidLeft = 3,
    Right = 4,
    Sides = 5,
    MidRight = 6,
    All = 2147483647,
};
enum class BasicObstacleType : int32_t {
    LightSignal = 0,
    Bush = 1,
    BushMix = 2,
    BushAndPowerbox = 3,
    Dumpster = 4
};
enum class BlockerObstacleType : int32_t {
    BlockerStandard = 1,
    BlockerJump = 2,
    BlockerRoll = 4,
    All = 2147483647
};
enum class EnvironmentObstacleType : int32_t { None = 0, Pillar = 1, Station = 2, Gates = 4 };
// The route category of a theme's model set.
enum class RouteCategory : int32_t { Default = 0, Skatepark = 1 };

// Member names; a value without a name gives its number.
std::string ToString(EnvironmentType v);
std::string ToString(EnvironmentDensity v);
std::string ToString(EnvironmentSequence v);
std::string ToString(EnvironmentSide v);
std::string ToString(EnvironmentBaseType v);
std::string ToString(EnvironmentBaseShadowSequence v);

}  // namespace NORVAK::Velmor::Level
