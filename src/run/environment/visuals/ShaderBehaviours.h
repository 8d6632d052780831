#pragma once
// Finishing touches that scene objects carry: scrolling and offset textures, a flag mesh's second
// texture coordinates, billboard clouds, snow that leans with the phone's tilt, random mirroring of
// chunk decorations and material copies. Each works on its own object, set up when it wakes or starts
// and, for some, updated every frame on the engine's frame time; random numbers are the engine's.
//
// Ownership: scripts on their nodes. Links to other scripts and nodes are weak handles; materials
// given by path are the shared loaded ones (Distort and UVAnim change them for every user, as meant).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/StateMachine.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleAnimator.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class TrackObject;
class Game;

// Hidden during the intro run, shown again with the menu; the snow's force follows the tilt.
class SnowEffect : public eng::Script {
  public:
    SnowEffect() = default;
    SnowEffect(const SnowEffect& o)
        : eng::Script(o),
          particleAnimator(o.particleAnimator),
          particleRenderer(o.particleRenderer),
          currentAccel(o.currentAccel) {}

    eng::Ref<eng::ParticleAnimator> particleAnimator;
    eng::Ref<eng::ParticleRenderer> particleRenderer;
    eng::Vec3 currentAccel{0, -1, 0};

    void start() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    // Switches the emitter, the particle renderer and this component off (Hide) or on (Show).
    void Hide() { SetShown(false); }
    void Show() { SetShown(true); }

    // Spherical interpolation of vectors: the direction turns by t of the angle between them, the
    // length goes linearly. Parallel, opposite or zero vectors interpolate linearly.
    static eng::Vec3 Slerp(eng::Vec3 a, eng::Vec3 b, float t);

  private:
    void SetShown(bool on);
    eng::ScopedConnection _intro, _menu;
};

// Places numberOfClouds instances along the sky at start, each rolled by a random angle about z.
class Clouds : public eng::Script {
  public:
    float skyLength = 1700;
    float cloudDistance = 200;
    int numberOfClouds = 10;
    float cloudSize = 50;
    std::string cloudPrefab;              // template path (content)
    eng::Ref<eng::Node> cloudPrefabNode;  // or a live template node (code); wins over the path

    void start() override;
    const std::vector<eng::Ref<eng::Node>>& Instances() const { return _instances; }

  private:
    std::vector<eng::Ref<eng::Node>> _instances;
};

// A billboard: while switched on it turns with the main camera. Its renderer's visibility switches it:
// OnBecameVisible / OnBecameInvisible (operations by name, for whoever reports visibility).
class Cloud : public eng::Script {
  public:
    Cloud() = default;
    Cloud(const Cloud& o) : eng::Script(o) {}

    eng::Xform* cameraTransform = nullptr;  // the main camera's, which lives with the scene

    // Also hears its renderer's visibility: shown, the cloud switches itself on; hidden, off.
    void awake() override;
    void update() override;
    void OnBecameVisible() { setEnabled(true); }
    void OnBecameInvisible() { setEnabled(false); }

  private:
    eng::ScopedConnection _visibility;
};

// Scrolls its own copy of the renderer's material; each offset component wraps back into [-1, 1].
class ScrollUV : public eng::Script {
  public:
    ScrollUV() = default;
    ScrollUV(const ScrollUV& o) : eng::Script(o), _uvSpeed(o._uvSpeed) {}

    eng::Vec2 _uvSpeed = eng::Vec2::zero();
    eng::Ref<eng::MeshRenderer> _renderer;
    eng::Material* _material = nullptr;  // the renderer's own copy, owned by the renderer

    void awake() override;
    void update() override;
};

// Sets the world shaders' distortion on its materials when it wakes. The day and night settings,
// the part length and smoothing are carried for content but not read.
class Distort : public eng::Script {
  public:
    struct EnviromentSettings {
        eng::Color backgroundColor;
        eng::Color materialColor = eng::Color::white();
        ENG_RECORD(EnviromentSettings, ENG_FIELD(EnviromentSettings, backgroundColor),
                   ENG_FIELD(EnviromentSettings, materialColor))
    };

    float partLength = 700;
    float smoothTime = 10;
    std::vector<std::shared_ptr<const eng::Material>> materials;
    eng::Vec3 distortion = eng::Vec3::zero();
    float nextPartZ = 0;
    EnviromentSettings day, night;

    void awake() override;
    void Reset() {}

    // Distorts alive in the process, made or copied and not yet deleted: none alive, no search of the
    // world for one can find any (the menu's return looks for one in every node).
    static int AliveCount() { return Alive::count; }

  private:
    struct Alive {
        Alive() { ++count; }
        Alive(const Alive&) { ++count; }
        Alive& operator=(const Alive&) { return *this; }
        ~Alive() { --count; }
        static inline int count = 0;
    };
    Alive alive_;
};

// Mirrors its direct children about x = 0 at random on every activation of its track object; the
// effect accumulates (a second mirroring restores the layout).
class Mirror : public eng::Script {
  public:
    Mirror() = default;
    Mirror(const Mirror& o) : eng::Script(o) {}

    std::vector<eng::Ref<eng::Node>> children;
    eng::Ref<TrackObject> trackObject;

    void awake() override;
    void OnActivate();

  private:
    eng::ScopedConnection _activate;
};

// Moves the main-texture offset of every listed material each frame, without wrapping.
class UVAnim : public eng::Script {
  public:
    std::vector<std::shared_ptr<const eng::Material>> mUV_Mats;
    float mX_Speed = 0;
    float mY_Speed = 0;
    eng::Vec2 mOffset = eng::Vec2::zero();

    void update() override;
};

// Starts its animator's "offset" parameter at a random value in [0, 1].
class OffsetAnimation : public eng::Script {
  public:
    eng::Ref<eng::StateMachine> animator;
    void start() override;
};

// Gives the renderer on its node a fresh copy of `_material` when it wakes.
class HReplaceMaterial : public eng::Script {
  public:
    eng::Ref<eng::MeshRenderer> _renderer;
    std::shared_ptr<const eng::Material> _material;
    void awake() override;
};

namespace NORVAK::Common::Templates {

// Writes (y, z) of every vertex into the mesh's second texture coordinates at start, for the flag
// shader's wave. Logs and does nothing without a renderer or a mesh.
class FlagShaderTexcoordSetter : public eng::Script {
  public:
    void start() override;
};

}  // namespace NORVAK::Common::Templates

namespace NORVAK::Velmor::Visuals {
struct ShaderBehaviours {
    static void Register();
};
}  // namespace NORVAK::Velmor::Visuals
