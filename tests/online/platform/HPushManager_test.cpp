#include "online/platform/HPushManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/net/WebTransfer.h"
#include "events/activities/SpecificActivity.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "testkit/GiftPackages.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

using testkit::HttpStub;

namespace {
struct PushFixture : ::testing::Test {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    HPushManager* push = nullptr;
    void SetUp() override {
        Globals::BaseUrlOverride = stub.url();
        OnlineSettings::SetForTests({});
        eng::Node& n = eng::World::current().create("HPushManager");
        push = &n.add<HPushManager>();
        engine.runFrame();  // start: the subscriptions
    }
    void TearDown() override {
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        Globals::hasSIM = false;
        CustomizationDataManager::ResetForTests();
        CustomizeGiftNewPopup::data.reset();
        SpecificActivity::listActivitySystem.clear();
        PlayerInfo::Instance().corvalaUserId("");
        OnlineSettings::SetForTests({});
    }
    void userId() {
        Corvala::OnSetNewUID("u7");
        engine.runFrame();
    }
    // Frames until the server call's callback has run.
    void settle() {
        for (int i = 0; i < 4000 && net::WebTransfer::inFlight() > 0; ++i) {
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        engine.runFrame();
    }
};
}  // namespace

using HPushManagerTest = PushFixture;

TEST_F(HPushManagerTest, PushedContentStoresGiftOrJumpAndIgnoresTheRest) {
    const struct {
        const char* content;
        const char* gift;
        const char* jump;
    } cases[] = {
        {R"({"pushType":1,"msgType":1,"productsId":"gift.a"})", "gift.a", ""},
        {R"({"pushType":1,"msgType":2,"productsId":"dajiangsai"})", "", "dajiangsai"},
        {R"({"pushType":1,"msgType":3,"productsId":"x"})", "", ""},
        {R"({"msgType":1,"productsId":"gift.a"})", "", ""},
        {R"([1,2])", "", ""},
        {"not json", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        push->_ClearPushGiftProductId();
        push->CheckJumpToPosition();
        testkit::LogCapture log;
        CorvalaSDKController::OnReceivePushContentEvent.invoke(c.content);
        EXPECT_EQ(push->giftProductId(), c.gift) << c.content;
        EXPECT_EQ(push->jumpPosition(), c.jump) << c.content;
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 0) << c.content << ": ignored without a line";
    }
}

TEST_F(HPushManagerTest, APushBeforeTheUserIdMeansNoServerCall) {
    CorvalaSDKController::OnReceivePushContentEvent.invoke(R"({"pushType":0,"msgType":1,"productsId":"g"})");
    userId();
    settle();
    EXPECT_EQ(stub.requestCount("/game/getUserPush"), 0u);
}

TEST_F(HPushManagerTest, ServerPushIsFetchedOnceAndBadRepliesLeaveNothingPending) {
    const struct {
        const char* what;
        HttpStub::Reply reply;
        const char* jump;
    } cases[] = {
        {"jump",
         {200, R"({"code":0,"data":{"pushType":1,"msgType":2,"productsId":"dajiangsai"}})"},
         "dajiangsai"},
        {"refused", {200, R"({"code":3,"data":{"pushType":1,"msgType":2,"productsId":"dajiangsai"}})"}, ""},
        // a missing "code" reads as 0, as the readers answer for a missing key
        {"no code", {200, R"({"data":{"pushType":1,"msgType":2,"productsId":"dajiangsai"}})"}, "dajiangsai"},
        {"status 500", {500, R"({"code":0,"data":{"pushType":1,"msgType":2,"productsId":"x"}})"}, ""},
        {"garbage", {200, "\x01{{"}, ""},
        {"data missing a key", {200, R"({"code":0,"data":{"msgType":2,"productsId":"x"}})"}, ""},
    };
    for (const auto& c : cases) {
        eng::World::current().destroyNow(push->node());
        eng::Node& n = eng::World::current().create("HPushManager");
        push = &n.add<HPushManager>();
        engine.runFrame();
        stub.route("/game/getUserPush", c.reply);
        const size_t before = stub.requestCount("/game/getUserPush");
        userId();
        settle();
        userId();
        settle();
        EXPECT_EQ(stub.requestCount("/game/getUserPush"), before + 1) << c.what << ": once per manager";
        EXPECT_EQ(push->jumpPosition(), c.jump) << c.what;
    }
    const auto last = stub.requests().back();
    EXPECT_EQ(last.field("userid"), "u7");
    EXPECT_EQ(last.field("checksum").size(), 40u);
}

TEST_F(HPushManagerTest, ChecksConsumeThePendingGiftAndJump) {
    CustomizationDataManager::mData = {testkit::giftPackage("gift.third", 44),
                                       testkit::giftPackage("gift.other", 7),
                                       testkit::giftPackage("gift.hidden", 2, false)};
    // A direct-payment package is offered while it holds an item the player lacks.
    CustomizationDataManager::mData[0].CombineList_ThirdPayment =
        std::make_shared<std::vector<CharacterCombineHoverboard>>(std::vector<CharacterCombineHoverboard>{
            {Characters::CharacterType::ninja, Rovurirediz::BoardType::normal}});
    auto pushGift = [&](const char* id) {
        CorvalaSDKController::OnReceivePushContentEvent.invoke(
            std::string(R"({"pushType":0,"msgType":1,"productsId":")") + id + "\"}");
    };
    pushGift("gift.third");
    EXPECT_TRUE(push->CheckShowPushProduct());
    ASSERT_TRUE(CustomizeGiftNewPopup::data);
    EXPECT_EQ(CustomizeGiftNewPopup::data->productId, "gift.third");
    EXPECT_FALSE(push->CheckShowPushProduct()) << "consumed";
    for (const char* id : {"gift.other", "gift.hidden", "unknown"}) {
        pushGift(id);
        EXPECT_FALSE(push->CheckShowPushProduct()) << id;
        EXPECT_EQ(push->giftProductId(), "") << id;
    }

    const struct {
        const char* target;
        bool sim, league, activity, jumped;
    } jumps[] = {
        {"dajiangsai", false, true, false, false},    {"dajiangsai", true, true, false, true},
        {"dajiangsai", true, false, false, false},    {"qudaohuodong", false, false, true, true},
        {"qudaohuodong", false, false, false, false}, {"elsewhere", true, true, true, false},
    };
    for (const auto& j : jumps) {
        Globals::hasSIM = j.sim;
        OnlineSettings::SetForTests({{"LeagueMatch", j.league ? "True" : "False"}});
        SpecificActivity::listActivitySystem.clear();
        if (j.activity) {  // a running lucky-holiday draw
            SpecificActivitySystem lucky;
            lucky.sortId = 11;
            lucky.activityStartTime = Tovrik::CDateTime::Now() + Tovrik::TimeSpan::FromHours(-1);
            lucky.activityEndTime = Tovrik::CDateTime::Now();
            SpecificActivity::listActivitySystem.push_back(lucky);
        }
        CorvalaSDKController::OnReceivePushContentEvent.invoke(
            std::string(R"({"pushType":0,"msgType":2,"productsId":")") + j.target + "\"}");
        EXPECT_EQ(push->CheckJumpToPosition(), j.jumped) << j.target << j.sim << j.league << j.activity;
        EXPECT_EQ(push->jumpPosition(), "");
    }
}

TEST_F(HPushManagerTest, ASecondCopyRemovesItself) {
    eng::Node& n = eng::World::current().create("HPushManager 2");
    auto& second = n.add<HPushManager>();
    engine.runFrame();
    EXPECT_EQ(HPushManager::instance(), push);
    EXPECT_EQ(n.get<HPushManager>(), nullptr);
    (void)second;
}
