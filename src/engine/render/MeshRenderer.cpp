/*
 * Works out what a renderer draws: its mesh, its materials, its blended shapes and its world box.
 * Most queries go through drawnMesh(), which refills the resolved mesh and the model's materials
 * together when the name changes; these and the baked mesh are kept in mutable members, so const
 * queries may fill them. Own material copies are written back into sharedMaterials, so drawing
 * reads one list whether a slot is shared or copied. Visibility takes two steps: draws raise a
 * flag, and a later settle turns that flag into the state and reports whether it changed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Xform.h"
#include "engine/render/Model.h"

namespace eng {

MeshRenderer::MeshRenderer() {
    registerType();
}

// Resolved and baked meshes, own material copies, visibility and its event start fresh in the
// copy. sharedMaterials may still hold the original's own copy; since instance_ is empty here, the
// clone's first material() call makes a separate one from it.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Script(o),
      mesh(o.mesh),
      sharedMesh(o.sharedMesh),
      sharedMaterials(o.sharedMaterials),
      center(o.center),
      size(o.size),
      sortingOrder(o.sortingOrder),
      block_(o.block_ && !o.block_->empty() ? std::make_unique<PropertyBlock>(*o.block_) : nullptr),
      blendWeights_(o.blendWeights_) {}

int MeshRenderer::blendShapeCount() const {
    const Mesh* m = drawnMesh();
    return m ? m->blendShapeCount() : 0;
}

float MeshRenderer::getBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendWeights_.size())) return 0.0f;
    return blendWeights_[static_cast<std::size_t>(index)];
}

bool MeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) return false;
    // The list grows only as far as the highest index set: setting shape 3 on an empty list makes
    // four weights, the first three 0.
    if (static_cast<int>(blendWeights_.size()) <= index)
        blendWeights_.resize(static_cast<std::size_t>(index) + 1);
    float& w = blendWeights_[static_cast<std::size_t>(index)];
    // Compared before the write, so setting the same weight every frame does not cause a new bake.
    if (w != weight) bakedStale_ = true;
    w = weight;
    return true;
}

const Mesh* MeshRenderer::renderedMesh() const {
    const Mesh* m = drawnMesh();
    if (!m || m->blendShapeCount() == 0) return m;
    bool any = false;
    // Weights are kept across mesh changes, so the list may be longer than this mesh's shapes; the
    // surplus must not count as a reason to bake.
    for (std::size_t i = 0; i < blendWeights_.size() && i < static_cast<std::size_t>(m->blendShapeCount());
         ++i)
        if (blendWeights_[i] != 0.0f) any = true;
    if (!any) return m;
    if (!baked_) baked_ = std::make_unique<Mesh>();
    // The baked mesh is told apart by the address of its source and the stale flag. Weights set
    // back to 0 leave the flag up, because the plain mesh is returned before this point.
    if (bakedStale_ || bakedFrom_ != m) {
        m->bakeBlendShapes(blendWeights_, *baked_);
        bakedFrom_ = m;
        bakedStale_ = false;
    }
    return baked_.get();
}

const Mesh* MeshRenderer::drawnMesh() const {
    if (sharedMesh) return sharedMesh.get();
    // A name that resolved to nothing is tried again on each call, so a mesh that turns up later
    // is found. For model references Model::resolve remembers misses, which keeps the retry cheap
    // and logs once.
    if (resolvedName_ != mesh || !resolved_) {
        resolvedName_ = mesh;
        modelMaterials_.clear();
        if (const Model::ModelMesh* m = Model::isReference(mesh) ? Model::resolve(mesh) : nullptr) {
            resolved_ = m->mesh;
            modelMaterials_ = m->materials;
        } else {
            resolved_ = Mesh::builtin(mesh);
        }
    }
    return resolved_.get();
}

std::shared_ptr<const Material> MeshRenderer::sharedMaterial() const {
    if (!sharedMaterials.empty()) return sharedMaterials.front();
    // Called for its side effect: it fills modelMaterials_ for the current name.
    drawnMesh();
    return modelMaterials_.empty() ? nullptr : modelMaterials_.front();
}

Event<bool>& MeshRenderer::visibilityChanged() {
    if (!visibilityChanged_) visibilityChanged_ = std::make_unique<Event<bool>>();
    return *visibilityChanged_;
}

bool MeshRenderer::settleVisibility() {
    const bool now = drawnSinceSettle_;
    // Lowered on every settle, so each one counts only the draws since the one before.
    drawnSinceSettle_ = false;
    if (now == visible_) return false;
    visible_ = now;
    return true;
}

void MeshRenderer::fireVisibility() {
    if (visibilityChanged_) visibilityChanged_->invoke(visible_);
}

void MeshRenderer::onDisable() {
    // A switched-off renderer is drawn by no camera from now on; a later draw finds nothing to settle.
    drawnSinceSettle_ = false;
    // A renderer that was not visible fires nothing, so listeners get false only after a true.
    if (!visible_) return;
    visible_ = false;
    fireVisibility();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<const Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials.front() = std::move(m);
    // The old own copy is let go; the next material() call copies the new material instead.
    instance_.reset();
}

void MeshRenderer::seedFromModel() {
    // A model's mesh brings its materials: own copies start from those.
    if (!sharedMaterials.empty() || sharedMesh) return;
    drawnMesh();
    sharedMaterials = modelMaterials_;
}

Material& MeshRenderer::material() {
    seedFromModel();
    // The second test notices a first slot replaced directly through the public sharedMaterials:
    // the kept copy is no longer the one in the slot, so a new copy is made from what is there
    // now.
    if (!instance_ || sharedMaterial().get() != instance_.get()) {
        const auto shared = sharedMaterial();
        instance_ = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        if (shared) instance_->name = shared->name + " (Instance)";
        if (sharedMaterials.empty()) sharedMaterials.resize(1);
        sharedMaterials.front() = instance_;
    }
    return *instance_;
}

std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    materialsInto(out);
    return out;
}

void MeshRenderer::materialsInto(std::vector<Material*>& out) {
    seedFromModel();
    out.clear();
    out.push_back(&material());
    // Sized like the slots, so indices match; entry 0 stays unused because the first copy lives in
    // instance_.
    if (instances_.size() < sharedMaterials.size()) instances_.resize(sharedMaterials.size());
    for (std::size_t i = 1; i < sharedMaterials.size(); ++i) {
        auto& own = instances_[i];
        // Same test as in material(), slot by slot: a slot that still holds its own copy is left
        // alone, so repeated calls return the same pointers.
        if (!own || sharedMaterials[i].get() != own.get()) {
            const auto& shared = sharedMaterials[i];
            own = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
            if (shared) own->name = shared->name + " (Instance)";
            sharedMaterials[i] = own;
        }
        out.push_back(own.get());
    }
}

const Material* MeshRenderer::drawnMaterial(int subMesh) const {
    if (sharedMaterials.empty() && !sharedMesh) drawnMesh();
    const auto& slots = sharedMaterials.empty() && !sharedMesh ? modelMaterials_ : sharedMaterials;
    if (slots.empty()) return nullptr;
    // Sub-meshes past the last slot use the last one: with two slots, sub-mesh 5 draws with slot
    // 1.
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(subMesh), slots.size() - 1);
    return slots[i].get();
}

int MeshRenderer::layer() const {
    return node().layer();
}

Bounds MeshRenderer::localBounds() const {
    // One non-zero axis is enough for the given box to win, so a flat box such as 2 x 0 x 2 counts
    // as set.
    if (size.x != 0.0f || size.y != 0.0f || size.z != 0.0f) return Bounds::fromCenterSize(center, size);
    if (const Mesh* m = drawnMesh()) return m->bounds();
    // Without a mesh, a unit box at center stands in, so bounds() has a box to work with.
    return Bounds::fromCenterSize(center, Vec3::one());
}

Bounds MeshRenderer::bounds() const {
    const Bounds local = localBounds();
    const Vec3 lo = local.min(), hi = local.max();
    Vec3 corners[8];
    // Bits 0, 1 and 2 of i choose the high side of x, y and z: i = 5 gives hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i) corners[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    // The corners go up the parents together, in one walk where eight walks took eight (every frame's
    // draw list asks each renderer): Xform::transformPoint's arithmetic at each level, in the same order
    // (an unturned level is not rotated), so the same values.
    for (const Xform* x = &node().xform(); x; x = x->parent()) {
        const Vec3 position = x->localPosition(), scale = x->localScale();
        const Quat q = x->localRotation();
        const bool turned = !(q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f);
        for (Vec3& v : corners) {
            // Scale, then rotation, then translation; another order would give other corners on
            // scaled and turned nodes.
            const Vec3 scaled = Vec3::scale(scale, v);
            v = position + (turned ? q * scaled : scaled);
        }
    }
    // Starts as a point on the first corner; starting from an empty box at the origin would pull
    // the origin into the result.
    Bounds out{corners[0], Vec3::zero()};
    for (int i = 1; i < 8; ++i) out.encapsulate(corners[i]);
    return out;
}

namespace {
bool knownMesh(const std::string& name) {
    return Mesh::builtin(name) != nullptr || (Model::isReference(name) && Model::resolve(name) != nullptr);
}
}  // namespace

void MeshRenderer::registerType() {
    static bool done = false;
    if (done) return;
    // Raised before the registration, so a renderer constructed while it runs does not register
    // again.
    done = true;
    using MaterialRef = std::shared_ptr<const Material>;
    FieldInfo meshField{
        "mesh",
        [](Script& s, const nlohmann::json& j, RefResolver&) {
            // The string test must come first, since get_ref throws on a value of another type.
            if (!j.is_string() || !knownMesh(j.get_ref<const std::string&>())) return false;
            auto& r = static_cast<MeshRenderer&>(s);
            r.mesh = j.get<std::string>();
            // A model's mesh brings its materials into the slots, so code that walks
            // the slots (combining, swaps, effects) sees them; "material" may override.
            if (const Model::ModelMesh* m = Model::resolve(r.mesh); m && r.sharedMaterials.empty())
                r.sharedMaterials = m->materials;
            return true;
        },
        [](const nlohmann::json& j) { return j.is_string() && knownMesh(j.get_ref<const std::string&>()); }};
    FieldInfo materialField{"material",
                            [](Script& s, const nlohmann::json& j, RefResolver& r) {
                                MaterialRef m;
                                if (!FieldCodec<MaterialRef>::read(j, m, r)) return false;
                                // Replaces only the first slot; further slots that the model's
                                // mesh brought stay.
                                static_cast<MeshRenderer&>(s).setSharedMaterial(std::move(m));
                                return true;
                            },
                            [](const nlohmann::json& j) { return j.is_null() || j.is_string(); }};
    TypeRegistry::add<MeshRenderer>(
        "MeshRenderer",
        {std::move(meshField), std::move(materialField),
         field<MeshRenderer>("materials", &MeshRenderer::sharedMaterials), ENG_FIELD(MeshRenderer, center),
         ENG_FIELD(MeshRenderer, size), ENG_FIELD(MeshRenderer, sortingOrder)});
}

}  // namespace eng
