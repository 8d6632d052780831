#pragma once
// A route: one strand of three-lane track placed in the world. A scene component whose transform is
// the route's origin; it owns the builder that lays its sections and chunks and tells its subscribers
// when the runner starts entering it, enters it, passes its start without entering, leaves it, and
// when it is destroyed. It also carries the lane geometry shared by the whole run: lane track x runs
// 0, 20, 40 for lanes 0, 1, 2 and turns into the world offsets -20, 0, 20 from the route's middle
// lane; the camera uses the narrower spacing 0, 15, 30 around 15.
//
// Ownership: a component of its node (cloned from a route template by the route manager, destroyed by
// the route collection); owns its builder. The manager and the runner are links.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "framework/random/NorvakRandom.h"
#include "run/routes/RouteConstants.h"
#include "run/routes/RouteConstraint.h"
#include "run/routes/builders/RouteBuilder.h"

namespace NORVAK::Velmor::Characters {
class Character;
}
class Game;

namespace NORVAK::Velmor::Routes {

class RouteManager;
class Route;
struct RouteTypes;
namespace Builders {
class DefaultRouteBuilder;
}
class DeterministicRouteBuilder;

struct CharacterEntryStartedEventArgs {
    Route* FromRoute = nullptr;
    Route* ToRoute = nullptr;
};
struct CharacterEntrySkippedEventArgs {
    bool HasCharacterStartedEntryTransition = false;
};
struct CharacterEnteredEventArgs {
    Route* FromRoute = nullptr;
};
struct CharacterExitedEventArgs {
    Route* ToRoute = nullptr;
};

class Route : public eng::Script {
  public:
    using SectionSpawnMode = Builders::SectionSpawnMode;
    using ChunkBuildMode = Builders::ChunkBuildMode;
    static constexpr int TrackCameraWidth = 15;

    Route() = default;
    // A clone takes the template's builder settings; the builder itself starts fresh.
    Route(const Route& o) : eng::Script(o), _builderSettings(o._builderSettings) {}

    virtual std::string ToString() const { return node().name(); }
    // Takes up the template's builder settings and has the builder check them (Validate), where an
    // editor would check them as they are set, then starts the builder.
    virtual void Initialize(RouteManager* routeManager, eng::Vec3 originPosition,
                            SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                            RouteType previousRouteType,
                            NORVAK::Common::Utilities::NorvakRandom& randomGenerator);
    virtual Builders::RouteBuilder& Builder() = 0;
    const Builders::RouteBuilder& Builder() const { return const_cast<Route*>(this)->Builder(); }
    virtual RouteType Type() const = 0;
    virtual void CharacterStartEntryTransition(Route* fromRoute, Route* toRoute);
    virtual void NotifyCharacterEntrySkipped();
    virtual void CharacterEnteredLanded() {}
    virtual void NotifyCharacterExited(Route* nextRoute);
    virtual void CharacterStartExitTransition(Route* nextRoute) { (void)nextRoute; }
    virtual void RaiseOnCharacterEntered(const CharacterEnteredEventArgs& args) {
        OnCharacterEntered.invoke(*this, args);
    }
    virtual void RaiseOnCharacterExited(const CharacterExitedEventArgs& args) {
        OnCharacterExited.invoke(*this, args);
    }

    void NotifyCharacterEntered(Characters::Character* character, Route* previousRoute);
    // The runner's first landing after entry; reported once per entry.
    void NotifyCharacterLanded();
    void UpdateRoute(float characterWorldZ, NORVAK::Common::Utilities::NorvakRandom& random);

    eng::Node& OriginTransform() const { return node(); }
    bool IsCharacterInThisRoute() const;
    float TimeCharacterInRoute() const { return _characterExitedTimeStamp - _characterEnterTimeStamp; }
    float TimeCharacterEnterTimeStamp() const { return _characterEnterTimeStamp; }
    bool CharacterEntered() const { return _characterEntered; }
    bool CharacterSkippedEntry() const { return _characterSkippedEntry; }
    bool HasCharacterStartedEntryTransition() const { return _hasCharacterStartedEntryTransition; }
    void HasCharacterStartedEntryTransition(bool v) { _hasCharacterStartedEntryTransition = v; }
    eng::Vec3 GetRelativePosition(eng::Vec3 worldPosition) const;

    static int GetTrackX(int trackIndex) { return trackIndex * RouteConstants::WIDTH_PER_LANE; }
    // forward * z + right * (x - 20).
    static eng::Vec3 GetPosition(float x, float z) { return {x - 20.0f, 0.0f, z}; }
    static int GetCameraTrackX(int trackIndex) { return trackIndex * TrackCameraWidth; }
    static float GetCameraPosition(float x) { return x - static_cast<float>(TrackCameraWidth); }

    // Starts, once per route object, the preloading of every chunk template its sections name: on the
    // shared routine runner, one section after the other, each chunk not yet loaded by an
    // asynchronous request checked once per frame. Entries already loaded cost nothing. Outside play
    // mode (no frames to wait for) the templates are loaded at once.
    void LoadAsyn();
    bool HadLoadAsyn() const { return hadLoadAsyn; }
    // The chunk load in progress, or null.
    const std::shared_ptr<eng::ResourceRequest>& Request() const { return request; }

    Builders::RouteBuilderSettings& BuilderSettings() { return _builderSettings; }

    eng::Event<Route&, const CharacterEntryStartedEventArgs&> OnCharacterEntryStarted;
    eng::Event<Route&, const CharacterEntrySkippedEventArgs&> OnCharacterEntrySkipped;
    eng::Event<Route&, const CharacterEnteredEventArgs&> OnCharacterEntered;
    eng::Event<Route&> OnCharacterEnteredLanded;
    eng::Event<Route&, const CharacterExitedEventArgs&> OnCharacterExited;
    eng::Event<Route&> OnDestructing;

    void onDestroy() override;

  protected:
    friend struct RouteTypes;
    Builders::RouteBuilderSettings _builderSettings;
    RouteManager* _routeManager = nullptr;
    eng::Ref<Characters::Character> _character;
    eng::Connection _landing = 0;
    void StopListeningToLanding();
    bool _characterEnteredAndLanded = false;
    float _characterEnterTimeStamp = 0;
    float _characterExitedTimeStamp = 0;
    bool _characterSkippedEntry = false;
    bool _characterEntered = false;
    bool _hasCharacterStartedEntryTransition = false;
    bool hadLoadAsyn = false;
    std::shared_ptr<eng::ResourceRequest> request;

  private:
    // The preloading routines hold the route and the sections by weak handle and look them up again
    // after every wait: either may be destroyed while a request is in flight.
    static eng::Routine LoadSections(eng::Ref<Route> route, std::vector<eng::Ref<eng::Node>> sections);
    static eng::Routine LoadSection(eng::Ref<Route> route, eng::Ref<eng::Node> section);
    static eng::Routine LoadChunk(eng::Ref<Route> route, eng::Ref<eng::Node> section, int stage, int index);
};

// The main route of normal runs.
class DefaultRoute : public Route {
  public:
    DefaultRoute();
    DefaultRoute(const DefaultRoute& o);
    ~DefaultRoute() override;
    Builders::RouteBuilder& Builder() override;
    RouteType Type() const override { return RouteType::Default; }

  protected:
    explicit DefaultRoute(std::unique_ptr<Builders::DefaultRouteBuilder> builder);
    std::unique_ptr<Builders::DefaultRouteBuilder> _defaultRouteBuilder;
};

// A route laid from a fixed section order; counts as a default route type but not as a DefaultRoute.
class DeterministicRoute : public Route {
  public:
    DeterministicRoute();
    DeterministicRoute(const DeterministicRoute& o);
    ~DeterministicRoute() override;
    Builders::RouteBuilder& Builder() override;
    RouteType Type() const override { return RouteType::Default; }

  private:
    std::unique_ptr<DeterministicRouteBuilder> _deterministicRouteBuilder;
};

// Routes branching off the main route; the real-time race's route is one.
class AlternateRoute : public Route {
  public:
    using Route::Route;
    void Initialize(RouteManager* routeManager, eng::Vec3 originPosition, SectionSpawnMode sectionSpawnMode,
                    ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                    NORVAK::Common::Utilities::NorvakRandom& randomGenerator) override;

  protected:
    ::Game* _game = nullptr;
};

// The live routes of the route manager in update order.
class RouteCollection {
  public:
    explicit RouteCollection(RouteManager* routeManager) { (void)routeManager; }
    const std::vector<Route*>& Routes() const { return _routes; }
    void Add(Route& route);
    // Destructs the route's builder and destroys its node (at the end of the frame).
    void Remove(Route& route);
    void RemoveAll();
    Route* GetRouteContainingPoint(eng::Vec3 point) const;
    Route* GetRouteContainingBounds(const eng::Bounds& bounds) const;
    void Update(float characterWorldZ, NORVAK::Common::Utilities::NorvakRandom& random);
    // Negative: a before b.
    static int Compare(Route& a, Route& b);
    // The twelve edges of the box as debug lines; with a transform the corners are in its local space.
    // The debug lines last one frame: the duration is what a window that keeps lines would use.
    static void DrawBounds(const eng::Bounds& bounds, const eng::Node* transform = nullptr,
                           eng::Color color = eng::Color::red(), float duration = 0.25f);

  private:
    std::vector<Route*> _routes;
    bool _hasAddedRouteSinceUpdate = false;
};

}  // namespace NORVAK::Velmor::Routes
