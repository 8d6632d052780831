// The month card's four server calls against the loopback game server on a driven clock: the fields and
// checksums they post, the chain from a purchase report to the card read and the reward status, each
// reply code, a transport error, garbage, a reply without "code", and a server that stays silent past
// the twenty polls. Then the card's purchase through the phone store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "VipFixture.h"
#include "engine/platform/Prefs.h"
#include "shop/store/PopupManager.h"

namespace {

using Reply = testkit::HttpStub::Reply;

class MonthCardCalls : public VipFixture {
  protected:
    // The profile in a folder of its own beside the preferences: a player without keys, both saved.
    std::filesystem::path savedPlayerWithoutKeys() {
        const std::filesystem::path saves = save() / "profile";
        std::filesystem::create_directories(saves);
        ProfileServices::SetFolders(saves, save());
        PlayerInfo::Instance().amountOfKeys(0);
        PlayerInfo::Instance().Save();
        eng::Prefs::save();
        return saves;
    }
    // A restart: both stores as the disk holds them.
    static void restart() {
        eng::Prefs::reload();
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
    }
    void SetUp() override {
        VipFixture::SetUp();
        subs.push_back(
            SocialManager::checkMonthCardEventHandler.subscribeScoped([this] { heard.push_back("check"); }));
        subs.push_back(
            SocialManager::buyMonthCardEventHandler.subscribeScoped([this] { heard.push_back("buy"); }));
        subs.push_back(SocialManager::checkCollectMonthCardRewardEventHandler.subscribeScoped(
            [this] { heard.push_back("status"); }));
        subs.push_back(SocialManager::collectMonthCardRewardEventHandler.subscribeScoped(
            [this](bool taken) { heard.push_back(taken ? "taken" : "not taken"); }));
    }
    void TearDown() override {
        subs.clear();
        VipFixture::TearDown();
    }
    std::vector<std::string> heard;
    std::vector<eng::ScopedConnection> subs;
};

}  // namespace

TEST_F(MonthCardCalls, AReportChainsToTheCardAndItsRewardStatusWithTheServersValues) {
    stub.route("/game/buyvip", Reply{200, R"({"code":4101})"});
    stub.route("/game/readvip", Reply{200, R"({"code":0,"data":{"lastday":12,"type":2}})"});
    stub.route("/game/readfree", Reply{200, R"({"code":0,"data":{"free":1}})"});
    MonthCardManager& m = MonthCardManager::Instance();
    m.NeedToCallBuyVipApi(true);
    m.CheckMonthCardAtGameStart();
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"status"});
    EXPECT_FALSE(m.NeedToCallBuyVipApi());
    EXPECT_TRUE(m.HasBoughtVip());
    EXPECT_EQ(m.BoughtVipType, 2);
    EXPECT_EQ(m.currentData().price, 18) << "the owned type is the card shown";
    EXPECT_EQ(m.RemainingDays(), 11) << "today's reward was taken";
    EXPECT_TRUE(m.HasCollectedRewardToday);
    EXPECT_TRUE(m.IsNetworkNormal);
    EXPECT_EQ(m.LastBuyTime(), Tovrik::DateTime::MinValue()) << "no lasttime: kept";
    const auto requests = stub.requests();
    ASSERT_EQ(requests.size(), 3u);
    const auto& buy = requests[0];
    ASSERT_EQ(buy.form.size(), 4u);
    EXPECT_EQ(buy.form[0].first, "userid");
    EXPECT_EQ(buy.form[1], (std::pair<std::string, std::string>{"type", "1"}));
    EXPECT_EQ(buy.form[2].first, "identifier");
    EXPECT_EQ(buy.field("checksum"),
              SocialManager::GetChecksum(buy.field("identifier") + Corvala::_userid() + "1"));
    const auto& read = requests[1];
    EXPECT_EQ(read.path, "/game/readvip");
    EXPECT_FALSE(read.has("type"));
    EXPECT_EQ(read.field("checksum"),
              SocialManager::GetChecksum(read.field("identifier") + Corvala::_userid()));
}

TEST_F(MonthCardCalls, EachCallTurnsItsAnswersIntoItsOutcome) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* path;
        Reply reply;
        std::vector<std::string> heard;
        bool networkNormal;
        const char* logged;
    };
    const auto check = [] { SocialManager::CheckMonthCard(); };
    const auto buy = [] { SocialManager::BuyMonthCard(1); };
    const auto status = [] { SocialManager::CheckCollectMonthCardReward(); };
    const auto take = [] { SocialManager::CollectMonthCardReward(); };
    const Case cases[] = {
        {"no card", check, "/game/readvip", {200, R"({"code":4001})"}, {"check"}, true, ""},
        {"a read refused",
         check,
         "/game/readvip",
         {200, R"({"code":9,"msg":"busy"})"},
         {"check"},
         false,
         "CheckMonthCardIEnumerator---code---9-----message-----busy"},
        {"a read of garbage",
         check,
         "/game/readvip",
         {200, "<html>"},
         {"check"},
         false,
         "CheckMonthCardIEnumerator exception: "},
        {"a read without code",
         check,
         "/game/readvip",
         {200, R"({"data":{"lastday":3}})"},
         {"check"},
         false,
         "CheckMonthCardIEnumerator exception: "},
        {"a read with code 0 and no data",
         check,
         "/game/readvip",
         {200, R"({"code":0})"},
         {"check"},
         false,
         "CheckMonthCardIEnumerator exception: "},
        {"a report refused",
         buy,
         "/game/buyvip",
         {200, R"({"code":1})"},
         {"buy"},
         false,
         "BuyMonthCardIEnumerator---code---1"},
        {"a report on a server error",
         buy,
         "/game/buyvip",
         {500, "down"},
         {"buy"},
         false,
         "www error BuyMonthCardIEnumerator: "},
        {"a status refused",
         status,
         "/game/readfree",
         {200, R"({"code":2})"},
         {"status"},
         false,
         "CheckCollectMonthCardRewardIEnumerator---code---2"},
        {"a status with code 0 and no data",
         status,
         "/game/readfree",
         {200, R"({"code":0})"},
         {"status"},
         false,
         "CheckCollectMonthCardRewardIEnumerator exception: "},
        {"today not taken yet",
         status,
         "/game/readfree",
         {200, R"({"code":0,"data":{"free":0}})"},
         {"status"},
         true,
         ""},
        {"the reward taken", take, "/game/updatefree", {200, R"({"code":0})"}, {"taken"}, true, ""},
        {"the reward refused",
         take,
         "/game/updatefree",
         {200, R"({"code":5})"},
         {"not taken"},
         false,
         "CollectMonthCardRewardIEnumerator---code---5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        logs.clear();
        MonthCardManager& m = MonthCardManager::Instance();
        m.HasBoughtVip(true);
        m.NeedToCallBuyVipApi(true);
        m.IsNetworkNormal = !c.networkNormal;
        stub.route(c.path, c.reply);
        c.call();
        ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
        pumpFor(5);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(m.IsNetworkNormal, c.networkNormal);
        if (*c.logged) {
            EXPECT_TRUE(logs.contains(c.logged)) << c.logged;
        }
        EXPECT_TRUE(m.NeedToCallBuyVipApi()) << "no failed report clears the pending flag";
    }
    // "no card" cleared the card and asked the SDK about a WeChat purchase, once.
    MonthCardManager::Instance().HasBoughtVip(true);
    stub.route("/game/readvip", Reply{200, R"({"code":4001})"});
    heard.clear();
    SocialManager::CheckMonthCard();
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    EXPECT_FALSE(MonthCardManager::Instance().HasBoughtVip());
}

TEST_F(MonthCardCalls, ASilentServerEndsTheCallAfterTwentyPolls) {
    stub.route("/game/readvip",
               Reply{200, R"({"code":0})", "text/plain", std::chrono::milliseconds(0), true});
    SocialManager::CheckMonthCard();
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/game/readvip") == 1; }));
    // Nineteen seconds on: still waiting.
    for (int i = 0; i < 19 * 4; ++i) {
        clock.advance(0.25);
        engine.runFrame(0.25);
    }
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }, 0.25));
    EXPECT_EQ(heard, std::vector<std::string>{"check"});
    EXPECT_TRUE(logs.contains("CheckMonthCardIEnumerator timeout"));
    EXPECT_TRUE(logs.contains("CheckMonthCardIEnumerator exception: ")) << "judged as it stands: no reply";
    EXPECT_FALSE(logs.contains("www error CheckMonthCardIEnumerator"));
    EXPECT_FALSE(MonthCardManager::Instance().IsNetworkNormal);
    stub.release();
}

TEST_F(MonthCardCalls, ThePurchaseGrantsTheCurrentCardOnceAndRefusesACardWithoutProduct) {
    stub.route("/game/buyvip", Reply{200, R"({"code":1})"});
    phoneStore();
    MonthCardManager& m = MonthCardManager::Instance();
    m.setCurrentData(2);
    EXPECT_FALSE(m.Purchase("test")) << "the carrier card has no product";
    EXPECT_FALSE(InAppManager::Instance().pending().has_value());
    m.setCurrentData(1);
    ASSERT_TRUE(m.Purchase("test"));
    const std::string product(InAppData::inAppTier17_2);
    send("onPurchaseProductSuccess", product);
    send("onPurchaseProductSuccess", product);
    EXPECT_EQ(keys(), 25);
    EXPECT_TRUE(m.HasBoughtVip());
    EXPECT_EQ(m.RemainingDays(), 30);
    EXPECT_TRUE(m.NeedToCallBuyVipApi());
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"buy"});
    EXPECT_EQ(stub.requestCount("/game/buyvip"), 1u);
    EXPECT_TRUE(m.NeedToCallBuyVipApi()) << "refused: sent again at the next start";
    // The days: 0 keeps the card, below 0 ends it.
    m.RemainingDays(0);
    EXPECT_TRUE(m.HasBoughtVip());
    m.RemainingDays(-1);
    EXPECT_FALSE(m.HasBoughtVip());
}

// The SDK's answer that the card was bought through WeChat: one grant however often the server's "no
// card" asked and however often the answer comes; a profile save that fails leaves the card ungranted
// on disk, so the next start's answer grants it.
TEST_F(MonthCardCalls, TheWechatAnswerGrantsOnceAndAFailedSaveLeavesNothingGranted) {
    stub.route("/game/buyvip", Reply{200, R"({"code":1})"});
    MonthCardManager& m = MonthCardManager::Instance();
    // The profile in a folder of its own, beside the preferences.
    const std::filesystem::path saves = save() / "profile";
    std::filesystem::create_directories(saves);
    ProfileServices::SetFolders(saves, save());
    for (const bool saveFails : {false, true}) {
        SCOPED_TRACE(saveFails);
        // a player who never had the card
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        m.HasBoughtVip(false);
        m.NeedToCallBuyVipApi(false);
        PlayerInfo::Instance().amountOfKeys(0);
        PlayerInfo::Instance().Save();
        eng::Prefs::save();
        m.SelfBuyMonthCard();
        m.SelfBuyMonthCard();  // a second "no card" before the answer
        if (saveFails) {
            std::filesystem::rename(saves, saves.string() + ".away");
            std::ofstream(saves) << "a file where the saves go";
        }
        CorvalaSDKController::QueryWechatMonthCardEvent.invoke();
        CorvalaSDKController::QueryWechatMonthCardEvent.invoke();  // repeated
        EXPECT_EQ(keys(), 25) << "granted once in this run";
        if (saveFails) {
            std::filesystem::remove(saves);
            std::filesystem::rename(saves.string() + ".away", saves);
        }
        // A restart: both stores as the disk holds them.
        eng::Prefs::reload();
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        EXPECT_EQ(keys(), saveFails ? 0 : 25);
        EXPECT_EQ(m.HasBoughtVip(), !saveFails) << "the card is owned on disk only with its keys";
        EXPECT_EQ(m.NeedToCallBuyVipApi(), !saveFails);
        if (!saveFails) {
            EXPECT_EQ(m.RemainingDays(), 30);
        }
    }
    // After the failed save, the next start's answer grants the card.
    m.SelfBuyMonthCard();
    CorvalaSDKController::QueryWechatMonthCardEvent.invoke();
    eng::Prefs::reload();
    PlayerInfo::Reset();
    PlayerInfo::Instance().Init();
    EXPECT_EQ(keys(), 25);
    EXPECT_TRUE(m.HasBoughtVip());
    pumpFor(20);
}

// A WeChat card whose save failed is not reported, though the server would take the report: a server
// that knew the card would leave the next start without its keys. The next start's answer pays it once
// and reports it then.
TEST_F(MonthCardCalls, AWechatCardIsReportedOnlyOnceItsKeysAreSaved) {
    stub.route("/game/buyvip", Reply{200, R"({"code":0})"});
    stub.route("/game/readvip", Reply{200, R"({"code":0})"});
    MonthCardManager& m = MonthCardManager::Instance();
    const std::filesystem::path saves = savedPlayerWithoutKeys();
    m.SelfBuyMonthCard();
    std::filesystem::rename(saves, saves.string() + ".away");
    std::ofstream(saves) << "a file where the saves go";
    CorvalaSDKController::QueryWechatMonthCardEvent.invoke();
    pumpFor(20);
    EXPECT_EQ(stub.requestCount("/game/buyvip"), 0u) << "nothing reported without the keys on disk";
    std::filesystem::remove(saves);
    std::filesystem::rename(saves.string() + ".away", saves);
    // The next start: the server knows no card, WeChat answers again.
    restart();
    ASSERT_EQ(keys(), 0);
    ASSERT_FALSE(m.HasBoughtVip());
    m.SelfBuyMonthCard();
    CorvalaSDKController::QueryWechatMonthCardEvent.invoke();
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/game/buyvip") == 1; }));
    restart();
    EXPECT_EQ(keys(), 25);
    EXPECT_TRUE(m.HasBoughtVip());
    pumpFor(20);
}

// A stop after the WeChat card's keys were saved and before the preference store's card state was: the
// server never heard of the card, so the next start asks WeChat again, and the card is owned again
// without its keys a second time.
TEST_F(MonthCardCalls, AWechatCardIsPaidOnceWhenTheRunStopsBeforeItsStateIsSaved) {
    stub.route("/game/buyvip", Reply{500, "down"});  // the report never reached the server
    stub.route("/game/readvip", Reply{200, R"({"code":4001})"});
    MonthCardManager& m = MonthCardManager::Instance();
    savedPlayerWithoutKeys();
    const std::filesystem::path blocked = eng::Prefs::filePath() + ".tmp";
    std::filesystem::create_directories(blocked);  // the preference store's save ends with the run
    m.SelfBuyMonthCard();
    CorvalaSDKController::QueryWechatMonthCardEvent.invoke();
    pumpFor(20);
    std::filesystem::remove(blocked);
    // The next start: the server knows no card, WeChat answers again.
    restart();
    ASSERT_EQ(keys(), 25);
    ASSERT_FALSE(m.HasBoughtVip());
    stub.route("/game/buyvip", Reply{200, R"({"code":0})"});
    m.SelfBuyMonthCard();
    CorvalaSDKController::QueryWechatMonthCardEvent.invoke();
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/game/buyvip") >= 1; }));
    restart();
    EXPECT_EQ(keys(), 25) << "the card's keys once";
    EXPECT_TRUE(m.HasBoughtVip());
    EXPECT_EQ(m.RemainingDays(), MonthCardManager::CONTINUE_DAYS);
    pumpFor(20);
}

// A failed profile save of the WeChat card, then the run goes on: a preference save (any popup's show)
// or a later profile save that works, and no preference save before the stop. After the restart the card
// is paid once, whichever store was written last.
TEST_F(MonthCardCalls, AWechatCardWhoseSaveFailedIsPaidOnceWhicheverStoreIsWrittenAfterIt) {
    stub.route("/game/buyvip", Reply{200, R"({"code":0})"});
    stub.route("/game/readvip", Reply{200, R"({"code":4001})"});
    MonthCardManager& m = MonthCardManager::Instance();
    for (const bool profileSavedLater : {false, true}) {
        SCOPED_TRACE(profileSavedLater);
        // a player who never had the card
        std::filesystem::remove_all(save() / "profile");
        std::filesystem::create_directories(save() / "profile");
        ProfileServices::SetFolders(save() / "profile", save());
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        m.HasBoughtVip(false);
        m.NeedToCallBuyVipApi(false);
        const std::filesystem::path saves = savedPlayerWithoutKeys();
        m.SelfBuyMonthCard();
        std::filesystem::rename(saves, saves.string() + ".away");
        std::ofstream(saves) << "a file where the saves go";
        CorvalaSDKController::QueryWechatMonthCardEvent.invoke();
        std::filesystem::remove(saves);
        std::filesystem::rename(saves.string() + ".away", saves);
        if (profileSavedLater) {
            PlayerInfo::Instance().SetDirty();
            PlayerInfo::Instance().Save();
        } else {
            eng::Prefs::save();
        }
        restart();
        EXPECT_EQ(keys(), profileSavedLater ? 25 : 0);
        EXPECT_FALSE(m.HasBoughtVip()) << "the card is not owned without its keys on disk";
        // The next start: the server knows no card, WeChat answers again.
        const std::size_t reports = stub.requestCount("/game/buyvip");
        m.SelfBuyMonthCard();
        CorvalaSDKController::QueryWechatMonthCardEvent.invoke();
        ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/game/buyvip") > reports; }));
        restart();
        EXPECT_EQ(keys(), 25) << "the card's keys once";
        EXPECT_TRUE(m.HasBoughtVip());
        pumpFor(20);
    }
}
