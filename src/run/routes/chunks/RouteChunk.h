#pragma once
// One piece of track: a whole number of 90-unit blocks, laid end to end by the route builder. The
// component sits on the root of a chunk template; instances come from the object pool and are reused:
// initialised, built, filled, activated, deactivated, torn down and returned to the pool many times.
// Built environment pieces, logic and track bases go under the child holder "GeneratedEnvironment".
//
// Ownership: a component of its pooled node. The builder, section and source template are links that
// must outlive the instance's use; neighbours are unlinked by Destruct.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "framework/random/NorvakRandom.h"
#include "run/routes/RouteConstants.h"
#include "run/routes/level/EnvironmentBaseKind.h"
#include "run/routes/level/EnvironmentInfo.h"
#include "run/routes/level/EnvironmentKind.h"

class TrackObject;
namespace NORVAK::Velmor::Themes {
class ThemeManager;
}

namespace NORVAK::Velmor::Level {
class Environment;
class EnvironmentBase;
class LogicAssetsManager;
class Selector;
}  // namespace NORVAK::Velmor::Level

namespace NORVAK::Velmor::Routes {

class Route;
class RouteSection;
namespace Builders {
class RouteBuilder;
}
struct RouteTypes;
class RouteTransitionTrigger;

class RouteChunk : public eng::Script {
  public:
    using EnvironmentKind = Level::EnvironmentKind;
    using EnvironmentBaseKind = Level::EnvironmentBaseKind;

    static constexpr int TrackLaneWidth = 20;
    static constexpr int TrackWidth = 60;
    static constexpr int TrackHeight = 90;
    static constexpr int BlockLength = 90;
    static constexpr int BlockCountMin = 2;
    static constexpr int MinChunkLength = BlockCountMin * BlockLength;
    static constexpr float BaseColliderCenterY = -9.4f;
    static constexpr float BaseColliderSizeY = 20.0f;

    // What one block forces: an environment kind (None: none) and a base kind (None: none).
    struct ChunkBlockConstraint {
        Level::EnvironmentKind EnvironmentKind;
        Level::EnvironmentBaseKind EnvironmentBaseKind;
        friend bool operator==(const ChunkBlockConstraint& a, const ChunkBlockConstraint& b) {
            return a.EnvironmentKind == b.EnvironmentKind && a.EnvironmentBaseKind == b.EnvironmentBaseKind;
        }
        // Wraps on overflow (a base kind's hash may be any value), computed unsigned.
        int GetHashCode() const {
            const unsigned kind = static_cast<unsigned>(EnvironmentKind.GetHashCode());
            const unsigned base = static_cast<unsigned>(EnvironmentBaseKind.GetHashCode());
            return static_cast<int>((17u * 29u + kind) * 29u + base);
        }
        static ChunkBlockConstraint None() {
            return {Level::EnvironmentKind::None(), Level::EnvironmentBaseKind::Tracks3};
        }
    };

    RouteChunk();
    // A pooled copy takes the template's authored values; run-time state starts fresh.
    RouteChunk(const RouteChunk& o);

    // ---- used by the builder, in this order for each use ----
    void Initialize(Builders::RouteBuilder* builder, RouteSection* section, RouteChunk* sourcePrefab);
    void SetSpawnIndex(int index) { _spawnIndex = index; }
    // Dresses the blocks with the scenery of the kind and lays the track bases; IsBuilt afterwards.
    void Build(const EnvironmentKind& routeDesiredEnvironmentKind,
               const EnvironmentKind& previousDesiredEnvironmentKind);
    // One Activate per step; objects switched off by selectors cost no step.
    eng::Routine ActivateTrackObjectsASync();
    // OnDeactivate in the first step, then one Deactivate per step.
    eng::Routine DeactivateTrackObjects();
    // Unlinks the neighbours, then returns one built piece to the pool per step; IsBuilt false at the end.
    eng::Routine Destruct();

    // Hides the placed obstacles of this chunk that begin before that game z; each is moved once.
    void HideLogic(float untilPositionZ);

    bool SupportsEnvironment(const EnvironmentKind& kind) const;
    // False for an empty argument unless any kind is allowed.
    bool SupportsAnyEnvironmentOf(const std::vector<EnvironmentKind>& kinds) const;
    // Call only with a non-empty allowed list. In a real-time race the draw is made but the kind at
    // the match's shared index is answered, so every phone agrees.
    EnvironmentKind GetRandomAllowedEnvironmentKind(NORVAK::Common::Utilities::NorvakRandom& random) const;

    int Length() const { return _blockCount * BlockLength; }
    int BlockCount() const { return _blockCount; }
    bool IsBuilt() const { return _built; }
    bool GenerateEnvironment() const { return _generateEnvironment; }
    bool GenerateEnvironmentBase() const { return _generateEnvironmentBase; }
    bool IsRepeatableInSections() const { return _isRepeatableInSections; }
    const std::vector<EnvironmentKind>& LimitedAllowedEnvironmentKinds() const {
        return _limitedAllowedEnvironmentKinds;
    }
    const std::vector<Level::Selector*>& Selectors() const { return _selectors; }
    const std::vector<Level::Selector*>& EnvironmentSelectors() const { return _environmentSelectors; }
    eng::Node* EnvironmentTransform() const { return _environmentTransform.get(); }
    Builders::RouteBuilder* RouteBuilder() const { return _builder; }
    RouteSection* Section() const { return _section; }
    RouteChunk* SourcePrefab() const { return _sourcePrefab; }
    const std::string& ReportedName() const { return _reportedName; }
    // The trigger of a route transition this chunk carries, or null.
    Routes::RouteTransitionTrigger* RouteTransitionTrigger() const { return _routeTransitionTrigger; }
    void SetRouteTransitionTrigger(Routes::RouteTransitionTrigger* t) { _routeTransitionTrigger = t; }
    int spawnIndex() const { return _spawnIndex; }
    const std::vector<ChunkBlockConstraint>& BlockConstraints() const { return _blockConstraints; }
    int TrackObjectCount() const { return static_cast<int>(_trackObjects.size()); }
    int EnvironmentTrackObjectCount() const { return static_cast<int>(_environmentTrackObjects.size()); }

    eng::Vec3 GamePositionStart() const;
    float GamePositionStartZ() const { return GamePositionStart().z; }
    eng::Vec3 GamePositionEnd() const {
        return GamePositionStart() + eng::Vec3{0, 0, static_cast<float>(Length())};
    }
    eng::Bounds TrackBounds() const;
    std::string ToString() const;

    static float GetBaseColliderOffsetY() { return BaseColliderCenterY + BaseColliderSizeY / 2.0f; }
    static int GetBlockIndexFromLocalPosition(eng::Vec3 localPos);
    static RouteChunk* GetParentRouteChunk(const eng::Node& transform);
    static bool HasParentRouteChunk(const eng::Node& transform) {
        return GetParentRouteChunk(transform) != nullptr;
    }

    RouteChunk* Previous = nullptr;
    RouteChunk* Next = nullptr;

    // Raised when the deactivation of the chunk's track objects begins.
    eng::ScopedConnection SubscribeDeactivate(std::function<void()> h) {
        return OnDeactivate.subscribeScoped(std::move(h));
    }
    eng::Event<> OnDeactivate;
    // Raised by Build for every environment segment start: (kind, game z, route).
    static eng::Event<const EnvironmentKind&, int, Route*>& OnEnvironmentSegmentSpawned();

    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;

    // Template values, also settable by code (tests, the bench).
    void SetBlockCount(int blocks) { _blockCount = blocks; }
    void SetGenerateFlags(bool environment, bool environmentBase) {
        _generateEnvironment = environment;
        _generateEnvironmentBase = environmentBase;
    }
    void SetRepeatableInSections(bool v) { _isRepeatableInSections = v; }
    void SetLimitedAllowedEnvironmentKinds(std::vector<EnvironmentKind> kinds) {
        _limitedAllowedEnvironmentKinds = std::move(kinds);
    }
    void SetSelectors(std::vector<Level::Selector*> s) { _selectors = std::move(s); }

  private:
    friend struct RouteTypes;

    // The holder of built pieces for a copy, made with the copy and entered at its wake (the
    // original way, made at the wake, for a chunk that is not a copy).
    void MakeEnvironmentHolderAhead();
    eng::Node& EnterEnvironmentHolder();
    void EvaluateEnvironmentConstraints();
    void RestoreHiddenLogic();
    void HideVisit(eng::Node& n, float untilPositionZ);
    static void CallHideables(eng::Node& n, bool hide);

    // Build's helpers.
    int GetCurrentEnvironmentEndBlock(int blockIndex) const;
    Level::EnvironmentSequence EvalNextEnvironmentSequence(int blockIndex, int lastBlock,
                                                           const Level::EnvironmentInfo& info,
                                                           bool shouldStartCurrentEnvironment) const;
    int CreateEnvironmentSegment(int blockIndex, const Level::EnvironmentInfo& info,
                                 Level::EnvironmentSequence sequence, int& variation);
    void CreateEnvironmentLogic(Level::EnvironmentType type, Level::EnvironmentSequence sequence, float z);
    int CreateEnvironmentModel(const Level::EnvironmentInfo& info, Level::EnvironmentSequence sequence,
                               int variation, float z);
    void PlaceEnvironmentModel(const EnvironmentKind& kind, Level::EnvironmentSequence sequence,
                               Level::EnvironmentSide side, int variation, float z);
    EnvironmentBaseKind GetEnvironmentBaseKindToPlace(const EnvironmentKind& kind,
                                                      const EnvironmentKind& kindBefore,
                                                      const EnvironmentKind& routeDesired,
                                                      const EnvironmentBaseKind& constraintBase,
                                                      const EnvironmentBaseKind& followingBase,
                                                      int blockIndex, int lastBlock) const;
    int CreateEnvironmentBase(int blockIndex, const EnvironmentBaseKind& baseKind,
                              const EnvironmentKind& kind);
    static EnvironmentBaseKind GetStartEnvironmentBase(int numTracks);
    static EnvironmentBaseKind GetEndEnvironmentBase(int numTracks);
    static EnvironmentBaseKind GetMidEnvironmentBase(int numTracks);
    static EnvironmentBaseKind GetDefaultEnvironmentBaseKind(RouteType type);
    int DrawVariation(int count) const;
    void AdoptPiece(eng::Node& piece, float z);
    Level::LogicAssetsManager* LogicAssets();
    Themes::ThemeManager* Themes();

    int _spawnIndex = 0;
    bool _isRepeatableInSections = true;
    int _blockCount = 2;
    bool _generateEnvironment = false;
    bool _generateEnvironmentBase = true;
    std::vector<EnvironmentKind> _limitedAllowedEnvironmentKinds;
    std::vector<eng::Ref<TrackObject>> _trackObjects;
    std::vector<eng::Ref<TrackObject>> _environmentTrackObjects;
    std::vector<Level::EnvironmentBase*> _forcedEnvironmentBases;
    std::vector<Level::Environment*> _forcedEnvironments;
    std::vector<Level::Selector*> _selectors;
    std::vector<Level::Selector*> _environmentSelectors;
    std::string _reportedName;
    Routes::RouteTransitionTrigger* _routeTransitionTrigger = nullptr;
    int PreviewEnvironmentIndex = 0;
    eng::Node* _transform = nullptr;
    eng::Ref<eng::Node> _environmentTransform;
    std::unique_ptr<eng::Node> _heldEnvironmentHolder;  // made with the copy, until its wake
    std::vector<ChunkBlockConstraint> _blockConstraints;
    eng::Ref<Level::LogicAssetsManager> _logicAssetManager;
    eng::Ref<Themes::ThemeManager> _themeManager;
    bool _built = false;
    std::unordered_map<int, std::pair<eng::Ref<eng::Node>, eng::Vec3>> _hiddenObstacles;  // by node id
    std::vector<int> _hiddenOrder;
    Builders::RouteBuilder* _builder = nullptr;
    RouteSection* _section = nullptr;
    RouteChunk* _sourcePrefab = nullptr;
    eng::Vec3 LogicHideOffset{0, -1000, 0};
};

}  // namespace NORVAK::Velmor::Routes
