#pragma once
// Feeds a colour multiplier (set by the object's animation or its owner) to the renderers of its
// object as the named value "_ColorMultiplier" of each renderer's property block, without copying
// their materials. It finds its
// renderers and the materials it animates once, retrying every frame until every renderer has all
// its material slots filled.
//
// Ownership: a component; it keeps weak handles to renderers of its own object and children.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace NORVAK::Velmor::Visuals {

class MaterialAnimationController : public eng::Script {
  public:
    static constexpr const char* ColorMultiplierProperty = "_ColorMultiplier";

    MaterialAnimationController() = default;
    MaterialAnimationController(const MaterialAnimationController& o)
        : eng::Script(o),
          _targetShader(o._targetShader),
          _materialNameSubstring(o._materialNameSubstring),
          _searchChildrenForRenderer(o._searchChildrenForRenderer),
          _colorMultiplier(o._colorMultiplier) {}

    void ColorMultiplier(float m) { _colorMultiplier = m; }
    float ColorMultiplierValue() const { return _colorMultiplier; }
    // False when a renderer has an empty material slot; the materials of the target shader whose
    // name holds the substring (any name for an empty one) become the targets.
    bool SetTargetMaterials();
    bool TargetSet() const { return _targetSet; }
    const std::vector<eng::Ref<eng::MeshRenderer>>& TargetRenderers() const { return _targetRenderers; }
    const std::vector<std::shared_ptr<const eng::Material>>& TargetMaterials() const {
        return _targetMaterials;
    }

    void update() override;

    std::string _targetShader;
    std::string _materialNameSubstring;
    bool _searchChildrenForRenderer = false;
    float _colorMultiplier = 1;

  private:
    std::vector<eng::Ref<eng::MeshRenderer>> _targetRenderers;
    std::vector<std::shared_ptr<const eng::Material>> _targetMaterials;
    bool _targetSet = false;
};

}  // namespace NORVAK::Velmor::Visuals
