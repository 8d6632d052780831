// The free mystery boxes of the diamond VIP card against the loopback VIP server: each ask is a claim
// saved before it is sent; the server's own answer grants, voids or leaves it to the card's count, and a
// box the server took is granted once even when the game stops before or after the grant's save.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "data/store/FileUtil.h"
#include "engine/core/World.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MissionsManager.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/store/BuyButtonIngame.h"
#include "shop/store/VipBoxClaims.h"
#include "shop/vip/VipFixture.h"
#include "ui/celebration/RewardManager.h"

namespace {

using Reply = testkit::HttpStub::Reply;

class FreeVipBoxes : public VipFixture {
  protected:
    void SetUp() override {
        VipFixture::SetUp();
        RewardManager::ResetForTests();
        BuyButtonIngame::isBuying_ = false;
        // The server's card: what is left of today's free boxes, taken by each spend it accepts.
        stub.route("/vip/read", [this](const testkit::HttpStub::Request&) {
            return Reply{200,
                         R"({"code":0,"data":{")" + std::to_string(VIPManager::Instance().Diamond().VIPType) +
                             R"(":{"freeGoods":{"104":)" + std::to_string(left.load()) +
                             R"(},"lastday":12}}})",
                         "application/json"};
        });
        holdCard(2);
    }
    void TearDown() override {
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        stub.release();
        pumpUntil([] { return !BuyButtonIngame::isBuying_; });
        BuyButtonIngame::isBuying_ = false;
        RewardManager::ResetForTests();
        VipFixture::TearDown();
    }
    void holdCard(int boxes) {
        left = boxes;
        VIP& card = VIPManager::Instance().Diamond();
        card.HasBought(true);
        card.RemainingDays(12);
        card.RewardData.FreeMysteryboxTimes = boxes;
    }
    // The server's answer to a spend; `takes` whether it takes the box whatever it answers.
    void answer(const Reply& reply, bool takes) {
        stub.route("/vip/update", [this, reply, takes](const testkit::HttpStub::Request& r) {
            if (takes && r.field("goodsId") == "104") --left;
            return reply;
        });
    }
    void click() {
        BuyButtonIngame& b = engine.world().create("buy").add<BuyButtonIngame>();
        b.initBuyButton(PowerupType::mysterybox);
        b.OnClick();
    }
    bool settled() {
        return pumpUntil([] { return !BuyButtonIngame::isBuying_ && VipBoxClaims::Pending().empty(); });
    }
    static std::size_t boxes() { return PlayerInfo::Instance()._pendingRewards.size(); }
    // The game stops and starts again on the files it left.
    static void restart() {
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        PlayerInfo::Instance().Init();
        PlayerInfo::Instance().corvalaUserId("u7");
    }
    std::atomic<int> left{2};
};

}  // namespace

TEST_F(FreeVipBoxes, EachAnswerGrantsTheBoxOnlyWhenTheServerTookIt) {
    struct Case {
        const char* what;
        Reply reply;
        bool takes;
        std::size_t granted;
    };
    const Case cases[] = {
        {"taken", {200, R"({"code":0})", "application/json"}, true, 1},
        {"refused", {200, R"({"code":3})", "application/json"}, false, 0},
        {"garbage after the server took it: the card's count tells", {200, "<html>"}, true, 1},
        {"garbage, nothing taken", {200, "<html>"}, false, 0},
        {"an error status after the server took it", {502, ""}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        holdCard(2);
        const std::size_t before = boxes();
        const std::size_t asked = stub.requestCount("/vip/update");
        answer(c.reply, c.takes);
        click();
        click();  // a second tap while the first waits asks nothing
        ASSERT_TRUE(settled());
        EXPECT_EQ(stub.requestCount("/vip/update"), asked + 1);
        EXPECT_EQ(boxes(), before + c.granted);
        // Granted means saved: a restart keeps it, and grants nothing more.
        restart();
        BuyButtonIngame::SettleSavedFreeBoxes();
        ASSERT_TRUE(settled());
        EXPECT_EQ(boxes(), before + c.granted);
    }
}

TEST_F(FreeVipBoxes, ABoxTheServerTookBeforeAStopIsGrantedOnceAtTheNextStart) {
    using Tovrik::Common::FileUtil;
    answer({200, R"({"code":0})", "application/json"}, true);
    // Where the process ends: at the profile's save with the box, or after it and before the claim is
    // settled.
    for (const bool afterTheGrant : {false, true}) {
        SCOPED_TRACE(afterTheGrant ? "stopped after the grant's save" : "stopped before the grant's save");
        restart();
        holdCard(2);
        std::atomic<bool> profileSaved = false, dead = false, asked = false;
        FileUtil::SetWriteHook([&](FileUtil::WriteStep step, const std::string& target) {
            const bool claims = target.find("vipboxclaims") != std::string::npos;
            const bool profile = target.find("playerdata") != std::string::npos;
            if (claims && !asked) return;  // the claim itself is saved before the ask
            if (!afterTheGrant && profile) dead = true;
            if (afterTheGrant && claims && profileSaved) dead = true;
            if (dead && (claims || profile)) throw std::runtime_error("the process ended here");
            if (profile && step == FileUtil::WriteStep::Rename) profileSaved = true;
        });
        click();
        asked = true;
        ASSERT_TRUE(pumpUntil([] { return !BuyButtonIngame::isBuying_; }));
        ASSERT_TRUE(dead);
        restart();
        EXPECT_EQ(boxes(), afterTheGrant ? 1u : 0u);
        ASSERT_EQ(VipBoxClaims::Pending().size(), 1u) << "the claim outlived the stop";
        BuyButtonIngame::SettleSavedFreeBoxes();
        ASSERT_TRUE(settled());
        EXPECT_EQ(boxes(), 1u);
        restart();
        BuyButtonIngame::SettleSavedFreeBoxes();
        ASSERT_TRUE(settled());
        EXPECT_EQ(boxes(), 1u) << "granted once";
        PlayerInfo::Instance()._pendingRewards.clear();
        PlayerInfo::Instance().SetDirty();
        PlayerInfo::Instance().SaveIfDirty();
    }
}

TEST_F(FreeVipBoxes, AnAskThatNeverReachedTheServerIsVoidAndASecondAskWaitsForIt) {
    // A claim saved before a stop that came before the ask went out: the card still has its boxes.
    ASSERT_TRUE(VipBoxClaims::Record(PowerupType::mysterybox, 2, 2));
    stub.route("/vip/read", Reply{502, ""});
    answer({200, R"({"code":0})", "application/json"}, true);
    click();
    ASSERT_TRUE(pumpUntil([] { return !BuyButtonIngame::isBuying_; }));
    EXPECT_EQ(stub.requestCount("/vip/update"), 0u) << "no new ask while the old one is unsettled";
    EXPECT_EQ(VipBoxClaims::Pending().size(), 1u);
    EXPECT_EQ(boxes(), 0u);
    // The status reads again: the old claim is void, and the new ask takes and grants one box.
    stub.route("/vip/read", [this](const testkit::HttpStub::Request&) {
        return Reply{200,
                     R"({"code":0,"data":{")" + std::to_string(VIPManager::Instance().Diamond().VIPType) +
                         R"(":{"freeGoods":{"104":)" + std::to_string(left.load()) + R"(},"lastday":12}}})",
                     "application/json"};
    });
    click();
    ASSERT_TRUE(settled());
    EXPECT_EQ(stub.requestCount("/vip/update"), 1u);
    EXPECT_EQ(boxes(), 1u);
}

// The box the server took is the row's purchase of a box: revealed, no video offer left waiting behind
// it, and one shop mission step.
TEST_F(FreeVipBoxes, ATakenBoxEndsAsTheRowsOwnPurchaseOfABox) {
    answer({200, R"({"code":0})", "application/json"}, true);
    MissionsManager::Clear();
    VelmorAdManager::VideoFrom = VideoRequestFrom::Box;
    click();
    ASSERT_TRUE(settled());
    EXPECT_EQ(boxes(), 1u);
    EXPECT_EQ(VelmorAdManager::VideoFrom, VideoRequestFrom::None);
    EXPECT_EQ(MissionsManager::Total(MissionTarget::BuyInShop), 1);
    MissionsManager::StopRecording();
}
