/*
 * Checks how characters and boards pair up, through one shared CombineManager that builds its pair
 * list once and then keeps it. The choice of list depends on Globals::hasSIM and a setting, so the
 * first test sets both after a reset and before its first lookup. The other tests read the lookups
 * with the ability setting on and off, and watch the flag that a matching pair raises in
 * GameStats.
 */
#include "meta/catalogue/CombineManager.h"

#include "CatalogueFixture.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/control/GameStats.h"

using C = Characters::CharacterType;
using B = Rovurirediz::BoardType;

namespace {
// Resets the manager on both sides of a test, because a list built under one test's SIM and
// setting values would otherwise serve the next.
class CombineManagerTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        CombineManager::instance().ResetForTests();
    }
    void TearDown() override {
        CombineManager::instance().ResetForTests();
        CatalogueTest::TearDown();
    }
    static CombineManager& M() { return CombineManager::instance(); }
};
}  // namespace

TEST_F(CombineManagerTest, TheListIsPickedOnceBySimAndSwitch) {
    const struct {
        bool sim, facebook, listA;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    // List A needs both flags: true with true gives 15 pairs, while true with false gives 14.
    for (const auto& c : cases) {
        M().ResetForTests();
        Globals::hasSIM = c.sim;
        Settings({{"IsFacebookCharacterOn", c.facebook ? "True" : "False"}});
        EXPECT_EQ(M().CombinationList().size(), c.listA ? 15u : 14u);
        EXPECT_EQ(M().HasCombination(B::divizedBoard), c.listA);
        EXPECT_EQ(M().HasCombination(B::northpoleBoard02), c.listA);
        EXPECT_EQ(M().HasCombination(B::harbinPig), !c.listA);
        EXPECT_EQ(M().IsCharacterHasAbility(C::summerHolidayCharacter01),
                  c.listA ? SpecialAbility::mutiscores : SpecialAbility::none);
        // A later change of either leaves the list as it was built.
        Globals::hasSIM = !c.sim;
        Settings({{"IsFacebookCharacterOn", c.facebook ? "False" : "True"}});
        EXPECT_EQ(M().CombinationList().size(), c.listA ? 15u : 14u);
    }
}

TEST_F(CombineManagerTest, LookupsAndTheAbilitySwitch) {
    EXPECT_TRUE(M().anyCombinationAbility()) << "the setting defaults to on";
    EXPECT_EQ(M().getMultiple(C::naZha, B::fireBoard), 5);
    EXPECT_EQ(M().getMultiple(C::naZha, B::cloudBoard), 0);
    EXPECT_EQ(M().IsCombination(C::lvbu, B::horseBoard), SpecialAbility::mutiscores);
    EXPECT_EQ(M().getHoverboard(C::lvbu), B::horseBoard);
    EXPECT_EQ(M().getCharacter(B::horseBoard), C::lvbu);
    EXPECT_EQ(M().IsHoverboardHasAbility(B::horseBoard), SpecialAbility::none);

    // With the ability off the two partner lookups fall back to B::normal and C::slick, but the
    // pair itself is still found and keeps its multiple of 5.
    Settings({{"CombinationAbility", "False"}});
    EXPECT_FALSE(M().anyCombinationAbility());
    EXPECT_EQ(M().getHoverboard(C::lvbu), B::normal);
    EXPECT_EQ(M().getCharacter(B::horseBoard), C::slick);
    EXPECT_TRUE(M().HasCombination(B::horseBoard));
    EXPECT_EQ(M().getMultiple(C::lvbu, B::horseBoard), 5);
    EXPECT_EQ(M().IsCombination(C::lvbu, B::horseBoard), SpecialAbility::mutiscores);
}

TEST_F(CombineManagerTest, ActivationLeavesTheBoosterStockAsItWas) {
    auto& powerups = PlayerInfo::Instance().Powerups();
    powerups.IncreaseUpgradeAmount(PowerupType::scorebooster, 2);
    M().checkActivateCombination(C::naZha, B::cloudBoard);
    EXPECT_EQ(powerups.GetUpgradeAmount(PowerupType::scorebooster), 2);
    // Without a GameStats instance the flag checks are skipped and the stock alone is compared.
    // The flag is cleared first, so that the false and the true below both come from the calls
    // made here.
    if (GameStats* stats = GameStats::Instance()) {
        stats->set_combinationActivated(false);
        M().checkActivateCombination(C::naZha, B::cloudBoard);
        EXPECT_FALSE(stats->combinationActivated()) << "not a pair";
        M().checkActivateCombination(C::naZha, B::fireBoard);
        EXPECT_TRUE(stats->combinationActivated());
        stats->set_combinationActivated(false);
    }
    EXPECT_EQ(powerups.GetUpgradeAmount(PowerupType::scorebooster), 2);
}
