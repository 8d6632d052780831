/*
 * Draws worlds into a CPU-side pixel buffer by building a draw list and handing it to a software
 * presenter. The buffer is allocated lazily through pixels(), which clear() and the camera path
 * both go through before touching bytes. Clearing and successful draws raise the revision, so a
 * holder can compare it to notice new content.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Node.h"
#include "engine/present/DrawList.h"
#include "engine/present/SoftPresenter.h"
#include "engine/render/Camera.h"

namespace eng {

namespace {

constexpr int kMaxSide = 8192;

std::uint64_t nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

std::atomic<int> liveTargets{0};

}  // namespace

int RenderTarget::liveCount() {
    return liveTargets.load();
}

// A copy takes a fresh id but keeps the source's revision, and counts as one more live target
// because its destructor will subtract one.
RenderTarget::RenderTarget(const RenderTarget& o)
    : pixels_(o.pixels_), depthBits_(o.depthBits_), id_(nextId()), revision_(o.revision_) {
    ++liveTargets;
}

RenderTarget::~RenderTarget() {
    --liveTargets;
}

RenderTarget::RenderTarget(int width, int height, int depthBits) : depthBits_(depthBits), id_(nextId()) {
    ++liveTargets;
    pixels_.width = std::clamp(width, 1, kMaxSide);
    pixels_.height = std::clamp(height, 1, kMaxSide);
}

const codec::RgbaImage& RenderTarget::pixels() const {
    // The cast comes first so the product is computed in size_t rather than int.
    if (pixels_.rgba.empty()) pixels_.rgba.assign(static_cast<std::size_t>(width()) * height() * 4, 0);
    return pixels_;
}

Color32 RenderTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height() || !holdsPixels()) return {0, 0, 0, 0};
    // Rows are stored top first while y counts from the bottom: in a 4x3 target, pixel (1, 0) is
    // in row 2, at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &pixels_.rgba[(static_cast<std::size_t>(height() - 1 - y) * width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RenderTarget::clear(Color c) {
    const Color32 b = c;
    pixels();
    for (std::size_t i = 0; i < pixels_.rgba.size(); i += 4) {
        pixels_.rgba[i] = b.r, pixels_.rgba[i + 1] = b.g, pixels_.rgba[i + 2] = b.b,
        pixels_.rgba[i + 3] = b.a;
    }
    ++revision_;
}

bool RenderTarget::render(Camera& camera) {
    return render(camera, nullptr);
}

bool RenderTarget::render(Camera& camera, const Painter2D& painter) {
    return render(camera, &painter);
}

bool RenderTarget::render(Camera& camera, const Painter2D* painter) {
    if (!camera.hasNode()) return false;
    // Saved before the list is built for this target's size, and restored right after, so the
    // camera keeps its own pixel size.
    const float pw = camera.pixelWidth, ph = camera.pixelHeight;
    DrawList list = DrawList::buildFor(camera.world(), camera, width(), height());
    camera.pixelWidth = pw, camera.pixelHeight = ph;
    if (painter) painter->paint2D(list);
    SoftPresenter soft(width(), height());
    // The presenter starts from the held picture, whereas renderScreen starts from a new
    // presenter's image.
    soft.setImage(pixels());
    soft.present(list);
    pixels_ = soft.image();
    ++revision_;
    return true;
}

void RenderTarget::renderScreen(World& world) {
    SoftPresenter soft(width(), height());
    soft.present(DrawList::build(world, width(), height()));
    pixels_ = soft.image();
    ++revision_;
}

}  // namespace eng
