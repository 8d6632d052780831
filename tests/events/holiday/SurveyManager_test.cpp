// The publisher's survey through the simulated platform: the check, the survey view, and the two keys
// a finished survey pays once for its id.
#include "events/holiday/SurveyManager.h"

#include <gtest/gtest.h>

#include "../../online/platform/PlatformFixture.h"
#include "engine/platform/Prefs.h"

namespace {

// Runs the survey manager against a simulated phone. Its state is static, so it is reset on both
// sides of each test, and events counts how often it announces a survey.
class SurveyTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        SurveyManager::ResetForTests();
        PlayerInfo::Instance().dontSaveData = true;
        sdk = &phone();
        sdk->returns("CheckSurveyInfo", native::Null{}).returns("ShowSurveyView", native::Null{});
        receiver();
        // The handler captures this fixture, so the connection is kept in a member and dropped in
        // TearDown, before the fixture is gone.
        raised = SurveyManager::OnSurveyInfoSuccessAction().subscribeScoped([this] { ++events; });
    }
    void TearDown() override {
        raised.reset();
        SurveyManager::ResetForTests();
        PlatformFixture::TearDown();
    }
    int Keys() const { return PlayerInfo::Instance().amountOfKeys(); }
    native::Simulator* sdk = nullptr;
    int events = 0;
    eng::ScopedConnection raised;
};

// Each check opens a wait for one answer. The answer sets the button and closes the wait, and the
// event is raised only when the button is to be shown.
TEST_F(SurveyTest, TheCheckShowsTheButtonOnlyForASurveyLeftToAnswer) {
    SurveyManager::surveyId = 7;
    SurveyManager::CheckHasDoneSurvey(7);
    // Asked twice before any answer: both requests must share one listener, or a single reply
    // would be handled twice.
    SurveyManager::CheckHasDoneSurvey(7);
    // Nothing is left to answer, so the button stays hidden and no event is raised.
    send("OnGetSurveyInfoSuccess", R"({"result":{"left_num":0}})");
    EXPECT_FALSE(SurveyManager::needToShowSurveyBtn);
    EXPECT_EQ(events, 0);
    // The earlier answer ended the wait, so it must ask again before the next reply counts.
    SurveyManager::CheckHasDoneSurvey(7);
    send("OnGetSurveyInfoSuccess", R"({"result":{"left_num":3}})");
    EXPECT_TRUE(SurveyManager::needToShowSurveyBtn);
    EXPECT_EQ(events, 1) << "one subscription however often it was asked";
    send("OnGetSurveyInfoSuccess", R"({"result":{"left_num":3}})");
    EXPECT_EQ(events, 1) << "an answer nobody asked for changes nothing";

    // Replies of another shape leave the button; an object "result" without a readable count hides it.
    struct Case {
        const char* reply;
        bool shown;
    };
    // The first three have no object under "result", so they are ignored. The last has one, but
    // its count "x" cannot be read and is taken as none left.
    for (const Case c : {Case{"not json", true}, Case{R"({"code":0})", true}, Case{R"({"result":[1]})", true},
                         Case{R"({"result":{"left_num":"x"}})", false}}) {
        SCOPED_TRACE(c.reply);
        // Switched on before each reply, so a reply that hides the button can be told from one
        // that changes nothing.
        SurveyManager::needToShowSurveyBtn = true;
        SurveyManager::CheckHasDoneSurvey(7);
        send("OnGetSurveyInfoSuccess", c.reply);
        EXPECT_EQ(SurveyManager::needToShowSurveyBtn, c.shown);
        EXPECT_EQ(events, 1) << "no event either way";
    }
}

// Payment needs three things together: a survey opened and awaiting its result, the success
// message with the value "0", and an id that has not been paid yet. Each is taken away in turn.
TEST_F(SurveyTest, AFinishedSurveyPaysTwoKeysOncePerSurveyId) {
    SurveyManager::surveyId = 9;
    SurveyManager::needToShowSurveyBtn = true;
    const int keys = Keys();
    SurveyManager::OpenSurvey();
    // The view opens a second time, but the wait for the result is shared, so one result is
    // handled once.
    SurveyManager::OpenSurvey();
    EXPECT_EQ(sdk->callsOf("ShowSurveyView").size(), 2u);
    send("OnGetSurveyResultSuccess", "1");
    EXPECT_EQ(Keys(), keys) << "only the result \"0\" pays";
    // The result "1" ended the wait without paying, so the survey is opened again; otherwise the
    // next message would be ignored for the wrong reason.
    SurveyManager::OpenSurvey();
    // Carries the paying value "0" in the failure message, to show that the message itself decides
    // as well.
    send("OnGetSurveyResultFail", "0");
    EXPECT_EQ(Keys(), keys);
    SurveyManager::OpenSurvey();
    send("OnGetSurveyResultSuccess", "0");
    EXPECT_EQ(Keys(), keys + SurveyManager::SURVEY_REWARD);
    EXPECT_FALSE(SurveyManager::needToShowSurveyBtn);
    EXPECT_TRUE(SurveyManager::HasPaid(9));
    // The same survey again (offered anew, or a repeated result): nothing more.
    SurveyManager::OpenSurvey();
    send("OnGetSurveyResultSuccess", "0");
    // The second of two results for an id already paid: the record of the id stops the first, and
    // it stops this one too.
    send("OnGetSurveyResultSuccess", "0");
    EXPECT_EQ(Keys(), keys + SurveyManager::SURVEY_REWARD);
    // The platform still reports one answer left, but the manager's own record of payment wins and
    // the button stays off.
    SurveyManager::CheckHasDoneSurvey(9);
    send("OnGetSurveyInfoSuccess", R"({"result":{"left_num":1}})");
    EXPECT_FALSE(SurveyManager::needToShowSurveyBtn) << "a paid survey is not offered again";
    // Another survey pays its own keys.
    SurveyManager::surveyId = 10;
    // The payment record is kept by id, so survey 10 is not held back by survey 9; counted from
    // the start the total is two rewards.
    SurveyManager::OpenSurvey();
    send("OnGetSurveyResultSuccess", "0");
    EXPECT_EQ(Keys(), keys + 2 * SurveyManager::SURVEY_REWARD);
}

}  // namespace
