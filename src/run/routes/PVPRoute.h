#pragma once
// The real-time race's route: an alternate route of type PVP whose builder lays the track from the
// match's shared random index only, so every phone of the race builds the same track.
#include <memory>

#include "pvp/net/race/PVPRouteBuilder.h"
#include "run/routes/Route.h"

class PVPRoute : public NORVAK::Velmor::Routes::AlternateRoute {
  public:
    PVPRoute() : _pvpRouteBuilder(std::make_unique<PVPRouteBuilder>()) {}
    PVPRoute(const PVPRoute& o) : AlternateRoute(o), _pvpRouteBuilder(std::make_unique<PVPRouteBuilder>()) {}
    NORVAK::Velmor::Routes::Builders::RouteBuilder& Builder() override { return *_pvpRouteBuilder; }
    PVPRouteBuilder& RaceBuilder() { return *_pvpRouteBuilder; }
    NORVAK::Velmor::Routes::RouteType Type() const override { return NORVAK::Velmor::Routes::RouteType::PVP; }

  private:
    std::unique_ptr<PVPRouteBuilder> _pvpRouteBuilder;
};
