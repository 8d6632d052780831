/*
 * Runs the Corvala competition calls against the native simulator, first as a desktop build and
 * then as a phone. A test scripts the answer with returns or throws, makes the call, and reads
 * back the recorded calls, the log lines or the screen state. Traffic in the other direction goes
 * through send(), which needs receiver() to have been called first. Recorded calls pile up within
 * a test, so the counts are totals and not per step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PlatformFixture.h"
#include "testkit/MenuScene.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace {

using Competitions = PlatformFixture;

// SubmitGameDataRecord returns a routine that has to be run by a script on a node; this empty one
// is there to run it.
struct RoutineHost : eng::Script {};

TEST_F(Competitions, QueriesAreTrueOffThePhoneAndFalseOnAFailure) {
    // The two spellings of the first query ask the same platform method, so they share a method
    // name and differ in the function pointer.
    const struct {
        const char* method;
        bool (*run)();
    } cases[] = {
        {"isCompetitionAvailable", &Corvala::isCompetitionAvailable},
        {"isCompetitionAvailable", &Corvala::IsCompetitionAvailable},
        {"hasActiveCompetition", &Corvala::HasActiveCompetition},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The previous round ended on the phone with a throwing method, so the platform and the
        // simulator are both put back before the desktop answer is checked.
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
        EXPECT_TRUE(c.run());
        phone().returns(c.method, false);
        EXPECT_FALSE(c.run());
        native::Simulator::forClass(Corvala::SDK_CLASS).returns(c.method, true);
        EXPECT_TRUE(c.run());
        native::Simulator::forClass(Corvala::SDK_CLASS)
            .throws(c.method, "java.lang.IllegalStateException: down");
        logs.clear();
        EXPECT_FALSE(c.run());
        // The failure goes to the debug log's info line, as its own text.
        EXPECT_TRUE(logs.has(eng::LogLevel::Info, "see log --- java.lang.IllegalStateException: down"));
    }
    native::Simulator::forClass(Corvala::SDK_CLASS)
        .throws("acceptPrize", "java.lang.IllegalStateException: no");
    logs.clear();
    // The exception must end inside AcceptPrize; it returns nothing, so the log line is the one
    // sign of the failure.
    Corvala::AcceptPrize();
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "see log --- java.lang.IllegalStateException: no"));
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    // Off the phone the answer is the four-letter text null, which a caller has to tell apart from
    // a real leaderboard.
    EXPECT_EQ(Corvala::GetExpectLeaderboard(100), "null");
    Corvala::ShowCompetitionTipWindow();
    // The flag is lowered by a message from the platform, so raising it off the phone would leave
    // it up.
    EXPECT_FALSE(FrontScreen::isChallengeTipShowing);
    EXPECT_TRUE(debugLine("showCompetitionTipWindow ignore "));
    Corvala::CompetitionHall("1234");
    EXPECT_TRUE(debugLine("CompetitionHall ------------1234"));
}

TEST_F(Competitions, ReportsAndRecordsReachThePlatformInOrder) {
    native::Simulator& sdk = phone();
    // These methods return nothing, so they are scripted with a null answer before they are
    // called.
    for (const char* m :
         {"reportScore", "getFriendLeaderboard", "submitGameDataRecord", "showCompetitionTipWindow"})
        sdk.returns(m, native::Null{});
    Corvala::ReportScore(77, "halvex");
    EXPECT_EQ(sdk.callsOf("reportScore").front().args, (native::Args{int32_t{77}, std::string("halvex")}));
    Corvala::ShowCompetitionTipWindow();
    EXPECT_TRUE(FrontScreen::isChallengeTipShowing);
    // The tip's end, from the platform.
    receiver();
    send("DeactivateDuelTip");
    EXPECT_FALSE(FrontScreen::isChallengeTipShowing);

    // A record routine asks only after its wait, and never once disposed.
    eng::Node& host = engine.world().create("Host");
    auto& script = host.add<RoutineHost>();
    script.startRoutine(Corvala::SubmitGameDataRecord("{\"a\":1}", 2.0f), "submit");
    // Sixty frames of 1/60 s make one second, half of the two-second wait, so nothing may have
    // been sent yet. The next seventy bring the total to about 2.17 s, ten frames past the end of
    // the wait.
    for (int i = 0; i < 60; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(sdk.callsOf("submitGameDataRecord").empty());
    for (int i = 0; i < 70; ++i) engine.runFrame(1.0 / 60);
    ASSERT_EQ(sdk.callsOf("submitGameDataRecord").size(), 1u);
    EXPECT_EQ(sdk.callsOf("submitGameDataRecord").front().args, native::Args{std::string("{\"a\":1}")});
    { eng::Routine disposed = Corvala::SubmitGameDataRecord("x", 0.5f); }
    // One second is twice the disposed routine's wait of 0.5 s. The count staying at 1 means its
    // request was dropped and not just late.
    for (int i = 0; i < 60; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(sdk.callsOf("submitGameDataRecord").size(), 1u);
}

TEST_F(Competitions, BeginCompetitionQueuesTheDuelPopupOnlyWhenAvailable) {
    native::Simulator& sdk = phone();
    receiver();
    sdk.returns("isCompetitionAvailable", false);
    send("beginCompetition");
    // With no competition available, a replay message neither queues the popup nor starts a run.
    send("PlayAgain");
    EXPECT_EQ(testkit::QueuedPopups("DuelScreen"), 0);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "");
    sdk.returns("isCompetitionAvailable", true);
    send("beginCompetition");
    EXPECT_EQ(testkit::QueuedPopups("DuelScreen"), 1);
    // A replay closes the duel popup on top and goes straight into a run; it opens no second one.
    send("PlayAgain");
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
    EXPECT_EQ(testkit::QueuedPopups("DuelScreen"), 0);
}

}  // namespace
