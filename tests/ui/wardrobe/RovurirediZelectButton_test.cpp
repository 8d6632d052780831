/*
 * Checks a board button in two steps: how Button::Decide turns a set of Inputs into the Dress on
 * screen, and what a press then does. Board and With build the Inputs for the tables of cases. For
 * presses, Store supplies the Actions callbacks, notes what the button asks of it and controls
 * when a purchase is answered; the order there is Refresh, OnClick, then the answer. A further
 * group fills the Inputs with Button::Gather from the profile, the scheduled event and the models
 * shown, which are shared state and are reset before those tests end.
 */
#include "ui/wardrobe/RovurirediZelectButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "shop/iap/InAppData.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/FamilyModeScreens.h"
#include "shop/vip/ParentsModelManager.h"
#include "testkit/LogCapture.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/UIModelController.h"

using Button = RovurirediZelectButton;
using BoardType = Rovurirediz::BoardType;
using BoardUnlock = Rovurirediz::UnlockType;
using S = Button::ButtonStates;
using L = Button::Look;
using C = Button::Currency;

namespace {

// The base record the cases start from: a cloudBoard with a price of 500 unless given, a price2 of
// 6 and a replacePrice of 30. The three differ, which tells the sources apart: 6 turns up as the
// size of a set in 2/6, and 30 as the price of an ad board. The other inputs keep their defaults,
// so a case states just what it changes.
Button::Inputs Board(BoardUnlock type, int price = 500) {
    Button::Inputs in;
    in.board = BoardType::cloudBoard;
    in.record.name = "cloud";
    in.record.unlockType = type;
    in.record.price = price;
    in.record.price2 = 6;
    in.record.replacePrice = 30;
    return in;
}

// Takes the inputs by value, lets f edit that copy and hands it back, so a row can change a few
// fields inside a table initialiser without touching what it started from.
template <class F>
Button::Inputs With(Button::Inputs in, F f) {
    f(in);
    return in;
}

// One row of the dress table. state decides what a press does and visible is the object that
// shows; they differ in one row, the claimable level board, which is in the buy state but shown
// with the select object. limitedOffer defaults to false, so just the rows of a matching event
// write it.
struct DressCase {
    const char* name;
    Button::Inputs in;
    S state;
    S visible;
    L look;
    std::string price;
    C currency;
    bool limitedOffer = false;
};

// The table doubles as the order of precedence: several rows set two conditions at once, such as
// an owned board that an event lends, and the expected state tells which one wins.
TEST(BoardActionButton, StateAndDressFollowRecordOwnershipEventSimAndSwitches) {
    const std::vector<DressCase> cases = {
        {"owned, not current", With(Board(BoardUnlock::coins), [](auto& i) { i.boardUnlocked = true; }),
         S::select, S::select, L::SelectGreen, "", C::None},
        {"owned and current",
         With(Board(BoardUnlock::coins), [](auto& i) { i.boardUnlocked = i.isCurrentBoard = true; }),
         S::select, S::select, L::SelectedBlue, "", C::None},
        {"always unlocked", Board(BoardUnlock::alwaysUnlocked), S::select, S::select, L::SelectGreen, "",
         C::None},
        {"egg hunt in progress",
         With(Board(BoardUnlock::eggHunt, 10),
              [](auto& i) {
                  // The price text shows the raw count with spaces, 3 / 10 here, and the next row
                  // expects 12 / 10, so a surplus is not cut down to the number needed.
                  i.eggsCollected = 3;
                  i.eggsNeeded = 10;
              }),
         S::select, S::select, L::SelectUnavailable, "3 / 10", C::None},
        // The egg count unlocks the board itself: until then the grey look shows the count only.
        {"egg hunt with all its eggs, not yet unlocked",
         With(Board(BoardUnlock::eggHunt, 10),
              [](auto& i) {
                  i.eggsCollected = 12;
                  i.eggsNeeded = 10;
              }),
         S::select, S::select, L::SelectUnavailable, "12 / 10", C::None},
        {"level not reached", With(Board(BoardUnlock::level, 20), [](auto& i) { i.missionCompletedSum = 5; }),
         S::select, S::select, L::SelectUnavailable, "", C::None},
        {"level reached, claimable",
         With(Board(BoardUnlock::level, 20), [](auto& i) { i.missionCompletedSum = 20; }), S::buy, S::select,
         L::LevelUnlockGreen, "", C::None},
        {"coins", Board(BoardUnlock::coins), S::buy, S::buy, L::SelectGreen, "500", C::Coin},
        {"keys", Board(BoardUnlock::keys, 40), S::buy, S::buy, L::SelectGreen, "40", C::Key},
        {"treasure keys", Board(BoardUnlock::treasureKeys, 7), S::buy, S::buy, L::SelectGreen, "7",
         C::Treasure},
        {"collect in shop", With(Board(BoardUnlock::collect), [](auto& i) { i.collectedCount = 2; }), S::buy,
         S::buy, L::SelectGreen, Strings::Get("UI_PIECES_UNLOCK", {"2/6"}), C::Collect},
        {"collect while collecting",
         With(Board(BoardUnlock::collect), [](auto& i) { i.collectType = Button::CollectType::Collect; }),
         S::buy, S::buy, L::SelectUnavailable, "0/6", C::Collect},
        {"collect in buy mode priced by second type",
         With(Board(BoardUnlock::collect, 9),
              [](auto& i) {
                  // In Buy mode the currency follows unlockType2, here keys, while the amount is
                  // still the record's price of 9; the piece count is no longer shown.
                  i.collectType = Button::CollectType::Buy;
                  i.record.unlockType2 = BoardUnlock::keys;
              }),
         S::buy, S::buy, L::SelectGreen, Strings::Get("UI_PRICE_COMBINE", {"9"}), C::Key},
        {"ad board, coins switch off", With(Board(BoardUnlock::coins), [](auto& i) { i.isAdBoard = true; }),
         S::buyWithInapp, S::buyWithInapp, L::SelectGreen, "30", C::None},
        {"ad board, coins switch on",
         With(Board(BoardUnlock::coins), [](auto& i) { i.isAdBoard = i.showCoinsToBuyHoverboardAd = true; }),
         S::buy, S::buy, L::SelectGreen, "500", C::Coin},
        {"event board even when owned, not tried",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // Owned, current and lent by the event at the same time: the event wins and the
                  // button offers a trial. The look stays green because eventTried is not set.
                  i.boardUnlocked = i.isCurrentBoard = true;
                  i.eventType = Button::kSpecialPowerBoardEvent;
                  i.eventBoard = BoardType::cloudBoard;
              }),
         S::trial, S::trial, L::SelectGreen, "", C::None, true},
        {"event board tried and ridden",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // Tried and ridden turns the look blue without boardUnlocked, since a lent board
                  // does not have to be owned.
                  i.isCurrentBoard = i.eventTried = true;
                  i.eventType = Button::kSpecialPowerBoardEvent;
                  i.eventBoard = BoardType::cloudBoard;
              }),
         S::trial, S::trial, L::SelectedBlue, "", C::None, true},
        {"other board's event",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // The event is for fireBoard and the button for cloudBoard, so the board falls
                  // back to its coin price.
                  i.eventType = Button::kSpecialPowerBoardEvent;
                  i.eventBoard = BoardType::fireBoard;
              }),
         S::buy, S::buy, L::SelectGreen, "500", C::Coin},
        {"expired limited board event",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // An expired limited board goes to the in-app route: the coin price of 500 is
                  // not shown and the currency is None.
                  i.eventType = Button::kExpiredLimitedBoardEvent;
                  i.eventBoard = BoardType::cloudBoard;
              }),
         S::buyWithInapp, S::buyWithInapp, L::SelectGreen, "", C::None, true},
        {"money list with SIM",
         With(Board(BoardUnlock::coins), [](auto& i) { i.inRmbToBuyBoards = i.hasSim = true; }),
         S::buyWithInapp, S::buyWithInapp, L::SelectGreen, "", C::None},
        {"money list without SIM",
         With(Board(BoardUnlock::coins), [](auto& i) { i.inRmbToBuyBoards = true; }), S::buy, S::buy,
         L::SelectGreen, "500", C::Coin},
        {"key list with SIM",
         With(Board(BoardUnlock::free, 12), [](auto& i) { i.inKeysToBuyBoards = i.hasSim = true; }), S::buy,
         S::buy, L::SelectGreen, "12", C::Key},
        {"key list without SIM keeps its own dress",
         With(Board(BoardUnlock::money, 12), [](auto& i) { i.inKeysToBuyBoards = true; }), S::buy, S::buy,
         L::SelectGreen, "12", C::None},
        {"theme of a locked board",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // A theme cannot be bought before its board, so the button is grey, yet it still
                  // shows the theme's own price and currency, 25 keys, and not the record's 500
                  // coins.
                  i.themeIndex = 1;
                  i.themePrice = 25;
                  i.themeUnlockType = BoardUnlock::keys;
              }),
         S::select, S::select, L::NeedsUnlockGrey, "25", C::Key},
        {"owned theme of a locked board hides its price",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  i.themeIndex = 1;
                  i.themePrice = 25;
                  i.themeOwned = true;
              }),
         S::select, S::select, L::NeedsUnlockGrey, "", C::None},
        {"theme to buy",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  i.boardUnlocked = true;
                  i.themeIndex = 2;
                  i.themePrice = 900;
                  i.themeUnlockType = BoardUnlock::coins;
              }),
         S::buy, S::buy, L::SelectGreen, "900", C::Coin},
        {"theme switched on",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // An active theme turns select into unselect; the next row is the same without
                  // themeActive.
                  i.boardUnlocked = i.themeOwned = i.themeActive = true;
                  i.themeIndex = 1;
              }),
         S::unselect, S::unselect, L::UnselectBlue, "", C::None},
        {"theme owned, off",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  i.boardUnlocked = i.themeOwned = true;
                  i.themeIndex = 1;
              }),
         S::select, S::select, L::SelectGreen, "", C::None},
    };
    for (const DressCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Button::Dress d = Button::Decide(c.in);
        EXPECT_EQ(d.state, c.state);
        EXPECT_EQ(d.visibleObject, c.visible);
        EXPECT_EQ(d.look, c.look);
        EXPECT_EQ(d.priceText, c.price);
        EXPECT_EQ(d.currency, c.currency);
        EXPECT_EQ(d.limitedOffer, c.limitedOffer);
    }
}

TEST(BoardActionButton, ClosedRoutesAreGreyedAndPricesCarryTheirValues) {
    // greyed and pressable are separate answers. A collect board of another set is grey but still
    // takes a press, and the current board takes none without being grey.
    const struct {
        const char* name;
        Button::Inputs in;
        bool greyed, pressable, hidden;
        std::string price, arg;
    } cases[] = {
        {"gift package on sale", Board(BoardUnlock::giftPackage), false, true, false,
         "UNLOCK_CHARACTER_BY_PACKAGE", ""},
        {"gift package closed",
         With(Board(BoardUnlock::giftPackage), [](auto& i) { i.packageAvailable = false; }), true, false,
         false, "UNLOCK_CHARACTER_BY_PACKAGE", ""},
        {"no lucky roll", With(Board(BoardUnlock::lucky), [](auto& i) { i.hasLuckyRoll = false; }), true,
         false, false, "UNLOCK_CHARACTER_BY_NEWACTIVITY", ""},
        {"not the activity's board",
         With(Board(BoardUnlock::activity), [](auto& i) { i.isActivityBoard = false; }), true, false, false,
         "", ""},
        {"activity shown with a SIM and the switch",
         With(Board(BoardUnlock::activity), [](auto& i) { i.hasSim = i.facebookCharacterOn = true; }), false,
         true, false, "UNLOCK_CHARACTER_BY_ACTIVITY", ""},
        {"limited popup over a board the list does not sell",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // Both flags together replace the coin price: the row expects the online-limit
                  // text where the plain coin board shows 500.
                  i.limitedPopupOnTop = true;
                  i.canShowInBoardList = false;
              }),
         true, false, false, "CHAR_AND_BOARD_ONLINE_LIMIT", ""},
        // The steps after the unlock routes still run: the owner's hiding of a mystery-box board holds.
        {"limited popup over an unsold mystery-box board its owner hides",
         With(Board(BoardUnlock::mysterybox),
              [](auto& i) {
                  i.limitedPopupOnTop = true;
                  i.canShowInBoardList = i.showBuyButton = false;
              }),
         true, false, true, "CHAR_AND_BOARD_ONLINE_LIMIT", ""},
        {"collect board of another set",
         With(Board(BoardUnlock::collect), [](auto& i) { i.collectIndexMatches = false; }), true, true, false,
         "", ""},
        {"purchase board with its product's price",
         With(Board(BoardUnlock::Purchase), [](auto& i) { i.inAppPrice = 18; }), false, true, false,
         "UNLOCK_HOVERBOARD_BY_PURCHASE", "18"},
        {"purchase board the store does not know", Board(BoardUnlock::Purchase), false, true, false, "", ""},
        {"mystery-box board hidden by its owner",
         With(Board(BoardUnlock::mysterybox), [](auto& i) { i.showBuyButton = false; }), false, true, true,
         "", ""},
        {"a current board takes no press",
         With(Board(BoardUnlock::coins), [](auto& i) { i.boardUnlocked = i.isCurrentBoard = true; }), false,
         false, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Button::Dress d = Button::Decide(c.in);
        EXPECT_EQ(d.greyed, c.greyed);
        EXPECT_EQ(d.pressable, c.pressable);
        EXPECT_EQ(d.hidden, c.hidden);
        // A collect board's text holds its piece count, which the dress table checks, so its empty
        // price column is not compared here.
        if (c.in.record.unlockType != BoardUnlock::collect) {
            EXPECT_EQ(d.priceText, c.price);
        }
        EXPECT_EQ(d.priceArg, c.arg);
    }
    // A treasure-key board on discount shows what it cost before.
    Button::Inputs discounted = Board(BoardUnlock::treasureKeys, 60);
    // The board costs 60 now and 90 before. The 90 is searched for and not compared whole, since
    // originalPrice may carry other text around it.
    discounted.inDiscount = true;
    discounted.originPrice = 90;
    const Button::Dress d = Button::Decide(discounted);
    EXPECT_NE(d.originalPrice.find("90"), std::string::npos) << d.originalPrice;
    EXPECT_TRUE(Button::Decide(Board(BoardUnlock::treasureKeys, 60)).originalPrice.empty());
    // Sold for keys with a SIM card, the same.
    discounted.inKeysToBuyBoards = discounted.hasSim = true;
    EXPECT_NE(Button::Decide(discounted).originalPrice.find("90"), std::string::npos);
}

TEST(BoardActionButton, PricePlacementLockAndMysteryBoxMarksFollowTheUnlockRoute) {
    using P = Button::Dress::PricePlacement;
    // expirePrice repeats the amount for boards sold plainly for coins, keys or treasure keys and
    // is empty elsewhere. priceHidden and boxMark go together in these rows: where the mark is
    // shown it takes the price's place, and where the owner hides the button neither is set.
    const struct {
        const char* name;
        Button::Inputs in;
        P placement;
        float scale;
        std::string expirePrice;
        bool lockedBoard, priceHidden, boxMark, boxMarkAside;
    } cases[] = {
        {"coins: both prices raised", Board(BoardUnlock::coins), P::Raised, 1, "500", false, false, false,
         false},
        {"keys: both prices raised", Board(BoardUnlock::keys, 40), P::Raised, 1, "40", false, false, false,
         false},
        {"gift package centred", Board(BoardUnlock::giftPackage), P::Centred, 1.3f, "", false, false, false,
         false},
        {"fellow board centred", Board(BoardUnlock::freeBoard), P::Centred, 1.3f, "", false, false, false,
         false},
        {"activity centred", Board(BoardUnlock::activity), P::Centred, 1.3f, "", false, false, false, false},
        {"purchase centred", Board(BoardUnlock::Purchase), P::Centred, 1.3f, "", false, false, false, false},
        {"online limit centred smaller",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // The coin board from the first row, now under the online limit: the price moves
                  // from Raised to Centred at 1.2, a little smaller than the 1.3 of the other
                  // centred routes, and expirePrice empties.
                  i.limitedPopupOnTop = true;
                  i.canShowInBoardList = false;
              }),
         P::Centred, 1.2f, "", false, false, false, false},
        {"treasure keys on discount: the price raised alone",
         With(Board(BoardUnlock::treasureKeys, 60), [](auto& i) { i.inDiscount = true; }), P::PriceRaised, 1,
         "60", false, false, false, false},
        {"treasure keys", Board(BoardUnlock::treasureKeys, 60), P::AsLaidOut, 1, "60", false, false, false,
         false},
        {"a theme to buy raises its price",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // A theme raises the price alone and leaves expirePrice empty, where a coin
                  // board without a theme raises both.
                  i.boardUnlocked = true;
                  i.themeIndex = 1;
                  i.themePrice = 90;
              }),
         P::PriceRaised, 1, "", false, false, false, false},
        {"mystery-box board: its mark stands for the price", Board(BoardUnlock::mysterybox), P::AsLaidOut, 1,
         "", false, true, true, false},
        {"a board the box always holds: the mark aside",
         With(Board(BoardUnlock::mysterybox), [](auto& i) { i.boxBoardAlwaysHeld = true; }), P::AsLaidOut, 1,
         "", false, true, true, true},
        {"mystery-box board hidden: no mark",
         With(Board(BoardUnlock::mysterybox), [](auto& i) { i.showBuyButton = false; }), P::AsLaidOut, 1, "",
         false, false, false, false},
        {"egg hunt locked away", Board(BoardUnlock::eggHunt), P::AsLaidOut, 1, "", true, false, false, false},
        {"token board shows no lock", Board(BoardUnlock::boardToken), P::AsLaidOut, 1, "", false, false,
         false, false},
        {"score board shows no lock", Board(BoardUnlock::score), P::AsLaidOut, 1, "", false, false, false,
         false},
        {"level board short of levels shows no lock", Board(BoardUnlock::level, 30), P::AsLaidOut, 1, "",
         false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Button::Dress d = Button::Decide(c.in);
        EXPECT_EQ(d.pricePlacement, c.placement);
        EXPECT_FLOAT_EQ(d.priceScale, c.scale);
        EXPECT_EQ(d.expirePriceText, c.expirePrice);
        EXPECT_EQ(d.lockedBoard, c.lockedBoard);
        EXPECT_EQ(d.priceHidden, c.priceHidden);
        EXPECT_EQ(d.mysteryBoxMark, c.boxMark);
        EXPECT_EQ(d.mysteryBoxMarkAside, c.boxMarkAside);
    }
}

TEST(BoardActionButton, TheExpiryTextCountsDaysOrWholeHours) {
    // 2 days, 3 h, 4 min, 5 s.
    constexpr std::int64_t left = 2 * 86400 + 3 * 3600 + 4 * 60 + 5;
    // The day text holds the count: the days are written once.
    const std::string dated = Strings::Get("DAILY_CHALLENGE_DAY", {"2"}) + " 03:04:05";
    // The day text already contains the 2, and the clock 03:04:05 has none, so a single 2 proves
    // that the count is not added a second time.
    EXPECT_EQ(std::count(dated.begin(), dated.end(), '2'), 1);
    EXPECT_EQ(Button::ExpireTimeLabelFormat(true, left, true), dated + " until it is back")
        << "the words stand apart from the clock";
    // Without the first flag the days are shown and no closing words follow, whatever the last
    // flag says.
    EXPECT_EQ(Button::ExpireTimeLabelFormat(false, left, true), dated);
    EXPECT_EQ(Button::ExpireTimeLabelFormat(false, left, false), dated);
    // Without the day text the hours carry the days: 2 * 24 + 3 = 51, followed by 04:05.
    EXPECT_EQ(Button::ExpireTimeLabelFormat(true, left, false), "51:04:05 " + Strings::Get("ITEM_HUNT_LEFT"));
    // A time already past counts as zero and does not give a negative clock.
    EXPECT_EQ(Button::ExpireTimeLabelFormat(true, -5, false), "00:00:00 " + Strings::Get("ITEM_HUNT_LEFT"));
}

TEST(BoardActionButton, StickerShowsOnlyItsIcon) {
    struct Case {
        Button::StickerType type;
        bool shown, event, gift, clock;
    };
    // The flags after the type are shown, event, gift and clock. A sticker other than None lights
    // one icon, and Limited is the one that uses the clock.
    for (const Case& c : {Case{Button::StickerType::None, false, false, false, false},
                          Case{Button::StickerType::Gift, true, false, true, false},
                          Case{Button::StickerType::Limited, true, false, false, true},
                          Case{Button::StickerType::Event, true, true, false, false}}) {
        const Button::Dress d =
            Button::Decide(With(Board(BoardUnlock::coins), [&](auto& i) { i.sticker = c.type; }));
        EXPECT_EQ(d.stickerShown, c.shown);
        EXPECT_EQ(d.eventIcon, c.event);
        EXPECT_EQ(d.giftIcon, c.gift);
        EXPECT_EQ(d.clockIcon, c.clock);
    }
}

// The purchase side as the store stand-in answers it: at once, kept for a later answer, never, or refused
// at the gate as family mode does.
struct Store {
    enum class Mode { AtOnce, Later, Never, Refused } mode = Mode::AtOnce;
    // The result handed over in AtOnce mode; with Later the test passes its own.
    bool deliver = true;
    std::vector<Button::PurchaseRequest> requests;
    std::vector<Button::Answer> waiting;
    std::vector<BoardType> selected;
    std::vector<std::string> popups;
    // The pairs hold the theme's zero-based index and whether it goes on; signatures gets one
    // entry for each of them, in step.
    std::vector<std::pair<int, bool>> themes;
    std::vector<BoardType> tried, freeUnlocks;
    std::vector<std::pair<BoardType, int>> celebrated;
    std::vector<bool> signatures;
    int closes = 0, queueCleared = 0, saves = 0;
    bool ownsThemes = true;

    // The callbacks hold a pointer to this Store, so the tests declare it before the button, which
    // is then destroyed first. The ways to open a popup share one list: pushed ones carry a
    // prefix, while shown and queued ones look alike.
    Button::Actions Actions() {
        Button::Actions a;
        a.startPurchase = [this](const Button::PurchaseRequest& r, Button::Answer answer) {
            // Noted before the mode is looked at, so a refused purchase counts as a request as
            // well.
            requests.push_back(r);
            switch (mode) {
                case Mode::AtOnce:
                    // The answer runs before startPurchase has returned, so the button has to cope
                    // with a purchase that is settled before it is known to have started.
                    answer(deliver);
                    return true;
                case Mode::Later:
                    waiting.push_back(std::move(answer));
                    return true;
                case Mode::Never:
                    return true;
                case Mode::Refused:
                    // False tells the button that nothing was started, so no answer is to be
                    // expected.
                    return false;
            }
            return false;
        };
        a.selectBoard = [this](BoardType b) { selected.push_back(b); };
        a.setThemeActive = [this](BoardType, int i, bool on, bool signature) {
            themes.emplace_back(i, on);
            signatures.push_back(signature);
        };
        a.tryBoard = [this](BoardType b) { tried.push_back(b); };
        a.showPopup = [this](const std::string& p) { popups.push_back(p); };
        a.queuePopup = [this](const std::string& p) { popups.push_back(p); };
        a.pushPopup = [this](const std::string& p) { popups.push_back("pushed " + p); };
        a.closeTopPopup = [this] { ++closes; };
        a.removeAllPopups = [this] { ++queueCleared; };
        a.showUnlockAnimation = [this](BoardType b, int power) { celebrated.emplace_back(b, power); };
        a.save = [this] { ++saves; };
        // Asked when a bought theme is settled: with ownsThemes false the theme is not put on.
        a.ownsTheme = [this](BoardType, int) { return ownsThemes; };
        a.unlockBoardFree = [this](BoardType b) { freeUnlocks.push_back(b); };
        a.goToLeagueMatch = [this] { popups.push_back("league match"); };
        a.goToFellow = [this] { popups.push_back("fellow"); };
        return a;
    }
};

// Each row looks at the same things: whether a purchase is pending, what was asked of the store,
// and whether the board was selected. A failed answer and a refusal must end alike, with nothing
// selected and no purchase pending.
TEST(BoardActionButton, BuyHandsThePurchaseOverAndTheFlagNeverSticks) {
    struct Case {
        const char* name;
        Store::Mode mode;
        bool deliver;
        BoardUnlock type;
        C currency;
        bool selectedAfter;
    };
    const std::vector<Case> cases = {
        {"coins answered at once", Store::Mode::AtOnce, true, BoardUnlock::coins, C::Coin, true},
        {"keys answered at once", Store::Mode::AtOnce, true, BoardUnlock::keys, C::Key, true},
        {"coins failed at once", Store::Mode::AtOnce, false, BoardUnlock::coins, C::Coin, false},
        {"keys answered later", Store::Mode::Later, true, BoardUnlock::keys, C::Key, true},
        {"family mode refuses", Store::Mode::Refused, true, BoardUnlock::coins, C::Coin, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        store.mode = c.mode;
        store.deliver = c.deliver;
        Button button(store.Actions());
        button.Refresh(Board(c.type, 40));
        // The second-confirm record is the purchase side's, filled only for a shortfall: the press
        // leaves what another screen put there.
        SecondConfirmManager::instance().setProfile("ShopScreen", "pack", 6, "pack.id", "1");
        // Sent here by the purchase confirmation for the advertised board: a purchase ends that.
        BoardScreen::forceCenterOnGameOverBoard = true;
        button.OnClick();
        // Of these modes, Later is the one that leaves the purchase open after the press; AtOnce
        // has already settled and Refused has not begun.
        EXPECT_EQ(button.purchaseInProgress(), c.mode == Store::Mode::Later);
        // A second quick press while the first waits starts nothing more.
        if (c.mode == Store::Mode::Later) button.OnClick();
        ASSERT_EQ(store.requests.size(), 1u);
        EXPECT_EQ(store.requests[0].currency, c.currency);
        EXPECT_EQ(store.requests[0].price, 40);
        EXPECT_EQ(SecondConfirmManager::instance().lastPopup, "ShopScreen");
        // The button opens no popup itself: the purchase side shows the second confirm when short.
        EXPECT_TRUE(store.popups.empty());
        // waiting is empty outside the Later row, so this loop finishes the open purchase there
        // and is skipped elsewhere.
        for (auto& answer : store.waiting) {
            EXPECT_TRUE(button.purchaseInProgress());
            answer(c.deliver);
        }
        EXPECT_FALSE(button.purchaseInProgress());
        EXPECT_EQ(!store.selected.empty(), c.selectedAfter);
        // The flag was raised before the press; a success lowers it, and a failure or a refusal
        // leaves it up.
        EXPECT_EQ(BoardScreen::forceCenterOnGameOverBoard, !c.selectedAfter);
        // A static that outlives the row, so it is lowered for the next one.
        BoardScreen::forceCenterOnGameOverBoard = false;
    }
}

// The store's answer comes back after the app went to the store and back, or after the player moved on
// to another board: it still settles on the button, for the board it bought, once.
TEST(BoardActionButton, APurchaseAnsweredAfterTheButtonMovedOnSettlesTheBoardItBought) {
    Store store;
    store.mode = Store::Mode::Later;
    Button button(store.Actions());
    button.Refresh(Board(BoardUnlock::coins));
    button.OnClick();
    ASSERT_TRUE(button.purchaseInProgress());

    // A refresh to another board must neither drop the pending purchase nor redirect it.
    button.Refresh(With(Board(BoardUnlock::coins), [](auto& i) { i.board = BoardType::fireBoard; }));
    EXPECT_TRUE(button.purchaseInProgress());
    // Still waiting: a press on the next board starts nothing more.
    button.OnClick();
    ASSERT_EQ(store.requests.size(), 1u);

    // The kept answer is called twice. The second call finds the purchase settled, so there is one
    // selection, one celebration and one save.
    store.waiting[0](true);
    store.waiting[0](true);
    EXPECT_FALSE(button.purchaseInProgress());
    // cloudBoard is expected though the button shows fireBoard: the settlement uses the board of
    // the request, not the current inputs.
    EXPECT_EQ(store.selected, std::vector<BoardType>{BoardType::cloudBoard});
    EXPECT_EQ(store.celebrated.size(), 1u);
    EXPECT_EQ(store.saves, 1);

    // An answer after the button is gone is dropped.
    Button::Answer orphan;
    {
        // Both objects end with this block, the button before the store, and the copied answer
        // outlives them. Calling it afterwards must touch neither; the test passes by returning
        // normally.
        Store later;
        later.mode = Store::Mode::Later;
        Button gone(later.Actions());
        gone.Refresh(Board(BoardUnlock::coins));
        gone.OnClick();
        orphan = later.waiting[0];
    }
    orphan(true);
}

// In family mode a press leaves its failure answer with the family-mode popup: the popup's closing frees
// a button still waiting, and finds nothing to free once the button is gone. Out of family mode a press
// leaves nothing there.
TEST(BoardActionButton, TheFamilyModePopupsClosingAnswersAPressItHeldBack) {
    testkit::ScopedDataPath data;
    const struct {
        const char* name;
        bool familyMode;
        bool buttonGone;
    } cases[] = {
        {"family mode", true, false},
        {"family mode, the button gone before the popup closes", true, true},
        {"family mode off", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup's event is static, so listeners left by the previous row are removed before
        // the next press.
        FamilyModePopup::eventOnPopupClose.clear();
        ParentsModelManager::Instance().HasBought(c.familyMode);
        ParentsModelManager::Instance().IsOn(c.familyMode);
        Store store;
        store.mode = Store::Mode::Never;
        auto button = std::make_unique<Button>(store.Actions());
        button->Refresh(Board(BoardUnlock::coins));
        button->OnClick();
        EXPECT_TRUE(button->purchaseInProgress());
        EXPECT_EQ(FamilyModePopup::eventOnPopupClose.empty(), !c.familyMode);
        if (c.buttonGone) button.reset();
        // With family mode on this delivers the failure answer and clears the pending flag. With
        // it off nothing is registered, and the purchase stays open.
        FamilyModePopup::eventOnPopupClose.invoke();
        if (button) {
            EXPECT_EQ(button->purchaseInProgress(), !c.familyMode);
        }
    }
    // The manager is shared by the whole process, so family mode is switched off again for later
    // tests.
    ParentsModelManager::Instance().IsOn(false);
    ParentsModelManager::Instance().HasBought(false);
    FamilyModePopup::eventOnPopupClose.clear();
}

TEST(BoardActionButton, PressPathsByState) {
    // selected, popups and themes are compared whole, so a row also fails when a press does
    // something extra there. The three flags default to false, and a row sets them just when its
    // press tries, claims or buys.
    struct Case {
        const char* name;
        Button::Inputs in;
        std::vector<BoardType> selected;
        std::vector<std::string> popups;
        std::vector<std::pair<int, bool>> themes;
        bool tried = false, freeUnlock = false, purchase = false;
    };
    const std::vector<Case> cases = {
        {"select",
         With(Board(BoardUnlock::coins), [](auto& i) { i.boardUnlocked = true; }),
         {BoardType::cloudBoard},
         {},
         {}},
        {"select theme",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // themeIndex counts from 1, with 0 meaning the plain board, while setThemeActive
                  // counts from 0: theme 2 on the button is expected as {1, true}.
                  i.boardUnlocked = i.themeOwned = true;
                  i.themeIndex = 2;
              }),
         {BoardType::cloudBoard},
         {},
         {{1, true}}},
        {"unselect theme",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // Taking theme 1 off passes index 0 and false, and the board is not selected
                  // again.
                  i.boardUnlocked = i.themeOwned = i.themeActive = true;
                  i.themeIndex = 1;
              }),
         {},
         {},
         {{0, false}}},
        {"buy theme",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  // The store answers at once, so one press runs through the whole chain: a
                  // request, the board selected and the theme put on.
                  i.boardUnlocked = true;
                  i.themeIndex = 1;
              }),
         {BoardType::cloudBoard},
         {},
         {{0, true}},
         false,
         false,
         true},
        {"try",
         With(Board(BoardUnlock::coins),
              [](auto& i) {
                  i.eventType = Button::kSpecialPowerBoardEvent;
                  i.eventBoard = BoardType::cloudBoard;
              }),
         {},
         {},
         {},
         true},
        {"level claim",
         With(Board(BoardUnlock::level, 3), [](auto& i) { i.missionCompletedSum = 3; }),
         {BoardType::cloudBoard},
         {},
         {},
         false,
         true},
        {"in-app",
         With(Board(BoardUnlock::coins), [](auto& i) { i.inRmbToBuyBoards = i.hasSim = true; }),
         {BoardType::cloudBoard},
         {},
         {},
         false,
         false,
         true},
        {"gift package", Board(BoardUnlock::giftPackage), {}, {"CustomizeGiftNewPopup"}, {}},
        {"lucky", Board(BoardUnlock::lucky), {}, {"WelfarePopup"}, {}},
        // Pushed over what is open, even when no popup waits.
        {"collect incomplete", Board(BoardUnlock::collect), {}, {"pushed CollectPopup"}, {}},
        {"collect complete",
         With(Board(BoardUnlock::collect), [](auto& i) { i.collectedCount = 6; }),
         {},
         {"LimitedBoardPopup"},
         {}},
        // In the limited-board popup a complete set is bought by the board's second unlock type, not
        // sent round to that popup again.
        {"collect set bought",
         With(Board(BoardUnlock::collect),
              [](auto& i) {
                  // Six of six pieces are held and the mode is Buy, so the press goes on to the
                  // store with no popup in between.
                  i.collectedCount = 6;
                  i.collectType = Button::CollectType::Buy;
                  i.record.unlockType2 = BoardUnlock::keys;
              }),
         {BoardType::cloudBoard},
         {},
         {},
         false,
         false,
         true},
        {"money not sold here", Board(BoardUnlock::money), {}, {}, {}},
        {"a locked hunt board's grey button equips nothing", Board(BoardUnlock::eggHunt), {}, {}, {}},
        {"a level board short of its level equips nothing",
         With(Board(BoardUnlock::level, 20), [](auto& i) { i.missionCompletedSum = 5; }),
         {},
         {},
         {}},
        {"a closed gift package opens nothing",
         With(Board(BoardUnlock::giftPackage), [](auto& i) { i.packageAvailable = false; }),
         {},
         {},
         {}},
        {"an activity board leads to the league match",
         Board(BoardUnlock::activity),
         {},
         {"league match"},
         {}},
        {"a fellow board leads to the invitation", Board(BoardUnlock::freeBoard), {}, {"fellow"}, {}},
        {"a board sold only with a SIM starts no purchase while coin buys are limited",
         With(Board(BoardUnlock::coins), [](auto& i) { i.cannotBuyWithoutSim = true; }),
         {},
         {},
         {}},
        {"a collect board of another set still opens the collect popup",
         With(Board(BoardUnlock::collect), [](auto& i) { i.collectIndexMatches = false; }),
         {},
         {"pushed CollectPopup"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default mode is AtOnce with a delivery, so purchases are settled when OnClick
        // returns and no row may leave one pending.
        Store store;
        Button button(store.Actions());
        button.Refresh(c.in);
        button.OnClick();
        EXPECT_EQ(store.selected, c.selected);
        EXPECT_EQ(store.popups, c.popups);
        EXPECT_EQ(store.themes, c.themes);
        EXPECT_EQ(!store.tried.empty(), c.tried);
        EXPECT_EQ(!store.freeUnlocks.empty(), c.freeUnlock);
        EXPECT_EQ(!store.requests.empty(), c.purchase);
        EXPECT_FALSE(button.purchaseInProgress());
    }
}

// A complete set is not paid for by this press: the press opens the sale in another popup, and the
// purchase waits for a press there.
TEST(BoardActionButton, ACompleteCollectSetIsSoldInTheLimitedBoardPopupOverWhatWasOpen) {
    const struct {
        const char* name;
        // The second row holds 2 of 6 pieces and still counts as complete, because the Collected
        // mode is enough without the number.
        int collected;
        Button::CollectType mode;
    } cases[] = {
        {"all pieces, from the shop", 6, Button::CollectType::Inshop},
        {"short, but the collect popup says collected", 2, Button::CollectType::Collected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        Button button(store.Actions());
        button.Refresh(With(Board(BoardUnlock::collect), [&](auto& i) {
            i.collectedCount = c.collected;
            i.collectType = c.mode;
        }));
        // Set to another type first, so that CollectBuy at the end must come from the press.
        LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::LimitBoard);
        button.OnClick();
        // The collect popup and the popup under it close, nothing queued stays, the sale comes next.
        EXPECT_EQ(store.closes, 2);
        EXPECT_EQ(store.queueCleared, 1);
        EXPECT_EQ(store.popups, std::vector<std::string>{"LimitedBoardPopup"});
        EXPECT_EQ(LimitedBoardPopup::CurrentShowType(), LimitedBoardPopup::ShowType::CollectBuy);
        // The mode falls back to Inshop, so Collected does not last beyond this press.
        EXPECT_EQ(button.inputs().collectType, Button::CollectType::Inshop);
        EXPECT_TRUE(store.requests.empty());
        EXPECT_FALSE(button.purchaseInProgress());
    }
    // The show type is static and other tests depend on it, so it is put back.
    LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::LimitBoard);
}

TEST(BoardActionButton, TheOldDiamondCardsBoardsSendToItsPageUntilHad) {
    // Builds a board that would be sent to the card's page and lets f change one condition; the
    // empty f of the first row leaves them intact, and each further row shows that its one change
    // is enough to stop the detour.
    const auto gated = [](auto f) {
        return With(Board(BoardUnlock::coins), [&](auto& i) {
            i.insiderOffered = i.inDiamondLimitedList = true;
            f(i);
        });
    };
    const struct {
        const char* name;
        Button::Inputs in;
        bool toInsider;
    } cases[] = {
        {"a card board not had", gated([](auto&) {}), true},
        {"the card is bought", gated([](auto& i) { i.diamondBought = true; }), false},
        {"the insider page is not on offer", gated([](auto& i) { i.insiderOffered = false; }), false},
        {"a board outside the card's list", gated([](auto& i) { i.inDiamondLimitedList = false; }), false},
        {"the board is had", gated([](auto& i) { i.boardUnlocked = true; }), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        // No answer comes, so a press that goes on to a purchase leaves its request and nothing
        // from a settlement, such as a closed popup, that would upset the count of closes.
        store.mode = Store::Mode::Never;
        Button button(store.Actions());
        button.Refresh(c.in);
        button.OnClick();
        EXPECT_EQ(store.popups,
                  c.toInsider ? std::vector<std::string>{"InsiderPopup"} : std::vector<std::string>{});
        EXPECT_EQ(store.closes, c.toInsider ? 1 : 0);
        // Otherwise the press goes on: a purchase for a board to buy, a selection for one had.
        EXPECT_EQ(store.requests.empty() && store.selected.empty(), c.toInsider);
    }
}

TEST(BoardActionButton, APurchaseRunsItsSuccessStepsOnceAndWritesTheProfile) {
    // Shared by the two theme rows, which differ in whether the profile holds the theme when the
    // answer comes.
    const Button::Inputs theme = With(Board(BoardUnlock::coins), [](auto& i) {
        i.boardUnlocked = true;
        i.themeIndex = 1;
    });
    const struct {
        const char* name;
        Button::Inputs in;
        // The results passed to the one kept answer, in order. In {false, true} the failure
        // settles the purchase and the late success changes nothing; the empty list belongs to the
        // level claim, which needs no answer.
        std::vector<bool> answers;
        bool ownsThemes;
        std::size_t selected;
        // A bought board closes the popup on top, a bought theme does not.
        int closes;
        std::size_t celebrated;
        int saves;
        std::vector<std::pair<int, bool>> themes;
    } cases[] = {
        // A repeated answer of the store grants nothing more.
        {"board answered twice", Board(BoardUnlock::coins), {true, true}, true, 1, 1, 1, 1, {}},
        {"board failed", Board(BoardUnlock::coins), {false, true}, true, 0, 0, 0, 0, {}},
        {"theme worn without its signature", theme, {true}, true, 1, 0, 1, 1, {{0, true}}},
        // The store's answer names a theme the player does not hold: nothing worn, still written.
        {"theme not held", theme, {true}, false, 1, 0, 0, 1, {}},
        // Reached its level: the board is the player's without payment and shown as bought.
        {"level claim",
         With(Board(BoardUnlock::level, 3), [](auto& i) { i.missionCompletedSum = 3; }),
         {},
         true,
         1,
         1,
         1,
         1,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        store.mode = Store::Mode::Later;
        store.ownsThemes = c.ownsThemes;
        Button button(store.Actions());
        button.Refresh(c.in);
        testkit::LogCapture log;
        button.OnClick();
        for (bool delivered : c.answers) {
            // The answer is called in place and stays in the list, so the size is 1 on a repeated
            // answer too; a second entry would mean a second request.
            ASSERT_EQ(store.waiting.size(), 1u);
            store.waiting[0](delivered);
        }
        EXPECT_FALSE(button.purchaseInProgress());
        EXPECT_EQ(store.selected.size(), c.selected);
        EXPECT_EQ(store.closes, c.closes);
        EXPECT_EQ(store.celebrated.size(), c.celebrated);
        EXPECT_EQ(store.saves, c.saves);
        EXPECT_EQ(store.themes, c.themes);
        // The last argument of setThemeActive is false for a theme worn straight after buying.
        if (!c.themes.empty()) {
            EXPECT_EQ(store.signatures, std::vector<bool>{false});
        }
        // The error is expected just where ownsTheme says no; the other rows must not log it.
        EXPECT_EQ(log.has(eng::LogLevel::Error, "Purchased theme and current theme differ."), !c.ownsThemes);
    }
}

TEST(BoardActionButton, ALimitedOfferShowsItsTimeLeftUnlessTheEventLendsTheBoard) {
    const auto event = [](int type, bool boxReturns) {
        return With(Board(BoardUnlock::coins), [=](auto& i) {
            i.eventType = type;
            i.eventBoard = BoardType::cloudBoard;
            // 3725 s is 1 h, 2 min and 5 s, expected as 01:02:05 at the end of the test.
            i.eventSecondsLeft = 3725;
            i.boxBoardReturns = boxReturns;
        });
    };
    const struct {
        const char* name;
        Button::Inputs in;
        std::string expire;
    } cases[] = {
        {"expired limited board", event(Button::kExpiredLimitedBoardEvent, false),
         Button::ExpireTimeLabelFormat(true, 3725, false)},
        {"expired limited board the box brings back", event(Button::kExpiredLimitedBoardEvent, true),
         Button::ExpireTimeLabelFormat(true, 3725, true)},
        {"the event's own board", event(Button::kSpecialPowerBoardEvent, false), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Button::Dress d = Button::Decide(c.in);
        // The three events mark a limited offer, but the lent board leaves the expiry text empty.
        EXPECT_TRUE(d.limitedOffer);
        EXPECT_EQ(d.expirePriceText, c.expire);
    }
    // The rows take their expected text from the same formatter, so this line pins the format
    // itself to a written value.
    EXPECT_EQ(Button::ExpireTimeLabelFormat(true, 3725, false), "01:02:05 " + Strings::Get("ITEM_HUNT_LEFT"));
}

TEST(BoardActionButton, AnUnknownStateOrAThemeDressWithoutThemeLogsAndChangesNothing) {
    Store store;
    Button button(store.Actions());
    button.Refresh(With(Board(BoardUnlock::coins), [](auto& i) { i.boardUnlocked = true; }));
    testkit::LogCapture log;
    // 9 is no named state; the cast reaches the branch for unknown values, which logs the number
    // and leaves the dress as Refresh made it.
    button.SetButtonState(static_cast<S>(9));
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "No handler for button state: 9"));
    EXPECT_EQ(button.dress().state, S::select);
    // The inputs still have theme index 0, so there is no theme to price, and the green look and
    // empty price from Refresh must survive.
    button.SetBuyBoardThemeUI();
    EXPECT_TRUE(log.has(eng::LogLevel::Error,
                        "Trying to set up 'buy theme' button while theme index is 0. Aborting."));
    EXPECT_EQ(button.dress().look, L::SelectGreen);
    EXPECT_TRUE(button.dress().priceText.empty());
}

// The inputs read from the live profile and event schedule reach the same decision.
TEST(BoardActionButton, GatheredInputsFollowTheProfileAndTheEvent) {
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    const BoardType b = BoardType::fireBoard;
    // Gather reads the catalogue here, so the 80 keys are the board's real price and not a value
    // set by Board.
    const Button::Dress locked = Button::Decide(Button::Gather(b, 0));
    EXPECT_EQ(locked.state, S::buy);
    EXPECT_EQ(locked.currency, C::Key);
    EXPECT_EQ(locked.priceText, "80");
    // The board event lends a board the player does not own.
    testkit::ScheduleEvent(TGEventType::SpecialPowerBoard, "fireBoard");
    EXPECT_EQ(Button::Decide(Button::Gather(b, 0)).state, S::trial);
    // The event has to go before the board is unlocked: a lent board shows a trial even when
    // owned, which would hide the effect of the unlock.
    testkit::ClearEvent();
    PlayerInfo::Instance().Boards().UnlockHoverboard(b, false);
    EXPECT_EQ(Button::Decide(Button::Gather(b, 0)).state, S::select);
    // A board had for a top-up is priced by the store product it names, rounded; the second-confirm
    // texts' price of that product is not read.
    InAppData::Build();
    const std::string tier(Rovurirediz::boardData.Get(BoardType::mumbaiBoard02).inAppTier);
    // 17.6 becomes 18, where cutting off the fraction would give 17. The 3 in the other table is
    // there to show up if that table were read.
    InAppData::inAppData[tier].nPrice = 17.6f;
    InAppData::inPurchaseData[tier].price = 3;
    EXPECT_EQ(Button::Gather(BoardType::mumbaiBoard02, 0).inAppPrice, std::optional<int>(18));
    InAppData::Build();
    PlayerInfo::Reset();
}

// The character events are read against the character the models show.
TEST(BoardActionButton, TheCharacterEventsMatchTheCharacterTheModelsShow) {
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    eng::Engine engine;
    UIModelController& models = engine.world().create("Models").add<UIModelController>();
    ASSERT_EQ(UIModelController::Instance(), &models);
    models.currentlyShownModel = Characters::CharacterType::lucy;
    // A match needs both the right kind of event and the same name: slick fails on the name, and
    // the board event on its kind.
    const struct {
        TGEventType type;
        const char* character;
        bool matches;
    } cases[] = {
        {TGEventType::ExpiredLimitedCharacter, "lucy", true},
        {TGEventType::CharacterDay, "lucy", true},
        {TGEventType::ExpiredLimitedCharacter, "slick", false},
        {TGEventType::SpecialPowerBoard, "cloudBoard", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.type)) + " " + c.character);
        testkit::ScheduleEvent(c.type, c.character);
        EXPECT_EQ(Button::CurrentlyShownCharacterMatchesEventItem(), c.matches);
    }
    testkit::ClearEvent();
    EXPECT_FALSE(Button::CurrentlyShownCharacterMatchesEventItem());
    PlayerInfo::Reset();
}

// The board events are read against the board the models show, which a button pinned to another board
// does not change: the expired-limited-board offer follows the shown board, and a lent board shows as
// selected once tried only while the models show the board ridden.
TEST(BoardActionButton, TheBoardEventsMatchTheBoardTheModelsShow) {
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    eng::Engine engine;
    UIModelController& models = engine.world().create("Models").add<UIModelController>();
    models.ShowHoverboardMenuModel(BoardType::fireBoard, false, false, Hoverboard::BoardAbility::None);
    testkit::ScheduleEvent(TGEventType::ExpiredLimitedBoard, "fireBoard");
    // The button is asked about cloudBoard while the models show fireBoard, the event's board. The
    // offer goes by the shown board, so cloudBoard is given the in-app state.
    const Button::Inputs pinned = Button::Gather(BoardType::cloudBoard, 0);
    EXPECT_EQ(pinned.modelShownBoard, std::optional<BoardType>(BoardType::fireBoard));
    EXPECT_EQ(Button::Decide(pinned).state, S::buyWithInapp);

    testkit::ScheduleEvent(TGEventType::SpecialPowerBoard, "fireBoard");
    TGEventsManagerController::instance().CurrentEventHasBeenTriedNow();
    PlayerInfo::Instance().Boards().currentHoverboard(BoardType::fireBoard);
    // Blue takes three things at once: the event tried, fireBoard as the current board, and
    // fireBoard shown by the models. The next lines change the last one alone, and the look goes
    // back to green.
    EXPECT_EQ(Button::Decide(Button::Gather(BoardType::fireBoard, 0)).look, L::SelectedBlue);
    models.ShowHoverboardMenuModel(BoardType::cloudBoard, false, false, Hoverboard::BoardAbility::None);
    EXPECT_EQ(Button::Decide(Button::Gather(BoardType::fireBoard, 0)).look, L::SelectGreen);
    testkit::ClearEvent();
    PlayerInfo::Reset();
}

}  // namespace

// Presses the button on the plain board and then on theme 2, and compares the reported values: the
// theme's number is added to the board's name as the button counts it, giving cloudBoard2.
TEST(BoardActionButton, APressIsReportedWithTheBoardAndTheThemeShown) {
    AnalyticsHooks& hooks = AnalyticsHooks::current();
    // The hooks are shared by the process, and the replacements below refer to local variables, so
    // the old hook is put back before these go out of scope.
    const auto saved = hooks.simpleStr;
    std::vector<std::pair<std::string, std::string>> reports;
    hooks.simpleStr = [&](const std::string& type, const std::string&, const std::string& val,
                          const std::string&) { reports.emplace_back(type, val); };
    Store store;
    Button button(store.Actions());
    button.Refresh(With(Board(BoardUnlock::coins), [](auto& i) { i.boardUnlocked = true; }));
    button.OnClick();
    button.Refresh(With(Board(BoardUnlock::coins), [](auto& i) {
        i.boardUnlocked = i.themeOwned = true;
        i.themeIndex = 2;
    }));
    button.OnClick();
    // On another player's page (the limited-board popup not showing a limited board) the press is that
    // page's: by its own key, the theme's when a theme is shown.
    std::vector<std::string> keys;
    // Replaces the first hook, so keys holds entries from the two presses that follow and not from
    // the earlier two; reports goes on growing.
    hooks.simpleStr = [&](const std::string& type, const std::string& key, const std::string& val,
                          const std::string&) {
        reports.emplace_back(type, val);
        keys.push_back(key);
    };
    // Needed for the press to count as made on the other player's page, together with the show
    // type; in the second round LimitBoard alone brings the report back to ClickRate.
    UIScreenController::popupQueue = {"LimitedBoardPopup"};
    for (const auto type :
         {LimitedBoardPopup::ShowType::PlayerInfo, LimitedBoardPopup::ShowType::LimitBoard}) {
        LimitedBoardPopup::CurrentShowType(type);
        button.OnClick();
    }
    UIScreenController::popupQueue.clear();
    LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::LimitBoard);
    hooks.simpleStr = saved;
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, std::string>>{{"ClickRate", "cloudBoard"},
                                                                         {"ClickRate", "cloudBoard2"},
                                                                         {"PlayerInfo", "cloudBoard2"},
                                                                         {"ClickRate", "cloudBoard2"}}));
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], "ClickPlayerInfoBuyBoardTheme");
}

// Bought on another player's page: the purchase is reported with the board the player rode until then,
// the theme's digits added for a theme.
TEST(BoardActionButton, APurchaseOnAnotherPlayersPageIsReportedWithTheBoardRiddenBefore) {
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    PlayerInfo::Instance().Boards().currentHoverboard(BoardType::fireBoard);
    AnalyticsHooks& hooks = AnalyticsHooks::current();
    const auto saved = hooks.simpleStr;
    std::vector<std::pair<std::string, std::string>> reports;
    hooks.simpleStr = [&](const std::string&, const std::string& key, const std::string& val,
                          const std::string&) {
        // rfind with position 0 tests the start of the key, so just the purchase reports are kept;
        // the press reports of the same page begin with Click.
        if (key.rfind("PlayerInfoBuy", 0) == 0) reports.emplace_back(key, val);
    };
    UIScreenController::popupQueue = {"LimitedBoardPopup"};
    LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::PlayerInfo);
    // This store answers at once and only notes the selection, so the profile still rides
    // fireBoard at the second purchase, which is why both reports name it.
    Store store;
    Button button(store.Actions());
    button.Refresh(Board(BoardUnlock::coins));
    button.OnClick();
    button.Refresh(With(Board(BoardUnlock::coins), [](auto& i) {
        // Theme 1 is reported as fireBoard0: the digit is the zero-based index, while the press
        // report in the test before counts themes from 1.
        i.boardUnlocked = true;
        i.themeIndex = 1;
    }));
    button.OnClick();
    // The queue, the show type and the hook outlive the test, so they are restored before the
    // results are compared.
    UIScreenController::popupQueue.clear();
    LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::LimitBoard);
    hooks.simpleStr = saved;
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, std::string>>{
                           {"PlayerInfoBuyBoard", "fireBoard"}, {"PlayerInfoBuyBoardTheme", "fireBoard0"}}));
    PlayerInfo::Reset();
}
