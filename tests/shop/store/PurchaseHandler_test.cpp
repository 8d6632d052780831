// The purchase handler on the real profile and the simulated phone: each unlock branch of characters
// and boards as a table of currency, price and balance (paid, short with the shortfall purchase opened,
// nothing opened in family mode, refused); consumables and upgrades at their tier prices; and two buy buttons
// asking for money products at once, each answered once and only by its own order.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/settings/OnlineSettings.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/BuyHoverboardButton.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/celebration/TokenMysteryBoxPopup.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Characters::CharacterType;
using Rovurirediz::BoardType;

// What a button heard.
struct Heard {
    // Answers are only counted, so a test can tell one answer from two and from none. Successes
    // that carry arguments and those that carry none are counted apart, since the handler's
    // methods take either kind of callback.
    int successes = 0, failures = 0, plain = 0;
    // The callbacks point back to this object. It must stay where it is, neither moved nor
    // destroyed, for as long as a purchase may still answer.
    std::function<void()> success_plain() {
        return [this] { ++plain; };
    }
    // Both arguments are dropped: these tests ask how often the button was answered, not with
    // what.
    PurchaseHandler::Success success() {
        return [this](bool, int) { ++successes; };
    }
    PurchaseHandler::Failure failure() {
        return [this] { ++failures; };
    }
};

// The simulated phone takes the native calls, and a test plays the store's part by sending the
// answer itself. Catalogue edits made by a test are undone in TearDown(), because the catalogue is
// shared by the whole process.
class Handler : public PlatformFixture {
  protected:
    // The base fixture goes first, since the phone scripted below belongs to it. The purchase
    // managers are reset before the product table is built and before a test places an order.
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        InAppData::Build();
        // The native purchase call returns nothing, so an order stays open until the test sends
        // onPurchaseProductSuccess or onPurchaseProductFail for its product.
        phone().returns("PurchaseProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        // the shortfall is bought at once here, so the opened product shows in the ledger
        ThirdPaymentManager::mdata.coinEmpty = 0;
    }
    void TearDown() override {
        // ConsumablesAndUpgradesCostTheirTierPrices ends with family mode on, so it is switched
        // off here.
        eng::Prefs::setInt("IsParentsModelOn", 0);
        // Edit() changes the catalogue in place. Without these two resets the prices and unlock
        // types written by one test would be met by the next.
        Characters::characterData.Reset();
        Rovurirediz::boardData.Reset();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        PlatformFixture::TearDown();
    }
    // The ledger's orders are returned by value, so a list taken at one moment does not change
    // when further orders are opened.
    static std::vector<PurchaseOrder> orders() { return InAppManager::Instance().Ledger().orders(); }
    // This sets the three currencies outright and does not add to them. Tests pass 0 for the
    // currencies a case doesn't use, so a purchase charging the wrong one would find nothing to
    // take.
    static void balances(int coins, int keys, int treasure) {
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins(coins);
        p.amountOfKeys(keys);
        p.Treasures().treasureKey(treasure);
    }
};

}  // namespace

// Each row edits one catalogue entry, gives the player one balance, makes the purchase, and then
// compares the answers, the ownership, the balance and the ledger.
TEST_F(Handler, EachCharacterAndBoardUnlockBranchPaysRefusesOrOffersTheShortfall) {
    enum class Kind { Character, Board };
    struct Case {
        const char* what;
        Kind kind;
        // Characters and boards have separate enums, so the value is kept as an int and cast back
        // according to the row's kind.
        int unlock;  // the catalogue's unlock type value of that kind
        int price, balance;
        bool familyMode;
        // Zero in both columns means that the button hears nothing at all, which differs from a
        // refusal with one failure.
        int successes, failures;
        bool owned;
        int balanceAfter;
        bool shortfallOpened;
        // Rows that begin a purchase leave this column out and take the default; those where
        // nothing starts write false at the end.
        bool began = true;  // false: nothing began and no answer comes
    };
    const int cCoins = static_cast<int>(Characters::UnlockType::coins);
    const int cKeys = static_cast<int>(Characters::UnlockType::keys);
    const int cTreasure = static_cast<int>(Characters::UnlockType::treasureKeys);
    const int cScore = static_cast<int>(Characters::UnlockType::score);
    // The board values are taken from the board enum even where the names match, since nothing
    // ties the numbers of the two enums together.
    const int bCoins = static_cast<int>(Rovurirediz::UnlockType::coins);
    const int bKeys = static_cast<int>(Rovurirediz::UnlockType::keys);
    const int bTreasure = static_cast<int>(Rovurirediz::UnlockType::treasureKeys);
    const int bScore = static_cast<int>(Rovurirediz::UnlockType::score);
    const int bEgg = static_cast<int>(Rovurirediz::UnlockType::eggHunt);
    // Two rows to read by: a price of 5000 against 5000 coins succeeds and leaves 0. Against 4999
    // it takes nothing, reports one failure and opens an order for the missing coins. In family
    // mode the same 4999 gives no order and no answer.
    const std::vector<Case> cases = {
        {"character, coins, exactly enough", Kind::Character, cCoins, 5000, 5000, false, 1, 0, true, 0,
         false},
        {"character, coins, one short", Kind::Character, cCoins, 5000, 4999, false, 0, 1, false, 4999, true},
        {"character, coins short in family mode: nothing opened, nothing answered", Kind::Character, cCoins,
         5000, 4999, true, 0, 0, false, 4999, false, false},
        {"character, keys at price 0: nothing taken", Kind::Character, cKeys, 0, 3, false, 1, 0, true, 3,
         false},
        {"character, treasure keys", Kind::Character, cTreasure, 10, 12, false, 1, 0, true, 2, false},
        {"character, a negative price is a shortfall", Kind::Character, cKeys, -5, 3, false, 0, 1, false, 3,
         true},
        {"character, a score unlock is not sold", Kind::Character, cScore, 10, 100, false, 0, 1, false, 100,
         false},
        {"board, coins", Kind::Board, bCoins, 3000, 3500, false, 1, 0, true, 500, false},
        {"board, keys short", Kind::Board, bKeys, 30, 29, false, 0, 1, false, 29, true},
        {"board, treasure keys", Kind::Board, bTreasure, 6, 6, false, 1, 0, true, 0, false},
        {"board, keys short in family mode: nothing opened, nothing answered", Kind::Board, bKeys, 30, 29,
         true, 0, 0, false, 29, false, false},
        {"board, a score unlock is not sold: nothing answered", Kind::Board, bScore, 10, 100, false, 0, 0,
         false, 100, false, false},
        {"board, the egg hunt's board without its eggs", Kind::Board, bEgg, 10, 100, false, 0, 1, false, 0,
         false},
    };
    // One character and one board serve the whole table. This works because each row overwrites
    // both the unlock type and the price, and the profile reset takes the item away again.
    const CharacterType character = CharacterType::nimble;
    const BoardType board = BoardType::soccer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();
        // Emptying the ledger for each row lets the last checks ask simply whether an order
        // exists, without counting those of earlier rows.
        InAppManager::ResetForTests();
        // Both switches are written for every row, also with 0, so a family mode row does not
        // affect the one after it.
        eng::Prefs::setInt("HasBoughtParentsModel", c.familyMode ? 1 : 0);
        eng::Prefs::setInt("IsParentsModelOn", c.familyMode ? 1 : 0);
        Heard heard;
        int after = 0;
        bool owned = false;
        bool began = false;
        if (c.kind == Kind::Character) {
            Characters::Model& m = Characters::characterData.Edit(character);
            m.unlockType = static_cast<Characters::UnlockType>(c.unlock);
            m.Price = c.price;
            const bool coins = c.unlock == cCoins, keys = c.unlock == cKeys;
            // The balance goes to the currency the unlock type names: the row with 4999 coins
            // calls balances(4999, 0, 0). A score unlock has no currency of its own, so its 100 is
            // put in keys and must still be there afterwards.
            balances(coins ? c.balance : 0, keys || c.unlock == cScore ? c.balance : 0,
                     c.unlock == cTreasure ? c.balance : 0);
            // The 0 asks for the character itself; a positive number asks for one of its outfits,
            // as the buyer table below does with 1.
            began =
                PurchaseHandler::Instance().PurchaseCharacter(character, 0, heard.success(), heard.failure());
            // The balance is read back from the currency it was put in, with keys covering the
            // score row as well.
            after = coins                   ? PlayerInfo::Instance().amountOfCoins()
                    : c.unlock == cTreasure ? PlayerInfo::Instance().Treasures().treasureKey()
                                            : PlayerInfo::Instance().amountOfKeys();
            // a price of 0 or less completes the collection before any purchase: nothing to tell
            owned =
                c.price > 0 ? PlayerInfo::Instance().Collection().IsCollectionComplete(character) : c.owned;
        } else {
            Rovurirediz::Board& b = Rovurirediz::boardData.Edit(board);
            b.unlockType = static_cast<Rovurirediz::UnlockType>(c.unlock);
            b.price = c.price;
            const bool coins = c.unlock == bCoins, keys = c.unlock == bKeys;
            // For boards the score row's 100 goes in coins. The egg hunt row matches none of these
            // conditions, so the player gets nothing and the balance read back below is the
            // treasure keys' 0.
            balances(coins || c.unlock == bScore ? c.balance : 0, keys ? c.balance : 0,
                     c.unlock == bTreasure ? c.balance : 0);
            began =
                PurchaseHandler::Instance().PurchaseHoverboardType(board, heard.success(), heard.failure());
            after = coins || c.unlock == bScore ? PlayerInfo::Instance().amountOfCoins()
                    : keys                      ? PlayerInfo::Instance().amountOfKeys()
                                                : PlayerInfo::Instance().Treasures().treasureKey();
            // Unlike the characters, no board row has a price of 0 or less, so ownership is read
            // directly.
            owned = PlayerInfo::Instance().Boards().isHoverboardUnlocked(board);
        }
        EXPECT_EQ(heard.successes, c.successes);
        EXPECT_EQ(heard.failures, c.failures);
        EXPECT_EQ(owned, c.owned);
        EXPECT_EQ(after, c.balanceAfter);
        // A shortfall shows in the ledger at once because SetUp() sets coinEmpty to 0.
        EXPECT_EQ(!orders().empty(), c.shortfallOpened) << "the shortfall purchase opened";
        // The returned value separates two outcomes without a sale. One coin short returns true
        // and a failure follows; the same shortfall in family mode returns false and the button
        // gets no answer.
        EXPECT_EQ(began, c.began);
    }
}

// The steps share one profile, one ledger and one set of counters. Later steps therefore compare
// with a value saved just before them, and their order matters.
TEST_F(Handler, ConsumablesAndUpgradesCostTheirTierPrices) {
    PlayerInfo& p = PlayerInfo::Instance();
    std::vector<std::pair<PowerupType, int>> raised;
    // The subscription lasts as long as watch. The list it writes to is declared earlier, so it is
    // destroyed later and the callback has somewhere to write throughout.
    auto watch = PurchaseHandler::onUpgradePurchase.subscribeScoped(
        [&](PowerupType t, int stock) { raised.emplace_back(t, stock); });
    Heard heard;

    // ten hoverboards cost ten times the first price; one coin short opens the coin shortfall
    const int ten = PurchaseHandler::CostOf(PowerupType::hoverboard);
    // A price of 0 would make the balance below negative, and the step would no longer test being
    // one coin short.
    ASSERT_GT(ten, 0);
    p.amountOfCoins(ten - 1);
    // The 10 is the number of boards delivered and does not multiply the price: CostOf() already
    // gives the price of the ten.
    PurchaseHandler::Instance().PurchaseHoverboard(heard.success_plain(), heard.failure(), 10,
                                                   PowerupType::hoverboard);
    EXPECT_EQ(heard.failures, 1);
    // Being one short opens exactly one order and takes no part payment; the coins stay at ten -
    // 1.
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(p.amountOfCoins(), ten - 1);
    p.amountOfCoins(ten);
    // The stock is read and not assumed, so the check below holds whatever number of boards a new
    // profile starts with.
    const int stock = p.Powerups().GetUpgradeAmount(PowerupType::hoverboard);
    PurchaseHandler::Instance().PurchaseHoverboard(heard.success_plain(), heard.failure(), 10,
                                                   PowerupType::hoverboard);
    // The player held exactly the price, so an empty purse shows that neither more nor less was
    // charged.
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::hoverboard), stock + 10);
    ASSERT_FALSE(raised.empty());
    // The event carries the new stock and not the number added: with 3 boards before, it would
    // report 13.
    EXPECT_EQ(raised.back(), std::make_pair(PowerupType::hoverboard, stock + 10));

    // a tiered upgrade costs its next tier and moves it up
    const int tier = p.Powerups().GetCurrentTier(PowerupType::jetpack);
    // The price belongs to the tier being reached, hence tier + 1 and not the current tier.
    const int next = Upgrades::upgrades.at(PowerupType::jetpack).getPrice(tier + 1);
    // Handing over exactly this price makes the 0 below prove which tier's price was charged.
    p.amountOfCoins(next);
    PurchaseHandler::Instance().PurchaseUpgrade(PowerupType::jetpack, heard.success_plain(), heard.failure());
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_EQ(p.Powerups().GetCurrentTier(PowerupType::jetpack), tier + 1);

    // the first token box is free, the second costs its price
    TokenMysteryBoxPopup::hasReceivedFreeTokenMysteryBox(false);
    // With neither coins nor keys, the first box can succeed only by being free, and the second
    // has nothing to pay with.
    p.amountOfKeys(0);
    p.amountOfCoins(0);
    // Earlier steps have already raised this counter, so the checks are made against its value
    // here.
    const int before = heard.plain;
    PurchaseHandler::Instance().PurchaseUpgrade(PowerupType::tokenmysterybox, heard.success_plain(),
                                                heard.failure());
    EXPECT_EQ(heard.plain, before + 1);
    // Taking the free box sets the mark itself, which is why the same call a line later is no
    // longer free.
    EXPECT_TRUE(TokenMysteryBoxPopup::hasReceivedFreeTokenMysteryBox());
    PurchaseHandler::Instance().PurchaseUpgrade(PowerupType::tokenmysterybox, heard.success_plain(),
                                                heard.failure());
    // The count stays where the free box left it: the second box was not granted.
    EXPECT_EQ(heard.plain, before + 1);

    // family mode: a shortfall opens nothing and answers nothing; the caller hears nothing began
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    // Failures and orders from the steps above are still counted, so both are noted before family
    // mode is tried.
    const int failures = heard.failures;
    const std::size_t opened = orders().size();
    // The coins are still 0 from the token box step, so this upgrade and the boards below both
    // fall short.
    EXPECT_FALSE(PurchaseHandler::Instance().PurchaseUpgrade(PowerupType::jetpack, heard.success_plain(),
                                                             heard.failure()));
    EXPECT_FALSE(PurchaseHandler::Instance().PurchaseHoverboard(heard.success_plain(), heard.failure(), 10,
                                                                PowerupType::hoverboard));
    EXPECT_EQ(heard.failures, failures);
    EXPECT_EQ(orders().size(), opened);
}

// The shop's pack button sells its pack for money under the money switch, else ten for coins under the
// coin switch, else nothing.
TEST_F(Handler, TheShopsHoverboardButtonSellsForMoneyFirstThenForCoinsElseNothing) {
    // The first two columns are the switches, the last two the expected outcome. With both
    // switches on, money wins and no coins are taken.
    const struct {
        bool coinOn, rmbOn, coins, money;
    } cases[] = {{true, false, true, false}, {true, true, false, true}, {false, true, false, true},
                 {false, false, false, false}};
    PlayerInfo& p = PlayerInfo::Instance();
    const int ten = PurchaseHandler::CostOf(PowerupType::hoverboard);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.coinOn ? "coins on" : "coins off") +
                     (c.rmbOn ? ", money on" : ", money off"));
        // The money rows leave their order unanswered, and an open order stands in the way of a
        // new one. Clearing the ledger also lets the count below be exactly 1 or 0.
        InAppManager::ResetForTests();
        OnlineSettings::SetForTests({{"IsHoverboardCoinBuyOn", c.coinOn ? "True" : "False"},
                                     {"IsHoverboardRMBBuyOn", c.rmbOn ? "True" : "False"}});
        UIScreenController::topScreenName = "FrontUI";
        // Each row starts with just the price of ten, so a row that sells for coins ends at 0 and
        // the others must leave the purse as it was.
        p.amountOfCoins(ten);
        const int stock = p.Powerups().GetUpgradeAmount(PowerupType::hoverboard);
        eng::Node& n = engine.world().create("HoverboardPack");
        BuyHoverboardButton& button = n.add<BuyHoverboardButton>();
        // The number has to be set before the click, which is when the button decides what to
        // sell.
        button.number = 10;
        button.OnClick();
        // A money row adds no boards here: its order is open, but the phone has not reported a
        // success, so nothing is delivered.
        EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::hoverboard), stock + (c.coins ? 10 : 0));
        EXPECT_EQ(p.amountOfCoins(), c.coins ? 0 : ten);
        const std::vector<PurchaseOrder> opened = orders();
        // The assertion also guards the front() below, which must not be called on an empty list.
        ASSERT_EQ(opened.size(), c.money ? 1u : 0u);
        if (c.money) {
            EXPECT_EQ(opened.front().productId, InAppData::inAppTier9);
        }
        // The node is destroyed at once, so the next row's button does not share the world with
        // this one.
        engine.world().destroyNow(n);
    }
    // The settings, the screen name and the button's static number outlive the test, and this
    // fixture's TearDown() does not name them, so they are put back here.
    OnlineSettings::SetForTests({});
    UIScreenController::topScreenName.clear();
    BuyHoverboardButton::s_hoverBoardNum = 0;
}

TEST_F(Handler, TwoButtonsBuyingMoneyProductsAtOnceAreEachAnsweredOnce) {
    // The price chosen here decides the product: 15 with the soccer board gives an id that ends in
    // "15.soccer".
    Rovurirediz::boardData.Edit(BoardType::soccer).replacePrice = 15;
    Rovurirediz::boardData.Edit(BoardType::bouncer).replacePrice = 9;
    Heard first, second;
    // The order is returned while it is still open, so its product id can be used to play the
    // store's answer further down.
    const PurchaseOrder a = PurchaseHandler::Instance().StartPurchaseHoverboardWithInapp(
        BoardType::soccer, first.success(), first.failure());
    EXPECT_EQ(a.productId, "com.tovrik.velmorhoverboards15.soccer");
    EXPECT_FLOAT_EQ(a.price, 15.0f);
    // The first order has not been answered yet, so this one is refused within the call itself,
    // before a message from the phone.
    const PurchaseOrder b = PurchaseHandler::Instance().StartPurchaseHoverboardWithInapp(
        BoardType::bouncer, second.success(), second.failure());
    EXPECT_EQ(b.state, PurchaseOrder::State::Failed) << "one purchase at a time";
    EXPECT_EQ(second.failures, 1) << "the refused button is told at once";
    // The success is sent twice, as a store may repeat a message. The second finds no order
    // waiting and must change nothing.
    send("onPurchaseProductSuccess", a.productId);
    send("onPurchaseProductSuccess", a.productId);
    EXPECT_EQ(first.successes, 1);
    // The refused button must not take the other's success as its own.
    EXPECT_EQ(second.successes, 0);
    EXPECT_EQ(first.failures, 0);
    EXPECT_TRUE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(BoardType::soccer));
    // The money spent is counted once: 15 after two messages, where counting both would give 30.
    EXPECT_EQ(PlayerInfo::Instance().Purchases().inAppPurchaseRMB(), 15);

    // a board price no family lists names no product: no purchase starts and no order answers
    Rovurirediz::boardData.Edit(BoardType::lowrider).replacePrice = 12;
    Heard third;
    // The ledger already holds the earlier purchase, so the check compares the count before and
    // after.
    const std::size_t opened = orders().size();
    const PurchaseOrder none = PurchaseHandler::Instance().StartPurchaseHoverboardWithInapp(
        BoardType::lowrider, third.success(), third.failure());
    EXPECT_EQ(none.state, PurchaseOrder::State::Failed);
    EXPECT_EQ(orders().size(), opened);
    // Neither counter can go below 0, so a sum of 0 means that neither callback ran. This differs
    // from the refusal above, which did call failure; here the caller learns the outcome from the
    // returned state.
    EXPECT_EQ(third.failures + third.successes, 0);
}

// Items sold as any store product (the stampbot, a customization board): the button that asked hears
// its own order's success or failure, once, and then waits no more.
TEST_F(Handler, AnItemSoldAsAStoreProductAnswersItsButtonOnce) {
    // The answer column is the name of the message sent for the phone, and the two counts are what
    // the button should have heard after hearing it twice.
    struct Case {
        const char* name;
        bool board;
        const char* answer;
        int successes, failures;
    };
    const Case cases[] = {
        {"character bought", false, "onPurchaseProductSuccess", 1, 0},
        {"character failed", false, "onPurchaseProductFail", 0, 1},
        {"board bought", true, "onPurchaseProductSuccess", 1, 0},
        {"board failed", true, "onPurchaseProductFail", 0, 1},
    };
    // The rows share one profile and one ledger, so the number of orders is noted at the start of
    // each row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t opened = orders().size();
        Heard heard;
        // These are the same calls that sell for coins and keys. Nothing in the catalogue is
        // edited here: the entries of these two items already make the handler open a store order.
        if (c.board)
            PurchaseHandler::Instance().PurchaseHoverboardType(BoardType::mumbaiBoard02, heard.success(),
                                                               heard.failure());
        else
            PurchaseHandler::Instance().PurchaseCharacter(CharacterType::tag, 0, heard.success(),
                                                          heard.failure());
        // Exactly one order was added, so the last one in the ledger is this row's.
        ASSERT_EQ(orders().size(), opened + 1);
        // The message from the phone names the product and no button, so the handler has to find
        // the waiting button through the order.
        const std::string product = orders().back().productId;
        // The repeat checks that the button is let go after the first answer: its count must stay
        // at 1 for a failure as well as for a success.
        send(c.answer, product);
        send(c.answer, product);
        EXPECT_EQ(heard.successes, c.successes);
        EXPECT_EQ(heard.failures, c.failures);
    }
}

// Who buys decides what sells: the wardrobe's button pays treasure keys and reports the purchase's
// unlock event; the offers pay coins or keys only and report none of their own. An outfit bought with keys is
// reported under its own goods id: its index plus ten times its character's.
TEST_F(Handler, TheBuyerDecidesTheCurrenciesSoldAndTheUnlockReport) {
    using B = PurchaseHandler::Buyer;
    using U = Characters::UnlockType;
    native::Simulator& sdk = phone();
    // The reporting calls are scripted with an empty answer before a purchase makes them; the
    // simulator records them, and callsOf() reads them back.
    for (const char* m : {"onEvent_SimpleStr", "onEvent_SimpleInt", "MoneyFlow", "ItemMoneyFlow"})
        sdk.returns(m, native::Null{});
    // The goods ids must be filled in before the lookup below, since at() throws for a name that
    // is missing.
    EventLog::fillPropsId();
    struct Case {
        const char* what;
        B buyer;
        U unlock;
        int themeVersion;
        // When set, the sale goes through PurchaseCharacterAt(), which is given the price and
        // unlock type directly and takes no buyer.
        bool offerPrice;  // the free-character offer's own price and unlock type
        bool sold;
        bool unlockEvent;
        // An empty text means that the row does not look at the log.
        const char* warning;
    };
    // Keys show the difference most plainly: the button and the popup both sell, but the button's
    // sale alone reports the unlock. With treasure keys the button sells without that event, and
    // the popup refuses and logs a warning.
    const std::vector<Case> cases = {
        {"button, keys", B::button, U::keys, 0, false, true, true, ""},
        {"button, treasure keys: no unlock event", B::button, U::treasureKeys, 0, false, true, false, ""},
        {"offer popup, keys", B::offerPopup, U::keys, 0, false, true, false, ""},
        {"offer popup, treasure keys", B::offerPopup, U::treasureKeys, 0, false, false, false,
         "Cannot buy character with unlocktype: treasureKeys"},
        {"offer popup, a money product", B::offerPopup, U::Purchase, 0, false, false, false,
         "Cannot buy character with unlocktype: Purchase"},
        {"free-character offer, coins", B::button, U::coins, 0, true, true, false, ""},
        {"free-character offer, treasure keys", B::button, U::treasureKeys, 0, true, false, false,
         "Cannot buy character with unlocktype: treasureKeys"},
        {"button, the first outfit with keys", B::button, U::keys, 1, false, true, true, ""},
    };
    const CharacterType character = CharacterType::nimble;
    const int characterId = EventLog::propsId().at(std::string(NameOf(character)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        // The simulator keeps its calls from earlier rows, unlike the log, which is cleared; the
        // sizes noted here mark where this row's calls begin.
        const std::size_t strsBefore = sdk.callsOf("onEvent_SimpleStr").size();
        const std::size_t flowsBefore = sdk.callsOf("ItemMoneyFlow").size();
        logs.clear();
        // For the free-character offer the catalogue says free while the call names coins or
        // treasure keys, so the result shows that the call's own terms decide.
        Characters::characterData.Edit(character).unlockType = c.offerPrice ? U::free : c.unlock;
        Characters::characterData.Edit(character).Price = 40;
        // An outfit has its own price and unlock type. Version 0 is the character itself, so
        // version 1 is the outfit stored at position 0.
        if (c.themeVersion > 0) {
            auto& outfit = CharacterThemes::characterCustomThemes.Edit(character).at(0);
            outfit.unlockType = c.unlock;
            outfit.price = 40;
        }
        // With 100 of each currency against a price of 40, a refusal can't come from being short;
        // it must come from the currency not being sold.
        balances(100, 100, 100);
        Heard heard;
        if (c.offerPrice)
            PurchaseHandler::Instance().PurchaseCharacterAt(character, 0, 40, c.unlock, heard.success(),
                                                            heard.failure());
        else
            PurchaseHandler::Instance().PurchaseCharacter(character, c.themeVersion, heard.success(),
                                                          heard.failure(), c.buyer);
        // One answer is expected in every row, a success if it sold and a failure if not.
        EXPECT_EQ(heard.successes, c.sold ? 1 : 0);
        EXPECT_EQ(heard.failures, c.sold ? 0 : 1);
        EXPECT_TRUE(orders().empty()) << "nothing is opened";
        bool unlockEvent = false;
        const auto strs = sdk.callsOf("onEvent_SimpleStr");
        // A purchase may send several events, so the row's new calls are searched for an unlock by
        // key or by coin, wherever it stands among them.
        for (std::size_t i = strsBefore; i < strs.size(); ++i)
            unlockEvent =
                unlockEvent || (strs[i].args.at(0) == native::Value(std::string("UnlockCharacter")) &&
                                (strs[i].args.at(1) == native::Value(std::string("UnlockByKey")) ||
                                 strs[i].args.at(1) == native::Value(std::string("UnlockByCoin"))));
        EXPECT_EQ(unlockEvent, c.unlockEvent);
        if (*c.warning) {
            EXPECT_TRUE(logs.contains(c.warning));
        }
        // The goods report is checked for the key sales, one new report for each. If the
        // character's id were 12, the character would be reported as 12 and its first outfit as 1
        // + 10 * 12 = 121.
        if (c.sold && c.unlock == U::keys) {
            const auto flows = sdk.callsOf("ItemMoneyFlow");
            ASSERT_EQ(flows.size(), flowsBefore + 1);
            EXPECT_EQ(flows.back().args.at(1),
                      native::Value(c.themeVersion > 0 ? c.themeVersion + 10 * characterId : characterId));
        }
    }
    // The outfit edited above sits in a table that this fixture's TearDown() does not name, so it
    // is restored here.
    CharacterThemes::ResetToBuiltIn();
}

// A box's price counts towards its sure prize only while the box has one left to give.
TEST_F(Handler, ABoxPriceCountsTowardsItsSurePrizeOnlyWhileOneIsLeft) {
    struct Case {
        PowerupType box;
        bool prizeLeft;
    };
    // auto without a reference makes copies, so these keep the original lists while the loop
    // overwrites the shared ones.
    const auto boards = MysteryBox::listMysteryBoxRovurirediz();
    const auto characters = MysteryBox::listSuperMysteryBoxCharacters();
    for (const Case& c :
         {Case{PowerupType::mysterybox, true}, Case{PowerupType::mysterybox, false},
          Case{PowerupType::supermysterybox, true}, Case{PowerupType::supermysterybox, false}}) {
        SCOPED_TRACE(std::string(NameOf(c.box)) + (c.prizeLeft ? " with a prize left" : " without"));
        // A new profile starts the sums from 0, so the total below comes from this row's single
        // purchase.
        PlayerInfo::Reset();
        // Both lists are replaced in each row, whichever box is bought. The accessors return
        // references, so the assignment changes the lists the boxes draw from.
        MysteryBox::listMysteryBoxRovurirediz() =
            c.prizeLeft ? std::vector<BoardType>{BoardType::soccer} : std::vector<BoardType>{};
        MysteryBox::listSuperMysteryBoxCharacters() =
            c.prizeLeft ? std::vector<CharacterType>{CharacterType::nimble} : std::vector<CharacterType>{};
        const int cost = PurchaseHandler::CostOf(c.box);
        ASSERT_GT(cost, 0);
        // Coins and keys are both set to the price, so the box can be paid for whichever currency
        // it costs.
        balances(cost, cost, 0);
        Heard heard;
        PurchaseHandler::Instance().PurchaseUpgrade(c.box, heard.success_plain(), heard.failure());
        // The sale succeeds with or without a prize left; what differs is whether its price is
        // counted.
        EXPECT_EQ(heard.plain, 1);
        PlayerInfoRewards& counted = PlayerInfo::Instance().Rewards();
        // The two boxes are counted apart, the plain one in coins and the super one in keys.
        const int sum = c.box == PowerupType::mysterybox ? counted.AmountOfCoinsToOpenMysterybox()
                                                         : counted.AmountOfKeysToOpenSuperMysterybox();
        EXPECT_EQ(sum, c.prizeLeft ? cost : 0);
    }
    // The saved lists go back, because the boxes of later tests draw from the same ones.
    MysteryBox::listMysteryBoxRovurirediz() = boards;
    MysteryBox::listSuperMysteryBoxCharacters() = characters;
}
