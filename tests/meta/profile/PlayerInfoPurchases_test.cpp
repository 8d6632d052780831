/*
 * Checks that purchase values stored through p.Purchases() survive a save and a reload. The one
 * test passes ExpectRoundTrips a table in which each case pairs a lambda that stores values with a
 * lambda that reads them back. The helper starts each case on a new PlayerInfo, so cases do not
 * depend on each other or on their order. The reader has to fail on a new profile first, so a case
 * needs at least one value that differs from its default.
 */
#include "meta/profile/PlayerInfoPurchases.h"

#include "PlayerInfoRecords_support.h"

// No case here sets `quiet`, so each setter must leave the profile dirty or already saved.
// Otherwise the extra load inside ExpectRoundTrips fails.
TEST_F(ProfileTest, PurchaseValuesPersistThroughTheFile) {
    using P = PlayerInfo&;
    ExpectRoundTrips({
        {"last pay type", [](P p) { p.Purchases().lastPayType("7"); },
         [](P p) { return p.Purchases().lastPayType() == "7"; }},
        {"direct-channel pay type", [](P p) { p.Purchases().thirdLastPayType(2); },
         [](P p) { return p.Purchases().thirdLastPayType() == 2; }},
        {"purchase totals",
         [](P p) {
             // Three different numbers, so two totals stored under each other's key would show up
             // in the reader.
             p.Purchases().inAppPurchaseCount(3);
             p.Purchases().inAppPurchaseRMB(36);
             p.Purchases().TotalPay(40);
         },
         [](P p) {
             return p.Purchases().inAppPurchaseCount() == 3 && p.Purchases().inAppPurchaseRMB() == 36 &&
                    p.Purchases().TotalPay() == 40;
         }},
        {"six keys", [](P p) { p.Purchases().HasBuySixKeys(true); },
         [](P p) { return p.Purchases().HasBuySixKeys(); }},
        {"unfinished order", [](P p) { p.Purchases().UnfinishOrder("o-17"); },
         [](P p) { return p.Purchases().UnfinishOrder() == "o-17"; }},
        {"pending pay code", [](P p) { p.Purchases().theUniquePayCode(9001); },
         [](P p) { return p.Purchases().theUniquePayCode() == 9001; }},
        {"cancel counters",
         [](P p) {
             p.Purchases().cancelPayTime(2);
             p.Purchases().cancelThirdPayTime(1);
         },
         [](P p) { return p.Purchases().cancelPayTime() == 2 && p.Purchases().cancelThirdPayTime() == 1; }},
        {"direct-channel config", [](P p) { p.Purchases().ThirdPayConfigId(12); },
         [](P p) { return p.Purchases().ThirdPayConfigId() == 12; }},
        {"direct-channel first-time flags",
         [](P p) {
             p.Purchases().HasPayBuyThirdPayment(true);
             p.Purchases().IsFirstPayBuyThirdPayment(false);
             p.Purchases().IsFirstQuickBuyThirdPayment(false);
         },
         [](P p) {
             return p.Purchases().HasPayBuyThirdPayment() && !p.Purchases().IsFirstPayBuyThirdPayment() &&
                    !p.Purchases().IsFirstQuickBuyThirdPayment();
         }},
        {"first recharge", [](P p) { p.Purchases().HasBuyFirstRecharge(true); },
         [](P p) { return p.Purchases().HasBuyFirstRecharge(); }},
        {"staged first recharge",
         [](P p) {
             p.Purchases().HasBuyStageFirstRecharge(true);
             p.Purchases().StageFirstRechargeID(4);
         },
         [](P p) {
             return p.Purchases().HasBuyStageFirstRecharge() && p.Purchases().StageFirstRechargeID() == 4;
         }},
        {"cancel counter cleared today", [](P p) { p.Purchases().LastDateClearCancelThirdPayTime(true); },
         [](P p) { return !p.Purchases().LastDateClearCancelThirdPayTime(); }},
        {"shop bonuses restored",
         [](P p) {
             p.Purchases().shopDiscount({{"tier2", 5}, {"tier5", 5}});
         },
         [](P p) {
             // Compares the whole map, so a lost tier and an extra one both fail.
             return p.Purchases().shopDiscount() == std::map<std::string, int>{{"tier2", 5}, {"tier5", 5}};
         }},
    });
}
