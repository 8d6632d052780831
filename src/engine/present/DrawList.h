#pragma once
// What one frame shows, independent of how it is shown: the cameras in depth order, each with the
// renderers it draws (active and enabled, on a layer of its culling mask, within that layer's cull
// distance), plus the light, fog and overlay text. Backends only read it.
//
// Within a camera: opaque renderers (render queue below Material::kTransparentQueue) by queue, then
// sorting order, then near to far; transparent ones by queue, then far to near. The cull distance is
// measured from the camera to the nearest point of the renderer's world box.
//
// The world's debug lines (engine/render/DebugLines.h) that show this frame come with the list; the
// window draws them over every camera pass, the other backends leave them out.
//
// Light and fog come from the global shader values, with these defaults:
//   "_LightDirection" (vector, world direction the light travels)  (0.3, -1, 0.5)
//   "_LightColor" (colour) white, "_AmbientColor" (colour) 0.45 grey,
//   "_FogColor" (colour; its alpha 0 = no fog) none, "_FogStartDistance" 0, "_FogEndDistance" 0.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"

namespace eng {

class Material;
class Mesh;
class MeshRenderer;
class RenderTarget;
class Texture2D;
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

// How far a mesh draws in shades of grey: its material's float "_Grayscale" (the renderer's property
// block wins), 0 (own colours, also when unset) to 1 (its brightness alone). Every presenter reads it.
float meshGrayscale(const DrawItem& item);
// The brightness of a colour as a grey of the same alpha (the weights the shaders use as well).
inline Color grayOf(Color c) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return Color(l, l, l, c.a);
}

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

enum class TextAlign { Left, Center, Right };

// One flat item drawn over the camera passes: a rectangle (plain, or showing a texture or a render
// target) or a block of text. Coordinates are pixels of the target with the origin at the top-left
// and y growing downwards (as layouts are written). Items draw in list order, later ones on top.
struct Item2D {
    enum class Kind { Rect, Text };
    Kind kind = Kind::Rect;
    // Rect: the area. Text: the block; (x, y) is its top-left, the width the box lines are aligned
    // and fitted in (0: no box, lines start at x; a line wider than the box is narrowed into it), the
    // height the block's (0: not known; drawing does not use it).
    Rect rect;
    Color color = Color::white();  // tints the texture; the text colour
    // Rect only: a picture shown over the area (texture wins when both are set); none = plain colour.
    std::shared_ptr<const Texture2D> texture;
    std::shared_ptr<const RenderTarget> target;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the picture, 0..1 from its bottom-left
    // Rect only: the picture (after its tint) is drawn in shades of grey, by the brightness of each texel.
    bool grayscale = false;
    // Text only: UTF-8, "\n" breaks lines; the size is pixels per em, lines are lineHeight ems apart.
    std::string text;
    float fontSize = 16.0f;
    float lineHeight = 1.2f;
    TextAlign align = TextAlign::Left;
    // Pixels outside this rectangle are not drawn; a width or height of 0 or less: no clipping.
    Rect clip;
    // Pixels inside each clip edge over which the item fades out towards that edge (soft clipping);
    // zero: a hard edge.
    float clipSoftX = 0.0f, clipSoftY = 0.0f;
    // A texture-mask clip: each pixel is drawn by this picture's alpha as well. The pixel centre
    // (x, y) reads the mask at u = clipMaskU.x * x + clipMaskU.y * y + clipMaskU.z and v from clipMaskV
    // alike (0..1, v from the picture's bottom); where u or v is outside 0..1 nothing is drawn. The
    // mask's region also lies inside `clip`.
    std::shared_ptr<const Texture2D> clipMask;
    Vec3 clipMaskU, clipMaskV;

    bool clipped() const { return clip.width > 0.0f && clip.height > 0.0f; }
};

// A component that adds flat items to each frame's list (the widget toolkit's roots, debug panels).
// DrawList::build asks every active, enabled one in the world, lowest paintOrder first (ties: scene
// order), after the camera passes are made.
class Painter2D : public Script {
  public:
    int paintOrder = 0;
    // Drawn only where it is asked for by name (RenderTarget::render(camera, painter)), never on the
    // screen: a picture composed off screen (a share card) stays out of the frame.
    bool offScreen = false;
    virtual void paint2D(struct DrawList& list) const = 0;
};

struct DrawList {
    int targetWidth = 0;
    int targetHeight = 0;
    std::vector<CameraPass> passes;
    Lighting lighting;
    std::vector<Item2D> items2D;       // drawn after the passes, in order
    std::vector<std::string> overlay;  // lines of debug text, top left, over everything
    std::vector<DebugLine> lines;      // world-space segments over the camera passes (window only)

    // Appends a plain or textured rectangle / a text block and answers it for further settings. The
    // text is copied into room the list kept from its earlier frames when it has some.
    Item2D& addRect(Rect area, Color color, std::shared_ptr<const Texture2D> texture = nullptr);
    Item2D& addText(std::string_view text, float x, float y, float fontSize, Color color);

    int itemCount() const;
    // The pass's items drawn by that renderer's node name; for tests and tools.
    const DrawItem* find(int pass, const std::string& nodeName) const;

    // The list of the world's current state for a target of that pixel size: every active camera
    // that has no target texture of its own, then the painters' flat items.
    static DrawList build(World& world, int targetWidth, int targetHeight);
    // The same, refilled in place: the passes' item lists, the flat items and their texts keep their
    // room from the frames before, so a list rebuilt every frame (PresentLink's) makes no heap block
    // once its screens have been drawn. What it holds afterwards equals a fresh build's.
    void rebuild(World& world, int targetWidth, int targetHeight);
    // One camera's pass alone (fitted to that size), for drawing into a render target; no flat items.
    static DrawList buildFor(World& world, Camera& camera, int targetWidth, int targetHeight);

  private:
    // Takes what this frame's passes and the render targets' draws since the last frame drew as every
    // renderer's visibility, then fires the changes (MeshRenderer::visibilityChanged).
    static void settleVisibility(const std::vector<MeshRenderer*>& found,
                                 std::vector<Ref<MeshRenderer>>& changed);
    // Empties the list for a new frame, keeping the room of what it held.
    void reset(int width, int height);
    // Texts of earlier frames' items, emptied, for the next ones to fill.
    std::vector<std::string> spareTexts_;
};

}  // namespace eng
