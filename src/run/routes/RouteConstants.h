#pragma once
// The vocabulary every part of route generation shares: route types, height levels and the lane
// constants of the three-lane track.
#include <cstdint>

namespace NORVAK::Velmor::Routes {

// None: no route, and in the builders' start and end lists the ordinary sections; Default: the main
// route of normal runs; PVP: the route of a real-time race.
enum class RouteType : int32_t { None = 0, Default = 1, PVP = 2 };

// Builders compare the integer values: Neg1 < Pos0 < Pos1, None below all of them.
enum class RouteHeight : int32_t { None = 0, Neg1 = 1, Pos0 = 2, Pos1 = 3 };

struct RouteConstants {
    static constexpr int WIDTH_PER_LANE = 20;
    static constexpr int NUMBER_OF_TRACKS = 3;
    static constexpr int TRACK_INDEX_LEFT = 0;
    static constexpr int TRACK_INDEX_CENTER = 1;
    static constexpr int TRACK_INDEX_RIGHT = 2;
    static constexpr int TRACK_X_LEFT = -20;
    static constexpr int TRACK_X_CENTER = 0;
    static constexpr int TRACK_X_RIGHT = 20;
    static constexpr int TRACK_INDEX_UNKNOWN = -1;
};

const char* ToString(RouteType type);

}  // namespace NORVAK::Velmor::Routes
