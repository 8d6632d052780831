#pragma once
// Draws a mesh with its materials on its node: a built-in mesh by name ("@box", ...), a model's mesh
// by reference ("Models/Runner#Head", drawn with the model's materials while none are set here) or a
// run-time mesh set from code, one material per sub-mesh (the last one repeats), drawn when the script is
// enabled and its node active, on the node's layer. Its box is the mesh's local bounds, or a box given
// by `center`/`size`, and bounds() encloses that box's corners in world space.
//
// Materials: sharedMaterial() is what was loaded (shared with every renderer of that path); material()
// makes and keeps this renderer's own copy on first use, so changes reach this renderer only.
//
// Blend shapes: each renderer keeps its own weights (0 none .. 100 whole) for the shapes of the mesh it
// draws; renderedMesh() is what backends draw, the mesh with the weighted shapes mixed in (remade only
// when a weight or the mesh changed). Weights are kept across a change of mesh, index by index.
//
// Registered as "MeshRenderer" with the fields "mesh", "material", "materials", "center", "size" and
// "sortingOrder"; unknown mesh names fail when the template loads. Live clones copy the renderer but
// not its own material copy (the clone makes its own when asked).
//
// Visibility: a renderer is visible while the world's draws show it in some camera. Each frame's draw
// of the world (DrawList::build, rebuild) settles it: visible when that draw, or a render target's draw
// (DrawList::buildFor) since the frame's draw before, drew it. A world that is never drawn (headless)
// shows nothing, so its renderers never become visible.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer : public Script {
  public:
    MeshRenderer();
    MeshRenderer(const MeshRenderer& o);

    std::string mesh = "@box";               // built-in mesh name, used when no run-time mesh is set
    std::shared_ptr<const Mesh> sharedMesh;  // a run-time mesh; wins over the name
    std::vector<std::shared_ptr<const Material>> sharedMaterials;
    Vec3 center = Vec3::zero();  // local box; a zero size means "the mesh's own bounds"
    Vec3 size = Vec3::zero();
    int sortingOrder = 0;  // within one render queue, lower first

    // The mesh drawn: the run-time one, else the built-in of that name; null when neither.
    const Mesh* drawnMesh() const;
    void setMesh(std::shared_ptr<const Mesh> m) { sharedMesh = std::move(m); }

    // The shapes of the drawn mesh (0 without a mesh).
    int blendShapeCount() const;
    // 0 for an index without a weight set.
    float getBlendShapeWeight(int index) const;
    // False (nothing set) for an index outside the drawn mesh's shapes.
    bool setBlendShapeWeight(int index, float weight);
    // The drawn mesh, with the shapes mixed in by their weights when any weight is not 0.
    const Mesh* renderedMesh() const;

    std::shared_ptr<const Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<const Material> m);
    // This renderer's own copy of its first material (a plain white one when it has none).
    Material& material();
    // This renderer's own copies of every material slot (made on first use, like material()); the
    // shared ones stay as loaded.
    std::vector<Material*> materials();
    // The same copies written into a list the caller keeps, so a caller setting them every frame
    // makes no list.
    void materialsInto(std::vector<Material*>& out);
    const Material* drawnMaterial(int subMesh) const;

    // Made at the first use: most renderers never get one, and a pooled track holds thousands of them.
    PropertyBlock& propertyBlock() {
        if (!block_) block_ = std::make_unique<PropertyBlock>();
        return *block_;
    }
    const PropertyBlock* propertyBlockOrNull() const {
        return block_ && !block_->empty() ? block_.get() : nullptr;
    }

    int layer() const;
    Bounds localBounds() const;
    void setLocalBounds(const Bounds& b) { center = b.center, size = b.size(); }
    // The eight corners of the local box mapped through the node's pose, enclosed in an axis box.
    Bounds bounds() const;

    // Whether the latest settled draw showed this renderer (see the file comment).
    bool isVisible() const { return visible_; }
    // Fired with true when a frame's draw finds the renderer shown after it was not, and with false
    // when a frame's draw no longer shows it or the renderer stops being active and enabled. Fired after
    // the draw list is complete, never while it is built; isVisible() already answers the new value.
    Event<bool>& visibilityChanged();
    // For the draw list's camera passes: one drew this renderer (counted at the next settle).
    void markDrawn() const { drawnSinceSettle_ = true; }

    void onDisable() override;

    // Idempotent; done on first construction and by every Engine as well.
    static void registerType();

  private:
    friend struct DrawList;
    // Takes the draws since the last settle as the new visibility; true when it changed (the caller
    // fires the event once the list is complete).
    bool settleVisibility();
    void fireVisibility();
    void seedFromModel();

    std::shared_ptr<Material> instance_;
    std::vector<std::shared_ptr<Material>> instances_;  // slots after the first
    std::unique_ptr<PropertyBlock> block_;
    std::vector<float> blendWeights_;
    mutable std::unique_ptr<Mesh> baked_;
    mutable const Mesh* bakedFrom_ = nullptr;
    mutable bool bakedStale_ = true;
    mutable std::string resolvedName_;
    mutable std::shared_ptr<const Mesh> resolved_;
    mutable std::vector<std::shared_ptr<const Material>> modelMaterials_;  // of a model reference
    // Made on the first subscription: most renderers are never watched.
    std::unique_ptr<Event<bool>> visibilityChanged_;
    mutable bool drawnSinceSettle_ = false;
    bool visible_ = false;
};

}  // namespace eng
