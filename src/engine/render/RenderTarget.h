#pragma once
// An off-screen picture a camera draws into (Camera::targetTexture). Drawing into it uses the software
// rasteriser, whatever shows the window, so what is read back is the same on every machine and in
// headless runs.
//
// Owned by whoever made it (cameras and widgets share it through shared_ptr); it holds its last
// drawn pixels until drawn again. Its pixels' room is taken when it is first drawn, cleared or read
// whole (pixels()): a target that is only made (a headless game's pictures) holds none.
#include <cstdint>

#include "engine/codec/Png.h"
#include "engine/math/Color.h"

namespace eng {

class Camera;
class Painter2D;
class World;

class RenderTarget {
  public:
    // Sizes below 1 become 1, above 8192 are clamped. Starts transparent black.
    RenderTarget(int width, int height, int depthBits = 24);
    RenderTarget(const RenderTarget& o);
    RenderTarget& operator=(const RenderTarget& o) = default;
    ~RenderTarget();

    // Render targets alive in the process now (made and not yet destroyed), so callers that make one
    // per picture can prove they let them go.
    static int liveCount();

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    int depthBits() const { return depthBits_; }
    std::uint64_t id() const { return id_; }
    // Raised each time something is drawn into it.
    std::uint64_t revision() const { return revision_; }

    // Bottom-left origin; transparent black outside.
    Color32 pixel(int x, int y) const;
    void clear(Color c);

    // Draws one camera's view of its world into this target (the camera's own target does not matter;
    // its pixel size is put back afterwards). False, nothing drawn, for a camera that is not on a node
    // (it has no world to look at).
    bool render(Camera& camera);
    // The same, then the painter's flat items over it (a widget tree composed for this picture, laid
    // out as if this target were the screen); the painter is drawn whether or not it is offScreen.
    bool render(Camera& camera, const Painter2D& painter);
    // Draws the world as the screen shows it (every active camera without a target of its own) at
    // this target's size: a screen capture.
    void renderScreen(World& world);

    // Top row first; width * height * 4 bytes (transparent black where nothing was drawn).
    const codec::RgbaImage& pixels() const;
    // Whether its pixels' room is taken yet (see above).
    bool holdsPixels() const { return !pixels_.rgba.empty(); }

  private:
    bool render(Camera& camera, const Painter2D* painter);

    // Sized at construction; its bytes are made at the first need (pixels() is const to its readers).
    mutable codec::RgbaImage pixels_;
    int depthBits_;
    std::uint64_t id_;
    std::uint64_t revision_ = 0;
};

}  // namespace eng
