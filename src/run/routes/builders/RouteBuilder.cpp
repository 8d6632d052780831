/*
 * Lays a route ahead of the runner as sections made of chunks and takes them away behind.
 * Initialize lays the start section and sizes the pools; each UpdateBuilder then carries out at
 * most one directive, spawns at most one chunk, builds chunks near the runner and passes content
 * and teardown to the worker. Spawning places a chunk and raises _length, while building gives it
 * an environment kind, so the spawned edge and the built edge are separate positions. Connected
 * builders hold plain pointers to each other, which Destruct cuts before the chunks and sections
 * go back.
 */
#include "run/routes/builders/RouteBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "framework/core/SwitchDefaultException.h"
#include "framework/pools/PoolManager.h"
#include "framework/random/MathUtil.h"
#include "meta/profile/PlayerInfo.h"
#include "pvp/core/RealPVPManager.h"
#include "run/control/PvpDirector.h"
#include "run/environment/ThemeManager.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/builders/ConstrainingRouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/GamePositionRoot.h"
#include "run/routes/level/LogicAssetsManager.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "run/routes/selectors/Selector.h"

namespace NORVAK::Velmor::Routes::Builders {

using Level::GamePositionRoot;
using NORVAK::Components::Utilities::PoolManager;
using NORVAK::Components::Utilities::PrefabPool;

namespace {
constexpr int MinChunkLength = RouteChunk::MinChunkLength;
std::string Str(int v) {
    return std::to_string(v);
}
}  // namespace

const char* ToString(SectionSpawnMode m) {
    switch (m) {
        case SectionSpawnMode::None:
            return "None";
        case SectionSpawnMode::All:
            return "All";
        case SectionSpawnMode::OnlyEntry:
            return "OnlyEntry";
    }
    return "Unknown";
}

const char* ToString(ChunkBuildMode m) {
    switch (m) {
        case ChunkBuildMode::None:
            return "None";
        case ChunkBuildMode::Normal:
            return "Normal";
        case ChunkBuildMode::VisualsOnly:
            return "VisualsOnly";
    }
    return "Unknown";
}

std::string RouteBuilder::BuildDirective::ToString() const {
    return SDebug::Format(
        "BuildDirective at: {0} isStrict: {1} spawn: {2} build: {3} section: {4}",
        {Str(PositionZ), IsApplicablePositionStrict ? "True" : "False", Builders::ToString(SectionSpawnMode),
         Builders::ToString(ChunkBuildMode), Section ? Section->ToString() : std::string("null")});
}

// Turns unrepeatable kinds into None, then corrects an invalid density, and rounds the distance
// down to whole chunk lengths. If the smallest chunk were 90 long, 500 would become 450, and a
// distance below 90 would become 0.
void RouteBuilder::EnvironmentKindRepeatConfig::Validate() {
    if (!EnvironmentKind.IsRepeatable()) EnvironmentKind = EnvironmentKind::None();
    if (!EnvironmentKind::IsValidDensity(EnvironmentKind)) EnvironmentKind = EnvironmentKind.GetValidated();
    RepeatDistance = RepeatDistance / MinChunkLength * MinChunkLength;
}

// One event shared by all builders, created on the first call, so subscribers do not depend on the
// order in which static objects are initialised.
eng::Event<Route*, RouteSection*, float>& RouteBuilder::OnGlobalAddedSection() {
    static eng::Event<Route*, RouteSection*, float> e;
    return e;
}

RouteBuilder::RouteBuilder() {
    // The sections laid ahead and those not yet passed: a handful at a time, added in frames of play.
    _sections.reserve(kSectionsRoom);
    // The chunks laid and not yet passed, those laid in one update and the environment runs ahead:
    // room for a busy stretch, so laying track in play grows none of these lists.
    _chunks.reserve(kChunksRoom);
    _chunksSpawnedThisUpdate.reserve(kChunksRoom);
    _environmentWrapperQueue.reserve(kEnvironmentRunsRoom);
    // A jetpack's landing is enqueued inside a frame of flight.
    _buildDirectives.reserve(kDirectivesRoom);
    // The selection lists of the chunks being selected at once, made with the builder: the first
    // chunks laid in play take these rather than making and growing lists inside their frames.
    _processedSelectors.reserve(kSelectorsRoom);
    for (std::size_t i = 0; i < kSpareSelectionLists; ++i) {
        auto lists = std::make_unique<SelectionLists>();
        lists->objects.reserve(kSelectorsRoom);
        // The levels are created and not just reserved, because the selection routine indexes them
        // by depth.
        lists->levels.resize(kSelectionDepthRoom);
        for (auto& level : lists->levels) level.reserve(kSelectorsRoom);
        _spareSelectionLists.push_back(std::move(lists));
    }
}

// Laid chunks and sections go back to their pools in Destruct, which has to run before the builder
// is destroyed.
RouteBuilder::~RouteBuilder() = default;

// An empty path quietly gives null, while a path without a section template is logged too. Callers
// filling lists drop a null result, so no empty entry gets in from settings.
RouteSection* RouteBuilder::LoadSection(const std::string& path) const {
    if (path.empty()) return nullptr;
    eng::Node* n = RoutePrefabs::Load(path);
    RouteSection* s = n ? n->get<RouteSection>() : nullptr;
    if (!s) SDebug::LogError("Route builder: no section template at \"" + path + "\"; left out");
    return s;
}

// Plain numbers are copied in any case, but a list is replaced only if the settings fill it. The
// old list is cleared before the new paths are loaded, so if none of them loads, the list ends up
// empty. Group sections stay in their groups until Initialize merges them.
void RouteBuilder::ApplySettings(const RouteBuilderSettings& settings) {
    _routeHeight = settings._routeHeight;
    _midSectionsCountLimited = settings._midSectionsCountLimited;
    _midSectionsCountTarget = settings._midSectionsCountTarget;
    _minDistanceBetweenSectionRepeats = settings._minDistanceBetweenSectionRepeats;
    // Lists the settings leave empty keep what code has configured.
    if (!settings._startSectionPrefabs.empty()) _startSectionPrefabs.clear();
    for (const auto& e : settings._startSectionPrefabs)
        if (RouteSection* s = LoadSection(e.Section))
            _startSectionPrefabs.push_back({e.TransitionRouteType, s});
    if (!settings._endSectionPrefabs.empty()) _endSectionPrefabs.clear();
    for (const auto& e : settings._endSectionPrefabs)
        if (RouteSection* s = LoadSection(e.Section))
            _endSectionPrefabs.push_back({e.TransitionRouteType, s});
    if (!settings._midSectionPrefabs.empty()) _midSectionPrefabs.Clear();
    for (const auto& e : settings._midSectionPrefabs)
        if (RouteSection* s = LoadSection(e.Section))
            _midSectionPrefabs.Add(std::make_unique<WeightedRouteSection>(s, e.Weight));
    if (!settings._midSectionGroupPrefabs.empty()) _midSectionGroupPrefabs.clear();
    for (const std::string& path : settings._midSectionGroupPrefabs) {
        eng::Node* n = path.empty() ? nullptr : RoutePrefabs::Load(path);
        if (RouteSectionGroup* g = n ? n->get<RouteSectionGroup>() : nullptr)
            _midSectionGroupPrefabs.push_back(g);
        else
            SDebug::LogError("Route builder: no section group template at \"" + path + "\"; left out");
    }
    if (!settings._fallbackSection.empty()) _fallbackSection = LoadSection(settings._fallbackSection);
}

namespace {
// Chunks the laid route (2000 ahead to 170 behind the runner) holds at once at most: every chunk is
// at least MinChunkLength long.
constexpr int kChunksLaidAtOnce =
    (RouteBuilder::DistanceToChunksSpawned + RouteBuilder::DistanceStartCleanupAfterCharacter) /
        MinChunkLength +
    1;
// What the laid route keeps of one chunk template at once, as measured over long runs of the main
// route (a section draws its chunks from a few dozen templates, so repeats within the laid stretch
// are few).
constexpr int kChunkInstances = 3;
// A race catching up outruns that: its frames lay track up to 2000 ahead while the teardown of passed
// chunks may go on until 2000 behind the runner. Once a pool has run dry in such a frame, it keeps this
// many held aside, refilled in the frames between, up to as many as that stretch can hold.
constexpr int kChunksKeptAside = 2;
// The greatest number of copies of one chunk that the stretch on both sides of the runner can
// hold. With 2000 ahead and 2000 behind, a chunk of 360 gives 4000 / 360 = 11, plus 2 for those
// cut by the two ends, so 13. The lower bound on the length also keeps a zero length out of the
// division.
int ChunkInstancesAtMost(const RouteChunk& chunk) {
    const int length = std::max(chunk.Length(), MinChunkLength);
    return (RouteBuilder::DistanceToChunksSpawned + RouteBuilder::DistanceDoneCleanupAfterCharacter) /
               length +
           2;
}
}  // namespace

namespace {
// The section templates that take a chunk template as their only start or end chunk. Templates live
// as long as their content is loaded, and a section counted twice (every run start preloads again)
// counts once.
int SoleChunkSections(const eng::Node& chunk, eng::Node& section) {
    static std::unordered_map<const eng::Node*, std::vector<eng::Ref<eng::Node>>> found;
    std::vector<eng::Ref<eng::Node>>& sections = found[&chunk];
    // Handles of destroyed templates go first, so they no longer raise the count.
    std::erase_if(sections, [](const eng::Ref<eng::Node>& r) { return !r; });
    if (std::none_of(sections.begin(), sections.end(), [&](const auto& r) { return r.get() == &section; }))
        sections.emplace_back(&section);
    return static_cast<int>(sections.size());
}
}  // namespace

// Only raises the wanted amounts of the pools for a section, its chunks and their placeholder
// content. Initialize calls it for every section it may lay and triggers the balancing once
// afterwards. For a chunk that is the sole end chunk of two section templates, 2 * 2 + 1 = 5
// copies are held aside.
void RouteBuilder::PreloadSection(RouteSection* section) {
    if (!section) return;
    // What the laid route (2000 ahead to 170 behind the runner) keeps of one section template at once,
    // as measured over long runs of the main route.
    constexpr int kSectionInstances = 2;
    PreloadAsleep(section->node(), kSectionInstances);
    HoldAside(section->node(), kSectionInstances + 1);
    // Chunks and what their placeholders spawn are pooled ahead asleep too, one instance of each, so
    // laying track clones nothing mid-run. Their first spawn gives them fresh ids and runs their
    // start-up hooks, so the frames in which they happen to be made do not change what a seed plays.
    for (RouteBuildProgress p :
         {RouteBuildProgress::Start, RouteBuildProgress::Mid, RouteBuildProgress::End}) {
        WeightRandomizedRouteChunkContainter& chunks = section->GetProgressStateChunks(p);
        for (int i = 0; i < chunks.Count(); ++i)
            if (WeightedRouteChunk* e = chunks[i])
                if (RouteChunk* c = e->GetPrefab()) {
                    PreloadAsleep(c->node(), 1);
                    HoldAside(c->node(), kChunkInstances);
                    // A chunk a section must start or end with comes once in every laid section that
                    // uses it, so as many are out at once as the laid stretch holds of those sections.
                    if (chunks.Count() == 1)
                        HoldAside(c->node(),
                                  kSectionInstances * SoleChunkSections(c->node(), section->node()) + 1);
                    // The reserve settings are raised and not assigned, because the same chunk
                    // template may be used by several sections.
                    PrefabPool& pool = PoolManager::GetPrefabPool(c->node());
                    pool.reserveKeep = std::max(pool.reserveKeep, kChunksKeptAside);
                    pool.reserveLimit = std::max(pool.reserveLimit, ChunkInstancesAtMost(*c));
                    LoadPlaceholderContent(c->node());
                }
    }
}

// Takes the larger of the old and the new amount, so templates shared by several sections, and
// repeated run starts, do not add up.
void RouteBuilder::HoldAside(eng::Node& prefab, int instances) {
    PrefabPool& pool = PoolManager::GetPrefabPool(prefab);
    pool.reserveAmount = std::max(pool.reserveAmount, instances);
}

void RouteBuilder::PreloadAsleep(eng::Node& prefab, int instances) {
    PrefabPool& pool = PoolManager::GetPrefabPool(prefab);
    pool.preloadAsleep = true;
    pool.preloadAmount = std::max(pool.preloadAmount, instances);
}

namespace {
// The templates one chunk template's placeholders name, each with how many of its providers name it,
// in the order first named. Found once per template: the walk of the template's tree for its
// providers was most of what a restart cost, and a template does not change while it lives (a
// template made anew at the same address fails the weak handle's check and is walked again).
struct PlaceholderContent {
    eng::Ref<eng::Node> chunk;
    std::vector<std::pair<eng::Ref<eng::Node>, int>> named;
    // The entry counts as current only if the chunk and all the templates it names still live. One
    // dead name makes the whole entry stale, which spares the callers a null check when they use
    // the names.
    bool stillAlive(const eng::Node& chunkTemplate) const {
        if (chunk.get() != &chunkTemplate) return false;
        for (const auto& [prefab, count] : named)
            if (!prefab) return false;
        return true;
    }
};

const PlaceholderContent& PlaceholderContentOf(eng::Node& chunkTemplate) {
    static std::unordered_map<const eng::Node*, PlaceholderContent> found;
    // References into an unordered_map stay valid when it grows, so the returned content can be
    // held while other templates are added.
    PlaceholderContent& content = found[&chunkTemplate];
    if (content.stillAlive(chunkTemplate)) return content;
    content = {eng::Ref<eng::Node>(chunkTemplate), {}};
    std::vector<Placeholders::PlaceholderPrefabProviderBase*> providers;
    chunkTemplate.findAllInTree<Placeholders::PlaceholderPrefabProviderBase>(providers, true);
    for (Placeholders::PlaceholderPrefabProviderBase* provider : providers)
        for (int i = 0; i < provider->PrefabCount(); ++i)
            if (eng::Node* prefab = provider->GetPrefab(i)) {
                // A linear search in a vector keeps the order in which templates were first named;
                // a second mention raises the count instead of adding an entry.
                auto it = std::find_if(content.named.begin(), content.named.end(),
                                       [&](const auto& e) { return e.first.get() == prefab; });
                if (it == content.named.end())
                    content.named.emplace_back(eng::Ref<eng::Node>(prefab), 1);
                else
                    ++it->second;
            }
    return content;
}
}  // namespace

// Pools the content a chunk template can spawn, with one sleeping copy each and a reserve for the
// laid stretch. If the smallest chunk were 90 long, (2000 + 170) / 90 + 1 = 25 chunks could be
// out, so a template named by two providers would be held 50 times.
void RouteBuilder::LoadPlaceholderContent(eng::Node& chunkTemplate) {
    const PlaceholderContent& content = PlaceholderContentOf(chunkTemplate);
    // Pools are made in the order the templates are first named, as a fresh walk would make them.
    for (const auto& [prefab, count] : content.named) PreloadAsleep(*prefab, 1);
    // Each provider spawns a template it names at most once per laid chunk: a template named by n
    // providers of this chunk can be out n times for every chunk laid at once.
    for (const auto& [prefab, count] : content.named) HoldAside(*prefab, kChunksLaidAtOnce * count);
}

// ---- lifecycle ------------------------------------------------------------------------------------

void RouteBuilder::Initialize(RouteManager* routeManager, Route* route, SectionSpawnMode sectionSpawnMode,
                              ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                              Random& randomGenerator) {
    // The route comes first because its type and node are used further down. A null route is
    // accepted: the origin is then zero and sections are laid without a parent.
    _route = route;
    if (route) _routeType = route->Type();
    // Kept as a pointer, so the generator must outlive its use by this builder.
    _random = &randomGenerator;
    _routeManager = routeManager;
    ResetMaxBuildLimit();
    _logicAssetManager =
        Level::LogicAssetsManager::IsInstantiated() ? &Level::LogicAssetsManager::Instance() : nullptr;
    _themeManager = Themes::ThemeManager::Instance();
    // The sections of each group are copied with their weights into the one middle list, so a pick
    // does not distinguish between grouped and single sections.
    for (RouteSectionGroup* g : _midSectionGroupPrefabs)
        if (g)
            for (const WeightedRouteSection& ws : g->RouteSections())
                _midSectionPrefabs.Add(std::make_unique<WeightedRouteSection>(ws));
    _midSectionPrefabs.RemoveEmptyEntries();
    _midSectionCountUsed = 0;
    SectionCountUsed = 0;
    _originTransfrom = route ? &route->node() : nullptr;
    _originGamePosition = route ? GamePositionRoot::Get().GetGamePosition(route->node()) : eng::Vec3{};
    _secionSpawnMode = sectionSpawnMode;
    _chunkBuildMode = chunkBuildMode;
    // The box starts with no depth, from -30 to 30 across and 0 to 90 up around the origin. It
    // grows along z as chunks are spawned.
    _bounds = eng::Bounds::fromCenterSize(_originGamePosition + eng::Vec3{0, 45, 0}, {60, 90, 0});
    for (RouteChunk* c : _chunks) _bounds.encapsulate(c->TrackBounds());
    // The pick asks the virtual CanSpawnSection, so the extra rules of a derived builder apply to
    // it as well.
    _midSectionPrefabs.SetPickEvaluator([this](RouteSection* s) { return CanSpawnSection(s); });
    // Repeat state sits on the section templates, which outlive a run, so what the last run left
    // there has to be reset.
    for (WeightedRouteSection* e : _midSectionPrefabs.Entries())
        if (RouteSection* s = e->GetPrefab()) s->GetRepeatConfiguration().Reset();
    _lastSpawnedSection = nullptr;
    // The start section is laid here and not by the first update, because the type of the previous
    // route, which selects it, is known only in this call.
    _sectionLayingProgress = RouteBuildProgress::Start;
    AddSection(GetSectionPrefab(RouteBuildProgress::Start, previousRouteType));
    for (const TransitionSectionInfo& e : _startSectionPrefabs) PreloadSection(e.Section);
    for (WeightedRouteSection* e : _midSectionPrefabs.Entries()) PreloadSection(e->GetPrefab());
    for (const TransitionSectionInfo& e : _endSectionPrefabs) PreloadSection(e.Section);
    PreloadSection(_fallbackSection);
    PoolManager::TriggerPoolBalancing(nullptr);
    // Both callbacks capture this builder. Destruct resets the two connections so that no later
    // event reaches it.
    _segmentConnection = RouteChunk::OnEnvironmentSegmentSpawned().subscribeScoped(
        [this](const EnvironmentKind& k, int z, Route* r) {
            RouteChunk_OnEnvironmentSegmentSpawned(k, z, r);
        });
    _raceStartConnection = PvpDirector::OnRaceStarting().subscribeScoped(
        [this] { StockRaceChunks(RealPVPManager::Instance().randomIndex); });
}

// Stocks, for each section the route may lay, the chunk that the shared index selects in each of
// its three stages. The amount is what the longest stretch can hold of that chunk. Stages without
// a chunk for the index are passed over.
void RouteBuilder::StockRaceChunks(int sharedIndex) {
    auto stock = [sharedIndex](RouteSection* section) {
        if (!section) return;
        for (RouteBuildProgress p :
             {RouteBuildProgress::Start, RouteBuildProgress::Mid, RouteBuildProgress::End})
            if (RouteChunk* c = section->GetProgressStateChunks(p).GetIndexRouteChunk(sharedIndex))
                PoolManager::GetPrefabPool(c->node()).StockAside(ChunkInstancesAtMost(*c));
    };
    for (const TransitionSectionInfo& e : _startSectionPrefabs) stock(e.Section);
    for (WeightedRouteSection* e : _midSectionPrefabs.Entries()) stock(e->GetPrefab());
    for (const TransitionSectionInfo& e : _endSectionPrefabs) stock(e.Section);
    stock(_fallbackSection);
}

// Runs one step of laying and clearing. The order matters: directives apply at the present edge
// before a chunk moves it, building follows spawning so that new chunks can be built at once, and
// despawning comes before the search for empty sections.
void RouteBuilder::UpdateBuilder(float characterWorldZ) {
    _completedSectionLayingThisUpdate = false;
    _chunksSpawnedThisUpdate.clear();
    // Chunks laid in earlier updates are still built in the mode that held before a directive
    // changes it in this one.
    const ChunkBuildMode previousBuildMode = _chunkBuildMode;
    ProcessBuildDirectives(SpawnedLeadingEdgeGamePositionZ());
    const int leadingEdge = SpawnedLeadingEdgeGamePositionZ();
    // The limit is normally 2000 ahead of the runner. While a level loads before the tutorial is
    // completed, it doubles to 4000.
    float spawnLimit = characterWorldZ + DistanceToChunksSpawned;
    if (_routeManager && _routeManager->isInLoadingLevel() &&
        !PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>())
        spawnLimit += DistanceToChunksSpawned;
    // Worked out before the spawn below, which may finish the entry section. The value stays true
    // for the rest of this update, so the last entry chunk is still built without a distance
    // limit.
    const bool entryPending = _secionSpawnMode == SectionSpawnMode::OnlyEntry &&
                              _sectionLayingProgress == RouteBuildProgress::Start && _currentSection &&
                              !_currentSection->IsDone();
    if ((entryPending || _secionSpawnMode == SectionSpawnMode::All) &&
        !IsConstraintBlockingSpawningAt(leadingEdge) && !IsDone() &&
        (AsConstraining() != nullptr || static_cast<float>(leadingEdge) < spawnLimit)) {
        // At most one section is added and one chunk spawned in an update, which spreads the cost
        // over frames. A constraining builder ignores the distance limit and so may run further
        // ahead of the runner.
        if (ReadyToAddSection()) AddNextSection();
        if (_currentSection) SpawnNextChunk(*_currentSection);
    }
    const float builtEnd = _lastBuiltChunk ? _lastBuiltChunk->GamePositionEnd().z : _originGamePosition.z;
    if (entryPending) {
        // INT_MAX stands for no limit, so the whole entry section is built at once, whatever the
        // runner's position.
        BuildChunks(static_cast<float>(INT_MAX), ChunkBuildMode::Normal, ChunkBuildMode::Normal);
    } else if ((previousBuildMode != ChunkBuildMode::None || _chunkBuildMode != ChunkBuildMode::None) &&
               builtEnd < characterWorldZ + DistanceToChunksBuildStart) {
        BuildChunks(characterWorldZ + DistanceToChunksBuildStart, previousBuildMode, _chunkBuildMode);
    }
    DespawnPassedChunks(characterWorldZ);
    if (_stopped) DespawnUnbuiltChunks(characterWorldZ);
    // A section becomes empty when the teardown of its last chunk has finished, which may be in a
    // later update than the one that queued it.
    RemoveEmptySections(characterWorldZ);
    if (!_environmentWrapperQueue.empty() && _environmentWrapperQueue.front().EndPositionZ < characterWorldZ)
        _environmentWrapperQueue.erase(_environmentWrapperQueue.begin());
    // Raised after the spawning, building and despawning, so listeners see the edges as they stand
    // at the end of this step. Listeners may queue directives on their own builders.
    if (_completedSectionLayingThisUpdate) OnCompletedLayingSections.invoke(*this);
    // The worker runs last, so content and teardown queued above are already in its queue when it
    // gets its window around the runner.
    _worker.UpdateWorker(characterWorldZ + DistanceToChunksReady,
                         characterWorldZ - DistanceDoneCleanupAfterCharacter);
}

void RouteBuilder::Destruct() {
    // Teardown still queued for passed chunks ends now: those chunks have left the route's list, and
    // would otherwise stay in use inside the sections going back to their pools.
    _worker.CompleteAll();
    // Neighbours must drop their links and recompute their constraints before this builder's route
    // is taken apart.
    DisconnectAllBuilders();
    DespawnAllRouteChunks();
    _segmentConnection.reset();
    _raceStartConnection.reset();
}

// Checks that a middle section can be picked by weight at all. Group sections are summed apart
// from the list, as they join it in Initialize. A sum of zero or less is logged and nothing is
// changed.
void RouteBuilder::Validate(const Route& route) {
    int sum = _midSectionPrefabs.GetTotalWeight();
    for (RouteSectionGroup* g : _midSectionGroupPrefabs)
        if (g)
            for (const WeightedRouteSection& ws : g->RouteSections()) sum += ws.Weight;
    if (sum <= 0)
        SDebug::LogErrorFormat("{0}: Weight sum of all mid section is 0! At least one should have a weight!",
                               {route.ToString()});
}

// ---- control --------------------------------------------------------------------------------------

void RouteBuilder::StopBuilding() {
    // Chunks already built stay until the runner has passed them. The stopped flag makes the
    // following updates hand back the unbuilt ones, and a constraining builder then ends its range
    // at the built edge.
    _sectionLayingProgress = RouteBuildProgress::Done;
    _chunksSpawnedDelayedBuild.clear();
    _stopped = true;
}

// Queues a change of modes, and perhaps a section, for the moment the leading edge reaches a
// position. A strict directive must be met exactly, so laid sections that reach too far are taken
// back if they are not yet built. A loose one may also run once the edge has gone past it.
void RouteBuilder::EnqueueBuildDirective(int gamePositionZ, SectionSpawnMode sectionSpawnMode,
                                         ChunkBuildMode chunkBuildMode, bool isApplicablePositionStict,
                                         RouteSection* section) {
    const BuildDirective d{gamePositionZ, isApplicablePositionStict, section, sectionSpawnMode, chunkBuildMode};
    // Directives are carried out from the front, and the section checks stop at the first one
    // beyond their range, so the queue is expected to rise in position. A directive out of order
    // is logged and still goes on.
    if (!_buildDirectives.empty() && gamePositionZ < _buildDirectives.back().PositionZ)
        SDebug::LogError(RouteName() + " enqueuing a build directive before the last queued one [" +
                             _buildDirectives.back().ToString() + "] - [" + d.ToString() + "]",
                         _route ? &_route->node() : nullptr);
    if (gamePositionZ % MinChunkLength != 0 && isApplicablePositionStict)
        SDebug::LogErrorFormat(
            "{0} enqueuing a build directive with position not multiple of MIN_CHUNK_LENGTH ({1}) - [{2}] ",
            {RouteName(), Str(MinChunkLength), d.ToString()});
    // The test uses the last section's minimum end. For a section starting at 3600 with a minimum
    // length of 540, that is 4140, so a directive at 3960 comes too early for it.
    if (RouteSection* last = LastSection(); last && gamePositionZ < GetSectionMinEndGamePosition(*last)) {
        if (isApplicablePositionStict) {
            // Takes back whole sections from the end of the route, stopping at one that has no
            // chunk, whose first chunk is built, or that can end by the requested position. Built
            // track may already be in view, so it stays.
            for (;;) {
                RouteSection* s = LastSection();
                if (!s) break;
                RouteChunk* first = s->GetSpawnedChunk(0);
                if (!first || first->IsBuilt() || gamePositionZ >= GetSectionMinEndGamePosition(*s)) break;
                // A copy, because each despawn removes its chunk from the section's own list.
                std::vector<RouteChunk*> spawned = s->SpawnedChunks();
                for (auto it = spawned.rbegin(); it != spawned.rend(); ++it) {
                    // The length falls with each chunk, which moves the leading edge back to where
                    // the next section will be placed.
                    _length -= (*it)->Length();
                    DespawnRouteChunk(**it, true);
                }
                _sections.pop_back();
                GamePositionRoot::Get().RemoveOffsetTransform(s->node());
                PoolManager::Despawn(s->node());
            }
            _currentSection = LastSection();
            // The sections still laid cannot end in time, so the directive is dropped. Sections
            // already taken back stay away, and laying resumes from the shorter route.
            if (_currentSection && gamePositionZ < GetSectionMinEndGamePosition(*_currentSection)) {
                SDebug::LogErrorFormat(
                    "[{0}] Cancel enqueuing a strict build directive before end ({1}) of section {2} - "
                    "[{3}] ",
                    {RouteName(), Str(GetSectionMinEndGamePosition(*_currentSection)),
                     _currentSection->ToString(), d.ToString()});
                return;
            }
        } else if (gamePositionZ < SpawnedLeadingEdgeGamePositionZ()) {
            SDebug::LogErrorFormat(
                "[{0}] enqueuing a build directive before end ({1}) of section {2} - [{3}]",
                {RouteName(), Str(GetSectionMinEndGamePosition(*last)), last->ToString(), d.ToString()});
        }
    }
    _buildDirectives.push_back(d);
}

void RouteBuilder::EnqueueStartSection(RouteType fromRouteType, int positionZ) {
    EnqueueBuildDirective(positionZ, SectionSpawnMode::All, ChunkBuildMode::Normal, true,
                          GetStartSectionPrefab(fromRouteType));
}

// Lays the end section that leads to a given route type, at once and in full, without the distance
// limit of the update. It searches the end sections directly, so the tutorial replacement in a
// derived builder does not apply. On failure the output is null and the result false.
bool RouteBuilder::AddTransitionSectionTo(RouteType routeType, RouteSection*& routeSection) {
    routeSection = nullptr;
    // An unfinished current section is only logged; the new section still takes its place as the
    // current one.
    if (_currentSection && !_currentSection->IsDone())
        SDebug::LogErrorFormat(
            "Attempted to add transition section to {0} even though, current section {1} is not Done",
            {Routes::ToString(routeType), _currentSection->ToString()});
    if (routeType == RouteType::None) {
        SDebug::LogErrorFormat("Invalid transition route specified: {0}", {Routes::ToString(routeType)});
        return false;
    }
    RouteSection* tpl = nullptr;
    for (const auto& e : _endSectionPrefabs)
        if (e.TransitionRouteType == routeType) {
            tpl = e.Section;
            break;
        }
    if (!tpl) {
        SDebug::LogErrorFormat("Couldn't not find transition section to route: {0}",
                               {Routes::ToString(routeType)});
        return false;
    }
    routeSection = AddSection(tpl);
    while (routeSection && !routeSection->IsDone()) SpawnNextChunk(*routeSection);
    return routeSection != nullptr;
}

// One spawn point holds the limit at a time. If one holds 1000, another asking for 800 is ignored
// and one asking for 1500 takes over. A negative value from the holder releases the limit, while a
// negative value from one that has lost it has no effect.
void RouteBuilder::SetMaxBuildLimitZ(float z, const void* spawnPoint) {
    if (!_buildLimitingSpawnPoint) {
        _maxBuildLimitZ = z;
        _buildLimitingSpawnPoint = spawnPoint;
    } else if (_buildLimitingSpawnPoint == spawnPoint) {
        if (z < 0) ResetMaxBuildLimit();
    } else if (z > _maxBuildLimitZ) {
        _maxBuildLimitZ = z;
        _buildLimitingSpawnPoint = spawnPoint;
    }
}

// Passes the end of the range to each chunk that overlaps it. From 1000 over a distance of 300,
// those chunks get 1300.
void RouteBuilder::HideLogic(float fromPositionZ, float distance) {
    for (RouteChunk* c : _chunks)
        if (NORVAK::Common::Math::MathUtil::AreRangesOverlapping(
                c->GamePositionStartZ(), c->GamePositionEnd().z, fromPositionZ, fromPositionZ + distance))
            c->HideLogic(fromPositionZ + distance);
}

// ---- connections ----------------------------------------------------------------------------------

void RouteBuilder::ConnectBuilder(RouteBuilder& other) {
    // A lower height value means the other builder lies above. Links between different heights are
    // made on both sides, so one call is enough for the pair. With equal heights only this builder
    // gets a link, to the one ahead.
    const int mine = static_cast<int>(_routeHeight), theirs = static_cast<int>(other._routeHeight);
    if (mine < theirs) {
        _buildersAbove.push_back(&other);
        other._buildersBelow.push_back(this);
    } else if (mine > theirs) {
        _buildersBelow.push_back(&other);
        other._buildersAbove.push_back(this);
    } else if (_builderForward) {
        // There is room for one forward builder. A second one is logged and refused, and the
        // existing link stays.
        SDebug::LogError("RouteBuilder: - attempting to connect forward builder " + other.ToString() +
                         " but already have connected " + _builderForward->ToString());
        return;
    } else {
        _builderForward = &other;
    }
    CollectConstrainingBuilders();
    other.CollectConstrainingBuilders();
}

void RouteBuilder::DisconnectBuilder(RouteBuilder& other) {
    // The link is looked up in the lists and not worked out from the heights, so a builder that is
    // not connected changes nothing. A side link is removed at both ends, to leave no pointer to a
    // builder that goes away.
    auto removeFrom = [](std::vector<RouteBuilder*>& v, RouteBuilder* b) {
        auto it = std::find(v.begin(), v.end(), b);
        if (it == v.end()) return false;
        v.erase(it);
        return true;
    };
    if (removeFrom(_buildersAbove, &other))
        removeFrom(other._buildersBelow, this);
    else if (removeFrom(_buildersBelow, &other))
        removeFrom(other._buildersAbove, this);
    else if (_builderForward == &other)
        _builderForward = nullptr;
    CollectConstrainingBuilders();
    other.CollectConstrainingBuilders();
}

// Each call removes the front entry, so the loops end when the lists are empty. Going through
// DisconnectBuilder lets derived builders release what they attached to the connection.
void RouteBuilder::DisconnectAllBuilders() {
    while (!_buildersAbove.empty()) DisconnectBuilder(*_buildersAbove.front());
    while (!_buildersBelow.empty()) DisconnectBuilder(*_buildersBelow.front());
    if (_builderForward) DisconnectBuilder(*_builderForward);
}

// Rebuilds the list of connected builders that constrain this route's type. The order is above,
// below, then forward, and the lookups return the first match, so a builder above wins where two
// ranges overlap.
void RouteBuilder::CollectConstrainingBuilders() {
    _constrainingBuilders.clear();
    auto consider = [this](RouteBuilder* b) {
        if (!b) return;
        ConstrainingRouteBuilder* cb = b->AsConstraining();
        if (!cb) return;
        const auto& types = cb->ConstrainedRouteTypes();
        if (std::find(types.begin(), types.end(), _routeType) != types.end())
            _constrainingBuilders.push_back(cb);
    };
    for (RouteBuilder* b : _buildersAbove) consider(b);
    for (RouteBuilder* b : _buildersBelow) consider(b);
    consider(_builderForward);
}

// Returns a member that the next call fills again, so a caller must not keep the reference across
// calls.
const std::vector<RouteBuilder*>& RouteBuilder::BuildersOnSides() {
    _buildersOnSides = _buildersAbove;
    _buildersOnSides.insert(_buildersOnSides.end(), _buildersBelow.begin(), _buildersBelow.end());
    return _buildersOnSides;
}

// Both ends of the range count here, whereas the start lookup below leaves out the far end. For a
// range from 1800 to 3600, position 3600 is found here and not there.
ConstrainingRouteBuilder* RouteBuilder::GetConstrainingBuilderAt(float z) const {
    for (ConstrainingRouteBuilder* cb : _constrainingBuilders)
        if (static_cast<float>(cb->ConstraintStartZ()) <= z && z <= static_cast<float>(cb->ConstraintEndZ()))
            return cb;
    return nullptr;
}

bool RouteBuilder::IsStartPositionConstrained(float z) const {
    return GetBuilderConstrainingStartAt(z) != nullptr;
}

ConstrainingRouteBuilder* RouteBuilder::GetBuilderConstrainingStartAt(float z) const {
    for (ConstrainingRouteBuilder* cb : _constrainingBuilders)
        if (cb->IsConstrainingStartAt(z)) return cb;
    return nullptr;
}

// Looks at the builders above and below; the forward builder is not asked.
bool RouteBuilder::IsPositionWithinConnectedBuilder(eng::Vec3 position) const {
    for (const RouteBuilder* b : _buildersAbove)
        if (b->_bounds.contains(position)) return true;
    for (const RouteBuilder* b : _buildersBelow)
        if (b->_bounds.contains(position)) return true;
    return false;
}

// Laying waits for a constraining route that is still growing. It waits while that route is
// shorter than what is visible from its entry, and again when both edges meet: at 2700 against
// 2700, the kinds allowed beyond are not settled yet.
bool RouteBuilder::IsConstraintBlockingSpawningAt(int leadingEdge) const {
    for (ConstrainingRouteBuilder* cb : _constrainingBuilders)
        if (!cb->IsDone() && (cb->ConstraintEndZ() == leadingEdge || !cb->HasReachedLengthVisibleFromEntry()))
            return true;
    return false;
}

// ---- queries --------------------------------------------------------------------------------------

int RouteBuilder::SpawnedLeadingEdgeGamePositionZ() const {
    // The length counts passed chunks as well, since clearing them does not lower it. Only taking
    // back unbuilt sections for a directive does, so the edge does not depend on how much has been
    // cleared behind the runner.
    return static_cast<int>(_originGamePosition.z + static_cast<float>(_length));
}

float RouteBuilder::SpawnedLeadingEdgeWorldPositionZ() const {
    return GamePositionRoot::Get().GetWorldPositionZ(static_cast<float>(SpawnedLeadingEdgeGamePositionZ()));
}

// With no last built chunk, before the first build or after that chunk has been despawned, the
// spawned edge stands in for the built one.
int RouteBuilder::BuiltLeadingEdgeGamePositionZ() const {
    return _lastBuiltChunk ? static_cast<int>(_lastBuiltChunk->GamePositionEnd().z)
                           : SpawnedLeadingEdgeGamePositionZ();
}

int RouteBuilder::LastPositionVisibleFromEntry() const {
    const float z = _route ? _route->node().xform().position().z : _originGamePosition.z;
    return static_cast<int>(z + static_cast<float>(DistanceVisibleFromEntry()));
}

// A chunk set directly takes precedence. Otherwise each call draws a middle chunk of the fallback
// section, which uses up numbers from the track's generator. Without a fallback section or a
// generator the result is null.
RouteChunk* RouteBuilder::FallbackRouteChunk() {
    if (_fallbackRouteChunk) return _fallbackRouteChunk;
    if (!_fallbackSection || !_random) return nullptr;
    return _fallbackSection->GetRandomMidChunk(*_random, this);
}

// The earliest position at which the section can end, by its minimum length, however many chunks
// it has so far.
int RouteBuilder::GetSectionMinEndGamePosition(const RouteSection& section) const {
    return static_cast<int>(GamePositionRoot::Get().GetGamePosition(section.node()).z) + section.LengthMin();
}

int RouteBuilder::GetLastSectionStartGamePosition() const {
    RouteSection* s = LastSection();
    return s ? static_cast<int>(GamePositionRoot::Get().GetGamePosition(s->node()).z)
             : SpawnedLeadingEdgeGamePositionZ();
}

int RouteBuilder::GetLastSectionMinEndGamePosition() const {
    RouteSection* s = LastSection();
    return s ? GetSectionMinEndGamePosition(*s) : SpawnedLeadingEdgeGamePositionZ();
}

// Only z is compared, and both borders are left out, so a point exactly on the seam between two
// chunks belongs to neither of them.
RouteChunk* RouteBuilder::GetChunkContainingPoint(eng::Vec3 point) const {
    for (RouteChunk* c : _chunks) {
        const eng::Bounds b = c->TrackBounds();
        if (b.min().z < point.z && point.z < b.max().z) return c;
    }
    return nullptr;
}

// Each run includes its start and not its end, so a border belongs to the newer run. A position in
// no run, in front of the first one too, gets the newest kind.
Level::EnvironmentKind RouteBuilder::GetEnvironmentKindAt(float z) const {
    if (_environmentWrapperQueue.empty()) return EnvironmentKind::None();
    for (const auto& r : _environmentWrapperQueue)
        if (r.StartPositionZ <= z && z < r.EndPositionZ) return r.EnvironmentKind;
    return _environmentWrapperQueue.back().EnvironmentKind;
}

bool RouteBuilder::IsDefaultRoute() const {
    return dynamic_cast<const DefaultRoute*>(_route) != nullptr;
}

// Joins segments of one kind into runs. Kind A at 0 and 360, then B at 720, gives A from 0 to 720
// and B starting at 720 with no length yet. The next segment extends the newest run, so its end
// lags behind the track.
void RouteBuilder::RouteChunk_OnEnvironmentSegmentSpawned(const EnvironmentKind& kind, int z, Route* route) {
    if (!route || !dynamic_cast<DefaultRoute*>(route)) return;
    if (!_environmentWrapperQueue.empty())
        _environmentWrapperQueue.back().EndPositionZ = static_cast<float>(z);
    if (kind != _lastSpawnedEnvironmentKind) {
        _environmentWrapperQueue.push_back({kind, static_cast<float>(z), static_cast<float>(z)});
        _lastSpawnedEnvironmentKind = kind;
    }
}

std::string RouteBuilder::RouteName() const {
    return _route ? _route->ToString() : std::string("(no route)");
}

std::string RouteBuilder::ToString() const {
    return "[RouteBuilder " + RouteName() + "]";
}

// ---- rules ----------------------------------------------------------------------------------------

bool RouteBuilder::CanSpawnSection(RouteSection* section) {
    // Refuses a section for the first rule it breaks. Nothing is changed here, so the weighted
    // pick can ask about several sections before it settles on one.
    if (!section) return false;
    const int edge = SpawnedLeadingEdgeGamePositionZ();
    RouteSection::RepeatConfiguration& rc = section->GetRepeatConfiguration();
    if (rc.RemainingSectionsBetweenRepeat() >= 1) return false;
    if (!rc.CanSpawnAtPositionZ(edge, _minDistanceBetweenSectionRepeats)) return false;
    if (_lastSpawnedSection && !rc.CanSpawnAfter(_lastSpawnedSection)) return false;
    // A strict directive inside the section's minimum length rules it out. With the edge at 1800
    // and a minimum of 540, one at 2160 refuses the section, while one at 2340 falls exactly on
    // its end and is fine. The break relies on rising positions in the queue.
    for (const BuildDirective& d : _buildDirectives) {
        if (d.PositionZ >= edge + section->LengthMin()) break;
        if (d.IsApplicablePositionStrict) return false;
    }
    if (edge < section->ZMinimum() || (section->ZMaximumActive() && edge > section->ZMaximum())) return false;
    // The count includes the start section. A minimum order of 3 needs 4 sections used, so the
    // start section and three more must come first.
    if (section->MinSpawnOrder() != 0 && SectionCountUsed < section->MinSpawnOrder() + 1) return false;
    return true;
}

bool RouteBuilder::CanSpawnChunk(const RouteChunk* chunk) const {
    // No chunk to check is acceptable only when no constraining builder is connected.
    if (!chunk) return _constrainingBuilders.empty();
    // Without a constraining builder any chunk may be laid, across a strict directive too: refusing the
    // long chunks there stalled a route whose section (or fallback) had nothing shorter. A directive the
    // route overshoots is discarded.
    if (_constrainingBuilders.empty()) return true;
    const int start = SpawnedLeadingEdgeGamePositionZ();
    const int end = start + chunk->Length();
    for (const BuildDirective& d : _buildDirectives) {
        if (d.PositionZ >= end) break;
        if (d.IsApplicablePositionStrict) return false;
    }
    // The chunk must touch each constraint still in force and support one of its kinds. For a
    // range from 1800 to 3600, a chunk from 3420 to 3960 is judged by its kinds because its start
    // lies inside. Once that builder is done, a chunk starting at 3600 is no longer held by it.
    for (ConstrainingRouteBuilder* cb : _constrainingBuilders) {
        if (cb->IsDone() && cb->ConstraintEndZ() <= start) continue;
        if (!cb->IsConstrainingRange(static_cast<float>(start), static_cast<float>(end)) ||
            !chunk->SupportsAnyEnvironmentOf(cb->GetConstraint(_routeType).AllowedEnvironmentKinds))
            return false;
    }
    return true;
}

// ---- sections -------------------------------------------------------------------------------------

bool RouteBuilder::ProcessBuildDirectives(int leadingEdge) {
    // Handles at most the front directive, and none while the edge has not reached it.
    if (_buildDirectives.empty() || _buildDirectives.front().PositionZ > leadingEdge) return false;
    // Copied before the erase, which would invalidate a reference. The directive also has to leave
    // the queue first, since listeners called by AddSection may change the queue.
    const BuildDirective d = _buildDirectives.front();
    _buildDirectives.erase(_buildDirectives.begin());
    // At an edge of 3780, a loose directive for 3600 still runs, while a strict one for 3600 is
    // discarded. A directive that is met exactly must also lie on a multiple of the smallest chunk
    // length.
    if ((d.PositionZ == leadingEdge && d.PositionZ % MinChunkLength == 0) ||
        (d.PositionZ < leadingEdge && !d.IsApplicablePositionStrict)) {
        SetBuildMode(d.SectionSpawnMode, d.ChunkBuildMode);
        // The new section becomes the current one at once, so what was left to lay of the one
        // before it is dropped.
        if (d.HasSection()) AddSection(d.Section);
        return true;
    }
    // A normal run reaches this: a jetpack's landing asked for behind a section laid past its minimum.
    SDebug::LogFormat("{0} Failed to process build directive at {1} [{2}]. Discarding...",
                           {RouteName(), Str(leadingEdge), d.ToString()});
    return false;
}

int RouteBuilder::GetProgressStateSectionCount(RouteBuildProgress p) {
    switch (p) {
        case RouteBuildProgress::Start:
            return static_cast<int>(_startSectionPrefabs.size());
        case RouteBuildProgress::Mid:
            return _midSectionPrefabs.Count();
        case RouteBuildProgress::End:
            return static_cast<int>(_endSectionPrefabs.size());
        // Done has no sections to count. The progress loop returns on leaving End, before it would
        // ask for that.
        default:
            NORVAK::Common::Exceptions::SwitchDefaultException::Throw(Routes::ToString(p));
    }
}

// Moves on to the next stage that has sections. With a target of 3, the middle stage is kept after
// the first and second middle section and left after the third. Without end sections the loop runs
// through End to Done in the same call.
void RouteBuilder::IncrementSectionProgressState() {
    while (_sectionLayingProgress != RouteBuildProgress::Done) {
        const int n = GetProgressStateSectionCount(_sectionLayingProgress);
        if (n > 0 && _sectionLayingProgress == RouteBuildProgress::Mid &&
            (!_midSectionsCountLimited || _midSectionCountUsed < _midSectionsCountTarget))
            return;
        const RouteBuildProgress old = _sectionLayingProgress;
        // Adding one relies on the enum order Start, Mid, End, Done.
        _sectionLayingProgress = static_cast<RouteBuildProgress>(static_cast<int>(old) + 1);
        if (old == RouteBuildProgress::End) {
            _completedSectionLayingThisUpdate = true;
            return;
        }
        if (GetProgressStateSectionCount(_sectionLayingProgress) != 0) return;
    }
}

RouteSection* RouteBuilder::GetSectionPrefab(RouteBuildProgress p, RouteType transitionRouteType) {
    switch (p) {
        case RouteBuildProgress::Start:
            return GetTransitionSectionPrefab(_startSectionPrefabs, transitionRouteType);
        case RouteBuildProgress::Mid:
            return GetMidSectionPrefab();
        case RouteBuildProgress::End:
            return GetTransitionSectionPrefab(_endSectionPrefabs, transitionRouteType);
        default:
            NORVAK::Common::Exceptions::SwitchDefaultException::Throw(Routes::ToString(p));
    }
}

// The first entry for the route type wins. Without one the result is null, which AddSection logs.
RouteSection* RouteBuilder::GetTransitionSectionPrefab(const std::vector<TransitionSectionInfo>& list,
                                                       RouteType routeType) {
    for (const auto& e : list)
        if (e.TransitionRouteType == routeType) return e.Section;
    return nullptr;
}

// Picks a middle section by weight among those CanSpawnSection accepts. When none is accepted, the
// fallback section is used without being checked, so the route can go on.
RouteSection* RouteBuilder::GetMidSectionPrefab() {
    RouteSection* pick = _random ? _midSectionPrefabs.PickSemiRandomlyOrderedPrefab(*_random) : nullptr;
    if (!pick) pick = _fallbackSection;
    _lastSpawnedSection = pick;
    // By index: Entries() builds a list, and a section is laid every few chunks.
    for (int i = 0; i < _midSectionPrefabs.Count(); ++i)
        if (WeightedRouteSection* e = _midSectionPrefabs[i])
            if (RouteSection* s = e->GetPrefab()) s->GetRepeatConfiguration().UpdateRepeatConfiguration();
    // The pick is told about its spawn after all sections were updated, so that the update for
    // this spawn does not run on the state it records.
    if (pick)
        pick->GetRepeatConfiguration().NotifySectionSpawn(SpawnedLeadingEdgeGamePositionZ(),
                                                          pick->LengthMax());
    return pick;
}

// The ordinary progress has no target route, so an end section laid this way is the one listed for
// RouteType::None.
RouteSection* RouteBuilder::GetNextSectionPrefab() {
    return GetSectionPrefab(_sectionLayingProgress, RouteType::None);
}

void RouteBuilder::AddNextSection() {
    // Counted before the pick, so a fallback section also counts towards the middle section
    // target.
    if (_sectionLayingProgress == RouteBuildProgress::Mid) ++_midSectionCountUsed;
    AddSection(GetNextSectionPrefab());
}

// Spawns an instance of the template at the leading edge and makes it the current section. The use
// is counted even when there is no template; the current section is then null and no chunk is
// spawned in that update.
RouteSection* RouteBuilder::AddSection(RouteSection* sectionPrefab) {
    ++SectionCountUsed;
    if (!sectionPrefab) {
        SDebug::LogError(RouteName() + ": no section to lay at " + Str(SpawnedLeadingEdgeGamePositionZ()),
                         _route ? &_route->node() : nullptr);
        _currentSection = nullptr;
        return nullptr;
    }
    eng::Node* n = PoolManager::Spawn(sectionPrefab->node());
    RouteSection* section = n ? n->get<RouteSection>() : nullptr;
    if (!section) return nullptr;
    n->activate(true);
    // The section sits at the leading edge. Its position is set in world space: a local position of
    // the leading edge under the route's transform would count the route's origin twice.
    if (_route) {
        n->setParent(&_route->node(), true);
        n->setSiblingIndex(_route->node().childCount() - 1);
        const eng::Vec3 routePos = _route->node().xform().position();
        n->xform().setPosition({routePos.x, routePos.y, SpawnedLeadingEdgeWorldPositionZ()});
    } else {
        n->xform().setPosition({0, 0, SpawnedLeadingEdgeWorldPositionZ()});
    }
    // Each section added here must be removed from the root before its node returns to the pool,
    // as all the places that despawn sections do.
    GamePositionRoot::Get().AddOffsetTransform(*n);
    section->Reset(*this);
    _sections.push_back(section);
    _currentSection = section;
    const float edge = static_cast<float>(SpawnedLeadingEdgeGamePositionZ());
    // Listeners get the template and not the instance. They are called after the section has
    // joined the list, so they can ask the builder about it.
    OnAddedSection.invoke(_route, sectionPrefab, edge);
    OnGlobalAddedSection().invoke(_route, sectionPrefab, edge);
    return section;
}

// ---- chunks ---------------------------------------------------------------------------------------

void RouteBuilder::SpawnNextChunk(RouteSection& section) {
    // A section that is already finished only moves the progress on, and no chunk is laid in this
    // call.
    if (section.IsDone()) {
        IncrementSectionProgressState();
        return;
    }
    // Null means that no chunk of the section fits now. The edge stays where it is and the next
    // update tries again.
    RouteChunk* chunk = _random ? section.GetNextChunk(*this, *_random) : nullptr;
    if (chunk) {
        SpawnRouteChunk(*chunk);
    } else if (ConstrainingRouteBuilder* self = AsConstraining()) {
        bool cross = false;
        for (RouteBuilder* b : self->ConstrainedBuilders())
            for (ConstrainingRouteBuilder* cb : _constrainingBuilders)
                if (b == static_cast<RouteBuilder*>(cb)) cross = true;
        if (cross)
            SDebug::LogError(std::string("MaybeSpawnNextRouteChunk(): ") + Routes::ToString(_routeType) +
                             " No compatible chunks! Has cross-builder constrains? " + "True");
    }
    // Asked again after the spawn, so the last chunk of a section moves the progress on in the
    // same update.
    if (section.IsDone()) IncrementSectionProgressState();
}

// Places a chunk at the end of the laid length and links it to the one before. Building comes
// later, so the chunk has no environment kind from this builder yet.
RouteChunk* RouteBuilder::SpawnRouteChunk(RouteChunk& chunkPrefab) {
    eng::Node* n = PoolManager::Spawn(chunkPrefab.node());
    RouteChunk* chunk = n ? n->get<RouteChunk>() : nullptr;
    if (!chunk) return nullptr;
    n->activate(true);
    if (_currentSection) n->setParent(&_currentSection->node(), true);
    // The position is worked out in game coordinates and then converted, so it agrees with the
    // chunks before it when the world has been shifted under the runner.
    n->xform().setPosition(GamePositionRoot::Get().GetWorldPosition(
        _originGamePosition + eng::Vec3{0, 0, static_cast<float>(_length)}));
    chunk->Initialize(this, _currentSection, &chunkPrefab);
    chunk->SetSpawnIndex(_spawnedChunkCount++);
    if (_currentSection) _currentSection->AddSpawnedChunk(*chunk);
    _bounds.encapsulate(chunk->TrackBounds());
    // Read before the new chunk joins the list, or it would be linked to itself.
    if (RouteChunk* last = LastChunk()) {
        last->Next = chunk;
        chunk->Previous = last;
    }
    _chunksSpawnedThisUpdate.push_back(chunk);
    _chunks.push_back(chunk);
    // Raised after the chunk is placed, because the old length is the chunk's start. For a length
    // of 1800 and a chunk of 360, the chunk starts at 1800 and the next one at 2160.
    _length += chunk->Length();
    OnRouteChunkSpawned.invoke(_route, chunk, chunk->GamePositionStartZ());
    return chunk;
}

// ---- building -------------------------------------------------------------------------------------

void RouteBuilder::BuildChunks(float buildUntilWorldZ, ChunkBuildMode previousMode,
                               ChunkBuildMode thisUpdateMode) {
    if (_chunks.empty()) return;
    // With none built (or the last built one already despawned), the first chunk not yet built.
    RouteChunk* c = _lastBuiltChunk ? _lastBuiltChunk->Next : nullptr;
    if (!_lastBuiltChunk)
        for (RouteChunk* x : _chunks)
            if (!x->IsBuilt()) {
                c = x;
                break;
            }
    // Building goes strictly in order and stops at the first chunk that starts at or beyond the
    // limit, since each chunk takes the kind of the one before it as its previous kind.
    while (c && !c->IsBuilt() && c->GamePositionStartZ() < buildUntilWorldZ) {
        const bool thisUpdate = std::find(_chunksSpawnedThisUpdate.begin(), _chunksSpawnedThisUpdate.end(),
                                          c) != _chunksSpawnedThisUpdate.end();
        // A chunk laid in this update waits if building is now off. An older one is still built in
        // the previous mode, and gets content if that mode was Normal.
        if (thisUpdate && thisUpdateMode == ChunkBuildMode::None) break;
        BuildChunk(*c, thisUpdate ? thisUpdateMode : previousMode);
        c = c->Next;
    }
}

// Gives the chunk its kind and visuals at once and leaves its content to the worker. Modes other
// than Normal queue no content.
void RouteBuilder::BuildChunk(RouteChunk& chunk, ChunkBuildMode buildMode) {
    // The kind is chosen before the last built chunk and the built distance change, so the plan
    // sees the position where this chunk starts and not where it ends.
    DesiredEnvironmentKind(EvalNextChunkDesiredEnvironment(chunk));
    chunk.Build(DesiredEnvironmentKind(), PreviousDesiredEnvironmentKind);
    _lastBuiltChunk = &chunk;
    PreviousDesiredEnvironmentKind = DesiredEnvironmentKind();
    DistanceBuilt += chunk.Length();
    ++_chunksBuiltCount;
    if (buildMode == ChunkBuildMode::Normal)
        _worker.EnqueueWork(chunk, PerformSelectionAndActivationASync(chunk, buildMode),
                            Worker::RouteBuilderWorker::WorkType::Spawning, false);
}

// ---- despawning -----------------------------------------------------------------------------------

bool RouteBuilder::CanDespawnPassedChunk(const RouteChunk& chunk, float characterZ) const {
    // Chunks the manager lists as near the runner stay, whatever their position. Others go once
    // the runner is more than the cleanup distance past their end: with 170, a chunk ending at
    // 1000 goes after 1170.
    if (_routeManager && _routeManager->CharacterChunksNear().Contains(&chunk)) return false;
    return chunk.GamePositionEnd().z + static_cast<float>(DistanceStartCleanupAfterCharacter) < characterZ;
}

// Works from the front and stops at the first chunk that must stay, so the laid chunks remain one
// unbroken stretch.
void RouteBuilder::DespawnPassedChunks(float characterZ) {
    while (!_chunks.empty() && CanDespawnPassedChunk(*_chunks.front(), characterZ))
        DespawnRouteChunk(*_chunks.front(), false);
}

void RouteBuilder::DespawnRouteChunk(RouteChunk& chunk, bool instantDespawn) {
    const float len = static_cast<float>(chunk.Length());
    // For a passed chunk this moves the near side of the box and keeps the far side. A box from 0
    // to 1000 losing a chunk of 200 gets centre 600 and half depth 400, so it runs from 200 to
    // 1000.
    _bounds.center.z += len / 2;
    _bounds.extents.z -= len / 2;
    RemoveChunk(chunk);
    // Passed chunks go from the front, so every chunk left lies after this one.
    if (_lastBuiltChunk == &chunk) _lastBuiltChunk = nullptr;
    // Unbuilt chunks go from the back while their teardown waits in the worker: the chunk before must
    // no longer lead to this one, or building would walk on into a chunk on its way to the pool.
    if (chunk.Previous && chunk.Previous->Next == &chunk) chunk.Previous->Next = nullptr;
    chunk.Previous = nullptr;
    // The chunk has left the list by now, but its node stays in use until the queued teardown
    // ends, or ends at once for an instant despawn.
    _worker.EnqueueWork(chunk, DespawnRouteChunkASync(chunk),
                        Worker::RouteBuilderWorker::WorkType::Despawning, instantDespawn);
}

// Goes from the back, because each despawn shortens the list and the indices still to visit must
// stay valid.
void RouteBuilder::DespawnUnbuiltChunks(float) {
    for (int i = static_cast<int>(_chunks.size()) - 1; i >= 0; --i)
        if (!_chunks[static_cast<size_t>(i)]->IsBuilt())
            DespawnRouteChunk(*_chunks[static_cast<size_t>(i)], false);
}

// Stops at the first section that still has chunks, to keep the order. The current section stays
// even when empty, since a newly added one has no chunks yet.
void RouteBuilder::RemoveEmptySections(float) {
    while (!_sections.empty() && _sections.front()->SpawnedChunkCount() == 0 &&
           _sections.front() != _currentSection) {
        RouteSection* s = _sections.front();
        _sections.erase(_sections.begin());
        GamePositionRoot::Get().RemoveOffsetTransform(s->node());
        PoolManager::Despawn(s->node());
    }
}

// Chunks go before sections because their nodes are children of the section nodes, and a section
// must not return to its pool with chunks still in it.
void RouteBuilder::DespawnAllRouteChunks() {
    for (int i = static_cast<int>(_chunks.size()) - 1; i >= 0; --i)
        DespawnRouteChunk(*_chunks[static_cast<size_t>(i)], true);
    for (int i = static_cast<int>(_sections.size()) - 1; i >= 0; --i) {
        RouteSection* s = _sections[static_cast<size_t>(i)];
        GamePositionRoot::Get().RemoveOffsetTransform(s->node());
        PoolManager::Despawn(s->node());
    }
    _sections.clear();
    _currentSection = nullptr;
    _lastBuiltChunk = nullptr;
}

// ---- content routines -----------------------------------------------------------------------------

eng::Routine RouteBuilder::PerformSelectionAndActivationASync(RouteChunk& chunk, ChunkBuildMode) {
    // Selection has to finish first, as it decides which objects are switched on before the chunk
    // activates its track objects.
    co_yield PerformSelectionASync(chunk);
    co_yield chunk.ActivateTrackObjectsASync();
    if (!OnRouteChunkContentSpawned.empty()) OnRouteChunkContentSpawned.invoke(&chunk);
}

eng::Routine RouteBuilder::PerformSelectionASync(RouteChunk& chunk) {
    // Handed back when the routine ends or is dropped unfinished.
    struct Lease {
        RouteBuilder& builder;
        std::unique_ptr<SelectionLists> lists;
        ~Lease() {
            if (lists) builder._spareSelectionLists.push_back(std::move(lists));
        }
    } lease{*this, nullptr};
    if (_spareSelectionLists.empty()) {
        lease.lists = std::make_unique<SelectionLists>();
    } else {
        lease.lists = std::move(_spareSelectionLists.back());
        _spareSelectionLists.pop_back();
    }
    SelectionLists& lists = *lease.lists;
    // A new set of lists has no levels yet, and the first one is filled by index below.
    if (lists.levels.empty()) lists.levels.emplace_back();
    // Cleared once for the chunk and not between the two passes, so a selector found in both is
    // performed once.
    _processedSelectors.clear();
    // Copied: switching objects on between steps may change what the chunk lists.
    lists.levels[0].assign(chunk.Selectors().begin(), chunk.Selectors().end());
    co_yield RecursiveSelectionASync(lists, 0);
    lists.objects.clear();
    lists.levels[0].assign(chunk.EnvironmentSelectors().begin(), chunk.EnvironmentSelectors().end());
    co_yield RecursiveSelectionASync(lists, 0);
    lists.objects.clear();
}

// Performs the selectors of one level and, after each, those it has uncovered, so the walk goes
// depth first. Every nested call leaves the object list empty, so the next selector of this level
// starts with a clean one.
eng::Routine RouteBuilder::RecursiveSelectionASync(SelectionLists& lists, std::size_t depth) {
    lists.objects.clear();
    // The level below must exist before the loop, because PerformSelection writes into it by
    // reference.
    if (lists.levels.size() <= depth + 1) lists.levels.resize(depth + 2);
    // By index, each time: a deeper level may grow the list of levels and move this one.
    for (std::size_t k = 0; k < lists.levels[depth].size(); ++k) {
        Level::Selector* selector = lists.levels[depth][k];
        if (!selector || std::find(_processedSelectors.begin(), _processedSelectors.end(), selector) !=
                             _processedSelectors.end())
            continue;
        // Marked before the check below, so a selector that is inactive now is not tried again for
        // this chunk, and selectors that lead to each other cannot loop.
        _processedSelectors.push_back(selector);
        if (selector->isDestroyed() || !selector->node().isActiveInTree()) continue;
        lists.levels[depth + 1].clear();
        selector->PerformSelection(lists.objects, lists.levels[depth + 1]);
        for (size_t i = 0; i < lists.objects.size(); ++i) {
            if (eng::Node* n = lists.objects[i]; n && !n->isDestroyed()) n->activate(true);
            // A pause after each object lets the worker spread the activation over several steps.
            // An object may be destroyed in between, hence the check before each activation.
            co_yield nullptr;
        }
        co_yield RecursiveSelectionASync(lists, depth + 1);
    }
}

eng::Routine RouteBuilder::DespawnRouteChunkASync(RouteChunk& chunk) {
    co_yield chunk.DeactivateTrackObjects();
    co_yield chunk.Destruct();
    // Read while the chunk is still in use, because its node is given away just below.
    RouteSection* section = chunk.Section();
    // Chunks of a route at this height are destroyed, while those of other heights go back to
    // their pool for another use.
    if (_routeHeight == RouteHeight::Pos1)
        chunk.world().destroy(chunk.node());
    else
        PoolManager::Despawn(chunk.node());
    // This lowers the section's chunk count, which RemoveEmptySections waits for before it hands
    // back the section.
    if (section) section->RemoveSpawnedChunk(chunk);
}

}  // namespace NORVAK::Velmor::Routes::Builders
