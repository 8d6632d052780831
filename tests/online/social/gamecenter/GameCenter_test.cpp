/*
 * Drives the GameCenter request API against a simulated plug-in and checks what each completion
 * receives. A table of requests feeds two tests that run without a receiver, one off iOS and one
 * on it; most of the others call startReceiver() first, issue a request, pick up its id with
 * lastId() and send the reply text with answer(). Replies are delivered as frames() advances, so
 * the expectations follow it. The reply to a request is a list of fields split by bars: the
 * request id, an error that is empty on success, then the payload. Sign-in and view messages carry
 * no request id.
 */
#include "online/social/gamecenter/GameCenter.h"

#include <functional>

#include "engine/core/World.h"
#include "engine/render/Texture2D.h"
#include "online/social/gamecenter/GameCenterFixture.h"
#include "testkit/LogCapture.h"

namespace {

using GC = GameCenter;
using eng::LogLevel;
using Err = GC::Error;

// Every request with a completion that records its error; the operation's name in the log.
struct Request {
    const char* operation;
    // The whole error text the completion gets off iOS. It is compared for equality, so a change
    // of wording in the API has to be made here too.
    const char* offError;
    // Starts the request and passes on only the error, whatever else the request's own completion
    // takes, so that a test can loop over unlike requests with one callback.
    std::function<void(std::function<void(const Err&)>)> run;
};
// Builds the table anew for each test. The lambdas copy done into the completion, so a completion
// that is kept after run returns still owns the callback it needs.
std::vector<Request> everyRequest() {
    using V = std::vector<std::string>;
    return {
        {"LoadFriends", "Could not load friends (not on iOS)",
         [](auto done) { GC::LoadFriends([done](const auto&, const Err& e) { done(e); }); }},
        {"LoadPlayers", "Could not load players (not on iOS)",
         [](auto done) { GC::LoadPlayers(V{"a"}, [done](const auto&, const Err& e) { done(e); }); }},
        {"LoadPhoto", "Could not load photo (not on iOS)",
         [](auto done) {
             GC::LoadPhoto(
                 "p1", GC::PhotoSize::Small, 50, 50,
                 [done](const std::string& id, const std::shared_ptr<eng::Texture2D>& pic, const Err& e) {
                     // A failed photo request still names its player, so a caller with several
                     // photos under way can tell which one failed. These checks run inside the
                     // completion and so count only in the test where the completion is called.
                     EXPECT_EQ(id, "p1");
                     EXPECT_EQ(pic, nullptr);
                     done(e);
                 });
         }},
        {"ReportScore", "Could not report score (not on iOS)",
         [](auto done) { GC::ReportScore("c", 5, 0, [done](const Err& e) { done(e); }); }},
        {"LoadLeaderboard", "Could not load leaderboard (not on iOS)",
         [](auto done) {
             GC::LoadLeaderboard("c", GC::LeaderboardPlayerScope::Global, GC::LeaderboardTimeScope::Week, 1,
                                 10, [done](auto board, const Err& e) {
                                     EXPECT_EQ(board, nullptr);
                                     done(e);
                                 });
         }},
        {"LoadLeaderboardForIDs", "Could not load leaderboard for ids (not on iOS)",
         [](auto done) {
             GC::LoadLeaderboardForIDs("c", V{"a"}, GC::LeaderboardTimeScope::Week,
                                       [done](auto, const Err& e) { done(e); });
         }},
        {"ReportAchievement", "Could not report achievement (not on iOS)",
         [](auto done) { GC::ReportAchievement("a", 50.0f, true, [done](const Err& e) { done(e); }); }},
        {"ReportAchievement", "Could not report achievement (not on iOS)",
         [](auto done) {
             // The overload that takes an Achievement shares its log name and error text with the
             // one that takes an id and a number, hence two rows with the same strings.
             GC::ReportAchievement(GC::Achievement{"a", 5.0f, {}}, false, [done](const Err& e) { done(e); });
         }},
        {"ReportAchievements", "Could not report achievements (not on iOS)",
         [](auto done) {
             GC::ReportAchievements({{"a", 5.0f, {}}}, false, [done](const Err& e) { done(e); });
         }},
        {"LoadAchievements", "Could not load achievements (not on iOS)",
         [](auto done) { GC::LoadAchievements([done](const auto&, const Err& e) { done(e); }); }},
        {"LoadAchievementDescriptions", "Could not load achievement descriptions (not on iOS)",
         [](auto done) { GC::LoadAchievementDescriptions([done](const auto&, const Err& e) { done(e); }); }},
        {"ResetAchievements", "Could not reset achievements (not on iOS)",
         [](auto done) { GC::ResetAchievements([done](const Err& e) { done(e); }); }},
    };
}

using GameCenterBridge = GameCenterFixture;

// The errors are read straight after run returns, with no frames() between, so each completion
// must have run inside the call itself. Code that calls these requests has to cope with its
// completion running before the next statement.
TEST_F(GameCenterBridge, OffIOSEveryRequestFailsBeforeReturningWithItsText) {
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    takeRequests();
    GC::Init([](const auto&, const auto&) { ADD_FAILURE() << "no sign-in off iOS"; });
    EXPECT_EQ(GC::Instance(), nullptr);
    for (const Request& r : everyRequest()) {
        // A list rather than a flag, so that a completion called twice shows up as size 2.
        std::vector<Err> got;
        r.run([&](const Err& e) { got.push_back(e); });
        ASSERT_EQ(got.size(), 1u) << r.operation;
        EXPECT_EQ(got[0], std::string(r.offError)) << r.operation;
    }
    bool dismissed = false;
    // ShowView's handler has no error parameter, so off iOS there is nothing to report through it:
    // it stays uncalled, even after three frames.
    GC::ShowView(GC::ShowViewState::LeaderBoards, "c", GC::LeaderboardTimeScope::Today,
                 [&](auto, const auto&, auto) { dismissed = true; });
    frames(3);
    EXPECT_FALSE(dismissed);
    EXPECT_TRUE(plugin().calls().empty()) << "nothing reaches the plug-in";
    EXPECT_FALSE(GC::GetLocalPlayer().authenticated);
}

// With no receiver a request has nowhere to register its completion, so it logs an error under its
// own name and drops the completion. A caller waiting for an answer in this state gets none,
// unlike off iOS, where the error arrives at once.
TEST_F(GameCenterBridge, OnIOSInitMakesNoReceiverSoEachRequestLogsAndNeverAnswers) {
    takeRequests();
    testkit::LogCapture log;
    GC::Init([](const auto&, const auto&) { ADD_FAILURE() << "Init starts no sign-in"; });
    EXPECT_EQ(GC::Instance(), nullptr);
    EXPECT_EQ(eng::World::current().findNode(GC::GAMEOBJECT_NAME), nullptr);
    frames(2);
    for (const Request& r : everyRequest()) {
        bool called = false;
        r.run([&](const Err&) { called = true; });
        EXPECT_FALSE(called) << r.operation;
        EXPECT_TRUE(
            log.has(LogLevel::Error, std::string("GameCenter.") + r.operation + " was called before Init"))
            << r.operation;
    }
    // ShowView is checked apart from the table because its handler carries no error to adapt. It
    // takes no category and an empty handler here, and the missing receiver is still what gets
    // logged.
    GC::ShowView(GC::ShowViewState::Default, std::nullopt, GC::LeaderboardTimeScope::Today, {});
    EXPECT_TRUE(log.has(LogLevel::Error, "GameCenter.ShowView was called before Init"));
    EXPECT_TRUE(plugin().calls().empty());
    // Without a receiver the local player is an empty value: no id, no names and not
    // authenticated. Callers can read it without checking for an instance first.
    const GC::LocalPlayer nobody = GC::GetLocalPlayer();
    EXPECT_FALSE(nobody.playerID || nobody.alias || nobody.displayName || nobody.authenticated);
}

// Replies are matched to requests by id and not by the order of sending. The second request is
// answered first, and each completion writes under its own tag, so a mix-up would show in the
// recorded lines.
TEST_F(GameCenterBridge, AnswersComeOverTheNativeMessagePathEachToItsOwnRequest) {
    startReceiver();
    std::vector<std::string> got;
    // Makes a completion that records one line: the tag, each id with a comma, then the error or a
    // dash. Ids b and no error under the tag second give "second:b,-". The tag is copied because
    // it is a parameter that ends with this call, while got lives as long as the test.
    auto record = [&](const std::string& tag) {
        return [&got, tag](const std::optional<std::vector<std::string>>& ids, const Err& e) {
            std::string line = tag + ":";
            for (const auto& id : ids.value_or(std::vector<std::string>{})) line += id + ",";
            got.push_back(line + e.value_or("-"));
        };
    };
    GC::LoadFriends(record("first"));
    const int32_t first = lastId("_GameCenterLoadFriends");
    GC::LoadFriends(record("second"));
    const int32_t second = lastId("_GameCenterLoadFriends");
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(GC::Instance()->pendingCount(), 2u);

    // The empty field after the id means no error. The reply to the first request is held back by
    // its third argument, so one frame delivers only the second's. Its error holds an escaped bar,
    // because a plain one would split the field; the completion gets it back as "late|1".
    answer("OnGameCenterLoadFriendsComplete", std::to_string(second) + "||b");
    answer("OnGameCenterLoadFriendsComplete", std::to_string(first) + "|late&#124;1|a|c", 3);
    frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"second:b,-"}));
    frames(3);
    EXPECT_EQ(got, (std::vector<std::string>{"second:b,-", "first:a,c,late|1"}));

    testkit::LogCapture log;
    // Answering took the first request off the pending list, so a repeat with the same id finds no
    // handler: it is logged and got stays at two lines.
    answer("OnGameCenterLoadFriendsComplete", std::to_string(first) + "||x");
    frames(2);
    EXPECT_EQ(got.size(), 2u) << "an answered request is not answered again";
    EXPECT_TRUE(
        log.has(LogLevel::Error, "GameCenter.OnGameCenterLoadFriendsComplete: Handler not registered"));
    EXPECT_EQ(GC::Instance()->pendingCount(), 0u);
}

// A message with the wrong number of fields, or one for which no request of that kind waits, must
// not use up the real request. The well-formed reply at the end proves that it was still
// registered.
TEST_F(GameCenterBridge, BadMessagesAreLoggedAndLeaveTheRequestWaiting) {
    startReceiver();
    int players = 0;
    GC::LoadPlayers({"a", "b"}, [&](const auto&, const Err&) { ++players; });
    const std::string id = std::to_string(lastId("_GameCenterLoadPlayers"));
    // Argument 0 is the request id, and argument 1 holds the player ids joined with bars.
    EXPECT_EQ(native::as<std::string>(plugin().callsOf("_GameCenterLoadPlayers")[0].args[1]), "a|b");
    // Players come in groups of four fields, so id, empty error, a, A and an empty field make
    // five, one short of a full player. A leaderboard reply has five fields before its scores and
    // six for each score, so 11 or 17 fit and 12 does not. The cases that reuse the players id
    // under another message name show that an id counts only for its own kind of request.
    const struct {
        const char* message;
        std::string text;
        std::string logged;
    } cases[] = {
        {"OnGameCenterLoadPlayersComplete", id + "||a|A|",
         "GameCenter.OnGameCenterLoadPlayersComplete: Unexpected "
         "number of parameters :5"},
        {"OnGameCenterLoadPlayersComplete", "99|",
         "GameCenter.OnGameCenterLoadPlayersComplete: Handler not registered"},
        {"OnGameCenterLoadFriendsComplete", id + "|",
         "GameCenter.OnGameCenterLoadFriendsComplete: Handler not registered"},
        {"OnGameCenterLoadPhotoComplete", "12||1|1",
         "GameCenter.OnGameCenterLoadPhotoComplete: Handler not registered: 12"},
        {"OnGameCenterRequestComplete", id + "|",
         "GameCenter.OnGameCenterRequestComplete: Handler not registered: " + id},
        {"OnGameCenterLoadPhotoComplete", "12||1",
         "GameCenter.OnGameCenterLoadPhotoComplete: Unexpected number of "
         "parameters :3"},
        {"OnGameCenterLoadLeaderboardComplete", "1||a|b|c|d|e|f|g|h|i|j",
         "GameCenter.OnGameCenterLoadLeaderboardComplete: Unexpected number of parameters :12"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the expected line has to come from this message and not
        // from an earlier one.
        testkit::LogCapture log;
        answer(c.message, c.text);
        frames(1);
        EXPECT_TRUE(log.has(LogLevel::Error, c.logged)) << c.text;
        EXPECT_EQ(players, 0) << c.text;
    }
    // Two fields, the id and an empty error, are a complete reply with no players in it.
    answer("OnGameCenterLoadPlayersComplete", id + "|");
    frames(1);
    EXPECT_EQ(players, 1) << "the request still had its answer to come";
}

// Here the field counts fit and only a value cannot be read as a number. The request is taken off
// before its fields are read, so the message ends with no log line and no callback, and a
// corrected reply can no longer reach the request. A wrong field count, by contrast, leaves the
// request waiting.
TEST_F(GameCenterBridge, AFieldThatIsNotANumberQuietlyEndsTheMessageAndTheRequestUnanswered) {
    startReceiver();
    int answered = 0;
    GC::LoadPhoto("p1", GC::PhotoSize::Small, 50, 50,
                  [&](const auto&, const auto&, const Err&) { ++answered; });
    const std::string photo = std::to_string(lastId("_GameCenterLoadPhoto"));
    GC::LoadAchievements([&](const auto&, const Err&) { ++answered; });
    const std::string achievements = std::to_string(lastId("_GameCenterLoadAchievements"));
    GC::LoadLeaderboard("runs", GC::LeaderboardPlayerScope::Global, GC::LeaderboardTimeScope::Today, 1, 10,
                        [&](auto, const Err&) { ++answered; });
    const std::string board = std::to_string(lastId("_GameCenterLoadLeaderboard"));
    // The view's handler is kept apart from the numbered requests: pendingCount() falls to 0 below
    // while this handler is still set.
    GC::ShowView(GC::ShowViewState::LeaderBoards, "runs", GC::LeaderboardTimeScope::Today,
                 [&](auto, const auto&, auto) { ++answered; });
    // The unreadable value sits in a different place each time: a photo's second size, an
    // achievement's third field, the last leaderboard field before the scores, the request id
    // itself, and the view state.
    const struct {
        const char* message;
        std::string text;
    } cases[] = {
        {"OnGameCenterLoadPhotoComplete", photo + "||50|tall"},
        {"OnGameCenterLoadAchievementsComplete", achievements + "||a|1|x"},
        {"OnGameCenterLoadLeaderboardComplete", board + "||T||many|me|1|10|10|0|0"},
        {"OnGameCenterLoadPlayersComplete", "zero|"},
        {"OnGameCenterViewDismissed", "x|runs|1"},
    };
    for (const auto& c : cases) {
        testkit::LogCapture log;
        answer(c.message, c.text);
        frames(1);
        EXPECT_EQ(log.count(LogLevel::Error), 0) << c.text;
        EXPECT_EQ(answered, 0) << c.text;
    }
    EXPECT_EQ(GC::Instance()->pendingCount(), 0u) << "each request was taken off before its fields were read";
    EXPECT_TRUE(GC::Instance()->hasViewDismissedHandler())
        << "the view's handler waits for a readable message";
    answer("OnGameCenterLoadPhotoComplete", photo + "||50|50");
    frames(1);
    EXPECT_EQ(answered, 0) << "an answer that came too late finds no request";
}

// Two photo replies, one with a size and one with 0 by 0, show that pixels are fetched from the
// plug-in in a second call, and only for the reply with a size.
TEST_F(GameCenterBridge, APhotoIsMadeFromThePluginsPixelsOnlyWhenTheAnswerHasASize) {
    startReceiver();
    // The reply holds four bytes for each pixel of the size asked for, so 50 by 50 gives 10000
    // bytes.
    plugin().on("_GameCenterGetPhotoPixels", [](const native::Call& c) -> native::Value {
        const int32_t w = native::as<int32_t>(c.args[1]), h = native::as<int32_t>(c.args[2]);
        return native::Bytes{std::string(static_cast<std::size_t>(w * h * 4), '\x7f')};
    });
    std::vector<std::shared_ptr<eng::Texture2D>> pictures;
    auto keep = [&](const std::string&, const std::shared_ptr<eng::Texture2D>& pic, const Err&) {
        pictures.push_back(pic);
    };
    // The 50 by 50 given here is the size of the texture to make. The 96 by 96 in the reply
    // describes the photo and only tells that there is one.
    GC::LoadPhoto("p1", GC::PhotoSize::Small, 50, 50, keep);
    answer("OnGameCenterLoadPhotoComplete", std::to_string(lastId("_GameCenterLoadPhoto")) + "||96|96");
    GC::LoadPhoto("p2", GC::PhotoSize::Normal, 50, 50, keep);
    // The error field is filled and both sizes are zero, so the completion runs with a null
    // picture and no pixels are asked for.
    answer("OnGameCenterLoadPhotoComplete", std::to_string(lastId("_GameCenterLoadPhoto")) + "|none|0|0");
    frames(1);
    ASSERT_EQ(pictures.size(), 2u);
    ASSERT_NE(pictures[0], nullptr);
    EXPECT_EQ(pictures[0]->width(), 50) << "the texture's size, not the photo's";
    EXPECT_EQ(pictures[1], nullptr);
    EXPECT_EQ(plugin().callsOf("_GameCenterGetPhotoPixels").size(), 1u);
    EXPECT_EQ(native::as<int32_t>(plugin().callsOf("_GameCenterLoadPhoto")[1].args[2]), 1)
        << "the photo size";
}

// The reply carries neither category, scopes nor range. They are filled in from the request that
// its id points to, so a board always describes what was asked for.
TEST_F(GameCenterBridge, TheLeaderboardTakesTheRequestsCategoryScopesAndRange) {
    startReceiver();
    std::shared_ptr<GC::Leaderboard> board, forIds;
    GC::LoadLeaderboard("runs", GC::LeaderboardPlayerScope::FriendsOnly, GC::LeaderboardTimeScope::AllTime, 1,
                        100, [&](auto b, const Err&) { board = b; });
    // After the id and the error come the title, an empty field and 5, then six fields for each
    // score. The first score, for "me", is kept out of the list, so the two scores here leave
    // scores with one entry.
    answer("OnGameCenterLoadLeaderboardComplete",
           std::to_string(lastId("_GameCenterLoadLeaderboard")) + "||T||5|me|1|10|10|0|0|f|2|9|9|0|0");
    GC::LoadLeaderboardForIDs("runs", {"f"}, GC::LeaderboardTimeScope::Week,
                              [&](auto b, const Err&) { forIds = b; });
    // Both kinds of leaderboard request are answered by the same message name; the id alone
    // decides which completion gets the board.
    answer("OnGameCenterLoadLeaderboardComplete",
           std::to_string(lastId("_GameCenterLoadLeaderboardForIDs")) + "||T||5|me|1|10|10|0|0");
    frames(1);
    ASSERT_TRUE(board && forIds);
    EXPECT_EQ(board->category, "runs");
    EXPECT_EQ(board->playerScope, GC::LeaderboardPlayerScope::FriendsOnly);
    EXPECT_EQ(board->timeScope, GC::LeaderboardTimeScope::AllTime);
    EXPECT_EQ(board->rangeBegin, 1);
    EXPECT_EQ(board->rangeCount, 100);
    ASSERT_EQ(board->scores.size(), 1u);
    EXPECT_EQ(forIds->timeScope, GC::LeaderboardTimeScope::Week);
    EXPECT_EQ(forIds->rangeCount, 0) << "the id form sets only category and time scope";
}

// A call into the plug-in that fails has no reply to wait for, so its exception text becomes the
// error and the completion runs inside ReportScore, with no frames() needed.
TEST_F(GameCenterBridge, ARequestThePluginRefusesIsAnsweredAtOnceWithTheRefusal) {
    startReceiver();
    native::Simulator::resetAll();  // the plug-in knows no request now
    Err got;
    bool called = false;
    GC::ReportScore("runs", 7, 0, [&](const Err& e) {
        called = true;
        got = e;
    });
    EXPECT_TRUE(called);
    ASSERT_TRUE(got);
    EXPECT_NE(got->find("ClassNotFoundException"), std::string::npos) << *got;
    // The refused request must be taken off as well, since no message would come later to remove
    // it.
    EXPECT_EQ(GC::Instance()->pendingCount(), 0u);
}

// Sign-in events carry no request id. They go to one handler that stays set, so it is called again
// for each event and is not used up by the first.
TEST_F(GameCenterBridge, TheSignInMessageReachesTheKeptHandlerEveryTime) {
    struct Got {
        bool action;
        Err error;
    };
    std::vector<Got> got;
    startReceiver();
    GC::Init([](const auto&, const auto&) { ADD_FAILURE() << "Init keeps no handler"; });
    // The callback given to Init is not the kept handler, even with a receiver running: this event
    // would make it fail the test.
    answer("OnGameCenterAuthenticationEvent", "true|");
    frames(1);
    EXPECT_TRUE(plugin().callsOf("_GameCenterAuthenticate").empty()) << "Init starts no sign-in";
    GC::Instance()->SetAuthenticateHandler([&](const GC::LoginViewAction& show, const Err& e) {
        got.push_back({static_cast<bool>(show), e});
    });
    // Only the exact text "true" yields a login action; "TRUE" still calls the handler, but
    // without one. With three fields the count is logged and the first two are used all the same.
    // With one field there is no error to read, so the message is logged and dropped.
    const struct {
        const char* text;
        bool called, action;
        Err error;
        const char* logged;
    } cases[] = {
        {"true|", true, true, std::nullopt, nullptr},
        {"false|Denied", true, false, std::string("Denied"), nullptr},
        {"TRUE|", true, false, std::nullopt, nullptr},
        {"true|x|y", true, true, std::string("x"),
         "GameCenter.OnGameCenterAuthenticationEvent: Unexpected number of parameters :3"},
        {"true", false, false, std::nullopt,
         "GameCenter.OnGameCenterAuthenticationEvent: Unexpected number of parameters :1"},
    };
    for (const auto& c : cases) {
        got.clear();
        testkit::LogCapture log;
        answer("OnGameCenterAuthenticationEvent", c.text);
        frames(1);
        ASSERT_EQ(got.size(), c.called ? 1u : 0u) << c.text;
        if (c.called) {
            EXPECT_EQ(got[0].action, c.action) << c.text;
            EXPECT_EQ(got[0].error, c.error) << c.text;
        }
        if (c.logged) {
            EXPECT_TRUE(log.has(LogLevel::Error, c.logged)) << c.text;
        }
    }
}

// A second ShowView replaces the handler of the first and logs a warning, so "first" is not
// recorded. The handler goes when a message with the right number of fields has been handled.
TEST_F(GameCenterBridge, OneDismissedHandlerAtATimeClearedByAWellFormedMessage) {
    startReceiver();
    std::vector<std::string> got;
    GC::ShowView(GC::ShowViewState::LeaderBoards, "runs", GC::LeaderboardTimeScope::Today,
                 [&](auto, const auto&, auto) { got.push_back("first"); });
    testkit::LogCapture log;
    GC::ShowView(GC::ShowViewState::Achievements, std::nullopt, GC::LeaderboardTimeScope::Week,
                 [&](GC::ShowViewState s, const std::optional<std::string>& c, GC::LeaderboardTimeScope t) {
                     // Written as state/category/time scope with the enums as numbers; an empty
                     // category field arrives as no value, hence "0/none/2".
                     got.push_back(std::to_string(static_cast<int>(s)) + "/" + c.value_or("none") + "/" +
                                   std::to_string(static_cast<int>(t)));
                 });
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "GameCenter.ShowView called while a view is already shown. Only one "
                        "dismissed handler can be set at a time."));
    // Two fields instead of three: the count is checked before the handler is touched, so it is
    // still there for the next message.
    answer("OnGameCenterViewDismissed", "0|x");
    frames(1);
    EXPECT_TRUE(
        log.has(LogLevel::Error, "GameCenter.OnGameCenterViewDismissed: Unexpected number of parameters :2"));
    EXPECT_TRUE(GC::Instance()->hasViewDismissedHandler());
    answer("OnGameCenterViewDismissed", "0||2");
    // This one arrives later, when the first has already cleared the handler, so it adds nothing
    // to got.
    answer("OnGameCenterViewDismissed", "1||2", 2);
    frames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"0/none/2"}));
    EXPECT_FALSE(GC::Instance()->hasViewDismissedHandler());

    // A view shown from the dismissed handler loses its handler: the message clears it after the call.
    GC::ShowView(GC::ShowViewState::LeaderBoards, "runs", GC::LeaderboardTimeScope::Today,
                 [&](auto, const auto&, auto) {
                     got.push_back("again");
                     GC::ShowView(GC::ShowViewState::Achievements, std::nullopt,
                                  GC::LeaderboardTimeScope::Week,
                                  [&](auto, const auto&, auto) { got.push_back("never"); });
                 });
    answer("OnGameCenterViewDismissed", "0||2");
    frames(1);
    EXPECT_EQ(got.back(), "again");
    EXPECT_FALSE(GC::Instance()->hasViewDismissedHandler());
}

TEST_F(GameCenterBridge, TheLocalPlayerComesFromThePlugin) {
    startReceiver();
    // The fields are id, alias, display name, underage and authenticated. The escaped bar in the
    // alias is turned back after splitting, and the empty display name makes the alias stand in
    // for it.
    plugin().returns("_GameCenterGetLocalPlayer", std::string("G:1|Run&#124;ner||true|true"));
    const GC::LocalPlayer p = GC::GetLocalPlayer();
    EXPECT_EQ(p.playerID, std::string("G:1"));
    EXPECT_EQ(p.displayName, std::string("Run|ner")) << "no display name takes the alias";
    EXPECT_TRUE(p.underage && p.authenticated);
    // Two fields in place of five cannot be read as a player, so the result is not authenticated
    // although the text ends in "true".
    plugin().returns("_GameCenterGetLocalPlayer", std::string("G:1|true"));
    EXPECT_FALSE(GC::GetLocalPlayer().authenticated);
}

}  // namespace
