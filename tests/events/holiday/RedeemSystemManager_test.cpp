// Medal redemption: the medals per placing, and an exchange that takes its medals only when it unlocks.
#include "events/holiday/RedeemSystemManager.h"

#include <gtest/gtest.h>

#include "../../meta/catalogue/CatalogueFixture.h"

namespace {
// A name of its own for the shared catalogue fixture, which supplies the profile and the
// characters and boards the exchange unlocks.
class MedalRedeemTest : public CatalogueTest {};
using B = Rovurirediz::BoardType;
}  // namespace

// Tries the same entry one medal short, with the exact price, and again when owned. The balance is
// checked each time, because a refusal must leave it untouched.
TEST_F(MedalRedeemTest, ABoardIsTakenForItsMedalsOnceAndNotWhenShort) {
    auto& p = PlayerInfo::Instance();
    auto& redeem = RedeemSystemManager::Instance();
    const auto& list = redeem.ListRedeemCharacters();
    ASSERT_EQ(list.size(), 6u);
    // Taken by position, so the two checks below stop the test if the list is reordered or the
    // price changes; 149 and 150 only make sense around a price of 150.
    const ::RedeemCharacter& charm = list[2];
    ASSERT_EQ(charm.boardType, B::charmBoard);
    ASSERT_EQ(charm.requireMedals, 150);
    p.AmountOfMedals(149);
    EXPECT_FALSE(redeem.RedeemCharacter(charm));
    EXPECT_FALSE(p.Boards().isHoverboardUnlocked(B::charmBoard));
    EXPECT_EQ(p.AmountOfMedals(), 149);
    p.AmountOfMedals(150);
    EXPECT_TRUE(redeem.RedeemCharacter(charm));
    EXPECT_TRUE(p.Boards().isHoverboardUnlocked(B::charmBoard));
    EXPECT_EQ(p.AmountOfMedals(), 0);
    // Twice the price, so the refusal can only come from the board being owned already.
    p.AmountOfMedals(300);
    EXPECT_FALSE(redeem.RedeemCharacter(charm)) << "owned already";
    EXPECT_EQ(p.AmountOfMedals(), 300);
}

TEST_F(MedalRedeemTest, PlacingsPayTheirMedalsAndAnEmptyEntryNothing) {
    // The position is the placing less one, so third place is index 2.
    EXPECT_EQ(RedeemSystemManager::toprunRewardMedals[2], 8);       // third place
    EXPECT_EQ(RedeemSystemManager::toprunRewardMedals.size(), 5u);  // sixth and later: none
    // Every field has its default value, so the entry names neither a character nor a board. It
    // must be refused without counting as redeemed.
    const ::RedeemCharacter empty{};
    EXPECT_TRUE(empty.CharacterName().empty());
    EXPECT_FALSE(empty.HasBeenRedeemed());
    // Plenty of medals, so a shortage cannot be the reason for the refusal.
    PlayerInfo::Instance().AmountOfMedals(500);
    EXPECT_FALSE(RedeemSystemManager::Instance().RedeemCharacter(empty));
    EXPECT_EQ(PlayerInfo::Instance().AmountOfMedals(), 500);
}
