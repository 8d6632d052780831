/*
 * Exercises the reward bundle from end to end: names with counts are read into typed fields, the
 * bundle can be described, validated and compared, and Get pays it into the player's profile step
 * by step. Two kinds of failure are kept apart. A field that cannot be read ends the grant at that
 * step, while an entry unknown to the catalogue is skipped and reported and the rest is still
 * paid. Many checks compare the profile before and after Get, because grants stay in the profile
 * from one case of a loop to the next.
 */
#include "meta/catalogue/ItemData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "CatalogueFixture.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/AvatarFrameManager.h"
#include "testkit/LogCapture.h"

using C = Characters::CharacterType;
using B = Rovurirediz::BoardType;

namespace {
class ItemDataTest : public CatalogueTest {};

// Feeds the pairs to AddData in the given order and lets repeats through, so tests can see how
// duplicates are merged or dropped.
ItemData Bundle(std::initializer_list<std::pair<const char*, int>> names) {
    ItemData d;
    for (const auto& [name, n] : names) d.AddData(name, n);
    return d;
}

// A board whose first custom theme exists, for the board-theme grants.
B BoardWithThemes() {
    for (B b : Rovurirediz::boardOrder)
        if (HoverboardThemes::GetThemeIdentifier(b, 0) != HoverboardThemes::ThemeIdentifier::none) return b;
    return B::normal;
}
}  // namespace

TEST_F(ItemDataTest, AddDataReadsNamesByTheGrammar) {
    // One long list mixes good names with near misses; the checks below show which entries
    // survive.
    auto d = Bundle({{"coin", 0},
                     {"", 5},
                     {"Coin", 5},
                     {"coin", 100},
                     {"coin", 100},
                     {"nimble", 7},
                     {"trophy_nimble_token", 3},
                     {"trophy_nimble_token", 3},
                     {"trophy_nobody_token", 3},
                     {"trophy_nimble_tokens", 3},
                     {"treasure_12_3", 1},
                     {"treasure_12_5", 1},
                     {"treasure_13", 1},
                     {"hoverboardTheme_normal_1", 1},
                     {"characterTheme_nimble_x", 1},
                     {"avatarframe_0", 1},
                     {"avatarframe_3", 1},
                     {"avatarframe_40", 1},
                     {"doubleCoin", 1},
                     {"hoverboard", 2},
                     {"1", 1}});
    // The fields are optional and stay unset until something is added, so this is asserted before
    // the value is read.
    ASSERT_TRUE(d.currencys);
    // The zero count, the empty name and the capitalised "Coin" leave nothing behind, and the two
    // entries of 100 add up to 200.
    EXPECT_EQ(*d.currencys, (ItemData::Amounts{{"coin", 200}}));
    // A count has no meaning for a character: nimble with 7 still gives a single entry.
    EXPECT_EQ(d.characters, std::vector<C>{C::nimble});
    // Two entries of 3 make 6. "nobody" is no character and the ending "tokens" does not fit the
    // pattern, so neither adds anything.
    EXPECT_EQ(*d.tokens, (ItemData::Amounts{{"nimble", 6}}));
    // A treasure name needs two numbers, so treasure_13 is dropped, and the second entry for
    // treasure 12 does not join or replace the first.
    EXPECT_EQ(*d.treasures, (std::vector<std::pair<int, int>>{{12, 3}}));
    ASSERT_EQ(d.hoverboardThems->size(), 1u);
    EXPECT_EQ(d.hoverboardThems->front().themeIndex, 1);
    // The "x" is not an index, so the name is dropped and the field stays unset.
    EXPECT_FALSE(d.characterThems);
    // Frame 40 does not exist, yet the name is read: whether a frame exists is the grant's question.
    EXPECT_EQ(*d.avatarFrames,
              (std::vector<AvatarFrameId>{AvatarFrameId::Own_50_Characters, static_cast<AvatarFrameId>(40)}));
    EXPECT_EQ(d.doubleCoin, 1);
    EXPECT_EQ(*d.items, (ItemData::Amounts{{"hoverboard", 2}}));
    EXPECT_FALSE(d.rovurirediz) << "numbers do not stand for members";

    ItemData typed;
    typed.AddCurrency(Currencys::CurrencyType::coin, 200);
    typed.AddCharacter(C::nimble);
    typed.AddCharacterToken(C::nimble, 6);
    typed.AddPowerup(PowerupType::hoverboard, 2);
    // The typed adders reach the same values as the names did. Only d has treasures, frames and a
    // board theme, and the two still compare as equal.
    EXPECT_TRUE(ItemData::CompareValue(&d, &typed));

    // A name that is a board and a power-up both is the board, whichever way it is added.
    ItemData both;
    both.AddPowerup(PowerupType::londonBoard03, 2);
    ASSERT_TRUE(both.rovurirediz);
    EXPECT_EQ(*both.rovurirediz, std::vector<B>{B::londonBoard03});
    EXPECT_FALSE(both.items);
}

TEST_F(ItemDataTest, GetGrantsEveryPartInOrder) {
    // Held in an optional so the language can change midway: emplace destroys the old helper
    // before it builds the next, and reset drops it.
    std::optional<ShippedStringsIn> texts;
    texts.emplace("chinese");
    auto& p = PlayerInfo::Instance();
    auto& collection = p.Collection();
    ASSERT_FALSE(collection.IsCollectionComplete(C::fresh));
    const int freshPrice = Characters::characterData.Get(C::fresh).Price;
    // The tokens will reach 4 + 3 = 7, so a price above 7 keeps fresh from being completed by
    // them.
    ASSERT_GT(freshPrice, 7);
    // Starting from 4 tokens shows that the grant adds to what is there instead of replacing it.
    collection.CollectToken(C::fresh, 4, true, false);

    const B themed = BoardWithThemes();
    ItemData d;
    d.AddCurrency(Currencys::CurrencyType::coin, 500);
    d.AddCurrency(Currencys::CurrencyType::key, 5);
    d.AddCharacter(C::slick);
    d.AddCharacter(C::nimble);
    d.AddCharacterToken(C::fresh, 3);
    d.AddPowerup(PowerupType::headstart2000, 2);
    d.AddTreasure(12, 3);
    // Board theme entries count from 1: this 1 is the theme at list position 0, as the ownership
    // check below shows. For character outfits 0 is the default look.
    d.AddHoverboardTheme(themed, 1);
    d.AddCharacterTheme(C::nimble, 0);
    d.AddDoubleCoin();
    d.AddData("avatarframe_2", 1);
    // Read before the grant, so the checks hold whatever the profile starts with.
    const int outfits = collection.OwnThemes();
    const int coins = p.amountOfCoins(), keys = p.amountOfKeys();
    const int headstarts = p.Powerups().GetUpgradeAmount(PowerupType::headstart2000);
    ASSERT_TRUE(d.Get());
    EXPECT_EQ(p.amountOfCoins(), coins + 500);
    EXPECT_EQ(p.amountOfKeys(), keys + 5);
    EXPECT_TRUE(collection.IsCollectionComplete(C::nimble)) << "[slick, nimble] gives nimble";
    EXPECT_EQ(collection.GetCollectedTokens(C::fresh), 7);
    EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::headstart2000), headstarts + 2);
    EXPECT_TRUE(p.Treasures().isCollectTreasure(12));
    EXPECT_TRUE(p.Boards().hoverboardCustomizationData().IsThemeOwned(
        themed, HoverboardThemes::GetThemeIdentifier(themed, 0)));
    EXPECT_EQ(collection.OwnThemes(), outfits + 1) << "the default look is unlocked as any outfit";
    EXPECT_TRUE(p.Powerups().hasDoubleCoins());
    EXPECT_TRUE(AvatarFrameManager::instance().IsOwned(AvatarFrameId::Valentine_2019));
    // The leading comma shows that another part is described before the coins, which in turn come
    // before the keys.
    EXPECT_NE(d.GetItemsInfo().find(",金币x500,钥匙x5"), std::string::npos) << d.GetItemsInfo();

    // slick as the only character and normal as the only board stand for all of them, both in the
    // description and in the grant.
    ItemData all;
    all.AddCharacter(C::slick);
    all.AddHoverboard(B::normal);
    EXPECT_EQ(all.GetItemsInfo(), "全部角色,全部滑板");
    texts.emplace("english");
    EXPECT_EQ(all.GetItemsInfo(), "All characters,All boards");
    texts.reset();
    ASSERT_TRUE(all.Get());
    for (C c : Characters::characterOrder) EXPECT_TRUE(collection.IsCollectionComplete(c)) << NameOf(c);
    for (B b : Rovurirediz::boardOrder) EXPECT_TRUE(p.Boards().isHoverboardUnlocked(b)) << NameOf(b);
}

// A field that does not read stops the grant at its step: the steps before it stay granted, the later
// ones are not run.
TEST_F(ItemDataTest, ABundleThatDoesNotReadStopsAtTheUnreadableStep) {
    auto& p = PlayerInfo::Instance();
    // characterGiven tells on which side of the failing step the character step lies. Currencies
    // are read before characters, so "gems" leaves the character ungranted; power-ups and tokens
    // come later, so there it is already given.
    struct Case {
        const char* what;
        std::function<void(ItemData&)> spoil;
        const char* logged;
        C character;
        bool characterGiven;
    };
    // AddData drops unknown names and the typed adders take enum values, so the bad names are
    // written straight into the fields.
    const Case cases[] = {
        {"a currency name put in directly", [](ItemData& d) { d.currencys->emplace_back("gems", 5); },
         "get item data error!!, no currency \"gems\"", C::nimble, false},
        {"a power-up name put in directly",
         [](ItemData& d) {
             d.items.emplace(ItemData::Amounts{{"rocket", 1}});
         },
         "get item data error!!, no power-up \"rocket\"", C::kestrel, true},
        {"a token name put in directly",
         [](ItemData& d) {
             d.tokens.emplace(ItemData::Amounts{{"nobody", 2}});
         },
         "get item data error!!, no character \"nobody\" for tokens", C::tony, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a character of its own, because one granted in an earlier case stays
        // owned.
        ASSERT_FALSE(p.Collection().IsCollectionComplete(c.character));
        ItemData d;
        d.AddCurrency(Currencys::CurrencyType::coin, 300);
        d.AddCharacter(c.character);
        d.AddDoubleCoin();
        // Runs after the adders because the currency case appends to a list that exists only once
        // AddCurrency has created it.
        c.spoil(d);
        testkit::LogCapture log;
        const int coins = p.amountOfCoins();
        std::vector<std::string> skipped;
        EXPECT_FALSE(d.Get(&skipped));
        EXPECT_TRUE(log.has(eng::LogLevel::Error, c.logged));
        // A grant that stops early shows itself through the log and the false answer; the skipped
        // list is for entries that were passed over.
        EXPECT_TRUE(skipped.empty());
        EXPECT_EQ(p.amountOfCoins(), coins + 300) << "the coins come first";
        EXPECT_EQ(p.Collection().IsCollectionComplete(c.character), c.characterGiven);
        EXPECT_FALSE(p.Powerups().hasDoubleCoins()) << "the steps after the failure do not run";
    }
}

// A treasure that finds the grid and its overflow area full (filled after a claim was checked and
// marked: a mail, a paid red packet) is granted all the same: it waits in a cell added to the overflow.
TEST_F(ItemDataTest, ATreasureFindingTheGridFullWaitsInTheOverflow) {
    auto& p = PlayerInfo::Instance();
    auto& treasures = p.Treasures();
    // The call in the condition does the filling and turns negative once no cell is left, hence
    // the empty body. Ids from 100 upwards keep clear of treasure 12.
    for (int id = 100; treasures.CollectTreasure(id, 1) >= 0; ++id) {
    }
    const std::size_t full = treasures.treasureCollected().size();
    ItemData d;
    d.AddCurrency(Currencys::CurrencyType::coin, 300);
    d.AddTreasure(12, 3);
    // Validate reports the lack of room, but Get does not refuse because of it.
    EXPECT_EQ(d.Validate(), "1 treasures do not fit into 0 free cells") << "checked before a claim is marked";
    testkit::LogCapture log;
    const int coins = p.amountOfCoins();
    std::vector<std::string> skipped;
    EXPECT_TRUE(d.Get(&skipped));
    EXPECT_EQ(log.count(eng::LogLevel::Warning) + log.count(eng::LogLevel::Error), 0);
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(p.amountOfCoins(), coins + 300);
    ASSERT_EQ(treasures.treasureCollected().size(), full + 1);
    // The cell holds the id and the second number in one value: 12 * 10000 + 3 = 120003.
    EXPECT_EQ(treasures.treasureCollected().back(), 120003);
    EXPECT_FALSE(treasures.isCollectTreasure(12)) << "not in the grid until a grid cell frees";
}

// One entry the catalogue does not know costs only that entry: a bought bundle still pays the rest, once,
// and the answer is false, for not every step ran.
TEST_F(ItemDataTest, AnUnknownEntryIsSkippedAndLoggedWhileTheRestIsGrantedOnce) {
    auto& p = PlayerInfo::Instance();
    // reported is the text placed in the skipped list; logged is the same text behind the grant's
    // error prefix.
    struct Case {
        const char* what;
        std::function<void(ItemData&)> spoil;
        eng::LogLevel level;
        const char* logged;
        const char* reported;
    };
    const Case cases[] = {
        {"an outfit the character does not have", [](ItemData& d) { d.AddCharacterTheme(C::nimble, 99); },
         eng::LogLevel::Error, "get item data error!!, no outfit 99 of nimble", "no outfit 99 of nimble"},
        {"a character without a record", [](ItemData& d) { d.AddCharacter(C::allHolidayCharacters); },
         eng::LogLevel::Error, "get item data error!!, no character 99", "no character 99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemData d;
        d.AddCurrency(Currencys::CurrencyType::coin, 300);
        d.AddCharacterToken(C::fresh, 2);
        c.spoil(d);
        testkit::LogCapture log;
        // Read again for each case, since the coins and tokens of the case before remain in the
        // profile.
        const int coins = p.amountOfCoins();
        const int tokens = p.Collection().GetCollectedTokens(C::fresh);
        std::vector<std::string> skipped;
        EXPECT_FALSE(d.Get(&skipped));
        EXPECT_TRUE(log.has(c.level, c.logged));
        // Exactly one entry: what was granted does not appear in the list.
        EXPECT_EQ(skipped, std::vector<std::string>{c.reported});
        EXPECT_EQ(p.amountOfCoins(), coins + 300);
        EXPECT_EQ(p.Collection().GetCollectedTokens(C::fresh), tokens + 2);
    }
}

// A board theme entry the board does not have names the identifier none: the theme record refuses it and
// logs, and that is no failed step, so the bundle with its coins answers granted.
TEST_F(ItemDataTest, ABoardThemeEntryNamingNoThemeIsRefusedByTheRecordAndTheBundleCountsAsGranted) {
    auto& p = PlayerInfo::Instance();
    ItemData d;
    d.AddData("coin", 300);
    d.AddData("hoverboardTheme_normal_99", 1);
    // Index 99 is accepted while reading, because only the form of the name is checked there;
    // whether the theme exists comes up during the grant.
    ASSERT_TRUE(d.hoverboardThems && d.hoverboardThems->size() == 1u);
    testkit::LogCapture log;
    const int coins = p.amountOfCoins();
    std::vector<std::string> skipped;
    EXPECT_TRUE(d.Get(&skipped));
    EXPECT_TRUE(skipped.empty());
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Trying to acquire an invalid theme."));
    // The only error is the record's own, so the grant adds none.
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_EQ(p.amountOfCoins(), coins + 300);
}

TEST_F(ItemDataTest, CompareValueLooksAtTheComparedFieldsOnly) {
    const auto a = Bundle({{"coin", 5}, {"nimble", 1}, {"nimble", 1}});
    const auto b = Bundle({{"coin", 5}, {"nimble", 1}, {"fresh", 1}});
    // The comparison runs one way: each character of the first bundle is found in the second, but
    // fresh from b is missing in a, so swapping the arguments gives false.
    EXPECT_TRUE(ItemData::CompareValue(&a, &b));
    EXPECT_FALSE(ItemData::CompareValue(&b, &a));
    auto withTreasure = a;
    withTreasure.AddTreasure(12, 3);
    // Treasures are not compared, so an extra one makes no difference.
    EXPECT_TRUE(ItemData::CompareValue(&a, &withTreasure));
    EXPECT_FALSE(ItemData::CompareValue(&a, nullptr));
    const auto noCoins = Bundle({{"nimble", 1}, {"nimble", 1}});
    EXPECT_FALSE(ItemData::CompareValue(&a, &noCoins));
    const auto moreCoins = Bundle({{"coin", 6}, {"nimble", 1}, {"nimble", 1}});
    // Amounts must be equal and not merely sufficient: 6 coins do not match 5.
    EXPECT_FALSE(ItemData::CompareValue(&a, &moreCoins));
}
