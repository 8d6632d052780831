/*
 * Covers the chain from device to visible effect: the screen width sets the performance level,
 * QualityManager turns it into supported features, and the enabler, toggle and effect classes act
 * on that answer. Device facts and the manager are global, so a test prepares the device before it
 * first asks for the manager. The shader warm-up test stands apart and counts compilations over
 * two frames.
 */
#include "data/quality/QualityManager.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "data/quality/QualityEnabler.h"
#include "data/quality/QualityFx.h"
#include "data/quality/QualityToggle.h"
#include "data/quality/WarmUpShader.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/ShaderGlobals.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

using namespace NORVAK::Common::Visuals;

namespace {
struct QualityFixture : ::testing::Test {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    void TearDown() override {
        QualityManager::Destroy();
        DeviceInfo::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        eng::Screen::resetForTests();
    }
    // A device whose level comes from the screen width alone (no GPU in the table).
    void device(eng::PlatformKind platform, bool high) {
        // Both singletons are dropped before the platform and width change, so the next Instance
        // call works from the new values: a width of 720 counts as high, 480 does not.
        QualityManager::Destroy();
        DeviceInfo::ResetForTests();
        OnlineSettings::SetForTests({});
        eng::Application::setPlatform(platform);
        eng::Device::setGpuName("none");
        eng::Screen::setSize(high ? 720 : 480, 800);
    }
    eng::World& world() { return eng::World::current(); }
};
}  // namespace

using QualityManagerTest = QualityFixture;

TEST_F(QualityManagerTest, SupportFollowsPerformanceLevelPerPlatform) {
    // This value is cast from a number. It follows the performance level on Desktop but stays
    // unsupported on Android and iPhone even when the level is high.
    const auto other = static_cast<QualityFeature>(7);
    const struct {
        eng::PlatformKind platform;
        bool high;
        bool envFx, other;
    } cases[] = {
        {eng::PlatformKind::Android, true, true, false}, {eng::PlatformKind::Android, false, false, false},
        {eng::PlatformKind::IPhone, true, true, false},  {eng::PlatformKind::IPhone, false, false, false},
        {eng::PlatformKind::Desktop, true, true, true},  {eng::PlatformKind::Desktop, false, false, false},
    };
    for (const auto& c : cases) {
        device(c.platform, c.high);
        QualityManager& m = QualityManager::Instance();
        EXPECT_TRUE(m.IsSupported(QualityFeature::None));
        EXPECT_EQ(m.IsSupported(QualityFeature::EnvironmentFX), c.envFx)
            << eng::ToString(c.platform) << c.high;
        EXPECT_EQ(m.IsSupported(other), c.other) << eng::ToString(c.platform) << c.high;
    }
}

TEST_F(QualityManagerTest, EnablerHidesUnsupportedAndPrewarmsSupportedEffects) {
    for (bool high : {false, true}) {
        device(eng::PlatformKind::Android, high);
        // The list is filled before the effect node is enabled, since enabling is the moment at
        // which pre-warming happens.
        QualityManager::Instance()._prewarmParticleSystems = {QualityFeature::EnvironmentFX};
        eng::Node& fx = world().create("fx");
        eng::Node& child = world().create("sparks", &fx);
        child.activate(false);
        auto& emitter = child.add<eng::ParticleEmitter>();
        emitter.duration = 2.5f;
        emitter.looping = false;
        fx.add<QualityEnabler>()._feature = QualityFeature::EnvironmentFX;
        // The feature is set after add (which ran onEnable with None): the next enable checks again.
        fx.activate(false);
        fx.activate(true);
        // On the weak device the enabler switches off its own node during activation, so the flag
        // is false although activate(true) was just called.
        EXPECT_EQ(fx.isActiveSelf(), high);
        // A supported effect is advanced by its full duration, 2.5 seconds here, while an
        // unsupported one stays at 0.
        EXPECT_FLOAT_EQ(emitter.time(), high ? 2.5f : 0.0f) << "inactive children are pre-warmed too";
        world().destroyNow(fx);
    }
}

TEST_F(QualityManagerTest, ToggleAndFxPickTheRichOrPlainSide) {
    for (bool high : {false, true}) {
        device(eng::PlatformKind::Android, high);
        eng::Node& rich = world().create("rich");
        eng::Node& plain = world().create("plain");
        eng::Node& holder = world().create("holder");
        // The holder is inactive while the fields are filled, so the toggle is first enabled with
        // its feature and both nodes set.
        holder.activate(false);
        auto& toggle = holder.add<QualityToggle>();
        toggle._feature = QualityFeature::EnvironmentFX;
        toggle._supported = eng::Ref<eng::Node>(rich);
        toggle._unsupported = eng::Ref<eng::Node>(plain);
        holder.activate(true);
        EXPECT_EQ(rich.isActiveSelf(), high);
        EXPECT_EQ(plain.isActiveSelf(), !high);

        QualityFx<eng::ParticleEmitter> effect;
        effect._feature = QualityFeature::EnvironmentFX;
        testkit::LogCapture log;
        // Neither prefab is set yet, so whichever side is chosen is empty: null comes back and an
        // error is logged.
        EXPECT_EQ(effect.InstantiateEffect(), nullptr);
        EXPECT_TRUE(log.contains("Could not instantiate effect: "));

        // A template without the wanted component is missing too: its name is logged, nothing stays.
        const auto glow = eng::Template::fromJson(nlohmann::json{{"name", "Glow"}}, "test");
        ASSERT_NE(glow, nullptr);
        (high ? effect._supportedPrefab : effect._unsupportedPrefab) = glow;
        // Just the side that this device level picks holds the template, so finding Glow in the
        // log also proves that the right side was chosen.
        EXPECT_EQ(effect.InstantiateEffect(), nullptr);
        EXPECT_TRUE(log.has(eng::LogLevel::Error, "Could not instantiate effect: Glow"));
        EXPECT_EQ(world().findNode("Glow"), nullptr);
    }
}

TEST_F(QualityManagerTest, WarmUpShaderCompilesOnceAtStart) {
    // The counter is global, so it is cleared before the node exists. The second frame then shows
    // that the warm-up does not repeat.
    eng::ShaderGlobals::resetForTests();
    world().create("warm").add<WarmUpShader>();
    engine.runFrame();
    engine.runFrame();
    EXPECT_EQ(eng::ShaderGlobals::warmUpCount(), 1) << "at start only, not every frame";
}
