/*
 * Checks the wardrobe's action button in two halves: how it decides what to look like, and what a
 * press on it sets off. The first half feeds hand-built Inputs to the static Decide and compares
 * the resulting Dress, with no player profile involved. The second half calls Refresh and then
 * OnClick on a real button whose Actions come from ButtonGame, which records each request and
 * controls when the purchase answer arrives; some cases use the game's own actions instead. The
 * property followed through nearly all presses is purchaseInProgress: it must go up while an
 * answer is awaited and come down on every way out. Much of the touched state is static or a
 * singleton, so the WardrobePress fixture resets it on both sides of a test, and WardrobeLogin
 * adds a local HTTP stub for the login award.
 */
#include "ui/wardrobe/ActivateItemButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/CatalogueHooks.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/progression/MysteryBox.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/store/BuyButtonIngame.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/FamilyModeScreens.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIPManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/CharacterScreenManager.h"
#include "ui/wardrobe/UIModelController.h"

using WardrobeButton = ActivateItemButton;
using Characters::CharacterType;
using CharUnlock = Characters::UnlockType;
using WState = WardrobeButton::ButtonStates;
using WLook = WardrobeButton::Look;
using WCurrency = WardrobeButton::Currency;
using WMode = WardrobeButton::PopupMode;
using WResult = WardrobeButton::PurchaseResult;

namespace {

// The character on the button in nearly every case. Char makes slick the current one, so this
// character counts as "not current" until a case says otherwise.
constexpr CharacterType kShown = CharacterType::harbinCharacter01;

// Baseline for a single unlock rule; whatever is not set here keeps the default of Inputs. Price
// is the number the coin and key rules show, while Price2 is the size of the collect set: with the
// 6 given here, two pieces read "2/6" and six pieces complete the set.
WardrobeButton::Inputs Char(CharUnlock type, int price = 500) {
    WardrobeButton::Inputs in;
    in.character = kShown;
    in.record.name = "harbin";
    in.record.modelName = "harbinCharacter01";
    in.record.unlockType = type;
    in.record.Price = price;
    in.record.Price2 = 6;
    in.currentCharacter = CharacterType::slick;
    return in;
}

// Takes the inputs by value and hands back the edited copy, so a table row stays one expression
// and the inputs a caller passes in are not altered.
template <class F>
WardrobeButton::Inputs With(WardrobeButton::Inputs in, F f) {
    f(in);
    return in;
}

// An outfit carries an unlock rule and price of its own, apart from the character's. A case must
// also set themeIndex to 1 for the outfit to matter; in these tests index 0 is the default look.
CharacterTheme Outfit(CharUnlock type, int price) {
    CharacterTheme t;
    t.unlockType = type;
    t.price = price;
    return t;
}

// The last two members default to no currency and a pressable button, so a row spells them out
// only when it expects something else. A row with a false pressable therefore has to name its
// currency too, even when that is None.
struct WardrobeDressCase {
    const char* name;
    WardrobeButton::Inputs in;
    WState state;
    WLook look;
    std::string price;
    WCurrency currency = WCurrency::None;
    bool pressable = true;
};

// Decide is static and gets all it needs through Inputs, so each row is independent of the others
// and of the player's saved state.
TEST(WardrobeActionButton, StateFollowsRecordOwnershipEventSimAndSwitches) {
    // Several rows come in pairs on either side of a condition, and both should be kept when a
    // rule changes. With 29 missions completed the button is Unavailable and cannot be pressed;
    // with 30 it turns to buy and shows "30/30". State and look are separate answers: a rule not
    // yet met can give buy with Unavailable, as the score and gift package rows do.
    const std::vector<WardrobeDressCase> cases = {
        {"owned, not current", With(Char(CharUnlock::coins), [](auto& i) { i.owned = true; }), WState::select,
         WLook::Select, ""},
        {"owned and current",
         With(Char(CharUnlock::coins),
              [](auto& i) {
                  // Being owned is not enough for Selected: the shown character must also be the
                  // current one. Only then is the button unpressable, since there is nothing left
                  // to choose.
                  i.owned = true;
                  i.currentCharacter = kShown;
              }),
         WState::select, WLook::Selected, "", WCurrency::None, false},
        {"free", Char(CharUnlock::free), WState::select, WLook::Select, ""},
        {"coins", Char(CharUnlock::coins), WState::buy, WLook::Select, "500", WCurrency::Coin},
        {"keys", Char(CharUnlock::keys, 40), WState::buy, WLook::Select, "40", WCurrency::Key},
        {"treasure keys", Char(CharUnlock::treasureKeys, 7), WState::buy, WLook::Select, "7",
         WCurrency::Treasure},
        {"tokens locked", With(Char(CharUnlock::tokens, 10), [](auto& i) { i.collectedTokens = 3; }),
         WState::TokenLocked, WLook::TokenLockedCharacter, ""},
        {"owned tokens character in a locked outfit",
         With(Char(CharUnlock::tokens, 10),
              [](auto& i) {
                  // Owning the character does not open its outfits. With themeIndex 1 the outfit's
                  // own token rule decides, so the state is TokenLocked although owned is true,
                  // and the look is the outfit variant rather than the character one.
                  i.owned = true;
                  i.themeIndex = 1;
                  i.theme = Outfit(CharUnlock::tokens, 20);
              }),
         WState::TokenLocked, WLook::TokenLockedOutfit, ""},
        {"owned, outfit for keys",
         With(Char(CharUnlock::coins),
              [](auto& i) {
                  // Price and currency follow the outfit here: 60 keys, not the character's 500
                  // coins.
                  i.owned = true;
                  i.themeIndex = 1;
                  i.theme = Outfit(CharUnlock::keys, 60);
              }),
         WState::buy, WLook::Select, "60", WCurrency::Key},
        {"mission level 29",
         With(Char(CharUnlock::missionlevel), [](auto& i) { i.missionCompletedSum = 29; }), WState::select,
         WLook::Unavailable, "", WCurrency::None, false},
        {"mission level 30",
         With(Char(CharUnlock::missionlevel), [](auto& i) { i.missionCompletedSum = 30; }), WState::buy,
         WLook::Select, "UNLOCK_MISSION_LEVEL_CHARACTER\n30/30"},
        {"login award not yet", Char(CharUnlock::sevendaystologin), WState::select, WLook::Unavailable, "",
         WCurrency::None, false},
        {"login award ready",
         With(Char(CharUnlock::sevendaystologin), [](auto& i) { i.loginAwardReady = true; }), WState::buy,
         WLook::Select, "UNLOCK_SEVENDAYS_TOLOGIN_CHARACTER"},
        {"first charge without its package",
         With(Char(CharUnlock::firstcharge), [](auto& i) { i.isFirstChargeCharacter = true; }), WState::buy,
         WLook::Unavailable, "UNLOCK_FIRST_CHARGE_CHARACTER", WCurrency::None, false},
        {"first charge with its package",
         With(Char(CharUnlock::firstcharge),
              [](auto& i) { i.isFirstChargeCharacter = i.firstChargePackageAvailable = true; }),
         WState::buy, WLook::Select, "UNLOCK_FIRST_CHARGE_CHARACTER"},
        {"score", Char(CharUnlock::score), WState::buy, WLook::Unavailable, "10000UNLOCK_SCORE_RULE",
         WCurrency::None, false},
        {"gift package not on sale", Char(CharUnlock::giftPackage), WState::buy, WLook::Unavailable,
         "UNLOCK_CHARACTER_BY_PACKAGE", WCurrency::None, false},
        {"lucky without a roll", With(Char(CharUnlock::lucky), [](auto& i) { i.inLuckyList = true; }),
         WState::buy, WLook::Unavailable, "500", WCurrency::None, false},
        {"lucky with a roll",
         With(Char(CharUnlock::lucky), [](auto& i) { i.inLuckyList = i.hasLuckyRoll = true; }), WState::buy,
         WLook::Select, "500"},
        {"sim shows keys",
         With(Char(CharUnlock::coins), [](auto& i) { i.inAlwaysShownByKeysList = i.hasSim = true; }),
         WState::buy, WLook::Select, "500", WCurrency::Coin},
        {"no sim, coins", With(Char(CharUnlock::coins), [](auto& i) { i.inAlwaysShownByKeysList = true; }),
         WState::buy, WLook::Select, "500", WCurrency::Coin},
        {"facebook switch sells by keys",
         With(Char(CharUnlock::keys, 30), [](auto& i) { i.inBuyByKeyList = i.facebookCharacterOn = true; }),
         WState::buy, WLook::Select, "30", WCurrency::Key},
        {"in-app reward", Char(CharUnlock::RewardForInApp), WState::Collect, WLook::Collect, ""},
        {"bind phone", Char(CharUnlock::BindPhone), WState::BindPhone, WLook::BindPhone, ""},
        {"limited event on an owned character",
         With(Char(CharUnlock::coins),
              [](auto& i) {
                  // A running limited event puts an owned character back on sale at its record
                  // price, provided eventCharacter is the shown one. Without the event, the same
                  // inputs give select, as in the first row.
                  i.owned = true;
                  i.eventType = WardrobeButton::kExpiredLimitedCharacterEvent;
                  i.eventCharacter = kShown;
              }),
         WState::buy, WLook::Select, "500", WCurrency::Coin},
        {"character day is no sale",
         With(Char(CharUnlock::coins),
              [](auto& i) {
                  // The same shape of input as the limited event, with only the event type
                  // changed. It must not reach the sale branch, so ownership decides and the
                  // button stays on select.
                  i.owned = true;
                  i.eventType = WardrobeButton::kCharacterDayEvent;
                  i.eventCharacter = kShown;
              }),
         WState::select, WLook::Select, ""},
        {"free trial, playing it",
         With(Char(CharUnlock::coins),
              [](auto& i) {
                  // During the trial the character is playable without being owned. Once it is
                  // also the current one a press would change nothing, so the button is not
                  // pressable.
                  i.freeState = WardrobeButton::FreeState::Play;
                  i.currentCharacter = kShown;
              }),
         WState::freePlay, WLook::FreeSelect, "", WCurrency::None, false},
        {"free trial over",
         With(Char(CharUnlock::coins), [](auto& i) { i.freeState = WardrobeButton::FreeState::Purchase; }),
         WState::freePurchase, WLook::FreeUnselect, ""},
        {"super mystery box", Char(CharUnlock::supermysterybox), WState::buy, WLook::Select, ""},
        {"collect set in the shop", With(Char(CharUnlock::collect), [](auto& i) { i.collectPieces = 2; }),
         WState::buy, WLook::Select, Strings::Get("UI_PIECES_UNLOCK", {"2/6"}), WCurrency::Collect},
        {"collect set of another character",
         With(Char(CharUnlock::collect), [](auto& i) { i.collectSetIsThisCharacters = false; }), WState::buy,
         WLook::Unavailable, Strings::Get("UI_PIECES_UNLOCK", {"0/6"}), WCurrency::Collect, false},
        {"collect set bought with keys",
         With(Char(CharUnlock::collect),
              [](auto& i) {
                  // With CollectType::Buy the set is sold outright instead of counted in pieces:
                  // the amount comes from Price (500) and the currency from unlockType2, whereas
                  // the in-shop rows show pieces against Price2.
                  i.collectType = WardrobeButton::CollectType::Buy;
                  i.record.unlockType2 = CharUnlock::keys;
              }),
         WState::buy, WLook::Select, Strings::Get("UI_PRICE_COMBINE", {"500"}), WCurrency::Key},
        {"hidden in the limited popup",
         With(Char(CharUnlock::coins),
              [](auto& i) { i.limitedPopupOnTop = true, i.canShowInCharacterList = false; }),
         WState::buy, WLook::Unavailable, "CHAR_AND_BOARD_ONLINE_LIMIT", WCurrency::None, false},
        {"event popup: an outfit keeps the character's price",
         With(Char(CharUnlock::coins),
              [](auto& i) {
                  // Opened from the event popup, the button sells the character itself, so the
                  // outfit's 60 keys are ignored and the character's 500 coins stay. The same
                  // outfit elsewhere would show its own price.
                  i.origin = WardrobeButton::OriginStates::characterNameEventPopup;
                  i.themeIndex = 1;
                  i.theme = Outfit(CharUnlock::keys, 60);
              }),
         WState::buy, WLook::Select, "500", WCurrency::Coin},
    };
    // SCOPED_TRACE adds the row's name to any failure below it; without it a failed comparison
    // would not tell which of the rows broke. The checks are EXPECTs, so one bad field does not
    // hide the others or stop the remaining rows.
    for (const WardrobeDressCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WardrobeButton::Dress d = WardrobeButton::Decide(c.in);
        EXPECT_EQ(d.state, c.state);
        EXPECT_EQ(d.look, c.look);
        EXPECT_EQ(d.priceText, c.price);
        EXPECT_EQ(d.currency, c.currency);
        EXPECT_EQ(d.pressable, c.pressable);
    }
}

// Covers the fields of Dress beyond the five the table compares: captions, progress, badges and
// banners that accompany a look.
TEST(WardrobeActionButton, LooksCarryTheirRuleProgressAndBadges) {
    // Below the threshold the rule and its progress go to the caption, on two lines, and the price
    // text stays empty. At 30 the same text moves to priceText, as the table above shows.
    const auto mission = WardrobeButton::Decide(
        With(Char(CharUnlock::missionlevel), [](auto& i) { i.missionCompletedSum = 29; }));
    EXPECT_EQ(mission.caption, "UNLOCK_MISSION_LEVEL_CHARACTER\n29/30");
    EXPECT_TRUE(mission.captionTwoLines);

    // Progress reads collected over needed, the needed part being the record's Price: 3 collected
    // of 10.
    const auto tokens =
        WardrobeButton::Decide(With(Char(CharUnlock::tokens, 10), [](auto& i) { i.collectedTokens = 3; }));
    EXPECT_EQ(tokens.progressText, "3 / 10");
    EXPECT_TRUE(tokens.lockedTokens);
    // The collected count is still the character's 3, but the target is now the outfit's price, so
    // the text becomes "3 / 20".
    const auto outfitTokens = WardrobeButton::Decide(With(Char(CharUnlock::tokens, 10), [](auto& i) {
        i.owned = true;
        i.collectedTokens = 3;
        i.themeIndex = 1;
        i.theme = Outfit(CharUnlock::tokens, 20);
    }));
    EXPECT_EQ(outfitTokens.progressText, "3 / 20");

    // These inputs are kept in a variable because the next step edits and decides them again. For
    // a character not yet owned, the VIP badge takes the place of the buy part, which is hidden.
    auto vip = With(Char(CharUnlock::coins), [](auto& i) { i.vipOn = i.inNewDiamondUnlockList = true; });
    const auto badge = WardrobeButton::Decide(vip);
    EXPECT_TRUE(badge.diamondVip);
    EXPECT_TRUE(badge.buyHidden);
    // Once the character is owned and an outfit is shown, the VIP offer no longer applies: the
    // badge goes and the outfit is sold at its own 900, even though vipOn and the list flag are
    // still set.
    vip.owned = true;
    vip.themeIndex = 1;
    vip.theme = Outfit(CharUnlock::coins, 900);
    const auto outfit = WardrobeButton::Decide(vip);
    EXPECT_FALSE(outfit.diamondVip);
    EXPECT_EQ(outfit.priceText, "900");

    // The discounted price and the earlier one are separate fields: the record's 7 is what is
    // paid, while originPrice 12 only feeds the originalPrice text. This combination also moves
    // the price to the key label.
    const auto discounted = WardrobeButton::Decide(With(Char(CharUnlock::treasureKeys, 7), [](auto& i) {
        i.inDiscount = true;
        i.originPrice = 12;
    }));
    EXPECT_EQ(discounted.originalPrice, Strings::Get("UI_ORIGINAL_PRICE", {"12"}));
    EXPECT_TRUE(discounted.priceOnKeyLabel);

    // The trial's purchase value is not the record's Price: the inputs carry 500 and the text is
    // still 95000.
    EXPECT_EQ(WardrobeButton::Decide(With(Char(CharUnlock::coins),
                                          [](auto& i) { i.freeState = WardrobeButton::FreeState::Purchase; }))
                  .freePurchaseValue,
              "95000");
    const auto box = WardrobeButton::Decide(
        With(Char(CharUnlock::supermysterybox), [](auto& i) { i.inRecyclableFixedList = true; }));
    EXPECT_TRUE(box.superMysteryBoxGraphics);
    EXPECT_EQ(box.superMysteryBoxGraphicsY, 8.0f);

    // While the first purchase bonus runs, the collect look is kept but its label changes and the
    // small banner appears. waitForFirstPurchaseBonusEnd marks that this dress depends on the
    // bonus still being active.
    const auto bonus = WardrobeButton::Decide(
        With(Char(CharUnlock::RewardForInApp), [](auto& i) { i.firstPurchaseBonusActive = true; }));
    EXPECT_EQ(bonus.collectLabel, "FIRST_PURCHASE_POPUP_BUTTON");
    EXPECT_TRUE(bonus.smallFirstPurchaseBanner);
    EXPECT_TRUE(bonus.waitForFirstPurchaseBonusEnd);

    // The in-app price travels apart from its text: priceText holds the string key and priceArg
    // the number to put in it. When inAppPrice is not set, neither replaces the earlier value and
    // the record's 500 remains.
    const auto purchase =
        WardrobeButton::Decide(With(Char(CharUnlock::Purchase), [](auto& i) { i.inAppPrice = 30; }));
    EXPECT_EQ(purchase.priceText, "UNLOCK_CHARACTER_BY_PURCHASE");
    EXPECT_EQ(purchase.priceArg, "30");
    // A product the store does not know leaves the price as it was.
    EXPECT_EQ(WardrobeButton::Decide(Char(CharUnlock::Purchase)).priceText, "500");

    // An owned character in an outfit of a rule not yet met: the look stays what it was.
    WardrobeButton::Dress before;
    // Selected cannot come from the inputs below, because the current character there is slick and
    // not the shown one. Finding it in the result proves that it was carried over from the
    // previous dress passed as Decide's second argument.
    before.look = WLook::Selected;
    before.pressable = false;
    const auto kept = WardrobeButton::Decide(With(Char(CharUnlock::coins),
                                                  [](auto& i) {
                                                      i.owned = true;
                                                      i.themeIndex = 1;
                                                      i.theme = Outfit(CharUnlock::missionlevel, 30);
                                                  }),
                                             before);
    EXPECT_EQ(kept.state, WState::select);
    EXPECT_EQ(kept.look, WLook::Selected);
}

TEST(WardrobeActionButton, StickerShowsOnlyItsIconAndNeverOverCollect) {
    // One sticker type lights one icon. The limited sticker takes the clock, and the gift and
    // event icons must stay off so that two never overlap.
    const auto limited = WardrobeButton::Decide(
        With(Char(CharUnlock::coins), [](auto& i) { i.sticker = WardrobeButton::StickerType::Limited; }));
    EXPECT_TRUE(limited.stickerShown);
    EXPECT_TRUE(limited.clockIcon);
    EXPECT_FALSE(limited.giftIcon || limited.eventIcon);
    // A gift sticker is asked for, but the Collect state wins: both the sticker and its icon are
    // suppressed, not just the frame around it.
    const auto collect = WardrobeButton::Decide(With(
        Char(CharUnlock::RewardForInApp), [](auto& i) { i.sticker = WardrobeButton::StickerType::Gift; }));
    EXPECT_EQ(collect.state, WState::Collect);
    EXPECT_FALSE(collect.stickerShown);
    EXPECT_FALSE(collect.giftIcon);
}

// Records what a press asks of the game, and answers purchases at once, later, never, or refuses them.
struct ButtonGame {
    // The four ways a purchase can go. AtOnce calls the answer before the start call has even
    // returned, so the button must cope with being answered in the middle of its own press. Later
    // keeps the answer for the test to call. Never accepts the purchase but drops the answer.
    // Refused returns false and calls nothing, which tells the button not to wait.
    enum class Answering { AtOnce, Later, Never, Refused };
    Answering answering = Answering::AtOnce;
    // Used only for AtOnce. With Later the test passes the result itself when it calls the kept
    // answer.
    WResult result = WResult::Successful;
    // Filled before the answering mode is looked at, so a refused purchase is counted here as
    // well. The list's size is the number of purchases the button tried to start.
    std::vector<WardrobeButton::PurchaseRequest> requests;
    std::vector<WardrobeButton::Answer> waiting;
    std::vector<std::pair<std::string, WMode>> popups;
    std::vector<std::pair<CharacterType, int>> celebrated;
    std::vector<std::string> inApp;
    int closed = 0, keyPurchases = 0, freePlays = 0, bindPhone = 0, diamond = 0;
    // The button asks for these names during a press. The default is a wardrobe screen; tests
    // change it to follow the route taken elsewhere.
    std::string topScreen = "CharacterScreen", topPopup;

    // Name of the popup opened last, or an empty string when none was. Tables use the empty string
    // to expect that nothing opened.
    std::string popup() const { return popups.empty() ? "" : popups.back().first; }
    // The handlers capture this object's address, so the ButtonGame must outlive the button and
    // must not be moved. Declaring the game before the button in the same block is enough, since
    // locals are destroyed in reverse order.
    WardrobeButton::Actions Actions() {
        WardrobeButton::Actions a;
        // The returned bool says whether the purchase was accepted, not whether it succeeded;
        // success only travels through the answer. Both purchase handlers share this, so the modes
        // behave alike for normal and free-trial purchases.
        auto start = [this](WardrobeButton::Answer answer) {
            if (answering == Answering::Refused) return false;
            if (answering == Answering::AtOnce) answer(result);
            if (answering == Answering::Later) waiting.push_back(std::move(answer));
            return true;
        };
        a.startPurchase = [this, start](const WardrobeButton::PurchaseRequest& r,
                                        WardrobeButton::Answer answer) {
            requests.push_back(r);
            return start(std::move(answer));
        };
        a.buyFreeCharacter = [this, start](WardrobeButton::Answer answer) {
            // A free-trial purchase has no request data, so an empty entry keeps the count of
            // attempted purchases right.
            requests.push_back({});
            return start(std::move(answer));
        };
        a.showPopup = [this](const std::string& n, WMode m) { popups.emplace_back(n, m); };
        a.closeTopPopup = [this] { ++closed; };
        a.topScreen = [this] { return topScreen; };
        a.topPopup = [this] { return topPopup; };
        a.playFreeCharacter = [this] { ++freePlays; };
        a.bindPhone = [this] { ++bindPhone; };
        a.showDiamondVip = [this] { ++diamond; };
        a.buyInApp = [this](const std::string& id) { inApp.push_back(id); };
        a.setupKeyPurchase = [this] { ++keyPurchases; };
        a.celebrateUnlock = [this](CharacterType c, int i) { celebrated.emplace_back(c, i); };
        return a;
    }
};

// TickFreeTimers takes the seconds that remain, not the time passed since the last call. Its
// result stays false when the trial itself runs out and becomes true only when the purchase period
// that follows has run out too.
TEST(WardrobeActionButton, FreeTrialTimersCountDownAndTurnToThePurchase) {
    ButtonGame game;
    WardrobeButton button(game.Actions());
    button.Refresh(
        With(Char(CharUnlock::coins), [](auto& i) { i.freeState = WardrobeButton::FreeState::Play; }));
    // 3723.4 seconds are one hour (3600), two minutes (120) and 3.4 seconds; the fraction is
    // dropped, giving "01:02:03".
    EXPECT_FALSE(button.TickFreeTimers(3723.4));
    EXPECT_EQ(button.dress().freeTimeText, "01:02:03");
    // The trial is practically over, and the same call switches the dress to the purchase look
    // without a new Refresh.
    EXPECT_FALSE(button.TickFreeTimers(0.5));
    EXPECT_EQ(button.dress().state, WState::freePurchase);
    EXPECT_EQ(button.dress().look, WLook::FreeUnselect);
    // Now the purchase period is counted, in minutes rounded up: 61 seconds show as 2, so the text
    // does not promise less time than is left.
    EXPECT_FALSE(button.TickFreeTimers(61.0));
    EXPECT_EQ(button.dress().freeTimeText, Strings::Get("UI_MINUTES_LEFT", {"2"}));
    EXPECT_TRUE(button.TickFreeTimers(0.2));
}

// Base for tests that press the button and so change the player's profile and the global queues.
// GoogleTest runs TearDown even after a fatal assertion, so a test that stops early still does not
// pass its state on.
class WardrobePress : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Also called inside tests whose later steps need an untouched profile, for example between
    // rows when an earlier one made the shown character current.
    void Reset() {
        PlayerInfo::Reset();
        CharacterScreen::ResetRequestFlags();
        CharacterScreenManager::ResetForTesting();
        SecondConfirmManager::instance().clearProfile();
        // Buttons subscribe here while they wait for a key purchase. A subscription left behind
        // would fire in a later test, long after its button is gone.
        SecondConfirmManager::buyKeysAction.clear();
        UIScreenController::detachedSlideIns.clear();
        UIScreenController::popupQueue.clear();
        UIScreenController::ResetForTests();
        RewardManager::ResetForTests();
        CharacterModel::currentModelName.clear();
    }
    CharacterType Current() { return PlayerInfo::Instance().Collection().currentCharacter(); }

    // Being a member, it is set up before SetUp runs and goes away after TearDown, so both resets
    // happen while the scoped data path is in place.
    testkit::ScopedDataPath data;
};

// These presses are all settled by opening a popup, by unlocking on the spot, or by doing nothing.
// None may start a purchase or leave the button waiting for an answer that no one will give.
TEST_F(WardrobePress, EachRouteOpensItsPopupAndNeverLeavesTheFlagUp) {
    struct Case {
        const char* name;
        WardrobeButton::Inputs in;
        std::string popup;
        // Queue is also what rows without a popup carry, where it is never compared.
        WMode mode = WMode::Queue;
    };
    const std::vector<Case> cases = {
        {"token box", Char(CharUnlock::tokens), "TokenMysteryBoxPopup", WMode::Push},
        {"first charge gift",
         With(Char(CharUnlock::firstcharge), [](auto& i) { i.firstChargePackageAvailable = true; }),
         "CustomizeGiftNewPopup", WMode::QueueOrPush},
        {"first charge without its package opens nothing", Char(CharUnlock::firstcharge), ""},
        {"gift package", With(Char(CharUnlock::giftPackage), [](auto& i) { i.ownPackageAvailable = true; }),
         "CustomizeGiftNewPopup", WMode::QueueOrPush},
        {"new-year package",
         With(Char(CharUnlock::giftPackage),
              [](auto& i) {
                  // The package type picks the popup: with this value the press pushes
                  // NewYearPopup, while the row above, which leaves the type at its default, gets
                  // CustomizeGiftNewPopup.
                  i.ownPackageAvailable = true;
                  i.ownPackageType = 1002;
              }),
         "NewYearPopup", WMode::Push},
        {"gift package not on sale opens nothing", Char(CharUnlock::giftPackage), ""},
        {"lucky roll", With(Char(CharUnlock::lucky), [](auto& i) { i.inLuckyList = i.hasLuckyRoll = true; }),
         "WelfarePopup", WMode::QueueOrPush},
        {"activity", Char(CharUnlock::activity), "LuckyRollPopup", WMode::Queue},
        {"mission level unlocks at once",
         With(Char(CharUnlock::missionlevel), [](auto& i) { i.missionCompletedSum = 30; }), ""},
        {"collect set short of pieces", Char(CharUnlock::collect), "CollectPopup", WMode::Push},
        {"collect set complete", With(Char(CharUnlock::collect), [](auto& i) { i.collectPieces = 6; }),
         "LimitedCharacterPopup", WMode::Queue},
        {"in-app reward without coin purchases", Char(CharUnlock::RewardForInApp), "CoinsUI_quick",
         WMode::QueueOrPush},
        {"super box limit coins buy",
         With(Char(CharUnlock::coins), [](auto& i) { i.inSuperMysteryBoxList = i.limitCoinsBuy = true; }),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonGame game;
        WardrobeButton button(game.Actions());
        button.Refresh(c.in);
        button.OnClick();
        EXPECT_EQ(game.popup(), c.popup);
        if (!c.popup.empty()) {
            // Looked at only when a popup is expected; with an empty list, back() would be
            // undefined behaviour.
            EXPECT_EQ(game.popups.back().second, c.mode);
        }
        EXPECT_TRUE(game.requests.empty());
        EXPECT_FALSE(button.purchaseInProgress());
    }
}

// What a press hands the popup it opens, and the family popup freeing a press it stopped.
TEST_F(WardrobePress, PressesTellTheirPopupsWhatToShowAndFamilyModeFreesTheButton) {
    {
        ButtonGame game;
        WardrobeButton button(game.Actions());
        // A static that tells the welfare popup which page to open. It is emptied before the
        // press, so the value found afterwards can only have been set by that press, and emptied
        // again so that no later popup picks it up.
        WelfarePopup::NeedShowType.reset();
        button.Refresh(With(Char(CharUnlock::lucky), [](auto& i) { i.inLuckyList = i.hasLuckyRoll = true; }));
        button.OnClick();
        EXPECT_EQ(WelfarePopup::NeedShowType, WelfareType::Lottery);
        WelfarePopup::NeedShowType.reset();
    }
    {
        ButtonGame game;
        WardrobeButton button(game.Actions());
        // Another static set by a press. It starts false so that the true seen below comes from
        // this press, and is put back for whichever test runs next.
        BuyButtonIngame::buySuperMysteryBoxFromShop = false;
        button.Refresh(With(Char(CharUnlock::supermysterybox), [](auto& i) { i.superMysteryBoxPrice = 5; }));
        ASSERT_EQ(button.dress().state, WState::buy);
        button.OnClick();
        EXPECT_TRUE(BuyButtonIngame::buySuperMysteryBoxFromShop);
        BuyButtonIngame::buySuperMysteryBoxFromShop = false;
    }
    {
        // The purchase waits on an answer the family popup will never give; closing it lets the button go.
        ButtonGame game;
        game.answering = ButtonGame::Answering::Never;
        // Removes listeners other buttons may have left, so that the invoke below reaches only
        // what this press set up.
        FamilyModePopup::eventOnPopupClose.clear();
        ParentsModelManager::Instance().HasBought(true);
        ParentsModelManager::Instance().IsOn(true);
        WardrobeButton button(game.Actions());
        button.Refresh(Char(CharUnlock::coins));
        button.OnClick();
        EXPECT_TRUE(button.purchaseInProgress());
        // Stands for the player closing the family popup. The button must have been listening
        // since its press; without that, the dropped answer would leave it held for good.
        FamilyModePopup::eventOnPopupClose.invoke();
        EXPECT_FALSE(button.purchaseInProgress());
        ParentsModelManager::Instance().IsOn(false);
        ParentsModelManager::Instance().HasBought(false);
        FamilyModePopup::eventOnPopupClose.clear();
    }
}

// In family mode a coin shortfall opens nothing and answers nothing: the game's button does not wait.
TEST_F(WardrobePress, AFamilyModeShortfallLeavesTheGamesButtonFree) {
    InAppManager::ResetForTests();
    // Edit gives a reference into the shared catalogue, so the changes below are seen by the whole
    // program. The copy taken next is what restores the record at the end.
    Characters::Model& model = Characters::characterData.Edit(kShown);
    const Characters::Model saved = model;
    model.unlockType = CharUnlock::coins;
    model.Price = 5000;
    // One coin short of the 5000 price, so the press takes the shortfall path rather than the
    // purchase.
    PlayerInfo::Instance().amountOfCoins(4999);
    ParentsModelManager::Instance().HasBought(true);
    ParentsModelManager::Instance().IsOn(true);
    // Uses the game's own purchase code in place of ButtonGame, because the point is what that
    // code reports back when family mode stops a shortfall: the button must not go on waiting.
    WardrobeButton button(WardrobeButton::GameActions());
    // The edited record is placed in the inputs too, so the button shows the same price the
    // catalogue now holds.
    button.Refresh(With(Char(CharUnlock::coins, 5000), [&](auto& i) { i.record = model; }));
    ASSERT_EQ(button.dress().state, WState::buy);
    button.OnClick();
    EXPECT_FALSE(button.purchaseInProgress());
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 4999);
    EXPECT_TRUE(InAppManager::Instance().Ledger().orders().empty()) << "no shortfall purchase";
    ParentsModelManager::Instance().IsOn(false);
    ParentsModelManager::Instance().HasBought(false);
    model = saved;
    InAppManager::ResetForTests();
}

// A select press tells each listener once, however often it was added; a removed one hears nothing.
TEST_F(WardrobePress, SelectListenersAreHeldOnceAndLetGo) {
    int first = 0, second = 0;
    // Only the addresses matter: each serves as a listener's identity, and the equal values do not
    // make the two keys the same.
    const int keyA = 0, keyB = 0;
    WardrobeButton::AddOnClickSelectedBtnListener(&keyA, [&] { ++first; });
    WardrobeButton::AddOnClickSelectedBtnListener(&keyA, [&] { ++first; });
    WardrobeButton::AddOnClickSelectedBtnListener(&keyB, [&] { ++second; });
    // An empty handler is not a way to unsubscribe. The listener already held under this key
    // stays, which is why it is still told below; removal goes through
    // RemoveOnClickSelectedBtnListener.
    WardrobeButton::AddOnClickSelectedBtnListener(&keyB, nullptr);
    ButtonGame game;
    WardrobeButton button(game.Actions());
    button.Refresh(With(Char(CharUnlock::coins), [](auto& i) { i.owned = true; }));
    ASSERT_EQ(button.dress().state, WState::select);
    button.OnClick();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "an empty handler leaves the one held";
    WardrobeButton::RemoveOnClickSelectedBtnListener(&keyA);
    button.OnClick();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // The listener list is static while the handler refers to a local counter, so it has to be
    // removed before the test returns.
    WardrobeButton::RemoveOnClickSelectedBtnListener(&keyB);
}

TEST_F(WardrobePress, CollectSetCompleteGoesBackToTheShopMode) {
    ButtonGame game;
    WardrobeButton button(game.Actions());
    // Six pieces match the Price2 of 6 that Char sets, so the set is complete and the press goes
    // to the limited character's popup instead of CollectPopup.
    button.Refresh(With(Char(CharUnlock::collect), [](auto& i) { i.collectPieces = 6; }));
    button.OnClick();
    // On a wardrobe screen one popup is closed before the limited one opens, and the collect mode
    // returns to Inshop.
    EXPECT_EQ(game.closed, 1);
    EXPECT_EQ(button.CurrentCollectType, WardrobeButton::CollectType::Inshop);
    // Off the wardrobe screens two popups close and the limited popup is pushed.
    game.topScreen = "FrontUI";
    button.OnClick();
    // The counter runs on from the first press: one closed there plus two here make 3.
    EXPECT_EQ(game.closed, 3);
    EXPECT_EQ(game.popups.back(), std::make_pair(std::string("LimitedCharacterPopup"), WMode::Push));
}

// Whatever the outcome, a press must end with the flag down, and the character must be selected
// and celebrated exactly when it was delivered. Init counts as an end as well: the store step
// stopped, nothing is granted and the button is free again.
TEST_F(WardrobePress, BuyAnsweredAtOnceLaterOrNeverAndTwoQuickPressesStartOne) {
    struct Case {
        const char* name;
        ButtonGame::Answering answering;
        WResult result;
        bool owned;
    };
    const std::vector<Case> cases = {
        {"delivered at once", ButtonGame::Answering::AtOnce, WResult::Successful, true},
        {"failed at once", ButtonGame::Answering::AtOnce, WResult::Failure, false},
        {"store step stopped", ButtonGame::Answering::AtOnce, WResult::Init, false},
        {"delivered later", ButtonGame::Answering::Later, WResult::Successful, true},
        {"refused (family mode)", ButtonGame::Answering::Refused, WResult::Successful, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A delivered row leaves the shown character owned and current, which would make the check
        // on the next failing row meaningless.
        Reset();
        ButtonGame game;
        game.answering = c.answering;
        game.result = c.result;
        WardrobeButton button(game.Actions());
        button.Refresh(Char(CharUnlock::coins));
        button.OnClick();
        // A second quick press while the first waits starts nothing more.
        if (c.answering == ButtonGame::Answering::Later) button.OnClick();
        // One request even for the refused row, since ButtonGame records it before refusing, and
        // one for the delayed row although it was pressed twice.
        ASSERT_EQ(game.requests.size(), 1u);
        EXPECT_EQ(game.requests[0].character, kShown);
        // Only the delayed purchase is still open at this point; the others were answered or
        // refused within OnClick itself.
        EXPECT_EQ(button.purchaseInProgress(), c.answering == ButtonGame::Answering::Later);
        // Empty except in the delayed row, so for the others this does nothing and the checks
        // below look at the state the press left.
        for (auto& answer : game.waiting) answer(c.result);
        EXPECT_FALSE(button.purchaseInProgress());
        EXPECT_EQ(Current() == kShown, c.owned);
        // Exactly one celebration for a delivery, whether the answer came during the press or
        // afterwards, and none for a failure.
        EXPECT_EQ(game.celebrated.size(), c.owned ? 1u : 0u);
        EXPECT_FALSE(CharacterScreen::needToRefreshReturnCharacter);
    }
}

// An answer belongs to the press that asked for it. Once that press has been given up, its answer
// must neither free the button for a newer purchase nor grant anything.
TEST_F(WardrobePress, AnUnansweredPurchaseIsDroppedAndItsLateAnswerIgnored) {
    ButtonGame game;
    game.answering = ButtonGame::Answering::Later;
    WardrobeButton button(game.Actions());
    button.Refresh(Char(CharUnlock::coins));
    button.OnClick();
    ASSERT_TRUE(button.purchaseInProgress());
    // The player moves to another character and back: the waiting purchase no longer holds the button.
    button.Refresh(With(Char(CharUnlock::coins), [](auto& i) { i.character = CharacterType::lucy; }));
    EXPECT_FALSE(button.purchaseInProgress());
    button.Refresh(Char(CharUnlock::coins));
    button.OnClick();
    ASSERT_EQ(game.requests.size(), 2u);
    // The first press's answer arrives while the second is open. The flag stays up and nothing is
    // celebrated, so the button tells the two apart even though both are for the same character.
    game.waiting[0](WResult::Successful);
    EXPECT_TRUE(button.purchaseInProgress());
    EXPECT_TRUE(game.celebrated.empty());
    game.waiting[1](WResult::Successful);
    EXPECT_FALSE(button.purchaseInProgress());
    EXPECT_EQ(game.celebrated.size(), 1u);

    // Never answered: resuming the app frees the button; an answer after the button is gone is dropped.
    game.answering = ButtonGame::Answering::Never;
    button.OnClick();
    EXPECT_TRUE(button.purchaseInProgress());
    // Returning to the app is the way out when a store never replies. The button gives up the wait
    // and can be pressed again.
    button.OnApplicationResumed();
    EXPECT_FALSE(button.purchaseInProgress());
    // Declared outside the block so that it outlives both the button and the game that handed it
    // out.
    WardrobeButton::Answer orphan;
    {
        ButtonGame later;
        later.answering = ButtonGame::Answering::Later;
        WardrobeButton gone(later.Actions());
        gone.Refresh(Char(CharUnlock::coins));
        gone.OnClick();
        // Copied, not referenced: the waiting list is destroyed with its game at the end of the
        // block.
        orphan = later.waiting[0];
    }
    // No check follows because the call itself is the check. The answer must notice that its
    // button is gone and not touch it.
    orphan(WResult::Successful);
}

TEST_F(WardrobePress, InAppPurchaseAndItsSecondConfirmation) {
    ButtonGame game;
    WardrobeButton button(game.Actions());
    // The rule never picks the in-app state; an owner that sells by the store sets it up this way.
    button.Refresh(Char(CharUnlock::Purchase));
    // Has to come after Refresh, which decides the state anew from the inputs and would replace
    // this one.
    button.SetButtonState(WState::buyWithInapp);
    button.OnClick();
    ASSERT_EQ(game.requests.size(), 1u);
    // The flag tells the purchase to go through the store rather than the player's coins or keys.
    // In the other tests an in-app press is likewise started from the buyWithInapp state.
    EXPECT_TRUE(game.requests[0].withInapp);
    EXPECT_FALSE(button.purchaseInProgress());
    EXPECT_EQ(Current(), kShown);

    // Third payment with no remembered way to pay: the confirmation's record is filled and the press
    // stops there, buying nothing and opening nothing.
    if (!InAppData::IsBuilt()) InAppData::Build();
    SecondConfirmManager& record = SecondConfirmManager::instance();
    ButtonGame confirm;
    WardrobeButton second(confirm.Actions());
    second.Refresh(With(Char(CharUnlock::Purchase), [](auto& i) {
        i.thirdPayment = WardrobeButton::ThirdPay{2, 1, 1};
    }));
    second.SetButtonState(WState::buyWithInapp);
    confirm.topPopup = "CharacterNameEventPopup";
    // Preset so that the check after the press can show that no payment channel was chosen on the
    // player's behalf.
    Globals::ThirddPayType = -1;
    second.OnClick();
    EXPECT_TRUE(confirm.requests.empty());
    EXPECT_TRUE(confirm.popups.empty());
    // The press counts as open while the confirmation is up. That is why the second press further
    // down starts nothing, and why cancelling has to free the button.
    EXPECT_TRUE(second.purchaseInProgress());
    EXPECT_EQ(Globals::ThirddPayType, -1);
    EXPECT_EQ(record.confirmType, SecondConfirmType::package);
    EXPECT_EQ(record.popupTitle, "1");
    // The popup that was on top is closed, but its name is kept in the record along with the
    // purchase details.
    EXPECT_EQ(record.lastPopup, "CharacterNameEventPopup");
    EXPECT_EQ(confirm.closed, 1);
    // The record names the first price family's character product at its own price.
    const std::string family(InAppData::inAppCharacterPrefix[0]);
    EXPECT_EQ(record.appid, family);
    EXPECT_EQ(record.PopupPrice, 12.0f);
    EXPECT_EQ(record.characterName, kShown);
    // Still held by the open confirmation, so a second press buys nothing.
    second.OnClick();
    EXPECT_TRUE(confirm.requests.empty());
    // The player cancels the confirmation: the button hears of it and takes the next press again.
    record.ClickCancel();
    EXPECT_FALSE(second.purchaseInProgress());
    second.OnClick();
    EXPECT_TRUE(second.purchaseInProgress());
    EXPECT_EQ(record.appid, family);

    // Paid last by WeChat: that channel is chosen again and the purchase starts at once; its failure
    // leaves the confirmation to the store, whose purchase tells the button once.
    PlayerInfo::Instance().Purchases().thirdLastPayType(1);
    // Same third payment setup, now with a last used channel in both the profile and the inputs.
    // This makes the press skip the confirmation and start the purchase directly.
    ButtonGame remembered;
    remembered.answering = ButtonGame::Answering::Later;
    WardrobeButton third(remembered.Actions());
    third.Refresh(With(Char(CharUnlock::Purchase), [](auto& i) {
        i.thirdPayment = WardrobeButton::ThirdPay{2, 1, 1};
        i.thirdLastPayType = 1;
    }));
    third.SetButtonState(WState::buyWithInapp);
    third.OnClick();
    EXPECT_EQ(Globals::ThirddPayType, OnlineSettings::instance().WEIXINPAY);
    EXPECT_TRUE(record.shouldShowSecondConfirmIfFail);
    EXPECT_TRUE(remembered.popups.empty());
    ASSERT_EQ(remembered.waiting.size(), 1u);
    EXPECT_TRUE(remembered.requests[0].withInapp);
    // The failed answer frees the button but leaves the record's callback in place, because the
    // purchase may still be completed through the confirmation.
    remembered.waiting[0](WResult::Failure);
    EXPECT_FALSE(third.purchaseInProgress());
    // Takes the callback out and leaves null behind, so it can be called once at most. Calling it
    // celebrates the character, and the count of one shows that the earlier failure did not.
    auto answered = std::exchange(record.mSuccessCallBack, nullptr);
    ASSERT_TRUE(answered);
    answered(false, 0);
    EXPECT_EQ(remembered.celebrated.size(), 1u);
    // Puts the payment globals back by hand: the fixture's Reset does not touch ThirddPayType.
    PlayerInfo::Instance().Purchases().thirdLastPayType(0);
    Globals::ThirddPayType = 0;
}

// A returning character bought through the store is recorded for the offer, which then moves on.
TEST_F(WardrobePress, BuyingTheReturningCharacterIsRecordedForTheOffer) {
    // The offer's result is a static flag that the fixture does not reset, so it is cleared here
    // before the first check and again at the end.
    CharactersAdManager::ResetForTests();
    ButtonGame game;
    game.answering = ButtonGame::Answering::Later;
    WardrobeButton button(game.Actions());
    button.Refresh(Char(CharUnlock::Purchase));
    button.SetButtonState(WState::buyWithInapp);
    button.OnClick();
    ASSERT_EQ(game.waiting.size(), 1u);
    // A failed purchase must not mark the offer as taken. The same button then tries again, and
    // only the delivered answer sets the flag.
    game.waiting[0](WResult::Failure);
    EXPECT_FALSE(CharactersAdManager::isBuyReturnCharacterSuccessful);
    button.SetButtonState(WState::buyWithInapp);
    button.OnClick();
    ASSERT_EQ(game.waiting.size(), 2u);
    game.waiting[1](WResult::Successful);
    EXPECT_TRUE(CharactersAdManager::isBuyReturnCharacterSuccessful);
    CharactersAdManager::ResetForTests();
}

TEST_F(WardrobePress, TheStoreAnswersTheGamesInAppPurchaseOnceEitherWay) {
    InAppManager::ResetForTests();
    // A store that takes purchases; the test gives its answers.
    eng::Application::setPlatform(eng::PlatformKind::Android);
    testkit::AttachSimulatedActivity().returns("PurchaseProduct", native::Null{});
    // The device plugin names the app's files folder, where the purchase ledger is kept.
    native::Simulator::forClass(Tovrik::Plugins::DeviceUtility::DeviceUtility::DEVICE_UTILITY_CLASS)
        .returns("getFilesDir", eng::Application::persistentDataPath());
    // A copy of the catalogue record, whose modelName is needed to form the product name the store
    // will answer for: the family's prefix followed by the model name.
    const Characters::Model record = Characters::characterData.Get(kShown);
    auto shown = With(Char(CharUnlock::Purchase), [&record](auto& i) { i.record = record; });
    // The character's own product, of the first price family.
    const std::string product = std::string(InAppData::inAppCharacterPrefix[0]) + record.modelName;
    // The failing pass comes first on purpose of order: a delivery makes the character complete
    // and current, and the failed pass expects neither.
    for (const bool delivered : {false, true}) {
        SCOPED_TRACE(delivered ? "delivered" : "failed");
        WardrobeButton button(WardrobeButton::GameActions());
        button.Refresh(shown);
        button.SetButtonState(WState::buyWithInapp);
        button.OnClick();
        // The store has taken the purchase and not yet answered, so the button has to be waiting.
        // If it were not, the check after the answer would pass without proving anything.
        ASSERT_TRUE(button.purchaseInProgress());
        if (delivered)
            InAppManager::Instance().PurchaseSucceeded(product);
        else
            InAppManager::Instance().PurchaseFailed(product);
        EXPECT_FALSE(button.purchaseInProgress());
        EXPECT_EQ(PlayerInfo::Instance().Collection().IsCollectionComplete(kShown), delivered);
        EXPECT_EQ(Current() == kShown, delivered);
    }
    // Family mode stops it at the family popup: the button waits through the gate, and a gate closed
    // without passing ends the wait with the character not granted.
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    // Takes back what the delivered pass granted, the record's Price in tokens. Otherwise the last
    // check would find the character complete from that earlier delivery.
    PlayerInfo::Instance().Collection().DecreaseToken(kShown, record.Price);
    // Emptied so that the popup names compared below are only those this press put there.
    UIScreenController::popupQueue.clear();
    WardrobeButton button(WardrobeButton::GameActions());
    button.Refresh(shown);
    button.SetButtonState(WState::buyWithInapp);
    button.OnClick();
    EXPECT_TRUE(button.purchaseInProgress());
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"FamilyModePopup"});
    // The gate closes without being passed. It has to answer the waiting purchase, or the button
    // would stay held; the answer must not grant the character.
    InAppManager::Instance().FamilyModeGateClosed();
    EXPECT_FALSE(button.purchaseInProgress());
    EXPECT_FALSE(PlayerInfo::Instance().Collection().IsCollectionComplete(kShown));
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    eng::Prefs::setInt("IsParentsModelOn", 0);
    InAppManager::ResetForTests();
    // The platform, the simulated device and the Corvala state are process-wide, so leaving any of
    // them changed would alter tests that expect a desktop.
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    native::Simulator::resetAll();
    Corvala::ResetForTests();
}

TEST_F(WardrobePress, SelectTryAndOtherRoutes) {
    {
        ButtonGame game;
        WardrobeButton button(game.Actions());
        int selected = 0;
        // The subscription lasts as long as this variable. It ends with the block, before the
        // counter it refers to goes away.
        auto c = WardrobeButton::onClickSelectedButton().subscribeScoped([&selected] { ++selected; });
        button.Refresh(With(Char(CharUnlock::coins), [](auto& i) { i.owned = true; }));
        button.OnClick();
        EXPECT_EQ(Current(), kShown);
        EXPECT_EQ(selected, 1);
        // The runner wears the choice.
        EXPECT_EQ(CharacterModel::currentModelName, Characters::characterData.Get(kShown).modelName);
    }
    {
        // The try state an owner sets selects the character like the select state.
        Reset();
        // Follows a Reset because the block above already made this character current, which would
        // let the check pass without any press.
        ButtonGame game;
        WardrobeButton button(game.Actions());
        button.Refresh(Char(CharUnlock::coins));
        button.SetButtonState(WState::trial);
        button.OnClick();
        EXPECT_EQ(Current(), kShown);
        EXPECT_TRUE(game.requests.empty());
        Reset();
    }
    {
        // Trying a character in its free trial plays it and selects it.
        ButtonGame game;
        WardrobeButton button(game.Actions());
        button.Refresh(
            With(Char(CharUnlock::coins), [](auto& i) { i.freeState = WardrobeButton::FreeState::Play; }));
        button.OnClick();
        // Trial play goes through its own action, not through a purchase, and the look changes to
        // FreeSelect without a new Refresh.
        EXPECT_EQ(game.freePlays, 1);
        EXPECT_EQ(Current(), kShown);
        EXPECT_EQ(button.dress().look, WLook::FreeSelect);
    }
    {
        // After the trial a press buys it through the free-trial purchase.
        ButtonGame game;
        // Keeping the answer back leaves the first press open, so the second one can show that the
        // free-trial purchase is guarded against double presses like a normal one.
        game.answering = ButtonGame::Answering::Later;
        WardrobeButton button(game.Actions());
        button.Refresh(With(Char(CharUnlock::coins),
                            [](auto& i) { i.freeState = WardrobeButton::FreeState::Purchase; }));
        button.OnClick();
        button.OnClick();
        ASSERT_EQ(game.waiting.size(), 1u);
        game.waiting[0](WResult::Failure);
        EXPECT_FALSE(button.purchaseInProgress());
    }
    {
        // In the event popup a locked outfit falls back to the default look.
        ButtonGame game;
        WardrobeButton button(game.Actions());
        button.Refresh(With(Char(CharUnlock::coins), [](auto& i) {
            i.origin = WardrobeButton::OriginStates::characterNameEventPopup;
            i.owned = true;
            i.themeIndex = 1;
            i.theme = Outfit(CharUnlock::coins, 10);
        }));
        // The outfit is not owned, yet the state is select: from this popup only the character's
        // ownership counts. The press then stores theme 0, so the locked outfit is not worn.
        ASSERT_EQ(button.dress().state, WState::select);
        button.OnClick();
        EXPECT_EQ(Current(), kShown);
        EXPECT_EQ(PlayerInfo::Instance().Collection().currentThemeIndex(), 0);
    }
    // Shown on the model controller, the event popup's character is selected there: a locked outfit,
    // pressed or bought, leaves the controller showing the default look too.
    for (const bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "select" : "bought");
        // A new engine on each pass, since the model controller lives in its world. It is declared
        // before the button, so it is still there while the button exists.
        eng::Engine engine;
        UIModelController& models = engine.world().create("Models").add<UIModelController>();
        // The controller starts on the same character in outfit 1, so the 0 read after the press
        // must have been put there by it.
        models.currentlyShownModel = kShown;
        models.currentlyShownTheme = 1;
        ButtonGame game;
        WardrobeButton button(game.Actions());
        button.Refresh(With(Char(CharUnlock::coins), [owned](auto& i) {
            i.origin = WardrobeButton::OriginStates::characterNameEventPopup;
            i.owned = owned;
            i.themeIndex = 1;
            i.theme = Outfit(CharUnlock::coins, 10);
        }));
        // The owned pass presses select; the other buys and is answered at once with success by
        // ButtonGame's defaults. Both must end with the default look on the controller and in the
        // profile.
        ASSERT_EQ(button.dress().state, owned ? WState::select : WState::buy);
        button.OnClick();
        EXPECT_EQ(models.currentlyShownTheme, 0);
        EXPECT_EQ(Current(), kShown);
        EXPECT_EQ(PlayerInfo::Instance().Collection().currentThemeIndex(), 0);
    }
    {
        // A VIP's character, or an old insider's, sends the player to that offer and logs it as an error.
        testkit::LogCapture logs;
        ButtonGame game;
        WardrobeButton button(game.Actions());
        button.Refresh(With(Char(CharUnlock::coins),
                            [](auto& i) { i.canShowOldInsider = i.inDiamondLimitedList = true; }));
        button.OnClick();
        EXPECT_EQ(game.popup(), "InsiderPopup");
        // The same button and game go on, so the counts below add up over the presses: one diamond
        // offer, and two error entries, one for each of the two offers.
        button.Refresh(
            With(Char(CharUnlock::coins), [](auto& i) { i.vipOn = i.inNewDiamondUnlockList = true; }));
        button.OnClick();
        EXPECT_EQ(game.diamond, 1);
        EXPECT_TRUE(game.requests.empty());
        EXPECT_EQ(logs.count(eng::LogLevel::Error), 2);
        EXPECT_TRUE(logs.has(eng::LogLevel::Error, "here active item button"));
        button.Refresh(Char(CharUnlock::BindPhone));
        button.OnClick();
        EXPECT_EQ(game.bindPhone, 1);
        // Having bought coins already meets this rule, so the reward is celebrated at once with
        // theme 0. Without such a purchase the same press opens CoinsUI_quick instead.
        button.Refresh(With(Char(CharUnlock::RewardForInApp), [](auto& i) { i.hasPurchasedCoins = true; }));
        button.OnClick();
        // Comparing the whole list also shows that none of the earlier presses on this button
        // celebrated anything.
        EXPECT_EQ(game.celebrated, (std::vector<std::pair<CharacterType, int>>{{kShown, 0}}));
    }
}

// The old diamond card's own character (its limited list) is the one that sends a player without the
// card to the privileges popup; the new diamond card's dragon is not the old card's.
TEST_F(WardrobePress, TheDiamondCardsLimitedCharacterLeadsToThePrivilegesPopup) {
    VIPManager::ResetForTests();
    const struct {
        CharacterType character;
        bool limited;
    } cases[] = {{CharacterType::Pirates, true}, {CharacterType::dragonCharacter01, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        // Gather builds the inputs from the game's live state, in place of the hand-made ones used
        // elsewhere. Only the list membership it finds is compared here.
        const WardrobeButton::Inputs in =
            WardrobeButton::Gather(WardrobeButton::OriginStates::characters,
                                   WardrobeButton::ButtonContext::characterScreen, c.character, 0);
        // the press's route from this input is in SelectTryAndOtherRoutes
        EXPECT_EQ(in.inDiamondLimitedList, c.limited);
    }
    VIPManager::ResetForTests();
}

// The steps share one player and one button and build on each other: keys go from 100 to 70, are
// set to 10 and then 60, and end the top-up at 30. Reordering them changes the expected numbers.
TEST_F(WardrobePress, SuperBoxHonoursItsLimitAndWaitsForKeysOnce) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Builds the inputs for a box at the given price, then applies a step's own edits on top.
    auto box = [](int price, auto f) {
        return With(Char(CharUnlock::supermysterybox), [price, f](auto& i) {
            i.superMysteryBoxPrice = price;
            f(i);
        });
    };
    ButtonGame game;
    WardrobeButton button(game.Actions());
    // The limit reached: an error banner and nothing bought.
    p.amountOfKeys(100);
    p.Offers().SuperMysteryBoxLimitedNum();  // the first read starts the day's count
    p.Offers().SuperMysteryBoxLimitedNum(2);
    // Two boxes are already counted for the day and the limit is two, so the press is turned away
    // although 100 keys would pay for it.
    button.Refresh(box(30, [](auto& i) {
        i.mysteryBoxLimited = true;
        i.mysteryBoxLimitedNum = 2;
    }));
    button.OnClick();
    EXPECT_EQ(p.amountOfKeys(), 100);
    EXPECT_EQ(UIScreenController::detachedSlideInTypes(),
              std::vector<UIScreenController::SlideInType>{UIScreenController::SlideInType::ErrorMessage});
    EXPECT_FALSE(button.purchaseInProgress());

    // Under the limit: paid with keys, counted, the box queued, and the spend reported under the box's
    // goods id.
    button.Refresh(box(30, [](auto& i) {
        i.mysteryBoxLimited = true;
        i.mysteryBoxLimitedNum = 3;
    }));
    // Clears what earlier navigation queued, so that the single CelebrationPopup counted below
    // comes from this purchase.
    testkit::ClearDetachedNavigation();
    {
        testkit::SimulatedPhone phone;
        native::Simulator& sdk = testkit::AttachSimulatedActivity();
        // The simulated device has to know these calls before the press, as the purchase reports
        // its spend through them.
        for (const char* m : {"onEvent_SimpleInt", "MoneyFlow", "ItemMoneyFlow"})
            sdk.returns(m, native::Null{});
        button.OnClick();
        const auto spend = sdk.callsOf("MoneyFlow");
        const auto item = sdk.callsOf("ItemMoneyFlow");
        // The box's spend comes first; the box's own prize may follow.
        ASSERT_FALSE(spend.empty());
        ASSERT_FALSE(item.empty());
        // The goods id is read from the event log's own table, so the check follows that table if
        // it changes. One call carries the id as text and the other as a number, hence the two
        // forms of comparison.
        const int goods = EventLog::propsData().find("supermysterybox")->second;
        EXPECT_EQ(spend[0].args.at(6), native::Value(std::to_string(goods)));
        EXPECT_EQ(item[0].args.at(1), native::Value(goods));
    }
    EXPECT_EQ(p.amountOfKeys(), 70);
    EXPECT_EQ(p.Offers().SuperMysteryBoxLimitedNum(), 3);
    EXPECT_EQ(testkit::QueuedPopups("CelebrationPopup"), 1);

    // Short of keys with the store popup: one subscription however often pressed, gone after it fires.
    p.amountOfKeys(10);
    button.Refresh(box(30, [](auto& i) { i.needToPop = true; }));
    button.OnClick();
    button.OnClick();
    // Each press opens the key purchase again, but the button subscribes to its result only once.
    // Two subscriptions would pay for two boxes after a single top-up.
    EXPECT_EQ(game.keyPurchases, 2);
    EXPECT_EQ(SecondConfirmManager::buyKeysAction.count(), 1);
    // The top-up tells the keys it bought: the box still costs its own 30.
    p.amountOfKeys(60);
    // 50 is the number of keys bought, and it must not be mistaken for the price: 60 - 30 leaves
    // 30, where charging the argument would leave 10.
    SecondConfirmManager::buyKeysAction.invoke(50);
    EXPECT_EQ(p.amountOfKeys(), 30);
    EXPECT_EQ(SecondConfirmManager::buyKeysAction.count(), 0);
    // The subscription removed itself when it fired, so a later top-up for something else buys no
    // second box.
    SecondConfirmManager::buyKeysAction.invoke(50);
    EXPECT_EQ(p.amountOfKeys(), 30);

    // Without the store popup the keys product is bought directly, but never in family mode.
    button.Refresh(box(30, [](auto& i) { i.familyMode = true; }));
    button.OnClick();
    EXPECT_TRUE(game.inApp.empty());
    button.Refresh(box(30, [](auto&) {}));
    button.OnClick();
    EXPECT_EQ(game.inApp, std::vector<std::string>{WardrobeButton::kKeysTier5Product});
}

// Adds what the login award needs: an engine to run frames, an HTTP stub in place of the game
// server, and a signed-in player for whom the award's day has come.
class WardrobeLogin : public WardrobePress {
  protected:
    // The base goes first because its Reset wipes the player, which would take the user id set
    // below with it.
    void SetUp() override {
        WardrobePress::SetUp();
        eng::Prefs::discard();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        // The award's own conditions: the login character is on offer and its day reached.
        Globals::hasSIM = true;
        OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
        CatalogueHooks::loginAwardDayNum = [] { return std::optional<int>(7); };
    }
    // Undoes this fixture's own globals before handing over to the base, so the server address no
    // longer points at the stub by the time the stub is destroyed.
    void TearDown() override {
        CatalogueHooks::loginAwardDayNum = nullptr;
        OnlineSettings::ResetForTests();
        Globals::hasSIM = false;
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Instance().corvalaUserId("");
        WardrobePress::TearDown();
    }
    // Runs frames until the condition holds or 20 seconds of real time have passed. The last line
    // asks once more, so a condition met in the final frame still counts, and a timeout comes back
    // as false for the caller to assert on.
    bool PumpUntil(const std::function<bool()>& done) {
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !done() && std::chrono::steady_clock::now() < until;) {
            engine.runFrame(0.001);
            // A short pause between frames leaves processor time for the stub to answer instead of
            // spinning through the wait.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    eng::Engine engine;
    testkit::HttpStub stub;
};

// The button must hold from the press until the reply, for good and bad replies alike. An agreeing
// reply needs both a success status and code 0; a refusal, a server error and an unreadable body
// must all end the same way, with a banner and nothing granted.
TEST_F(WardrobeLogin, LoginAwardRequestHoldsTheButtonUntilItsReply) {
    struct Case {
        const char* name;
        testkit::HttpStub::Reply reply;
        bool error;
    };
    const std::vector<Case> cases = {
        {"code 0", {200, R"({"code":0})"}, false},
        {"server refuses", {200, R"({"code":3})"}, true},
        {"error status", {500, "oops"}, true},
        {"not json", {200, "<html>"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIScreenController::detachedSlideIns.clear();
        // The first row unlocks the character, so each row starts with a fresh player. The reset
        // also clears the user id, which is why it is set again right after.
        PlayerInfo::Reset();
        PlayerInfo::Instance().corvalaUserId("u7");
        // The row is const, so the hold flag goes on a copy. Holding the reply gives the test a
        // stretch of time in which the request has arrived but is not answered.
        auto held = c.reply;
        held.hold = true;
        stub.rearm();
        stub.route(WardrobeButton::kLoginAwardPath, held);
        // The stub serves all the rows, so requests are counted relative to this value rather than
        // from zero.
        const std::size_t before = stub.requestCount(WardrobeButton::kLoginAwardPath);
        WelfareNetworkMgr::Instance().loginAward.dayNum = 7;
        ButtonGame game;
        WardrobeButton button(game.Actions());
        button.Refresh(With(Char(CharUnlock::sevendaystologin), [](auto& i) { i.loginAwardReady = true; }));
        ASSERT_EQ(button.dress().state, WState::buy);
        button.OnClick();
        // Waiting for the request to arrive before looking at the flag makes sure that the press
        // really reached the server and is not merely queued.
        ASSERT_TRUE(
            PumpUntil([&] { return stub.requestCount(WardrobeButton::kLoginAwardPath) == before + 1; }));
        // While the request travels the button is held.
        EXPECT_TRUE(button.purchaseInProgress());
        // A press during the wait. The count after the reply is still one more than before, so it
        // sent no second request.
        button.OnClick();
        stub.release();
        ASSERT_TRUE(PumpUntil([&] { return !button.purchaseInProgress(); }));
        EXPECT_EQ(stub.requestCount(WardrobeButton::kLoginAwardPath), before + 1);
        EXPECT_EQ(stub.requests().back().field("userid"), "u7");
        // A failed request leaves the character locked.
        EXPECT_EQ(PlayerInfo::Instance().Collection().IsCollectionComplete(
                      Characters::sevenDaytoLoginCharacterType),
                  !c.error);
        // One banner on failure, of the MonthCard type, and none on success. The list was emptied
        // at the start of the row, so nothing from earlier rows is counted.
        EXPECT_EQ(UIScreenController::detachedSlideInTypes().size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(UIScreenController::detachedSlideInTypes()[0],
                      UIScreenController::SlideInType::MonthCard);
        }
        // The day's login award is taken only when the server agreed.
        EXPECT_EQ(WelfareNetworkMgr::Instance().LocalLoginGotDay(), c.error ? 0 : 8);
    }
}

}  // namespace
