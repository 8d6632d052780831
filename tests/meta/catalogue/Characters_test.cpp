#include "meta/catalogue/Characters.h"

#include <algorithm>
#include <set>

#include "../../ui/framework/ShippedStrings.h"
#include "CatalogueFixture.h"
#include "meta/catalogue/CatalogueHooks.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "shop/store/PopupManager.h"
#include "testkit/LogCapture.h"
#include "ui/celebration/RewardManager.h"

using Characters::CharacterType;
using Characters::UnlockType;
using C = CharacterType;

TEST_F(CatalogueTest, CharacterTableHoldsTheBuiltInRowsInInsertionOrder) {
    const auto& table = Characters::characterData;
    ASSERT_EQ(table.size(), 99u);
    EXPECT_FALSE(table.contains(C::allHolidayCharacters));
    std::set<int> values;
    std::vector<C> order;
    for (const auto& [c, m] : table) {
        values.insert(static_cast<int>(c));
        order.push_back(c);
    }
    EXPECT_EQ(values.size(), 99u);
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 98) << "one row per type 0 to 98";
    const std::vector<C> head{C::slick,  C::summerHolidayCharacter01, C::nimble, C::fresh, C::spike,
                              C::kestrel};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), order.begin()));
    EXPECT_EQ(order[51], C::Pirates);
    EXPECT_EQ(order.back(), C::xiaohu);

    const struct {
        C key;
        int price, price2;
        UnlockType unlock;
        bool online;
        Tovrik::DateTime expiry, start;
        int users;
        std::string_view english, name, limited;
    } rows[] = {
        {C::slick, 0, 0, UnlockType::free, false, {}, {}, 0, "Zeve", "CHARACTERS_ZEVE", ""},
        {C::summerHolidayCharacter01, 200, 0, UnlockType::keys, true, DateTime::FromParts(2013, 8, 1),
         DateTime::FromParts(2014, 7, 1), 19244, "Davur", "CHARACTERS_SUMMER_HONLIDAY01",
         "CHARACTERS_SUMMER_HONLIDAY_LIMITED_DESCRIPTION"},
        {C::tag, 12000, 6, UnlockType::Purchase, false, {}, {}, 0, "Stampbot", "CHARACTERS_STAMPBOT", ""},
        {C::Pirates, 20, 36, UnlockType::collect, false, DateTime::FromParts(2014, 6, 20),
         DateTime::FromParts(2014, 11, 26), 0, "Pirates", "CHARACTERS_PIRATES",
         "CHARACTERS_PIRATES_LIMITED_DESCRIPTION"},
        {C::newOrleansCharacter01, 12, 0, UnlockType::coins, true, DateTime::FromParts(2017, 11, 11),
         DateTime::FromParts(2018, 10, 25), 0, "Scarlett", "CHARACTERS_NEW_ORLEANS_CHARACTER01",
         "UPDATE_SPECIAL_TAG_HALLOWEEN"},
        {C::xiaohu, 95000, 0, UnlockType::coins, true, DateTime::FromParts(2018, 2, 20),
         DateTime::FromParts(2018, 11, 14), 0, "", "CHARACTERS_XIAOHU_CHARACTER01",
         "UPDATE_SPECIAL_TAG_HARBIN"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(NameOf(r.key)));
        const auto m = table.Get(r.key);
        EXPECT_EQ(m.Price, r.price);
        EXPECT_EQ(m.Price2, r.price2);
        EXPECT_EQ(m.unlockType, r.unlock);
        EXPECT_EQ(m.hasOnlineSettings, r.online);
        EXPECT_EQ(m.defaultExpirationDate, r.expiry);
        EXPECT_EQ(m.defaultStartDate, r.start);
        EXPECT_EQ(m.usePopulation, r.users);
        EXPECT_EQ(m.englishName, r.english);
        EXPECT_EQ(m.name, r.name);
        EXPECT_EQ(m.characterLimitedDescription, r.limited);
    }
    // The rows with further values.
    for (const auto& [c, m] : table) {
        const bool renamed = c == C::Ayi || c == C::xuezhiqianCharacter01;
        if (!renamed) {
            EXPECT_EQ(m.modelName, NameOf(c));
        }
        EXPECT_EQ(m.isNewInThisUpdate,
                  c == C::halloweenCharacter01 || c == C::harbinCharacter01 || c == C::xiaohu)
            << NameOf(c);
        EXPECT_EQ(m.isUniqueInCurrentVersion, c == C::harbinCharacter01) << NameOf(c);
        EXPECT_EQ(m.unlockType2, c == C::Pirates ? UnlockType::treasureKeys : UnlockType::free) << NameOf(c);
    }
    EXPECT_EQ(table.Get(C::Ayi).modelName, "ayi");
    EXPECT_EQ(table.Get(C::xuezhiqianCharacter01).modelName, "xuezhiqiancharacter01");
    EXPECT_EQ(table.Get(C::kestrel).missionTargetKey, MissionTarget::HaveKestrel);
    EXPECT_EQ(table.Get(C::vuradiz).missionTargetKey, MissionTarget::HaveVuradiZ);
    EXPECT_EQ(table.Get(C::kestrel).tokenSprite2dName, "trophy_kestrel_token");
    EXPECT_EQ(table.Get(C::Pirates).tokenSprite2dName, "piratesItem");
    EXPECT_TRUE(table.Get(C::Pirates).tokenName.empty());
    {
        // A table built before any language is chosen asks the text table all the same, which then
        // loads its default language: the tokens keep names.
        UseShippedStrings("chinese");
        Strings::Unload();
        Characters::ResetToBuiltIn();
        testkit::LogCapture log;
        EXPECT_EQ(Characters::characterData.Get(C::slick).tokenName, "Badge");
        EXPECT_EQ(Characters::characterData.Get(C::nimble).tokenName, "Hat");
        // Built while a language is loaded, in that language.
        UseShippedStrings("chinese");
        Characters::ResetToBuiltIn();
        EXPECT_EQ(Characters::characterData.Get(C::nimble).tokenName, Strings::Get("INFO_NIMBLE_HAT"));
        EXPECT_TRUE(HasHan(Characters::characterData.Get(C::nimble).tokenName));
        Strings::SetLoader({});
        Strings::Unload();
    }
    EXPECT_TRUE(table.Get(C::Pirates).hasAbility);
    EXPECT_EQ(table.Get(C::Pirates).activityStruct.abilityName, "PERSION_ABILITY_PIRATES_NAME");
    EXPECT_EQ(table.Get(C::tag).inAppTier, "com.tovrik.velmorglidders.thirdPayOneGift");
    EXPECT_EQ(table.Get(C::olympicCharacter01).returnCharacterPopupDescription,
              "RETURN_CHARACTER_MADAGASCAR_CHARACTER01");

    // Lists and single characters.
    EXPECT_EQ(Characters::characterOrder.size(), 99u);
    EXPECT_EQ(Characters::characterOrder.front(), C::kestrel);
    EXPECT_EQ(Characters::characterOrder.back(), C::vuradiz);
    EXPECT_EQ(std::set<C>(Characters::characterOrder.begin(), Characters::characterOrder.end()).size(), 99u);
    EXPECT_EQ(Characters::characterEventLogOrder.size(), 99u);
    EXPECT_EQ(Characters::characterEventLogOrder[53], C::vuradiz);
    EXPECT_EQ(Characters::characterEventLogOrder[54], C::sanfranciscoCharacter01);
    EXPECT_EQ(Characters::characterEventLogOrder.back(), C::xiaohu);
    EXPECT_EQ(Characters::CollectCharactersList, (std::vector<C>{C::Pirates, C::Pirates, C::Pirates}));
    EXPECT_EQ(Characters::specialCharacters[3], "xuezhiqianCharacter01");
    EXPECT_EQ(Characters::GetUniqueCharacterInCurrentVersion(), C::harbinCharacter01);
    EXPECT_EQ(Characters::NewCharacterUnlockData.size(), 9u);
    ASSERT_TRUE(Characters::UnlockPopupTransform(C::lionMan));
    EXPECT_FALSE(Characters::UnlockPopupTransform(C::naZha));
    EXPECT_TRUE(Characters::listCharactersAlwaysShownByKeys().empty());
}

TEST_F(CatalogueTest, CharacterLookupsHandOutCopiesAndNeutralRecordsForUnknownTypes) {
    auto copy = Characters::characterData.Get(C::lucy);
    copy.Price = 1;
    EXPECT_EQ(Characters::characterData.Get(C::lucy).Price, 7000) << "a lookup is a copy";
    const auto none = Characters::characterData.Get(C::allHolidayCharacters);
    EXPECT_EQ(none.Price, 0);
    EXPECT_EQ(none.unlockType, UnlockType::free);
    EXPECT_FALSE(Characters::Find(static_cast<C>(-3)));
    EXPECT_FALSE(Characters::Find(static_cast<C>(5000)));
    EXPECT_EQ(Characters::ModelName(1000), "");
    // A rewrite keeps the row's place.
    Characters::ChangeCharacterUnlockTypeToKeys();
    int place = 0;
    for (const auto& [c, m] : Characters::characterData) {
        if (c == C::dragonCharacter01) break;
        ++place;
    }
    EXPECT_EQ(place, 61);
}

TEST_F(CatalogueTest, OwnershipCountsTokensAgainstThePriceByUnlockType) {
    auto& collection = PlayerInfo::Instance().Collection();
    EXPECT_TRUE(collection.IsCollectionComplete(C::slick)) << "free is always owned";
    const struct {
        C c;
        int tokens;
        bool owned;
    } cases[] = {
        {C::kestrel, 499, false}, {C::kestrel, 500, true},  // tokens: one each
        {C::lucy, 3, false},      {C::lucy, 4, true},       // coins 7000: 2000 each
        {C::naZha, 0, false},     {C::naZha, 1, true},      // keys 100: 200 each
    };
    for (const auto& c : cases) {
        PlayerInfo::Reset();
        PlayerInfo::Instance().Collection().CollectToken(c.c, c.tokens, true, false);
        EXPECT_EQ(PlayerInfo::Instance().Collection().IsCollectionComplete(c.c), c.owned)
            << NameOf(c.c) << " " << c.tokens;
        EXPECT_EQ(CharacterTypeExt::IsCollectionComplete(c.c), c.owned);
    }
}

TEST_F(CatalogueTest, CharacterDiscountWindowIncludesBothEndsOfLocalDays) {
    const auto start = DateTime::FromParts(2017, 11, 1).Ticks();
    const auto end = DateTime::FromParts(2018, 2, 22).Ticks();
    auto at = [](std::int64_t localTicks) {
        eng::WallClock::setNowUtcMs((localTicks - DateTime::UnixEpoch().Ticks()) / 10'000);
    };
    eng::Culture::setTimeZoneOffsetMinutes(480);  // local days, not UTC days
    const std::int64_t offset = 480LL * 60 * 10'000'000;
    Settings({{"goldkey", "True"}});
    const struct {
        std::int64_t local;
        bool in;
    } cases[] = {{start, true}, {end, true}, {start - 10'000, false}, {end + 10'000, false}};
    for (const auto& c : cases) {
        at(c.local - offset);
        EXPECT_EQ(Characters::IsCharacterInDiscount(C::yangJianCharacter), c.in) << c.local;
    }
    at(start - offset);
    EXPECT_FALSE(Characters::IsCharacterInDiscount(C::naZha)) << "zero dates never open";
    EXPECT_FALSE(Characters::IsCharacterInDiscount(C::slick)) << "no offer";
    Own(C::yangJianCharacter);
    EXPECT_FALSE(Characters::IsCharacterInDiscount(C::yangJianCharacter)) << "owned";
    PlayerInfo::Reset();
    Settings({});
    EXPECT_FALSE(Characters::IsCharacterInDiscount(C::yangJianCharacter)) << "goldkey off";
    // The offers take the window's price at the moment they are applied.
    Settings({{"goldkey", "True"}});
    Characters::ChangeChatactersToNewUnlockData();
    EXPECT_EQ(Characters::characterData.Get(C::yangJianCharacter).Price, 24);
    EXPECT_EQ(Characters::characterData.Get(C::yangJianCharacter).unlockType, UnlockType::treasureKeys);
    at(end + 10'000'000 - offset);
    Characters::ChangeChatactersToNewUnlockData();
    EXPECT_EQ(Characters::characterData.Get(C::yangJianCharacter).Price, 30);
    EXPECT_EQ(Characters::characterData.Get(C::elfnimble).Price, 15);
}

TEST_F(CatalogueTest, DeadlineCountsOnlyWithASimCard) {
    EXPECT_EQ(Characters::GetNewCharactersAndBoardsDeadLine().ticks, 0);
    Globals::hasSIM = true;
    EXPECT_EQ(Characters::GetNewCharactersAndBoardsDeadLine().ticks,
              DateTime::FromParts(2016, 2, 29).Ticks() - ProfileClock::NowLocal().Ticks());
}

TEST_F(CatalogueTest, ReturningCharactersFollowTheLastCharacterPopupAndDropOwnedOnes) {
    PopupManager::PopupList = {
        {.popType = PopupPopType::Characters, .characters = Characters::MakeCharacterList({C::tony})},
        {.popType = PopupPopType::Rovurirediz},
        {.popType = PopupPopType::Characters,
         .characters = Characters::MakeCharacterList({C::kim, C::tony, C::kim, C::nick})}};
    EXPECT_EQ(Characters::listCurrentVersionReturnCharacters(),
              (std::vector<C>{C::kim, C::tony, C::kim, C::nick}));
    Characters::listCurrentVersionReturnCharacters({C::coco});
    EXPECT_EQ(Characters::listCurrentVersionReturnCharacters().size(), 4u) << "a non-empty list stays";
    Own(C::kim);
    Characters::RemoveCollectedReturnCharacters();
    EXPECT_EQ(Characters::listCurrentVersionReturnCharacters(), (std::vector<C>{C::tony, C::nick}));
    EXPECT_EQ(*PopupManager::PopupList.back().characters, (std::vector<C>{C::tony, C::nick}))
        << "the adopted entry's list is the same list";
    // Emptied, the list is adopted again from the same entry, which holds no owned character either.
    Own(C::tony);
    Own(C::nick);
    Characters::RemoveCollectedReturnCharacters();
    EXPECT_TRUE(Characters::listCurrentVersionReturnCharacters().empty());
    PopupManager::PopupList.clear();
}

TEST_F(CatalogueTest, MissionLevelCharacterIsGrantedOnceAtThirtySets) {
    RewardManager::ResetForTests();
    Globals::hasSIM = true;
    Settings({{"IsFacebookCharacterOn", "True"}});
    PlayerInfo::Instance().Missions().missionCompletedSum(29);
    Characters::UnlockCharacterByMissionLevel();
    EXPECT_FALSE(CharacterTypeExt::IsCollectionComplete(C::monkeyking));
    PlayerInfo::Instance().Missions().missionCompletedSum(30);
    Characters::UnlockCharacterByMissionLevel();
    Characters::UnlockCharacterByMissionLevel();
    EXPECT_TRUE(CharacterTypeExt::IsCollectionComplete(C::monkeyking));
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1) << "the unlock is celebrated once";
    EXPECT_EQ(RewardManager::RewardsToUnlock().back().origin, CelebrationRewardOrigin::CharacterUnlock);
    EXPECT_EQ(RewardManager::RewardsToUnlock().back().characterType, static_cast<int>(C::monkeyking));
    EXPECT_EQ(RewardManager::RewardsToUnlock().back().characterOutfitIndex, 0);

    CatalogueHooks::loginAwardDayNum = [] { return std::optional<int>(6); };
    Characters::UnlockCharacterBySevendaytoLogin();
    EXPECT_FALSE(CharacterTypeExt::IsCollectionComplete(C::zombieboy));
    CatalogueHooks::loginAwardDayNum = [] { return std::optional<int>(7); };
    Characters::UnlockCharacterBySevendaytoLogin();
    EXPECT_TRUE(CharacterTypeExt::IsCollectionComplete(C::zombieboy));
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 2);
    EXPECT_EQ(RewardManager::RewardsToUnlock().back().characterType, static_cast<int>(C::zombieboy));
    CatalogueHooks::loginAwardDayNum = nullptr;

    CatalogueHooks::welfarePayCount = [] { return 0.0001; };
    Characters::UnlockCharacterByFirstCharge();
    EXPECT_FALSE(CharacterTypeExt::IsCollectionComplete(C::summerHolidayCharacter01));
    CatalogueHooks::welfarePayCount = nullptr;
    RewardManager::ResetForTests();
}
