/*
 * Tests the top bar in two forms: one assembled by hand from bare nodes, and the shipped one that
 * the screen controller makes from its layout. The first form covers the arithmetic of Init, the
 * alignment of nested groups, the counters that follow the profile, the slide and the mail dot.
 * The second covers what depends on the real layout, namely the hoverboard hint and the colours of
 * the buttons. The bar reads shared state such as the profile, the globals and the mail manager,
 * and its slide advances only while the engine runs frames.
 */
#include "ui/framework/TopBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "NoticeFixture.h"
#include "ShippedStrings.h"
#include "data/store/Globals.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/mail/MailManager.h"
#include "testkit/MenuScene.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/front/GuidelineButton.h"

using noticetest::NoticeFixture;
using UI::Generic::Layout::HorizontalLayout;

namespace {

// Builds a bar that has only the parts these tests need: three group layouts and two counter
// labels.
class TopBarTest : public NoticeFixture {
  protected:
    // Init comes last because it places the groups, so their layouts have to be linked by then.
    // The payload is the size of the bar's container, width first.
    TopBar& makeBar(TopBar::TopBarPayload payload) {
        engine.runFrame(0.02);
        eng::Node& n = engine.world().create("TopBar", &controller->node());
        n.add<ui::Widget>();
        TopBar& bar = n.add<TopBar>();
        // The addresses of the three layout members are paired with node names, so one loop can
        // create each group and store its layout in the bar.
        for (auto [layout, name] : {std::pair{&bar._leftLayout, "Left"},
                                    {&bar._rightLayout, "Right"},
                                    {&bar._centerLayout, "Center"}}) {
            eng::Node& group = engine.world().create(name, &n);
            *layout = &group.add<HorizontalLayout>();
        }
        bar._coinsLabel = &engine.world().create("Coins", &bar._rightLayout->node()).add<ui::Label>();
        bar._scoreLabel = &engine.world().create("Score", &bar._leftLayout->node()).add<ui::Label>();
        bar.Init(payload);
        return bar;
    }
    float x(UI::Generic::Layout::Layout* l) const { return l->node().xform().localPosition().x; }
};

// Worked through for 320 by 26: the hidden position is 26 + 20 = 46, the offset is -(26 + 2) = -28
// and the side groups stand 5 inside the edges, at 320 / 2 - 5 = 155 on either side. A width of
// 321 gives 155 as well, because the half is a whole number.
TEST_F(TopBarTest, InitHidesTheBarAboveItsContainerAndSpreadsTheGroups) {
    struct Case {
        int width, height;
        float hidden;
        int offset;
        float left, right;
    };
    for (const Case& c : {Case{320, 26, 46, -28, -155, 155}, Case{321, 26, 46, -28, -155, 155},
                          Case{1280, 56, 76, -58, -635, 635}}) {
        TopBar& bar = makeBar({c.width, c.height});
        EXPECT_FLOAT_EQ(bar.hiddenPosition(), c.hidden) << c.width;
        EXPECT_FLOAT_EQ(bar.node().xform().localPosition().y, c.hidden) << "created hidden";
        EXPECT_EQ(TopBar::GetTopBarOffset(), c.offset);
        EXPECT_FLOAT_EQ(x(bar._leftLayout), c.left) << c.width;
        EXPECT_FLOAT_EQ(x(bar._rightLayout), c.right) << c.width;
        // The bar is removed at once, so the next case does not start with two bars under the
        // controller.
        engine.world().destroyNow(bar.node());
    }
}

// Layouts nested in a group are aligned deepest first, so one alignment after a size change places
// every level: an outer layout aligned before an inner one would line up the inner one's old size,
// and the next alignment would move things again.
TEST_F(TopBarTest, OneAlignmentPlacesNestedLayoutsAfterASizeChange) {
    TopBar& bar = makeBar({});
    // Makes a group that takes its own width from its children plus a margin, so a change deep
    // inside has to travel outwards through every level.
    auto nest = [&](eng::Node& parent, const char* name) -> eng::Node& {
        eng::Node& n = engine.world().create(name, &parent);
        n.add<ui::Widget>();
        auto& layout = n.add<HorizontalLayout>();
        layout.autosizeWidget = true;
        layout.autosizeWidgetMargin = 20;
        layout.adjustWidgetPosition = false;
        layout.padding = 5;
        return n;
    };
    auto boxIn = [&](eng::Node& parent, const char* name, int w) -> ui::Widget& {
        ui::Widget& wd = engine.world().create(name, &parent).add<ui::Widget>();
        wd.setSize(w, 10);
        return wd;
    };
    // The tree is Outer with Inner and Beside in it, and Inner with Grows and Stays. Resizing
    // Grows changes Inner, then Outer, and with them the places of the neighbours.
    eng::Node& outer = nest(bar._rightLayout->node(), "Outer");
    eng::Node& inner = nest(outer, "Inner");
    ui::Widget& grows = boxIn(inner, "Grows", 40);
    boxIn(inner, "Stays", 20);
    boxIn(outer, "Beside", 30);
    // Takes x and width of the outer group, the inner group and the growing box as six numbers, so
    // two alignments can be compared in one step.
    auto placed = [&] {
        std::vector<float> out;
        for (const eng::Node* n : {&outer, &inner, &grows.node()}) {
            out.push_back(n->xform().localPosition().x);
            out.push_back(static_cast<float>(n->get<ui::Widget>()->width));
        }
        return out;
    };
    bar.Align();
    const auto before = placed();
    // With no size changed, a repeated alignment must not move anything. The loop below relies on
    // this when it aligns twice and expects equal results.
    bar.Align();
    EXPECT_EQ(placed(), before);
    // The widths grow, shrink and grow again, and none of them is the starting 40, so each result
    // has to differ from the first one. That check would catch an alignment that does nothing and
    // would otherwise look stable.
    for (int width : {100, 10, 60}) {
        grows.setSize(width, 10);
        bar.Align();
        const auto once = placed();
        EXPECT_NE(once, before) << width;
        bar.Align();
        EXPECT_EQ(placed(), once) << width;
    }
}

TEST_F(TopBarTest, CountersFollowTheProfileInShortFormUnlessLocked) {
    TopBar& bar = makeBar({});
    PlayerInfo& p = PlayerInfo::Instance();
    // Chinese shortens by ten thousand and by a hundred million, English by thousand and million,
    // each to one decimal with a trailing zero dropped: 12345 is 1.2万 or 12.3K, and 2000 is 2K.
    // The unit is chosen before rounding, so 99999999 in Chinese becomes 10000万 and does not move
    // up to 亿.
    const struct {
        const char* language;
        int coins;
        const char* text;
    } formats[] = {{"chinese", 9999, "9999"},        {"chinese", 12345, "1.2万"},
                   {"chinese", 99999999, "10000万"}, {"chinese", 150000000, "1.5亿"},
                   {"english", 999, "999"},          {"english", 12345, "12.3K"},
                   {"english", 2000, "2K"},          {"english", 99999999, "100M"},
                   {"english", 1500000, "1.5M"},     {"chinese", 0, "0"}};
    for (const auto& c : formats) {
        const ShippedStringsIn texts(c.language);
        // Setting a different amount first makes the next line a real change, so the label is
        // written again in the current language even if the balance already had that value.
        p.amountOfCoins(c.coins + 1);
        p.amountOfCoins(c.coins);
        EXPECT_EQ(bar._coinsLabel->text, c.text) << c.language << " " << c.coins;
    }
    bar.SetCoinsLock(true);
    p.amountOfCoins(500);
    EXPECT_EQ(bar._coinsLabel->text, "0") << "a locked counter keeps the screen's own value";
    // The lock only stops the profile from writing to the label; the screen may still set it. The
    // balance stays at 500 meanwhile, and unlocking brings that back in place of 123.
    bar.SetCoins(123, false);
    EXPECT_EQ(bar._coinsLabel->text, "123");
    bar.SetCoinsLock(false);
    EXPECT_EQ(bar._coinsLabel->text, "500") << "unlocking shows the balance at once";
}

TEST_F(TopBarTest, SlidesOnRealTimeAndIgnoresTapsWhileMoving) {
    TopBar& bar = makeBar({});
    // A time scale of zero stands for a paused game. The slide still has to advance, so it must
    // run on real time.
    eng::Time::setTimeScale(0.0f);
    bar.ShowTopBar(true);
    engine.runFrame(0.1);
    EXPECT_FALSE(bar.interactionAllowed());
    bar.CoinboxClicked();
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty()) << "a tap while the bar slides does nothing";
    // Together with the first frame this makes 0.3 s, which is past the 0.25 s of a full slide.
    // The factor is 0 when the bar is fully shown.
    engine.runFrame(0.1);
    engine.runFrame(0.1);
    EXPECT_FLOAT_EQ(bar.currentFactor(), 0.0f) << "a full slide takes 0.25 s, paused or not";
    EXPECT_FLOAT_EQ(bar.node().xform().localPosition().y, TopBar::SHOWN_POSITION);
    engine.runFrame(0.02);
    bar.CoinboxClicked();
    bar.CoinboxClicked();
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"CoinsUI_quick"})
        << "a second tap on an open popup's button does nothing";
}

TEST_F(TopBarTest, TheSettingsDotShowsForNewMailEvenWithAPhoneBound) {
    TopBar& bar = makeBar({});
    bar.m_settingsRed = &engine.world().create("Red", &bar.node()).add<ui::Sprite>();
    Globals::hasSIM = true;
    // The reply is built by hand and passed straight to the callback, so no request is sent. It
    // holds one mail that has not been read yet.
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = MailManager::kSuccessCode;
    reply.jsonData = MyJsonData::Parse(R"({"code":200,"data":{"list":[{"id":"m1","title":"hi"}]}})");
    MailManager::Instance().OnRequestMailDataCallback(reply);
    bar.UpdateSettingRed();
    EXPECT_TRUE(bar.m_settingsRed->node().isActiveSelf());
    MailManager::Instance().ChangeState("m1", MailState::MarkRead);
    // The dot is brought up to date by this call, so it is repeated after the mail's state has
    // changed.
    bar.UpdateSettingRed();
    EXPECT_FALSE(bar.m_settingsRed->node().isActiveSelf());
    // The mail manager and the SIM flag are shared with other tests and have to be put back.
    MailManager::ResetForTests();
    Globals::hasSIM = false;
}

}  // namespace

namespace {

// The shipped bar, made by the controller of the shipped menu scene from its layout.
class ShippedTopBar : public ProfileTest {
  protected:
    // The layout's path is set before any test asks for topBar(), because the controller makes the
    // bar from it.
    void SetUp() override {
        ProfileTest::SetUp();
        controller = &testkit::MakeShippedMenuScene(engine);
        controller->_topBarPrefab = "Prefabs/UI/TopBar";
    }
    void TearDown() override {
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    eng::Engine engine;
    UIScreenController* controller = nullptr;
};

// The hoverboard hint shows while the introduction is due; tapping the hoverboards opens the
// introduction, and the hint goes with the next change of screen without a popup.
TEST_F(ShippedTopBar, TheHoverboardHintShowsWhileTheIntroductionIsDue) {
    auto& prompts = PlayerInfo::Instance().Prompts();
    // The flags are set before the bar is first asked for, so the hint is already right when the
    // bar appears.
    prompts.shouldShowHoverboardPopup(true);
    prompts.hasShownHoverboardPopup(false);
    TopBar* bar = controller->topBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->_hoverboardTutorial, nullptr);
    eng::Node& hint = bar->_hoverboardTutorial->node();
    EXPECT_TRUE(hint.isActiveSelf());
    // Twenty frames of 0.05 s make one second, well beyond the slide. A tap before its end would
    // be ignored and no popup would open.
    for (int i = 0; i < 20; ++i) engine.runFrame(0.05);  // slid in
    bar->RovuriredizClicked();
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "TutorialRovuriredizPopup");
    EXPECT_TRUE(hint.isActiveSelf()) << "re-evaluated on a change of screen only";
    // The popup is closed before the screen changes, because the hint is looked at again on that
    // change and goes when no popup is open.
    UIScreenController::CloseAllPopup();
    UIScreenController::PushScreen("FrontUI");
    EXPECT_FALSE(hint.isActiveSelf());
}

// Each counter button takes the colour scheme's rock-to-iron gradient and its shadow the scheme's
// shadow colour.
TEST_F(ShippedTopBar, TheCounterButtonsTakeTheSchemesColours) {
    TopBar* bar = controller->topBar();
    ASSERT_NE(bar, nullptr);
    // The count is checked first, since a loop over an empty list would pass without looking at a
    // single button.
    ASSERT_EQ(bar->_buttonBackgrounds.size(), 5u);
    ASSERT_EQ(bar->_buttonShadows.size(), 5u);
    const auto rock = UI::ColorData::Get(&UI::ColorData::rock);
    const auto iron = UI::ColorData::Get(&UI::ColorData::iron);
    const auto shadow = UI::ColorData::Get(&UI::ColorData::shadow);
    // The colours are dereferenced below, so a palette without one of them has to stop the test
    // here.
    ASSERT_TRUE(rock && iron && shadow) << "the shipped palette";
    for (ui::Sprite* b : bar->_buttonBackgrounds) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->applyGradient) << b->node().name();
        EXPECT_EQ(b->gradientTop, *rock);
        EXPECT_EQ(b->gradientBottom, *iron);
    }
    for (ui::Sprite* s : bar->_buttonShadows) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->color, *shadow);
    }
}

}  // namespace
