/*
 * Checks what mystery boxes pay. Roll first follows a script for a new player's early boxes, then
 * draws a row from the box kind's weighted table and turns it into a reward, drawing again or
 * paying a substitute when the row can't be paid. The weights are live shared state: keys spent on
 * super boxes, online settings and the board activity rewrite them. Tests therefore get past the
 * script and choose their settings before they narrow a table.
 */
#include "meta/progression/MysteryBox.h"

#include <map>
#include <type_traits>

#include "../catalogue/CatalogueFixture.h"
#include "meta/catalogue/CatalogueHooks.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/Trophies.h"
#include "meta/progression/Upgrades.h"
#include "testkit/ScheduledEvent.h"

using C = Characters::CharacterType;
using R = CelebrationRewardType;
using BoxType = MysteryBox::Type;
using Key = ProfileKey;

namespace {
class MysteryBoxTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The same seed before each test makes the random draws repeatable, so the range and share
        // checks don't fail by chance on some runs.
        eng::Rng::global().seed(1234);
    }
    void TearDown() override {
        // The hook is a global and would leave the board activity switched on for later tests.
        CatalogueHooks::dragonBoatActive = nullptr;
        testkit::ClearEvent();
        CatalogueTest::TearDown();
    }
    // Past the scripted first boxes of every kind.
    static void SkipScriptedBoxes() {
        auto& p = PlayerInfo::Instance();
        // These profile counters and flags decide whether a box is scripted. A test that narrows a
        // table calls this first, or its early rolls would ignore the weights.
        p.Set<Key::AmountOfMysteryBoxesOpened>(10);
        p.Set<Key::AmountOfMiniMysteryBoxesOpened>(10);
        p.Set<Key::HasFirstMBKey>(true);
        p.Set<Key::HasFirstSMBKey>(true);
        p.Set<Key::HasFirstMBToken>(true);
    }
    // Leaves only the rows that match weighing anything.
    static void OnlyRows(BoxType type, std::initializer_list<std::size_t> rows) {
        // Edits the shared table in place. The listed rows keep the weight they have, so a listed
        // row of weight 0 still can't be drawn. Anything that selects a weight set afterwards
        // writes over the change.
        auto& table = MysteryBox::MutableLootTableForTests(type);
        for (std::size_t i = 0; i < table.size(); ++i)
            if (std::find(rows.begin(), rows.end(), i) == rows.end()) table[i].weight = 0;
    }
    static void FacebookOn() {
        Globals::hasSIM = true;
        Settings({{"IsFacebookCharacterOn", "True"}});
    }
};
}  // namespace

TEST_F(MysteryBoxTest, FirstBoxesFollowTheirScript) {
    const struct {
        R type;
        int amount;
    } normal[] = {{R::coins, 1000}, {R::token, 1}, {R::powerup, 3}, {R::keys, 1}};
    // Every roll advances the profile's counter, so four rolls in a row walk through the script
    // and leave the count at 4.
    for (const auto& want : normal) {
        const auto r = MysteryBox::Roll(BoxType::Normal);
        EXPECT_EQ(r.rewardType, want.type);
        EXPECT_EQ(r.amount, want.amount);
        EXPECT_EQ(r.origin, CelebrationRewardOrigin::Notset) << "the caller stamps the origin";
    }
    EXPECT_EQ(PlayerInfo::Instance().Get<Key::AmountOfMysteryBoxesOpened>(), 4);
    EXPECT_TRUE(PlayerInfo::Instance().Get<Key::HasFirstMBKey>());

    PlayerInfo::Reset();
    Own(C::nimble);
    // The coins of box one are not of interest; the roll is needed to reach the token box, which
    // is the second of the script.
    MysteryBox::Roll(BoxType::Normal);
    const auto token = MysteryBox::Roll(BoxType::Normal);
    EXPECT_EQ(token.characterType, static_cast<int>(C::fresh)) << "nimble owned: a fresh token";
    EXPECT_EQ(MysteryBox::Roll(BoxType::Normal).powerupType, PowerupType::hoverboard);

    // Mini boxes have a script of their own, so the normal boxes opened above don't use it up.
    EXPECT_EQ(MysteryBox::Roll(BoxType::Mini).powerupType, PowerupType::scorebooster);
    EXPECT_EQ(MysteryBox::Roll(BoxType::Mini).rewardType, R::keys);

    EXPECT_EQ(MysteryBox::Roll(BoxType::Super).rewardType, R::keys);
    EXPECT_EQ(PlayerInfo::Instance().Get<Key::AmountOfSuperMysteryBoxesOpened>(), 0)
        << "the first does not count";
    MysteryBox::Roll(BoxType::Super);
    EXPECT_EQ(PlayerInfo::Instance().Get<Key::AmountOfSuperMysteryBoxesOpened>(), 1);

    const auto first = MysteryBox::Roll(BoxType::Token);
    EXPECT_EQ(first.rewardType, R::token);
    EXPECT_EQ(first.characterType, static_cast<int>(C::slick));
    EXPECT_GE(first.amount, 12);
    EXPECT_LE(first.amount, 15);
}

// A screen may read the prize lists before any box is opened: the lists it reads are the built ones.
TEST_F(MysteryBoxTest, APrizeListReadBeforeAnyRollIsTheBuiltOne) {
    PlayerInfo::Instance().Collection().CollectToken(
        C::dragonCharacter01, Characters::characterData.Get(C::dragonCharacter01).Price, true, false);
    // Drops the built lists after the character was collected. No roll comes before the read, so
    // reading the list has to build it.
    MysteryBox::ResetForTests();
    EXPECT_TRUE(MysteryBox::listSuperMysteryBoxCharacters().empty()) << "an owned character is no prize";
}

TEST_F(MysteryBoxTest, BoundariesGoToTheEarlierRowAndADrawOfZeroToTheFirst) {
    const auto& normal = MysteryBox::LootTable(BoxType::Normal);
    // The checks below rest on a weightless first row, so the test stops here if the table has
    // changed.
    ASSERT_EQ(normal[0].weight, 0.f);
    EXPECT_EQ(MysteryBox::PickRow(normal, 0.f), &normal[0]) << "a draw of 0 ends on the weightless first row";
    EXPECT_EQ(MysteryBox::PickRow(normal, 0.0001f), &normal[1]);
    EXPECT_EQ(MysteryBox::PickRow(normal, 1.f), &normal.back());
    const std::vector<MysteryBox::LootTableEntry> split{{R::coins, 1}, {R::keys, 1}};
    // The draw is a share of the total weight: 0.5 of 2 is 1, exactly where the first row ends,
    // and the tie goes to that row.
    EXPECT_EQ(MysteryBox::PickRow(split, 0.5f), &split[0]);
    // An empty table gives a null pointer, which a caller has to expect.
    EXPECT_EQ(MysteryBox::PickRow({}, 0.5f), nullptr);
}

TEST_F(MysteryBoxTest, HundredThousandDrawsMatchTheWeightsWithinOnePercent) {
    for (BoxType type : {BoxType::Normal, BoxType::Super, BoxType::Mini}) {
        const auto& table = MysteryBox::LootTable(type);
        float sum = 0;
        for (const auto& e : table) sum += e.weight;
        std::vector<int> counts(table.size());
        // With this many draws the standard deviation of a share is at most about 0.0016, so the
        // tolerance of 0.01 is more than six times as wide.
        constexpr int kDraws = 100'000;
        for (int i = 0; i < kDraws; ++i)
            ++counts[static_cast<std::size_t>(MysteryBox::MakeRoll(type) - table.data())];
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_NEAR(counts[i] / double(kDraws), table[i].weight / sum, 0.01)
                << static_cast<int>(type) << " row " << i;
            if (table[i].weight == 0) {
                EXPECT_EQ(counts[i], 0);
            }
        }
    }
    std::map<C, int> picks;
    const std::vector<C> all(MysteryBox::tokenRewardTypes.begin(), MysteryBox::tokenRewardTypes.end());
    for (int i = 0; i < 100'000; ++i) ++picks[MysteryBox::GetRandomCharacterTokenTypeUsingWeights(all)];
    // The five shares add up to 1, so they are also the expected frequencies when the whole list
    // is offered.
    const std::map<C, double> want{
        {C::slick, .25}, {C::fresh, .2}, {C::spike, .1}, {C::nimble, .35}, {C::kestrel, .1}};
    for (const auto& [c, share] : want) EXPECT_NEAR(picks[c] / 1e5, share, 0.01) << NameOf(c);
    int spike = 0;
    for (int i = 0; i < 10'000; ++i)
        spike += MysteryBox::GetRandomCharacterTokenTypeUsingWeights({C::spike, C::kestrel}) == C::spike;
    EXPECT_NEAR(spike / 1e4, 0.5, 0.03);
    EXPECT_EQ(MysteryBox::GetRandomCharacterTokenTypeUsingWeights({}), C::nimble);
}

TEST_F(MysteryBoxTest, AmountsStayInsideTheirRanges) {
    SkipScriptedBoxes();
    OnlyRows(BoxType::Normal, {3, 5});
    OnlyRows(BoxType::Super, {13});
    for (int i = 0; i < 2000; ++i) {
        const auto r = MysteryBox::Roll(BoxType::Normal);
        if (r.rewardType == R::coins) {
            // The upper end of the coin range is excluded, so 299 is the most it pays, while the
            // super row below may reach its 19.
            EXPECT_GE(r.amount, 200);
            EXPECT_LT(r.amount, 300);
        } else {
            EXPECT_EQ(r.amount, 1) << "the 1-to-2 board row always pays one";
        }
        const auto s = MysteryBox::Roll(BoxType::Super);
        EXPECT_GE(s.amount, 5);
        EXPECT_LE(s.amount, 19);
    }
}

TEST_F(MysteryBoxTest, UnpayableRowsAreDrawnAgainAndTheJackpotFollowsTheEvent) {
    SkipScriptedBoxes();
    // No super-source trophy is left (each was paid, so its award counts it no more): the trophy row is
    // drawn again, never paid.
    ASSERT_EQ(MysteryBox::GetAvailableTrophyList(MysteryBox::Type::Super).size(), 4u) << "all four to win";
    for (auto t : {Trophies::Trophy::diamond, Trophies::Trophy::goldbar, Trophies::Trophy::goldChainDollar,
                   Trophies::Trophy::goldSkull})
        PlayerInfo::Instance().Rewards().OldTrophySpawned(static_cast<int>(t));
    EXPECT_TRUE(MysteryBox::GetAvailableTrophyList(MysteryBox::Type::Super).empty());
    // One of the two rows pays coins. It keeps its weight beside the trophy row, so that a draw
    // made again has something to land on.
    OnlyRows(BoxType::Super, {3, 7});
    for (int i = 0; i < 200; ++i) EXPECT_EQ(MysteryBox::Roll(BoxType::Super).rewardType, R::coins);

    OnlyRows(BoxType::Normal, {17});
    EXPECT_EQ(MysteryBox::Roll(BoxType::Normal).amount, 100000) << "outside the event";
    testkit::ScheduleEvent(TGEventType::BiggerJackpot);
    EXPECT_EQ(MysteryBox::Roll(BoxType::Normal).amount, 900000) << "the default mega amount";
    // With the event running, a positive setting replaces the default jackpot. The -5 below is
    // ignored and the default of the box kind returns.
    testkit::MergeSettings({{"event_jackpot_mysterybox_value", "1234567"}});
    EXPECT_EQ(MysteryBox::Roll(BoxType::Normal).amount, 1234567);
    testkit::MergeSettings({{"event_jackpot_mysterybox_value", "-5"}});
    EXPECT_EQ(MysteryBox::GetMegaJackpotAmount(BoxType::Normal), 900000);
    EXPECT_EQ(MysteryBox::GetMegaJackpotAmount(BoxType::Super), 1500000);
}

// A box offers the trophies whose award still counts them, from the box kind the trophy record names: a
// trophy already paid (its statistic reached) is not offered again, though its unlock flag is not set.
TEST_F(MysteryBoxTest, TheTrophyListFollowsTheAwardsAndTheRecordsSource) {
    using T = Trophies::Trophy;
    static_assert(std::is_same_v<decltype(Trophies::TrophyData::obtainSource), MysteryBox::Type>,
                  "a trophy's source is the box kind itself");
    EXPECT_EQ(MysteryBox::GetAvailableTrophyList(BoxType::Super),
              (std::vector<T>{T::diamond, T::goldbar, T::goldChainDollar, T::goldSkull}));
    EXPECT_EQ(MysteryBox::GetAvailableTrophyList(BoxType::Normal),
              (std::vector<T>{T::goldChainClock, T::headphones, T::lpBlack, T::tapeBlack}));
    EXPECT_TRUE(MysteryBox::GetAvailableTrophyList(BoxType::Mini).empty());
    PlayerInfo::Instance().Rewards().OldTrophySpawned(static_cast<int>(T::goldbar));
    ASSERT_FALSE(PlayerInfo::Instance().Rewards().isTrophyUnlocked(T::goldbar));
    EXPECT_EQ(MysteryBox::GetAvailableTrophyList(BoxType::Super),
              (std::vector<T>{T::diamond, T::goldChainDollar, T::goldSkull}));
}

TEST_F(MysteryBoxTest, ATokenBoxWithoutUsefulTokensGivesTheBoxPriceInKeys) {
    SkipScriptedBoxes();
    auto& collection = PlayerInfo::Instance().Collection();
    // A token box is exhausted when none of its five characters can use a token: slick through 150
    // tokens, which cover the outfit too, and the others by being owned.
    collection.CollectToken(C::slick, 150, false, false);  // pays the token outfit
    for (C c : {C::nimble, C::fresh, C::spike, C::kestrel}) Own(c);
    ASSERT_FALSE(MysteryBox::TokensAvailable());
    const auto r = MysteryBox::Roll(BoxType::Token);
    EXPECT_EQ(r.rewardType, R::keys);
    // The price depends on the mission set, so the expected value is worked out with the player's
    // current one.
    EXPECT_EQ(r.amount, Upgrades::upgrades.at(PowerupType::tokenmysterybox)
                            .getPrice(0, PlayerInfo::Instance().currentMissionSet()));
}

TEST_F(MysteryBoxTest, SpendingSelectsTheSuperWeightSetAndTheCharacterPrizeResetsIt) {
    SkipScriptedBoxes();
    // A reference to the live table, so the checks below see the weights change after each amount.
    const auto& super = MysteryBox::LootTable(BoxType::Super);
    auto& rewards = PlayerInfo::Instance().Rewards();
    rewards.AmountOfKeysToOpenSuperMysterybox(100);
    EXPECT_EQ(super[0].weight, 0.f) << "with the switch off nothing changes";
    EXPECT_EQ(super[14].weight, 0.5f);
    EXPECT_EQ(super[22].weight, 0.1f);

    FacebookOn();
    rewards.AmountOfKeysToOpenSuperMysterybox(99);
    // Weight set 1 still holds at 100 and set 2 starts at 101, so the limit itself belongs to the
    // lower set.
    rewards.AmountOfKeysToOpenSuperMysterybox(100);
    EXPECT_EQ(MysteryBox::currentSuperMysteryBoxWeightIndex, 1);
    EXPECT_FLOAT_EQ(super[0].weight, 0.01f);
    rewards.AmountOfKeysToOpenSuperMysterybox(101);
    EXPECT_EQ(MysteryBox::currentSuperMysteryBoxWeightIndex, 2);
    Settings({{"IsFacebookCharacterOn", "True"}, {"SuperMysteryboxCharacterRate", "3"}});
    // Setting the amount again is what brings the new rate into row 0, which now weighs 3.
    rewards.AmountOfKeysToOpenSuperMysterybox(250);
    EXPECT_FLOAT_EQ(super[0].weight, 3.f);
    EXPECT_EQ(super[1].weight, 36.f) << "board-token switch off";
    EXPECT_EQ(super[2].weight, 0.f);
    EXPECT_EQ(super[5].weight, 15.f);

    OnlyRows(BoxType::Super, {0});
    const auto won = MysteryBox::Roll(BoxType::Super);
    EXPECT_EQ(won.rewardType, R::character);
    EXPECT_EQ(won.characterType, static_cast<int>(C::dragonCharacter01));
    EXPECT_EQ(won.amount, Characters::characterData.Get(C::dragonCharacter01).Price);
    // Winning takes the character off the prize list and starts the spending count again. Row 0 is
    // weightless once more, so the prize can't be drawn a second time.
    EXPECT_TRUE(MysteryBox::listSuperMysteryBoxCharacters().empty());
    EXPECT_EQ(rewards.AmountOfKeysToOpenSuperMysterybox(), 0);
    EXPECT_EQ(MysteryBox::currentSuperMysteryBoxWeightIndex, 0);
    EXPECT_EQ(super[0].weight, 0.f);
    EXPECT_EQ(won.origin, CelebrationRewardOrigin::Notset);
}

TEST_F(MysteryBoxTest, BoardTokenSwitchAndConsolationPrizes) {
    FacebookOn();
    CatalogueHooks::dragonBoatActive = [] { return true; };
    // Comes after the switch and the hook, which it reads, and before OnlyRows, whose zeros it
    // would write over. Rows 1, 2 and 5 now weigh 21, 30 and 0 against 36, 0 and 15 with the
    // switch off: 51 both times, so the other rows keep their chances.
    MysteryBox::SetBoardTokenActive();
    const auto& super = MysteryBox::LootTable(BoxType::Super);
    EXPECT_EQ(super[1].weight, 21.f);
    EXPECT_EQ(super[2].weight, 30.f);
    EXPECT_EQ(super[5].weight, 0.f);
    SkipScriptedBoxes();
    OnlyRows(BoxType::Super, {2});
    const auto token = MysteryBox::Roll(BoxType::Super);
    EXPECT_EQ(token.rewardType, R::boardToken);
    EXPECT_EQ(token.boardType, static_cast<int>(Rovurirediz::BoardType::DragonBoard));
    EXPECT_TRUE(token.amount == 1 || token.amount == 2);

    // The activity ends between the switch and the roll: each box pays its own fresh consolation.
    CatalogueHooks::dragonBoatActive = nullptr;
    // The table still favours the board token row, so the draw lands there and finds the activity
    // over. The reward becomes 1500 coins instead of a token that couldn't be used.
    auto a = MysteryBox::Roll(BoxType::Super);
    EXPECT_EQ(a.rewardType, R::coins);
    EXPECT_EQ(a.amount, 1500);
    a.amount = 1;
    a.origin = CelebrationRewardOrigin::SuperMysteryBox;
    const auto b = MysteryBox::Roll(BoxType::Super);
    EXPECT_EQ(b.amount, 1500);
    EXPECT_EQ(b.origin, CelebrationRewardOrigin::Notset);
}
