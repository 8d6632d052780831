#pragma once
// Stand-in for the visual theme until the environment subsystem lands: the environment model sets per
// route category and the kinds that get no track base. Filled by code (tests, the bench) for now.
#include <vector>

#include "run/routes/level/EnvironmentAssets.h"

class Theme {
  public:
    std::vector<NORVAK::Velmor::Level::RouteEnvironmentModelAssets> environmentModels;
    std::vector<NORVAK::Velmor::Level::EnvironmentKind> ignoreBaseKinds;

    bool ShouldIgnoreBase(const NORVAK::Velmor::Level::EnvironmentKind& kind) const;
    // The model set of the category, or null.
    const NORVAK::Velmor::Level::EnvironmentModelAssets* FindModels(
        NORVAK::Velmor::Level::RouteCategory category,
        const NORVAK::Velmor::Level::EnvironmentKind& kind) const;
};
