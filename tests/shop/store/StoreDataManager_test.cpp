// The coin-shop rows of the direct payment channels against a real loopback server: one signed
// "/game/getStore" per user-id event, a whole reply replacing the rows, refused and silent replies
// keeping the rows held and damaged ones adding the rows read before the damage, the product of a row by
// goods type and price, the carrier and Google builds, and the largest key pack.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppData.h"
#include "shop/store/StoreDataManager.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"

using testkit::HttpStub;

namespace {

// Builds one "shopping" row of a reply. The price goes into the JSON as given, so a caller chooses
// its form: R"("29.5")" makes a JSON string, plain 6 a JSON number. The goods type and the count
// are written as strings and the extra as a number, so the reader meets both kinds in one row. The
// pay type is fixed at 79, which the row test expects back.
std::string Row(int goodsType, const std::string& price, int num, int extra, const std::string& name = "r") {
    return R"({"goodsType":")" + std::to_string(goodsType) + R"(","payType":"79","price":)" + price +
           R"(,"num":")" + std::to_string(num) + R"(","returnNum":)" + std::to_string(extra) +
           R"(,"name":")" + name + R"("})";
}

class StoreDataTest : public ProfileTest {
  protected:
    // The user id, channel id and pay type set here come back as the "userid", "t" and "operator"
    // fields of the request. The row test spells them out again in its checksum, so a change here
    // must be made there too.
    void SetUp() override {
        ProfileTest::SetUp();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        PlayerInfo::Instance().channelId("ch2");
        PlayerInfo::Instance().Purchases().lastPayType("cm");
        Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_HALVEX);
        // Runs before a test's first init, so that neither rows nor a waiting manager of an
        // earlier test is still there when this test invokes the user-id event.
        Reset();
    }
    void TearDown() override {
        Reset();
        Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_HALVEX);
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        ProfileTest::TearDown();
    }
    // Drops the manager state and the event's handlers together. With the handlers left in place,
    // the next invoke would also reach one that belongs to an earlier test.
    static void Reset() {
        StoreDataManager::ResetForTests();
        Corvala::getUserIdHandler().clear();
    }
    // Runs up to 8000 frames of 1 ms. The real pause of 300 microseconds after each frame gives
    // the loopback server's thread time to answer, at least 2.4 seconds in total. The condition is
    // asked once more at the end, so a download that finishes in the last frame still counts.
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 8000; ++i) {
            if (done()) return true;
            engine.runFrame(0.001);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // A manager that has ended is no longer live, whether its download succeeded or failed, so
    // this says nothing of the result. It is also true before init, which is why the tests call
    // init first and pump afterwards.
    static bool done() { return StoreDataManager::live() == nullptr; }
    // One download on a fresh manager with this reply.
    void download(HttpStub::Reply reply) {
        // The order matters: the route must stand before the request can go out, and init must put
        // the handler on the event before the event is invoked. The assertion at the end leaves
        // only this helper, not the test that called it.
        stub.route(std::string(StoreDataManager::URL), std::move(reply));
        StoreDataManager::init();
        Corvala::getUserIdHandler().invoke();
        ASSERT_TRUE(pumpUntil(done));
    }
    std::size_t requests() {
        std::size_t n = 0;
        for (const auto& r : stub.requests()) n += r.path == "/game/getStore";
        return n;
    }

    eng::Engine engine;
    HttpStub stub;
    testkit::LogCapture logs;
};

}  // namespace

TEST_F(StoreDataTest, OneSignedPostPerUserIdReadsTheRowsInOrder) {
    // The first element of "data" has no "shopping" list and must be passed over without ending
    // the read. The three rows then cover a price as a string that needs rounding, a whole price
    // as a number, and a price that has no product.
    const std::string reply = R"({"code":0,"data":[{"other":1},{"shopping":[)" +
                              Row(2, R"("29.5")", 90000, 9000) + "," + Row(1, "6", 6, 1, "小包") + "," +
                              Row(1, "12", 20, 0) + "]}]}";
    stub.route(std::string(StoreDataManager::URL), {200, reply});
    StoreDataManager::init();
    StoreDataManager::init();  // a manager still waiting is kept: one subscription
    Corvala::getUserIdHandler().invoke();
    Corvala::getUserIdHandler().invoke();  // the handler left the event
    ASSERT_TRUE(pumpUntil(done));
    ASSERT_EQ(requests(), 1u);
    const HttpStub::Request r = stub.requests().front();
    std::vector<std::string> names;
    for (const auto& [k, v] : r.form) names.push_back(k);
    EXPECT_EQ(names,
              (std::vector<std::string>{"identifier", "userid", "t", "version", "operator", "checksum"}));
    EXPECT_EQ(r.field("userid"), "u7");
    EXPECT_EQ(r.field("t"), "ch2");
    EXPECT_EQ(r.field("operator"), "cm");
    // The checksum covers the five values before it, joined in form order with nothing between
    // them. The test cannot know the identifier and the version beforehand, so it takes them from
    // the request itself.
    EXPECT_EQ(r.field("checksum"),
              SocialManager::GetChecksum(r.field("identifier") + "u7ch2" + r.field("version") + "cm"));

    const auto* rows = StoreDataManager::coinShopForThirdpay();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].appDataId, "com.tovrik.velmorglidders.coinstier90000") << "29.5 rounds to 30";
    EXPECT_EQ((*rows)[0].amount, 90000);
    EXPECT_EQ((*rows)[0].returnNum, 9000);
    EXPECT_EQ((*rows)[0].payType, 79);
    EXPECT_FLOAT_EQ((*rows)[0].price, 29.5f);
    EXPECT_EQ((*rows)[1].tag, "小包");
    EXPECT_EQ((*rows)[1].appDataId, "com.tovrik.velmorglidders.keystier342");
    // A row whose price matches no product is kept with an empty id instead of being dropped, so
    // the row count above is 3. Readers of the rows must expect an empty id.
    EXPECT_EQ((*rows)[2].appDataId, "") << "no product at 12";

    // The next manager waits for the next user id; its whole reply replaces the rows.
    download({200, R"({"code":0,"data":[{"shopping":[)" + Row(1, "8", 10, 0) + "]}]}"});
    // The stub keeps its request log across downloads, so 2 means that the second manager sent
    // exactly one request of its own.
    EXPECT_EQ(requests(), 2u);
    ASSERT_EQ(StoreDataManager::cData.size(), 1u);
    EXPECT_EQ(StoreDataManager::cData[0].appDataId, "com.tovrik.velmorglidders.keystier10");
}

TEST_F(StoreDataTest, ProductOfAGoodsTypeAndPrice) {
    // Type 2 gives coin products, while the other types tried here (0, 1 and 3) give key products.
    // The price is rounded first, and a half goes to the even neighbour: 7.5 becomes 8, but 6.5
    // becomes 6 and 30.5 becomes 30. A rounding that takes halves upwards would look for 7 and 31
    // and miss both products. A price without a product, such as 12 or -6, gives an empty id.
    const struct {
        int goods;
        float price;
        const char* id;
    } cases[] = {
        {2, 6, "com.tovrik.velmorglidders.coinstier345"},
        {1, 6, "com.tovrik.velmorglidders.keystier342"},
        {2, 8, "com.tovrik.velmorglidders.coinstier18000"},
        {3, 8, "com.tovrik.velmorglidders.keystier10"},
        {2, 18, "com.tovrik.velmorglidders.coinstier44000"},
        {1, 18, "com.tovrik.velmorglidders.keystier26"},
        {2, 30, "com.tovrik.velmorglidders.coinstier90000"},
        {1, 30.5f, "com.tovrik.velmorglidders.keystier60"},
        {2, 68, "com.tovrik.velmorglidders.coinstier272000"},
        {0, 67.6f, "com.tovrik.velmorglidders.keystier156"},
        {2, 7.5f, "com.tovrik.velmorglidders.coinstier18000"},
        {1, 6.5f, "com.tovrik.velmorglidders.keystier342"},
        {2, 12, ""},
        {1, -6, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.goods) + " at " + std::to_string(c.price));
        EXPECT_EQ(StoreDataManager::productId(c.goods, c.price), c.id);
    }
}

TEST_F(StoreDataTest, FailingGarbageAndSilentRepliesKeepTheRowsHeldAndThoseReadBeforeTheDamage) {
    // A first reply damaged after its first row keeps that row.
    download({200, R"({"code":0,"data":[{"shopping":[)" + Row(1, "18", 26, 0) + R"(,{"goodsType":"x"}]}]})"});
    ASSERT_EQ(StoreDataManager::cData.size(), 1u);
    EXPECT_EQ(StoreDataManager::cData[0].appDataId, "com.tovrik.velmorglidders.keystier26");

    const std::string held = "com.tovrik.velmorglidders.keystier342";
    // Each case names the reply, whether it is held back, a log line that must appear (null where
    // none is checked) and the product ids left afterwards, in order.
    const struct {
        const char* what;
        HttpStub::Reply reply;
        bool silent;
        const char* log;
        std::vector<std::string> ids;
    } cases[] = {
        {"refusing", {500, "x"}, false, "StoreDataManager download failed: ", {held}},
        {"garbage", {200, "{not json"}, false, "StoreDataManager exception", {held}},
        // The row of a product already held is not added: the delivery would pay the held row's amount.
        {"rows that parse before one that does not",
         {200, R"({"code":0,"data":[{"shopping":[)" + Row(1, "8", 10, 0) + "," + Row(1, "6", 9, 0) +
                   R"(,{"goodsType":"x"}]}]})"},
         false,
         "StoreDataManager exception",
         {held, "com.tovrik.velmorglidders.keystier10"}},
        {"a missing value",
         {200, R"({"code":0,"data":[{"shopping":[{"goodsType":"1"}]}]})"},
         false,
         "StoreDataManager exception",
         {held}},
        {"no data list", {200, R"({"code":0})"}, false, "StoreDataManager exception", {held}},
        {"another code", {200, R"({"code":1,"data":[]})"}, false, nullptr, {held}},
        {"silence past the poll limit", {200, "{}"}, true, "---------- timeout", {held}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from one good row, the key pack at 6, so its expected ids don't
        // depend on what the case before it left.
        StoreDataManager::cData.clear();
        download({200, R"({"code":0,"data":[{"shopping":[)" + Row(1, "6", 6, 0) + "]}]}"});
        // Cleared after the good download, so that the lines searched below come from this case's
        // reply alone.
        logs.clear();
        HttpStub::Reply reply = c.reply;
        reply.hold = c.silent;
        stub.route(std::string(StoreDataManager::URL), reply);
        // Created after the good download, so the held clock governs only the request under test.
        testkit::HeldNetClock clock;
        StoreDataManager::init();
        Corvala::getUserIdHandler().invoke();
        // The time-out is reached by stepping the network clock, up to 30 steps of 1.0 with one
        // frame each, instead of waiting in real time. The loop stops as soon as the manager has
        // ended.
        if (c.silent)
            for (int i = 0; i < 30 && !done(); ++i) {
                clock.advance(1.0);
                engine.runFrame(0.001);
            }
        ASSERT_TRUE(pumpUntil(done));
        // The held reply is let go only after the manager has ended, so a late answer cannot be
        // what ended it.
        stub.release();
        stub.rearm();
        std::vector<std::string> ids;
        for (const CoinShopForThirdpay& r : StoreDataManager::cData) ids.push_back(r.appDataId);
        EXPECT_EQ(ids, c.ids);
        if (c.log) {
            EXPECT_TRUE(logs.contains(c.log));
        }
        if (c.silent) {
            EXPECT_FALSE(logs.contains("StoreDataManager download failed"))
                << "a timeout logs its line alone";
        }
    }
}

TEST_F(StoreDataTest, CarrierAndGoogleBuildsOfferNoRows) {
    // One row with default values is enough: whether rows are offered depends on the build's
    // channel and on there being any row, as the rest of the test shows.
    StoreDataManager::cData = {CoinShopForThirdpay{}};
    EXPECT_TRUE(StoreDataManager::hasCoinShopForThirdPay());
    for (auto channel :
         {Corvala::Channel::CHANNEL_CM, Corvala::Channel::CHANNEL_CU, Corvala::Channel::CHANNEL_GOOGLE}) {
        Corvala::SetChannelForTests(channel);
        EXPECT_EQ(StoreDataManager::coinShopForThirdpay(), nullptr);
        EXPECT_FALSE(StoreDataManager::hasCoinShopForThirdPay());
    }
    // Back on the first channel with the list emptied, so the last answer comes from the missing
    // rows and not from the channel.
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_HALVEX);
    StoreDataManager::cData.clear();
    EXPECT_FALSE(StoreDataManager::hasCoinShopForThirdPay()) << "none while there are no rows";
}

TEST_F(StoreDataTest, TheLargestKeyPackComparesTheAmountAndKeepsItsExtraSoTheOrderCounts) {
    const auto keys = [](int amount, int extra) {
        CoinShopForThirdpay r;
        r.goodsType = 1;
        r.amount = amount;
        r.returnNum = extra;
        return r;
    };
    // The coin row's amount is far above the key packs', so a search that forgot to check the
    // goods type would answer 100000.
    CoinShopForThirdpay coins = keys(100000, 0);
    coins.goodsType = 2;
    const struct {
        std::vector<CoinShopForThirdpay> rows;
        int largest;
    } cases[] = {
        {{keys(100, 50), keys(120, 0), coins}, 150},
        {{coins, keys(120, 0), keys(100, 50)}, 120},
        {{coins}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        StoreDataManager::ResetForTests();
        StoreDataManager::cData = c.rows;
        EXPECT_EQ(StoreDataManager::instance().getMaxKeyProducts(), c.largest);
    }
    // No reset comes between this and the coins-only case, so the same manager that has just
    // answered 0 must look through the new rows: 10 + 2 = 12.
    StoreDataManager::cData = {coins, keys(10, 2)};
    EXPECT_EQ(StoreDataManager::instance().getMaxKeyProducts(), 12) << "computed again after a 0";
}
