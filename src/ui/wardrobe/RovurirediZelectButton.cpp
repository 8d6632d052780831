#include "ui/wardrobe/RovurirediZelectButton.h"

#include <algorithm>
#include <initializer_list>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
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
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MysteryBox.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/BoardScreen.h"

namespace {

using Button = RovurirediZelectButton;
using UnlockType = Rovurirediz::UnlockType;

bool IsOneOf(UnlockType t, std::initializer_list<UnlockType> list) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

Button::Currency ThemeCurrency(UnlockType t) {
    if (t == UnlockType::free || t == UnlockType::keys) return Button::Currency::Key;
    if (t == UnlockType::coins) return Button::Currency::Coin;
    return Button::Currency::None;
}

std::string Fraction(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

void SelectLook(Button::Dress& d, const Button::Inputs& in, bool eventBoard) {
    d.look = Button::Look::SelectGreen;
    if (in.themeIndex != 0) {
        d.label = "HOVERBOARD_THEME_SELECT_BUTTON_TEXT";
        d.pricePlacement = Button::Dress::PricePlacement::PriceRaised;
    } else if (eventBoard) {
        d.label = "HOVERBOARD_TRY_BUTTON_SELECT";
    } else {
        d.label = "HOVERBOARD_SELCTECT_BUTTON_SELECT";
    }
}

void UnavailableLook(Button::Dress& d, const Button::Inputs& in) {
    d.look = Button::Look::SelectUnavailable;
    d.label.clear();
    switch (in.record.unlockType) {
        case UnlockType::eggHunt:
            d.priceText = std::to_string(in.eggsCollected) + " / " + std::to_string(in.eggsNeeded);
            break;
        case UnlockType::itemHunt:
            d.priceText = std::to_string(in.huntCollected) + " / " + std::to_string(in.huntNeeded);
            break;
        case UnlockType::score:
            d.label = "50000UNLOCK_SCORE_RULE";
            break;
        case UnlockType::level:
            d.label = "UNLOCK_MISSION_LEVEL_HOVERBOARD";
            break;
        default:
            break;
    }
}

void ThemeDress(Button::Dress& d, const Button::Inputs& in) {
    if (!in.boardUnlocked) {
        d.state = d.visibleObject = Button::ButtonStates::select;
        d.look = Button::Look::NeedsUnlockGrey;
        if (!in.themeOwned) {
            d.priceText = std::to_string(in.themePrice);
            d.currency = ThemeCurrency(in.themeUnlockType);
        }
        return;
    }
    if (!in.themeOwned) {
        d.state = d.visibleObject = Button::ButtonStates::buy;
        SelectLook(d, in, false);
        d.currency = ThemeCurrency(in.themeUnlockType);
        d.priceText = std::to_string(in.themePrice);
        return;
    }
    if (in.themeActive) {
        d.state = d.visibleObject = Button::ButtonStates::unselect;
        d.look = Button::Look::UnselectBlue;
        d.label = "HOVERBOARD_THEME_BUTTON_UNSELECT";
        return;
    }
    d.state = d.visibleObject = Button::ButtonStates::select;
    SelectLook(d, in, false);
}

void SelectDress(Button::Dress& d, const Button::Inputs& in) {
    const UnlockType t = in.record.unlockType;
    if (in.isCurrentBoard) {
        d.look = Button::Look::SelectedBlue;
        d.label = "HOVERBOARD_SELCTECT_BUTTON_SELECTED";
    } else if (!in.boardUnlocked && t == UnlockType::level) {
        if (in.missionCompletedSum < in.record.price) {
            UnavailableLook(d, in);
        } else {
            // Claimable: a press unlocks it, though the select object stays visible.
            d.state = Button::ButtonStates::buy;
            d.look = Button::Look::LevelUnlockGreen;
            d.label = "UNLOCK_MISSION_LEVEL_HOVERBOARD";
        }
    } else if (!in.boardUnlocked && t != UnlockType::alwaysUnlocked) {
        UnavailableLook(d, in);
    } else {
        SelectLook(d, in, false);
    }
}

void KeyBuyDress(Button::Dress& d, const Button::Inputs& in) {
    SelectLook(d, in, false);
    switch (in.record.unlockType) {
        case UnlockType::treasureKeys:
            d.currency = Button::Currency::Treasure;
            break;
        case UnlockType::collect:
            d.currency = Button::Currency::Collect;
            break;
        case UnlockType::free:
        case UnlockType::keys:
            d.currency = Button::Currency::Key;
            break;
        case UnlockType::coins:
            d.currency = Button::Currency::Coin;
            break;
        default:
            break;
    }
    d.priceText = std::to_string(in.record.price);
}

void Grey(Button::Dress& d, bool pressable = false) {
    d.greyed = true;
    d.pressable = d.pressable && pressable;
}

using Placement = Button::Dress::PricePlacement;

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

void BuyDress(Button::Dress& d, const Button::Inputs& in) {
    SelectLook(d, in, false);
    const bool collectBuy =
        in.record.unlockType == UnlockType::collect && in.collectType == Button::CollectType::Buy;
    const UnlockType t = collectBuy ? in.record.unlockType2 : in.record.unlockType;
    const std::string price = std::to_string(in.record.price);
    // The limited-board popup over a board the list does not sell: it says so and cannot be pressed.
    if (in.limitedPopupOnTop && !in.canShowInBoardList) {
        d.priceText = "CHAR_AND_BOARD_ONLINE_LIMIT";
        Centred(d, 1.2f);
        Grey(d);
        return;
    }
    switch (t) {
        case UnlockType::money:
            d.label = "HOVERBOARD_BUTTON_BUY";
            d.priceText = price;
            break;
        case UnlockType::keys:
            d.currency = Button::Currency::Key;
            RaisedPrice(d, price);
            break;
        case UnlockType::giftPackage:
            d.priceText = in.board == Rovurirediz::BoardType::northpoleBoard02
                              ? "UI_GET_NOW"
                              : "UNLOCK_CHARACTER_BY_PACKAGE";
            Centred(d, 1.3f);
            if (!in.packageAvailable) Grey(d);
            break;
        case UnlockType::lucky:
            d.priceText = "UNLOCK_CHARACTER_BY_NEWACTIVITY";
            if (!in.hasLuckyRoll) Grey(d);
            break;
        case UnlockType::treasureKeys:
            d.currency = Button::Currency::Treasure;
            d.priceText = price;
            d.expirePriceText = price;
            if (in.inDiscount) {
                d.originalPrice = Strings::Get("UI_ORIGINAL_PRICE", {std::to_string(in.originPrice)});
                d.pricePlacement = Placement::PriceRaised;
            }
            break;
        case UnlockType::collect:
            d.currency = Button::Currency::Collect;
            switch (in.collectType) {
                case Button::CollectType::Inshop:
                    d.priceText =
                        Strings::Get("UI_PIECES_UNLOCK", {Fraction(in.collectedCount, in.record.price2)});
                    // Another set runs: greyed, though a press still opens the collect popup.
                    if (!in.collectIndexMatches) Grey(d, true);
                    break;
                case Button::CollectType::ShowPopup:
                    break;
                case Button::CollectType::Collect:
                    UnavailableLook(d, in);
                    d.priceText = Fraction(in.collectedCount, in.record.price2);
                    break;
                default:
                    d.priceText = Fraction(in.collectedCount, in.record.price2);
                    break;
            }
            break;
        case UnlockType::activity:
            d.priceText = in.hasSim && in.facebookCharacterOn ? "UNLOCK_CHARACTER_BY_ACTIVITY" : "";
            Centred(d, 1.3f);
            if (!in.isActivityBoard) Grey(d);
            break;
        case UnlockType::freeBoard:
            d.priceText = "UNLOCK_CHARACTER_BY_FELLOW";
            Centred(d, 1.3f);
            break;
        case UnlockType::Purchase:
            if (in.inAppPrice) {
                d.priceText = "UNLOCK_HOVERBOARD_BY_PURCHASE";
                d.priceArg = std::to_string(*in.inAppPrice);
            }
            Centred(d, 1.3f);
            break;
        case UnlockType::mysterybox:
            // Had from a box: no price of its own but the box's unlock mark; an owner may hide the
            // button altogether.
            if (!in.showBuyButton) {
                d.hidden = true;
                break;
            }
            d.priceHidden = true;
            d.mysteryBoxMark = true;
            d.mysteryBoxMarkAside = in.boxBoardAlwaysHeld;
            break;
        default:
            d.currency = Button::Currency::Coin;
            RaisedPrice(d, price);
            break;
    }
    if (collectBuy) d.priceText = Strings::Get("UI_PRICE_COMBINE", {price});
}

}  // namespace

RovurirediZelectButton::Dress RovurirediZelectButton::Decide(const Inputs& in) {
    Dress d;
    const bool eventBoard = in.eventType == kSpecialPowerBoardEvent && in.eventBoard == in.board;
    const bool limitedExpiredBoard =
        in.eventType == kExpiredLimitedBoardEvent && in.eventBoard == in.modelShownBoard.value_or(in.board);
    const UnlockType t = in.record.unlockType;
    auto setState = [&d](ButtonStates s) { d.state = d.visibleObject = s; };

    if (in.themeIndex != 0) {
        ThemeDress(d, in);
    } else if ((in.boardUnlocked ||
                IsOneOf(t, {UnlockType::alwaysUnlocked, UnlockType::eggHunt, UnlockType::itemHunt,
                            UnlockType::boardToken, UnlockType::score, UnlockType::level})) &&
               !eventBoard) {
        setState(ButtonStates::select);
        SelectDress(d, in);
    } else if (in.isAdBoard && !in.showCoinsToBuyHoverboardAd) {
        setState(ButtonStates::buyWithInapp);
        SelectLook(d, in, false);
        d.label = "HOVERBOARD_BUTTON_BUY";
        d.priceText = std::to_string(in.record.replacePrice);
    } else if (eventBoard) {
        setState(ButtonStates::trial);
        const bool shownIsOther = in.modelShownBoard.value_or(in.board) != in.board || !in.isCurrentBoard;
        if (!in.eventTried || shownIsOther) {
            SelectLook(d, in, true);
        } else {
            d.look = Look::SelectedBlue;
            d.label = "HOVERBOARD_SELCTECT_BUTTON_SELECTED";
        }
        d.limitedOffer = true;
        d.eventIndicators = true;
    } else if (limitedExpiredBoard || (in.inRmbToBuyBoards && in.hasSim)) {
        setState(ButtonStates::buyWithInapp);
        SelectLook(d, in, false);
        d.label = "EVENT_LIMITED_BOARD_DEFAULT_BUTTON_BUY";
        d.limitedOffer = in.eventType == kExpiredLimitedBoardEvent;
    } else if (in.inKeysToBuyBoards && in.hasSim) {
        setState(ButtonStates::buy);
        KeyBuyDress(d, in);
    } else {
        setState(ButtonStates::buy);
        BuyDress(d, in);
    }

    // The selected, unavailable and needs-unlock looks take no press (a locked board is never
    // equipped by pressing its grey button).
    if (d.look == Look::SelectedBlue || d.look == Look::SelectUnavailable || d.look == Look::NeedsUnlockGrey)
        d.pressable = false;
    // Token, score and level boards are not locked away: a token board shows its token instead.
    d.lockedBoard = d.look == Look::SelectUnavailable &&
                    !IsOneOf(t, {UnlockType::boardToken, UnlockType::score, UnlockType::level});
    d.stickerShown = in.sticker != StickerType::None;
    d.eventIcon = in.sticker == StickerType::Event;
    d.giftIcon = in.sticker == StickerType::Gift;
    d.clockIcon = in.sticker == StickerType::Limited;
    return d;
}

RovurirediZelectButton::Inputs RovurirediZelectButton::Gather(BoardType board, int themeIndex) {
    Inputs in;
    in.board = board;
    in.record = Rovurirediz::boardData.Get(board);
    in.themeIndex = themeIndex;
    PlayerInfo& player = PlayerInfo::Instance();
    PlayerInfoBoards& boards = player.Boards();
    in.boardUnlocked = boards.isHoverboardUnlocked(board);
    in.isCurrentBoard = boards.currentHoverboard() == board;
    in.missionCompletedSum = player.Missions().missionCompletedSum();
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
    in.boxBoardAlwaysHeld = listed(MysteryBox::fixedListMysteryBoxRecyclableRovurirediz) ||
                            (listed(MysteryBox::fixedListMysteryBoxRovurirediz) &&
                             OnlineSettings::instance().MysteryboxHoverboardRate() > 1);
    in.isActivityBoard = Rovurirediz::IsActivityBoard(board);
    in.facebookCharacterOn = OnlineSettings::instance().IsFacebookCharacterOn();
    in.limitedPopupOnTop = UIScreenController::getTopPup() == "LimitedBoardPopup";
    in.canShowInBoardList = BoardScreen::CanShowInBoardList(board);
    in.inDiscount = Rovurirediz::IsBoardInDiscount(board);
    if (auto offer = Rovurirediz::NewBoardsUnlockData.TryGet(board)) in.originPrice = offer->originPrice;
    if (!in.record.inAppTier.empty()) {
        const std::string tier(in.record.inAppTier);
        const auto it = InAppData::inPurchaseData.find(tier);
        if (it != InAppData::inPurchaseData.end() && InAppData::inAppData.count(tier) != 0)
            in.inAppPrice = static_cast<int>(it->second.price + 0.5f);
    }
    return in;
}

std::string RovurirediZelectButton::ExpireTimeLabelFormat(bool eventActive, std::int64_t secondsLeft,
                                                          bool boxBoardReturns) {
    const std::int64_t left = std::max<std::int64_t>(0, secondsLeft);
    const std::int64_t days = left / 86400, hours = left / 3600 % 24, minutes = left / 60 % 60,
                       seconds = left % 60;
    const auto two = [](std::int64_t v) {
        std::string t = std::to_string(v);
        return t.size() < 2 ? "0" + t : t;
    };
    std::string out;
    if (eventActive && !boxBoardReturns) {
        const std::string clock = "{0}:{1}:{2} " + Strings::Get("ITEM_HUNT_LEFT");
        // The whole number of hours, days included.
        if (Strings::Format(clock, {two(left / 3600), two(minutes), two(seconds)}, out)) return out;
        return {};
    }
    const std::string dated = "{0} " + Strings::Get("DAILY_CHALLENGE_DAY") + "{1} {2}:{3}:{4}";
    if (!Strings::Format(dated, {std::to_string(days), "", two(hours), two(minutes), two(seconds)}, out))
        return {};
    return eventActive ? out + Strings::Get("TIME_RETURN") : out;
}

eng::Event<>& RovurirediZelectButton::onClickSelectedButton() {
    static eng::Event<> e;
    return e;
}

eng::ScopedConnection RovurirediZelectButton::AddOnClickSelectedBtnListener(std::function<void()> handler) {
    return onClickSelectedButton().subscribeScoped(std::move(handler));
}

RovurirediZelectButton::RovurirediZelectButton(Actions actions) : actions_(std::move(actions)) {}

const RovurirediZelectButton::Dress& RovurirediZelectButton::Refresh(const Inputs& in) {
    if (in.board != inputs_.board || in.themeIndex != inputs_.themeIndex) OnDisable();
    inputs_ = in;
    dress_ = Decide(in);
    return dress_;
}

void RovurirediZelectButton::OnDisable() {
    purchase_.Drop();
}

void RovurirediZelectButton::StartPurchase(const PurchaseRequest& request) {
    // The answer dies with the button's ticket, so one arriving after the button is gone is dropped.
    Answer answer = purchase_.Begin<bool>([this](bool delivered) { Delivered(delivered); });
    const bool started = actions_.startPurchase && actions_.startPurchase(request, std::move(answer));
    // Nothing begun (family mode, a type the store does not sell): no answer will ever come.
    if (!started && purchase_.inProgress()) purchase_.Drop();
}

void RovurirediZelectButton::Delivered(bool delivered) {
    if (!delivered) return;
    if (inputs_.themeIndex != 0 && actions_.setThemeActive)
        actions_.setThemeActive(inputs_.board, inputs_.themeIndex - 1, true);
    if (actions_.selectBoard) actions_.selectBoard(inputs_.board);
    // The advertised board the purchase confirmation sent the player here for is bought: the offer
    // moves on to its next board.
    if (inputs_.themeIndex == 0 && BoardScreen::forceCenterOnGameOverBoard) {
        BoardScreen::forceCenterOnGameOverBoard = false;
        TGEventsPopupAd::BuyBoardSuccessInScreen();
    }
}

void RovurirediZelectButton::OnClick() {
    if (!dress_.pressable || dress_.hidden) return;
    const BoardType b = inputs_.board;
    const int theme = inputs_.themeIndex - 1;
    // The press report: the board's name, followed by the theme's digits when a theme is shown.
    {
        std::string boardText(NameOf(b));
        if (inputs_.themeIndex != 0) boardText += std::to_string(inputs_.themeIndex);
        if (UIScreenController::getTopPup() == "LimitedBoardPopup" &&
            LimitedBoardPopup::CurrentShowType() != LimitedBoardPopup::ShowType::LimitBoard) {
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
    switch (dress_.state) {
        case ButtonStates::buy: {
            if (purchase_.inProgress()) return;
            if (inputs_.themeIndex != 0) {
                StartPurchase({b, theme, false, ThemeCurrency(inputs_.themeUnlockType), inputs_.themePrice});
                return;
            }
            const Rovurirediz::Board& r = inputs_.record;
            switch (r.unlockType) {
                case UnlockType::level:
                    if (actions_.unlockBoardFree) actions_.unlockBoardFree(b);
                    if (actions_.selectBoard) actions_.selectBoard(b);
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
                    if (inputs_.collectedCount >= r.price2 || inputs_.collectType == CollectType::Collected) {
                        inputs_.collectType = CollectType::Inshop;
                        LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::CollectBuy);
                        popup("LimitedBoardPopup");
                    } else if (inputs_.collectType == CollectType::Inshop) {
                        popup("CollectPopup");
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
            if (inputs_.cannotBuyWithoutSim) return;
            const bool keys = dress_.currency == Currency::Key || dress_.currency == Currency::Treasure;
            auto& confirm = SecondConfirmManager::instance();
            confirm.clearProfile();
            confirm.confirmType = dress_.currency == Currency::Treasure ? SecondConfirmType::treasurekeys
                                  : keys                                ? SecondConfirmType::keys
                                                                        : SecondConfirmType::coins;
            // The purchase side opens the second-confirm popup from this profile when the balance is
            // short; a purchase settled at once shows none.
            confirm.setProfile("BoardScreen", std::string(r.name), static_cast<float>(r.price), "",
                               std::string(r.name));
            StartPurchase({b, -1, false, keys ? dress_.currency : Currency::Coin, r.price});
            return;
        }
        case ButtonStates::buyWithInapp:
            if (purchase_.inProgress()) return;
            StartPurchase({b, -1, true, Currency::None, inputs_.record.price});
            return;
        case ButtonStates::trial:
            if (actions_.tryBoard) actions_.tryBoard(b);
            if (!onClickSelectedButton().empty()) onClickSelectedButton().invoke();
            return;
        case ButtonStates::unselect:
            if (actions_.setThemeActive) actions_.setThemeActive(b, theme, false);
            return;
        case ButtonStates::select:
            if (inputs_.themeIndex != 0 && actions_.setThemeActive) actions_.setThemeActive(b, theme, true);
            if (actions_.selectBoard) actions_.selectBoard(b);
            return;
    }
}
