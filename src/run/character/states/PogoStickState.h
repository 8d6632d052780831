#pragma once
// The pogo-stick state: each bounce is one long jump of fixed length along a height curve, with rows
// of coins along the arc, a pickup waiting at the landing and a camera that rises with the runner and
// eases back. Lanes can be changed in the air; a swipe down ends the bounce at once with a roll. A
// bounce hands back to the running state, which starts the next one when the runner lands after a
// high hand-over while the controller still has pogo jumps left.
//
// Ownership: a scene component (the node owns it). The end-of-flight group is a world object it made
// and links by weak handle; its coins are the coin manager's. Other links are non-owning.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurveField.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "meta/progression/PowerupType.h"
#include "run/character/states/CharacterState.h"
#include "run/control/SceneInstance.h"
#include "run/environment/audio/AudioClipInfo.h"

struct ActivePowerup;
class PickupDefault;
class PogostickCoinsManager;
namespace eng {
class Node;
}

class PogoStickState : public NORVAK::Velmor::Characters::States::CharacterState {
  public:
    // A candidate of the end-of-flight draw: the name of a pickup in the group, weighted by the
    // spawn probability of its power-up type in the upgrade table.
    struct pickupWeight {
        std::string pickupName;
        PowerupType type = PowerupType::_notset;
        ENG_RECORD(pickupWeight, ENG_FIELD(pickupWeight, pickupName), ENG_FIELD(pickupWeight, type))
    };
    // One curve evaluated over bounce progress from 0 to 1.
    struct MovementCurve {
        eng::Curve curve;
        float evaluate(float p) const { return curve.evaluate(p); }
        ENG_RECORD(MovementCurve, ENG_FIELD(MovementCurve, curve))
    };

    PogoStickState();
    ~PogoStickState() override;
    static PogoStickState* Instance() { return FindSceneInstance(instance_); }
    void awake() override;
    void start() override {
        PvpBehaviour::start();
        FindServices();
    }
    void onDestroy() override;

    eng::Routine Begin() override;
    void HandleSwipe(SwipeDir swipeDir) override;
    bool WillPauseActiveModifiers() const override { return true; }
    const char* Name() const override { return "PogoStickState"; }

    // Ends the bounce and hands over to running.
    void EndPogo();
    // A handler with an owner is dropped once its owner is destroyed.
    void RegisterStartHandler(std::function<void()> handler, const eng::Object* owner = nullptr);
    int StartHandlerCount() const { return static_cast<int>(_startHandlers.size()); }
    void NotifyOnStart();
    void NotifyHangtime() { OnHangtime.invoke(); }
    void NotifyOnStop() { OnStop.invoke(); }
    void StopHack() {
        isActive = false;
        OnStop.invoke();
    }
    static bool IsAPogoStickPickup(const eng::Node& object);
    void SetActiveForEndOfFlightPickup(bool active);
    void ResetPickup();
    void HandleOnStageMenu();
    // Ends a bounce that lost its routine (the slot was taken by a death); nothing when none is under way.
    void AbandonBounce();
    void SpawnCoinRow(float z, float height);

    // Makes the end-of-flight group and its weighted list once a template is known (wake-up, or the
    // first bounce).
    void PrepareEndOfFlightPickup();
    eng::Node* EndOfFlightPickupGroup() const { return _endOfFlightPickupPrefabInstance.get(); }
    // A run of the weighted draw list: one pickup over as many slots as its weight.
    struct WeightedPickup {
        eng::Ref<PickupDefault> pickup;
        long long weight = 0;
    };
    const std::vector<WeightedPickup>& PickupDefaultWeightedList() const {
        return _pickupDefaultWeightedList;
    }
    // Slots of the draw list, filled or not.
    long long WeightedListLength() const { return _weightedListLength; }
    // A uniform slot of the draw list; null for a slot no pickup filled.
    PickupDefault* DrawEndOfFlightPickup() const;
    const std::vector<eng::Ref<PickupDefault>>& PickupDefaultList() const { return _pickupDefaultList; }
    // The z at which the bounce under way ends (game z).
    float EndZ() const { return _endZ; }
    int DynamicCoinsSpawned() const { return _dynamicCoinsSpawned; }

    eng::Event<> OnStart, OnHangtime, OnStop;

    // ---- tuning (construction defaults; the scene may override) ----
    int rows = 5;
    int startRowPosition = 1;
    int endRowPosition = 1;
    std::vector<pickupWeight> weightList;
    eng::Ref<eng::Node> _endOfFlightPickupPrefab;
    std::string _endOfFlightPickupPrefabPath;
    float cameraAimOffset = 20.0f;
    float jumpHeight = 95.0f;
    float jumpDistance = 800.0f;
    float characterChangeTrackLength = 60.0f;
    PowerupType powerType = PowerupType::pogostick;
    // The scene's curves; these defaults rise high enough that a bounce hands over above 155.
    MovementCurve jumpCurve;
    MovementCurve cameraCurve;
    MovementCurve cameraAimFollowCurve;
    float smoothCameraXDuration = 0.05f;
    float fadeInPosition = 0.1f;
    float hangtimePosition = 0.5f;
    float finalJumpSpeed = 10.0f;
    // Declared for the scene; they belong to a pickup system that is never active, so the bounce
    // reads none of them.
    AudioClipInfo powerDownSound;
    float topPosition = 0.5f;
    eng::Ref<eng::Node> _characterAnimation;
    eng::Vec3 _characterAimOffset{};
    eng::Ref<eng::Node> _pickupSpawnPointPrefabInstance;
    void SetActiveForPickupSpawnPoint(bool active);

    // A bounce is under way.
    bool isActive = false;

  private:
    void FindServices();
    eng::Routine CleanUp(float endZ);
    void FinishCleanUp();

    static inline eng::Ref<PogoStickState> instance_;

    std::shared_ptr<ActivePowerup> _powerup;
    eng::Ref<eng::Node> _endOfFlightPickupPrefabInstance;
    std::vector<WeightedPickup> _pickupDefaultWeightedList;
    long long _weightedListLength = 0;
    std::vector<eng::Ref<PickupDefault>> _pickupDefaultList;
    bool _pickupPrepared = false;
    int _dynamicCoinsSpawned = 0;
    bool _reachedHangtime = false;
    float _endZ = 0.0f;
    eng::Ref<PogostickCoinsManager> _pogostickCoinsManager;

    struct StartHandler {
        std::function<void()> handler;
        eng::Ref<const eng::Object> owner;
        bool owned = false;
    };
    static constexpr std::size_t kStartHandlerRoom = 256;
    std::vector<StartHandler> _startHandlers;
    eng::ScopedConnection _stageMenu, _revived;
    bool _stageMenuSubscribed = false;
};
