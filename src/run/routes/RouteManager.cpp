/*
 * Builds the routes of a run from templates, tracks which one the runner is on, and keeps the
 * clock that decides when an alternate route may next be offered. Initialize loads the templates
 * and makes the route collection, which ReStart needs before it can create the main route. After
 * that, update passes the runner's position to Step, which switches routes, notices passed ones
 * and drives the collection. Offer times are measured on _timeInDefaultRoute, the seconds spent on
 * a DefaultRoute, so TimeUntilPosition leaves out the remainder of an alternate route that lays no
 * more track.
 */
#include "run/routes/RouteManager.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "framework/core/SwitchDefaultException.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/ThemeManager.h"
#include "run/pickups/refactored/PickupManager2.h"
#include "run/routes/RouteManagerConfigurationSO.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/RouteTransitionTrigger.h"
#include "run/routes/RouteTypes.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/GamePositionRoot.h"

namespace NORVAK::Velmor::Routes {

using Builders::ChunkBuildMode;
using Builders::SectionSpawnMode;

std::string CharacterRouteChangedEventArgs::ToString() const {
    return SDebug::Format(
        "[CharacterRouteTypeChangedEventArgs (FromRouteType={0}, ToRouteType={1})]",
        {FromRoute ? FromRoute->ToString() : "null", ToRoute ? ToRoute->ToString() : "null"});
}

std::string RouteTransitionEventArgs::ToString() const {
    const std::string t = TransitionRoute ? TransitionRoute->ToString() : "null";
    return SDebug::Format(
        "[RouteTransitionSkippedEventArgs (Current={0}, TransutionType={1}, TransutionRoute={2})]",
        {CurrentRoute ? CurrentRoute->ToString() : "null", t, t});
}

void RouteManager::Instantiate() {
    RouteTypes::Register();
    Instance();
}

// An empty path means no template is configured and gives null silently. A path that yields no
// node, or a node without a Route, is logged and also gives null, so callers must test the result.
Route* RouteManager::LoadRoute(const std::string& path) const {
    if (path.empty()) return nullptr;
    eng::Node* n = RoutePrefabs::Load(path);
    Route* r = n ? n->get<Route>() : nullptr;
    if (!r) SDebug::LogError("RouteManager: no route template at \"" + path + "\"", &node());
    return r;
}

void RouteManager::Initialize() {
    _isInLoadingLevel = true;
    _game = Game::Instance();
    // A second start keeps one subscription: the first would outlive the manager.
    if (_revived) Game::OnGameRevived().unsubscribe(_revived);
    // A revive drops the grown delay back to its base value, but leaves an offer time that is
    // already scheduled as it is.
    _revived = Game::OnGameRevived().subscribe([this] {
        if (_alternateRouteOfferDelayResetEvent == ValueResetEvent::RunRevive)
            _alternateRouteRepeatedOfferDelayIncremented =
                static_cast<float>(_alternateRouteRepeatedOfferDelay);
    });
    _character = _game ? _game->GetCharacter() : nullptr;
    ResetOfferBookkeeping();
    if (!_defaultRoute) _defaultRoute = LoadRoute(_defaultRoutePath);
    if (!_benchmarkRoute) _benchmarkRoute = LoadRoute(_benchmarkRoutePath);
    _alternateRoutes.clear();
    for (const AlternateRouteConfig& c : _alternateRouteConfigs)
        if (Route* r = LoadRoute(c.Route))
            _alternateRoutes.push_back(std::make_unique<LoadedAlternateRouteConfig>(
                LoadedAlternateRouteConfig{r, c.Enabled, c.Weight}));
    // Has to follow the refill above: the weighted list holds raw pointers to the entries of
    // _alternateRoutes, and on a second start the clear has just freed the old ones.
    FilterAlternateRouteConfigs();
    if (!_routeManagerConfigurationPath.empty())
        _routeManagerConfiguration =
            eng::Resources::loadData<RouteManagerConfigurationSO>(_routeManagerConfigurationPath);
    _routeCollection = std::make_unique<RouteCollection>(this);
    using Pickups::PickupManager2;
    // Only a manager that exists now is heard; one made later goes unheard here.
    if (PickupManager2::IsInstantiated()) SubscribeToPickupManager(PickupManager2::Instance());
    // The transition controller listens to the segments the routes lay from here on.
    if (Themes::ThemeManager* themes = Themes::ThemeManager::Instance(); themes && themes->Theme())
        themes->Theme()->InitializeEnvironmentTransitions();
    _useBenchmarkRoute = false;
}

void RouteManager::SubscribeToPickupManager(Pickups::PickupManager2& m) {
    using Pickups::PickupManager2;
    using Pickups::PickupSpawnPoint2;
    _spawnPointRegistered = m.OnPickupSpawnPointRegistered.subscribeScoped(
        [this](PickupSpawnPoint2& p) { PickupManager_OnSpawnPointRegistered(p); });
    _spawnPointDeregistered = m.OnPickupSpawnPointDeregistered.subscribeScoped(
        [this](PickupSpawnPoint2& p) { PickupManager_OnSpawnPointDeregistered(p); });
    _pickupSpawned =
        m.OnPickupSpawned.subscribeScoped([this](PickupManager2&, const PickupManager2::PickupEventArgs& e) {
            if (e.SpawnPoint != nullptr) PickupManager_OnPickupSpawned(*e.SpawnPoint);
        });
}

// Keeps the normal, easy points on a DefaultRoute, ordered by WorldZ. Points at the same z stay in
// the order they registered.
void RouteManager::PickupManager_OnSpawnPointRegistered(Pickups::PickupSpawnPoint2& p) {
    if (dynamic_cast<Routes::DefaultRoute*>(p.ContainingRoute()) == nullptr) return;
    if (p.GetSpawnPointMode() != Pickups::SpawnPointMode::Normal) return;
    if (p.GetSpawnPointDifficulty() != Pickups::SpawnPointDifficulty::Easy) return;
    _spawnPoints.emplace_back(&p);
    // Dead references must go before the sort, whose comparison dereferences both sides without a
    // test.
    std::erase_if(_spawnPoints, [](const auto& r) { return r.get() == nullptr; });
    std::stable_sort(_spawnPoints.begin(), _spawnPoints.end(),
                     [](const auto& a, const auto& b) { return a.get()->WorldZ() < b.get()->WorldZ(); });
}

void RouteManager::PickupManager_OnSpawnPointDeregistered(Pickups::PickupSpawnPoint2& p) {
    std::erase_if(_spawnPoints, [&](const auto& r) { return r.get() == nullptr || r.get() == &p; });
}

// A point that has received its pickup no longer counts as free, so it leaves the list whatever
// the pickup is.
void RouteManager::PickupManager_OnPickupSpawned(Pickups::PickupSpawnPoint2& p) {
    PickupManager_OnSpawnPointDeregistered(p);
    const Pickups::PickupData2* d = p.PickupData();
    if (d == nullptr || d->GetPickupType() != Pickups::PickupType::PogoStick) return;
    // No offer while the runner is still to reach a pogo stick lying ahead.
    const float due = TimeUntilPosition(p.GameZ()) + _timeInDefaultRoute;
    // The maximum means a pogo stick can postpone an offer but not bring it forward. With 30 s on
    // the clock and the stick 12 s away, due is 42: an offer set for 35 moves to 42, one set for
    // 50 stays.
    _alternateRouteOfferDefaultRouteTimeNext = std::max(_alternateRouteOfferDefaultRouteTimeNext, due);
}

std::vector<Pickups::PickupSpawnPoint2*> RouteManager::SpawnPoints() const {
    std::vector<Pickups::PickupSpawnPoint2*> out;
    for (const auto& r : _spawnPoints)
        if (auto* p = r.get()) out.push_back(p);
    return out;
}

// Estimates the seconds until the runner reaches gameZ, holding the speed constant at its value
// for the start of the stretch. Gives 0 without a game or runner, for a position already passed,
// and for a speed of 0 or less.
float RouteManager::TimeUntilPosition(float gameZ) const {
    const Game* game = Game::Instance();
    const Characters::Character* runner = Characters::Character::Instance();
    if (game == nullptr || runner == nullptr) return 0.0f;
    const float runnerZ = runner->GamePosition().z;
    float distance = gameZ - runnerZ;
    float time = game->OffsetGameStartTime();
    // The rest of an alternate route that lays no more track is run first, at the runner's speed.
    if (_characterRoute != nullptr && dynamic_cast<AlternateRoute*>(_characterRoute) != nullptr) {
        Builders::RouteBuilder& b = _characterRoute->Builder();
        if (b.IsStopped() || b.IsDone()) {
            // Taking this stretch off the distance keeps the result in default-route time. With
            // the runner at 1000, the route's end at 1600 and gameZ 2500, 600 of the 1500 is
            // removed; the remaining 900 is divided by the speed expected once those 600 are run,
            // so 90 per second gives 10 s.
            const float toEnd = std::max(0.0f, RouteEndZ(*_characterRoute) - runnerZ);
            distance -= toEnd;
            time += game->EvaluatePlayerDistanceTravelTime(toEnd);
        }
    }
    if (distance < 0.0f) return 0.0f;
    const float speed = game->GetSpeedAtTime(time);
    return speed > 0.0f ? distance / speed : 0.0f;
}

// The sum is cut to a whole number, 150.7 becoming 150, just as CreateRouteAndConnect does for the
// origin of a following route. The two must stay alike for this end to match the next route's
// start.
float RouteManager::RouteEndZ(Route& route) {
    Builders::RouteBuilder& b = route.Builder();
    return static_cast<float>(static_cast<int>(b.OriginZ() + static_cast<float>(b.Length())));
}

// Replaces the scheduled time outright, even with an earlier one. For a position 8 s ahead, 40 s
// on the clock and a delay of 60, the next offer falls at 108.
void RouteManager::ScheduleNextOfferAfter(float gameZ) {
    _alternateRouteOfferDefaultRouteTimeNext =
        TimeUntilPosition(gameZ) + _timeInDefaultRoute + _alternateRouteRepeatedOfferDelayIncremented;
}

// Drops the links of the dying route, and with them the connections stored there, along with
// entries whose route is already gone.
void RouteManager::Route_OnDestructing(Route& route) {
    std::erase_if(_routeLinks, [&](const RouteLinks& l) { return !l.route || l.route.get() == &route; });
}

RouteManager::~RouteManager() {
    if (_revived) Game::OnGameRevived().unsubscribe(_revived);
}

void RouteManager::onDestroy() {
    if (_revived) Game::OnGameRevived().unsubscribe(_revived);
    // Zeroing the handle keeps the destructor from unsubscribing a second time; the destructor
    // covers a manager whose onDestroy never ran.
    _revived = 0;
    if (_routeCollection) _routeCollection->RemoveAll();
    SingletonMonobehavior::onDestroy();
}

void RouteManager::AddAlternateRoute(Route* r, bool enabled, int weight) {
    if (!r) return;
    _alternateRoutes.push_back(
        std::make_unique<LoadedAlternateRouteConfig>(LoadedAlternateRouteConfig{r, enabled, weight}));
    // Rebuilt without a type list, so a restriction from an earlier filter call no longer applies
    // afterwards.
    FilterAlternateRouteConfigs();
}

// Refills the weighted list from the enabled entries. A null list of types allows every type,
// while an empty one allows none.
void RouteManager::FilterAlternateRouteConfigs(const std::vector<RouteType>* allowedTypes) {
    _alternateRouteConfigsEnabled.Clear();
    for (const auto& c : _alternateRoutes) {
        if (!c->Enabled) continue;
        if (allowedTypes &&
            std::find(allowedTypes->begin(), allowedTypes->end(), c->Route->Type()) == allowedTypes->end())
            continue;
        _alternateRouteConfigsEnabled.Add(WeightedAlternateRouteConfig(c.get(), c->Weight));
    }
}

// The delay starts one increment short because ChangeCharacterRoute adds an increment on each
// entry into an alternate route. With a base of 60 and an increment of 20 it starts at 40, becomes
// 60 on the first entry and 80 on the second.
void RouteManager::ResetOfferBookkeeping() {
    _alternateRouteOfferDefaultRouteTimeNext = static_cast<float>(_alternateRouteFirstOfferTime);
    _alternateRouteRepeatedOfferDelayIncremented =
        static_cast<float>(_alternateRouteRepeatedOfferDelay - _alternateRouteRepeatedOfferDelayIncrement);
}

// Draws from the game's generator while there is a game; otherwise from one made on first use and
// kept, so its sequence continues between calls.
NORVAK::Common::Utilities::NorvakRandom& RouteManager::Random() {
    if (Game* g = Game::Instance()) return g->RandomGenerator();
    if (!_ownRandom) _ownRandom = std::make_unique<NORVAK::Common::Utilities::NorvakRandom>();
    return *_ownRandom;
}

void RouteManager::ClearRoutes() {
    if (_routeCollection) _routeCollection->RemoveAll();
}

void RouteManager::ReStart(RouteType type) {
    _startedRouteType = type;
    ClearRoutes();
    _mainRoute = nullptr;
    // The routes were just removed, so neither pointer may survive. A null here also makes
    // ChangeCharacterRoute below treat the main route as a new entry, with no old route to notify
    // of an exit.
    _characterRoute = nullptr;
    _originPosition = {0, 0, static_cast<float>(FirstRouteStartPosZ)};
    _timeInDefaultRoute = 0;
    _isWaitingForRouteChoice = false;
    _spawnPoints.clear();
    // Under any other setting the grown delay and the scheduled offer time carry over into the new
    // run.
    if (_alternateRouteOfferDelayResetEvent == ValueResetEvent::GameStart) ResetOfferBookkeeping();
    Route* tpl = GetRoutePrefab(type);
    if (!tpl) {
        SDebug::LogError(std::string("RouteManager: no route template of type ") + Routes::ToString(type),
                         &node());
        return;
    }
    _mainRoute =
        CreateRoute(tpl, SectionSpawnMode::All, ChunkBuildMode::Normal, _originPosition, RouteType::None);
    // The record holds plain chunk pointers, which may belong to the routes removed above.
    _characterChunksNear.Reset();
    ChangeCharacterRoute(_mainRoute);
    _routeCollection->Update(0.0f, Random());
}

// No game counts as paused. A paused game holds the routes still only while IsInGame is false;
// with it true they keep updating.
bool RouteManager::IsPaused() const {
    Game* g = Game::Instance();
    if (!g) return true;
    return !g->IsInGame.Value() && g->IsPaused();
}

void RouteManager::update() {
    if (IsPaused()) return;
    Game* g = Game::Instance();
    Characters::Character* c = g ? g->GetCharacter() : nullptr;
    if (!c) c = Characters::Character::Instance();
    Step(c ? c->GamePosition() : eng::Vec3{});
}

// The order matters: the runner's route is settled first, because the clock, the test for passed
// routes and the collection's update all follow from it.
void RouteManager::Step(eng::Vec3 position) {
    if (!_routeCollection) return;
    Route* found = _routeCollection->GetRouteContainingPoint(position);
    // A position outside every route gives null here, which ChangeCharacterRoute turns into the
    // main route.
    if (found != _characterRoute) ChangeCharacterRoute(found);
    UpdateCharacterNearChunks(position, found);
    // Tested by class and not by Type(), so time on a DeterministicRoute is not counted although
    // its type is Default.
    if (dynamic_cast<Routes::DefaultRoute*>(_characterRoute)) _timeInDefaultRoute += eng::Time::delta();
    // A route entered in this very step was already notified above and so is not taken for passed.
    // The comparison is strict: a route starting at 600 is passed at 601 but not at 600. The loop
    // walks the collection's own vector, so handlers of this notice must not add or remove routes.
    for (Route* r : _routeCollection->Routes())
        if (!r->CharacterEntered() && !r->CharacterSkippedEntry() &&
            Level::GamePositionRoot::Get().GetGamePosition(r->node()).z < position.z)
            r->NotifyCharacterEntrySkipped();
    _routeCollection->Update(position.z, Random());
}

void RouteManager::ChangeCharacterRoute(Route* route) {
    if (!route) route = _mainRoute;
    if (route == _characterRoute) return;
    Route* old = _characterRoute;
    // Set before the notices, so that handlers asking for the current route get the new one. The
    // old route hears of the exit first, then the new one of the entry, then the manager's
    // subscribers.
    _characterRoute = route;
    if (old) old->NotifyCharacterExited(route);
    if (route) {
        if (dynamic_cast<AlternateRoute*>(route)) {
            _isWaitingForRouteChoice = false;
            _alternateRouteRepeatedOfferDelayIncremented +=
                static_cast<float>(_alternateRouteRepeatedOfferDelayIncrement);
            // Comes after the increment, so the longer delay applies. As this route is already
            // current, TimeUntilPosition takes off its whole remainder and gives 0: with 40 s on
            // the clock and a delay of 60, the next offer is at 100. A route still being laid is
            // scheduled by its completion handler instead.
            if (route->Builder().IsDone()) ScheduleNextOfferAfter(RouteEndZ(*route));
        }
        route->NotifyCharacterEntered(_character ? _character : Characters::Character::Instance(), old);
    }
    OnCharacterRouteChanged.invoke(*this, {old, route});
}

// With no route or no chunk at the position, the last known chunks stay in place.
void RouteManager::UpdateCharacterNearChunks(eng::Vec3 position, Route* route) {
    if (!route) return;
    RouteChunk* found = route->Builder().GetChunkContainingPoint(position);
    if (!found) return;
    if (found != _characterChunksNear.Current) {
        // Previous is the chunk the runner was last found on, which need not be the neighbour in
        // track order.
        _characterChunksNear.Previous = _characterChunksNear.Current;
        _characterChunksNear.Current = found;
        _characterChunksNear.Next = found->Next;
    } else if (_characterChunksNear.Next != found->Next) {
        _characterChunksNear.Next = found->Next;
    }
}

// The benchmark route, when switched on, answers for every type. Otherwise the default template is
// tried first, then the enabled alternates, where the first match wins and weights play no part.
Route* RouteManager::GetRoutePrefab(RouteType type) const {
    if (_useBenchmarkRoute) return _benchmarkRoute;
    if (_defaultRoute && _defaultRoute->Type() == type) return _defaultRoute;
    if (type != RouteType::Default) {
        for (const WeightedAlternateRouteConfig* c : _alternateRouteConfigsEnabled.WeightedObjects())
            if (c->Object()->Route->Type() == type) return c->Object()->Route;
        return nullptr;
    }
    // Reached for type Default when the default template is missing or reports another type; the
    // result may be null.
    return _defaultRoute;
}

bool RouteManager::CanCreateRoute(RouteType type) const {
    if (_defaultRoute && _defaultRoute->Type() == type) return true;
    for (const WeightedAlternateRouteConfig* c : _alternateRouteConfigsEnabled.WeightedObjects())
        if (c->Object()->Route->Type() == type) return true;
    return false;
}

Route* RouteManager::CreateRoute(RouteType type, SectionSpawnMode spawnMode, ChunkBuildMode buildMode,
                                 eng::Vec3 origin) {
    Route* tpl = GetRoutePrefab(type);
    return tpl ? CreateRoute(tpl, spawnMode, buildMode, origin, RouteType::None) : nullptr;
}

Route* RouteManager::CreateRoute(Route* tpl, SectionSpawnMode spawnMode, ChunkBuildMode buildMode,
                                 eng::Vec3 origin, RouteType previousRouteType) {
    eng::Node& n = world().clone(tpl->node(), &node(), false);
    n.activate(true);
    Route* route = n.get<Route>();
    // Initialize comes before the route joins the collection and before OnRouteCreated, so
    // subscribers receive a route whose builder is started.
    route->Initialize(this, origin, spawnMode, buildMode, previousRouteType, Random());
    std::erase_if(_routeLinks, [](const RouteLinks& l) { return !l.route; });
    RouteLinks links;
    links.route = eng::Ref<eng::Script>(route);
    links.destructing = route->OnDestructing.subscribeScoped([this](Route& r) { Route_OnDestructing(r); });
    if (dynamic_cast<AlternateRoute*>(route) != nullptr) {
        // An alternate route passed by, or laid to its end: the next offer waits for the repeated delay
        // after the runner is past it.
        links.entrySkipped = route->OnCharacterEntrySkipped.subscribeScoped(
            [this](Route& r, const CharacterEntrySkippedEventArgs&) {
                // Step raises this once the start lies behind the runner, so the travel time is 0
                // and the delay counts from now.
                ScheduleNextOfferAfter(Level::GamePositionRoot::Get().GetGamePosition(r.node()).z);
            });
        links.completedLaying = route->Builder().OnCompletedLayingSections.subscribeScoped(
            [this, r = eng::Ref<eng::Script>(route)](Builders::RouteBuilder&) {
                if (auto* alternate = static_cast<Route*>(r.get()))
                    ScheduleNextOfferAfter(RouteEndZ(*alternate));
            });
    }
    _routeLinks.push_back(std::move(links));
    _routeCollection->Add(*route);
    OnRouteCreated.invoke(*this, {route});
    return route;
}

Route* RouteManager::CreateRouteAndConnect(RouteType type, SectionSpawnMode spawnMode,
                                           ChunkBuildMode buildMode, Route& routeConnectTo) {
    Route* tpl = GetRoutePrefab(type);
    if (!tpl) return nullptr;
    Builders::RouteBuilder& to = routeConnectTo.Builder();
    // The height is read from the template because the origin is needed before the clone exists.
    const eng::Vec3 origin{
        0, GetRoutePositionOffsetY(tpl->BuilderSettings()._routeHeight),
        static_cast<float>(static_cast<int>(to.OriginZ() + static_cast<float>(to.Length())))};
    Route* r = CreateRoute(tpl, spawnMode, buildMode, origin, routeConnectTo.Type());
    to.ConnectBuilder(r->Builder());
    return r;
}

// The transition section is added before the main route's length is read for the new route's
// origin. If the builder refuses, or the section has no trigger, no route is created.
void RouteManager::CreateRouteTransition(RouteType transitionRouteType) {
    if (!_mainRoute) return;
    RouteSection* section = nullptr;
    if (!_mainRoute->Builder().AddTransitionSectionTo(transitionRouteType, section) || !section) return;
    IRouteTransitionTrigger* trigger = section->GetTransitionTrigger();
    if (!trigger) return;
    trigger->TargetRoute(CreateRouteAndConnect(transitionRouteType, SectionSpawnMode::OnlyEntry,
                                               ChunkBuildMode::Normal, *_mainRoute));
}

// Announces the transition without changing _characterRoute; that happens in Step, once the
// runner's position lies in the target.
void RouteManager::StartRouteTransition(Route& targetRoute) {
    targetRoute.CharacterStartEntryTransition(_characterRoute, &targetRoute);
    if (!OnRouteTransitionStarted.empty())
        OnRouteTransitionStarted.invoke(*this, {_characterRoute, targetRoute.Type(), &targetRoute});
}

// Works on the template rather than a clone, so the once-per-object guard in LoadAsyn also covers
// repeated calls.
void RouteManager::LoadPVPRouteAsyn() {
    if (Route* r = GetRoutePrefab(RouteType::PVP)) r->LoadAsyn();
}

// RouteHeight::None has no offset and throws, as does a number outside the enumeration.
float RouteManager::GetRoutePositionOffsetY(RouteHeight height) {
    switch (height) {
        case RouteHeight::Neg1:
            return -static_cast<float>(RouteBuilderHeight);
        case RouteHeight::Pos0:
            return 0;
        case RouteHeight::Pos1:
            return static_cast<float>(RouteBuilderHeight);
        default:
            // Named as the enumeration prints it: its name, or the bare number outside its values.
            NORVAK::Common::Exceptions::SwitchDefaultException::Throw(
                height == RouteHeight::None ? std::string("None") : std::to_string(static_cast<int>(height)));
    }
}

}  // namespace NORVAK::Velmor::Routes
