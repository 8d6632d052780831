#pragma once
// The environment kinds a constraining builder allows the routes it constrains to use.
#include <vector>

#include "run/routes/level/EnvironmentKind.h"

namespace NORVAK::Velmor::Routes {

struct RouteConstraint {
    RouteConstraint() = default;
    explicit RouteConstraint(std::vector<Level::EnvironmentKind> allowed)
        : AllowedEnvironmentKinds(std::move(allowed)) {}
    static RouteConstraint None() { return {}; }
    std::vector<Level::EnvironmentKind> AllowedEnvironmentKinds;
};

}  // namespace NORVAK::Velmor::Routes
