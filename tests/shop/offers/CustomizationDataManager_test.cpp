// The gift-package catalogue: each reply element to its filed record or the reason it is left out; the
// filing into the ordinary, special and centre lists; the notes' text; the rules by profile state; the
// request against a real loopback server.
#include "shop/offers/CustomizationDataManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/PackageCenterPopup.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"

using M = CustomizationDataManager;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using Json = MyJsonData::Json;

namespace {

// The warning and error lines of a capture about the gift list.
std::string Loud(const testkit::LogCapture& log) {
    // The lines are returned as text instead of a count, so a failed comparison with "" prints
    // what was logged.
    std::string out;
    for (const auto& l : log.lines())
        if ((l.level == eng::LogLevel::Warning || l.level == eng::LogLevel::Error) &&
            l.text.find("customization gift") != std::string::npos)
            out += l.text + "\n";
    return out;
}

// Hands over the character's full token price in one go. The price is read from the character
// table, so the helper keeps working when a price there changes.
void OwnCharacter(CT c) {
    PlayerInfo::Instance().Collection().CollectToken(c, Characters::characterData.Get(c).Price, false, false);
}
void OwnBoard(BT b) {
    PlayerInfo::Instance().Boards().UnlockHoverboard(b, false);
}

// Seconds from 1970 at UTC+8 for the pinned clock's now, plus an offset.
int64_t ServerSeconds(int64_t offset) {
    // The pinned clock is read as local time at UTC+8, so 8 * 3600 = 28800 seconds come off to
    // reach the server's count. A local time of 08:00:00 on 1 January 1970 gives 28800 - 28800 =
    // 0, which agrees with the start time 0 case in the loader table.
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    return (now.Ticks() - Tovrik::DateTime::UnixEpochTicks) / Tovrik::TimeSpan::TicksPerSecond - 8 * 3600 +
           offset;
}

// A package element on sale around now, with the fields a test overrides merged in.
Json Element(const std::string& extra = "{}") {
    // The id becomes the record's version_num, which the load tests use to recognise a package.
    // The user is a number sent as text, which the loader accepts.
    Json e = Json::parse(R"({"title":"Gift","user":"1","type":0,"id":7,"actlist":[]})");
    e["starttime"] = ServerSeconds(-3600);
    e["endtime"] = ServerSeconds(3600);
    const Json overrides = Json::parse(extra);
    // Overrides come last and replace whole values: a given actlist takes the place of the empty
    // one, a given starttime beats the window set above, and null stays in the element as null.
    for (const auto& [k, v] : overrides.items()) e[k] = v;
    return e;
}

class GiftCatalogueTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Corvala::ResetForTests();
        // The first-recharge kinds are left out without a SIM card, so the tests start with one
        // and the test about that rule switches it off itself.
        Globals::hasSIM = true;
        M::ResetForTests();
    }
    void TearDown() override {
        M::ResetForTests();
        // Ends the value set for the test, so it does not carry over into other fixtures.
        Globals::hasSIM.Unpin();
        Corvala::ResetForTests();
        ProfileTest::TearDown();
    }
};

}  // namespace

// ---- the loader, element by element --------------------------------------------------------------------

TEST_F(GiftCatalogueTest, EachElementIsFiledWithThePartsValuesOrLeftOutForItsReason) {
    // The three profile values sit on the edges that the table probes: a spend of 100 fails
    // "101-500" and passes "100-500", two mission sets fail grade 3 and pass grade 2, and the
    // owned lucy makes her package drop out.
    PlayerInfo::Instance().Purchases().TotalPay(100);
    PlayerInfo::Instance().Missions().missionCompletedSum(2);
    OwnCharacter(CT::lucy);
    using K = M::ReadResult::Kind;
    // An element ends in one of three ways. Filed gives a record, Filtered means it was understood
    // but does not suit this player or cannot be sold, and Bad means it could not be read.
    // LoadData goes on after a filtered element and stops at a bad one, so the difference matters
    // beyond this table.
    const struct {
        const char* what;
        std::string extra;
        K kind;
        // May be null where the kind is the whole expectation.
        std::function<void(const CustomizationDataStruct&)> check;
    } cases[] = {
        {"type 0: price 8 and its product", R"({"type":0})", K::Filed,
         [](const auto& r) {
             EXPECT_FLOAT_EQ(r.price, 8);
             EXPECT_EQ(r.productId, InAppData::inAppTier13);
             // The element sends no discount, payment types or treasure, so this and the next
             // lines pin the values that stand for none: 1, an empty list and -1.
             EXPECT_FLOAT_EQ(r.discount, 1);
             EXPECT_TRUE(r.payType.empty());
             EXPECT_EQ(r.TreasureID, -1);
         }},
        {"type 41 takes the big gift price", R"({"type":41,"bigGiftPrice":12.5})", K::Filed,
         [](const auto& r) { EXPECT_FLOAT_EQ(r.price, 12.5f); }},
        {"type 47 has no price and no product", R"({"type":47})", K::Filed,
         [](const auto& r) {
             EXPECT_FLOAT_EQ(r.price, 0);
             EXPECT_TRUE(r.productId.empty());
         }},
        {"a short product id gets the shop prefix", R"({"sanfangPoint":"gift_6"})", K::Filed,
         [](const auto& r) {
             // The same id comes out whether the server sent the short or the full form; the flag
             // beside it records that the server named a product.
             EXPECT_EQ(r.productId, "com.tovrik.velmorglidders.gift_6");
             EXPECT_TRUE(r.hasNewSetProductId);
         }},
        {"a full product id is kept", R"({"sanfangPoint":"com.tovrik.velmorglidders.gift_6"})", K::Filed,
         [](const auto& r) { EXPECT_EQ(r.productId, "com.tovrik.velmorglidders.gift_6"); }},
        {"an id starting with the shop's name is kept", R"({"sanfangPoint":"com.tovrik.velmorgliddersX.a"})",
         K::Filed, [](const auto& r) { EXPECT_EQ(r.productId, "com.tovrik.velmorgliddersX.a"); }},
        {"a product id with odd characters is used as sent", R"({"sanfangPoint":"a b/../c"})", K::Filed,
         [](const auto& r) { EXPECT_EQ(r.productId, "com.tovrik.velmorglidders.a b/../c"); }},
        {"click title 3 takes the big gift price", R"({"clickTitle":3,"bigGiftPrice":12.5})", K::Filed,
         [](const auto& r) { EXPECT_FLOAT_EQ(r.price, 12.5f); }},
        {"click title 3 without a big gift price", R"({"clickTitle":3})", K::Filtered, nullptr},
        {"no user", R"({"user":null})", K::Bad, nullptr},
        {"user not a number", R"({"user":"x"})", K::Bad, nullptr},
        {"user grade not a number", R"({"userGrade":"x"})", K::Bad, nullptr},
        {"user grade above the mission sets", R"({"userGrade":"3"})", K::Filtered, nullptr},
        {"user grade met", R"({"userGrade":"2"})", K::Filed, nullptr},
        {"spend below the range", R"({"totalPay":"101-500"})", K::Filtered, nullptr},
        {"spend at the low end", R"({"totalPay":"100-500"})", K::Filed, nullptr},
        {"a range without a number keeps it", R"({"totalPay":"x-5"})", K::Filed, nullptr},
        {"payment types as texts", R"({"payType":["2","5"]})", K::Filed,
         [](const auto& r) {
             // The numbers have to come as texts: the case after this one sends a bare 2 and the
             // whole element is Bad.
             EXPECT_EQ(r.payType, (std::vector<int>{2, 5}));
         }},
        {"a payment type as a number", R"({"payType":[2]})", K::Bad, nullptr},
        {"no award list", R"({"actlist":null})", K::Bad, nullptr},
        {"awards summed in the server's order",
         R"({"actlist":[{"awardtype":3,"awardnum":100},{"awardtype":1,"awardnum":2},{"awardtype":3,"awardnum":50}]})",
         K::Filed,
         [](const auto& r) {
             // The amounts add up to 100 + 50 = 150, but the order list keeps one entry for each
             // award, so coins appear twice in it.
             EXPECT_EQ(r.iGoldNum, 150);
             EXPECT_EQ(r.iKeyNum, 2);
             using RT = CustomizationRewardType;
             EXPECT_EQ(r.currencyOrder, (std::vector<RT>{RT::Coins, RT::Keys, RT::Coins}));
         }},
        {"an award of an unknown kind gives nothing, the rest is sold",
         R"({"actlist":[{"awardtype":3,"awardnum":10},{"awardtype":17,"awardnum":4}]})", K::Filed,
         [](const auto& r) {
             // An unknown award kind leaves no trace in the order list either, and it does not
             // make the element Bad.
             EXPECT_EQ(r.iGoldNum, 10);
             EXPECT_EQ(r.currencyOrder, (std::vector<CustomizationRewardType>{CustomizationRewardType::Coins}));
         }},
        {"large amounts, discounts and prices as the server sends them",
         R"({"discount":"150","clickTitle":3,"bigGiftPrice":250000,"actlist":[{"awardtype":3,"awardnum":5000000}]})",
         K::Filed,
         [](const auto& r) {
             // Large single amounts pass unchanged. It is the sum that has a limit: in the next
             // case 2000000000 + 2000000000 = 4000000000 is above the int maximum of 2147483647,
             // and the package is left out instead of being sold with a wrapped amount.
             EXPECT_EQ(r.iGoldNum, 5000000);
             EXPECT_FLOAT_EQ(r.discount, 150);
             EXPECT_FLOAT_EQ(r.price, 250000);
         }},
        {"amounts summing past an int",
         R"({"actlist":[{"awardtype":3,"awardnum":2000000000},{"awardtype":3,"awardnum":2000000000}]})",
         K::Filtered, nullptr},
        {"a character the player owns", R"({"actlist":[{"awardtype":10,"awardName":"lucy"}]})", K::Filtered,
         nullptr},
        {"a character by number is no member name", R"({"actlist":[{"awardtype":10,"awardName":"5"}]})",
         K::Filed, [](const auto& r) { EXPECT_EQ(r.characterName, "5"); }},
        {"a treasure without an id", R"({"actlist":[{"awardtype":15,"awardName":"x"}]})", K::Bad, nullptr},
        {"an empty pop screen part", R"({"popScreen":"1||2"})", K::Bad, nullptr},
        {"pop screens", R"({"popScreen":"1|2"})", K::Filed,
         [](const auto& r) {
             EXPECT_EQ(*r.popScreen, (std::vector<int>{1, 2}));
         }},
        {"start time 0 is 08:00 on the first day", R"({"starttime":0})", K::Filed,
         [](const auto& r) {
             // Zero seconds is midnight UTC, and the loader adds the eight hours of UTC+8.
             EXPECT_EQ(ProfileClock::GeneralDateTime(r.activityStartTime), "01/01/1970 08:00:00");
         }},
        {"type 63 sells Ayi", R"({"type":63})", K::Filed,
         [](const auto& r) { EXPECT_EQ(r.characterName, "Ayi"); }},
        {"direct-payment pairs by exact names",
         R"({"type":40,"actlist":[{"awardtype":13,"awardName":"ninja|Frank|"},{"awardtype":14,"awardName":"miami|rome|hotrod"}]})",
         K::Filed,
         [](const auto& r) {
             // The list sits behind a pointer, so its presence is asserted before it is read; a
             // failure leaves this check alone and the table goes on.
             ASSERT_TRUE(r.CombineList_ThirdPayment);
             // Names are paired by position and both must match exactly. ninja with miami is kept,
             // "Frank" is not the member frank so rome goes with it, and the empty third name
             // drops hotrod.
             EXPECT_EQ(*r.CombineList_ThirdPayment,
                       (std::vector<CharacterCombineHoverboard>{{CT::ninja, BT::miami}}));
         }},
        {"multi pairs with lists of unequal length",
         R"({"type":65,"actlist":[{"awardtype":13,"awardName":"ninja|frank"},{"awardtype":14,"awardName":"miami"}]})",
         K::Filed, [](const auto& r) { EXPECT_TRUE(r.MultiCharacterAndBoardList.empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so a value read from one element cannot satisfy the check of
        // the next.
        CustomizationDataStruct r;
        const M::ReadResult result = M::ReadPackage(Element(c.extra), r);
        EXPECT_EQ(result.kind, c.kind) << result.reason;
        // Field checks run for a filed record alone; nothing is promised about the fields of one
        // that was left out.
        if (result.kind == K::Filed && c.check) c.check(r);
    }
}

// Reading a first-recharge package also writes to the profile and to a static mark, so ReadPackage
// is not a pure parser for these kinds.
TEST_F(GiftCatalogueTest, FirstRechargeKindsNeedASimCardAndANewStagedIdResetsTheBoughtMark) {
    CustomizationDataStruct r;
    Globals::hasSIM = false;
    EXPECT_EQ(M::ReadPackage(Element(R"({"type":46})"), r).kind, M::ReadResult::Filtered);
    EXPECT_EQ(M::ReadPackage(Element(R"({"type":45})"), r).kind, M::ReadResult::Filtered);
    Globals::hasSIM = true;
    // The mark is set before the read so that its clearing can be seen. Id 12 is new to the
    // profile, which makes the stage a fresh one that has not been bought.
    PlayerInfo::Instance().Purchases().HasBuyStageFirstRecharge(true);
    ASSERT_EQ(M::ReadPackage(Element(R"({"type":46,"id":12})"), r).kind, M::ReadResult::Filed);
    EXPECT_EQ(PlayerInfo::Instance().Purchases().StageFirstRechargeID(), 12);
    EXPECT_FALSE(PlayerInfo::Instance().Purchases().HasBuyStageFirstRecharge());
    ASSERT_EQ(M::ReadPackage(Element(R"({"type":45,"showIcon":1})"), r).kind, M::ReadResult::Filed);
    // The red point follows from a first-recharge package that was filed with showIcon 1.
    EXPECT_TRUE(M::showFirstRechargeRedPoint);
}

TEST_F(GiftCatalogueTest, LoadFilesSpecialOrdinaryAndCentreStopsAtABadElementAndASecondReplyAppends) {
    // Package 1 carries popDay and goes to the special list. Packages 2 and 4 go to the ordinary
    // list and, through giftStatus 1, to the centre as well, where giftSort decides the order: 1
    // before 5.
    const Json list = Json::array({Element(R"({"id":1,"popDay":2})"), Element(R"({"id":2,"giftStatus":1,"giftSort":5})"),
                                   Element(R"({"id":4,"giftStatus":1,"giftSort":1})")});
    const int initsBefore = GiftManager::initCalls;
    // The count covers filed packages of all kinds, one special and two ordinary, and not the
    // length of a single list.
    EXPECT_EQ(M::LoadData(list), 3);
    ASSERT_EQ(M::data().size(), 2u);
    EXPECT_EQ(M::data()[0].version_num, 2);
    ASSERT_EQ(M::_specialData.size(), 1u);
    EXPECT_EQ(M::_specialData[0].version_num, 1);
    ASSERT_EQ(M::mData_Center.size(), 2u);
    EXPECT_EQ(M::mData_Center[0]->version_num, 4) << "sorted by giftSort";
    // The centre refers to the ordinary list's records by address instead of holding copies. Code
    // that moves or removes those records has to bring the centre up to date too.
    EXPECT_EQ(M::mData_Center[1], &M::mData[0]) << "the same record as the ordinary list's";
    // The rules are set up once for a completed load, not once for each package.
    EXPECT_EQ(GiftManager::initCalls, initsBefore + 1);

    // A second reply adds its packages to the same lists and the centre.
    EXPECT_EQ(M::LoadData(list), 3);
    // Nothing is checked for duplicates: the same three packages are filed again. The centre then
    // holds the sort values 1, 1, 5, 5, so both copies of package 4 come before the two of package
    // 2.
    EXPECT_EQ(M::data().size(), 4u);
    EXPECT_EQ(M::_specialData.size(), 2u);
    ASSERT_EQ(M::mData_Center.size(), 4u);
    EXPECT_EQ(M::mData_Center[1]->version_num, 4) << "sorted by giftSort";

    // A bad element (a bad "user", then a non-object) stops the load there.
    for (const Json& bad : {Element(R"({"id":3,"user":"x"})"), Json(42)}) {
        SCOPED_TRACE(bad.dump());
        // All three lists are emptied together, since centre entries left behind would point at
        // records that are gone.
        M::mData.clear();
        M::_specialData.clear();
        M::mData_Center.clear();
        const int inits = GiftManager::initCalls;
        testkit::LogCapture log;
        // The bad element stands between two good ones, so the result of 1 shows both that the
        // first was kept and that the third was not reached.
        EXPECT_EQ(M::LoadData(Json::array({Element(R"({"id":6,"giftStatus":1,"giftSort":9})"), bad,
                                           Element(R"({"id":5,"giftStatus":1,"giftSort":1})")})),
                  1);
        EXPECT_TRUE(log.contains("Get customization gift exception: "));
        EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
        ASSERT_EQ(M::data().size(), 1u) << "what was filed before stays, nothing after";
        EXPECT_EQ(M::data()[0].version_num, 6);
        EXPECT_EQ(M::mData_Center.size(), 1u);
        EXPECT_EQ(GiftManager::initCalls, inits) << "the rule engine is not rebuilt";
    }
}

// ---- the notes --------------------------------------------------------------------------------------------

TEST_F(GiftCatalogueTest, NotesRoundTripInOneFormAndADamagedNoteSkipsOnlyItself) {
    const Tovrik::DateTime t = *Tovrik::DateTime::TryFromParts(2024, 5, 5, 9, 6, 40);
    // A note holds the price, the kind, the version and the time, in the order in which they are
    // written. 0.1 and 19.9 have no exact float form, which makes them good tests of the text
    // round trip.
    const std::vector<CustomizationGetFlag> notes{{8, 0, 12, t}, {0.1f, 0, 30, t}, {19.9f, 2, 1, t}};
    const std::string text = M::getStringFromFlags(notes);
    EXPECT_EQ(text, "8_0_12_05/05/2024 09:06:40;0.1_0_30_05/05/2024 09:06:40;19.9_2_1_05/05/2024 09:06:40");
    EXPECT_EQ(M::getFlagListFromString(text), notes);
    // Empty parts between or after the separators are passed over and do not count as damaged
    // notes.
    EXPECT_EQ(M::getFlagListFromString(text + ";;").size(), 3u);
    EXPECT_TRUE(M::getFlagListFromString("").empty());
    // A float written with a double's digits, by an older build, reads as the same float.
    EXPECT_EQ(M::getFlagListFromString("0.100000001490116_0_30_05/05/2024 09:06:40"),
              (std::vector<CustomizationGetFlag>{{0.1f, 0, 30, t}}));
    testkit::LogCapture log;
    // Four damaged notes stand before the three good ones: one without its time, one whose price
    // is no number, one whose price is nan, and one too large for a float. Their place at the
    // front shows that reading goes on after each of them.
    const auto kept = M::getFlagListFromString(
        "8_0_12;x_0_1_05/05/2024 09:06:40;nan_0_1_05/05/2024 09:06:40;"
        "3.4e39_0_1_05/05/2024 09:06:40;" +
        text);  // the fourth: past a float, it would be written back as "inf"
    EXPECT_EQ(kept, notes);
    EXPECT_TRUE(log.contains("Customization gift note skipped"));
    // The notes kept beside a damaged one still tell a bought package from one on sale.
    PlayerInfo::Instance()._customizationGetFlag = kept;
    CustomizationDataStruct bought;
    // Price 8 and version 12 are those of the first note, so the package counts as bought; version
    // 13 alone is enough to make it buyable again.
    bought.price = 8;
    bought.version_num = 12;
    EXPECT_FALSE(M::canBuyCustomization(bought));
    bought.version_num = 13;
    EXPECT_TRUE(M::canBuyCustomization(bought));
    // The price in at most 7 significant digits.
    EXPECT_EQ(M::getStringFromFlags({{1.2345678f, 0, 1, t}, {1e7f, 0, 1, t}}),
              "1.234568_0_1_05/05/2024 09:06:40;1e+07_0_1_05/05/2024 09:06:40");
}

// A note is written with 7 significant digits: a package bought at a longer price still matches it once
// the profile was read again, so the one-time package is not offered a second time.
TEST_F(GiftCatalogueTest, APriceOfMoreThanSevenDigitsStillMatchesItsNoteWhenReadBack) {
    const Tovrik::DateTime t = *Tovrik::DateTime::TryFromParts(2024, 5, 5, 9, 6, 40);
    const float longPrice = 1.2345678f;
    PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    // Writing the note and reading it back stands in for saving and loading the profile. The price
    // comes back as 1.234568, a different float from the 1.2345678 the package carries.
    PlayerInfo::Instance()._customizationGetFlag =
        M::getFlagListFromString(M::getStringFromFlags({{longPrice, 0, 12, t}}));
    CustomizationDataStruct bought;
    bought.price = longPrice;
    bought.version_num = 12;
    // Comparing the two floats directly would miss the note and offer the package again, so the
    // match has to allow for the rounding done in writing.
    EXPECT_FALSE(M::canBuyCustomization(bought));
    // The allowance must stay narrow: 1.2345 differs from the note within the seven written digits
    // and so is another price.
    bought.price = 1.2345f;
    EXPECT_TRUE(M::canBuyCustomization(bought)) << "another price";
    // A later version bought at that price moves the note on instead of adding a second one.
    offers.updateCusomizationFlag({longPrice, 0, 13, t});
    ASSERT_EQ(offers.customizationGetFlag().size(), 1u);
    EXPECT_EQ(offers.customizationGetFlag()[0].version, 13);
}

// ---- the rules
// ----------------------------------------------------------------------------------------------

namespace {
// A package whose window reaches one hour to each side of the pinned clock. A case then changes
// just the fields its rule looks at; the rest keep the record's defaults.
CustomizationDataStruct OnSale(int type, int version = 1, float price = 8) {
    CustomizationDataStruct d;
    d.packageType = type;
    d.version_num = version;
    d.price = price;
    d.activityStartTime = ProfileClock::NowLocal() - Tovrik::TimeSpan::FromHours(1);
    d.activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromHours(1);
    return d;
}
}  // namespace

TEST_F(GiftCatalogueTest, RulesAnswerByPackageAndProfileState) {
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    // Each row builds a package, puts the profile into a state and asks one rule. A null state
    // means a newly reset profile.
    const struct {
        const char* what;
        std::function<CustomizationDataStruct()> make;
        std::function<void()> state;
        std::function<bool(const CustomizationDataStruct&)> ask;
        bool expected;
    } cases[] = {
        {"the window's end second is inside",
         [&] {
             auto d = OnSale(0);
             // Both ends of the window are tested to the second: an end equal to now still counts,
             // while a start one second later than now does not.
             d.activityEndTime = now;
             return d;
         },
         nullptr, [](const auto& d) { return M::isActivityInTime(d); }, true},
        {"a start one second ahead is outside",
         [&] {
             auto d = OnSale(0);
             d.activityStartTime = now + Tovrik::TimeSpan::FromSeconds(1);
             return d;
         },
         nullptr, [](const auto& d) { return M::isActivityInTime(d); }, false},
        {"an obtained note with the same price, kind and version", [] { return OnSale(0, 12); },
         [&] {
             // The note repeats the package's price 8, kind 0 and version 12. The next row keeps
             // this note and raises the package to 13, which shows that the version takes part in
             // the match.
             PlayerInfo::Instance().Offers().updateCusomizationFlag({8, 0, 12, now});
         },
         [](const auto& d) { return M::canBuyCustomization(d); }, false},
        {"a new version from the server is buyable again", [] { return OnSale(0, 13); },
         [&] {
             PlayerInfo::Instance().Offers().updateCusomizationFlag({8, 0, 12, now});
         },
         [](const auto& d) { return M::canBuyCustomization(d); }, true},
        {"the 0.1 package on SIM type 3", [] { return OnSale(3); },
         [] { Corvala::SetSimCardTypeForTests(3); }, [](const auto& d) { return M::canBuyCustomization(d); },
         false},
        {"the 0.1 package on SIM type 2", [] { return OnSale(3); },
         [] { Corvala::SetSimCardTypeForTests(2); }, [](const auto& d) { return M::canBuyCustomization(d); },
         true},
        {"multi pairs: two are not enough",
         [] {
             auto d = OnSale(65);
             // Default pairs will do, because the rule is shown here by the number of pairs: two
             // refuse and three allow.
             d.MultiCharacterAndBoardList.resize(2);
             return d;
         },
         nullptr, [](const auto& d) { return M::canBuyCustomization(d); }, false},
        {"multi pairs: three are",
         [] {
             auto d = OnSale(65);
             d.MultiCharacterAndBoardList.resize(3);
             return d;
         },
         nullptr, [](const auto& d) { return M::canBuyCustomization(d); }, true},
        {"direct payment after any note with afterBuy 2 asks the pairs",
         [] {
             // Price 0 and version 5 share nothing with the note of 99 and version 1 set below.
             // That the note still matters shows that for this kind having any note is enough to
             // bring afterBuy into play, and 2 then asks whether a pair is lacking.
             auto d = OnSale(40, 5, 0);
             d.afterBuy = 2;
             d.CombineList_ThirdPayment = std::make_shared<std::vector<CharacterCombineHoverboard>>(
                 std::vector<CharacterCombineHoverboard>{{CT::ninja, BT::miami}});
             return d;
         },
         [&] {
             PlayerInfo::Instance().Offers().updateCusomizationFlag({99, 0, 1, now});
             // Owning the character alone makes the pair no longer lacking, so the package has
             // nothing left to offer.
             OwnCharacter(CT::ninja);
         },
         [](const auto& d) { return M::canBuyCustomization(d); }, false},
        {"a direct-payment pair counts as lacking only while both are missing",
         [] {
             auto d = OnSale(40);
             d.CombineList_ThirdPayment = std::make_shared<std::vector<CharacterCombineHoverboard>>(
                 std::vector<CharacterCombineHoverboard>{{CT::ninja, BT::miami}});
             return d;
         },
         [] { OwnBoard(BT::miami); }, [](const auto& d) { return M::CheckThirdPaymentAvailable(d); }, false},
        {"the ten-times package pops by its item alone",
         [] {
             auto d = OnSale(39);
             d.characterName = "lucy";
             return d;
         },
         [] { OwnCharacter(CT::lucy); }, [](const auto& d) { return M::CanShowPopupNew(d); }, true},
        {"an owned board fails the item test",
         [] {
             // The rule answers with a number and 1 is its yes, so the row compares with 1 instead
             // of testing for non-zero.
             auto d = OnSale(0);
             d.boardName = "miami";
             return d;
         },
         [] { OwnBoard(BT::miami); }, [](const auto& d) { return M::ShouldShowCustomizeNewPopup(d) == 1; },
         false},
        {"a board name of another case names no item",
         [] {
             auto d = OnSale(0);
             // Here the name has to match exactly, so owning miami does not block "MIAMI". The
             // granting test at the end differs: there a character name is read ignoring case.
             d.boardName = "MIAMI";
             return d;
         },
         [] { OwnBoard(BT::miami); }, [](const auto& d) { return M::ShouldShowCustomizeNewPopup(d) == 1; },
         true},
        {"a free package after a restore is buyable only above the last gift id",
         [] { return OnSale(2, 5, 0); },
         [] {
             // The package's version is 5 and the last gift id is 5 as well; equal is not above,
             // so it is refused.
             PlayerInfo::Instance().HasUnlockedRestore(true);
             M::LastGiftID(5);
         },
         [](const auto& d) { return M::canBuyCustomization(d); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Notes, owned items and the SIM type from one row would change the answer of the next, so
        // they are all cleared before the row sets its own state.
        PlayerInfo::Reset();
        Corvala::ResetForTests();
        eng::Prefs::deleteAll();
        if (c.state) c.state();
        const CustomizationDataStruct d = c.make();
        M::mData = {d};
        // The rule is asked about the record inside the main list, not the local copy, as it would
        // be for a loaded package.
        EXPECT_EQ(c.ask(M::mData.front()), c.expected);
    }
}

TEST_F(GiftCatalogueTest, LookupsAndListsOverTheMainList) {
    auto first = OnSale(21);
    first.name = "first";
    first.buttonType = 1;
    auto later = OnSale(21);
    later.name = "later";
    later.buttonType = 2;
    auto ended = OnSale(0);
    ended.activityEndTime = ProfileClock::NowLocal() - Tovrik::TimeSpan::FromDays(1);
    auto vip = OnSale(20);
    // The places matter below: 0 and 1 share type 21, 2 has ended, 3 is the VIP package, 4 is type
    // 14 and 5 is type 15.
    M::mData = {first, later, ended, vip, OnSale(14), OnSale(15)};
    // Two packages share the type, and the two lookups settle it differently: the button style
    // comes from the later one and the name from the first. Reordering the list would change both
    // answers.
    EXPECT_EQ(M::GetCloseButtonType(21), "button_close_big") << "the later package's style";
    EXPECT_EQ(M::GetCloseButtonType(99), "button_close_bigX");
    EXPECT_EQ(M::GetPackageName(CUSTOMIZATIONTYPE::DoubleCoinPopup), "first");
    // The package ended a day ago, and the time left is held at zero instead of going negative.
    EXPECT_EQ(M::GetTimeLeftByCustomizationData(M::mData[2]).ticks, 0);
    EXPECT_TRUE(M::HasGiftType(CUSTOMIZATIONTYPE::DoubleCoinPopup));
    EXPECT_FALSE(M::HasGiftType(CUSTOMIZATIONTYPE::Price_8)) << "out of its window";
    const auto firstFilter = M::CustomizeNewPopupList_PackageFilter([](const auto&) { return true; });
    const auto secondFilter = M::CustomizeNewPopupList_PackageFilter_New([](const auto&) { return true; });
    // Of the six packages the ended one drops out of both filters, leaving five; the first filter
    // also leaves out the VIP package, which makes four.
    EXPECT_EQ(firstFilter.size(), 4u) << "no VIP popup package in the first filter";
    EXPECT_EQ(secondFilter.size(), 5u);
    const auto normal = M::CustomizeNewPopupList_Normal();
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal[0].packageType, 15);
    auto copy = M::CustomizeNewPopupList_Super();
    ASSERT_EQ(copy.size(), 1u);
    copy[0].name = "changed";
    EXPECT_NE(M::mData[4].name, "changed") << "a list hands out copies";
    // With 2 on the type 14 package and 1 on the type 15 one the answer is yes. Changing just the
    // second to 4 turns it to no, so the first package does not pop here on its own.
    M::mData[4].popType = 2;
    M::mData[5].popType = 1;
    EXPECT_TRUE(M::shouldShowPopupInFrontUI()) << "the all-characters package still pops";
    M::mData[5].popType = 4;
    EXPECT_FALSE(M::shouldShowPopupInFrontUI());
}

TEST_F(GiftCatalogueTest, TheThirdPaymentButtonTakesItsCandidatesByWeightFromTheFirstListOnly) {
    // showIcon is set because these packages are meant for the button, and the weight is what
    // orders them.
    const auto candidate = [](int type, int weight, const char* name) {
        auto d = OnSale(type);
        d.showIcon = 1;
        d.weight = weight;
        d.name = name;
        return d;
    };
    auto ultimate = candidate(41, 1, "ultimate");
    ultimate.afterBuy = 1;
    M::mData = {candidate(40, 2, "third"), ultimate};
    // This first call fixes the candidates, so the main list has to be filled before it; the later
    // part of the test relies on that.
    const CustomizationDataStruct* shown = M::GetThirdGiftShowInButton();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, "ultimate") << "the lighter weight first";
    M::m_todayBuyUltimate = true;
    // The search does not fall back to "third", although that package is still in the list.
    EXPECT_EQ(M::GetThirdGiftShowInButton(), nullptr) << "an ultimate gift that may not show ends the search";
    M::m_todayBuyUltimate = false;
    // A later list does not change the candidates taken from the first one.
    EXPECT_EQ(M::LoadData(Json::array({Element(R"({"type":43,"id":9})")})), 1);
    shown = M::GetThirdGiftShowInButton();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, "ultimate");
}

TEST_F(GiftCatalogueTest, WeChatIconsStopAfterSevenFreePackages) {
    auto d = OnSale(0);
    d.showIcon = 1;
    M::mData = {d};
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_WECHAT);
    // Six is the last count that still shows the icon and seven the first that hides it. The
    // package and channel stay the same, so the stored count alone makes the difference.
    eng::Prefs::setInt(M::WECHAT_FREE_TIMES_KEY, 6);
    EXPECT_TRUE(M::ShouldShowIcon({0}));
    eng::Prefs::setInt(M::WECHAT_FREE_TIMES_KEY, 7);
    EXPECT_FALSE(M::ShouldShowIcon({0}));
}

// ---- the pair rotation and the showcases ------------------------------------------------------------------

TEST_F(GiftCatalogueTest, NextIndexWrapsTestsTheStartLastAndTakesAnOutOfRangeStartAsNone) {
    // A true flag means "pass by", and the answer is the first false one after the start. From 1
    // in {true, false, true} the search looks at 2, then 0, then 1 itself and answers 1. From 2 in
    // {false, true, true} it wraps to 0. Starts of 7 and -9 lie outside the list and begin at 0 as
    // -1 does. If all flags are true or the list is empty, the answer is -1.
    const struct {
        std::vector<bool> flags;
        int start, expected;
    } cases[] = {
        {{true, false, true}, 1, 1},
        {{true, false, true}, -1, 1},
        {{true, true}, 0, -1},
        {{false, true, true}, 2, 0},
        {{}, -1, -1},
        {{true, false}, 7, 1},
        {{false, true}, -9, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(M::GetNextIndex(c.flags, c.start), c.expected) << c.start;
}

TEST_F(GiftCatalogueTest, ThePairMovesOnOncePerDayToTheNextWantedPair) {
    M::mData = {OnSale(14)};
    // The test moves the date on by several days, and the package must still be on sale then, or
    // AnyCCH would move nothing.
    M::mData.front().activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(30);
    PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    EXPECT_TRUE(M::AnyCCH()) << "first call ever, pair 0 wanted: stays";
    EXPECT_EQ(offers.CurrentCCHID(), 0);
    EXPECT_FALSE(offers.IsLastChangeCChDate_New());
    // The date is what allows a move: on the next day the index goes from 0 to 1.
    SetNow(2024, 5, 6);
    EXPECT_TRUE(M::AnyCCH());
    EXPECT_EQ(offers.CurrentCCHID(), 1);
    EXPECT_EQ(M::CurrentCCH(), (CharacterCombineHoverboard{CT::miyoko, BT::cherry}));
    // Owning just the character is enough for pair 2 to be passed by, so the next day goes from 1
    // to 3.
    OwnCharacter(CT::stPetersburgCharacter01);
    SetNow(2024, 5, 7);
    M::AnyCCH();
    EXPECT_EQ(offers.CurrentCCHID(), 3) << "an owned pair is passed by";
    // A damaged stored index takes the first pair instead of reading past the table.
    offers.CurrentCCHID(99);
    SetNow(2024, 5, 8);
    M::AnyCCH();
    // The 99 was read as pair 0 and the new day then moved one on, which is why the index is 1 and
    // not 0.
    EXPECT_EQ(offers.CurrentCCHID(), 1);
    M::mData.clear();
    SetNow(2024, 5, 9);
    EXPECT_FALSE(M::AnyCCH());
    EXPECT_EQ(offers.CurrentCCHID(), 1) << "no package on sale moves nothing";
}

TEST_F(GiftCatalogueTest, ShowcaseChoiceAlternatesAndANewPlayerSeesTheBoard) {
    using K = PlayerInfo::LastShowGiftType_SC_Enum;
    M::mData = {OnSale(16), OnSale(17)};
    EXPECT_EQ(M::ChooseShowcase(true, true), K::SpecialHoverboard) << "no mission set completed";
    PlayerInfo::Instance().Missions().missionCompletedSum(1);
    // The choice turns from the kind the game-over showcase recorded last; the character screen's own
    // record (LastShowGiftType_SC) holds the other kind and is not read.
    auto& gameOverLast = PlayerInfo::Instance().singaporeLastShowGiftType_;
    // The two records are given opposite kinds, and then both are swapped. Whichever record the
    // choice reads, one of the two answers would be wrong if it were the other one.
    gameOverLast.Value(K::SpecialHoverboard);
    PlayerInfo::Instance().Offers().LastShowGiftType_SC(K::ChineseEditionCharacter);
    EXPECT_EQ(M::ChooseShowcase(true, true), K::ChineseEditionCharacter);
    gameOverLast.Value(K::ChineseEditionCharacter);
    PlayerInfo::Instance().Offers().LastShowGiftType_SC(K::SpecialHoverboard);
    EXPECT_EQ(M::ChooseShowcase(true, true), K::SpecialHoverboard);
    // With all special boards owned the showcase has no board left. The last kind shown is still
    // the character, so plain alternation would ask for a board; the answer stays with the
    // character instead.
    for (BT b : M::LasVegas_SpecialHovarboardList()) OwnBoard(b);
    EXPECT_FALSE(M::LasVegas_Check(16, true));
    EXPECT_EQ(M::ChooseShowcase(true, true), K::ChineseEditionCharacter);
    // The second argument decides whether the character may be shown. With it off and the boards
    // used up there is nothing to choose, which is answered by nullopt.
    EXPECT_EQ(M::ChooseShowcase(true, false), std::nullopt);
}

TEST_F(GiftCatalogueTest, SingaporeBoardRule) {
    // The rule reads the popup's record where the profile keeps it, as a new start finds it.
    using K = ProfileKey;
    PlayerInfo& p = PlayerInfo::Instance();
    // Type 19 is the board form of the rule and type 18, used at the end, the character form.
    auto d = OnSale(19);
    EXPECT_TRUE(M::SingaporeRule(d)) << "never bought, boards left, nothing picked";
    p.Container<K::Singapore_Limit_LastBuyBoardTime>().Value(ProfileClock::NowLocal());
    EXPECT_FALSE(M::SingaporeRule(d)) << "bought today, no last board";
    // The purchase is moved back a day so that it no longer counts as today's, which leaves the
    // picked board as the one thing that decides.
    p.Container<K::Singapore_Limit_LastBuyBoardTime>().Value(ProfileClock::NowLocal() -
                                                             Tovrik::TimeSpan::FromDays(1));
    p.Container<K::Singapore_Limit_Board_LastRndTime>().Value(ProfileClock::NowLocal());
    p.Container<K::Singapore_Limit_LastRndBoard>().SetWithoutDirty("miami");
    EXPECT_TRUE(M::SingaporeRule(d));
    OwnBoard(BT::miami);
    EXPECT_FALSE(M::SingaporeRule(d)) << "the picked board is owned";
    p.Container<K::Singapore_Limit_LastRndBoard>().SetWithoutDirty("");
    EXPECT_TRUE(M::SingaporeRule(d)) << "picked today without a last board: the default is in";
    // The character form keeps its own record: the board's purchase today does not block it.
    p.Container<K::Singapore_Limit_LastBuyBoardTime>().Value(ProfileClock::NowLocal());
    // The board's purchase was set to today just before and still the character form says yes; it
    // turns to no only with its own purchase time.
    EXPECT_TRUE(M::SingaporeRule(OnSale(18)));
    p.Container<K::Singapore_Limit_LastBuyCharacterTime>().Value(ProfileClock::NowLocal());
    EXPECT_FALSE(M::SingaporeRule(OnSale(18))) << "a character bought today, no last character";
}

// ---- the kept component and the request -------------------------------------------------------------------

namespace {
// Runs the real request path: the manager lives in an engine stepped by hand, the server is a
// loopback stub, and the clock moves only when a test advances it, so long waits cost no real
// time.
class GiftRequestTest : public GiftCatalogueTest {
  protected:
    void SetUp() override {
        GiftCatalogueTest::SetUp();
        Globals::BaseUrlOverride = stub.url();
        // These two values come back in the request as its "userid" and "operator" fields.
        PlayerInfo::Instance().corvalaUserId("u42");
        PlayerInfo::Instance().Purchases().lastPayType("2");
    }
    void TearDown() override {
        // The manager is destroyed before the address is changed back and the base fixture resets
        // the lists, so no running request can write into them afterwards.
        dropManager();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        GiftCatalogueTest::TearDown();
    }
    void dropManager() {
        if (CustomizationDataManager* m = engine.world().findFirst<CustomizationDataManager>(true))
            engine.world().destroyNow(m->node());
    }
    int managers() { return static_cast<int>(engine.world().findAll<CustomizationDataManager>(true).size()); }
    void serve(testkit::HttpStub::Reply reply) { stub.route(M::CUSTOMIZATION_GIFT_URL, std::move(reply)); }
    // Wraps the packages in the server's envelope. The code 0 stands for success; another value
    // makes the client leave the lists alone.
    static std::string Reply(const Json& list, int code = 0) {
        Json r = Json::object();
        r["code"] = code;
        r["systime"] = 0;
        r["data"] = list;
        return r.dump();
    }
    // Steps frames (the held clock a second a frame when asked) until the routine is done.
    void runFor(int frames, double secondsPerFrame = 0) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame, so the routine sees the new time in that same
            // frame.
            if (secondsPerFrame > 0) clock.advance(secondsPerFrame);
            engine.runFrame();
            // The stub answers in real time while the held clock stands still, so each frame
            // leaves it a moment to do so.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Members are destroyed in reverse order, so the stub and the clock go before the engine;
    // TearDown has already removed the manager that used them.
    eng::Engine engine;
    testkit::HeldNetClock clock;
    testkit::HttpStub stub;
};
}  // namespace

TEST_F(GiftRequestTest, OneKeptManagerAsksOnceWithTheFieldsInOrderAndFilesTheReply) {
    // The middle element has no user and is Bad, which lets the same reply also show that a load
    // over the network stops there.
    serve({200, Reply(Json::array(
                    {Element(R"({"id":1})"), Element(R"({"id":2,"user":null})"), Element(R"({"id":3})")}))});
    M::Init();
    // A second Init must find the manager that is already there instead of adding another, which
    // would send its own request.
    M::Init();
    EXPECT_EQ(managers(), 1);
    // Init alone sends nothing that the test waits for; the request starts when the user id
    // arrives through this handler.
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(stub.waitForRequests(1, std::chrono::seconds(5)));
    runFor(60);
    // The user id arrives a second time after the reply has been handled. The frames that follow
    // give a wrong second request time to reach the stub before the count is checked.
    Corvala::getUserIdHandler().invoke();
    runFor(10);
    const auto requests = stub.requests();
    ASSERT_EQ(requests.size(), 1u) << "one request per start";
    // The names are collected in the order sent, because the test fixes the order of the form
    // fields as well as their presence.
    std::vector<std::string> names;
    for (const auto& [k, v] : requests[0].form) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"t", "version", "userid", "operator"}));
    EXPECT_EQ(requests[0].field("userid"), "u42");
    EXPECT_EQ(requests[0].field("operator"), "2");
    ASSERT_EQ(M::data().size(), 1u) << "the load stops at the bad element in the middle";
    EXPECT_EQ(M::data()[0].version_num, 1);
}

TEST_F(GiftRequestTest, TheGoogleChannelNeverAsks) {
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_GOOGLE);
    serve({200, Reply(Json::array({Element()}))});
    M::Init();
    // The manager does exist on this channel, so the empty request list below comes from its
    // refusal to ask and not from a failed start.
    EXPECT_TRUE(M::HasInstance());
    Corvala::getUserIdHandler().invoke();
    runFor(20);
    EXPECT_TRUE(stub.requests().empty());
}

TEST_F(GiftRequestTest, FailedRepliesLeaveTheListsAsTheyWere) {
    const struct {
        const char* what;
        testkit::HttpStub::Reply reply;
        // The text expected in the log, or null where the failure must leave no warning or error
        // about the gift list.
        const char* line;
    } cases[] = {
        {"code not 0", {200, Reply(Json::array({Element()}), 1)}, nullptr},
        {"garbage", {200, "{not json"}, "Get customization gift exception: "},
        {"no data array", {200, R"({"code":0,"data":{}})"}, "Get customization gift exception: "},
        {"status 500: ends silently", {500, Reply(Json::array({Element()}))}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A manager asks once, so each case needs a new one to send its own request.
        dropManager();
        // Version 77 occurs in none of the replies, so finding it afterwards shows that the list
        // was neither replaced nor added to.
        M::mData = {OnSale(0, 77)};
        serve(c.reply);
        // The stub keeps counting over all the cases, so the wait is for one request more than
        // before.
        const std::size_t before = stub.requestCount(M::CUSTOMIZATION_GIFT_URL);
        testkit::LogCapture log;
        M::Init();
        Corvala::getUserIdHandler().invoke();
        ASSERT_TRUE(stub.waitForRequests(before + 1, std::chrono::seconds(5)));
        runFor(60);
        ASSERT_EQ(M::data().size(), 1u);
        EXPECT_EQ(M::data()[0].version_num, 77);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line)) << c.line;
        } else {
            EXPECT_EQ(Loud(log), "");
        }
    }
}

TEST_F(GiftRequestTest, PastThePollLimitTheUnfinishedReplyIsReadAndEndsInTheExceptionLine) {
    testkit::HttpStub::Reply held{200, Reply(Json::array({Element()}))};
    // The stub takes the request but keeps its answer back until release(), which gives a
    // connection that is open and unfinished.
    held.hold = true;
    serve(held);
    testkit::LogCapture log;
    M::Init();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(stub.waitForRequests(1, std::chrono::seconds(5)));
    // 25 frames at one second each put 25 seconds on the held clock, past the poll limit, in a
    // small part of a second of real time.
    runFor(25, 1.0);
    EXPECT_TRUE(log.contains("Get customization gift data timeout"));
    EXPECT_TRUE(log.contains("Get customization gift exception: "));
    // Both lines above contain the text that Loud looks for, so an empty result means they were
    // logged below warning level.
    EXPECT_EQ(Loud(log), "") << "a slow network is an ordinary run";
    stub.release();
    // The routine has ended by now; these frames would let a late reply in if anything were still
    // listening for it.
    runFor(10);
    EXPECT_TRUE(M::data().empty()) << "the reply arriving later is not read";
}

TEST_F(GiftRequestTest, TheSwitchedOnDebugLogShowsTheReply) {
    serve({200, Reply(Json::array({Element(R"({"id":3})")}))});
    CDebugLog::SetSwitch([] { return true; });
    testkit::LogCapture log;
    M::Init();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(stub.waitForRequests(1, std::chrono::seconds(5)));
    runFor(60);
    // Switched off before the first ASSERT, since a failing one would leave the test and keep the
    // switch on for those that follow.
    CDebugLog::SetSwitch(nullptr);
    ASSERT_EQ(M::data().size(), 1u);
    EXPECT_EQ(M::data()[0].version_num, 3);
    EXPECT_TRUE(log.contains("customerdatat:{\"code\":0"));
}

TEST_F(GiftRequestTest, ATransportErrorEndsSilently) {
    // Replaces the stub's address set by the fixture, so the connection itself fails and there is
    // no reply with a status to look at.
    Globals::BaseUrlOverride = testkit::kNoGameServer;
    M::mData = {OnSale(0, 5)};
    testkit::LogCapture log;
    M::Init();
    Corvala::getUserIdHandler().invoke();
    // 80 frames at half a second make 40 seconds on the held clock, longer than the 25 that bring
    // the timeout line in the test above.
    runFor(80, 0.5);
    ASSERT_EQ(M::data().size(), 1u);
    EXPECT_EQ(M::data()[0].version_num, 5);
    EXPECT_EQ(Loud(log), "");
    // Wider than the check before it: this covers lines of every level, so neither the timeout nor
    // the exception line may appear.
    EXPECT_FALSE(log.contains("Get customization gift"));
}

// ---- the award
// ----------------------------------------------------------------------------------------------

TEST_F(GiftCatalogueTest, ABoughtPackageGrantsItsKindsContentAndNotesItOnlyWhereDue) {
    const struct {
        const char* what;
        std::function<CustomizationDataStruct()> make;
        // Tells whether the purchase must leave a note. The rows without one are the rotating
        // pair, the special board and the Chinese-edition character, whose offers go on after a
        // purchase.
        bool noted;
        std::function<void()> check;
    } cases[] = {
        {"coins, keys and a named character, selected",
         [] {
             auto d = OnSale(0, 3);
             d.iGoldNum = 100;
             d.iKeyNum = 2;
             // Written with a capital on purpose: the grant reads the name ignoring case, and the
             // character is selected as well as unlocked.
             d.characterName = "Ninja";
             return d;
         },
         true,
         [] {
             EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 2);
             EXPECT_TRUE(M::OwnsCharacter(CT::ninja)) << "the name read ignoring case";
             EXPECT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), CT::ninja);
         }},
        {"an unknown name is skipped, the rest granted",
         [] {
             auto d = OnSale(0, 4);
             d.iKeyNum = 3;
             // One name that matches no board must not stop the grant: the keys arrive and the
             // package is still noted as bought.
             d.boardName = "nosuchboard";
             return d;
         },
         true, [] { EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 3); }},
        {"the limited pair grants the current pair and notes nothing", [] { return OnSale(14); }, false,
         [] {
             // The package names no items itself. They come from the current pair of the rotation,
             // which for a newly reset profile is pair 0.
             EXPECT_TRUE(M::OwnsCharacter(CT::monkeyking));
             EXPECT_TRUE(M::OwnsBoard(BT::dragon));
             EXPECT_EQ(PlayerInfo::Instance().Boards().currentHoverboard(), BT::dragon);
         }},
        {"a special-board package notes nothing and moves the centre's tab on",
         [] {
             auto d = OnSale(16);
             d.boardName = "hotrod";
             // The mark is static, so it is cleared first; a value left over from elsewhere would
             // satisfy the check without a grant.
             PackageCenterPopup::ChangBoardContern = false;
             return d;
         },
         false,
         [] {
             EXPECT_TRUE(M::OwnsBoard(BT::hotrod));
             EXPECT_TRUE(PackageCenterPopup::ChangBoardContern);
         }},
        {"a Chinese-edition character is remembered and moves the centre's tab on",
         [] {
             auto d = OnSale(17);
             d.characterName = "lvbu";
             PackageCenterPopup::ChangCharacterContern = false;
             return d;
         },
         false,
         [] {
             EXPECT_TRUE(M::OwnsCharacter(CT::lvbu));
             EXPECT_EQ(PlayerInfo::Instance().Offers().LastBuyChineseCharacter_SC(), "lvbu");
             EXPECT_TRUE(PackageCenterPopup::ChangCharacterContern);
         }},
        {"the first recharge marks itself bought", [] { return OnSale(45); }, true,
         [] { EXPECT_TRUE(PlayerInfo::Instance().Purchases().HasBuyFirstRecharge()); }},
        {"multi pairs grant each pair",
         [] {
             auto d = OnSale(65);
             // Two pairs are granted here although canBuyCustomization asks for three:
             // OnBuySuccess hands out what was paid for and does not repeat the test for offering
             // it.
             d.MultiCharacterAndBoardList = {{CT::frank, BT::rome}, {CT::king, BT::miami}};
             return d;
         },
         true,
         [] {
             EXPECT_TRUE(M::OwnsCharacter(CT::king));
             EXPECT_TRUE(M::OwnsBoard(BT::rome));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();
        M::ResetForTests();
        // Built after the resets, because OnSale reads the clock and the list was just emptied.
        // The record in the list is the one handed to the grant.
        M::mData = {c.make()};
        testkit::LogCapture log;
        EXPECT_TRUE(M::OnBuySuccess(M::mData.front()));
        c.check();
        const auto& notes = PlayerInfo::Instance().Offers().customizationGetFlag();
        EXPECT_EQ(notes.size(), c.noted ? 1u : 0u);
        if (c.noted && !notes.empty()) {
            // The note must carry the package's own version, since that is what later tells this
            // purchase from a newer issue at the same price.
            EXPECT_EQ(notes[0].version, M::mData.front().version_num);
        }
    }
}
