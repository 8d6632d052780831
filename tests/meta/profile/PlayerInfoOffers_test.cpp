#include "meta/profile/PlayerInfoOffers.h"

#include "PlayerInfoRecords_support.h"
#include "meta/profile/PlayerInfoPurchases.h"

TEST_F(ProfileTest, BundleLadderStopsAtTierThreeAndOnlyTheThreeProductsMap) {
    PlayerInfo p;
    for (int i = 0; i < 3; ++i) p.Offers().UpdateLastPurchasedBundle();
    p.SaveIfDirty();
    p.Offers().UpdateLastPurchasedBundle();
    EXPECT_EQ(p._lastPurchasedBundle, InAppData::BundleTier::BundleTier3);
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(p.Offers().CanBuyBundle("com.tovrek.velmorglidders.FirstGift"));
    EXPECT_FALSE(p.Offers().CanBuyBundle("com.tovrik.velmorglidders.FirstGift"));
    p.Offers().SetBuyedBundle("com.tovrik.velmorglidders.bundletier15", true);
    auto back = SaveAndReload(p);
    EXPECT_FALSE(back->Offers().CanBuyBundle("com.tovrik.velmorglidders.bundletier15"));
    EXPECT_TRUE(back->Offers().CanBuyBundle("com.tovrik.velmorglidders.bundletier8"));
    EXPECT_EQ(back->_lastPurchasedBundle, InAppData::BundleTier::BundleTier3);
}

TEST_F(ProfileTest, TrialsAndPackageVersionsReachTheFile) {
    PlayerInfo p;
    SetNow(2024, 5, 5);
    p.Offers().SetTryTimes(7);
    p.Offers().SetTryTimes(7);
    EXPECT_EQ(p.Offers().TryTimes(7), 2);
    p.Offers().updateCusomizationFlag({9.99f, 1, 1, Tovrik::DateTime::MinValue()});
    p.SaveIfDirty();
    p.Offers().updateCusomizationFlag({9.99f, 1, 2, Tovrik::DateTime::MinValue()});
    EXPECT_TRUE(p.dirty()) << "a new version of a bought package is a change to save";
    auto back = SaveAndReload(p);
    ASSERT_EQ(back->_customizationGetFlag.size(), 1u);
    EXPECT_EQ(back->_customizationGetFlag[0].version, 2);
    EXPECT_EQ(back->Offers().TryTimes(7), 2);
    SetNow(2024, 5, 6);
    EXPECT_EQ(back->Offers().TryTimes(7), 0);
    back->Offers().SetTryTimes(7);
    EXPECT_EQ(back->Offers().TryTimes(7), 1);
}

TEST_F(ProfileTest, OrdersAreDeliveredOnce) {
    PlayerInfo p;
    EXPECT_TRUE(p.Purchases().AddTransactionToHistory("o1", "coins"));
    EXPECT_FALSE(p.Purchases().AddTransactionToHistory("o1", "keys"));
    p.SaveIfDirty();
    EXPECT_FALSE(p.Purchases().RemoveTransactionFromHistory("nope"));
    EXPECT_FALSE(p.dirty());
    EXPECT_FALSE(p.Purchases().HasBought());
    p.Purchases().LastBuySuccessDate(*Tovrik::DateTime::TryFromParts(2024, 5, 5, 13, 0));
    auto back = SaveAndReload(p);
    EXPECT_TRUE(back->Purchases().HasTransactionHistoryItemId("coins"));
    EXPECT_FALSE(back->Purchases().AddTransactionToHistory("o1", "coins")) << "a restart cannot pay it twice";
    EXPECT_TRUE(back->Purchases().HasBought());
}
