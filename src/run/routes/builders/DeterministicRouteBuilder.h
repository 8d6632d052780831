#pragma once
// A default route builder that lays its middle sections in list order, cycling, instead of by weighted
// chance, for a reproducible route. Every section after the start section, the place of the end
// section included, is the next middle section.
#include "run/routes/builders/DefaultRouteBuilder.h"

namespace NORVAK::Velmor::Routes {

class DeterministicRouteBuilder : public Builders::DefaultRouteBuilder {
  public:
    RouteSection* GetNextSectionPrefab() override;
    bool CanSpawnSection(RouteSection*) override { return true; }

  private:
    int _midSectionIndex = 0;
};

}  // namespace NORVAK::Velmor::Routes
