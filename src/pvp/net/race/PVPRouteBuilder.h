#pragma once
// The race route's builder. Every phone of a race builds the track itself, so everything this builder
// and its sections, chunks and content draw comes from the match's shared random index: the builder's
// own generator and the track generator are seeded from it when the route is made, the environment
// cursors of the match start afresh there, and the environment plan steps through the repeat settings
// by the shared index. Two phones with the same index and content thus lay the same track whatever
// they raced before. It also finds a spawned chunk by name and spawn index for the prop race.
//
// Ownership: owned by its route, as its base; owns its generators.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rng.h"
#include "framework/random/MTRandomGen.h"
#include "framework/random/NorvakRandom.h"
#include "run/routes/builders/RouteBuilder.h"

class PVPRouteBuilder : public NORVAK::Velmor::Routes::Builders::RouteBuilder {
  public:
    using RouteChunk = NORVAK::Velmor::Routes::RouteChunk;
    using RouteSection = NORVAK::Velmor::Routes::RouteSection;
    using Route = NORVAK::Velmor::Routes::Route;
    using RouteManager = NORVAK::Velmor::Routes::RouteManager;
    using RouteType = NORVAK::Velmor::Routes::RouteType;
    using SectionSpawnMode = NORVAK::Velmor::Routes::Builders::SectionSpawnMode;
    using ChunkBuildMode = NORVAK::Velmor::Routes::Builders::ChunkBuildMode;

    // A chunk of at least six 90-unit blocks that cannot carry the current kind forces a change.
    static constexpr int ChunkLengthForcingEnvironmentSwitch = 540;

    PVPRouteBuilder();

    void ApplySettings(const NORVAK::Velmor::Routes::Builders::RouteBuilderSettings& settings) override;
    // The given generator is not used: the route draws only from the shared index.
    void Initialize(RouteManager* routeManager, Route* route, SectionSpawnMode sectionSpawnMode,
                    ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                    Random& randomGenerator) override;
    void UpdateBuilder(float characterWorldZ) override;
    void Destruct() override;
    void Validate(const Route& route) override;
    void ConnectBuilder(RouteBuilder& other) override;
    void DisconnectBuilder(RouteBuilder& other) override;
    EnvironmentKind EvalNextChunkDesiredEnvironment(RouteChunk& chunk) override;
    bool WillChangeEnvironment(int addedDistance) const override {
        return DistanceBuilt + addedDistance >= _desiredEnvironmentChangeDistance;
    }
    bool CanSpawnSection(RouteSection* section) override;

    // Queues the section that ends a jetpack flight.
    void EnqueueJetpackEndSection(int posZ) override {
        EnqueueBuildDirective(posZ, SectionSpawnMode::All, ChunkBuildMode::Normal, true, _jetpackEndSection);
    }
    RouteSection* JetpackEndSection() const { return _jetpackEndSection; }

    // The first spawned chunk with that object name, spawn index or both; null when none matches.
    RouteChunk* GetRouteChunk(const std::string& name) const;
    RouteChunk* GetRouteChunk(int index) const;
    RouteChunk* GetRouteChunk(const std::string& name, int index) const;

    std::vector<EnvironmentKindRepeatConfig>& EnvironmentRepeatSettings() {
        return _environmentRepeatSettings;
    }
    const EnvironmentKindRepeatConfig* CurrentEnvironmentRepeatConfig() const {
        return _currentEnvironmentRepeatConfig;
    }
    int DesiredEnvironmentChangeDistance() const { return _desiredEnvironmentChangeDistance; }
    int EnvironmentRepeatIndex() const { return _environmentRepeatIndex; }

  private:
    int SharedIndex() const;
    // Asks the pools to hold aside, for each of the section's chunk templates, as many copies as the
    // laid race route can show at once.
    static void HoldRaceChunksAside(RouteSection* section);
    EnvironmentKindRepeatConfig* NextEnvironmentConfig();
    EnvironmentKind CurrentKind() const {
        return _currentEnvironmentRepeatConfig ? _currentEnvironmentRepeatConfig->EnvironmentKind
                                               : EnvironmentKind::None();
    }
    void OnConstrainingEvent(RouteBuilder& sender, bool reachedVisible);
    void Unsubscribe(RouteBuilder& other);

    std::vector<EnvironmentKindRepeatConfig> _environmentRepeatSettings;
    int _environmentRepeatIndex = 0;
    RouteSection* _jetpackEndSection = nullptr;
    EnvironmentKindRepeatConfig* _currentEnvironmentRepeatConfig = nullptr;
    int _desiredEnvironmentChangeDistance = 0;
    // Seeded from the shared index at Initialize.
    std::unique_ptr<NORVAK::Common::Utilities::MTRandomGen> _sharedGen;
    NORVAK::Common::Utilities::NorvakRandom _sharedRandom;
    eng::Rng _trackRandom;
    struct Subscription {
        RouteBuilder* builder;
        eng::Connection visible, completed;
    };
    std::vector<Subscription> _subscriptions;
};
