// The back key, as the platform delivers it (Escape down, then up), on the shop's popups of the
// shipped layouts over the front screen: it does what the popup's own close or cancel button does.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../ui/front/FrontFixture.h"
#include "engine/platform/Input.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/framework/UIScreen.h"

namespace {

class StoreBackKeyTest : public fronttest::FrontTest {
  protected:
    void TearDown() override {
        CoinScreen::isPopupInGame = false;
        CoinScreen::isPopupInGameForHoverboard = false;
        SecondConfirmManager::instance().clearProfile();
        eng::Input::reset();
        FrontTest::TearDown();
    }
    static void pressBack(fronttest::Menus& m) {
        eng::Input::queueKey(eng::KeyCode::Escape, true);
        m.frames(1);
        eng::Input::queueKey(eng::KeyCode::Escape, false);
        m.frames(1);
    }
};

// The quick coin shop opened from a revive: the key closes it as its close button does, which carries
// the revive on (here: too few keys, so the key offer follows).
TEST_F(StoreBackKeyTest, TheQuickCoinShopClosesThroughItsCloseButtonAndTheReviveGoesOn) {
    tutorialDone();
    OnlineSettings::SetForTests({{"Shop", "true"}});
    fronttest::Menus m(stub);
    m.openFront();
    PlayerInfo::Instance().amountOfKeys(0);
    UIScreenController::QueuePopup(CoinScreen::COINS_POPUP);
    m.frames(2);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), CoinScreen::COINS_POPUP);
    CoinScreen::isPopupInGame = true;
    pressBack(m);
    EXPECT_FALSE(CoinScreen::isPopupInGame) << "the close button's handler ran";
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"NotEnoughKeysPopup"});
}

// The second confirmation: the key declines the purchase as the cancel button does, and the buyer
// hears of it.
TEST_F(StoreBackKeyTest, TheSecondConfirmationDeclinesAsItsCancelButtonDoes) {
    tutorialDone();
    fronttest::Menus m(stub);
    m.openFront();
    SecondConfirmManager& confirm = SecondConfirmManager::instance();
    confirm.clearProfile();
    bool declined = false;
    confirm.confirmType = SecondConfirmType::package;
    confirm.mFailureAction = [&declined] { declined = true; };
    UIScreenController::QueuePopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
    m.frames(2);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), UIScreens::SECONDECONFIRM_POPUP);
    pressBack(m);
    EXPECT_TRUE(declined);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FrontUI");
}

}  // namespace
