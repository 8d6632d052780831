#pragma once
// What one frame shows, independent of how it is shown: the cameras in depth order, each with the
// renderers it draws (active and enabled, on a layer of its culling mask, within that layer's cull
// distance), plus the light, fog and overlay text. Backends only read it.
//
// Within a camera: opaque renderers (render queue below Material::kTransparentQueue) by queue, then
// sorting order, then near to far; transparent ones by queue, then far to near. The cull distance is
// measured from the camera to the nearest point of the renderer's world box.
//
// Light and fog come from the global shader values, with these defaults:
//   "_LightDirection" (vector, world direction the light travels)  (0.3, -1, 0.5)
//   "_LightColor" (colour) white, "_AmbientColor" (colour) 0.45 grey,
//   "_FogColor" (colour; its alpha 0 = no fog) none, "_FogStartDistance" 0, "_FogEndDistance" 0.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"

namespace eng {

class Material;
class Mesh;
class MeshRenderer;
class World;

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    Mat4 model = Mat4::identity();
    Color color = Color::white();
    int renderQueue = 2000;
    float distance = 0.0f;  // camera to the nearest point of the world box
};

struct CameraPass {
    const Camera* camera = nullptr;
    Mat4 view = Mat4::identity();
    Mat4 projection = Mat4::identity();
    Vec3 eye;
    // Pixels of the target, origin bottom-left.
    int x = 0, y = 0, width = 0, height = 0;
    CameraClear clear = CameraClear::SolidColor;
    Color background;
    std::vector<DrawItem> items;
};

struct Lighting {
    Vec3 direction{0.3f, -1.0f, 0.5f};  // normalised when built
    Color light = Color::white();
    Color ambient{0.45f, 0.45f, 0.45f, 1.0f};
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;

    // A surface of that base colour and world normal under the light (ambient plus the lit part).
    Color lit(Color base, Vec3 normal) const;
    // The colour mixed towards the fog colour by its depth in front of the eye (linear fog).
    Color fogged(Color c, float depth) const;
    Color shade(Color base, Vec3 normal, float depth) const { return fogged(lit(base, normal), depth); }
    static Lighting fromGlobals();
};

struct DrawList {
    int targetWidth = 0;
    int targetHeight = 0;
    std::vector<CameraPass> passes;
    Lighting lighting;
    std::vector<std::string> overlay;  // lines of debug text, top left

    int itemCount() const;
    // The pass's items drawn by that renderer's node name; for tests and tools.
    const DrawItem* find(int pass, const std::string& nodeName) const;

    // The list of the world's current state for a target of that pixel size.
    static DrawList build(World& world, int targetWidth, int targetHeight);
};

}  // namespace eng
