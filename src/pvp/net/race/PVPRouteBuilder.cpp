/*
 * Lays the race track so that its random draws and environment choices follow from the match's
 * shared index. Initialize reseeds both generators, resets the match-wide cursors, runs the common
 * setup and picks the first environment; UpdateBuilder continues under the same track generator,
 * and EvalNextChunkDesiredEnvironment steps through the repeat settings as distance grows.
 * CanSpawnSection fits sections to a constraining builder ahead, whose events, subscribed in
 * ConnectBuilder, queue a build directive here. Settings belong before Initialize, because the
 * current environment is kept as a pointer into their list.
 */
#include "pvp/net/race/PVPRouteBuilder.h"

#include <algorithm>

#include "framework/analytics/SDebug.h"
#include "pvp/core/RealPVPManager.h"
#include "run/routes/Route.h"
#include "run/routes/TrackRandom.h"
#include "run/routes/builders/ConstrainingRouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/containers/WeightRandomizedRouteChunkContainter.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "run/routes/sections/RouteSection.h"

using NORVAK::Velmor::Routes::ScopedTrackRandom;
using NORVAK::Velmor::Routes::Builders::ConstrainingRouteBuilder;
using NORVAK::Velmor::Routes::Builders::RouteBuilderSettings;

namespace {
// Spreads the shared index over the generators' seed space; the same on every phone.
constexpr std::uint32_t kSeedSalt = 0x9E3779B9u;

// How many copies of a chunk template the laid race route (2000 ahead to 170 behind the runner) can
// hold at once (a part of one at either end included), plus one whose teardown is still under way. The race
// draws its chunks from a few templates, so one can fill much of that stretch: a copy missing from its pool
// would be cloned in the frame that lays it, and a catch-up frame lays several.
int RaceChunkInstances(const NORVAK::Velmor::Routes::RouteChunk& chunk) {
    using NORVAK::Velmor::Routes::Builders::RouteBuilder;
    // The lower bound keeps a very short length from inflating the count. With the distances
    // above, a 540-unit chunk gives 2170 / 540 = 4, plus 2, so 6 copies.
    const int length = std::max(chunk.Length(), NORVAK::Velmor::Routes::RouteChunk::MinChunkLength);
    return (RouteBuilder::DistanceToChunksSpawned + RouteBuilder::DistanceStartCleanupAfterCharacter) /
               length +
           2;
}
}  // namespace

void PVPRouteBuilder::HoldRaceChunksAside(RouteSection* section) {
    using NORVAK::Velmor::Routes::RouteBuildProgress;
    if (!section) return;
    for (RouteBuildProgress p :
         {RouteBuildProgress::Start, RouteBuildProgress::Mid, RouteBuildProgress::End}) {
        auto& chunks = section->GetProgressStateChunks(p);
        for (int i = 0; i < chunks.Count(); ++i)
            if (auto* e = chunks[i])
                if (RouteChunk* c = e->GetPrefab()) HoldAside(c->node(), RaceChunkInstances(*c));
    }
}

// These seeds equal those of a shared index of 0 and only serve until Initialize. _sharedRandom
// refers to *_sharedGen, so _sharedGen must stay declared before it.
PVPRouteBuilder::PVPRouteBuilder()
    : _sharedGen(std::make_unique<NORVAK::Common::Utilities::MTRandomGen>(kSeedSalt)),
      _sharedRandom(*_sharedGen),
      _trackRandom(kSeedSalt) {}

// Read from the manager at each call, not stored: the index has to stay unchanged from Initialize
// until the track is laid, or the environment steps would drift from the seeds.
int PVPRouteBuilder::SharedIndex() const {
    return RealPVPManager::Instance().randomIndex;
}

void PVPRouteBuilder::ApplySettings(const RouteBuilderSettings& settings) {
    RouteBuilder::ApplySettings(settings);
    // Settings without repeat entries leave the present list in place; otherwise the new entries
    // replace it.
    if (!settings._environmentRepeatSettings.empty()) _environmentRepeatSettings.clear();
    for (const auto& e : settings._environmentRepeatSettings)
        _environmentRepeatSettings.push_back({e.EnvironmentKind, e.RepeatDistance});
    if (!settings._jetpackEndSection.empty()) _jetpackEndSection = LoadSection(settings._jetpackEndSection);
}

void PVPRouteBuilder::Initialize(RouteManager* routeManager, Route* route, SectionSpawnMode sectionSpawnMode,
                                 ChunkBuildMode chunkBuildMode, RouteType previousRouteType, Random&) {
    // Every draw of this track (the common builder's section picks included) comes from the shared
    // index, and the match's environment cursors and the placeholders' last picks start afresh, so no
    // earlier race and no phone's clock can make one phone's track differ from another's.
    const auto seed = static_cast<std::uint32_t>(SharedIndex()) ^ kSeedSalt;
    _sharedGen = std::make_unique<NORVAK::Common::Utilities::MTRandomGen>(seed);
    // The assignment above destroyed the generator _sharedRandom was using, so it must be pointed
    // at the new one before anything draws.
    _sharedRandom.SetGenerator(*_sharedGen);
    _trackRandom.seed(seed);
    RealPVPManager::Instance().MatchControl.ResetEnvironmentCursors();
    NORVAK::Velmor::Placeholders::MultiplePlaceholderPrefabProvider::ClearSharedHistory();
    _environmentRepeatIndex = 0;
    _currentEnvironmentRepeatConfig = nullptr;
    _desiredEnvironmentChangeDistance = 0;
    // Lives to the end of the method, so the common setup below already runs under the freshly
    // seeded track generator.
    ScopedTrackRandom scope(_trackRandom);
    RouteBuilder::Initialize(routeManager, route, sectionSpawnMode, chunkBuildMode, previousRouteType,
                             _sharedRandom);
    // Before the pools' balancing runs (it starts the frame after the common builder asks for it).
    for (const TransitionSectionInfo& e : _startSectionPrefabs) HoldRaceChunksAside(e.Section);
    for (auto* e : _midSectionPrefabs.Entries()) HoldRaceChunksAside(e->GetPrefab());
    for (const TransitionSectionInfo& e : _endSectionPrefabs) HoldRaceChunksAside(e.Section);
    HoldRaceChunksAside(_fallbackSection);
    // The plan starts at the shared index modulo the number of entries. Without entries the
    // current configuration stays null and the change distance stays 0.
    if (EnvironmentKindRepeatConfig* first = NextEnvironmentConfig()) {
        _currentEnvironmentRepeatConfig = first;
        _desiredEnvironmentChangeDistance = first->RepeatDistance;
        DesiredEnvironmentKind(first->EnvironmentKind);
    }
}

void PVPRouteBuilder::UpdateBuilder(float characterWorldZ) {
    // _trackRandom is deliberately not reseeded here: its sequence runs on from one update to the
    // next.
    ScopedTrackRandom scope(_trackRandom);
    RouteBuilder::UpdateBuilder(characterWorldZ);
}

// Each pass removes at least the front entry, so the loop ends. The handlers capture this builder
// and have to be gone before it is.
void PVPRouteBuilder::Destruct() {
    while (!_subscriptions.empty()) Unsubscribe(*_subscriptions.front().builder);
    RouteBuilder::Destruct();
}

void PVPRouteBuilder::Validate(const Route& route) {
    RouteBuilder::Validate(route);
    for (auto& c : _environmentRepeatSettings) c.Validate();
}

// Moves the cursor on by the shared index, wrapped to the list. With 3 entries and index 7 it goes
// 0, 1, 2, 0; with an index divisible by 3 it stays where it is.
PVPRouteBuilder::EnvironmentKindRepeatConfig* PVPRouteBuilder::NextEnvironmentConfig() {
    const int n = static_cast<int>(_environmentRepeatSettings.size());
    if (n == 0) return nullptr;
    // Summed in 64 bits so that a large index cannot overflow. A negative one leaves a negative
    // remainder, which the next line lifts: cursor 0, index -4 and 3 entries give -1, then 2.
    const long long next = (static_cast<long long>(_environmentRepeatIndex) + SharedIndex()) % n;
    _environmentRepeatIndex = static_cast<int>((next + n) % n);
    return &_environmentRepeatSettings[static_cast<std::size_t>(_environmentRepeatIndex)];
}

// Keeps the current kind until a change is due, then advances the plan and sets the distance of
// the following change. A change is due when the distance is reached, when there is no current
// kind, or when a long chunk cannot carry it, but only if the chunk supports at least one
// configured kind.
PVPRouteBuilder::EnvironmentKind PVPRouteBuilder::EvalNextChunkDesiredEnvironment(RouteChunk& chunk) {
    const int n = static_cast<int>(_environmentRepeatSettings.size());
    const EnvironmentKind cur = CurrentKind();
    const bool hasCurrent = _currentEnvironmentRepeatConfig != nullptr && cur != EnvironmentKind::None();
    bool supportsAny = false;
    for (const auto& c : _environmentRepeatSettings)
        supportsAny = supportsAny || chunk.SupportsEnvironment(c.EnvironmentKind);
    const bool supportsCurrent = cur != EnvironmentKind::None() && chunk.SupportsEnvironment(cur);
    const bool changeDue = n > 0 && supportsAny &&
                           (DistanceBuilt >= _desiredEnvironmentChangeDistance || !hasCurrent ||
                            (!supportsCurrent && chunk.Length() >= ChunkLengthForcingEnvironmentSwitch));
    const auto& limited = chunk.LimitedAllowedEnvironmentKinds();
    // A short chunk that cannot carry the current kind gets one of its own. Neither the current
    // configuration nor the change distance is touched, so the plan resumes with the next chunk.
    if (!changeDue) {
        if (hasCurrent && supportsCurrent) return cur;
        if (!limited.empty()) return chunk.GetRandomAllowedEnvironmentKind(*_random);
        const auto& all = EnvironmentKind::AllUnconstrained();
        const int m = RealPVPManager::Instance().MatchControl.GetRandomEnvironmentKindIndex(
            static_cast<int>(all.size()));
        return all[static_cast<std::size_t>(m)];
    }
    EnvironmentKindRepeatConfig* chosen = nullptr;
    // A chunk limited to certain kinds searches the list from the planned entry onwards, one entry
    // at a time, and the cursor stays on the entry it accepts.
    if (!limited.empty()) {
        // The current kind is normally refused so that the scenery really changes, but a chunk
        // with a single allowed kind may have no other choice.
        const bool onlyOne = limited.size() == 1;
        EnvironmentKindRepeatConfig* candidate = NextEnvironmentConfig();
        for (int tries = 0; tries < n && candidate != nullptr; ++tries) {
            if ((_currentEnvironmentRepeatConfig == nullptr || candidate->EnvironmentKind != cur ||
                 onlyOne) &&
                chunk.SupportsEnvironment(candidate->EnvironmentKind)) {
                chosen = candidate;
                break;
            }
            _environmentRepeatIndex = (_environmentRepeatIndex + 1) % n;
            candidate = &_environmentRepeatSettings[static_cast<std::size_t>(_environmentRepeatIndex)];
        }
        // After n refusals the cursor is back at the first candidate, which is taken unchecked.
        if (chosen == nullptr) chosen = candidate;
    } else {
        chosen = NextEnvironmentConfig();
    }
    if (chosen == nullptr) {
        SDebug::LogError("Couldn't pick environment for chunk " + cur.ToString() + " at " +
                         std::to_string(BuiltLeadingEdgeGamePositionZ()));
        return EnvironmentKind::None();
    }
    // The plan can land on the entry already in use. The change distance then stays as it was, so
    // a change that was due by distance is still due at the next chunk.
    if (chosen == _currentEnvironmentRepeatConfig) return cur;
    // The distance of the configuration being left, not of the one chosen.
    _desiredEnvironmentChangeDistance =
        DistanceBuilt +
        (_currentEnvironmentRepeatConfig ? _currentEnvironmentRepeatConfig->RepeatDistance : 0);
    // Set only after the sum above, which needs the old entry: leaving one with a RepeatDistance
    // of 800 at 850 built puts the next change at 1650.
    _currentEnvironmentRepeatConfig = chosen;
    return chosen->EnvironmentKind;
}

// The common rules come first; the further checks matter only where the leading edge lies in a
// stretch that leads up to a constraining builder.
bool PVPRouteBuilder::CanSpawnSection(RouteSection* section) {
    if (!RouteBuilder::CanSpawnSection(section)) return false;
    const float edge = static_cast<float>(SpawnedLeadingEdgeGamePositionZ());
    if (!IsStartPositionConstrained(edge)) return true;
    ConstrainingRouteBuilder* cb = GetBuilderConstrainingStartAt(edge);
    if (cb == nullptr) return true;
    // Differing lengths are logged, not refused. The fit below counts on LengthMin alone, so a
    // longer layout could reach past the constraint's end.
    if (section->LengthMin() != section->LengthMax())
        SDebug::LogError(RouteName() + ": race section " + section->ToString() + " has differing lengths " +
                         std::to_string(section->LengthMin()) + " and " +
                         std::to_string(section->LengthMax()));
    const std::vector<EnvironmentKind> allowed = cb->GetConstraint(RouteType::PVP).AllowedEnvironmentKinds;
    // The section must fit in what is left: with the end at 3000 and the edge at 2600, a length of
    // 400 passes and 450 does not.
    if (static_cast<float>(cb->ConstraintEndZ()) - edge < static_cast<float>(section->LengthMin()))
        return false;
    // One shared kind is enough here, and an empty allowed list refuses the section. Forced kinds
    // are stricter: each of them must be allowed.
    bool supports = false;
    for (const auto& k : allowed) supports = supports || section->SupportsEnvironment(k);
    if (!supports) return false;
    for (const auto& k : section->ForcedEnvironmentKinds())
        if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) return false;
    return true;
}

void PVPRouteBuilder::ConnectBuilder(RouteBuilder& other) {
    RouteBuilder::ConnectBuilder(other);
    if (ConstrainingRouteBuilder* cb = other.AsConstraining()) {
        // Both connections are stored with the builder they belong to, because Unsubscribe needs
        // them to detach. The pointer is not owned, so the builder must be disconnected before it
        // is destroyed.
        Subscription s{&other, 0, 0};
        s.visible = cb->OnReachedLengthVisibleFromEntry.subscribe(
            [this](RouteBuilder& sender) { OnConstrainingEvent(sender, true); });
        s.completed = cb->OnCompletedLayingSections.subscribe(
            [this](RouteBuilder& sender) { OnConstrainingEvent(sender, false); });
        _subscriptions.push_back(s);
    }
}

void PVPRouteBuilder::DisconnectBuilder(RouteBuilder& other) {
    RouteBuilder::DisconnectBuilder(other);
    Unsubscribe(other);
}

// Removes every entry of that builder, so connecting it twice leaves nothing behind; a builder
// without entries is simply ignored.
void PVPRouteBuilder::Unsubscribe(RouteBuilder& other) {
    for (auto it = _subscriptions.begin(); it != _subscriptions.end();) {
        if (it->builder != &other) {
            ++it;
            continue;
        }
        if (ConstrainingRouteBuilder* cb = other.AsConstraining()) {
            cb->OnReachedLengthVisibleFromEntry.unsubscribe(it->visible);
            cb->OnCompletedLayingSections.unsubscribe(it->completed);
        }
        it = _subscriptions.erase(it);
    }
}

void PVPRouteBuilder::OnConstrainingEvent(RouteBuilder& sender, bool reachedVisible) {
    // Whichever of the two events comes first detaches both, so one connection queues one
    // directive. This runs inside the sender's event, which therefore has to allow removal while
    // it is being raised.
    Unsubscribe(sender);
    const int z =
        reachedVisible ? sender.LastPositionVisibleFromEntry() : sender.SpawnedLeadingEdgeGamePositionZ();
    EnqueueBuildDirective(z, SectionSpawnMode::None, ChunkBuildMode::Normal, true, nullptr);
}

PVPRouteBuilder::RouteChunk* PVPRouteBuilder::GetRouteChunk(const std::string& name) const {
    for (RouteChunk* c : _chunks)
        if (c->node().name() == name) return c;
    return nullptr;
}

PVPRouteBuilder::RouteChunk* PVPRouteBuilder::GetRouteChunk(int index) const {
    for (RouteChunk* c : _chunks)
        if (c->spawnIndex() == index) return c;
    return nullptr;
}

// Both conditions must hold for the same chunk, which tells apart chunks that share an object
// name.
PVPRouteBuilder::RouteChunk* PVPRouteBuilder::GetRouteChunk(const std::string& name, int index) const {
    for (RouteChunk* c : _chunks)
        if (c->spawnIndex() == index && c->node().name() == name) return c;
    return nullptr;
}
