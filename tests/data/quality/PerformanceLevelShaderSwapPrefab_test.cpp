/*
 * Checks that Initialize on a template gives its renderer copies of the materials with the swap
 * shader when the device's performance level is at or below the set limit. The loaded material
 * must stay untouched, since other objects may share it. Clones take over the template's materials
 * as they stand, so Initialize has to run before cloning. The device level comes from the
 * DeviceInfo singleton, which the fixture resets around each test.
 */
#include "data/quality/PerformanceLevelShaderSwapPrefab.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "testkit/TempDir.h"

namespace {
using Level = DeviceInfo::PerformanceLevel;

struct ShaderSwapFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the data path outlives the
    // engine.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    void SetUp() override {
        DeviceInfo::ResetForTests();
        OnlineSettings::SetForTests({});
    }
    void TearDown() override { DeviceInfo::ResetForTests(); }
    eng::World& world() { return eng::World::current(); }
};
}  // namespace

using PerformanceLevelShaderSwapPrefabTest = ShaderSwapFixture;

TEST_F(PerformanceLevelShaderSwapPrefabTest, WeakDevicesGetCopiesWithTheSwapShader) {
    const struct {
        Level device;
        bool swapped;
    } cases[] = {{Level::Low, true}, {Level::Medium, true}, {Level::High, false}};
    for (const auto& c : cases) {
        DeviceInfo::Instance().performanceLevel = c.device;
        auto shared = std::make_shared<eng::Material>();
        shared->shader = "Rich/Lit";
        shared->texture = "Textures/coin";

        eng::Node& tpl = world().create("coin");
        auto& renderer = tpl.add<eng::MeshRenderer>();
        // One material fills two slots with a null between them, which covers repeated and empty
        // entries in one pass.
        renderer.sharedMaterials = {shared, nullptr, shared};
        auto& swap = tpl.add<PerformanceLevelShaderSwapPrefab>();
        swap._renderer = eng::Ref<eng::MeshRenderer>(renderer);
        swap._swapShader = "Plain/Unlit";
        // The limit is inclusive: Low and Medium are swapped, High is not.
        swap._minPerformanceLevelForSwap = Level::Medium;
        swap.Initialize();

        const auto& mats = renderer.sharedMaterials;
        ASSERT_EQ(mats.size(), 3u);
        EXPECT_EQ(shared->shader, "Rich/Lit") << "the shared material stays as loaded for other objects";
        EXPECT_EQ(mats[1], nullptr) << "an empty slot stays empty";
        for (std::size_t i : {0u, 2u}) {
            ASSERT_TRUE(mats[i]);
            // This compares pointers: a swapped slot must hold a different object, an unswapped
            // one the very object that was put in.
            EXPECT_EQ(mats[i] == shared, !c.swapped) << static_cast<int>(c.device);
            EXPECT_EQ(mats[i]->shader, c.swapped ? "Plain/Unlit" : "Rich/Lit");
            EXPECT_EQ(mats[i]->texture, "Textures/coin") << "only the shader changes";
        }

        // Instances are clones of the template as it now stands, and point at their own renderer.
        eng::Node& inst = world().clone(tpl);
        auto* instRenderer = inst.get<eng::MeshRenderer>();
        EXPECT_EQ(instRenderer->sharedMaterials[0], mats[0]);
        EXPECT_EQ(inst.get<PerformanceLevelShaderSwapPrefab>()->_renderer.get(), instRenderer);
        world().destroyNow(inst);
        world().destroyNow(tpl);
    }
}

TEST_F(PerformanceLevelShaderSwapPrefabTest, WithoutARendererNothingHappens) {
    // Low would call for a swap, so the unset renderer is the reason nothing changes here.
    DeviceInfo::Instance().performanceLevel = Level::Low;
    eng::Node& tpl = world().create("coin");
    auto& swap = tpl.add<PerformanceLevelShaderSwapPrefab>();
    swap._swapShader = "Plain/Unlit";
    swap.Initialize();
    EXPECT_FALSE(swap._renderer);
}
