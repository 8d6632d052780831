/*
 * Checks how SocialManagerIOS builds its friend map from plug-in replies and what it does when
 * they come late, twice or not at all. A load is a chain: the leaderboard reply gives the ids, the
 * players reply gives the names, and then photos are asked for one by one. Tests play the
 * plug-in's part with answer() and must run frames() between the steps, since each request goes
 * out only once the previous reply is handled. Leaderboard and players replies of a replaced or
 * aborted load are dropped, while a late photo is still stored. The other tests cover score
 * reports, picture age, consolidation lists, state changes and the leaderboard view.
 */
#include "online/social/gamecenter/SocialManagerIOS.h"

#include "engine/render/Texture2D.h"
#include "framework/text/CDateTime.h"
#include "online/social/gamecenter/GameCenterFixture.h"
#include "testkit/LogCapture.h"

namespace {

using eng::LogLevel;
using GCState = SocialManagerIOS::GCState;

// Starts the receiver for each test and answers pixel requests by itself, so a test only has to
// send the photo message to get a picture.
class GameCenterFriends : public GameCenterFixture {
  protected:
    void SetUp() override {
        GameCenterFixture::SetUp();
        startReceiver();
        plugin().on("_GameCenterGetPhotoPixels", [this](const native::Call& c) -> native::Value {
            pixelSides.push_back(native::as<int32_t>(c.args[1]));
            return native::Bytes{std::string(
                static_cast<std::size_t>(native::as<int32_t>(c.args[1]) * native::as<int32_t>(c.args[2]) * 4),
                '\x40')};
        });
    }
    SocialManagerIOS& ios() { return SocialManagerIOS::instance(); }
    // Builds an error-free leaderboard reply, with the player's own score first and the scorers
    // after it, ranked from 1. board(7, {"a"}) gives "7||Runs||100|me|3|10|10|0|0|a|1|5|5|0|0".
    static std::string board(int32_t id, const std::vector<std::string>& scorers) {
        std::string text = std::to_string(id) + "||Runs||100|me|3|10|10|0|0";
        int rank = 1;
        for (const auto& s : scorers) text += "|" + s + "|" + std::to_string(rank++) + "|5|5|0|0";
        return text;
    }
    // Lists the ids in the map's own order, which the tests compare. A missing map and an empty
    // one both give an empty list, so tests that need the difference look at gcFriends() itself.
    std::vector<std::string> friendIds() const {
        std::vector<std::string> ids;
        if (SocialManagerIOS::instance().gcFriends())
            for (const auto& [id, _] : *SocialManagerIOS::instance().gcFriends()) ids.push_back(id);
        return ids;
    }
    std::size_t photoRequests() { return plugin().callsOf("_GameCenterLoadPhoto").size(); }
    // Needs at least one photo request to have been made, because back() must not be called on an
    // empty list.
    std::string lastPhotoFor() {
        return native::as<std::string>(plugin().callsOf("_GameCenterLoadPhoto").back().args[1]);
    }
    // A whole load of these friends, players answered, no photo answered.
    void loadFriends(const std::vector<std::string>& ids) {
        // The frame after the leaderboard reply is needed: the players request goes out only then,
        // and lastId() would otherwise find none or an older one. The players reply is empty, so
        // the friends keep their ids but get no names.
        ios().LoadFriends();
        answer("OnGameCenterLoadLeaderboardComplete", board(lastId("_GameCenterLoadLeaderboard"), ids));
        frames(1);
        answer("OnGameCenterLoadPlayersComplete", std::to_string(lastId("_GameCenterLoadPlayers")) + "|");
        frames(1);
    }

    // The width of each pixel request in order, which is the side of the texture the manager
    // chose.
    std::vector<int32_t> pixelSides;
};

TEST_F(GameCenterFriends, AFriendLoadSurvivesLateOutOfOrderAndMissingAnswers) {
    int changes = 0;
    // The connection ends with this scope, which matters because the handler refers to the local
    // counter.
    eng::ScopedConnection c = ios().GameCenterStateChanged().subscribeScoped([&] { ++changes; });
    ios().LoadFriends();
    EXPECT_EQ(ios().gameCenterState(), GCState::LoadingFriends);
    const auto request = plugin().callsOf("_GameCenterLoadLeaderboard").back().args;
    // The first argument is the request id. It is compared with itself because its value does not
    // matter here.
    EXPECT_EQ(request, (native::Args{request[0], std::string(SocialManagerIOS::GC_LEADERBOARD_ID), int32_t{1},
                                     int32_t{2}, int32_t{1}, int32_t{100}}))
        << "friends only, all time, ranks 1 to 100";
    const int32_t older = lastId("_GameCenterLoadLeaderboard");
    ios().LoadFriends();  // a second load before the first was answered
    const int32_t newer = lastId("_GameCenterLoadLeaderboard");

    testkit::LogCapture log;
    // The newer reply lands after two frames and the older after four, so the stale one arrives
    // when the map is already filled and could overwrite it.
    answer("OnGameCenterLoadLeaderboardComplete", board(older, {"x", "y"}), 4);  // late, after the newer
    answer("OnGameCenterLoadLeaderboardComplete", board(newer, {"a", "me", "b", "a"}), 2);
    frames(2);
    EXPECT_EQ(friendIds(), (std::vector<std::string>{"a", "b"})) << "the own id left out, an id listed once";
    EXPECT_EQ(native::as<std::string>(plugin().callsOf("_GameCenterLoadPlayers").back().args[1]), "a|b");
    frames(2);
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "SocialManagerIOS.LoadFriends: Loading leaderboard complete but was "
                        "started in another context."));
    EXPECT_EQ(friendIds(), (std::vector<std::string>{"a", "b"})) << "the older answer changed nothing";
    EXPECT_EQ(plugin().callsOf("_GameCenterLoadPlayers").size(), 1u);

    // The players come in another order than asked, with one id nobody asked for. Names are
    // matched by id, so z adds no friend. Annie is a display name and wins over the alias Ann; Bob
    // has none and shows his alias.
    answer("OnGameCenterLoadPlayersComplete",
           std::to_string(lastId("_GameCenterLoadPlayers")) + "||b|Bob||true|z|Zed||true|a|Ann|Annie|true");
    frames(1);
    EXPECT_EQ(ios().TryGetUserProfileFromKey("a")->displayName, "Annie");
    EXPECT_EQ(ios().TryGetUserProfileFromKey("b")->displayName, "Bob");
    EXPECT_FALSE(ios().GCFriendsContainKey("z"));

    // Photos one after another: a first; b only once a is answered.
    ASSERT_EQ(photoRequests(), 1u);
    EXPECT_EQ(lastPhotoFor(), "a");
    frames(5);
    EXPECT_EQ(photoRequests(), 1u) << "the next photo waits for this one";
    // Paused while a's photo is still awaited: the reply is stored all the same, and only the
    // request for the next photo is held back.
    ios().pausePhotoDownloading(true);
    answer("OnGameCenterLoadPhotoComplete", std::to_string(lastId("_GameCenterLoadPhoto")) + "||60|60");
    frames(5);
    ASSERT_NE(ios().TryGetUserProfileFromKey("a")->image, nullptr);
    // The texture side is 50, the size for a normal picture, though the photo itself is 60 by 60.
    EXPECT_EQ(pixelSides, (std::vector<int32_t>{50}));
    EXPECT_EQ(photoRequests(), 1u) << "paused between two photos";
    ios().pausePhotoDownloading(false);
    frames(2);
    ASSERT_EQ(photoRequests(), 2u);
    EXPECT_EQ(lastPhotoFor(), "b");

    // b's photo does not come: the sequence waits for it, quietly, however long it takes.
    const Tovrik::DateTime bStamp = ios().TryGetUserProfileFromKey("b")->refreshedTime;
    // The dropped leaderboard reply above logged a warning; without clearing it the count below
    // could not be 0.
    log.clear();
    frames(35, 1.0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    EXPECT_EQ(ios().TryGetUserProfileFromKey("b")->refreshedTime, bStamp);

    // Its answer comes after the sequence was cancelled: the picture is still stored as b's.
    ios().AbortAsynchronousProcesses();
    answer("OnGameCenterLoadPhotoComplete", std::to_string(lastId("_GameCenterLoadPhoto")) + "||60|60");
    frames(3);
    EXPECT_NE(ios().TryGetUserProfileFromKey("b")->image, nullptr);
    // The stamp moves only when the reply is in, so it changes here and not during the long wait.
    EXPECT_NE(ios().TryGetUserProfileFromKey("b")->refreshedTime, bStamp);
    EXPECT_EQ(friendIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ios().gameCenterState(), GCState::LoadingFriends) << "only the done actions log in";
    // Both loads set LoadingFriends, but the second finds the state already there and announces
    // nothing.
    EXPECT_EQ(changes, 1);
}

// A reload builds the map in the order of the new leaderboard but takes over the profile objects
// of friends it already knows. Their pictures and stamps come along, which is why only c is asked
// for.
TEST_F(GameCenterFriends, AKnownFriendKeepsItsProfileAndAFreshPictureIsNotAskedAgain) {
    loadFriends({"a"});
    answer("OnGameCenterLoadPhotoComplete", std::to_string(lastId("_GameCenterLoadPhoto")) + "||60|60");
    frames(2);
    const std::shared_ptr<GameCenterProfile> a = ios().TryGetUserProfileFromKey("a");
    ASSERT_NE(a->image, nullptr);
    const std::size_t asked = photoRequests();

    loadFriends({"c", "a"});
    EXPECT_EQ(ios().TryGetUserProfileFromKey("a"), a) << "the same profile object, picture and all";
    EXPECT_EQ(friendIds(), (std::vector<std::string>{"c", "a"}));
    ASSERT_EQ(photoRequests(), asked + 1);
    EXPECT_EQ(lastPhotoFor(), "c");
}

// Aborting does not recall requests already sent. Their replies still arrive, and each stage has
// to notice that its load is over, log a warning and stop.
TEST_F(GameCenterFriends, AnAbortedLoadDropsItsAnswers) {
    ios().LoadFriends();
    const int32_t id = lastId("_GameCenterLoadLeaderboard");
    ios().AbortAsynchronousProcesses();
    testkit::LogCapture log;
    answer("OnGameCenterLoadLeaderboardComplete", board(id, {"a"}));
    frames(1);
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "SocialManagerIOS.LoadFriends: Loading leaderboard complete but was "
                        "started in another context."));
    EXPECT_FALSE(ios().gcFriends().has_value());

    // The players answer of an aborted load is dropped too, and no photo starts.
    ios().LoadFriends();
    answer("OnGameCenterLoadLeaderboardComplete", board(lastId("_GameCenterLoadLeaderboard"), {"a"}));
    frames(1);
    ios().AbortAsynchronousProcesses();
    answer("OnGameCenterLoadPlayersComplete",
           std::to_string(lastId("_GameCenterLoadPlayers")) + "||a|Ann||true");
    frames(2);
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "SocialManagerIOS.LoadFriends: Loading players complete but was started "
                        "in another context."));
    // The profile exists, since the leaderboard reply came before the abort, but its name stays
    // empty because the players reply was dropped.
    EXPECT_EQ(ios().TryGetUserProfileFromKey("a")->displayName, "");
    EXPECT_EQ(photoRequests(), 0u);

    // A load answered without a leaderboard empties the friend map.
    ios().LoadFriends();
    answer("OnGameCenterLoadLeaderboardComplete",
           std::to_string(lastId("_GameCenterLoadLeaderboard")) + "|offline");
    frames(1);
    // The map is gone and not merely empty: "a" from the aborted load was still in it before this
    // reply.
    EXPECT_FALSE(ios().gcFriends().has_value());
}

TEST_F(GameCenterFriends, NothingIsAskedWithoutAnAuthenticatedPlayer) {
    // The last field says whether the player is authenticated. Only that field changes to "true"
    // further down, so it alone decides whether requests go out.
    plugin().returns("_GameCenterGetLocalPlayer", std::string("me|Me||false|false"));
    testkit::LogCapture log;
    ios().LoadFriends();
    ios().ReportScore(300);
    EXPECT_TRUE(log.has(LogLevel::Error, "SocialManagerIOS.LoadFriends: Not authenticated"));
    EXPECT_EQ(ios().gameCenterState(), GCState::LoggedOut);
    EXPECT_TRUE(plugin().callsOf("_GameCenterLoadLeaderboard").empty());
    EXPECT_TRUE(plugin().callsOf("_GameCenterReportScore").empty());

    plugin().returns("_GameCenterGetLocalPlayer", std::string("me|Me||false|true"));
    ios().ReportScore(300);
    const auto report = plugin().callsOf("_GameCenterReportScore").back().args;
    EXPECT_EQ(report[1], native::Value(std::string(SocialManagerIOS::GC_LEADERBOARD_ID)));
    EXPECT_EQ(report[2], native::Value(int64_t{300}));
    // A failed score report ends as a log line; ReportScore takes no completion that could carry
    // the error to its caller.
    answer("OnGameCenterRequestComplete", std::to_string(native::as<int32_t>(report[0])) + "|full");
    frames(1);
    EXPECT_TRUE(
        log.has(LogLevel::Error, "SocialManagerIOS.ReportToGameCenter: Error reporting score to GameCenter"));
}

// The limit is 3600 seconds: a picture aged 3599 is kept and one aged 3601 is asked for again. The
// texture side follows the size asked for, 50 for Normal and 250 for Large, and not the 9 by 9 of
// the reply.
TEST_F(GameCenterFriends, APictureIsAskedAgainOnlyAfterAnHourAtTheSizeAskedFor) {
    const struct {
        int64_t ageSeconds;
        SocialManager::SocialPictureSize size;
        bool asked;
        int32_t side;
    } cases[] = {
        {3599, SocialManager::SocialPictureSize::Normal, false, 0},
        {3601, SocialManager::SocialPictureSize::Normal, true, 50},
        {3601, SocialManager::SocialPictureSize::Large, true, 250},
    };
    for (const auto& c : cases) {
        pixelSides.clear();
        auto profile = std::make_shared<GameCenterProfile>();
        profile->id = "p";
        profile->image = std::make_shared<eng::Texture2D>(4, 4);
        profile->refreshedTime = Tovrik::CDateTime::Now() - Tovrik::TimeSpan::FromSeconds(c.ageSeconds);
        const std::size_t before = photoRequests();
        int handled = 0;
        // The request count is checked with no frames() between, so starting the routine must
        // already run it up to the photo request.
        ios().startRoutine(
            ios().DownloadPictureForProfile(profile, c.size, [&](const auto&, const auto&) { ++handled; }));
        ASSERT_EQ(photoRequests(), before + (c.asked ? 1 : 0)) << c.ageSeconds;
        if (!c.asked) continue;
        answer("OnGameCenterLoadPhotoComplete", std::to_string(lastId("_GameCenterLoadPhoto")) + "||9|9");
        frames(2);
        EXPECT_EQ(pixelSides, (std::vector<int32_t>{c.side}));
        EXPECT_EQ(handled, 1);
        // The age counts from the stored reply, so the profile now counts as fresh for the next
        // hour.
        EXPECT_GT(profile->refreshedTime, Tovrik::CDateTime::Now() - Tovrik::TimeSpan::FromSeconds(60));
    }
}

// The profile is stamped although no picture came, and the handler is not called, so a caller
// cannot rely on it to learn that the download has ended.
TEST_F(GameCenterFriends, OffIOSAPhotoEndsAtOnceStampedWithoutItsHandler) {
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    auto profile = std::make_shared<GameCenterProfile>();
    profile->id = "p";
    bool handled = false;
    eng::Routine r = ios().DownloadPictureForProfile(profile, SocialManager::SocialPictureSize::Normal,
                                                     [&](const auto&, const auto&) { handled = true; });
    EXPECT_FALSE(r.step()) << "ended in its first step";
    EXPECT_FALSE(handled);
    EXPECT_NE(profile->refreshedTime, Tovrik::DateTime::MinValue());
    EXPECT_TRUE(plugin().calls().empty() || plugin().callsOf("_GameCenterLoadPhoto").empty());
}

TEST_F(GameCenterFriends, TheConsolidationListsFollowTheFriendMap) {
    // Without a friend map the list is saved as empty and not as null, so null keeps its own
    // meaning: no consolidation is under way.
    EXPECT_EQ(ios().GetGCListAsStringAndSaveAsPreConsolidated(), "");
    ASSERT_NE(ios().latestPreConsolidationGCIds(), nullptr);
    EXPECT_TRUE(ios().latestPreConsolidationGCIds()->empty());
    EXPECT_FALSE(ios().HasUnconsolidatedGCFriends()) << "no friend map, even with no consolidation yet";

    loadFriends({"a", "b"});
    EXPECT_TRUE(ios().HasUnconsolidatedGCFriends());
    // The ids are joined with semicolons in map order, and the same ids are kept as the list
    // awaiting confirmation.
    EXPECT_EQ(ios().GetGCListAsStringAndSaveAsPreConsolidated(), "a;b");
    const auto pre = ios().latestPreConsolidationGCIds();
    // Success moves the waiting list over to the confirmed one and leaves the waiting one null.
    // The friend map is then compared with the confirmed list, and a and b are both in it.
    ios().HandleConsolidatedFriendsSuccess();
    EXPECT_EQ(ios().latestSuccessfullyConsolidatedGCIds(), pre) << "the same list, not a copy";
    EXPECT_EQ(ios().latestPreConsolidationGCIds(), nullptr);
    EXPECT_FALSE(ios().HasUnconsolidatedGCFriends());

    // One friend beyond the confirmed a and b is enough to need another consolidation.
    loadFriends({"a", "b", "c"});
    EXPECT_TRUE(ios().HasUnconsolidatedGCFriends());
    ios().ClearFriends();
    EXPECT_FALSE(ios().gcFriends() || ios().latestPreConsolidationGCIds() ||
                 ios().latestSuccessfullyConsolidatedGCIds());
}

// Each state is set twice, and four states give four announcements, so setting the current state
// again is silent. Only LoggedIn and LoggedOut count as done.
TEST_F(GameCenterFriends, TheStateAnnouncesEachChangeOnceAndTheDoneActionsLogIn) {
    int changes = 0, invalidated = 0;
    eng::ScopedConnection c = ios().GameCenterStateChanged().subscribeScoped([&] { ++changes; });
    ios().AddInvalidateHandler([&] { ++invalidated; });
    const struct {
        GCState state;
        bool done;
    } cases[] = {{GCState::Authenticating, false},
                 {GCState::LoadingFriends, false},
                 {GCState::LoggedIn, true},
                 {GCState::LoggedOut, true}};
    for (const auto& s : cases) {
        ios().gameCenterState(s.state);
        ios().gameCenterState(s.state);
        EXPECT_EQ(ios().IsDoneAuthenticating(), s.done) << static_cast<int>(s.state);
    }
    EXPECT_EQ(changes, 4);
    ios().PerformLoadFriendsDoneActions();
    EXPECT_EQ(ios().gameCenterState(), GCState::LoggedIn);
    EXPECT_EQ(invalidated, 1);
    // The hub's answer does not follow this manager's state, which is LoggedIn at this point.
    EXPECT_FALSE(SocialManager::gamecenterIsLoggedIn()) << "the hub holds no Game Center profile";
}

// The arguments are view state, category and time scope. The first call uses the defaults; the
// dismissed message then reports what the player last looked at, and the next call opens with
// those values.
TEST_F(GameCenterFriends, TheLeaderboardViewOpensWhereThePlayerLeftIt) {
    ios().ShowLeaderBoard();
    EXPECT_EQ(plugin().callsOf("_GameCenterShowView").back().args,
              (native::Args{int32_t{0}, std::string(SocialManagerIOS::GC_LEADERBOARD_ID), int32_t{0}}));
    answer("OnGameCenterViewDismissed", "1|weekly|1");
    frames(1);
    ios().ShowLeaderBoard();
    EXPECT_EQ(plugin().callsOf("_GameCenterShowView").back().args,
              (native::Args{int32_t{1}, std::string("weekly"), int32_t{1}}));
}

}  // namespace
