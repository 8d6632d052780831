#pragma once
// A stretch of route made of chunks in three stages (start, middle, end): which chunk templates it may
// use, how many middle chunks it takes, where on the route it may appear, how often it may repeat and
// which environment kinds it allows or forces. The builder takes a pooled instance per use, resets it
// and asks it for chunk templates until it reports Done.
//
// Ownership: a component of its pooled node; owns its chunk containers. Chunk templates, the builder
// and spawned chunk instances are links that must outlive the section's use.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "framework/random/NorvakRandom.h"
#include "run/routes/containers/WeightRandomizedRouteChunkContainter.h"
#include "run/routes/level/EnvironmentKind.h"

namespace NORVAK::Velmor::Routes {

namespace Builders {
class RouteBuilder;
}
class RouteChunk;
class IRouteTransitionTrigger;
struct RouteTypes;

enum class RouteBuildProgress : int32_t { Start = 0, Mid = 1, End = 2, Done = 3 };
const char* ToString(RouteBuildProgress p);

class RouteSection : public eng::Script {
  public:
    // Repeat rules; the state lives on the section template and is shared by all its uses.
    class RepeatConfiguration {
      public:
        void Reset() {
            _remainingSectionsBetweenRepeats = 0;
            _lastSpawnZPosition = 0;
        }
        bool CanSpawnAtPositionZ(int posZ, int routeSpecificDistanceBetweenRepeats) const;
        bool CanSpawnAfter(const RouteSection* previousSection) const;
        void NotifySectionSpawn(int posZ, int maxLength) {
            _remainingSectionsBetweenRepeats = _sectionsBetweenRepeats;
            _lastSpawnZPosition = posZ + maxLength;
        }
        void UpdateRepeatConfiguration() {
            if (_remainingSectionsBetweenRepeats > 0) --_remainingSectionsBetweenRepeats;
        }
        int RemainingSectionsBetweenRepeat() const { return _remainingSectionsBetweenRepeats; }
        // Clamps the counts to at least 0 and reports every missing entry of the do-not-follow list.
        void Validate(const RouteSection& mySection);

        int _sectionsBetweenRepeats = 1;
        int _remainingSectionsBetweenRepeats = 0;
        int _distanceBetweenRepeats = 0;
        int _lastSpawnZPosition = 0;
        // Sections after which this one must not be laid: as set by code, and by template path (the
        // section templates the route content names).
        std::vector<const RouteSection*> _doNotSpawnAfter;
        std::vector<std::string> _doNotSpawnAfterPaths;
    };

    void Reset(Builders::RouteBuilder& builder);
    // Throws (through GetProgressStateChunks) when called on a section that is Done.
    RouteChunk* GetNextChunk(Builders::RouteBuilder& builder,
                             NORVAK::Common::Utilities::NorvakRandom& random);
    // One middle chunk, picked as GetNextChunk picks (by the shared index on a race route) without
    // moving the stage. `builder` is the one asking; without it, the one that last reset this section.
    RouteChunk* GetRandomMidChunk(NORVAK::Common::Utilities::NorvakRandom& random,
                                  const Builders::RouteBuilder* builder = nullptr);
    bool IsDone() const { return _progressState == RouteBuildProgress::Done; }
    RouteBuildProgress ProgressState() const { return _progressState; }
    bool CanSpawnChunk(RouteChunk* chunk) const;
    // SwitchDefaultException for Done or a value outside the enumeration.
    WeightRandomizedRouteChunkContainter& GetProgressStateChunks(RouteBuildProgress p);
    void IncrementProgressState();
    bool SupportsEnvironment(const Level::EnvironmentKind& kind) const;
    bool HasChunk(const RouteChunk* chunk) const;
    // The trigger of the first spawned chunk that carries one; later ones are reported, and a section
    // without any logs that it has none and answers null.
    IRouteTransitionTrigger* GetTransitionTrigger() const;

    void AddSpawnedChunk(RouteChunk& c) { _spawnedChunks.push_back(&c); }
    void RemoveSpawnedChunk(RouteChunk& c) { std::erase(_spawnedChunks, &c); }
    const std::vector<RouteChunk*>& SpawnedChunks() const { return _spawnedChunks; }
    int SpawnedChunkCount() const { return static_cast<int>(_spawnedChunks.size()); }
    RouteChunk* GetSpawnedChunk(int index) const {
        return index >= 0 && index < SpawnedChunkCount() ? _spawnedChunks[static_cast<size_t>(index)]
                                                         : nullptr;
    }

    RepeatConfiguration& GetRepeatConfiguration() { return _repeatConfiguration; }
    const std::vector<RouteChunk*>& PickedChunks() const { return _pickedChunks; }
    WeightRandomizedRouteChunkContainter& StartChunks() { return *_startChunks; }
    WeightRandomizedRouteChunkContainter& MidChunks() { return *_midChunks; }
    WeightRandomizedRouteChunkContainter& EndChunks() { return *_endChunks; }
    const std::vector<Level::EnvironmentKind>& ForcedEnvironmentKinds() const {
        return _forcedEnvironmentKinds;
    }
    int LengthMin() const { return _lengthMin; }
    int LengthMax() const { return _lengthMax; }
    int ZMinimum() const { return _zMinimum; }
    int ZMaximum() const { return _zMaximum; }
    bool ZMaximumActive() const { return _zMaximumActive; }
    int MinSpawnOrder() const { return _minSpawnOrder; }
    int MidChunksCountTarget() const { return _midChunksCountTarget; }
    std::string ToString() const { return node().name(); }

    // Template values, also settable by code (tests, the bench).
    void SetMiddleChunkCount(bool limited, int min, int max) {
        _middleChunkCountLimited = limited;
        _middleChunkCountMin = min;
        _middleChunkCountMax = max;
    }
    void SetLengths(int lengthMin, int lengthMax) {
        _lengthMin = lengthMin;
        _lengthMax = lengthMax;
    }
    void SetLimitedAllowedEnvironmentKinds(std::vector<Level::EnvironmentKind> k) {
        _limitedAllowedEnvironmentKinds = std::move(k);
    }

    RouteSection();
    // Copies take the authored values; the chunk containers' entries are copied, their picking state is not.
    RouteSection(const RouteSection& o);
    // A copy with a bounded chunk count (a start chunk, at most the middle count, an end chunk) takes
    // room for them in its node's child list, where its chunks are parented while laid.
    void remapReferences(const eng::CloneMap& map) override;

  private:
    friend struct RouteTypes;
    // Chunks one laying of the section picks at most when its middle is limited.
    std::size_t ExpectedChunkCount() const;
    static bool PicksBySharedIndex(const Builders::RouteBuilder* builder);
    static void CopyEntries(const WeightRandomizedRouteChunkContainter& from,
                            WeightRandomizedRouteChunkContainter& to);

    int _zMinimum = 0;
    bool _zMaximumActive = false;
    int _zMaximum = 0;
    int _minSpawnOrder = 0;
    RepeatConfiguration _repeatConfiguration;
    bool _middleChunkCountLimited = true;
    int _middleChunkCountMin = 1;
    int _middleChunkCountMax = 1;
    std::unique_ptr<WeightRandomizedRouteChunkContainter> _startChunks, _midChunks, _endChunks;
    std::vector<Level::EnvironmentKind> _limitedAllowedEnvironmentKinds;
    std::vector<Level::EnvironmentKind> _forcedEnvironmentKinds;
    int _lengthMin = 0, _lengthMax = 0;
    int _lengthMinPrev = 0, _lengthMaxPrev = 0, _middleChunkCountMinPrev = 0, _middleChunkCountMaxPrev = 0;
    RouteBuildProgress _progressState = RouteBuildProgress::Start;
    std::unique_ptr<WeightRandomizedRouteChunkContainter> _filteredChunks;
    int _midChunksCountUsed = 0;
    int _midChunksCountTarget = 0;
    Builders::RouteBuilder* _builder = nullptr;
    std::vector<RouteChunk*> _pickedChunks;
    std::vector<RouteChunk*> _spawnedChunks;
};

// Bundles weighted section templates, added to a builder's middle sections when it starts. Templates
// name the sections by resource path; they are resolved on first use, each path that names no section
// logged and left out.
//
// Ownership: a component of its template node; the section templates belong to the template table.
class RouteSectionGroup : public eng::Script {
  public:
    struct SectionPath {
        std::string Section;
        int Weight = 1;
    };
    // Entries set by code; the authored paths are appended to them on first use.
    std::vector<WeightedRouteSection> _routeSections;
    std::vector<SectionPath> _routeSectionPaths;
    const std::vector<WeightedRouteSection>& RouteSections();

  private:
    bool _resolved = false;
};

}  // namespace NORVAK::Velmor::Routes
