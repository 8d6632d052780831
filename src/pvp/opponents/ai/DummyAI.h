#pragma once
// The driver of a race dummy. Every dummy has one: for a racer of another phone it only applies the
// obstacle contacts of its body (bounces, stumbles, bump objects switched off here too) and the squeeze;
// for an AI racer of this phone it takes every decision. It watches three look-ahead capsules (the lanes
// left of, at and right of the racer), scores them at its level's logic interval and changes lane,
// jumps or rolls, with its level's chances; it catches up while behind the local runner, fires props
// through its prop hand and chats through its chat (DummyAIPoweruper, DummyAIChater).
//
// Nothing of an AI racer's movement is sent; its prop uses take the rule channel like the player's.
// The colliders are made under the dummy's node by AttachColliders (no node, as in a bare test, leaves
// the racer blind and without contacts). Owned by its Dummy; main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "pvp/opponents/HPowerupTypes.h"
#include "pvp/opponents/ai/AIPropGroup.h"
#include "pvp/opponents/ai/AIRandom.h"
#include "pvp/opponents/ai/DummyAIPoweruper.h"
#include "pvp/opponents/ai/HDummyAIProperty.h"
#include "run/character/ObstacleImpactUtil.h"

class Dummy;
namespace eng {
class Node;
class Collider;
class CapsuleCollider;
}  // namespace eng
namespace NORVAK::Common {
class CollisionNotifier;
}

// What one decision comes to (the driver carries it out on the dummy).
struct AIDecision {
    enum class Action : int32_t { None = 0, ChangeLane = 1, Jump = 2, Roll = 3 };
    bool skipped = false;   // the octopus took the decision away
    bool reversed = false;  // the devil turned it round
    int direction = 0;      // the lane move chosen (-1, 0, +1), before any reversal
    Action action = Action::None;
    int laneStep = 0;  // the lane step carried out (reversed when the devil says so)
};

// The numbers one decision is taken from.
struct AIDecisionInput {
    int lane = 1;  // 0 to 2
    int left = 0, front = 0, right = 0;
    bool frontRamp = false, frontRoll = false, frontJump = false;  // jump: a DecBand, JumpBlocker or Peel
    bool octopus = false, devil = false;
    const HDummyAIProperty* row = nullptr;
};

// A body contact as the impact rules see it.
struct AIContactInput {
    ObstacleImpactUtil::ImpactX x = ObstacleImpactUtil::ImpactX::Middle;
    ObstacleImpactUtil::ImpactY y = ObstacleImpactUtil::ImpactY::Middle;
    ObstacleImpactUtil::ImpactZ z = ObstacleImpactUtil::ImpactZ::Before;
    bool towards = false;      // moving (or standing) towards the obstacle's centre across the track
    bool shortOfFront = true;  // the body's centre is still before the obstacle's start
    int trackMovement = 0;
    bool bounceOnly = false;   // layer "HitBounceOnly"
    bool movingTrain = false;  // tag "HitMovingTrain"
    bool teleboard = false, glider = false;
    bool jumping = false;
    bool evadedUpper = false;  // an upper hit that the jump's earlier upper contact already cleared
};

// What the impact rules make of a contact, in the order it is applied.
struct AIContactOutcome {
    enum class Lane : int32_t { None = 0, ForceBack = 1, ChangeBack = 2 };
    struct Stumble {
        int type = 0;        // StumbleType: Normal 0, Bush 1, Side 2
        int horizontal = 2;  // Left 0, LeftCorner 1, Center 2, RightCorner 3, Right 4
        int vertical = 1;    // Upper 0, Middle 1, Lower 2
        bool critical = false;
        bool operator==(const Stumble&) const = default;
    };
    Lane lane = Lane::None;
    bool critical = false;       // the obstacle's critical hit (bump object)
    bool criticalFirst = false;  // a side hit's critical hit comes before its stumbles
    float throwUp = 0.0f;        // a jump of this height out of a low front hit
    int stumbles = 0;
    Stumble stumble[2]{};
};

class DummyAI {
  public:
    static constexpr int kStillTicksFirst = 5;
    static constexpr int kStillTicks = 10;
    static constexpr float kTrackWidth = 17.0f;
    static constexpr float kCornerTolerance = 15.0f;
    static constexpr int kKeptStumbles = 8;

    explicit DummyAI(Dummy& dummy);
    ~DummyAI();
    DummyAI(const DummyAI&) = delete;
    DummyAI& operator=(const DummyAI&) = delete;

    // (Re)takes the dummy's mode; the colliders' look-ahead is live only for an AI racer.
    void Init();
    // The row of the level; without one (no row "1" either) the driver logs and switches itself off.
    void InitAILevel(int aiLevel);
    void Begin() { _isBegan = true; }
    void End() { _isBegan = false; }
    bool began() const { return _isBegan; }
    bool enabled() const { return _enabled; }
    // Makes the three look-ahead capsules and the body trigger under the dummy's node.
    void AttachColliders(eng::Node& root);

    // The stuck guard (before the dummy's step) and the logic tick (after it).
    void LogicUpdate(int fpsCount);
    void LogicLateUpdate(int fpsCount);

    void CollectPowerupProp(HPowerupPropType type);
    AIPropGroup& aiPropGroup() { return _aiPropGroup; }
    DummyAIPoweruper& poweruper() { return *_poweruper; }
    DummyAIChater& chater() { return *_chater; }
    const DummyAIPoweruper& poweruper() const { return *_poweruper; }
    const DummyAIChater& chater() const { return *_chater; }
    Dummy& dummy() { return *_dummy; }
    const Dummy& dummy() const { return *_dummy; }
    const HDummyAIProperty* aiProperty() const { return _aiProperty; }
    int _GetRunningRank() const;

    // The draws come from here (the engine's general source unless a test hands its own).
    void SetRandom(AIRandom& r) { _random = &r; }
    AIRandom& random() { return *_random; }

    // ---- the rules, as plain functions of their inputs ----
    static AIDecision Decide(const AIDecisionInput& in, AIRandom& r);
    // The speed factor for a gap behind the local runner (1 when ahead).
    static float CatchUpFactor(const eng::Curve& curve, float gap, float catchUpLength);
    static const eng::Curve& DefaultCatchUpCurve();
    static AIContactOutcome Impact(const AIContactInput& in);

    // ---- contacts (the physics calls these; tests may too) ----
    void _cnDummy_TriggerEnter(eng::Collider& c);
    void _cnDummy_TriggerExit(eng::Collider& c);
    void _cnSide_TriggerEnter(eng::Collider& c, AIColliderSide side);
    void OnSqueeze(bool squeezed);

    // ---- state, read by tests and the HUD's debug lines ----
    float speedFactorTarget() const;
    float aiLogicTime() const { return _aiLogicTime; }
    float ignoreLogicInterval() const { return _ignoreLogicInterval; }
    float catchUpTime() const { return _aiCatchUpTime; }
    float catchUpPowerupTime() const { return _aiCatchUpPowerupTime; }
    int killSwitchUpdates() const { return _killSwitchUpdates; }
    int decisions() const { return _decisions; }
    // What the decisions came to so far: lane changes, jumps and rolls carried out.
    int laneChanges() const { return _laneChanges; }
    int jumps() const { return _jumps; }
    int rolls() const { return _rolls; }
    // Colliders that entered the look-ahead so far (recorded or not) and body contacts.
    int lookAheadEntries() const { return _lookAheadEntries; }
    int bodyContacts() const { return _bodyContacts; }
    const AIDecision& lastDecision() const { return _last; }
    eng::CapsuleCollider* bodyTrigger() const;
    eng::CapsuleCollider* lookAhead(AIColliderSide side) const;
    eng::Collider* lastCornerStumbleCollider() const { return _lastCornerStumbleCollider.get(); }
    // The stumbles the rules asked for, as "<animation>@<object>": how many are kept (the last 8) and
    // the i-th of them, oldest first (tests, the logs).
    int stumbleCount() const { return _stumbleTotal < kKeptStumbles ? _stumbleTotal : kKeptStumbles; }
    const std::string& stumble(int i) const;
    // Obstacles whose bump object this racer's hits switched off or bumped (the last 8).
    int criticalHits() const { return _criticalHits; }
    void SetCatchUpCurve(eng::Curve curve) { _catchUpCurve = std::move(curve); }

  private:
    void _DoAILogic();
    void _DoAIPowerupLogic();
    void _DoAICatchUp(float dt);
    void _Roll();
    void _AdjustBumpCollider(eng::Collider& c);
    void _Apply(const AIContactOutcome& o, eng::Collider& c);
    void _HandleStumble(const AIContactOutcome::Stumble& s, eng::Collider* c);
    void _DoStumble(const AIContactOutcome::Stumble& s, eng::Collider* c);
    void _NotifyCriticalHit(eng::Collider* c);
    // The runner's crash on the generated track, taken by this dummy.
    void _CriticalHitGeneratedEnvironment();
    void _ClearNotifiers();
    void _SetBodyTrigger(bool on);

    Dummy* _dummy;
    eng::Ref<NORVAK::Common::CollisionNotifier> _cnLeft, _cnFront, _cnRight, _cnDummy;
    eng::Ref<eng::CapsuleCollider> _cnTrigger;
    std::vector<eng::ScopedConnection> _subscriptions;
    eng::Curve _catchUpCurve;
    AIPropGroup _aiPropGroup;
    std::unique_ptr<DummyAIPoweruper> _poweruper;
    std::unique_ptr<DummyAIChater> _chater;
    AIRandom* _random = &AIRandom::Engine();
    bool _isAIMode = false;
    bool _enabled = false;
    float _aiLogicTime = 0.0f;
    float _aiLogicInterval = 0.0625f;
    bool _isBegan = false;
    float _ignoreLogicInterval = -1.0f;
    float _aiPowerupInterval = 5.0f, _aiPowerupTime = 0.0f;
    float _aiCatchUpInterval = 5.0f, _aiCatchUpTime = 0.0f;
    float _aiCatchUpPowerupInterval = 30.0f, _aiCatchUpPowerupTime = 0.0f;
    eng::Vec3 _posFixedUpdateLast, _posFixedUpdatePrevious;
    float _lastZ = 0.0f;
    int _killSwitchUpdates = kStillTicksFirst;
    eng::Vec3 _characterColliderCenter;
    float _characterColliderHeight = 0.0f;
    const HDummyAIProperty* _aiProperty = nullptr;
    float _minCornerStumbleToHitTime = 1.0f;
    float _lastCornerStumbleTime = 0.0f;
    eng::Ref<eng::Collider> _lastCornerStumbleCollider;
    // The upper contact of the current jump.
    bool _jumpUpperCollision = false;
    float _jumpUpperCollisionColliderMinY = 0.0f;
    bool _squeezed = false;
    float _rollLeft = 0.0f;  // the AI's roll ends by itself (no operation ends it)
    int _decisions = 0;
    int _laneChanges = 0, _jumps = 0, _rolls = 0, _lookAheadEntries = 0, _bodyContacts = 0;
    AIDecision _last;
    // A ring of reused texts: a race of stumbles makes no heap block once each has grown.
    std::array<std::string, kKeptStumbles> _stumbleRing;
    int _stumbleTotal = 0;
    int _criticalHits = 0;
};
