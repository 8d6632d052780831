/*
 * Runs a section as a small state machine that hands chunk templates to a route builder. Reset
 * ties the section to a builder, clears the last use and sets the middle count; GetNextChunk picks
 * from the current stage's container, and IncrementProgressState steps on, past empty stages,
 * until Done. The containers get CanSpawnChunk as their pick test, which reads _pickedChunks, so a
 * pick can limit later ones of the same use. Repeat rules are kept apart in RepeatConfiguration,
 * and RouteSectionGroup turns section paths into weighted templates.
 */
#include "run/routes/sections/RouteSection.h"

#include <algorithm>

#include "engine/math/Rng.h"
#include "framework/analytics/SDebug.h"
#include "framework/core/SwitchDefaultException.h"
#include "pvp/core/RealPVPManager.h"
#include "run/control/Game.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/RouteTransitionTrigger.h"
#include "run/routes/TrackRandom.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"

namespace NORVAK::Velmor::Routes {

const char* ToString(RouteBuildProgress p) {
    switch (p) {
        case RouteBuildProgress::Start:
            return "Start";
        case RouteBuildProgress::Mid:
            return "Mid";
        case RouteBuildProgress::End:
            return "End";
        case RouteBuildProgress::Done:
            return "Done";
    }
    return "Unknown";
}

bool RouteSection::RepeatConfiguration::CanSpawnAtPositionZ(int posZ,
                                                            int routeSpecificDistanceBetweenRepeats) const {
    // Zero stands for not laid since Reset. Otherwise the value is the end of the last laying: a
    // spawn at 100 with length 50 stores 150, and of the distances 30 and 80 the larger counts, so
    // the next may start from 230.
    if (_lastSpawnZPosition == 0) return true;
    return posZ >=
           _lastSpawnZPosition + std::max(_distanceBetweenRepeats, routeSpecificDistanceBetweenRepeats);
}

// Sections are compared by address, so for an entry named by path only the template's own
// component matches, not a pooled copy of it.
bool RouteSection::RepeatConfiguration::CanSpawnAfter(const RouteSection* previousSection) const {
    if (std::find(_doNotSpawnAfter.begin(), _doNotSpawnAfter.end(), previousSection) !=
        _doNotSpawnAfter.end())
        return false;
    // A section laid before has its template made; one never made cannot be the previous section.
    for (const std::string& path : _doNotSpawnAfterPaths)
        if (const eng::Node* n = RoutePrefabs::Find(path);
            n && previousSection && n->get<RouteSection>() == previousSection)
            return false;
    return true;
}

void RouteSection::RepeatConfiguration::Validate(const RouteSection& mySection) {
    _sectionsBetweenRepeats = std::max(_sectionsBetweenRepeats, 0);
    _distanceBetweenRepeats = std::max(_distanceBetweenRepeats, 0);
    std::string longName;
    for (const eng::Node* n = &mySection.node(); n; n = n->parent()) longName = "/" + n->name() + longName;
    for (const RouteSection* s : _doNotSpawnAfter)
        if (!s) SDebug::LogError("Null section in repeat configuration of " + longName, &mySection.node());
    // An entry named by path is missing when its template cannot be had or holds no section.
    for (const std::string& path : _doNotSpawnAfterPaths) {
        const eng::Node* n = path.empty() ? nullptr : RoutePrefabs::Load(path);
        if (!n || !n->get<RouteSection>())
            SDebug::LogError("Null section in repeat configuration of " + longName, &mySection.node());
    }
}

// All four containers exist from construction on, which lets the other methods dereference them
// without a null check.
RouteSection::RouteSection()
    : _startChunks(std::make_unique<WeightRandomizedRouteChunkContainter>()),
      _midChunks(std::make_unique<WeightRandomizedRouteChunkContainter>()),
      _endChunks(std::make_unique<WeightRandomizedRouteChunkContainter>()),
      _filteredChunks(std::make_unique<WeightRandomizedRouteChunkContainter>()) {}

// Clones each entry, so the two lists share none, and passes a null entry on as null. It appends,
// so the target has to start empty.
void RouteSection::CopyEntries(const WeightRandomizedRouteChunkContainter& from,
                               WeightRandomizedRouteChunkContainter& to) {
    for (int i = 0; i < from.Count(); ++i) {
        WeightedRouteChunk* e = from[i];
        to.Add(e ? std::make_unique<WeightedRouteChunk>(*e) : nullptr);
    }
}

// Members are listed by hand: a new authored field has to be added here, or copies take its
// default. The builder link, stage, counts and the picked and spawned lists start fresh, so a copy
// needs Reset before its first GetNextChunk.
RouteSection::RouteSection(const RouteSection& o)
    : eng::Script(o),
      _zMinimum(o._zMinimum),
      _zMaximumActive(o._zMaximumActive),
      _zMaximum(o._zMaximum),
      _minSpawnOrder(o._minSpawnOrder),
      _repeatConfiguration(o._repeatConfiguration),
      _middleChunkCountLimited(o._middleChunkCountLimited),
      _middleChunkCountMin(o._middleChunkCountMin),
      _middleChunkCountMax(o._middleChunkCountMax),
      _startChunks(std::make_unique<WeightRandomizedRouteChunkContainter>()),
      _midChunks(std::make_unique<WeightRandomizedRouteChunkContainter>()),
      _endChunks(std::make_unique<WeightRandomizedRouteChunkContainter>()),
      _limitedAllowedEnvironmentKinds(o._limitedAllowedEnvironmentKinds),
      _forcedEnvironmentKinds(o._forcedEnvironmentKinds),
      _lengthMin(o._lengthMin),
      _lengthMax(o._lengthMax),
      _filteredChunks(std::make_unique<WeightRandomizedRouteChunkContainter>()) {
    CopyEntries(*o._startChunks, *_startChunks);
    CopyEntries(*o._midChunks, *_midChunks);
    CopyEntries(*o._endChunks, *_endChunks);
    // Each list builds its pick order at its first pick, while the section is laid in play.
    _startChunks->ReserveOrderedRoom();
    _midChunks->ReserveOrderedRoom();
    _endChunks->ReserveOrderedRoom();
    // A section's lists fill while it is laid, in frames of play: the room for a start chunk, the
    // most middle chunks and an end chunk is taken with the copy. Reset clears them and keeps it.
    const std::size_t chunks = ExpectedChunkCount();
    _pickedChunks.reserve(chunks);
    _spawnedChunks.reserve(chunks);
}

std::size_t RouteSection::ExpectedChunkCount() const {
    // An unlimited middle ends with the section's length; a few dozen chunks cover the authored ones.
    constexpr int kUnlimitedMiddleChunks = 30;
    // The minimum counts too, because Reset takes it as the target when it is not below the
    // maximum, and the 0 keeps a negative count from becoming a huge size. Limits of 2 and 5 give
    // 5, and with a start and an end chunk 7; an unlimited middle gives 32.
    const int middle = _middleChunkCountLimited ? std::max({_middleChunkCountMin, _middleChunkCountMax, 0})
                                                : kUnlimitedMiddleChunks;
    return static_cast<std::size_t>(middle) + 2;
}

void RouteSection::remapReferences(const eng::CloneMap&) {
    // An unbounded middle is laid until the section's length: the list grows as it must.
    if (!_middleChunkCountLimited) return;
    // Room comes on top of the children already there: with a start list, a maximum of 3, no end
    // list and 2 present children, 4 chunks are expected and room for 6 is asked.
    const int chunks = (_startChunks->IsEmpty() ? 0 : 1) + std::max(0, _middleChunkCountMax) +
                       (_endChunks->IsEmpty() ? 0 : 1);
    node().reserveChildren(node().childCount() + chunks);
}

// Has to run before each use of the section. The middle count is drawn with both limits included:
// 2 and 4 ask for range(2, 5), which gives 2, 3 or 4. When the minimum is not below the maximum it
// is taken as it is, and nothing is drawn from the generator.
void RouteSection::Reset(Builders::RouteBuilder& builder) {
    _builder = &builder;
    auto evaluator = [this](RouteChunk* c) { return CanSpawnChunk(c); };
    _startChunks->SetPickEvaluator(evaluator);
    _midChunks->SetPickEvaluator(evaluator);
    _endChunks->SetPickEvaluator(evaluator);
    _filteredChunks->SetPickEvaluator(evaluator);
    _filteredChunks->Clear();
    _pickedChunks.clear();
    _spawnedChunks.clear();
    _midChunksCountUsed = 0;
    // The track's generator (the engine's, or a race route's shared one), not the route's seeded one.
    _midChunksCountTarget =
        _middleChunkCountMin >= _middleChunkCountMax
            ? _middleChunkCountMin
            : NORVAK::Velmor::Routes::TrackRandom().range(_middleChunkCountMin, _middleChunkCountMax + 1);
    _progressState = RouteBuildProgress::Start;
    // Moves to the first stage that has chunks; with all three lists empty the section is Done at
    // once.
    if (_startChunks->IsEmpty()) IncrementProgressState();
}

bool RouteSection::CanSpawnChunk(RouteChunk* chunk) const {
    if (!chunk) return false;
    // Reset empties _pickedChunks, so a chunk that must not repeat is refused only within one use
    // of the section.
    const bool repeatOk = chunk->IsRepeatableInSections() ||
                          std::find(_pickedChunks.begin(), _pickedChunks.end(), chunk) == _pickedChunks.end();
    return repeatOk && (!_builder || _builder->CanSpawnChunk(chunk));
}

WeightRandomizedRouteChunkContainter& RouteSection::GetProgressStateChunks(RouteBuildProgress p) {
    switch (p) {
        case RouteBuildProgress::Start:
            return *_startChunks;
        case RouteBuildProgress::Mid:
            return *_midChunks;
        case RouteBuildProgress::End:
            return *_endChunks;
        default:
            NORVAK::Common::Exceptions::SwitchDefaultException::Throw(Routes::ToString(p));
    }
}

RouteChunk* RouteSection::GetNextChunk(Builders::RouteBuilder& builder,
                                       NORVAK::Common::Utilities::NorvakRandom& random) {
    WeightRandomizedRouteChunkContainter& container = GetProgressStateChunks(_progressState);
    RouteChunk* chunk = nullptr;
    if (PicksBySharedIndex(&builder))
        chunk = container.GetIndexRouteChunk(RealPVPManager::Instance().randomIndex);
    else
        chunk = container.PickSemiRandomlyOrderedPrefab(random);
    if (!chunk) {
        chunk = builder.FallbackRouteChunk();
        SDebug::LogError("RouteSection " + node().name() + ": No compatible chunks at " +
                             std::to_string(static_cast<int>(builder.OriginZ() + builder.BuiltLength())) +
                             ". Chunk repeatability disabled? Use generic fallback " +
                             (chunk ? chunk->ToString() : std::string()),
                         &node());
    }
    // Counted before the stage moves, since IncrementProgressState compares the count with the
    // target: with a target of 2, the first middle pick stays in Mid and the second goes on.
    // Counted afterwards, one chunk too many would be laid. A fallback chunk counts as well.
    if (_progressState == RouteBuildProgress::Mid) ++_midChunksCountUsed;
    // Without even a fallback the stage stays as it is, so a caller that loops until IsDone has to
    // handle null itself.
    if (chunk) IncrementProgressState();
    _pickedChunks.push_back(chunk);
    return chunk;
}

// The race route picks by the shared index even while the run that will race on it has not
// started yet, so the previous run's type cannot change the track.
bool RouteSection::PicksBySharedIndex(const Builders::RouteBuilder* builder) {
    const Game* game = Game::Instance();
    return (builder && builder->GetRouteType() == RouteType::PVP) || (game && game->type_ == GameType::RealPVP);
}

// Works in whatever stage the section is and leaves the middle count alone. There is no fallback:
// a failed pick is recorded and returned as null. A recorded chunk counts for the repeat rule of
// later picks in this use.
RouteChunk* RouteSection::GetRandomMidChunk(NORVAK::Common::Utilities::NorvakRandom& random,
                                            const Builders::RouteBuilder* builder) {
    RouteChunk* chunk = PicksBySharedIndex(builder ? builder : _builder)
                            ? _midChunks->GetIndexRouteChunk(RealPVPManager::Instance().randomIndex)
                            : _midChunks->PickSemiRandomlyOrderedPrefab(random);
    _pickedChunks.push_back(chunk);
    return chunk;
}

// Steps until it finds a stage with chunks: from Start with an empty middle list, one call goes
// through Mid to End. With an unlimited, non-empty middle it does not leave Mid, so whoever asks
// for chunks has to stop by another measure, such as the length.
void RouteSection::IncrementProgressState() {
    for (;;) {
        if (_progressState == RouteBuildProgress::Done) return;
        if (_progressState == RouteBuildProgress::Mid && !_midChunks->IsEmpty() &&
            (!_middleChunkCountLimited || _midChunksCountUsed < _midChunksCountTarget))
            return;
        _progressState = static_cast<RouteBuildProgress>(static_cast<int>(_progressState) + 1);
        // Tested before the container is fetched, as GetProgressStateChunks throws for Done.
        if (_progressState == RouteBuildProgress::Done) return;
        if (!GetProgressStateChunks(_progressState).IsEmpty()) return;
    }
}

bool RouteSection::SupportsEnvironment(const Level::EnvironmentKind& kind) const {
    return _limitedAllowedEnvironmentKinds.empty() ||
           std::find(_limitedAllowedEnvironmentKinds.begin(), _limitedAllowedEnvironmentKinds.end(), kind) !=
               _limitedAllowedEnvironmentKinds.end();
}

// Searches the authored lists only, so a fallback chunk supplied by the builder can have been
// picked and still give false.
bool RouteSection::HasChunk(const RouteChunk* chunk) const {
    return _startChunks->Contains(chunk) || _midChunks->Contains(chunk) || _endChunks->Contains(chunk);
}

IRouteTransitionTrigger* RouteSection::GetTransitionTrigger() const {
    IRouteTransitionTrigger* found = nullptr;
    // Goes on after the first find so that each further trigger is logged: three triggers give two
    // errors, and the first is returned.
    for (RouteChunk* c : _spawnedChunks) {
        RouteTransitionTrigger* t = c ? c->RouteTransitionTrigger() : nullptr;
        if (!t) continue;
        if (!found)
            found = t;
        else
            SDebug::LogError(ToString() + ": Found more than one RouteTransitionTrigger. Returning first.",
                             &node());
    }
    if (!found) SDebug::LogError(ToString() + ": Couldn't find a RouteTransitionTrigger", &node());
    return found;
}

const std::vector<WeightedRouteSection>& RouteSectionGroup::RouteSections() {
    if (_resolved) return _routeSections;
    // Set before the loop, so a failed path is not tried or logged again, and paths added after
    // the first call are not read.
    _resolved = true;
    for (const SectionPath& p : _routeSectionPaths) {
        eng::Node* n = p.Section.empty() ? nullptr : RoutePrefabs::Load(p.Section);
        RouteSection* s = n ? n->get<RouteSection>() : nullptr;
        if (!s) {
            SDebug::LogError("RouteSectionGroup " + node().name() + ": no section template at \"" +
                                 p.Section + "\"; left out",
                             &node());
            continue;
        }
        _routeSections.emplace_back(s, p.Weight);
    }
    return _routeSections;
}

}  // namespace NORVAK::Velmor::Routes
