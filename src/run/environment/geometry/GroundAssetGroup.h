#pragma once
// The theme's thirteen ground and track templates (or, in the asset manager, one instance of each).
// Weak handles: the theme's templates are kept by the template table, instances by their world.
#include <array>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

struct GroundAssetGroup {
    eng::Ref<eng::Node> Ground, GroundShadowMid, GroundShortShadowStart, GroundShortShadowEnd, Track,
        TrackShadowStart, TrackShadowMid, TrackShadowEnd, TrackShortShadowStart, TrackShortShadowEnd,
        TracksGates, TracksGatesShadow, TracksSpecial;

    // The members in their fixed order.
    std::array<eng::Ref<eng::Node>*, 13> Members() {
        return {&Ground,
                &GroundShadowMid,
                &GroundShortShadowStart,
                &GroundShortShadowEnd,
                &Track,
                &TrackShadowStart,
                &TrackShadowMid,
                &TrackShadowEnd,
                &TrackShortShadowStart,
                &TrackShortShadowEnd,
                &TracksGates,
                &TracksGatesShadow,
                &TracksSpecial};
    }
};
