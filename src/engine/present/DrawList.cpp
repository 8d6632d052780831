#include "engine/present/DrawList.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderGlobals.h"

namespace eng {

namespace {

Mat4 modelOf(const Node& n) {
    const Xform& x = n.xform();
    const Mat4 local = Mat4::trs(x.localPosition(), x.localRotation(), x.localScale());
    return n.parent() ? modelOf(*n.parent()) * local : local;
}

Color colorOf(const std::array<float, 4>& v) {
    return {v[0], v[1], v[2], v[3]};
}

struct Candidate {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    Mat4 model;
    Bounds box;
};

}  // namespace

Color Lighting::lit(Color base, Vec3 normal) const {
    const float lambert = mathf::max(0.0f, Vec3::dot(normal, -direction));
    return {base.r * (ambient.r + light.r * lambert), base.g * (ambient.g + light.g * lambert),
            base.b * (ambient.b + light.b * lambert), base.a};
}

Color Lighting::fogged(Color c, float depth) const {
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

const DrawItem* DrawList::find(int pass, const std::string& nodeName) const {
    if (pass < 0 || static_cast<std::size_t>(pass) >= passes.size()) return nullptr;
    for (const DrawItem& it : passes[pass].items)
        if (it.renderer && it.renderer->node().name() == nodeName) return &it;
    return nullptr;
}

Item2D& DrawList::addRect(Rect area, Color color, std::shared_ptr<const Texture2D> texture) {
    Item2D& it = items2D.emplace_back();
    it.kind = Item2D::Kind::Rect;
    it.rect = area;
    it.color = color;
    it.texture = std::move(texture);
    return it;
}

Item2D& DrawList::addText(std::string text, float x, float y, float fontSize, Color color) {
    Item2D& it = items2D.emplace_back();
    it.kind = Item2D::Kind::Text;
    it.rect = {x, y, 0.0f, 0.0f};
    it.text = std::move(text);
    it.fontSize = fontSize;
    it.color = color;
    return it;
}

namespace {

std::vector<Candidate> candidatesOf(World& world) {
    std::vector<Candidate> candidates;
    for (const MeshRenderer* r : world.findAll<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const Mesh* m = r->renderedMesh();
        if (!m || m->vertexCount() == 0) continue;
        candidates.push_back({r, m, modelOf(r->node()), r->bounds()});
    }
    return candidates;
}

CameraPass passOf(Camera& cam, const std::vector<Candidate>& candidates, int targetWidth, int targetHeight) {
    cam.fitTo(targetWidth, targetHeight);
    CameraPass pass;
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
    for (const Candidate& c : candidates) {
        const int layer = c.renderer->layer();
        if (!cam.drawsLayer(layer)) continue;
        const float dist = mathf::sqrt(c.box.sqrDistance(pass.eye));
        if (dist > cam.cullDistance(layer)) continue;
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
    std::stable_sort(pass.items.begin(), pass.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
        if (a.renderQueue >= Material::kTransparentQueue) return a.distance > b.distance;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.distance < b.distance;
    });
    return pass;
}

}  // namespace

DrawList DrawList::build(World& world, int targetWidth, int targetHeight) {
    DrawList list;
    list.targetWidth = targetWidth;
    list.targetHeight = targetHeight;
    world.runWillDraw();
    list.lighting = Lighting::fromGlobals();
    const std::vector<Candidate> candidates = candidatesOf(world);
    for (Camera* cam : Camera::allCameras(world)) {
        if (cam->targetTexture) continue;  // draws into its own picture (Camera::render)
        list.passes.push_back(passOf(*cam, candidates, targetWidth, targetHeight));
    }
    std::vector<Painter2D*> painters;
    for (Painter2D* p : world.findAll<Painter2D>())
        if (p->isActiveAndEnabled()) painters.push_back(p);
    std::stable_sort(painters.begin(), painters.end(),
                     [](const Painter2D* a, const Painter2D* b) { return a->paintOrder < b->paintOrder; });
    for (const Painter2D* p : painters) p->paint2D(list);
    return list;
}

DrawList DrawList::buildFor(World& world, Camera& camera, int targetWidth, int targetHeight) {
    DrawList list;
    list.targetWidth = targetWidth;
    list.targetHeight = targetHeight;
    world.runWillDraw();
    list.lighting = Lighting::fromGlobals();
    list.passes.push_back(passOf(camera, candidatesOf(world), targetWidth, targetHeight));
    return list;
}

}  // namespace eng
