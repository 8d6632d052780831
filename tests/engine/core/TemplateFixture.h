/*
 * Registers two script types with their fields, points resource loading at the fixture directory
 * and gives each test an Engine of its own. The registry and the content root are static state
 * shared by the whole test program, so what SetUp puts in, TearDown takes out again before the
 * next test runs.
 */
#pragma once
// Script types and a content root shared by the template and scene tests.
#include "velmor_source_dir.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace enginetest {

struct TestSelector : eng::Script {
    int _weight = 1;
    int wakes = 0;
    void awake() override { ++wakes; }
};

struct TestChunk : eng::Script {
    int _blockCount = 0;
    float _speed = 0;
    std::string _label;
    eng::Vec3 _offset;
    std::vector<eng::Ref<TestSelector>> _selectors;
    eng::Node* _barrier = nullptr;
    // What the references looked like when awake ran: fields are set before any wake.
    std::size_t selectorsAtAwake = 0;
    void awake() override { selectorsAtAwake = _selectors.size(); }
};

class Fixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::TypeRegistry::add<TestChunk>("TestChunk",
                                          {ENG_FIELD(TestChunk, _blockCount), ENG_FIELD(TestChunk, _speed),
                                           ENG_FIELD(TestChunk, _label), ENG_FIELD(TestChunk, _offset),
                                           ENG_FIELD(TestChunk, _selectors), ENG_FIELD(TestChunk, _barrier)});
        eng::TypeRegistry::add<TestSelector>("TestSelector", {ENG_FIELD(TestSelector, _weight)});
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/tests/engine/fixtures");
    }
    void TearDown() override {
        // The engine member is still alive here, since gtest destroys the fixture object after
        // TearDown. Scripts in its world therefore outlive their registrations for a moment.
        eng::Resources::setContentRoot("");
        eng::TypeRegistry::remove("TestChunk");
        eng::TypeRegistry::remove("TestSelector");
    }
    eng::Engine engine;
};

}  // namespace enginetest
