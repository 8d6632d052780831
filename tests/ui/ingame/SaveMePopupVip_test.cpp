// The VIP free revive asks the game server to spend the card's revive and confirms it with a status
// read, against the loopback game server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ReviveFixture.h"
#include "data/store/Globals.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "ui/framework/Strings.h"

using testkit::HttpStub;

namespace {

// Gives each test a signed-in player whose diamond card has one free revive left, the state in
// which the offer chooses its VIP variant.
class VipReviveTest : public ReviveTest {
  protected:
    // The base set-up resets the VIP manager, so the card has to be handed out after it.
    void SetUp() override {
        ReviveTest::SetUp();
        PlayerInfo::Instance().corvalaUserId("u7");
        VIPManager::Instance().Diamond().HasBought(true);
        VIPManager::Instance().Diamond().RewardData.FreeReviveTimes = 1;
    }
    // The override is static and may still hold the address of a stub that ended with its test, so
    // it goes back to the no-server value.
    void TearDown() override {
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        ReviveTest::TearDown();
    }
    // Short frames while the reply travels; false when the condition never held.
    bool pumpUntil(const std::function<bool()>& done) {
        // At most 3000 rounds of 0.5 ms: at least 1.5 s of real time for the network, but only 1.5
        // s on the engine's clock, too little for the offer's countdown to run out and decline.
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            engine->runFrame(0.0005);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // Looks once more, since the last frame may have brought the reply.
        return done();
    }
    static int banners() {
        return UIScreenController::CountWaitingSlideIns(
            UIScreenController::SlideInType::ErrorMessageRestoreData,
            Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"), Strings::Get("TOPRUN_OFFLINE_BUTTON_TEXT_TRY"));
    }
};

}  // namespace

TEST_F(VipReviveTest, TheServersAnswerDecidesTheRevive) {
    struct Case {
        const char* what;
        HttpStub::Reply update;
        HttpStub::Reply read;
        bool revived;
        bool cardHeldAfter;
    };
    // The status of a held card of type 2 whose goods 102, the revive the request asks for, is
    // down to 0.
    const std::string held = R"({"code":0,"data":{"2":{"freeGoods":{"101":1,"102":0},"lastday":20}}})";
    const std::vector<Case> cases = {
        {"accepted and confirmed", {200, R"({"code":0})"}, {200, held}, true, true},
        {"refused", {200, R"({"code":-1})"}, {200, held}, false, true},
        {"accepted, but the server knows no card",
         {200, R"({"code":0})"},
         {200, R"({"code":500})"},
         false,
         false},
        {"server error", {500, "oops"}, {200, held}, false, true},
        {"unreadable status", {200, R"({"code":0})"}, {200, R"({"code":0,"data":{"2":{}}})"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This also resets the VIP manager, so the card and its revive are given again for each
        // case.
        ResetRevive();
        VIPManager::Instance().Diamond().HasBought(true);
        VIPManager::Instance().Diamond().RewardData.FreeReviveTimes = 1;
        UIScreenController::RemoveAllPopup();
        frames(2);
        HttpStub stub;
        Globals::BaseUrlOverride = stub.url();
        stub.route("/vip/update", c.update);
        stub.route("/vip/read", c.read);
        SaveMePopup& popup = open();
        // Held banners stay in the queue from case to case, so only the difference belongs to this
        // one.
        const int bannersBefore = banners();
        ASSERT_EQ(popup.variant(), SaveMePopup::Variant::VIPFreeRevive);
        popup.OnClickButtonVIPFreeRevive();
        popup.OnClickButtonVIPFreeRevive();  // a second press while the request runs sends nothing
        // The press shuts the button and the end of the request opens it again, on success and
        // failure alike, which makes the flag a sign that the answer was handled.
        EXPECT_TRUE(pumpUntil([&] { return popup.canClickButtonVIPFreeRevive; }));
        EXPECT_EQ(stub.requestCount("/vip/update"), 1u);
        const auto requests = stub.requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].field("type"), "2");
        EXPECT_EQ(requests[0].field("goodsId"), "102");
        EXPECT_EQ(revives(), c.revived ? 1 : 0);
        EXPECT_EQ(showing(), !c.revived);
        EXPECT_EQ(banners() - bannersBefore, c.revived ? 0 : 1);
        EXPECT_EQ(VIPManager::Instance().Diamond().HasBought(), c.cardHeldAfter);
        if (c.revived) {
            EXPECT_EQ(VIPManager::Instance().Diamond().RewardData.FreeReviveTimes, 0);
        }
    }
}

TEST_F(VipReviveTest, AServerThatIsDownKeepsTheOfferOpen) {
    Globals::BaseUrlOverride = "http://127.0.0.1:1";
    SaveMePopup& popup = open();
    popup.OnClickButtonVIPFreeRevive();
    EXPECT_TRUE(pumpUntil([&] { return popup.canClickButtonVIPFreeRevive; }));
    EXPECT_EQ(revives(), 0);
    EXPECT_TRUE(showing());
    EXPECT_EQ(banners(), 1);
    // The card owner may press again.
    popup.OnClickButtonVIPFreeRevive();
    // A shut button shows that the second press was taken and a new request is under way.
    EXPECT_FALSE(popup.canClickButtonVIPFreeRevive);
}
