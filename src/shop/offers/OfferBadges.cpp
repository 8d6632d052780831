/*
 * Decides when the character and board gift badges light up, and drives two small popups. Enabling
 * a badge runs SetupBreadCrumb, which joins the subclass's free-item test, its event type and the
 * name of the top screen into on_, then switches the sprites and the notification node to match.
 * The result is a snapshot: on_ changes only when SetupBreadCrumb runs again, not when an event
 * ends or a screen opens. The popups close themselves by node, and the advert also hands a board
 * type over through Globals.
 */
#include "shop/offers/OfferBadges.h"

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/catalogue/StickerManagers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace {
void Show(ui::Sprite* s, bool shown) {
    if (s) s->node().activate(shown);
}
}  // namespace

void GiftBreadBadge::SetupBreadCrumb() {
    const TGEventType running = TGEventsManagerController::instance().GetEnabledEventType();
    const bool eventRuns = running == EventType();
    on_ = (FreeItem() || eventRuns) && UIScreenController::GetTopScreenName() != OwnScreen();
    if (on_)
        setLabelsEnabled(eventRuns);
    else
        setLabelsDisabled();
}

// The sticker is tinted before the touch test, so a board badge with a sprite missing still gets
// the colour although its visibility stays as it was.
void GiftBreadBadge::setLabelsEnabled(bool eventRuns) {
    if (sticker) sticker->color = eng::Color(GlobalColors::GIFT_COLOR);
    if (isFrontpage) PlayerInfo::Instance().Prompts().BreadCrumbShownOnFrontPage();
    // Without the all-sprites demand a missing sprite is simply skipped by Show; with it, one
    // missing sprite leaves the other two untouched as well.
    const bool touch = !NeedsAllSprites() || (sticker && giftIcon && eventIcon);
    if (touch) {
        Show(sticker, true);
        Show(eventIcon, eventRuns);
        Show(giftIcon, !eventRuns);
    }
    // The notification node is the badge's opposite: hidden while the badge is on, shown while it
    // is off.
    if (notification) notification->activate(false);
}

void GiftBreadBadge::setLabelsDisabled() {
    // The badge's sprites are touched only when all three are set; the notification either way.
    if (sticker && giftIcon && eventIcon) {
        Show(sticker, false);
        Show(giftIcon, false);
        Show(eventIcon, false);
    }
    if (notification) notification->activate(true);
}

void GiftBreadBadge::remapReferences(const eng::CloneMap& map) {
    sticker = map.map(sticker);
    giftIcon = map.map(giftIcon);
    eventIcon = map.map(eventIcon);
    notification = map.map(notification);
}

bool GiftBreadCharacters::FreeItem() const {
    return CharacterStickerManager::shouldShowCharacterThemesStickerFLow() &&
           CharacterStickerManager::isAnyCharacterWithFreeTheme();
}

bool GiftBreadRovurirediz::FreeItem() const {
    return RovurirediZtickerManager::ShouldShowRovurirediZtickerFlow() &&
           RovurirediZtickerManager::IsAnyBoardOrAbilityFree();
}

// The members belong to the base class while the registry takes pointers to members of T, so the
// cast converts them to the derived class. The registered name is the member's own name, so
// renaming a member renames its field too.
#define GIFT_BREAD_FIELD(T, f) \
    ::eng::field<T>(#f, static_cast<decltype(GiftBreadBadge::f) T::*>(&GiftBreadBadge::f))
#define GIFT_BREAD_FIELDS(T)                                                                     \
    GIFT_BREAD_FIELD(T, sticker), GIFT_BREAD_FIELD(T, giftIcon), GIFT_BREAD_FIELD(T, eventIcon), \
        GIFT_BREAD_FIELD(T, notification), GIFT_BREAD_FIELD(T, isFrontpage)

void GiftBreadCharacters::registerType() {
    eng::TypeRegistry::add<GiftBreadCharacters>("GiftBreadCharacters",
                                                {GIFT_BREAD_FIELDS(GiftBreadCharacters)});
}

void GiftBreadRovurirediz::registerType() {
    eng::TypeRegistry::add<GiftBreadRovurirediz>("GiftBreadRovurirediz",
                                                 {GIFT_BREAD_FIELDS(GiftBreadRovurirediz)});
}

void TeleboardAdPopup::OnClick() {
    // Set before the push, so the board type is already in place when BoardScreen opens.
    Globals::AC_BOARD_TYPE = static_cast<int32_t>(Rovurirediz::BoardType::teleboard);
    UIScreenController::ClosePopup(&node());
    UIScreenController::PushScreen("BoardScreen");
}

void TeleboardAdPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void TeleboardAdPopup::registerType() {
    eng::TypeRegistry::add<TeleboardAdPopup>("TeleboardAdPopup", {UISCREEN_FIELDS(TeleboardAdPopup)});
}

void LDTVPopup::Show() {
    CharacterPopup::Show();
    SetCharacter(Characters::CharacterType::lucy, eng::Vec2{25, -3}, true);
}

void LDTVPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void LDTVPopup::registerType() {
    eng::TypeRegistry::add<LDTVPopup>("LDTVPopup", {CHARACTER_POPUP_FIELDS(LDTVPopup)});
}
