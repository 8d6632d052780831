/*
 * Checks how a Friend draws its name, id and relation from the profiles attached to it, with
 * Facebook ahead of Game Center and the offline profile as the last source of a name. The small
 * builders make profiles, and each test attaches them to a fresh Friend and reads it back. Other
 * tests cover the count of games that can still be cashed in, which repairs its stored status when
 * the numbers disagree, and the handlers called on an update. Log captures check which of these
 * paths complain.
 */
#include "online/social/Friend.h"

#include <gtest/gtest.h>

#include "testkit/LogCapture.h"

namespace {

// The name is optional because a profile without one is a case of its own: it leaves the friend
// nameless.
std::shared_ptr<FacebookProfile> facebook(const char* id, std::optional<std::string> name) {
    auto p = std::make_shared<FacebookProfile>();
    p->id = id;
    p->name = std::move(name);
    return p;
}

std::shared_ptr<GameCenterProfile> gamecenter(const char* id, const char* alias) {
    auto p = std::make_shared<GameCenterProfile>();
    p->id = id;
    p->alias = alias;
    return p;
}

// The choice is made once for all three values, not value by value. A Facebook profile without a
// name does not fall back to the Game Center alias: the name is empty, while the id is still f1
// and the relation 3.
TEST(Friend, TheFirstProfilePresentDecidesNameIdAndRelation) {
    const struct {
        const char* what;
        bool fb, fbNamed, gc;
        std::optional<std::string> name, id;
        int relation;
    } cases[] = {
        {"both", true, true, true, "Ann", "f1", 3},
        {"Game Center only", false, false, true, "gcAnn", "g1", 2},
        {"Facebook without a name", true, false, true, std::nullopt, "f1", 3},
        {"none", false, false, false, std::nullopt, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::LogCapture log;
        Friend f;
        if (c.fb) f.fbProfile = facebook("f1", c.fbNamed ? std::optional<std::string>("Ann") : std::nullopt);
        if (c.gc) f.gcProfile = gamecenter("g1", "gcAnn");
        EXPECT_EQ(f.name(), c.name);
        EXPECT_EQ(f.id(), c.id);
        EXPECT_EQ(f.relation(), c.relation);
        EXPECT_EQ(f.image(), nullptr);
        // The error is expected exactly when both profiles are missing, and must be absent in the
        // other cases.
        EXPECT_EQ(log.has(eng::LogLevel::Error, "Friend not initialized"), !c.fb && !c.gc);
    }
}

TEST(Friend, WritingANameOnlyReachesTheOfflineProfile) {
    Friend withFacebook;
    withFacebook.fbProfile = facebook("f1", "Ann");
    // With a Facebook profile present the new name is dropped, and no offline profile is made for
    // it.
    withFacebook.name("Bob");
    EXPECT_EQ(withFacebook.name(), "Ann");
    EXPECT_EQ(withFacebook.offlineProfile, nullptr);

    Friend withGameCenter;
    withGameCenter.gcProfile = gamecenter("g1", "gcAnn");
    // Here the write does make an offline profile, yet reading still prefers the Game Center
    // alias. The stored name only shows once no other profile is there, as with cached below.
    withGameCenter.name("Bob");
    ASSERT_NE(withGameCenter.offlineProfile, nullptr);
    EXPECT_EQ(withGameCenter.offlineProfile->name, "Bob");
    EXPECT_EQ(withGameCenter.name(), "gcAnn");

    Friend cached;
    cached.name("Cid");
    EXPECT_EQ(cached.name(), "Cid");
}

TEST(Friend, GamesToCashInRepairsACountThatWentDown) {
    testkit::LogCapture log;
    Friend f;
    f.status = std::make_shared<Friend::Status>();
    EXPECT_EQ(f.status->lastPokeTime, Tovrik::DateTime::MinValue());
    EXPECT_EQ(f.status->gamesCashedIn, 0);
    f.games = 70;
    f.status->gamesCashedIn = 20;
    // 70 games less 20 already cashed in leaves 50.
    EXPECT_EQ(f.gamesToCashIn(), 50);
    f.games = 10;
    // 10 games against 20 cashed in would give -10. The call answers 0, warns, and lowers the
    // stored count to 10, so this getter can write to the status.
    EXPECT_EQ(f.gamesToCashIn(), 0);
    EXPECT_TRUE(
        log.has(eng::LogLevel::Warning, "CashedIn more runs that games run. 10 <-GAMES,gamesToCashIn-> 20"));
    EXPECT_EQ(f.status->gamesCashedIn, 10);
    log.clear();
    // The repaired count now equals the games, 10 and 10, so a second call finds nothing to repair
    // and logs nothing.
    EXPECT_EQ(f.gamesToCashIn(), 0);
    EXPECT_EQ(log.lines().size(), 0u);

    Friend cached;  // a leaderboard entry has no status and nothing to cash in
    cached.games = 5;
    EXPECT_EQ(cached.gamesToCashIn(), 0);
}

TEST(Friend, SelfFlagAndUpdatedHandlers) {
    Friend f;
    // Only the exact value 1 means self; 2 and -1 are not taken as true.
    for (int v : {0, 2, -1}) {
        f.isSelf = v;
        EXPECT_FALSE(f.CheckIsSelf()) << v;
    }
    f.isSelf = 1;
    EXPECT_TRUE(f.CheckIsSelf());

    f.InvokeUpdatedHandler();  // none registered
    std::vector<int> calls;
    // The returned number is the only way to take a handler out again, so a caller that wants to
    // leave has to keep it.
    const uint64_t first = f.AddUpdatedHandler([&] { calls.push_back(1); });
    f.AddUpdatedHandler([&] { calls.push_back(2); });
    f.RemoveUpdatedHandler(first);
    f.InvokeUpdatedHandler();
    EXPECT_EQ(calls, std::vector<int>{2});
    // The table is indexed by the rank itself, not by rank less one: entry 20 is XX.
    EXPECT_EQ(Friend::romanRanks[20], "XX");
    EXPECT_EQ(Friend::medalSpriteString(Friend::Medal::gold), "icon_medal_gold");
}

}  // namespace
