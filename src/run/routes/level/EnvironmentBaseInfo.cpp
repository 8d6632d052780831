#include "run/routes/level/EnvironmentBaseInfo.h"

namespace NORVAK::Velmor::Level {

std::string EnvironmentBaseInfo::ToString() const {
    return "EnvironmentBaseInfo: kind=[" + _kind.ToString() +
           "] lengthInBlocks=" + std::to_string(_lengthInBlocks);
}

const std::vector<std::pair<EnvironmentBaseInfo, std::string>>& EnvironmentBaseInfo::AllGroundKinds() {
    using K = EnvironmentBaseKind;
    static const std::vector<std::pair<EnvironmentBaseInfo, std::string>> all{
        {{K::Tracks0, 2}, "tracks_0"},
        {{K::Tracks1, 2}, "tracks_1"},
        {{K::Tracks1ShadowStart, 2}, "tracks_1_shadow_start"},
        {{K::Tracks1ShadowMid, 2}, "tracks_1_shadow_mid"},
        {{K::Tracks1ShadowEnd, 2}, "tracks_1_shadow_end"},
        {{K::Tracks1ShadowStart, 1}, "tracks_1_short_shadow_start"},
        {{K::Tracks1ShadowEnd, 1}, "tracks_1_short_shadow_end"},
        {{K::Tracks2, 2}, "tracks_2"},
        {{K::Tracks2ShadowStart, 2}, "tracks_2_shadow_start"},
        {{K::Tracks2ShadowMid, 2}, "tracks_2_shadow_mid"},
        {{K::Tracks2ShadowEnd, 2}, "tracks_2_shadow_end"},
        {{K::Tracks2ShadowStart, 1}, "tracks_2_short_shadow_start"},
        {{K::Tracks2ShadowEnd, 1}, "tracks_2_short_shadow_end"},
        {{K::Tracks3, 2}, "tracks_3"},
        {{K::Tracks3ShadowStart, 2}, "tracks_3_shadow_start"},
        {{K::Tracks3ShadowMid, 2}, "tracks_3_shadow_mid"},
        {{K::Tracks3ShadowEnd, 2}, "tracks_3_shadow_end"},
        {{K::Tracks3ShadowStart, 1}, "tracks_3_short_shadow_start"},
        {{K::Tracks3ShadowEnd, 1}, "tracks_3_short_shadow_end"},
        {{K::Tracks3Gates, 2}, "tracks_3_gates"},
        {{K::Tracks3GatesShadow, 4}, "tracks_3_gates_shadow"},
        {{K::Tracks3Special, 1}, "tracks_3_special"},
    };
    return all;
}

std::string EnvironmentBaseInfo::GetName(const EnvironmentBaseInfo& info) {
    for (const auto& [i, name] : AllGroundKinds())
        if (i == info) return name;
    return "UNDEFINED";
}

}  // namespace NORVAK::Velmor::Level
