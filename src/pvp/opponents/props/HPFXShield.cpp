/*
 * Drives four props by race frame: their setup derives an end frame, and the per-frame update
 * compares the running frame with it. The two shields hang on their target and end by timeout or
 * through Defense(). The peel and the bubble post a room event when a racer touches them and
 * change nothing yet; OnPeel() and OnBubble() stop the racer once that event arrives. Whatever a
 * prop puts on a racer (idle speed, stop entry, buff) it must take off again, so the end paths
 * mirror the start paths.
 */
#include "pvp/opponents/props/HPFXShield.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/Colliders.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/ai/DummyAI.h"
#include "run/control/PvpDirector.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Velmor::Level::GamePositionRoot;

namespace {
// Null when the lookup yields no such integer; the contact handlers then drop the whole event.
const int32_t* IntAt(const rt::Table& t, const char* key) {
    return t.get<std::int32_t>(rt::Value(key));
}
// RaceRacer::ChangeSpeed() takes a plain int, so the two states are converted once here.
constexpr int kIdle = static_cast<int>(HCharSpeedState::Idle);
constexpr int kNormal = static_cast<int>(HCharSpeedState::Normal);
// An AI racer's own account of a prop on it, which its decisions read; none for a person's dummy.
DummyAI* AiOf(const RaceRacer& r) {
    return r && r.isAI() && r.dummy() != nullptr ? r.dummy()->ai() : nullptr;
}
}  // namespace

// ---- shield -------------------------------------------------------------------------------------------

namespace {
const std::string kOrnamentTag = "ShieldOrnament";
}  // namespace

// The local player's buff carries a start and an end time, an AI racer's carries neither;
// _Dispose() pops both kinds explicitly.
void HPFXSheld::_Init() {
    _frameEnd = _pkg.m_triggerFps + Frames(_duration);
    _faceTargetDuration = _SecondsUntil(_frameEnd);
    _AttachTo(_targetId);
    const RaceRacer t = target();
    _MarkHit(t.id(), _pkg.m_triggerFps);
    if (t.isLocal()) {
        const float now = _EngineNow();
        HPowerupManager::instance().PushBUFF(HPowerupPropType::Shield, now + _SecondsUntil(_pkg.m_triggerFps),
                                             now + _faceTargetDuration, _pkg.m_senderId);
    } else if (DummyAI* ai = AiOf(t)) {
        ai->poweruper().PushBUFF(HPowerupPropType::Shield);
    }
    // Cleared ahead of the early return, so a shield without an ornament prefab keeps nothing for
    // _OnDespawn() to return.
    _fx = nullptr;
    if (_ornamentPrefab.empty()) return;
    // One ornament per racer: the one its head wears goes back to the pool, and the shield that wore it
    // forgets it, so that shield's own end cannot hand the object back a second time.
    eng::Node* head = t.head();
    if (head != nullptr)
        if (HFXTag* worn = HFXTag::GetHFXTagInChildren(*head, kOrnamentTag)) {
            // The old owner is found by comparing node addresses over the live effects. It has to
            // forget the object before the new ornament is spawned, because the pool may hand out
            // the very same object again.
            eng::Node& o = worn->node();
            for (HPFXBase* other : HPowerupManager::instance().effects())
                if (auto* s = dynamic_cast<HPFXSheld*>(other); s != nullptr && s->ornament() == &o)
                    s->LoseOrnament();
            HPowerupManager::DespawnObject(o);
        }
    _fx = HPowerupManager::SpawnObjectOn(_ornamentPrefab, head);
    // A later shield finds the ornament by this tag; without it ornaments would pile up on the
    // head.
    if (eng::Node* fx = _fx.get()) HFXTag::GetOrAddHFXTag(*fx, kOrnamentTag);
}

// The end frame itself still counts: with _frameEnd at 200 the shield stands at 200 and ends on
// the first update past it.
void HPFXSheld::_OnUpdate(float fpsCount) {
    if (fpsCount > static_cast<float>(_frameEnd)) _Dispose();
}

// The block effect is spawned on the racer and not kept in _fx, so ending the shield here does not
// return it.
void HPFXSheld::Defense() {
    const RaceRacer t = target();
    HPowerupManager::SpawnObjectOn(_defensePrefab, t.node());
    if (t.isLocal()) _Play2DAudioClip(_defenseSFX);
    _Dispose();
}

// Shared end of timeout and Defense(): it undoes the buff from _Init(). The ornament is left to
// _OnDespawn().
void HPFXSheld::_Dispose() {
    const RaceRacer t = target();
    if (t.isLocal())
        HPowerupManager::instance().PopBUFF(HPowerupPropType::Shield, _pkg.m_senderId);
    else if (DummyAI* ai = AiOf(t))
        ai->poweruper().PopBUFF(HPowerupPropType::Shield);
    _EndSelf();
}

void HPFXSheld::_OnDespawn() {
    HPowerupManager::DespawnKept(_fx);
}

// ---- holy shield --------------------------------------------------------------------------------------

void HPFXHolySheld::_Init() {
    // Unlike the plain shield this one pushes no buff and wears no ornament, so its end needs
    // nothing beyond _EndSelf().
    _frameEnd = _pkg.m_triggerFps + Frames(_duration);
    _faceTargetDuration = _SecondsUntil(_frameEnd);
    _AttachTo(_targetId);
    _MarkHit(_targetId, _pkg.m_triggerFps);
}

void HPFXHolySheld::_OnUpdate(float fpsCount) {
    if (fpsCount > static_cast<float>(_frameEnd)) _EndSelf();
}

void HPFXHolySheld::Defense() {
    const RaceRacer t = target();
    HPowerupManager::SpawnObjectOn(_defensePrefab, t.node());
    if (t.isLocal()) _Play2DAudioClip(_defenseSFX);
    _EndSelf();
}

// ---- peel ---------------------------------------------------------------------------------------------

void HPFXPeel::_Init() {
    const RaceRacer local = RaceRacer::Local();
    _charcaterTransform = local ? local.node() : nullptr;
    _droper = node().findInTree<HFXDrop>(true);
    // The peel has to start at rest; _OnUpdate() begins the fall once the local runner is inside
    // the sight window.
    if (HFXDrop* drop = _droper.get()) drop->StopDrop(nullptr);
    // Taken from the pool and laid somewhere new: no sweep from where it lay before.
    if (eng::Body* body = node().get<eng::Body>()) body->teleported();
    _isDropStarted = false;
    // -1 means nobody has been caught yet. The contact methods test for >= 0, so the first catch
    // closes the peel to others.
    _idleEndFrame = -1;
    _peelPlayerID = 0;
    _dizzy = nullptr;
    // Laid where the user stands on its own phone; elsewhere where the package says, a little above and
    // behind, to fall from there.
    _SetGamePosition(isSender() ? sender().gamePosition() : _triggerTargetPos + _dropOffset);
    // OnPeel() hides the model, so an object used again needs it switched back on.
    _Show(_model, true);
}

// Only y is copied; x and z stay as the game position has them. Before the drop starts this does
// nothing, so the height set in _Init() holds.
void HPFXPeel::_TakeDropHeight() {
    if (!_isDropStarted || !hasNode()) return;
    eng::Vec3 p = _GamePosition();
    p.y = node().xform().position().y;
    _SetGamePosition(p);
}

// The height is taken first, so the base update already works with the current one.
void HPFXPeel::RenderUpdate(float deltaTime) {
    if (_isActive) _TakeDropHeight();
    HPFXBase::RenderUpdate(deltaTime);
}

void HPFXPeel::_OnUpdate(float fpsCount) {
    _TakeDropHeight();
    if (_idleEndFrame < 1) {
        const eng::Node* runner = _charcaterTransform.get();
        // With the default window of -10 to 2000, a peel at z 500 and a runner at z 200 give 300,
        // and the fall starts. A peel 15 behind the runner gives -15 and stays up. Without a
        // runner the distance is measured from z 0.
        const float d = _GamePosition().z -
                        (runner != nullptr ? GamePositionRoot::Get().GetGamePosition(*runner).z : 0.0f);
        if (d >= _inSightDistance.x && d < _inSightDistance.y && !_isDropStarted) {
            if (HFXDrop* drop = _droper.get()) drop->StartDrop();
            _isDropStarted = true;
        }
        return;
    }
    if (fpsCount < static_cast<float>(_idleEndFrame)) return;
    // The racer is looked up again by id because it may have left during the stop; the peel then
    // just ends.
    const RaceRacer r = RaceRacer::ById(_peelPlayerID);
    if (r && WasHit(r.id())) {
        r.ChangeSpeed(kNormal);
        r.RemoveStop(HPowerupPropType::Peel);
    }
    _EndSelf();
}

void HPFXPeel::_SendContact(int player) {
    NetDirector::PostPvpRoomEvent(RaceProtocol::Peel(_pkg.m_senderId, _pkg.m_triggerFpsSender, player,
                                                     PvpDirector::FrameOfRace(_CurrentFrame())),
                                  rt::RpcTarget::AllViaServer);
}

void HPFXPeel::_TriggerIn() {
    // Nothing is applied here, so further touches may post again until the event arrives; OnPeel()
    // ignores them once a racer is caught.
    if (_idleEndFrame >= 0 || isSender()) return;
    _SendContact(RaceRacer::LocalId());
}

void HPFXPeel::_TriggerIn(Dummy& dummy) {
    // Here the id decides, since isSender() speaks for this phone's own player and not for the
    // dummy.
    if (_idleEndFrame >= 0 || dummy.playerID() == _pkg.m_senderId) return;
    _SendContact(dummy.playerID());
}

void HPFXPeel::OnPeel(const rt::Table& table) {
    if (_idleEndFrame >= 0) return;
    const int32_t* player = IntAt(table, "peelPlayer");
    const int32_t* frame = IntAt(table, "peelFrame");
    if (player == nullptr || frame == nullptr) return;
    _Show(_model, false);
    _peelPlayerID = *player;
    const RaceRacer r = RaceRacer::ById(_peelPlayerID);
    if (!r) return;
    // A blocked contact ends the peel before any stop is applied, so there is nothing to release
    // later.
    if (_DefenseCheck(r)) {
        _EndSelf();
        return;
    }
    if (r.finished()) return;  // hidden and still live: the next contact can take it
    // The contact's frame travels counted from the agreed start, as this phone counts it here.
    const int at = PvpDirector::LocalFrameOf(*frame);
    // _OnUpdate() releases only a racer marked as hit, so the mark must exist before the stop
    // begins.
    if (!WasHit(r.id())) _MarkHit(r.id(), at);
    r.ChangeSpeed(kIdle);
    r.CrossFade(HPowerupPropType::Peel, -1.0f);
    r.AddStop(HPowerupPropType::Peel);
    if (r.isLocal())
        _Play2DAudioClip(_dizzySFX);
    else if (isSender())
        HPowerupManager::instance().RaiseOnHitTarget(r.dummy(), HPowerupPropType::Peel, _idleDuration);
    _dizzy = HPowerupManager::SpawnObjectOn(_dizzyPrefab, r.node());
    // Counted from the contact, not from the arrival: for a contact at frame 100 and a stop of 40
    // frames the end is 140, so a phone that gets the event at 106 holds the racer for 34.
    _idleEndFrame = at + Frames(_idleDuration);
}

void HPFXPeel::_OnDespawn() {
    _charcaterTransform = nullptr;
    _dizzy = nullptr;  // the dizzy stars end by themselves
}

// ---- bubble -------------------------------------------------------------------------------------------

HFXBubbleWait::HFXBubbleWait(const RaceRacer& racer, const std::string& effect, int endFrame, float duration)
    : _racerId(racer.id()), _isLocal(racer.isLocal()), _endFrame(endFrame) {
    // Constructing a wait already stops the racer; Despawn() is the counterpart. The cleared drop
    // entries are not put back.
    racer.ChangeSpeed(kIdle);
    racer.CrossFade(HPowerupPropType::Bubble, duration);
    racer.AddStop(HPowerupPropType::Bubble);
    racer.ClearDrop();
    _fx = HPowerupManager::SpawnObjectOn(effect, racer.node());
}

void HFXBubbleWait::Update(float fpsCount) {
    // The flag makes the timed release run once.
    if (_isWaitting && fpsCount > static_cast<float>(_endFrame)) {
        _isWaitting = false;
        Despawn();
    }
}

void HFXBubbleWait::Despawn() {
    _isWaitting = false;
    // The racer may have left the race meanwhile: then there is nothing to release.
    const RaceRacer r = RaceRacer::ById(_racerId);
    // The id must still resolve to the same kind of racer, local or dummy, as when it was caught.
    if (r && r.isLocal() == _isLocal) {
        r.ChangeSpeed(kNormal);
        r.RemoveStop(HPowerupPropType::Bubble);
    }
    HPowerupManager::DespawnKept(_fx);
}

void HPFXBubble::_Init() {
    _fromFrame = _CurrentFrame();
    // The phases are chained from the trigger frame. With the default durations they end 0.5, 1, 2
    // and 7 seconds after it.
    _frameEndLaunch = _pkg.m_triggerFps + Frames(_launchDuration);
    _frameEndMove = _frameEndLaunch + Frames(_moveDuration);
    _frameEndExplode = _frameEndMove + Frames(_explodeDuration);
    _frameEndRecycle = _frameEndExplode + Frames(_recycleDuration);
    // A frame lasts 50 ms here, so 20 remaining frames give 1.0 second.
    _faceTargetDuration = static_cast<float>(_frameEndMove - _fromFrame) * 50.0f / 1000.0f;
    _Show(_model, true);
    // The trap lands on the ground in the sender's lane: triggered at z 100 with the default
    // distance, it goes to z 460.
    _moveToPos = {_triggerSenderPos.x, 0.0f, _triggerSenderPos.z + _moveDistance};
    _AttachTo(_senderId);
    _FacePoint(sender().gamePosition() + _launchPos);
    _phase = SectionPhase::Launch;
    _Show(_explodeTrigger, false);
    _Show(_explodeTriggerModel, false);
    _waits.clear();
    _waits.reserve(3);
}

void HPFXBubble::_OnUpdate(float fpsCount) {
    switch (_phase) {
        case SectionPhase::Launch:
            // Progress runs from the frame this effect began, so a late start shortens the flight:
            // from 104 to 110, frame 107 gives t = 0.5. If the launch is already over, the test
            // skips the division and the phase changes at once.
            if (_fromFrame < _frameEndLaunch) {
                const float t = std::clamp((fpsCount - static_cast<float>(_fromFrame)) /
                                               static_cast<float>(_frameEndLaunch - _fromFrame),
                                           0.0f, 1.0f);
                _SetLocal(_launchPos * t);
                _FacePoint(sender().gamePosition() + _launchPos);
            }
            if (fpsCount >= static_cast<float>(_frameEndLaunch)) {
                _phase = SectionPhase::Move;
                _Detach();
                // Read after detaching, as the start point of the move.
                _moveFromPos = _GamePosition();
            }
            return;
        case SectionPhase::Move:
            if (_frameEndLaunch < _frameEndMove) {
                const float t = std::clamp((fpsCount - static_cast<float>(_frameEndLaunch)) /
                                               static_cast<float>(_frameEndMove - _frameEndLaunch),
                                           0.0f, 1.0f);
                _SetGamePosition(_moveFromPos + (_moveToPos - _moveFromPos) * t);
                _FacePoint(_moveToPos);
            }
            if (fpsCount >= static_cast<float>(_frameEndMove)) {
                _phase = SectionPhase::Explode;
                // Set exactly, because a move of zero frames skips the interpolation above.
                _SetGamePosition(_moveToPos);
                _Show(_explodeTrigger, true);
                _Show(_explodeTriggerModel, true);
                _Show(_model, false);
            }
            return;
        case SectionPhase::Explode:
            _StepWaits(fpsCount);
            if (fpsCount >= static_cast<float>(_frameEndExplode)) {
                _phase = SectionPhase::Recycle;
                _Show(_explodeTrigger, false);
                _Show(_explodeTriggerModel, false);
                // The burst is a free object placed in world space, so the game position has to be
                // converted first.
                if (eng::Node* burst = HPowerupManager::SpawnObject(_explodeDisPrefab))
                    burst->xform().setPosition(GamePositionRoot::Get().GetWorldPosition(_GamePosition()));
            }
            return;
        case SectionPhase::Recycle:
            // A racer caught late in Explode is still held when Recycle begins, so the waits must
            // keep running here.
            _StepWaits(fpsCount);
            if (fpsCount >= static_cast<float>(_frameEndRecycle)) {
                _phase = SectionPhase::Invalid;
                _EndSelf();
            }
            return;
        case SectionPhase::Invalid:
            return;
    }
}

void HPFXBubble::_PopWait(const HFXBubbleWait& w) {
    if (w.isTarget())
        HPowerupManager::instance().PopBUFF(HPowerupPropType::Bubble, _pkg.m_senderId);
    else if (DummyAI* ai = AiOf(RaceRacer::ById(w.racerId())))
        ai->poweruper().PopBUFF(HPowerupPropType::Bubble);
}

void HPFXBubble::_StepWaits(float fpsCount) {
    // Walking backwards keeps the erase harmless to the index: removing entry 1 of three moves
    // entry 2 down, and that one has already been stepped.
    for (std::size_t i = _waits.size(); i-- > 0;) {
        _waits[i].Update(fpsCount);
        if (_waits[i].isWaitting()) continue;
        _PopWait(_waits[i]);
        _waits.erase(_waits.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void HPFXBubble::_TriggerIn() {
    // Contacts count only while the trap is open; in flight and during Recycle they are not sent.
    if (isSender() || _phase != SectionPhase::Explode) return;
    NetDirector::PostPvpRoomEvent(
        RaceProtocol::Bubble(_pkg.m_senderId, _pkg.m_triggerFpsSender, RaceRacer::LocalId(),
                             PvpDirector::FrameOfRace(_CurrentFrame())),
        rt::RpcTarget::AllViaServer);
}

void HPFXBubble::_TriggerIn(Dummy& dummy) {
    if (dummy.playerID() == _pkg.m_senderId || _phase != SectionPhase::Explode) return;
    NetDirector::PostPvpRoomEvent(
        RaceProtocol::Bubble(_pkg.m_senderId, _pkg.m_triggerFpsSender, dummy.playerID(),
                             PvpDirector::FrameOfRace(_CurrentFrame())),
        rt::RpcTarget::AllViaServer);
}

void HPFXBubble::OnBubble(const rt::Table& table) {
    const int32_t* player = IntAt(table, "bubblePlayer");
    const int32_t* frame = IntAt(table, "bubbleFrame");
    if (player == nullptr || frame == nullptr) return;
    // A racer is caught, or spends its shield, at most once per bubble.
    if (WasHit(*player)) return;
    const int at = PvpDirector::LocalFrameOf(*frame);
    // Marked before the lookup and the defense check, so a second event for the same racer stops
    // at the test above, whatever the outcome here.
    _MarkHit(*player, at);
    const RaceRacer r = RaceRacer::ById(*player);
    // The order matters: the shield is consulted before finished(), and a missing racer reaches
    // neither.
    if (!r || _DefenseCheck(r) || r.finished()) return;
    _waits.emplace_back(r, _explodePrefab, at + Frames(_explodeDuration), _explodeDuration);
    // The local branch returns early, so r.dummy() below is used only for a racer that is a dummy.
    if (r.isLocal()) {
        const float now = _EngineNow();
        HPowerupManager::instance().PushBUFF(HPowerupPropType::Bubble, now, now + _explodeDuration,
                                             _pkg.m_senderId);
        _Play2DAudioClip(_bubbleSFX);
        return;
    }
    if (DummyAI* ai = AiOf(r)) {
        ai->poweruper().PushBUFF(HPowerupPropType::Bubble);
        ai->chater().DoHitEmoji();
    }
    if (isSender())
        HPowerupManager::instance().RaiseOnHitTarget(r.dummy(), HPowerupPropType::Bubble, _explodeDuration);
}

void HPFXBubble::_OnDespawn() {
    // Racers still held when the bubble goes are released here; finished waits were already erased
    // by _StepWaits(), so no buff is popped twice.
    for (HFXBubbleWait& w : _waits) {
        _PopWait(w);
        w.Despawn();
    }
    _waits.clear();
}
