/*
 * Dresses and runs the one button that selects, buys or unlocks a character or outfit. Gather
 * takes a snapshot of profile, shop, event and settings state; Decide turns it into a Dress, a
 * plain description of state, look, texts and icons; Apply writes that to the widgets. Refresh
 * runs the last two steps and keeps the results in inputs_ and dress_, which OnClick later reads
 * to choose its route. Purchases go out through the actions_ callbacks and come back through
 * Answered, while _purchase blocks a second one. Events and model changes lead back to Refresh.
 */
#include "ui/wardrobe/ActivateItemButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Xform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/collection/CollectManager.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/FestivalRunHooks.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/EventLogType.h"
#include "meta/catalogue/CatalogueHooks.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/NewYearPopup.h"
#include "shop/store/BuyButtonIngame.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/FamilyModeScreens.h"
#include "shop/vip/InsiderPopup.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "shop/vip/VIPManager.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/front/FrontScreen.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/CharacterScreenManager.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

using Button = ActivateItemButton;
using U = Characters::UnlockType;
using S = Button::ButtonStates;
using L = Button::Look;
using O = Button::OriginStates;
using C = Button::Currency;

bool IsOneOf(U t, std::initializer_list<U> list) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

bool Contains(const std::vector<Characters::CharacterType>& list, Characters::CharacterType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

// The :: reaches the global function of the same name; the copy into a string lets callers append
// an outfit index.
std::string NameOf(Characters::CharacterType c) {
    return std::string(::NameOf(c));
}

void Report(EventLogType type, EventLogTypeDetail detail, const std::string& value) {
    EventLog::LogStr(type, std::string(ToString(detail)), value);
}

// The analytics value of a character and outfit: the name, followed by the outfit index when one shows.
std::string NameAndOutfit(Characters::CharacterType c, int themeIndex) {
    return themeIndex != 0 ? NameOf(c) + std::to_string(themeIndex) : NameOf(c);
}

// Bought from another player's page: the limited-character popup showing something else than its offer.
bool FromPlayerInfo(const std::string& topPopup) {
    return topPopup == "LimitedCharacterPopup" &&
           LimitedCharacterPopup::CurrentShowType() != LimitedCharacterPopup::ShowType::LimitCharacter;
}

// Written without spaces, as in "29/30"; Progress below gives "29 / 30" for the token panel.
std::string Fraction(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

// The unlock type and prices in force: an outfit's own, except in the character-name event popup,
// where an outfit never changes them.
struct Effective {
    U type, type2;
    int price, price2;
};

Effective EffectiveOf(const Button::Inputs& in) {
    Effective e{in.record.unlockType, in.record.unlockType2, in.record.Price, in.record.Price2};
    // Only the type and the two prices are replaced; type2 stays the record's own even for an
    // outfit.
    if (in.theme && in.origin != O::characterNameEventPopup) {
        e.type = in.theme->unlockType;
        e.price = in.theme->price;
        e.price2 = in.theme->price2;
    }
    return e;
}

// Tells the character places from the board place. Helpers that set captions, token panels or
// prices for characters test this first, so a board keeps those fields as they are.
bool CharacterOrigin(const Button::Inputs& in) {
    return in.origin != O::boards;
}

// Types that are not paid in one of these four currencies give None, and then no currency icon
// shows: tokens, packages and store products, for example.
C CurrencyOf(U t) {
    switch (t) {
        case U::coins:
            return C::Coin;
        case U::keys:
            return C::Key;
        case U::treasureKeys:
            return C::Treasure;
        case U::collect:
            return C::Collect;
        default:
            return C::None;
    }
}

// Joins a text id, a line break and a count such as "29/30". LocaliseText later translates the id
// and leaves the rest as it stands.
std::string MissionLevelRule(const Button::Inputs& in) {
    return "UNLOCK_MISSION_LEVEL_CHARACTER\n" +
           Fraction(in.missionCompletedSum, Characters::CHARACTER_MISSION_LEVEL_LIMIT);
}

std::string Progress(int have, int of) {
    return std::to_string(have) + " / " + std::to_string(of);
}

// Clears the buy button's price fields together, so a caller then fills in just what its case
// needs. The locked outfit's own price, themeAmount and themeCurrency, is not part of this.
void ClearPrices(Button::Dress& d) {
    d.priceText.clear();
    d.priceArg.clear();
    d.originalPrice.clear();
    d.priceOnKeyLabel = false;
    d.currency = C::None;
}

// The pressable green look. It is also the first step for the free-trial, collect and bind-phone
// looks, so a caller that wants another look must set it after this call, not before.
void SelectGreen(Button::Dress& d, const Button::Inputs& in) {
    d.lockedThemeGraphics = false;
    d.lockedTokens = false;
    d.look = L::Select;
    if (CharacterOrigin(in)) d.caption = "UICHARACTER_SELECT_BUTTON_SELECT";
    d.pressable = true;
}

// The chosen item has nothing left to press: pressable ends up on the widget's collider in
// DressLook, so the button takes no taps.
void SelectedBlue(Button::Dress& d, const Button::Inputs& in) {
    d.lockedThemeGraphics = false;
    d.lockedTokens = false;
    d.look = L::Selected;
    if (CharacterOrigin(in)) d.caption = "UICHARACTER_SELECT_BUTTON_SELECTED";
    d.pressable = false;
}

// Shows tokens held against tokens needed, e.g. "12 / 50". The need is the outfit's price for an
// outfit and the record's price for the character itself.
void TokenLocked(Button::Dress& d, const Button::Inputs& in, bool outfit) {
    d.lockedThemeGraphics = false;
    d.lockedTokens = true;
    d.look = outfit ? L::TokenLockedOutfit : L::TokenLockedCharacter;
    d.caption.clear();
    const int of = outfit && in.theme ? in.theme->price : in.record.Price;
    d.progressText = Progress(in.collectedTokens, of);
}

// Sets the token panel and clears the mystery-box artwork with it, so the two do not show together
// after this call.
void SetNotAvalibleVisibilityTokens(Button::Dress& d, const Button::Inputs& in, bool show) {
    if (!CharacterOrigin(in)) return;
    d.superMysteryBoxGraphics = false;
    d.lockedTokens = show;
}

// The grey look with the way to unlock as its caption. A type without a rule here keeps an empty
// caption. For characters the token panel is switched off at the end, although its progress text
// has been filled in.
void Unavailable(Button::Dress& d, const Button::Inputs& in, U type) {
    d.look = L::Unavailable;
    d.caption.clear();
    d.pressable = false;
    if (!CharacterOrigin(in)) return;
    d.progressText = Progress(in.collectedTokens, in.record.Price);
    const char* rule = nullptr;
    switch (type) {
        case U::missionlevel:
            d.caption = MissionLevelRule(in);
            break;
        case U::firstcharge:
            rule = "UNLOCK_FIRST_CHARGE_CHARACTER";
            break;
        case U::sevendaystologin:
            rule = "UNLOCK_SEVENDAYS_TOLOGIN_CHARACTER";
            break;
        case U::score:
            d.caption = "10000UNLOCK_SCORE_RULE";
            break;
        case U::giftPackage:
            rule = "UNLOCK_CHARACTER_BY_PACKAGE";
            break;
        case U::newAactivity:
            rule = "UNLOCK_CHARACTER_BY_NEWACTIVITY";
            break;
        default:
            break;
    }
    if (rule) d.caption = rule;
    d.lockedTokens = false;
}

// The caption sits in its small two-line place for a locked mission-level character on the screen.
void SetSelectedLabel(Button::Dress& d, const Button::Inputs& in, U type) {
    d.captionTwoLines = in.origin == O::characters && type == U::missionlevel && !in.owned;
}

// Carries over what the last dress showed, for cases where SelectCharacter has no look of its own.
// Prices are not among it; they were cleared before this call.
void KeepLook(Button::Dress& d, const Button::Dress& previous) {
    d.look = previous.look;
    d.caption = previous.caption;
    d.pressable = previous.pressable;
    d.lockedTokens = previous.lockedTokens;
    d.progressText = previous.progressText;
    d.lockedThemeGraphics = previous.lockedThemeGraphics;
}

// Dresses the button for the select and TokenLocked states. The branches go from the strongest
// case down and their order matters: the item in use, an item the player may select, a token
// outfit, a case that keeps its look, a token character, and last what is locked in some other
// way.
void SelectCharacter(Button::Dress& d, const Button::Inputs& in, const Effective& e,
                     const Button::Dress& previous) {
    ClearPrices(d);
    const bool outfit = in.theme.has_value();
    // The name-event popup compares the character alone, since outfits play no part in it.
    // Elsewhere the outfit must match as well, so another outfit of the current character is not
    // shown as selected.
    if (in.currentCharacter == in.character &&
        (in.origin == O::characterNameEventPopup || in.currentThemeIndex == in.themeIndex)) {
        SelectedBlue(d, in);
    } else if ((in.owned && (!outfit || in.themeOwned)) || (e.type == U::free && in.owned) ||
               (in.owned && in.origin == O::characterNameEventPopup) || e.type == U::activity) {
        SelectGreen(d, in);
    } else if (e.type == U::tokens && outfit && !in.themeOwned) {
        TokenLocked(d, in, true);
    } else if (in.owned || (!outfit && !IsOneOf(e.type, {U::tokens, U::missionlevel, U::firstcharge,
                                                         U::sevendaystologin}))) {
        // Taken by an owned character whose outfit is still to be earned, and by an unowned
        // character of a type that has no locked look here.
        KeepLook(d, previous);
    } else if (e.type == U::tokens) {
        TokenLocked(d, in, false);
    } else {
        Unavailable(d, in, e.type);
        // For the character itself this turns the token panel on and the second Unavailable below
        // turns it off again, so the end result is the rule caption alone. For an outfit it stays
        // off from here.
        SetNotAvalibleVisibilityTokens(d, in, !outfit);
        if (!outfit) {
            d.lockedThemeGraphics = false;
            Unavailable(d, in, e.type);
        } else {
            // An outfit gets here when its character is not owned: the price appears in the locked
            // panel instead of on a buy button.
            d.unlockThemeFeedback = false;
            if (e.type == U::Purchase) {
                if (in.inAppPrice) {
                    // A store price travels as a text id plus priceArg, which LocaliseText puts
                    // where the translated text has {0}. Without a known price both stay empty.
                    d.themeAmount = "UNLOCK_CHARACTER_BY_PURCHASE";
                    d.priceArg = std::to_string(*in.inAppPrice);
                }
            } else {
                d.themeAmount = std::to_string(e.price);
            }
            const C c = CurrencyOf(e.type);
            // The locked-outfit panel has icons for coins, keys and treasure keys only, so the
            // collect currency is turned into none.
            d.themeCurrency = c == C::Collect ? C::None : c;
            // The outfit is already there and just the character is missing: price and currency
            // give way to the hint that DressLocks shows.
            if (!in.owned && in.themeOwned) {
                d.caption.clear();
                d.themeCurrency = C::None;
                d.themeAmount.clear();
                d.unlockThemeFeedback = true;
            }
            // A new-activity outfit that is not owned shows no locked panel, so the amount set
            // above stays unseen.
            d.lockedThemeGraphics = !(e.type == U::newAactivity && !in.themeOwned);
        }
    }
    SetSelectedLabel(d, in, e.type);
}

// Puts the price on the key label. Decide's lists can send a character of another type here too,
// and CurrencyOf may then give no icon.
void BuyCharacterByKeys(Button::Dress& d, const Button::Inputs& in, const Effective& e) {
    ClearPrices(d);
    SelectGreen(d, in);
    SetNotAvalibleVisibilityTokens(d, in, false);
    d.priceText = std::to_string(e.price);
    d.priceOnKeyLabel = true;
    d.currency = CurrencyOf(e.type);
    // The struck-off comparison exists for treasure keys only; without a discount originalPrice
    // stays empty and DressPrices hides it.
    if (e.type == U::treasureKeys && in.inDiscount)
        d.originalPrice = Strings::Get("UI_ORIGINAL_PRICE", {std::to_string(in.originPrice)});
}

// Works in three steps: price and currency, then whether the item can be had at all, then the
// texts of its type. The look is decided before the switch, so a case that needs the grey look
// after all, such as collect, calls Unavailable again.
void BuyCharacter(Button::Dress& d, const Button::Inputs& in, const Effective& e) {
    ClearPrices(d);
    d.priceText = std::to_string(e.price);
    U type = e.type;
    const bool collectBuy = type == U::collect && in.collectType == Button::CollectType::Buy;
    // A collect item that may be bought outright is priced and handled by its second type from
    // here on. DressPrices makes the same swap, so the two must stay in step.
    if (collectBuy) type = e.type2;
    d.currency = CurrencyOf(type);
    if (collectBuy) {
        d.priceText = Strings::Get("UI_PRICE_COMBINE", {std::to_string(e.price)});
        d.priceOnKeyLabel = type == U::keys || type == U::treasureKeys;
    }
    // Concerns the character itself, not its outfits: the limited popup shows one that the
    // character list would leave out.
    const bool limitedHiding = in.themeIndex == 0 && in.limitedPopupOnTop && !in.canShowInCharacterList;
    // Reasons why the item cannot be bought at the moment: a type with no direct purchase, a lucky
    // character without a roll, a package that is not on offer, or the limited hiding above.
    const bool unavailable = type == U::score || type == U::newAactivity ||
                             (in.inLuckyList && !in.hasLuckyRoll) ||
                             (in.isFirstChargeCharacter && !in.firstChargePackageAvailable) ||
                             (type == U::giftPackage && !in.ownPackageAvailable) || limitedHiding;
    if (unavailable)
        Unavailable(d, in, type);
    else
        SelectGreen(d, in);
    if (limitedHiding) {
        // Neither icon nor price is left. DressPrices compares priceText with this very id to
        // choose the layout, so a changed id has to change there too.
        d.currency = C::None;
        d.priceText = "CHAR_AND_BOARD_ONLINE_LIMIT";
        return;
    }
    switch (type) {
        case U::treasureKeys:
            if (in.inDiscount)
                d.originalPrice = Strings::Get("UI_ORIGINAL_PRICE", {std::to_string(in.originPrice)});
            break;
        case U::supermysterybox: {
            // Artwork takes the place of the price. It sits at 8 when the character is in the
            // fixed recyclable list, or in the box list with a rate above 1, and at -1 otherwise;
            // in the name-event popup it is -1 in either case.
            d.superMysteryBoxGraphics = true;
            d.priceText.clear();
            const bool raised = in.origin != O::characterNameEventPopup &&
                                (in.inRecyclableFixedList ||
                                 (in.inSuperMysteryBoxList && in.superMysteryboxCharacterRate > 1));
            d.superMysteryBoxGraphicsY = raised ? 8.0f : -1.0f;
            break;
        }
        case U::missionlevel:
            d.priceText = MissionLevelRule(in);
            break;
        case U::score:
            d.priceText = "10000UNLOCK_SCORE_RULE";
            break;
        case U::firstcharge:
            d.priceText = "UNLOCK_FIRST_CHARGE_CHARACTER";
            break;
        case U::sevendaystologin:
            d.priceText = "UNLOCK_SEVENDAYS_TOLOGIN_CHARACTER";
            break;
        case U::activity:
            d.priceText = "GET_CHARACTER_FROM_ACTIVITY";
            break;
        case U::giftPackage:
            d.priceText = in.character == Characters::CharacterType::holidayCharacter2016
                              ? "UI_GET_NOW"
                              : "UNLOCK_CHARACTER_BY_PACKAGE";
            break;
        case U::newAactivity:
            d.priceText = "UNLOCK_CHARACTER_BY_NEWACTIVITY";
            break;
        case U::collect: {
            // Pieces held against price2, e.g. "7/20". Its use depends on the stage: Collect is
            // grey, Inshop is grey unless the current set belongs to this character, and ShowPopup
            // keeps the plain price set at the top.
            const std::string pieces = Fraction(in.collectPieces, e.price2);
            switch (in.collectType) {
                case Button::CollectType::Collect:
                    Unavailable(d, in, type);
                    d.priceText = pieces;
                    break;
                case Button::CollectType::ShowPopup:
                    break;
                case Button::CollectType::Inshop:
                    d.priceText = Strings::Get("UI_PIECES_UNLOCK", {pieces});
                    if (!in.collectSetIsThisCharacters) Unavailable(d, in, type);
                    break;
                default:
                    d.priceText = pieces;
                    break;
            }
            break;
        }
        case U::Purchase:
            // A product the store does not know leaves the price as it was.
            if (in.inAppPrice) {
                d.priceText = "UNLOCK_CHARACTER_BY_PURCHASE";
                d.priceArg = std::to_string(*in.inAppPrice);
            }
            break;
        default:
            break;
    }
}

// Collecting a bonus wins over an active one. With neither, collectLabel stays empty and Apply
// then leaves the label's text alone.
void CollectLook(Button::Dress& d, const Button::Inputs& in) {
    SelectGreen(d, in);
    d.look = L::Collect;
    d.smallFirstPurchaseBanner = false;
    if (in.collectingFirstPurchaseBonus) {
        d.collectLabel = "COLLECT_FPB_TITLE";
    } else if (in.firstPurchaseBonusActive) {
        d.smallFirstPurchaseBanner = true;
        d.collectLabel = "FIRST_PURCHASE_POPUP_BUTTON";
    }
}

}  // namespace

// Holds the whole rule for the button without touching a widget, so it can be run on made-up
// inputs. The first match ends it, in this order: a free trial, a token lock, nothing to unlock,
// and then the kinds of buying. previous serves the branches that keep what was shown; most other
// fields start from an empty Dress.
ActivateItemButton::Dress ActivateItemButton::Decide(const Inputs& in, const Dress& previous) {
    Dress d;
    // These two start from the last dress because some branches below do not set them.
    d.look = previous.look;
    d.pressable = previous.pressable;
    const Effective e = EffectiveOf(in);
    const bool outfit = in.theme.has_value();
    const bool matchesEvent =
        (in.eventType == kExpiredLimitedCharacterEvent || in.eventType == kCharacterDayEvent) &&
        in.eventCharacter == in.character;
    // Only the expired-limited event raises the indicator, though matchesEvent also covers the
    // character day. An outfit counts only when its character is owned.
    d.eventIndicator = matchesEvent && in.eventType == kExpiredLimitedCharacterEvent && (in.owned || !outfit);

    // Runs on the way out of each path, because the sticker depends on the final state: trials and
    // Collect show none. At most one of the three icons is on. SetSticker repeats this rule for a
    // sticker that arrives between two refreshes, so change both together.
    auto finish = [&in](Dress& out) -> Dress& {
        out.stickerShown =
            in.sticker != StickerType::None &&
            !(out.state == S::freePlay || out.state == S::freePurchase || out.state == S::Collect);
        out.eventIcon = out.stickerShown && in.sticker == StickerType::Event;
        out.giftIcon = out.stickerShown && in.sticker == StickerType::Gift;
        out.clockIcon = out.stickerShown && in.sticker == StickerType::Limited;
        return out;
    };

    // A trial comes before ownership, tokens and prices: as long as it lasts none of those rules
    // is asked.
    if (in.freeState != FreeState::None) {
        if (in.freeState == FreeState::Play) {
            d.state = S::freePlay;
            if (in.currentCharacter == in.character) {
                SelectedBlue(d, in);
                // Replaces the look that SelectedBlue has just set; the caption and the blocked
                // press stay. The other trial branches do the same after SelectGreen.
                d.look = Look::FreeSelect;
                d.freeStateLabel = Strings::Get("UI_SELECTED_FREE");
            } else {
                SelectGreen(d, in);
                d.look = Look::FreeUnselect;
                d.freeStateLabel = Strings::Get("UI_FREE_TRIAL");
            }
        } else if (in.freeState == FreeState::Purchase) {
            d.state = S::freePurchase;
            d.freePurchaseValue = std::to_string(Characters::defaultPrice);
            SelectGreen(d, in);
            d.look = Look::FreeUnselect;
            d.freeStateLabel = Strings::Get("UI_FREE_TRIAL");
        } else {
            // Some other trial state: the last dress stays whole, and just the event indicator and
            // the sticker are worked out anew.
            d = previous;
            d.eventIndicator =
                matchesEvent && in.eventType == kExpiredLimitedCharacterEvent && (in.owned || !outfit);
        }
        return finish(d);
    }

    // Tokens can lock the character itself or one of its outfits. SelectCharacter does the
    // dressing, as it knows both forms.
    if (e.type == U::tokens && ((!in.owned && !outfit) || (outfit && !in.themeOwned))) {
        d.state = S::TokenLocked;
        SelectCharacter(d, in, e, previous);
        return finish(d);
    }

    bool needsUnlock = false;
    // True when there is something this button can sell. The character itself must be unowned; an
    // outfit must be missing from an owned character. An outfit of an unowned character gives
    // false, so it ends in select with the locked panel. In the name-event popup the character
    // alone counts, whatever outfit is shown.
    const bool general = (!in.owned && (!outfit || in.origin == O::characterNameEventPopup)) ||
                         (in.owned && outfit && !in.themeOwned && in.origin != O::characterNameEventPopup);
    switch (e.type) {
        case U::free:
            break;
        case U::sevendaystologin:
            // For this type and the next the general need is not enough: the login award must be
            // ready, or the mission sum must have reached its limit. Before that the state stays
            // select, unless the event indicator is on.
            needsUnlock = in.loginAwardReady && general;
            break;
        case U::missionlevel:
            needsUnlock = in.missionCompletedSum >= Characters::CHARACTER_MISSION_LEVEL_LIMIT && general;
            break;
        default:
            needsUnlock = general;
            break;
    }
    // Both have to be false to stop here; an event match alone is enough to go on to the buying
    // branches.
    if (!needsUnlock && !d.eventIndicator) {
        d.state = S::select;
        SelectCharacter(d, in, e, previous);
        return finish(d);
    }

    d.limitedOffer = d.eventIndicator;
    // The first match wins here. Each of the two lists has its own condition, and both apply to
    // the character itself, not to outfits.
    if ((in.inBuyByKeyList && in.facebookCharacterOn && !outfit) ||
        (in.inAlwaysShownByKeysList && in.hasSim && !outfit)) {
        d.state = S::buy;
        BuyCharacterByKeys(d, in, e);
    } else if (in.vipOn && in.inNewDiamondUnlockList) {
        d.state = S::buy;
        BuyCharacter(d, in, e);
        // For the character itself the buy object gives way to the VIP badge, while the state
        // stays buy; OnClick tests the same list before it looks at the state. Outfits keep the
        // normal buy button.
        if (in.themeIndex == 0) {
            d.buyHidden = true;
            d.superMysteryBoxGraphics = false;
            d.diamondVip = true;
        }
    } else if (e.type == U::keys || e.type == U::treasureKeys) {
        d.state = S::buy;
        BuyCharacterByKeys(d, in, e);
    } else if (e.type == U::RewardForInApp) {
        d.state = S::Collect;
        CollectLook(d, in);
        // OnChangedCurrentlyShownCharacterModel reads this after a refresh and subscribes to the
        // end of the bonus, to decide again then.
        d.waitForFirstPurchaseBonusEnd = in.firstPurchaseBonusActive;
    } else if (e.type == U::BindPhone) {
        d.state = S::BindPhone;
        d.smallFirstPurchaseBanner = false;
        // Resets look and locks, so the bind-phone look and label have to follow it.
        SelectGreen(d, in);
        d.look = L::BindPhone;
        d.collectLabel = "BIND_PHONE_UNIFY_BUTTON_LABEL";
    } else {
        d.state = S::buy;
        BuyCharacter(d, in, e);
    }
    SetSelectedLabel(d, in, e.type);
    return finish(d);
}

// With no earlier dress, branches that keep the look fall back to the defaults of Dress.
ActivateItemButton::Dress ActivateItemButton::Decide(const Inputs& in) {
    return Decide(in, Dress{});
}

// Reads the outside values in one go, so Decide and a later click work from the same picture.
// collectType and sticker are not read here; they belong to the button, and GatherShown adds them
// afterwards.
ActivateItemButton::Inputs ActivateItemButton::Gather(OriginStates origin, ButtonContext context,
                                                      CharacterType character, int themeIndex) {
    Inputs in;
    in.origin = origin;
    in.context = context;
    in.character = character;
    in.record = Characters::characterData.Get(character);
    in.themeIndex = themeIndex;
    in.theme = CharacterThemes::GetThemeForCharacter(character, themeIndex);
    PlayerInfo& player = PlayerInfo::Instance();
    PlayerInfoCollection& collection = player.Collection();
    in.owned = collection.IsCollectionComplete(character);
    // Outfit ownership is read for the outfit shown, in the character-name event popup too: a value kept
    // from before belongs to an outfit shown earlier (in that popup it is never set at all), and a token
    // outfit the player owns would show as locked.
    in.themeOwned = themeIndex == 0 || collection.IsThemeUnlockedForCharacter(character, themeIndex);
    in.currentCharacter = collection.currentCharacter();
    in.currentThemeIndex = collection.currentThemeIndex();
    in.collectedTokens = collection.GetCollectedTokens(character);
    in.eventType = static_cast<int>(TGEventsManagerController::ActiveEventType());
    in.eventCharacter = TGEventsManagerController::GetEventCharacter();
    // None means that this character is not on trial. A trial in a state other than Play or
    // Purchase becomes Other, which makes Decide keep the last dress.
    if (FreeCharacterManager::IsFreeState(character)) {
        switch (FreeCharacterManager::GetCurrentState()) {
            case FreeCharacterManager::FreeState::Play:
                in.freeState = FreeState::Play;
                break;
            case FreeCharacterManager::FreeState::Purchase:
                in.freeState = FreeState::Purchase;
                break;
            default:
                in.freeState = FreeState::Other;
                break;
        }
    }
    in.missionCompletedSum = player.Missions().missionCompletedSum();
    // The hook may be unset; without a day number the award counts as not ready.
    const auto loginDay =
        CatalogueHooks::loginAwardDayNum ? CatalogueHooks::loginAwardDayNum() : std::nullopt;
    in.loginAwardReady = loginDay && *loginDay >= Characters::WELFARE_LOGINAWARD_DAYNUM &&
                         WelfareNetworkMgr::Instance().CanReceive_Login();
    const OnlineSettings& settings = OnlineSettings::instance();
    in.facebookCharacterOn = settings.IsFacebookCharacterOn();
    in.vipOn = settings.IsVipOn();
    in.hasSim = Globals::hasSIM;
    in.inBuyByKeyList = Contains(Characters::CharactersBuyBuyByKey, character);
    in.inAlwaysShownByKeysList = Contains(Characters::listCharactersAlwaysShownByKeys(), character);
    const VIPManager& vip = VIPManager::Instance();
    in.inNewDiamondUnlockList = Contains(vip.NewDiamond().RewardData.ListUnlockCharacters, character);
    in.inDiamondLimitedList = Contains(vip.Diamond().RewardData.ListLimitCharacters, character);
    in.diamondBought = vip.Diamond().HasBought();
    in.newDiamondBought = vip.NewDiamond().HasBought() || vip.NewDiamond2().HasBought();
    in.inLuckyList = Contains(Characters::LuckyCharactersList, character);
    in.hasLuckyRoll = LuckyRollManager::Instance().info.HasLuckyRoll();
    in.isFirstChargeCharacter = character == Characters::firstChargeCharacterType;
    // BuyRoute opens this same package for first-charge characters, so the look and the press
    // agree.
    in.firstChargePackageAvailable =
        CustomizationDataManager::IsPackageAvailable(kSummerHolidayCharacterPack);
    in.ownPackageType = CustomizationDataManager::GetPackageTypeByCharacterType(character);
    in.ownPackageAvailable = CustomizationDataManager::IsPackageAvailable(in.ownPackageType);
    in.canShowOldInsider = InsiderPopup::CanShowOld();
    in.collectPieces = CollectManager::GetCharacterCollectNum(character);
    // May be null when no set is running; then the set counts as not belonging to this character.
    const CollectItem* set = CollectManager::GetCurrentCollect();
    in.collectSetIsThisCharacters =
        set && set->collectItemType == CollectItemType::Character && set->characterType == character;
    in.canShowInCharacterList = CharacterScreen::CanShowInCharacterList(character);
    in.limitedPopupOnTop = UIScreenController::GetCurrentPopupName() == "LimitedCharacterPopup";
    in.inDiscount = Characters::IsCharacterInDiscount(character);
    // Without an offer originPrice keeps its default; Decide reads it only for a character in
    // discount.
    if (auto offer = Characters::NewCharacterUnlockData.TryGet(character))
        in.originPrice = offer->originPrice;
    in.inSuperMysteryBoxList = Contains(MysteryBox::listSuperMysteryBoxCharacters(), character);
    in.inRecyclableFixedList =
        Contains(MysteryBox::fixedListSuperMysteryBoxRecyclableCharacters(), character);
    in.superMysteryboxCharacterRate = settings.SuperMysteryboxCharacterRate();
    in.limitCoinsBuy = settings.LimitCoinsBuy();
    // An outfit is priced by its own store tier, the character by the record's. The price is set
    // only when both tables know the tier, and the added 0.5 rounds it to the nearest whole
    // number: 4.99 becomes 5, 4.4 becomes 4.
    const std::string_view tier = in.theme ? in.theme->inAppTier : in.record.inAppTier;
    if (!tier.empty()) {
        const auto it = InAppData::inPurchaseData.find(std::string(tier));
        if (it != InAppData::inPurchaseData.end() && InAppData::inAppData.count(std::string(tier)) != 0)
            in.inAppPrice = static_cast<int>(it->second.price + 0.5f);
    }
    in.inAppCharacterOn = settings.GetValue("in_app_character", int32_t{0}) != 0;
    const auto box = Upgrades::upgrades.find(PowerupType::supermysterybox);
    // -1 marks a missing price. The purchase code refuses a negative price, so no box is sold at
    // it.
    in.superMysteryBoxPrice = box == Upgrades::upgrades.end() ? -1 : box->second.getPrice(0);
    in.mysteryBoxLimited = settings.isMysteryBoxLimited();
    in.mysteryBoxLimitedNum = settings.getMysteryBoxLimitedNum();
    in.needToPop = settings.NeedToPop();
    in.familyMode = ParentsModelManager::Instance().IsOn();
    in.hasPurchasedCoins = player.Purchases().hasPurchaseCoin();
    in.firstPurchaseBonusActive = FirstPurchaseBonusManager::isFirstPurchaseBonusActive();
    in.collectingFirstPurchaseBonus = FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus();
    // Copied into the snapshot, so InAppRoute needs no second look at the manager; no value means
    // that no such record exists.
    if (ThirdPaymentManager::thirdPayment()) {
        const ThirdPaymentStruct& t = *ThirdPaymentManager::thirdPayment();
        in.thirdPayment = ThirdPay{t.confirmType, t.saleProducts, t.openAll};
    }
    in.thirdLastPayType = player.Purchases().thirdLastPayType();
    in.versionCM = Corvala::Version_CM();
    return in;
}

namespace {

// Characters that may make up a text id. The first one is tested apart and has to be an upper-case
// letter, so an id does not begin with a digit.
bool IdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The button's texts mix text ids with literals ("10000UNLOCK_SCORE_RULE", "UNLOCK_...\n29/30"):
// every upper-case run holding an underscore is looked up, the rest stays as it is.
}  // namespace

// Walks the text once and builds the result in out. In "10000UNLOCK_SCORE_RULE" the digits are
// copied one by one, then the run from U on is looked up as a whole. arg goes into the first {0}
// of the finished text, so the slot may come from the translation; an empty arg just removes it.
std::string ActivateItemButton::LocaliseText(const std::string& text, const std::string& arg) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] >= 'A' && text[i] <= 'Z') {
            std::size_t j = i;
            while (j < text.size() && IdChar(text[j])) ++j;
            const std::string_view id(text.data() + i, j - i);
            // A run without an underscore, or one the string table does not know, stays as
            // written, so plain upper-case words in a literal survive.
            if (id.find('_') != std::string_view::npos && Strings::Exists(id)) {
                out += Strings::Get(id);
                i = j;
                continue;
            }
            out.append(id);
            i = j;
            continue;
        }
        out += text[i++];
    }
    const std::size_t slot = out.find("{0}");
    if (slot != std::string::npos) out.replace(slot, 3, arg);
    return out;
}

// Green for the looks that ask for a press, blue for the selected, token-locked and unselect
// looks, grey for the rest, which includes None. DressLook groups the looks in a similar way, so a
// new look needs a place in both.
eng::Color ActivateItemButton::LookColour(Look look) {
    switch (look) {
        case Look::Select:
        case Look::FreeUnselect:
        case Look::Collect:
        case Look::BindPhone:
            return {0.21f, 0.69f, 0.29f, 1.0f};
        case Look::Selected:
        case Look::FreeSelect:
        case Look::TokenLockedCharacter:
        case Look::TokenLockedOutfit:
        case Look::Unselect:
            return {0.24f, 0.48f, 0.85f, 1.0f};
        default:
            return {0.54f, 0.56f, 0.60f, 1.0f};
    }
}

// Connects the button to the real game. The other constructor accepts different functions in their
// place, and the callers test a function before they call it, so an empty one is skipped.
ActivateItemButton::Actions ActivateItemButton::GameActions() {
    Actions a;
    a.showPopup = [](const std::string& name, PopupMode mode) {
        // QueueOrPush joins the queue only when the queue is empty; otherwise the popup is pushed
        // at once.
        if (mode == PopupMode::Queue ||
            (mode == PopupMode::QueueOrPush && UIScreenController::IsPopupQueueEmpty()))
            UIScreenController::QueuePopup(name);
        else
            UIScreenController::PushPopup(name);
    };
    a.closeTopPopup = [] { UIScreenController::CloseTopPopup(); };
    a.topScreen = [] { return UIScreenController::GetTopScreenName(); };
    a.topPopup = [] { return UIScreenController::GetCurrentPopupName(); };
    // The return value tells StartPurchase whether an answer has come or will come; false makes it
    // lower the purchase flag itself.
    a.startPurchase = [](const PurchaseRequest& r, Answer answer) {
        if (r.withInapp) {
            // The character's own store product; the store grants the character once on delivery and
            // then answers. An order refused or failed at once (in family mode the store opens the
            // family popup and fails it) has answered before this returns.
            PurchaseHandler::Instance().StartPurchaseCharacterWithInapp(
                r.character, [answer](bool, int) { answer(PurchaseResult::Successful); },
                [answer] { answer(PurchaseResult::Failure); });
            return true;
        }
        // Coins, keys and treasure keys are paid by the purchase handler at once; a shortfall opens the
        // covering purchase and answers the failure, and in family mode answers nothing (not begun).
        return PurchaseHandler::Instance().PurchaseCharacter(
            r.character, r.themeIndex, [answer](bool, int) { answer(PurchaseResult::Successful); },
            [answer] { answer(PurchaseResult::Failure); });
    };
    a.buyInApp = [](const std::string& productId) {
        // the product's own price is booked
        const InAppProfile* row = InAppData::inAppData.get(productId);
        InAppManager::Instance().BuyInApp(productId, "", row ? row->nPrice : 0.0f, false, nullptr,
                                          "ActivateItemButton");
    };
    // Called when the keys do not cover a mystery box; OnClickBuySuperMysteryBox then waits for
    // buyKeysAction.
    a.setupKeyPurchase = [] {
        InAppManager::Instance().SetupNativePopup(24, "", InAppManager::DataType::Key);
    };
    a.playFreeCharacter = [] { FreeCharacterManager::Instance().SelectCharacterToPlay(); };
    a.bindPhone = [] { Corvala::ShowBindPhoneDialogUnify(); };
    a.showDiamondVip = [] { FrontScreen::ShowDiamondPop(); };
    // Turns the manager's yes or no into the same answer type as a normal purchase, so both end in
    // Answered. The returned value again says whether the purchase has begun.
    a.buyFreeCharacter = [](Answer answer) {
        return FreeCharacterManager::Instance().PurchaseCharacter(
            [answer](bool bought) { answer(bought ? PurchaseResult::Successful : PurchaseResult::Failure); });
    };
    a.celebrateUnlock = [](CharacterType c, int themeIndex) {
        UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(c), themeIndex);
    };
    return a;
}

// self_ holds a pointer to this button and ends with it. Callbacks that may outlive the button
// keep a weak_ptr to it and leave it alone once lock() fails.
ActivateItemButton::ActivateItemButton(Actions actions)
    : actions_(std::move(actions)), self_(std::make_shared<ActivateItemButton*>(this)) {}

ActivateItemButton::ActivateItemButton() : ActivateItemButton(GameActions()) {}

ActivateItemButton::~ActivateItemButton() = default;

// One event shared by all buttons and created on first use, so a listener hears a selection on
// whichever button it was made.
eng::Event<>& ActivateItemButton::onClickSelectedButton() {
    static eng::Event<> e;
    return e;
}

// The main way for new inputs to reach the button. It copies the effective type and prices into
// the plain members, decides, applies and returns the new dress.
const ActivateItemButton::Dress& ActivateItemButton::Refresh(const Inputs& in) {
    // Compared before inputs_ is overwritten. A purchase begun for another item is let go, so the
    // button is free for the new one.
    if (in.character != inputs_.character || in.themeIndex != inputs_.themeIndex) _purchase.Drop();
    inputs_ = in;
    _activeOrigin = in.origin;
    _buttonContext = in.context;
    currentlyShownModelType = in.character;
    currentlyShownThemeIndex = in.themeIndex;
    modelData = in.record;
    modelTheme = in.theme;
    const Effective e = EffectiveOf(in);
    unlockType = e.type;
    unlockType2 = e.type2;
    unlockPrice = e.price;
    unlockPrice2 = e.price2;
    isCharacterOwned = in.owned;
    isThemeOwned = in.themeOwned;
    CurrentCollectType = in.collectType;
    // dress_ goes in as the previous dress and is replaced only when Decide has returned, so the
    // rule reads the old one undisturbed.
    dress_ = Decide(inputs_, dress_);
    _activeState = dress_.state;
    _shouldShowEventIndicatorsForCharacters = dress_.eventIndicator;
    Apply();
    return dress_;
}

// Forces a state until the next Refresh. Decide does not pick trial, unselect or buyWithInapp by
// its own rules, so a caller that needs one sets it here. Both copies must change together:
// OnClick reads dress_.state, update() reads _activeState.
void ActivateItemButton::SetButtonState(ButtonStates state) {
    dress_.state = state;
    _activeState = state;
    Apply();
}

// A hidden button no longer waits for a purchase, and it can be pressed again when it comes back.
void ActivateItemButton::OnDisable() {
    _purchase.Drop();
}

void ActivateItemButton::Popup(const std::string& name, PopupMode mode) {
    if (actions_.showPopup) actions_.showPopup(name, mode);
}

void ActivateItemButton::StartPurchase(const PurchaseRequest& request) {
    // The answer is made before the purchase begins, because the store may answer inside the call.
    Answer answer = _purchase.Begin<PurchaseResult>([this](PurchaseResult r) { Answered(r); });
    const bool started = actions_.startPurchase && actions_.startPurchase(request, std::move(answer));
    // Nothing begun: no answer will ever come.
    if (!started) _purchase.Drop();
}

// All purchase ways that use an Answer end here, so success and failure are handled in one place.
void ActivateItemButton::Answered(PurchaseResult result) {
    switch (result) {
        case PurchaseResult::Successful:
            PurchaseSuccessful(false, 0);
            break;
        case PurchaseResult::Failure:
            PurchaseFailure();
            break;
        case PurchaseResult::Init:
            PurchaseInit();
            break;
    }
}

// The flag goes down first, then the character is selected and celebrated. The profile is saved
// last, so the save takes in the changes made on the way. The parameters are unused; they fit the
// shape of the store's success callback.
void ActivateItemButton::PurchaseSuccessful(bool, int) {
    _purchase.Drop();
    if (CharacterOrigin(inputs_)) {
        CharacterPurchaseSuccessful();
        // The returning character was bought: the offer moves on to the next one.
        if (buyReturnCharacter) {
            CharactersAdManager::isBuyReturnCharacterSuccessful = true;
            CharactersAdManager::RefreshReturnCharacterName();
        }
        buyReturnCharacter = false;
    }
    PlayerInfo::Instance().SaveIfDirty();
}

void ActivateItemButton::CharacterPurchaseSuccessful() {
    if (actions_.closeTopPopup) actions_.closeTopPopup();
    CharacterScreen::forceOnGameOverCharacter = false;
    UIModelController* models = ShowingOnController();
    // This popup deals with the character alone, so outfit 0 is put on, whatever outfit was shown.
    if (inputs_.origin == O::characterNameEventPopup) {
        if (models)
            models->SelectThemeForCurrentModel(0);
        else
            UIModelController::SelectModelForPlay(inputs_.character, 0);
    } else if (models) {
        models->SelectCurrentModel();
    } else {
        UIModelController::SelectModelForPlay(inputs_.character, inputs_.themeIndex);
    }
    const int t = inputs_.themeIndex;
    const std::string value = NameAndOutfit(inputs_.character, t);
    const std::string topPopup = actions_.topPopup ? actions_.topPopup() : std::string();
    if (FromPlayerInfo(topPopup)) {
        if (t != 0)
            Report(EventLogType::BuyCharactorTheme, EventLogTypeDetail::PlayerInfoBuyCharacterTheme, value);
        else
            Report(EventLogType::PlayerInfo, EventLogTypeDetail::PlayerInfoBuyCharacter, value);
    } else if (t != 0) {
        EventLog::LogStr(EventLogType::BuyCharactorTheme, "BuyCharactorTheme", value);
    } else {
        EventLog::LogStr(EventLogType::BuyCharactor, "BuyCharactor", value);
    }
    // Logged on top of the purchase entry above, and judged by the record's type, not by the
    // outfit's.
    if (inputs_.record.unlockType == U::collect)
        Report(EventLogType::CollectItem, EventLogTypeDetail::CollectBuy, NameOf(inputs_.character));
    CharacterType celebrated = inputs_.character;
    // The character remembered at the press is the one celebrated, even if the button has been
    // given another since. The flag is used up here, so a purchase without a press falls back to
    // the shown character.
    if (hasClickedBuyCharacterButton) {
        celebrated = unlockCharacter;
        hasClickedBuyCharacterButton = false;
    }
    if (actions_.celebrateUnlock) actions_.celebrateUnlock(celebrated, inputs_.themeIndex);
}

// Frees the button for another try. The returning-character mark must go too, or a later ordinary
// purchase would count as one.
void ActivateItemButton::PurchaseFailure() {
    _purchase.Drop();
    buyReturnCharacter = false;
}

void ActivateItemButton::PurchaseInit() {
    _purchase.Drop();
}

// Null unless the controller shows exactly this character and outfit. Callers then select by
// character and index, since SelectCurrentModel would pick whatever stands on the controller.
UIModelController* ActivateItemButton::ShowingOnController() const {
    UIModelController* models = UIModelController::Instance();
    if (!models || models->currentlyShownModel != inputs_.character ||
        models->currentlyShownTheme != inputs_.themeIndex)
        return nullptr;
    return models;
}

void ActivateItemButton::SelectRoute() {
    if (!CharacterOrigin(inputs_)) return;
    // The shown character is selected on the model controller; a popup that handed its own character
    // over (not the one the controller shows) has that one selected.
    UIModelController* models = ShowingOnController();
    if (models)
        models->SelectCurrentModel();
    else
        UIModelController::SelectModelForPlay(inputs_.character, inputs_.themeIndex);
    // Listeners hear of the selection before the extra steps of the name-event popup below, and on
    // the other screens it is the last step.
    onClickSelectedButton().invoke();
    if (inputs_.origin != O::characterNameEventPopup) return;
    // An outfit the player lacks cannot be worn: the selection falls back to outfit 0. inputs_
    // follows, so the call at the end passes that same outfit.
    if (!PlayerInfo::Instance().Collection().IsThemeUnlockedForCharacter(inputs_.character,
                                                                         inputs_.themeIndex)) {
        if (models)
            models->SelectThemeForCurrentModel(0);
        else
            UIModelController::SelectModelForPlay(inputs_.character, 0);
        inputs_.themeIndex = 0;
        inputs_.theme.reset();
    }
    CharacterScreenManager::Instance().SelectCharacter(inputs_.character, inputs_.themeIndex);
}

// Handles a press in stages: collect items, then the two VIP offers, then the click statistics,
// then the route for the current state. A press that returns early is therefore missing from the
// statistics.
void ActivateItemButton::OnClick() {
    const Effective e = EffectiveOf(inputs_);
    const CharacterType c = inputs_.character;
    // In family mode a store purchase stops at the family popup; its closing frees the button again.
    if (ParentsModelManager::Instance().IsOn()) {
        // The popup may close after the button has gone, so the callback holds a weak reference
        // instead of this.
        std::weak_ptr<ActivateItemButton*> self = self_;
        FamilyModePopup::AddEventOnPopupClose([self] {
            if (auto alive = self.lock()) (*alive)->PurchaseFailure();
        });
    }
    if (e.type == U::collect && dress_.state == S::buy) {
        // With too few pieces the press opens the collect popup in the Inshop stage and does
        // nothing in the other stages except Collected. With enough pieces the item counts as
        // Collected and goes on to the buying popup.
        if (inputs_.collectPieces < inputs_.record.Price2) {
            if (inputs_.collectType == CollectType::Inshop) {
                Popup("CollectPopup", PopupMode::Push);
                return;
            }
            if (inputs_.collectType != CollectType::Collected) return;
        } else {
            inputs_.collectType = CollectType::Collected;
            CurrentCollectType = CollectType::Collected;
        }
        // Set before the popup is opened further down, so that it comes up as the buying page of
        // the collect item.
        LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::CollectBuy);
        const std::string top = actions_.topScreen ? actions_.topScreen() : std::string();
        const bool onWardrobe = top == "CharacterScreen" || top == "BoardScreen";
        // One popup is closed on the two wardrobe screens and two elsewhere, before CloseAllPopup
        // takes the rest. The new popup has to be opened after that, or it would be closed with
        // them.
        for (int i = onWardrobe ? 1 : 2; i > 0; --i)
            if (actions_.closeTopPopup) actions_.closeTopPopup();
        UIScreenController::CloseAllPopup();
        Popup("LimitedCharacterPopup", onWardrobe ? PopupMode::Queue : PopupMode::Push);
        // Back to Inshop, so the next press starts from the piece count again instead of passing
        // as Collected.
        inputs_.collectType = CollectType::Inshop;
        CurrentCollectType = CollectType::Inshop;
        return;
    }
    if (inputs_.origin == O::characters) {
        // The two VIP offers replace a purchase only on the character screen and only while the
        // character is unowned. canShowOldInsider decides between them, so one press opens at most
        // one.
        if (inputs_.canShowOldInsider && !inputs_.diamondBought && inputs_.inDiamondLimitedList &&
            !inputs_.owned) {
            if (actions_.closeTopPopup) actions_.closeTopPopup();
            Popup("InsiderPopup", PopupMode::Queue);
            eng::Log::error("here active item button");
            return;
        }
        if (!inputs_.canShowOldInsider && (inputs_.vipOn || inputs_.newDiamondBought) &&
            inputs_.inNewDiamondUnlockList && !inputs_.owned) {
            if (actions_.closeTopPopup) actions_.closeTopPopup();
            if (actions_.showDiamondVip) actions_.showDiamondVip();
            eng::Log::error("here active item button");
            return;
        }
    }
    if (inputs_.origin == O::characters) {
        using D = EventLogTypeDetail;
        const int t = inputs_.themeIndex;
        const std::string value = NameAndOutfit(c, t);
        const std::string topPopup = actions_.topPopup ? actions_.topPopup() : std::string();
        // A press on another player's page is reported apart; the others also log a click rate
        // under the screen and popup they came from.
        if (FromPlayerInfo(topPopup)) {
            Report(EventLogType::PlayerInfo,
                   t != 0 ? D::ClickPlayerInfoBuyCharacterTheme : D::ClickPlayerInfoBuyCharacter, value);
        } else {
            Report(EventLogType::ClickBuyInMe,
                   t != 0 ? D::ClickBuyInMe_CharacterTheme : D::ClickBuyInMe_Character, value);
            const std::string top = actions_.topScreen ? actions_.topScreen() : std::string();
            EventLog::LogStr(EventLogType::ClickRate, EventLog::CheckScreenAndPopupIds(top, topPopup), value);
        }
    }
    // Cleared for each press that gets this far; the buying routes raise it again and store their
    // character in unlockCharacter for the celebration.
    hasClickedBuyCharacterButton = false;
    switch (dress_.state) {
        case S::buy:
            BuyRoute();
            return;
        case S::select:
        case S::trial:
        case S::unselect:
            SelectRoute();
            return;
        case S::buyWithInapp:
            InAppRoute();
            return;
        case S::freePlay:
            // Trial handling belongs to the character screen; in a popup the press is an ordinary
            // selection. The purchase state below does the same.
            if (inputs_.origin != O::characters) {
                SelectRoute();
                return;
            }
            if (actions_.playFreeCharacter) actions_.playFreeCharacter();
            CharacterScreenManager::Instance().SelectCharacter(c, inputs_.themeIndex);
            Report(EventLogType::FreeCharacter, EventLogTypeDetail::SelectFreeCharacter, NameOf(c));
            // dress_ is edited here without Apply; update() applies it on its next pass, as it
            // runs the trial clock while the free-play object shows.
            dress_.look = Look::FreeSelect;
            dress_.caption = "UICHARACTER_SELECT_BUTTON_SELECTED";
            dress_.freeStateLabel = Strings::Get("UI_SELECTED_FREE");
            dress_.pressable = false;
            return;
        case S::freePurchase: {
            if (inputs_.origin != O::characters) {
                SelectRoute();
                return;
            }
            // A press during a running purchase is ignored, otherwise a second one could begin.
            if (_purchase.inProgress()) return;
            CharacterScreen::needToRefreshReturnCharacter = false;
            CharacterScreen::needToCenterOnLastSelectedCharacter = false;
            hasClickedBuyCharacterButton = true;
            unlockCharacter = c;
            Answer answer = _purchase.Begin<PurchaseResult>([this](PurchaseResult r) { Answered(r); });
            if (!actions_.buyFreeCharacter || !actions_.buyFreeCharacter(std::move(answer))) _purchase.Drop();
            Report(EventLogType::FreeCharacter, EventLogTypeDetail::BuyFreeCharacter, NameOf(c));
            return;
        }
        case S::Collect:
            // The reward needs a coin purchase on record. With one, the full price is passed to
            // CollectToken and the unlock is celebrated at once; without one the coin shop opens
            // instead.
            if (inputs_.hasPurchasedCoins) {
                PlayerInfo::Instance().Collection().CollectToken(c, e.price, false, true);
                CharacterScreenManager::Instance().OnFirstPurchaseCharacterUnlocked();
                if (actions_.celebrateUnlock) actions_.celebrateUnlock(c, 0);
            } else {
                Popup("CoinsUI_quick", PopupMode::QueueOrPush);
            }
            return;
        case S::BindPhone:
            if (actions_.bindPhone) actions_.bindPhone();
            return;
        case S::TokenLocked:
            Popup("TokenMysteryBoxPopup", PopupMode::Push);
            return;
    }
    // Each case above returns, so this line is reached only by a state that has none.
    eng::Log::error("No handler for button state: " + std::to_string(static_cast<int>(dress_.state)));
}

// Updates the countdown text in dress_. True means that the purchase window is over and the caller
// has to decide anew. The end of the free play is handled here by moving on to freePurchase, and
// gives false.
bool ActivateItemButton::TickFreeTimers(double remainingSeconds) {
    if (dress_.state == S::freePurchase) {
        if (remainingSeconds < 1.0) return true;
        // Minutes are rounded up: 61 seconds show as 2, 60 seconds as 1, and the last minute never
        // shows as 0.
        dress_.freeTimeText = Strings::Get(
            "UI_MINUTES_LEFT", {std::to_string(static_cast<long long>(std::ceil(remainingSeconds / 60.0)))});
        return false;
    }
    if (dress_.state != S::freePlay) return false;
    if (remainingSeconds < 1.0) {
        dress_.state = S::freePurchase;
        SelectGreen(dress_, inputs_);
        dress_.look = L::FreeUnselect;
        dress_.freeStateLabel = Strings::Get("UI_FREE_TRIAL");
        // The old clock text must not carry over; the next tick fills in the minutes of the
        // purchase window.
        dress_.freeTimeText.clear();
        FreeCharacterManager::CheckRestore();
        return false;
    }
    // Whole seconds are split into hours, minutes and seconds: 3725 gives 01:02:05. From 100 hours
    // on the first field just gets wider, and snprintf keeps within the buffer.
    const auto total = static_cast<long long>(remainingSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    dress_.freeTimeText = text;
    return false;
}

// Sends a press on a buy button to the place where its unlock type is earned or paid. Types with
// their own popup or rule return from the switch; coins, keys and the rest drop out of it to
// StartPurchase at the end.
void ActivateItemButton::BuyRoute() {
    if (_purchase.inProgress()) return;
    // Every route below that ends without a purchase lowers the flag again.
    _purchase.Raise();
    if (!CharacterOrigin(inputs_)) {
        _purchase.Drop();
        return;
    }
    // Both are lowered before any route runs, as a purchase changes the character list that these
    // flags steer.
    CharacterScreen::needToRefreshReturnCharacter = false;
    CharacterScreen::needToCenterOnLastSelectedCharacter = false;
    hasClickedBuyCharacterButton = true;
    unlockCharacter = inputs_.character;
    const Effective e = EffectiveOf(inputs_);
    switch (e.type) {
        case U::supermysterybox:
            OnClickBuySuperMysteryBox();
            BuyButtonIngame::buySuperMysteryBoxFromShop = true;
            _purchase.Drop();
            return;
        case U::missionlevel:
            Characters::UnlockCharacterByMissionLevel();
            _purchase.Drop();
            Report(EventLogType::UnlockCharacter, EventLogTypeDetail::UnlockByLevel, NameOf(unlockCharacter));
            return;
        case U::firstcharge:
            // Without its package there is nothing to open; the flag still comes down.
            if (inputs_.firstChargePackageAvailable) {
                // The popup shows what data holds, so it is filled before the popup is opened;
                // without gift data the earlier content stays.
                if (const CustomizationDataStruct* gift =
                        CustomizationDataManager::GetGiftData(kSummerHolidayCharacterPack))
                    CustomizeGiftNewPopup::data = *gift;
                Popup("CustomizeGiftNewPopup", PopupMode::QueueOrPush);
            }
            _purchase.Drop();
            return;
        case U::sevendaystologin:
            // No Drop here: the flag stays up until the network answer arrives in LoginRequest.
            LoginRequest();
            return;
        case U::activity:
            Popup("LuckyRollPopup", PopupMode::Queue);
            _purchase.Drop();
            return;
        case U::giftPackage:
            if (inputs_.ownPackageAvailable) {
                // Types 1001 to 1003 have a popup of their own; other available packages use the
                // gift popup. An unavailable one opens nothing and just frees the button.
                if (inputs_.ownPackageType >= 1001 && inputs_.ownPackageType <= 1003) {
                    // The popup shows the package set last: this item's.
                    if (const CustomizationDataStruct* d =
                            CustomizationDataManager::GetGiftData(inputs_.ownPackageType))
                        NewYearPopup::SetData(*d);
                    Popup("NewYearPopup", PopupMode::Push);
                } else {
                    if (const CustomizationDataStruct* d =
                            CustomizationDataManager::GetGiftData(inputs_.ownPackageType))
                        CustomizeGiftNewPopup::data = *d;
                    Popup("CustomizeGiftNewPopup", PopupMode::QueueOrPush);
                }
            }
            _purchase.Drop();
            return;
        case U::lucky:
            // Without a roll this type leaves the switch and goes on to the ordinary purchase
            // below.
            if (inputs_.hasLuckyRoll) {
                _purchase.Drop();
                WelfarePopup::NeedShowType = WelfareType::Lottery;
                Popup("WelfarePopup", PopupMode::QueueOrPush);
                return;
            }
            break;
        default:
            break;
    }
    if (inputs_.origin == O::characterNameEventPopup) {
        // Index 0: this popup sells the character, not an outfit, whatever outfit inputs_ names.
        StartPurchase({inputs_.character, 0, false});
        return;
    }
    // Characters from the mystery-box list are not bought directly while limitCoinsBuy is set.
    if (inputs_.inSuperMysteryBoxList && inputs_.limitCoinsBuy) {
        _purchase.Drop();
        return;
    }
    StartPurchase({inputs_.character, inputs_.themeIndex, false});
}

// Buys through the platform store. Either the purchase starts at once, or a second confirmation
// takes over and the button waits for its callbacks with the flag still raised.
void ActivateItemButton::InAppRoute() {
    if (_purchase.inProgress()) return;
    _purchase.Raise();
    if (!CharacterOrigin(inputs_)) {
        _purchase.Drop();
        return;
    }
    // Read in PurchaseSuccessful to move the returning-character offer on, and taken back by a
    // failure.
    buyReturnCharacter = true;
    CharacterScreen::needToCenterOnLastSelectedCharacter = false;
    hasClickedBuyCharacterButton = true;
    unlockCharacter = inputs_.character;
    const auto& tp = inputs_.thirdPayment;
    // The confirmation is used for this setting of the record, except when the last pay type is 0
    // while openAll is not 1.
    if (tp && tp->confirmType == 2 && tp->saleProducts == 1 &&
        !(tp->openAll != 1 && inputs_.thirdLastPayType == 0)) {
        SecondConfirmManager& confirm = SecondConfirmManager::instance();
        // The confirmation is a shared object, so what an earlier purchase left in it goes first.
        confirm.clearProfile();
        confirm.confirmType = SecondConfirmType::package;
        // The record names the character product of the first price family; its confirmation buys the
        // recorded character's own product through the purchase handler.
        const std::string product(InAppData::inAppCharacterPrefix[0]);
        const auto record = InAppData::inPurchaseData.find(product);
        const PurcharseProfile purchase =
            record == InAppData::inPurchaseData.end() ? PurcharseProfile{} : record->second;
        if (inputs_.origin == O::characterNameEventPopup) CharacterScreen::isFormWeeklyActivity = true;
        std::string popup;
        // The name-event popup is closed here and its name goes to setProfile; with another popup
        // on top the name stays empty.
        if (actions_.topPopup && actions_.topPopup() == "CharacterNameEventPopup") {
            popup = "CharacterNameEventPopup";
            if (actions_.closeTopPopup) actions_.closeTopPopup();
        }
        // The product's own text when versionCM is set, else the translated character name, or the
        // English name if the string table has no entry.
        const std::string desc = inputs_.versionCM ? purchase.desc
                                 : Strings::Exists(inputs_.record.name)
                                     ? Strings::Get(inputs_.record.name)
                                     : std::string(inputs_.record.englishName);
        confirm.characterName = inputs_.character;
        confirm.btnActivateItemButton = this;
        confirm.setProfile(popup, desc, purchase.price, product, "1");
        // The confirmation's cancel or purchase tells this button, which waits for it until then.
        std::weak_ptr<ActivateItemButton*> self = self_;
        // Both callbacks are set before the early return below, since that path relies on them to
        // lower the flag.
        confirm.mSuccessCallBack = [self](bool, int) {
            if (auto alive = self.lock()) (*alive)->PurchaseSuccessful(false, 0);
        };
        confirm.mFailureAction = [self] {
            if (auto alive = self.lock()) (*alive)->PurchaseFailure();
        };
        // Pay types 1 and 3 go on to buy at once; for the others the route ends here and the
        // confirmation decides.
        if (!(inputs_.thirdLastPayType == 1 || inputs_.thirdLastPayType == 3)) return;
        // Paid at once the way the player paid last; a failure opens the confirmation.
        Globals::SetThirdPayType();
        confirm.shouldShowSecondConfirmIfFail = true;
    }
    StartPurchase({inputs_.character, inputs_.themeIndex, true});
}

// Checks the limit first, then the keys. A price of -1, meaning that the box has none, takes the
// same way as too few keys.
void ActivateItemButton::OnClickBuySuperMysteryBox() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (inputs_.mysteryBoxLimited && p.Offers().SuperMysteryBoxLimitedNum() >= inputs_.mysteryBoxLimitedNum) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("CANNOT_BUY_MORE_BOX")));
        return;
    }
    const int price = inputs_.superMysteryBoxPrice;
    if (price < 0 || price > p.amountOfKeys()) {
        // needToPop chooses the key popup with a wait for its result; otherwise the store product
        // is ordered directly, which family mode prevents.
        if (inputs_.needToPop) {
            if (actions_.setupKeyPurchase) actions_.setupKeyPurchase();
            // One subscription at a time, gone once it has fired: more presses never buy more boxes.
            // The box costs its own price, whatever number of keys the top-up reports.
            _buyKeys = SecondConfirmManager::buyKeysAction.subscribeScoped([this, price](int) {
                _buyKeys.reset();
                BuySuperMysteryBox(price);
            });
            return;
        }
        if (inputs_.familyMode) return;
        if (actions_.buyInApp) actions_.buyInApp(kKeysTier5Product);
    }
    // BuySuperMysteryBox counts the keys again, so after a top-up that has not arrived yet nothing
    // is bought.
    BuySuperMysteryBox(price);
}

// Pays for one box, logs it and queues its opening. The test at the top is needed because callers
// may come here with too few keys, and it also turns away the -1 of a missing price.
void ActivateItemButton::BuySuperMysteryBox(int price) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (price < 0 || price > p.amountOfKeys()) return;
    // Paid before the logging below, so MoneyFlow reports the balance that is left: 30 keys and a
    // price of 10 log 20.
    p.amountOfKeys(p.amountOfKeys() - price);
    if (!MysteryBox::listSuperMysteryBoxCharacters().empty())
        p.Rewards().AmountOfKeysToOpenSuperMysterybox(p.Rewards().AmountOfKeysToOpenSuperMysterybox() +
                                                      price);
    EventLog::LogInt(EventLogType::AmountOfKeysToOpenSuperMysterybox, "AmountOfKeysToOpenSuperMysterybox",
                     price);
    const int reason = EventLog::CurrencyReason().codeOf(EventLog::BUYSUPERBOX);
    const int keys = EventLog::CurrencyType().codeOf(EventLog::KEY);
    const int level = p.Missions().missionCompletedSum();
    // The box's goods id, as every super-box purchase reports it.
    const int goods = EventLog::propsData().codeOf(::NameOf(PowerupType::supermysterybox));
    EventLog::MoneyFlow(EventLog::reduce, p.amountOfKeys(), price, reason, keys, level,
                        std::to_string(goods));
    EventLog::ItemMoneyFlow(EventLog::propsType().codeOf(EventLog::MYSTERYBOXID), goods, 1, price, reason,
                            level, keys);
    // The reward is put on the list before the calls that queue its opening.
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperMysteryBox);
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    UIScreenController::QueueMysteryBox();
    // Counts towards the limit tested in OnClickBuySuperMysteryBox, and only while a limit is in
    // force.
    if (inputs_.mysteryBoxLimited)
        p.Offers().SuperMysteryBoxLimitedNum(p.Offers().SuperMysteryBoxLimitedNum() + 1);
}

// Asks the server for the login award and unlocks the character when it agrees. The unlock, the
// report and the welfare update run even if the button has gone by then; only lowering the flag
// needs it.
void ActivateItemButton::LoginRequest() {
    GenericNetworkManager::NetworkRequest request;
    request.url = kLoginAwardPath;
    request.checksumArray = {Corvala::_userid()};
    request.printResult = true;
    std::weak_ptr<ActivateItemButton*> self = self_;
    // Taken by value, because unlockCharacter may name another character when the answer comes.
    const CharacterType character = unlockCharacter;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [self, character](const GenericNetworkManager::NetworkResult& result) {
            // Look the button up again: it may have gone while the request travelled.
            if (auto alive = self.lock()) {
                ActivateItemButton& b = **alive;
                // After a change of character Refresh has already let the flag go, and it may now
                // stand for another purchase.
                if (b.inputs_.character == character) b._purchase.Drop();
            }
            if (!result.succeeded()) {
                // The month-card banner, carrying the network error and no awards; the character stays
                // locked.
                UISlideInMonthCard::listAwards.reset();
                UISlideInMonthCard::strNetError = Strings::Get(std::string_view("ACTIVITY_NETWORK_ERROR"));
                UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                                 Strings::Get(std::string_view("MONTH_CARD_TO_COLLECT")));
                return;
            }
            Characters::UnlockCharacterBySevendaytoLogin();
            Report(EventLogType::UnlockCharacter, EventLogTypeDetail::UnlockByLogin, NameOf(character));
            // The login award of that day is taken: the welfare state moves on to the next day.
            WelfareNetworkMgr& welfare = WelfareNetworkMgr::Instance();
            welfare.LocalLoginGotDay(welfare.loginAward.dayNum + 1);
            welfare.Refresh();
        });
}

// ---- the owners' side ------------------------------------------------------------------------------

namespace {

// Keeps each connection next to its owner's key; dropping an entry ends its subscription. The key
// is only compared, so a plain pointer to the owner will do.
std::vector<std::pair<const void*, eng::ScopedConnection>>& SelectedListeners() {
    static std::vector<std::pair<const void*, eng::ScopedConnection>> listeners;
    return listeners;
}

}  // namespace

// One listener per key: adding again replaces the earlier one. An empty handler is ignored and
// leaves the earlier one in place.
void ActivateItemButton::AddOnClickSelectedBtnListener(const void* key, std::function<void()> handler) {
    if (!handler) return;
    RemoveOnClickSelectedBtnListener(key);
    SelectedListeners().emplace_back(key, onClickSelectedButton().subscribeScoped(std::move(handler)));
}

void ActivateItemButton::RemoveOnClickSelectedBtnListener(const void* key) {
    auto& l = SelectedListeners();
    l.erase(std::remove_if(l.begin(), l.end(), [key](const auto& p) { return p.first == key; }), l.end());
}

// Answers for what the character screen shows now, not for this button's inputs, and needs one of
// the two character events to be active.
bool ActivateItemButton::CurrentlyShownCharacterMatchesEventItem() {
    const TGEventType type = TGEventsManagerController::ActiveEventType();
    if (type != TGEventType::ExpiredLimitedCharacter && type != TGEventType::CharacterDay) return false;
    const auto element = TGEventsManagerController::GetEventCharacter();
    return element && *element == CharacterScreen::ShownCharacter();
}

// The same test for the second event source, with one more condition: the character must still be
// unowned.
bool ActivateItemButton::CurrentlyShownCharacterMatchesEvent2Item() {
    const TGEventType type = CharactersAdManager::ActiveEventType();
    if (type != TGEventType::ExpiredLimitedCharacter && type != TGEventType::CharacterDay) return false;
    bool found = false;
    const CharacterType c = CharactersAdManager::GetEventElementType<Characters::CharacterType>(found);
    return found && c == CharacterScreen::ShownCharacter() &&
           !PlayerInfo::Instance().Collection().IsCollectionComplete(c);
}

// Does its work once, from start() or InitButton, whichever comes first. A button without a node
// works too; the widget lookups are skipped then.
void ActivateItemButton::Startup() {
    if (_hasInited) return;
    if (hasNode()) {
        col = node().get<ui::Widget>();
        uiButtonOverlayOff = node().get<UIButtonOverlayOff>();
    }
    SetupButton();
    if (labelFacebookCharacterBuyButton) {
        const auto box = Upgrades::upgrades.find(PowerupType::supermysterybox);
        // A missing price shows as 0 here, while Gather uses -1 to block the sale.
        const int price = box == Upgrades::upgrades.end() ? 0 : box->second.getPrice(0);
        labelFacebookCharacterBuyButton->text =
            Strings::Get("FACEBOOK_CHARACTER_BUY_BUTTON", {std::to_string(price)});
    }
    if (_activeOrigin == O::characterNameEventPopup)
        characterNameEventManager =
            TGEventsManagerController::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(
                TGEventType::CharacterName);
    _hasInited = true;
}

void ActivateItemButton::start() {
    Startup();
}

// Startup may already decide once under the old context. ReloadButton at the end decides again, so
// the new context has to be set between the two.
void ActivateItemButton::InitButton(ButtonContext context) {
    Startup();
    _hasInited = true;
    _buttonContext = context;
    if (hasNode()) {
        col = node().get<ui::Widget>();
        uiButtonOverlayOff = node().get<UIButtonOverlayOff>();
    }
    ReloadButton(false, currentlyShownModelType);
}

// Prepares what the context needs, then subscribes and decides through SetupButton. The collect
// popup's character comes from the current set and stays as it was when that set is not for a
// character.
void ActivateItemButton::ReloadButton(bool overrideCharacter, CharacterType newCharacter) {
    switch (_buttonContext) {
        case ButtonContext::CollcetPopup:
            if (const CollectItem* set = CollectManager::GetCurrentCollect();
                set && set->collectItemType == CollectItemType::Character)
                CurrentCollectCharacter = set->characterType;
            ShowSticker(false);
            break;
        case ButtonContext::characterNameEventPopup:
            ShowSticker(false);
            break;
        default:
            break;
    }
    // The rule below reads the shown model; it runs once from SetupButton.
    if (overrideCharacter) {
        // Both places are written because GatherShown reads the controller's character or the one
        // in inputs_, depending on the context.
        if (UIModelController* c = UIModelController::Instance()) c->currentlyShownModel = newCharacter;
        inputs_.character = newCharacter;
    }
    SetupButton();
}

// Assigning the connection replaces the old one, so calling this on each enable leaves a single
// subscription. The first decision is made at once and does not wait for a change.
void ActivateItemButton::SetupButton() {
    if (_activeOrigin == O::boards) return;
    if (UIModelController* c = UIModelController::Instance())
        shownChanged_ =
            c->onShownCharacterChanged.subscribeScoped([this] { OnChangedCurrentlyShownCharacterModel(); });
    OnChangedCurrentlyShownCharacterModel();
}

ActivateItemButton::Inputs ActivateItemButton::GatherShown() const {
    // The character screen and the name-event popup show their character on the model controller; the
    // limited-character and collect popups hand theirs over with each refresh, and the rule decides
    // again for the character they gave last.
    CharacterType character = CharacterScreen::ShownCharacter();
    int themeIndex = CharacterScreen::ShownTheme();
    switch (_buttonContext) {
        case ButtonContext::limitedCharacterPopup:
            character = inputs_.character;
            themeIndex = inputs_.themeIndex;
            break;
        case ButtonContext::CollcetPopup:
            // The collect popup takes its character from the set but keeps the outfit handed over
            // last.
            character = CurrentCollectCharacter;
            themeIndex = inputs_.themeIndex;
            break;
        case ButtonContext::characterNameEventPopup:
            // Without a controller there is no shown model to ask, so the last character given to
            // the button stands in.
            if (!UIModelController::Instance()) character = inputs_.character;
            break;
        default:
            break;
    }
    Inputs in = Gather(_activeOrigin, _buttonContext, character, themeIndex);
    // Gather leaves these two at their defaults; without the copies each refresh would lose the
    // collect stage and the sticker.
    in.collectType = CurrentCollectType;
    in.sticker = inputs_.sticker;
    return in;
}

// Decides anew for what is shown now. The old bonus subscription goes first, so at most one is
// waiting, and only while the new dress asks for it.
void ActivateItemButton::OnChangedCurrentlyShownCharacterModel() {
    if (_activeOrigin == O::boards) return;
    bonusEnded_.reset();
    if (diamondVipObj) diamondVipObj->activate(false);
    Refresh(GatherShown());
    // The first-purchase character waits for the bonus to end; the handler lets itself go, then decides
    // again.
    if (dress_.waitForFirstPurchaseBonusEnd)
        bonusEnded_ = FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.subscribeScoped([this] {
            bonusEnded_.reset();
            OnChangedCurrentlyShownCharacterModel();
        });
}

void ActivateItemButton::ResetAfterEvent() {
    if (_activeOrigin != O::boards) OnChangedCurrentlyShownCharacterModel();
}

// The wish is kept in stickerHidden_, because Apply sets the sticker object again each time it
// runs for a character.
void ActivateItemButton::ShowSticker(bool show) {
    stickerHidden_ = !show;
    if (stickerContents) stickerContents->activate(show);
}

// A new sticker also lifts an earlier hide. The flags follow the rule at the end of Decide and go
// straight into dress_, so no full refresh is needed.
void ActivateItemButton::SetSticker(StickerType sticker) {
    inputs_.sticker = sticker;
    stickerHidden_ = false;
    dress_.stickerShown =
        sticker != StickerType::None &&
        !(dress_.state == S::freePlay || dress_.state == S::freePurchase || dress_.state == S::Collect);
    dress_.eventIcon = dress_.stickerShown && sticker == StickerType::Event;
    dress_.giftIcon = dress_.stickerShown && sticker == StickerType::Gift;
    dress_.clockIcon = dress_.stickerShown && sticker == StickerType::Limited;
    Apply();
}

// ---- the layout ------------------------------------------------------------------------------------

namespace {

// A layout need not have all the widgets; the helpers here pass over a null pointer.
void Show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

template <class W>
void ShowWidget(W* w, bool on) {
    if (w) w->node().activate(on);
}

void Place(ui::Widget* w, eng::Vec3 at) {
    if (w) w->node().xform().setLocalPosition(at);
}

void Scale(ui::Widget* w, float s) {
    if (w) w->node().xform().setLocalScale({s, s, 1});
}

// Moves along x and keeps the y and z that the layout gave.
void SetX(ui::Widget* w, float x) {
    if (!w) return;
    eng::Vec3 p = w->node().xform().localPosition();
    p.x = x;
    w->node().xform().setLocalPosition(p);
}

}  // namespace

// Writes dress_ to the widgets and leaves the rule alone, so it may run again at any time;
// update() does so each frame while a trial shows. The state objects are all hidden first, then
// the one for the state is shown, so no earlier one stays on.
void ActivateItemButton::Apply() {
    // Sub-object per state.
    for (eng::Node* n : {buy, select, trial, buyWithInapp, unselect, _collectContent, m_freePlayObject,
                         m_freePurchaseObject})
        Show(n, false);
    switch (dress_.state) {
        case S::buy:
            // buyHidden leaves the state as it is and takes away just the object; the VIP badge
            // shown further down stands there instead.
            Show(buy, !dress_.buyHidden);
            break;
        case S::select:
        case S::TokenLocked:
            // A token lock has no object of its own; the select object carries it, and DressLocks
            // adds the token panel.
            Show(select, true);
            break;
        case S::trial:
            Show(trial, true);
            break;
        case S::buyWithInapp:
            Show(buyWithInapp, !dress_.buyHidden);
            break;
        case S::unselect:
            Show(unselect, true);
            break;
        case S::freePlay:
            Show(m_freePlayObject, true);
            break;
        case S::freePurchase:
            Show(m_freePurchaseObject, true);
            break;
        case S::Collect:
        case S::BindPhone:
            Show(_collectContent, true);
            break;
    }
    DressLook();
    // Boards stop here: the prices, locks, captions and stickers below are for characters.
    if (!CharacterOrigin(inputs_)) return;
    DressPrices();
    DressLocks();
    DressFree();
    // Captions: the main one in its one- or two-line place, the unselect and in-app ones by state.
    if (labelSelected) {
        eng::Xform& x = labelSelected->node().xform();
        x.setLocalPosition(dress_.captionTwoLines ? eng::Vec3{0, 0, -1} : eng::Vec3{-2, 1, -1});
        const float s = dress_.captionTwoLines ? 0.6f : 0.8f;
        x.setLocalScale({s, s, 1});
        labelSelected->spacingY = dress_.captionTwoLines ? 8 : 0;
        labelSelected->text =
            dress_.caption.empty() ? std::string() : LocaliseText(dress_.caption, dress_.priceArg);
    }
    // Written only while this look is on; the in-app label below depends on its state in the same
    // way.
    if (labelUnselect && dress_.look == L::Unselect)
        labelUnselect->text = Strings::Get(std::string_view("HOVERBOARD_THEME_BUTTON_UNSELECT"));
    if (labelBuyWithInapp && dress_.state == S::buyWithInapp)
        labelBuyWithInapp->text = Strings::Get(
            std::string_view(inputs_.inAppCharacterOn ? "EVENT_LIMITED_CHAR_DEFAULT_BUTTON_BUY6"
                                                      : "EVENT_LIMITED_CHAR_DEFAULT_BUTTON_BUY12"));
    // Collect and bind phone.
    Show(_smallFirstPurchaseBonusBannerGo, dress_.smallFirstPurchaseBanner);
    // An empty collectLabel means no change, not an empty text.
    if (_labelCollect && !dress_.collectLabel.empty())
        _labelCollect->text = LocaliseText(dress_.collectLabel, "");
    // The diamond VIP's characters show the badge where the buy object was.
    Show(diamondVipObj, dress_.diamondVip);
    // The sticker, unless the owner hid it.
    if (stickerContents) stickerContents->activate(dress_.stickerShown && !stickerHidden_);
    ShowWidget(eventIcon, dress_.eventIcon);
    ShowWidget(giftIcon, dress_.giftIcon);
    ShowWidget(clockIcon, dress_.clockIcon);
    const auto paint = [](ui::Widget* w, eng::Color32 c) {
        if (w) w->color = eng::Color(c);
    };
    // Gift and event share one pair of colours; the limited clock has its own. With no icon on,
    // the colours stay as they were.
    if (dress_.giftIcon || dress_.eventIcon) {
        paint(backgroundSticker, GlobalColors::GIFT_COLOR);
        paint(dress_.giftIcon ? giftIcon : eventIcon, GlobalColors::GIFT_LABEL_COLOR);
    } else if (dress_.clockIcon) {
        paint(backgroundSticker, GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
        paint(clockIcon, GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
    }
}

// The collider follows pressable even when there is no overlay to colour. None leaves the overlay
// as it is, so a fresh dress does not repaint it.
void ActivateItemButton::DressLook() {
    if (col) col->collider = dress_.pressable;
    if (!uiButtonOverlayOff) return;
    using A = UIButtonOverlayOff::ActionLook;
    switch (dress_.look) {
        case L::Select:
        case L::FreeUnselect:
        case L::Collect:
        case L::BindPhone:
            return uiButtonOverlayOff->ShowActionLook(A::Primary, 0.05f);
        case L::Selected:
        case L::FreeSelect:
            return uiButtonOverlayOff->ShowActionLook(A::Selected, 0.05f);
        case L::TokenLockedOutfit:
        case L::TokenLockedCharacter:
        case L::Unselect:
            return uiButtonOverlayOff->ShowActionLook(A::Tertiary, 0.05f);
        case L::Unavailable:
        case L::NeedsUnlock:
            return uiButtonOverlayOff->ShowActionLook(A::Unavailable, 0.05f);
        case L::None:
            return;
    }
}

void ActivateItemButton::DressPrices() {
    // All four are hidden first, because the last dress may have used another label than this one.
    for (ui::Label* l : {keyPriceLabel, coinPriceLabel, _unlockOrigin, _unlockOrigin__}) ShowWidget(l, false);
    // The type the price is shown for: a collect set that may also be bought shows its second type.
    U type = unlockType;
    // The same swap as in BuyCharacter, so the label is placed for the type whose price it shows.
    if (type == U::collect && CurrentCollectType == CollectType::Buy) type = unlockType2;
    const std::string price =
        dress_.priceText.empty() ? std::string() : LocaliseText(dress_.priceText, dress_.priceArg);
    const bool onKey = dress_.priceOnKeyLabel;
    if (!price.empty()) {
        ui::Label* target = onKey ? keyPriceLabel : coinPriceLabel;
        if (target) {
            target->text = price;
            ShowWidget(target, true);
        }
    }
    if (keyPriceLabel && onKey) Place(keyPriceLabel, {12.5f, 2, 2});
    if (coinPriceLabel && !onKey) {
        ui::Label& l = *coinPriceLabel;
        // The layout's size is remembered once, before a branch below can change it. Each pass
        // then starts from that size, so the 24 or 26 of one character does not stick to the next.
        if (coinFontSize_ == 0) coinFontSize_ = l.fontSize;
        l.fontSize = coinFontSize_;
        Scale(&l, 1.0f);
        // priceText is compared before translation, with the id that BuyCharacter sets. In the
        // step after it "50", with two characters, stands at x 0 and "500" moves to 10.
        const bool limitedHiding = dress_.priceText == "CHAR_AND_BOARD_ONLINE_LIMIT";
        // Short prices stand centred, longer ones make room for the coin.
        Place(&l, l.text.size() < 3 ? eng::Vec3{0, 0, 0} : eng::Vec3{10, 0, 0});
        if (limitedHiding) {
            l.fontSize = 24;
            Place(&l, {0, 0, 2});
            Scale(&l, 0.8f);
        } else {
            // These types, apart from collect, show a sentence rather than a number, so they
            // replace the place chosen above and some take a smaller scale.
            switch (type) {
                case U::missionlevel:
                case U::sevendaystologin:
                case U::newAactivity:
                    Place(&l, {0, 0, 2});
                    break;
                case U::score:
                    Place(&l, {0, 0, 2});
                    Scale(&l, 0.6f);
                    break;
                case U::firstcharge:
                case U::giftPackage:
                case U::Purchase:
                    l.fontSize = 26;
                    Place(&l, {0, 0, 2});
                    Scale(&l, 0.8f);
                    break;
                case U::activity:
                    Place(&l, {-5, 0, 2});
                    break;
                case U::collect:
                    Place(&l, {10, 0, 0});
                    break;
                default:
                    break;
            }
        }
    }
    // Filled only for a discount; both labels were hidden above, so without one they stay hidden.
    if (!dress_.originalPrice.empty()) {
        if (_unlockOrigin) {
            _unlockOrigin->text = dress_.originalPrice;
            ShowWidget(_unlockOrigin, true);
        }
        ShowWidget(_unlockOrigin__, true);
    }
    // currency holds a single value, so at most one of the four icons shows, and None hides them
    // all.
    ShowWidget(_coinSprite, dress_.currency == C::Coin);
    ShowWidget(_keySprite, dress_.currency == C::Key);
    ShowWidget(_treasureSprite, dress_.currency == C::Treasure);
    if (_collectSprite) {
        const bool collect = dress_.currency == C::Collect;
        // A record without a token sprite keeps the sprite that was set before.
        if (collect && !modelData.tokenSprite2dName.empty()) {
            _collectSprite->spriteName = std::string(modelData.tokenSprite2dName);
            _collectSprite->makePixelPerfect();
        }
        ShowWidget(_collectSprite, collect);
    }
}

void ActivateItemButton::DressLocks() {
    Show(lockedBoardGraphics, false);
    Show(lockedCharacterGraphics, dress_.lockedTokens);
    Show(lockedThemeGraphics, dress_.lockedThemeGraphics);
    if (progressLabel) progressLabel->text = dress_.progressText;
    if (tokenSprite && !modelData.tokenSprite2dName.empty()) {
        tokenSprite->spriteName = std::string(modelData.tokenSprite2dName);
        tokenSprite->makePixelPerfect();
    }
    if (lockedSuperMysteryboxCharacterGraphics) {
        // Where the VIP badge replaces the buy object, the box artwork has to go as well.
        lockedSuperMysteryboxCharacterGraphics->activate(dress_.superMysteryBoxGraphics && !dress_.buyHidden);
        lockedSuperMysteryboxCharacterGraphics->xform().setLocalPosition(
            {0, dress_.superMysteryBoxGraphicsY, 0});
    }
    // An outfit that cannot be bought here: its price with the currency and the character's name, or the
    // hint to unlock the character first when the outfit is had already.
    const bool themeLocked = dress_.lockedThemeGraphics && modelTheme.has_value();
    if (!themeLocked) return;
    if (_notAvailableThemeAmount) {
        _notAvailableThemeAmount->text = LocaliseText(dress_.themeAmount, dress_.priceArg);
        // A store price has no currency icon and stands at x 0; the other prices stand at 9,
        // beside theirs.
        SetX(_notAvailableThemeAmount, unlockType == U::Purchase ? 0.0f : 9.0f);
    }
    ShowWidget(_notAvailableThemeCoin, dress_.themeCurrency == C::Coin);
    ShowWidget(_notAvailableThemeKey, dress_.themeCurrency == C::Key);
    ShowWidget(_notAvailableThemeTreasureKey, dress_.themeCurrency == C::Treasure);
    if (_notAvailableThemeFeedback) {
        // The name is written only when the string table knows it. With the hint on, the text is
        // cleared again, so name and hint do not show together.
        const std::string name =
            Strings::Exists(modelData.name) ? Strings::Get(modelData.name) : std::string();
        if (!name.empty()) {
            _notAvailableThemeFeedback->overflow = ui::Overflow::ResizeFreely;
            _notAvailableThemeFeedback->text = name;
        }
        if (dress_.unlockThemeFeedback) _notAvailableThemeFeedback->text.clear();
    }
    if (_unlockThemeFeedback) {
        if (dress_.unlockThemeFeedback)
            _unlockThemeFeedback->text = Strings::Get(std::string_view("UNLOCKTHEMEFEEDBACK_CHARACTER"));
        ShowWidget(_unlockThemeFeedback, dress_.unlockThemeFeedback);
    }
}

// Empty texts leave the state and price labels alone, but the clock is written even when empty,
// which clears an old time.
void ActivateItemButton::DressFree() {
    if (m_freePlayStateLabel && !dress_.freeStateLabel.empty())
        m_freePlayStateLabel->text = dress_.freeStateLabel;
    if (m_freePurchaseValue && !dress_.freePurchaseValue.empty())
        m_freePurchaseValue->text = dress_.freePurchaseValue;
    if (dress_.state == S::freePlay && m_freeTimeLabel) m_freeTimeLabel->text = dress_.freeTimeText;
    if (dress_.state == S::freePurchase && m_freePurchaseTime) m_freePurchaseTime->text = dress_.freeTimeText;
}

// ---- lifecycle -------------------------------------------------------------------------------------

void ActivateItemButton::onEnable() {
    // An event's start or end and the return to the game may change what is on offer, so each of
    // them makes the button decide again.
    eventStarted_ =
        TGEventsManagerController::OnTGEventStartedHandler().subscribeScoped([this] { ResetAfterEvent(); });
    eventFinished_ =
        TGEventsManagerController::OnTGEventFinishedHandler().subscribeScoped([this] { ResetAfterEvent(); });
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] {
        OnApplicationResumed();
        ResetAfterEvent();
    });
    // Saved before SetupButton leads to Apply, which may change the label's size.
    if (coinPriceLabel && coinFontSize_ == 0) coinFontSize_ = coinPriceLabel->fontSize;
    // Before Startup has run this is skipped, since Startup calls SetupButton itself; later
    // enables need it to bring back the subscription that onDisable dropped.
    if (_hasInited) SetupButton();
}

void ActivateItemButton::onDisable() {
    eventStarted_.reset();
    eventFinished_.reset();
    resumed_.reset();
    shownChanged_.reset();
    OnDisable();
}

// Runs the trial clock, and only while the object of that trial is visible in the tree; in all
// other states it ends after the test.
void ActivateItemButton::update() {
    const bool purchase =
        _activeState == S::freePurchase && m_freePurchaseObject && m_freePurchaseObject->isActiveInTree();
    const bool play = _activeState == S::freePlay && m_freePlayObject && m_freePlayObject->isActiveInTree();
    if (!purchase && !play) return;
    const FreeCharacterManager& free = FreeCharacterManager::Instance();
    const int remaining = free.GetTimeRemaining(purchase ? FreeCharacterManager::FreeState::Purchase
                                                         : FreeCharacterManager::FreeState::Play);
    // True once the purchase window has closed: the button decides anew, and the character screen
    // is shown again if it is on top. The return matters, as the refresh has already applied the
    // new dress.
    if (TickFreeTimers(remaining)) {
        OnChangedCurrentlyShownCharacterModel();
        if (UIScreenController::GetTopScreenName() == "CharacterScreen")
            if (UIScreen* screen = UIScreenController::GetScreenFromCache("CharacterScreen")) screen->Show();
        return;
    }
    // TickFreeTimers may have moved freePlay to freePurchase, so the copy is brought in line
    // before Apply; the next frame then asks for the right time.
    _activeState = dress_.state;
    Apply();
}

// Swaps each widget pointer for the one the clone map gives, so a cloned button works on its own
// copies. A new widget field needs an entry here and, if the layout sets it, one in registerType.
void ActivateItemButton::remapReferences(const eng::CloneMap& map) {
    for (eng::Node** n :
         {&buy, &select, &trial, &buyWithInapp, &unselect, &lockedBoardGraphics, &lockedThemeGraphics,
          &lockedCharacterGraphics, &lockedSuperMysteryboxCharacterGraphics, &stickerContents, &diamondVipObj,
          &_collectContent, &_smallFirstPurchaseBonusBannerGo, &m_freePlayObject, &m_freePurchaseObject})
        *n = map.map(*n);
    for (ui::Label** l :
         {&labelSelected, &labelUnselect, &labelTry, &labelBuyWithInapp, &keyPriceLabel, &coinPriceLabel,
          &progressLabel, &labelFacebookCharacterBuyButton, &_unlockOrigin, &_unlockOrigin__,
          &_notAvailableThemeAmount, &_notAvailableThemeFeedback, &_unlockThemeFeedback, &_labelCollect,
          &m_freePlayStateLabel, &m_freeTimeLabel, &m_freePurchaseTime, &m_freePurchaseValue})
        *l = map.map(*l);
    for (ui::Sprite** s :
         {&buttonFill, &tokenSprite, &_treasureSprite, &_collectSprite, &_keySprite, &_coinSprite,
          &_lockedKeySprite, &_lockedCoinSprite, &_notAvailableThemeCoin, &_notAvailableThemeKey,
          &_notAvailableThemeTreasureKey, &backgroundSticker, &eventIcon, &giftIcon, &clockIcon})
        *s = map.map(*s);
    uiButtonOverlayOff = map.map(uiButtonOverlayOff);
    col = map.map(col);
}

// Shorthand for the long list below, undefined again right after it so that the name does not
// spread.
#define AB_FIELD(f) ENG_FIELD(ActivateItemButton, f)
void ActivateItemButton::registerType() {
    eng::TypeRegistry::add<ActivateItemButton>("ActivateItemButton",
                                               {AB_FIELD(uiButtonOverlayOff),
                                                AB_FIELD(buttonFill),
                                                AB_FIELD(labelSelected),
                                                AB_FIELD(labelUnselect),
                                                AB_FIELD(labelTry),
                                                AB_FIELD(labelBuyWithInapp),
                                                AB_FIELD(keyPriceLabel),
                                                AB_FIELD(coinPriceLabel),
                                                AB_FIELD(progressLabel),
                                                AB_FIELD(tokenSprite),
                                                AB_FIELD(labelFacebookCharacterBuyButton),
                                                AB_FIELD(_treasureSprite),
                                                AB_FIELD(_collectSprite),
                                                AB_FIELD(_keySprite),
                                                AB_FIELD(_coinSprite),
                                                AB_FIELD(_lockedKeySprite),
                                                AB_FIELD(_lockedCoinSprite),
                                                AB_FIELD(_unlockOrigin),
                                                AB_FIELD(_unlockOrigin__),
                                                AB_FIELD(_notAvailableThemeCoin),
                                                AB_FIELD(_notAvailableThemeKey),
                                                AB_FIELD(_notAvailableThemeTreasureKey),
                                                AB_FIELD(_notAvailableThemeAmount),
                                                AB_FIELD(_notAvailableThemeFeedback),
                                                AB_FIELD(_unlockThemeFeedback),
                                                AB_FIELD(buy),
                                                AB_FIELD(select),
                                                AB_FIELD(trial),
                                                AB_FIELD(buyWithInapp),
                                                AB_FIELD(unselect),
                                                AB_FIELD(lockedBoardGraphics),
                                                AB_FIELD(lockedThemeGraphics),
                                                AB_FIELD(lockedCharacterGraphics),
                                                AB_FIELD(lockedSuperMysteryboxCharacterGraphics),
                                                AB_FIELD(stickerContents),
                                                AB_FIELD(backgroundSticker),
                                                AB_FIELD(eventIcon),
                                                AB_FIELD(giftIcon),
                                                AB_FIELD(clockIcon),
                                                AB_FIELD(diamondVipObj),
                                                AB_FIELD(_collectContent),
                                                AB_FIELD(_labelCollect),
                                                AB_FIELD(_smallFirstPurchaseBonusBannerGo),
                                                AB_FIELD(m_freePlayObject),
                                                AB_FIELD(m_freePlayStateLabel),
                                                AB_FIELD(m_freeTimeLabel),
                                                AB_FIELD(m_freePurchaseObject),
                                                AB_FIELD(m_freePurchaseTime),
                                                AB_FIELD(m_freePurchaseValue)});
}
#undef AB_FIELD
