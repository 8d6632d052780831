#pragma once
// Owns every route of the track. A run starts on a fresh main route at the origin (Reset, or ReStart
// with the race route for a real-time race); once per engine frame the manager finds the route and the
// chunks around the runner, tells routes when the runner enters, leaves or passes them, and lets every
// route's builder lay track ahead of the runner. Made from the template "Prefabs/Routes/RouteManager".
//
// Ownership: a scene singleton kept across scenes; its routes are child nodes it clones from route
// templates and the route collection destroys. Route templates belong to the template table.
#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "framework/core/SingletonMonobehavior.h"
#include "framework/random/WeightRandomizedOrderedContainter.h"
#include "framework/random/WeightedObject.h"
#include "run/routes/Route.h"

class CharacterModifier;
namespace NORVAK::Velmor::Pickups {
class PickupManager2;
class PickupSpawnPoint2;
}  // namespace NORVAK::Velmor::Pickups
namespace NORVAK::Velmor::Characters {
class Character;
}

namespace NORVAK::Velmor::Routes {

class RouteChunk;
class RouteManagerConfigurationSO;

struct RouteCreatedEventArgs {
    Routes::Route* Route = nullptr;
};
struct CharacterRouteChangedEventArgs {
    Route* FromRoute = nullptr;
    Route* ToRoute = nullptr;
    bool HasFromRoute() const { return FromRoute != nullptr; }
    std::string ToString() const;
};
struct RouteTransitionEventArgs {
    Route* CurrentRoute = nullptr;
    RouteType TransitionRouteType = RouteType::None;
    Route* TransitionRoute = nullptr;
    bool ExistsTransitionRoute() const { return TransitionRoute != nullptr; }
    std::string ToString() const;
};

class RouteManager : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<RouteManager> {
  public:
    static constexpr const char* RoutePoolName = "Routes";
    static constexpr int RouteBuilderHeight = 90;
    static constexpr int FirstRouteStartPosZ = 0;
    static NORVAK::Common::Components::Singleton::PrefabPathAttribute PrefabPath() {
        return {"Prefabs/Routes/RouteManager"};
    }

    enum class ValueResetEvent : int32_t { AppStart = 0, GameStart = 1, RunRevive = 2 };

    class CharacterChunks {
      public:
        RouteChunk* Previous = nullptr;
        RouteChunk* Current = nullptr;
        RouteChunk* Next = nullptr;
        bool Contains(const RouteChunk* c) const { return c && (c == Previous || c == Current || c == Next); }
        void Reset() { Previous = Current = Next = nullptr; }
    };

    // A route template by resource path, enabled and weighted.
    struct AlternateRouteConfig {
        std::string Route;
        bool Enabled = true;
        int Weight = 1;
        ENG_RECORD(AlternateRouteConfig, ENG_FIELD(AlternateRouteConfig, Route),
                   ENG_FIELD(AlternateRouteConfig, Enabled), ENG_FIELD(AlternateRouteConfig, Weight))
    };

    // An alternate-route config with its template loaded.
    struct LoadedAlternateRouteConfig {
        Routes::Route* Route = nullptr;
        bool Enabled = true;
        int Weight = 1;
    };
    // One enabled config with that config's weight.
    using WeightedAlternateRouteConfig =
        NORVAK::Common::Utilities::WeightedObject<const LoadedAlternateRouteConfig*>;

    // Registers the route script types first, then makes the singleton.
    static void Instantiate();

    void Reset() { ReStart(RouteType::Default); }
    // Requires a template of that type; without one the error is logged and no route is made.
    void ReStart(RouteType type);
    // The type of the route the last ReStart laid (Default after Reset): a race's own route is PVP from
    // the moment it is laid, before the race's run sets the run type.
    RouteType StartedRouteType() const { return _startedRouteType; }

    // The frame step for a runner at that game position.
    void Step(eng::Vec3 characterGamePosition);
    void update() override;

    template <class M>
    bool IsModifierAllowedInCurrentRoute(const M& modifier) const {
        if (!dynamic_cast<AlternateRoute*>(Instance()._characterRoute)) return true;
        if constexpr (requires { static_cast<bool>(modifier.IsAllowedInAlternateRoutes()); })
            return modifier.IsAllowedInAlternateRoutes();
        else if constexpr (requires { static_cast<bool>(modifier.IsAllowedInAlternateRoutes); })
            return modifier.IsAllowedInAlternateRoutes;
        else
            return true;  // modifiers that say nothing are allowed everywhere
    }
    // SwitchDefaultException for None or a value outside Neg1..Pos1.
    static float GetRoutePositionOffsetY(RouteHeight height);

    Route* GetRoutePrefab(RouteType type) const;
    // The template whose exact class is T, or null.
    template <class T>
    Route* GetRoutePrefab() const {
        if (_useBenchmarkRoute) return _benchmarkRoute;
        if (IsExactly<T>(_defaultRoute)) return _defaultRoute;
        for (const WeightedAlternateRouteConfig* c : _alternateRouteConfigsEnabled.WeightedObjects())
            if (IsExactly<T>(c->Object()->Route)) return c->Object()->Route;
        return nullptr;
    }
    bool CanCreateRoute(RouteType type) const;
    template <class T>
    bool CanCreateRoute() const {
        if (IsExactly<T>(_defaultRoute)) return true;
        for (const WeightedAlternateRouteConfig* c : _alternateRouteConfigsEnabled.WeightedObjects())
            if (IsExactly<T>(c->Object()->Route)) return true;
        return false;
    }
    Route* CreateRoute(RouteType type, Builders::SectionSpawnMode spawnMode,
                       Builders::ChunkBuildMode buildMode, eng::Vec3 originPosition);
    Route* CreateRouteAndConnect(RouteType type, Builders::SectionSpawnMode spawnMode,
                                 Builders::ChunkBuildMode buildMode, Route& routeConnectTo);
    void StartRouteTransition(Route& targetRoute);
    RouteType EvaluateAlternateRouteOffer(float, float) const { return RouteType::None; }
    void LoadPVPRouteAsyn();

    Route* MainRoute() const { return _mainRoute; }
    void MainRoute(Route* r) { _mainRoute = r; }
    Route* CharacterRoute() const { return _characterRoute; }
    Route* DefaultRoute() const { return _defaultRoute; }
    const std::vector<Route*>& Routes() const { return _routeCollection->Routes(); }
    bool IsCharacterInAnyRoute() const { return _characterRoute != nullptr; }
    const CharacterChunks& CharacterChunksNear() const { return _characterChunksNear; }
    bool IsPaused() const;
    float TimeInDefaultRoute() const { return _timeInDefaultRoute; }
    float AlternateRouteOfferDefaultRouteTimeNext() const { return _alternateRouteOfferDefaultRouteTimeNext; }
    void AlternateRouteOfferDefaultRouteTimeNext(float v) { _alternateRouteOfferDefaultRouteTimeNext = v; }
    bool isInLoadingLevel() const { return _isInLoadingLevel; }
    void isInLoadingLevel(bool v) { _isInLoadingLevel = v; }
    // Offer bookkeeping: the newer pickup system's normal, easy spawn points registered in the
    // default route and not yet spawned at, ascending world z.
    std::vector<Pickups::PickupSpawnPoint2*> SpawnPoints() const;
    // Seconds until the runner reaches game z at the speed of the current run time; 0 behind it. A
    // runner in an alternate route that lays no more track first travels to that route's end.
    float TimeUntilPosition(float gameZ) const;
    static bool UseBenchmarkRoute() { return _useBenchmarkRoute; }
    static void UseBenchmarkRoute(bool v) { _useBenchmarkRoute = v; }

    eng::Event<RouteManager&, const RouteCreatedEventArgs&> OnRouteCreated;
    eng::Event<RouteManager&, const CharacterRouteChangedEventArgs&> OnCharacterRouteChanged;
    eng::Event<RouteManager&, const RouteTransitionEventArgs&> OnRouteTransitionStarted;

    void Initialize() override;
    void onDestroy() override;
    // A manager its world drops without a destroy pass still leaves the revive event.
    ~RouteManager() override;

    // Template values (the route templates by resource path).
    std::string _defaultRoutePath;
    std::vector<AlternateRouteConfig> _alternateRouteConfigs;
    std::string _benchmarkRoutePath;
    int _alternateRouteFirstOfferTime = 60;
    int _alternateRouteRepeatedOfferDelay = 60;
    int _alternateRouteRepeatedOfferDelayIncrement = 0;
    bool _limitAlternateOfferToHeadstart = false;
    ValueResetEvent _alternateRouteOfferDelayResetEvent = ValueResetEvent::GameStart;
    std::string _routeManagerConfigurationPath;
    // The configuration asset the template names, or null; nothing reads it yet.
    const RouteManagerConfigurationSO* RouteManagerConfiguration() const {
        return _routeManagerConfiguration.get();
    }

    // Templates set by code (tests); they take precedence over the paths.
    void SetDefaultRoute(Route* r) { _defaultRoute = r; }
    void SetBenchmarkRoute(Route* r) { _benchmarkRoute = r; }
    void AddAlternateRoute(Route* r, bool enabled = true, int weight = 1);

  private:
    template <class T>
    static bool IsExactly(const Route* r) {
        return r != nullptr && typeid(*r) == typeid(T);
    }
    // Keeps the enabled configs, and of those only the ones whose template's type is listed when a
    // list is given.
    void FilterAlternateRouteConfigs(const std::vector<RouteType>* allowedTypes = nullptr);
    Route* CreateRoute(Route* tpl, Builders::SectionSpawnMode spawnMode, Builders::ChunkBuildMode buildMode,
                       eng::Vec3 origin, RouteType previousRouteType);
    void ChangeCharacterRoute(Route* route);
    // Lays the main route's transition section towards a route of the type and connects a new route of
    // that type, entry only, to the section's trigger. Nothing in a run asks for one yet.
    void CreateRouteTransition(RouteType transitionRouteType);
    void UpdateCharacterNearChunks(eng::Vec3 position, Route* route);
    void ResetOfferBookkeeping();
    // Listens to the newer pickup manager's spawn points (only ever when a scene or a test has one).
    void SubscribeToPickupManager(Pickups::PickupManager2& pickupManager);
    void PickupManager_OnSpawnPointRegistered(Pickups::PickupSpawnPoint2& spawnPoint);
    void PickupManager_OnSpawnPointDeregistered(Pickups::PickupSpawnPoint2& spawnPoint);
    void PickupManager_OnPickupSpawned(Pickups::PickupSpawnPoint2& spawnPoint);
    void ClearRoutes();
    // Offer bookkeeping: the next offer comes the repeated delay after the runner reaches gameZ.
    void ScheduleNextOfferAfter(float gameZ);
    static float RouteEndZ(Route& route);
    void Route_OnDestructing(Route& route);
    NORVAK::Common::Utilities::NorvakRandom& Random();
    Route* LoadRoute(const std::string& path) const;

    ::Game* _game = nullptr;
    Characters::Character* _character = nullptr;
    RouteType _startedRouteType = RouteType::Default;
    Route* _mainRoute = nullptr;
    Route* _characterRoute = nullptr;
    CharacterChunks _characterChunksNear;
    std::unique_ptr<RouteCollection> _routeCollection;
    eng::Vec3 _originPosition;
    Route* _defaultRoute = nullptr;
    Route* _benchmarkRoute = nullptr;
    std::vector<std::unique_ptr<LoadedAlternateRouteConfig>> _alternateRoutes;
    NORVAK::Common::Utilities::WeightRandomizedOrderedContainter<WeightedAlternateRouteConfig,
                                                                 const LoadedAlternateRouteConfig*>
        _alternateRouteConfigsEnabled;
    float _timeInDefaultRoute = 0;
    float _alternateRouteRepeatedOfferDelayIncremented = 0;
    float _alternateRouteOfferDefaultRouteTimeNext = 0;
    bool _isWaitingForRouteChoice = false;
    bool _isInLoadingLevel = true;
    eng::Connection _revived = 0;
    std::vector<eng::Ref<Pickups::PickupSpawnPoint2>> _spawnPoints;
    eng::ScopedConnection _spawnPointRegistered, _spawnPointDeregistered, _pickupSpawned;
    // What the manager hears of each route it made: its destruction, and for an alternate route its
    // skipped entry and the end of its laying; dropped when the route is destroyed.
    struct RouteLinks {
        eng::Ref<eng::Script> route;
        eng::ScopedConnection destructing, entrySkipped, completedLaying;
    };
    std::vector<RouteLinks> _routeLinks;
    std::unique_ptr<NORVAK::Common::Utilities::NorvakRandom> _ownRandom;
    std::shared_ptr<const RouteManagerConfigurationSO> _routeManagerConfiguration;
    inline static bool _useBenchmarkRoute = false;
};

}  // namespace NORVAK::Velmor::Routes

using NORVAK::Velmor::Routes::RouteManager;
