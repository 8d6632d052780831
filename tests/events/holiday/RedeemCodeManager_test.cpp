// The gift and redeem products' bundles: a listed product grants its whole bundle at each delivery,
// anything else grants nothing.
#include "events/holiday/RedeemCodeManager.h"

#include <gtest/gtest.h>

#include "../../meta/catalogue/CatalogueFixture.h"
#include "meta/profile/PlayerInfoPowerups.h"

namespace {
using C = Characters::CharacterType;
// A name of its own for the shared catalogue fixture, so these tests run as their own suite.
class RedeemCodeTest : public CatalogueTest {};
}  // namespace

// Checks the two sides of ExecuteCode: an unknown id returns false and leaves the coins alone,
// while a listed one pays on each call. The manager keeps no record of deliveries, so a caller
// that passes on the same delivery twice pays twice.
TEST_F(RedeemCodeTest, AListedProductGrantsItsBundleAtEachDeliveryAndNothingElseGrants) {
    auto& p = PlayerInfo::Instance();
    auto& codes = RedeemCodeManager::Instance();
    EXPECT_EQ(RedeemCodeManager::RedeemCodeDatas().size(), 18u);
    // An empty id, the right id in lower case, and the right name under the other domain. The
    // domains differ in one letter, so a loose comparison would let the last two through.
    for (const char* id : {"", "com.tovrik.velmorglidders.redeemcodegift6yuan",
                           "com.tovrek.velmorglidders.redeemCodeGift6Yuan"}) {
        SCOPED_TRACE(id);
        const int coins = p.amountOfCoins();
        EXPECT_FALSE(codes.ExecuteCode(id)) << "ids match exactly, case and domain included";
        EXPECT_EQ(p.amountOfCoins(), coins);
    }
    // The second round has to add the full bundle again.
    for (int delivery = 1; delivery <= 2; ++delivery) {
        SCOPED_TRACE(delivery);
        // Balances are read anew each round, so every round checks its own gain of 12000 coins, 6
        // keys and 10 boards rather than a running total.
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
    // The outfits are checked apart from the character, since a complete collection alone does not
    // show that themes 1 and 2 are unlocked.
    EXPECT_TRUE(p.Collection().IsThemeUnlockedForCharacter(C::kim, 1));
    EXPECT_TRUE(p.Collection().IsThemeUnlockedForCharacter(C::kim, 2));
}

// Pins the whole product table: its order, each full id, and the coins and keys of each bundle.
// Adding, removing or moving a product means changing the rows and the domain rule with it.
TEST_F(RedeemCodeTest, EveryListedIdGrantsItsCoinsAndKeys) {
    // One expected product: the id without its domain, then the coins and keys it adds. A row of
    // 0, 0 stands for a bundle that pays in something else.
    struct Row {
        const char* id;
        int coins, keys;
    };
    const std::string a = "com.tovrik.velmorglidders.", b = "com.tovrek.velmorglidders.";
    // The rows follow the table's order, because they are compared by position and the position
    // also picks the domain.
    const Row rows[] = {{"Shangchenglibao1", 8888, 0},
                        {"Shangchenglibao2", 8888, 0},
                        {"redeemCodeGift6Yuan", 12000, 6},
                        {"redeemCodeGift18Yuan", 36000, 18},
                        {"redeemCodeGift30Yuan", 60000, 30},
                        {"wings", 0, 0},
                        {"redeemCodeAllCharacters", 0, 0},
                        {"redeemCodeAllRovurirediz", 0, 0},
                        {"ChannelGiftBag", 3000, 0},
                        {"robertoAndTheme", 0, 0},
                        {"saopauloCharacter01AndTheme", 0, 0},
                        {"kimAndTheme", 0, 0},
                        {"elfnimbleAndTheme", 0, 0},
                        {"londonCharacter02AndTheme", 0, 0},
                        {"singaporeCharacter01AndTheme", 0, 0},
                        {"xiaoQiaoCharacter01AndTheme", 0, 0},
                        {"lvbuDiaochanAndTheme", 0, 0},
                        {"zovuzPackage", 6666, 6}};
    const auto& table = RedeemCodeManager::RedeemCodeDatas();
    // Must be fatal: the loop indexes rows by the table's size, and a longer table would read past
    // the end of the array.
    ASSERT_EQ(table.size(), std::size(rows));
    auto& p = PlayerInfo::Instance();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& r = rows[i];
        // Six ids live under one domain, twelve under the other, as the products were registered.
        const bool tovrik = i < 5 || i == 8;
        const std::string id = (tovrik ? a : b) + r.id;
        SCOPED_TRACE(id);
        EXPECT_EQ(table[i].first, id);
        // One profile collects all the bundles, so the balances are taken before each call and
        // only the difference is compared. A row of 0, 0 therefore also shows that a character or
        // board already owned is not turned into coins.
        const int coins = p.amountOfCoins(), keys = p.amountOfKeys();
        EXPECT_TRUE(RedeemCodeManager::Instance().ExecuteCode(id));
        EXPECT_EQ(p.amountOfCoins() - coins, r.coins);
        EXPECT_EQ(p.amountOfKeys() - keys, r.keys);
    }
    // Checked after the loop, so it shows that the bundles together complete both characters, not
    // which one did it.
    EXPECT_TRUE(p.Collection().IsCollectionComplete(C::lvbu));
    EXPECT_TRUE(p.Collection().IsCollectionComplete(C::diaoChanCharacter));
}
