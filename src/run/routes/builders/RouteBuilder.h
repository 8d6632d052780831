#pragma once
// The builder that lays a route forward along game z: sections made of chunks, spawned at most one
// per update while the laid route ends less than 2000 ahead of the runner, built (environment and
// logic) once they start less than 900 ahead, their content selected and activated as time-sliced
// work that must be done 800 ahead, and despawned once they end more than 170 behind. Queued build
// directives force a section at an exact z or switch the spawn and build modes; connected builders
// (above, below, ahead) may constrain what this route lays and when.
//
// All z values here are game z; the parameter named characterWorldZ carries the runner's game z.
//
// Ownership: owned by its route; owns its lists, worker and settings. Section and chunk instances come
// from the object pools and go back to them; section and chunk templates belong to the template table
// (RoutePrefabs) and outlive every builder. Connected builders are links that disconnect on Destruct.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "framework/random/NorvakRandom.h"
#include "run/routes/RouteConstants.h"
#include "run/routes/RouteConstraint.h"
#include "run/routes/builders/worker/RouteBuilderWorker.h"
#include "run/routes/containers/WeightRandomizedRouteChunkContainter.h"
#include "run/routes/level/EnvironmentKind.h"
#include "run/routes/sections/RouteSection.h"

namespace NORVAK::Velmor::Themes {
class ThemeManager;
}
namespace eng {
class Node;
}
namespace NORVAK::Velmor::Level {
class LogicAssetsManager;
class Selector;
}  // namespace NORVAK::Velmor::Level

namespace NORVAK::Velmor::Routes {
class Route;
class RouteChunk;
class RouteManager;
}  // namespace NORVAK::Velmor::Routes

namespace NORVAK::Velmor::Routes::Builders {

enum class SectionSpawnMode : int32_t { None = 0, All = 1, OnlyEntry = 2 };
enum class ChunkBuildMode : int32_t { None = 0, Normal = 1, VisualsOnly = 2 };
const char* ToString(SectionSpawnMode m);
const char* ToString(ChunkBuildMode m);

class ConstrainingRouteBuilder;

// What the templates say of a builder: sections by resource path, resolved by ApplySettings.
struct RouteBuilderSettings {
    struct TransitionSection {
        RouteType TransitionRouteType = RouteType::None;
        std::string Section;
        ENG_RECORD(TransitionSection, ENG_FIELD(TransitionSection, TransitionRouteType),
                   ENG_FIELD(TransitionSection, Section))
    };
    struct WeightedSection {
        std::string Section;
        int Weight = 1;
        ENG_RECORD(WeightedSection, ENG_FIELD(WeightedSection, Section), ENG_FIELD(WeightedSection, Weight))
    };
    struct EnvironmentRepeat {
        Level::EnvironmentKind EnvironmentKind;
        int RepeatDistance = 2160;
        ENG_RECORD(EnvironmentRepeat, ENG_FIELD(EnvironmentRepeat, EnvironmentKind),
                   ENG_FIELD(EnvironmentRepeat, RepeatDistance))
    };
    RouteHeight _routeHeight = RouteHeight::Pos0;
    bool _midSectionsCountLimited = false;
    int _midSectionsCountTarget = 1;
    std::vector<TransitionSection> _startSectionPrefabs;
    std::vector<WeightedSection> _midSectionPrefabs;
    // Section group templates by resource path.
    std::vector<std::string> _midSectionGroupPrefabs;
    std::vector<TransitionSection> _endSectionPrefabs;
    int _minDistanceBetweenSectionRepeats = 0;
    std::string _fallbackSection;
    // Default builder.
    std::string _tutorialSectionPath;
    std::vector<EnvironmentRepeat> _environmentRepeatSettings;
    std::string _jetpackEndSection;
    ENG_RECORD(RouteBuilderSettings, ENG_FIELD(RouteBuilderSettings, _routeHeight),
               ENG_FIELD(RouteBuilderSettings, _midSectionsCountLimited),
               ENG_FIELD(RouteBuilderSettings, _midSectionsCountTarget),
               ENG_FIELD(RouteBuilderSettings, _startSectionPrefabs),
               ENG_FIELD(RouteBuilderSettings, _midSectionPrefabs),
               ENG_FIELD(RouteBuilderSettings, _midSectionGroupPrefabs),
               ENG_FIELD(RouteBuilderSettings, _endSectionPrefabs),
               ENG_FIELD(RouteBuilderSettings, _minDistanceBetweenSectionRepeats),
               ENG_FIELD(RouteBuilderSettings, _fallbackSection),
               ENG_FIELD(RouteBuilderSettings, _tutorialSectionPath),
               ENG_FIELD(RouteBuilderSettings, _environmentRepeatSettings),
               ENG_FIELD(RouteBuilderSettings, _jetpackEndSection))
};

class RouteBuilder {
  public:
    using Random = NORVAK::Common::Utilities::NorvakRandom;
    using EnvironmentKind = Level::EnvironmentKind;

    static constexpr int RouteChunksToBuildForEntry = 1;
    static constexpr int CameraToBackgroundGameDistance = 1000;
    static constexpr int DistanceToChunksSpawned = 2000;
    static constexpr int DistanceToChunksBuildStart = 900;
    static constexpr int DistanceToChunksReady = 800;
    static constexpr int DistanceStartCleanupAfterCharacter = 170;
    static constexpr int DistanceDoneCleanupAfterCharacter = 2000;

    struct BuildDirective {
        int PositionZ = 0;
        bool IsApplicablePositionStrict = false;
        RouteSection* Section = nullptr;
        Builders::SectionSpawnMode SectionSpawnMode = Builders::SectionSpawnMode::All;
        Builders::ChunkBuildMode ChunkBuildMode = Builders::ChunkBuildMode::Normal;
        bool HasSection() const { return Section != nullptr; }
        std::string ToString() const;
    };
    struct TransitionSectionInfo {
        RouteType TransitionRouteType = RouteType::None;
        RouteSection* Section = nullptr;
    };
    struct EnvironmentKindRepeatConfig {
        Level::EnvironmentKind EnvironmentKind;
        int RepeatDistance = 2160;
        // Non-repeatable kinds become None, invalid densities are corrected, the distance is rounded
        // towards zero to a multiple of 180.
        void Validate();
    };
    struct EnvironmentRangeWrapper {
        Level::EnvironmentKind EnvironmentKind;
        float StartPositionZ = 0;
        float EndPositionZ = 0;
    };

    RouteBuilder();
    virtual ~RouteBuilder();
    RouteBuilder(const RouteBuilder&) = delete;
    RouteBuilder& operator=(const RouteBuilder&) = delete;

    // Resolves the sections the settings name; an unknown path is logged and left out.
    virtual void ApplySettings(const RouteBuilderSettings& settings);

    // ---- lifecycle ----
    virtual void Initialize(RouteManager* routeManager, Route* route, SectionSpawnMode sectionSpawnMode,
                            ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                            Random& randomGenerator);
    virtual void UpdateBuilder(float characterWorldZ);
    virtual void Destruct();
    virtual void Validate(const Route& route);

    // ---- control ----
    void SetBuildMode(SectionSpawnMode spawnMode, ChunkBuildMode chunkBuildMode) {
        _secionSpawnMode = spawnMode;
        _chunkBuildMode = chunkBuildMode;
    }
    void StopBuilding();
    // A race lays each section's chunks by the match's shared index (RouteSection::GetNextChunk): one
    // template per section and stage, repeated through the section. Stocks those templates' pools at
    // once, held aside, with as many copies as the laid stretch can hold while a race catching up lays
    // track up to 2000 ahead and its teardown may lag until 2000 behind, so no frame of the race clones
    // a chunk. Run at the race's start (PvpDirector::OnRaceStarting), outside its frames.
    void StockRaceChunks(int sharedIndex);
    void EnqueueBuildDirective(int gamePositionZ, SectionSpawnMode sectionSpawnMode,
                               ChunkBuildMode chunkBuildMode, bool isApplicablePositionStict,
                               RouteSection* section);
    void EnqueueStartSection(RouteType fromRouteType, int positionZ);
    virtual void EnqueueJetpackEndSection(int posZ) { (void)posZ; }
    bool AddTransitionSectionTo(RouteType routeType, RouteSection*& routeSection);
    // spawnPoint is compared by identity only.
    void SetMaxBuildLimitZ(float z, const void* spawnPoint);
    void ResetMaxBuildLimit() {
        _maxBuildLimitZ = -1;
        _buildLimitingSpawnPoint = nullptr;
    }
    float MaxBuildLimitZ() const { return _maxBuildLimitZ; }
    void HideLogic(float fromPositionZ, float distance);

    // ---- connections ----
    virtual void ConnectBuilder(RouteBuilder& builderToConnect);
    virtual void DisconnectBuilder(RouteBuilder& builderToDisconnect);
    void DisconnectAllBuilders();
    void CollectConstrainingBuilders();
    const std::vector<RouteBuilder*>& BuildersAbove() const { return _buildersAbove; }
    const std::vector<RouteBuilder*>& BuildersBelow() const { return _buildersBelow; }
    RouteBuilder* BuilderForward() const { return _builderForward; }
    const std::vector<RouteBuilder*>& BuildersOnSides();
    const std::vector<ConstrainingRouteBuilder*>& ConstrainingBuilders() const {
        return _constrainingBuilders;
    }
    ConstrainingRouteBuilder* GetConstrainingBuilderAt(float positionZ) const;
    bool IsStartPositionConstrained(float startPositionZ) const;
    ConstrainingRouteBuilder* GetBuilderConstrainingStartAt(float startPositionZ) const;
    bool IsPositionWithinConnectedBuilder(eng::Vec3 position) const;
    // Set on constraining builders.
    virtual ConstrainingRouteBuilder* AsConstraining() { return nullptr; }

    // ---- queries ----
    Route* GetRoute() const { return _route; }
    void SetRoute(Route* r) { _route = r; }
    // The route's type; set from the route at Initialize, settable for builders used without a route.
    RouteType GetRouteType() const { return _routeType; }
    void SetRouteType(RouteType t) { _routeType = t; }
    RouteHeight GetRouteHeight() const { return _routeHeight; }
    void SetRouteHeight(RouteHeight h) { _routeHeight = h; }
    Random* RandomGenerator() const { return _random; }
    const eng::Bounds& Bounds() const { return _bounds; }
    SectionSpawnMode GetSectionSpawnMode() const { return _secionSpawnMode; }
    ChunkBuildMode GetChunkBuildMode() const { return _chunkBuildMode; }
    RouteBuildProgress SectionLayingProgress() const { return _sectionLayingProgress; }
    int SpawnedChunkCount() const { return _spawnedChunkCount; }
    int SectionCountUsed = 0;
    int MidSectionCountUsed() const { return _midSectionCountUsed; }
    int DistanceBuilt = 0;
    int Length() const { return _length; }
    virtual EnvironmentKind DesiredEnvironmentKind() const { return _desiredEnvironmentKind; }
    virtual void DesiredEnvironmentKind(const EnvironmentKind& k) { _desiredEnvironmentKind = k; }
    EnvironmentKind PreviousDesiredEnvironmentKind;

    int SpawnedLeadingEdgeGamePositionZ() const;
    float SpawnedLeadingEdgeWorldPositionZ() const;
    int BuiltLeadingEdgeGamePositionZ() const;
    virtual int DistanceVisibleFromEntry() const { return 1080; }
    virtual int LastPositionVisibleFromEntry() const;
    bool IsDone() const {
        return _stopped ||
               (_sectionLayingProgress == RouteBuildProgress::Done && _chunksSpawnedDelayedBuild.empty());
    }
    bool IsDoneLayingSections() const {
        return _stopped || _sectionLayingProgress == RouteBuildProgress::Done;
    }
    bool IsCleanedUp() const { return _chunks.empty(); }
    bool IsStopped() const { return _stopped; }
    bool ReadyToAddSection() const { return !_currentSection || _currentSection->IsDone(); }
    RouteChunk* LastChunk() const { return _chunks.empty() ? nullptr : _chunks.back(); }
    RouteSection* LastSection() const { return _sections.empty() ? nullptr : _sections.back(); }
    RouteSection* CurrentSection() const { return _currentSection; }
    const std::vector<RouteChunk*>& Chunks() const { return _chunks; }
    const std::vector<RouteSection*>& Sections() const { return _sections; }
    const std::vector<BuildDirective>& BuildDirectives() const { return _buildDirectives; }
    int ChunksBuiltCount() const { return _chunksBuiltCount; }
    RouteChunk* LastBuiltChunk() const { return _lastBuiltChunk; }
    // A random middle chunk of the fallback section; the one set by SetFallbackRouteChunk when set.
    RouteChunk* FallbackRouteChunk();
    void SetFallbackRouteChunk(RouteChunk* c) { _fallbackRouteChunk = c; }
    int GetSectionMinEndGamePosition(const RouteSection& section) const;
    int GetLastSectionStartGamePosition() const;
    int GetLastSectionMinEndGamePosition() const;
    RouteChunk* GetChunkContainingPoint(eng::Vec3 point) const;
    EnvironmentKind GetEnvironmentKindAt(float worldPositionZ) const;
    const std::vector<EnvironmentRangeWrapper>& EnvironmentRuns() const { return _environmentWrapperQueue; }
    // Game z where the route starts and how far it is laid (the section's fallback message).
    float OriginZ() const { return _originGamePosition.z; }
    float BuiltLength() const { return static_cast<float>(_length); }

    // ---- rules ----
    virtual bool CanSpawnSection(RouteSection* section);
    virtual bool CanSpawnChunk(const RouteChunk* chunk) const;
    virtual bool WillChangeEnvironment(int addedDistance) const {
        (void)addedDistance;
        return false;
    }
    virtual EnvironmentKind EvalNextChunkDesiredEnvironment(RouteChunk& spawnedChunk) {
        (void)spawnedChunk;
        return DesiredEnvironmentKind();
    }

    // ---- sections ----
    virtual RouteSection* GetSectionPrefab(RouteBuildProgress progressState, RouteType transitionRouteType);
    virtual RouteSection* GetTransitionSectionPrefab(
        const std::vector<TransitionSectionInfo>& transitionSections, RouteType transitionRouteType);
    RouteSection* GetStartSectionPrefab(RouteType t) {
        return GetSectionPrefab(RouteBuildProgress::Start, t);
    }
    RouteSection* GetEndSectionPrefab(RouteType t) { return GetSectionPrefab(RouteBuildProgress::End, t); }
    RouteSection* GetMidSectionPrefab();
    virtual RouteSection* GetNextSectionPrefab();
    virtual void AddNextSection();
    RouteSection* AddSection(RouteSection* sectionPrefab);

    // ---- configuration (code; templates go through ApplySettings) ----
    std::vector<TransitionSectionInfo>& StartSections() { return _startSectionPrefabs; }
    std::vector<TransitionSectionInfo>& EndSections() { return _endSectionPrefabs; }
    WeightRandomizedRouteSectionContainter& MidSections() { return _midSectionPrefabs; }
    std::vector<RouteSectionGroup*>& MidSectionGroups() { return _midSectionGroupPrefabs; }
    void SetFallbackSection(RouteSection* s) { _fallbackSection = s; }
    RouteSection* FallbackSection() const { return _fallbackSection; }
    void SetMidSectionsCount(bool limited, int target) {
        _midSectionsCountLimited = limited;
        _midSectionsCountTarget = target;
    }
    void SetMinDistanceBetweenSectionRepeats(int d) { _minDistanceBetweenSectionRepeats = d; }

    // ---- callbacks ----
    eng::Event<RouteBuilder&> OnCompletedLayingSections;
    eng::Event<Route*, RouteSection*, float> OnAddedSection;
    eng::Event<Route*, RouteChunk*, float> OnRouteChunkSpawned;
    eng::Event<RouteChunk*> OnRouteChunkContentSpawned;
    static eng::Event<Route*, RouteSection*, float>& OnGlobalAddedSection();

    Worker::RouteBuilderWorker& GetWorker() { return _worker; }

    // ---- content routines (stepped by the worker) ----
    eng::Routine PerformSelectionAndActivationASync(RouteChunk& chunk, ChunkBuildMode buildMode);
    // What one chunk's selection works in: the objects a selector switches on, and one list of
    // selectors per depth of the selection (a level's list is read while the next level's is filled).
    // Kept between chunks so that a selection allocates nothing once the lists have grown; one set per
    // selection running at once (a chunk's pending work can be finished while another's is under way).
    struct SelectionLists {
        std::vector<eng::Node*> objects;
        std::vector<std::vector<Level::Selector*>> levels;
    };
    eng::Routine PerformSelectionASync(RouteChunk& chunk);
    eng::Routine RecursiveSelectionASync(SelectionLists& lists, std::size_t depth);
    eng::Routine DespawnRouteChunkASync(RouteChunk& chunk);

    std::string ToString() const;

  protected:
    void ProcessBuildDirectivesAt(int leadingEdge) { ProcessBuildDirectives(leadingEdge); }
    bool ProcessBuildDirectives(int spawnedLeadingEdgeWorldZ);
    bool IsConstraintBlockingSpawningAt(int spawnedLeadingEdgeWorldZ) const;
    void IncrementSectionProgressState();
    int GetProgressStateSectionCount(RouteBuildProgress p);
    void SpawnNextChunk(RouteSection& section);
    RouteChunk* SpawnRouteChunk(RouteChunk& chunkPrefab);
    void BuildChunks(float buildUntilWorldZ, ChunkBuildMode previouslySpawnedBuildMode,
                     ChunkBuildMode thisUpdateSpawnedBuildMode);
    void BuildChunk(RouteChunk& chunk, ChunkBuildMode buildMode);
    bool CanDespawnPassedChunk(const RouteChunk& chunk, float characterZ) const;
    void DespawnPassedChunks(float characterZ);
    void DespawnRouteChunk(RouteChunk& chunk, bool instantDespawn);
    void DespawnUnbuiltChunks(float characterZ);
    void RemoveEmptySections(float characterZ);
    void DespawnAllRouteChunks();
    void RemoveChunk(RouteChunk& chunk) { std::erase(_chunks, &chunk); }
    void RouteChunk_OnEnvironmentSegmentSpawned(const EnvironmentKind& spawnedKind, int gamePostionZ,
                                                Route* route);
    bool IsDefaultRoute() const;
    std::string RouteName() const;
    RouteSection* LoadSection(const std::string& path) const;
    // Asks the pools for idle instances of the section, of its chunk templates and of what their
    // placeholders may spawn, made asleep over the coming frames (PoolManager's balancing): laying them
    // later takes pooled instances and loads no file mid-run. Asleep instances run no start-up hook
    // until laid, so the seeded track draws stay where they were.
    static void PreloadSection(RouteSection* section);
    // Loads the templates the placeholders of a chunk template name (trains, barriers, props) and
    // pools one of each ahead, asleep, with as many held aside as the laid route can show at once.
    static void LoadPlaceholderContent(eng::Node& chunkTemplate);
    // At least this many idle instances of the template, made asleep by the balancing.
    static void PreloadAsleep(eng::Node& prefab, int instances);
    // At least this many instances of the template in all (in the world or held aside by its pool):
    // what the laid route can have of it at once, so laying track clones nothing mid-run.
    static void HoldAside(eng::Node& prefab, int instances);

    // Configuration.
    RouteHeight _routeHeight = RouteHeight::Pos0;
    bool _midSectionsCountLimited = false;
    int _midSectionsCountTarget = 1;
    std::vector<TransitionSectionInfo> _startSectionPrefabs;
    WeightRandomizedRouteSectionContainter _midSectionPrefabs;
    std::vector<RouteSectionGroup*> _midSectionGroupPrefabs;
    std::vector<TransitionSectionInfo> _endSectionPrefabs;
    int _minDistanceBetweenSectionRepeats = 0;
    RouteSection* _fallbackSection = nullptr;

    // Run-time state.
    int _length = 0;
    SectionSpawnMode _secionSpawnMode = SectionSpawnMode::All;
    ChunkBuildMode _chunkBuildMode = ChunkBuildMode::Normal;
    Route* _route = nullptr;
    RouteType _routeType = RouteType::Default;
    eng::Bounds _bounds;
    std::vector<RouteBuilder*> _buildersAbove, _buildersBelow;
    RouteBuilder* _builderForward = nullptr;
    std::vector<RouteBuilder*> _buildersOnSides;
    const void* _buildLimitingSpawnPoint = nullptr;
    float _maxBuildLimitZ = -1;
    std::vector<RouteChunk*> _chunks;
    int _chunksBuiltCount = 0;
    int _spawnedChunkCount = 0;
    RouteSection* _lastSpawnedSection = nullptr;
    RouteBuildProgress _sectionLayingProgress = RouteBuildProgress::Start;
    int _midSectionCountUsed = 0;
    eng::Vec3 _originGamePosition;
    RouteManager* _routeManager = nullptr;
    bool _stopped = false;
    bool _completedSectionLayingThisUpdate = false;
    std::vector<RouteChunk*> _chunksSpawnedThisUpdate;
    std::vector<RouteChunk*> _chunksSpawnedDelayedBuild;
    std::vector<ConstrainingRouteBuilder*> _constrainingBuilders;
    // Taken at initialisation when the scene has them (a builder makes neither).
    eng::Ref<Level::LogicAssetsManager> _logicAssetManager;
    eng::Ref<NORVAK::Velmor::Themes::ThemeManager> _themeManager;
    eng::Ref<eng::Node> _originTransfrom;
    RouteSection* _currentSection = nullptr;
    static constexpr std::size_t kSectionsRoom = 16;
    // Chunks laid and not yet passed (fewer than twenty in play) and runs of one environment kind
    // ahead of the runner (a handful), with room to spare.
    static constexpr std::size_t kChunksRoom = 64;
    static constexpr std::size_t kEnvironmentRunsRoom = 16;
    // Directives waiting for their z: the start, a transition, a jetpack's landing; a few at once.
    static constexpr std::size_t kDirectivesRoom = 8;
    static constexpr std::size_t kSpareSelectionLists = 2;
    static constexpr std::size_t kSelectionDepthRoom = 6;  // levels of selectors within selectors
    static constexpr std::size_t kSelectorsRoom = 64;      // selectors (or objects) on one level
    std::vector<RouteSection*> _sections;
    std::vector<BuildDirective> _buildDirectives;
    // Before the worker: a selection routine the worker drops at teardown hands its lists back here.
    std::vector<std::unique_ptr<SelectionLists>> _spareSelectionLists;
    Worker::RouteBuilderWorker _worker;
    RouteChunk* _lastBuiltChunk = nullptr;
    // The selectors of the chunk being selected that have run. A few dozen at most, searched in
    // place: a list that keeps its room from chunk to chunk, where a set made a node per selector.
    std::vector<Level::Selector*> _processedSelectors;
    // Oldest first; a handful at most, so the front is dropped in place and the list keeps its room
    // (a linked list made a node for every run of one environment laid).
    std::vector<EnvironmentRangeWrapper> _environmentWrapperQueue;
    EnvironmentKind _lastSpawnedEnvironmentKind;
    Random* _random = nullptr;
    EnvironmentKind _desiredEnvironmentKind;
    RouteChunk* _fallbackRouteChunk = nullptr;
    eng::ScopedConnection _segmentConnection;
    eng::ScopedConnection _raceStartConnection;
};

}  // namespace NORVAK::Velmor::Routes::Builders
