// The VIP cards and their manager: what a status reply does to the cards, the profile and the events;
// which cards show on which channel, SIM and switch; the rotating character-and-board pair; and the
// stored forms of a card.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "VipFixture.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "shop/vip/VipPrefs.h"

namespace {

using NR = GenericNetworkManager::NetworkResult;
using Characters::CharacterType;

// Builds the result a status callback receives. A non-zero result code leaves the parsed data and
// the content code at their defaults, as for replyOf(2, ""). With result code 0, text that does
// not parse or has no "code" gets -9999, which no case uses as a real code.
NR replyOf(int resultCode, const std::string& json) {
    NR nr;
    nr.resultCode = resultCode;
    if (resultCode == 0) {
        nr.jsonData = MyJsonData::Parse(json);
        nr.contentCode =
            nr.jsonData && nr.jsonData->contains("code") ? MyJsonData::GetInt(*nr.jsonData, "code") : -9999;
    }
    return nr;
}

std::set<int> held() {
    std::set<int> out;
    for (VIP* card : VIPManager::Instance().Cards())
        if (card->HasBought()) out.insert(card->VIPType);
    return out;
}

class VipCards : public VipFixture {};

}  // namespace

TEST_F(VipCards, AStatusReplyAppliesItsRecordsAndRaisesBothEvents) {
    struct Case {
        const char* what;
        int resultCode;
        const char* reply;
        int outcome;
        std::set<int> heldAfter;
        int superVip;
    };
    const std::set<int> all = {2, 3, 4, 5, 6, 7, 8};
    // Marks a case in which neither event is raised. It has to differ from the outcomes in the
    // table, which are 0, -1 and 500.
    constexpr int kNone = 1000;
    // Every case starts with all seven cards held. A reply with data keeps the cards it lists and
    // clears the others, and code 500 clears them all; a missing connection, another code, a
    // missing data part or a malformed record leaves the state as it was. Card 5 is listed with
    // lastday 1 and 101 at 0, so its last day is already used: 1 - 1 leaves 0 days and the card is
    // not held.
    const Case cases[] = {
        {"the server knows no card", 0, R"({"code":500})", 500, {}, 0},
        {"only the super VIP card",
         0,
         R"({"code":0,"data":{"8":{"freeGoods":{"101":1},"lastday":12}}})",
         0,
         {8},
         1},
        {"no data changes nothing", 0, R"({"code":0})", 0, all, 1},
        {"the second new diamond on its last, collected day",
         0,
         R"({"code":0,"data":{"5":{"freeGoods":{"101":0},"lastday":1}}})",
         0,
         {},
         0},
        {"gold and diamond",
         0,
         R"({"code":0,"data":{"4":{"freeGoods":{"101":1},"lastday":3},"2":{"freeGoods":{"102":2},"lastday":9}}})",
         0,
         {2, 4},
         0},
        {"no connection", 2, "", -1, all, 1},
        {"another code", 0, R"({"code":7})", -1, all, 1},
        // A reply that cannot be applied raises no event (kNone).
        {"a record without its free goods", 0, R"({"code":0,"data":{"4":{"lastday":3}}})", kNone, all, 1},
        {"a record that is no object", 0, R"({"code":0,"data":{"4":[1,2]}})", kNone, all, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VIPManager::ResetForTests();
        VIPManager& vip = VIPManager::Instance();
        for (VIP* card : vip.Cards()) {
            // The cards are held and confirmed, so whatever is missing afterwards was taken by the
            // reply. A pending super VIP card is treated differently, as the next test shows.
            card->HasBought(true);
            card->NeedToCallBuyVipApi(false);  // bought and confirmed in an earlier run
        }
        PlayerInfoDailyRecords& records = PlayerInfo::Instance().DailyRecords();
        records.SuperVIP(1);
        records.OpenSuperVIP(true);
        std::vector<int> buys, updates;
        // The scoped subscriptions end with the iteration, before the vectors they capture by
        // reference are destroyed.
        const auto b = VIPManager::eventBuyVIPCallback.subscribeScoped([&](int o) { buys.push_back(o); });
        const auto u =
            VIPManager::eventUpdateVIPCallback.subscribeScoped([&](int o) { updates.push_back(o); });
        // No case expects 99, so a callback that was not run is told apart from one that answered
        // -1.
        int answered = 99;
        vip.OnCheckVIPCallback(replyOf(c.resultCode, c.reply), [&](int o) { answered = o; });
        // Comparing lists checks the count too: an outcome raised twice fails just as one not
        // raised does.
        const std::vector<int> raised = c.outcome == kNone ? std::vector<int>{} : std::vector<int>{c.outcome};
        EXPECT_EQ(buys, raised);
        EXPECT_EQ(updates, raised);
        EXPECT_EQ(answered, c.outcome == kNone ? -1 : c.outcome) << "the request's own caller hears it";
        EXPECT_EQ(held(), c.heldAfter);
        EXPECT_EQ(records.SuperVIP(), c.superVip);
        EXPECT_EQ(records.OpenSuperVIP(), c.superVip == 1);
    }
    // What the records carried.
    VIPManager::ResetForTests();
    VIPManager& vip = VIPManager::Instance();
    // The index picks the gold and diamond case, so inserting a case before it would change what
    // is read here. Gold has 101 at 1 and keeps its 3 days; the diamond record has no 101, and its
    // 9 days become 8. Its 102 entry fills FreeReviveTimes.
    vip.OnCheckVIPCallback(replyOf(0, cases[4].reply));
    EXPECT_EQ(vip.Gold().RemainingDays(), 3);
    EXPECT_EQ(vip.Diamond().RemainingDays(), 8) << "today's reward collected: today is not counted";
    EXPECT_EQ(vip.Diamond().RewardData.FreeReviveTimes, 2);
}

// A status reply that overtakes a fresh purchase clears the card as the reply says, but not the super
// VIP privileges it paid (no later reply turns them on again); the reply listing the card confirms it.
TEST_F(VipCards, AStatusReplyBeforeAFreshBuyIsConfirmedKeepsTheSuperVipPrivileges) {
    const char* replies[] = {R"({"code":500})",
                             R"({"code":0,"data":{"4":{"freeGoods":{"101":1},"lastday":3}}})"};
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        VIPManager::ResetForTests();
        VIPManager& vip = VIPManager::Instance();
        vip.SuperVIP().HasBought(true);
        vip.SuperVIP().NeedToCallBuyVipApi(true);  // bought in this run, its buy not confirmed yet
        PlayerInfoDailyRecords& records = PlayerInfo::Instance().DailyRecords();
        records.SuperVIP(1);
        records.OpenSuperVIP(true);
        records.OpenSuperVIP2(true);
        vip.OnCheckVIPCallback(replyOf(0, reply));
        EXPECT_FALSE(vip.SuperVIP().HasBought()) << "the reply does not list it";
        EXPECT_TRUE(vip.SuperVIP().NeedToCallBuyVipApi()) << "its buy is still sent";
        // The card's own flag has fallen while the privileges stand, because the buy still waiting
        // to be confirmed protects them.
        EXPECT_EQ(records.SuperVIP(), 1);
        EXPECT_TRUE(records.OpenSuperVIP());
        EXPECT_TRUE(records.OpenSuperVIP2());
        vip.OnCheckVIPCallback(replyOf(0, R"({"code":0,"data":{"8":{"freeGoods":{"101":1},"lastday":30}}})"));
        EXPECT_TRUE(vip.SuperVIP().HasBought());
        EXPECT_FALSE(vip.SuperVIP().NeedToCallBuyVipApi());
        EXPECT_TRUE(records.OpenSuperVIP());
    }
}

TEST_F(VipCards, ACardRecordKeepsMissingCountersAndStoresTheBuyTime) {
    VIP& card = VIPManager::Instance().Gold();
    // Seeded before the load so that a counter set to 0 for an absent id would show; 104 is
    // present and overwrites its counter with 3.
    card.RewardData.FreeSuperMysteryboxTimes = 4;
    card.LoadVIPData(*MyJsonData::Parse(R"({"freeGoods":{"101":1,"104":3},"lastday":12,"lasttime":0})"));
    EXPECT_EQ(card.RemainingDays(), 12);
    EXPECT_EQ(card.RewardData.FreeMysteryboxTimes, 3);
    EXPECT_EQ(card.RewardData.FreeSuperMysteryboxTimes, 4) << "103 was not in the record";
    EXPECT_EQ(card.LastBuyTime(), VipPrefs::LocalFromUnixSeconds(0));
    VIP& other = VIPManager::Instance().SuperVIP();
    other.LoadVIPData(*MyJsonData::Parse(R"({"freeGoods":{},"lasttime":"86400"})"));
    EXPECT_EQ(other.LastBuyTime(), VipPrefs::LocalFromUnixSeconds(86400)) << "a number sent as text";
    EXPECT_EQ(eng::Prefs::getInt("VIPGoldRemainingDays_2"), 12);
    // The stored forms: "True"/"False" read without regard to case, absent is false.
    eng::Prefs::setString("HasBoughtSuperVIP_2", "TRUE");
    // The stored text was changed without going through the card: HasBought answers from the
    // preferences when asked, not from a copy made earlier.
    EXPECT_TRUE(VIPManager::Instance().SuperVIP().HasBought());
    eng::Prefs::deleteKey("HasBoughtSuperVIP_2");
    EXPECT_FALSE(VIPManager::Instance().SuperVIP().HasBought());
    // Dates: this build's form, the older builds' device form, and text that is no date.
    EXPECT_EQ(VipPrefs::ParseDate("12/30/2026 6:05:00 PM"), VipPrefs::ParseDate("2026-12-30 18:05:00"));
    EXPECT_EQ(VipPrefs::ParseDate("2026/12/30"), VipPrefs::ParseDate("12/30/2026"));
    EXPECT_FALSE(VipPrefs::ParseDate("30.12.2026").has_value());
    // The shape is right but February has no day 30, so the parser has to check the calendar as
    // well.
    EXPECT_FALSE(VipPrefs::ParseDate("2026-02-30").has_value());
    eng::Prefs::setString(card.LastBuyTimeKey(), "garbage");
    // Unreadable stored text gives MinValue, so the caller gets a very early date and no error.
    EXPECT_EQ(card.LastBuyTime(), Tovrik::DateTime::MinValue());
}

TEST_F(VipCards, TheShopAndPopupRulesAnswerByChannelSimAndSwitch) {
    using C = Corvala::Channel;
    struct Case {
        C channel;
        int sim;
        bool switchesOn;
        bool goldHeld;
        bool superGoldInShop, superGoldPopup, diamondCTInShop, whiteGold;
    };
    // Some rules show when rows are compared. On CHANNEL_CU with SIM 2 the super gold popup shows
    // even with the switches off, and held gold does not hide the card; on CHANNEL_FREE with SIM 2
    // held gold hides it in both places. The CT diamond appears with SIM 3 on FREE or CT, white
    // gold on FREE with either SIM, and both need the switches on.
    const Case cases[] = {
        {C::CHANNEL_CU, 2, true, true, true, true, false, false},
        {C::CHANNEL_CU, 2, false, false, false, true, false, false},
        {C::CHANNEL_FREE, 2, true, false, true, true, false, true},
        {C::CHANNEL_FREE, 2, true, true, false, false, false, true},
        {C::CHANNEL_FREE, 3, true, false, false, false, true, true},
        {C::CHANNEL_FREE, 3, false, false, false, false, false, false},
        {C::CHANNEL_CM, 2, true, false, false, false, false, false},
        {C::CHANNEL_CM, 3, true, false, false, false, false, false},
        {C::CHANNEL_CT, 3, true, false, false, false, true, false},
        {C::CHANNEL_CU, 3, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "channel " << static_cast<int>(c.channel) << ", SIM " << c.sim
                     << (c.switchesOn ? ", switches on" : "") << (c.goldHeld ? ", gold held" : ""));
        Corvala::SetChannelForTests(c.channel);
        Corvala::SetSimCardTypeForTests(c.sim);
        const std::string on = c.switchesOn ? "true" : "false";
        OnlineSettings::SetForTests(
            {{"ShowSuperGoldCU", on}, {"ShowVipDiamondCT", on}, {"ShowWhiteGoldVIP", on}});
        VIPManager::ResetForTests();
        VIPManager& vip = VIPManager::Instance();
        // Written also when false, because the flag lives in the preferences and could otherwise
        // carry over from the previous case.
        vip.Gold().HasBought(c.goldHeld);
        EXPECT_EQ(vip.CansShowSuperGoldInShop(), c.superGoldInShop);
        EXPECT_EQ(vip.CanShowSuperGoldPopup(), c.superGoldPopup);
        EXPECT_EQ(VIPManager::CansShowVipDiamondCTInShop(), c.diamondCTInShop);
        EXPECT_EQ(VIPManager::CansShowVipDiamondCTPopup(), c.diamondCTInShop) << "the pair is still to offer";
        EXPECT_EQ(VIPManager::CansShowWhiteGoldInShop(), c.whiteGold);
        // In this table the shop shows gold only while it is held, and not on CHANNEL_CU even
        // then: the first row holds gold and expects false.
        EXPECT_EQ(vip.CansShowGoldInShop(), c.goldHeld && c.channel != C::CHANNEL_CU);
    }
}

TEST_F(VipCards, TheRotatingCardsOfferTheNextPairNobodyOwnsAndWrapOnceTheirsIsOwned) {
    const auto& list = PairOfferVIP::CombineList;
    const auto ownCharacter = [&](std::size_t i) {
        PlayerInfo::Instance().Collection().CollectToken(list[i].character, 1000000, true, false);
    };
    struct Case {
        const char* what;
        std::vector<std::size_t> ownedCharacters;
        int storedIndex;
        int offered;  // -1: none
        int storedAfter;
    };
    // The search starts at the stored index, skips owned characters and stores the index after the
    // one offered: with 0 owned it offers 1 and stores 2. The list has eight pairs, so a stored 8
    // is out of range and the search starts at 0. From 5 with 5, 6 and 7 owned it runs off the
    // end, wraps and offers 0. With everything owned nothing is offered and the stored 3 stays.
    const Case cases[] = {
        {"a fresh profile", {}, 0, 0, 1},
        {"the first character owned", {0}, 0, 1, 2},
        {"a stored index past the list", {}, 8, 0, 1},
        {"nothing left behind the index", {5, 6, 7}, 5, 0, 1},
        {"every character owned", {0, 1, 2, 3, 4, 5, 6, 7}, 3, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();
        for (std::size_t i : c.ownedCharacters) ownCharacter(i);
        // Has to be stored before the card is constructed, since the constructor makes the choice.
        eng::Prefs::setInt("VIPSuperGoldCharacterHoverBoardIndex", c.storedIndex);
        VIPSuperGold card;
        EXPECT_EQ(card.CharacterHoverBoardIndex(), c.storedAfter);
        EXPECT_EQ(card.AnyCCH(), c.offered >= 0);
        if (c.offered < 0) {
            EXPECT_TRUE(card.RewardData.ListUnlockCharacters.empty());
            EXPECT_TRUE(card.RewardData.ListLimitRovurirediz.empty());
            // Without a pair to give, the purchase pays 20 keys instead; with a pair it pays none.
            EXPECT_EQ(card.RewardData.AmountOfKeysWhenBuy, 20);
        } else {
            const auto& pair = list[static_cast<std::size_t>(c.offered)];
            EXPECT_EQ(card.RewardData.ListUnlockCharacters, std::vector<CharacterType>{pair.character});
            EXPECT_EQ(card.RewardData.ListLimitRovurirediz, std::vector<Rovurirediz::BoardType>{pair.board});
            EXPECT_EQ(card.RewardData.AmountOfKeysWhenBuy, 0);
        }
    }
    // The offered pair comes to be owned with nothing open behind the index but one at the start: the
    // offered pair stays (the search wraps only when nothing is offered).
    PlayerInfo::Reset();
    eng::Prefs::setInt("VIPDiamondCTCharacterHoverBoardIndex", 1);
    VIPDiamondCT card;
    ASSERT_EQ(card.RewardData.ListUnlockCharacters, std::vector<CharacterType>{list[1].character});
    // Owns the offered pair 1 and everything behind it, leaving 0 open. A search from index 3
    // finds nothing up to the end, and since pair 1 is still on offer it does not go back to 0.
    for (std::size_t i = 1; i < list.size(); ++i) ownCharacter(i);
    card.CharacterHoverBoardIndex(3);
    card.CheckVIPReward();
    EXPECT_EQ(card.RewardData.ListUnlockCharacters, std::vector<CharacterType>{list[1].character});
    EXPECT_EQ(card.CharacterHoverBoardIndex(), 3);
}
