#include "run/environment/BackgroundCulling.h"

namespace NORVAK::Velmor::Level {

float BackgroundCulling::CalculateCullingAlpha(float z, const CullingBlock& block, float cullingOffset) {
    float start = static_cast<float>(block.CullingStartGamePositionZ);
    float end = static_cast<float>(block.CullingEndGamePositionZ);
    // Without a fade length the division would give infinities; the mesh then stays hidden.
    if (cullingOffset <= 0.0f) return 0.0f;
    if (!(start < z && z < end + cullingOffset + FadeOutOffset)) return 0.0f;
    if (z < end + FadeOutOffset) return (z - start) / cullingOffset;
    return (end + cullingOffset + FadeOutOffset - z) / cullingOffset;
}

void BackgroundCullingTracker::OnSegmentSpawned(EnvironmentType type, int32_t z, int32_t minLengthBlocks,
                                                bool defaultRoute) {
    if (!defaultRoute) return;
    for (BackgroundCulling& e : Entries) {
        if (type == e.Type) {
            if (type == LastSpawned) {
                e.SetCullingEndZ(z + 16200);
            } else {
                e.SetCullingStartZ(z);
                e.SetCullingEndZ(z + 90 * minLengthBlocks);
            }
        } else if (type != LastSpawned && e.Type == LastSpawned) {
            e.SetCullingEndZ(z);
        }
    }
    LastSpawned = type;
}

void BackgroundCullingTracker::Reset() {
    for (BackgroundCulling& e : Entries) e.Reset();
}

}  // namespace NORVAK::Velmor::Level
