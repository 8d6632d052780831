#pragma once
// A fresh engine (virtual clock, 1/60 s frames) and a log capture for each test.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "testkit/LogCapture.h"

class EngineFixture : public ::testing::Test {
  protected:
    eng::Engine engine;
    eng::World& world = engine.world();
    testkit::LogCapture logs;

    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
};
