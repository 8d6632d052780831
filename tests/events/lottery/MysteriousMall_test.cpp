// The mysterious mall: prices and the coin pack for a shortfall, the remembered rotation and its
// exclusions, and the stock and order calls through the real signed client to loopback stand-ins.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "../../ui/framework/ShippedStrings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "events/lottery/MysteriousMallManager.h"
#include "events/lottery/MysteriousMallPopup.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/client/GenericNetworkManager.h"
#include "online/transport/TrustedCertificates.h"
#include "shop/iap/InAppData.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "testkit/TestCa.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"

namespace mallltest {

using testkit::HttpStub;
using GT = MysteriousMallData::GoodsType;

class MallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        MysteriousMallManager::ResetForTests();
        MysteriousMallManager::Random().seed(5);
    }
    void TearDown() override {
        MysteriousMallManager::ResetForTests();
        PlayerInfo::Reset();
    }
    static MysteriousMallManager& mgr() { return MysteriousMallManager::Instance(); }
    testkit::ScopedDataPath data;
};

TEST_F(MallTest, PricesAndThePackForAShortfall) {
    EXPECT_EQ(mgr().firstList().size(), 22u);
    EXPECT_EQ(mgr().secondList().size(), 10u);
    EXPECT_EQ(mgr().thirdList().size(), 7u);
    EXPECT_EQ(mgr().AllMysteriousMallList().size(), 25u);
    EXPECT_EQ(mgr().firstList().front().DiscountPrice(), 180);
    EXPECT_EQ(mgr().firstList().back().DiscountPrice(), 210);
    EXPECT_EQ(mgr().secondList().front().DiscountPrice(), 299);
    const std::pair<int, std::string_view> packs[] = {
        {1, InAppData::inAppTier59},   {60, InAppData::inAppTier59},  {61, InAppData::inAppTier60},
        {240, InAppData::inAppTier60}, {241, InAppData::inAppTier61}, {480, InAppData::inAppTier61},
        {481, InAppData::inAppTier62}};
    for (const auto& [shortfall, pack] : packs)
        EXPECT_EQ(MysteriousMallCell::PackFor(shortfall), pack) << shortfall;
}

TEST_F(MallTest, TheBackKeyRunsThePopupsCloseHandlerWhenSet) {
    mgr();
    const auto& actions = BackBtnBehaviourAndroid::FeatureBackActions();
    const auto back = actions.find("MysteriousMallPopup");
    ASSERT_NE(back, actions.end());
    ASSERT_TRUE(back->second);
    back->second();  // no handler: nothing happens
    int closes = 0;
    mgr().onClickBackButton = [&closes] { ++closes; };
    back->second();
    EXPECT_EQ(closes, 1);
    mgr().onClickBackButton = {};
}

// The full catalogue ends with the four effect skills and the two physical prizes.
TEST_F(MallTest, TheFullCatalogueEndsWithTheSkillsAndThePhysicalPrizes) {
    struct Row {
        const char* key;
        GT type;
        int price, weight;
        const char* icon;
    };
    const Row rows[] = {{"iceAndFire", GT::EffectSkill, 999, 435, "icon_effectskill1_popup"},
                        {"ghost", GT::EffectSkill, 999, 435, "Icon_Fire"},
                        {"yanHuo", GT::EffectSkill, 999, 435, "Icon_Fireworks_003"},
                        {"wing", GT::EffectSkill, 1100, 435, "Icon_Wings_68"},
                        {"HuaFei", GT::HuaFei, 1, 5, "3yuan"},
                        {"XiaoYaZai", GT::XiaoYaZai, 20, 1, "toy_xiaoyazai"}};
    const auto& all = mgr().AllMysteriousMallList();
    ASSERT_GE(all.size(), std::size(rows));
    const std::size_t first = all.size() - std::size(rows);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const MysteriousMallData& d = all[first + i];
        EXPECT_EQ(d.GoodsKey, rows[i].key);
        EXPECT_EQ(d.Type, rows[i].type) << rows[i].key;
        EXPECT_EQ(d.RequirePoints, rows[i].price) << rows[i].key;
        EXPECT_EQ(d.Probability, rows[i].weight) << rows[i].key;
        EXPECT_EQ(d.Icon, rows[i].icon) << rows[i].key;
        EXPECT_EQ(d.Amount, 1) << rows[i].key;
    }
}

// Every goods line is a text id each table holds; with English chosen it reads English.
TEST_F(MallTest, TheGoodsLinesComeFromTheTextTables) {
    const ShippedStringsIn english("english");
    int lines = 0;
    for (const auto* list : {&mgr().firstList(), &mgr().secondList(), &mgr().thirdList()})
        for (const MysteriousMallData& d : *list) {
            if (d.Desc.empty()) continue;
            ++lines;
            EXPECT_TRUE(Strings::Exists(d.Desc)) << d.Desc;
        }
    EXPECT_GT(lines, 0);
    ASSERT_FALSE(mgr().firstList().empty());
    EXPECT_EQ(Strings::Get(std::string_view(mgr().firstList().front().Desc)), "San Francisco exclusive");
}

TEST_F(MallTest, TheRotationIsRememberedAndNeverRepeatsTheBundlesParts) {
    // The bundle with nazha and the fire board leaves both out of the other two draws.
    MysteriousMallManager::CurrentGoodsIDList("naZhaAndfireBoard,naZha,fireBoard");
    const auto* bundle = mgr().GetFinalDataList(false)[0];
    ASSERT_EQ(bundle->GoodsKey, "naZhaAndfireBoard");
    for (int i = 0; i < 200; ++i) {
        const auto* c = mgr().GetNewData(mgr().secondList(), bundle);
        const auto* b = mgr().GetNewData(mgr().thirdList(), bundle);
        ASSERT_NE(c->GoodsKey, "naZha");
        ASSERT_NE(b->GoodsKey, "fireBoard");
    }
    // Three remembered keys are restored as they stand, without a draw.
    const auto restored = mgr().GetFinalDataList(false);
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_EQ(restored[1]->GoodsKey, "naZha");
    EXPECT_EQ(MysteriousMallManager::CurrentGoodsIDList(), "naZhaAndfireBoard,naZha,fireBoard");
    // Two or four keys, a key gone from its list, or a forced refresh draw anew.
    for (const char* stored :
         {"naZhaAndfireBoard,naZha", "a,b,c,d", "naZhaAndfireBoard,retired,fireBoard", ""}) {
        MysteriousMallManager::CurrentGoodsIDList(stored);
        const auto fresh = mgr().GetFinalDataList(false);
        ASSERT_EQ(fresh.size(), 3u) << stored;
        EXPECT_EQ(fresh[0]->Type, GT::CharacterAndHoverboard);
        EXPECT_EQ(MysteriousMallManager::CurrentGoodsIDList(),
                  fresh[0]->GoodsKey + "," + fresh[1]->GoodsKey + "," + fresh[2]->GoodsKey);
    }
    // Weights that add up to nothing give the last good; the free refresh is kept in the preferences.
    const auto& list = mgr().secondList();
    EXPECT_EQ(mgr().GetRandData({{&list[0], 0}, {&list[1], 0}}), &list[1]);
    mgr().FreeTime(1);
    MysteriousMallManager::ResetForTests();
    EXPECT_EQ(mgr().FreeTime(), 1);
}

class MallServerTest : public MallTest {
  protected:
    void SetUp() override {
        MallTest::SetUp();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u3");
        GenericNetworkManager::Init();
    }
    void TearDown() override {
        stub.release();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        MallTest::TearDown();
    }
    bool pump(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            // The held clock runs only where a silent server must time out: a slow handshake on a
            // busy machine must not.
            if (advanceClock) clock.advance(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    eng::Engine engine;
    testkit::HeldNetClock clock;
    HttpStub stub;
    bool advanceClock = true;
};

TEST_F(MallServerTest, TheStockAnswersOnlyOnCode200) {
    const struct {
        const char* name;
        HttpStub::Reply reply;
        int num;
        bool have;
    } cases[] = {
        {"good", {200, R"({"code":200,"data":{"num":"4","mynum":1}})"}, 4, true},
        {"no counts", {200, R"({"code":200,"data":{}})"}, 0, false},
        {"code 0 is no success here", {200, R"({"code":0,"data":{"num":4}})"}, 0, false},
        {"a count that is no number", {200, R"({"code":200,"data":{"num":"many"}})"}, 0, false},
        {"garbage", {200, "<html>"}, 0, false},
        {"silence", {200, R"({"code":200,"data":{"num":4}})", "text/plain", {}, true}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub.rearm();
        stub.route(MysteriousMallManager::kRemainPath, c.reply);
        int answers = 0, num = -1;
        bool have = false;
        const auto sub = mgr().OnGetRemain.subscribeScoped([&](int n, bool h) {
            ++answers;
            num = n;
            have = h;
        });
        mgr().GetRemainFromServer(13);
        ASSERT_TRUE(pump([&] { return answers > 0; }, 60 * 15));
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(num, c.num);
        EXPECT_EQ(have, c.have);
        const auto sent = stub.requests().back();
        EXPECT_EQ(sent.field("sortId"), "13");
        EXPECT_TRUE(sent.has("checksum"));
        stub.release();
    }
}

TEST_F(MallServerTest, AnOrderTravelsOverHttpsOnlyAndChargesOnce) {
    advanceClock = false;
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfZeveCoins(30);
    mgr().SortID = 14;
    mgr().ArmOrder(GT::XiaoYaZai, 20);
    bool failed = false;
    EXPECT_FALSE(mgr().SubmitContactInfo("李明", "13800138000", "NoAddr", {}, [&] { failed = true; }));
    EXPECT_TRUE(failed);
    EXPECT_EQ(p.amountOfZeveCoins(), 30);

    testkit::TestCa ca{"Mall Test Root"};
    std::string why;
    ASSERT_TRUE(Tovrik::HTTP::Internal::TrustedCertificates::TrustAlso(ca.certPem(), &why)) << why;
    HttpStub secure{HttpStub::Limits{}, ca.issue({"localhost"}, {"127.0.0.1"})};
    Globals::BaseUrlOverride = secure.url();
    testkit::LogCapture log;
    // A refused order charges nothing.
    secure.route(MysteriousMallManager::kOrderPath, HttpStub::Reply{200, R"({"code":5304})"});
    int results = 0;
    bool accepted = false;
    const auto sub = mgr().OnCommitResult.subscribeScoped([&](bool ok) {
        ++results;
        accepted = ok;
    });
    ASSERT_TRUE(mgr().SubmitContactInfo("李明", "13800138000", "NoAddr", {}, {}));
    ASSERT_TRUE(pump([&] { return results == 1; }));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(p.amountOfZeveCoins(), 30);
    // An accepted order marks the good and takes its price; a second answer takes nothing more.
    secure.route(MysteriousMallManager::kOrderPath, HttpStub::Reply{200, R"({"code":0})"});
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(mgr().SubmitContactInfo("李明", "13800138000", "NoAddr", {}, {}));
    ASSERT_TRUE(pump([&] { return results == 3; }));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(mgr().HasBoughtXiaoYaZai);
    EXPECT_EQ(p.amountOfZeveCoins(), 10);
    const auto sent = secure.requests().back();
    EXPECT_EQ(sent.field("tel"), "13800138000");
    EXPECT_EQ(sent.field("sortId"), "14");
    EXPECT_FALSE(sent.has("name")) << "the name and the address are not sent";
    EXPECT_FALSE(log.contains("13800138000"));
}

}  // namespace mallltest
