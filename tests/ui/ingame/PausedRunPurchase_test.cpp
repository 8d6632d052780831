// A purchase started from a paused run that fails: the double-tap coin pack bought for a board ends
// back in the run, through the HUD's countdown, and only that purchase does. The shop opened from the
// pause screen leaves the run paused when it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ReviveFixture.h"
#include "engine/platform/Input.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"
#include "shop/iap/InAppData.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/IngameScreen.h"

namespace {

// The revive fixture's HUD with a run controller under it, and the simulated phone's store.
class PausedRunPurchase : public ReviveTest {
  protected:
    void SetUp() override {
        ReviveTest::SetUp();
        PvpBehaviour::Time::reset();
        engine->world().create("PvpDirector").add<PvpDirector>();
        game = &RunScene::AddController(engine->world().create("Game"), 42);
        frames(2);
        phone();
    }
    Game* game = nullptr;
};

}  // namespace

TEST_F(PausedRunPurchase, AFailedBoardCoinPurchaseReturnsToThePausedRunAndNoOtherFailureDoes) {
    const std::string coins(InAppData::inAppTier2);
    const std::string keys = "com.tovrik.velmorglidders.keystier42";
    struct Case {
        const char* what;
        std::string product;
        bool paused;
        bool boardCoins;  // the run waits for the board's coin pack
        const char* top;  // the screen on top when the failure comes
        bool backInTheRun;
    };
    const Case cases[] = {
        {"the paused run's coin pack", coins, true, true, "IngameUI", true},
        {"a run that is not paused", coins, false, true, "IngameUI", false},
        {"a purchase nothing in the run waits for", keys, true, false, "IngameUI", false},
        {"the pause screen over the run", coins, true, true, "PauseUI", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIScreenController::PushScreen("IngameUI");
        frames(2);
        IngameScreen* hud = IngameScreen::Current();
        ASSERT_NE(hud, nullptr);
        int boardsBought = 0;
        eng::ScopedConnection waits;
        if (c.boardCoins)
            waits = InAppManager::buyBoardCooin3000SuccessfullyEventHandle.subscribeScoped(
                [&](const PurchaseOrder&) { ++boardsBought; });
        game->TriggerPause(c.paused);
        if (std::string(c.top) != "IngameUI") UIScreenController::PushScreen(c.top);
        frames(2);
        ASSERT_FALSE(hud->countingDown());
        InAppManager::Instance().BuyInApp(c.product, "", 0.0f, false);
        frames(2);
        ASSERT_TRUE(InAppManager::Instance().pending().has_value());
        platformSays("onPurchaseProductFail", c.product);
        EXPECT_EQ(UIScreenController::GetTopScreenName(), c.top);
        EXPECT_EQ(hud->countingDown(), c.backInTheRun) << "the HUD counts down to the run's return";
        frames(5, 1.0);
        EXPECT_EQ(game->isPaused(), c.paused && !c.backInTheRun);
        // The run's wait ended with the failure: a later delivery of the pack is no board bought.
        InAppManager::Instance().BuyInApp(coins, "", 0.0f, false);
        frames(2);
        platformSays("onPurchaseProductSuccess", coins);
        EXPECT_EQ(boardsBought, 0);
        game->TriggerPause(false);
    }
}

// The back key, as the platform delivers it, closes the quick store opened from the pause screen; the
// run's clock stays stopped under the pause screen.
TEST_F(PausedRunPurchase, TheQuickStoreClosedByTheBackKeyLeavesTheRunPaused) {
    UIScreenController::PushScreen("PauseUI");
    frames(2);
    ASSERT_TRUE(game->IsPaused());
    ASSERT_EQ(PvpBehaviour::Time::timeScale(), 0.0f);
    UIScreenController::PushPopup("CoinsUI_quick_Pause");
    frames(2);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "CoinsUI_quick_Pause");
    eng::Input::queueKey(eng::KeyCode::Escape, true);
    frames(1);
    eng::Input::queueKey(eng::KeyCode::Escape, false);
    frames(1);
    EXPECT_TRUE(UIScreenController::GetCurrentPopupName().empty());
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(PvpBehaviour::Time::timeScale(), 0.0f) << "the run's clock stands still under the pause screen";
    game->TriggerPause(false);
}

// The quick upgrades shop opened over the pause screen closes without letting the paused run go on.
TEST_F(PausedRunPurchase, TheQuickUpgradesShopClosedOverThePauseScreenLeavesTheRunPaused) {
    UIScreenController::PushScreen("PauseUI");
    frames(2);
    ASSERT_TRUE(game->IsPaused());
    UIScreenController::PushPopup("UpgradesUI_quick");
    frames(2);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "UpgradesUI_quick");
    UIScreenController::ClosePopup();
    frames(2);
    EXPECT_TRUE(UIScreenController::GetCurrentPopupName().empty());
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(PvpBehaviour::Time::timeScale(), 0.0f) << "the run's clock stands still under the pause screen";
    game->TriggerPause(false);
}

// A purchase delivered during the run shows no redemption tip and leaves the redeem page's mark for
// the delivery after the run.
TEST_F(PausedRunPurchase, ADeliveryDuringTheRunLeavesTheRedeemPagesMark) {
    const std::string keys = "com.tovrik.velmorglidders.keystier42";
    UIScreenController::PushScreen("IngameUI");
    frames(2);
    InAppManager::Instance().BuyInApp(keys, "", 0.0f, false);
    frames(2);
    RedemptionCodeBtn::Instance().useRedemptionCode = true;
    UIScreenController::detachedSlideIns.clear();
    platformSays("onPurchaseProductSuccess", keys);
    EXPECT_TRUE(RedemptionCodeBtn::Instance().useRedemptionCode);
    const auto told = UIScreenController::detachedSlideInPayloads();
    EXPECT_EQ(std::count(told.begin(), told.end(), Strings::Get(std::string_view("INAPP_REDEEMED"))), 0);
    RedemptionCodeBtn::Instance().useRedemptionCode = false;
}
