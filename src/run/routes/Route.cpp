#include "run/routes/Route.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/routes/RouteManager.h"
#include "run/routes/builders/ConstrainingRouteBuilder.h"
#include "run/routes/builders/DefaultRouteBuilder.h"
#include "run/routes/builders/DeterministicRouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"

namespace NORVAK::Velmor::Routes {

namespace {
float ElapsedGameDuration() {
    Game* g = Game::Instance();
    return g ? g->ElapsedGameDuration() : 0.0f;
}
}  // namespace

void Route::Initialize(RouteManager* routeManager, eng::Vec3 originPosition,
                       SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                       RouteType previousRouteType,
                       NORVAK::Common::Utilities::NorvakRandom& randomGenerator) {
    _routeManager = routeManager;
    if (routeManager) {
        node().setParent(&routeManager->node(), true);
        node().setSiblingIndex(routeManager->node().childCount() - 1);
    }
    node().xform().setPosition(originPosition);
    Builder().ApplySettings(_builderSettings);
    Builder().Initialize(routeManager, this, sectionSpawnMode, chunkBuildMode, previousRouteType,
                         randomGenerator);
    _characterEntered = false;
    _hasCharacterStartedEntryTransition = false;
}

void Route::CharacterStartEntryTransition(Route* fromRoute, Route* toRoute) {
    _hasCharacterStartedEntryTransition = true;
    OnCharacterEntryStarted.invoke(*this, {fromRoute, toRoute});
}

void Route::NotifyCharacterEntrySkipped() {
    _characterSkippedEntry = true;
    OnCharacterEntrySkipped.invoke(*this, {_hasCharacterStartedEntryTransition});
}

void Route::StopListeningToLanding() {
    if (Characters::Character* c = _character.get(); c && _landing) c->OnLanding.unsubscribe(_landing);
    _landing = 0;
}

void Route::NotifyCharacterEntered(Characters::Character* character, Route* previousRoute) {
    StopListeningToLanding();
    _character = eng::Ref<Characters::Character>(character);
    if (character)
        _landing =
            character->OnLanding.subscribe([this](Characters::CharacterBase&) { NotifyCharacterLanded(); });
    _characterEnterTimeStamp = ElapsedGameDuration();
    _characterEnteredAndLanded = false;
    _characterEntered = true;
    RaiseOnCharacterEntered({previousRoute});
}

void Route::NotifyCharacterLanded() {
    if (!_characterEntered || _characterEnteredAndLanded) return;
    CharacterEnteredLanded();
    _characterEnteredAndLanded = true;
    StopListeningToLanding();
    OnCharacterEnteredLanded.invoke(*this);
}

void Route::NotifyCharacterExited(Route* nextRoute) {
    StopListeningToLanding();
    _characterExitedTimeStamp = ElapsedGameDuration();
    Builder().SetBuildMode(SectionSpawnMode::All, ChunkBuildMode::VisualsOnly);
    RaiseOnCharacterExited({nextRoute});
}

void Route::UpdateRoute(float characterWorldZ, NORVAK::Common::Utilities::NorvakRandom&) {
    Builder().UpdateBuilder(characterWorldZ);
}

bool Route::IsCharacterInThisRoute() const {
    return _routeManager && _routeManager->CharacterRoute() == this;
}

eng::Vec3 Route::GetRelativePosition(eng::Vec3 worldPosition) const {
    return worldPosition - node().xform().position();
}

void Route::LoadAsyn() {
    if (hadLoadAsyn) return;
    hadLoadAsyn = true;
    // Every chunk entry of every section the settings name, loaded now: RoutePrefabs reads local files.
    Builders::DefaultRouteBuilder probe;
    probe.ApplySettings(_builderSettings);
    std::vector<RouteSection*> sections;
    for (auto& e : probe.StartSections()) sections.push_back(e.Section);
    for (WeightedRouteSection* e : probe.MidSections().Entries()) sections.push_back(e->GetPrefab());
    for (auto& e : probe.EndSections()) sections.push_back(e.Section);
    for (RouteSection* s : sections) {
        if (!s) continue;
        for (auto* c : {&s->StartChunks(), &s->MidChunks(), &s->EndChunks()})
            for (WeightedRouteChunk* e : c->Entries()) e->GetPrefab();
    }
}

void Route::onDestroy() {
    OnDestructing.invoke(*this);
    StopListeningToLanding();
}

// ---- route kinds ------------------------------------------------------------------------------------

DefaultRoute::DefaultRoute() : _defaultRouteBuilder(std::make_unique<Builders::DefaultRouteBuilder>()) {}
DefaultRoute::DefaultRoute(std::unique_ptr<Builders::DefaultRouteBuilder> b)
    : _defaultRouteBuilder(std::move(b)) {}
DefaultRoute::DefaultRoute(const DefaultRoute& o)
    : Route(o), _defaultRouteBuilder(std::make_unique<Builders::DefaultRouteBuilder>()) {}
DefaultRoute::~DefaultRoute() = default;
Builders::RouteBuilder& DefaultRoute::Builder() {
    return *_defaultRouteBuilder;
}

DeterministicRoute::DeterministicRoute()
    : _deterministicRouteBuilder(std::make_unique<DeterministicRouteBuilder>()) {}
DeterministicRoute::DeterministicRoute(const DeterministicRoute& o)
    : Route(o), _deterministicRouteBuilder(std::make_unique<DeterministicRouteBuilder>()) {}
DeterministicRoute::~DeterministicRoute() = default;
Builders::RouteBuilder& DeterministicRoute::Builder() {
    return *_deterministicRouteBuilder;
}

void AlternateRoute::Initialize(RouteManager* routeManager, eng::Vec3 originPosition,
                                SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                                RouteType previousRouteType,
                                NORVAK::Common::Utilities::NorvakRandom& random) {
    Route::Initialize(routeManager, originPosition, sectionSpawnMode, chunkBuildMode, previousRouteType,
                      random);
    _game = Game::Instance();
}

// ---- collection -------------------------------------------------------------------------------------

void RouteCollection::Add(Route& route) {
    _routes.push_back(&route);
    _hasAddedRouteSinceUpdate = true;
}

void RouteCollection::Remove(Route& route) {
    auto it = std::find(_routes.begin(), _routes.end(), &route);
    if (it == _routes.end()) return;
    _routes.erase(it);
    route.Builder().Destruct();
    route.world().destroy(route.node());
}

void RouteCollection::RemoveAll() {
    for (int i = static_cast<int>(_routes.size()) - 1; i >= 0; --i) Remove(*_routes[static_cast<size_t>(i)]);
}

Route* RouteCollection::GetRouteContainingPoint(eng::Vec3 point) const {
    for (Route* r : _routes)
        if (r->Builder().Bounds().contains(point)) return r;
    return nullptr;
}

Route* RouteCollection::GetRouteContainingBounds(const eng::Bounds& bounds) const {
    for (Route* r : _routes)
        if (r->Builder().Bounds().intersects(bounds)) return r;
    return nullptr;
}

int RouteCollection::Compare(Route& a, Route& b) {
    Builders::RouteBuilder& ba = a.Builder();
    Builders::RouteBuilder& bb = b.Builder();
    if (ba.IsDone()) return 1;
    if (bb.IsDone()) return -1;
    auto end = [](Builders::RouteBuilder& x) {
        return static_cast<int>(x.OriginZ() + static_cast<float>(x.Length()));
    };
    int result = end(bb) - end(ba);
    auto lists = [](Builders::RouteBuilder& x, Builders::RouteBuilder& y) {
        const auto& cbs = x.ConstrainingBuilders();
        return std::find(cbs.begin(), cbs.end(), y.AsConstraining()) != cbs.end() && y.AsConstraining();
    };
    const bool aInB = ba.AsConstraining() && lists(bb, ba);
    if (aInB) result = 1;
    if (!bb.AsConstraining()) return result;
    if (lists(ba, bb)) {
        if (aInB) {
            SDebug::LogError("Got builders constraining each other: " + ba.ToString() + " AND " +
                             bb.ToString());
            return 0;
        }
        result = -1;
    }
    return result;
}

void RouteCollection::Update(float characterWorldZ, NORVAK::Common::Utilities::NorvakRandom& random) {
    if (_hasAddedRouteSinceUpdate) {
        std::stable_sort(_routes.begin(), _routes.end(),
                         [](Route* a, Route* b) { return Compare(*a, *b) < 0; });
        _hasAddedRouteSinceUpdate = false;
    }
    for (int i = static_cast<int>(_routes.size()) - 1; i >= 0; --i)
        _routes[static_cast<size_t>(i)]->UpdateRoute(characterWorldZ, random);
    for (int i = static_cast<int>(_routes.size()) - 1; i >= 0; --i) {
        Route* r = _routes[static_cast<size_t>(i)];
        if (r->Builder().IsDone() && r->Builder().IsCleanedUp()) Remove(*r);
    }
}

}  // namespace NORVAK::Velmor::Routes
