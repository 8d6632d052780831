#pragma once
// The theme's thirteen ground and track templates (or, in the asset manager, one instance of each).
// Weak handles: the theme's templates are kept by the template table, instances by their world.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

struct GroundAssetGroup {
    eng::Ref<eng::Node> Ground, GroundShadowMid, GroundShortShadowStart, GroundShortShadowEnd, Track,
        TrackShadowStart, TrackShadowMid, TrackShadowEnd, TrackShortShadowStart, TrackShortShadowEnd,
        TracksGates, TracksGatesShadow, TracksSpecial;

    // Content names the templates by resource path, in the members' order; the theme resolves them.
    std::array<std::string, 13> Paths;

    static constexpr std::array<const char*, 13> MemberNames = {"Ground",
                                                                "GroundShadowMid",
                                                                "GroundShortShadowStart",
                                                                "GroundShortShadowEnd",
                                                                "Track",
                                                                "TrackShadowStart",
                                                                "TrackShadowMid",
                                                                "TrackShadowEnd",
                                                                "TrackShortShadowStart",
                                                                "TrackShortShadowEnd",
                                                                "TracksGates",
                                                                "TracksGatesShadow",
                                                                "TracksSpecial"};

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

// Template field: {"Ground": "Prefabs/...", "Track": "...", ...}; names left out stay empty, unknown
// names and non-text values fail the load.
template <>
struct eng::FieldCodec<GroundAssetGroup> {
    static bool read(const nlohmann::json& j, GroundAssetGroup& out, RefResolver&) {
        if (!j.is_object()) return false;
        GroundAssetGroup g = out;
        for (const auto& [key, value] : j.items()) {
            std::size_t i = 0;
            while (i < GroundAssetGroup::MemberNames.size() && key != GroundAssetGroup::MemberNames[i]) ++i;
            if (i == GroundAssetGroup::MemberNames.size() || !value.is_string()) return false;
            g.Paths[i] = value.get<std::string>();
        }
        out = std::move(g);
        return true;
    }
};
