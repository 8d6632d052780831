/*
 * Drives the moving scenery of a celebration with three scripts that do not call each other. The
 * backdrop is set up by Show and then turned frame by frame in update while its flag is on. The
 * circular cloner does its work once, in awake, placing copies of one object evenly on a ring
 * around itself. The mystery box effect starts and stops its emitters at once, while its glow
 * follows gradually in update, always computed from base colours captured in start.
 */
#include "ui/celebration/CelebrationBackgrounds.h"

#include <algorithm>

#include "engine/core/CurveField.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"

// ---- backdrop ---------------------------------------------------------------------------------------

bool CelebrationBackgroundHelper::visible() const {
    // Reads the node's own flag only, so it can be true while an inactive parent keeps the
    // backdrop off the screen.
    return node().isActiveSelf();
}

void CelebrationBackgroundHelper::visible(bool on) {
    node().activate(on);
}

void CelebrationBackgroundHelper::Show(eng::Quat rotation, bool shouldAnimateStripes,
                                       bool shouldRotateBackground) {
    // Both activations are skipped when the node already has the wanted state, so showing a
    // visible backdrop again does not toggle it.
    if (!node().isActiveSelf()) node().activate(true);
    if (celebrationCloner && celebrationCloner->isActiveSelf() != shouldAnimateStripes)
        celebrationCloner->activate(shouldAnimateStripes);
    shouldRotate = shouldRotateBackground;
    // This is the starting pose; with shouldRotate set, update goes on turning from here.
    if (backgroundRoot) backgroundRoot->xform().setRotation(rotation);
    // Each Show puts the ring upright again, so a caller that wants it flipped must call
    // InvertParticlesDirection afterwards.
    InvertParticlesDirection(false);
}

void CelebrationBackgroundHelper::Hide() {
    node().activate(false);
}

void CelebrationBackgroundHelper::InvertParticlesDirection(bool invert) {
    if (!celebrationCloner) return;
    auto& x = celebrationCloner->xform();
    // Both poses are absolute, so repeating a call changes nothing. Flipped, the ring stands 120
    // units higher and is turned half round about z.
    x.setLocalPosition(invert ? eng::Vec3{0, 100, 0} : eng::Vec3{0, -20, 0});
    x.setLocalRotation(invert ? eng::Quat::euler(0, 0, 180) : eng::Quat::identity());
}

void CelebrationBackgroundHelper::SetParticleAnimationSpeed(float speed) {
    // Emitters are looked up at each call, so copies created at run time under this node can be
    // found too. Emitters added later keep their own speed until the next call.
    std::vector<eng::ParticleEmitter*> emitters;
    node().findAllInTree<eng::ParticleEmitter>(emitters);
    for (eng::ParticleEmitter* e : emitters) e->simulationSpeed = speed;
}

float CelebrationBackgroundHelper::GetBragCelebrationAnimationCurveValue(float pos) const {
    return _bragCelebrationAnimationCurve.evaluate(pos);
}

void CelebrationBackgroundHelper::update() {
    // Scaling by the frame time keeps the pace independent of the frame rate: a 0.02 s frame turns
    // 0.9 degrees, and a full turn takes 8 seconds.
    if (shouldRotate && backgroundRoot)
        backgroundRoot->xform().rotate({0, 0, ROTATION_SPEED * eng::Time::delta()});
}

void CelebrationBackgroundHelper::remapReferences(const eng::CloneMap& map) {
    backgroundRoot = map.map(backgroundRoot);
    celebrationCloner = map.map(celebrationCloner);
}

void CelebrationBackgroundHelper::registerType() {
    eng::TypeRegistry::add<CelebrationBackgroundHelper>(
        "CelebrationBackgroundHelper",
        {ENG_FIELD(CelebrationBackgroundHelper, backgroundRoot),
         ENG_FIELD(CelebrationBackgroundHelper, celebrationCloner),
         ENG_FIELD(CelebrationBackgroundHelper, shouldRotate),
         ENG_FIELD(CelebrationBackgroundHelper, _bragCelebrationAnimationCurve)});
}

// ---- circular cloner --------------------------------------------------------------------------------

float CelebrationCircularCloner::RadiusForScreen(int width, int height) {
    // The casts avoid integer division. A 1080 by 2160 screen gives 2.0 and takes the tighter
    // ring; 1080 by 1920 gives about 1.78 and takes the wider one, as does a width of 0.
    if (width > 0 && static_cast<float>(height) / static_cast<float>(width) > 1.99f) return 1.2f;
    return 1.45f;
}

// Spaces the copies evenly over a full circle in the plane at right angles to the chosen axis.
// With 4 copies, radius 1.2 and axis Z, index 1 stands at 90 degrees, about (0, 1.2, 0). The copy
// count must not be 0, which awake ensures before calling.
eng::Vec3 CelebrationCircularCloner::CalcCenterOffset(int index) const {
    const float angle = static_cast<float>(index) * 2.0f * eng::mathf::PI / static_cast<float>(_copyCount);
    const float c = _radius * eng::mathf::cos(angle), s = _radius * eng::mathf::sin(angle);
    switch (_axis) {
        case Axis::X:
            return {0, c, s};
        case Axis::Y:
            return {c, 0, s};
        case Axis::Z:
            break;
    }
    return {c, s, 0};
}

void CelebrationCircularCloner::awake() {
    // The screen decides the radius here, overriding any value the layout gave the field.
    _radius = RadiusForScreen(eng::Screen::width(), eng::Screen::height());
    // On this early return the original object stays in place, even with _destroyOriginal set.
    if (!_targetObject || _copyCount < 1) return;
    const eng::Vec3 centre = node().xform().position();
    const eng::Quat baseRotation = _targetObject->xform().rotation();
    const eng::Vec3 up = node().xform().up();
    const eng::Vec3 scale = _targetObject->xform().localScale();
    // The ring is measured in the cloner's own units (world units at scale 1): the celebration's stage
    // is laid out in the interface's units, hundreds to one of a model's.
    const eng::Vec3 units = node().xform().lossyScale();
    for (int i = 0; i < _copyCount; ++i) {
        // The offset is scaled per component: at radius 1.45 and a cloner scale of 100, a copy
        // stands 145 world units from the centre.
        const eng::Vec3 position = centre + eng::Vec3::scale(CalcCenterOffset(i), units);
        // Aligned copies each get a rotation of their own from their direction to the centre; the
        // others share the original's.
        const eng::Quat rotation =
            _alignToCloner ? eng::Quat::lookRotation(up, centre - position) : baseRotation;
        eng::Node& copy = world().clone(*_targetObject, position, rotation, &node());
        copy.xform().setLocalScale(scale);
    }
    // The original may go only after the loop, since every copy is cloned from it. The pointer is
    // cleared so that nothing reaches the destroyed node.
    if (_destroyOriginal) {
        world().destroy(*_targetObject);
        _targetObject = nullptr;
    }
}

void CelebrationCircularCloner::remapReferences(const eng::CloneMap& map) {
    _targetObject = map.map(_targetObject);
}

void CelebrationCircularCloner::registerType() {
    eng::TypeRegistry::addEnum<Axis>("CelebrationCircularCloner.Axis",
                                     {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
    eng::TypeRegistry::add<CelebrationCircularCloner>(
        "CelebrationCircularCloner",
        {ENG_FIELD(CelebrationCircularCloner, _targetObject),
         ENG_FIELD(CelebrationCircularCloner, _copyCount),
         ENG_FIELD(CelebrationCircularCloner, _destroyOriginal),
         ENG_FIELD(CelebrationCircularCloner, _radius), ENG_FIELD(CelebrationCircularCloner, _axis),
         ENG_FIELD(CelebrationCircularCloner, _alignToCloner)});
}

// ---- super mystery box glow -------------------------------------------------------------------------

float SuperMysteryBoxEffect::Brightness(float factor) {
    // Half a cosine wave eases the fade at both ends: factor 0.25 gives about 0.15, 0.5 gives 0.5
    // and 0.75 gives about 0.85.
    return eng::mathf::cos(factor * eng::mathf::PI + eng::mathf::PI) * 0.5f + 0.5f;
}

void SuperMysteryBoxEffect::start() {
    // Update may have run this already. A second pass would capture the dimmed colours as the base
    // and lose the real ones.
    if (_started) return;
    _started = true;
    for (eng::ParticleEmitter* p : particleSystems)
        if (p) {
            p->playOnAwake = false;
            // If StartEffect came before this first run, its emitters are left playing.
            if (!_glowShouldBeOn) p->stop();
        }
    _glowMaterials.clear();
    _glowBaseColors.clear();
    for (eng::MeshRenderer* r : glowRenderers) {
        if (!r) continue;
        eng::Material& m = r->material();
        // Both lists grow together, so one index finds a material and its base colour; missing
        // renderers are skipped in both.
        _glowMaterials.push_back(&m);
        _glowBaseColors.push_back(m.getColor(GLOW_MATERIAL_COLOR_NAME, m.color));
    }
    // Puts the glow at its current factor straight away; at the initial 0 it is black with zero
    // alpha.
    ApplyGlowFactor();
}

// Always scales the captured base, never the colour now on the material, so repeated calls do not
// darken it step by step.
void SuperMysteryBoxEffect::ApplyGlowFactor() {
    const float b = Brightness(_glowAniFactor);
    for (std::size_t i = 0; i < _glowMaterials.size(); ++i) {
        const eng::Color& base = _glowBaseColors[i];
        const eng::Color c{base.r * b, base.g * b, base.b * b, base.a * b};
        _glowMaterials[i]->setColor(GLOW_MATERIAL_COLOR_NAME, c);
        // The renderers draw their main colour: it follows the tint.
        _glowMaterials[i]->color = c;
    }
}

void SuperMysteryBoxEffect::update() {
    if (!_started) start();
    // The factor moves by 0.5 per second and is clamped at 0 and 1. A fade reversed midway
    // continues from where it stands: switched off at 0.6, it needs 1.2 seconds to go dark.
    const float step = GLOW_ANI_SPEED * eng::Time::delta();
    if (_glowShouldBeOn && _glowAniFactor < 1)
        _glowAniFactor = std::min(1.0f, _glowAniFactor + step);
    else if (!_glowShouldBeOn && _glowAniFactor > 0)
        _glowAniFactor = std::max(0.0f, _glowAniFactor - step);
    else
        return;
    // Reached only when the factor has moved, so a glow at rest writes nothing to its materials.
    ApplyGlowFactor();
}

void SuperMysteryBoxEffect::StartEffect() {
    _glowShouldBeOn = true;
    for (eng::ParticleEmitter* p : particleSystems)
        if (p) p->play();
}

// The factor is left alone here, so the glow fades out over the following updates instead of
// vanishing.
void SuperMysteryBoxEffect::StopEffect() {
    _glowShouldBeOn = false;
    for (eng::ParticleEmitter* p : particleSystems)
        if (p) p->stop();
}

// Changes only the node's activation; the glow's target and its factor stay as they were.
void SuperMysteryBoxEffect::SetVisible(bool visible) {
    node().activate(visible);
}

void SuperMysteryBoxEffect::remapReferences(const eng::CloneMap& map) {
    // The loop variable is a reference to the pointer itself, so the mapped value is stored back
    // into the list.
    for (auto*& p : particleSystems) p = map.map(p);
    for (auto*& r : glowRenderers) r = map.map(r);
}

void SuperMysteryBoxEffect::registerType() {
    eng::TypeRegistry::add<SuperMysteryBoxEffect>(
        "SuperMysteryBoxEffect",
        {ENG_FIELD(SuperMysteryBoxEffect, particleSystems), ENG_FIELD(SuperMysteryBoxEffect, glowRenderers)});
}
