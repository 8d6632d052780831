// The update prompt's version rule and its once-per-run limit, and the public notice's sources, date line
// and the way its OK button leads to the promoted item.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "../../../ui/front/FrontFixture.h"
#include "data/device/DeviceUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/account/NoticeManager.h"
#include "online/account/binding/PublicPopup.h"
#include "online/account/binding/StartUpChoicePopups.h"
#include "online/account/binding/UpdateApp.h"
#include "testkit/LogCapture.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace {

using Tovrik::Plugins::DeviceUtility::DeviceUtility;

// The update prompt and the notices keep their state in statics, so the fixture puts them back
// around each test. Some tests only count the popups queued by UpdateApp; the others open a popup
// through the front menus and read its labels and buttons. What a popup shows comes from
// OnlineSettings or from the Corvala notice fields, so a test must fill these before the push.
class NoticePopupsTest : public fronttest::FrontTest {
  protected:
    void SetUp() override {
        FrontTest::SetUp();
        UpdateApp::ResetForTests();
        NoticeInformation::ResetForTests();
        PublicPopup::publicNotice = 0;
        // With no placement set and publicNotice at 0, the notice popup takes its text from
        // OnlineSettings.
        Corvala::notice_identy = std::string(Corvala::kNoticePlacementUnset);
        CharacterScreen::forceCenterOnHolidayCharacter = false;
    }
    void TearDown() override {
        UpdateApp::ResetForTests();
        NoticeInformation::ResetForTests();
        FrontTest::TearDown();
    }
};

TEST_F(NoticePopupsTest, TheUpdatePromptComesOnceForANewerVersion) {
    // The cases are built on the app's own version, so they hold whatever that is. If it were 1.2,
    // then 1.2.0 would count as the same version, 1.2.1 as newer, and 1.2.x would not prompt.
    const std::string app = DeviceUtility::GetBundleVersion();
    const struct {
        const char* name;
        std::string latest;
        bool prompt;
    } cases[] = {
        {"a trailing zero part is the same version", app + ".0", false},
        {"a trailing part above zero is newer", app + ".1", true},
        {"an older version", "0.1", false},
        {"a part that is no number", app + ".x", false},
    };
    const auto prompts = [] { return testkit::QueuedPopups("UpdateAppPopup"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt comes once per run, so without this reset a case after the one that prompts
        // would pass for the wrong reason. Clearing the queue then makes the count this case's
        // own.
        UpdateApp::ResetForTests();
        testkit::ClearDetachedNavigation();
        OnlineSettings::SetForTests({{"latestversion", c.latest}});
        UpdateApp::ShowIfNeeded();
        EXPECT_EQ(prompts(), c.prompt ? 1 : 0);
    }
    OnlineSettings::SetForTests({});
    UpdateApp::ResetForTests();
    testkit::ClearDetachedNavigation();
    UpdateApp::ShowIfNeeded();
    EXPECT_EQ(prompts(), 0) << "no announced version";

    // Once per run, even after the app came back from the background.
    OnlineSettings::SetForTests({{"latestversion", app + ".1"}});
    // There is no reset since the call without an announced version, so that call must not have
    // used up the run's one prompt.
    UpdateApp::ShowIfNeeded();
    // Even with the on-screen mark taken away and the session allowed again, the count has to stay
    // at 1.
    UpdateApp::isUpdateNowOnScreen = false;
    UpdateApp::AllowAgainThisSession();
    UpdateApp::ShowIfNeeded();
    EXPECT_EQ(prompts(), 1);
}

TEST_F(NoticePopupsTest, TheUpdatePopupShowsTheChangeListOrSaysThereIsNewContent) {
    Strings::SetLanguage("chinese");  // the game's own language says it in these words too
    fronttest::Menus m(stub);
    m.openFront();
    const struct {
        const char* name;
        std::optional<std::string> changes;  // the announced change list, none when not set
        std::string shown;
        bool announced;
    } cases[] = {
        {"the announced list", std::string("Faster trains"), "Faster trains\n", true},
        {"no list", std::nullopt, "New Content\n", true},
        {"the version no longer announced", std::nullopt, "New Content\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> settings;
        if (c.announced) settings["latestversion"] = DeviceUtility::GetBundleVersion() + ".1";
        // The key is left out when there is no list, as a setting that is missing is what leads to
        // the default text.
        if (c.changes) settings["latestversion_changelist"] = *c.changes;
        OnlineSettings::SetForTests(settings);
        // The capture has to exist before the push, because the error is logged while the popup
        // opens. A new one for each case keeps an earlier case's error out.
        testkit::LogCapture log;
        UIScreenController::PushPopup("UpdateAppPopup");
        m.frames(2);
        ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "UpdateAppPopup");
        auto* popup = dynamic_cast<UpdateApp*>(UIScreenController::GetScreenFromCache("UpdateAppPopup"));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->changeListLabel, nullptr);
        // The popup ends the list with a line break, so "Faster trains" is shown as "Faster
        // trains\n".
        EXPECT_EQ(popup->changeListLabel->text, c.shown);
        EXPECT_EQ(log.has(eng::LogLevel::Error,
                          "Showing NewVersion popup, but no changeList found in OnlineSettings"),
                  !c.changes);
        // Closed so that the next case opens the popup anew and fills its label from the new
        // settings.
        popup->CloseClicked();
        m.frames(2);
    }
}

TEST(PublicPopupDates, TheDateLineFollowsTheWindow) {
    using Tovrik::DateTime;
    // The parts are month and day of the start, then of the end, without the year or leading
    // zeros: 3 February to 30 December gives 2, 3, 12, 30. A window of one day uses a text with a
    // single date, and an end before the start gives an empty line.
    EXPECT_EQ(PublicPopup::DateLine(DateTime::FromParts(2024, 2, 3), DateTime::FromParts(2024, 12, 30)),
              Strings::Get("POPUP_PUBLICNOTICE_DAYS", {"2", "3", "12", "30"}));
    EXPECT_EQ(PublicPopup::DateLine(DateTime::FromParts(2024, 5, 5), DateTime::FromParts(2024, 5, 5)),
              Strings::Get("POPUP_PUBLICNOTICE_DAYS1", {"5", "5"}));
    EXPECT_EQ(PublicPopup::DateLine(DateTime::FromParts(2024, 5, 6), DateTime::FromParts(2024, 5, 5)), "");
}

TEST_F(NoticePopupsTest, TheNoticeShowsItsSourceAndLeadsToThePromotedCharacter) {
    tutorialDone();
    // The dates are written as year, month and day in eight digits, so 20240504 appears as 5 and
    // 4. The holiday value "character" is what swaps the OK button for the one that leads on.
    OnlineSettings::SetForTests({{"notice_title", "Festival"},
                                 {"notice_value", "Trains run all night."},
                                 {"notice_start_time", "20240504"},
                                 {"notice_end_time", "20240506"},
                                 {"holiday", "character"}});
    fronttest::Menus m(stub);
    m.openFront();
    UIScreenController::PushPopup("Publicpopup");
    m.frames(2);
    auto* popup = dynamic_cast<PublicPopup*>(UIScreenController::GetScreenFromCache("Publicpopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLine1->text, "Festival");
    EXPECT_EQ(popup->line1Big->text,
              Strings::Get("POPUP_PUBLICNOTICE_DAYS", {"5", "4", "5", "6"}) + "\nTrains run all night.");
    EXPECT_TRUE(popup->_goToCharacterButton->isActiveSelf()) << "a character notice leads on";
    EXPECT_FALSE(popup->_okButton->isActiveSelf());

    // OK also sets the flag that makes the character screen centre on the promoted character,
    // which is why SetUp clears it.
    popup->OkClicked();
    m.frames(2);
    EXPECT_TRUE(CharacterScreen::forceCenterOnHolidayCharacter);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "CharacterScreen");

    // The platform's notice when the opener asks for it at the start.
    UIScreenController::PushScreen("FrontUI");
    m.frames(2);
    // The test sets both the opener's request and the placement "start" to make the popup take the
    // publisher's fields, although the settings still hold the other notice.
    PublicPopup::publicNotice = 1;
    Corvala::notice_identy = "start";
    Corvala::notice_title = "From the publisher";
    Corvala::notice_content = "New city";
    Corvala::notice_startTime = Tovrik::DateTime::FromParts(2024, 5, 5);
    Corvala::notice_endTime = Tovrik::DateTime::FromParts(2024, 5, 5);
    UIScreenController::PushPopup("Publicpopup");
    m.frames(2);
    // popup still points to the object of the first opening; the cached screen is filled again on
    // each push.
    EXPECT_EQ(popup->titleLine1->text, "From the publisher");
    EXPECT_EQ(popup->line1Big->text, Strings::Get("POPUP_PUBLICNOTICE_DAYS1", {"5", "5"}) + "\nNew city");
}

TEST_F(NoticePopupsTest, ThePrivacyQuestionGoesOnEitherAnswerAndYesOpensThePolicy) {
    fronttest::Menus m(stub);
    m.openFront();
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // The list of opened addresses grows over the whole run, so each round compares with its
        // own starting size.
        const std::size_t opened = eng::Application::openedURLs().size();
        UIScreenController::PushPopup("PrivacyPolicyPopup");
        m.frames(2);
        ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "PrivacyPolicyPopup");
        // The question is a component on the screen's node, so it is fetched from there and not by
        // casting the screen.
        auto* question =
            UIScreenController::GetScreenFromCache("PrivacyPolicyPopup")->node().get<PrivacyPolicyPopUp>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->popupTitle->text, Strings::Get("PRIVACY_POLICY_PUOPUP_TITLE"));
        yes ? question->ReadPrivacyPolicy() : question->ClosePopup();
        m.frames(2);
        EXPECT_NE(UIScreenController::GetCurrentPopupName(), "PrivacyPolicyPopup");
        // The answer destroys the popup instead of leaving it in the cache, so question must not
        // be used after this point.
        EXPECT_EQ(UIScreenController::GetScreenFromCache("PrivacyPolicyPopup"), nullptr)
            << "its object is gone";
        ASSERT_EQ(eng::Application::openedURLs().size(), opened + (yes ? 1 : 0));
        if (yes) {
            EXPECT_EQ(eng::Application::openedURLs().back(), std::string(Globals::PRIVACY_POLICY_URL));
        }
    }
    // Placed on its own over another popup, an answer takes only the question away.
    UIScreenController::PushPopup("Publicpopup");
    m.frames(2);
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/PrivacyPolicyPopup");
    ASSERT_NE(tpl, nullptr);
    // The copy is made straight from the template, so the controller does not know of it. Closing
    // it must remove only its own object; closing the controller's top popup would take the notice
    // underneath. The Ref turns null once the object is destroyed, which a plain pointer could not
    // show.
    eng::Ref<PrivacyPolicyPopUp> placed = m.engine.world().clone(*tpl).get<PrivacyPolicyPopUp>();
    ASSERT_NE(placed.get(), nullptr);
    placed->ClosePopup();
    m.frames(2);
    EXPECT_EQ(placed.get(), nullptr);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "Publicpopup");
}

}  // namespace
