/*
 * Small visual scripts for scene objects, along with their registration by name. Most look up what
 * they need in awake or start and then either finish there or make a small change every frame.
 * Snow, clouds and mirrored decorations also react to events; their connections are held in
 * members, so a handler that captures the script does not outlive it. Some scripts write to
 * materials or meshes shared with other objects, while others first take a copy, and that
 * difference decides how far a change reaches.
 */
#include "run/environment/visuals/ShaderBehaviours.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Rng.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "framework/analytics/SDebug.h"
#include "framework/scene/HTransformUtil.h"
#include "run/control/Game.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/track/TrackObject.h"

// --- SnowEffect ---------------------------------------------------------------------------------

eng::Vec3 SnowEffect::Slerp(eng::Vec3 a, eng::Vec3 b, float t) {
    const float ma = a.magnitude(), mb = b.magnitude();
    // A vector of almost no length has no direction to turn, and dividing by its length would blow
    // up.
    if (ma < 1e-6f || mb < 1e-6f) return eng::Vec3::lerpUnclamped(a, b, t);
    const eng::Vec3 na = a / ma, nb = b / mb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    const float cosAngle = eng::mathf::clamp(eng::Vec3::dot(na, nb), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    const float sinAngle = std::sin(angle);
    if (sinAngle < 1e-5f) return eng::Vec3::lerpUnclamped(a, b, t);
    // Halfway from (1, 0, 0) to (0, 2, 0) the angle is 90 degrees and both weights are about
    // 0.707, giving a unit diagonal that is then scaled to length 1.5.
    const eng::Vec3 dir =
        na * (std::sin((1.0f - t) * angle) / sinAngle) + nb * (std::sin(t * angle) / sinAngle);
    return dir * eng::mathf::lerpUnclamped(ma, mb, t);
}

void SnowEffect::start() {
    if (Game* game = Game::Instance()) {
        // Hide also disables this component, but the connections stay, so the menu event can still
        // bring the snow back.
        _intro = game->OnIntroRun.subscribeScoped([this] { Hide(); });
        _menu = game->OnStageMenuSequence.subscribeScoped([this] { Show(); });
    }
}

void SnowEffect::SetShown(bool on) {
    if (auto* emitter = node().get<eng::ParticleEmitter>()) emitter->setEnabled(on);
    if (particleRenderer) particleRenderer->setEnabled(on);
    setEnabled(on);
}

void SnowEffect::update() {
    const eng::Vec3 tilt = eng::Input::acceleration();
    // The y part is fixed at -1, so the snow keeps falling however the phone is held. The factor
    // reaches 1 at frames of 10 ms or longer, which then take the tilt at once; a 5 ms frame goes
    // half the way.
    currentAccel = Slerp(currentAccel, {tilt.x, -1.0f, tilt.z}, std::min(eng::Time::delta() * 100.0f, 1.0f));
    if (particleAnimator) particleAnimator->force = currentAccel * 0.3f;
}

void SnowEffect::remapReferences(const eng::CloneMap& map) {
    particleAnimator = map.map(particleAnimator.get());
    particleRenderer = map.map(particleRenderer.get());
}

// --- Clouds -------------------------------------------------------------------------------------

void Clouds::start() {
    eng::Node* prefab = cloudPrefabNode.get();
    if (!prefab && !cloudPrefab.empty()) prefab = NORVAK::Velmor::Routes::RoutePrefabs::Load(cloudPrefab);
    if (!prefab) return;  // the loader has logged a bad path
    // A count of zero or less skips the loop, and with it the division by numberOfClouds.
    for (int i = 0; i < numberOfClouds; ++i) {
        eng::Node& cloud = world().clone(*prefab, nullptr, true);
        cloud.activate(true);  // template nodes are kept switched off
        const float angle = eng::Rng::global().range(-45.0f, 45.0f);
        // With the default values the clouds stand 170 apart in z, from 0 to 1530.
        const eng::Vec3 along =
            eng::Vec3::up() * cloudDistance +
            eng::Vec3::forward() * (static_cast<float>(i) * skyLength / static_cast<float>(numberOfClouds));
        // The rotation turns the position, not the cloud: z stays the same, while a roll of 45
        // degrees moves a cloud from 200 straight up to about 141 up and 141 sideways.
        cloud.xform().setPosition(eng::Quat::euler(0.0f, 0.0f, angle) * along);
        cloud.xform().setLocalScale(eng::Vec3::one() * cloudSize);
        _instances.emplace_back(&cloud);
    }
}

// --- Cloud --------------------------------------------------------------------------------------

void Cloud::awake() {
    if (eng::Camera* cam = eng::Camera::main(world())) cameraTransform = &cam->node().xform();
    // The connection is independent of the enabled state, so a cloud that switched itself off can
    // still hear that it is visible again.
    if (eng::MeshRenderer* r = node().get<eng::MeshRenderer>())
        _visibility = r->visibilityChanged().subscribeScoped(
            [this](bool visible) { visible ? OnBecameVisible() : OnBecameInvisible(); });
}

void Cloud::update() {
    if (cameraTransform) node().xform().setRotation(cameraTransform->rotation());
}

// --- ScrollUV -----------------------------------------------------------------------------------

void ScrollUV::awake() {
    _renderer = node().get<eng::MeshRenderer>();
    // Scrolling a shared material would move every object that uses it.
    if (_renderer) _material = &_renderer->material();
}

void ScrollUV::update() {
    if (!_renderer || !_material) return;
    eng::Vec2 o = _material->textureOffset + _uvSpeed * eng::Time::delta();
    // Taking off a whole unit keeps the offset small without a visible jump in a repeating
    // texture: 0.95 plus a step of 0.1 gives 1.05, which becomes 0.05.
    for (float* c : {&o.x, &o.y}) {
        if (*c < -1.0f) *c += 1.0f;
        if (*c > 1.0f) *c -= 1.0f;
    }
    _material->textureOffset = o;
}

// --- Distort ------------------------------------------------------------------------------------

void Distort::awake() {
    for (const auto& m : materials)
        if (m)
            std::const_pointer_cast<eng::Material>(m)->setVector(
                "_Distort", {distortion.x / 100.0f, distortion.y / 100.0f, distortion.z / 100.0f, 0.0f});
}

// --- Mirror -------------------------------------------------------------------------------------

void Mirror::awake() {
    // Adds a track object where the node has none, so there is always one to subscribe to.
    trackObject = &node().getOrAdd<TrackObject>();
    _activate = trackObject->SubscribeActivate([this] { OnActivate(); });
    children.clear();
    // The list is taken once, so children added later are not mirrored. Deeper descendants move
    // along with their parents.
    for (int i = 0; i < node().childCount(); ++i) children.emplace_back(node().child(i));
}

void Mirror::OnActivate() {
    // A draw of 0 gives -1 and a draw of 1 gives 1. One sign serves all children, so they keep
    // their arrangement relative to each other.
    const float sign = static_cast<float>(2 * eng::Rng::global().range(0, 2) - 1);
    for (const auto& c : children)
        if (eng::Node* n = c.get()) {
            eng::Vec3 p = n->xform().localPosition();
            p.x *= sign;
            n->xform().setLocalPosition(p);
        }
}

// --- UVAnim -------------------------------------------------------------------------------------

void UVAnim::update() {
    const float dt = eng::Time::delta();
    // Advanced once per frame outside the loop, so all the materials share the same offset.
    mOffset.x += mX_Speed * dt;
    mOffset.y += mY_Speed * dt;
    for (std::size_t i = 0; i < mUV_Mats.size(); ++i) {
        if (!mUV_Mats[i]) {
            // A null entry is reported on every frame and skipped, so the materials after it still
            // move.
            eng::Log::error("mUV_Mats [i] is null : " + node().name());
            continue;
        }
        std::const_pointer_cast<eng::Material>(mUV_Mats[i])->textureOffset = mOffset;
    }
}

// --- OffsetAnimation ----------------------------------------------------------------------------

void OffsetAnimation::start() {
    // An authored animator is left as it is.
    if (animator) return;
    animator = node().get<eng::StateMachine>();
    // A random start keeps objects with the same animation from moving in step.
    if (animator) animator->setFloat("offset", eng::Rng::global().range(0.0f, 1.0f));
}

// --- HReplaceMaterial ---------------------------------------------------------------------------

void HReplaceMaterial::awake() {
    // A renderer linked beforehand wins over the one on this node.
    if (!_renderer) _renderer = node().get<eng::MeshRenderer>();
    // The copy keeps later changes made through this renderer away from the loaded material.
    if (_renderer && _material) _renderer->setSharedMaterial(std::make_shared<eng::Material>(*_material));
}

// --- FlagShaderTexcoordSetter -------------------------------------------------------------------

namespace NORVAK::Common::Templates {

void FlagShaderTexcoordSetter::start() {
    auto* renderer = node().get<eng::MeshRenderer>();
    const std::string where = HTransformUtil::GetPath(node(), nullptr);
    if (!renderer) {
        SDebug::LogError("FlagShaderTexcoordSetter missing MeshFilter on " + where, &node());
        return;
    }
    const eng::Mesh* drawn = renderer->drawnMesh();
    if (!drawn) {
        SDebug::LogError("FlagShaderTexcoordSetter missing a mesh on " + where, &node());
        return;
    }
    std::vector<eng::Vec2> uv2;
    uv2.reserve(drawn->vertices().size());
    // One entry per vertex in the same order, since texture coordinates are matched to vertices by
    // index.
    for (const eng::Vec3& v : drawn->vertices()) uv2.push_back({v.y, v.z});
    if (renderer->sharedMesh) {
        // The run-time mesh is shared by every flag made from it, as they all wave alike.
        std::const_pointer_cast<eng::Mesh>(renderer->sharedMesh)->setUV2(std::move(uv2));
    } else {
        // A built-in mesh serves the whole engine: the flag gets its own copy.
        auto copy = std::make_shared<eng::Mesh>(*drawn);
        copy->setUV2(std::move(uv2));
        renderer->setMesh(std::move(copy));
    }
}

}  // namespace NORVAK::Common::Templates

// --- registration -------------------------------------------------------------------------------

namespace NORVAK::Velmor::Visuals {

// Lists the settings of each script under its type name. State that a script finds for itself,
// such as the renderer in ScrollUV or the children in Mirror, is left out because awake fills it
// in.
void ShaderBehaviours::Register() {
    using eng::TypeRegistry;
    TypeRegistry::add<SnowEffect>(
        "SnowEffect", {ENG_FIELD(SnowEffect, particleAnimator), ENG_FIELD(SnowEffect, particleRenderer),
                       ENG_FIELD(SnowEffect, currentAccel)});
    TypeRegistry::add<Clouds>("Clouds", {ENG_FIELD(Clouds, skyLength), ENG_FIELD(Clouds, cloudDistance),
                                         ENG_FIELD(Clouds, numberOfClouds), ENG_FIELD(Clouds, cloudSize),
                                         ENG_FIELD(Clouds, cloudPrefab)});
    TypeRegistry::add<Cloud>("Cloud");
    TypeRegistry::add<ScrollUV>("ScrollUV", {ENG_FIELD(ScrollUV, _uvSpeed)});
    TypeRegistry::add<Distort>(
        "Distort", {ENG_FIELD(Distort, partLength), ENG_FIELD(Distort, smoothTime),
                    ENG_FIELD(Distort, materials), ENG_FIELD(Distort, distortion),
                    ENG_FIELD(Distort, nextPartZ), ENG_FIELD(Distort, day), ENG_FIELD(Distort, night)});
    TypeRegistry::add<NORVAK::Common::Templates::FlagShaderTexcoordSetter>("FlagShaderTexcoordSetter");
    TypeRegistry::add<Mirror>("Mirror");
    TypeRegistry::add<UVAnim>("UVAnim", {ENG_FIELD(UVAnim, mUV_Mats), ENG_FIELD(UVAnim, mX_Speed),
                                         ENG_FIELD(UVAnim, mY_Speed), ENG_FIELD(UVAnim, mOffset)});
    TypeRegistry::add<OffsetAnimation>("OffsetAnimation", {ENG_FIELD(OffsetAnimation, animator)});
    TypeRegistry::add<HReplaceMaterial>(
        "HReplaceMaterial", {ENG_FIELD(HReplaceMaterial, _renderer), ENG_FIELD(HReplaceMaterial, _material)});
}

}  // namespace NORVAK::Velmor::Visuals
