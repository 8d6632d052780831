// The celebration's red-packet buttons on the real purchase road (the simulated platform answers): the
// paid award is bought once and paid once on its own order's delivery, a failure lets it be bought
// again, and the popup's remaining count and share rule.
#include "events/holiday/RedPacketPopup.h"

#include <gtest/gtest.h>

#include "../../online/platform/PlatformFixture.h"
#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/holiday/RedPacketManager.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/clock/ServerTimeManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "testkit/VideoAds.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/framework/widgets/Layout.h"

namespace {

// Pinned as the server's time, so expiry and the share day are counted from a fixed moment instead
// of the real clock.
constexpr long long kPopupNoon = 1767261600;  // 2026-01-01 10:00 UTC
const std::string kPacketProduct = "com.tovrik.velmorglidders.redPacket6";

// Builds a popup button row around one open paid packet. Presses go through the real in-app
// purchase manager to the simulated phone, and each test sends the platform's answer back itself,
// so the state between order and answer can be checked.
class RedPacketButtonsTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        InAppData::Build();
        sdk = &phone();
        // Both payment calls return nothing, so an order stays open until a test sends a success
        // or a failure.
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        // The clock is pinned before the packet is loaded and opened, so its running time starts
        // from a known moment.
        ServerTimeManager::pinnedForTests = kPopupNoon;
        RedPacketManager& m = RedPacketManager::instance();
        m.ResetForTests();
        GenericNetworkManager::NetworkResult r;
        // Both codes at zero mark a good reply; the list below is read only as part of one.
        r.resultCode = r.contentCode = 0;
        r.jsonData = MyJsonData::Parse(
            R"({"code":0,"data":{"list":{"freeOpenNum":1,"payGetNum":2,"exitsTime":600,"freePack":[],)"
            R"("payPack":[{"rewardId":"key#7","productId":")" +
            kPacketProduct + R"(","weight":1,"price":"6,12"}]}}})");
        m.OnRequestRedPacket(r);
        // With one free packet (freeOpenNum 1), index 0 is the free one and index 1 the first of
        // the two paid ones, so the packet opened next is the key#7 product.
        PlayerInfo::Instance().Prizes().RedPacketIndex(1);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with helper
        // still null.
        ASSERT_TRUE(m.OpenRedPacket());
        eng::Node& root = engine.world().create("RedPacketButtons");
        helper = &root.add<RedPacketCelebrationButtonHelper>();
        auto& row = engine.world().create("Layout", &root).add<UI::Generic::Layout::HorizontalLayout>();
        // Two buttons 100 wide with a padding of 20 sit 120 apart, which is where -60 and 60 come
        // from.
        row.padding = 20;
        helper->m_layout = &row;
        helper->m_freeButton = &Button("Free", -60);
        helper->m_buyButton = &Button("Buy", 60);
        helper->m_priceLabel = &engine.world().create("Price", helper->m_buyButton).add<ui::Label>();
        helper->m_originalPriceLabel = &engine.world().create("Was", helper->m_buyButton).add<ui::Label>();
    }
    // The manager, the pinned time and the settings are static and outlive the fixture, so they
    // are put back before the platform goes down; otherwise the next test would start with this
    // one's packet and clock.
    void TearDown() override {
        RedPacketManager::instance().ResetForTests();
        ServerTimeManager::pinnedForTests.reset();
        InAppManager::ResetForTests();
        OnlineSettings::SetForTests({});
        PlatformFixture::TearDown();
    }
    // A button 100 wide in the row, at x.
    eng::Node& Button(const char* name, float x) {
        eng::Node& b = engine.world().create(name, &helper->m_layout->node());
        b.add<ui::Sprite>().setSize(100, 40);
        b.xform().setLocalPosition({x, 0, 0});
        return b;
    }
    // Position in the row's own space, where 0 is the middle.
    float X(const eng::Node* n) const { return n->xform().localPosition().x; }
    int Keys() const { return PlayerInfo::Instance().amountOfKeys(); }
    // Counts the purchase calls the phone has received since the test began, so a retry adds to
    // the earlier call.
    int Payments() const { return static_cast<int>(sdk->callsOf("PurchaseProduct").size()); }
    native::Simulator* sdk = nullptr;
    RedPacketCelebrationButtonHelper* helper = nullptr;
};

// Follows one order from the press to a repeated answer. The packet must outlive its own time
// while the order is open, and the index, the keys and the row may change only once.
TEST_F(RedPacketButtonsTest, ThePaidAwardIsBoughtOnceAndPaidOnItsOwnDelivery) {
    CelebrationReward reward;
    reward.isRedPacketAward = true;
    // The reward only marks the popup as a red-packet one; which button shows depends on the open
    // packet, here a paid one.
    helper->ShowButtons(nullptr, reward);
    EXPECT_FALSE(helper->m_freeButton->isActiveSelf());
    EXPECT_TRUE(helper->m_buyButton->isActiveSelf());
    EXPECT_TRUE(helper->m_originalPriceLabel->node().isActiveSelf()) << "a list price of 12 shows";
    EXPECT_FLOAT_EQ(X(helper->m_buyButton), 0) << "the row closes up around the one button it shows";
    // Read before the press, so the check below measures only what the delivery adds.
    const int keys = Keys();
    helper->OnClickBuyButton();
    helper->OnClickBuyButton();  // a second press while the order runs buys nothing more
    EXPECT_EQ(Payments(), 1);
    // The open order's id ties the answer to this packet; a second press finds it set and starts
    // no new payment.
    ASSERT_FALSE(helper->orderId().empty());
    // Its time runs out while the platform takes the payment: the packet waits for the answer.
    ServerTimeManager::pinnedForTests = kPopupNoon + 3600;
    // An hour has passed against an exitsTime of 600, so without the open order this call would
    // move on to the next packet and the paid award would have nothing left to land on.
    RedPacketManager::instance().CheckGotoNextAward();
    EXPECT_TRUE(PlayerInfo::Instance().Prizes().RedPacketHasOpen());
    send("onPurchaseProductSuccess", kPacketProduct);
    // The first success closes the order, so this one finds nothing to pay: the keys rise by 7,
    // not 14, and the index goes from 1 to 2, not 3.
    send("onPurchaseProductSuccess", kPacketProduct);
    EXPECT_EQ(Keys(), keys + 7) << "the award once, never again by a repeated answer";
    EXPECT_EQ(PlayerInfo::Instance().Prizes().RedPacketIndex(), 2);
    EXPECT_FALSE(helper->m_layout->node().isActiveSelf());
    EXPECT_TRUE(helper->orderId().empty());
}

// A failure must clear the order id but leave the packet open. If the id stayed, the next press
// would be taken for a repeated one and the packet could not be bought.
TEST_F(RedPacketButtonsTest, AFailedPurchaseCanBeTriedAgain) {
    helper->OnClickBuyButton();
    ASSERT_EQ(Payments(), 1);
    send("onPurchaseProductFail", kPacketProduct);
    EXPECT_TRUE(helper->orderId().empty());
    EXPECT_TRUE(PlayerInfo::Instance().Prizes().RedPacketHasOpen());
    helper->OnClickBuyButton();
    // The total includes the failed call, so 2 means the second press really reached the platform.
    EXPECT_EQ(Payments(), 2);
}

TEST_F(RedPacketButtonsTest, TheDaysFirstPacketsAskForAVideoAsTheSettingsSay) {
    testkit::OfferVideos({Corvala::videoAd_19});
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    RedPacketManager& m = RedPacketManager::instance();
    // Replaces the counts loaded in SetUp (1 free, 2 paid) so that both kinds have a packet inside
    // and one outside the video limit.
    m.FreeAwardCount = 2;
    m.PayAwardCount = 3;
    // Each limit counts within its own kind: index 2 is paid packet 2 - 2 = 0, below the limit of
    // 1, so it asks; index 3 is paid packet 1 and does not.
    OnlineSettings::SetForTests({{"RedPackageFreeVideoTimes", "1"}, {"RedPackagePayVideoTimes", "1"}});
    eng::Node& root = engine.world().create("RedPacketPopup");
    const RedPacketPopup& popup = root.add<RedPacketPopup>();
    // index: free 0 asks, free 1 not, paid 2 asks, paid 3 not
    const bool expected[] = {true, false, true, false};
    for (int index = 0; index < 4; ++index) {
        PlayerInfo::Instance().Prizes().RedPacketIndex(index);
        EXPECT_EQ(popup.CanShowVideo(), expected[index]) << index;
    }
    testkit::NoVideos();
    // Index 0 asked for a video above, so only the missing video can turn the answer to false.
    PlayerInfo::Instance().Prizes().RedPacketIndex(0);
    EXPECT_FALSE(popup.CanShowVideo()) << "no video ready";
}

// Runs without the fixture, so it resets the manager, the profile and the clock itself, before and
// after. It uses no fatal checks, so the clean-up at the end is reached even when an expectation
// fails.
TEST(RedPacketPopupTexts, TheRemainingCountAndTheDailyShare) {
    const ShippedStringsIn chinese("chinese");
    RedPacketManager& m = RedPacketManager::instance();
    m.ResetForTests();
    PlayerInfo::Reset();
    // Keeps the changes to this throwaway profile out of the saved one.
    PlayerInfo::Instance().dontSaveData = true;
    m.FreeAwardCount = 2;
    m.PayAwardCount = 3;
    // The index counts the packets already passed: 2 free + 3 paid - 4 leaves the 1 in the text.
    PlayerInfo::Instance().Prizes().RedPacketIndex(4);
    EXPECT_EQ(RedPacketPopup::RemainText(), "今日剩 1 个");
    OnlineSettings::SetForTests({{"RedPacketShareEnable", "true"}});
    ServerTimeManager::pinnedForTests = kPopupNoon;
    // One hour before the pinned time, 09:00 UTC, which is still the same day.
    PlayerInfo::Instance().Prizes().RedPacketShareTime(static_cast<int>(kPopupNoon - 3600));
    EXPECT_FALSE(RedPacketPopup::CanShare()) << "shared today already";
    ServerTimeManager::pinnedForTests = kPopupNoon + 14 * 3600;  // 00:00 UTC
    EXPECT_TRUE(RedPacketPopup::CanShare());
    // The clock still stands on the new day, so sharing would be allowed but for the missing
    // setting.
    OnlineSettings::SetForTests({});
    EXPECT_FALSE(RedPacketPopup::CanShare()) << "the switch is off";
    ServerTimeManager::pinnedForTests.reset();
    m.ResetForTests();
    PlayerInfo::Reset();
}

}  // namespace
