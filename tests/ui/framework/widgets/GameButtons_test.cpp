/*
 * Checks the senders that turn pointer events into actions, the button that starts a run, the
 * two-sprite operation button and the badge that follows a count. Small subclasses stand in where
 * a class needs overrides: one records what was sent, the other supplies a count. Several tests
 * read or set the static name of the top screen, which decides what the badge follows and shows
 * what a button opened.
 */
#include "ui/framework/widgets/GameButtons.h"

#include <gtest/gtest.h>

#include "../../../run/control/RunFixture.h"
#include "WidgetFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Records calls in order. The two overloads leave different words, so a plain send can be told
// from a press or a release.
class CountingSender : public UIButtonSender {
  public:
    void Send() override { sent.push_back("send"); }
    void Send(bool pressed) override { sent.push_back(pressed ? "press" : "release"); }
    std::vector<std::string> sent;
};

// A badge over a count the test sets.
class TestBadge : public NewContentBadge {
  public:
    int count = 0;

  protected:
    int Count() const override { return count; }
    const char* OwnScreen() const override { return "AwardsScreen"; }
};

// The top screen name is static, so it is cleared on both sides of a test; otherwise a screen
// opened by one would be seen by the next.
class GameButtonsTest : public widgettest::WidgetFixture {
  protected:
    GameButtonsTest() { UIScreenController::topScreenName.clear(); }
    ~GameButtonsTest() override { UIScreenController::topScreenName.clear(); }
};

// The whole recorded list is compared, so an extra send from another event fails too. OnPress
// reports both edges, press and then release, while OnRelease sends nothing.
TEST_F(GameButtonsTest, SendersPassOnlyTheirTrigger) {
    using T = UIButtonSender::Trigger;
    const struct {
        T trigger;
        std::vector<std::string> sent;
    } cases[] = {
        {T::OnClick, {"send"}},    {T::OnMouseOver, {"send"}},
        {T::OnMouseOut, {"send"}}, {T::OnPress, {"press", "release"}},
        {T::OnRelease, {}},
    };
    for (const auto& c : cases) {
        // A new sender per case starts with an empty list.
        auto& s = make("Sender").add<CountingSender>();
        s.trigger = c.trigger;
        // Enter, press, release, click, leave: what a tap with the pointer does.
        s.onHover(true);
        s.onPress(true);
        s.onPress(false);
        s.onClick();
        s.onHover(false);
        EXPECT_EQ(s.sent, c.sent) << static_cast<int>(c.trigger);
    }
}

TEST_F(GameButtonsTest, GameButtonWithoutARunShowsTheGameOverScreen) {
    auto& b = make("Play").add<UIButtonGame>();
    b.Send();  // not set: nothing
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "");
    b.messageType = UIButtonGame::GameMessage::StartNewRun;
    // With no run in the world, a request to start one ends on the game over screen.
    b.Send();
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "GameoverUI");
}

// The start button starts a normal run whenever it is tapped, also at the menu's first frame, before
// the run controller's menu stage has run.
TEST(GameButtonStart, StartsANormalRunAtOnce) {
    RunWorld w;
    w.bootGame();
    // Confirms the starting condition: the menu stage has not been entered, so the tap below
    // cannot depend on it.
    ASSERT_FALSE(w.game->IsInTopMenu.Value());
    auto& b = w.add<UIButtonGame>();
    b.messageType = UIButtonGame::GameMessage::StartNewRun;
    b.Send();
    EXPECT_TRUE(w.game->IsInGame.Value());
    EXPECT_EQ(w.game->type_, GameType::Normal);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
}

TEST_F(GameButtonsTest, OperationButtonsColourBothSpritesByState) {
    auto& op = make("Op").add<ButtonOperation>();
    op.spriteBG1 = &make("A").add<ui::Sprite>();
    op.spriteBG2 = &make("B").add<ui::Sprite>();
    op.buttonEnable1 = eng::Color::green(), op.buttonEnable2 = eng::Color::blue();
    op.buttonDisable1 = eng::Color::gray(), op.buttonDisable2 = eng::Color::black();
    // The disabled pair comes first and the enabled pair second, so both sprites have to change
    // colour between the checks. The four colours differ, which would reveal a swapped sprite or
    // state.
    op.SetIsEnable(false);
    EXPECT_FALSE(op.IsEnable());
    EXPECT_FALSE(op.IsState());
    EXPECT_TRUE(op.spriteBG1->color.exactlyEquals(eng::Color::gray()));
    EXPECT_TRUE(op.spriteBG2->color.exactlyEquals(eng::Color::black()));
    op.SetIsEnable(true);
    EXPECT_TRUE(op.spriteBG1->color.exactlyEquals(eng::Color::green()));
    EXPECT_TRUE(op.spriteBG2->color.exactlyEquals(eng::Color::blue()));
}

// The badge follows its count while its screen is on top, stops once it has shown zero, and shows a
// later increase only after being enabled again.
TEST_F(GameButtonsTest, BadgesStopFollowingOnceTheyReachZero) {
    eng::Node& n = make("Badge");
    // The badge stays inactive until its icon, label, count and matching screen name are set,
    // because activation already shows the count, before a frame has run.
    n.activate(false);
    auto& badge = n.add<TestBadge>();
    badge.notificationIcon = &make("Icon", &n).add<ui::Sprite>();
    badge.notificationLabel = &make("Count", &n).add<ui::Label>();
    badge.count = 3;
    UIScreenController::topScreenName = "AwardsScreen";
    n.activate(true);
    EXPECT_EQ(badge.notificationLabel->text, "3");
    EXPECT_TRUE(badge.notificationIcon->enabled());
    badge.count = 2;
    frame();
    EXPECT_EQ(badge.notificationLabel->text, "2");
    // Reaching zero hides the icon and the label and ends the updates, so the 4 set next has no
    // effect on the following frame.
    badge.count = 0;
    frame();
    EXPECT_FALSE(badge.notificationIcon->enabled());
    EXPECT_FALSE(badge.notificationLabel->enabled());
    badge.count = 4;
    frame();
    EXPECT_FALSE(badge.notificationIcon->enabled());
    // Enabling the badge again reads the count afresh and shows 4. The flag for having reached
    // zero stays set through this.
    n.activate(false);
    n.activate(true);
    EXPECT_TRUE(badge.notificationIcon->enabled());
    EXPECT_EQ(badge.notificationLabel->text, "4");
    EXPECT_TRUE(badge.hasGoneToZero());
    // Off its own screen nothing follows.
    UIScreenController::topScreenName = "FrontUI";
    badge.count = 7;
    frame();
    EXPECT_EQ(badge.notificationLabel->text, "4");
}

}  // namespace
