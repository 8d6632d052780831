#pragma once
// The moving backdrops of a celebration: the backdrop behind the 3D models (a turning root, a ring of
// stripes or particle emitters that can be flipped, particle speed, the brag celebration's curve), the
// circular cloner that builds that ring when it is created, and the glow and particle effect of the
// super mystery box, faded in and out over two seconds.
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {
class Material;
class MeshRenderer;
class ParticleEmitter;
}  // namespace eng

class CelebrationBackgroundHelper : public eng::Script {
  public:
    eng::Node* backgroundRoot = nullptr;
    eng::Node* celebrationCloner = nullptr;
    bool shouldRotate = false;
    eng::Curve _bragCelebrationAnimationCurve;

    static constexpr float ROTATION_SPEED = 45.0f;  // degrees per second about the root's own z axis

    bool visible() const;
    void visible(bool on);

    void Show(eng::Quat rotation, bool shouldAnimateStripes, bool shouldRotateBackground);
    void Hide();
    void InvertParticlesDirection(bool invert);
    void SetParticleAnimationSpeed(float speed);
    float GetBragCelebrationAnimationCurveValue(float pos) const;

    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class CelebrationCircularCloner : public eng::Script {
  public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    eng::Node* _targetObject = nullptr;
    int _copyCount = 4;
    bool _destroyOriginal = true;
    float _radius = 1;
    Axis _axis = Axis::Z;
    bool _alignToCloner = true;

    // The offset of copy `index` from the cloner's position, along the world axes, in the cloner's units
    // (its scale in the world times this is the offset in the world).
    eng::Vec3 CalcCenterOffset(int index) const;
    // The ring radius for a screen of that pixel size (a tall screen takes a tighter ring).
    static float RadiusForScreen(int width, int height);

    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class SuperMysteryBoxEffect : public eng::Script {
  public:
    static constexpr const char* GLOW_MATERIAL_COLOR_NAME = "_TintColor";
    static constexpr float GLOW_ANI_SPEED = 0.5f;

    std::vector<eng::ParticleEmitter*> particleSystems;
    std::vector<eng::MeshRenderer*> glowRenderers;

    void StartEffect();
    void StopEffect();
    void SetVisible(bool visible);

    float glowFactor() const { return _glowAniFactor; }
    bool glowShouldBeOn() const { return _glowShouldBeOn; }
    // cos(factor * pi + pi) * 0.5 + 0.5: 0 at factor 0, 1 at factor 1.
    static float Brightness(float factor);

    void start() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ApplyGlowFactor();

    float _glowAniFactor = 0;
    bool _glowShouldBeOn = false;
    bool _started = false;
    std::vector<eng::Color> _glowBaseColors;
    std::vector<eng::Material*> _glowMaterials;
};
