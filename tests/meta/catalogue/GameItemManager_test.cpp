/*
 * Checks the path from a reward record to its effect: GameItemManager turns a type, an award id
 * and an amount into an item, and using that item changes the profile or queues a celebration. The
 * first test covers which records produce an item and which log an error. The others use items of
 * the different kinds and compare stock, coins, keys, unlocks and icons before and after. The
 * reward queue is static, so the fixture empties it around each test and some tests empty it again
 * midway.
 */
#include "meta/catalogue/GameItemManager.h"

#include <gtest/gtest.h>

#include "../../ui/framework/ShippedStrings.h"
#include "CatalogueFixture.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/TreasuresItem.h"
#include "meta/models/EffectItem.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "shop/store/Currencys.h"
#include "testkit/LogCapture.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"

using C = Characters::CharacterType;
using B = Rovurirediz::BoardType;

namespace {
// Empties the reward queue before and after a test, since the counts below are absolute and an
// entry left by another test would shift them.
class GeneralItemsTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        RewardManager::ResetForTests();
        UIScreenController::ResetForTests();
    }
    void TearDown() override {
        RewardManager::ResetForTests();
        CatalogueTest::TearDown();
    }
    // Takes the same JSON shape as a reward record and hands the caller ownership of the item, or
    // null when the record is refused. Malformed JSON would throw from parse before the manager is
    // reached.
    static std::unique_ptr<AGeneralItem> Make(const char* json) {
        return GameItemManager::Instance().CreateGeneralItem(nlohmann::json::parse(json));
    }
};
}  // namespace

TEST_F(GeneralItemsTest, RecordsBuildTheKindTheyNameOrNothing) {
    struct Case {
        const char* record;
        ItemType kind;  // 0: no item
        int num;
        const char* logged;  // the start of the error line, or nullptr for no line
    };
    // The type is matched by exact name, so "item" fails, or by its number as text: "2" gives
    // Characters. Award ids ignore case, and the amount may be a string or a number. A record
    // without a type, or with an amount of "abc" or "0", is refused silently, while an unknown
    // type or award and a missing award or amount log one error.
    const Case cases[] = {
        {R"({"type": "Item", "award": "hoverboard", "num": "3"})", ItemType::Item, 3, nullptr},
        {R"({"type": "Item", "award": "Hoverboard", "num": "3"})", ItemType::Item, 3, nullptr},
        {R"({"type": "item", "award": "hoverboard", "num": "3"})", ItemType{}, 0,
         "-----------物品类型错误 : item - ex : "},
        {R"({"type": "2", "award": "nimble", "num": "1"})", ItemType::Characters, 1, nullptr},
        {R"({"type": "Rovurirediz", "award": "NORMAL", "num": 1})", ItemType::Rovurirediz, 1, nullptr},
        {R"({"type": "Currencys", "award": "COIN", "num": "500"})", ItemType::Currencys, 500, nullptr},
        {R"({"type": "Effect", "award": "ghost", "num": "1"})", ItemType::Effect, 1, nullptr},
        {R"({"type": "Treasures", "award": "12", "num": "1"})", ItemType::Treasures, 1, nullptr},
        {R"({"type": "PhysicalGoods", "award": "Tel_Fare", "num": "10"})", ItemType::PhysicalGoods, 10,
         nullptr},
        {R"({"award": "nimble", "num": "1"})", ItemType{}, 0, nullptr},
        {R"({"type": null, "award": "nimble", "num": "1"})", ItemType{}, 0, nullptr},
        {R"({"type": "Item", "award": "hoverboard", "num": "abc"})", ItemType{}, 0, nullptr},
        {R"({"type": "Item", "award": "hoverboard", "num": "0"})", ItemType{}, 0, nullptr},
        {R"({"type": "Item", "award": "hoverboard", "num": "-2"})", ItemType::Item, -2, nullptr},
        {R"({"type": "CharactersTheme", "award": "nimble", "num": "1"})", ItemType{}, 0, nullptr},
        {R"({"type": "HoverboardTheme", "award": "normal", "num": "1"})", ItemType{}, 0, nullptr},
        {R"({"type": "MatchTicket", "award": "1", "num": "1"})", ItemType{}, 0, nullptr},
        {R"({"type": "Characters", "award": "nobody", "num": "1"})", ItemType{}, 0,
         "--------------物品子类型错误 : nobody - "},
        {R"({"type": "Characters", "award": "allHolidayCharacters", "num": "1"})", ItemType::Characters, 1,
         nullptr},
        {R"({"type": "Treasures", "award": "twelve", "num": "1"})", ItemType{}, 0,
         "--------------物品子类型错误 : twelve - "},
        {R"({"type": "Item", "num": "1"})", ItemType{}, 0, "-----------物品类型错误 : Item - ex : "},
        {R"({"type": "Item", "award": "hoverboard"})", ItemType{}, 0,
         "-----------物品类型错误 : Item - ex : "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Starts a new capture for each record, ahead of the call that builds the item, so the
        // error count belongs to that record alone.
        testkit::LogCapture log;
        const auto item = Make(c.record);
        if (c.kind == ItemType{}) {
            EXPECT_EQ(item, nullptr);
        } else {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->itemType(), c.kind);
            EXPECT_EQ(item->Num(), c.num);
        }
        if (c.logged) {
            ASSERT_EQ(log.count(eng::LogLevel::Error), 1);
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix; the rest of the line is free to vary.
            EXPECT_EQ(log.lines().back().text.rfind(c.logged, 0), 0u) << log.lines().back().text;
        } else {
            EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
        }
    }
    const auto byName = GameItemManager::Instance().CreateGeneralItem("Item", "hoverboard", 3);
    ASSERT_NE(byName, nullptr);
    // The cast is unchecked and relies on ItemType::Item being built as an OrdinaryItem.
    EXPECT_EQ(static_cast<OrdinaryItem&>(*byName).Powerup(), PowerupType::hoverboard);
    EXPECT_EQ(GameItemManager::Instance().CreateGeneralItem(ItemType::Item, "", 3), nullptr);
}

TEST_F(GeneralItemsTest, CharacterAndBoardItemsGrantOnceAndCelebrateOnlyWhatIsNew) {
    auto& collection = PlayerInfo::Instance().Collection();
    auto nimble = GameItemManager::Instance().CreateGeneralItem(ItemType::Characters, "nimble", 1);
    ASSERT_NE(nimble, nullptr);
    // The result tells whether a celebration was queued. The character is already unlocked when
    // the call returns, without waiting for the celebration to be shown.
    EXPECT_TRUE(nimble->UseItemWithTips(true));
    EXPECT_TRUE(collection.IsCollectionComplete(C::nimble));
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1) << "the unlock celebration is queued";
    EXPECT_EQ(RewardManager::RewardsToUnlock().back().origin, CelebrationRewardOrigin::CharacterUnlock);
    EXPECT_EQ(RewardManager::RewardsToUnlock().back().characterType, static_cast<int>(C::nimble));
    EXPECT_EQ(RewardManager::RewardsToUnlock().back().characterOutfitIndex, 0);
    // Read before both of the next two uses. The final count is one Price higher, so the refused
    // celebration and the plain use add a single price between them, not two.
    const int tokens = collection.GetCollectedTokens(C::nimble);
    EXPECT_FALSE(nimble->UseItemWithTips(true)) << "owned: nothing to celebrate";
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    nimble->UseItem();
    EXPECT_EQ(collection.GetCollectedTokens(C::nimble),
              tokens + Characters::characterData.Get(C::nimble).Price)
        << "an owned character's stored tokens rise again";
    EXPECT_EQ(nimble->Name(), nimble->Desc());

    auto& boards = PlayerInfo::Instance().Boards();
    // Looks for the first board in display order that is still locked, because an unlocked one
    // would have nothing to celebrate. B::normal remains only if no locked board is found.
    B board = B::normal;
    for (B b : Rovurirediz::boardOrder)
        if (!boards.isHoverboardUnlocked(b)) {
            board = b;
            break;
        }
    // The id is the board's own name, so this also checks that NameOf gives text the item parser
    // accepts.
    auto item =
        GameItemManager::Instance().CreateGeneralItem(ItemType::Rovurirediz, std::string(NameOf(board)), 1);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->UseItemWithTips(true));
    EXPECT_TRUE(boards.isHoverboardUnlocked(board));
    ASSERT_FALSE(RewardManager::RewardsToUnlock().empty()) << "the unlock is celebrated";
    // The character's celebration is still in the queue, so the newest entry is read from the
    // back.
    EXPECT_EQ(RewardManager::RewardsToUnlock().back().origin, CelebrationRewardOrigin::BoardUnlock);
    EXPECT_EQ(RewardManager::RewardsToUnlock().back().boardType, static_cast<int>(board));
    EXPECT_FALSE(item->UseItemWithTips(true));
    ui::Sprite sprite;
    item->SetIcon(sprite);
    EXPECT_EQ(sprite.spriteName, NameOf(board));
}

TEST_F(GeneralItemsTest, PowerupItemsStockOrQueueAndBoxesRevealOne) {
    auto& powerups = PlayerInfo::Instance().Powerups();
    auto& m = GameItemManager::Instance();
    // Stock is compared with this starting amount, as the profile may already hold some boxes.
    const int boxes = powerups.GetUpgradeAmount(PowerupType::mysterybox);
    m.CreateGeneralItem(ItemType::Item, "mysterybox", 3)->UseItem();
    EXPECT_EQ(powerups.GetUpgradeAmount(PowerupType::mysterybox), boxes + 3);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1) << "one box revealed whatever the amount";

    // A super box adds its own reveal, taking the queue from 1 to 2, and leaves the stock of
    // ordinary boxes alone.
    m.CreateGeneralItem(ItemType::Item, "supermysterybox", 4)->UseItem();
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 2);
    EXPECT_EQ(powerups.GetUpgradeAmount(PowerupType::mysterybox), boxes + 3);

    // Emptied so that the hoverboard reward is the only entry and front() below returns it.
    RewardManager::ResetForTests();
    const int boards = powerups.GetUpgradeAmount(PowerupType::hoverboard);
    auto item = m.CreateGeneralItem(ItemType::Item, "hoverboard", 2);
    // With tips the amount travels in the queued reward and the stock stays as it was. Without
    // tips, further down, the same item goes directly into stock: 2 more boards and a result of
    // false. Doing both at once would pay the reward twice.
    EXPECT_TRUE(item->UseItemWithTips(true));
    EXPECT_EQ(powerups.GetUpgradeAmount(PowerupType::hoverboard), boards) << "paid by the celebration";
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    const auto& r = RewardManager::RewardsToUnlock().front();
    EXPECT_EQ(r.origin, CelebrationRewardOrigin::NormalAward);
    EXPECT_EQ(r.rewardType, CelebrationRewardType::powerup);
    EXPECT_EQ(r.powerupType, PowerupType::hoverboard);
    EXPECT_EQ(r.amount, 2);
    EXPECT_FALSE(item->UseItemWithTips(false));
    EXPECT_EQ(powerups.GetUpgradeAmount(PowerupType::hoverboard), boards + 2);
}

TEST_F(GeneralItemsTest, GoodsEffectsTreasuresAndCurrencies) {
    // The description checked below is Chinese text, so the matching string table has to be loaded
    // for as long as this object lives.
    const ShippedStringsIn chinese("chinese");
    auto& m = GameItemManager::Instance();
    // These three kinds have no celebration of their own, so the result is false even when tips
    // are asked for.
    for (const char* kind : {"PhysicalGoods", "Effect", "Treasures"}) {
        // Wrapped in a string_view because comparing two const char pointers with == would compare
        // addresses and not text.
        const char* id = std::string_view(kind) == "PhysicalGoods" ? "Toy_01"
                         : std::string_view(kind) == "Effect"      ? "wing"
                                                                   : "7";
        auto item = m.CreateGeneralItem(kind, id, 1);
        ASSERT_NE(item, nullptr) << kind;
        EXPECT_FALSE(item->UseItemWithTips(true)) << kind;
    }
    auto tel = m.CreateGeneralItem("PhysicalGoods", "tel_fare", 30);
    EXPECT_EQ(tel->Name(), "");
    EXPECT_EQ(tel->Desc(), "");
    ui::Sprite sprite;
    // The id was given in lower case, but the sprite takes the spelling of the known goods name.
    tel->SetIcon(sprite);
    EXPECT_EQ(sprite.spriteName, "Tel_Fare");
    // The amount becomes part of the text: 50 appears after the asterisk.
    EXPECT_EQ(m.CreateGeneralItem("PhysicalGoods", "Card_JD", 50)->Desc(), "京东卡,价值RMB*50");
    // The widget types are registered and the shared table reset before the first icon that needs
    // an atlas, so the lookup starts from a known state.
    uiwidgets::registerSmallWidgetTypes();
    HUIResourcer::ResetForTests();
    ui::Sprite card;
    m.CreateGeneralItem("PhysicalGoods", "Card_JD", 50)->SetIcon(card);
    EXPECT_EQ(card.spriteName, "Card_JD");
    // Checked before the comparison, because two null atlases would also be equal.
    ASSERT_NE(card.atlas, nullptr) << "the icon's atlas is the shared table's that holds it";
    EXPECT_EQ(card.atlas, HUIResourcer::instance()->GetAtlasForSpriteName("Card_JD"));
    ui::Sprite wings;
    m.CreateGeneralItem("Effect", "wing", 1)->SetIcon(wings);
    EXPECT_EQ(wings.spriteName, "Icon_Wings");
    ASSERT_NE(wings.atlas, nullptr) << "an effect's icon is loaded through the shared table too";
    EXPECT_EQ(wings.atlas, HUIResourcer::instance()->GetAtlasForSpriteName("Icon_Wings"));
    HUIResourcer::ResetForTests();

    auto& p = PlayerInfo::Instance();
    auto coins = m.CreateGeneralItem("Currencys", "coin", 500);
    const int before = p.amountOfCoins();
    // The balance starts below 500, so the cost is refused and costItem reports false. After the
    // item itself adds 500 the same cost succeeds and brings the balance back to where it began.
    EXPECT_FALSE(coins->CanCost());
    EXPECT_FALSE(coins->costItem(false));
    coins->UseItem();
    EXPECT_EQ(p.amountOfCoins(), before + 500);
    EXPECT_TRUE(coins->CanCost());
    EXPECT_TRUE(coins->costItem(false));
    EXPECT_EQ(p.amountOfCoins(), before);

    // Without a SIM card a legend ticket is paid as ten keys.
    auto ticket = m.CreateGeneralItem("CurrencysSIM", "treasureTickLegend", 2);
    const int keys = p.amountOfKeys();
    ticket->UseItem();
    // Two tickets at ten keys each add 20.
    EXPECT_EQ(p.amountOfKeys(), keys + 20);
}
