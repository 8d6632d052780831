/*
 * The tests cover what a profile remembers about offers and orders: which bundles can be bought,
 * how often a package was tried, which orders were delivered and when the package centre was last
 * shown. They change a PlayerInfo through its Offers and Purchases parts, then check the answer,
 * the dirty mark, or a copy made by SaveAndReload. Some changes are quiet and wait for another
 * change to be saved, so the tests call SaveIfDirty before judging a setter. Day-based values
 * depend on the device clock or on a date supplied through ProfileServices.
 */
#include "meta/profile/PlayerInfoOffers.h"

#include "PlayerInfoRecords_support.h"
#include "meta/profile/PlayerInfoPurchases.h"

// Three updates climb from the start to tier 3. The fourth finds the top, changes nothing and so
// leaves the saved profile clean.
TEST_F(ProfileTest, BundleLadderStopsAtTierThreeAndOnlyTheThreeProductsMap) {
    PlayerInfo p;
    for (int i = 0; i < 3; ++i) p.Offers().UpdateLastPurchasedBundle();
    p.SaveIfDirty();
    p.Offers().UpdateLastPurchasedBundle();
    EXPECT_EQ(p._lastPurchasedBundle, InAppData::BundleTier::BundleTier3);
    EXPECT_FALSE(p.dirty());
    // The two ids differ in a single letter. An id outside the known products is answered with
    // true, while the known one is looked up in the profile.
    EXPECT_TRUE(p.Offers().CanBuyBundle("com.tovrek.velmorglidders.FirstGift"));
    EXPECT_FALSE(p.Offers().CanBuyBundle("com.tovrik.velmorglidders.FirstGift"));
    p.Offers().SetBuyedBundle("com.tovrik.velmorglidders.bundletier15", true);
    auto back = SaveAndReload(p);
    // Buying one fixed bundle closes that product alone: the other bundle stays open and the
    // ladder keeps its own tier.
    EXPECT_FALSE(back->Offers().CanBuyBundle("com.tovrik.velmorglidders.bundletier15"));
    EXPECT_TRUE(back->Offers().CanBuyBundle("com.tovrik.velmorglidders.bundletier8"));
    EXPECT_EQ(back->_lastPurchasedBundle, InAppData::BundleTier::BundleTier3);
}

TEST_F(ProfileTest, TrialsAndPackageVersionsReachTheFileWithTheNextSaveOfAnotherChange) {
    PlayerInfo p;
    SetNow(2024, 5, 5);
    p.Offers().updateCusomizationFlag({9.99f, 1, 1, Tovrik::DateTime::MinValue()});
    EXPECT_TRUE(p.dirty()) << "a package bought for the first time is a change to save";
    p.SaveIfDirty();
    // The argument says what is being tried, not how often. Each call adds one, so two calls with
    // 7 give a count of 2.
    p.Offers().SetTryTimes(7);
    p.Offers().SetTryTimes(7);
    EXPECT_EQ(p.Offers().TryTimes(7), 2);
    // The same package with a higher version updates the entry it already has, which is why the
    // list still holds one element after the reload.
    p.Offers().updateCusomizationFlag({9.99f, 1, 2, Tovrik::DateTime::MinValue()});
    EXPECT_FALSE(p.dirty()) << "trials and a new version of a bought package wait for another change";
    // The coins are the other change: they make the profile due for saving, and the quiet trial
    // count and version go out with them.
    p.amountOfCoins(1);
    auto back = SaveAndReload(p);
    ASSERT_EQ(back->_customizationGetFlag.size(), 1u);
    EXPECT_EQ(back->_customizationGetFlag[0].version, 2);
    EXPECT_EQ(back->Offers().TryTimes(7), 2);
    // The stored count belongs to 5 May, so on 6 May it reads 0 without marking the profile. The
    // next trial then gives 1, not 3.
    SetNow(2024, 5, 6);
    EXPECT_EQ(back->Offers().TryTimes(7), 0);
    EXPECT_FALSE(back->dirty()) << "a new day's count is zeroed where it is read";
    back->Offers().SetTryTimes(7);
    EXPECT_EQ(back->Offers().TryTimes(7), 1);
}

TEST_F(ProfileTest, OrdersAreDeliveredOnce) {
    PlayerInfo p;
    EXPECT_TRUE(p.Purchases().AddTransactionToHistory("o1", "coins"));
    // The order id alone decides. The same "o1" with another item is still a repeat and must be
    // refused, or one payment would deliver two items.
    EXPECT_FALSE(p.Purchases().AddTransactionToHistory("o1", "keys"));
    p.SaveIfDirty();
    // Removing an unknown order reports false and must not cause a save.
    EXPECT_FALSE(p.Purchases().RemoveTransactionFromHistory("nope"));
    EXPECT_FALSE(p.dirty());
    // An order in the history does not count as a purchase yet. HasBought turns true once a
    // success date is stored, as the check after the reload shows.
    EXPECT_FALSE(p.Purchases().HasBought());
    p.Purchases().LastBuySuccessDate(*Tovrik::DateTime::TryFromParts(2024, 5, 5, 13, 0));
    auto back = SaveAndReload(p);
    EXPECT_TRUE(back->Purchases().HasTransactionHistoryItemId("coins"));
    EXPECT_FALSE(back->Purchases().AddTransactionToHistory("o1", "coins")) << "a restart cannot pay it twice";
    EXPECT_TRUE(back->Purchases().HasBought());
}

// Each entry pairs a writer with a reader. Related fields get different values within an entry, so
// two setters sharing one stored key, or two keys swapped, make the reader fail.
TEST_F(ProfileTest, OfferValuesPersistThroughTheFile) {
    using P = PlayerInfo&;
    using Gift = PlayerInfo::LastShowGiftType_SC_Enum;
    // The hour, minute and second are all non-zero, so a store that kept only the date, or dropped
    // the seconds, would not compare equal.
    const auto when = *Tovrik::DateTime::TryFromParts(2024, 5, 5, 21, 15, 30);
    ExpectRoundTrips({
        {"bundle ladder", [](P p) { p.Offers().SetLastPurchaseBundle(InAppData::BundleTier::BundleTier2); },
         [](P p) { return p.Offers().lastPurchasedBundle() == InAppData::BundleTier::BundleTier2; }},
        {"fixed bundle bought", [](P p) { p.Offers().singaporeIsTier2Buyed().Value(true); },
         [](P p) { return p.Offers().singaporeIsTier2Buyed().Value(); }},
        {"gift packs",
         [](P p) {
             p.Offers().canBuyThanksGifts(false);
             p.Offers().canBuyFirstGifts(false);
             p.Offers().canBuySuperGifts(true);
             p.Offers().superGiftexpired(1'714'999'999);
             p.Offers().hadShowNewPlayerGift(true);
         },
         [](P p) {
             const auto& o = p.Offers();
             return !o.canBuyThanksGifts() && !o.canBuyFirstGifts() && o.canBuySuperGifts() &&
                    o.superGiftexpired() == 1'714'999'999 && o.hadShowNewPlayerGift();
         }},
        {"package centre shown today", [](P p) { p.Offers().ShouldShowPackageCenter(true); },
         [](P p) { return !p.Offers().ShouldShowPackageCenter(); }},
        {"package-centre popups", [](P p) { p.Offers().ShowPackageCenterPopupTimes(2); },
         [](P p) { return p.Offers().ShowPackageCenterPopupTimes() == 2; }},
        {"special package shown", [](P p) { p.Offers().LastShowGiftType_SC(Gift::ChineseEditionCharacter); },
         [](P p) { return p.Offers().LastShowGiftType_SC() == Gift::ChineseEditionCharacter; }},
        {"special package bought",
         [](P p) {
             p.Offers().LastBuyHoverBoard_SC("dragon");
             p.Offers().LastBuyChineseCharacter_SC("king");
             // The Singapore values have fields of their own. If they shared storage with the two
             // above, "surf" would replace "dragon" and the reader would fail.
             p.Offers().LastBuyHoverBoard_SC_Singapore("surf");
             p.Offers().LastBuyChineseCharacter_SC_Singapore("lvbu");
         },
         [](P p) {
             const auto& o = p.Offers();
             return o.LastBuyHoverBoard_SC() == "dragon" && o.LastBuyChineseCharacter_SC() == "king" &&
                    o.LastBuyHoverBoard_SC_Singapore() == "surf" &&
                    o.LastBuyChineseCharacter_SC_Singapore() == "lvbu";
         }},
        {"las vegas offer",
         [](P p) {
             p.Offers().LasVegasHoverBoardIndex(0);
             p.Offers().LasVeGasCharacterIndex(3);
         },
         [](P p) {
             return p.Offers().LasVegasHoverBoardIndex() == 0 && p.Offers().LasVeGasCharacterIndex() == 3;
         }},
        {"singapore gifts",
         [](P p) {
             p.Offers().Singapore_RuzuviGift_1(1);
             p.Offers().Singapore_RuzuviGift_2(2);
             p.Offers().Singapore_RuzuviGift_3(3);
         },
         [](P p) {
             return p.Offers().Singapore_RuzuviGift_1() == 1 && p.Offers().Singapore_RuzuviGift_2() == 2 &&
                    p.Offers().Singapore_RuzuviGift_3() == 3;
         }},
        {"package moments keep the time of day",
         [&](P p) {
             p.Offers().LastBuySuperLimitPackageTime(when);
             // An hour after 21:15:30 is 22:15:30 on the same day, so the two moments can be told
             // apart only if the time is kept. These lambdas take when by reference, so they must
             // run before the test body ends.
             p.Offers().LastPackageEndTime(when.AddSeconds(3600));
         },
         [&](P p) {
             return p.Offers().LastBuySuperLimitPackageTime() == when &&
                    p.Offers().LastPackageEndTime() == when.AddSeconds(3600);
         }},
        {"combination offer", [](P p) { p.Offers().CurrentCCHID(5); },
         [](P p) { return p.Offers().CurrentCCHID() == 5; }},
        {"recyclable character", [](P p) { p.Offers().LastSuperMysteryBoxRecyclableCharacter("tousle"); },
         [](P p) { return p.Offers().LastSuperMysteryBoxRecyclableCharacter() == "tousle"; }},
        {"recyclable prizes chosen today",
         [](P p) {
             // The flags hold for the day they were set, so writing and reading back have to
             // happen on one day of the test clock.
             p.Offers().HasRefreshedMysteryBoxRecyclableHoverboardToday(true);
             p.Offers().HasRefreshedSuperMysteryBoxRecyclableCharacterToday(true);
         },
         [](P p) {
             return p.Offers().HasRefreshedMysteryBoxRecyclableHoverboardToday() &&
                    p.Offers().HasRefreshedSuperMysteryBoxRecyclableCharacterToday();
         }},
    });
}

TEST_F(ProfileTest, PackageCentreIsDueOncePerServerDayAndUnknownGiftNamesReadNone) {
    std::optional<std::string> server = "05/05/2024";
    // The lambda reads server through a reference, so assigning to the variable later changes the
    // date the profile sees. It must not be called once the test body has ended.
    ProfileServices::SetOnlineSettings([&](std::string_view key) -> std::optional<std::string> {
        return key == "share_systime" ? server : std::nullopt;
    });
    PlayerInfo p;
    EXPECT_TRUE(p.Offers().ShouldShowPackageCenter());
    // Passing true records that the centre was shown, and the getter then answers false: setter
    // and getter share a name but have opposite senses.
    p.Offers().ShouldShowPackageCenter(true);
    EXPECT_FALSE(p.Offers().ShouldShowPackageCenter());
    server = "05/06/2024";
    EXPECT_TRUE(p.Offers().ShouldShowPackageCenter());
    // The last showing was recorded for 5 May; the look at 6 May above only read the value. With
    // no server date the device date of 6 May is compared, so the centre is still due.
    server.reset();
    SetNow(2024, 5, 6);
    EXPECT_TRUE(p.Offers().ShouldShowPackageCenter());
    p.Offers().ShouldShowPackageCenter(true);
    EXPECT_FALSE(p.Offers().ShouldShowPackageCenter()) << "without a server date the device date counts";
    SetNow(2024, 5, 7);
    EXPECT_TRUE(p.Offers().ShouldShowPackageCenter());

    // Writing the stored text directly gets past the setter, which accepts enum values only. A
    // name that matches no value must read as None instead of failing.
    p.Ref<ProfileKey::LasVeGas_LastShowGiftType_SC>() = "Tuxedo";
    EXPECT_EQ(p.Offers().LastShowGiftType_SC(), PlayerInfo::LastShowGiftType_SC_Enum::None);
}
