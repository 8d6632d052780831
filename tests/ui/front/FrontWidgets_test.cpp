// The front screen's small widgets: the best score, the login box's wobble, the floating gift icon and
// the guide's function-help overlay.
#include <gtest/gtest.h>

#include "FrontFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tween.h"
#include "shop/offers/GiftManager.h"
#include "ui/front/FrontHighscoreLabel.h"
#include "ui/front/FunctionHelp.h"
#include "ui/front/UICimeliaIcon.h"

using fronttest::FrontTest;
using fronttest::Menus;

namespace {

// Four digits are a minimum width, not a cut: 7 gains three zeros, while 123456 keeps all six
// digits.
TEST(FrontHighscoreLabel, WritesAtLeastFourDigitsZeroPadded) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "0000"}, {7, "0007"}, {123456, "123456"}};
    for (const auto& [score, text] : cases) EXPECT_EQ(FrontHighscoreLabel::Format(score), text) << score;
}

TEST_F(FrontTest, TheMenusBestScoreFollowsTheProfileWhileItShows) {
    tutorialDone();
    // Set before the menus exist, so the first check below covers the text the label starts with,
    // and the later ones its updates.
    PlayerInfo::Instance().highestScore(7);
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(m.pumpUntil([&] { return front.buttonsHaveTweened; }));
    // Looks the label up again on each call, so every check reads the text as it stands at that
    // moment.
    const auto value = [&] { return m.find("BottomRight/Fly/BestScoreValue")->get<ui::Label>()->text; };
    EXPECT_EQ(value(), "0007");
    // No frame runs between this call and the check, so the label has to change within the setter
    // itself.
    PlayerInfo::Instance().highestScore(123456);
    EXPECT_EQ(value(), "123456");
    m.find("BottomRight/Fly/BestScoreValue")->activate(false);
    PlayerInfo::Instance().highestScore(200000);
    EXPECT_EQ(value(), "123456") << "a hidden label listens to nothing";
}

TEST_F(FrontTest, TheLoginBoxWobblesOnlyOnTheChannelsOfItsLoginBox) {
    const std::vector<std::pair<Corvala::Channel, bool>> cases = {{Corvala::Channel::CHANNEL_OP, true},
                                                                  {Corvala::Channel::CHANNEL_VV, true},
                                                                  {Corvala::Channel::CHANNEL_FREE, false}};
    // The cases share one fixture set-up, so each resets the neighbours and the profile itself.
    // Settings, channel, SIM flag and the login-box mark are all in place before the front screen
    // opens.
    for (const auto& [channel, wobbles] : cases) {
        SCOPED_TRACE(static_cast<int>(channel));
        fronttest::resetNeighbours();
        PlayerInfo::Reset();
        tutorialDone();
        // The channels' login box and the free build's mystery box share the button.
        OnlineSettings::SetForTests({{"LoginBox", "true"}, {"FreeMysteryBox", "true"}});
        Corvala::SetChannelForTests(channel);
        Globals::hasSIM = true;
        PlayerInfo::Instance().HasGetLoginBoxToday(false);
        Menus m(stub);
        m.openFront();
        // Required on all three channels, so a false result for CHANNEL_FREE means a box that
        // stands still, not a button that is missing.
        ASSERT_TRUE(m.shown("TopRight/LoginBoxButton"));
        // The rotation tween is present in every case. Its enabled state tells whether the box
        // wobbles, and the loop style matters just where it does.
        auto* box = m.find("TopRight/LoginBoxButton/Box")->get<ui::TweenRotation>();
        EXPECT_EQ(box->enabled(), wobbles);
        if (wobbles) {
            EXPECT_EQ(box->style, ui::TweenStyle::Loop);
        }
    }
}

// ---- the floating gift icon -------------------------------------------------------------------------

class FloatingIconTest : public FrontTest {
  protected:
    void SetUp() override {
        FrontTest::SetUp();
        eng::Application::setPlaying(true);
    }
    void TearDown() override {
        // The package is static and outlives the test. Without this reset, the test that expects
        // an icon without a package could find one left by an earlier test.
        UICimeliaIcon::data.reset();
        eng::Application::setPlaying(false);
        FrontTest::TearDown();
    }
    // An icon over a popup, as the celebration popup carries it.
    static UICimeliaIcon& makeIcon(Menus& m) {
        eng::Node& n = m.engine.world().create("FloatingGiftIcon");
        // Kept inactive until the caller activates it, because btn and clickName must be wired
        // before the icon first wakes. The caller sets the static package before that activation
        // too.
        n.activate(false);
        auto& sprite = n.add<ui::Sprite>();
        auto& icon = n.add<UICimeliaIcon>();
        icon.btn = &sprite;
        icon.clickName = &m.engine.world().create("Name", &n).add<ui::Label>();
        return icon;
    }
};

TEST_F(FloatingIconTest, WithoutAPackageTheIconHidesItselfAndAHighlightedOneTakesALargerArea) {
    Menus m(stub);
    UICimeliaIcon& none = makeIcon(m);
    none.node().activate(true);
    EXPECT_FALSE(none.node().isActiveSelf());

    // The flag decides the width of the tap area: floatheated 1 gives 300, 0 gives 102. Text and
    // width are checked right after activation with no frame in between, so the icon must fill
    // them in while it is being enabled.
    for (const auto& [heated, size] : std::vector<std::pair<int, int>>{{1, 300}, {0, 102}}) {
        CustomizationDataStruct d;
        d.floatTitle = "限时礼包";
        d.floatheated = heated;
        UICimeliaIcon::data = d;
        UICimeliaIcon& icon = makeIcon(m);
        icon.node().activate(true);
        ASSERT_TRUE(icon.node().isActiveSelf());
        EXPECT_EQ(icon.clickName->text, "限时礼包");
        EXPECT_EQ(icon.btn->width, size);
    }
}

TEST_F(FloatingIconTest, TheIconBouncesOffTheEdgesOfItsBox) {
    // A default package is enough here: the icon needs one to stay visible, and its contents play
    // no part in the movement.
    UICimeliaIcon::data = CustomizationDataStruct{};
    Menus m(stub);
    UICimeliaIcon& icon = makeIcon(m);
    icon.node().activate(true);
    m.frames(1);
    // Both directions must stand at 2 first, so that a later sign change can come from nothing but
    // an edge.
    ASSERT_EQ(icon.runNormal.x, 2.0f);
    ASSERT_EQ(icon.runNormal.y, 2.0f);
    // Past the right edge it turns back on the next frame; past the bottom its vertical direction turns.
    icon.node().xform().setLocalPosition({131, 0, 0});
    // At x = 131 the horizontal direction goes from 2 to -2 while the vertical one stays at 2: the
    // axes turn independently.
    m.frames(1);
    EXPECT_EQ(icon.runNormal.x, -2.0f);
    EXPECT_EQ(icon.runNormal.y, 2.0f);
    icon.node().xform().setLocalPosition({0, -201, 0});
    // The icon must be heading down for the bottom edge to turn it. Left at 2, the vertical
    // direction would already equal the expected value and the check would pass without a bounce.
    icon.runNormal.y = -2.0f;
    m.frames(1);
    EXPECT_EQ(icon.runNormal.y, 2.0f);
}

TEST_F(FloatingIconTest, ATapClosesThePopupAndOpensTheFloatingOfferTwoFramesLater) {
    UICimeliaIcon::data = CustomizationDataStruct{};
    int offers = 0;
    CustomizationDataStruct floating;
    floating.floatPackage = 1;
    floating.floatArea = 1;
    floating.activityEndTime = Tovrik::DateTime::MaxValue();
    // The always-true condition lets the trigger through, and its action counts instead of opening
    // anything, so offers tells how often the floating offer was shown.
    GiftManager::screenUITriggerlist = {
        std::make_shared<GiftTrigger>(std::make_shared<const CustomizationDataStruct>(floating),
                                      std::make_unique<GiftCond_AlwaysTrue>(nullptr),
                                      GiftShowAction{"floating", [&] { ++offers; }}, 0.0f, true)};
    Menus m(stub);
    m.openFront();
    // Gives the tap a popup to close; the queue is checked to be empty one frame after it.
    UIScreenController::QueuePopup("SettingsPopup");
    m.frames(1);
    UICimeliaIcon& icon = makeIcon(m);
    icon.node().activate(true);
    icon.OnButtonClick();
    m.frames(1);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
    EXPECT_EQ(offers, 0);
    // One frame after the tap the offer is still closed. Three more frames leave room for the
    // delay, and the count of 1 also shows that it does not open again on each further frame.
    m.frames(3);
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(icon.node().isActiveSelf());
}

// ---- the function-help overlay ----------------------------------------------------------------------

TEST_F(FrontTest, TheFunctionHelpPointsAtACopyOfItsTargetAndATapOnTheCopyRunsTheGuide) {
    Menus m(stub);
    FunctionHelp* help = FunctionHelp::Instance();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(FunctionHelp::Instance(), help) << "one overlay for the app run";
    eng::Node& root = m.engine.world().create("GuideRoot");
    eng::Node& target = m.engine.world().create("HolidayButton", &root);
    target.xform().setLocalPosition({100, 50, 0});
    auto& widget = target.add<ui::Sprite>();
    // These numbers feed the position checks below: the centre is at y = 50 and half of the height
    // of 40 is 20, so the hand belongs at y = 30 and the tip label at 30 + 42 = 72.
    widget.setSize(120, 40);
    // The copy is tapped through its own button, so the target needs one to be copied.
    target.add<ui::Button>();
    int guided = 0;

    struct Case {
        const char* name;
        ui::Widget* target;
        std::string tips;
    };
    // All cases go through the same overlay, so each one also shows that the previous tap left
    // nothing behind, such as a hand or a copy.
    for (const Case& c : std::vector<Case>{{"a target with a tip", &widget, "点这里"},
                                           {"a target without a tip", &widget, ""},
                                           {"no target", nullptr, "看这里"}}) {
        SCOPED_TRACE(c.name);
        help->Show(root, c.target, c.tips, [&] { ++guided; });
        m.frames(1);
        EXPECT_TRUE(help->node().isActiveSelf());
        EXPECT_EQ(help->_labelTips->enabled(), !c.tips.empty());
        EXPECT_EQ(help->_tranShou->isActiveSelf(), c.target != nullptr);
        if (!c.target) {
            EXPECT_EQ(help->clone(), nullptr);
            EXPECT_TRUE(help->_buttonBG->enabled()) << "the background takes the tap";
            // Stands for the tap on the background. The position checks are skipped because there
            // is no hand or copy to measure.
            help->OnClick();
            continue;
        }
        ASSERT_NE(help->clone(), nullptr);
        EXPECT_FALSE(help->_buttonBG->enabled()) << "the copy takes the tap";
        const eng::Vec3 hand = help->_tranShou->xform().localPosition();
        EXPECT_NEAR(hand.x, 100, 0.01);
        EXPECT_NEAR(hand.y, 50 - 20, 0.01) << "half the target's height below its centre";
        EXPECT_NEAR(help->_labelTips->node().xform().localPosition().y, hand.y + 42, 0.01);
        const int before = guided;
        help->clone()->get<ui::Button>()->onClick();
        EXPECT_EQ(guided, before + 1);
        EXPECT_FALSE(help->node().isActiveSelf());
        // The overlay is already off right after the tap, but the copy is expected to be gone only
        // once a frame has run.
        m.frames(1);
        EXPECT_EQ(help->clone(), nullptr);
    }
    // Two taps on copies and one on the background.
    EXPECT_EQ(guided, 3);
    help->Show(root, &widget, "", [&] { ++guided; });
    help->Hide();
    m.frames(1);
    EXPECT_FALSE(help->node().isActiveSelf());
    EXPECT_EQ(help->clone(), nullptr);
    EXPECT_EQ(guided, 3) << "hiding runs no guide";
}

// The holiday-mission guide's hand points at its button once the intro has flown in, goes with the
// front screen when another screen covers it and comes back with it.
TEST_F(FrontTest, TheHolidayGuidePointsAtItsButtonOverTheFrontScreen) {
    tutorialDone();
    testkit::OpenHolidayCalendar(false);
    // This flag is what separates this test from the next one, which opens the same calendar
    // without it and expects no hand.
    HolidayMissionManager::Instance().HasGuideStart = true;
    Menus m(stub);
    FrontScreen& front = m.openFront();
    // Existing() may give null, so that is tested first. An overlay that is active but holds no
    // copy does not count as pointing.
    const auto pointing = [] {
        const FunctionHelp* help = FunctionHelp::Existing();
        return help && help->node().isActiveInTree() && help->clone() != nullptr;
    };
    EXPECT_FALSE(pointing()) << "not while the intro flies in";
    ASSERT_TRUE(m.pumpUntil([&] { return front.buttonsHaveTweened; }));
    ASSERT_TRUE(pointing());
    // A result of 0 from rfind with start 0 is a prefix test: the copy's name must begin with the
    // button's name and may carry a suffix.
    EXPECT_EQ(FunctionHelp::Existing()->clone()->name().rfind(front.m_HolidayMission->name(), 0), 0u);
    UIScreenController::PushScreen("CharacterScreen");
    m.frames(2);
    EXPECT_FALSE(pointing());
    // The intro is not waited for again: two frames after the front screen returns, the hand must
    // be back.
    UIScreenController::PushScreen("FrontUI");
    m.frames(2);
    EXPECT_TRUE(pointing());
}

TEST_F(FrontTest, WithoutTheHolidayGuideNoHandPoints) {
    tutorialDone();
    testkit::OpenHolidayCalendar(false);
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(m.pumpUntil([&] { return front.buttonsHaveTweened; }));
    UIScreenController::PushScreen("CharacterScreen");
    m.frames(2);
    UIScreenController::PushScreen("FrontUI");
    m.frames(2);
    const FunctionHelp* help = FunctionHelp::Existing();
    // Holds both when no overlay was ever made and when one exists but is inactive.
    EXPECT_FALSE(help && help->node().isActiveInTree());
}

}  // namespace
