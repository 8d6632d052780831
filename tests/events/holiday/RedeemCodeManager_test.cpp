// The gift and redeem products' bundles: a listed product grants its whole bundle at each delivery,
// anything else grants nothing.
#include "events/holiday/RedeemCodeManager.h"

#include <gtest/gtest.h>

#include "../../meta/catalogue/CatalogueFixture.h"
#include "meta/profile/PlayerInfoPowerups.h"

namespace {
using C = Characters::CharacterType;
class RedeemCodeTest : public CatalogueTest {};
}  // namespace

TEST_F(RedeemCodeTest, AListedProductGrantsItsBundleAtEachDeliveryAndNothingElseGrants) {
    auto& p = PlayerInfo::Instance();
    auto& codes = RedeemCodeManager::Instance();
    EXPECT_EQ(RedeemCodeManager::RedeemCodeDatas().size(), 18u);
    for (const char* id : {"", "com.tovrik.velmorglidders.redeemcodegift6yuan",
                           "com.tovrek.velmorglidders.redeemCodeGift6Yuan"}) {
        SCOPED_TRACE(id);
        const int coins = p.amountOfCoins();
        EXPECT_FALSE(codes.ExecuteCode(id)) << "ids match exactly, case and domain included";
        EXPECT_EQ(p.amountOfCoins(), coins);
    }
    for (int delivery = 1; delivery <= 2; ++delivery) {
        SCOPED_TRACE(delivery);
        const int coins = p.amountOfCoins(), keys = p.amountOfKeys();
        const int boards = p.Powerups().GetUpgradeAmount(PowerupType::hoverboard);
        EXPECT_TRUE(codes.ExecuteCode("com.tovrik.velmorglidders.redeemCodeGift6Yuan"));
        EXPECT_EQ(p.amountOfCoins(), coins + 12000);
        EXPECT_EQ(p.amountOfKeys(), keys + 6);
        EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::hoverboard), boards + 10);
    }
    // A character with its outfits.
    ASSERT_FALSE(p.Collection().IsCollectionComplete(C::kim));
    EXPECT_TRUE(codes.ExecuteCode("com.tovrek.velmorglidders.kimAndTheme"));
    EXPECT_TRUE(p.Collection().IsCollectionComplete(C::kim));
    EXPECT_TRUE(p.Collection().IsThemeUnlockedForCharacter(C::kim, 1));
    EXPECT_TRUE(p.Collection().IsThemeUnlockedForCharacter(C::kim, 2));
}
