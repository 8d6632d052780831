/*
 * Decides and applies the marks drawn over one board of the list, and moves the overlay's two
 * parts along with that board. Init binds a board, a tracked node and the button; after that
 * RefreshBubbles sets the bubbles on request, while update works out the ribbons each frame from
 * the profile and the kept event state. SetSpriteState and the event handlers, subscribed in
 * onEnable and dropped in onDisable, write that state. Placement is lazy: Init or a new distance
 * raises a dirty flag, and lateUpdate consumes it.
 */
#include "ui/wardrobe/HoverboardOverlayHelper.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/StickerManagers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/MysteryBox.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/wardrobe/OverlayParts.h"
#include "ui/wardrobe/RovurirediZelectButton.h"

namespace {
using BoardType = Rovurirediz::BoardType;

void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
bool contains(const std::vector<BoardType>& list, BoardType b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

}  // namespace

HoverboardOverlayHelper::Bubbles HoverboardOverlayHelper::DecideBubbles(const BubbleInputs& in) {
    Bubbles b;
    const bool eventIsThis =
        (in.eventType == kSpecialPowerBoardEvent || in.eventType == kExpiredLimitedBoardEvent) &&
        in.eventBoard == in.board;
    b.event = eventIsThis;
    const bool giftEnabled = (in.unlockType == Rovurirediz::UnlockType::free && !in.unlocked) ||
                             (in.unlocked && in.hasFreeThemeNotOwned);
    b.gift = !b.event && giftEnabled;
    b.isNew = !b.gift && !b.event && !in.hasOnlineTimeLimit && !in.freshInstall && !in.seen && !in.unlocked;
    // Time-limited boards cannot get the new bubble above, so an available one with no event or
    // gift shows limited, whether it was seen or not.
    b.limited = in.availableNow && in.hasOnlineTimeLimit && !b.event && !b.gift && !b.isNew &&
                in.eventBoard != in.board;
    // Replaces the event answer instead of adding to it: a listed board named by the event still
    // loses the bubble when facebookCharacterOn is false. Gift, new and limited were settled above
    // from the earlier value and are not worked out again.
    if (in.inFixedRecyclableMysteryBoxList) b.event = in.facebookCharacterOn && !in.unlocked;
    if (in.inFixedMysteryBoxList) b.event = false;
    // A board in discount shows no bubble at all.
    b.discount = false;
    // Has to come last, or a bubble set by the list rules above would survive a discount.
    if (in.discountSecondsLeft > 0) b.limited = b.event = b.gift = b.isNew = false;
    return b;
}

HoverboardOverlayHelper::Ribbons HoverboardOverlayHelper::DecideRibbons(const RibbonInputs& in) {
    Ribbons r;
    // At most one ribbon results. A locked board lent by a tried, running event gives trial while
    // it is the current board, and owned when another board is current, even though unlocked is
    // false.
    const bool lent =
        in.eventTried && in.eventBoardIsThis && !in.eventFinished && in.eventType == kSpecialPowerBoardEvent;
    r.trial = lent && in.isCurrentBoard;
    r.selected = in.isCurrentBoard && !r.trial;
    r.owned = !r.trial && !r.selected && (in.unlocked || lent);
    return r;
}

float HoverboardOverlayHelper::TopOverlayY(float distFromCenter) {
    return eng::mathf::smoothStep(110.0f, 100.0f, distFromCenter);
}

// Empty for another event type or an unnamed element, which lets callers compare the result with a
// board directly: an empty optional equals no board.
std::optional<BoardType> HoverboardOverlayHelper::EventBoard() const {
    const int type = static_cast<int>(TGEventsManagerController::ActiveEventType());
    if (type != kSpecialPowerBoardEvent && type != kExpiredLimitedBoardEvent) return std::nullopt;
    const std::string name = TGEventsManagerController::UnlockedElementNameForCurrentEvent();
    if (name.empty()) return std::nullopt;
    return EnumFromName<BoardType>(name);
}

// Gathers a fresh snapshot at each call, so a purchase or a new event counts the next time the
// bubbles are decided. Needs Init first: the record is the copy taken there, and the lookups are
// keyed by _cachedType.
HoverboardOverlayHelper::BubbleInputs HoverboardOverlayHelper::Inputs() const {
    PlayerInfo& player = PlayerInfo::Instance();
    BubbleInputs in;
    in.board = _cachedType;
    const Rovurirediz::Board& record = _cachedBoard;
    in.unlockType = record.unlockType;
    in.unlocked = RovurirediZtickerManager::isHoverboardUnlocked(_cachedType);
    in.hasFreeThemeNotOwned = BoardHasFreeThemes();
    in.hasOnlineTimeLimit = record.hasOnlineTimeLimit;
    in.freshInstall = player.Prompts().isFreshInstall();
    in.seen = RovurirediZtickerManager::hasHoverboardBeenSeen(_cachedType);
    in.availableNow = player.Availability().isBoardActive(_cachedType);
    in.eventType = static_cast<int>(TGEventsManagerController::ActiveEventType());
    in.eventBoard = EventBoard();
    in.inFixedRecyclableMysteryBoxList =
        contains(MysteryBox::fixedListMysteryBoxRecyclableRovurirediz(), _cachedType);
    in.inFixedMysteryBoxList = contains(MysteryBox::fixedListMysteryBoxRovurirediz(), _cachedType);
    in.facebookCharacterOn = OnlineSettings::instance().IsFacebookCharacterOn();
    in.discountSecondsLeft = Rovurirediz::HoverboardInDiscountLeft(_cachedType).TotalSeconds();
    return in;
}

void HoverboardOverlayHelper::Init(int index, BoardType type, eng::Node* transformToTrack,
                                   RovurirediZelectButton* button) {
    // A null button keeps the one bound before. If onEnable has already subscribed, the flag skips
    // it here; if the button arrives after onEnable, which does not subscribe without one, the
    // subscription is made now.
    if (button) {
        _activateItemButton = button;
        if (!_addedButtonListener) SubscribeButton();
    }
    _placementIndex = index;
    _cachedType = type;
    _cachedBoard = Rovurirediz::boardData.Get(type);
    if (UIScreenController* c = UIScreenController::Instance()) {
        _3DClipCam = c->Camera3DClip;
        _2DOverlayCam = c->CameraOverlay2dClipping;
    }
    _trackerTransform = transformToTrack;
    _hasInited = true;
    _cachedTransform = node();
    // Rebinding can leave the distance unchanged, so the flag is raised by hand to have lateUpdate
    // place the overlay over the new node.
    _dirtyDist = true;
    SetColours();
    RefreshBubbles(false);
    UpdateSelected();
}

void HoverboardOverlayHelper::SetColours() {
    OverlayParts::TintBubbles(eventSpriteBubble, eventSpriteBubbleIcon, giftSprite, giftSpriteIcon,
                              limitedSprite, limitedSpriteIcon);
}

void HoverboardOverlayHelper::SubscribeButton() {
    // One member: binding again or showing again replaces the listener instead of adding another.
    _buttonListener = RovurirediZelectButton::AddOnClickSelectedBtnListener([this] { SetSpriteState(); });
    _addedButtonListener = true;
}

bool HoverboardOverlayHelper::BoardHasFreeThemes() const {
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(_cachedType);
    if (!themes) return false;
    const auto& data = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    // A theme is identified by its place in the list, so i goes into GetThemeIdentifier for the
    // ownership test. One free theme not owned is enough to answer true.
    for (std::size_t i = 0; i < themes->size(); ++i) {
        const auto& t = (*themes)[i];
        if (t.unlockType == Rovurirediz::UnlockType::free &&
            !data.IsThemeOwned(_cachedType,
                               HoverboardThemes::GetThemeIdentifier(_cachedType, static_cast<int>(i))))
            return true;
    }
    return false;
}

bool HoverboardOverlayHelper::IsGiftSpriteBubbleEnabled() const {
    const BubbleInputs in = Inputs();
    return (in.unlockType == Rovurirediz::UnlockType::free && !in.unlocked) ||
           (in.unlocked && in.hasFreeThemeNotOwned);
}

bool HoverboardOverlayHelper::isEventSpriteBubbleEnabled() const {
    return EventBoard() == _cachedType;
}

// Sets each bubble on or off, so it also brings back what SelectedInMenu hid if the rules still
// call for it.
void HoverboardOverlayHelper::RefreshBubbles(bool) {
    const Bubbles b = DecideBubbles(Inputs());
    show(eventSpriteBubble, b.event);
    show(giftSprite, b.gift);
    show(newSprite, b.isNew);
    show(limitedSprite, b.limited);
    show(DiscountBubble, b.discount);
}

// Mixes kept and live facts: whether the event was tried, its board and its end come from the last
// SetSpriteState or event handler, while the event type, current board and ownership are read now.
void HoverboardOverlayHelper::UpdateSelected() {
    RibbonInputs in;
    in.eventTried = _hasEventBeenTried;
    in.eventBoardIsThis = _eventBoardType == _cachedType;
    in.isCurrentBoard = PlayerInfo::Instance().Boards().currentHoverboard() == _cachedType;
    in.eventFinished = _eventFinished;
    in.eventType = static_cast<int>(TGEventsManagerController::ActiveEventType());
    in.unlocked = PlayerInfo::Instance().Boards().isHoverboardUnlocked(_cachedType);
    const Ribbons r = DecideRibbons(in);
    show(trialSprite, r.trial);
    show(selectedSprite, r.selected);
    show(ownedSprite, r.owned);
}

void HoverboardOverlayHelper::SelectedInMenu() {
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    if (!RovurirediZtickerManager::hasHoverboardBeenSeen(_cachedType)) {
        show(newSprite, false);
        boards.MarkHoverboardAsSeen(_cachedType);
    }
    show(limitedSprite, false);
    show(giftSprite, false);
    show(eventSpriteBubble, false);
    show(DiscountBubble, false);
}

void HoverboardOverlayHelper::SetSpriteState() {
    _eventBoardType = EventBoard();
    _eventFinished = !_eventBoardType.has_value();
    const int type = static_cast<int>(TGEventsManagerController::ActiveEventType());
    // Leaving early keeps the old _hasEventBeenTried; it has no effect then, because the finished
    // flag set above already rules out the trial ribbon.
    if (type != kSpecialPowerBoardEvent && type != kExpiredLimitedBoardEvent) return;
    _hasEventBeenTried = TGEventsManagerController::instance().HasTheCurrentEventBeenTried();
    // Before Init the type is still the default board, which an event could name, hence the
    // _hasInited test. This only switches the bubble on, never off.
    if (_hasInited && !_hasEventBeenTried && _eventBoardType == _cachedType) show(eventSpriteBubble, true);
}

void HoverboardOverlayHelper::EnableEventRelatedElements() {
    _eventBoardType = EventBoard();
    show(eventSpriteBubble, isEventSpriteBubbleEnabled());
}

void HoverboardOverlayHelper::DisableAllEventRelatedElements() {
    // update calls UpdateSelected each frame; without this flag the trial ribbon hidden below
    // could come back on the next one.
    _eventFinished = true;
    show(eventSpriteBubble, false);
    show(trialSprite, false);
}

void HoverboardOverlayHelper::SetEventSpriteBubbleActive(bool active) {
    show(eventSpriteBubble, active);
}

void HoverboardOverlayHelper::currentDistFromCenter(float d) {
    if (d == _currentDistFromCenter) return;
    _currentDistFromCenter = d;
    _dirtyDist = true;
}

int HoverboardOverlayHelper::subscriptionCount() const {
    return static_cast<int>(_buttonListener.connected()) + static_cast<int>(_eventStarted.connected()) +
           static_cast<int>(_eventEnded.connected()) + static_cast<int>(_resumed.connected());
}

void HoverboardOverlayHelper::onEnable() {
    // The event may have started, ended or been tried while the overlay was off and not
    // subscribed, so the state is read again first.
    SetSpriteState();
    if (_activateItemButton) SubscribeButton();
    _eventStarted = TGEventsManagerController::OnTGEventStartedHandler().subscribeScoped(
        [this] { EnableEventRelatedElements(); });
    _eventEnded = TGEventsManagerController::OnTGEventFinishedHandler().subscribeScoped(
        [this] { DisableAllEventRelatedElements(); });
    _resumed = UIScreenController::OnApplicationResumed().subscribeScoped([this] { SetSpriteState(); });
}

void HoverboardOverlayHelper::onDisable() {
    if (_activateItemButton) {
        _buttonListener.reset();
        _addedButtonListener = false;
    }
    _eventStarted.reset();
    _eventEnded.reset();
    _resumed.reset();
}

void HoverboardOverlayHelper::update() {
    UpdateSelected();
    // Catches a board that is unlocked while its overlay is on screen, as the bubbles are not
    // decided again each frame.
    if (PlayerInfo::Instance().Boards().isHoverboardUnlocked(_cachedType)) {
        show(limitedSprite, false);
        show(DiscountBubble, false);
    }
}

void HoverboardOverlayHelper::lateUpdate() {
    if (!_hasInited || !_dirtyDist) return;
    // Cleared before the node is checked: if the tracked node is gone, nothing is retried until
    // the next distance change or Init.
    _dirtyDist = false;
    eng::Node* tracked = _trackerTransform.get();
    if (!tracked) return;
    const eng::Vec3 world = tracked->xform().position();
    if (topOverlay) {
        const eng::Vec3 l =
            OverlayParts::ToOverlaySpace(world, *topOverlay, _3DClipCam.get(), _2DOverlayCam.get());
        // Only x follows the board here; y comes from the distance and z stays the layout's own.
        const float z = topOverlay->xform().localPosition().z;
        topOverlay->xform().setLocalPosition({l.x, TopOverlayY(_currentDistFromCenter), z});
    }
    if (bottomOverlay) {
        const eng::Vec3 l =
            OverlayParts::ToOverlaySpace(world, *bottomOverlay, _3DClipCam.get(), _2DOverlayCam.get());
        const float z = bottomOverlay->xform().localPosition().z;
        bottomOverlay->xform().setLocalPosition({l.x, l.y, z});
    }
}

void HoverboardOverlayHelper::remapReferences(const eng::CloneMap& map) {
    // A cloned overlay must point at its own nodes, so a new part has to be listed here as well as
    // in registerType. The tracked node and cameras are absent because Init supplies them.
    for (eng::Node** n : {&topOverlay, &bottomOverlay, &newSprite, &newSpriteIcon, &limitedSprite,
                          &limitedSpriteIcon, &ownedSprite, &selectedSprite, &trialSprite, &giftSprite,
                          &giftSpriteIcon, &eventSpriteBubble, &eventSpriteBubbleIcon, &DiscountBubble})
        *n = map.map(*n);
}

#define OV_FIELD(f) ENG_FIELD(HoverboardOverlayHelper, f)
void HoverboardOverlayHelper::registerType() {
    eng::TypeRegistry::add<HoverboardOverlayHelper>(
        "HoverboardOverlayHelper",
        {OV_FIELD(topOverlay), OV_FIELD(bottomOverlay), OV_FIELD(newSprite), OV_FIELD(newSpriteIcon),
         OV_FIELD(limitedSprite), OV_FIELD(limitedSpriteIcon), OV_FIELD(ownedSprite),
         OV_FIELD(selectedSprite), OV_FIELD(trialSprite), OV_FIELD(giftSprite), OV_FIELD(giftSpriteIcon),
         OV_FIELD(eventSpriteBubble), OV_FIELD(eventSpriteBubbleIcon), OV_FIELD(DiscountBubble)});
}
#undef OV_FIELD
