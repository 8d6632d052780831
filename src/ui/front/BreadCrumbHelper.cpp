/*
 * Decides which badge a menu button wears and switches the badge's parts to match.
 * EvaluateBreadCrumbState picks one state from the button's location, the top screen, the running
 * events and the waiting awards, and leaves it in _currentState; SetupBreadCrumb then lights the
 * parts for that state or turns them off. An event that starts runs the full evaluation again,
 * while an event that ends, or the application resuming, can only take the badge down. The
 * subscriptions last from onEnable to onDisable, and update turns the sticker while an award
 * waits.
 */
#include "ui/front/BreadCrumbHelper.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/catalogue/StickerManagers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/AwardsManager.h"
#include "online/leaderboards/Tournament.h"
#include "shop/offers/CharactersAdManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace {
using St = BreadCrumbHelper::BreadCrumbStates;
using Loc = BreadCrumbHelper::BreadCrumbLocations;
// Scaled by the frame time in update, so a full turn takes six seconds at any frame rate.
constexpr float kAwardSpinDegreesPerSecond = 60.0f;
// The gift sticker's and the collectible-award sticker's tints.
constexpr eng::Color32 GIFT_COLOR = GlobalColors::GIFT_COLOR;
constexpr eng::Color32 AWARDS_COLLECTIBLE_STICKER_COLOR = GlobalColors::AWARDS_COLLECTIBLE_STICKER_COLOR;

// A null widget is nothing to do, so a layout may leave out any part of the badge.
void enable(ui::Widget* w, bool on) {
    if (w) w->node().activate(on);
}
bool on(const ui::Widget* w) {
    return w && w->node().isActiveSelf();
}
}  // namespace

void BreadCrumbHelper::onEnable() {
    // resumed_ is a plain handle that nothing releases by itself; dropping the old one first keeps
    // a repeated enable from leaving two resume handlers.
    UIScreenController::OnApplicationResumed().unsubscribe(resumed_);
    resumed_ = UIScreenController::OnApplicationResumed().subscribe([this] { DisableEventBreadcrumb(); });
    eventStarted_ = TGEventsManagerController::OnTGEventStartedHandler().subscribeScoped(
        [this] { SetupBreadCrumbState(); });
    // The end of an event blanks the parts directly. _currentState is not touched and keeps its
    // value until the next evaluation.
    eventFinished_ = TGEventsManagerController::OnTGEventFinishedHandler().subscribeScoped(
        [this] { setLabelsDisabled(); });
    SetupBreadCrumbState();
    if (goToprunAward) goToprunAward->activate(Tournament::Instance().HasReward());
}

// Also called from onDestroy and the destructor, so it has to bear running several times: the
// handle goes back to 0 and the scoped connections are reset.
void BreadCrumbHelper::onDisable() {
    UIScreenController::OnApplicationResumed().unsubscribe(resumed_);
    resumed_ = 0;
    eventStarted_.reset();
    eventFinished_.reset();
}

bool BreadCrumbHelper::ShouldShowBoardsGiftSticker() {
    return RovurirediZtickerManager::ShouldShowRovurirediZtickerFlow() &&
           RovurirediZtickerManager::IsAnyBoardOrAbilityFree();
}

bool BreadCrumbHelper::ShouldShowCharactersGiftSticker() {
    return CharacterStickerManager::shouldShowCharacterThemesStickerFLow() &&
           CharacterStickerManager::isAnyCharacterWithFreeTheme();
}

void BreadCrumbHelper::SetupBreadCrumbState2() {
    EvaluateBreadCrumbState(false);
}

void BreadCrumbHelper::SetupBreadCrumbState() {
    EvaluateBreadCrumbState(true);
}

// The first match in a location's chain wins, so the order of the tests is the priority. On
// meButton, two collectible awards and a free board together give collectAward. A location where
// nothing matches keeps inactive, which hides the badge.
void BreadCrumbHelper::EvaluateBreadCrumbState(bool withEvents) {
    _hideSaleSticker = false;
    _currentState = St::inactive;
    const std::string top = UIScreenController::GetTopScreenName();
    const TGEventType A = CharactersAdManager::ActiveEventType();
    // Without the server-scheduled events the limited offer stands in their place.
    const TGEventType E = withEvents ? TGEventsManagerController::ActiveEventType() : A;
    const std::size_t awards = AwardsManager::Instance().GetAwardsForState(AwardState::Collectible).size();
    // Without events the right side is not asked and tried stays false, so it cannot silence the
    // board button below.
    const bool tried = withEvents && TGEventsManagerController::instance().HasTheCurrentEventBeenTried();
    const bool giftBoard = ShouldShowBoardsGiftSticker();
    const bool giftChar = ShouldShowCharactersGiftSticker();
    auto set = [this](St s) { _currentState = s; };
    switch (location()) {
        case Loc::meButton:
            if (awards >= 1)
                set(St::collectAward);
            else if (withEvents && E == TGEventType::SpecialPowerBoard)
                set(St::boardEventActive);
            else if (E == TGEventType::ExpiredLimitedCharacter || A == TGEventType::ExpiredLimitedCharacter)
                set(St::expiredLimitedCharacter);
            else if (E == TGEventType::CharacterDay)
                set(St::characterDay);
            else if (E == TGEventType::ExpiredLimitedBoard)
                set(St::expiredLimitedBoard);
            else if (giftBoard)
                set(St::giftBoard);
            else if (giftChar)
                set(St::giftCharacter);
            break;
        case Loc::rovuriredizButton:
            // An event already tried silences this button altogether, the free-board sticker
            // included.
            if (top == "BoardScreen" || tried) break;
            if (withEvents && E == TGEventType::SpecialPowerBoard)
                set(St::boardEventActive);
            else if (E == TGEventType::ExpiredLimitedBoard)
                set(St::expiredLimitedBoard);
            else if (giftBoard)
                set(St::giftBoard);
            break;
        case Loc::charactersButton:
            if (top == "CharacterScreen") break;
            if (E == TGEventType::ExpiredLimitedCharacter || A == TGEventType::ExpiredLimitedCharacter)
                set(St::expiredLimitedCharacter);
            else if (E == TGEventType::CharacterDay)
                set(St::characterDay);
            else if (giftChar)
                set(St::giftCharacter);
            break;
        case Loc::awardsButton:
            if (top != "AwardsScreen" && awards >= 1) set(St::collectAward);
            break;
        case Loc::shopButton:
        case Loc::upgradesFooter:
            // The shop button and the footer go quiet while the shop is on top; the two locations
            // below enter after this test and show the jackpot there as well.
            if (top == "UpgradesUI_shop") break;
            [[fallthrough]];
        case Loc::upgradesScroll:
        case Loc::mysteryBoxPrizeList:
            // withEvents is tested too because E otherwise carries the limited offer's type, not a
            // server event's.
            if (withEvents && E == TGEventType::BiggerJackpot) {
                set(St::biggerJackpot);
                _hideSaleSticker = true;
            }
            break;
        case Loc::earnCoinsFooterButton:
            if (top != "EarnCoinsScreen") set(St::earnKeys);
            break;
        case Loc::earnCoinsVideoButton:
            set(St::earnKeys);
            break;
    }
    SetupBreadCrumb();
}

void BreadCrumbHelper::SetupBreadCrumb() {
    if (_currentState != St::inactive)
        setLabelsEnabled();
    else
        setLabelsDisabled();
}

// Each icon and label is switched on or off explicitly, so a change from one state to another
// leaves nothing behind: earnKeys shows both labels and no icon, boardEventActive the event icon
// alone.
void BreadCrumbHelper::setLabelsEnabled() {
    const St s = _currentState;
    enable(sticker, true);
    enable(stickerShadow, true);
    // Set afresh each time, since a previous pass may have left the key or award tint.
    if (sticker) sticker->color = GIFT_COLOR;
    // The notification mark and the badge take turns; setLabelsDisabled brings the mark back.
    if (notification) notification->activate(false);
    enable(awardIcon, s == St::collectAward);
    enable(eventIcon, s == St::boardEventActive || s == St::expiredLimitedCharacter ||
                          s == St::expiredLimitedBoard || s == St::biggerJackpot || s == St::characterDay);
    enable(giftIcon, s == St::giftCharacter || s == St::giftBoard);
    const bool keys = s == St::earnKeys;
    enable(topLabel, keys);
    enable(bottomLabel, keys);
    if (keys) {
        if (sticker) sticker->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
        for (ui::Label* l : {topLabel, bottomLabel})
            if (l) l->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
        if (topLabel) topLabel->text = Strings::Get("BREADCRUMB_EARN_KEYS_LINE1");
        if (bottomLabel) bottomLabel->text = Strings::Get("BREADCRUMB_EARN_KEYS_LINE2");
    } else if (!on(eventIcon) && on(awardIcon)) {
        // Asks the icons and not the state, so a layout without an award icon keeps the gift tint.
        if (sticker) sticker->color = AWARDS_COLLECTIBLE_STICKER_COLOR;
    }
    if (location() == Loc::meButton) PlayerInfo::Instance().Prompts().BreadCrumbShownOnFrontPage();
}

void BreadCrumbHelper::setLabelsDisabled() {
    // Each part that exists goes: a badge missing one of them used to stay up whole.
    enable(sticker, false);
    enable(topLabel, false);
    enable(bottomLabel, false);
    enable(eventIcon, false);
    enable(awardIcon, false);
    enable(stickerShadow, false);
    if (notification) notification->activate(true);
    if (discount && _hideSaleSticker) discount->activate(false);
    enable(giftIcon, false);
}

// An event can run out while the application is in the background. The badge goes only if neither
// source reports an event and the state is one of those tested below; award, gift and key badges
// stay.
void BreadCrumbHelper::DisableEventBreadcrumb() {
    if (!node().isActiveInTree()) return;
    if (TGEventsManagerController::ActiveEventType() != TGEventType::None) return;
    if (CharactersAdManager::ActiveEventType() != TGEventType::None) return;
    const St s = _currentState;
    if (s == St::boardEventActive || s == St::expiredLimitedCharacter || s == St::biggerJackpot)
        setLabelsDisabled();
}

void BreadCrumbHelper::update() {
    if (_currentState != St::collectAward || !sticker || !stickerShadow) return;
    // A frame of 0.02 seconds turns by 1.2 degrees. Sticker and shadow take the same step and so
    // stay aligned.
    const eng::Quat turn = eng::Quat::euler(0, 0, kAwardSpinDegreesPerSecond * eng::Time::delta());
    for (ui::Sprite* s : {sticker, stickerShadow})
        s->node().xform().setLocalRotation(s->node().xform().localRotation() * turn);
}

// Lists the fields a layout can set. _currentLocation is a plain int that location() casts to the
// enum, so the enum's numbers must keep their meaning.
void BreadCrumbHelper::registerType() {
    eng::TypeRegistry::add<BreadCrumbHelper>(
        "BreadCrumbHelper",
        {ENG_FIELD(BreadCrumbHelper, sticker), ENG_FIELD(BreadCrumbHelper, stickerShadow),
         ENG_FIELD(BreadCrumbHelper, topLabel), ENG_FIELD(BreadCrumbHelper, bottomLabel),
         ENG_FIELD(BreadCrumbHelper, eventIcon), ENG_FIELD(BreadCrumbHelper, awardIcon),
         ENG_FIELD(BreadCrumbHelper, giftIcon), ENG_FIELD(BreadCrumbHelper, notification),
         ENG_FIELD(BreadCrumbHelper, discount), ENG_FIELD(BreadCrumbHelper, goToprunAward),
         ENG_FIELD(BreadCrumbHelper, _currentLocation)});
}
