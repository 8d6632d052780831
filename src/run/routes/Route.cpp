#include "run/routes/Route.h"

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "framework/analytics/SDebug.h"
#include "framework/core/CoroutineUtil.h"
#include "framework/debug/GizmoUtility.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RoutePrefabs.h"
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
    // The settings are checked as they are taken up (there is no editor to check them as they are set).
    Builder().Validate(*this);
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
    return node().xform().inverseTransformPoint(worldPosition);
}

namespace {
WeightRandomizedRouteChunkContainter* Stage(const eng::Ref<eng::Node>& section, int stage) {
    RouteSection* s = section ? section->get<RouteSection>() : nullptr;
    if (!s) return nullptr;
    return stage == 0 ? &s->StartChunks() : stage == 1 ? &s->MidChunks() : &s->EndChunks();
}
WeightedRouteChunk* Entry(const eng::Ref<eng::Node>& section, int stage, int index) {
    WeightRandomizedRouteChunkContainter* c = Stage(section, stage);
    return c && index < c->Count() ? (*c)[index] : nullptr;
}
}  // namespace

void Route::LoadAsyn() {
    if (hadLoadAsyn) return;
    hadLoadAsyn = true;
    // The sections the settings name, in the order start, middle, end, then each group's.
    Builders::DefaultRouteBuilder probe;
    probe.ApplySettings(_builderSettings);
    std::vector<eng::Ref<eng::Node>> sections;
    auto add = [&sections](RouteSection* s) {
        if (s) sections.emplace_back(&s->node());
    };
    for (auto& e : probe.StartSections()) add(e.Section);
    for (WeightedRouteSection* e : probe.MidSections().Entries()) add(e->GetPrefab());
    for (auto& e : probe.EndSections()) add(e.Section);
    for (RouteSectionGroup* g : probe.MidSectionGroups())
        for (const WeightedRouteSection& ws : g->RouteSections()) add(ws.Prefab);
    if (!eng::Application::isPlaying()) {
        for (const eng::Ref<eng::Node>& n : sections)
            for (int stage = 0; stage < 3; ++stage)
                if (WeightRandomizedRouteChunkContainter* c = Stage(n, stage))
                    for (WeightedRouteChunk* e : c->Entries()) e->GetPrefab();
        return;
    }
    Tovrik::Common::CoroutineUtil::StartCoroutine(LoadSections(eng::Ref<Route>(this), std::move(sections)));
}

eng::Routine Route::LoadSections(eng::Ref<Route> route, std::vector<eng::Ref<eng::Node>> sections) {
    for (eng::Ref<eng::Node>& s : sections) {
        if (!route) co_return;
        co_yield LoadSection(route, s);
    }
}

eng::Routine Route::LoadSection(eng::Ref<Route> route, eng::Ref<eng::Node> section) {
    for (int stage = 0; stage < 3; ++stage)
        for (int i = 0;; ++i) {
            WeightRandomizedRouteChunkContainter* c = Stage(section, stage);
            if (!c || !route) co_return;
            if (i >= c->Count()) break;
            co_yield LoadChunk(route, section, stage, i);
        }
}

eng::Routine Route::LoadChunk(eng::Ref<Route> route, eng::Ref<eng::Node> section, int stage, int index) {
    WeightedRouteChunk* e = Entry(section, stage, index);
    if (!e || e->Prefab || e->prefabPath.empty()) co_return;
    const std::string path = e->prefabPath;
    // Loaded through another entry or route already: nothing to request.
    if (eng::Node* n = RoutePrefabs::Find(path)) {
        e->Prefab = n->get<RouteChunk>();
        co_return;
    }
    std::shared_ptr<eng::ResourceRequest> req = eng::Resources::loadAsync<eng::Template>(path);
    if (Route* r = route.get()) r->request = req;
    while (!req->isDone()) co_yield eng::NextFrame{};
    if (Route* r = route.get(); r && r->request == req) r->request.reset();
    std::shared_ptr<const eng::Template> tpl = req->asset<eng::Template>();
    e = Entry(section, stage, index);
    if (!e || e->Prefab || !tpl) co_return;
    if (eng::Node* n = RoutePrefabs::Store(path, *tpl)) e->Prefab = n->get<RouteChunk>();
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

void RouteCollection::DrawBounds(const eng::Bounds& bounds, const eng::Node* transform, eng::Color color,
                                 float duration) {
    (void)duration;
    const eng::Vec3 lo = bounds.min(), hi = bounds.max();
    eng::Vec3 c[8];
    for (int i = 0; i < 8; ++i) {
        c[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        if (transform) c[i] = transform->xform().transformPoint(c[i]);
    }
    Tovrik::Common::GizmoUtility::SetColor(color);
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) Tovrik::Common::GizmoUtility::DrawLine(c[i], c[i | bit]);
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
