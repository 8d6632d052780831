/*
 * Records, in game z, where the tracked environment types begin and end on the default route, and
 * prepares a disabled mesh renderer for each entry. The tracker offers a segment report to its
 * entries, which append a block or adjust their newest one. Reset empties the blocks but leaves
 * the culling objects in place.
 */
#include "run/environment/BackgroundCulling.h"

#include "engine/core/World.h"
#include "run/environment/ThemeManager.h"

namespace NORVAK::Velmor::Level {

void BackgroundCulling::Initialize(eng::Node& parent, const std::shared_ptr<const eng::Material>& material,
                                   int renderQueue) {
    if (eng::Node* old = _transform.get()) old->world().destroy(*old);
    // Kept under the background (not at the scene root), so that it goes when the background goes.
    eng::Node& n = parent.world().create("BackgroundCulling", &parent);
    eng::MeshRenderer& r = n.add<eng::MeshRenderer>();
    r.setMesh(CullingMesh);
    r.setSharedMaterial(material);
    // The shared material is set first because material() then gives this renderer its own copy,
    // so the queue and alpha written here stay off the one passed in.
    r.material().renderQueue = renderQueue;
    r.material().setFloat(BackgroundCullingAlphaPropertyName, 0.0f);
    r.setEnabled(false);
    _transform = &n;
    _renderer = &r;
}

void BackgroundCulling::Reset() {
    _cullingBlocks.clear();
    if (eng::MeshRenderer* r = _renderer.get()) r->setEnabled(false);
}

float BackgroundCulling::CullingOffset() {
    const Themes::ThemeManager* tm = Themes::ThemeManager::Instance();
    const Themes::Theme* theme = tm ? tm->Theme() : nullptr;
    return 1000.0f - (theme ? theme->FogEndDistance() : Themes::Theme::DefaultFogEndDistance);
}

float BackgroundCulling::CalculateCullingAlpha(float z, const CullingBlock& block) {
    const float start = static_cast<float>(block.CullingStartGamePositionZ);
    const float end = static_cast<float>(block.CullingEndGamePositionZ);
    const float cullingOffset = CullingOffset();
    if (cullingOffset == 0.0f) return 0.0f;
    if (!(start < z && z < end + cullingOffset + FadeOutOffset)) return 0.0f;
    if (z < end + FadeOutOffset) return (z - start) / cullingOffset;
    // With end 500 and an offset of 200 the fall runs from 1 at z 600 through 0.5 at 700 to 0 at
    // 800.
    return (end + cullingOffset + FadeOutOffset - z) / cullingOffset;
}

void BackgroundCullingTracker::OnSegmentSpawned(EnvironmentType type, int32_t z, int32_t minLengthBlocks,
                                                bool defaultRoute) {
    if (!defaultRoute) return;
    for (BackgroundCulling& e : Entries) {
        if (type == e.EnvironmentType) {
            if (type == _lastSpawnedEnvironmentType) {
                e.SetCullingEndZ(z + 16200);
            } else {
                // Start comes before end: SetCullingEndZ writes to the newest block, so the
                // reverse order would overwrite the previous one. With z 1000 and 4 blocks the
                // provisional end is 1360.
                e.SetCullingStartZ(z);
                e.SetCullingEndZ(z + 90 * minLengthBlocks);
            }
        } else if (type != _lastSpawnedEnvironmentType && e.EnvironmentType == _lastSpawnedEnvironmentType) {
            // The provisional end gives way to the real one: a block first closed at 1360 ends at
            // 1300 if another type starts there.
            e.SetCullingEndZ(z);
        }
    }
    _lastSpawnedEnvironmentType = type;
}

void BackgroundCullingTracker::Reset() {
    for (BackgroundCulling& e : Entries) e.Reset();
}

}  // namespace NORVAK::Velmor::Level
