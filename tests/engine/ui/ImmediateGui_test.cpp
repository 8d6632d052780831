// The immediate-mode layer in a headless world: controls laid out top to bottom as the script draws
// them, one press answered by the first button under it, and the pass painted into the frame's list.
#include "engine/ui/ImmediateGui.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace {

class DrawnByHand : public eng::GuiScript {
  public:
    std::function<void(eng::ImmediateGui&)> draw;
    void onGUI(eng::ImmediateGui& gui) override {
        if (draw) draw(gui);
    }
};

class ImmediateGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Input::reset();
        eng::Screen::setSize(400, 800);
    }
    void TearDown() override {
        eng::Input::reset();
        eng::Screen::resetForTests();
    }
    // A press at (x, y) from the top-left, made current as the frame's input phase would.
    void press(float x, float y) {
        eng::Input::queueTouch(0, {x, 800.0f - y}, eng::TouchPhase::Began);
        eng::Input::advanceFrame();
    }
    eng::Engine engine;
};

TEST_F(ImmediateGuiTest, LaysControlsOutDownwardsAndGivesAPressToTheFirstButtonUnderIt) {
    auto& script = engine.world().create("menu").add<DrawnByHand>();
    int first = 0, second = 0, overlapping = 0;
    script.draw = [&](eng::ImmediateGui& gui) {
        gui.Label("Title", 100);
        if (gui.Button("First", 200, 100)) ++first;
        if (gui.Button("Second", 200, 100)) ++second;
        // a fixed button over the second one: the press is the second's, taken before
        if (gui.Button(eng::Rect{0, 150, 400, 100}, "Over")) ++overlapping;
    };
    eng::ImmediateGui& gui = eng::ImmediateGui::Of(engine.world());
    EXPECT_EQ(&gui, &eng::ImmediateGui::Of(engine.world())) << "one layer per world";
    gui.runPass();
    const auto* title = gui.find("Title");
    const auto* one = gui.find("First");
    const auto* two = gui.find("Second");
    ASSERT_TRUE(title && one && two);
    EXPECT_EQ(one->rect.y, title->rect.y + title->rect.height);
    EXPECT_EQ(two->rect.y, one->rect.y + 100);
    EXPECT_EQ(one->rect.width, 200);
    EXPECT_EQ(one->rect.height, 100);
    EXPECT_EQ(first + second + overlapping, 0) << "no press, nothing pressed";

    press(10, two->rect.y + 10);
    gui.runPass();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first + overlapping, 0);
    gui.runPass();  // the same frame's press is not answered twice
    EXPECT_EQ(second, 1);

    // Painted over everything, scaled from the screen to the list's target.
    eng::DrawList list;
    list.targetWidth = 200;
    list.targetHeight = 400;
    gui.paint2D(list);
    bool sawSecond = false;
    for (const auto& item : list.items2D)
        if (item.kind == eng::Item2D::Kind::Text && item.text == "Second") {
            sawSecond = true;
            EXPECT_GE(item.rect.y, two->rect.y / 2);
            EXPECT_LT(item.rect.y, (two->rect.y + two->rect.height) / 2);
        }
    EXPECT_TRUE(sawSecond);
    const eng::DrawList built = eng::DrawList::build(engine.world(), 200, 400);
    EXPECT_FALSE(built.items2D.empty()) << "the frame's own list carries the controls";

    // A disabled script draws nothing.
    script.setEnabled(false);
    gui.runPass();
    EXPECT_TRUE(gui.controls().empty());
}

}  // namespace
