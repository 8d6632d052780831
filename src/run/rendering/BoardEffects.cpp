/*
 * Animates board, jetpack and avatar prop parts from three kinds of drive: runner events, menu
 * requests and time. Event-driven parts look up their clip state by clip name, set its weight,
 * time or speed, and let the clip player or a tween carry the motion. Cloned components copy their
 * template's references first and then have them remapped to the clone's own nodes. Weak
 * references are tested at the point of use, so a vanished renderer, player or emitter skips that
 * step. Setup comes before events: a thruster needs Initialize, a glider needs awake and then one
 * of its AddEvents.
 */
#include "run/rendering/BoardEffects.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Rng.h"
#include "framework/values/pTween.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "run/character/Character.h"
#include "run/character/RovurirediZtate.h"
#include "run/rendering/RunnerBoard.h"

// The jump connection and its flag start fresh in a copy, so a cloned thruster hears nothing until
// its own Initialize.
playThruster::playThruster(const playThruster& o)
    : eng::Script(o),
      _renderes(o._renderes),
      _clip(o._clip),
      _particles(o._particles),
      thrusterPlayTime(o.thrusterPlayTime),
      _jumpStyle(o._jumpStyle) {}

// After the copy constructor these references still name the template's parts; without the remap a
// clone would show and move those.
void playThruster::remapReferences(const eng::CloneMap& m) {
    for (auto& r : _renderes) r = m.map(r.get());
    _particles = m.map(_particles.get());
}

// Poses the thruster clip by hand on the player found under each renderer. Weight and enabled are
// set on every call so the sampled time shows. A negative time means leave the time alone:
// Initialize passes -1, a burst passes 0 and then the tween's values.
void playThruster::SetStates(float normalizedTime) {
    if (!_clip) return;
    for (const auto& ref : _renderes)
        if (eng::MeshRenderer* r = ref.get())
            if (auto* player = r->node().findInTree<eng::ClipPlayer>(true))
                if (eng::ClipState* s = player->state(_clip->name())) {
                    s->setWeight(1);
                    s->setEnabled(true);
                    if (normalizedTime >= 0) s->setNormalizedTime(normalizedTime);
                }
}

// Both jump styles end in Character_OnJump; the style merely picks the runner event that leads
// there. Without a runner at this moment nothing is subscribed, though the meshes are still hidden
// and the exhaust still detached.
void playThruster::Initialize() {
    SetStates(-1);
    for (const auto& ref : _renderes)
        if (eng::MeshRenderer* r = ref.get()) r->setEnabled(false);
    if (Character* runner = Character::Instance()) {
        _jump = _jumpStyle == JumpStyle::Super
                    ? runner->OnJump.subscribeScoped([this](float h, bool s) { Character_OnJump(h, s); })
                    : runner->OnDoubleJump.subscribeScoped([this] { Character_OnDoubleJump(); });
        addedEvent = true;
    }
    // the exhaust stays in world space behind the board
    if (eng::ParticleEmitter* p = _particles.get()) p->node().setParent(nullptr, true);
}

void playThruster::Character_OnJump(float, bool) {
    if (!RunnerBoard::IsActive()) return;
    // The tweens run on this component and stop with it; they capture no more than fits the
    // callback's own room, so a burst allocates nothing.
    if (!_renderes.empty()) {
        for (const auto& ref : _renderes)
            if (eng::MeshRenderer* r = ref.get()) r->setEnabled(true);
        // Rewinds before the tween's first value, so the meshes do not appear in the last burst's
        // end pose.
        SetStates(0);
        // Hiding the meshes again depends on the tween delivering exactly 1.0 as its final value.
        startRoutine(pTween::To(thrusterPlayTime, [this](float t) {
            SetStates(t);
            if (t == 1.0f)
                for (const auto& ref : _renderes)
                    if (eng::MeshRenderer* r = ref.get()) r->setEnabled(false);
        }));
    }
    if (eng::ParticleEmitter* particles = _particles.get()) {
        eng::Node& n = particles->node();
        n.xform().setLocalRotation(eng::Quat::euler(270, 0, 0));
        n.xform().setPosition(node().xform().position());
        // The offset lives in the callback, so a new burst starts from 0. It is subtracted from
        // the board's current z, not from the exhaust's own: after 0.5 s the exhaust is 20 * 0.5 =
        // 10 units behind the board wherever that has moved, while x and y stay where the jump
        // began.
        startRoutine(pTween::To(thrusterPlayTime, [this, offset = 0.0f](float) mutable {
            eng::ParticleEmitter* p = _particles.get();
            if (!p) return;
            eng::Node& e = p->node();
            offset += eng::Time::delta() * 20.0f;
            const eng::Vec3 own = e.xform().position();
            e.xform().setPosition({own.x, own.y, node().xform().position().z - offset});
        }));
        // Played after the placement above, so the exhaust starts at the board and not where the
        // last burst left it.
        particles->play();
    }
}

void playThruster::onDestroy() {
    _jump = {};
    addedEvent = false;
    // Initialize took the exhaust out of the board's tree, so it would outlive the board if it
    // were not destroyed here.
    if (eng::ParticleEmitter* p = _particles.get()) world().destroy(p->node());
}

eng::ClipState* GliderAnimation::State(const std::shared_ptr<const eng::Clip>& clip) const {
    eng::ClipPlayer* a = _animation.get();
    return a && clip ? a->state(clip->name()) : nullptr;
}

// A missing runner counts as not grounded.
bool GliderAnimation::RunnerGrounded() const {
    Character* c = _character.get();
    return c && c->IsGrounded.Value();
}

void GliderAnimation::awake() {
    _character = Character::Instance();
    _animation = node().findInTree<eng::ClipPlayer>(true);
    // Speed 0 freezes the folded pose; whoever plays the folding clip later has to set the speed
    // back to 1 first.
    if (eng::ClipState* close = State(_clipClose)) {
        close->setWeight(1);
        close->setTime(1);
        close->setSpeed(0);
        close->setEnabled(true);
    }
}

void GliderAnimation::AddEvents() {
    // Tries again for a runner that did not exist yet when awake ran.
    if (!_character) _character = Character::Instance();
    Character* c = _character.get();
    if (!c) return;
    _hangtime = c->OnHangtime.subscribeScoped([this] { HandleOnHangtime(); });
    _landing = c->OnLanding.subscribeScoped([this](CharacterBase& b) { HandleOnLanding(b); });
    if (RovurirediZtate* board = c->BoardState())
        _switch = board->OnSwitchToHoverboard.subscribeScoped(
            [this](eng::Node* b, const std::vector<Hoverboard::BoardAbility>& a) {
                HandleOnSwitchToHoverboard(b, a);
            });
}

void GliderAnimation::AddEvents(HoverboardModelPreviewFactory& factory) {
    _factory = &factory;
    _openMenu = factory.OnOpenGlider.subscribeScoped([this] { HandleOnOpenMenu(); });
    _closeMenu = factory.OnCloseGlider.subscribeScoped([this] { HandleOnCloseMenu(); });
}

void GliderAnimation::RemoveEventHandling() {
    _hangtime = {};
    _landing = {};
}

// A board taken in mid-air may have missed the hang time event, so the wings open at once.
void GliderAnimation::HandleOnSwitchToHoverboard(eng::Node*, const std::vector<Hoverboard::BoardAbility>&) {
    if (!RunnerGrounded()) HandleOnHangtime();
}

void GliderAnimation::HandleOnHangtime() {
    // the runner's hang time comes before its grounded value is cleared when it runs off an edge
    if (_open || RunnerGrounded()) return;
    // Set even when there is no player or clip, so the next landing still resets the state.
    _open = true;
    if (eng::ClipPlayer* a = _animation.get(); a && _clipOpen) a->play(_clipOpen->name());
}

void GliderAnimation::HandleOnLanding(CharacterBase&) {
    HandleOnClose();
}

void GliderAnimation::HandleOnClose() {
    // Landings also come when the wings are already folded; without this check each would replay
    // the folding.
    if (!_open) return;
    if (eng::ClipState* close = State(_clipClose)) close->setSpeed(1);
    if (eng::ClipPlayer* a = _animation.get(); a && _clipClose) a->play(_clipClose->name());
    _open = false;
}

// Does not ask for _open, because HandleOnOpenMenu never sets it. The rewind is needed since awake
// left the clip at 1 s, and the weight because opening set it to 0.
void GliderAnimation::HandleOnCloseMenu() {
    if (eng::ClipState* close = State(_clipClose)) {
        close->setSpeed(1);
        close->setNormalizedTime(0);
        close->setWeight(1);
    }
    if (eng::ClipPlayer* a = _animation.get(); a && _clipClose) a->play(_clipClose->name());
    _open = false;
}

void GliderAnimation::HandleOnOpenMenu() {
    // Without a player there is nothing to animate, so both menu subscriptions are dropped and
    // later requests no longer arrive.
    if (!_animation) {
        _openMenu = {};
        _closeMenu = {};
        return;
    }
    if (eng::ClipState* open = State(_clipOpen)) open->setNormalizedTime(0);
    if (eng::ClipState* close = State(_clipClose)) {
        // Takes the held folded pose out of the blend, so it does not pull against the opening
        // clip.
        close->setWeight(0);
        close->setNormalizedTime(0);
    }
    if (_clipOpen) _animation->play(_clipOpen->name());
}

// Without a renderer the material stays null and update does nothing.
void JetPackCloud::awake() {
    if (auto* r = node().get<eng::MeshRenderer>()) material = &r->material();
    if (material) material->textureOffset = {startOffset, 0};
}

void JetPackCloud::update() {
    if (!material) return;
    // Subtracting the floor keeps the offset within one texture width, so it does not lose
    // precision as time passes: 0.99 + 0.04 s * 0.5 = 1.01 becomes 0.01, and with a negative speed
    // -0.01 becomes 0.99.
    const float x = material->textureOffset.x + eng::Time::delta() * scrollSpeed;
    material->textureOffset = {x - std::floor(x), 0};
}

JetpackModel::JetpackModel(const JetpackModel& o)
    : eng::Script(o),
      mesh(o.mesh),
      jetpackCloudPositionL(o.jetpackCloudPositionL),
      jetpackCloudPositionR(o.jetpackCloudPositionR),
      jetpackThrusters(o.jetpackThrusters) {}

// Each type has its own check, so a repeated call, or one type already registered elsewhere, adds
// nothing twice. A new template field has to be named here, in the copy constructor and, if it is
// a reference, in remapReferences.
void JetpackModel::registerType() {
    // the jetpack's template carries its clouds
    if (!eng::TypeRegistry::find("JetPackCloud"))
        eng::TypeRegistry::add<JetPackCloud>(
            "JetPackCloud", {ENG_FIELD(JetPackCloud, scrollSpeed), ENG_FIELD(JetPackCloud, startOffset)});
    if (eng::TypeRegistry::find("JetpackModel")) return;
    eng::TypeRegistry::add<JetpackModel>(
        "JetpackModel",
        {ENG_FIELD(JetpackModel, mesh), ENG_FIELD(JetpackModel, jetpackCloudPositionL),
         ENG_FIELD(JetpackModel, jetpackCloudPositionR), ENG_FIELD(JetpackModel, jetpackThrusters)});
}

void JetpackModel::remapReferences(const eng::CloneMap& m) {
    mesh = m.map(mesh.get());
    jetpackCloudPositionL = m.map(jetpackCloudPositionL.get());
    jetpackCloudPositionR = m.map(jetpackCloudPositionR.get());
    for (auto& t : jetpackThrusters) t = m.map(t.get());
}

namespace {
// Hangs a prop on a rig node with a pose relative to that node. The scale is reset to 1, so
// whatever scale the prop had before is dropped.
void Place(eng::Node& prop, eng::Node* point, eng::Vec3 position, eng::Vec3 euler) {
    if (!point) return;  // an avatar without that node keeps the prop where it is
    prop.setParent(point, false);
    prop.xform().setLocalPosition(position);
    prop.xform().setLocalRotation(eng::Quat::euler(euler.x, euler.y, euler.z));
    prop.xform().setLocalScale(eng::Vec3::one());
}
}  // namespace

void Spraycan::Initialize(CharacterRig& characterRig, bool) {
    Place(node(), characterRig.RightHand(), eng::Vec3::zero(), eng::Vec3::zero());
}

void SoccerBall::Initialize(CharacterRig& characterRig, bool) {
    Place(node(), characterRig.AttachPoint1(), eng::Vec3::zero(), eng::Vec3::zero());
}

void BubbleEvent::Initialize(CharacterRig& characterRig, bool) {
    Place(node(), characterRig.HeadJoint(), {0, 0.12f, -1.35f}, {0, -3.44f, -180});
    _animation = node().findInTree<eng::ClipPlayer>(true);
    // The activity is tested just once, here: a prop that is inactive now starts no routine until
    // Initialize is called again.
    if (node().isActiveInTree()) startRoutine(Blow(), "Blow");
}

eng::Routine BubbleEvent::Blow() {
    for (;;) {
        // The wait comes first, so no bubble appears at the moment the prop is attached, and a new
        // random pause is drawn for every round.
        co_yield eng::ScaledSeconds{eng::Rng::global().range(randomMin, randomMax)};
        if (eng::ClipPlayer* a = _animation.get()) a->play();
    }
}
