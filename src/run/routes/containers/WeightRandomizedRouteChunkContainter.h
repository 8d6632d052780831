#pragma once
// The weighted containers of route chunks and route sections, and their weighted entries.
#include <string>

#include "run/routes/containers/WeightRandomizedPrefabContainter.h"
#include "run/routes/containers/WeightedPrefab.h"

namespace NORVAK::Velmor::Routes {

class RouteChunk;
class RouteSection;

// A chunk entry that, while the game runs and the reference is missing, loads its template from the
// resource path prefabPath and keeps it.
class WeightedRouteChunk : public WeightedPrefab<RouteChunk> {
  public:
    WeightedRouteChunk() = default;
    WeightedRouteChunk(RouteChunk* prefab, int weight);
    RouteChunk* GetPrefab() override;
    std::string prefabPath;
};

class WeightedRouteSection : public WeightedPrefab<RouteSection> {
  public:
    WeightedRouteSection() = default;
    WeightedRouteSection(RouteSection* prefab, int weight);
};

class WeightRandomizedRouteChunkContainter
    : public WeightRandomizedPrefabContainter<WeightedRouteChunk, RouteChunk> {
  public:
    // Largest length (blocks x 90) among the entries with a chunk; 0 when none.
    int GetMaxLength();
    // Smallest such length; 0 when none.
    int GetMinLength();
    // The template at index modulo Count (real-time races: the shared index). Null when empty.
    RouteChunk* GetIndexRouteChunk(int index);
};

class WeightRandomizedRouteSectionContainter
    : public WeightRandomizedPrefabContainter<WeightedRouteSection, RouteSection> {};

}  // namespace NORVAK::Velmor::Routes
