#pragma once
// A fresh engine with empty pools, the route script types registered, the route fixtures as content
// and the engine's random generator seeded, for each route test.
#include "velmor_source_dir.h"
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/math/Rng.h"
#include "framework/EngineFixture.h"
#include "framework/pools/PoolManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/RouteTypes.h"

class RouteFixture : public EngineFixture {
  protected:
    RouteFixture() {
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        NORVAK::Velmor::Routes::RouteTypes::Register();
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/tests/run/routes/fixtures");
        eng::Rng::global().seed(1);
    }
    ~RouteFixture() override {
        eng::Resources::setContentRoot("");
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
    }
    // An inactive node to serve as a pool template.
    eng::Node& templateNode(const std::string& name) {
        eng::Node& n = world.create(name);
        n.activate(false);
        return n;
    }
};
