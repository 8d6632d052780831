// The friend views: the ranking arithmetic as tables, then the shipped layouts of the friends screen,
// the leaderboard screen, the game-over friends grid, the brag popup and the offline screens, driven
// by the real social hub whose friend list arrives from a loopback game server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "../../../ui/framework/ShippedStrings.h"
#include "../SocialUiFixture.h"
#include "data/screen/HNotchSupport.h"
#include "data/store/Globals.h"
#include "engine/core/Resources.h"
#include "engine/native/Simulator.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Input.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Events.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/social/Friend.h"
#include "online/social/gamecenter/FriendsLeaderboardViews.h"
#include "online/social/legacy/BragPopup.h"
#include "online/social/legacy/OfflineScreen.h"
#include "online/social/rows/FriendHandlerBrag.h"
#include "online/social/rows/FriendHelperCrew.h"
#include "online/social/rows/FriendRanking.h"
#include "online/social/rows/FriendRows.h"
#include "online/social/rows/FriendsOnlineScreen.h"
#include "run/control/GameStats.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TempDir.h"
#include "ui/ingame/GameOverScreen.h"

using testkit::HttpStub;
using State = SocialManager::FacebookState;

namespace {

// ---- the arithmetic ----

TEST(FriendRanking, PlacesThePlayerAboveTheFirstFriendReached) {
    // Friends come sorted from the highest score down, and the player goes in front of the first
    // friend whose score is not above theirs. With 300, 200, 100 and a player at 250, friend 0
    // stays above, the player takes row 1 and friends 1 and 2 move down one row. A player below
    // all the friends goes last, and with no friends the player is the only row.
    const struct {
        std::vector<int32_t> scores;
        int32_t player;
        std::vector<int> order;  // friend index per row, -1 the player
        // Equals the number of friends ranked above the player, which is also the player's row
        // counted from zero. For a last-placed player it is one past the last friend index: 3 for
        // the three friends above a score of 50.
        int onTop;
    } cases[] = {
        {{300, 200, 100}, 250, {0, -1, 1, 2}, 1},
        {{300, 200, 100}, 200, {0, -1, 1, 2}, 1},  // a tie ranks the player first
        {{300, 200, 100}, 50, {0, 1, 2, -1}, 3},
        {{500, 300, 300, 100}, 300, {0, -1, 1, 2, 3}, 1},
        {{}, 10, {-1}, 0},
        {{40}, 90, {-1, 0}, 0},
    };
    for (const auto& c : cases) {
        const FriendRanking::Placement p = FriendRanking::PlaceLocalPlayer(c.scores, c.player);
        // Asserted rather than expected, because the loop below reads both lists by the same
        // index.
        ASSERT_EQ(p.rows.size(), c.order.size());
        for (std::size_t i = 0; i < p.rows.size(); ++i) {
            EXPECT_EQ(p.rows[i].friendIndex, c.order[i]) << "row " << i << " of player " << c.player;
            EXPECT_EQ(p.rows[i].rank, static_cast<int32_t>(i + 1));
            EXPECT_EQ(p.rows[i].shaded, i % 2 == 0) << "odd ranks are shaded";
        }
        EXPECT_EQ(p.friendIndexOnTopOfPlayer, c.onTop);
    }
    // Ranks are padded to three digits; the grid tests below expect these strings as the row
    // names.
    EXPECT_EQ(FriendRanking::RankName(7), "007");
}

// Both ranges run between the previous best and the new one, but each leaves out the opposite end.
// Overtaken holds for old <= score < best, WorthBragging for old < score <= best. Only a score
// strictly between the two, such as 250 between 200 and 350, is in both.
TEST(FriendRanking, BragRangesDifferAtTheirEnds) {
    const struct {
        int32_t score, old, best;
        bool overtaken, worth;
    } cases[] = {
        {300, 150, 300, false, true},  // exactly the new best: worth a brag, not on the list
        {200, 200, 350, true, false},  // exactly the previous best: on the list, not worth a brag
        {250, 200, 350, true, true},  {400, 200, 350, false, false}, {100, 150, 300, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FriendRanking::Overtaken(c.score, c.old, c.best), c.overtaken) << c.score;
        EXPECT_EQ(FriendRanking::WorthBragging(c.score, c.old, c.best), c.worth) << c.score;
    }
}

TEST(FriendRanking, ScrollOffsets) {
    // The list moves up in steps of 33, one step for each row before the one just above the
    // player, and stops where the last four entries of the count are reached. Index 6 of 10 gives
    // (6 - 1) * 33 = 165; index 8 would give 231 but is held at (10 - 4) * 33 = 198. Four entries
    // or fewer never scroll, and index 0 does not go negative.
    const struct {
        int index, count;
        float offset;
    } brag[] = {{6, 10, 165}, {8, 10, 198}, {1, 10, 0}, {3, 4, 0}, {0, 4, 0}, {2, 5, 33}};
    for (const auto& c : brag)
        EXPECT_EQ(FriendRanking::BragGridOffset(c.index, c.count), c.offset) << c.index;
    // Index 1 and an index beyond a short list (6 of 4) both give the resting position 415. A
    // login row shifts the result by the 100 passed in as the third argument: index 3 of 10 goes
    // from 565 to 665.
    const struct {
        int index, count;
        bool login;
        float position;
    } board[] = {{3, 10, false, 565},
                 {8, 10, false, 1015},
                 {1, 10, false, 415},
                 {6, 4, false, 415},
                 {3, 10, true, 665}};
    for (const auto& c : board)
        EXPECT_FLOAT_EQ(FriendRanking::LeaderboardPosition(c.index, 450, 100, c.count, c.login), c.position)
            << c.index;
}

TEST(FriendCrewRow, ProgressTextAndPokeDays) {
    // Held in an optional so that the language can be changed in the middle of the test:
    // ProgressText takes its wording from the strings in force when it is called.
    std::optional<ShippedStringsIn> texts(std::in_place, "chinese");
    // The count is held between 0 and the 50 games a reward needs, so 75 reads as 50 and -3 as 0
    // instead of being printed as they are.
    EXPECT_EQ(FriendHelperCrew::ProgressText(37), "37 / 50 局");
    EXPECT_EQ(FriendHelperCrew::ProgressText(75), "50 / 50 局");
    EXPECT_EQ(FriendHelperCrew::ProgressText(-3), "0 / 50 局");
    texts.reset();
    texts.emplace("english");
    EXPECT_EQ(FriendHelperCrew::ProgressText(37), "37 / 50 runs");
    // Both times are passed in, so this part does not depend on any clock.
    const Tovrik::DateTime now = Tovrik::DateTime::UnixEpoch() + Tovrik::TimeSpan::FromHours(1000);
    // Whole days are counted and the rest is dropped: 47 hours is 1 day, 48 hours is 2. The poke
    // test below meets the same limit on the screen.
    EXPECT_EQ(FriendHelperCrew::DaysSincePoke(now - Tovrik::TimeSpan::FromHours(47), now), 1);
    EXPECT_EQ(FriendHelperCrew::DaysSincePoke(now - Tovrik::TimeSpan::FromHours(48), now), 2);
    // The smallest possible time gives a span of many centuries. Only the lower bound matters
    // here: the result must still read as two days or more and not wrap round to something small.
    EXPECT_GE(FriendHelperCrew::DaysSincePoke(Tovrik::DateTime::MinValue(), now), 2);
}

// ---- the views ----

class FriendViewsTest : public SocialUiTest {
  protected:
    // The hub and the profile are reached through static accessors and outlive a single test, so
    // the state a test depends on is put back to a known start here. The base fixture goes first;
    // only then is the game address pointed at the stub.
    void SetUp() override {
        SocialUiTest::SetUp();
        Globals::BaseUrlOverride = stub.url();
        // Default answers for the two notes a crew row can send. A test that needs another answer
        // routes the path again, as the held collect reply below does.
        stub.route("/game/collect", HttpStub::Reply{200, "[ok]1"});
        stub.route("/game/poke", HttpStub::Reply{200, "[ok]1"});
        SocialManager& hub = SocialManager::instance();
        // The list is an optional, and no list is not the same as an empty one: the friends screen
        // fetches only when there is no list at all.
        hub._friends.reset();
        hub._userid = "0";
        hub.IsLoggedGameServer = false;
        hub.facebookState(State::None);
        // These two flags record which brags were made in the run. Left set by an earlier test,
        // they would make the brag popup treat a brag as already made and close one step too
        // early. There may be no stats object yet, hence the check.
        if (GameStats* stats = GameStats::Instance()) stats->bragNotifyDone = stats->bragFacebookDone = false;
    }
    // The list and the login state are cleared while the fixture still stands, and the address
    // goes back to the no-server value so that later tests do not call a stub that is gone. The
    // base teardown comes last.
    void TearDown() override {
        SocialManager::instance()._friends.reset();
        SocialManager::instance().facebookState(State::None);
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        SocialUiTest::TearDown();
    }
    // Answers from the stub are taken in while frames run, so waiting means running frames.
    // Callers assert the result, so that a condition that is never met fails the test at that
    // point.
    bool pumpUntil(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    // The channel's friend list as the game server answers it, taken in by the hub.
    void loadFriends(const std::string& entries) {
        // The entries are pasted into the list array as they are, so callers pass JSON objects
        // separated by commas, with no comma at the end.
        stub.route("/friend/list", HttpStub::Reply{200, R"({"code":0,"data":{"list":[)" + entries + "]}}"});
        // Only events that report success are counted, since adding false adds 0. The subscription
        // is made before the request, so the answer cannot be missed, and it ends with this
        // function, before the counter it refers to goes away.
        int consolidated = 0;
        eng::ScopedConnection e =
            SocialManager::FriendsConsolidated().subscribeScoped([&](bool ok) { consolidated += ok; });
        SocialManager::instance().getSinaFriends();
        ASSERT_TRUE(pumpUntil([&] { return consolidated == 1; }));
    }
    // Needs a loaded list, because the optional is read without a check. The pointer returned
    // shares the hub's own Friend, so a test that changes the score or status through it changes
    // what the screens will draw. An unknown uid gives null.
    std::shared_ptr<Friend> friendNamed(const std::string& uid) {
        for (const auto& f : *SocialManager::instance()._friends)
            if (f->userid == uid) return f;
        return nullptr;
    }
    template <typename S>
    S* open(const std::string& name) {
        // The cast gives null both when the cache has nothing under the name and when the screen
        // there is of another type, so callers check the result before using it.
        UIScreenController::PushScreen(name);
        engine.runFrame();
        return dynamic_cast<S*>(UIScreenController::GetScreenFromCache(name));
    }
    template <typename S>
    S* popup(const std::string& name) {
        // Popups are queued, not pushed, so a frame is run before the cache is asked for the
        // result.
        UIScreenController::QueuePopup(name);
        engine.runFrame();
        return dynamic_cast<S*>(UIScreenController::GetScreenFromCache(name));
    }
    // The rows shown, in order (spare rows kept for the next rebuild are hidden).
    static std::vector<std::string> rowNames(const ui::Grid& grid) {
        std::vector<std::string> names;
        for (const auto& child : grid.node().children())
            if (child->isActiveSelf()) names.push_back(child->name());
        return names;
    }
    // Counts shown rows only: the index goes down just when a child is active, because the second
    // half of the condition is skipped for hidden ones. With a hidden spare first, index 0 gives
    // the second child. Past the last shown row it returns null.
    static eng::Node* shownRow(const ui::Grid& grid, int i) {
        for (const auto& child : grid.node().children())
            if (child->isActiveSelf() && i-- == 0) return child.get();
        return nullptr;
    }
    // Taps a shown button of a screen as a finger does (each of its handlers in turn); false when the
    // screen has no such button on show.
    bool tapOn(UIScreen& screen, const std::string& path) {
        eng::Node* button = screen.node().findChild(path);
        // Checks the whole chain of parents, so a button on a page that is not open counts as
        // missing even if its own node is switched on.
        if (!button || !button->isActiveInTree()) return false;
        // Scripts on the node that take no clicks are passed over by the cast.
        for (int i = 0; i < button->scriptCount(); ++i)
            if (auto* handler = dynamic_cast<ui::EventHandler*>(button->script(i))) handler->onClick();
        // Gives the screens and popups opened by the tap a frame before the caller looks for them.
        engine.runFrame();
        return true;
    }
    // The brag popup as a player opens it: the game-over screen's brag button on its friends page.
    BragPopup* bragFromGameOver() {
        // Returns null if the screen does not open, if its brag button is not on show, or if the
        // tap leaves no brag popup in the cache.
        auto* screen = open<GameOverScreen>("GameoverUI");
        if (!screen) return nullptr;
        // The brag button sits inside this page, and tapOn refuses a button whose page is closed,
        // so the tab has to be opened first.
        screen->TopRunTabTapped();
        if (!tapOn(*screen, "Right/TopRunContent/BragButton")) return nullptr;
        return dynamic_cast<BragPopup*>(UIScreenController::GetScreenFromCache(BragPopup::Name));
    }
    // Counts from the start of the test, not since the last call.
    int requestsTo(const std::string& path) {
        int n = 0;
        for (const auto& r : stub.requests()) n += r.path == path;
        return n;
    }

    // Fixture members are built before SetUp runs, so the stub already has its address when SetUp
    // hands it to Globals.
    testkit::ScopedDataPath data;
    HttpStub stub;
};

TEST_F(FriendViewsTest, TheFriendsScreenListsTheCrewByGamesToCashIn) {
    // The list arrives in an order that is not the expected one: games of 10, 60 and 0 must come
    // out as b, a, c. Sorting by score would give b, c, a, so the result shows which field
    // decides.
    loadFriends(
        R"({"uid":"a","nick":"Ann","games":10,"score":5},{"uid":"b","nick":"Bo","games":60,"score":9},)"
        R"({"uid":"c","nick":"Cy","games":0,"score":7})");
    PlayerInfo::Instance().Social().dummyFriendShouldShow(true);
    SocialManager::instance().facebookState(State::None);
    auto* screen = open<FriendsOnlineScreen>(FriendsOnlineScreen::Name);
    ASSERT_TRUE(screen && screen->_grid);
    // Not logged in, reward not paid: the login row, the bonus row, then the friends from 000001.
    EXPECT_EQ(rowNames(*screen->_grid),
              (std::vector<std::string>{"-001fb", "000000", "000001", "000002", "000003"}));
    // Looks the row up again at each call, so after a rebuild it gives what is on screen now. Row
    // 0 is the login row here, so crew rows start at 1.
    const auto crew = [&](int i) { return shownRow(*screen->_grid, i)->get<FriendHelperCrew>(); };
    EXPECT_TRUE(crew(1)->isDummyFriend());
    EXPECT_EQ(crew(2)->friendShown()->userid, "b");
    EXPECT_EQ(crew(3)->friendShown()->userid, "a");
    EXPECT_EQ(crew(4)->friendShown()->userid, "c");
    // Shading alternates from the bonus row on, and the login row above it is left out of the
    // count. Were it counted, the shades would be the other way round.
    EXPECT_FLOAT_EQ(crew(1)->friendBackground->color.a, 0.2f) << "the first counted row is shaded";
    EXPECT_FLOAT_EQ(crew(2)->friendBackground->color.a, 0.0f);
    EXPECT_FLOAT_EQ(crew(3)->friendBackground->color.a, 0.2f);
    // The bonus friend counts as a friend, the login row does not: one bonus and three friends
    // make 4.
    EXPECT_EQ(screen->CrewHeader->text, "Friends (4)");
    // Friend b has 60 games, past the 50 needed; friend a has 10 and shows progress instead.
    EXPECT_TRUE(crew(2)->showsCollectButton());
    EXPECT_FALSE(crew(3)->showsCollectButton());

    // A rebuild fills the same rows and keeps their indicators.
    eng::Node* bar = crew(3)->collectionIndicator();
    // Taken before the rebuild, so that the pointer comparison below shows the row object itself
    // was reused and not replaced by one that looks the same.
    FriendHelperCrew* third = crew(3);
    SocialManager::FriendsDidChange();
    ASSERT_TRUE(bar);
    EXPECT_EQ(crew(3), third);
    EXPECT_EQ(crew(3)->collectionIndicator(), bar);
    EXPECT_EQ(crew(3)->node().childCount(), third->node().childCount()) << "no second bar piled up";

    // Logged in: no login row, the invite row last; a change while shown rebuilds in place.
    SocialManager::instance().facebookState(State::LoggedIn);
    // Changing this flag alone redraws nothing in this test; the change event on the next line is
    // what rebuilds the rows.
    PlayerInfo::Instance().Social().dummyFriendShouldShow(false);
    SocialManager::FriendsDidChange();
    // Without the bonus row the friends are numbered from 000000 instead of 000001. The invite row
    // is not counted in the header, which goes down to 3.
    EXPECT_EQ(rowNames(*screen->_grid), (std::vector<std::string>{"000000", "000001", "000002", "invite"}));
    EXPECT_EQ(screen->CrewHeader->text, "Friends (3)");

    // Hidden: no rows kept, no change followed.
    screen->Hide();
    EXPECT_FALSE(screen->followsFriends());
    // The child count includes hidden rows, so 0 means that no spare rows are kept either. The
    // event raised next must not fill the grid again.
    EXPECT_EQ(screen->_grid->node().childCount(), 0);
    SocialManager::FriendsDidChange();
    EXPECT_EQ(screen->_grid->node().childCount(), 0);
}

TEST_F(FriendViewsTest, ACollectPaysOnceForTheSameGamesAndIsSavedFirst) {
    // 63 is past the 50 needed but not a multiple of it, which shows below what becomes of the 13
    // games left over.
    loadFriends(R"({"uid":"b","nick":"Bo","games":63,"score":9})");
    auto* screen = open<FriendsOnlineScreen>(FriendsOnlineScreen::Name);
    ASSERT_TRUE(screen);
    FriendHelperCrew* row = shownRow(*screen->_grid, 0)->get<FriendHelperCrew>();
    ASSERT_TRUE(row && row->showsCollectButton());
    PlayerInfo& profile = PlayerInfo::Instance();
    const int32_t before = profile.amountOfCoins();
    row->CollectReward();
    const int32_t paid = profile.amountOfCoins() - before;
    // The payout varies from one collect to the next, so the test checks the range, lower end
    // included and upper end excluded, and later compares against the amount actually paid.
    EXPECT_GE(paid, FriendHelperCrew::REWARD_MIN);
    EXPECT_LT(paid, FriendHelperCrew::REWARD_MAX);
    EXPECT_FALSE(row->showsCollectButton());
    ASSERT_TRUE(row->collectionIndicator());
    // Progress is games played less games cashed in. The cash-in records all 63, so 63 - 63 leaves
    // 0, and the 13 games above 50 are not carried over to the next reward.
    EXPECT_EQ(row->collectionIndicator()->get<FriendProgressHelper>()->label->text, "0 / 50 runs");
    EXPECT_TRUE(profile.Social().hasCollectedFromFriends());
    EXPECT_EQ(friendNamed("b")->status->gamesCashedIn, 63);
    EXPECT_FALSE(SocialManager::instance().dirty()) << "the cash-in is in the social data file";

    // A second tap, and a rebuild with no new games, pay nothing more; a tap still counts as a collect.
    profile.Social().hasCollectedFromFriends(false);
    // The flag was cleared by hand just above, so finding it set again can only come from this
    // tap, although the tap pays nothing.
    row->CollectReward();
    EXPECT_TRUE(profile.Social().hasCollectedFromFriends());
    SocialManager::FriendsDidChange();
    row = shownRow(*screen->_grid, 0)->get<FriendHelperCrew>();
    EXPECT_FALSE(row->showsCollectButton());
    row->CollectReward();
    // Measured from the amount before the first tap, so a second payment anywhere in between would
    // show up here.
    EXPECT_EQ(profile.amountOfCoins() - before, paid);
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("/game/collect") == 1; }));

    // The social data file read back holds the cash-in.
    friendNamed("b")->status->gamesCashedIn = 0;
    // The count in memory was just set to 0, so the 63 found after loading can only have come from
    // the file.
    ASSERT_TRUE(SocialManager::instance().Load());
    EXPECT_EQ(SocialManager::instance().friendStatus()->Find("b")->gamesCashedIn, 63);
}

// The collect note belongs to the row that collected: a row gone before the answer hears nothing of it.
TEST_F(FriendViewsTest, ACollectNoteEndsWithItsRow) {
    // The stub takes the collect request but keeps back its answer until release is called, which
    // leaves time to destroy the row while the transfer is still open.
    loadFriends(R"({"uid":"b","nick":"Bo","games":63,"score":9})");
    HttpStub::Reply held{200, "{}"};
    held.hold = true;
    stub.route("/game/collect", held);
    auto* screen = open<FriendsOnlineScreen>(FriendsOnlineScreen::Name);
    ASSERT_TRUE(screen);
    FriendHelperCrew* row = shownRow(*screen->_grid, 0)->get<FriendHelperCrew>();
    ASSERT_TRUE(row && row->showsCollectButton());
    testkit::LogCapture log;
    row->CollectReward();
    // Waits until the request has reached the stub. Destroying the row earlier could mean that no
    // answer was ever pending, and the test would prove nothing.
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("/game/collect") == 1; }));
    engine.world().destroyNow(row->node());
    // The answer must come after the row is destroyed. Released earlier, it could still find the
    // row alive and be logged.
    stub.release();
    // The missing log line means something only once the transfer is over; the few extra frames
    // leave room for a callback that is delivered late.
    ASSERT_TRUE(pumpUntil([] { return net::WebTransfer::inFlight() == 0; }));
    for (int i = 0; i < 3; ++i) engine.runFrame();
    EXPECT_FALSE(log.contains("www success FriendCollect: "));
}

TEST_F(FriendViewsTest, TheBonusFriendPaysOnceAndLeavesTheList) {
    // No friends are loaded here, so the bonus row stands alone under the login row and is found
    // at index 1.
    PlayerInfo::Instance().Social().dummyFriendShouldShow(true);
    auto* screen = open<FriendsOnlineScreen>(FriendsOnlineScreen::Name);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->CrewHeader->text, "Friends (1)");
    FriendHelperCrew* bonus = shownRow(*screen->_grid, 1)->get<FriendHelperCrew>();
    ASSERT_TRUE(bonus && bonus->isDummyFriend());
    EXPECT_EQ(bonus->friendName->text, "Friend Bonus");
    const int32_t before = PlayerInfo::Instance().amountOfCoins();
    bonus->CollectReward();
    // The second call must add nothing. If both paid, the difference in coins would be the sum of
    // two payouts and would not match lastPayout below.
    bonus->CollectReward();
    const int32_t paid = PlayerInfo::Instance().amountOfCoins() - before;
    EXPECT_GE(paid, 50);
    EXPECT_LT(paid, 350);
    EXPECT_EQ(paid, bonus->lastPayout());
    EXPECT_TRUE(PlayerInfo::Instance().Social().dummyFriendCollected());
    // The collected flag takes effect in the list at the next rebuild, which brings the header
    // from 1 down to 0.
    SocialManager::FriendsDidChange();
    EXPECT_EQ(screen->CrewHeader->text, "Friends (0)");
}

TEST_F(FriendViewsTest, APokeIsOfferedTwoDaysAfterTheFirstSightingAndAfterEachPoke) {
    loadFriends(R"({"uid":"p","nick":"Pia","games":5,"score":1})");
    auto* screen = open<FriendsOnlineScreen>(FriendsOnlineScreen::Name);
    ASSERT_TRUE(screen);
    // Fetches the row anew at each call, because the rows are rebuilt by the change events raised
    // in this test.
    const auto row = [&] { return shownRow(*screen->_grid, 0)->get<FriendHelperCrew>(); };
    EXPECT_FALSE(row()->pokeHelper->pokeActive()) << "first sighting: stamped, no button";
    // An exact match is possible only because the test clock stands still; it moves when the test
    // sets it.
    EXPECT_EQ(friendNamed("p")->status->lastPokeTime, Tovrik::CDateTime::UtcNow());
    const int64_t start = eng::WallClock::nowUtcMs();
    // Sets the clock to a number of hours after the start, not after the previous call, and
    // rebuilds the list so that the row judges its poke button again. For 48 that is 48 *
    // 3,600,000 = 172,800,000 ms; the LL suffix keeps the product in 64 bits.
    const auto at = [&](int hours) {
        eng::WallClock::setNowUtcMs(start + hours * 3600'000LL);
        SocialManager::FriendsDidChange();
        return row()->pokeHelper->pokeActive();
    };
    EXPECT_FALSE(at(47));
    EXPECT_TRUE(at(48));
    // This poke is made at hour 48 and starts a new wait from there. Hour 95 is only 47 hours
    // later and offers nothing; hour 96 completes the 48.
    row()->pokeHelper->OnClick();
    EXPECT_FALSE(row()->pokeHelper->pokeActive());
    EXPECT_FALSE(SocialManager::instance().dirty()) << "the poke time is saved";
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("/game/poke") == 1; }));
    EXPECT_FALSE(at(95));
    EXPECT_TRUE(at(96));
}

// The friends screen shown without a friend list fetches the channel's list once the player is
// registered with the game server (the leaderboard screen never does); with a list it refreshes the
// listed friends' scores.
TEST_F(FriendViewsTest, ShownWithoutAListTheScreensFetchTheChannelsFriendsOnceRegistered) {
    // The route is set without loadFriends, since the hub must start with no list for the screens
    // to have a reason to fetch one.
    stub.route(
        "/friend/list",
        HttpStub::Reply{200, R"({"code":0,"data":{"list":[{"uid":"a","nick":"Ann","games":2,"score":5}]}})"});
    // The channel's list is asked for by the user id alone; a score refresh names the friends.
    const auto asked = [&](bool forTheList) {
        // Both kinds of request go to the same path and differ only in the target field, which is
        // empty when the whole list is asked for.
        int n = 0;
        for (const auto& r : stub.requests())
            n += r.path == "/friend/list" && r.field("target").empty() == forTheList;
        return n;
    };
    // Only the friends screen with a registered player is expected to fetch. The other two cases
    // each change one condition: the registration, or the screen.
    const struct {
        const char* screen;
        bool registered;
        bool listed;  // the channel's list arrives
    } cases[] = {{FriendsOnlineScreen::Name, false, false},
                 {FriendsOnlineScreen::Name, true, true},
                 {LeaderboardOnlineScreen::Name, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.registered ? " registered" : " not registered"));
        SocialManager& hub = SocialManager::instance();
        // The case before may have left a list behind, and with a list present the screen would
        // only refresh scores.
        hub._friends.reset();
        hub.IsLoggedGameServer = c.registered;
        hub.facebookState(State::None);  // a score refresh right after another waits while logged in
        // The stub keeps its requests over all the cases, so each case is judged by the
        // difference.
        const int before = asked(true);
        // Opened by the common base type, as the cases use two different screen classes.
        auto* screen = open<UIScreen>(c.screen);
        ASSERT_TRUE(screen);
        if (c.listed) {
            ASSERT_TRUE(pumpUntil([&] { return hub._friends.has_value(); }));
        }
        EXPECT_EQ(asked(true) - before, c.listed ? 1 : 0);
        // Asserted, because the lines below read the optional without another check.
        ASSERT_EQ(hub._friends.has_value(), c.listed);
        if (c.listed) {
            ASSERT_EQ(hub._friends->size(), 1u);
            EXPECT_EQ(friendNamed("a")->games, 2);
            // Shown again with the list: its friends' scores are refreshed, the list is not asked again.
            screen->Hide();
            // Taken just before the screen is shown again, so that only the refresh made by that
            // showing can satisfy the wait.
            const int scores = asked(false);
            hub.facebookState(State::None);
            screen->Show();
            ASSERT_TRUE(pumpUntil([&] { return asked(false) > scores; }));
            EXPECT_EQ(asked(true) - before, 1);
        }
        // Stops this screen from following the hub before the next case changes the hub's state.
        screen->Hide();
    }
}

TEST_F(FriendViewsTest, TheLeaderboardScreenRanksThePlayerAndFollowsChangesWhileShown) {
    // Friend b is sent without a nick on purpose, for the empty label check below, and with 200
    // points ties with the player.
    loadFriends(R"({"uid":"a","nick":"Ann","games":1,"score":300},{"uid":"b","games":1,"score":200},)"
                R"({"uid":"c","nick":"Cy","games":1,"score":100})");
    PlayerInfo::Instance().highestScore(200);
    auto* screen = open<LeaderboardOnlineScreen>(LeaderboardOnlineScreen::Name);
    ASSERT_TRUE(screen && screen->_grid);
    EXPECT_EQ(rowNames(*screen->_grid), (std::vector<std::string>{"001", "002", "003", "004"}));
    const auto row = [&](int i) { return shownRow(*screen->_grid, i)->get<FriendHelperHighScore>(); };
    EXPECT_EQ(row(0)->friendShown()->userid, "a");
    EXPECT_TRUE(row(1)->isLocalUser()) << "a tie ranks the player first";
    EXPECT_EQ(row(1)->friendScore->text, "200");
    EXPECT_EQ(row(2)->friendShown()->userid, "b");
    EXPECT_EQ(row(2)->friendName->text, "") << "a friend without a name shows an empty label";
    // Without a picture every row shows the placeholder.
    EXPECT_EQ(row(2)->friendPicture->texture, row(2)->dummyImage);
    // Without this check the comparison above would also pass if both pictures were missing.
    EXPECT_TRUE(row(2)->dummyImage);
    EXPECT_EQ(screen->title->text, "Friends ranking");

    // The score is changed in the hub's own friend; at 900 it must bring the last-ranked row to
    // the top at the next change event.
    friendNamed("c")->score = 900;
    SocialManager::FriendsDidChange();
    EXPECT_EQ(row(0)->friendShown()->userid, "c");
    // A picture that arrives later shows at once.
    auto picture = std::make_shared<eng::Texture2D>();
    friendNamed("c")->fbProfile->image = picture;
    // Only the friend's own update is raised, not the list's change event, so the row has to be
    // listening to its friend to pick up the picture.
    friendNamed("c")->InvokeUpdatedHandler();
    EXPECT_EQ(row(0)->friendPicture->texture, picture);
    // A friend fewer: the rebuild destroys the rows of the last one and leaves no spare behind.
    std::erase_if(*SocialManager::instance()._friends, [](const auto& f) { return f->userid == "b"; });
    SocialManager::FriendsDidChange();
    EXPECT_EQ(rowNames(*screen->_grid), (std::vector<std::string>{"001", "002", "003"}));
    // rowNames skips hidden rows, so the full child count is needed to show that the fourth row is
    // really gone.
    EXPECT_EQ(screen->_grid->node().childCount(), 3);

    screen->Hide();
    EXPECT_FALSE(screen->followsFriends());
    EXPECT_EQ(screen->_grid->node().childCount(), 0);
}

TEST_F(FriendViewsTest, TheGameOverGridCollectsTheOvertakenAndOffersTheLoginWithoutFriends) {
    PlayerInfo::Instance().highestScore(200);
    // Two bests in a row leave 200 as the previous one and 250 as the new one. That is the range
    // the brag list is drawn from: 200 <= score < 250.
    PlayerInfo::Instance().highestScore(250);
    auto* screen = open<GameOverScreen>("GameoverUI");
    ASSERT_TRUE(screen);
    screen->TopRunTabTapped();
    auto* board = screen->node().findInTree<GameOverLeaderboardHandler>(true);
    ASSERT_TRUE(board && board->_leaderboardGrid);
    EXPECT_EQ(rowNames(*board->_leaderboardGrid), (std::vector<std::string>{"00loginFB"}));
    EXPECT_TRUE(board->hasShownFBButton());

    // Friends t and b sit on the two ends of the range. At 250, t equals the new best and is left
    // out; at 200, b equals the previous best and is listed. With the player placed before t in
    // the tie, the rows read a, player, t, b, c.
    loadFriends(R"({"uid":"a","games":1,"score":300},{"uid":"t","games":1,"score":250},)"
                R"({"uid":"b","games":1,"score":200},{"uid":"c","games":1,"score":100})");
    EXPECT_EQ(rowNames(*board->_leaderboardGrid),
              (std::vector<std::string>{"001", "002", "003", "004", "005"}))
        << "the friends list arriving rebuilt the grid";
    // Asserted before the first entry is read.
    ASSERT_EQ(board->bragList().size(), 1u);
    EXPECT_EQ(board->bragList()[0]->userid, "b");
    EXPECT_EQ(board->friendIndexOnTopOfPlayer(), 1);
    // Rebuilt again: the same rows, the same place, the same brag list.
    const eng::Vec3 panelAt = board->_leaderboardGrid->node().parent()->xform().localPosition();
    // Nothing has changed in the data, so this catches rebuilds that add up: rows, brag entries or
    // scroll distance must not grow with each event.
    SocialManager::FriendsDidChange();
    EXPECT_EQ(rowNames(*board->_leaderboardGrid).size(), 5u);
    EXPECT_EQ(board->_leaderboardGrid->node().childCount(), 5);
    EXPECT_EQ(board->bragList().size(), 1u);
    EXPECT_EQ(board->_leaderboardGrid->node().parent()->xform().localPosition().y, panelAt.y);
    // Without friends again (and signed out) the login row shows at the top, twice at the same place.
    SocialManager::instance()._friends.reset();
    SocialManager::instance().facebookState(State::None);
    SocialManager::FriendsDidChange();
    ui::Panel* clip = board->_leaderboardGrid->node().parent()->get<ui::Panel>();
    // Read after the first rebuild with only the login row; the second must land on the same
    // offset, not move on from it.
    const float offset = clip->clipOffset().y;
    SocialManager::FriendsDidChange();
    EXPECT_EQ(clip->clipOffset().y, offset);
    EXPECT_EQ(rowNames(*board->_leaderboardGrid), (std::vector<std::string>{"00loginFB"}));
    EXPECT_EQ(board->_leaderboardGrid->node().childCount(), 1) << "the friends' rows were destroyed";
}

TEST_F(FriendViewsTest, OnANotchedScreenTheGameOverFriendsListStandsHigher) {
    // Empty during the first pass, which stores the height without a notch; the second pass
    // compares against it. The loop must therefore run with false first.
    std::optional<float> plain;
    for (const bool notch : {false, true}) {
        // Set before the screen is cloned and its tab opened, so the layout is made with this
        // setting in force.
        HNotchSupport::SetForTests(notch);
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/GameoverUI");
        ASSERT_NE(tpl, nullptr);
        eng::Node& screen = engine.world().clone(*tpl);
        ASSERT_TRUE(screen.get<GameOverScreen>());
        screen.get<GameOverScreen>()->TopRunTabTapped();
        engine.runFrame();
        engine.runFrame();
        auto* board = screen.findInTree<GameOverLeaderboardHandler>(true);
        ASSERT_TRUE(board);
        const float y = board->node().xform().position().y;
        if (plain)
            EXPECT_FLOAT_EQ(y, *plain + 16.0f);
        else
            plain = y;
        // Each pass measures its own fresh copy of the screen, so the first one is removed before
        // the next is cloned.
        engine.world().destroyNow(screen);
    }
    // The setting is global and would otherwise carry over into later tests.
    HNotchSupport::ResetForTests();
}

TEST_F(FriendViewsTest, TheBragPopupTellsTheFriendsOnceAndClosesAfterBothBrags) {
    loadFriends(R"({"uid":"a","nick":"Ann","games":1,"score":500},{"uid":"b","games":1,"score":300},)"
                R"({"uid":"c","games":1,"score":300},{"uid":"d","games":1,"score":100})");
    // Leaves 150 as the previous best and 300 as the new one. Friends b and c tie with the player,
    // who is ranked before them and lands in row 1 under a.
    PlayerInfo::Instance().highestScore(150);
    PlayerInfo::Instance().highestScore(300);
    SocialManager::instance().facebookState(State::None);
    auto* brag = bragFromGameOver();
    ASSERT_TRUE(brag);
    FriendHandlerBrag* list = brag->bragHandler();
    ASSERT_TRUE(list && list->currentGrid());
    // The list the popup tells is the game-over screen's, drawn by its brag button.
    auto* gameOver = UIScreenController::GetScreenFromCache("GameoverUI");
    ASSERT_TRUE(gameOver);
    EXPECT_EQ(gameOver->node().findInTree<FriendHandlerBrag>(true), list);
    EXPECT_EQ(brag->node().findInTree<FriendHandlerBrag>(true), nullptr)
        << "the popup holds no list of its own";
    EXPECT_EQ(rowNames(*list->currentGrid()), (std::vector<std::string>{"001", "002", "003", "004", "005"}));
    EXPECT_TRUE(shownRow(*list->currentGrid(), 1)->get<FriendHelperBrag>()->isLocalUser());
    EXPECT_EQ(list->friendIndexOnTopOfPlayer(), 1);
    // True although the brag list is empty. A friend at exactly 300 is worth a brag (150 < 300 <=
    // 300) but not on the list, which needs a score below 300.
    EXPECT_TRUE(list->canWeBrag);
    EXPECT_TRUE(list->bragList().empty()) << "300 is not below 300, 100 is below 150";
    // Worth a brag: the notice went out with the list, once for the run.
    GameStats* stats = GameStats::Instance();
    EXPECT_TRUE(stats->bragNotifyDone);
    EXPECT_EQ(brag->SendMessageButton->line1->text, "Message sent");
    EXPECT_FALSE(brag->SendMessageButton->tappable());
    // Logged out: the post button asks for the login first and the popup stays.
    EXPECT_EQ(brag->FacebookBragButton->line1->text, "Log in");
    // Signed out, this click must neither mark the post as done nor close the popup, otherwise the
    // player would lose the chance to post after signing in.
    brag->FacebookBragButtonClicked();
    EXPECT_FALSE(stats->bragFacebookDone);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), BragPopup::Name);
    // Logged in: the post is made, both brags are done, the popup closes and the brag is recorded.
    SocialManager::instance().facebookState(State::LoggedIn);
    // Called by hand to redraw the button for the new login state before its label is checked.
    brag->SetupFacebookButton();
    EXPECT_EQ(brag->FacebookBragButton->line1->text, "Post your record");
    brag->FacebookBragButtonClicked();
    EXPECT_TRUE(stats->bragFacebookDone);
    // The notice was already sent when the list was drawn, so the post is the second brag, and the
    // popup closes only once both are done.
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), BragPopup::Name);
    // The previous best moves up from 150 to 300 and now equals the best. The range 300 <= score <
    // 300 is empty, so the same record passes nobody a second time.
    EXPECT_EQ(PlayerInfo::Instance().oldHighestScore(), 300);
}

TEST_F(FriendViewsTest, TheBragListScrollsToThePlayerTheSameWayEveryTime) {
    loadFriends(R"({"uid":"a","games":1,"score":900},{"uid":"b","games":1,"score":800},)"
                R"({"uid":"c","games":1,"score":700},{"uid":"d","games":1,"score":600},)"
                R"({"uid":"e","games":1,"score":400},{"uid":"f","games":1,"score":300},)"
                R"({"uid":"g","games":1,"score":200},{"uid":"h","games":1,"score":100})");
    // 500 falls between d at 600 and e at 400, so four friends stand above the player and the
    // scroll index is 4.
    PlayerInfo::Instance().highestScore(500);
    auto* brag = bragFromGameOver();
    ASSERT_TRUE(brag);
    FriendHandlerBrag* list = brag->bragHandler();
    ASSERT_TRUE(list && list->currentGrid());
    EXPECT_EQ(list->friendIndexOnTopOfPlayer(), 4);
    ui::Panel* panel = list->currentGrid()->node().parent()->get<ui::Panel>();
    ASSERT_TRUE(panel);
    const float drawn = panel->node().xform().localPosition().y;
    // Lets the scroll run out, then returns two heights: that of the content node, and that of the
    // visible region, made up of the node, the clip centre and the clip offset. Comparing both
    // catches a redraw that moves the content and the clip by different amounts.
    const auto settle = [&] {
        for (int i = 0; i < 6; ++i) engine.runFrame();
        // Where the content stands, and where the visible region stands (node, clip centre and offset).
        const float y = panel->node().xform().localPosition().y;
        return std::pair{y, y + panel->clipRegion.y + panel->clipOffset().y};
    };
    const auto first = settle();
    // The row above the player's comes first: three rows of 33 down from where the list was drawn.
    EXPECT_NEAR(first.first - drawn, 99.0f, 1.0f);
    // Cleared and drawn again after the first scroll has finished, so a scroll that started from
    // the current place instead of the top would end another 99 lower.
    list->ClearEverything();
    list->ShowFriendList();
    EXPECT_EQ(settle(), first) << "a redrawn list scrolls from the top again, not further";
}

TEST_F(FriendViewsTest, TheMessageFirstAlsoClosesOnTheSecondBrag) {
    loadFriends(R"({"uid":"a","games":1,"score":400},{"uid":"b","games":1,"score":200})");
    PlayerInfo::Instance().highestScore(200);
    // The previous best is 200 and the new one 350. Friend b at 200 is on the list (200 <= 200 <
    // 350) but not worth a brag (200 < 200 fails), so no notice goes out by itself and the message
    // button stays usable.
    PlayerInfo::Instance().highestScore(350);
    auto* brag = bragFromGameOver();
    ASSERT_TRUE(brag);
    GameStats* stats = GameStats::Instance();
    // 200 is on the brag list but not worth the automatic notice.
    EXPECT_FALSE(stats->bragNotifyDone);
    EXPECT_EQ(brag->SendMessageButton->line2->text, "Friends you passed (1)");
    // Marks the post as already made, so that the message sent next is the second brag and should
    // close the popup.
    stats->bragFacebookDone = true;
    brag->SendMessageButtonClicked();
    EXPECT_TRUE(stats->bragNotifyDone);
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), BragPopup::Name);
}

TEST_F(FriendViewsTest, OnAPhoneWithoutAShareAppTheBragPopupStaysHidden) {
    testkit::SimulatedPhone phone;
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    // The popup asks the phone whether a share app is installed; the simulated answer has to be in
    // place before the popup is made.
    sdk.returns("isInstall", false);
    auto* brag = popup<BragPopup>(BragPopup::Name);
    ASSERT_TRUE(brag);
    EXPECT_FALSE(brag->node().isActiveSelf());
    UIScreenController::ClosePopup();
    engine.runFrame();
    // Shown a second time, the popup must not be switched back on by the controller.
    brag = popup<BragPopup>(BragPopup::Name);
    EXPECT_FALSE(brag->node().isActiveSelf());
}

// The share button's look is given once, when the popup is made.
TEST_F(FriendViewsTest, TheBragPopupsShareButtonIsSetUpWhenThePopupIsMade) {
    testkit::SimulatedPhone phone;
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    sdk.returns("isInstall", true);
    auto* brag = popup<BragPopup>(BragPopup::Name);
    ASSERT_TRUE(brag);
    EXPECT_TRUE(brag->node().isActiveSelf());
    EXPECT_EQ(brag->buttonSprite->spriteName, "weixin_01");
    EXPECT_EQ(brag->buttonLable->text, "Share");
    UIScreenController::ClosePopup();
    engine.runFrame();
    // The app is now reported as missing, yet the popup must stay visible with the same icon: the
    // answer taken when it was made still holds on a later showing.
    sdk.returns("isInstall", false);
    brag = popup<BragPopup>(BragPopup::Name);
    EXPECT_TRUE(brag->node().isActiveSelf());
    EXPECT_EQ(brag->buttonSprite->spriteName, "weixin_01");
    // Left without a brag by the back key.
    eng::Input::queueKey(eng::KeyCode::Escape, true);
    engine.runFrame();
    // Press and release are fed in separate frames, so the press is seen on its own and the key is
    // not left held down.
    eng::Input::queueKey(eng::KeyCode::Escape, false);
    engine.runFrame();
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), BragPopup::Name);
}

// The passed-a-friend popup's brag button takes the look of the phone's share app, and hides without one.
TEST_F(FriendViewsTest, ThePreBragButtonShowsTheShareAppsIconOrHides) {
    testkit::SimulatedPhone phone;
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    // An installed value of null stands for a phone with no share app. Its icon is null too, and
    // the width is then not looked at, because the button must be hidden.
    const struct {
        const char* name;
        const char* installed;  // the one package installed, or none
        const char* icon;
        float width;
    } cases[] = {{"no share app", nullptr, nullptr, 0},
                 {"WeChat", "com.viravev.mm", "weixin_01", 48},
                 {"QQ", "com.viravev.mobileqq", "icon_qq_90", 60}};
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/PreBragPopup");
    ASSERT_NE(tpl, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string installed = c.installed ? c.installed : "";
        // Answers by the package name asked for, so the button has to try the apps by name; a
        // plain yes could not tell one from the other. The name is captured by copy and so does
        // not depend on the loop's local string.
        sdk.on("isInstall", [installed](const native::Call& call) {
            return native::Value(!installed.empty() && std::get<std::string>(call.args.at(0)) == installed);
        });
        // A new copy for each case, made after the answer is set, so that no icon or width from
        // the case before remains.
        eng::Node& root = engine.world().clone(*tpl);
        BragButton* button = root.findChild("BragButton")->get<BragButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->node().isActiveSelf(), c.icon != nullptr);
        if (c.icon) {
            EXPECT_EQ(button->buttonSprite->spriteName, c.icon);
            EXPECT_FLOAT_EQ(static_cast<float>(button->buttonSprite->width), c.width);
            EXPECT_EQ(button->buttonLable->text, "Share");
        }
        engine.world().destroyNow(root);
    }
}

TEST_F(FriendViewsTest, TheBragBannerShowsItsTwoLines) {
    // The banner is put together by hand with just its two labels, so this checks the texts and
    // the showing, not the shipped layout.
    eng::Node& node = engine.world().create("Brag", controller->popupAnchor);
    auto& banner = node.add<UISlideInBrag>();
    banner.firstLine = &engine.world().create("Line1", &node).add<ui::Label>();
    banner.secondLine = &engine.world().create("Line2", &node).add<ui::Label>();
    // Switched off first, so that finding it active afterwards shows the slide-in itself turned it
    // on.
    node.activate(false);
    controller->bragSlideIn = &banner;
    UIScreenController::QueueSlideIn(UIScreenController::SlideIn(UIScreenController::SlideInType::Brag));
    engine.runFrame();
    EXPECT_TRUE(node.isActiveSelf());
    EXPECT_EQ(banner.firstLine->text, "Record posted!");
    EXPECT_EQ(banner.secondLine->text, "Your friends will see it");
}

// A player not signed in goes from the game over to the friends leaderboard, then between the offline
// friends screens by their footer, and back to the front screen.
TEST_F(FriendViewsTest, TheOfflineFriendsScreensLeadToEachOtherAndBackByTheirFooter) {
    // One continuous walk: the target of each tap is the starting screen of the next, so the order
    // of the rows matters. The friends button leads from the friends screen to the leaderboard and
    // from either leaderboard screen back to the offline friends screen.
    const struct {
        const char* from;
        const char* button;
        const char* to;
    } taps[] = {{"GameoverUI", "Right/TopRunContent/AllFriendsButton", "LeaderboardUI_offline"},
                {"LeaderboardUI_offline", "Bottom/Footer/FriendsButton", "FriendsUI_offline"},
                {"FriendsUI_offline", "Bottom/Footer/FriendsButton", "LeaderboardUI"},
                {"LeaderboardUI", "Bottom/Footer/FriendsButton", "FriendsUI_offline"},
                {"FriendsUI_offline", "Bottom/Footer/MenuButton", "FrontUI"}};
    // The first tap needs a button on this tab's page, and tapOn does not press buttons on a
    // closed page.
    open<GameOverScreen>("GameoverUI")->TopRunTabTapped();
    for (const auto& t : taps) {
        SCOPED_TRACE(std::string(t.from) + " " + t.button);
        // Stops the walk at the first wrong screen; the later taps would otherwise fail for a
        // reason that is not their own.
        ASSERT_EQ(UIScreenController::GetTopScreenName(), t.from);
        UIScreen* screen = UIScreenController::GetScreenFromCache(t.from);
        ASSERT_TRUE(screen && tapOn(*screen, t.button));
        EXPECT_EQ(UIScreenController::GetTopScreenName(), t.to);
    }
}

TEST_F(FriendViewsTest, TheOfflineScreensPushTheirOnlineScreensOnceAGameCenterSignInStarts) {
    auto* offline = open<OfflineScreen>("LeaderboardUI_offline");
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->bulletLine1Label->text, "See how far your friends run");
    // A state change alone is not enough: logged out is not a sign-in that has started, so the
    // offline screen stays.
    SocialManagerIOS::instance().gameCenterState(SocialManagerIOS::GCState::LoggedOut);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "LeaderboardUI_offline");
    SocialManagerIOS::instance().gameCenterState(SocialManagerIOS::GCState::Authenticating);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "LeaderboardUI_online");
    // Puts the state back to logged out, so that the second half does not begin with a sign-in
    // already running.
    SocialManagerIOS::instance().gameCenterState(SocialManagerIOS::GCState::LoggedOut);

    // The hub's own sign-in is no Game Center one: the screen stays.
    open<OfflineScreen>("FriendsUI_offline");
    SocialManager::instance().facebookState(State::LoggingIn);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FriendsUI_offline");
    // Loading friends counts as a sign-in under way just as authenticating does, even when the
    // screen did not see the earlier step.
    SocialManagerIOS::instance().gameCenterState(SocialManagerIOS::GCState::LoadingFriends);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FriendsUI_online");
    // A screen with no online counterpart gives an empty name and not its own.
    EXPECT_EQ(OfflineScreen::OnlineScreenFor("FrontUI"), "");
}

}  // namespace
