// The holiday features against the simulated platform: the gift bag's page, award and report answered
// (and answered again) through the receiver, the 3D-print success arriving after the popup's order,
// and the redeem page's close clearing the redeem mark.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../online/platform/PlatformFixture.h"
#include "events/holiday/Print3D.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "events/holiday/ViravevBagButtons.h"
#include "events/holiday/ViravevGiftManager.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "shop/iap/InAppManager.h"

namespace {

class PlatformAnswersTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        receiver();
        sdk = &phone();
        awards = CorvalaSDKController::onGetAwardsSuccessEvent.subscribeScoped(&Corvala::giveViravevAwards);
        PlayerInfo::Instance().dontSaveData = true;
    }
    void TearDown() override {
        awards.reset();
        print3DManager::Instance().ResetForTests();
        InAppManager::ResetForTests();
        PlatformFixture::TearDown();
    }
    void frames(int n = 3) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    native::Simulator* sdk = nullptr;
    eng::ScopedConnection awards;
};

TEST_F(PlatformAnswersTest, AGiftBagReplyThatDoesNotLoadLeavesNoEarlierPrizeBehind) {
    ViravevActivityBag& bag = ViravevGiftManager::Instance();
    bag.LoadData(nlohmann::json::parse(
        R"({"id":41,"prize_list":[{"game_prop_list":[{"pp_identity":0,"pp_num":70}]}]})"));
    ASSERT_TRUE(bag.isOn);
    for (const char* bad : {R"("result")", "[1]", "null"}) {
        bag.LoadData(nlohmann::json::parse(bad));
        EXPECT_FALSE(bag.isOn) << bad;
        EXPECT_TRUE(bag.ListViravevGiftItems.empty()) << bad;
    }
}

TEST_F(PlatformAnswersTest, TheGiftBagIsPaidOnceWhateverThePlatformRepeats) {
    ViravevGiftManager::Instance().LoadData(nlohmann::json::parse(
        R"({"id":41,"event_name":"礼包","prize_list":[{"game_prop_list":[{"pp_identity":0,"pp_num":70}]}]})"));
    // The page hands out the award twice; each report is accepted twice.
    sdk->on("showActivityView", [](const native::Call&) {
        for (int i = 0; i < 2; ++i)
            native::sendMessage(CorvalaSDKController::OBJECT_NAME, "onGetAwardsSuccess",
                                R"({"prizes":[{"pz_identity":"g7"}]})");
        return native::Value(native::Null{});
    });
    sdk->on("reportUserGameData", [](const native::Call&) {
        for (int i = 0; i < 2; ++i)
            native::sendMessage(CorvalaSDKController::OBJECT_NAME, "OnReportUserGameDataSucceeded", "{}");
        return native::Value(native::Null{});
    });
    auto& row = engine.world().create("Row").add<UIViravevGiftButton>();
    const int coins = PlayerInfo::Instance().amountOfCoins();
    row.OnClick();
    row.OnClick();  // one collection in flight: the second press only takes it over
    frames();
    ASSERT_EQ(sdk->callsOf("showActivityView").size(), 2u);
    EXPECT_EQ(std::get<int32_t>(sdk->callsOf("showActivityView")[0].args.at(0)), 41);
    EXPECT_EQ(sdk->callsOf("reportUserGameData").size(), 1u) << "one report for one award";
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 70);
    EXPECT_TRUE(PlayerInfo::Instance().Collect().HasCollectedViravevGiftToday());
    // The platform's failure answers end a collection and pay nothing.
    sdk->on("showActivityView", [](const native::Call&) {
        native::sendMessage(CorvalaSDKController::OBJECT_NAME, "OnCheckCollectAwardsFail", "");
        return native::Value(native::Null{});
    });
    row.OnClick();
    frames();
    EXPECT_EQ(ViravevBagButton::InFlight(), nullptr);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 70);
}

TEST_F(PlatformAnswersTest, ThePrintSuccessUnlocksTheOrderedCharacterASecondLater) {
    print3DManager& m = print3DManager::Instance();
    m.currentlyShowCharacter = Characters::CharacterType::tony;
    m.Order();
    m.currentlyShowCharacter = Characters::CharacterType::coco;
    send("OnPrint3dPurchaseSuccess", "model-1");
    send("OnPrint3dPurchaseSuccess", "model-1");
    PlayerInfoCollection& c = PlayerInfo::Instance().Collection();
    EXPECT_FALSE(c.IsCollectionComplete(Characters::CharacterType::tony)) << "not before the second";
    for (int i = 0; i < 90; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(c.IsCollectionComplete(Characters::CharacterType::tony));
    EXPECT_FALSE(c.IsCollectionComplete(Characters::CharacterType::coco));
}

TEST_F(PlatformAnswersTest, ClosingTheRedeemPageClearsItsMark) {
    sdk->returns("showRedeemView", native::Null{});
    InAppManager::Instance().ShowRedeemView();
    ASSERT_TRUE(RedemptionCodeBtn::Instance().useRedemptionCode);
    send("OnRedeemViewClosed");
    EXPECT_FALSE(RedemptionCodeBtn::Instance().useRedemptionCode);
}

}  // namespace
