// Keys bought from the revive offer on the shipped menus: the offer's coin shop button leaves the offer
// waiting behind the quick shop; a cheap Alipay purchase by a player who is no quick-pay customer goes
// through the registration page first. The offer waits for the player's return to the run instead of
// coming up over the page (where the page would close it and leave the run without it).
#include "ShippedMenus.h"

#include <string>

#include "app/OpenScreen.h"
#include "app/TapDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "testkit/LogCapture.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

class ReviveOfferShopping : public apptest::ShippedMenus {
  protected:
    ReviveOfferShopping() {
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        ThirdPaymentStruct methods;
        methods.confirmType = 2;
        ThirdPaymentManager::mdata = methods;
        Corvala::isSupportSms = true;
        QuickPayManager::ResetForTests();
    }
    ~ReviveOfferShopping() override {
        engine.reset();
        QuickPayManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        Corvala::isSupportSms = false;
        eng::Application::resetForTests();
    }
    bool tap(const std::string& layout, const std::string& path) {
        const UIScreen* s = UIScreenController::GetScreenFromCache(layout);
        const eng::Node* button = s != nullptr ? s->node().findChild(path) : nullptr;
        if (button == nullptr || !velmor_app::TapNode(*button)) return false;
        frames(30);
        return true;
    }
};

TEST_F(ReviveOfferShopping, TheOfferWaitsBehindTheAlipayRegistrationAndComesBackWithTheRun) {
    openMenus();
    std::string error;
    ASSERT_TRUE(velmor_app::OpenByName(*engine, "SaveMePopup", error)) << error;
    frames(30);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "SaveMePopup");
    const testkit::LogCapture log;
    ASSERT_TRUE(tap("SaveMePopup", "Content/CoinShopButton"));
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "CoinsUI_quick");
    // A key pack of 59 yuan whose purchase failed: the shop offers the other ways to pay.
    SecondConfirmManager& record = SecondConfirmManager::instance();
    record.clearProfile();
    record.confirmType = SecondConfirmType::keys;
    record.PopupPrice = 59;
    record.appid = "com.tovrik.velmorglidders.keystier3";
    UIScreenController::PushPopup("NotEnoughCurrencyPopup");
    frames(30);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "NotEnoughCurrencyPopup");

    ASSERT_TRUE(tap("NotEnoughCurrencyPopup", "Methods/Buttons/Alipay"));
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "Alipay_Register_Screen");
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "") << "nothing over the registration page";
    EXPECT_FALSE(log.contains("IngameScreen == NULL"));

    // Cancelled, the page goes back to the run, where the offer is up again.
    ASSERT_TRUE(tap("Alipay_Register_Screen", "SecondStep/Buttons/CancelButton"));
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "SaveMePopup");
    EXPECT_FALSE(log.contains("IngameScreen == NULL"));
}

}  // namespace
