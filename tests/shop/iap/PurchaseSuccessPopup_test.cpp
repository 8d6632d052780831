// The thanks after a money purchase, opened from its shipped layout through the screen controller: the
// switch decides whether it shows, over the quick coin shop it comes at once and gives the shop back,
// elsewhere it waits its turn, and the pre-sale title is shown once.
#include <string>

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "framework/events/Layers.h"
#include "shop/iap/PurchaseSuccessPopup.h"
#include "shop/store/PayChannelPopups.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

class ThanksPopup : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        paychannels::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UseShippedStrings();
        eng::Node& menu = engine.world().create("MenuUI");
        menu.add<MessageCenter>();
        UIScreenController& c = menu.add<UIScreenController>();
        c.screenAnchor = &engine.world().create("ScreenAnchor", &menu);
        c.popupAnchor = &engine.world().create("PopupAnchor", &menu);
        c.backgroundAnchor = &engine.world().create("BackgroundAnchor", &menu);
        engine.runFrame();
        PurchaseSuccessPopup::IsPreSalePackage = false;
    }
    void TearDown() override {
        PurchaseSuccessPopup::IsPreSalePackage = false;
        OnlineSettings::SetForTests({});
        UIScreenController::ResetForTests();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    void frames(int n = 2) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    static std::string title() {
        auto* popup = dynamic_cast<PurchaseSuccessPopup*>(
            UIScreenController::GetScreenFromCache("PurchaseSuccessPopup"));
        return popup && popup->mainTitle ? popup->mainTitle->text : std::string();
    }
    eng::Engine engine;
};

}  // namespace

TEST_F(ThanksPopup, TheSwitchTheQuickShopAndTheQueueDecideWhenItShows) {
    // switched off: nothing, and the pre-sale mark stays as the purchase left it
    PurchaseSuccessPopup::IsPreSalePackage = true;
    PurchaseSuccessPopup::ShowIfNeeded();
    frames();
    EXPECT_FALSE(UIScreenController::IsPopupInQueue("PurchaseSuccessPopup"));
    EXPECT_TRUE(PurchaseSuccessPopup::IsPreSalePackage);

    OnlineSettings::SetForTests({{"isBuyConfirm", "true"}});
    // over the quick coin shop: at once, with the pre-sale title, and the shop comes back after
    UIScreenController::QueuePopup("CoinsUI_quick");
    frames();
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "CoinsUI_quick");
    PurchaseSuccessPopup::IsPreSalePackage = true;
    PurchaseSuccessPopup::ShowIfNeeded();
    frames();
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "PurchaseSuccessPopup");
    EXPECT_EQ(title(), Strings::Get("PURCHASE_SUCCESSS_POPUP1"));
    EXPECT_FALSE(PurchaseSuccessPopup::IsPreSalePackage);
    UIScreenController::ClosePopup();
    frames();
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "CoinsUI_quick");
    UIScreenController::ClosePopup();
    frames();

    // over any other popup: it waits behind it, with the usual title
    UIScreenController::QueuePopup("AboutPopup");
    frames();
    PurchaseSuccessPopup::ShowIfNeeded();
    frames();
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "AboutPopup");
    EXPECT_TRUE(UIScreenController::IsPopupInQueue("PurchaseSuccessPopup"));
    UIScreenController::ClosePopup();
    frames();
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "PurchaseSuccessPopup");
    EXPECT_EQ(title(), Strings::Get("PURCHASE_SUCCESSS_POPUP"));
}
