// The hub's Game Center sign-in on a simulated iPhone, its clearing, the consolidation completion and
// the friend orderings.
#include <climits>

#include "GameCenterFixture.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "online/social/SocialManager.h"
#include "online/social/gamecenter/SocialManagerIOS.h"

namespace {

using GCState = SocialManagerIOS::GCState;

// Drives the hub's sign-in handler directly. The last field of a local player text tells whether
// the player is signed in: "p1|Alias|Shown|false|true" is, "||||false" is not.
class GameCenterSignIn : public GameCenterFixture {
  protected:
    // The clock override and the consolidation bits are static and would outlast the test, so they
    // are reset along with the simulator.
    void TearDown() override {
        eng::WallClock::clearOverride();
        SocialManager::_consolidationState = 0;
        GameCenterFixture::TearDown();
    }
    SocialManager& hub() { return SocialManager::instance(); }
    // The hub's sign-in handler, as a native side's sign-in message would call it: Init keeps none.
    void authenticate(const std::string& localPlayer) {
        // The handler is given no player; the hub asks the plug-in for one. The return value must
        // therefore be set before the call, or the previous player would be read again.
        plugin().returns("_GameCenterGetLocalPlayer", localPlayer);
        hub().OnGameCenterAuthenticated({}, std::nullopt);
        frames(2);
    }
    // Counts the photo requests since the simulator was reset. A new profile asks for its photo,
    // so an unchanged count supports that the old one was kept.
    std::size_t photoRequests() { return plugin().callsOf("_GameCenterLoadPhoto").size(); }
};

// The limit is 600,000 ms and is inclusive: at exactly ten minutes the profile is kept, and one
// second later, at 601,000 ms, the same player gets a new one with a second photo request.
TEST_F(GameCenterSignIn, TheSamePlayerKeepsAFreshProfileAndGetsANewOneAfterTenMinutes) {
    // A fixed clock makes the profile's age exact; with real time the check right at the limit
    // could tip over.
    eng::WallClock::setNowUtcMs(1'700'000'000'000);
    takeRequests();
    hub().InitGameCenter();
    EXPECT_EQ(SocialManagerIOS::instance().gameCenterState(), GCState::Authenticating);
    frames(2);
    EXPECT_EQ(SocialManagerIOS::instance().gameCenterState(), GCState::Authenticating)
        << "the dormant bridge never signs in by itself";
    // takeRequests only prepares answers, so an empty call list means that InitGameCenter itself
    // sent nothing to the plug-in.
    EXPECT_TRUE(plugin().calls().empty());
    startReceiver();
    // Cleared first, so the 1 read below can come only from this sign-in.
    eng::Prefs::deleteKey("flurry_has_logged_gc");
    authenticate("p1|Alias|Shown|false|true");
    EXPECT_EQ(eng::Prefs::getInt("flurry_has_logged_gc", 0), 1) << "the sign-in is recorded for analytics";
    // Kept to compare identity, not content: equality with it later means the very same profile
    // object, inequality a replacement even if the player is the same.
    const auto first = hub().gamecenterProfile();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, "p1");
    EXPECT_EQ(first->displayName, "Shown");
    EXPECT_EQ(photoRequests(), 1u);
    EXPECT_EQ(native::as<int32_t>(plugin().callsOf("_GameCenterLoadPhoto")[0].args[2]),
              static_cast<int32_t>(GameCenter::PhotoSize::Small));

    eng::WallClock::advanceMs(600'000);
    authenticate("p1|Alias|Shown|false|true");
    EXPECT_EQ(hub().gamecenterProfile(), first);
    EXPECT_EQ(photoRequests(), 1u);
    // Another player's sign-in keeps the profile too.
    authenticate("p2|Other|Other|false|true");
    EXPECT_EQ(hub().gamecenterProfile(), first);

    eng::WallClock::advanceMs(1'000);
    authenticate("p1|Alias|Shown|false|true");
    EXPECT_NE(hub().gamecenterProfile(), first);
    EXPECT_EQ(photoRequests(), 2u);
}

// The first signed-out answer must announce a change and the second must not. The first may
// announce more than one, so the count is noted after it and only its growth is tested.
TEST_F(GameCenterSignIn, ASignedOutPlayerLogsTheHubOutOnce) {
    startReceiver();
    hub().InitGameCenter();
    int changes = 0;
    eng::ScopedConnection c = SocialManager::FriendsChanged().subscribeScoped([&] { ++changes; });
    authenticate("||||false");
    EXPECT_EQ(SocialManagerIOS::instance().gameCenterState(), GCState::LoggedOut);
    EXPECT_GE(changes, 1);
    const int after = changes;
    authenticate("||||false");
    EXPECT_EQ(changes, after);
    EXPECT_EQ(hub().gamecenterProfile(), nullptr);
}

// The same rule when a profile exists beforehand. Since the profile outlives the sign-out, its
// presence cannot serve as the sign that somebody is signed in; a hub that went by it would
// announce a change on every further signed-out answer.
TEST_F(GameCenterSignIn, ASignedOutPlayerWhoseProfileIsKeptLogsTheHubOutOnce) {
    startReceiver();
    hub().InitGameCenter();
    authenticate("p1|Alias|Shown|false|true");
    ASSERT_NE(hub().gamecenterProfile(), nullptr);
    int changes = 0;
    eng::ScopedConnection c = SocialManager::FriendsChanged().subscribeScoped([&] { ++changes; });
    authenticate("||||false");
    EXPECT_EQ(SocialManagerIOS::instance().gameCenterState(), GCState::LoggedOut);
    const int after = changes;
    EXPECT_GE(after, 1);
    authenticate("||||false");
    EXPECT_EQ(changes, after) << "signed out already: the kept profile does not sign the hub out again";
}

TEST_F(GameCenterSignIn, ClearingGameCenterKeepsFacebookFriendsAndItsOwnBitOnly) {
    // One friend for each case: known to both services, to Game Center only, and to Facebook only.
    auto both = std::make_shared<Friend>(), gcOnly = std::make_shared<Friend>(),
         fbOnly = std::make_shared<Friend>();
    both->fbProfile = fbOnly->fbProfile = std::make_shared<FacebookProfile>();
    both->gcProfile = gcOnly->gcProfile = std::make_shared<GameCenterProfile>();
    hub()._friends.emplace({both, gcOnly, fbOnly});
    SocialManager::_consolidationState =
        SocialManager::FACEBOOK_CONSOLIDATED | SocialManager::GAMECENTER_CONSOLIDATED;
    hub().ClearGameCenter();
    // The friend without a Facebook profile is gone and the order of the others is kept. The check
    // is fatal because the next line indexes the list.
    ASSERT_EQ(hub()._friends->size(), 2u);
    EXPECT_EQ((*hub()._friends)[0], both);
    EXPECT_EQ(both->gcProfile, nullptr);
    EXPECT_EQ(SocialManager::consolidationState(), SocialManager::FACEBOOK_CONSOLIDATED);

    // The friend once known to both services now has only its Facebook side, so this logout
    // removes it as well and leaves the list empty.
    hub().FacebookLogout();
    EXPECT_TRUE(hub()._friends->empty());
    EXPECT_EQ(SocialManager::consolidationState(), 0);
    EXPECT_EQ(hub().facebookProfile(), nullptr);
}

// Completed means that consolidation has ended, not that it succeeded: after a failure the flag is
// true while the bits stay 0. Success adds the Game Center bit alone, as only that service is
// signed in here.
TEST_F(GameCenterSignIn, AFailedConsolidationSetsNoBitButIsMarkedDone) {
    SocialManager::_consolidationState = 0;
    SocialManagerIOS::instance().gameCenterState(GCState::LoggedIn);
    hub().OnConsolidationCompleted(false);
    EXPECT_EQ(SocialManager::consolidationState(), 0);
    EXPECT_TRUE(hub().consolidatedFriendsCompleted());
    hub().OnConsolidationCompleted(true);
    EXPECT_EQ(SocialManager::consolidationState(), SocialManager::GAMECENTER_CONSOLIDATED);
}

// An absent list and an empty one are different values, whichever side they are on. The last row
// guards against comparing only the common prefix: "a" against "a", "b" is unequal.
TEST(FriendOrderings, ArraysAreEqualOnlyWhenBothAbsentOrTheSameInOrder) {
    using V = std::vector<std::string>;
    using Ids = std::optional<V>;
    const Ids none, empty = V{}, ab = V{"a", "b"}, ba = V{"b", "a"}, a = V{"a"};
    const struct {
        Ids a, b;
        bool equal;
    } cases[] = {
        {none, none, true}, {empty, none, false}, {none, empty, false}, {empty, empty, true},
        {ab, ab, true},     {ab, ba, false},      {a, ab, false},
    };
    for (const auto& c : cases) EXPECT_EQ(SocialManager::ArraysAreEqual(c.a, c.b), c.equal);
}

// The extreme rows rule out ordering by subtraction: INT_MAX - INT_MIN does not fit 32 bits and
// would typically wrap to -1, turning the order round.
TEST(FriendOrderings, HighestFirstWithoutOverflow) {
    // Declared before the engine so that it is destroyed after it; the data path stays in place
    // for as long as the engine lives.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    SocialManager& hub = SocialManager::instance();
    const struct {
        std::vector<int32_t> scores;
        std::vector<int32_t> sorted;
    } cases[] = {
        {{3, 1, 2}, {3, 2, 1}},
        {{INT_MIN, INT_MAX, 0, -5}, {INT_MAX, 0, -5, INT_MIN}},
        {{INT_MAX, INT_MIN}, {INT_MAX, INT_MIN}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // Starts each row with a new, empty list; otherwise the scores of the row before would be
        // sorted in with these.
        hub._friends.emplace();
        for (int32_t s : c.scores) {
            auto f = std::make_shared<Friend>();
            f->score = s;
            hub._friends->push_back(f);
        }
        std::vector<int32_t> got;
        for (const auto& f : hub.FriendsSortedByScore()) got.push_back(f->score);
        EXPECT_EQ(got, c.sorted);
    }
}

}  // namespace
