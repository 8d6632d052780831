// The small popups of the framework, opened from their shipped layouts through the screen controller
// and answered through their layouts' buttons: the friend removal's confirmation, the replace warning,
// the payment rules panel and the quick upgrades' coin box.
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "online/friends/SocialSystemManager.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "ui/framework/ConfirmPupop.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/RuleTipContainerHelper.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/CoinBoxSizer.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

class SmallPopups : public ProfileTest {
  protected:
    // The order matters here: types are registered, the content root is set and the texts are
    // loaded before MakeMenuScene runs, so the scene and the popups opened from it find all three
    // in place.
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        // A language whose file cannot be opened answers nullopt, which Strings treats as a failed
        // load, not as an empty table.
        Strings::SetLoader([](const std::string& language) -> std::optional<std::string> {
            std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "/content/text/" + language + "_locale.txt");
            if (!in) return std::nullopt;
            return std::string(std::istreambuf_iterator<char>(in), {});
        });
        // Setting the language that is already loaded keeps its cached table. Without this Unload,
        // a table left by an earlier test could answer in place of the one this loader reads.
        Strings::Unload();
        Strings::SetLanguage("english");
        controller = &testkit::MakeMenuScene(engine);
    }
    // The hooks, the removal's target, the popup queue and the text loader are static and outlive
    // the fixture. The hooks are cleared first because a test stores lambdas in them that hold
    // references to its own local counters, which are gone by now.
    void TearDown() override {
        ConfirmPupop::OnComfirm = nullptr;
        ConfirmPupop::OnCancel = nullptr;
        SocialSystemManager::Instance().removeInfo = {};
        UIScreenController::ResetForTests();
        HUIModal::ResetForTests();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // The popup on screen's node at that path; fails the test when missing.
    static eng::Node* find(const std::string& popup, const std::string& path) {
        // A popup that is not in the cache and a path that is not in its tree both end as a null
        // node. The expectation is not fatal, so the caller still gets the null and has to deal
        // with it.
        UIScreen* s = UIScreenController::GetScreenFromCache(popup);
        eng::Node* n = s ? s->node().findChild(path) : nullptr;
        EXPECT_NE(n, nullptr) << popup << "/" << path;
        return n;
    }
    // Presses a button by calling its click handler directly, with no pointer position or hit test
    // involved. A failed ASSERT leaves only this helper, and the calling test carries on with its
    // next line.
    static void tap(const std::string& popup, const std::string& path) {
        eng::Node* n = find(popup, path);
        ui::Button* b = n ? n->get<ui::Button>() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        b->onClick();
    }
    // Without a label the answer is a fixed marker, so a comparison in the test fails with a
    // readable text and nothing is read through a null pointer.
    static std::string text(const std::string& popup, const std::string& path) {
        eng::Node* n = find(popup, path);
        ui::Label* l = n ? n->get<ui::Label>() : nullptr;
        return l ? l->text : "<no label>";
    }

    eng::Engine engine;
    UIScreenController* controller = nullptr;
};

TEST_F(SmallPopups, TheFriendRemovalIsAskedByNameAndRunsOnlyOnOk) {
    struct Case {
        const char* button;
        int removals;  // requests to remove the friend
        int confirmed, cancelled;
    };
    testkit::HttpStub stub;
    stub.route("/friend/delFriend", testkit::HttpStub::Reply{200, R"({"code":1})"});
    Globals::BaseUrlOverride = stub.url();
    // The stub counts requests over both passes, so the expected number is a running total: 1
    // after OkButton, and still 1 after CancelButton.
    std::size_t removals = 0;
    for (const Case& c : {Case{"OkButton", 1, 1, 0}, Case{"CancelButton", 0, 0, 1}}) {
        SCOPED_TRACE(c.button);
        SocialSystemManager::Instance().removeInfo = {"u42", "Mia"};
        int confirmed = 0, cancelled = 0;
        ConfirmPupop::OnComfirm = [&] { ++confirmed; };
        ConfirmPupop::OnCancel = [&] { ++cancelled; };
        UIScreenController::QueuePopup("ConfirmRemoveFriendPopup");
        EXPECT_EQ(text("ConfirmRemoveFriendPopup", "Tip"), "Remove Mia from your friends?");
        tap("ConfirmRemoveFriendPopup", c.button);
        removals += static_cast<std::size_t>(c.removals);
        // The request is answered outside the frame loop, so frames are run until the stub has
        // counted it. The limit is 600 frames, ten seconds of game time, with a pause of half a
        // millisecond after each one to give the stub real time to work.
        for (int i = 0; i < 600 && stub.requestCount("/friend/delFriend") < removals; ++i) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_EQ(stub.requestCount("/friend/delFriend"), removals);
        if (c.removals) {
            // The server is told the id from removeInfo. The name next to it, Mia, only goes into
            // the question.
            EXPECT_EQ(stub.requests().back().field("targetId"), "u42");
        }
        EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(cancelled, c.cancelled);
        // The conditional picks the hook that was just called, and an empty function converts to
        // false. The hook that was not called may stay set: the next pass overwrites it, or
        // TearDown clears it.
        EXPECT_FALSE(c.confirmed ? ConfirmPupop::OnComfirm : ConfirmPupop::OnCancel) << "a hook runs once";
    }
    // The stub ends with this test, so its address must not stay behind for the tests that follow.
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

TEST_F(SmallPopups, TheReplaceWarningShowsItsTextAndCloses) {
    UIScreenController::QueuePopup("ReplaceWarningPopup");
    EXPECT_EQ(text("ReplaceWarningPopup", "Text"), Strings::Get(StringID::MY_ACCOUNT_REPLACE_WARNING));
    tap("ReplaceWarningPopup", "OkButton");
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());
}

// The one-button notice keeps its box's width and takes one of three heights by its text's height.
TEST_F(SmallPopups, TheNoticeBoxTakesItsSizeFromTheTextsHeight) {
    // Heights of the fill and of the outline, and the button's local y. The outline is 11 higher
    // than the fill in all three tiers, just as it is 10 wider.
    struct Tier {
        int fill, line;
        float buttonY;
    };
    // Both bounds belong to the smaller box: a text of height 60 still takes 112 and one of 61
    // takes 137, while 100 still takes 137 and 101 takes 162.
    const auto expected = [](int h) {
        return h > 100 ? Tier{162, 173, -44.3f} : h > 60 ? Tier{137, 148, -33.6f} : Tier{112, 123, -21.52f};
    };
    std::string text = "A notice.";
    std::vector<int> heights;
    // The text grows by one short sentence per round until its height passes 100, so the tiers are
    // reached through real label heights. The limit of 12 rounds ends the loop if the label stops
    // growing.
    for (int lines = 1; lines <= 12 && (heights.empty() || heights.back() <= 100); ++lines) {
        SCOPED_TRACE(lines);
        UIScreenController::QueuePopupWithMessResult("PublicTipsPopup", text, false);
        engine.runFrame();
        auto* box = find("PublicTipsPopup", "BgFill")->get<ui::Sprite>();
        auto* line = find("PublicTipsPopup", "OutLine")->get<ui::Sprite>();
        auto* title = find("PublicTipsPopup", "Title")->get<ui::Label>();
        eng::Node* yes = find("PublicTipsPopup", "YesButton");
        EXPECT_EQ(title->text, text);
        EXPECT_EQ(box->width, 250);
        EXPECT_EQ(line->width, 260);
        // The tier is worked out from the height the label reports, so the test does not depend on
        // which round first wraps onto a new line.
        const Tier t = expected(title->height);
        EXPECT_EQ(box->height, t.fill) << title->height;
        EXPECT_EQ(line->height, t.line);
        EXPECT_FLOAT_EQ(yes->xform().localPosition().y, t.buttonY);
        heights.push_back(title->height);
        UIScreenController::CloseTopPopup();
        engine.runFrame();
        text += " And more.";
    }
    // The loop can also end at its round limit, and then the largest tier would never have been
    // checked.
    ASSERT_GT(heights.back(), 100) << "the texts reach the largest box";
    // Growth stops at the first height above 100, so this bounds how far a single step may
    // overshoot.
    EXPECT_LE(heights.back(), 120);
}

TEST_F(SmallPopups, ThePaymentRulesFoldOverTheOtherWaysToPay) {
    UIScreenController::QueuePopup("ThreePayPackagePopup");
    engine.runFrame();
    eng::Node* rules = find("ThreePayPackagePopup", "RuleTips/Rules");
    eng::Node* other = find("ThreePayPackagePopup", "RuleTips/OtherPayTips");
    ASSERT_TRUE(rules && other);
    auto* helper = find("ThreePayPackagePopup", "RuleTips")->get<RuleTipContainerHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_FALSE(rules->isActiveSelf()) << "hidden when the popup opens";
    // The state expected after a tap. Each step starts from what the earlier taps left behind, so
    // the steps cannot be reordered or run alone.
    struct Step {
        const char* tap;
        bool rulesShown, otherShown, showRuleTip;
    };
    // A second "more" only marks the rules hidden: they stay until the background takes them away.
    const Step steps[] = {{"RuleTips/MoreButton", true, false, true},
                          {"RuleTips/MoreButton", true, false, false},
                          {"RuleTips/MoreButton", true, false, true},
                          {"RuleTips/Rules/Background", false, true, false}};
    for (const Step& s : steps) {
        tap("ThreePayPackagePopup", s.tap);
        EXPECT_EQ(rules->isActiveSelf(), s.rulesShown) << s.tap;
        EXPECT_EQ(other->isActiveSelf(), s.otherShown) << s.tap;
        EXPECT_EQ(helper->showRuleTip, s.showRuleTip) << s.tap;
    }
    // Without other ways to pay their tips are left alone.
    helper->setInfos(false, 2);
    // The tips are hidden by hand first. With other ways to pay, the background tap in the last
    // step brought them back; here the same pair of calls has to leave them hidden.
    other->activate(false);
    helper->OnClickMore();
    helper->OnBackgroud();
    EXPECT_FALSE(other->isActiveSelf());
    EXPECT_EQ(helper->payBtnCount, 2);
}

// The shipped quick coin box carries the service line: with the exchange asked for, its number shows
// and its two buttons call the number and open the redeem view; the complaint line stays hidden.
TEST_F(SmallPopups, TheQuickCoinBoxShowsTheServiceLineWithTheExchange) {
    // The sources are shared by all coin boxes, so a copy is kept and put back at the end of the
    // test.
    const CoinBoxSizer::Sources installed = CoinBoxSizer::sources();
    CoinBoxSizer::sources().servicePhone = [] { return std::string("400-820-8820"); };
    auto& screen = engine.world().create("Shop", &controller->node()).add<UIScreen>();
    eng::Node* box = screen.InitializeCoinbox(nullptr, false, false, false, true, 0, 0, 0, false);
    ASSERT_NE(box, nullptr);
    CoinBoxSizer* sizer = box->findInTree<CoinBoxSizer>(true);
    ASSERT_NE(sizer, nullptr);
    ASSERT_NE(sizer->phoneNumberButton, nullptr);
    EXPECT_TRUE(sizer->phoneNumberButton->isActiveSelf());
    ASSERT_NE(sizer->labelPhoneNumber, nullptr);
    EXPECT_EQ(sizer->labelPhoneNumber->text, "400-820-8820");
    ASSERT_NE(sizer->_complainButton, nullptr);
    EXPECT_FALSE(sizer->_complainButton->isActiveSelf());
    // Only the names of the methods bound to the buttons are collected, in the order of the paths.
    // Nothing is clicked, so no call is placed and no view opens. A second delegate on either
    // button would lengthen the list and fail the comparison.
    std::vector<std::string> methods;
    for (const char* path : {"PhoneNumber", "PhoneNumber/ExChange"}) {
        eng::Node* n = sizer->node().findChild(path);
        ASSERT_NE(n, nullptr) << path;
        for (const auto& call : n->get<ui::Button>()->clickDelegates) methods.push_back(call.method);
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"CallTelephoneNumber", "ExChange"}));
    CoinBoxSizer::sources() = installed;
}

TEST_F(SmallPopups, TheCoinBoxOpensTheQuickCoinShopAndTheUpgradesFollow) {
    UIScreenController::QueuePopup("UpgradesUI_quick");
    tap("UpgradesUI_quick", "CoinboxButton");
    // The popup opened last stands at the front of the queue, and the upgrades wait behind it.
    // Closing removes the front one, which makes the upgrades current again without queueing them
    // a second time.
    EXPECT_EQ(UIScreenController::popupQueueNames(),
              (std::vector<std::string>{"CoinsUI_quick", "UpgradesUI_quick"}));
    EXPECT_TRUE(controller->popupActive());
    UIScreenController::ClosePopup();
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "UpgradesUI_quick");
}

}  // namespace
