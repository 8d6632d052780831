/*
 * Decides how the wardrobe's board button looks and what a press does, both from one snapshot of
 * the game state. Gather reads the snapshot from the managers; Refresh stores it, picks a button
 * state and lets one of the dress routines fill in look, price and currency. OnClick then acts on
 * the stored snapshot, state and unlock route, so a press follows what was last shown and a
 * Refresh has to come first. A purchase leaves through StartPurchase and comes back as
 * PurchaseSuccessful or PurchaseFailure, either of which frees the button for the next one.
 */
#include "ui/wardrobe/RovurirediZelectButton.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "events/collection/CollectManager.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/EventIcon.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/welfare/LuckyRollManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MysteryBox.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/vip/FamilyModeScreens.h"
#include "shop/vip/InsiderPopup.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

using Button = RovurirediZelectButton;
using UnlockType = Rovurirediz::UnlockType;

bool IsOneOf(UnlockType t, std::initializer_list<UnlockType> list) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

// Both the free and the keys route give the key; a route that is neither of these nor coins gives
// no currency. OnClick uses the same function for the purchase request, so the currency shown and
// the currency asked for agree.
Button::Currency ThemeCurrency(UnlockType t) {
    if (t == UnlockType::free || t == UnlockType::keys) return Button::Currency::Key;
    if (t == UnlockType::coins) return Button::Currency::Coin;
    return Button::Currency::None;
}

std::string Fraction(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

using Placement = Button::Dress::PricePlacement;

// The grey treatment of a closed sale route: the inactive type and colour; a press does nothing unless
// `pressable` stays.
void Grey(Button::Dress& d, bool pressable = false) {
    // The old value is part of the result, so Grey(d, true) keeps a press that was allowed but
    // cannot bring back one that an earlier step took away.
    d.greyed = true;
    d.pressable = d.pressable && pressable;
}

// The price alone, centred on the button at that scale; the limited-offer price is off.
void Centred(Button::Dress& d, float scale) {
    d.pricePlacement = Placement::Centred;
    d.priceScale = scale;
    d.expirePriceText.clear();
}

// A price in coins or keys: both labels carry it, raised.
void RaisedPrice(Button::Dress& d, const std::string& price) {
    d.priceText = price;
    d.expirePriceText = price;
    d.pricePlacement = Placement::Raised;
}

}  // namespace

// Runs the whole decision on a temporary button with no actions, leaving any live button
// untouched. The dress is returned by value because the one Refresh refers to dies with the
// temporary.
RovurirediZelectButton::Dress RovurirediZelectButton::Decide(const Inputs& in) {
    RovurirediZelectButton scratch{Actions{}};
    return scratch.Refresh(in);
}

bool RovurirediZelectButton::CurrentlyShownBoardMatchesEventItem() const {
    return IsCurrentlyBoardEvent() && inputs_.eventBoard == inputs_.board;
}

// Unlike the special-power test above, this one compares the event's board with the board the
// models show, and falls back to the button's own board when no model board is known. With the
// button on board A and the models on B, an event for B matches here.
bool RovurirediZelectButton::CurrentlyShownBoardMatchesLimitedExpiredBoardEvent() const {
    return inputs_.eventType == kExpiredLimitedBoardEvent &&
           inputs_.eventBoard == inputs_.modelShownBoard.value_or(inputs_.board);
}

bool RovurirediZelectButton::IsCurrentlyBoardEvent() const {
    return inputs_.eventType == kSpecialPowerBoardEvent;
}

namespace {
bool IsCharacterEvent(TGEventType type) {
    return type == TGEventType::ExpiredLimitedCharacter || type == TGEventType::CharacterDay;
}
}  // namespace

// A missing manager, event value or model controller gives false, as does an event that is not
// about a character.
bool RovurirediZelectButton::CurrentlyShownCharacterMatchesEventItem() {
    const IEventManager* m = TGEventsManagerController::instance().GetActiveEventManager(TGEventType::None);
    if (!m || !IsCharacterEvent(m->GetEventType())) return false;
    const auto character = m->GetEventValue<Characters::CharacterType>();
    const UIModelController* models = UIModelController::Instance();
    return character && models && *character == models->currentlyShownModel;
}

// The same question put to the character adverts, with one more condition: once the player's
// collection for that character is complete, the answer is false. The value of `character` counts
// only when `found` was set, so that is tested first.
bool RovurirediZelectButton::CurrentlyShownCharacterMatchesEvent2Item() {
    if (!CharactersAdManager::IsAnyEventActive() || !IsCharacterEvent(CharactersAdManager::ActiveEventType()))
        return false;
    bool found = false;
    const Characters::CharacterType character =
        CharactersAdManager::GetEventElementType<Characters::CharacterType>(found);
    const UIModelController* models = UIModelController::Instance();
    return found && models && character == models->currentlyShownModel &&
           !PlayerInfo::Instance().Collection().IsCollectionComplete(character);
}

// Sets three things together: the state OnClick acts on, the state reported in the dress and the
// object that is visible. SetSelectHoverboardUI later parts them for a claimable board. A value
// outside the enum is logged and changes nothing.
void RovurirediZelectButton::SetButtonState(ButtonStates state) {
    switch (state) {
        case ButtonStates::buy:
        case ButtonStates::select:
        case ButtonStates::trial:
        case ButtonStates::buyWithInapp:
        case ButtonStates::unselect:
            _activeState = dress_.state = dress_.visibleObject = state;
            return;
    }
    eng::Log::error("No handler for button state: " + std::to_string(static_cast<int>(state)));
}

// ---- looks ------------------------------------------------------------------------------------------

void RovurirediZelectButton::SetSelectedLabel(std::string text) {
    dress_.label = std::move(text);
}

// The box mark is cleared whatever `val` is, so a caller that wants it has to set it afterwards,
// as the mystery-box step of SetBuyHoverboardUI does. The lock depends on the record's own unlock
// route rather than boardUnlockType, which may have been switched to the second route; token,
// score and level boards get no lock.
void RovurirediZelectButton::SetNotAvalibleVisibilityTokens(bool val) {
    dress_.mysteryBoxMark = false;
    const UnlockType t = inputs_.record.unlockType;
    dress_.lockedBoard =
        val && !(t == UnlockType::boardToken || t == UnlockType::score || t == UnlockType::level);
}

// Also the base coat of the buy dresses, which call it first and then overwrite what differs. The
// look and label it leaves are therefore not final until the calling routine is done.
void RovurirediZelectButton::SetToSelectGreenState() {
    SetNotAvalibleVisibilityTokens(false);
    dress_.look = Look::SelectGreen;
    if (inputs_.themeIndex != 0) {
        SetSelectedLabel("HOVERBOARD_THEME_SELECT_BUTTON_TEXT");
        dress_.pricePlacement = Placement::PriceRaised;
    } else if (_shouldShowEventIndicatorsForBoards) {
        dress_.label = "HOVERBOARD_TRY_BUTTON_SELECT";
    } else {
        SetSelectedLabel("HOVERBOARD_SELCTECT_BUTTON_SELECT");
    }
}

void RovurirediZelectButton::SetToSelectedBlueState() {
    SetNotAvalibleVisibilityTokens(false);
    dress_.look = Look::SelectedBlue;
    SetSelectedLabel("HOVERBOARD_SELCTECT_BUTTON_SELECTED");
}

void RovurirediZelectButton::SetToLevelUnlockGreenState() {
    SetNotAvalibleVisibilityTokens(false);
    dress_.look = Look::LevelUnlockGreen;
    SetSelectedLabel("UNLOCK_MISSION_LEVEL_HOVERBOARD");
}

// Shows how far the player is from earning the board. Hunts put their count in the price text (3
// of 10 eggs passes "3" and "10" to textProgress), score and level boards use the label, and other
// routes show only the lock. Refresh later takes the press away because of this look.
void RovurirediZelectButton::SetToSelectUnavailableState() {
    dress_.look = Look::SelectUnavailable;
    SetSelectedLabel("");
    // A text that cannot be formatted gives an empty string instead of a half-filled one.
    const auto progress = [](int done, int needed) {
        std::string text;
        return Strings::Format(textProgress, {std::to_string(done), std::to_string(needed)}, text)
                   ? text
                   : std::string();
    };
    switch (boardUnlockType) {
        case UnlockType::eggHunt:
            dress_.priceText = progress(inputs_.eggsCollected, inputs_.eggsNeeded);
            break;
        case UnlockType::itemHunt:
            dress_.priceText = progress(inputs_.huntCollected, inputs_.huntNeeded);
            break;
        case UnlockType::score:
            // The number is fixed text and does not come from the record, so changing the board's
            // price in the catalogue leaves this label as it is.
            SetSelectedLabel(std::string("50000") + "UNLOCK_SCORE_RULE");
            break;
        case UnlockType::level:
            SetSelectedLabel("UNLOCK_MISSION_LEVEL_HOVERBOARD");
            break;
        default:
            break;
    }
    SetNotAvalibleVisibilityTokens(true);
}

void RovurirediZelectButton::SetToUnselectBlueState() {
    SetNotAvalibleVisibilityTokens(false);
    dress_.look = Look::UnselectBlue;
    dress_.label = "HOVERBOARD_THEME_BUTTON_UNSELECT";
}

// For a theme looked at while its board is still locked. The state is select, but Refresh makes
// this look unpressable, so the theme cannot be switched on before the board is had.
void RovurirediZelectButton::SetToNeedsUnlockGreyState() {
    dress_.look = Look::NeedsUnlockGrey;
    SetButtonState(ButtonStates::select);
    dress_.lockedBoard = dress_.mysteryBoxMark = false;
    SetSelectedLabel("");
    // The theme's own price and currency; nothing when the player already holds the theme.
    if (!inputs_.boardUnlocked && inputs_.themeOwned) {
        dress_.priceText.clear();
        dress_.currency = Currency::None;
        return;
    }
    dress_.priceText = std::to_string(inputs_.themePrice);
    dress_.currency = ThemeCurrency(inputs_.themeUnlockType);
}

// ---- dresses ----------------------------------------------------------------------------------------

void RovurirediZelectButton::SetSelectHoverboardUI() {
    // The order of the tests matters. The board in use is blue whatever its route; after that a
    // locked board is judged by its route, and alwaysUnlocked counts as held even when the profile
    // does not list it as unlocked.
    DisableLimitedOffer();
    const UnlockType t = boardUnlockType;
    if (inputs_.isCurrentBoard) {
        SetToSelectedBlueState();
    } else if (!inputs_.boardUnlocked && t == UnlockType::level) {
        // For a level board the record's price is a number of completed missions, not a payment.
        // With a price of 30, a sum of 29 gives the grey look and 30 makes the board claimable.
        if (inputs_.missionCompletedSum < inputs_.record.price) {
            SetToSelectUnavailableState();
        } else {
            // Claimable: a press unlocks it, though the select object stays visible.
            _activeState = dress_.state = ButtonStates::buy;
            // The visible object stays the select one while the active state is buy, so OnClick
            // reaches its level case, which unlocks the board without payment.
            SetToLevelUnlockGreenState();
        }
    } else if (!inputs_.boardUnlocked && t != UnlockType::alwaysUnlocked) {
        SetToSelectUnavailableState();
    } else {
        SetToSelectGreenState();
    }
}

void RovurirediZelectButton::SetBuyHoverboardUI() {
    Dress& d = dress_;
    const Inputs& in = inputs_;
    d.hidden = false;
    // This has to come before the routes below: it resets the label and both marks, and would wipe
    // out what they set.
    SetToSelectGreenState();
    DisableLimitedOffer();
    d.originalPrice.clear();
    // A collect board whose set may be turned into a purchase is sold by its second route, though
    // still at the first price. With price 500 and price2 20, price2 is the number of pieces to
    // collect and 500 is what the purchase costs. OnClick reads boardUnlockType as well, so the
    // press follows the same switch.
    const bool collectBuy = in.record.unlockType == UnlockType::collect && in.collectType == CollectType::Buy;
    boardUnlockType = collectBuy ? boardUnlockType2 : in.record.unlockType;
    const UnlockType t = boardUnlockType;
    const std::string price = std::to_string(_unlockPrice);
    // After the unlock routes, whichever applied.
    const auto afterRoutes = [&] {
        // These adjustments have to follow the route switch, because they overwrite the currency
        // and price text it chose. The early return for the limited popup calls them too.
        if (in.isAdBoard && in.showCoinsToBuyHoverboardAd) DisableLimitedOffer();
        if (boardUnlockType == UnlockType::mysterybox) {
            // The box's unlock mark stands where the price would; an owner may hide the button altogether.
            if (!in.showBuyButton) {
                d.hidden = true;
            } else {
                // Only a coin is taken off; another currency mark is left alone.
                if (d.currency == Currency::Coin) d.currency = Currency::None;
                d.priceHidden = true;
                d.mysteryBoxMark = true;
                d.mysteryBoxMarkAside = in.boxBoardAlwaysHeld;
            }
        }
        // Only priceText is wrapped in the combined text; an expirePriceText set by a raised price
        // keeps the plain number.
        if (collectBuy) d.priceText = Strings::Get("UI_PRICE_COMBINE", {price});
    };
    // The limited-board popup over a board the list does not sell: it says so and cannot be pressed.
    if (in.themeIndex == 0 && in.limitedPopupOnTop && !in.canShowInBoardList) {
        d.currency = Currency::None;
        d.priceText = "CHAR_AND_BOARD_ONLINE_LIMIT";
        Centred(d, 1.2f);
        Grey(d);
        afterRoutes();
        return;
    }
    switch (t) {
        case UnlockType::money:
            d.label = "HOVERBOARD_BUTTON_BUY";
            d.priceText = price;
            break;
        case UnlockType::keys:
            d.currency = Currency::Key;
            RaisedPrice(d, price);
            break;
        case UnlockType::giftPackage:
            d.currency = Currency::None;
            d.priceText = in.board == Rovurirediz::BoardType::northpoleBoard02
                              ? "UI_GET_NOW"
                              : "UNLOCK_CHARACTER_BY_PACKAGE";
            Centred(d, 1.3f);
            // OnClick makes the same test again before it opens the package.
            if (!in.packageAvailable) Grey(d);
            break;
        case UnlockType::lucky:
            d.currency = Currency::None;
            d.priceText = "UNLOCK_CHARACTER_BY_NEWACTIVITY";
            if (!in.hasLuckyRoll) Grey(d);
            break;
        // The current price goes into both labels, and a discount adds the old one beside it. At
        // 80 instead of 100, priceText is "80" and originalPrice is built from "100".
        case UnlockType::treasureKeys:
            d.currency = Currency::Treasure;
            d.priceText = price;
            d.expirePriceText = price;
            if (in.inDiscount) {
                d.originalPrice = Strings::Get("UI_ORIGINAL_PRICE", {std::to_string(in.originPrice)});
                d.pricePlacement = Placement::PriceRaised;
            }
            break;
        // What is shown depends on the stage of the collection. With 7 of 20 pieces the count
        // reads "7/20", wrapped in a sentence for Inshop and bare for Collect and the default.
        // ShowPopup adds no price text. Collect also takes the unavailable look, which ends with
        // the button unpressable though its state is still buy.
        case UnlockType::collect:
            d.currency = Currency::Collect;
            switch (in.collectType) {
                case CollectType::Inshop:
                    d.priceText =
                        Strings::Get("UI_PIECES_UNLOCK", {Fraction(in.collectedCount, _unlockPrice2)});
                    // Another set runs: greyed, though a press still opens the collect popup.
                    if (!in.collectIndexMatches) Grey(d, true);
                    break;
                case CollectType::ShowPopup:
                    break;
                case CollectType::Collect:
                    SetToSelectUnavailableState();
                    d.priceText = Fraction(in.collectedCount, _unlockPrice2);
                    break;
                default:
                    d.priceText = Fraction(in.collectedCount, _unlockPrice2);
                    break;
            }
            break;
        case UnlockType::activity:
            d.currency = Currency::None;
            // The text needs both the SIM and the online switch; without either the price is
            // blank, but the press depends only on isActivityBoard.
            d.priceText = in.hasSim && in.facebookCharacterOn ? "UNLOCK_CHARACTER_BY_ACTIVITY" : "";
            Centred(d, 1.3f);
            if (!in.isActivityBoard) Grey(d);
            break;
        case UnlockType::freeBoard:
            d.currency = Currency::None;
            d.priceText = "UNLOCK_CHARACTER_BY_FELLOW";
            Centred(d, 1.3f);
            break;
        case UnlockType::Purchase:
            d.currency = Currency::None;
            // Without a known store price no text is set, so an amount is not made up. The amount
            // goes in priceArg, apart from the text key it belongs to.
            if (in.inAppPrice) {
                d.priceText = "UNLOCK_HOVERBOARD_BY_PURCHASE";
                d.priceArg = std::to_string(*in.inAppPrice);
            }
            Centred(d, 1.3f);
            break;
        case UnlockType::mysterybox:
            // Had from a box: no price of its own, the coin and key kept as they were.
            break;
        // A route without a case of its own is priced in coins. The default case in OnClick
        // matches this by asking for coins.
        default:
            d.currency = Currency::Coin;
            RaisedPrice(d, price);
            break;
    }
    afterRoutes();
}

// The dress for boards on the key list when a SIM is present. It goes by the record's first route
// alone and has no popup, package or collect handling. A route missing from the switch keeps the
// currency of the fresh dress.
void RovurirediZelectButton::SetBuyBoardByKeyUI() {
    SetToSelectGreenState();
    dress_.originalPrice.clear();
    boardUnlockType = inputs_.record.unlockType;
    switch (boardUnlockType) {
        case UnlockType::treasureKeys:
            dress_.currency = Currency::Treasure;
            if (inputs_.inDiscount)
                dress_.originalPrice =
                    Strings::Get("UI_ORIGINAL_PRICE", {std::to_string(inputs_.originPrice)});
            break;
        case UnlockType::level:
        case UnlockType::score:
            dress_.currency = Currency::None;
            break;
        case UnlockType::collect:
            dress_.currency = Currency::Collect;
            break;
        case UnlockType::free:
        case UnlockType::keys:
            dress_.currency = Currency::Key;
            break;
        case UnlockType::coins:
            dress_.currency = Currency::Coin;
            break;
        default:
            break;
    }
    dress_.priceText = std::to_string(inputs_.record.price);
    // Refresh copied _unlockPrice from the same record, so both labels show one amount.
    dress_.expirePriceText = std::to_string(_unlockPrice);
}

void RovurirediZelectButton::SetBuyBoardThemeUI() {
    SetToSelectGreenState();
    dress_.originalPrice.clear();
    // Index 0 means the plain board, which has no theme price. Refresh calls this routine only for
    // other indexes; a call with 0 is logged and ends with the green look but no price.
    if (inputs_.themeIndex == 0) {
        eng::Log::error("Trying to set up 'buy theme' button while theme index is 0. Aborting.");
        return;
    }
    dress_.currency = ThemeCurrency(inputs_.themeUnlockType);
    dress_.priceText = std::to_string(inputs_.themePrice);
    DisableLimitedOffer();
}

void RovurirediZelectButton::SetSelectBoardThemeUI() {
    DisableLimitedOffer();
    SetToSelectGreenState();
}

void RovurirediZelectButton::SetUnselectBoardThemeUI() {
    DisableLimitedOffer();
    SetToUnselectBlueState();
}

void RovurirediZelectButton::SetNeedsToUnlockBoardUI() {
    DisableLimitedOffer();
    SetToNeedsUnlockGreyState();
}

// Green means the event board can be tried, blue that it is already being ridden. If the event
// board was tried but the player rides another board, it is green again; if the player rides the
// shown board it is blue, and Refresh then makes it unpressable.
void RovurirediZelectButton::SetTryHoverboardUI() {
    // The board the models show is the one ridden: after the first trial it shows as selected.
    const bool shownIsOther =
        inputs_.modelShownBoard ? *inputs_.modelShownBoard != inputs_.currentBoard : !inputs_.isCurrentBoard;
    if (!inputs_.eventTried || (_shouldShowEventIndicatorsForBoards && shownIsOther))
        SetToSelectGreenState();
    else
        SetToSelectedBlueState();
    dress_.currency = Currency::None;
    if (IsCurrentlyBoardEvent()) EnableLimitedOffer(inputs_.eventSecondsLeft);
}

void RovurirediZelectButton::BuyHoverboardWithInapp() {
    SetToSelectGreenState();
    dress_.currency = Currency::None;
    if (inputs_.eventType == kExpiredLimitedBoardEvent) EnableLimitedOffer(inputs_.eventSecondsLeft);
    // Written after the green look, which sets a label of its own.
    dress_.label = "EVENT_LIMITED_BOARD_DEFAULT_BUTTON_BUY";
}

// The amount shown is the record's replacePrice. For the board in the snapshot the record handed
// in is used, so Decide works from its inputs; another board is looked up in the catalogue.
void RovurirediZelectButton::SetUIBuyAdHoverboardWithInapp(BoardType board) {
    SetToSelectGreenState();
    dress_.currency = Currency::None;
    dress_.label = "HOVERBOARD_BUTTON_BUY";
    const Rovurirediz::Board& record =
        board == inputs_.board ? inputs_.record : Rovurirediz::boardData.Get(board);
    dress_.priceText = std::to_string(record.replacePrice);
}

// The flag goes on in both cases, but the countdown text is left out when the board carries the
// event indicators. A trial offer reached through Refresh therefore has the flag without the text.
void RovurirediZelectButton::EnableLimitedOffer(std::int64_t secondsLeft) {
    dress_.limitedOffer = true;
    if (!_shouldShowEventIndicatorsForBoards)
        dress_.expirePriceText = ExpireTimeLabelFormat(true, secondsLeft, inputs_.boxBoardReturns);
}

void RovurirediZelectButton::DisableLimitedOffer() {
    dress_.limitedOffer = false;
}

// The three icons are compared with one value, so at most one is on, and None turns off the holder
// too.
void RovurirediZelectButton::SetSticker(StickerType type) {
    ShowSticker(type != StickerType::None);
    dress_.eventIcon = type == StickerType::Event;
    dress_.giftIcon = type == StickerType::Gift;
    dress_.clockIcon = type == StickerType::Limited;
}

void RovurirediZelectButton::ShowSticker(bool shown) {
    dress_.stickerShown = shown;
}

// ---- refresh ----------------------------------------------------------------------------------------

const RovurirediZelectButton::Dress& RovurirediZelectButton::Refresh(const Inputs& in) {
    // The snapshot is copied first because the event tests and dress routines below read inputs_
    // and not the argument. It stays for OnClick, which acts on it until the next Refresh.
    inputs_ = in;
    // Starting from a fresh dress means that nothing of the last board remains; a routine has to
    // set only what differs from the defaults.
    dress_ = Dress{};
    boardUnlockType = in.record.unlockType;
    boardUnlockType2 = in.record.unlockType2;
    _unlockPrice = in.record.price;
    _unlockPrice2 = in.record.price2;
    // Both event flags have to be known before a branch is chosen, since the routines also read
    // them for their labels and countdown.
    _shouldShowEventIndicatorsForBoards = dress_.eventIndicators = CurrentlyShownBoardMatchesEventItem();
    _shouldShowEventIndicatorsForBuyLimitedBoardsEvent = CurrentlyShownBoardMatchesLimitedExpiredBoardEvent();
    const UnlockType t = boardUnlockType;

    // A theme is settled before the routes of the board are looked at: board locked, theme not
    // owned, theme in use, theme idle, in that order. Index 2 on an unlocked board with an owned
    // but inactive theme gives select.
    if (in.themeIndex != 0) {
        if (!in.boardUnlocked) {
            SetNeedsToUnlockBoardUI();
        } else if (!in.themeOwned) {
            SetButtonState(ButtonStates::buy);
            SetBuyBoardThemeUI();
        } else if (in.themeActive) {
            SetButtonState(ButtonStates::unselect);
            SetUnselectBoardThemeUI();
        } else {
            SetButtonState(ButtonStates::select);
            SetSelectBoardThemeUI();
        }
    } else if ((in.boardUnlocked ||
                IsOneOf(t, {UnlockType::alwaysUnlocked, UnlockType::eggHunt, UnlockType::itemHunt,
                            UnlockType::boardToken, UnlockType::score, UnlockType::level})) &&
               !_shouldShowEventIndicatorsForBoards) {
        // Held boards come here, and so do boards that are earned, even while locked; the routine
        // then tells them apart. The current event's board is kept out, or a held one would show
        // as an ordinary select and could not be tried.
        SetButtonState(ButtonStates::select);
        SetSelectHoverboardUI();
    } else if (in.isAdBoard && !in.showCoinsToBuyHoverboardAd) {
        // This comes before the trial, so an advertised board that is also the event's board is
        // offered for purchase as long as coins are not allowed for it.
        SetButtonState(ButtonStates::buyWithInapp);
        SetUIBuyAdHoverboardWithInapp(in.board);
    } else if (_shouldShowEventIndicatorsForBoards) {
        // The event's board is offered for trial whether or not the player holds it.
        SetButtonState(ButtonStates::trial);
        SetTryHoverboardUI();
    } else if (_shouldShowEventIndicatorsForBuyLimitedBoardsEvent || (in.inRmbToBuyBoards && in.hasSim)) {
        // The limited event needs no SIM, while the board list does. Without a SIM a listed board
        // falls through to the plain buy at the end, and so does one on the key list below.
        SetButtonState(ButtonStates::buyWithInapp);
        BuyHoverboardWithInapp();
    } else if (in.inKeysToBuyBoards && in.hasSim) {
        SetButtonState(ButtonStates::buy);
        SetBuyBoardByKeyUI();
        DisableLimitedOffer();
    } else {
        SetButtonState(ButtonStates::buy);
        SetBuyHoverboardUI();
    }

    // The selected, unavailable and needs-unlock looks take no press (a locked board is never
    // equipped by pressing its grey button).
    if (dress_.look == Look::SelectedBlue || dress_.look == Look::SelectUnavailable ||
        dress_.look == Look::NeedsUnlockGrey)
        dress_.pressable = false;
    // The sticker comes straight from the inputs and does not depend on the branch taken.
    SetSticker(in.sticker);
    return dress_;
}

RovurirediZelectButton::Inputs RovurirediZelectButton::Gather(BoardType board, int themeIndex) {
    // Reads the managers once, so that Refresh itself can work from plain values. The fields
    // isAdBoard, collectType, showBuyButton and sticker are not filled here; they keep their
    // defaults unless the caller sets them before Refresh.
    Inputs in;
    in.board = board;
    in.record = Rovurirediz::boardData.Get(board);
    in.themeIndex = themeIndex;
    PlayerInfo& player = PlayerInfo::Instance();
    PlayerInfoBoards& boards = player.Boards();
    in.boardUnlocked = boards.isHoverboardUnlocked(board);
    in.currentBoard = boards.currentHoverboard();
    in.isCurrentBoard = in.currentBoard == board;
    if (const UIModelController* models = UIModelController::Instance())
        in.modelShownBoard = models->currentlyShownHoverboard();
    in.missionCompletedSum = player.Missions().missionCompletedSum();
    // The button counts themes from 1, with 0 for the plain board, while the theme list counts
    // from 0. With three themes, index 3 reads entry 2 and index 4 finds nothing, which leaves the
    // default price and route in place.
    if (themeIndex > 0) {
        const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
        if (themes != nullptr && static_cast<std::size_t>(themeIndex) <= themes->size()) {
            const auto& theme = (*themes)[static_cast<std::size_t>(themeIndex - 1)];
            in.themePrice = theme.price;
            in.themeUnlockType = theme.unlockType;
        }
        const auto id = HoverboardThemes::GetThemeIdentifier(board, themeIndex - 1);
        in.themeOwned = boards.hoverboardCustomizationData().IsThemeOwned(board, id);
        in.themeActive = boards.hoverboardCustomizationData().IsThemeActive(board, id);
    }
    in.eventType = static_cast<int>(TGEventsManagerController::ActiveEventType());
    in.eventBoard = HoverboardManager::GetEventBoardType();
    in.eventTried = TGEventsManagerController::instance().HasTheCurrentEventBeenTried();
    in.hasSim = Globals::hasSIM;
    in.showCoinsToBuyHoverboardAd = OnlineSettings::instance().ShowCoinsToBuyHoverboardAd();
    const auto& rmb = Rovurirediz::listRmbToBuyBoards;
    in.inRmbToBuyBoards = std::find(rmb.begin(), rmb.end(), board) != rmb.end();
    const auto& keys = Rovurirediz::listKeysToBuyBoards();
    in.inKeysToBuyBoards = std::find(keys.begin(), keys.end(), board) != keys.end();
    in.eggsCollected = EggHuntManager::GetCurrentNumberOfEggs();
    in.eggsNeeded = EggHuntManager::GetMaximumNumberOfEggs();
    in.huntCollected = WeeklyHuntManager::ItemsCollectedForBoardType(board);
    in.huntNeeded = WeeklyHuntManager::ItemsToCollectForBoardType(board);
    in.collectedCount = CollectManager::GetHoverBoardCollectNum(board);
    in.collectIndexMatches =
        CollectManager::GetCurrentCollectItemIndex() == CollectManager::GetHoverboardCollectIndex(board);
    in.packageType = CustomizationDataManager::GetPackageTypeByBoardType(board);
    in.packageAvailable = CustomizationDataManager::IsPackageAvailable(in.packageType);
    const auto& simOnly = Rovurirediz::listBoardTypeCannotBuyWithoutSimCard;
    in.cannotBuyWithoutSim = OnlineSettings::instance().LimitCoinsBuy() &&
                             std::find(simOnly.begin(), simOnly.end(), board) != simOnly.end();
    in.hasLuckyRoll = LuckyRollManager::Instance().info.HasLuckyRoll();
    const auto listed = [board](const std::vector<BoardType>& list) {
        return std::find(list.begin(), list.end(), board) != list.end();
    };
    // Boards on the recyclable list count as held at once; those on the fixed list only when the
    // box rate is above 1. At rate 1 a board that is only on the fixed list is not held, at rate 2
    // it is.
    in.boxBoardAlwaysHeld = listed(MysteryBox::fixedListMysteryBoxRecyclableRovurirediz()) ||
                            (listed(MysteryBox::fixedListMysteryBoxRovurirediz()) &&
                             OnlineSettings::instance().MysteryboxHoverboardRate() > 1);
    // A recyclable board is left out here, so its countdown does not take the form that says the
    // board returns.
    in.boxBoardReturns = listed(MysteryBox::listMysteryBoxRovurirediz()) &&
                         !listed(MysteryBox::fixedListMysteryBoxRecyclableRovurirediz()) &&
                         OnlineSettings::instance().MysteryboxHoverboardRate() > 1;
    in.eventSecondsLeft = TGEventsManagerController::instance().TimeLeftInSeconds();
    // The old diamond card's page, as the character buttons read it: the page's own test.
    in.insiderOffered = InsiderPopup::CanShowOld();
    const VIP& diamond = VIPManager::Instance().Diamond();
    in.diamondBought = diamond.HasBought();
    in.inDiamondLimitedList = listed(diamond.RewardData.ListLimitRovurirediz);
    in.isActivityBoard = Rovurirediz::IsActivityBoard(board);
    in.facebookCharacterOn = OnlineSettings::instance().IsFacebookCharacterOn();
    in.limitedPopupOnTop = UIScreenController::getTopPup() == "LimitedBoardPopup";
    in.canShowInBoardList = BoardScreen::CanShowInBoardList(board);
    in.inDiscount = Rovurirediz::IsBoardInDiscount(board);
    // Without an offer the default stays; the dresses show this price only while the board is in
    // discount.
    if (auto offer = Rovurirediz::NewBoardsUnlockData.TryGet(board)) in.originPrice = offer->originPrice;
    // The store price is rounded to a whole number, so 4.99 becomes 5 and 4.49 becomes 4. With no
    // tier, or a tier the store data does not know, inAppPrice stays empty and the Purchase dress
    // shows no amount.
    if (!in.record.inAppTier.empty())
        if (const InAppProfile* product = InAppData::inAppData.get(in.record.inAppTier))
            in.inAppPrice = static_cast<int>(std::lround(product->nPrice));
    return in;
}

// Writes the time left in one of two forms. For 93784 seconds (1 day, 2 hours, 3 minutes, 4
// seconds) an active event gives 26:03:04 and its closing text; a board that returns, or no active
// event, gives the day text with 1 and then 02:03:04. A failed format gives an empty string.
std::string RovurirediZelectButton::ExpireTimeLabelFormat(bool eventActive, std::int64_t secondsLeft,
                                                          bool boxBoardReturns) {
    // An event that is already over counts as zero, so the clock stands at 00:00:00 and does not
    // go negative.
    const std::int64_t left = std::max<std::int64_t>(0, secondsLeft);
    const std::int64_t days = left / 86400, hours = left / 3600 % 24, minutes = left / 60 % 60,
                       seconds = left % 60;
    const auto two = [](std::int64_t v) {
        std::string t = std::to_string(v);
        // Short numbers are padded but long ones are not cut: 100 hours stay "100".
        return t.size() < 2 ? "0" + t : t;
    };
    std::string out;
    if (eventActive && !boxBoardReturns) {
        const std::string clock = "{0}:{1}:{2} " + Strings::Get("ITEM_HUNT_LEFT");
        // The whole number of hours, days included.
        if (Strings::Format(clock, {two(left / 3600), two(minutes), two(seconds)}, out)) return out;
        return {};
    }
    // The day text carries the count itself ("Day {0}"): the days are written once, then the clock.
    if (!Strings::Format(Strings::Get("DAILY_CHALLENGE_DAY") + " {1}:{2}:{3}",
                         {std::to_string(days), two(hours), two(minutes), two(seconds)}, out))
        return {};
    return eventActive ? Strings::Joined(out, Strings::Get("TIME_RETURN")) : out;
}

// One event shared by all the buttons, made on first use. Pressing a trial button raises it, after
// the board has been handed to tryBoard.
eng::Event<>& RovurirediZelectButton::onClickSelectedButton() {
    static eng::Event<> e;
    return e;
}

eng::ScopedConnection RovurirediZelectButton::AddOnClickSelectedBtnListener(std::function<void()> handler) {
    // A missing handler is no listener.
    if (!handler) return {};
    return onClickSelectedButton().subscribeScoped(std::move(handler));
}

RovurirediZelectButton::RovurirediZelectButton(Actions actions) : actions_(std::move(actions)) {}

void RovurirediZelectButton::StartPurchase(const PurchaseRequest& request) {
    // The answer dies with the button's ticket, so one arriving after the button is gone is dropped,
    // and a repeated answer finds the ticket spent. It settles the board it bought, even when the button
    // has moved on to another board or the app went to the store and back meanwhile.
    const bool theme = request.themeIndex >= 0;
    // In a request a negative index means the board itself, and themes count from 0, one less than
    // in the inputs. The board case passes 0 on, where it is not used.
    const int themeIndex = theme ? request.themeIndex : 0;
    Answer answer = purchase_.Begin<bool>([this, bought = inputs_, theme, themeIndex](bool delivered) {
        if (delivered)
            PurchaseSuccessful(bought, theme, themeIndex);
        else
            PurchaseFailure();
    });
    // The answer may already have run by the time this returns. The inProgress test below then
    // finds the purchase settled and does not report a failure on top of it. A missing
    // startPurchase action counts as nothing begun.
    const bool started = actions_.startPurchase && actions_.startPurchase(request, std::move(answer));
    // Nothing begun (family mode, a type the store does not sell): no answer will ever come.
    if (!started && purchase_.inProgress()) PurchaseFailure();
}

void RovurirediZelectButton::PurchaseSuccessful(bool isBoardTheme, int themeIndex) {
    // A copy: selecting the board may refresh the button meanwhile.
    const Inputs bought = inputs_;
    PurchaseSuccessful(bought, isBoardTheme, themeIndex);
}

void RovurirediZelectButton::PurchaseSuccessful(const Inputs& bought, bool isBoardTheme, int themeIndex) {
    // The ticket goes first: the steps below select the board and may refresh the button, and it
    // should already be free for a new purchase by then.
    purchase_.Drop();
    if (isBoardTheme)
        ThemePurchased(bought, themeIndex);
    else
        BoardPurchased(bought);
    // Saving comes last so that it covers the selection and the theme set above. It also runs when
    // ThemePurchased gave up early, since the board was selected by then.
    if (actions_.save) actions_.save();
}

void RovurirediZelectButton::PurchaseFailure() {
    // Only the ticket is dropped; the dress stays as it is, and the next press can start a new
    // purchase.
    purchase_.Drop();
}

void RovurirediZelectButton::PurchaseInit() {
    purchase_.Drop();
}

namespace {
// Bought on another player's page: the limited-board popup is on top, not showing a limited board.
bool FromPlayerInfo() {
    return UIScreenController::getTopPup() == "LimitedBoardPopup" &&
           LimitedBoardPopup::CurrentShowType() != LimitedBoardPopup::ShowType::LimitBoard;
}
}  // namespace

void RovurirediZelectButton::SelectBoard(BoardType board) {
    if (actions_.selectBoard) actions_.selectBoard(board);
}

void RovurirediZelectButton::BoardPurchased(const Inputs& bought) {
    const BoardType b = bought.board;
    const std::string name(NameOf(b));
    // Reported with the board ridden until now, before the bought one is selected.
    if (FromPlayerInfo())
        EventLog::LogStr(EventLogType::PlayerInfo, "PlayerInfoBuyBoard",
                         std::string(NameOf(PlayerInfo::Instance().Boards().currentHoverboard())));
    SelectBoard(b);
    // A board bought in a popup is shown on its screen: the popup closes.
    if (actions_.closeTopPopup) actions_.closeTopPopup();
    // The advertised board the purchase confirmation sent the player here for is bought: the offer
    // moves on to its next board.
    if (BoardScreen::forceCenterOnGameOverBoard) {
        // The flag is cleared before the offer moves on, so one purchase advances it once and
        // later ones leave it alone.
        BoardScreen::forceCenterOnGameOverBoard = false;
        TGEventsPopupAd::BuyBoardSuccessInScreen();
    }
    // The animation is for boards the catalogue knows; 0 stands for the board without a theme.
    if (Rovurirediz::Find(b) && actions_.showUnlockAnimation) actions_.showUnlockAnimation(b, 0);
    if (bought.record.unlockType == UnlockType::collect)
        EventLog::LogStr(EventLogType::CollectItem, "CollectBuy", name);
}

void RovurirediZelectButton::ThemePurchased(const Inputs& boughtOn, int themeIndex) {
    const BoardType b = boughtOn.board;
    // The index counts from 0 here, while the press report in OnClick counts from 1: the second
    // theme is reported as 2 when pressed and as 1 when bought.
    const std::string digits = std::to_string(themeIndex);
    if (FromPlayerInfo())
        EventLog::LogStr(EventLogType::PlayerInfo, "PlayerInfoBuyBoardTheme",
                         std::string(NameOf(PlayerInfo::Instance().Boards().currentHoverboard())) + digits);
    SelectBoard(b);
    const std::string bought = std::string(NameOf(b)) + digits;
    // If the theme did not arrive, the board stays selected but the theme is not switched on, and
    // neither the report nor the animation follows. Without an ownsTheme action the check is
    // skipped.
    if (actions_.ownsTheme && !actions_.ownsTheme(b, themeIndex)) {
        eng::Log::error("Purchased theme and current theme differ.");
        return;
    }
    if (actions_.setThemeActive) actions_.setThemeActive(b, themeIndex, true, false);
    EventLog::LogStr(EventLogType::BuyHoverboardTheme, "BuyHoverboardTheme", bought);
    // The index is used as it is, with no step down as in Gather, because the request already
    // counts from 0. A theme that is not found keeps power 0.
    int power = 0;
    if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
        themes && themeIndex >= 0 && static_cast<std::size_t>(themeIndex) < themes->size())
        power = static_cast<int>((*themes)[static_cast<std::size_t>(themeIndex)].power);
    if (actions_.showUnlockAnimation) actions_.showUnlockAnimation(b, power);
}

void RovurirediZelectButton::OnClick() {
    // The dress decides whether the press counts, so a greyed or hidden button also sends no
    // report.
    if (!dress_.pressable || dress_.hidden) return;
    const BoardType b = inputs_.board;
    // Counted from 0 for the requests and the theme actions, and -1 when the plain board is shown.
    const int theme = inputs_.themeIndex - 1;
    // In family mode the purchase stops at the family-mode popup; its closing answers the failure, so
    // the button never waits on a purchase that popup held back. The press goes on.
    if (ParentsModelManager::Instance().IsOn()) {
        // The popup may outlive the button, so its callback holds a weak handle and does nothing
        // once the button is gone.
        std::weak_ptr<RovurirediZelectButton*> self = self_;
        FamilyModePopup::AddEventOnPopupClose([self] {
            if (auto alive = self.lock()) (*alive)->PurchaseFailure();
        });
    }
    // A board of the old diamond card's limited list, not yet had: the card's page is offered instead.
    if (inputs_.insiderOffered && !inputs_.diamondBought && inputs_.inDiamondLimitedList &&
        !inputs_.boardUnlocked) {
        // This returns before the press report and before the states, so such a press is neither
        // logged nor turned into a purchase.
        if (actions_.closeTopPopup) actions_.closeTopPopup();
        if (actions_.queuePopup) actions_.queuePopup("InsiderPopup");
        return;
    }
    // The press report: the board's name, followed by the theme's digits when a theme is shown.
    {
        // The report is sent before the state is looked at, so it also counts presses that lead to
        // nothing, such as a second press while a purchase is running.
        std::string boardText(NameOf(b));
        if (inputs_.themeIndex != 0) boardText += std::to_string(inputs_.themeIndex);
        if (FromPlayerInfo()) {
            // Pressed on another player's page.
            EventLog::LogStr(
                EventLogType::PlayerInfo,
                inputs_.themeIndex != 0 ? "ClickPlayerInfoBuyBoardTheme" : "ClickPlayerInfoBuyBoard",
                boardText);
        } else {
            const std::vector<std::string> screens = UIScreenController::screenStack();
            const std::optional<std::string> top =
                screens.empty() ? std::nullopt : std::optional<std::string>(screens.back());
            EventLog::LogStr(EventLogType::ClickRate,
                             EventLog::CheckScreenAndPopupIds(top, UIScreenController::GetCurrentPopupName()),
                             boardText);
        }
    }
    auto popup = [this](const char* name) {
        if (actions_.showPopup) actions_.showPopup(name);
    };
    // The active state is used and not the visible object, because a claimable level board shows
    // the select object while its state is buy.
    switch (_activeState) {
        case ButtonStates::buy: {
            // One purchase at a time: until the answer or a failure drops the ticket, further
            // presses end here.
            if (purchase_.inProgress()) return;
            if (inputs_.themeIndex != 0) {
                StartPurchase({b, theme, false, ThemeCurrency(inputs_.themeUnlockType), inputs_.themePrice});
                return;
            }
            const Rovurirediz::Board& r = inputs_.record;
            // This is the route the dress settled on, which for a collect board on sale is the
            // second one.
            switch (boardUnlockType) {
                case UnlockType::level:
                    // Reached: the board is the player's without payment, then as bought.
                    if (actions_.unlockBoardFree) actions_.unlockBoardFree(b);
                    // A level board goes through the same steps as a paid one, so it is selected,
                    // shown with its animation and saved.
                    PurchaseSuccessful(false, 0);
                    return;
                case UnlockType::giftPackage:
                    if (!inputs_.packageAvailable) return;
                    if (actions_.showGiftPackage)
                        actions_.showGiftPackage(inputs_.packageType);
                    else
                        popup("CustomizeGiftNewPopup");
                    return;
                case UnlockType::lucky:
                    if (actions_.showLuckyRoll)
                        actions_.showLuckyRoll();
                    else
                        popup("WelfarePopup");
                    return;
                case UnlockType::collect:
                    // With a price2 of 20, 20 pieces are enough and 19 are not. An unfinished set
                    // opens the collect popup at the Inshop stage, and at other stages the press
                    // does nothing.
                    if (inputs_.collectedCount >= r.price2 || inputs_.collectType == CollectType::Collected) {
                        // The set is complete: the limited-board popup sells the board, over whatever
                        // (the collect popup, the popup it came from) was open.
                        inputs_.collectType = CollectType::Collected;
                        // The show type is set before the popup is queued, so it is in place by
                        // the time the popup opens.
                        LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::CollectBuy);
                        for (int i = 0; i < 2; ++i)
                            if (actions_.closeTopPopup) actions_.closeTopPopup();
                        if (actions_.removeAllPopups) actions_.removeAllPopups();
                        if (actions_.queuePopup) actions_.queuePopup("LimitedBoardPopup");
                        inputs_.collectType = CollectType::Inshop;
                    } else if (inputs_.collectType == CollectType::Inshop) {
                        if (actions_.pushPopup) actions_.pushPopup("CollectPopup");
                    }
                    return;
                case UnlockType::mysterybox:
                    if (actions_.buyMysteryBox) actions_.buyMysteryBox();
                    return;
                // Won elsewhere (the league match, a friend's invitation) or not sold at all: the press
                // starts no purchase, so the button stays usable.
                case UnlockType::activity:
                    if (inputs_.isActivityBoard && actions_.goToLeagueMatch) actions_.goToLeagueMatch();
                    return;
                case UnlockType::freeBoard:
                    if (actions_.goToFellow) actions_.goToFellow();
                    return;
                case UnlockType::hiddenUntillUnlocked:
                case UnlockType::money:
                    return;
                default:
                    break;
            }
            // Tested after the routes above, so it holds back only the plain purchase and not
            // packages, boxes or level boards.
            if (inputs_.cannotBuyWithoutSim) return;
            // A short balance is the purchase side's: it opens the covering purchase itself.
            const bool keys = dress_.currency == Currency::Key || dress_.currency == Currency::Treasure;
            // Keys and treasure keys are asked for as shown; whatever else the dress carries
            // becomes a coin purchase at the record's first price. The index -1 marks it as a
            // board purchase.
            StartPurchase({b, -1, false, keys ? dress_.currency : Currency::Coin, r.price});
            return;
        }
        case ButtonStates::buyWithInapp:
            if (purchase_.inProgress()) return;
            // A store purchase names no game currency; the third value tells it apart from the
            // coin and key requests.
            StartPurchase({b, -1, true, Currency::None, inputs_.record.price});
            return;
        case ButtonStates::trial:
            if (actions_.tryBoard) actions_.tryBoard(b);
            if (!onClickSelectedButton().empty()) onClickSelectedButton().invoke();
            return;
        case ButtonStates::unselect:
            // The theme is switched off on its board, and the choice of board is left alone.
            if (actions_.setThemeActive) actions_.setThemeActive(b, theme, false, false);
            return;
        case ButtonStates::select:
            // The theme is set before the board is selected, so whatever the selection refreshes
            // already finds it active. This is the one call that passes true as the last argument.
            if (inputs_.themeIndex != 0 && actions_.setThemeActive)
                actions_.setThemeActive(b, theme, true, true);
            SelectBoard(b);
            return;
    }
}
