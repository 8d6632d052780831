#pragma once
// The stretches of track behind which a roofed environment hides the backdrop. Each entry tracks one
// environment type: the route's segment reports open a block where that type starts and close it
// where another type follows, in game z. The blocks are kept for the culling meshes; the alpha that
// would fade such a mesh in and out over a block is given by CalculateCullingAlpha.
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "run/routes/level/EnvironmentEnums.h"

namespace NORVAK::Velmor::Level {

class BackgroundCulling {
  public:
    static constexpr const char* BackgroundCullingAlphaPropertyName = "_BackgroundCullingAlpha";
    static constexpr float FadeOutOffset = 100;
    struct CullingBlock {
        int32_t CullingStartGamePositionZ = 0;
        int32_t CullingEndGamePositionZ = 0;
    };

    // Qualified: inside the class the name is the field's.
    Level::EnvironmentType EnvironmentType = Level::EnvironmentType::None;
    std::shared_ptr<const eng::Mesh> CullingMesh;
    float CullingStartOffset = 90;  // authored, not read
    ENG_RECORD(BackgroundCulling, ENG_FIELD(BackgroundCulling, EnvironmentType),
               ENG_FIELD(BackgroundCulling, CullingMesh), ENG_FIELD(BackgroundCulling, CullingStartOffset))

    // Makes the entry's culling object under parent (replacing an earlier one): the culling mesh drawn
    // with its own copy of the material at renderQueue, "_BackgroundCullingAlpha" 0, renderer off.
    void Initialize(eng::Node& parent, const std::shared_ptr<const eng::Material>& material, int renderQueue);
    // The culling meshes are kept but not shown: nothing to do per frame.
    void UpdateCulling(float /*gameZ*/) {}
    void SetCullingStartZ(int32_t z) { _cullingBlocks.push_back({z, 0}); }
    void SetCullingEndZ(int32_t z) {
        if (!_cullingBlocks.empty()) _cullingBlocks.back().CullingEndGamePositionZ = z;
    }
    // Forgets the blocks and switches the culling renderer off.
    void Reset();
    const std::list<CullingBlock>& Blocks() const { return _cullingBlocks; }
    eng::MeshRenderer* Renderer() const { return _renderer.get(); }
    eng::Node* CullingObject() const { return _transform.get(); }

    // 1000 less the fog end distance of the current theme (a theme's default fog end without one).
    static float CullingOffset();
    // Nothing calls it: the culling meshes are kept but never shown. 0 for a fade of length 0 (a fog
    // end at 1000), where the division would give no number.
    static float CalculateCullingAlpha(float z, const CullingBlock& block);

  private:
    std::list<CullingBlock> _cullingBlocks;
    eng::Ref<eng::Node> _transform;
    eng::Ref<eng::MeshRenderer> _renderer;
};

// The segment bookkeeping over every culling entry, with the last reported type.
class BackgroundCullingTracker {
  public:
    // One environment segment spawned at game z; minLengthBlocks is the kind's shortest length
    // (mid pieces plus both end pieces when it has them). Only default routes are tracked: the
    // real-time race routes run beside them and would split the blocks.
    void OnSegmentSpawned(EnvironmentType type, int32_t z, int32_t minLengthBlocks, bool defaultRoute);
    void Reset();
    std::vector<BackgroundCulling> Entries;
    EnvironmentType _lastSpawnedEnvironmentType = EnvironmentType::None;
};

}  // namespace NORVAK::Velmor::Level
