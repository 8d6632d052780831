// The front screen's popups and widgets: the settings rows and frame, the welcome check, the character
// of the tip popups, the revive popups, the hint animation and the menu badge.
#include <gtest/gtest.h>

#include "FrontFixture.h"
#include "data/device/DeviceUtility.h"
#include "data/store/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "events/activities/ActivityDataManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/DoubleCoinUpgradeHelper.h"
#include "online/account/LoginPopups.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/transport/Request.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"
#include "testkit/LogCapture.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/SimulatedActivity.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/GameLanguage.h"
#include "ui/framework/Strings.h"
#include "ui/front/BreadCrumbHelper.h"
#include "ui/front/GuidelineButton.h"
#include "ui/front/SettingsPopup.h"
#include "ui/front/TutorialTipPopups.h"
#include "ui/front/WelcomePopup.h"
#include "ui/ingame/PauseScreen.h"
#include "ui/ingame/RevivePopup.h"
#include "ui/ingame/ReviveT.h"
#include "ui/wardrobe/CharacterScaler.h"
#include "ui/wardrobe/UIModelController.h"

using fronttest::FrontTest;
using fronttest::Menus;

namespace {

// ---- settings ------------------------------------------------------------------------------------

// The settings popup opened over the front screen, one frame on.
SettingsPopup* openSettings(Menus& m) {
    // The cast gives null when the popup is not in the screen cache or is of another class, so
    // callers assert the pointer before using it. The front screen is opened first, since the
    // popup lies over it.
    m.openFront();
    UIScreenController::PushPopup("SettingsPopup");
    m.frames(1);
    return dynamic_cast<SettingsPopup*>(UIScreenController::GetScreenFromCache("SettingsPopup"));
}

// The frame is 80 units plus 60 a row: five rows give 80 + 5 x 60 = 380 and six give 440. From the
// seventh row on the height stays at 440, so the cases sit on both sides of the limit.
TEST(SettingsPopupLayout, TheFrameGrowsSixtyARowUpToSixRows) {
    const std::pair<int, int> cases[] = {{0, 80}, {1, 140}, {5, 380}, {6, 440}, {7, 440}, {11, 440}};
    for (const auto& [rows, height] : cases) EXPECT_EQ(SettingsPopup::FillHeight(rows), height) << rows;
}

// A function of six build flags is tested by table, with no scene. The offset depends on the
// combination: with cm, pn and fm set it is 75, and adding bbs lowers it to 25. bbs and bbsRaw are
// separate inputs, as one case sets bbsRaw alone of the two.
TEST(SettingsPopupLayout, TheVersionOffsetFollowsTheBuildsState) {
    struct Case {
        bool cm, pn, fm, bbs, bbsRaw, pb;
        int h;
    };
    const Case cases[] = {
        {true, true, false, false, false, false, -40},   {true, true, true, true, false, false, 25},
        {true, true, true, false, false, false, 75},     {true, false, true, true, false, false, -120},
        {true, false, false, true, false, true, -40},    {true, false, false, false, false, false, -120},
        {false, true, false, false, false, false, -120}, {false, true, true, false, true, false, 25},
        {false, false, true, true, false, false, -80},   {false, false, false, true, false, true, -80},
        {false, false, false, false, false, false, -160}};
    for (const Case& c : cases)
        EXPECT_EQ(SettingsPopup::VersionOffset(c.cm, c.pn, c.fm, c.bbs, c.bbsRaw, c.pb), c.h)
            << c.cm << c.pn << c.fm << c.bbs << c.pb;
}

// The row count drives the frame height. Four rows give a fill of 80 + 4 x 60 = 320 and an outline
// of 331; seven and ten rows both meet the limit of 440 and give 451. The last case adds up as 4
// basic rows, 2 for the account centre, 3 that need the SIM and 1 for the phone binding.
TEST_F(FrontTest, TheSettingsRowsFollowTheSwitchesAndTheFrameTheRows) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        bool sim;
        int rows;
    };
    const Case cases[] = {
        {"no SIM, nothing on: sound, reminder, language, about", {}, false, 4},
        {"the unified account centre adds its two rows", {{"Unify", "true"}}, false, 6},
        {"real-name authentication needs a SIM", {{"Certification", "true"}}, false, 4},
        {"with a SIM it shows, with the mail entry and the data-move binding",
         {{"Certification", "true"}},
         true,
         7},
        {"everything", {{"Unify", "true"}, {"Certification", "true"}, {"Boundphone", "true"}}, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switches and the SIM are set before Menus is built, so the popup is created with
        // them. A new Menus in each case starts from a new popup, not one laid out for the case
        // before.
        OnlineSettings::SetForTests(c.settings);
        Globals::hasSIM = c.sim;
        Menus m(stub);
        SettingsPopup* popup = openSettings(m);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->shownRows(), c.rows);
        EXPECT_EQ(popup->fill->height, SettingsPopup::FillHeight(c.rows));
        EXPECT_EQ(popup->outline->height, popup->fill->height + 11);
        EXPECT_EQ(popup->userID->text, "") << "the official account needs a SIM and its switch";
    }
}

// The pause screen's class is the one its layout carries: no setting picks the classic one, not even
// the choice an earlier version kept.
TEST_F(FrontTest, ThePauseLoadsTheClassItsLayoutCarries) {
    // Plays the part of a choice left on the device by earlier use. Settings are reset after the
    // write so that no value read before it is used.
    eng::Prefs::setInt("OPTION_CLASSIC_PAUSE", 1);
    Settings::ResetForTests();
    Menus m(stub);
    SettingsPopup* popup = openSettings(m);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->node().findChild("Grid/ClassicPauseRow"), nullptr);
    UIScreenController::ClosePopup();
    m.frames(1);
    UIScreenController::PushScreen("PauseUI");
    m.frames(2);
    EXPECT_NE(dynamic_cast<PauseScreen*>(UIScreenController::GetScreenFromCache("PauseUI")), nullptr);
}

TEST_F(FrontTest, TheReminderToggleStartsOffAndIsKept) {
    Menus m(stub);
    SettingsPopup* popup = openSettings(m);
    ASSERT_NE(popup, nullptr);
    auto* reminder = popup->node().findChild("Grid/ReminderRow")->get<SettingsReminderBtn>();
    ASSERT_NE(reminder, nullptr);
    // SetUp has discarded the preferences, so this is the default and not a stored value.
    EXPECT_FALSE(Settings::optionReminder());
    EXPECT_EQ(reminder->reminderLabel->text, Strings::Get("SETTINGS_POPUP_REMINDER_OFF"));
    // One tap has to change three things together: the setting, the stored preference of 1, and
    // the icon for the off state, which goes away.
    reminder->Click();
    EXPECT_TRUE(Settings::optionReminder());
    EXPECT_EQ(eng::Prefs::getInt("OPTION_REMINDER_WITH_DEFAULT_OFF"), 1);
    EXPECT_FALSE(reminder->iconOff->node().isActiveSelf());
}

// The language row switches the whole popup, every label named by id and the kept choice; a second
// tap comes back.
TEST_F(FrontTest, TheLanguageRowSwitchesTheShownTextsAndKeepsTheChoice) {
    Menus m(stub);
    SettingsPopup* popup = openSettings(m);
    ASSERT_NE(popup, nullptr);
    auto* language = popup->node().findChild("Grid/LanguageRow")->get<SettingsLanguageBtn>();
    ASSERT_NE(language, nullptr);
    // Whichever label carries a text id will do, and it is looked for in the whole world, not just
    // under the popup. The loop keeps the last one found; the test needs at least one, since it
    // represents the texts that follow the switch by id.
    ui::Label* named = nullptr;
    for (ui::Label* l : popup->node().world().findAll<ui::Label>())
        if (!l->textId.empty()) named = l;
    ASSERT_NE(named, nullptr);
    const std::string first = Strings::Language();
    // Two taps: from chinese the expected order is english, then chinese again. first is a copy
    // taken before the taps, so the pointer to its text stays valid while the language changes.
    for (const std::string expected : {first == "chinese" ? "english" : "chinese", first.c_str()}) {
        SCOPED_TRACE(expected);
        language->Click();
        EXPECT_EQ(Strings::Language(), expected);
        EXPECT_EQ(eng::Prefs::getString("Language"), expected) << "the choice is kept";
        EXPECT_EQ(popup->titleLabel->text, Strings::Get("SETTINGS_POPUP_TITLE"));
        EXPECT_EQ(named->text, Strings::Get(named->textId)) << named->textId;
        // The row names the language now in use in that language's own script, whichever texts
        // surround it.
        EXPECT_EQ(language->languageLabel->text,
                  Strings::Get("SETTINGS_POPUP_LANGUAGE", {expected == "chinese" ? "中文" : "English"}));
    }
}

// Online, a switch of language asks the activity centre's tabs and the activity list again, in the
// language chosen.
TEST_F(FrontTest, TheLanguageRowAsksTheServersTextsAgainInTheChosenLanguage) {
    // The tap changes request headers that are shared by the whole process. A destructor clears
    // them even when an assertion leaves the test early, and because this object is declared first
    // it goes after Menus and the log are gone.
    struct Restore {
        ~Restore() {
            net::WebTransfer::setCommonHeaders({});
            Tovrik::HTTP::Internal::Request::SetAcceptLanguage("");
        }
    } restore;
    testkit::LogCapture log;  // the stub's list is no signed one: its refusal is logged
    PlayerInfo::Instance().corvalaUserId("u42");
    stub.route("/game/getActivityConfig", testkit::HttpStub::Reply{200, R"({"code":0,"data":[]})"});
    stub.route(std::string(ActivityDataManager::URL), testkit::HttpStub::Reply{200, "x\n{}"});
    Menus m(stub);
    SettingsPopup* popup = openSettings(m);
    ASSERT_NE(popup, nullptr);
    auto* language = popup->node().findChild("Grid/LanguageRow")->get<SettingsLanguageBtn>();
    ASSERT_NE(language, nullptr);
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        // Marks where this tap's requests begin. Those sent earlier, on opening the screen or by
        // the first tap, carry the language of their time and would fail the comparison.
        const std::size_t before = stub.requests().size();
        language->Click();
        const std::string asked = GameLanguage::AcceptLanguage(Strings::Language());
        // The replies come in on other threads, so the test runs frames until both addresses were
        // asked and no download is left. tap doubles as the count already expected: the first pass
        // waits for more than 0 requests, the second for more than 1.
        ASSERT_TRUE(m.pumpUntil([&] {
            return stub.requestCount("/game/getActivityConfig") > static_cast<std::size_t>(tap) &&
                   stub.requestCount(std::string(ActivityDataManager::URL)) > static_cast<std::size_t>(tap) &&
                   ActivityDataManager::instance().downloadsRunning() == 0;
        }));
        // Works on a copy, so a request arriving during the loop cannot disturb it. Requests to
        // other addresses are passed over.
        const auto requests = stub.requests();
        for (std::size_t i = before; i < requests.size(); ++i) {
            if (requests[i].path != "/game/getActivityConfig" && requests[i].path != ActivityDataManager::URL)
                continue;
            const auto header = requests[i].headers.find("Accept-Language");
            ASSERT_NE(header, requests[i].headers.end()) << requests[i].path;
            EXPECT_EQ(header->second, asked) << requests[i].path;
        }
    }
}

// The rows' own buttons on the phone: what the platform hears and which popup follows.
TEST_F(FrontTest, TheSettingsButtonsReachThePlatformAndTheirPopups) {
    Menus m(stub);
    SettingsPopup* popup = openSettings(m);
    ASSERT_NE(popup, nullptr);
    // The platform changes to Android after the popup was built on the desktop, so it is the
    // button handlers that run against the phone. The simulated activity plays the platform side
    // and records the calls.
    eng::Application::setPlatform(eng::PlatformKind::Android);
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    for (const char* method : {"showToast", "getWXUserInfo", "logout", "ShowUserCenterUnify"})
        sdk.returns(method, native::Null{});
    // Counts the calls of a method that the activity has recorded so far. The totals run on across
    // the steps, which is why the toast count is still 1 after the second tap on the WeChat
    // binding.
    const auto heard = [&](const std::string& method) {
        int n = 0;
        for (const native::Call& call : sdk.calls()) n += call.method == method;
        return n;
    };
    const auto queued = [] { return UIScreenController::popupQueueNames(); };

    // Binding WeChat without WeChat installed only tells the player so.
    sdk.returns("isInstall", false);
    popup->OnClickBindWeChatButton();
    EXPECT_EQ(heard("showToast"), 1);
    EXPECT_EQ(heard("getWXUserInfo"), 0);
    sdk.returns("isInstall", true);
    popup->OnClickBindWeChatButton();
    EXPECT_EQ(heard("showToast"), 1);
    EXPECT_EQ(heard("getWXUserInfo"), 1);

    // The account centre is explained on the first visit and opened on the next.
    popup->OnClickUserCenter();
    // The first visit does not reach the platform. It opens the tip with the user centre as its
    // target, and the same handler goes through on the second call, so the fact that the tip was
    // shown has to be remembered in between.
    EXPECT_EQ(heard("ShowUserCenterUnify"), 0);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "UnifyTipPopup");
    const auto* tip = dynamic_cast<UnifyTipPopup*>(UIScreenController::GetScreenFromCache("UnifyTipPopup"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->m_type, UnifyTipPopup::GotoType::UserCenter);
    popup->OnClickUserCenter();
    EXPECT_EQ(heard("ShowUserCenterUnify"), 1);

    popup->OnClickPrivacyPolicy();
    ASSERT_FALSE(eng::Application::openedURLs().empty());
    EXPECT_EQ(eng::Application::openedURLs().back(), std::string(Globals::DISCLAIMER_URL));

    // Logging out of WeChat leaves the settings for the WeChat login.
    popup->OnClickWeChatLogoutButton();
    EXPECT_EQ(heard("logout"), 1);
    EXPECT_EQ(queued().back(), "WeChat_Login_Popup");
    // The platform is a process-wide setting, so it is put back for the tests that follow.
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
}

TEST_F(FrontTest, TheIdentityRowGoesOnceTheProfileIsCheckedAndTheWeChatLineFollowsTheBinding) {
    OnlineSettings::SetForTests({{"Certification", "true"}});
    Globals::hasSIM = true;
    // One loop flips both profile flags together, before Menus is built. Unchecked, the identity
    // button shows; checked, it is gone, while its label text stays the same in both passes.
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done);
        PlayerInfo::Instance().Set<PlayerInfo::Key::HasRealNameAuth>(done);
        PlayerInfo::Instance().HasBoundWeChat(done);
        Menus m(stub);
        SettingsPopup* popup = openSettings(m);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_realNameAuthBtn->isActiveSelf(), !done);
        EXPECT_EQ(popup->m_realNameAuthLabel->text, Strings::Get("REAL_NAME_AUTH_BUTTON"));
        EXPECT_EQ(popup->userID->text, "") << "the official account needs its switch as well";
    }
}

TEST_F(FrontTest, TheAboutPageShowsTheVersionAndKeepsItsPrivacyButtonHidden) {
    Menus m(stub);
    SettingsPopup* settings = openSettings(m);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->aboutGame->isActiveSelf()) << "the settings show their about row";
    // The page is reached through the about row of the settings, as a player would reach it, and
    // has to be on top two frames later.
    settings->aboutGame->get<AboutGame>()->Click();
    m.frames(2);
    auto* about = dynamic_cast<AboutGameScreen*>(UIScreenController::GetScreenFromCache("AboutPopup"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(UIScreenController::getTopPup(), "AboutPopup");
    ASSERT_NE(about->PrivacyPolicy_Btn, nullptr);
    // The button exists in the layout but stays inactive, so both are asserted: the pointer first,
    // then the flag.
    EXPECT_FALSE(about->PrivacyPolicy_Btn->isActiveSelf());
    const eng::Node* version = about->node().findChild("VersionLabel");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->get<ui::Label>()->text,
              "v" + Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
}

// ---- the welcome check -----------------------------------------------------------------------------

TEST_F(FrontTest, TheWelcomeCheckGreetsEachUpdateOnceAndNeverAFirstInstall) {
    // Three looks at the same check. On a fresh install it answers no but stores the running
    // version. With 0.0.1 stored it answers yes and clears the fresh-install mark. The third look
    // finds the running version stored and answers no again. Asking therefore changes state: a
    // caller that needs the answer twice has to keep it.
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    PlayerInfo::Instance().Prompts().isFreshInstall(true);
    EXPECT_FALSE(WelcomePopupStarter::ShouldDisplayChangeLog()) << "a first install";
    EXPECT_EQ(eng::Prefs::getString(WelcomePopupStarter::LAST_SEEN_KEY), version);
    EXPECT_TRUE(PlayerInfo::Instance().Prompts().isFreshInstall());

    eng::Prefs::setString(WelcomePopupStarter::LAST_SEEN_KEY, "0.0.1");
    EXPECT_TRUE(WelcomePopupStarter::ShouldDisplayChangeLog());
    EXPECT_FALSE(PlayerInfo::Instance().Prompts().isFreshInstall());
    EXPECT_FALSE(WelcomePopupStarter::ShouldDisplayChangeLog()) << "the same version again";
}

// ---- popups with a character ----------------------------------------------------------------------

TEST_F(FrontTest, AWelcomePopupShowsTheVersionsCharacterInItsThemeColours) {
    Menus m(stub);
    m.openFront();
    // The anchor's scaler, off until a tip's character stands on the anchor.
    auto& scaler = UIModelController::TutorialPopupAnchor().add<CharacterScaler>();
    UIScreenController::QueuePopup("WelcomePopup");
    m.frames(2);
    auto* popup = dynamic_cast<WelcomePopup*>(UIScreenController::GetScreenFromCache("WelcomePopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(scaler.lookAtCamera);
    ASSERT_NE(popup->characterModel.get(), nullptr);
    const eng::Node& model = popup->characterModel->node();
    EXPECT_EQ(model.parent(), &UIModelController::TutorialPopupAnchor());
    EXPECT_EQ(model.xform().localPosition(), (eng::Vec3{43, 5, 50}));
    // The UI avatar's character model, swapped to the version's character, on the tips' layer.
    EXPECT_EQ(CharacterModel::currentModelName,
              Characters::characterData.Get(Characters::GetUniqueCharacterInCurrentVersion()).modelName);
    EXPECT_EQ(model.layer(), UIModelController::TutorialPopupLayer);
    EXPECT_EQ(popup->titleLine->text, Strings::Get("POPUP_WELCOME_TITLE_LINE_1"));
    const auto& theme = Info::WelcomePopupTheme::instance();
    // The theme's first colour goes to the callout's background and the second to its text. The
    // tolerance in the last check leaves room for rounding when 242 is divided by 255.
    EXPECT_EQ(popup->calloutBackgroundSprite->color, theme.colors[0]);
    EXPECT_EQ(popup->calloutText->color, theme.colors[1]);
    EXPECT_NEAR(theme.colors[0].r, 242 / 255.0f, 1e-4) << "read from Info/WelcomePopupTheme";
}

TEST_F(FrontTest, TheProfilePagesRevivePrivilegeOpensTheRevivePopupInFrontOfTheQueue) {
    Menus m(stub);
    m.openFront();
    // MyInfoPopup shows while EventsPopup waits behind it; pressing the badge has to put
    // RevivePopup ahead of both, not at the end of the queue.
    UIScreenController::QueuePopup("MyInfoPopup");
    UIScreenController::QueuePopup("EventsPopup");
    m.frames(2);
    // The badges show once the player's own server record is there.
    PlayerInfoManager::Instance().Store(Corvala::_userid(), PlayerInfoData{});
    eng::Node* button =
        UIScreenController::GetScreenFromCache("MyInfoPopup")->node().findChild("MainView/ReviveBadge");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->get<ui::Button>(), nullptr);
    button->get<ui::Button>()->onClick();
    m.frames(2);
    ASSERT_FALSE(UIScreenController::popupQueueNames().empty());
    EXPECT_EQ(UIScreenController::popupQueueNames().front(), "RevivePopup");
}

TEST_F(FrontTest, ATipsCharacterHidesUnderAnotherPopupAndReturnsWhenOneCloses) {
    Menus m(stub);
    m.openFront();
    UIScreenController::QueuePopup("RevivePopup");
    m.frames(2);
    auto* popup = dynamic_cast<RevivePopup*>(UIScreenController::GetScreenFromCache("RevivePopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->characterModel.get(), nullptr);
    EXPECT_EQ(popup->characterModel->node().xform().localPosition(), (eng::Vec3{35, 23, 50}))
        << "the default offset";
    EXPECT_EQ(popup->shownModelName(),
              Characters::characterData.Get(Characters::CharacterType::monkeyking).modelName);
    EXPECT_EQ(popup->line1Big->text, Strings::Get("REVIVE_TITLE_1"));
    ASSERT_NE(popup->reviveArtwork(), nullptr);
    EXPECT_EQ(popup->reviveArtwork()->xform().localPosition(), (eng::Vec3{2, 720 / 2 - 206, 0}));
    const eng::Node* badge = popup->reviveArtwork()->findChild("Badge");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->get<ui::Widget>(), nullptr);
    EXPECT_TRUE(badge->get<ui::Widget>()->collider) << "the artwork takes its touches";

    // Seen only while the anchor is up and holds a model.
    const auto characterShown = [] {
        // An active anchor alone is not enough: it also has to hold an active child. The test for
        // destroyed children keeps a node on its way out from counting as a character.
        eng::Node& anchor = UIModelController::TutorialPopupAnchor();
        if (!anchor.isActiveSelf()) return false;
        for (const auto& c : anchor.children())
            if (!c->isDestroyed() && c->isActiveSelf()) return true;
        return false;
    };
    EXPECT_TRUE(characterShown());
    UIScreenController::PushPopup("EventsPopup");
    m.frames(1);
    EXPECT_FALSE(characterShown()) << "under another popup";
    UIScreenController::ClosePopup();
    m.frames(2);
    EXPECT_TRUE(characterShown());

    // A popup announced while the tip stays on screen hides the character until a popup closes.
    UIScreenController::OnPopupShown().invoke("CelebrationPopup");
    // Just the announcement is sent and no popup is pushed, so the tip itself stays current. This
    // shows that the character follows the shown and closed events and not the tip's own
    // visibility alone.
    EXPECT_FALSE(characterShown());
    UIScreenController::OnPopupClosed().invoke("CelebrationPopup");
    m.frames(2);
    EXPECT_TRUE(characterShown());

    UIScreenController::ClosePopup();
    m.frames(1);
    // Hiding is not enough at this point: the model has to leave the anchor, or the next tip would
    // share the anchor with it.
    EXPECT_EQ(UIModelController::TutorialPopupAnchor().childCount(), 0) << "the model goes with the popup";
}

TEST_F(FrontTest, TheHoverboardTipReadsByBoardsUsedAndPaysThreeBoards) {
    Menus m(stub);
    m.openFront();
    UIScreenController::QueuePopup("TutorialRovuriredizPopup");
    m.frames(2);
    auto* popup = dynamic_cast<TutorialHoverboardPopup*>(
        UIScreenController::GetScreenFromCache("TutorialRovuriredizPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->topTitle->text, Strings::Get("UI_SCREEN_TUTORIALHOVERBOARDPOPUP1") + "  ");
    EXPECT_EQ(popup->buttonText->text, Strings::Get("UI_SCREEN_TUTORIALHOVERBOARDPOPUP10"));
    // The tip's reading depends on the boards used, and this profile has used none.
    EXPECT_EQ(popup->rovurirediZcreenType, "GuidelineHoverboardNeverUsed");
    // Taken before OK is pressed, so the test holds whatever number of boards the profile starts
    // with: 0 becomes 3, 2 becomes 5.
    const int boards = PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard);
    popup->OkClicked();
    m.frames(1);
    EXPECT_EQ(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard), boards + 3);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
}

// The forum tip closes before the forum page opens; the social tip asks for the legacy friends.
// The social tip tells of the connect reward until it is paid; then its title takes the reward
// line's place. The missions tip sets its last title in from the left.
TEST_F(FrontTest, TheSocialTipDropsItsRewardLineOncePaidAndTheMissionsTipSetsItsTitleIn) {
    Menus m(stub);
    m.openFront();
    // Both passes use one Menus, so the second show has to lay out the tip again and not keep what
    // the first left. Unpaid, the two reward labels and the coin show and the title sits at
    // Y_LINE1_WITH_REWARD; paid, all three are hidden and it moves to Y_LINE1_NO_REWARD.
    for (const bool paid : {false, true}) {
        SCOPED_TRACE(paid);
        PlayerInfo::Instance().Social().hasPayedOutFacebook(paid);
        UIScreenController::QueuePopup("TutorialFacebookPopup");
        m.frames(2);
        auto* tip = dynamic_cast<TutorialFaceBookPopup*>(
            UIScreenController::GetScreenFromCache("TutorialFacebookPopup"));
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(tip->topLabel && tip->line2Label1 && tip->line2Label2 && tip->line2CoinSprite);
        EXPECT_EQ(
            tip->topLabel->node().xform().localPosition().y,
            paid ? TutorialFaceBookPopup::Y_LINE1_NO_REWARD : TutorialFaceBookPopup::Y_LINE1_WITH_REWARD);
        for (const eng::Node* n :
             {&tip->line2Label1->node(), &tip->line2Label2->node(), &tip->line2CoinSprite->node()})
            EXPECT_EQ(n->isActiveSelf(), !paid) << n->name();
        tip->CloseClicked();
        m.frames(1);
    }
    UIScreenController::QueuePopup("TutorialMissionPopup");
    m.frames(2);
    auto* missions =
        dynamic_cast<TutorialMissionPopup*>(UIScreenController::GetScreenFromCache("TutorialMissionPopup"));
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->bottomTitle->text, Strings::Get("UI_SCREEN_TUTORIALMISSIONPOPUP3"));
    ASSERT_NE(missions->bottomTitle, nullptr);
    EXPECT_EQ(missions->bottomTitle->node().xform().localPosition().x, 14.0f);
}

// The double-coins tip sells the offer itself: its purchase widget is made once, at the first show,
// near the frame's top, and every show marks it as a recommended offer.
TEST_F(FrontTest, TheDoubleCoinsTipMakesItsOfferOnceAndRecommendsItAtEveryShow) {
    Menus m(stub);
    m.openFront();
    UIScreenController::QueuePopup("TutorialDoubleCoinsPopup");
    m.frames(2);
    auto* tip = dynamic_cast<TutorialDoubleCoinsPopup*>(
        UIScreenController::GetScreenFromCache("TutorialDoubleCoinsPopup"));
    ASSERT_NE(tip, nullptr);
    // Kept to compare with the widget after the second show: the same address tells that the tip
    // still uses the first one.
    DoubleCoinUpgradeHelper* offer = tip->doubleCoins;
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->inited);
    EXPECT_TRUE(offer->IsRecommend);
    EXPECT_EQ(offer->node().xform().localPosition(), (eng::Vec3{2, 720 / 2 - 180, 0}));
    ASSERT_NE(offer->node().get<ui::Sprite>(), nullptr);
    EXPECT_TRUE(offer->node().get<ui::Sprite>()->collider) << "the offer takes taps";
    EXPECT_EQ(offer->node().parent(), &tip->node());
    eng::Node* price = offer->node().findChild("Price");
    ASSERT_NE(price, nullptr);
    EXPECT_TRUE(price->isActiveSelf());
    UIScreenController::ClosePopup();
    m.frames(2);
    // Cleared by hand, so the check below passes just when the second show sets the mark again;
    // otherwise the value left by the first show would hide a lost update.
    offer->IsRecommend = false;
    UIScreenController::QueuePopup("TutorialDoubleCoinsPopup");
    m.frames(2);
    EXPECT_EQ(tip->doubleCoins, offer) << "the second show keeps the first widget";
    EXPECT_TRUE(offer->IsRecommend);
    // Pointer equality would not reveal a second widget added next to the first, so the children
    // are counted too, leaving out those already destroyed.
    int offers = 0;
    for (const auto& c : tip->node().children())
        if (!c->isDestroyed() && c->get<DoubleCoinUpgradeHelper>()) ++offers;
    EXPECT_EQ(offers, 1);
}

// Each tip is its own class and fills its own labels: its first and last text by id.
TEST_F(FrontTest, EachTipShowsItsCharacterAndItsTexts) {
    // The labels are pointers to members of the common base, so one loop can read a different
    // label for each tip. A tip that puts its text into another label fails its row, and the row's
    // character is compared by model name.
    struct Case {
        const char* name;
        ui::Label* TutorialTipPopup::*first;
        const char* firstId;
        ui::Label* TutorialTipPopup::*last;
        const char* lastId;
        Characters::CharacterType character;
    };
    using T = TutorialTipPopup;
    using C = Characters::CharacterType;
    const Case cases[] = {
        {"TutorialDoubleCoinsPopup", &T::line1Big, "UI_SCREEN_GOLD_DOUBLE_EFFECT", &T::line3Small,
         "UI_SCREEN_DOUBLE_GOLD_COLLECTED", C::tousle},
        {"TutorialEndGameMissionsPopup", &T::topTitle, "UI_SCREEN_TUTORIALENDGAME_POPUP1", &T::buttonText,
         "UI_SCREEN_TUTORIALENDGAME_POPUP10", C::lucy},
        {"TutorialMissionPopup", &T::middleTitle, "UI_SCREEN_TUTORIALMISSIONPOPUP2", &T::buttonText,
         "UI_SCREEN_TUTORIALMISSIONPOPUP10", C::king},
        {"TutorialFacebookPopup", &T::topTitle, "UI_SCREEN_TUTORIALFACEBOOKPOPUP1", &T::line3Small,
         "UI_SCREEN_TUTORIALFACEBOOKPOPUP7", C::nimble},
        {"TutorialCollectFromFriendsPopup", &T::subTitle, "FRIENDS_HALVEX_SUBTITLE", &T::buttonText,
         "FRIENDS_HALVEX_COLLECT", C::slick},
        {"TutorialBBSPopup", &T::middleTitle, "UI_SCREEN_TUTORIALBBSPOPUP2", &T::buttonText,
         "UI_SCREEN_TUTORIALBBSPOPUP7", C::tousle},
        {"TurboHeadstartIntroductionPopup", &T::topTitle, "TURBO_HEADSTART_INTRODUCTION_POPUP_TITLE",
         &T::buttonText, "TURBO_HEADSTART_INTRODUCTION_POPUP_BUTTON_TEXT", C::slick},
    };
    Menus m(stub);
    m.openFront();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIScreenController::QueuePopup(c.name);
        m.frames(2);
        auto* tip = dynamic_cast<TutorialTipPopup*>(UIScreenController::GetScreenFromCache(c.name));
        ASSERT_NE(tip, nullptr);
        // Checked before the reads below. The brackets in (tip->*c.first)->text are needed,
        // because ->* binds less tightly than ->.
        ASSERT_NE(tip->*c.first, nullptr);
        ASSERT_NE(tip->*c.last, nullptr);
        EXPECT_EQ((tip->*c.first)->text, Strings::Get(c.firstId));
        EXPECT_EQ((tip->*c.last)->text, Strings::Get(c.lastId));
        const auto row = Characters::characterData.TryGet(c.character);
        ASSERT_TRUE(row);
        EXPECT_EQ(tip->shownModelName(), row->modelName);
        UIScreenController::ClosePopup();
        m.frames(2);
    }
}

TEST_F(FrontTest, TheForumAndSocialTipsOkLeadToThePlatform) {
    Menus m(stub);
    m.openFront();
    eng::Application::setPlatform(eng::PlatformKind::Android);
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    // Both platform methods are given an answer before the tips are opened. The forum tip leads to
    // ForumDize and the social one to getFriendLeaderboard, each called once in the whole loop.
    sdk.returns("ForumDize", native::Null{});
    sdk.returns("getFriendLeaderboard", native::Null{});
    for (const char* name : {"TutorialBBSPopup", "TutorialFacebookPopup"}) {
        SCOPED_TRACE(name);
        UIScreenController::QueuePopup(name);
        m.frames(2);
        auto* popup = dynamic_cast<TutorialTipPopup*>(UIScreenController::GetScreenFromCache(name));
        ASSERT_NE(popup, nullptr);
        popup->OkClicked();
        m.frames(1);
        EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
    }
    EXPECT_EQ(sdk.callsOf("ForumDize").size(), 1u);
    // The Facebook tip asks the platform for the friend leaderboard.
    EXPECT_EQ(sdk.callsOf("getFriendLeaderboard").size(), 1u);
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
}

// The scene-made tutorial buttons: OK does what the popup's type asks, cancel only closes, and an
// unset type is an error that still closes.
TEST_F(FrontTest, TheTutorialButtonActsByItsPopupsTypeAndAlwaysCloses) {
    using A = TutorialButton::ButtonAction;
    using T = TutorialButton::TutorialPopupType;
    struct Case {
        const char* name;
        A action;
        T type;
        const char* queued;  // the popup that follows, or ""
        const char* screen;  // the screen pushed, or ""
        int boards;          // hoverboards given
    };
    const Case cases[] = {
        {"the second mission set", A::Ok, T::Missions2, "Mission_popup", "", 0},
        {"the change log after a run", A::Ok, T::ChangeLogEndGame, "Mission_popup", "", 0},
        {"collecting from friends", A::Ok, T::CollectFromFriends, "", "FriendsUI", 0},
        {"free hoverboards", A::Ok, T::Rovurirediz, "HoverboardPopup", "", 3},
        {"the change log", A::Ok, T::ChangeLog, "", "", 0},
        {"cancel does nothing but close", A::Cancel, T::Rovurirediz, "", "", 0},
        {"an unset type", A::Ok, T::_notSet, "", "", 0},
    };
    // Each case gets its own Menus and a real popup on top, because the button, made on a node of
    // its own, has to close the popup that is open. TutorialMissionPopup serves for all types; the
    // type set on the button decides what follows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menus m(stub);
        m.openFront();
        UIScreenController::QueuePopup("TutorialMissionPopup");
        m.frames(2);
        ASSERT_EQ(UIScreenController::getTopPup(), "TutorialMissionPopup");
        eng::Node& n = m.engine.world().create("OkButton");
        auto& b = n.add<TutorialButton>();
        b.buttonAction = c.action;
        b.tutorialType = c.type;
        const int boards = PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard);
        // Started right before the press, so an error logged while the screens opened is not
        // counted against the button.
        testkit::LogCapture log;
        b.OnClick();
        m.frames(2);
        const std::vector<std::string> queued = UIScreenController::popupQueueNames();
        EXPECT_EQ(std::count(queued.begin(), queued.end(), "TutorialMissionPopup"), 0) << "closed";
        // A case that names no popup or screen skips these checks; the closing and the board count
        // are checked in each case.
        if (*c.queued) {
            EXPECT_NE(std::find(queued.begin(), queued.end(), c.queued), queued.end());
        }
        if (*c.screen) {
            EXPECT_EQ(UIScreenController::GetTopScreenName(), c.screen);
        }
        EXPECT_EQ(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard),
                  boards + c.boards);
        // Compared as two booleans, so the error has to appear for the unset type with OK and has
        // to be absent in the other cases.
        EXPECT_EQ(log.has(eng::LogLevel::Error, "tutorialType was not defined in OkButton"),
                  c.type == T::_notSet && c.action == A::Ok);
    }
}

// The test leaves by CloseClicked, not by OK. Even so the popup pays three headstarts, marks the
// introduction as shown and brings up the shop, so closing it is not a way of declining.
TEST_F(FrontTest, DismissingTheTurboIntroductionEitherWayPaysAndOpensTheShop) {
    Menus m(stub);
    m.openFront();
    UIScreenController::QueuePopup("TurboHeadstartIntroductionPopup");
    m.frames(2);
    auto* popup = dynamic_cast<TutorialTipPopup*>(
        UIScreenController::GetScreenFromCache("TurboHeadstartIntroductionPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->characterModel.get(), nullptr);
    EXPECT_EQ(popup->characterModel->node().xform().localPosition(), (eng::Vec3{43, 18, 50}));
    const int starts = PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::headstart2000);
    popup->CloseClicked();
    m.frames(1);
    EXPECT_EQ(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::headstart2000), starts + 3);
    EXPECT_TRUE(PlayerInfo::Instance().Get<PlayerInfo::Key::HasShownTurboHeadstartIntroductionPopup>());
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "UpgradesUI_shop");
}

TEST_F(FrontTest, ClosingTheRevivePackAwayFromARunOnlyClosesIt) {
    Menus m(stub);
    m.openFront();
    // There is no run and no downed runner here, so closing the pack leaves an empty queue. The
    // next test makes the same call on the same popup and differs in the state of the game.
    UIScreenController::QueuePopup("Revive5tPopup");
    m.frames(2);
    auto* popup = dynamic_cast<ReviveT*>(UIScreenController::GetScreenFromCache("Revive5tPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_title->text, Strings::Get("REVIVE_FIVE_TIMES_TITLE"));
    EXPECT_NE(popup->_subTitle->text.find('3'), std::string::npos) << popup->_subTitle->text;
    popup->ClosePopup();
    m.frames(1);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
}

TEST_F(FrontTest, ClosingTheRevivePackOverADownedRunnerLeadsToTheReviveOffer) {
    Menus m(stub);
    PvpBehaviour::Time::reset();
    m.engine.world().create("PvpDirector").add<PvpDirector>();
    Game& game = RunScene::AddController(m.engine.world().create("Game"), 42);
    m.frames(1);
    m.openFront();
    // IngameUI goes on top of the front screen, and the runner is marked dead before the pack is
    // queued. That state makes the same ClosePopup call lead on to SaveMePopup.
    UIScreenController::PushScreen("IngameUI");
    m.frames(1);
    game.isDead = true;
    UIScreenController::QueuePopup("Revive5tPopup");
    m.frames(1);
    auto* popup = dynamic_cast<ReviveT*>(UIScreenController::GetScreenFromCache("Revive5tPopup"));
    ASSERT_NE(popup, nullptr);
    popup->ClosePopup();
    m.frames(1);
    // Comparing the whole queue shows two things: the pack has gone and the offer is the one popup
    // left.
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"SaveMePopup"});
    game.isDead = false;
}

// ---- hints -----------------------------------------------------------------------------------------

class HintTest : public FrontTest {
  protected:
    // The button is switched off until its icon, overlay and type are set, because the first look
    // at whether a hint is due comes with activation. Tests for other types change the type
    // afterwards, which is enough since the press and the mission event go by the type set at that
    // time.
    GuidelineButton& makeButton(Menus& m) {
        eng::Node& b = m.engine.world().create("HoverboardButton");
        b.activate(false);
        auto& hint = b.add<GuidelineButton>();
        auto& icon = m.engine.world().create("Info", &b).add<ui::Sprite>();
        auto& overlay = m.engine.world().create("Overlay", &b).add<ui::Sprite>();
        hint.infoSprite = &icon;
        hint.infoSpriteOverlay = &overlay;
        hint.guidelineButtonType = static_cast<int>(GuidelineButton::GuidelineButtonType::hoverboard);
        b.activate(true);
        return hint;
    }
};

TEST_F(HintTest, AHintGrowsOncePerDeviceThenBlinksEveryThreeSeconds) {
    using S = GuidelineButton::AnimationState;
    Menus m(stub);
    // A player without a board sees the hoverboard hint.
    GuidelineButton& first = makeButton(m);
    ASSERT_TRUE(first.wiggleNow());
    EXPECT_EQ(first.animationState(), S::SCALING);
    // The key is written as the growth begins, not when it ends, so a growth cut short is not
    // repeated.
    EXPECT_EQ(eng::Prefs::getInt(first.GrowthKey()), 1);
    // 21 frames of 0.02 s make 0.42 s, close to the peak; 30 more bring it to 1.02 s, by which
    // time the growth is over and the icon is back at its normal size.
    m.frames(21, 0.02);
    EXPECT_GT(first.infoSprite->node().xform().localScale().x, 2.0f) << "near its peak of 2.5 times";
    m.frames(30, 0.02);
    EXPECT_EQ(first.animationState(), S::WAITING);
    EXPECT_FLOAT_EQ(first.infoSprite->node().xform().localScale().x, 1.0f);

    // From here on: 2 s of rest, 1 s of blink, over and over.
    std::vector<S> states;
    // Sixty samples 0.1 s apart cover 6 s, or two cycles of 3 s. One second of blinking in each
    // gives 2 x 10 = 20 samples; the tolerance of 2 allows for where in the cycle the sampling
    // starts.
    for (int i = 0; i < 60; ++i) {
        m.frames(1, 0.1);
        states.push_back(first.animationState());
    }
    const auto blinks = std::count(states.begin(), states.end(), S::BLINKING);
    EXPECT_NEAR(static_cast<double>(blinks), 20.0, 2.0) << "a third of six seconds";

    // A new button in the same world finds the stored key and starts with the blink, skipping the
    // growth.
    GuidelineButton& second = makeButton(m);
    EXPECT_EQ(second.animationState(), S::BLINKING) << "the growth ran once on this device";
    second.OnClick();
    EXPECT_FALSE(second.wiggleNow());
    EXPECT_EQ(second.animationState(), S::NONE);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"HoverboardPopup"});
}

TEST_F(HintTest, ThePlayerMenuButtonOpensTheMeMenusLastScreen) {
    Menus m(stub);
    GuidelineButton& button = makeButton(m);
    // The type is changed after the button was activated as hoverboard; the press goes by the new
    // type and leads to a screen, so the popup queue stays empty.
    button.guidelineButtonType =
        static_cast<int>(GuidelineButton::GuidelineButtonType::playerMenuIntroduction);
    button.OnClick();
    EXPECT_EQ(UIScreenController::GetTopScreenName(), UIScreens::meMenu_lastScreen);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
}

TEST_F(HintTest, APlayerWithBoardsSeesNoHoverboardHint) {
    // The boards are given before the button exists, so no hint is due at its first look, and the
    // info sprite is then hidden, too.
    PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 2);
    Menus m(stub);
    GuidelineButton& b = makeButton(m);
    EXPECT_FALSE(b.wiggleNow());
    EXPECT_FALSE(b.infoSprite->node().isActiveSelf());
}

TEST_F(HintTest, EachHintlessPressOpensItsFeature) {
    using T = GuidelineButton::GuidelineButtonType;
    // Two boards keep the hoverboard hint from starting. Without them the press would end a
    // running hint, and the test is about a press with none.
    PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 2);
    const std::pair<T, const char*> cases[] = {{T::hoverboard, "HoverboardPopup"},
                                               {T::itemHunt, "ItemHuntPopup"}};
    for (const auto& [type, popup] : cases) {
        SCOPED_TRACE(popup);
        Menus m(stub);
        GuidelineButton& b = makeButton(m);
        b.guidelineButtonType = static_cast<int>(type);
        ASSERT_FALSE(b.wiggleNow());
        b.OnClick();
        EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{popup});
    }
}

TEST_F(HintTest, TheThirdMissionSetBringsTheMissionHintUnlessTheCollectIntroductionIsDue) {
    PlayerInfo& p = PlayerInfo::Instance();
    // With boards in hand, no hoverboard hint is running when the type is changed, so a hint seen
    // later comes from the missions.
    p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 2);
    Menus m(stub);
    GuidelineButton& b = makeButton(m);
    b.guidelineButtonType = static_cast<int>(GuidelineButton::GuidelineButtonType::mission1);
    // The first event arrives with three sets done while the collect introduction is due: the
    // mission popup becomes due, yet the button stays still. The event is sent again after the
    // flag is cleared, to have the button look once more.
    p.Prompts().shouldShowCollectPopup(true);
    p.Missions().missionCompletedSum(3);
    p.Missions().eventMissionCompleted.invoke();
    EXPECT_TRUE(p.Prompts().shouldShowMission1Popup());
    EXPECT_FALSE(b.wiggleNow()) << "the collect introduction comes first";
    p.Prompts().shouldShowCollectPopup(false);
    p.Missions().eventMissionCompleted.invoke();
    EXPECT_TRUE(b.wiggleNow());
    // The press uses up the introduction: it is marked as shown and the player lands on
    // MyInfoScreen.
    b.OnClick();
    EXPECT_TRUE(p.Prompts().hasShownMission1Popup());
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "MyInfoScreen");
}

// A hint asked for by hand: the hoverboard's arms its introduction; the forum's press marks today and
// opens nothing.
TEST_F(HintTest, AForcedHintArmsItsIntroductionAndEndsByItsOwnPress) {
    using T = GuidelineButton::GuidelineButtonType;
    PlayerInfo& p = PlayerInfo::Instance();
    p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 2);
    Menus m(stub);
    GuidelineButton& board = makeButton(m);
    // The overload with an argument starts the hint; the one without reads whether it runs. Owning
    // two boards, this player would get no hint unforced.
    board.wiggleNow(true);
    EXPECT_TRUE(board.wiggleNow());
    EXPECT_TRUE(p.Prompts().shouldShowHoverboardPopup());
    EXPECT_FALSE(p.Prompts().hasShownHoverboardPopup());
    board.OnClick();
    // While the introduction is armed the press opens the tutorial popup, where an ordinary press
    // opens HoverboardPopup.
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"TutorialRovuriredizPopup"});

    GuidelineButton& forum = makeButton(m);
    forum.guidelineButtonType = static_cast<int>(T::bbs);
    forum.wiggleNow(true);
    EXPECT_FALSE(forum.infoSprite->node().isActiveSelf()) << "the forum's hint is never due by itself";
    EXPECT_FALSE(p.DailyRecords().HasShowBBSiToday());
    forum.OnClick();
    EXPECT_TRUE(p.DailyRecords().HasShowBBSiToday());
    // The entry is the one left by the hoverboard's press above; the queue has to be just as it
    // was.
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"TutorialRovuriredizPopup"})
        << "the forum's press opens no popup";
}

// ---- the menu badge ---------------------------------------------------------------------------------

TEST_F(FrontTest, TheBadgeHidesEachOfItsPartsThatExists) {
    Menus m(stub);
    eng::Node& button = m.engine.world().create("ShopButton");
    button.activate(false);
    auto& badge = button.add<BreadCrumbHelper>();
    // A badge without labels or shadow: the sticker and the event icon must still go.
    badge.sticker = &m.engine.world().create("Sticker", &button).add<ui::Sprite>();
    badge.eventIcon = &m.engine.world().create("EventIcon", &button).add<ui::Sprite>();
    badge._currentLocation = static_cast<int>(BreadCrumbHelper::BreadCrumbLocations::shopButton);
    // Scheduled before the button is switched on, since the badge takes its state on activation.
    testkit::ScheduleEvent(TGEventType::BiggerJackpot);
    button.activate(true);
    EXPECT_EQ(badge.state(), BreadCrumbHelper::BreadCrumbStates::biggerJackpot);
    EXPECT_TRUE(badge.sticker->node().isActiveSelf());
    EXPECT_TRUE(badge.eventIcon->node().isActiveSelf());

    testkit::ClearEvent();
    // Resuming the app makes the badge hide its parts once the event has ended, while state still
    // names the old reason. Whether the badge is visible therefore has to be read from its
    // sprites, not from state.
    UIScreenController::OnApplicationResumed().invoke();
    EXPECT_FALSE(badge.sticker->node().isActiveSelf());
    EXPECT_FALSE(badge.eventIcon->node().isActiveSelf());
    EXPECT_EQ(badge.state(), BreadCrumbHelper::BreadCrumbStates::biggerJackpot)
        << "the state waits for the next look";
}

// Each location's first rule that holds, with the screen on top, the server event and the limited
// offer; the second evaluation reads the limited offer only.
TEST_F(FrontTest, EachBadgeLocationTakesItsFirstRuleThatHolds) {
    using Loc = BreadCrumbHelper::BreadCrumbLocations;
    using St = BreadCrumbHelper::BreadCrumbStates;
    // top is the screen that has to be on top, server the event scheduled and offer the
    // returning-character offer. With withServer false the second evaluation runs after
    // activation, and the state is read after that.
    struct Case {
        const char* name;
        Loc location;
        const char* top;
        TGEventType server, offer;
        bool withServer;
        St state;
    };
    const TGEventType none = TGEventType::None;
    const Case cases[] = {
        {"the board button over the board screen", Loc::rovuriredizButton, "BoardScreen",
         TGEventType::SpecialPowerBoard, none, true, St::inactive},
        {"the board button elsewhere", Loc::rovuriredizButton, "FrontUI", TGEventType::SpecialPowerBoard,
         none, true, St::boardEventActive},
        {"the me button and an expired limited character offer", Loc::meButton, "FrontUI", none,
         TGEventType::ExpiredLimitedCharacter, true, St::expiredLimitedCharacter},
        {"the me button on character day", Loc::meButton, "FrontUI", TGEventType::CharacterDay, none, true,
         St::characterDay},
        {"the character button over the character screen", Loc::charactersButton, "CharacterScreen",
         TGEventType::CharacterDay, none, true, St::inactive},
        {"the character button and an expired board", Loc::charactersButton, "FrontUI",
         TGEventType::ExpiredLimitedBoard, none, true, St::inactive},
        {"the shop button over the shop", Loc::shopButton, "UpgradesUI_shop", TGEventType::BiggerJackpot,
         none, true, St::inactive},
        {"the shop's own rows during the jackpot", Loc::upgradesScroll, "UpgradesUI_shop",
         TGEventType::BiggerJackpot, none, true, St::biggerJackpot},
        {"the shop button with no event", Loc::shopButton, "FrontUI", none, none, false, St::inactive},
        {"the earn-coins footer over its screen", Loc::earnCoinsFooterButton, "EarnCoinsScreen", none, none,
         true, St::inactive},
        {"the earn-coins footer elsewhere", Loc::earnCoinsFooterButton, "FrontUI", none, none, false,
         St::earnKeys},
    };
    Menus m(stub);
    m.openFront();
    // Screens pile up during the loop: one is pushed when a case needs another than the last, so a
    // return to FrontUI pushes it again. The assertion after it confirms the name the badge will
    // see.
    std::string shown = "FrontUI";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (shown != c.top) {
            UIScreenController::PushScreen(c.top);
            m.frames(2);
            shown = c.top;
        }
        ASSERT_EQ(UIScreenController::GetTopScreenName(), c.top);
        // An item event names its item: a board the player does not own, a character not collected.
        const bool boardEvent =
            c.server == TGEventType::SpecialPowerBoard || c.server == TGEventType::ExpiredLimitedBoard;
        testkit::ScheduleEvent(c.server, boardEvent                                         ? "cloudBoard"
                                         : c.server == TGEventType::ExpiredLimitedCharacter ? "lucy"
                                                                                            : "");
        // The returning-character offer runs while the schedule holds it and its list is not empty.
        std::erase_if(PopupManager::PopupList,
                      [](const PopupListEntry& e) { return e.popType == PopupPopType::Characters; });
        // The last case's offer is taken out, both from the popup list and from the list of
        // returning characters, so that an offer exists just where the row asks for one.
        Characters::listCurrentVersionReturnCharacters().clear();
        if (c.offer == TGEventType::ExpiredLimitedCharacter)
            PopupManager::PopupList.push_back(
                {.popType = PopupPopType::Characters,
                 .characters = Characters::MakeCharacterList({Characters::CharacterType::lucy})});
        eng::Node& button = m.engine.world().create("Button");
        button.activate(false);
        auto& badge = button.add<BreadCrumbHelper>();
        badge.sticker = &m.engine.world().create("Sticker", &button).add<ui::Sprite>();
        badge._currentLocation = static_cast<int>(c.location);
        button.activate(true);
        if (!c.withServer) badge.SetupBreadCrumbState2();
        EXPECT_EQ(badge.state(), c.state);
        EXPECT_EQ(badge.sticker->node().isActiveSelf(), c.state != St::inactive);
        // Destroyed at once, so no badge of an earlier case is left when the next event is
        // scheduled.
        m.engine.world().destroyNow(button);
    }
    testkit::ClearEvent();
    PopupManager::PopupList.clear();
    Characters::listCurrentVersionReturnCharacters().clear();
}

TEST_F(FrontTest, TheEarnKeysBadgeAlwaysShowsItsTwoLines) {
    Menus m(stub);
    eng::Node& button = m.engine.world().create("VideoButton");
    button.activate(false);
    auto& badge = button.add<BreadCrumbHelper>();
    badge.sticker = &m.engine.world().create("Sticker", &button).add<ui::Sprite>();
    badge.topLabel = &m.engine.world().create("Top", &button).add<ui::Label>();
    badge.bottomLabel = &m.engine.world().create("Bottom", &button).add<ui::Label>();
    // No event is scheduled here: this location reaches earnKeys without one.
    badge._currentLocation = static_cast<int>(BreadCrumbHelper::BreadCrumbLocations::earnCoinsVideoButton);
    button.activate(true);
    EXPECT_EQ(badge.state(), BreadCrumbHelper::BreadCrumbStates::earnKeys);
    EXPECT_EQ(badge.topLabel->text, Strings::Get("BREADCRUMB_EARN_KEYS_LINE1"));
    EXPECT_TRUE(badge.bottomLabel->node().isActiveSelf());
}

// ---- celebration ---------------------------------------------------------------------------------

// Every grant queues a celebration, and the one on screen takes the grants that come while it waits or
// shows: the copies queued behind it close with it rather than open on nothing.
TEST_F(FrontTest, CelebrationsQueuedForGrantsTheFirstOneTookCloseWithIt) {
    const auto coins = [](CelebrationRewardOrigin origin, int amount) {
        CelebrationReward r;
        r.origin = origin;
        r.rewardType = CelebrationRewardType::coins;
        r.amount = amount;
        return r;
    };
    // In the first pass both grants are queued before a frame runs; in the second the 70 come
    // while the popup is up. Either way the popup is queued twice, and the one that shows has to
    // pay both.
    for (const bool whileShowing : {false, true}) {
        SCOPED_TRACE(whileShowing ? "granted while it shows" : "granted before it shows");
        RewardManager::ResetForTests();
        Menus m(stub);
        m.openFront();
        m.frames(2);
        testkit::LogCapture log;
        const int before = PlayerInfo::Instance().amountOfCoins();
        const auto grant = [&](int amount) {
            // The reward goes in before its popup is queued, so the celebration finds something to
            // open.
            RewardManager::AddRewardToUnlock(coins(CelebrationRewardOrigin::MysteryBox, amount));
            UIScreenController::QueuePopup("CelebrationPopup");
        };
        grant(50);
        if (!whileShowing) grant(70);
        m.frames(2);
        auto* popup =
            dynamic_cast<CelebrationPopup*>(UIScreenController::GetScreenFromCache("CelebrationPopup"));
        ASSERT_NE(popup, nullptr);
        if (whileShowing) grant(70);
        const auto celebrationsQueued = [] {
            const std::vector<std::string> q = UIScreenController::popupQueueNames();
            return std::count(q.begin(), q.end(), "CelebrationPopup");
        };
        // The bound of 7200 frames, two minutes at 60 a second, keeps a celebration that does not
        // finish from hanging the test. Each pass acts as a player would: tap when the popup waits
        // for it, and release the finger over the open area once no box is opening.
        for (int i = 0; i < 60 * 120 && celebrationsQueued() > 0; ++i) {
            if (popup->waitingForTap()) popup->ContinueTapped();
            if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
            m.frames(1);
        }
        EXPECT_EQ(celebrationsQueued(), 0);
        // 50 + 70 = 120. A reward paid twice or lost would change the sum, and the check for
        // logged errors is there to catch a copy that opened with nothing to give.
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), before + 120);
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
        RewardManager::ResetForTests();
    }
}

// A popup pushed over the celebration hides it in the middle of its batch; when that popup closes the
// celebration goes on with what it had not paid, pays each reward once, and closes when all was paid.
TEST_F(FrontTest, ACelebrationCoveredByAnotherPopupGoesOnWithWhatItHadNotPaid) {
    // The celebration is covered at three points: before a coin is paid, between the two rewards,
    // and after both. Amounts of 50 and 70 make the points distinct, as 50 is reached by the first
    // reward alone.
    for (const int paidBefore : {0, 50, 120}) {
        SCOPED_TRACE(paidBefore);
        RewardManager::ResetForTests();
        Menus m(stub);
        m.openFront();
        m.frames(2);
        testkit::LogCapture log;
        PlayerInfo& p = PlayerInfo::Instance();
        const int before = p.amountOfCoins();
        for (const int amount : {50, 70}) {
            CelebrationReward r;
            r.origin = CelebrationRewardOrigin::MysteryBox;
            r.rewardType = CelebrationRewardType::coins;
            r.amount = amount;
            RewardManager::AddRewardToUnlock(r);
        }
        UIScreenController::QueuePopup("CelebrationPopup");
        m.frames(2);
        auto* popup =
            dynamic_cast<CelebrationPopup*>(UIScreenController::GetScreenFromCache("CelebrationPopup"));
        ASSERT_NE(popup, nullptr);
        // Plays until the condition holds or the bound of 7200 frames runs out. It does not report
        // which, so the checks after it have to.
        const auto play = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 60 * 120 && !done(); ++i) {
                if (popup->waitingForTap()) popup->ContinueTapped();
                if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
                m.frames(1);
            }
        };
        // With paidBefore at 0 the condition holds at once and no tap is made.
        play([&] { return p.amountOfCoins() == before + paidBefore; });
        UIScreenController::PushPopup("SettingsPopup");
        m.frames(2);
        UIScreenController::ClosePopup();
        m.frames(2);
        // After the full 120 the celebration may already be on its way out, so its return is
        // asserted just for the two earlier points.
        if (paidBefore < 120) {
            ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "CelebrationPopup");
        }
        // The tapping goes on until the celebration has left the queue. A total of 120 and no
        // pending rewards then show that covering it neither repeated nor dropped a payment.
        play([] { return !UIScreenController::IsPopupInQueue("CelebrationPopup"); });
        EXPECT_FALSE(UIScreenController::IsPopupInQueue("CelebrationPopup"));
        EXPECT_EQ(p.amountOfCoins(), before + 120);
        EXPECT_TRUE(p._pendingRewards.empty());
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
        RewardManager::ResetForTests();
    }
}

// After a login as another player the front screen tells of the other account's data, not of cleared data.
TEST_F(FrontTest, ALoginAsAnotherPlayerShowsTheOtherAccountsMessage) {
    tutorialDone();
    // Set before the front screen opens, as a login as another player would leave it. The screen
    // clears the flag when it brings up the message, which the test checks after three frames.
    DataMigrateManager::Instance().NeedToNotifyDiffPlayer = true;
    Menus m(stub);
    m.openFront();
    m.frames(3);
    EXPECT_FALSE(DataMigrateManager::Instance().NeedToNotifyDiffPlayer);
    auto* popup =
        dynamic_cast<ResumeBackupPopup*>(UIScreenController::GetScreenFromCache("ResumeBackupPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(UIScreenController::getTopPup(), "ResumeBackupPopup");
    ASSERT_NE(popup->subTitle, nullptr);
    EXPECT_EQ(popup->subTitle->text, Strings::Get(std::string_view("MY_ACCOUNT_CLEAR_DATA_PPOPUP_5")));
}

}  // namespace
