#pragma once
// The builder of the main route of a normal run. On top of the route builder it plans the environment
// kind of every chunk it builds (one kind kept over a planned distance, then the next of a shuffled
// list of repeat settings, within what each chunk allows and what a connected constraining route
// demands), lays the tutorial section as start and end section until the tutorial is completed,
// queues the section that ends a jetpack flight, and stops spawning where a connected constraining
// route becomes visible or ends.
//
// Ownership: owned by its route, as its base.
#include <vector>

#include "framework/random/SemiRandomlyOrderedList.h"
#include "run/routes/builders/RouteBuilder.h"

namespace NORVAK::Velmor::Routes::Builders {

class DefaultRouteBuilder : public RouteBuilder {
  public:
    // A chunk at least this long that does not allow the planned kind makes the plan move on.
    static constexpr int ChunkLengthForcingEnvironmentSwitch = 540;

    void ApplySettings(const RouteBuilderSettings& settings) override;
    void Initialize(RouteManager* routeManager, Route* route, SectionSpawnMode sectionSpawnMode,
                    ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                    Random& randomGenerator) override;
    void Validate(const Route& route) override;
    void EnqueueJetpackEndSection(int posZ) override;
    void ConnectBuilder(RouteBuilder& other) override;
    void DisconnectBuilder(RouteBuilder& other) override;
    EnvironmentKind EvalNextChunkDesiredEnvironment(RouteChunk& chunk) override;
    bool WillChangeEnvironment(int addedDistance) const override {
        return DistanceBuilt + addedDistance >= _desiredEnvironmentChangeDistance;
    }
    bool CanSpawnSection(RouteSection* section) override;
    RouteSection* GetTransitionSectionPrefab(const std::vector<TransitionSectionInfo>& transitionSections,
                                             RouteType transitionRouteType) override;

    RouteSection* TutorialSection() const { return _tutorialSection; }
    RouteSection* JetpackEndSection() const { return _jetpackEndSection; }
    void SetTutorialSection(RouteSection* s) { _tutorialSection = s; }
    void SetTutorialSectionPath(std::string p) { _tutorialSectionPath = std::move(p); }
    void SetJetpackEndSection(RouteSection* s) { _jetpackEndSection = s; }
    std::vector<EnvironmentKindRepeatConfig>& EnvironmentRepeatSettings() {
        return _environmentRepeatSettings;
    }
    int DesiredEnvironmentChangeDistance() const { return _desiredEnvironmentChangeDistance; }
    const EnvironmentKindRepeatConfig* CurrentEnvironmentRepeatConfig() const {
        return _currentEnvironmentRepeatConfig;
    }

  protected:
    EnvironmentKind CurrentKind() const {
        return _currentEnvironmentRepeatConfig ? _currentEnvironmentRepeatConfig->EnvironmentKind
                                               : EnvironmentKind::None();
    }
    EnvironmentKind Adopt(EnvironmentKindRepeatConfig* config);
    void OnConstrainingEvent(RouteBuilder& sender, bool reachedVisible);
    void Unsubscribe(RouteBuilder& other);

    RouteSection* _tutorialSection = nullptr;
    std::string _tutorialSectionPath;
    std::vector<EnvironmentKindRepeatConfig> _environmentRepeatSettings;
    NORVAK::Common::Utilities::SemiRandomlyOrderedList<EnvironmentKindRepeatConfig*>
        _randomizedEnvironmentRepeatConfigs;
    RouteSection* _jetpackEndSection = nullptr;
    EnvironmentKindRepeatConfig* _currentEnvironmentRepeatConfig = nullptr;
    int _desiredEnvironmentChangeDistance = 0;
    struct Subscription {
        RouteBuilder* builder;
        eng::Connection visible, completed;
    };
    std::vector<Subscription> _subscriptions;
};

}  // namespace NORVAK::Velmor::Routes::Builders
