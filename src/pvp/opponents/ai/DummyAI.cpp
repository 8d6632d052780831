/*
 * Drives a dummy racer and applies what its body touches. Three look-ahead volumes fill the prop
 * group; on a fixed interval LogicLateUpdate scores the lanes, lets Decide pick a move and carries
 * it out on the dummy, with catch-up speed and prop use alongside. Body contacts go to powerups
 * and prop effects, or through Impact, which only computes an outcome, to _Apply, which changes
 * the dummy. Decisions need AttachColliders for the volumes and InitAILevel for the tuning row,
 * and they wait until _isBegan is set.
 */
#include "pvp/opponents/ai/DummyAI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders.h"
#include "framework/events/Layers.h"
#include "framework/scene/HTransformUtil.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HBumpProperty.h"
#include "pvp/opponents/HPowerup.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/HPowerupPropProperty.h"
#include "pvp/opponents/props/HPFXBase.h"
#include "pvp/opponents/props/RaceRacer.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/environment/CollisionNotifier.h"
#include "run/routes/Route.h"

using NORVAK::Common::CollisionNotifier;
using NORVAK::Velmor::Characters::Character;
using X = ObstacleImpactUtil::ImpactX;
using Y = ObstacleImpactUtil::ImpactY;
using Z = ObstacleImpactUtil::ImpactZ;

namespace {
// Length of the look-ahead volumes as long as no level row has been loaded.
constexpr float kDefaultLookAhead = 60.0f;
constexpr float kLookAheadRadius = 6.0f;
constexpr float kLookAheadHeight = 10.0f;  // from low barriers to the bar to roll under
constexpr eng::Vec3 kTriggerCenter{0.0f, 6.0f, 0.0f};
constexpr float kTriggerHeight = 12.0f, kTriggerRadius = 4.0f;

bool InRealTimeRace() {
    Game* game = Game::Instance();
    return game != nullptr && game->type_ == GameType::RealPVP;
}
float TickSeconds() {
    const float dt = PvpBehaviour::Time::deltaTime();
    // When the race clock gives no step, the fixed frame interval, turned from milliseconds into
    // seconds, stands in, so timers still advance.
    return dt > 0.0f ? dt : static_cast<float>(PvpBehaviour::FPS_INTERVAL) / 1000.0f;
}
float JumpSpeed(float height, float gravity) {
    // Take-off speed that just reaches the height: v = sqrt(2 * h * g). A height of 8 under a
    // gravity of 200 gives sqrt(3200), about 56.6. A negative height counts as zero, which keeps
    // the root real.
    return std::sqrt(2.0f * std::max(0.0f, height) * gravity);
}
const char* StumbleAnimation(const AIContactOutcome::Stumble& s) {
    // Types 1 and 2 settle the animation alone; for the others the horizontal zone runs from 0
    // (left side) over 2 (centre) to 4 (right side), and the height matters only in the centre.
    if (s.type == 1) return "StumbleMix";
    if (s.type == 2) return "Stumble";
    switch (s.horizontal) {
        case 0:
            return "StumbleLeftSide";
        case 1:
            return "StumbleLeftCorner";
        case 2:
            return s.vertical == 1 ? "HitMid" : "Stumble";
        case 3:
            return "StumbleRightCorner";
        default:
            return "StumbleRightSide";
    }
}
}  // namespace

DummyAI::DummyAI(Dummy& dummy) : _dummy(&dummy), _catchUpCurve(DefaultCatchUpCurve()) {
    _subscriptions.reserve(4);
    for (std::string& s : _stumbleRing) s.reserve(48);
    Init();
}

DummyAI::~DummyAI() = default;

const eng::Curve& DummyAI::DefaultCatchUpCurve() {
    // Level with the runner the AI keeps its pace; at the end of the catch-up length it runs a third
    // faster, easing in so a racer just behind is not yanked forward.
    static const eng::Curve curve = [] {
        eng::Curve c;
        c.addKey(0.0f, 1.0f, 0.0f, 0.0f);
        c.addKey(1.0f, 1.3f, 0.6f, 0.0f);
        return c;
    }();
    return curve;
}

void DummyAI::Init() {
    _isAIMode = _dummy->isAIMode();
    _enabled = _isAIMode;
    _isBegan = false;
    _aiLogicTime = 0.0f;
    // Minus one means that no lane-change pause is running. _cnSide_TriggerEnter tests for zero or
    // more, so a reset to zero would stop the recording of obstacles.
    _ignoreLogicInterval = -1.0f;
    _aiPowerupTime = _aiCatchUpTime = _aiCatchUpPowerupTime = 0.0f;
    _killSwitchUpdates = kStillTicksFirst;
    _lastCornerStumbleCollider = nullptr;
    _jumpUpperCollision = false;
    _aiPropGroup.Clear();
    for (auto* cn : {_cnLeft.get(), _cnFront.get(), _cnRight.get()})
        if (cn != nullptr)
            if (eng::Collider* c = cn->Collider()) c->setEnabled(_isAIMode);
    // The stuck guard in LogicUpdate may have left the body trigger off, so a restart turns it on
    // again.
    if (_cnTrigger) _SetBodyTrigger(true);
    _poweruper = std::make_unique<DummyAIPoweruper>(*this);
    _chater = std::make_unique<DummyAIChater>(*this, eng::Time::time());
}

void DummyAI::InitAILevel(int aiLevel) {
    _aiProperty = HDummyAIPropertyManager::instance().GetDummyAIProperty(aiLevel);
    if (_aiProperty == nullptr) {
        // Driving on made-up numbers would be worse than a racer that stands: say so and stay off.
        eng::Log::error("DummyAI: no HDummyAIProperty row for level " + std::to_string(aiLevel) +
                        " nor the row 1; AI racer " + std::to_string(_dummy->playerID()) + " switched off");
        _enabled = false;
        return;
    }
    const HDummyAIProperty& row = *_aiProperty;
    // Volumes attached before the level was known get their real length here. The centre sits half
    // the length ahead, so a length of 80 puts it at z 40 and the volume reaches forward from the
    // racer, not behind it.
    for (auto* cn : {_cnLeft.get(), _cnFront.get(), _cnRight.get()}) {
        auto* capsule = cn != nullptr ? dynamic_cast<eng::CapsuleCollider*>(cn->Collider()) : nullptr;
        if (capsule == nullptr) continue;
        capsule->height = row.logicColliderLength;
        const eng::Vec3 c = capsule->center;
        capsule->center = eng::Vec3{c.x, c.y, row.logicColliderLength * 0.5f};
    }
    _aiLogicInterval = row.logicInterval;
    // The prop and catch-up waits are drawn from the row's ranges here and again after each use;
    // the wait for a catch-up prop is fixed.
    _aiPowerupInterval = _random->Range(row.powerupIntervalMin, row.powerupIntervalMax);
    _aiCatchUpInterval = _random->Range(row.catchUpIntervalMin, row.catchUpIntervalMax);
    _aiCatchUpPowerupInterval = row.catchUpPowerupInterval;
}

void DummyAI::AttachColliders(eng::Node& root) {
    // A live body trigger marks the colliders as attached; a second call would otherwise add a
    // second set of nodes and subscriptions.
    if (_cnTrigger) return;
    const Layers& layers = Layers::Instance();
    root.getOrAdd<eng::Body>();
    auto make = [&](const char* name, eng::Vec3 at) -> eng::Node& {
        eng::Node& n = root.world().create(name, &root);
        if (layers.Character >= 0) n.setLayer(layers.Character);
        n.xform().setLocalPosition(at);
        return n;
    };
    eng::Node& body = make("DummyTrigger", eng::Vec3::zero());
    eng::CapsuleCollider& trigger = body.add<eng::CapsuleCollider>();
    trigger.isTrigger = true;
    trigger.center = kTriggerCenter;
    trigger.height = kTriggerHeight;
    trigger.radius = kTriggerRadius;
    _cnTrigger = &trigger;
    // The standing shape is remembered so that OnSqueeze can restore it after a roll.
    _characterColliderCenter = trigger.center;
    _characterColliderHeight = trigger.height;
    CollisionNotifier& cnBody = body.add<CollisionNotifier>();
    _cnDummy = &cnBody;
    // The handlers capture this object, so the subscriptions must not outlive it.
    _subscriptions.push_back(cnBody.TriggerEnter([this](eng::Collider& c) { _cnDummy_TriggerEnter(c); }));
    _subscriptions.push_back(cnBody.TriggerExit([this](eng::Collider& c) { _cnDummy_TriggerExit(c); }));

    // Lane spacing comes from the route itself. The volumes sit at minus one, zero and plus one
    // spacing from the racer, in the order of AIColliderSide, which lets the loop index serve as
    // the side.
    const float lane = static_cast<float>(NORVAK::Velmor::Routes::Route::GetTrackX(1) -
                                          NORVAK::Velmor::Routes::Route::GetTrackX(0));
    const char* names[3] = {"AILookLeft", "AILookFront", "AILookRight"};
    eng::Ref<CollisionNotifier>* slots[3] = {&_cnLeft, &_cnFront, &_cnRight};
    for (int i = 0; i < 3; ++i) {
        eng::Node& n = make(names[i], eng::Vec3{lane * static_cast<float>(i - 1), 0.0f, 0.0f});
        eng::CapsuleCollider& c = n.add<eng::CapsuleCollider>();
        c.isTrigger = true;
        c.direction = 2;  // along the track
        c.radius = kLookAheadRadius;
        const float length = _aiProperty != nullptr ? _aiProperty->logicColliderLength : kDefaultLookAhead;
        c.height = length;
        c.center = eng::Vec3{0.0f, kLookAheadHeight, length * 0.5f};
        c.setEnabled(_isAIMode);
        CollisionNotifier& cn = n.add<CollisionNotifier>();
        *slots[i] = &cn;
        const auto side = static_cast<AIColliderSide>(i);
        _subscriptions.push_back(
            cn.TriggerEnter([this, side](eng::Collider& hit) { _cnSide_TriggerEnter(hit, side); }));
    }
}

const std::string& DummyAI::stumble(int i) const {
    // Position 0 is the oldest stumble still kept. With ten stumbles and a ring of eight, first is
    // 2, so 0 reads slot 2 and 7 reads slot 1, the newest. The index must lie between 0 and
    // stumbleCount() - 1.
    const int first = _stumbleTotal - stumbleCount();
    return _stumbleRing[static_cast<std::size_t>((first + i) % kKeptStumbles)];
}

eng::CapsuleCollider* DummyAI::bodyTrigger() const {
    return _cnTrigger.get();
}

eng::CapsuleCollider* DummyAI::lookAhead(AIColliderSide side) const {
    const CollisionNotifier* cn = side == AIColliderSide::Left    ? _cnLeft.get()
                                  : side == AIColliderSide::Front ? _cnFront.get()
                                                                  : _cnRight.get();
    return cn != nullptr ? dynamic_cast<eng::CapsuleCollider*>(const_cast<CollisionNotifier*>(cn)->Collider())
                         : nullptr;
}

void DummyAI::_SetBodyTrigger(bool on) {
    if (eng::CapsuleCollider* t = _cnTrigger.get(); t != nullptr && t->enabled() != on) t->setEnabled(on);
}

void DummyAI::_ClearNotifiers() {
    for (auto* cn : {_cnLeft.get(), _cnFront.get(), _cnRight.get()})
        if (cn != nullptr) cn->ClearFrame();
}

void DummyAI::CollectPowerupProp(HPowerupPropType type) {
    // A prop collected through this method restarts the wait for a catch-up prop, so the two do
    // not come close together.
    _aiCatchUpPowerupTime = 0.0f;
    _poweruper->CollectPowerupProp(type);
}

int DummyAI::_GetRunningRank() const {
    // Counts the racers strictly ahead, the runner included, so the leader gets 0 and a tie counts
    // for neither. _DoAICatchUp adds 1 to make it a place.
    const float z = _dummy->gamePosition.z;
    int n = 0;
    if (const Character* c = Character::Instance(); c != nullptr && c->GamePosition().z > z) ++n;
    for (const auto& [id, d] : DummyMgr::allDummy())
        if (d->playerID() != _dummy->playerID() && d->gamePosition.z > z) ++n;
    return n;
}

// ------------------------------------------------------------------------------------------ ticks

void DummyAI::LogicUpdate(int) {
    if (!_isAIMode || !_enabled || !_isBegan || _dummy->characterState() != DummyStateType::DummyRunning)
        return;
    Dummy& d = *_dummy;
    // The game position is the dummy's own; a racer under the track is put back on it.
    if (d.gamePosition.y < 0.0f) d.gamePosition.y = 1.0f;
    const float z = d.gamePosition.z;
    // A racer that should run but whose z has not changed at all is taken as stuck. Still ticks
    // use up the counter with the trigger on; from a count of 3, the fourth still tick acts. It
    // then reports the remembered obstacle as a critical hit or, without one, switches the trigger
    // off, which ends its contacts. The first stretch up to z 10 is exempt from acting.
    if (z == _lastZ && !d.isStopRunning()) {
        if (_killSwitchUpdates >= 1) {
            --_killSwitchUpdates;
            _SetBodyTrigger(true);
        } else if (z > 10.0f) {
            if (eng::Collider* c = _lastCornerStumbleCollider.get()) {
                _NotifyCriticalHit(c);
                _lastCornerStumbleCollider = nullptr;
            } else {
                _SetBodyTrigger(false);
                _killSwitchUpdates = kStillTicks;
            }
        }
    } else {
        // The trigger the guard switched off comes back only on a later still tick.
        _killSwitchUpdates = kStillTicks;
    }
    // A remembered obstacle counts only for a limited time; after that a later still tick or
    // contact must not turn it into a critical hit.
    if (_lastCornerStumbleCollider &&
        _lastCornerStumbleTime + _minCornerStumbleToHitTime < PvpBehaviour::Time::time())
        _lastCornerStumbleCollider = nullptr;
    // Stored last, since the still test above compares against the tick before.
    _lastZ = z;
}

void DummyAI::LogicLateUpdate(int) {
    if (CollisionNotifier* cn = _cnDummy.get()) cn->ClearFrame();
    // A rolling runner squeezes its colliders (the dummy's roll is its squeeze): low under a barrier.
    if (_dummy->isRolling != _squeezed) {
        _squeezed = _dummy->isRolling;
        OnSqueeze(_squeezed);
    }
    if (!_isAIMode) return;
    _chater->DoUpdate(_dummy->characterState());
    Dummy& d = *_dummy;
    // The roll timer runs ahead of the guards below, so a roll still ends when the racer is
    // switched off or no longer running.
    if (_rollLeft > 0.0f) {
        _rollLeft -= TickSeconds();
        if (_rollLeft <= 0.0f && d.isRolling) d.EndRoll();
    }
    if (!_enabled || !_isBegan || d.characterState() != DummyStateType::DummyRunning ||
        !HPowerupManager::instance().isGameActive())
        return;
    const eng::Vec3 now = d.model() != nullptr ? d.model()->xform().position() : d.gamePosition;
    // Equal positions are not stored, so the pair holds the last two different places.
    // _AdjustBumpCollider uses them to tell whether an obstacle was entered from below.
    if (now != _posFixedUpdateLast) {
        _posFixedUpdatePrevious = _posFixedUpdateLast;
        _posFixedUpdateLast = now;
    }
    if (d.isStopRunning()) return;
    const float dt = TickSeconds();
    _DoAICatchUp(dt);
    _aiLogicTime += dt;
    // No decision falls within a lane change. When the pause is over the timer starts from zero,
    // so the next decision comes one full interval later.
    if (_ignoreLogicInterval > 0.0f) {
        if (_aiLogicTime < _ignoreLogicInterval) return;
        _ignoreLogicInterval = -1.0f;
        _aiLogicTime = 0.0f;
    }
    if (_aiLogicTime > _aiLogicInterval) {
        // Subtracting keeps the surplus: with an interval of 0.3 and a timer at 0.32, 0.02 carries
        // over and the average pace holds. At most one decision is taken per tick.
        _aiLogicTime -= _aiLogicInterval;
        _DoAILogic();
        _DoAIPowerupLogic();
    }
    _ClearNotifiers();
}

// ------------------------------------------------------------------------------------------ decisions

AIDecision DummyAI::Decide(const AIDecisionInput& in, AIRandom& r) {
    AIDecision out;
    // Without a row the default values of HDummyAIProperty apply.
    static const HDummyAIProperty kNone{};
    const HDummyAIProperty& row = in.row != nullptr ? *in.row : kNone;
    // Draws run from 0 to 99, so 30 percent hits on 0 to 29, 0 never hits and 100 always does. A
    // draw is made only when its condition holds, so the number of draws varies with the input; a
    // generator with a scripted sequence has to follow that.
    if (in.octopus && static_cast<float>(r.Range(0, 100)) < row.octopusPercent) {
        out.skipped = true;
        return out;
    }
    out.reversed = in.devil && static_cast<float>(r.Range(0, 100)) < row.devilPercent;
    // A racer in an outer lane has no lane beyond it; the very low score keeps that side from
    // winning against a usual front score.
    const int left = in.lane <= 0 ? -1000 : in.left;
    const int right = in.lane >= 2 ? -1000 : in.right;
    // A side must be strictly better than the front, so equal scores keep the lane.
    const bool goLeft = left > in.front, goRight = right > in.front;
    if (goLeft && goRight) {
        // When both sides beat the front, a lead of more than 2 decides and anything closer is a
        // coin toss. Left 5 against right 2 goes left; left 5 against right 3 is tossed.
        if (left > right + 2)
            out.direction = -1;
        else if (right > left + 2)
            out.direction = 1;
        else
            out.direction = r.Range(0, 2) == 0 ? -1 : 1;
    } else if (goLeft) {
        out.direction = -1;
    } else if (goRight) {
        out.direction = 1;
    }
    if (out.direction != 0) {
        // With a ramp ahead the better side is still reported in direction, but the racer stays in
        // its lane.
        if (in.frontRamp) return out;
        // A failed draw ends the decision: the racer does not fall back to a jump or roll for what
        // stands in front.
        if (!(row.changeTrackPercent > static_cast<float>(r.Range(0, 100)))) return out;
        out.action = AIDecision::Action::ChangeLane;
        // The wanted side stays in direction, while laneStep is what the racer really does; under
        // reversal a wish to go left becomes a step to the right.
        out.laneStep = out.reversed ? -out.direction : out.direction;
        return out;
    }
    // Reached only when the racer keeps its lane. Something to roll under goes before something to
    // jump, and a reversed racer does the opposite move.
    if (in.frontRoll) {
        if (row.rollPercent > static_cast<float>(r.Range(0, 100)))
            out.action = out.reversed ? AIDecision::Action::Jump : AIDecision::Action::Roll;
    } else if (in.frontJump) {
        if (row.jumpPercent > static_cast<float>(r.Range(0, 100)))
            out.action = out.reversed ? AIDecision::Action::Roll : AIDecision::Action::Jump;
    }
    return out;
}

void DummyAI::_DoAILogic() {
    Dummy& d = *_dummy;
    // Whatever ends behind the rear of the body trigger is dropped before scoring, or obstacles
    // already passed would still weigh on the lanes.
    if (eng::CapsuleCollider* t = _cnTrigger.get()) _aiPropGroup.RemoveCollider(t->bounds().min().z);
    AIDecisionInput in;
    // The lane being steered to is used, not the position across the track.
    in.lane = d.trackIndexTarget;
    in.left = _aiPropGroup.CalcScore(AIColliderSide::Left);
    in.front = _aiPropGroup.CalcScore(AIColliderSide::Front);
    in.right = _aiPropGroup.CalcScore(AIColliderSide::Right);
    in.frontRamp = _aiPropGroup.Contains(AIColliderSide::Front, AIPropType::Ramp);
    in.frontRoll = _aiPropGroup.Contains(AIColliderSide::Front, AIPropType::RollBlocker);
    // Slow-down bands and peels are jumped like low barriers, although they score differently.
    in.frontJump = _aiPropGroup.Contains(AIColliderSide::Front, AIPropType::DecBand) ||
                   _aiPropGroup.Contains(AIColliderSide::Front, AIPropType::JumpBlocker) ||
                   _aiPropGroup.Contains(AIColliderSide::Front, AIPropType::Peel);
    in.octopus = _poweruper->IsActive(HPowerupPropType::Octopus);
    in.devil = _poweruper->IsActive(HPowerupPropType::Devil);
    in.row = _aiProperty;
    _last = Decide(in, *_random);
    ++_decisions;
    switch (_last.action) {
        case AIDecision::Action::None:
            return;
        case AIDecision::Action::ChangeLane: {
            const float speed = d.CurrentSpeed();
            // Faster racers switch lanes faster: 40 gives 0.5 seconds, and anything below 20 is
            // held at 1 second, which also avoids a division by zero. The same time pauses the
            // decisions.
            const float duration = speed < 20.0f ? 1.0f : 20.0f / speed;
            _ignoreLogicInterval = duration;
            d.ChangeTrackBy(_last.laneStep, duration);
            _aiPropGroup.ChangeTrackBy(_last.direction);
            ++_laneChanges;
            return;
        }
        case AIDecision::Action::Jump:
            // The runner's jump leaves from the ground only.
            if (d.grounded()) {
                d.Jump();
                ++_jumps;
            }
            return;
        case AIDecision::Action::Roll:
            _Roll();
            ++_rolls;
            return;
    }
}

void DummyAI::_Roll() {
    Dummy& d = *_dummy;
    d.Roll();
    _rollLeft = Dummy::kRollSeconds;
    const float h = d.gamePosition.y;
    // High in the air, a roll also dives: the downward speed is the one a fall from this height
    // would reach. At 250 under a gravity of 200 that is about 316.
    if (h > 200.0f) d.verticalSpeed = -JumpSpeed(h, d.gravity);
}

void DummyAI::_DoAIPowerupLogic() {
    // Called before the empty-slot test, so stored energy does not depend on holding a prop.
    _poweruper->ReleaseEnergy();
    if (_poweruper->type() == HPowerupPropType::Empty) return;
    // This runs once per decision, so a whole interval is added each time, and only while a prop
    // is held. With decisions every 0.5 seconds and a wait of 2, the fourth one uses the prop.
    _aiPowerupTime += _aiLogicInterval;
    if (_aiPowerupTime < _aiPowerupInterval) return;
    _poweruper->UsePowerupProp();
    _aiPowerupTime = 0.0f;
    if (_aiProperty != nullptr)
        _aiPowerupInterval = _random->Range(_aiProperty->powerupIntervalMin, _aiProperty->powerupIntervalMax);
}

float DummyAI::CatchUpFactor(const eng::Curve& curve, float gap, float catchUpLength) {
    if (gap < 0.0f) return 1.0f;
    // The gap is measured against the catch-up length, but at least 512, which keeps a small or
    // zero length from giving full speed at once. A length of 100 and a gap of 256 read the curve
    // at 0.5; gaps beyond the length stay at its end.
    return curve.evaluate(std::min(1.0f, gap / std::max(512.0f, catchUpLength)));
}

float DummyAI::speedFactorTarget() const {
    return _dummy->charSpeedDummy().speedFactor();
}

void DummyAI::_DoAICatchUp(float dt) {
    const Character* c = Character::Instance();
    if (c == nullptr || _aiProperty == nullptr) return;
    Dummy& d = *_dummy;
    HCharSpeedDummy& speed = d.charSpeedDummy();
    const float gap = c->GamePosition().z - d.gamePosition.z;
    // Once ahead of the runner the racer loses its extra speed at once, and both waits start over.
    if (gap < 0.0f) {
        _aiCatchUpTime = 0.0f;
        _aiCatchUpPowerupTime = 0.0f;
        speed.SetSpeedFator(1.0f);
        return;
    }
    _aiCatchUpTime += dt;
    if (_aiCatchUpTime >= _aiCatchUpInterval) {
        _aiCatchUpTime -= _aiCatchUpInterval;
        _aiCatchUpInterval = _random->Range(_aiProperty->catchUpIntervalMin, _aiProperty->catchUpIntervalMax);
        const float f = CatchUpFactor(_catchUpCurve, gap, _aiProperty->catchUpLength);
        // While behind, the factor is only raised here, so closing the gap does not slow the racer
        // until it has passed the runner.
        if (f > speed.speedFactor()) speed.SetSpeedFator(f);
        // A racer more than 1024 behind is also freed from a slow-down still in force.
        if (gap > 1024.0f && speed.state() == HCharSpeedState::Dec)
            speed.ChangeState(HCharSpeedState::Normal, 0.0f, 1);
    }
    _aiCatchUpPowerupTime += dt;
    // An interval of zero or less turns catch-up props off; without that test a zero would hand
    // one out on each tick.
    if (_aiCatchUpPowerupTime >= _aiCatchUpPowerupInterval && _aiCatchUpPowerupInterval > 0.0f) {
        _aiCatchUpPowerupTime -= _aiCatchUpPowerupInterval;
        const int rank = 1 + _GetRunningRank();
        // The prop goes straight to the poweruper, because CollectPowerupProp of this class would
        // zero the timer and lose the surplus just kept.
        _poweruper->CollectPowerupProp(
            HPowerupPropPropertyManager::instance().GetRandomProp(HPowerupProp::DrawMode(), rank));
    }
}

// ------------------------------------------------------------------------------------------ contacts

void DummyAI::_cnSide_TriggerEnter(eng::Collider& c, AIColliderSide side) {
    ++_lookAheadEntries;
    // Entries during a lane-change pause are counted above but not recorded for scoring.
    if (!_isAIMode || _ignoreLogicInterval >= 0.0f) return;
    _aiPropGroup.AddCollider(c, side);
}

void DummyAI::_cnDummy_TriggerEnter(eng::Collider& c) {
    ++_bodyContacts;
    // Only a racer driven here triggers powerups and effects. For other racers, and for objects of
    // this layer that carry neither component, the contact goes on to the bump rules.
    if (_isAIMode && c.node().layer() == Layers::Instance().RealPVP) {
        if (HPowerup* p = c.node().findInParents<HPowerup>(true)) {
            p->TriggerIn(*_dummy);
            return;
        }
        if (HPFXBase* fx = c.node().findInParents<HPFXBase>(true)) {
            fx->TriggerIn(*_dummy);
            return;
        }
    }
    _AdjustBumpCollider(c);
}

void DummyAI::_cnDummy_TriggerExit(eng::Collider& c) {
    if (!_isAIMode || c.node().layer() != Layers::Instance().RealPVP) return;
    if (HPowerup* p = c.node().findInParents<HPowerup>(true)) p->TriggerOut(*_dummy);
}

AIContactOutcome DummyAI::Impact(const AIContactInput& in) {
    AIContactOutcome o;
    auto stumble = [&o](int type, int h, int v, bool critical) {
        // At most two stumbles fit in an outcome; a third would be ignored.
        if (o.stumbles < 2) o.stumble[o.stumbles++] = AIContactOutcome::Stumble{type, h, v, critical};
    };
    constexpr int kCenter = 2, kLeftCorner = 1, kRightCorner = 3, kLeft = 0, kRight = 4;
    constexpr int kUpper = 0, kMiddle = 1, kLower = 2;
    // Separates contacts at the front or back from those along the side. A racer moving towards an
    // obstacle hits its front only while the body's centre is short of the front face: with the
    // face at z 100, a centre at 98 is a front hit and one at 101 a side hit.
    if (in.z != Z::Middle && (!in.towards || in.z != Z::Before || in.shortOfFront)) {
        // Off-centre in the middle of a lane change means a corner was clipped. This can give two
        // stumbles, one for the centre and one for the corner, and it returns before the head-on
        // rules.
        if (in.x != X::Middle && in.trackMovement != 0) {
            if (in.z == Z::Before && in.towards) {
                if (in.movingTrain)
                    o.critical = o.criticalFirst = true;
                else if (!in.bounceOnly)
                    o.lane = AIContactOutcome::Lane::ForceBack;
                else if (!in.teleboard)
                    stumble(0, kCenter, kLower, false);
            } else if (in.bounceOnly) {
                o.lane = AIContactOutcome::Lane::ForceBack;
            }
            if (!in.teleboard) stumble(0, in.x == X::Right ? kRightCorner : kLeftCorner, kMiddle, false);
            return o;
        }
        if (in.z != Z::Before) return o;
        if (in.y != Y::Lower) {
            if (!in.movingTrain) {
                // An overhead obstacle already dealt with in this jump has no effect. A moving
                // train does not get this exception.
                if (in.y == Y::Upper && in.evadedUpper) return o;
                if (!in.teleboard) stumble(0, kCenter, in.y == Y::Middle ? kMiddle : kUpper, true);
            }
            o.critical = true;
            return o;
        }
        // A low obstacle does not stop the racer but throws it upwards; the value is a height,
        // which _Apply turns into a speed.
        o.throwUp = in.glider ? 1.5f : 8.0f;
        if (!in.teleboard) stumble(0, kCenter, kLower, false);
        return o;
    }
    // Along the side, a racer in a lane change is sent back, and the side touched picks the
    // stumble. A contact in the middle across gives none.
    if (in.trackMovement != 0) o.lane = AIContactOutcome::Lane::ChangeBack;
    if (in.x == X::Left) stumble(0, kLeft, kMiddle, false);
    if (in.x == X::Right) stumble(0, kRight, kMiddle, false);
    return o;
}

void DummyAI::_AdjustBumpCollider(eng::Collider& c) {
    const Layers& layers = Layers::Instance();
    const eng::Node& n = c.node();
    Dummy& d = *_dummy;
    if (n.layer() == layers.Default) return;  // grounding: the dummy's own model keeps it on the track
    // Triggers bring no impact geometry into play: on the Hit layer they give a fixed stumble,
    // elsewhere nothing.
    if (c.isTrigger) {
        if (n.layer() != layers.Hit) return;
        if (n.compareTag("Stumble"))
            _HandleStumble({1, 2, 2, false}, &c);
        else
            _HandleStumble({0, 2, 1, false}, &c);
        return;
    }
    // Touching a second solid obstacle while another is remembered makes the first a critical hit.
    // It is forgotten before the report, so the same obstacle is not reported twice.
    if (eng::Collider* pending = _lastCornerStumbleCollider.get(); pending != nullptr && pending != &c) {
        _lastCornerStumbleCollider = nullptr;
        _NotifyCriticalHit(pending);
    }
    eng::CapsuleCollider* trigger = _cnTrigger.get();
    if (trigger == nullptr) return;
    const eng::Vec3 at = d.model() != nullptr ? d.model()->xform().position() : d.gamePosition;
    const eng::Bounds ob = c.bounds();
    AIContactInput in;
    in.x = ObstacleImpactUtil::GetObstacleImpactX(c, *trigger, kTrackWidth);
    in.y = ObstacleImpactUtil::GetCharacterImpactY(c, *trigger);
    in.z = ObstacleImpactUtil::GetObstacleImpactZ(c, at, kCornerTolerance);
    in.trackMovement = d._trackMovement;
    // Moving towards means the lane change heads for the obstacle's centre: a racer at x -20
    // moving right meets one centred at 0. Exactly level counts as towards even without a lane
    // change.
    in.towards = at.x == ob.center.x || (at.x < ob.center.x && d._trackMovement == 1) ||
                 (at.x > ob.center.x && d._trackMovement == -1);
    in.shortOfFront = trigger->bounds().center.z < ob.min().z;
    in.bounceOnly = n.layer() == layers.HitBounceOnly;
    in.movingTrain = n.compareTag("HitMovingTrain");
    in.jumping = d.isJumping;
    // The state before this contact is needed below, so it is read before the flag is updated.
    const bool wasUpper = _jumpUpperCollision;
    if (in.y == Y::Upper && d.isJumping && !d.grounded()) {
        _jumpUpperCollision = true;
        d.verticalSpeed = 0.0f;
        // Only the first overhead contact of a jump sets the reference height; later ones are
        // compared with it.
        if (!wasUpper) _jumpUpperCollisionColliderMinY = ob.min().y;
    }
    if (!d.isJumping) _jumpUpperCollision = false;
    // Overhead contacts are forgiven while jumping. After a first one with its underside at 30,
    // another at 30 or 35 passes, while one at 20 must be shown to have been entered from below.
    in.evadedUpper =
        d.isJumping && ((wasUpper && _jumpUpperCollisionColliderMinY <= ob.min().y) ||
                        (ObstacleImpactUtil::EnteredColliderFromBelow(
                             c, *trigger, wasUpper, _posFixedUpdateLast, _posFixedUpdatePrevious) &&
                         _jumpUpperCollision));
    _Apply(Impact(in), c);
}

void DummyAI::_Apply(const AIContactOutcome& o, eng::Collider& c) {
    Dummy& d = *_dummy;
    // Both lane outcomes end in the same half-second step against the current movement; without a
    // movement there is no lane to go back to.
    if (o.lane != AIContactOutcome::Lane::None && d._trackMovement != 0)
        d.ChangeTrackBy(-d._trackMovement, 0.5f);
    // The order matters: a train clipped in a lane change reports its critical hit before the
    // stumbles, a head-on hit after them.
    if (o.critical && o.criticalFirst) _NotifyCriticalHit(&c);
    for (int i = 0; i < o.stumbles; ++i) _HandleStumble(o.stumble[i], &c);
    if (o.critical && !o.criticalFirst) _NotifyCriticalHit(&c);
    if (o.throwUp > 0.0f) {
        d.verticalSpeed = JumpSpeed(o.throwUp, d.gravity);
        // The racer is lifted just off the ground so that the upward speed starts from above it.
        if (d.gamePosition.y <= 0.0f) d.gamePosition.y = 0.001f;
    }
}

void DummyAI::_HandleStumble(const AIContactOutcome::Stumble& s, eng::Collider* c) {
    if (!_isAIMode) {
        // The racer's own phone plays its stumbles; here only the obstacle is kept, for the stuck guard
        // and the next solid contact.
        if (s.type != 1) {
            _lastCornerStumbleCollider = c;
            _lastCornerStumbleTime = PvpBehaviour::Time::time();
        }
        return;
    }
    const char* ani = StumbleAnimation(s);
    _dummy->animation = ani;
    _dummy->stumbleLeft = Dummy::kStumbleSeconds;
    _DoStumble(s, c);
    // Once the ring is full the oldest line is overwritten. The slot is picked before the total
    // grows, which stumble() relies on for its order.
    std::string& line = _stumbleRing[static_cast<std::size_t>(_stumbleTotal % kKeptStumbles)];
    ++_stumbleTotal;
    line.assign(ani).append("@").append(c != nullptr ? c->node().name() : std::string_view("side"));
}

void DummyAI::_DoStumble(const AIContactOutcome::Stumble& s, eng::Collider* c) {
    HCharSpeedDummy& speed = _dummy->charSpeedDummy();
    // In a real-time race the obstacle's HBumpProperty handles a plain stumble and nothing more
    // happens here. A critical one skips this, since _Apply reports it through _NotifyCriticalHit.
    if (InRealTimeRace() && !s.critical && c != nullptr) {
        if (HBumpProperty* bump = c->node().findInParents<HBumpProperty>(true))
            bump->OnCharacterStumble(*_dummy, s.type, s.horizontal, s.vertical);
        else
            eng::Log::error("Error: Why not exist HBumpProperty in [" + c->node().name() + "]");
        return;
    }
    if (s.type == 2) speed.ChangeState(HCharSpeedState::Bump, speed.property().stumbleSpeedLossPercentage, 1);
}

void DummyAI::_NotifyCriticalHit(eng::Collider* c) {
    if (!InRealTimeRace() || c == nullptr) return;
    const eng::Node& n = c->node();
    // The obstacle's own bump component goes first; generated scenery without one gets the hit
    // handled here. Anything else is logged and not counted.
    if (HBumpProperty* bump = n.findInParents<HBumpProperty>(true)) {
        bump->OnCharacterCriticalHit(*_dummy);
        ++_criticalHits;
    } else if (HTransformUtil::IsChild(n, "GeneratedEnvironment")) {
        _CriticalHitGeneratedEnvironment();
        eng::Log::info("dummy - " + std::to_string(_dummy->playerID()) + " is Bump in [" + n.name() + "]");
        ++_criticalHits;
    } else {
        eng::Log::error("Error: Why not exist HBumpProperty in [" + n.name() + "]");
    }
}

void DummyAI::_CriticalHitGeneratedEnvironment() {
    Dummy& d = *_dummy;
    // A shield of the racer run here plays its defence and is spent; the drop, the full speed loss and
    // the effect follow all the same.
    if (_isAIMode) HPFXBase::_DefenseCheck(RaceRacer::Of(d));
    d.dropMovingProps.push_back(0);  // no prop: the drop of a fatal hit
    d.charSpeedDummy().ChangeState(HCharSpeedState::Bump, 100.0f, 1);
    HPowerupManager::SpawnObjectOn(HBumpProperty::kDisappearFX, d.model());
}

void DummyAI::OnSqueeze(bool squeezed) {
    eng::CapsuleCollider* t = _cnTrigger.get();
    if (t == nullptr) return;
    if (squeezed) {
        // Rolling lowers the trigger from 12 high around y 6 to 4 high around y 4, so bars above
        // no longer touch it. The radius stays, and the centre keeps its place along the track.
        t->height = 4.0f;
        t->center = eng::Vec3{0.0f, 4.0f, _characterColliderCenter.z};
    } else {
        t->height = _characterColliderHeight;
        t->center = _characterColliderCenter;
    }
}
