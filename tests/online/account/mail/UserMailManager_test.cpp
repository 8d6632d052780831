// Personal reward mail against a loopback game server: which mail a reply gives, what each key grants,
// and that a mail is granted once across user-id events, late replies and restarts.
#include "online/account/mail/UserMailManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MailTestKit.h"
#include "engine/platform/Prefs.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "shop/iap/ReviveRelayManager.h"
#include "testkit/LogCapture.h"

namespace {

using mailtest::HttpStub;
using Json = MyJsonData::Json;

// Follows a reward mail from the server's reply into the profile. A check reads the mail list,
// picks a mail, sends its id for confirmation and, once that is accepted, grants the parcel and
// records the id. Some tests call PickMail, ReadParcel and UpdateData directly on literal JSON
// through Grant and picked; others run OnCheck against the stub and wait on its request counts and
// on Checking(). The recorded ids link one check to the next: they are a profile value, read
// together with those under a preference key.
class UserMailManagerTest : public mailtest::MailFixture {
  protected:
    // Reads and applies a parcel without a server or a confirmation. The parcel is returned after
    // the grant so that a test can look at its skipped list; an unreadable mail fails the test and
    // yields an empty parcel.
    static UserMailManager::Parcel Grant(const std::string& mail) {
        auto parcel = UserMailManager::ReadParcel(*MyJsonData::Parse(mail));
        EXPECT_TRUE(parcel.has_value()) << mail;
        if (parcel) UserMailManager::UpdateData(*parcel);
        return parcel.value_or(UserMailManager::Parcel{});
    }
    // Both codes are 0, which means success here, unlike the 200 that Reply assumes by default.
    // The id "done" counts as already granted, and "none" stands for no mail picked.
    std::string picked(const std::string& data) {
        const auto mail =
            UserMailManager::PickMail(Reply(R"({"code":0,"data":)" + data + "}", 0), "u1", {"done"});
        return mail ? MyJsonData::GetString(*mail, "id") : "none";
    }
};

// The list is searched in order. A mail for another user or one already granted is passed over,
// but an entry that is no object at all, such as the 7, ends the search if it comes before the
// match.
TEST_F(UserMailManagerTest, PicksTheFirstMailForThisUserNotGrantedBefore) {
    EXPECT_EQ(picked(R"([{"userId":"u1","id":"a"},{"userId":"u1","id":"b"}])"), "a");
    EXPECT_EQ(picked(R"([{"userId":"u2","id":"a"},{"userId":"u1","id":"b"}])"), "b");
    EXPECT_EQ(picked(R"([7,{"userId":"u1","id":"b"}])"), "none") << "no mail ahead of the match ends it";
    EXPECT_EQ(picked(R"([{"userId":"u1","id":"a"},7])"), "a");
    EXPECT_EQ(picked(R"([{"userId":"u1","id":"done"},{"userId":"u1","id":"c"}])"), "c");
    EXPECT_EQ(picked(R"([{"userId":1,"id":"a"}])"), "none");
    EXPECT_EQ(picked(R"({"userId":"u1"})"), "none");
    EXPECT_FALSE(
        UserMailManager::PickMail(Reply(R"({"code":3,"data":[{"userId":"u1","id":"a"}]})", 3), "u1", {}));
    // The id has to be a text that is not empty, since it is what the confirmation sends and the
    // granted list stores.
    EXPECT_FALSE(UserMailManager::ReadParcel(*MyJsonData::Parse(R"({"userId":"u1","id":""})")));
    EXPECT_FALSE(UserMailManager::ReadParcel(*MyJsonData::Parse(R"({"userId":"u1","id":5})")));
}

TEST_F(UserMailManagerTest, EachKeyGrantsOnItsOwnAndBadOnesAreSkipped) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Starting at 9 lets a grade of 5 tell replacing from adding, which would give 14.
    p.Missions().missionCompletedSum(9);
    const int coins = p.amountOfCoins();
    const int keys = p.amountOfKeys();
    const int boosters = p.Powerups().GetUpgradeAmount(PowerupType::scorebooster);
    // The lists treat a bad name differently: otherGoods goes on past Gold and still grants
    // SuperRevive, whereas skids stops at noSuchBoard and does not reach surfboard. A leading
    // blank in a number is accepted, as keysNum shows.
    auto parcel = Grant(R"({"id":"x","coinsNum":100,"keysNum":" 3","sbsterNum":"2","grade":"5",
                            "otherGoods":["DoubleCoin","Gold","SuperRevive",4],
                            "skids":["bouncer","noSuchBoard","surfboard"],"roles":["nimble","ghost"]})");
    EXPECT_EQ(p.amountOfCoins(), coins) << "a number, not a text, counts as absent";
    EXPECT_EQ(p.amountOfKeys(), keys + 3);
    EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::scorebooster), boosters + 2);
    EXPECT_EQ(p.Missions().missionCompletedSum(), 5) << "replaced, not added";
    EXPECT_TRUE(p.Powerups().hasDoubleCoins());
    EXPECT_TRUE(ReviveRelayManager::Instance().HasBoughtReviveRelay());
    EXPECT_TRUE(p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::bouncer));
    EXPECT_FALSE(p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::surfboard))
        << "a bad name ends its list";
    EXPECT_TRUE(p.Collection().IsCollectionComplete(Characters::CharacterType::nimble));
    EXPECT_EQ(parcel.skipped, (std::vector<std::string>{"UserMailManager: no board noSuchBoard",
                                                        "UserMailManager: no character ghost"}));

    // Letters where a number belongs cost that key only; a negative amount stops at zero; a negative
    // grade is the count all the same.
    Grant(R"({"id":"y","coinsNum":"lots","keysNum":"-100000","grade":"-2","otherGoods":["IceAndFire"]})");
    EXPECT_EQ(p.Missions().missionCompletedSum(), -2);
    EXPECT_EQ(p.amountOfCoins(), coins);
    EXPECT_EQ(p.amountOfKeys(), 0);
    EXPECT_TRUE(EffectSkillManager::HasBoughtEffectSkill1(0));
    Grant(R"({"id":"z","coinsNum":"100"})");
    EXPECT_EQ(p.amountOfCoins(), coins + 100);
}

// What the player gets from a mail is decided only once the server has confirmed it: a refused mail
// logs nothing, a confirmed one logs what it left out, and an owned character still collects its price.
TEST_F(UserMailManagerTest, AConfirmedMailLogsWhatItLeavesOutAndPaysAnOwnedCharacterItsTokens) {
    PlayerInfo& p = PlayerInfo::Instance();
    const auto nimble = Characters::CharacterType::nimble;
    p.Collection().CollectToken(nimble, Characters::Find(nimble)->Price, true, false);
    const int tokens = p.Collection().GetCollectedTokens(nimble);
    const std::string mail =
        R"({"code":0,"data":[{"userId":"u1","id":"8","coinsNum":"many","roles":["nimble"]}]})";
    stub.route(UserMailManager::READ_URL, HttpStub::Reply{200, mail});
    // The refusal has to come first: it leaves mail 8 ungranted, so the second round confirms it
    // again. In the other order the id would be recorded and the wait for a second confirmation
    // would fail.
    for (const bool accepted : {false, true}) {
        stub.route(UserMailManager::CONFIRM_URL,
                   HttpStub::Reply{200, accepted ? R"({"code":0})" : R"({"code":4})"});
        testkit::LogCapture logs;
        const std::size_t confirms = stub.requestCount(UserMailManager::CONFIRM_URL);
        UserMailManager::Instance().OnCheck();
        // Both conditions are needed: the stub can count the request before the game has handled
        // the reply, and Checking() covers that remaining stretch.
        ASSERT_TRUE(pumpUntil([&] {
            return stub.requestCount(UserMailManager::CONFIRM_URL) == confirms + 1 &&
                   !UserMailManager::Instance().Checking();
        }));
        EXPECT_EQ(logs.has(eng::LogLevel::Error, "UserMailManager: coinsNum is not an integer"), accepted);
        EXPECT_EQ(p.Collection().GetCollectedTokens(nimble) > tokens, accepted);
    }
}

// Two user-id events: the second comes while the first check waits for its confirmation, the server
// still lists the mail afterwards, and the game restarts.
TEST_F(UserMailManagerTest, AMailIsGrantedOnceAcrossUserIdEventsAndRestarts) {
    stub.route(UserMailManager::READ_URL,
               HttpStub::Reply{200, R"({"code":0,"data":[{"userId":"u1","id":"77","coinsNum":"250"}]})"});
    // The last field holds the reply back until stub.release(), which keeps the check open so that
    // a second user-id event can fall into it.
    stub.route(UserMailManager::CONFIRM_URL, HttpStub::Reply{200, R"({"code":0})", "text/plain", {}, true});
    Corvala::getUserIdHandler().subscribe([] { UserMailManager::Instance().OnCheck(); });
    PlayerInfo& p = PlayerInfo::Instance();
    const int coins = p.amountOfCoins();

    Corvala::getUserIdHandler()();
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount(UserMailManager::CONFIRM_URL) == 1; }));
    const HttpStub::Request confirm = stub.requests().back();
    EXPECT_EQ(confirm.field("id"), "77");
    EXPECT_FALSE(confirm.field("checksum").empty());
    Corvala::getUserIdHandler()();  // during the check: one more check follows it
    settle();
    // Still one read: an event during a check is remembered and does not start another check
    // beside it.
    EXPECT_EQ(stub.requestCount(UserMailManager::READ_URL), 1u);
    stub.release();
    // After the release the first check grants the mail and the remembered event starts a second
    // read. The server lists 77 again, but its id is recorded by then, so no more coins follow.
    ASSERT_TRUE(pumpUntil([&] {
        return !UserMailManager::Instance().Checking() && stub.requestCount(UserMailManager::READ_URL) == 2;
    }));
    settle();
    EXPECT_EQ(p.amountOfCoins(), coins + 250);
    EXPECT_EQ(stub.requestCount(UserMailManager::CONFIRM_URL), 1u) << "a granted mail is not confirmed again";
    // The mark is a profile value, saved with the coins it paid.
    EXPECT_EQ(p.Get<ProfileKey::UserMailGrantedIds>(), "77");
    EXPECT_FALSE(p.dirty()) << "the mark and the coins are written";
    // The preference key is only read for ids granted earlier; a new grant does not write to it.
    EXPECT_TRUE(eng::Prefs::getString(UserMailManager::GRANTED_IDS_KEY).empty());

    // A restart: the granted ids come back from the preference store.
    eng::Prefs::reload();
    UserMailManager::ResetForTests();
    Corvala::getUserIdHandler()();
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount(UserMailManager::READ_URL) == 3; }));
    settle();
    EXPECT_EQ(p.amountOfCoins(), coins + 250);
    EXPECT_EQ(UserMailManager::GrantedIds(), std::vector<std::string>{"77"});
}

// Both places join their ids with #. Those in the preferences come first, then the profile's, and
// an id found in both appears once, so old2 is not doubled.
TEST_F(UserMailManagerTest, IdsGrantedByEarlierVersionsInThePreferencesStayGranted) {
    eng::Prefs::setString(UserMailManager::GRANTED_IDS_KEY, "old1#old2");
    PlayerInfo::Instance().Set<ProfileKey::UserMailGrantedIds>(std::string("new1#old2"));
    EXPECT_EQ(UserMailManager::GrantedIds(), (std::vector<std::string>{"old1", "old2", "new1"}));
    eng::Prefs::setString(UserMailManager::GRANTED_IDS_KEY, "");
    PlayerInfo::Instance().Set<ProfileKey::UserMailGrantedIds>(std::string());
}

// The confirmation fails in three ways: a refusing code, an HTTP error and a body that is not
// JSON. None of them pays coins or records the id, which is why each round confirms mail 5 anew.
TEST_F(UserMailManagerTest, NothingIsGrantedUnlessTheConfirmationIsAccepted) {
    PlayerInfo& p = PlayerInfo::Instance();
    const int coins = p.amountOfCoins();
    for (HttpStub::Reply reply :
         {HttpStub::Reply{200, R"({"code":1})"}, HttpStub::Reply{500, ""}, HttpStub::Reply{200, "]["}}) {
        stub.route(UserMailManager::READ_URL,
                   HttpStub::Reply{200, R"({"code":0,"data":[{"userId":"u1","id":"5","coinsNum":"9"}]})"});
        stub.route(UserMailManager::CONFIRM_URL, reply);
        const std::size_t confirms = stub.requestCount(UserMailManager::CONFIRM_URL);
        UserMailManager::Instance().OnCheck();
        ASSERT_TRUE(pumpUntil([&] {
            return stub.requestCount(UserMailManager::CONFIRM_URL) == confirms + 1 &&
                   !UserMailManager::Instance().Checking();
        })) << reply.body;
    }
    // A mail without an id is never confirmed.
    stub.route(UserMailManager::READ_URL,
               HttpStub::Reply{200, R"({"code":0,"data":[{"userId":"u1","coinsNum":"9"}]})"});
    UserMailManager::Instance().OnCheck();
    ASSERT_TRUE(pumpUntil([&] { return !UserMailManager::Instance().Checking(); }));
    // The three are the rounds of the loop above, one each; the mail without an id has added none.
    EXPECT_EQ(stub.requestCount(UserMailManager::CONFIRM_URL), 3u);
    EXPECT_EQ(p.amountOfCoins(), coins);
    EXPECT_TRUE(UserMailManager::GrantedIds().empty());
}

}  // namespace
