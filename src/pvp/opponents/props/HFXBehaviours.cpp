/*
 * Moves, animates and times the parts of a prop effect, then records these components and the
 * other prop and powerup types in the type registry. The components share no state with each
 * other: they find their nodes by name through small lookups, where an empty name has a meaning of
 * its own. The jitter and the spin save a home pose on enable, overwrite it on each update and put
 * it back on disable, so those calls have to stay paired. Falling uses the enabled flag itself as
 * its state, and a lifetime turns each enable into a deadline that update compares with engine
 * time.
 */
#include "pvp/opponents/props/HFXBehaviours.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/CurveField.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rng.h"
#include "framework/events/Layers.h"
#include "pvp/opponents/HBumpProperty.h"
#include "pvp/opponents/HPowerup.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/props/HPFXLightning.h"
#include "pvp/opponents/props/HPFXSectionProps.h"
#include "pvp/opponents/props/HPFXShield.h"

namespace {
// Gives a node in every case, so callers use the result without a null test. A name that is not
// found falls through exactly like an empty one: first to the first child, if asked for and
// present, then to the script's own node.
eng::Node* ChildOr(const eng::Script& s, const std::string& name, bool firstChild) {
    if (!name.empty())
        if (eng::Node* n = s.node().findChild(name)) return n;
    if (firstChild && s.node().childCount() > 0) return s.node().child(0);
    return &s.node();
}

// Unlike ChildOr, a path that does not resolve gives null instead of another node, and so does a
// node without a player. Callers must test the result.
eng::ClipPlayer* PlayerAt(const eng::Script& s, const std::string& path) {
    eng::Node* n = path.empty() ? &s.node() : s.node().findChild(path);
    return n != nullptr ? n->get<eng::ClipPlayer>() : nullptr;
}
}  // namespace

// ---- clips ----------------------------------------------------------------------------------------------

void HFXAnimation::onEnable() {
    if (eng::ClipPlayer* p = PlayerAt(*this, _animation)) p->play(_clipName);
}

eng::ClipPlayer* HFXDog::Player() const {
    return PlayerAt(*this, _dogAnimation);
}

// A clip that cannot be loaded is skipped and the rest are still added. Without a player nothing
// is loaded at all.
void HFXDog::awake() {
    eng::ClipPlayer* p = Player();
    if (p == nullptr) return;
    for (const std::string& path : _dogAnimationClips)
        if (std::shared_ptr<const eng::Clip> clip = eng::Resources::loadClip(path)) {
            // The name is copied out before the call below because function arguments have no
            // fixed order of evaluation: reading clip->name() beside std::move(clip) could go
            // through an already emptied pointer.
            std::string name = clip->name();
            p->addClip(std::move(clip), std::move(name));
        }
}

void HFXDog::onEnable() {
    // This name has to match the name of a clip the player holds; those added in awake() go by the
    // clip's own name, not by its resource path.
    if (eng::ClipPlayer* p = Player()) p->play("Run");
}

void HFXDog::CrossFade(const std::string& clipName, float duration) {
    if (eng::ClipPlayer* p = Player()) p->crossFade(clipName, duration);
}

// ---- fall ---------------------------------------------------------------------------------------------

void HFXDrop::awake() {
    _transform = &node();
}

// The enabled flag is the whole state of a fall: update() moves the object only while it is set,
// and isDropping() reads the same flag.
void HFXDrop::StartDrop() {
    setEnabled(true);
}

// Disables first, so the fall ends whatever the checks below decide. Only contact with a "Ground"
// object changes the height; on anything else the object rests where it touched, for example at
// 1.4 on top of an obstacle.
void HFXDrop::StopDrop(const eng::Script* other) {
    setEnabled(false);
    if (other == nullptr || !other->hasNode() || !other->node().compareTag("Ground")) return;
    eng::Vec3 p = _transform->xform().position();
    p.y = 0.0f;
    _transform->xform().setPosition(p);
}

// A step is not cut off at the ground. At speed 10 with a frame of 0.1 s, a height of 0.5 becomes
// -0.5; the next update takes the other branch, sets 0 and ends the fall.
void HFXDrop::update() {
    eng::Vec3 p = _transform->xform().position();
    if (p.y > 0.0f) {
        p.y -= _speed * eng::Time::delta();
    } else {
        // With null this only disables the component. The height is set to 0 below and written by
        // the shared setPosition, so that line has to run after the stop too.
        StopDrop(nullptr);
        p.y = 0.0f;
    }
    _transform->xform().setPosition(p);
}

// The enabled test drops contacts that arrive when no fall is running; without it, touching the
// ground later would set a resting object's height to 0.
void HFXDrop::onTriggerEnter(eng::Script& other) {
    // Racers are passed through: the object rests on whatever else it lands on.
    if (!enabled() || !other.hasNode() || other.node().layer() == Layers::Instance().Character) return;
    StopDrop(&other);
}

// ---- jitter -------------------------------------------------------------------------------------------

eng::Node* HFXRandomRotate::Target() const {
    // Null for an empty name, where Model() falls back to another node. Both are looked up again
    // on each call, so no node pointer is held between frames.
    return _target.empty() ? nullptr : node().findChild(_target);
}
eng::Node* HFXRandomRotate::Model() const {
    return ChildOr(*this, _model, true);
}

// Saves the pose before the first jitter step overwrites it; onDisable() writes the same two
// values back.
void HFXRandomRotate::onEnable() {
    _modelHomePostion = Model()->xform().localPosition();
    if (eng::Node* t = Target()) _targetHomeRotation = t->xform().localRotation();
}

// Without this the next onEnable() would save the last random pose as home, and the true rest pose
// would be lost after one show.
void HFXRandomRotate::onDisable() {
    Model()->xform().setLocalPosition(_modelHomePostion);
    if (eng::Node* t = Target()) t->xform().setLocalRotation(_targetHomeRotation);
}

void HFXRandomRotate::update() {
    eng::Node* t = Target();
    // The test comes before the model is moved, so a missing target stops the position hops as
    // well as the roll.
    if (t == nullptr) return;
    // The picture only: the engine's generator, not the race's.
    eng::Rng& rng = eng::Rng::global();
    // Only x and y are drawn here. The model's z comes from _pos, which this class does not
    // otherwise write, and not from the saved home position.
    _pos.x = rng.range(_initPositionXs.x, _initPositionXs.y);
    _pos.y = rng.range(_initPositionYs.x, _initPositionYs.y);
    Model()->xform().setLocalPosition(_pos);
    // The x and y members of each range vector serve as its two bounds; with the defaults the roll
    // lies between 0 and 360 and the model's height between 5 and 20.
    _localEuler.z = rng.range(_initAngles.x, _initAngles.y);
    t->xform().setLocalRotation(eng::Quat::euler(_localEuler));
}

// ---- spin ---------------------------------------------------------------------------------------------

eng::Node* HFXRotate::Target() const {
    return _target.empty() ? nullptr : node().findChild(_target);
}
eng::Node* HFXRotate::Model() const {
    return ChildOr(*this, _model, true);
}

// The home position must be read before _initPosition replaces it, or onDisable() would restore
// the shifted place. The shift happens even when there is no target to spin.
void HFXRotate::onEnable() {
    _modelHomePostion = Model()->xform().localPosition();
    if (eng::Node* t = Target()) _targetHomeRotation = t->xform().localRotation();
    Model()->xform().setLocalPosition(_initPosition);
}

void HFXRotate::onDisable() {
    Model()->xform().setLocalPosition(_modelHomePostion);
    if (eng::Node* t = Target()) t->xform().setLocalRotation(_targetHomeRotation);
}

void HFXRotate::update() {
    eng::Node* t = Target();
    if (t == nullptr) return;
    // The angle comes from the clock and is not summed up per frame: at 2.5 s and speed 180 it is
    // 450. Effects of equal speed therefore turn in step, and a new show joins the running angle
    // instead of starting at 0. A _type other than 0 or 1 turns about z.
    const float a = eng::Time::time() * _speed;
    (_type == 0 ? _localEuler.x : _type == 1 ? _localEuler.y : _localEuler.z) = a;
    t->xform().setLocalRotation(eng::Quat::euler(_localEuler));
}

// ---- follow, lifetime, tag ----------------------------------------------------------------------------

void HFXFollow::lateUpdate() {
    // Only the position is copied; the rotation stays the object's own. With nothing to follow,
    // the object stays where it is.
    if (eng::Node* f = followTrans.get()) node().xform().setPosition(f->xform().position());
}

void HFXLifetime::onEnable() {
    // Set anew on each enable, so a reused object gets its full time: enabled at 12.0 with a
    // lifetime of 1, it ends at the first update at or after 13.0.
    _until = eng::Time::time() + _lifetime;
}

void HFXLifetime::update() {
    if (eng::Time::time() >= _until) HPowerupManager::DespawnObject(node());
}

HFXTag& HFXTag::GetOrAddHFXTag(eng::Node& object, const std::string& tag) {
    // An existing component is reused and its tag overwritten, so repeated calls leave a single
    // tag on the object, the latest one.
    HFXTag& t = object.getOrAdd<HFXTag>();
    t._tag = tag;
    return t;
}

HFXTag* HFXTag::GetHFXTagInChildren(const eng::Node& object, const std::string& tag) {
    HFXTag* first = object.findInTree<HFXTag>();
    return first != nullptr && first->_tag == tag ? first : nullptr;
}

// ---- types --------------------------------------------------------------------------------------------

namespace {
// The fields shared by the six section effects registered below. A field added here reaches all of
// them; one that belongs to a single effect goes into the list passed to With().
std::vector<eng::FieldInfo> SectionFields() {
    using T = HPFXSectionBase;
    return {eng::field<T>("_durationSection1", &T::_durationSection1),
            eng::field<T>("_launchPosSection1", &T::_launchPosSection1),
            eng::field<T>("_launchSpeedSection2", &T::_launchSpeedSection2),
            eng::field<T>("_maxDurationSection2", &T::_maxDurationSection2),
            eng::field<T>("_durationSection3", &T::_durationSection3),
            eng::field<T>("_launchPosSection3", &T::_launchPosSection3),
            eng::field<T>("_durationExplode", &T::_durationExplode),
            eng::field<T>("_explodePrefab", &T::_explodePrefab),
            eng::field<T>("_missileModel", &T::_missileModel),
            eng::field<T>("_flySFX", &T::_flySFX),
            eng::field<T>("_explodeSFX", &T::_explodeSFX)};
}
// Takes the first list by value, so appending changes only this call's copy. The shared fields
// come first, the effect's own after them.
std::vector<eng::FieldInfo> With(std::vector<eng::FieldInfo> a, std::vector<eng::FieldInfo> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

// Later calls return at once, so each type is added a single time however many callers ask for it.
void RegisterPropRaceTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using eng::TypeRegistry;
    // The quoted type names are separate from the C++ names, so renaming a class does not change
    // its string. Odd spellings such as "HPFXSheld" are part of the registered name.
    TypeRegistry::add<HPFXSectionMissile>("HPFXSectionMissile", SectionFields());
    using LM = HPFXSectionLightningMissile;
    TypeRegistry::add<LM>(
        "HPFXSectionLightningMissile",
        With(SectionFields(), {ENG_FIELD(LM, _avatarHideDelay), ENG_FIELD(LM, _avatarShowDelay),
                               ENG_FIELD(LM, _explodeModel)}));
    using CM = HPFXComplexSectionMissile;
    TypeRegistry::add<CM>(
        "HPFXComplexSectionMissile",
        With(SectionFields(), {ENG_FIELD(CM, _stepTimeScetion2), ENG_FIELD(CM, _stepRandomX),
                               ENG_FIELD(CM, _stepRandomY), ENG_FIELD(CM, _stepRandomZ)}));
    TypeRegistry::add<HPFXFly>("HPFXFly", SectionFields());
    TypeRegistry::add<HPFXDevil>("HPFXDevil", SectionFields());
    using OC = HPFXOctopus;
    TypeRegistry::add<OC>("HPFXOctopus", With(SectionFields(), {ENG_FIELD(OC, _octopusPrefab),
                                                                ENG_FIELD(OC, _octopusHitPrefab)}));
    // From here on the effects do not use SectionFields() and list their fields in full.
    TypeRegistry::add<HPFXSheld>("HPFXSheld",
                                 {ENG_FIELD(HPFXSheld, _duration), ENG_FIELD(HPFXSheld, _defensePrefab),
                                  ENG_FIELD(HPFXSheld, _defenseSFX), ENG_FIELD(HPFXSheld, _ornamentPrefab)});
    TypeRegistry::add<HPFXHolySheld>(
        "HPFXHolySheld", {ENG_FIELD(HPFXHolySheld, _duration), ENG_FIELD(HPFXHolySheld, _defensePrefab),
                          ENG_FIELD(HPFXHolySheld, _defenseSFX)});
    TypeRegistry::add<HPFXPeel>("HPFXPeel",
                                {ENG_FIELD(HPFXPeel, _inSightDistance), ENG_FIELD(HPFXPeel, _dropOffset),
                                 ENG_FIELD(HPFXPeel, _idleDuration), ENG_FIELD(HPFXPeel, _model),
                                 ENG_FIELD(HPFXPeel, _dizzyPrefab), ENG_FIELD(HPFXPeel, _dizzySFX)});
    using BU = HPFXBubble;
    TypeRegistry::add<BU>("HPFXBubble", {ENG_FIELD(BU, _launchDuration), ENG_FIELD(BU, _launchPos),
                                         ENG_FIELD(BU, _moveDistance), ENG_FIELD(BU, _moveDuration),
                                         ENG_FIELD(BU, _explodeDuration), ENG_FIELD(BU, _explodePrefab),
                                         ENG_FIELD(BU, _explodeTrigger), ENG_FIELD(BU, _explodeTriggerModel),
                                         ENG_FIELD(BU, _explodeDisPrefab), ENG_FIELD(BU, _recycleDuration),
                                         ENG_FIELD(BU, _model), ENG_FIELD(BU, _bubbleSFX)});
    using LI = HPFXLightning;
    TypeRegistry::add<LI>("HPFXLightning", {ENG_FIELD(LI, _delayDuration), ENG_FIELD(LI, _waitDuration),
                                            ENG_FIELD(LI, _duration), ENG_FIELD(LI, _avatarHideDelay),
                                            ENG_FIELD(LI, _avatarShowDelay), ENG_FIELD(LI, _lightningModel),
                                            ENG_FIELD(LI, _explodeModel), ENG_FIELD(LI, _explodeSFX)});
    using DO = HPFXLightningDog;
    TypeRegistry::add<DO>(
        "HPFXLightningDog",
        {ENG_FIELD(DO, _delayDuration), ENG_FIELD(DO, _waitDuration), ENG_FIELD(DO, _duration),
         ENG_FIELD(DO, _avatarStopDelay), ENG_FIELD(DO, _avatarResumeDelay), ENG_FIELD(DO, _dogBarkSFX),
         ENG_FIELD(DO, _dogPrefab), ENG_FIELD(DO, _dogPosStartZ), ENG_FIELD(DO, _dogPosEndZ),
         ENG_FIELD(DO, _avatarScare), ENG_FIELD(DO, _dogScareFXPrefab),
         ENG_FIELD(DO, _dogScareFXHitDisplayPrefab)});
    TypeRegistry::add<HFXAnimation>(
        "HFXAnimation", {ENG_FIELD(HFXAnimation, _animation), ENG_FIELD(HFXAnimation, _clipName)});
    TypeRegistry::add<HFXDog>("HFXDog",
                              {ENG_FIELD(HFXDog, _dogAnimationClips), ENG_FIELD(HFXDog, _dogAnimation)});
    // Only _speed is listed: the node pointer is found again in awake(), so it is no setting.
    TypeRegistry::add<HFXDrop>("HFXDrop", {ENG_FIELD(HFXDrop, _speed)});
    // The home pose and the working vectors are left out because onEnable() and update() fill
    // them.
    TypeRegistry::add<HFXRandomRotate>(
        "HFXRandomRotate",
        {ENG_FIELD(HFXRandomRotate, _target), ENG_FIELD(HFXRandomRotate, _model),
         ENG_FIELD(HFXRandomRotate, _initPositionXs), ENG_FIELD(HFXRandomRotate, _initPositionYs),
         ENG_FIELD(HFXRandomRotate, _initAngles)});
    // _type is listed as the plain int it is stored as, so values outside the enum can occur;
    // update() treats them as z.
    TypeRegistry::add<HFXRotate>("HFXRotate", {ENG_FIELD(HFXRotate, _target), ENG_FIELD(HFXRotate, _model),
                                               ENG_FIELD(HFXRotate, _initPosition),
                                               ENG_FIELD(HFXRotate, _speed), ENG_FIELD(HFXRotate, _type)});
    // Registered without fields, so followTrans does not come from this list and has to be set by
    // code.
    TypeRegistry::add<HFXFollow>("HFXFollow");
    TypeRegistry::add<HFXLifetime>("HFXLifetime", {ENG_FIELD(HFXLifetime, _lifetime)});
    TypeRegistry::add<HFXTag>("HFXTag", {ENG_FIELD(HFXTag, _tag)});
    TypeRegistry::add<HPowerupProp>("HPowerupProp", {ENG_FIELD(HPowerupProp, _audioClip)});
    TypeRegistry::add<HPowerupEnergy>(
        "HPowerupEnergy", {ENG_FIELD(HPowerupEnergy, _triggerFX), ENG_FIELD(HPowerupEnergy, _audioClip),
                           ENG_FIELD(HPowerupEnergy, _compressCurve)});
    TypeRegistry::add<HPowerupAccBand>("HPowerupAccBand");
    TypeRegistry::add<HPowerupDecBand>("HPowerupDecBand");
    TypeRegistry::add<HPowerupSpawner>("HPowerupSpawner", {ENG_FIELD(HPowerupSpawner, _powerups)});
    using ES = HPowerupEnergySpawner;
    TypeRegistry::add<ES>("HPowerupEnergySpawner",
                          {ENG_FIELD(ES, _prefab), ENG_FIELD(ES, _count), ENG_FIELD(ES, _length),
                           ENG_FIELD(ES, _height), ENG_FIELD(ES, _x), ENG_FIELD(ES, _curve)});
    TypeRegistry::add<HPowerupRotate>(
        "HPowerupRotate", {ENG_FIELD(HPowerupRotate, _target), ENG_FIELD(HPowerupRotate, _speed)});
    TypeRegistry::add<HPowerupFloat>("HPowerupFloat",
                                     {ENG_FIELD(HPowerupFloat, _target), ENG_FIELD(HPowerupFloat, _height),
                                      ENG_FIELD(HPowerupFloat, _duration), ENG_FIELD(HPowerupFloat, curve),
                                      ENG_FIELD(HPowerupFloat, _homeY)});
    TypeRegistry::add<HBumpProperty>(
        "HBumpProperty",
        {ENG_FIELD(HBumpProperty, _root), ENG_FIELD(HBumpProperty, _criticalHitSpeedLossPercentage),
         ENG_FIELD(HBumpProperty, _stumbleSpeedLossPercentage)});
}
