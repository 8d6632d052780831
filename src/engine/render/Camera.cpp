/*
 * Cameras enter one list shared by all worlds in onEnable and leave it in onDisable or on
 * destruction; allCameras and main filter that list by world and order it with drawsBefore. The
 * conversions between world, viewport and screen points build on eyePosition, eyeRotation and
 * halfExtent, with +z pointing ahead of the camera. Screen points also depend on the pixel size
 * that fitTo sets, so it has to run when the target's size changes. registerType describes the
 * fields that can be read from JSON.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTarget.h"

namespace eng {

namespace {
// The cameras between their onEnable and onDisable, of every world. Asked every frame (the main
// camera, the cameras to draw): a walk of the whole tree with a cast per script would cost more than
// the rest of the frame.
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}

// Does nothing for a camera that is not listed, so every caller may use it unconditionally.
void forget(Camera* c) {
    std::vector<Camera*>& list = enabledCameras();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

// Lower depth comes first; the id settles ties, which keeps the order the same from frame to frame
// although std::sort is not stable.
bool drawsBefore(const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->id() < b->id();
}
}  // namespace

Camera::Camera() {
    registerType();
}

Camera::~Camera() {
    // Covers a camera destroyed while still enabled, which would otherwise leave a dangling
    // pointer in the list.
    forget(this);
}

void Camera::onEnable() {
    // Removing first keeps a repeated onEnable from listing the camera twice.
    forget(this);
    enabledCameras().push_back(this);
}

void Camera::onDisable() {
    forget(this);
}

Vec3 Camera::eyePosition() const {
    // Without a node the camera's own position and rotation stand in, so the view math works on a
    // detached camera too.
    return hasNode() ? node().xform().position() : position;
}
Quat Camera::eyeRotation() const {
    return hasNode() ? node().xform().rotation() : rotation;
}

namespace {

// Half the view's height and width at a distance in front of the camera.
Vec2 halfExtent(const Camera& c, float z) {
    // fieldOfView is the full vertical angle in degrees: 60 at distance 10 gives tan(30°) * 10 =
    // 5.77 for half the height, and 8.66 for half the width at aspect 1.5. An orthographic view is
    // the same size at every distance.
    const float halfH =
        c.orthographic ? c.orthographicSize : mathf::tan(c.fieldOfView * 0.5f * mathf::Deg2Rad) * z;
    return {halfH * c.aspect(), halfH};
}

}  // namespace

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    const Vec2 half = halfExtent(*this, v.z);
    // Viewport 0..1 becomes -1..1 around the centre: with a 90 degree view, aspect 1 and z 10, (1,
    // 0.5) lands at local (10, 0, 10).
    const Vec3 local{(v.x * 2.0f - 1.0f) * half.x, (v.y * 2.0f - 1.0f) * half.y, v.z};
    return eyePosition() + eyeRotation() * local;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 local = eyeRotation().inverse() * (world - eyePosition());
    // In perspective the half extent is zero at the eye's plane and would be divided by below.
    // Points behind the eye still get a result, mirrored and with negative z, so callers must
    // check z: for a 90 degree view at aspect 1, local (5, 0, -10) gives x 0.25 where (5, 0, 10)
    // gives 0.75.
    if (!orthographic && local.z == 0.0f) return Vec3{0.0f, 0.0f, 0.0f};
    const Vec2 half = halfExtent(*this, local.z);
    return Vec3{(local.x / half.x + 1.0f) * 0.5f, (local.y / half.y + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    return viewportToWorldPoint({s.x / pixelWidth, s.y / pixelHeight, s.z});
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 v = worldToViewportPoint(world);
    return {v.x * pixelWidth, v.y * pixelHeight, v.z};
}

Mat4 Camera::worldToCameraMatrix() const {
    const Quat inv = eyeRotation().inverse();
    // Undoes the camera's placement in reverse, moving first and rotating second. An unrotated
    // camera at (0, 0, -10) sees the world origin at (0, 0, 10).
    return Mat4::rotate(inv) * Mat4::translate(-eyePosition());
}

Mat4 Camera::projectionMatrix() const {
    if (!orthographic) return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
    // orthographicSize is half the height: 5 at aspect 1.5 spans -7.5..7.5 by -5..5.
    const float h = orthographicSize, w = h * aspect();
    return Mat4::ortho(-w, w, -h, h, nearClip, farClip);
}

bool Camera::drawsLayer(int layer) const {
    // The range test must come before the shift, which is undefined for a negative or too large
    // count.
    return layer >= 0 && layer < kLayerCount && (cullingMask >> layer) & 1u;
}

float Camera::cullDistance(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layerCullDistances.size()) return farClip;
    const float d = layerCullDistances[static_cast<std::size_t>(layer)];
    // Zero or less means no limit of its own, and no layer reaches past farClip: with farClip 100,
    // entries 30, 0 and 250 give 30, 100 and 100.
    return d > 0.0f ? std::min(d, farClip) : farClip;
}

void Camera::fitTo(int targetWidth, int targetHeight) {
    // rect holds fractions of the target, so width 0.5 of 1280 is 640 pixels. The minimum of 1
    // keeps screenToWorldPoint from dividing by zero.
    pixelWidth = std::max(1.0f, rect.width * static_cast<float>(targetWidth));
    pixelHeight = std::max(1.0f, rect.height * static_cast<float>(targetHeight));
}

bool Camera::render() {
    if (!targetTexture || !hasNode()) return false;
    const bool drawn = targetTexture->render(*this);
    fitTo(targetTexture->width(), targetTexture->height());  // screen points map onto the target
    return drawn;
}

std::vector<Camera*> Camera::allCameras(World& world) {
    std::vector<Camera*> out;
    allCameras(world, out);
    return out;
}

void Camera::allCameras(World& world, std::vector<Camera*>& out) {
    // clear keeps the capacity, so a caller passing the same vector each frame seldom allocates.
    out.clear();
    for (Camera* c : enabledCameras())
        if (c->isActiveAndEnabled() && c->hasNode() && &c->world() == &world) out.push_back(c);
    std::sort(out.begin(), out.end(), drawsBefore);
}

Camera* Camera::main(World& world) {
    Camera* best = nullptr;
    // One pass finds the tagged camera that allCameras would list first, without sorting; null
    // when the world has none.
    for (Camera* c : enabledCameras())
        if (c->isActiveAndEnabled() && c->hasNode() && &c->world() == &world &&
            c->node().compareTag("MainCamera") && (best == nullptr || drawsBefore(c, best)))
            best = c;
    return best;
}

void Camera::registerType() {
    static bool done = false;
    if (done) return;
    // Set before registering, so a nested call returns at once.
    done = true;
    TypeRegistry::addEnum<CameraClear>("CameraClear", {{"SolidColor", CameraClear::SolidColor},
                                                       {"Depth", CameraClear::Depth},
                                                       {"Nothing", CameraClear::Nothing}});
    // Values are read into a local array first, so malformed JSON leaves the old rect untouched.
    // The second function applies the same test without needing a camera.
    FieldInfo rectField{"rect",
                        [](Script& s, const nlohmann::json& j, RefResolver&) {
                            float v[4];
                            if (!readFloats(j, v, 4)) return false;
                            static_cast<Camera&>(s).rect = Rect{v[0], v[1], v[2], v[3]};
                            return true;
                        },
                        [](const nlohmann::json& j) {
                            float v[4];
                            return readFloats(j, v, 4);
                        }};
    FieldInfo cullField{"layerCullDistances",
                        [](Script& s, const nlohmann::json& j, RefResolver& r) {
                            std::vector<float> d;
                            if (!FieldCodec<std::vector<float>>::read(j, d, r) || d.size() > kLayerCount)
                                return false;
                            // A short list is padded with zeros, which cullDistance reads as
                            // farClip; a list longer than kLayerCount is refused.
                            d.resize(kLayerCount, 0.0f);
                            static_cast<Camera&>(s).layerCullDistances = std::move(d);
                            return true;
                        },
                        [](const nlohmann::json& j) {
                            std::vector<float> d;
                            CheckOnlyResolver r;
                            return FieldCodec<std::vector<float>>::read(j, d, r) && d.size() <= kLayerCount;
                        }};
    TypeRegistry::add<Camera>(
        "Camera",
        {ENG_FIELD(Camera, orthographic), ENG_FIELD(Camera, fieldOfView), ENG_FIELD(Camera, orthographicSize),
         ENG_FIELD(Camera, nearClip), ENG_FIELD(Camera, farClip), ENG_FIELD(Camera, depth),
         ENG_FIELD(Camera, clearFlags), ENG_FIELD(Camera, backgroundColor), ENG_FIELD(Camera, cullingMask),
         ENG_FIELD(Camera, fogged), std::move(cullField), std::move(rectField)});
}

}  // namespace eng
