#pragma once
// The builder that lays a route. For now only what chunks, sections and the worker ask of it; the
// laying of sections and chunks themselves is added with the route builder proper.
//
// Ownership: owned by its route; owns its worker. Chunks and sections keep a plain pointer to it and
// must not outlive it.
#include "run/routes/RouteConstants.h"
#include "run/routes/builders/worker/RouteBuilderWorker.h"

namespace NORVAK::Velmor::Routes {
class Route;
class RouteChunk;
}  // namespace NORVAK::Velmor::Routes

namespace NORVAK::Velmor::Routes::Builders {

class RouteBuilder {
  public:
    virtual ~RouteBuilder() = default;

    RouteType GetRouteType() const { return _routeType; }
    void SetRouteType(RouteType t) { _routeType = t; }
    Route* GetRoute() const { return _route; }
    void SetRoute(Route* r) { _route = r; }

    // Whether the planned environment changes within that distance ahead of the laid route.
    virtual bool WillChangeEnvironment(int distance) const {
        (void)distance;
        return _willChangeEnvironment;
    }
    // The builder's agreement that a section may hand out that chunk.
    virtual bool CanSpawnChunk(const RouteChunk* chunk) const {
        (void)chunk;
        return true;
    }
    // The chunk used when a section has no compatible one; may be null.
    RouteChunk* FallbackRouteChunk() const { return _fallbackRouteChunk; }
    void SetFallbackRouteChunk(RouteChunk* c) { _fallbackRouteChunk = c; }
    // Game z where the route starts and how far it is laid.
    float OriginZ() const { return _originZ; }
    float BuiltLength() const { return _builtLength; }
    void SetLaidExtent(float originZ, float builtLength) {
        _originZ = originZ;
        _builtLength = builtLength;
    }
    void SetWillChangeEnvironment(bool v) { _willChangeEnvironment = v; }

    Worker::RouteBuilderWorker& GetWorker() { return _worker; }

  protected:
    RouteType _routeType = RouteType::Default;
    Route* _route = nullptr;
    RouteChunk* _fallbackRouteChunk = nullptr;
    float _originZ = 0;
    float _builtLength = 0;
    bool _willChangeEnvironment = false;
    Worker::RouteBuilderWorker _worker;
};

}  // namespace NORVAK::Velmor::Routes::Builders
