/*
 * Runs a floating text label through real engine frames and checks its place, alpha and visibility
 * along the way. The fixture puts the scroller on a holder node and the label on a child;
 * StartScrolling sets the motion up and the frames run by seconds() carry it on. With the last
 * argument true, the end of a scroll takes the holder with it, so that test watches the holder
 * through a Ref.
 */
#include "ui/ingame/ScrollingTextLabel.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "testkit/LogCapture.h"

namespace {

class ScrollingTextLabelTest : public ::testing::Test {
  protected:
    ScrollingTextLabelTest() {
        holder = &engine.world().create("Holder");
        // Inactive while it is put together, so the scroller is first activated with its label
        // already set.
        holder->activate(false);
        eng::Node& text = engine.world().create("Text", holder);
        label = &text.add<ui::Label>();
        label->color = eng::Color{1, 0.9f, 0.3f, 0.8f};
        scroll = &holder->add<ScrollingTextLabel>();
        scroll->label = label;
        holder->activate(true);  // the label hides until a scroll shows it
        engine.runFrame(0.0);
    }
    void seconds(float s) {
        // Frames of 10 ms; the added half rounds to the nearest count, so 0.25 s gives 25.
        for (int i = 0; i < static_cast<int>(s * 100.0f + 0.5f); ++i) engine.runFrame(0.01);
    }
    float x() const { return label->node().xform().localPosition().x; }

    eng::Engine engine;
    eng::Node* holder = nullptr;
    ui::Label* label = nullptr;
    ScrollingTextLabel* scroll = nullptr;
};

}  // namespace

TEST_F(ScrollingTextLabelTest, FloatsAtConstantSpeedAndFadesOverItsLastPart) {
    EXPECT_FALSE(label->node().isActiveSelf());
    scroll->StartScrolling("+10", {0, 0, 5}, {100, 0, 5}, 1.0f, 0.5f, false);
    seconds(0.25f);
    EXPECT_EQ(label->text, "+10");
    EXPECT_TRUE(label->node().isActiveSelf());
    // 100 units in 1 s make 25 after 0.25 s; a frame moves 1 unit, so 1.5 allows one frame either
    // way.
    EXPECT_NEAR(x(), 25.0f, 1.5f);
    EXPECT_FLOAT_EQ(label->node().xform().localPosition().z, -1.0f) << "drawn in front, whatever was asked";
    EXPECT_FLOAT_EQ(label->alpha(), 0.8f);
    // A second scroll while one runs is ignored.
    scroll->StartScrolling("+99", {0, 0, 0}, {0, 500, 0}, 1.0f, 0.5f, false);
    seconds(0.5f);
    EXPECT_EQ(label->text, "+10");
    EXPECT_NEAR(x(), 75.0f, 1.5f);
    EXPECT_NEAR(label->alpha(), 0.4f, 0.05f) << "half way through its fade";
    seconds(0.3f);
    EXPECT_FALSE(label->node().isActiveSelf());
    EXPECT_FALSE(scroll->isScrolling());
    // Done without destroying: the next scroll starts from the label's own colour.
    scroll->StartScrolling("+3", {0, 0, 0}, {10, 0, 0}, 0.5f, 0.1f, false);
    seconds(0.1f);
    EXPECT_FLOAT_EQ(label->alpha(), 0.8f);
}

TEST_F(ScrollingTextLabelTest, BadDurationsAndInterruptedSelfDestroyingScrolls) {
    {
        testkit::LogCapture log;
        scroll->StartScrolling("+1", {}, {0, 40, 0}, 0.0f, 0.5f, true);
        EXPECT_TRUE(log.has(eng::LogLevel::Error, "Duration must be > 0"));
    }
    // Reads false once the node is destroyed, when the raw holder pointer would dangle.
    const eng::Ref<eng::Node> kept(holder);
    seconds(0.1f);
    EXPECT_FALSE(label->node().isActiveSelf());
    ASSERT_TRUE(kept);

    scroll->StartScrolling("+2", {}, {0, 40, 0}, 1.0f, 0.5f, true);
    seconds(0.3f);
    // Deactivated half way: the scroll ends, and the next activation destroys the label's object.
    holder->activate(false);
    seconds(0.1f);
    ASSERT_TRUE(kept);
    holder->activate(true);
    seconds(0.1f);
    EXPECT_FALSE(kept);
}
