#pragma once
// Places the collectibles of live features (hunt tokens, super and video mystery boxes, gold ingots,
// red packets, activity items, ...) on the pickup points of route chunks. Each kind has one spawn
// setup: its template, a switch that says whether the kind may spawn now, and a spawn window in
// seconds of running after its previous placement. A point registered far enough ahead of the runner
// is offered to the setups in array order; the first whose rule fires places a copy there.
//
// Ownership: PickupManager is a scene component; it owns its setups (by value) and, through its two
// child roots, every copy they made. Pickup points and placed copies are held by weak handles, so a
// recycled chunk or a destroyed copy is simply skipped.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"
#include "run/control/SceneInstance.h"

class TrackObject;
class PickupManager;

// The speed that turns a setup's spawn window from seconds into distance: the runner's, or the run's
// minimum before the runner moves.
float SpawnWindowSpeed();

using PickupPointList = std::vector<eng::Ref<eng::Node>>;
bool IsPointListed(const PickupPointList& points, const eng::Node& point);
// The deal that follows a point placed behind a kind's copies: every placed copy drops 1000 below its
// place into the pool, then, as many times as copies were placed, every listed point not yet used
// becomes used and gets a copy through place(point).
template <typename Place>
void DealCopiesAgain(PickupPointList& placed, PickupPointList& pooled, const PickupPointList& listed,
                     PickupPointList& used, Place place) {
    const std::size_t n = placed.size();
    for (auto& r : placed)
        if (eng::Node* c = r.get()) {
            eng::Vec3 p = c->xform().position();
            p.y -= 1000.0f;
            c->xform().setPosition(p);
            pooled.emplace_back(c);
        }
    placed.clear();
    for (std::size_t i = 0; i < n; ++i)
        for (const auto& a : listed)
            if (eng::Node* free = a.get(); free != nullptr && !IsPointListed(used, *free)) {
                used.emplace_back(free);
                place(*free);
            }
}

class SpawnSetup {
  public:
    enum class SpawnPrefabType : int {
        HuntToken = 0,
        SuperMysteryBox = 1,
        YuanBao = 2,
        HongBao = 3,
        HeartModel = 4,
        MoonCake = 5,
        GreatWall = 6,
        Candy = 7,
        CollectModel1 = 8,
        CollectModel2 = 9,
        CollectModel3 = 10,
        CollectModel4 = 11,
        ACollect = 12,
        RorizDebris = 13,
        LuckyHoliday_JiangBingRen = 14,
        VideoMysteryBox = 15,
        GoldBox = 16,
        GatherExchange_Cake = 17,
        CollectItem = 18,
        None = 19,
    };
    // More copies than this placed: the next placement first recycles the oldest.
    static constexpr int AVTIVE_PREFABS_COUNT = 5;

    // Authored (scene values).
    std::string prefab;  // resource path of the template
    bool canSpawn = true;
    float SPAWN_MINIMUM_TIME = 0.0f;
    float SPAWN_MAXIMUM_TIME = 240.0f;
    float SPAWN_PROBABILTY = 0.0f;
    SpawnPrefabType SPAWN_PREFAB_TYPE = SpawnPrefabType::None;

    ENG_RECORD(SpawnSetup, ENG_FIELD(SpawnSetup, prefab), ENG_FIELD(SpawnSetup, canSpawn),
               ENG_FIELD(SpawnSetup, SPAWN_MINIMUM_TIME), ENG_FIELD(SpawnSetup, SPAWN_MAXIMUM_TIME),
               ENG_FIELD(SpawnSetup, SPAWN_PROBABILTY), ENG_FIELD(SpawnSetup, SPAWN_PREFAB_TYPE))

    SpawnSetup() = default;
    // Copies carry the authored values only: a copy starts with no copies placed and no subscription.
    SpawnSetup(const SpawnSetup& o) { *this = o; }
    SpawnSetup& operator=(const SpawnSetup& o) {
        prefab = o.prefab;
        canSpawn = o.canSpawn;
        SPAWN_MINIMUM_TIME = o.SPAWN_MINIMUM_TIME;
        SPAWN_MAXIMUM_TIME = o.SPAWN_MAXIMUM_TIME;
        SPAWN_PROBABILTY = o.SPAWN_PROBABILTY;
        SPAWN_PREFAB_TYPE = o.SPAWN_PREFAB_TYPE;
        return *this;
    }

    // Stores the roots and listens for the game start (the setup must stay at its address after).
    void Initialize(PickupManager& manager, eng::Node& activeObjectsRoot, eng::Node& inactiveObjectsRoot);
    // The window rule for a point: never before the minimum time's distance, always beyond the
    // maximum's, by probability in between (distances at the runner's speed, or the run's minimum).
    bool CalculateSpawn(const eng::Node& position) const;
    // Places one copy at the point when the rule fires; false when the point is used or the rule
    // does not fire. A point behind copies of this kind takes them all down and deals one copy onto
    // every free listed point.
    bool CheckSpawn(eng::Node& newSpawnPosition, const std::vector<eng::Ref<eng::Node>>& activePickupPoints,
                    std::vector<eng::Ref<eng::Node>>& usedPickupPoints);
    void InstatiateSpawn(eng::Node& position);
    // The last placed copy at or behind the point goes back to the pool.
    void RemovePoint(const eng::Node& position);
    void ResetAllPoints();
    void OnNewGameStarted() { _lastSpawnGamePosition = 0.0f; }
    // Destroys the pooled copies (newest first) that are not collect items of that item.
    void DropPooledCopiesNotOf(int itemId);

    float LastSpawnGamePosition() const { return _lastSpawnGamePosition; }
    int ActiveCount() const { return static_cast<int>(_activePrefabs.size()); }
    int PooledCount() const { return static_cast<int>(_inActivePrefabs.size()); }
    const std::vector<eng::Ref<eng::Node>>& ActivePrefabs() const { return _activePrefabs; }

  private:
    void Park(eng::Node& copy);
    static void ActivateCopy(eng::Node& copy);
    static void DeactivateCopy(eng::Node& copy);

    float _lastSpawnGamePosition = 0.0f;
    std::vector<eng::Ref<eng::Node>> _activePrefabs, _inActivePrefabs;
    eng::Ref<eng::Node> _activeObjectsRoot, _inactiveObjectsRoot;
    eng::ScopedConnection _gameStarted;
};

class PickupManager : public eng::Script, private SceneInstanceCount<PickupManager> {
  public:
    using SpawnPrefabType = SpawnSetup::SpawnPrefabType;

    static constexpr float HUNTTOKER_SPAWN_PROBABILTY_DEFULT = 0.027f, HUNTTOKER_SPAWN_PROBABILTY_HIGH = 1.0f;
    static constexpr float HUNTTOKER_SPAWN_MAXIMUM_TIME_DEFAULT = 240, HUNTTOKER_SPAWN_MAXIMUM_TIME_LOW = 5;
    static constexpr float GREATWALL_SPAWN_PROBABILTY_DEFULT = 0.054f, GREATWALL_SPAWN_PROBABILTY_HIGH = 1.0f;
    static constexpr float GREATWALL_SPAWN_MAXIMUM_TIME_DEFAULT = 240, GREATWALL_SPAWN_MAXIMUM_TIME_LOW = 5;
    static constexpr float SUPERMYSTERYBOX_SPAWN_PROBABILTY_DEFULT = 0.0023f;
    static constexpr float SUPERMYSTERYBOX_SPAWN_PROBABILTY_HIGH = 1.0f;
    static constexpr float SUPERMYSTERYBOX_SPAWN_MAXIMUM_TIME_DEFAULT = 720;
    static constexpr float SUPERMYSTERYBOX_SPAWN_MAXIMUM_TIME_LOW = 5;
    static constexpr float VIDEOMYSTERYBOX_SPAWN_PROBABILTY_DEFULT = 0.1f,
                           VIDEOMYSTERYBOX_SPAWN_PROBABILTY_HIGH = 0.5f;
    static constexpr float VIDEOMYSTERYBOX_SPAWN_MAXIMUM_TIME_DEFAULT = 720;
    static constexpr float VIDEOMYSTERYBOX_SPAWN_MAXIMUM_TIME_LOW = 20;
    static constexpr float COLLECTITEM_SPAWN_PROBABILTY_DEFULT = 0.135f;
    static constexpr float COLLECTITEM_SPAWN_MINIMUM_TIME_DEFAULT = 20,
                           COLLECTITEM_SPAWN_MAXIMUM_TIME_DEFAULT = 720;

    PickupManager() = default;
    PickupManager(const PickupManager& o)
        : eng::Script(o),
          SceneInstanceCount<PickupManager>(o),
          spawnSetups(o.spawnSetups),
          _minSpawnDistance(o._minSpawnDistance),
          _debug(o._debug) {}

    // The scene's manager, cached once found; null when the scene has none.
    static PickupManager* Instance();

    void AddPoint(eng::Node& point);
    void RemovePoint(eng::Node& point);
    void CheckSpawns();
    // The run-start evaluation; the run controller calls it before ResetAllPoints.
    void SetCanSpawn();
    void SetCanSpawn(SpawnPrefabType type, bool bSpawn);
    void ResetAllPoints();
    void CheckVideoMysteryBox();
    void CheckSpawns_GatherExchange();
    void CheckSpawns_CollectItem();
    bool IsVideoMysteryBoxAvailable() const;
    void SetSpawnSetupProbabilty(SpawnPrefabType type, float probabilty, float minTime, float maxTime);
    // Debug-panel switches: each turns its kinds to frequent spawns (high probability, short window)
    // and, called again, back to the standard probability and maximum of the table. The Great Wall
    // switch covers gold ingots, red packets, the Great Wall, the lucky holiday and gold boxes.
    void DebgHuntTokenProbabilty();
    void DebgSuperMysteryBoxProbabilty();
    void DebgVideoMysteryBoxProbabilty();
    void DebgGreatWallProbabilty();
    void DebgCollectItemProbabilty();
    // Whether the kind is switched to frequent spawns by its debug switch.
    bool IsDebugProbabilityOn(SpawnPrefabType type) const;

    SpawnSetup* FindSetup(SpawnPrefabType type);
    int ActivePointCount() const { return static_cast<int>(_activePickupPoints.size()); }
    int UsedPointCount() const { return static_cast<int>(_usedPickupPoints.size()); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override {
        if (!paused) CheckSpawns();
    }

    // Handlers of the collectibles' spawn-check events, raised when one is picked up.
    // Every setup of the activity data's activity kind is switched off.
    void OnCheckCanSpanActivityModel();
    // Every debris setup is switched off.
    void OnCheckCanSpanRorizDebres();
    // Unsubscribes itself; the gold-ingot setups get the day's rule again.
    void OnCheckCanSpawnYuanBao();
    // Stays subscribed; the red-packet setups get the day's rule again.
    void OnCheckCanSpawnHongBao();

    // Authored.
    std::vector<SpawnSetup> spawnSetups;
    float _minSpawnDistance = 200.0f;
    bool _debug = false;
    float pickcollectModelRate = 0.0001f;

    // Cleared when the manager subscribes to the matching spawn-check event, so that it subscribes
    // once. All but the activity-item flag are set again at wake-up (the activity-item handler stays
    // for the manager's lifetime).
    bool canAddCheckCanSpawnHongBaoEvent = true;
    bool canAddCheckCanSpawnYuanBaoEvent = true;
    bool canAddCheckCanSpawnActivityItemEvent = true;
    bool canAddCheckCanSpawnRorizDebrisEvent = true;

  private:
    // Step 3 of the re-check: the once-guarded subscription matching one setup's kind, made only
    // while that kind's feature is on.
    void SubscribeSpawnCheck(const SpawnSetup& s);
    static bool YuanBaoRule();
    static bool HongBaoRule();
    void _UpdateSpawning(eng::Node& point, bool add);
    void ApplyVideoMysteryBox(SpawnSetup& s, bool withRunType);
    // The current collect set's template becomes the setup's, carrying the current item; pooled copies
    // of another item are dropped. Nothing changes when the set names no usable template (logged).
    void UseCurrentCollectItem(SpawnSetup& s);
    // The kinds table's rule for one setup (video boxes apart); kinds without a rule keep their value.
    void ApplyRule(SpawnSetup& s);
    static bool IsNormalRun();
    struct DebugWindow {
        SpawnPrefabType type;
        float minTime, maxTime;
    };
    // One debug switch over its kinds; switching off gives back the standard probability and maximum,
    // and the standard minimum where the table names one (else the minimum the kind had).
    void DebugToggle(std::initializer_list<SpawnPrefabType> kinds, float high, float highMin, float highMax,
                     float standard, float standardMin, float standardMax);

    static constexpr std::size_t kPointsRoom = 32;
    std::vector<eng::Ref<eng::Node>> _activePickupPoints;
    std::vector<eng::Ref<eng::Node>> _usedPickupPoints;
    eng::Ref<eng::Node> _activeObjects, _inactiveObjects;
    // The spawn-check subscriptions (static events outlive the manager: these end with it).
    eng::ScopedConnection _hongBaoCheck, _yuanBaoCheck, _activityItemCheck, _rorizDebrisCheck;
    eng::ScopedConnection _huntCount;
    eng::ScopedConnection _greatWallRankLoaded, _collectSpawnCheck;
    eng::Connection _settingsDownloaded = 0;
    eng::Connection _activitiesDownloaded = 0;
    std::vector<DebugWindow> _debugWindows;

    inline static eng::Ref<PickupManager> _instance;
};

// An empty marker in a route chunk: registers with the manager while its track object is active.
class PickupPoint : public eng::Script {
  public:
    PickupPoint() = default;
    PickupPoint(const PickupPoint& o) : eng::Script(o) {}
    void awake() override;

  private:
    TrackObject* _trackObject = nullptr;
    eng::ScopedConnection _activate, _deactivate;
};
