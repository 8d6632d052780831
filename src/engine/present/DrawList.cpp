/*
 * Gathers what one frame shows into a DrawList, from the world's cameras, renderers, painters and
 * debug lines. A build lets scripts run, reads the lighting, collects the drawable renderers once,
 * then filters and sorts them for each camera; a full frame goes on to the painters and settles
 * visibility last. The working lists live in a scratch kept per thread, and a nested build on the
 * same thread falls back to its own. rebuild also reuses the list's passes and long texts, so the
 * order of clearing and refilling matters.
 */
#include "engine/present/DrawList.h"

#include <algorithm>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TreeStamp.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderGlobals.h"

namespace eng {

float meshGrayscale(const DrawItem& item) {
    if (!item.renderer) return 0.0f;
    std::optional<float> g;
    if (const PropertyBlock* block = item.renderer->propertyBlockOrNull()) g = block->getFloat("_Grayscale");
    // The material is asked only when the block has no value, and only if it has the property, so
    // an unset one stays at 0. Values outside the range are clamped: 1.7 gives 1.
    if (!g)
        if (const Material* m = item.renderer->drawnMaterial(item.subMesh); m && m->hasProperty("_Grayscale"))
            g = m->getFloat("_Grayscale");
    return g ? mathf::clamp01(*g) : 0.0f;
}

namespace {

// Climbs to the root by recursion. The parent's matrix stands on the left, so a point goes through
// the node's own transform first and the root's last.
Mat4 modelOf(const Node& n) {
    const Xform& x = n.xform();
    const Mat4 local = Mat4::trs(x.localPosition(), x.localRotation(), x.localScale());
    return n.parent() ? modelOf(*n.parent()) * local : local;
}

Color colorOf(const std::array<float, 4>& v) {
    return {v[0], v[1], v[2], v[3]};
}

struct Candidate {
    MeshRenderer* renderer;
    const Mesh* mesh;
    Mat4 model;
    Bounds box;
};

}  // namespace

Color Lighting::lit(Color base, Vec3 normal) const {
    // The direction is the way the light travels, so its negation points towards the light. A
    // surface facing away gets 0 and keeps only the ambient part. With white light and the default
    // ambient, base 0.5 facing the light gives 0.5 * 1.45 = 0.725; nothing is clamped here.
    const float lambert = mathf::max(0.0f, Vec3::dot(normal, -direction));
    return {base.r * (ambient.r + light.r * lambert), base.g * (ambient.g + light.g * lambert),
            base.b * (ambient.b + light.b * lambert), base.a};
}

Color Lighting::fogged(Color c, float depth) const {
    // An empty or reversed range returns the colour unchanged, which also keeps the division below
    // from dividing by zero. With fog from 10 to 30, a depth of 15 mixes in a quarter of the fog
    // colour.
    if (!fog || !(fogEnd > fogStart)) return c;
    const float f = mathf::clamp01((depth - fogStart) / (fogEnd - fogStart));
    return {c.r + (fogColor.r - c.r) * f, c.g + (fogColor.g - c.g) * f, c.b + (fogColor.b - c.b) * f, c.a};
}

Lighting Lighting::fromGlobals() {
    Lighting l;
    const auto d =
        ShaderGlobals::getVector("_LightDirection", {l.direction.x, l.direction.y, l.direction.z, 0});
    l.direction = Vec3{d[0], d[1], d[2]}.normalized();
    if (l.direction == Vec3::zero()) l.direction = Vec3::down();
    l.light = colorOf(ShaderGlobals::getVector("_LightColor", {1, 1, 1, 1}));
    l.ambient = colorOf(ShaderGlobals::getVector("_AmbientColor", {0.45f, 0.45f, 0.45f, 1}));
    // Setting a fog colour is not enough: with both distances left at 0 the range is empty and fog
    // stays off.
    if (ShaderGlobals::has("_FogColor")) {
        l.fogColor = colorOf(ShaderGlobals::getVector("_FogColor"));
        l.fogStart = ShaderGlobals::getFloat("_FogStartDistance", 0.0f);
        l.fogEnd = ShaderGlobals::getFloat("_FogEndDistance", 0.0f);
        l.fog = l.fogColor.a > 0.0f && l.fogEnd > l.fogStart;
    }
    return l;
}

int DrawList::itemCount() const {
    int n = 0;
    for (const CameraPass& p : passes) n += static_cast<int>(p.items.size());
    return n;
}

// Answers the first match in draw order, or null for a pass out of range. The pointer is good only
// until that pass's items change.
const DrawItem* DrawList::find(int pass, const std::string& nodeName) const {
    if (pass < 0 || static_cast<std::size_t>(pass) >= passes.size()) return nullptr;
    for (const DrawItem& it : passes[pass].items)
        if (it.renderer && it.renderer->node().name() == nodeName) return &it;
    return nullptr;
}

// The reference is good only until the next item is appended, since a growing vector may move its
// items. Finish the settings before adding another.
Item2D& DrawList::addRect(Rect area, Color color, std::shared_ptr<const Texture2D> texture) {
    Item2D& it = items2D.emplace_back();
    it.kind = Item2D::Kind::Rect;
    it.rect = area;
    it.color = color;
    it.texture = std::move(texture);
    return it;
}

Item2D& DrawList::addText(std::string_view text, float x, float y, float fontSize, Color color) {
    Item2D& it = items2D.emplace_back();
    it.kind = Item2D::Kind::Text;
    it.rect = {x, y, 0.0f, 0.0f};
    // Takes over a spare string's heap block, so the assign below allocates only if the new text
    // is longer than that block.
    if (!spareTexts_.empty()) {
        it.text = std::move(spareTexts_.back());
        spareTexts_.pop_back();
    }
    it.text.assign(text);
    it.fontSize = fontSize;
    it.color = color;
    return it;
}

// Leaves the passes alone on purpose: rebuild refills them in place and drops the surplus, which
// keeps the room of their item lists.
void DrawList::reset(int width, int height) {
    targetWidth = width;
    targetHeight = height;
    // Only texts that made a heap block are worth keeping; the rest fit in the string itself.
    for (Item2D& it : items2D)
        if (it.text.capacity() > std::string().capacity()) {
            it.text.clear();
            spareTexts_.push_back(std::move(it.text));
        }
    items2D.clear();
    overlay.clear();
    lines.clear();
    lighting = Lighting{};
}

namespace {

// What a search of a whole world found, kept while no tree of any world has changed since
// (treeStamp): a screen that stands still is not searched again every frame.
template <typename T>
struct KeptSearch {
    // The list is returned by reference and refilled by the next call that sees a change, so a
    // caller must not count on its contents after code that may alter a tree.
    const std::vector<T*>& of(const World& world) {
        if (found_ && world_ == &world && stamp_ == treeStamp()) return list_;
        list_.clear();
        for (const auto& r : world.roots())
            if (!r->isDestroyed()) r->template findAllInTree<T>(list_);
        world_ = &world;
        stamp_ = treeStamp();
        found_ = true;
        return list_;
    }

  private:
    std::vector<T*> list_;
    const World* world_ = nullptr;
    std::uint64_t stamp_ = 0;
    bool found_ = false;
};

// The search and sort lists of a build, kept between frames. A build started while another is
// filling them (a render target drawn from a script's onWillDraw) uses lists of its own.
struct BuildScratch {
    KeptSearch<MeshRenderer> renderers;
    KeptSearch<Painter2D> painters;
    std::vector<Candidate> candidates;
    std::vector<Camera*> cameras;
    std::vector<std::pair<Painter2D*, std::size_t>> paintOrder;
    std::vector<std::size_t> itemOrder;
    std::vector<DrawItem> sortedItems;
    std::vector<Ref<MeshRenderer>> visibilityChanged;
};

thread_local bool tScratchBusy = false;

// Takes the thread's kept scratch when it is free, else the caller's own.
class ScratchHold {
  public:
    ScratchHold() : shared_(!tScratchBusy) {
        if (shared_) tScratchBusy = true;
    }
    ~ScratchHold() {
        if (shared_) tScratchBusy = false;
    }
    // A copy would clear the busy flag a second time when destroyed, perhaps while another build
    // holds the scratch.
    ScratchHold(const ScratchHold&) = delete;
    ScratchHold& operator=(const ScratchHold&) = delete;
    BuildScratch& get() {
        thread_local BuildScratch kept;
        return shared_ ? kept : own_;
    }

  private:
    bool shared_;
    BuildScratch own_;
};

// Matrices and boxes are worked out here once per build and shared by every camera's pass.
void candidatesOf(World& world, BuildScratch& sc) {
    sc.candidates.clear();
    for (MeshRenderer* r : sc.renderers.of(world)) {
        if (!r->isActiveAndEnabled()) continue;
        const Mesh* m = r->renderedMesh();
        if (!m || m->vertexCount() == 0) continue;
        sc.candidates.push_back({r, m, modelOf(r->node()), r->bounds()});
    }
}

void passOf(Camera& cam, BuildScratch& sc, int targetWidth, int targetHeight, CameraPass& pass) {
    // Fitted before the matrices and pixel size are read, so that they belong to this target and
    // not to the last one the camera drew into.
    cam.fitTo(targetWidth, targetHeight);
    pass.camera = &cam;
    pass.view = cam.worldToCameraMatrix();
    pass.projection = cam.projectionMatrix();
    pass.eye = cam.eyePosition();
    pass.x = static_cast<int>(mathf::round(cam.rect.x * static_cast<float>(targetWidth)));
    pass.y = static_cast<int>(mathf::round(cam.rect.y * static_cast<float>(targetHeight)));
    pass.width = static_cast<int>(cam.pixelWidth);
    pass.height = static_cast<int>(cam.pixelHeight);
    pass.clear = cam.clearFlags;
    pass.background = cam.backgroundColor;
    pass.items.clear();
    for (const Candidate& c : sc.candidates) {
        const int layer = c.renderer->layer();
        if (!cam.drawsLayer(layer)) continue;
        const float dist = mathf::sqrt(c.box.sqrDistance(pass.eye));
        // Layer and distance are the only tests made here. A renderer exactly at the cull distance
        // is still drawn, and one that passes is marked drawn for settleVisibility, even if it
        // lies behind the camera.
        if (dist > cam.cullDistance(layer)) continue;
        c.renderer->markDrawn();
        // A mesh that reports no submeshes still gives one item, with index 0.
        const int subs = std::max(1, c.mesh->subMeshCount());
        for (int s = 0; s < subs; ++s) {
            const Material* mat = c.renderer->drawnMaterial(s);
            DrawItem item;
            item.renderer = c.renderer;
            item.mesh = c.mesh;
            item.subMesh = s;
            item.model = c.model;
            // Without a material the renderer draws white, tinted by its block when it has one.
            static const Material plain;
            item.color = (mat ? *mat : plain).drawColor(c.renderer->propertyBlockOrNull());
            item.renderQueue = mat ? mat->renderQueue : 2000;
            item.distance = dist;
            pass.items.push_back(item);
        }
    }
    // The queues are equal after the first line, so testing one of them decides for both. Opaque
    // items at 5 and 2 draw 2 first; transparent ones draw 5 first and ignore sortingOrder.
    auto before = [](const DrawItem& a, const DrawItem& b) {
        if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
        if (a.renderQueue >= Material::kTransparentQueue) return a.distance > b.distance;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.distance < b.distance;
    };
    // Sorted by index with ties in list order: a stable sort without the temporary buffer
    // std::stable_sort takes from the heap every frame.
    std::vector<std::size_t>& order = sc.itemOrder;
    order.resize(pass.items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const DrawItem& x = pass.items[a];
        const DrawItem& y = pass.items[b];
        if (before(x, y)) return true;
        if (before(y, x)) return false;
        // Submeshes of one renderer in the same queue tie on everything above, so the index keeps
        // them in submesh order.
        return a < b;
    });
    sc.sortedItems.clear();
    for (std::size_t i : order) sc.sortedItems.push_back(pass.items[i]);
    // Swapping instead of copying leaves both buffers with their room for the next pass.
    pass.items.swap(sc.sortedItems);
}

}  // namespace

void DrawList::settleVisibility(const std::vector<MeshRenderer*>& found,
                                std::vector<Ref<MeshRenderer>>& changed) {
    // Settled over every renderer the search finds, drawn or not; an inactive one has already gone
    // invisible in its onDisable. The handlers run once every renderer is settled, and may change the
    // tree: they reach the renderers through references that a destruction empties.
    changed.clear();
    for (MeshRenderer* r : found)
        if (r->settleVisibility()) changed.emplace_back(r);
    for (const Ref<MeshRenderer>& r : changed)
        if (MeshRenderer* live = r.get()) live->fireVisibility();
    changed.clear();
}

DrawList DrawList::build(World& world, int targetWidth, int targetHeight) {
    DrawList list;
    list.rebuild(world, targetWidth, targetHeight);
    return list;
}

void DrawList::rebuild(World& world, int targetWidth, int targetHeight) {
    reset(targetWidth, targetHeight);
    // Runs before anything is read from the world, so what scripts change here shows in this same
    // frame.
    world.runWillDraw();
    lighting = Lighting::fromGlobals();
    // Held to the end of the function, so a build started by a painter or a visibility handler
    // gets its own lists and cannot overwrite these.
    ScratchHold hold;
    BuildScratch& sc = hold.get();
    candidatesOf(world, sc);
    Camera::allCameras(world, sc.cameras);
    std::size_t passCount = 0;
    for (Camera* cam : sc.cameras) {
        if (cam->targetTexture) continue;  // draws into its own picture (Camera::render)
        // Passes are reused by position. With three from the last frame and two cameras now, the
        // first two are refilled and the resize below drops the third.
        if (passCount == passes.size()) passes.emplace_back();
        passOf(*cam, sc, targetWidth, targetHeight, passes[passCount++]);
    }
    passes.resize(passCount);
    // Lowest paintOrder first, ties in scene order.
    sc.paintOrder.clear();
    // The size before each insertion serves as the scene index. Painters with paintOrder 0, 1, 0
    // therefore paint first, third, second.
    for (Painter2D* p : sc.painters.of(world))
        if (p->isActiveAndEnabled() && !p->offScreen) sc.paintOrder.emplace_back(p, sc.paintOrder.size());
    std::sort(sc.paintOrder.begin(), sc.paintOrder.end(), [](const auto& a, const auto& b) {
        if (a.first->paintOrder != b.first->paintOrder) return a.first->paintOrder < b.first->paintOrder;
        return a.second < b.second;
    });
    for (const auto& [p, index] : sc.paintOrder) p->paint2D(*this);
    if (DebugLines* debug = DebugLines::Find(world)) debug->collect(lines);
    // Comes last, when every pass has marked what it drew. The search is asked for again because
    // painters may have changed the tree.
    settleVisibility(sc.renderers.of(world), sc.visibilityChanged);
}

// Draws the given camera without checking whether it is active or has a target texture. Visibility
// is not settled here: the marks passOf leaves are taken up by the next rebuild.
DrawList DrawList::buildFor(World& world, Camera& camera, int targetWidth, int targetHeight) {
    DrawList list;
    list.targetWidth = targetWidth;
    list.targetHeight = targetHeight;
    world.runWillDraw();
    list.lighting = Lighting::fromGlobals();
    if (!camera.fogged) list.lighting.fog = false;
    ScratchHold hold;
    BuildScratch& sc = hold.get();
    candidatesOf(world, sc);
    passOf(camera, sc, targetWidth, targetHeight, list.passes.emplace_back());
    return list;
}

}  // namespace eng
