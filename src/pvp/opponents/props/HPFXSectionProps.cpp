/*
 * Gives the flying props their effect at the end of the flight that HPFXSectionBase runs: _Explode
 * strikes the target and _Dispose undoes the strike. _UndoBuff succeeds only for a recorded hit,
 * so a racer is let go only if this effect struck it. The missiles and the fly hold the racer
 * still in between, while the devil and the octopus add a buff and a picture kept in _fx until
 * _OnDespawn. The plain and the lightning missile also look for a holy shield before they strike.
 */
#include "pvp/opponents/props/HPFXSectionProps.h"

#include "engine/core/Node.h"
#include "engine/math/Rng.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/props/HFXBehaviours.h"
#include "pvp/opponents/props/HPFXShield.h"
#include "run/control/CharacterCamera.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Velmor::Level::GamePositionRoot;

namespace {
constexpr int kIdle = static_cast<int>(HCharSpeedState::Idle);
constexpr int kNormal = static_cast<int>(HCharSpeedState::Normal);
constexpr eng::Vec3 kParked = {-1000.0f, -1000.0f, -1000.0f};

void SpawnAt(const std::string& path, eng::Vec3 gamePosition) {
    // The explosion is placed once and does not follow the racer. The object needs a world
    // position, so the game position is converted first.
    if (eng::Node* n = HPowerupManager::SpawnObject(path))
        n->xform().setPosition(GamePositionRoot::Get().GetWorldPosition(gamePosition));
}
void MoveAvatar(const RaceRacer& r, eng::Vec3 local) {
    if (eng::Node* a = r.avatar()) a->xform().setLocalPosition(local);
}
// The racer a prop struck: standing, playing the prop's hit clip (faded in over `fade` seconds, -1 for the
// clip's own), held until the prop lets go.
void Hold(const RaceRacer& r, HPowerupPropType prop, float fade) {
    r.ChangeSpeed(kIdle);
    r.CrossFade(prop, fade);
    // LetGo must later be called with the same prop, since it removes the stop by that type.
    r.AddStop(prop);
}
// The racer the prop let go: running again.
void LetGo(const RaceRacer& r, HPowerupPropType prop) {
    r.ChangeSpeed(kNormal);
    r.RemoveStop(prop);
}
// The holy shield on a racer, if one is live.
HPFXHolySheld* HolyShieldOn(int racerId) {
    // A shield belongs to the racer its use package names as target; hasPkg is tested before that
    // package is read.
    for (HPFXBase* fx : HPowerupManager::instance().effects()) {
        auto* h = dynamic_cast<HPFXHolySheld*>(fx);
        if (h != nullptr && h->isActive() && h->hasPkg() && h->pkg().m_targetId == racerId) return h;
    }
    return nullptr;
}
// A missile meeting a live holy shield: the shield takes it (and the sender hears of it). False, and
// nothing done, when the target has no shield up.
bool HolyShieldDefends(const HPFXSectionBase& missile, const RaceRacer& t) {
    HPFXHolySheld* holy = HolyShieldOn(t.id());
    if (holy == nullptr) return false;
    // Only the sender's phone raises the hit display, but Defense runs on each phone that finds
    // the shield.
    if (missile.isSender())
        HPowerupManager::instance().RaiseOnHitTarget(t.dummy(), HPowerupPropType::Missile,
                                                     HSpecialPropType::HolySheild, missile._durationExplode);
    holy->Defense();
    return true;
}
}  // namespace

// ---- missile ------------------------------------------------------------------------------------------

void HPFXSectionMissile::_Explode() {
    // The shield is asked before _Strike, so a defended missile records no hit. With no buff to
    // undo it ends through _EndSelf directly, and the racer is neither held nor let go.
    const RaceRacer t = target();
    if (HolyShieldDefends(*this, t)) {
        _Show(_missileModel, false);
        _EndSelf();
        return;
    }
    if (!_Strike(t, HPowerupPropType::Missile)) return;
    Hold(t, HPowerupPropType::Missile, -1.0f);
    t.AddDrop(HPowerupPropType::Missile);
    SpawnAt(_explodePrefab, t.gamePosition());
    _Play3DAudioClip(_explodeSFX);
}

void HPFXSectionMissile::_Dispose() {
    const RaceRacer t = target();
    if (_UndoBuff(t, HPowerupPropType::Missile)) LetGo(t, HPowerupPropType::Missile);
    _EndSelf();
}

// ---- lightning missile --------------------------------------------------------------------------------

void HPFXSectionLightningMissile::_Init() {
    HPFXSectionBase::_Init();
    // Both delays count from the end of the approach: if that is frame 200 and the hide delay is
    // 0.5 s, the hide is due at 210 and happens on the first tick past it.
    _frameAvatarHideEnd = _frameEndSection3 + Frames(_avatarHideDelay);
    _frameAvatarShowEnd = _frameEndSection3 + Frames(_avatarShowDelay);
    // Idle keeps the avatar steps off until a strike lands, and clears whatever state the pooled
    // object's last use ended in.
    _state = State::Idle;
    _Show(_explodeModel, false);
}

void HPFXSectionLightningMissile::_Explode() {
    const RaceRacer t = target();
    if (HolyShieldDefends(*this, t)) {
        _Show(_missileModel, false);
        _EndSelf();
        return;
    }
    if (!_Strike(t, HPowerupPropType::Missile)) return;
    // The stop is added at once, but the idle speed and the hit clip wait for the hide step in
    // _OnUpdate, so Hold is not used here.
    t.AddStop(HPowerupPropType::Missile);
    t.AddDrop(HPowerupPropType::Missile);
    HPowerupManager::SpawnObjectOn(_explodePrefab, t.node());
    _state = State::HideAvatar;
    _Show(_explodeModel, true);
    _Play3DAudioClip(_explodeSFX);
}

void HPFXSectionLightningMissile::_OnUpdate(float fpsCount) {
    // The base runs the flight up to the explosion; from then on this override does the hide, the
    // show and the end itself, at most one per tick.
    if (_phase != SectionPhase::Explode) {
        HPFXSectionBase::_OnUpdate(fpsCount);
        return;
    }
    const RaceRacer t = target();
    if (_state == State::ShowAvatar && fpsCount > static_cast<float>(_frameAvatarShowEnd)) {
        MoveAvatar(t, eng::Vec3::zero());
        _state = State::Idle;
        return;
    }
    if (_state == State::HideAvatar && fpsCount > static_cast<float>(_frameAvatarHideEnd)) {
        t.ChangeSpeed(kIdle);
        t.CrossFade(HPowerupPropType::Lightning, -1.0f);
        MoveAvatar(t, kParked);
        _state = State::ShowAvatar;
        return;
    }
    if (fpsCount > static_cast<float>(_frameEndExplode)) {
        // Leaving the Explode phase first keeps a further tick from reaching this branch and
        // disposing twice.
        _phase = SectionPhase::Invalid;
        _Dispose();
    }
}

void HPFXSectionLightningMissile::_Dispose() {
    const RaceRacer t = target();
    if (_UndoBuff(t, HPowerupPropType::Missile)) {
        LetGo(t, HPowerupPropType::Missile);
        // The explosion may end between the hide and the show, so the avatar is put back here as
        // well.
        MoveAvatar(t, eng::Vec3::zero());
    }
    _EndSelf();
}

// ---- zig-zag missile ----------------------------------------------------------------------------------

void HPFXComplexSectionMissile::_Init() {
    HPFXSectionBase::_Init();
    _stepFrameSection2 = Frames(_stepTimeScetion2);
    // Start and end both sit at the end of section 1, because _PlanHop begins each hop where the
    // last one ended.
    _stepStartFrameSection2 = _stepEndFrameSection2 = _frameEndSection1;
}

void HPFXComplexSectionMissile::_PlanHop() {
    _stepStartFrameSection2 = _stepEndFrameSection2;
    _stepStartPos = _Local();
    // The last hop takes whatever time is left and ends exactly at the approach's start. With
    // section 2 from frame 120 to 150 and 12-frame steps, the hops end at 132, 144 and 150, since
    // 156 would overrun. A step that would end right on 150 also counts as the last.
    if (_stepEndFrameSection2 + _stepFrameSection2 < _frameEndSection2) {
        // Only the picture depends on these draws; every phone strikes on the same frame.
        eng::Rng& rng = eng::Rng::global();
        _stepEndFrameSection2 += _stepFrameSection2;
        _stepEndPos = {_stepCenter.x + rng.range(_stepRandomX.x, _stepRandomX.y),
                       _stepCenter.y + rng.range(_stepRandomY.x, _stepRandomY.y),
                       _stepStartPos.z + rng.range(_stepRandomZ.x, _stepRandomZ.y)};
    } else {
        _stepEndFrameSection2 = _frameEndSection2;
        _stepEndPos = _launchPosSection3;
    }
}

void HPFXComplexSectionMissile::_UpdateSection1(float fpsCount) {
    HPFXSectionBase::_UpdateSection1(fpsCount);
    // The first hop is planned once the base has turned the phase to Section2; until then there is
    // nothing to add.
    if (_phase != SectionPhase::Section2) return;
    const eng::Vec3 c = _launchPosSection3 - _launchPosSection2;
    _stepCenter = {c.x, c.y};
    _PlanHop();
}

void HPFXComplexSectionMissile::_UpdateSection2(float fpsCount) {
    // A hop of no length is skipped, which also keeps the division off zero. The clamp stops a
    // late tick from overshooting the hop's end.
    if (_stepStartFrameSection2 < _stepEndFrameSection2) {
        const float t = std::clamp((fpsCount - static_cast<float>(_stepStartFrameSection2)) /
                                       static_cast<float>(_stepEndFrameSection2 - _stepStartFrameSection2),
                                   0.0f, 1.0f);
        _SetLocal(_stepStartPos + (_stepEndPos - _stepStartPos) * t);
        // Hop positions are offsets from the target, so its game position is added to get the
        // point to face.
        _FacePoint(target().gamePosition() + _stepEndPos);
    }
    // The section's end is tested before the hop's, as the last hop ends on the same frame and no
    // further one may be planned.
    if (fpsCount >= static_cast<float>(_frameEndSection2)) {
        _SetLocal(_launchPosSection3);
        _phase = SectionPhase::Section3;
    } else if (fpsCount >= static_cast<float>(_stepEndFrameSection2)) {
        _PlanHop();
    }
}

void HPFXComplexSectionMissile::_Explode() {
    const RaceRacer t = target();
    // The buff is recorded as a missile's while the sender's display shows a fly. Hold uses Fly
    // too, and _Dispose has to keep the same split.
    if (!_Strike(t, HPowerupPropType::Missile, HPowerupPropType::Fly)) return;
    Hold(t, HPowerupPropType::Fly, -1.0f);
    SpawnAt(_explodePrefab, t.gamePosition());
}

void HPFXComplexSectionMissile::_Dispose() {
    const RaceRacer t = target();
    // The zig-zag missile's buff is a missile's; it holds the racer as the fly does.
    if (_UndoBuff(t, HPowerupPropType::Missile)) LetGo(t, HPowerupPropType::Fly);
    _EndSelf();
}

// ---- fly ----------------------------------------------------------------------------------------------

void HPFXFly::_Explode() {
    const RaceRacer t = target();
    if (!_Strike(t, HPowerupPropType::Fly)) return;
    Hold(t, HPowerupPropType::Fly, _durationExplode);
    // The fly clears the racer's drop where the plain and lightning missiles add one, and its
    // explosion is attached to the racer's node.
    t.ClearDrop();
    HPowerupManager::SpawnObjectOn(_explodePrefab, t.node());
}

void HPFXFly::_Dispose() {
    const RaceRacer t = target();
    if (_UndoBuff(t, HPowerupPropType::Fly)) LetGo(t, HPowerupPropType::Fly);
    _EndSelf();
}

// ---- devil --------------------------------------------------------------------------------------------

void HPFXDevil::_Init() {
    HPFXSpinningInFlight::_Init();
    _fx = nullptr;
    // A rival behind the sender: the devil flies backwards, its face turned round.
    const bool behind = target().gamePosition().z < sender().gamePosition().z;
    if (hasNode())
        if (eng::Node* m = node().findChild(_missileModel))
            m->xform().setLocalRotation(eng::Quat::euler(0.0f, behind ? 180.0f : 0.0f, 0.0f));
}

void HPFXDevil::_Explode() {
    const RaceRacer t = target();
    if (!_Strike(t, HPowerupPropType::Devil)) return;
    if (t.isLocal()) _Play2DAudioClip(_explodeSFX);
    // Kept so that _OnDespawn can hand it back; after a strike that fails it stays null from
    // _Init.
    _fx = HPowerupManager::SpawnObjectOn(_explodePrefab, t.node());
}

void HPFXDevil::_Dispose() {
    // The result is ignored: the devil never stopped the racer, so there is nothing to let go.
    _UndoBuff(target(), HPowerupPropType::Devil);
    _EndSelf();
}

void HPFXDevil::_OnDespawn() {
    HPowerupManager::DespawnKept(_fx);
}

// ---- octopus ------------------------------------------------------------------------------------------

void HPFXOctopus::_Explode() {
    const RaceRacer t = target();
    if (!_Strike(t, HPowerupPropType::Octopus)) return;
    if (t.isLocal()) {
        eng::Node* camera =
            CharacterCamera::Instance() != nullptr ? &CharacterCamera::Instance()->node() : nullptr;
        // Old ink goes before the new is spawned and tagged, or the search could find the new one.
        // The tag must match the one given below for the next octopus to find it.
        _TakeAwayInk(camera, "OctopusAffixed");
        SpawnAt(_octopusHitPrefab, t.gamePosition());
        _fx = HPowerupManager::SpawnObjectOn(_octopusPrefab, camera);
        if (_fx) HFXTag::GetOrAddHFXTag(*_fx, "OctopusAffixed");
        _Play2DAudioClip(_explodeSFX);
    } else {
        _TakeAwayInk(t.node(), "OctopusSuspension");
        _fx = HPowerupManager::SpawnObjectOn(_explodePrefab, t.node());
        if (eng::Node* fx = _fx.get()) {
            HFXTag::GetOrAddHFXTag(*fx, "OctopusSuspension");
            // On the other phones the ink follows the racer's head, if its prefab has a follower,
            // inactive ones included.
            if (HFXFollow* f = fx->findInTree<HFXFollow>(true)) f->followTrans = t.head();
        }
    }
}

void HPFXOctopus::_TakeAwayInk(const eng::Node* holder, const std::string& tag) {
    HFXTag* ink = holder != nullptr ? HFXTag::GetHFXTagInChildren(*holder, tag) : nullptr;
    if (ink == nullptr) return;
    // The octopus that holds it forgets it, so that its own end cannot hand it back a second time.
    eng::Node& k = ink->node();
    // If a second octopus strikes while the first still runs, the first one's ink is removed here
    // and its later _OnDespawn has nothing left to return.
    for (HPFXBase* other : HPowerupManager::instance().effects())
        if (auto* o = dynamic_cast<HPFXOctopus*>(other); o != nullptr && o->kept() == &k) o->LoseKept();
    HPowerupManager::DespawnObject(k);
}

void HPFXOctopus::_Dispose() {
    _UndoBuff(target(), HPowerupPropType::Octopus);
    _EndSelf();
}

void HPFXOctopus::_OnDespawn() {
    HPowerupManager::DespawnKept(_fx);
}
