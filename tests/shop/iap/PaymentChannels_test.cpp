// The direct payment channels against a real loopback server: the configuration and its cache, the
// product list and the cancel allowance, the custom pay setting, the billing activity and the pay
// codes, each asked for once on the user-id event; and the pay-type and carrier rules.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/BuildKeys.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/ProfileServices.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/iap/AliPayCodeManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/PayNetwordController.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/SimulatedActivity.h"
#include "velmor_source_dir.h"

using testkit::HttpStub;

namespace {

constexpr const char* kConfirm = R"({"code":0,"data":[{"coinEmpty":"1","gameover":"1","confirmType":"2",)"
                                 R"("saleProducts":"1","revive":"0","openAll":"0","firstDiscount":"0.9",)"
                                 R"("discount":"0.75","payType":["79","31","133"]}]})";

std::string ReadGolden(const std::string& name) {
    std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "/tests/shop/iap/golden/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
        out += (i % 32 == 31 || i + 1 == bytes.size()) ? '\n' : ' ';
    }
    return out;
}

std::vector<std::string> Names(const HttpStub::Request& r) {
    std::vector<std::string> names;
    for (const auto& [k, v] : r.form) names.push_back(k);
    return names;
}

class PaymentChannelsTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        PlayerInfo::Instance().channelId("ch2");
        PlayerInfo::Instance().Purchases().lastPayType("cm");
        Reset();
    }
    void TearDown() override {
        Reset();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        eng::Prefs::discard();
        ProfileTest::TearDown();
    }
    static void Reset() {
        ThirdPaymentManager::ResetForTests();
        TheUniquePayManager::ResetForTests();
        PayNetwordController::ResetForTests();
        AliPayCodeManager::ResetForTests();
        Corvala::getUserIdHandler().clear();
    }
    // Frames until done() holds, bounded in real time.
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 8000; ++i) {
            if (done()) return true;
            engine.runFrame(0.001);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // The configuration download has ended (its manager object is gone).
    bool configurationDone() { return ThirdPaymentManager::live() == nullptr; }
    void serveConfirm(HttpStub::Reply r) { stub.route(std::string(ThirdPaymentManager::URL), std::move(r)); }
    void serveProducts(HttpStub::Reply r) {
        stub.route(std::string(ThirdPaymentManager::THIRD_PAY_URL), std::move(r));
    }
    std::size_t requestsTo(const std::string& path) {
        std::size_t n = 0;
        for (const auto& r : stub.requests()) n += r.path == path;
        return n;
    }
    static std::string cachePath() { return ThirdPaymentManager::GetSaveDataPath(); }
    static bool cacheExists() {
        return !Tovrik::Common::FileUtil::GetFilesForPath(cachePath()).empty() &&
               std::filesystem::exists(
                   Tovrik::Common::FileUtil::GetFilesForPath(cachePath()).front().fullPath);
    }

    eng::Engine engine;
    HttpStub stub;
};

}  // namespace

// ---- the configuration ----

TEST_F(PaymentChannelsTest, OneUserIdEventAsksOnceSignedAppliesAndCachesTheReply) {
    serveConfirm({200, kConfirm});
    serveProducts(
        {200, R"({"code":0,"data":[{"frequency":"2","cancelNum":"3","id":"9","shopping":"p1|p2"}]})"});
    ThirdPaymentManager::init();
    Corvala::getUserIdHandler().invoke();
    Corvala::getUserIdHandler().invoke();  // the handlers left the event: nothing more is asked
    ASSERT_TRUE(pumpUntil([&] { return configurationDone() && ThirdPaymentManager::_thirdPayData.id == 9; }));
    EXPECT_EQ(requestsTo("/game/getGameConfirm"), 1u);
    EXPECT_EQ(requestsTo("/game/getSanfang"), 1u);

    for (const auto& r : stub.requests()) {
        if (r.path == "/game/getGameConfirm") {
            EXPECT_EQ(Names(r), (std::vector<std::string>{"identifier", "userid", "t", "version", "operator",
                                                          "checksum"}));
            EXPECT_EQ(r.field("userid"), "u7");
            EXPECT_EQ(r.field("operator"), "cm");
            EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "u7ch2" +
                                                                      r.field("version") + "cm"));
        } else if (r.path == "/game/getSanfang") {
            EXPECT_EQ(Names(r), (std::vector<std::string>{"userid", "userId", "identifier", "checksum", "t",
                                                          "version", "operator"}));
            EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "u7ch2" +
                                                                      r.field("version") + "cm"));
        }
    }
    const ThirdPaymentStruct& d = ThirdPaymentManager::mdata;
    EXPECT_EQ(d.gameover, 1);
    EXPECT_EQ(d.confirmType, 2);
    EXPECT_EQ(d.revive, 0);
    EXPECT_EQ(d.openAll, 0);
    EXPECT_FLOAT_EQ(d.firstDiscount, 0.9f);
    EXPECT_FLOAT_EQ(d.discount, 0.75f);
    EXPECT_EQ(d.payType, (std::vector<int32_t>{79, 31, 133}));
    EXPECT_EQ(ThirdPaymentManager::TheSpecialPay(), 133);
    EXPECT_EQ(ThirdPaymentManager::_thirdPayData.products, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(ThirdPaymentManager::DoThirdPay());

    // The cache holds the reply as received, under the build's key.
    const std::string payload =
        Tovrik::Common::FileUtil::Load(cachePath(), BuildKeys::Get(BuildKeys::kOnlineSettings));
    EXPECT_EQ(payload, ThirdPaymentManager::CachePayload(kConfirm));
    EXPECT_ANY_THROW(Tovrik::Common::FileUtil::Load(cachePath(), "another key"));

    // The next manager (made on demand) waits for the next user id again.
    ThirdPaymentManager::instance();
    serveConfirm({200, R"({"code":0,"data":[]})"});
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(pumpUntil([&] { return configurationDone(); }));
    EXPECT_EQ(requestsTo("/game/getGameConfirm"), 2u);
}

// A download ends with its manager gone; the next read of the configuration makes a new manager, so a
// later user id (an account switch) asks for the configuration and the product list again.
TEST_F(PaymentChannelsTest, AReadAfterTheDownloadListensForTheNextUserId) {
    const struct {
        const char* reader;
        void (*read)();
    } readers[] = {
        {"thirdPayment", [] { ThirdPaymentManager::thirdPayment(); }},
        {"thirdPayData", [] { ThirdPaymentManager::thirdPayData(); }},
        {"DoThirdPay", [] { ThirdPaymentManager::DoThirdPay(); }},
        {"SetDefaultData", [] { ThirdPaymentManager::SetDefaultData(); }},
    };
    serveProducts({200, R"({"code":0,"data":[]})"});
    for (const auto& r : readers) {
        SCOPED_TRACE(r.reader);
        Reset();
        serveConfirm({200, R"({"code":0,"data":[]})"});
        const std::size_t asked = requestsTo("/game/getGameConfirm");
        const std::size_t listed = requestsTo("/game/getSanfang");
        ThirdPaymentManager::init();
        Corvala::getUserIdHandler().invoke();
        ASSERT_TRUE(
            pumpUntil([&] { return configurationDone() && requestsTo("/game/getSanfang") > listed; }));
        r.read();
        serveConfirm({200, kConfirm});
        Corvala::getUserIdHandler().invoke();
        ASSERT_TRUE(
            pumpUntil([&] { return configurationDone() && requestsTo("/game/getSanfang") > listed + 1; }));
        EXPECT_EQ(requestsTo("/game/getGameConfirm"), asked + 2);
        EXPECT_EQ(ThirdPaymentManager::mdata.confirmType, 2) << "the second reply is applied";
    }
}

TEST_F(PaymentChannelsTest, CachePayloadIsTheGoldenBytes) {
    EXPECT_EQ(Hex(ThirdPaymentManager::CachePayload(kConfirm)), ReadGolden("thirdpayment_payload.hex"));
    // A text of 128 bytes or more takes a two-byte length.
    const std::string payload = ThirdPaymentManager::CachePayload(std::string(200, 'x'));
    EXPECT_EQ(payload.substr(0, 6), std::string("\x01\x00\x00\x00\xc8\x01", 6));
}

TEST_F(PaymentChannelsTest, TheCacheIsAppliedBeforeTheFreshReply) {
    ThirdPaymentManager::SaveToFile(kConfirm);
    HttpStub::Reply held{
        200, R"({"code":0,"data":[{"coinEmpty":"2","gameover":"2","confirmType":"1",)"
             R"("saleProducts":"1","revive":"1","openAll":"1","firstDiscount":"1","discount":"1"}]})"};
    held.hold = true;
    serveConfirm(held);
    ThirdPaymentManager::init();
    Corvala::getUserIdHandler().invoke();
    EXPECT_EQ(ThirdPaymentManager::mdata.confirmType, 2) << "the cached reply, at once";
    EXPECT_EQ(ThirdPaymentManager::mdata.payType, (std::vector<int32_t>{79, 31, 133}));
    ASSERT_TRUE(stub.waitForRequests(1, std::chrono::seconds(5)));
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return configurationDone(); }));
    EXPECT_EQ(ThirdPaymentManager::mdata.coinEmpty, 2);
    EXPECT_EQ(ThirdPaymentManager::mdata.confirmType, 1);
    EXPECT_EQ(ThirdPaymentManager::mdata.payType, (std::vector<int32_t>{79, 31, 133}))
        << "kept by confirmType 1";
}

TEST_F(PaymentChannelsTest, FailedDownloadsChangeNothingAndWriteNoCache) {
    const struct {
        const char* what;
        HttpStub::Reply reply;
        bool silent;
    } cases[] = {
        {"refusing", {500, kConfirm}, false},
        {"garbage", {200, "{not json"}, false},
        {"an entry without a key", {200, R"({"code":0,"data":[{"coinEmpty":"5"}]})"}, false},
        {"an unparsable number",
         {200, R"({"code":0,"data":[{"coinEmpty":"x","gameover":"1","confirmType":"1","saleProducts":"1",)"
               R"("revive":"1","openAll":"1","firstDiscount":"1","discount":"1"}]})"},
         false},
        {"silence past the poll limit", {200, kConfirm}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        std::filesystem::remove_all(ProfileTest::SaveFolder());
        std::filesystem::create_directories(ProfileTest::SaveFolder());
        HttpStub::Reply reply = c.reply;
        reply.hold = c.silent;
        serveConfirm(reply);
        testkit::HeldNetClock clock;
        ThirdPaymentManager::init();
        Corvala::getUserIdHandler().invoke();
        if (c.silent) {
            for (int i = 0; i < 30 && !configurationDone(); ++i) {
                clock.advance(1.0);
                engine.runFrame(0.001);
            }
        }
        ASSERT_TRUE(pumpUntil([&] { return configurationDone(); }));
        stub.release();
        EXPECT_EQ(ThirdPaymentManager::mdata.coinEmpty, 1) << "a damaged entry is not applied in part";
        EXPECT_EQ(ThirdPaymentManager::mdata.confirmType, 1);
        EXPECT_FALSE(std::filesystem::exists(cachePath()) || cacheExists());
        stub.rearm();
    }
}

TEST_F(PaymentChannelsTest, ConfigurationRepliesTable) {
    const struct {
        const char* what;
        std::string reply;
        bool loads;
        std::vector<int32_t> payType;
        int32_t special;
        bool downloaded;
    } cases[] = {
        {"an empty list changes nothing but is cached", R"({"code":0,"data":[]})", true, {1}, 64, false},
        {"a refusal changes nothing", R"({"code":4,"data":[{"coinEmpty":"x"}]})", true, {1}, 64, false},
        {"an empty pay-type list keeps the special pay",
         R"({"code":0,"data":[{"coinEmpty":1,"gameover":1,"confirmType":"2","saleProducts":1,"revive":1,)"
         R"("openAll":1,"firstDiscount":0.5,"discount":1,"payType":[]}]})",
         true,
         {},
         64,
         true},
        {"31 then 133",
         R"({"code":0,"data":[{"coinEmpty":1,"gameover":1,"confirmType":2,"saleProducts":1,)"
         R"("revive":1,"openAll":1,"firstDiscount":1,"discount":1,"payType":["31","133"]}]})",
         true,
         {31, 133},
         133,
         true},
        {"133 then 31",
         R"({"code":0,"data":[{"coinEmpty":1,"gameover":1,"confirmType":2,"saleProducts":1,)"
         R"("revive":1,"openAll":1,"firstDiscount":1,"discount":1,"payType":["133","31"]}]})",
         true,
         {133, 31},
         0,
         true},
        {"confirm type 1 keeps the list",
         R"({"code":0,"data":[{"coinEmpty":1,"gameover":1,"confirmType":1,)"
         R"("saleProducts":1,"revive":1,"openAll":1,"firstDiscount":1,)"
         R"("discount":1,"payType":["31"]}]})",
         true,
         {1},
         64,
         true},
        {"a pay type that is not text",
         R"({"code":0,"data":[{"coinEmpty":1,"gameover":1,"confirmType":2,)"
         R"("saleProducts":1,"revive":1,"openAll":1,"firstDiscount":1,)"
         R"("discount":1,"payType":[31]}]})",
         false,
         {1},
         64,
         false},
        {"no data", R"({"code":0})", false, {1}, 64, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ThirdPaymentManager::ResetForTests();
        ThirdPaymentManager::mdata.payType = {1};
        ThirdPaymentManager::markTheSpecialPay = 64;
        ThirdPaymentManager& m = ThirdPaymentManager::instance();
        EXPECT_EQ(m.LoadData(c.reply), c.loads);
        EXPECT_EQ(ThirdPaymentManager::mdata.payType, c.payType);
        EXPECT_EQ(ThirdPaymentManager::TheSpecialPay(), c.special);
        EXPECT_EQ(m.hasDownloadData, c.downloaded);
    }
}

TEST_F(PaymentChannelsTest, FamilyModeReportsNoneAndNothingChangesOrIsCached) {
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    EXPECT_EQ(ThirdPaymentManager::thirdPayment(), nullptr);
    EXPECT_EQ(ThirdPaymentManager::thirdPayData(), nullptr);
    EXPECT_FALSE(ThirdPaymentManager::DoThirdPay());
    serveConfirm({200, kConfirm});
    serveProducts({200, R"({"code":0,"data":[{"frequency":"2","cancelNum":"3","id":"9","shopping":"p1"}]})"});
    ThirdPaymentManager::init();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(pumpUntil([&] { return configurationDone() && requestsTo("/game/getSanfang") == 1; }));
    for (int i = 0; i < 20; ++i) engine.runFrame(0.001);
    ThirdPaymentManager::SetDefaultData();
    EXPECT_FALSE(std::filesystem::exists(cachePath()) || cacheExists());
    // A cache from before family mode stops its load with the cache's failure line, at info: family
    // mode is the player's own setting.
    ThirdPaymentManager::SaveToFile(kConfirm);
    {
        testkit::LogCapture log;
        ThirdPaymentManager::instance().LoadFromFile();
        EXPECT_TRUE(
            log.has(eng::LogLevel::Info,
                    "thirdpayment: Failed to load OnlineSettings from file (it probably doesn't exist): "
                    "family mode is on"));
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    }
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    eng::Prefs::setInt("IsParentsModelOn", 0);
    EXPECT_EQ(ThirdPaymentManager::mdata.confirmType, 1);
    EXPECT_TRUE(ThirdPaymentManager::_thirdPayData.products.empty());
}

// ---- the product list and the cancel allowance ----

TEST_F(PaymentChannelsTest, ProductsSplitOnceAndTheCancelCounterClearsByFrequency) {
    ThirdPaymentManager::SplitProducts("a| b |a||c");
    EXPECT_EQ(ThirdPaymentManager::_thirdPayData.products, (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_FALSE(ThirdPaymentManager::DoThirdPay()) << "no cancel allowance: never";

    PlayerInfoPurchases& pay = PlayerInfo::Instance().Purchases();
    const auto reply = [](int frequency, int id) {
        GenericNetworkManager::NetworkResult r;
        r.resultCode = 0;
        r.contentCode = 0;
        r.jsonData =
            MyJsonData::Parse(R"({"code":0,"data":[{"frequency":")" + std::to_string(frequency) +
                              R"(","cancelNum":"2","id":")" + std::to_string(id) + R"(","shopping":"a"}]})");
        return r;
    };
    const struct {
        const char* what;
        int frequency, id;
        bool newStart;
        int cancelsAfter;
    } steps[] = {
        {"a new id clears at once", 0, 5, true, 0},
        {"frequency 0 never clears", 0, 5, true, 4},
        {"frequency 2 clears at the first reply of a start", 2, 5, true, 0},
        {"... but not at a second reply of that start", 2, 5, false, 4},
        {"frequency 1 on the day already cleared", 1, 5, true, 4},
    };
    bool checked = false;  // the flag of the manager that asked
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.newStart) checked = false;
        pay.cancelThirdPayTime(4);
        ThirdPaymentManager::LoadThirdPayProductsData(reply(s.frequency, s.id), checked);
        EXPECT_EQ(pay.cancelThirdPayTime(), s.cancelsAfter);
    }
    EXPECT_FALSE(ThirdPaymentManager::DoThirdPay()) << "4 cancels of an allowance of 2";
    pay.cancelThirdPayTime(1);
    EXPECT_TRUE(ThirdPaymentManager::DoThirdPay());
    // The next day, frequency 1 clears at the first reply of a start.
    SetNow(2024, 5, 6);
    checked = false;
    pay.cancelThirdPayTime(4);
    ThirdPaymentManager::LoadThirdPayProductsData(reply(1, 5), checked);
    EXPECT_EQ(pay.cancelThirdPayTime(), 0);
}

// ---- pay types, carriers, the SIM ----

TEST_F(PaymentChannelsTest, RememberedPayTypeChoosesTheCode) {
    const struct {
        int remembered, special, code;
    } cases[] = {{1, 133, 79}, {2, 133, 31}, {3, 133, 133}, {3, 31, 0}, {3, 0, 0}, {0, 133, 0}, {7, 133, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.remembered) + "/" + std::to_string(c.special));
        PlayerInfo::Instance().Purchases().thirdLastPayType(c.remembered);
        ThirdPaymentManager::markTheSpecialPay = c.special;
        Globals::ThirddPayType = -1;
        Globals::SetThirdPayType();
        EXPECT_EQ(Globals::ThirddPayType, c.code);
    }
}

TEST_F(PaymentChannelsTest, PhoneNumbersByCarrier) {
    const struct {
        const char* number;
        int type;
    } cases[] = {
        {"13400000000", 1},
        {"13481234567", 1},
        {"13491234567", 0},
        {"13512345678", 1},
        {"14712345678", 1},
        {"15212345678", 1},
        {"15312345678", 3},
        {"17812345678", 1},
        {"18812345678", 1},
        {"13012345678", 2},
        {"14512345678", 2},
        {"15612345678", 2},
        {"17612345678", 2},
        {"18612345678", 2},
        {"13312345678", 3},
        {"17712345678", 3},
        {"18112345678", 3},
        {"18912345678", 3},
        {"17012345678", 0},
        {"+8613512345678", 0},
        {"1351234567", 0},
        {"135123456789", 0},
        {"1351234567\n", 0},
        {"", 0},
        // Eleven characters, but not eleven ASCII digits (a full-width digit).
        {"1351234567\xef\xbc\x98", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Globals::GetPhoneNumType(c.number), c.type) << c.number;
}

TEST_F(PaymentChannelsTest, SimAndPhoneModelRules) {
    const struct {
        const char* what;
        bool forced;
        int simType;
        bool localSim;
        bool has;
    } sims[] = {{"forced", true, 0, false, true},
                {"an operator", false, 2, false, true},
                {"the profile's local SIM", false, 0, true, true},
                {"none", false, 0, false, false}};
    // The local-SIM flag counts only while the online switch allows it.
    ProfileServices::SetOnlineSettings([](std::string_view key) -> std::optional<std::string> {
        if (key == "UseLocalSimCard") return "True";
        return std::nullopt;
    });
    for (const auto& s : sims) {
        SCOPED_TRACE(s.what);
        Corvala::ChangeSimCardToTrue = s.forced;
        Corvala::simCardTypeForTests = s.simType;
        PlayerInfo::Instance().isLocalSimCard(s.localSim);
        Globals::hasSIM.Unpin();
        EXPECT_EQ(Globals::hasSIM(), s.has);
    }
    Corvala::ChangeSimCardToTrue = false;
    Corvala::simCardTypeForTests.reset();
    ProfileServices::SetOnlineSettings(nullptr);

    const struct {
        const char* model;
        std::vector<std::string> list;
        bool special;
    } models[] = {{"", {"vivo"}, false},
                  {"vivo X9", {"oppo", "vivo"}, true},
                  {"Vivo X9", {"vivo"}, false},
                  {"vivo X9", {""}, false},
                  {"mi 6", {"oppo"}, false}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.model);
        Globals::phoneModel = m.model;
        Globals::specialPhoneList = m.list;
        Globals::noHeatedPhoneList = m.list;
        Globals::isSpecialPhoneForThirdPayment = false;
        Globals::neverBeHeated = false;
        Globals::SetSpecialPhoneThirdPayment();
        Globals::SetNoHeatedPhone();
        EXPECT_EQ(Globals::isSpecialPhoneForThirdPayment, m.special);
        EXPECT_EQ(Globals::neverBeHeated, m.special);
    }
    Globals::phoneModel.clear();
    Globals::specialPhoneList.clear();
    Globals::noHeatedPhoneList.clear();
    Globals::isSpecialPhoneForThirdPayment = Globals::neverBeHeated = false;
}

// ---- the custom pay setting and the billing activity ----

TEST_F(PaymentChannelsTest, CustomPaySettingOnceAndItsReplies) {
    stub.route(std::string(TheUniquePayManager::URL),
               HttpStub::Reply{200, R"({"code":0,"data":[{"cancelNum":"3"}]})"});
    TheUniquePayManager::init();
    Corvala::getUserIdHandler().invoke();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(pumpUntil([] { return TheUniquePayManager::haveData; }));
    EXPECT_EQ(TheUniquePayManager::cancelTime, 3);
    for (int i = 0; i < 20; ++i) engine.runFrame(0.001);
    EXPECT_EQ(requestsTo("/game/getCustomPay"), 1u);

    const struct {
        const char* reply;
        int cancelTime;
        bool have;
    } cases[] = {{R"({"code":0,"data":[{}]})", 0, false},
                 {R"({"code":1,"data":[{"cancelNum":"4"}]})", 0, false},
                 {R"({"code":0,"data":[{"cancelNum":4},{"cancelNum":"x"},{"cancelNum":"6"}]})", 4, true},
                 {"[1,2", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        TheUniquePayManager::cancelTime = 0;
        TheUniquePayManager::haveData = false;
        TheUniquePayManager::LoadData(c.reply);
        EXPECT_EQ(TheUniquePayManager::cancelTime, c.cancelTime);
        EXPECT_EQ(TheUniquePayManager::haveData, c.have);
    }
}

TEST_F(PaymentChannelsTest, BillingActivitySignsItsOwnOrderAndTakesOnlyCatalogueProducts) {
    InAppData::inAppData.clear();
    InAppData::inAppData["com.tovrik.velmorglidders.keystier7"];
    const std::string before = InAppData::SixKeys();
    testkit::LogCapture log;
    CDebugLog::SetSwitch([] { return true; });
    stub.route(std::string(PayNetwordController::URL),
               HttpStub::Reply{200, R"({"code":0,"data":["com.tovrik.velmorglidders.keystier7"]})"});
    PayNetwordController::Init();
    Corvala::getUserIdHandler().invoke();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(pumpUntil([] { return PayNetwordController::Instance().HasPayAct(); }));
    EXPECT_EQ(InAppData::SixKeys(), "com.tovrik.velmorglidders.keystier7");
    EXPECT_TRUE(log.contains("see log --- _sixKeys:com.tovrik.velmorglidders.keystier7"))
        << "the switchable debug log names the new product";
    CDebugLog::SetSwitch([] { return false; });
    log.clear();
    InAppData::SixKeys("com.tovrik.velmorglidders.keystier7");
    EXPECT_FALSE(log.contains("_sixKeys:")) << "nothing while the debug log is off";
    CDebugLog::SetSwitch(nullptr);
    for (int i = 0; i < 20; ++i) engine.runFrame(0.001);
    ASSERT_EQ(requestsTo("/game/readBillingAct"), 1u);
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(Names(r), (std::vector<std::string>{"t", "version", "userid", "operator", "androidVersion",
                                                  "checksum", "identifier"}));
    EXPECT_EQ(r.field("checksum"),
              SocialManager::GetChecksum(r.field("identifier") + "u7ch2cm" + r.field("version") +
                                         r.field("androidVersion")));

    const struct {
        const char* reply;
        bool act;
        std::string sixKeys;
    } cases[] = {
        {R"({"code":0})", true, before},
        {R"({"code":0,"data":["com.tovrik.velmorglidders.keystier7"]})", true,
         "com.tovrik.velmorglidders.keystier7"},
        {R"({"code":0,"data":["not.in.the.catalogue"]})", true, before},
        {R"({"code":0,"data":[7]})", true, before},
        {R"({"code":1,"data":["com.tovrik.velmorglidders.keystier7"]})", false, before},
        {"garbage", false, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        InAppData::SixKeys(before);
        PayNetwordController::Instance().HasPayAct(false);
        PayNetwordController::Instance().ApplyReply(c.reply);
        EXPECT_EQ(PayNetwordController::Instance().HasPayAct(), c.act);
        EXPECT_EQ(InAppData::SixKeys(), c.sixKeys);
    }
    InAppData::inAppData.clear();
}

// ---- pay codes ----

TEST_F(PaymentChannelsTest, PayCodesAreCopiedAtMostTheServersCountAUtcDay) {
    testkit::SimulatedPhone phone;
    eng::Application::setPlatform(eng::PlatformKind::Android);
    testkit::AttachSimulatedActivity();
    const auto copies = [] {
        const native::Simulator* sim = native::Simulator::find(Corvala::SDK_CLASS);
        return sim ? sim->callsOf("clipboardSet") : std::vector<native::Call>{};
    };
    stub.route(AliPayCodeManager::URL,
               HttpStub::Reply{200, R"({"code":0,"data":{"list":{"copyNum":2,"packCode":["A1",77]}}})"});
    AliPayCodeManager::instance().Init();
    Corvala::getUserIdHandler().invoke();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(pumpUntil([&] { return copies().size() == 1; }));
    for (int i = 0; i < 20; ++i) engine.runFrame(0.001);
    EXPECT_EQ(requestsTo(AliPayCodeManager::URL), 1u);
    const std::string first = std::get<std::string>(copies()[0].args[0]);
    EXPECT_TRUE(first == "A1" || first == "77") << first;

    AliPayCodeManager& m = AliPayCodeManager::instance();
    m.TryCopyPayCode();
    m.TryCopyPayCode();
    EXPECT_EQ(copies().size(), 2u) << "two a day";
    EXPECT_EQ(eng::Prefs::getInt(AliPayCodeManager::kCopyNumKey), 2);
    SetNow(2024, 5, 6, 0, 0);
    m.TryCopyPayCode();
    EXPECT_EQ(copies().size(), 3u) << "the next UTC day starts again";
    EXPECT_EQ(eng::Prefs::getInt(AliPayCodeManager::kCopyNumKey), 1);

    // Nothing to copy: the preferences stay as they are.
    const auto result = [](const char* json) {
        GenericNetworkManager::NetworkResult r;
        r.resultCode = 0;
        r.jsonData = MyJsonData::Parse(json);
        r.contentCode = MyJsonData::GetInt(*r.jsonData, "code");
        return r;
    };
    SetNow(2024, 5, 7);
    for (const char* reply :
         {R"({"code":0,"data":{"list":{"copyNum":0,"packCode":["A1"]}}})",
          R"({"code":0,"data":{"list":{"copyNum":3,"packCode":[]}}})", R"({"code":0,"data":{"other":1}})",
          R"({"code":2,"data":{"list":{"copyNum":3,"packCode":["A1"]}}})"}) {
        SCOPED_TRACE(reply);
        m.m_copyNum = 0;
        m.m_payCodeList.reset();
        m.OnRequestPayCode(result(reply));
        EXPECT_EQ(copies().size(), 3u);
        EXPECT_EQ(eng::Prefs::getInt(AliPayCodeManager::kCopyNumKey), 1);
    }
    // Any value is copied as its text, and a count sent as text counts; an overlong text uses up its copy
    // but is not put on the clipboard.
    const struct {
        const char *reply, *copied;
        int count;
    } taken[] = {
        {R"({"code":0,"data":{"list":{"copyNum":"3","packCode":["\u4ed8\u6b3e\u7801"]}}})",
         "\u4ed8\u6b3e\u7801", 1},
        {R"({"code":0,"data":{"list":{"copyNum":3,"packCode":["bad\ncode"]}}})", "bad\ncode", 2},
        {R"({"code":0,"data":{"list":{"copyNum":4,"packCode":[{"a":1}]}}})", R"({"a":1})", 3},
        {R"({"code":0,"data":{"list":{"copyNum":5,"packCode":[true]}}})", "True", 4},
        {R"({"code":0,"data":{"list":{"copyNum":6,"packCode":["1111111111111111111111111111111111111111111111111111111111111111x"]}}})",
         nullptr, 5}};
    for (const auto& c : taken) {
        SCOPED_TRACE(c.reply);
        const std::size_t before = copies().size();
        m.OnRequestPayCode(result(c.reply));
        EXPECT_EQ(eng::Prefs::getInt(AliPayCodeManager::kCopyNumKey), c.count);
        ASSERT_EQ(copies().size(), before + (c.copied ? 1u : 0u));
        if (c.copied) {
            EXPECT_EQ(std::get<std::string>(copies().back().args[0]), c.copied);
        }
    }
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
}

TEST_F(PaymentChannelsTest, ACacheThatCannotBeWrittenKeepsTheAppliedConfiguration) {
    serveConfirm({200, kConfirm});
    const auto previous =
        Tovrik::Common::FileUtil::SetWriteHook([](Tovrik::Common::FileUtil::WriteStep, const std::string&) {
            throw std::runtime_error("disk full");
        });
    testkit::LogCapture log;
    ThirdPaymentManager::init();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(pumpUntil([&] { return configurationDone(); }));
    Tovrik::Common::FileUtil::SetWriteHook(previous);
    EXPECT_TRUE(log.contains("Failed to save thirdpayment to file: "));
    EXPECT_EQ(ThirdPaymentManager::mdata.confirmType, 2) << "applied before the save";
    EXPECT_FALSE(cacheExists());
    // The next start has no cache: the defaults hold until the next reply.
    ThirdPaymentManager::ResetForTests();
    ThirdPaymentManager::instance().LoadFromFile();
    EXPECT_EQ(ThirdPaymentManager::mdata.confirmType, 1);
}

// The three pay downloads report a failed request on the switchable debug log, and there alone.
TEST_F(PaymentChannelsTest, FailedPayDownloadsGoToTheSwitchableDebugLog) {
    const struct {
        const char* path;
        void (*start)();
        const char* line;
    } cases[] = {
        {"/game/getGameConfirm", &ThirdPaymentManager::init, "OnlineSettings download failed: "},
        {"/game/getCustomPay", &TheUniquePayManager::init,
         "TheUniquePayManager download   the unique pay data   failed: "},
        {"/game/readBillingAct", [] { PayNetwordController::Init(); }, "readPayActivity:"},
    };
    for (const auto& c : cases) {
        for (const bool debugOn : {false, true}) {
            SCOPED_TRACE(std::string(c.path) + (debugOn ? " debug on" : " debug off"));
            Reset();
            stub.route(c.path, HttpStub::Reply{500, "{}"});
            CDebugLog::SetSwitch([debugOn] { return debugOn; });
            testkit::LogCapture log;
            const std::size_t asked = requestsTo(c.path);
            c.start();
            Corvala::getUserIdHandler().invoke();
            ASSERT_TRUE(pumpUntil([&] { return requestsTo(c.path) > asked; }));
            const std::string debugLine = std::string(CDebugLog::DEFAULT_MSG) + c.line;
            int frames = 0;
            pumpUntil([&] { return log.contains(debugLine) || ++frames > 400; });
            CDebugLog::SetSwitch(nullptr);
            EXPECT_EQ(log.contains(debugLine), debugOn);
        }
    }
}

// Unanswered past the polls: the timeouts are plain engine lines, and the billing activity goes on to
// read the request as it stands, which holds no reply.
TEST_F(PaymentChannelsTest, SilentPayServersTimeOutOnTheEngineLogAndTheActivityReadsOn) {
    HttpStub::Reply silent{200, kConfirm};
    silent.hold = true;
    serveConfirm(silent);
    stub.route(std::string(PayNetwordController::URL), silent);
    CDebugLog::SetSwitch([] { return true; });
    testkit::LogCapture log;
    testkit::HeldNetClock clock;
    ThirdPaymentManager::init();
    PayNetwordController::Init();
    Corvala::getUserIdHandler().invoke();
    const std::string readOn = std::string(CDebugLog::DEFAULT_MSG) + "Get readPayActivity  exception: ";
    for (int i = 0; i < 40 && !(configurationDone() && log.contains(readOn)); ++i) {
        clock.advance(1.0);
        engine.runFrame(0.001);
    }
    stub.release();
    CDebugLog::SetSwitch(nullptr);
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "onlinesetting---------- timeout"));
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "Get readPayActivity  data timeout"));
    EXPECT_TRUE(log.contains(std::string(CDebugLog::DEFAULT_MSG) + "---------- timeout"));
    EXPECT_TRUE(log.contains(readOn)) << "the activity is read on after the time-out";
    EXPECT_FALSE(PayNetwordController::Instance().HasPayAct());
}

// Reading the cache: none yet is a normal start; a cache that does not load is the cache's failure.
TEST_F(PaymentChannelsTest, TheCacheReportsAMissingOrDamagedFile) {
    {
        testkit::LogCapture log;
        ThirdPaymentManager::instance().LoadFromFile();
        EXPECT_TRUE(log.contains("thirdpayment: No file found: "));
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    }
    const char* damaged[] = {
        "{not json",
        R"({"code":0,"data":[{"coinEmpty":"2","gameover":"2","confirmType":"1","saleProducts":"1",)"
        R"("revive":"1","openAll":"1","firstDiscount":"1","discount":"1"},{"coinEmpty":"x"}]})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ThirdPaymentManager::ResetForTests();
        ThirdPaymentManager::SaveToFile(text);
        testkit::LogCapture log;
        ThirdPaymentManager::instance().LoadFromFile();
        EXPECT_TRUE(log.contains(
            "thirdpayment: Failed to load OnlineSettings from file (it probably doesn't exist): "));
        EXPECT_FALSE(log.contains("ThirdPaymentManager exception"));
    }
    EXPECT_EQ(ThirdPaymentManager::mdata.coinEmpty, 2) << "the entry before the damaged one stays";
}

// The download flag and the once-per-start cancel check belong to one manager: the manager made after
// the first download ends starts without either.
TEST_F(PaymentChannelsTest, AManagerMadeAfterTheDownloadStartsWithItsOwnFlags) {
    serveConfirm({200, kConfirm});
    serveProducts({200, R"({"code":0,"data":[{"frequency":"2","cancelNum":"3","id":"9","shopping":"p1"}]})"});
    PlayerInfoPurchases& pay = PlayerInfo::Instance().Purchases();
    for (const int round : {1, 2}) {
        SCOPED_TRACE(round);
        pay.cancelThirdPayTime(4);
        ThirdPaymentManager::init();
        if (round == 2) {
            ThirdPaymentManager::SetDefaultData();
            EXPECT_EQ(ThirdPaymentManager::mdata.confirmType, 1) << "the new manager applied nothing yet";
        }
        const std::size_t asked = requestsTo("/game/getSanfang");
        Corvala::getUserIdHandler().invoke();
        ASSERT_TRUE(pumpUntil([&] { return configurationDone() && pay.cancelThirdPayTime() == 0; }))
            << "each manager's first product list clears the counter of frequency 2";
        EXPECT_EQ(requestsTo("/game/getSanfang"), asked + 1);
        EXPECT_EQ(ThirdPaymentManager::mdata.confirmType, 2);
    }
}
