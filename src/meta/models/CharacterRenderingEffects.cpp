/*
 * Drives the effects around a runner: thruster bursts at the feet, jetpack and pogostick trails
 * with their clouds, score booster, dust, and the theme's own effects. Initialize must come first,
 * since it stores the character, camera and model that the later calls read. Switching a trail off
 * starts a fade that works on a stored TrailFade, and switching it on stops that fade and puts the
 * trail back in its stored home pose. References are tested before use, so an effect missing from
 * the template is skipped.
 */
#include "meta/models/CharacterRenderingEffects.h"

#include <array>
#include <utility>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "framework/values/pTween.h"
#include "meta/models/CharacterModel.h"
#include "run/character/Character.h"
#include "run/control/CharacterCamera.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/geometry/RoofedCulling.h"
#include "run/environment/visuals/ParticleBehaviours.h"
#include "run/environment/visuals/ThemeEffect.h"
#include "run/rendering/RunnerBoard.h"

using NORVAK::Velmor::Themes::Theme;

namespace {

// Null while there is no theme manager or no theme; callers ask again each time instead of keeping
// the pointer.
NORVAK::Velmor::Themes::Theme* CurrentTheme() {
    NORVAK::Velmor::Themes::ThemeManager* tm = NORVAK::Velmor::Themes::ThemeManager::Instance();
    return tm ? tm->Theme() : nullptr;
}

// The clip player is searched for from the renderer's own node; a null renderer gives null.
eng::ClipPlayer* PlayerOf(const eng::MeshRenderer* r) {
    return r ? r->node().findInTree<eng::ClipPlayer>(true) : nullptr;
}

// The thruster's "POOF" state, enabled at full weight for scrubbing.
void ReadyThruster(const eng::Ref<eng::ClipPlayer>& player) {
    if (eng::ClipPlayer* p = player.get())
        if (eng::ClipState* s = p->state(CharacterRenderingEffects::ThrusterClip)) {
            // Setting a time on the state shows nothing unless it is enabled and has weight, so
            // both are set before a burst scrubs it.
            s->setEnabled(true);
            s->setWeight(1);
        }
}

// Takes the time as a fraction of the clip, so the burst's length comes from thrusterPlayTime and
// not from the clip's own.
void SetThrusterTime(const eng::Ref<eng::ClipPlayer>& player, float t) {
    if (eng::ClipPlayer* p = player.get())
        if (eng::ClipState* s = p->state(CharacterRenderingEffects::ThrusterClip)) s->setNormalizedTime(t);
}

}  // namespace

CharacterRenderingEffects::CharacterRenderingEffects() = default;

// Copies only the registered fields. Runtime state such as the character, the model, trail homes,
// running fades and the dust instance starts fresh in a clone. A new registered field has to be
// added here and in registerType, and in remapReferences too if it is a reference.
CharacterRenderingEffects::CharacterRenderingEffects(const CharacterRenderingEffects& o)
    : eng::Script(o),
      leftJumpThruster(o.leftJumpThruster),
      rightJumpThruster(o.rightJumpThruster),
      thrusterPlayTime(o.thrusterPlayTime),
      _scoreBoosterRoot(o._scoreBoosterRoot),
      _scoreBoostAnimation(o._scoreBoostAnimation),
      _scoreBoostParticle(o._scoreBoostParticle),
      jetpackParticles(o.jetpackParticles),
      pogostickParticles(o.pogostickParticles),
      pogostickParticleCloud(o.pogostickParticleCloud),
      jetpackParticleCloudL(o.jetpackParticleCloudL),
      jetpackParticleCloudR(o.jetpackParticleCloudR),
      dustPrefab(o.dustPrefab) {}

CharacterRenderingEffects::~CharacterRenderingEffects() = default;

// After the copy constructor the references still name the original's objects; each is passed
// through the clone map here. thrusterPlayTime is a plain value and needs no mapping.
void CharacterRenderingEffects::remapReferences(const eng::CloneMap& m) {
    leftJumpThruster = m.map(leftJumpThruster.get());
    rightJumpThruster = m.map(rightJumpThruster.get());
    _scoreBoosterRoot = m.map(_scoreBoosterRoot.get());
    _scoreBoostAnimation = m.map(_scoreBoostAnimation.get());
    _scoreBoostParticle = m.map(_scoreBoostParticle.get());
    jetpackParticles = m.map(jetpackParticles.get());
    pogostickParticles = m.map(pogostickParticles.get());
    pogostickParticleCloud = m.map(pogostickParticleCloud.get());
    jetpackParticleCloudL = m.map(jetpackParticleCloudL.get());
    jetpackParticleCloudR = m.map(jetpackParticleCloudR.get());
    // The dust template usually sits inside the effects object; a copy uses its own.
    dustPrefab = m.map(dustPrefab.get());
}

void CharacterRenderingEffects::registerType() {
    // The template's clouds are follow components; a run may load it before the scenery registers them.
    if (!eng::TypeRegistry::find("ParticleFollow")) NORVAK::Velmor::Visuals::ParticleBehaviours::Register();
    using T = CharacterRenderingEffects;
    // The fields listed here are the same ones the copy constructor carries over.
    eng::TypeRegistry::add<T>(
        "CharacterRenderingEffects",
        {ENG_FIELD(T, leftJumpThruster), ENG_FIELD(T, rightJumpThruster), ENG_FIELD(T, thrusterPlayTime),
         ENG_FIELD(T, _scoreBoosterRoot), ENG_FIELD(T, _scoreBoostAnimation),
         ENG_FIELD(T, _scoreBoostParticle), ENG_FIELD(T, jetpackParticles), ENG_FIELD(T, pogostickParticles),
         ENG_FIELD(T, pogostickParticleCloud), ENG_FIELD(T, jetpackParticleCloudL),
         ENG_FIELD(T, jetpackParticleCloudR), ENG_FIELD(T, dustPrefab)});
}

void CharacterRenderingEffects::awake() {
    // Created whatever the theme says, because update() uses the pointer without a null check.
    _environmentCulling = std::make_unique<NORVAK::Velmor::Visuals::RoofedCulling>();
    if (Theme* theme = CurrentTheme(); theme && theme->_roofedCullingEnabled)
        _environmentCulling->Initialize();
}

// The order matters: SetupScoorboosterFX reads _character, and the trail homes are taken before
// any fade can move the trails.
void CharacterRenderingEffects::Initialize(CharacterModel& characterModel, CharacterBase& cb) {
    _character = &cb;
    characterCamera = CharacterCamera::Instance();
    KeepTrailHomes();
    InitializeModel(characterModel);
    SetupScoorboosterFX();
    // race opponents share the local runner's theme effects; only the local runner sets them up
    if (!dynamic_cast<Character*>(&cb)) return;
    if (Theme* theme = CurrentTheme())
        for (const auto& effect : theme->Effects())
            if (effect) effect->Initialize(node());
}

// A fade shifts the trail's position, so the resting local pose is noted beforehand. The kept flag
// makes a second Initialize leave the first pose alone instead of storing one that has drifted.
void CharacterRenderingEffects::KeepTrailHomes() {
    for (auto [trail, home] :
         {std::pair{jetpackParticles.get(), &_jetpackHome}, std::pair{pogostickParticles.get(), &_pogoHome}})
        if (trail && !home->kept)
            *home = {true, trail->xform().localPosition(), trail->xform().localRotation()};
}

// For a changed avatar: stores the new model and moves the thrusters to its feet. Character,
// camera, trail homes and theme effects stay as Initialize left them.
void CharacterRenderingEffects::RecreateModel(CharacterModel& characterModel) {
    InitializeModel(characterModel);
}

void CharacterRenderingEffects::InitializeModel(CharacterModel& characterModel) {
    _characterModel = &characterModel;
    SetupDoubleJumpThrusters(characterModel.LeftFoot(), characterModel.RightFoot());
}

// Hangs each thruster on its foot and leaves it hidden until a burst. Can be called again with
// other feet, since the pose is set outright and not added to.
void CharacterRenderingEffects::SetupDoubleJumpThrusters(eng::Node* leftFoot, eng::Node* rightFoot) {
    struct Placement {
        eng::Ref<eng::MeshRenderer>& thruster;
        eng::Ref<eng::ClipPlayer>& player;
        eng::Node* foot;
        eng::Vec3 position;
        eng::Vec3 euler;
    };
    // The right side mirrors the left: the offsets are negated, and each angle is 360 minus the
    // other's, as 90 and 270 or 35 and 325.
    for (Placement p :
         {Placement{leftJumpThruster, _leftThrusterPlayer, leftFoot, {0, 0.25f, -0.8f}, {0, 90, 35}},
          Placement{rightJumpThruster, _rightThrusterPlayer, rightFoot, {0, -0.25f, 0.8f}, {0, 270, 325}}}) {
        eng::MeshRenderer* r = p.thruster.get();
        if (!r) continue;
        eng::Node& n = r->node();
        // Without a foot the thruster keeps its parent, but still gets the pose below.
        if (p.foot) n.setParent(p.foot, false);
        n.xform().setLocalPose(p.position, eng::Quat::euler(p.euler.x, p.euler.y, p.euler.z));
        r->setEnabled(false);
        p.player = PlayerOf(r);
        ReadyThruster(p.player);
    }
}

// Moves the score booster under the runner's node and resets its local pose, so that it sits at
// the runner's origin whatever pose it had in the template. Does nothing without a root or a
// character.
void CharacterRenderingEffects::SetupScoorboosterFX() {
    eng::Node* root = _scoreBoosterRoot.get();
    CharacterBase* runner = _character.get();
    if (!root || !runner) return;
    root->setParent(&runner->node(), false);
    root->xform().setLocalPosition(eng::Vec3::zero());
    root->xform().setLocalRotation(eng::Quat::identity());
    root->xform().setLocalScale(eng::Vec3::one());
}

bool CharacterRenderingEffects::HoverboardActive() const {
    return RunnerBoard::IsActive();
}

// On a hoverboard the thrusters stay out of it and listeners of OnDoubleJump are told instead.
// Otherwise the renderers are shown and ThrusterBurst scrubs the clip.
void CharacterRenderingEffects::PlayDoubleJumpThruster() {
    if (HoverboardActive()) {
        if (!OnDoubleJump.empty()) OnDoubleJump.invoke();
        return;
    }
    for (auto* r : {leftJumpThruster.get(), rightJumpThruster.get()})
        if (r) r->setEnabled(true);
    // Again at each burst: the effects may be set up before the thrusters' players have woken and
    // made their states, and a once-clip that ran out has switched its state off.
    ReadyThruster(_leftThrusterPlayer);
    ReadyThruster(_rightThrusterPlayer);
    if (isActiveAndEnabled()) startRoutine(ThrusterBurst(), "ThrusterBurst");
}

eng::Routine CharacterRenderingEffects::ThrusterBurst() {
    // The callback may run after the component has gone, so it holds a handle and checks it, not a
    // bare this.
    eng::Ref<CharacterRenderingEffects> self = this;
    // The tween's t goes straight in as clip time: with thrusterPlayTime 0.4, a tenth of a second
    // in gives t = 0.25, a quarter of the clip.
    return pTween::To(thrusterPlayTime, [self](float t) {
        CharacterRenderingEffects* fx = self.get();
        if (!fx) return;
        SetThrusterTime(fx->_leftThrusterPlayer, t);
        SetThrusterTime(fx->_rightThrusterPlayer, t);
        // Hiding depends on the tween's last step passing exactly 1.
        if (t == 1.0f)
            for (auto* r : {fx->leftJumpThruster.get(), fx->rightJumpThruster.get()})
                if (r) r->setEnabled(false);
    });
}

// Versions 1 and 2 only play a clip; 3 plays the same clip as 2 and adds particles and a camera
// shake. Any other number does nothing. The parts are tested one by one, so a missing animation
// does not hold back the particles or the shake.
void CharacterRenderingEffects::PlayScoreboostFX(int version) {
    eng::ClipPlayer* animation = _scoreBoostAnimation.get();
    switch (version) {
        case 1:
            if (animation) animation->play(ScoreBoosterFirstClip);
            break;
        case 2:
            if (animation) animation->play(ScoreBoosterClip);
            break;
        case 3:
            if (animation) animation->play(ScoreBoosterClip);
            if (eng::ParticleEmitter* p = _scoreBoostParticle.get()) p->play();
            if (CharacterCamera* cam = characterCamera.get()) cam->Shake();
            break;
        default:
            break;
    }
}

// Prepares emitters and life tokens before the first flight, so call it after Initialize: without
// a model the target nodes at the end are skipped. A model set later by RecreateModel has other
// nodes, which are prepared only by calling this again.
void CharacterRenderingEffects::ReadyTrails() {
    std::vector<eng::ParticleEmitter*> emitters;
    for (const eng::Ref<eng::Node>* trail : {&jetpackParticles, &pogostickParticles})
        if (eng::Node* t = trail->get()) t->findAllInTree<eng::ParticleEmitter>(emitters, true);
    // The clouds beside the trail carry emitters of their own, switched on with it.
    const std::array<ParticleFollow*, 3> clouds{jetpackParticleCloudL.get(), jetpackParticleCloudR.get(),
                                                pogostickParticleCloud.get()};
    // A null test per cloud, because a template may leave out some of them.
    for (ParticleFollow* c : clouds)
        if (c != nullptr) c->node().findAllInTree<eng::ParticleEmitter>(emitters, true);
    for (eng::ParticleEmitter* e : emitters) e->keepRoom();
    // A fade holds its clouds, and a switch-on its clouds' targets, by weak handles: their tokens are
    // made here, not by the first flight's handles.
    for (ParticleFollow* c : clouds)
        if (c != nullptr) c->node().lifeToken();
    // The same three nodes that the two switch methods below give the clouds as targets.
    if (CharacterModel* model = _characterModel.get())
        for (eng::Node* n :
             {model->JetpackCloudPositionL(), model->JetpackCloudPositionR(), model->AttachPoint1()})
            if (n != nullptr) n->lifeToken();
}

void CharacterRenderingEffects::SetRightAndLeftParticlesActive(bool active) {
    ParticleFollow* left = jetpackParticleCloudL.get();
    ParticleFollow* right = jetpackParticleCloudR.get();
    CharacterModel* model = _characterModel.get();
    // One cloud without a target is enough for both to be set anew from the present model, so the
    // pair follows the same avatar.
    if (model && ((left && !left->Target) || (right && !right->Target))) {
        if (left) left->Target = model->JetpackCloudPositionL();
        if (right) right->Target = model->JetpackCloudPositionR();
    }
    SetTrailActive(active, jetpackParticles, {left, right}, {0, -0.05f, 0.02f}, _jetpackFade, _jetpackFading,
                   _jetpackHome);
}

// Same path as the jetpack's, with a single cloud that follows AttachPoint1 and a weaker downward
// drift. The target is set only while the cloud has none.
void CharacterRenderingEffects::SetPogostickParticlesActive(bool active) {
    ParticleFollow* cloud = pogostickParticleCloud.get();
    if (cloud && !cloud->Target)
        if (CharacterModel* model = _characterModel.get()) cloud->Target = model->AttachPoint1();
    SetTrailActive(active, pogostickParticles, {cloud}, {0, -0.01f, 0.02f}, _pogoFade, _pogoFading,
                   _pogoHome);
}

// Shared by both trails; fade, fading and home must belong to the trail passed in. A fade id of 0
// means that none is running.
void CharacterRenderingEffects::SetTrailActive(bool active, eng::Ref<eng::Node>& trail,
                                               std::initializer_list<ParticleFollow*> clouds, eng::Vec3 drift,
                                               eng::RoutineId& fade, TrailFade& fading, const Pose& home) {
    // A trail switched on again during its fade-out would otherwise be switched off by the fade's
    // end a moment later: the new switch-on wins.
    if (fade) stopRoutine(fade), fade = 0;
    if (active) {
        if (eng::Node* t = trail.get()) {
            // The last fade may have left the trail away from its place; without this each flight
            // would start where the one before ended.
            if (home.kept) t->xform().setLocalPose(home.position, home.rotation);
            t->activate(true);
        }
        for (ParticleFollow* c : clouds)
            if (c) {
                // Both are needed: switching off disables the follow component at once, and the
                // fade's end deactivates the node.
                c->node().activate(true);
                c->setEnabled(true);
            }
        return;
    }
    // The fade before this one was stopped above: what it worked on is free to be set anew.
    fading.trail = trail;
    fading.drift = drift;
    fading.camera = characterCamera;
    std::size_t n = 0;
    for (ParticleFollow* c : clouds)
        if (c) {
            // The cloud stops following now, while its node stays active until the fade ends.
            c->setEnabled(false);
            // Clouds beyond the array's size would not be recorded, so it must hold as many as a
            // caller passes, two for the jetpack.
            if (n < fading.clouds.size()) fading.clouds[n++] = &c->node();
        }
    // Clears the slots left over, so that the fade's end cannot switch off a cloud from an earlier
    // list. With one cloud, n is 1 and the slots from 1 on are emptied.
    for (; n < fading.clouds.size(); ++n) fading.clouds[n] = nullptr;
    if (isActiveAndEnabled()) fade = startRoutine(FadeTrail(fading), "FadeTrail");
}

// The argument must outlive the routine. It does because SetTrailActive passes the component's own
// _jetpackFading or _pogoFading, and stops the running fade before rewriting it.
eng::Routine CharacterRenderingEffects::FadeTrail(const TrailFade& fading) {
    // The tween's callback holds only a pointer, small enough to be kept inside the callback itself.
    const TrailFade* f = &fading;
    return pTween::To(TrailFadeSeconds, [f](float t) {
        eng::Node* n = f->trail.get();
        if (t < 1.0f) {
            const CharacterCamera* camera = f->camera.get();
            // Without a camera the speed counts as 0 and the trail stays where it is while it
            // fades.
            const float speed = camera ? camera->Speed() : 0.0f;
            // Each step adds to the position reached so far, and the steps grow with t. For the
            // jetpack drift at speed 100 and t = 0.5, this step moves the trail by (0, -2.5, 1).
            if (n) n->xform().setPosition(n->xform().position() + f->drift * speed * t);
            return;
        }
        // Only the last step gets here: trail and clouds go off together, and those destroyed
        // meanwhile are skipped.
        if (n) n->activate(false);
        for (const auto& c : f->clouds)
            if (eng::Node* cn = c.get()) cn->activate(false);
    });
}

// Makes the dust on the first call that finds both a model and a template, even if that call
// passes false; later calls only play or stop it.
void CharacterRenderingEffects::ToggleDust(bool active) {
    if (!dustParticles) {
        CharacterModel* model = _characterModel.get();
        eng::Node* prefab = dustPrefab.get();
        // An existing instance without an emitter must not be cloned again. That case falls
        // through to the last line, which then has nothing to play.
        if (!model || !prefab || _dustInstance) {
            // without a template or an avatar there is nothing to show
            if (!_dustInstance) return;
        } else {
            // Parented to the avatar's node, not the character's, and centred on it by the lines
            // below.
            eng::Node& instance = world().clone(*prefab, &model->node(), false);
            instance.xform().setLocalPosition(eng::Vec3::zero());
            instance.xform().setLocalRotation(eng::Quat::identity());
            // The template is kept switched off inside the effects object; its copy is the live dust.
            instance.activate(true);
            _dustInstance = &instance;
            // Taken from the copy, so play and stop act on the live dust and not on the template.
            dustParticles = instance.findInTree<eng::ParticleEmitter>(true);
        }
    }
    if (eng::ParticleEmitter* p = dustParticles.get()) active ? p->play() : p->stop();
}

// Asks for the theme each frame, so a theme change takes effect on the next update. With no theme,
// roof culling is skipped as well.
void CharacterRenderingEffects::update() {
    Theme* theme = CurrentTheme();
    if (!theme) return;
    if (theme->_roofedCullingEnabled) _environmentCulling->UpdateCulling();
    for (const auto& effect : theme->Effects())
        if (effect) effect->UpdateEffect();
}
