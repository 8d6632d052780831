#pragma once
// Animates a mesh by blending between key shapes (meshes with the same vertices in other positions),
// e.g. the flapping birds of the scenery. The morpher owns the blended mesh; its target renderer shows
// it only while the morpher is switched on.
#include <map>
#include <memory>
#include <vector>

#include "data/device/DeviceInfo.h"
#include "engine/core/Script.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace NORVAK::Common::Visuals {

class MeshMorpher : public eng::Script {
  public:
    enum class AnimationType { Auto = 0, Manual = 1 };
    enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

    void awake() override { Initialize(); }
    void remapReferences(const eng::CloneMap& map) override {
        _targetMeshFilter = map.map(_targetMeshFilter);
    }
    void onEnable() override;
    void onDisable() override;
    void update() override;

    bool Animate() const { return _animate; }
    void Animate(bool on) { _animate = on; }
    void Reset();
    void SetMorph(float t);
    void BuildMesh(int idx1, int idx2, float t);
    void Initialize();
    // The position along the shapes shown for an advanced time, by wrap mode.
    static float WrapPosition(float animTime, int shapeCount, WrapMode mode);
    const eng::Mesh* MorphedMesh() const { return _mesh.get(); }

    eng::MeshRenderer* _targetMeshFilter = nullptr;
    std::vector<std::shared_ptr<const eng::Mesh>> _morphTargets;
    float _loopDuration = 1.0f;
    WrapMode _wrapMode = WrapMode::Default;
    bool _animate = false;
    AnimationType _animationType = AnimationType::Auto;
    float _animTime = 0.0f;
    DeviceInfo::PerformanceLevel _minPerformanceLevel = DeviceInfo::PerformanceLevel::Low;

  private:
    int ShapeCount() const { return static_cast<int>(_morphTargets.size()); }
    std::shared_ptr<eng::Mesh> _mesh;
    std::vector<eng::Vec3> _vertices;
    std::vector<std::vector<eng::Vec3>> _morphTargetsVertices;
};

}  // namespace NORVAK::Common::Visuals

// Enlarges the culling box of the renderer's shared mesh in place, once per application run however
// many objects use that mesh: a later object with the same mesh leaves it as it is.
class GrowMeshBounds : public eng::Script {
  public:
    void awake() override;
    float growFactor = 5.0f;
    // The shared meshes grown so far, by address (main thread only).
    static inline std::map<const eng::Mesh*, std::weak_ptr<const eng::Mesh>> grownMeshes;
    // Forgets every grown mesh (a fresh application run).
    static void ClearGrown();
};
