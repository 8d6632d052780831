/*
 * Checks the notch query made through the Android SDK and the two layout scalers that depend on
 * it. A simulated activity scripts what the SDK method returns or throws; the query keeps its
 * first answer, and the scalers move their listed nodes by it, the header's down and the footer's
 * up. The simulator's script and the kept answer both outlive a case, so they are reset together;
 * clearing just one would carry a case over into the next.
 */
#include "data/screen/HNotchSupport.h"

#include <gtest/gtest.h>

#include "data/screen/HNotchFooterScaler.h"
#include "data/screen/HNotchHeaderScaler.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "online/platform/Corvala.h"
#include "testkit/SimulatedActivity.h"

namespace {
struct NotchFixture : ::testing::Test {
    eng::Engine engine;
    void SetUp() override {
        native::Simulator::resetAll();
        HNotchSupport::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Android);
    }
    void TearDown() override {
        native::Simulator::resetAll();
        HNotchSupport::ResetForTests();
        Corvala::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        eng::Screen::resetForTests();
    }
};
}  // namespace

using HNotchSupportTest = NotchFixture;

TEST_F(HNotchSupportTest, AnswerIsAskedOnceAndAFailingCallMeansNoNotch) {
    const struct {
        const char* what;
        // In the throwing row the value is true but is not scripted, so the expected false comes
        // from the exception alone; with no activity attached the answer is false too.
        bool scripted, throws, value, expected;
    } cases[] = {
        {"notched", true, false, true, true},
        {"plain", true, false, false, false},
        {"sdk throws", true, true, true, false},
        {"no sdk class", false, false, false, false},
    };
    for (const auto& c : cases) {
        native::Simulator::resetAll();
        HNotchSupport::ResetForTests();
        if (c.scripted) {
            auto& sim = testkit::AttachSimulatedActivity();
            if (c.throws)
                sim.throws("Heteromorphism", "java.lang.RuntimeException");
            else
                sim.returns("Heteromorphism", c.value);
        }
        EXPECT_EQ(HNotchSupport::isNotch(), c.expected) << c.what;
        // The repeated question must be met from the kept answer: the call count below stays at
        // one, also after a call that threw.
        EXPECT_EQ(HNotchSupport::isNotch(), c.expected) << c.what;
        if (c.scripted) {
            EXPECT_EQ(native::Simulator::forClass(Corvala::SDK_CLASS).callsOf("Heteromorphism").size(), 1u)
                << c.what;
        }
    }
    eng::Screen::setSize(1080, 2340);
    EXPECT_NEAR(HNotchSupport::GetHeightFromPixels(1.0f), 4.33f, 0.01f);
}

TEST_F(HNotchSupportTest, ScalersShiftOnceOnlyOnANotchedScreen) {
    for (bool notch : {false, true}) {
        native::Simulator::resetAll();
        HNotchSupport::ResetForTests();
        testkit::AttachSimulatedActivity().returns("Heteromorphism", notch);
        eng::World& w = eng::World::current();
        eng::Node& head = w.create("head");
        eng::Node& foot = w.create("foot");
        eng::Node& ui = w.create("ui");
        auto& header = ui.add<HNotchHeaderScaler>();
        header.footerItems = {eng::Ref<eng::Node>(head)};
        auto& footer = ui.add<HNotchFooterScaler>();
        footer._additionalOffset = 4.0f;
        footer.footerItems = {eng::Ref<eng::Node>(foot)};
        for (int i = 0; i < 2; ++i) engine.runFrame();
        EXPECT_FLOAT_EQ(head.xform().localPosition().y, notch ? -20.0f : 0.0f);
        EXPECT_FLOAT_EQ(foot.xform().localPosition().y, notch ? 20.0f : 0.0f);
        EXPECT_TRUE(header.hasOffsetButtons && footer.hasOffsetButtons) << "marked done even without a notch";
        // Starting the header again by hand must find hasOffsetButtons set and leave the node at
        // -20 instead of moving it to -40.
        header.start();
        EXPECT_FLOAT_EQ(head.xform().localPosition().y, notch ? -20.0f : 0.0f) << "at most once";
        w.destroyNow(ui);
    }
}
