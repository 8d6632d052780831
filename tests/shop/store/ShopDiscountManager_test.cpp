// The shop bonus activity: fetched once per run at the user id from the game server's stand-in, picked
// by the player's total pay after a stored reply, expired after picking, and the used bonuses kept in
// the profile's text form, where one damaged piece loses only itself.
#include "shop/store/ShopDiscountManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "shop/store/CoinButtonHelper.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

using testkit::HttpStub;

namespace {

// The fixture's clock starts at this second, and the replies in these tests give most of their end
// times as offsets from it, so nothing depends on the real time.
constexpr int64_t kBonusNow = 1'800'000'000;

// One activity reply of the server, its offers in order.
std::string ActivityReply(int id, int64_t end, const std::string& offers) {
    // The offers are pasted in as they stand, so the caller passes JSON objects already separated
    // by commas.
    return R"({"code":0,"data":{"list":{"id":)" + std::to_string(id) + R"(,"endtime":)" +
           std::to_string(end) + R"(,"goodsGift":[)" + offers + "]}}}";
}

// Builds the result a finished call would hand over, with no network involved. Text that does not
// parse leaves jsonData null, which gives resultCode 1 and contentCode -9999, so it cannot be
// taken for the success code 0.
GenericNetworkManager::NetworkResult Reply(const std::string& text) {
    GenericNetworkManager::NetworkResult r;
    r.jsonData = MyJsonData::Parse(text);
    r.resultCode = r.jsonData ? 0 : 1;
    r.contentCode = r.jsonData ? MyJsonData::GetInt(*r.jsonData, "code") : -9999;
    return r;
}

class ShopBonus : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        ShopDiscountManager::ResetForTests();
        // The lambda reads the fixture's now on each call, so a test moves time by assigning now.
        // It captures this, so it must not be called once the fixture is gone.
        ShopDiscountManager::instance().clock = [this] { return now; };
    }
    void TearDown() override {
        ShopDiscountManager::ResetForTests();
        PlayerInfo::Reset();
    }
    ShopDiscountManager& m() { return ShopDiscountManager::instance(); }
    static void pay(int total) { PlayerInfo::Instance().Purchases().TotalPay(total); }
    int64_t now = kBonusNow;
};

}  // namespace

TEST_F(ShopBonus, TheFirstRangeHoldingThePlayersTotalPicksTheTable) {
    struct Case {
        const char* name;
        int totalPay;
        std::string offers;
        std::map<std::string, int32_t> table;
    };
    // In goodsSend each bracketed tier is followed by its amount, so this one offer yields two
    // table entries.
    const std::string twoTiers =
        R"({"discount_pay":"0-99","goodsSend":"[in_app_tier_7]30[in_app_tier_9]50"})";
    // Both ends of a range count: 0-99 matches totals 0 and 99, while 100 leaves the table empty
    // with the activity id still 3. A total of 50 lies in both 10-60 and 0-99, and the order of
    // the reply decides. A third number is tolerated, so 0-9-1 still matches 5.
    const std::vector<Case> cases = {
        {"the lower bound holds", 0, twoTiers, {{"in_app_tier_7", 30}, {"in_app_tier_9", 50}}},
        {"the upper bound holds", 99, twoTiers, {{"in_app_tier_7", 30}, {"in_app_tier_9", 50}}},
        {"above every range", 100, twoTiers, {}},
        {"the first of two holding ranges",
         50,
         R"({"discount_pay":"10-60","goodsSend":"[a]1"},{"discount_pay":"0-99","goodsSend":"[b]2"})",
         {{"a", 1}}},
        {"a repeated range keeps its first offer",
         5,
         R"({"discount_pay":"0-9","goodsSend":"[a]1"},{"discount_pay":"0-9","goodsSend":"[b]2"})",
         {{"a", 1}}},
        {"bad ranges are skipped",
         5,
         R"({"discount_pay":"0-","goodsSend":"[a]1"},{"discount_pay":"x-9","goodsSend":"[b]2"},)"
         R"({"discount_pay":"","goodsSend":"[c]3"},{"discount_pay":"9","goodsSend":"[d]4"},)"
         R"({"discount_pay":"0-9-1","goodsSend":"[e]5"})",
         {{"e", 5}}},
        {"a value that is no number is skipped",
         5,
         R"({"discount_pay":"0-9","goodsSend":"[a]x[b]7"})",
         {{"b", 7}}},
    };
    for (const Case& c : cases) {
        // Each case needs the reset because a pick is made once and then kept; without it the
        // first table would stay for the later totals.
        ShopDiscountManager::ResetForTests();
        m().clock = [this] { return now; };
        pay(c.totalPay);
        m().OnRequestDiscount(Reply(ActivityReply(3, kBonusNow + 60, c.offers)));
        // The pick is asked for directly here, while the other tests leave it to the first query.
        m().TryParseDiscount();
        EXPECT_EQ(m().DiscountList(), c.table) << c.name;
        EXPECT_EQ(m().ActivityId(), 3) << c.name;
    }
}

TEST_F(ShopBonus, PickingWaitsForAStoredReplyAndExpiryComesBeforeThePick) {
    // A query before the reply picks nothing, so the late reply still counts.
    EXPECT_FALSE(m().IsDiscountAvailable());
    m().OnRequestDiscount(
        Reply(ActivityReply(3, kBonusNow, R"({"discount_pay":"0-9","goodsSend":"[t]20"})")));
    // No total was set, so the pick rests on the freshly reset profile falling in 0-9.
    EXPECT_TRUE(m().HasDiscount("t")) << "the end second itself still runs";
    EXPECT_EQ(m().GetDiscountNum("t"), 20);
    now = kBonusNow + 1;
    EXPECT_FALSE(m().HasDiscount("t"));
    EXPECT_EQ(m().GetDiscountNum("t"), 0);
    // An activity past its end at the very first query answers that query; the next one empties it.
    ShopDiscountManager::ResetForTests();
    m().clock = [this] { return now; };
    m().OnRequestDiscount(
        Reply(ActivityReply(3, kBonusNow - 5, R"({"discount_pay":"0-9","goodsSend":"[t]20"})")));
    // The clock is six seconds past the end here. A query checks expiry first, finds no table yet
    // to empty, and then picks, so it answers true. The second query's check empties the table,
    // and the third shows that the stored reply is not picked again.
    EXPECT_TRUE(m().HasDiscount("t"));
    EXPECT_FALSE(m().HasDiscount("t"));
    EXPECT_FALSE(m().IsDiscountAvailable());
}

TEST_F(ShopBonus, AUsedTierIsOffOnlyForItsOwnActivity) {
    m().OnRequestDiscount(
        Reply(ActivityReply(3, kBonusNow + 60, R"({"discount_pay":"0-9","goodsSend":"[t]20[u]5"})")));
    PlayerInfo& p = PlayerInfo::Instance();
    // The map holds, for each tier, the id of the activity it was used in. The running id is 3, so
    // t is off and u, used in 2, is still on.
    p._shopDiscount = {{"t", 3}, {"u", 2}};
    EXPECT_FALSE(m().HasDiscount("t"));
    EXPECT_EQ(m().GetDiscountNum("t"), 20) << "the amount stays readable";
    EXPECT_TRUE(m().HasDiscount("u")) << "used in an earlier activity";
    EXPECT_TRUE(m().IsDiscountAvailable());
    p._shopDiscount["u"] = 3;
    // With both offered tiers used in activity 3, nothing is left to offer, although the table
    // still holds their amounts.
    EXPECT_FALSE(m().IsDiscountAvailable());
}

TEST_F(ShopBonus, DamagedRepliesKeepWhatWasReadBefore) {
    // A failed call or a non-zero code is an error line of the debug log.
    const std::vector<std::pair<std::string, int>> bad = {{"", 1},
                                                          {"[1,2]", 1},
                                                          {R"({"code":1})", 1},
                                                          {R"({"code":0,"data":[]})", 0},
                                                          {R"({"code":0,"data":{"list":7}})", 0}};
    CDebugLog::SetSwitch([] { return true; });
    for (const auto& [text, errors] : bad) {
        // A new capture for each reply keeps the error counts apart. The manager is not reset in
        // between, so an id of 0 also shows that no earlier reply left anything behind.
        testkit::LogCapture log;
        m().OnRequestDiscount(Reply(text));
        EXPECT_EQ(m().ActivityId(), 0) << text;
        EXPECT_EQ(log.count(eng::LogLevel::Error), errors) << text;
    }
    CDebugLog::SetSwitch(nullptr);
    // The id and end are kept without offers; an odd offer reads as empty texts and the later ones
    // are still read.
    m().OnRequestDiscount(Reply(R"({"code":0,"data":{"list":{"id":"8","endtime":99}}})"));
    // The id comes as quoted text and is still read as a number.
    EXPECT_EQ(m().ActivityId(), 8);
    EXPECT_EQ(m().EndTime(), 99);
    EXPECT_TRUE(m().AllDiscountList().empty());
    m().OnRequestDiscount(Reply(ActivityReply(
        8, kBonusNow + 60,
        R"({"discount_pay":"0-9","goodsSend":"[a]1"},3,{"goodsSend":"[b]2"},{"discount_pay":"10-99","goodsSend":"[c]3"})")));
    // Four offers go in and three stay. The bare 3 reads as an empty range with empty goods; the
    // next offer has no discount_pay, so its range is empty too and it is dropped as a repeat.
    const std::vector<std::pair<std::string, std::string>> offers = {
        {"0-9", "[a]1"}, {"", ""}, {"10-99", "[c]3"}};
    EXPECT_EQ(m().AllDiscountList(), offers);
    // 20 lies outside 0-9 and inside 10-99, so the pick has to get past the odd entry. No query
    // has run since the replies, so the pick is still open.
    pay(20);
    EXPECT_TRUE(m().HasDiscount("c"));
}

TEST(UsedBonusText, RoundTripsAndADamagedPieceLosesOnlyItself) {
    EXPECT_EQ(CoinButtonHelper::getStringFromDictionary({}), "");
    EXPECT_EQ(CoinButtonHelper::getStringFromDictionary({{"a", 1}, {"b", 2}}), "a:1;b:2");
    struct Case {
        const char* text;
        std::map<std::string, int> table;
        int bad;
    };
    // Empty pieces from a doubled or trailing semicolon are not counted as bad. A value that is no
    // number, an empty key and an empty value are, which makes three in the fourth text.
    // 99999999999 does not fit an int and is refused rather than wrapped, while a negative value
    // is kept.
    const std::vector<Case> cases = {
        {"", {}, 0},
        {"a:1;b:2;", {{"a", 1}, {"b", 2}}, 0},
        {"a:1;;b:2", {{"a", 1}, {"b", 2}}, 0},
        {"a:1;broken;b:2", {{"a", 1}, {"b", 2}}, 1},
        {"a:x;b:2;:3;c:", {{"b", 2}}, 3},
        {"a:99999999999;b:-4", {{"b", -4}}, 1},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the count is written even when it is 0.
        int bad = -1;
        EXPECT_EQ(CoinButtonHelper::getDictionartFromString(c.text, &bad), c.table) << c.text;
        EXPECT_EQ(bad, c.bad) << c.text;
    }
}

// The request goes to the game server's stand-in once per run, at the first user id.
class ShopBonusServer : public ShopBonus {
  protected:
    void SetUp() override {
        ShopBonus::SetUp();
        Corvala::getUserIdHandler().clear();
        Globals::BaseUrlOverride = stub.url();
    }
    void TearDown() override {
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        Corvala::getUserIdHandler().clear();
        PlayerInfo::Instance().corvalaUserId("");
        ShopBonus::TearDown();
    }
    // The stub having seen n requests does not mean the reply has been handled, so frames are run
    // for at least 150 ms more (300 times 500 microseconds). A failed ASSERT_TRUE leaves only this
    // helper, not the calling test.
    void settle(std::size_t n) {
        ASSERT_TRUE(stub.waitForRequests(n));
        for (int i = 0; i < 300; ++i) {
            engine.runFrame(0.001);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

TEST_F(ShopBonusServer, OneRequestPerRunAndEachReplyKind) {
    struct Case {
        const char* name;
        HttpStub::Reply reply;
        bool first, next;  // the first query's answer and the next one's
    };
    const std::vector<Case> cases = {
        {"good",
         {200, ActivityReply(4, kBonusNow + 600, R"({"discount_pay":"0-9","goodsSend":"[t]20"})")},
         true,
         true},
        {"expired",
         {200, ActivityReply(4, kBonusNow - 600, R"({"discount_pay":"0-9","goodsSend":"[t]20"})")},
         true,
         false},
        {"garbage", {200, "<html>busy</html>"}, false, false},
        {"refused", {500, "{}"}, false, false},
    };
    // The stub lives through all the cases and keeps its count, so each case must add exactly one
    // request.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        ShopDiscountManager::ResetForTests();
        m().clock = [this] { return now; };
        stub.route(std::string(ShopDiscountManager::URL), c.reply);
        m().Init();
        // The second Init must not lead to a second request when the user id arrives.
        m().Init();
        Corvala::OnSetNewUID("u1");
        settle(++sent);
        Corvala::OnSetNewUID("u2");
        engine.runFrame(0.001);
        EXPECT_EQ(stub.requestCount(std::string(ShopDiscountManager::URL)), sent)
            << c.name << ": once per run";
        EXPECT_FALSE(stub.requests().back().field("checksum").empty()) << c.name;
        // The same query is asked twice on purpose, and the order matters: the expired activity
        // answers true once and then false.
        EXPECT_EQ(m().HasDiscount("t"), c.first) << c.name;
        EXPECT_EQ(m().HasDiscount("t"), c.next) << c.name;
    }
}
