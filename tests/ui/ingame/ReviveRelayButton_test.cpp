/*
 * Drives the revive relay item of the permanent skill shop, from the buy tap to the stored
 * ownership, with the store's answers played by the simulated phone. A test fetches the item from
 * the pushed shop screen, calls its handler and sends the platform's message, which ends the
 * item's wait and, on success, marks the relay owned. The purchase tests call phone() first, while
 * those on price text and stored ownership do without it. Ownership is kept in the preferences,
 * which one test writes directly. The shield alert's one-time callback is tested here as well.
 */
#include "ui/ingame/ReviveRelayButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReviveFixture.h"
#include "data/settings/OnlineSettings.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "shop/iap/InAppProducts.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/ShieldAlertPopup.h"

namespace {

class RelayShopTest : public ReviveTest {
  protected:
    // The whole tree of the cached shop screen is searched, and exactly one relay row must turn
    // up, because the first one found is returned. The screen owns the row, so the reference is
    // good only while the engine holds that screen.
    ReviveRelayButton& item() {
        UIScreenController::PushScreen("UpgradesUI_shop_Permanent");
        frames(2);
        UIScreen* shop = UIScreenController::GetScreenFromCache("UpgradesUI_shop_Permanent");
        EXPECT_NE(shop, nullptr);
        // A row of the skill shop's list.
        std::vector<ReviveRelayButton*> rows;
        shop->node().findAllInTree(rows);
        EXPECT_EQ(rows.size(), 1u);
        return *rows.front();
    }
};

}  // namespace

TEST_F(RelayShopTest, BuyingTheRelayShowsItOwnedAndEveryRunOffersIt) {
    phone();
    ReviveRelayButton& relay = item();
    EXPECT_TRUE(relay.selfBoxCollider->collider);
    EXPECT_FALSE(active(relay.goSelected));
    relay.OnClickBuy();
    // The tap only places the order. Ownership and the item's look are checked after the platform
    // has answered.
    ASSERT_TRUE(InAppManager::Instance().pending().has_value());
    EXPECT_EQ(InAppManager::Instance().pending()->productId, InAppProducts::reviveRelay());
    platformSays("onPurchaseProductSuccess", InAppProducts::reviveRelay());
    EXPECT_TRUE(ReviveRelayManager::Instance().HasBoughtReviveRelay());
    EXPECT_FALSE(relay.buying());
    EXPECT_FALSE(relay.selfBoxCollider->collider);
    EXPECT_TRUE(active(relay.goSelected));
    EXPECT_TRUE(active(relay.goCloseSkillButton));
    // The off switch changes nothing: an owned relay is on.
    relay.OnClickTurnOff();
    EXPECT_TRUE(ReviveRelayManager::Instance().HasTurnedOnReviveRelay());
    EXPECT_EQ(eng::Prefs::getString("HasBoughtReviveRelay"), "True");
}

// The item shows what its catalogue row pays, and buying pays exactly that: coins, keys, head
// starts and score boosters.
TEST_F(RelayShopTest, TheRelayPaysWhatTheItemShows) {
    phone();
    ReviveRelayButton& relay = item();
    PlayerInfo& p = PlayerInfo::Instance();
    // Balances are read before the buy, so the differences below are what the purchase added,
    // whatever the profile held at the start.
    const int coins = p.amountOfCoins(), keys = p.amountOfKeys();
    const int starts = p.Powerups().GetUpgradeAmount(PowerupType::headstart2000);
    const int boosters = p.Powerups().GetUpgradeAmount(PowerupType::scorebooster);
    relay.OnClickBuy();
    platformSays("onPurchaseProductSuccess", InAppProducts::reviveRelay());
    ASSERT_TRUE(ReviveRelayManager::Instance().HasBoughtReviveRelay());
    EXPECT_EQ(relay.labelCoins->text, std::to_string(p.amountOfCoins() - coins));
    EXPECT_EQ(relay.labelKeys->text, std::to_string(p.amountOfKeys() - keys));
    EXPECT_EQ(relay.labelheadStarts->text,
              std::to_string(p.Powerups().GetUpgradeAmount(PowerupType::headstart2000) - starts));
    EXPECT_EQ(relay.labelScoreBoosters->text,
              std::to_string(p.Powerups().GetUpgradeAmount(PowerupType::scorebooster) - boosters));
}

// The price reads in the edition's words: the current price, or under the operator's rule the
// operator's own wording, both with the catalogue's price.
TEST_F(RelayShopTest, ThePriceReadsInTheEditionsWords) {
    std::string plain, unicom;
    ASSERT_TRUE(Strings::Format(Strings::Get("UI_COINBOX_CURRENT_PRICE"), {"25"}, plain));
    ASSERT_TRUE(Strings::Format(Strings::Get("POPUP_MANAGER_CLICK_3"), {"25"}, unicom));
    ReviveRelayButton& relay = item();
    EXPECT_EQ(relay.labelPrice->text, plain);
    OnlineSettings::SetForTests({{"UnicomRule", "true"}});
    // The label still carries the text written under the earlier settings; this call writes it
    // again under the rule now in force.
    relay.UpdatePrice();
    EXPECT_EQ(relay.labelPrice->text, unicom);
    OnlineSettings::SetForTests({});
}

TEST_F(RelayShopTest, AFailedPurchaseEndsItsSubscription) {
    phone();
    ReviveRelayButton& relay = item();
    relay.OnClickBuy();
    EXPECT_TRUE(relay.buying());
    platformSays("onPurchaseProductFail", InAppProducts::reviveRelay());
    EXPECT_FALSE(relay.buying());
    // The event is shared by the purchases that use it, so a handler left after the failure would
    // also hear a later delivery.
    EXPECT_TRUE(InAppManager::buyFirstPaySuccessfullyEventHandle.empty());
    EXPECT_FALSE(ReviveRelayManager::Instance().HasBoughtReviveRelay());
    EXPECT_TRUE(relay.selfBoxCollider->collider);
}

TEST_F(RelayShopTest, AStoredTextOtherThanTrueIsNotOwned) {
    for (const char* text : {"true", "True", "TRUE"}) {
        eng::Prefs::setString("HasBoughtReviveRelay", text);
        EXPECT_TRUE(ReviveRelayManager::Instance().HasBoughtReviveRelay()) << text;
    }
    for (const char* text : {"False", "1", "", "yes"}) {
        eng::Prefs::setString("HasBoughtReviveRelay", text);
        EXPECT_FALSE(ReviveRelayManager::Instance().HasBoughtReviveRelay()) << text;
    }
}

TEST_F(RelayShopTest, TheShieldAlertRunsItsCallerCallbackOnce) {
    int restored = 0;
    // The callback is static and refers to this test's local counter, so the popup must not keep
    // it after the call.
    ShieldAlertPopup::callBack = [&] { ++restored; };
    UIScreenController::QueuePopup("ShieldAlertPopup");
    frames(2);
    auto* popup = dynamic_cast<ShieldAlertPopup*>(UIScreenController::GetScreenFromCache("ShieldAlertPopup"));
    ASSERT_NE(popup, nullptr);
    popup->ClickClose();
    frames(2);
    EXPECT_EQ(restored, 1);
    // No callback is set for the second opening. The count staying at 1 shows that the first close
    // dropped the old one.
    UIScreenController::QueuePopup("ShieldAlertPopup");
    frames(2);
    popup->ClickClose();
    frames(2);
    EXPECT_EQ(restored, 1);
}

TEST_F(RelayShopTest, FamilyModeKeepsTheItemWaitingThroughTheGateUntilTheGateCloses) {
    phone();
    ReviveRelayButton& relay = item();
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    relay.OnClickBuy();
    EXPECT_TRUE(relay.buying()) << "the gate may still buy it";
    // Closing the gate without buying ends the item's wait and leaves no order behind, so the buy
    // tap further down can start afresh.
    InAppManager::Instance().FamilyModeGateClosed();
    EXPECT_FALSE(relay.buying());
    EXPECT_FALSE(InAppManager::Instance().pending().has_value());
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    eng::Prefs::setInt("IsParentsModelOn", 0);
    relay.OnClickBuy();
    EXPECT_TRUE(relay.buying());
}
