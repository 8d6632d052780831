/*
 * Checks a countdown label, its clock picture and the sweep that animates it. Two time sources are
 * at work: the countdown follows the wall clock, which the tests hold fixed and move by hand,
 * while the sweep advances with the frames. seconds() moves both together. The fixture builds the
 * node tree before each test and clears its global overrides afterwards.
 */
#include "ui/framework/widgets/TimerHelper.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/text/MiscExtensions.h"

namespace {

using Tovrik::TimeSpan;
using Tovrik::Common::Extensions::MiscExtensions;
using UI::Generic::TimerHelper;
using UI::Generic::TimeSpinner;

// Timer holds Row, Row holds Clock and Text side by side, and Clock holds Hand, which carries both
// the animated sprite and the spinner.
class TimerTest : public widgettest::WidgetFixture {
  protected:
    TimerTest() {
        eng::WallClock::setNowUtcMs(1'700'000'000'000);
        MiscExtensions::timeUnitWord = [](MiscExtensions::TimeUnit u) {
            switch (u) {
                case MiscExtensions::TimeUnit::Day:
                    return std::string("d");
                case MiscExtensions::TimeUnit::Hours:
                    return std::string("h");
                case MiscExtensions::TimeUnit::Minutes:
                    return std::string("m");
                case MiscExtensions::TimeUnit::Seconds:
                    return std::string("s");
            }
            return std::string();
        };
        eng::Node& n = make("Timer");
        timer = &n.add<TimerHelper>();
        eng::Node& row = make("Row", &n);
        layout = &row.add<UI::Generic::Layout::HorizontalLayout>();
        layout->autosizeWidgetMargin = 20;
        eng::Node& clock = make("Clock", &row);
        clock.add<ui::Widget>().setSize(20, 20);
        timer->_clockFrame = &clock.add<ui::Sprite>();
        eng::Node& hand = make("Hand", &clock);
        timer->_animatedClock = &hand.add<ui::Sprite>();
        spinner = &hand.add<TimeSpinner>();
        timer->_timerTime = &make("Text", &row).add<ui::Label>();
        timer->_timerLayout = layout;
    }
    // Both settings are global and would outlast the test; the word hook is left giving empty
    // words.
    ~TimerTest() override {
        eng::WallClock::clearOverride();
        MiscExtensions::timeUnitWord = [](MiscExtensions::TimeUnit) { return std::string(); };
    }
    // Advances the wall clock with the frames, one second each.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so that the frame already sees the new time.
            eng::WallClock::advanceMs(1000);
            frame(1.0);
        }
    }
    const std::string& text() const { return timer->_timerTime->text; }

    TimerHelper* timer = nullptr;
    UI::Generic::Layout::HorizontalLayout* layout = nullptr;
    TimeSpinner* spinner = nullptr;
};

TEST_F(TimerTest, ShortForms) {
    struct Case {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan::FromHours(26), "1d 2h"}, {TimeSpan::FromParts(0, 0, 59, 59), "59m 59s"},
        {TimeSpan::FromHours(1), "1h 0m"},  {TimeSpan::FromSeconds(90), "1m 30s"},
        {TimeSpan::FromSeconds(45), "45s"}, {TimeSpan::FromSeconds(0), "0s"},
    };
    // The two largest units are shown, and the lower one stays even at zero: 26 hours give 1d 2h,
    // one hour gives 1h 0m. Below a minute only seconds remain. The text is right straight after
    // the start, without a frame.
    for (const Case& c : cases) {
        timer->StartTimer(c.span);
        EXPECT_EQ(text(), c.text);
    }
}

TEST_F(TimerTest, CountsDownAndRaisesTheEndEverySecondUntilStopped) {
    int ended = 0;
    timer->onTimerEnded.subscribe([&] { ++ended; });
    timer->StartTimer(TimeSpan::FromSeconds(90));
    EXPECT_EQ(text(), "1m 30s");
    seconds(30);
    EXPECT_EQ(text(), "1m 0s");
    // 100 seconds have now passed on a 90-second timer: the text stops at 0s instead of going
    // negative.
    seconds(70);
    EXPECT_EQ(text(), "0s");
    EXPECT_GE(ended, 1);
    EXPECT_FLOAT_EQ(timer->_animatedClock->fillAmount, 0.66f);
    const int first = ended;
    seconds(3);
    EXPECT_GT(ended, first) << "the running refresh raises the end again";
    timer->StopTimer();
    const int stopped = ended;
    seconds(3);
    EXPECT_EQ(ended, stopped) << "a stopped timer raises nothing";
}

TEST_F(TimerTest, KeepsCountingWhileHiddenAndStopsToARestingClock) {
    timer->StartTimer(TimeSpan::FromSeconds(100));
    timer->node().activate(false);
    // Ten seconds pass on the wall clock but three in frames: 100 - 10 leaves 1m 30s, so the
    // frames count for nothing, and activation itself brings the text up to date.
    eng::WallClock::advanceMs(10'000);
    frames(3, 1.0);
    timer->node().activate(true);
    EXPECT_EQ(text(), "1m 30s");
    timer->StopTimer();
    EXPECT_FALSE(timer->isRunning());
    EXPECT_FLOAT_EQ(timer->_animatedClock->fillAmount, 0.66f);
    EXPECT_FALSE(timer->_animatedClock->invert);
    EXPECT_FALSE(spinner->isRunning());
    timer->SetAlignment(UI::Generic::Layout::HorizontalAlignment::Right);
    EXPECT_FLOAT_EQ(layout->node().xform().localPosition().x, -10);
}

TEST_F(TimerTest, TheSweepTakesEightSeconds) {
    spinner->Animate(true);
    ASSERT_TRUE(spinner->isRunning());
    ui::Sprite& hand = *timer->_animatedClock;
    frames(31);  // half a second: the first step's ease is done
    EXPECT_TRUE(hand.invert);
    EXPECT_NEAR(hand.fillAmount, 0.24f, 0.01f);
    // Each subtraction turns a total since the start into the frames still to run. The fifth step
    // covers 4 to 5 s, the eighth 7 to 8 s.
    frames(270 - 31);  // 4.5 s: four one-second steps done, the fifth (Twelve) under way
    EXPECT_EQ(spinner->currentState(), TimeSpinner::SpinState::Twelve);
    EXPECT_FALSE(hand.invert);
    EXPECT_NEAR(hand.fillAmount, 0.76f, 0.01f);
    frames(468 - 270);  // 7.8 s: the last step has emptied the circle
    EXPECT_EQ(spinner->currentState(), TimeSpinner::SpinState::TwentyOne);
    EXPECT_NEAR(hand.fillAmount, 0.0f, 0.01f);
    frames(510 - 468);  // 8.5 s: round again
    EXPECT_EQ(spinner->currentState(), TimeSpinner::SpinState::Zero);
}

// A sweep whose flag is cleared in place (not through Animate) ends a frame after its step.
TEST_F(TimerTest, ASweepFoundClearedEndsAFrameLater) {
    spinner->Animate(true);
    spinner->_animate = false;
    int frame = 0;
    // The limit of 120 frames is two seconds for a one-second step, so a sweep stuck in Zero fails
    // the assertion below instead of looping for ever. The local frame hides the fixture's method
    // of that name, hence frames(1).
    while (spinner->currentState() == TimeSpinner::SpinState::Zero && frame < 120) {
        frames(1);
        ++frame;
    }
    ASSERT_EQ(spinner->currentState(), TimeSpinner::SpinState::Three);
    EXPECT_TRUE(spinner->isRunning());
    frames(1);
    EXPECT_FALSE(spinner->isRunning());
}

// Without a layout the alignment still sets the pivot of the timer's own widget and refreshes it.
TEST_F(TimerTest, TheAlignmentWithoutALayoutSetsThePivot) {
    auto& widget = timer->node().add<ui::Widget>();
    timer->_timerLayout = nullptr;
    timer->SetAlignment(UI::Generic::Layout::HorizontalAlignment::Left);
    EXPECT_EQ(widget.pivot, ui::Pivot::Left);
    // No countdown was started here: the refresh writes the text for no time left.
    EXPECT_EQ(text(), "0s");
}

}  // namespace
