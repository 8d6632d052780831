/*
 * Presses the Android back key over stacks of screens and queues of popups and checks where each
 * press leads. The tests push screens and queue popups by name on the static UIScreenController,
 * press the key through the fixture, then read the stack and the queue back. A modal dialog or a
 * registered escape UI keeps the press from the screens below it. The exit question is followed
 * through to the quit, from either answer. The feature actions and the exit flag are static, so
 * the fixture clears them around every test.
 */
#include "ui/framework/BackBtnBehaviourAndroid.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "velmor_source_dir.h"

#include "ScreenFixture.h"
#include "ShippedStrings.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Root.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/account/profile/BindingPhoneButtons.h"
#include "online/account/profile/MyAccountPopup.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/framework/HUIModal.h"
#include "ui/ingame/Revive.h"

namespace {
using screentest::ScreenFixture;
using Stack = std::vector<std::string>;

// Copies the dialog's files into the fixture's own folder, so a test can rewrite the template, as
// TheDialogsAnchorPlacesItAtOnce does, and leave the source tree as it was.
class BackKeyTest : public ScreenFixture {
  protected:
    // The static map and flag are reset here as well as in the destructor, so a test does not
    // depend on what ran before it in the same process.
    BackKeyTest() {
        BackBtnBehaviourAndroid::FeatureBackActions().clear();
        Corvala::isExitPopupShowing = false;
        // The shipped modal dialog, with the atlas and font it draws with.
        std::filesystem::create_directories(dir.file("Prefabs/UI"));
        // Without copy options this throws when the source is missing or the target exists, so a
        // broken setup fails here and not later as a dialog that will not load.
        std::filesystem::copy_file(VELMOR_SOURCE_DIR "/content/Prefabs/UI/HModalPopup.node.json",
                                   dir.file("Prefabs/UI/HModalPopup.node.json"));
        // The recursive option brings the subfolders along; without it just the files directly in
        // UI would be copied.
        std::filesystem::copy(VELMOR_SOURCE_DIR "/content/UI", dir.file("UI"),
                              std::filesystem::copy_options::recursive);
    }
    // A feature action may capture a test's locals by reference, as
    // FeatureActionsAnswerTheirPopups does with its counter. Left in the map it would refer to a
    // dead variable in the next test.
    ~BackKeyTest() override {
        BackBtnBehaviourAndroid::FeatureBackActions().clear();
        Corvala::isExitPopupShowing = false;
    }
};

// One press of the key: the state before it and the state expected after it. Screens are listed
// bottom first, so the last name is on top; popups are listed front first, so the first name is
// the one showing. A case that leaves exitDialog out also asserts that no dialog opened.
struct BackCase {
    const char* name;
    Stack screens;
    Stack popups;
    Stack screensAfter;
    Stack popupsAfter;
    bool exitDialog = false;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure where
// it would otherwise dump the object's bytes.
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class BackKeyRules : public BackKeyTest, public ::testing::WithParamInterface<BackCase> {};

// Presses the key with the screens pushed and the popups queued, and checks where it leads.
TEST_P(BackKeyRules, LeadWhereTheRuleSays) {
    const BackCase& c = GetParam();
    for (const auto& s : c.screens) UIScreenController::PushScreen(s);
    for (const auto& p : c.popups) UIScreenController::QueuePopup(p);
    engine.runFrame();
    pressBack();
    EXPECT_EQ(UIScreenController::screenStack(), c.screensAfter);
    // The queue is compared whole, so a press that closes too much fails too: with A and B queued
    // one press must leave B, not an empty queue.
    EXPECT_EQ(UIScreenController::popupQueueNames(), c.popupsAfter);
    EXPECT_EQ(HUIModal::IsShown(), c.exitDialog);
}

// The case names become part of the test names, so they must be unique and hold letters, digits or
// underscores. Rows that differ in one respect show which rule wins: FrontUI alone asks to exit,
// while FrontUI with popup A closes A and asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, BackKeyRules,
    ::testing::Values(
        BackCase{"FrontAsksToExit", {"FrontUI"}, {}, {"FrontUI"}, {}, true},
        BackCase{"FrontWithAPopupOnlyClosesIt", {"FrontUI"}, {"A"}, {"FrontUI"}, {}, false},
        BackCase{"MenuScreenGoesToFront", {"FrontUI", "CharacterScreen"}, {}, {"FrontUI"}, {}},
        BackCase{"AnyOtherScreenGoesBack", {"FrontUI", "ChallengeScreen"}, {}, {"FrontUI"}, {}},
        BackCase{"AnyOtherScreenAloneStays", {"ChallengeScreen"}, {}, {"ChallengeScreen"}, {}},
        BackCase{"IngamePushesPause", {"FrontUI", "IngameUI"}, {}, {"FrontUI", "IngameUI", "PauseUI"}, {}},
        BackCase{
            "PauseGoesBackToTheRun", {"FrontUI", "IngameUI", "PauseUI"}, {}, {"FrontUI", "IngameUI"}, {}},
        BackCase{"APopupClosesOneAtATime", {"FrontUI"}, {"A", "B"}, {"FrontUI"}, {"B"}},
        BackCase{"SaveMeClosesThroughItsCancel",
                 {"FrontUI", "IngameUI"},
                 {"SaveMePopup"},
                 {"FrontUI", "IngameUI"},
                 {}},
        BackCase{"TheCelebrationIgnoresTheKey",
                 {"FrontUI"},
                 {"CelebrationPopup"},
                 {"FrontUI"},
                 {"CelebrationPopup"}},
        BackCase{"HoverboardOfferCloses",
                 {"FrontUI", "IngameUI"},
                 {"HoverboardPopup"},
                 {"FrontUI", "IngameUI"},
                 {}},
        // The register screen's rule comes before every popup's but the coin shop's and the account's.
        BackCase{"TheRegisterScreenKeepsItsPopup",
                 {"FrontUI", "Alipay_Register_Screen"},
                 {"CollectActivityPopup"},
                 {"FrontUI", "Alipay_Register_Screen"},
                 {"CollectActivityPopup"}},
        BackCase{"FirstPayClosesWithoutARevive",
                 {"FrontUI", "IngameUI"},
                 {"FirstPayPopup"},
                 {"FrontUI", "IngameUI"},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The quit question and its two buttons are the chosen language's words.
TEST_F(BackKeyTest, TheQuitQuestionSpeaksTheChosenLanguage) {
    struct Case {
        const char* language;
        const char* question;
        const char* yes;
        const char* no;
    };
    for (const Case& c : {Case{"chinese", "确定要退出游戏吗？", "确定", "取消"},
                          Case{"english", "Quit the game?", "OK", "Cancel"}}) {
        SCOPED_TRACE(c.language);
        const ShippedStringsIn texts(c.language);
        UIScreenController::PushScreen("FrontUI");
        engine.runFrame();
        pressBack();
        ASSERT_TRUE(HUIModal::IsShown());
        HUIModal* dialog = HUIModal::instance();
        const HUIModal::HModalPopup* shown = nullptr;
        // The dialog has four panels, and the one whose object is active is the one on show.
        // Looking through all four keeps the test independent of which panel the exit question
        // uses.
        for (const auto* panel :
             {&dialog->_okPanel, &dialog->_okContentPanel, &dialog->_yesNoPanel, &dialog->_yesNoContentPanel})
            if (panel->panel != nullptr && panel->panel->isActiveSelf()) shown = panel;
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->content, nullptr);
        EXPECT_EQ(shown->content->text, c.question);
        std::vector<std::string> buttons;
        // A label slot may be null and is skipped; the rest keep their order, so the confirming
        // word must come before the cancelling one.
        for (const ui::Label* label : shown->txtBtnNames)
            if (label != nullptr) buttons.push_back(label->text);
        EXPECT_EQ(buttons, (Stack{c.yes, c.no}));
        // The second press answers the open dialog and closes it. The reset below then takes
        // FrontUI off the stack, so the next language starts from an empty one.
        pressBack();
        EXPECT_FALSE(HUIModal::IsShown());
        UIScreenController::ResetForTests();
    }
}

TEST_F(BackKeyTest, TheModalDialogTakesTheKeyAndAnswersWithItsLastButton) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("CharacterScreen");
    HUIModal* dialog = HUIModal::instance();
    ASSERT_NE(dialog, nullptr);
    int yes = 0, no = 0;
    // The two callbacks count separately, which tells an answer from a mere close: the key must
    // run the "N" one, the last button, and leave "Y" alone.
    dialog->Show(
        *controller->popupAnchor, "t", "c", [&] { ++yes; }, [&] { ++no; }, "Y", "N");
    EXPECT_TRUE(HUIModal::IsShown());
    pressBack();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(HUIModal::IsShown());
    // The screen's own back key did not see the key.
    EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI", "CharacterScreen"}));

    // Without the back key enabled the key is still consumed.
    dialog->Show(
        *controller->popupAnchor, "t", "c", [&] { ++yes; }, [&] { ++no; }, "Y", "N", true, false);
    // The last argument of this Show turned the back key off. The count stays at the 1 left by the
    // first press, the dialog stays up, and CharacterScreen below is still not popped.
    pressBack();
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(HUIModal::IsShown());
    EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI", "CharacterScreen"}));
}

// A dialog whose template anchors it to the top of the screen stands there as soon as it shows, not at
// the origin of the transform it hangs under.
TEST_F(BackKeyTest, TheDialogsAnchorPlacesItAtOnce) {
    // The template is changed before instance() is called, since a dialog already built would not
    // pick the change up. Both streams are temporaries that close at the end of their statements,
    // so the file is fully read before it is truncated and fully written before it is loaded.
    const std::string file = dir.file("Prefabs/UI/HModalPopup.node.json");
    nlohmann::json tpl = nlohmann::json::parse(std::ifstream(file));
    tpl["components"].push_back({{"type", "UIAnchor"}, {"fields", {{"side", "Top"}}}});
    std::ofstream(file) << tpl.dump();
    HUIModal* dialog = HUIModal::instance();
    ASSERT_NE(dialog, nullptr);
    eng::Node& uiRoot = engine.world().create("UI Root");
    ui::Root& screenRoot = uiRoot.add<ui::Root>();
    screenRoot.manualHeight = 1280;
    screenRoot.fitHeight = true;
    eng::Node& holder = engine.world().create("Holder", &uiRoot);
    dialog->Show(
        holder, "c", [] {}, "OK");
    // No frame runs between Show and this check, so the anchor has to be applied within Show
    // itself. The margin of 1 keeps rounding from passing as a move.
    EXPECT_GT(dialog->node().xform().position().y, holder.xform().position().y + 1);
}

TEST_F(BackKeyTest, APressWithoutAutoCloseLeavesTheDialogInertAndASecondShowReplacesTheFirst) {
    HUIModal* dialog = HUIModal::instance();
    ASSERT_NE(dialog, nullptr);
    int first = 0, second = 0;
    // The trailing false turns auto close off. After the click the dialog no longer counts as
    // shown, yet its panel stays active on screen.
    dialog->Show(
        controller->node(), "t", "c", [&] { ++first; }, "OK", false);
    dialog->_okPanel.btns[0]->get<ui::Button>()->clicked.invoke(*dialog->_okPanel.btns[0]->get<ui::Button>());
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(HUIModal::IsShown());
    EXPECT_TRUE(dialog->_okPanel.panel->isActiveSelf());

    // This yes/no dialog is replaced before it is answered. Both of its callbacks raise the first
    // counter, so a listener surviving the replacement would show up as a count above 1.
    dialog->Show(
        controller->node(), "t", "c", [&] { ++first; }, [&] { ++first; }, "Y", "N");
    dialog->Show(
        controller->node(), "t", "c", [&] { ++second; }, "OK");
    EXPECT_TRUE(dialog->_yesNoPanel.listeners.empty());
    EXPECT_FALSE(dialog->_yesNoPanel.panel->isActiveSelf());
    // A dialog with one button has that button as its last, so the key answers "OK" and raises the
    // second counter. The first keeps the 1 from the earlier click.
    pressBack();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

TEST_F(BackKeyTest, OtherEscapeUIsKeepTheKeyFromTheScreens) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("CharacterScreen");
    // The list goes a, then a b, then b a, as pushing "a" again moves it to the top. Popping "b"
    // now changes nothing, because a pop takes effect on the last entry alone.
    HUIModal::PushOtherEscapeUI("a");
    HUIModal::PushOtherEscapeUI("b");
    HUIModal::PushOtherEscapeUI("a");  // listed once, at the top
    HUIModal::PopOtherEscapeUI("b");   // not the last: stays
    pressBack();
    EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI", "CharacterScreen"}));
    // The order matters: "a" is on top and has to go before "b" can. Once the list is empty the
    // next press reaches CharacterScreen and pops it.
    HUIModal::PopOtherEscapeUI("a");
    HUIModal::PopOtherEscapeUI("b");
    EXPECT_FALSE(HUIModal::ExistOtherEscapeUI());
    pressBack();
    EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI"}));
}

TEST_F(BackKeyTest, ConfirmingTheExitSavesAndQuitsASecondLater) {
    UIScreenController::PushScreen("FrontUI");
    pressBack();
    ASSERT_TRUE(HUIModal::IsShown());
    HUIModal* dialog = HUIModal::instance();
    // The exit question is shown on the yes/no content panel, whose first button confirms.
    // Invoking its event stands for a tap.
    auto* yes = dialog->_yesNoContentPanel.btns[0]->get<ui::Button>();
    yes->clicked.invoke(*yes);
    EXPECT_FALSE(engine.hasQuit());
    // The quit must not come at once but within these frames. The bound makes the loop end even if
    // the quit never comes.
    for (int i = 0; i < 90 && !engine.hasQuit(); ++i) engine.runFrame();
    EXPECT_TRUE(engine.hasQuit());
}

TEST_F(BackKeyTest, FeatureActionsAnswerTheirPopups) {
    UIScreenController::PushScreen("FrontUI");
    layout("Prefabs/Popups/ScratchPopup", "RecordingPopup");
    layout("Prefabs/Popups/CollectActivityPopup", "RecordingPopup");
    UIScreenController::QueuePopup("ScratchPopup");
    pressBack();  // no action registered: nothing happens
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "ScratchPopup");
    int ran = 0;
    // The action is added while its popup is already up, so it has to be looked up when the key is
    // pressed and not when the popup opens. It closes the popup itself.
    BackBtnBehaviourAndroid::FeatureBackActions()["ScratchPopup"] = [&] {
        ++ran;
        UIScreenController::ClosePopup();
    };
    pressBack();
    EXPECT_EQ(ran, 1);
    UIScreenController::QueuePopup("CollectActivityPopup");
    pressBack();  // without its action it closes
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());
    // The popups that answer the key themselves stay up while their feature has set nothing.
    for (const char* own : {"DragonBoatSharePopup2", "NoticePopup", "TreasureUpgradePopup"}) {
        layout(std::string("Prefabs/Popups/") + own, "RecordingPopup");
        UIScreenController::QueuePopup(own);
        pressBack();
        EXPECT_EQ(UIScreenController::GetCurrentPopupName(), own);
        // Closed by hand, since the key left it up; otherwise the next popup would queue behind it
        // and not be the current one.
        UIScreenController::ClosePopup();
    }
}

// A screen the wiring does not name goes back to the one below it: left at the component's defaults the
// key would push a screen without a name (an error and a failed load on every press).
TEST_F(BackKeyTest, AScreenOutsideTheTableGoesBackToTheScreenBelow) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("ChallengeScreen");
    UIScreen* screen = UIScreenController::GetScreenFromCache("ChallengeScreen");
    ASSERT_NE(screen, nullptr);
    auto* back = screen->node().get<BackBtnBehaviourAndroid>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->screenChangeType, BackBtnBehaviourAndroid::ScreenChangeType::BackToPrevious);
    // Capturing starts just before the press, so errors logged while the screens were loading do
    // not count.
    testkit::LogCapture log;
    pressBack();
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FrontUI");
}

// The not-enough-keys popup of a revive declines the revive on the key, as the revive popup does.
TEST_F(BackKeyTest, TheNotEnoughKeysPopupDeclinesTheRevive) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("IngameUI");
    auto& revive = engine.world().create("Revive").add<Revive>();
    int skipped = 0;
    // The subscription lasts as long as this handle, so it is kept in a named variable past the
    // press.
    auto heard = revive.OnSkipReviveAsked.subscribeScoped([&] { ++skipped; });
    UIScreenController::QueuePopup("NotEnoughKeysPopup");
    engine.runFrame();
    pressBack();
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());
}

// The exit dialog's answer comes back through the platform bridge's events; a cancel leaves the game
// running and lets the key ask again.
TEST_F(BackKeyTest, TheExitAnswerComesThroughTheBridge) {
    UIScreenController::PushScreen("FrontUI");
    pressBack();
    ASSERT_TRUE(HUIModal::IsShown());
    EXPECT_TRUE(Corvala::isExitPopupShowing);
    pressBack();  // the dialog's last button: cancel
    EXPECT_FALSE(Corvala::isExitPopupShowing);
    // Cancelling has dropped the listener, so the "OK" sent next reaches nobody. The frames after
    // it are as many as the confirming test allows for the quit.
    EXPECT_TRUE(CorvalaSDKController::ExitConfirmedEvent.empty());
    CorvalaSDKController::ExitConfirmedEvent.invoke("OK");  // a late answer nobody asked for
    for (int i = 0; i < 90; ++i) engine.runFrame();
    EXPECT_FALSE(engine.hasQuit());
    pressBack();
    EXPECT_TRUE(HUIModal::IsShown());
}

TEST_F(BackKeyTest, TheRovuriredizTutorialOffersTheBoardsOnceAndCloses) {
    testkit::ScopedDataPath data;
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::QueuePopup("TutorialRovuriredizPopup");
    engine.runFrame();
    // The profile is shared and may already hold boards, so the grant is measured against the
    // amount before the press.
    const int before = PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard);
    pressBack();
    EXPECT_EQ(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard), before + 3);
    // The tutorial is gone and the hoverboard sale shows in its place.
    EXPECT_EQ(UIScreenController::popupQueueNames(), (Stack{"HoverboardPopup"}));
    // The second press closes the sale and grants nothing more: the total stays at three above the
    // start.
    pressBack();
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());
    EXPECT_EQ(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard), before + 3);
}

TEST_F(BackKeyTest, TheRovuriredizTutorialGrantsThreeBoardsThenTheNextRuleApplies) {
    testkit::ScopedDataPath data;
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::QueuePopup("TutorialRovuriredizPopup");
    // Here the sale already waits behind the tutorial, so the queue must end with a single
    // HoverboardPopup and not a second one added by the tutorial.
    UIScreenController::QueuePopup("HoverboardPopup");
    const int before = PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard);
    pressBack();
    EXPECT_EQ(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard), before + 3);
    // The tutorial closed; the rules after its own (not the hoverboard offer's, which comes before) met
    // the popup now current, and the closed popup's key component, now inactive, sent nothing.
    EXPECT_EQ(UIScreenController::popupQueueNames(), (Stack{"HoverboardPopup"}));
}

// Closing the data move or the nickname popup by the key goes back to the page it was opened from,
// once: the marks are spent.
TEST_F(BackKeyTest, TheAccountPopupsGoBackToWhereTheyWereOpened) {
    for (const char* p : {"DataMovePopup", "NickNamePopup", "MyAccountPopup", "SettingsPopup"})
        layout(std::string("Prefabs/Popups/") + p, "RecordingPopup");
    UIScreenController::PushScreen("FrontUI");
    // Each row sets one mark, the static flag that says which page opened the popup. DataMovePopup
    // has two such marks leading to different pages; the last row sets none, and its popup closes
    // to an empty queue.
    const struct {
        const char* popup;
        bool* mark;
        const char* back;
    } cases[] = {{"DataMovePopup", &MyAccountPopup::showFromMyAccountPopup, "MyAccountPopup"},
                 {"DataMovePopup", &BindingPhoneButton::showFromSettingPopup, "SettingsPopup"},
                 {"NickNamePopup", &NickNamePopup::showFormSetting, "MyAccountPopup"},
                 {"NickNamePopup", nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        if (c.mark) *c.mark = true;
        UIScreenController::QueuePopup(c.popup);
        pressBack();
        EXPECT_EQ(UIScreenController::popupQueueNames(), c.back ? Stack{c.back} : Stack{});
        if (c.mark) {
            EXPECT_FALSE(*c.mark);
        }
        // The page gone back to is still open and has to be closed before the next row queues its
        // popup.
        UIScreenController::CloseAllPopup();
        engine.runFrame();
    }
}

TEST(BackBtnBehaviourAndroid, DurationBuckets) {
    // One duration from inside each bucket, in seconds: 90 is a minute and a half and falls in
    // 1-2分钟, 700 is 11 minutes 40 and falls in 10-15分钟, and 1801 is one second past the half hour
    // that starts the open-ended bucket.
    const std::pair<double, const char*> cases[] = {
        {7, "0-10秒"},       {11, "10-30秒"},     {40, "30-60秒"},     {90, "1-2分钟"},
        {150, "2-3分钟"},    {200, "3-5分钟"},    {400, "5-10分钟"},   {700, "10-15分钟"},
        {1000, "15-20分钟"}, {1500, "20-30分钟"}, {1801, "30分钟以上"}};
    for (const auto& [seconds, bucket] : cases)
        EXPECT_EQ(BackBtnBehaviourAndroid::DurationBucket(seconds), bucket);
}

}  // namespace
