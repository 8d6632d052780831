/*
 * Decides which bubbles and ribbons one character's card shows, and keeps two overlay parts
 * aligned with the shown model's head and chest bones. Inputs gathers profile, settings and
 * catalogue state into a plain struct, DecideBubbles turns it into flags, and enableOverlay
 * applies the flags to the sprites. onEnable reads the event characters and subscribes to event
 * changes, while Init binds the card to its character and model; lateUpdate does nothing until
 * Init has run. Each frame update refreshes the ribbons and hides the bubbles meant for locked
 * characters.
 */
#include "ui/wardrobe/CharacterOverlayHelper.h"

#include <algorithm>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/scene/TransformUtility.h"
#include "meta/catalogue/CombineManager.h"
#include "meta/catalogue/StickerManagers.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/MysteryBox.h"
#include "run/character/Character.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/wardrobe/OverlayParts.h"

namespace {
using CharacterType = Characters::CharacterType;
using U = Characters::UnlockType;

void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
bool contains(const std::vector<CharacterType>& list, CharacterType c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// The two event kinds whose prize is a character; ReadEventPrizes asks for a character prize under
// these alone.
bool PrizeEvent(TGEventType type) {
    return type == TGEventType::ExpiredLimitedCharacter || type == TGEventType::CharacterDay;
}

}  // namespace

CharacterOverlayHelper::Bubbles CharacterOverlayHelper::DecideBubbles(const BubbleInputs& in) {
    Bubbles b;
    const bool notCollected = in.facebookCharacterOn && !in.collected;
    // Being uncollected counts only while the Facebook-character switch is on. Membership of the
    // fixed recyclable list then suppresses by itself, the wider box list only with a rate above
    // 1. The mission rule starts at 30: a sum of 29 keeps the bubbles, 30 removes them. The
    // unlock-type, combination-board and SIM rules apply whatever the switch says.
    b.suppressed = (notCollected && (in.inFixedRecyclableSuperMysteryBoxList ||
                                     (in.inSuperMysteryBoxList && in.superMysteryboxCharacterRate > 1))) ||
                   in.unlockType == U::lucky || in.unlockType == U::firstcharge ||
                   in.unlockType == U::sevendaystologin ||
                   (notCollected && in.unlockType == U::missionlevel && in.missionCompletedSum >= 30) ||
                   in.combinationBoardRiddenByOther || (in.hasSim && in.inSimOnlyLists);
    // All five bubble flags are still false here, so enableOverlay hides every bubble of a
    // suppressed character.
    if (b.suppressed) return b;
    // An empty optional compares unequal to any character, so without an event this stays false.
    b.event = in.eventChar == in.character || in.event2Char == in.character;
    b.gift = in.showBubble && in.hasFreeThemeNotOwned && !b.event;
    // Only beside the gift bubble: a new outfit comes as a free one.
    b.isNew = in.showBubble && !in.hasOnlineSettings && !in.freshInstall && b.gift && !in.seen &&
              (in.hasNewTheme || in.isNewInThisUpdate);
    // Discount outranks limited: a locked character with online settings that is in discount and
    // is no event prize gets discount = true and limited = false. An event prize gets neither.
    b.discount = in.inDiscount && !b.event && !in.unlocked;
    b.limited = !b.discount && in.hasOnlineSettings && !b.event && !in.unlocked;
    return b;
}

// Unlike DecideBubbles, this ignores the suppression rules and looks at the event characters
// alone.
bool CharacterOverlayHelper::EventStartedLightsBubble(const BubbleInputs& in) {
    return in.eventChar == in.character || (in.event2Char == in.character && !in.unlocked);
}

// Both characters are cleared before they are read, so the prize of an event that has ended does
// not stay behind when the new event is of another kind or yields no character.
void CharacterOverlayHelper::ReadEventPrizes() {
    bool found = false;
    _eventCharType.reset();
    if (PrizeEvent(TGEventsManagerController::ActiveEventType())) {
        const CharacterType c = TGEventsManagerController::GetEventElementType<CharacterType>(found);
        if (found) _eventCharType = c;
    }
    _event2CharType.reset();
    if (PrizeEvent(CharactersAdManager::ActiveEventType())) {
        const CharacterType c = CharactersAdManager::GetEventElementType<Characters::CharacterType>(found);
        if (found) _event2CharType = c;
    }
}

void CharacterOverlayHelper::SetColours() {
    OverlayParts::TintBubbles(eventSpriteBubble, eventSpriteBubbleIcon, giftSprite, giftSpriteIcon,
                              limitedSprite, limitedSpriteIcon);
}

// Everything is read afresh on each call except the two event characters, which are those
// ReadEventPrizes stored last.
CharacterOverlayHelper::BubbleInputs CharacterOverlayHelper::Inputs(bool showBubble) const {
    PlayerInfo& player = PlayerInfo::Instance();
    const OnlineSettings& settings = OnlineSettings::instance();
    BubbleInputs in;
    in.character = _cachedType;
    in.showBubble = showBubble;
    const auto record = Characters::characterData.TryGet(_cachedType);
    // A character without a record keeps the struct's defaults: unlock type free, no online
    // settings, not new in this update.
    if (record) {
        in.unlockType = record->unlockType;
        in.hasOnlineSettings = record->hasOnlineSettings;
        in.isNewInThisUpdate = record->isNewInThisUpdate;
    }
    in.collected = player.Collection().IsCollectionComplete(_cachedType);
    in.unlocked = CharacterStickerManager::isCharacterUnlocked(_cachedType);
    in.facebookCharacterOn = settings.IsFacebookCharacterOn();
    in.superMysteryboxCharacterRate = settings.SuperMysteryboxCharacterRate();
    in.inFixedRecyclableSuperMysteryBoxList =
        contains(MysteryBox::fixedListSuperMysteryBoxRecyclableCharacters(), _cachedType);
    in.inSuperMysteryBoxList = contains(MysteryBox::listSuperMysteryBoxCharacters(), _cachedType);
    in.missionCompletedSum = player.Missions().missionCompletedSum();
    CombineManager& combine = CombineManager::instance();
    in.combinationBoardRiddenByOther =
        combine.IsCharacterHasAbility(_cachedType) != SpecialAbility::none &&
        player.Collection().currentCharacter() != _cachedType &&
        player.Boards().currentHoverboard() == combine.getHoverboard(_cachedType);
    in.hasSim = Globals::hasSIM;
    // Reuses inSuperMysteryBoxList, so that field has to be filled before this expression.
    in.inSimOnlyLists =
        contains(Characters::CharactersBuyBuyByKey, _cachedType) ||
        contains(Characters::CharactersBuyInApp, _cachedType) ||
        contains(Characters::listCharactersAlwaysShownByKeys(), _cachedType) || in.inSuperMysteryBoxList ||
        contains(VIPManager::Instance().NewDiamond().RewardData.ListUnlockCharacters, _cachedType);
    in.eventChar = _eventCharType;
    in.event2Char = _event2CharType;
    in.hasFreeThemeNotOwned = CharacterStickerManager::hasCharacterFreeTheme(_cachedType);
    in.freshInstall = player.Prompts().isFreshInstall();
    in.seen = CharacterStickerManager::hasCharacterBeenSeen(_cachedType);
    in.hasNewTheme = CharacterStickerManager::hasCharacterNewTheme(_cachedType);
    in.inDiscount = Characters::IsCharacterInDiscount(_cachedType);
    return in;
}

// Binds the overlay to a list place, a character and a model. The type must be stored before
// enableOverlay and UpdateSelected run, because both read _cachedType. The sprite links must
// already be set, or enableOverlay returns without deciding anything.
void CharacterOverlayHelper::Init(int index, CharacterType type, eng::Node* transformToTrack,
                                  bool shouldRefreshBubles, int themeVersion) {
    _placementIndex = index;
    _cachedType = type;
    _cachedThemeIndex = themeVersion;
    if (UIScreenController* c = UIScreenController::Instance()) {
        _3DClipCam = c->Camera3DClip;
        _2DOverlayCam = c->CameraOverlay2dClipping;
    }
    _hasInited = true;
    _cachedTransform = node();
    // The shown model's bones carry the names of the run character's: looked up by those names, none
    // when the shown model lacks them (the overlay then stays where it is).
    _headTransform = nullptr;
    _chestTransform = nullptr;
    const CharacterModel* runModel = nullptr;
    if (Character* runner = Character::Instance()) runModel = runner->node().findInTree<CharacterModel>(true);
    if (transformToTrack && runModel) {
        using Tovrik::Common::TransformUtility;
        if (const eng::Node* head = runModel->HeadJoint())
            _headTransform = TransformUtility::FindChild(*transformToTrack, head->name());
        if (const eng::Node* hip = runModel->Hip())
            _chestTransform = TransformUtility::FindChild(*transformToTrack, hip->name());
    }
    enableOverlay(shouldRefreshBubles);
    SetColours();
    UpdateSelected();
}

void CharacterOverlayHelper::enableOverlay(bool showBubble) {
    // All or nothing: if one of the five bubbles is missing from the layout, none of them is
    // switched.
    if (!eventSpriteBubble || !giftSprite || !newSprite || !limitedSprite || !limitedDisSprite) return;
    const Bubbles b = DecideBubbles(Inputs(showBubble));
    show(eventSpriteBubble, b.event);
    show(giftSprite, b.gift);
    show(newSprite, b.isNew);
    show(limitedDisSprite, b.discount);
    show(limitedSprite, b.limited);
}

// The ribbons exclude each other: the character in use shows selected, another unlocked one shows
// owned, and a locked one shows neither.
void CharacterOverlayHelper::UpdateSelected() {
    const bool selected = PlayerInfo::Instance().Collection().currentCharacter() == _cachedType;
    show(selectedSprite, selected);
    show(ownedSprite, !selected && CharacterStickerManager::isCharacterUnlocked(_cachedType));
}

// Called when the character becomes the centred one: it is marked as seen, so the new bubble does
// not return at the next enableOverlay, and its five bubbles are hidden while it is in focus.
void CharacterOverlayHelper::SelectedInMenu() {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    if (!CharacterStickerManager::hasCharacterBeenSeen(_cachedType))
        collection.MarkCharacterAsSeen(_cachedType);
    for (eng::Node* n : {giftSprite, limitedSprite, newSprite, eventSpriteBubble, limitedDisSprite})
        show(n, false);
}

// The prizes are read again first, since the stored ones date from the last enabling or event
// start.
void CharacterOverlayHelper::EnableEventRelatedElements() {
    ReadEventPrizes();
    // An event starting never takes a bubble away.
    if (EventStartedLightsBubble(Inputs(true))) show(eventSpriteBubble, true);
}

void CharacterOverlayHelper::DisableAllEventRelatedElements() {
    show(eventSpriteBubble, false);
}

// Prizes are read at once because an event may already be running, in which case no start notice
// would arrive. The handlers capture this, so onDisable has to drop the connections.
void CharacterOverlayHelper::onEnable() {
    ReadEventPrizes();
    _eventStarted = TGEventsManagerController::OnTGEventStartedHandler().subscribeScoped(
        [this] { EnableEventRelatedElements(); });
    _eventFinished = TGEventsManagerController::OnTGEventFinishedHandler().subscribeScoped(
        [this] { DisableAllEventRelatedElements(); });
    _offerStarted = CharactersAdManager::AddOnEventStartedHandler([this] { EnableEventRelatedElements(); });
    _offerFinished =
        CharactersAdManager::AddOnEventFinishedHandler([this] { DisableAllEventRelatedElements(); });
}

void CharacterOverlayHelper::onDisable() {
    _eventStarted.reset();
    _eventFinished.reset();
    _offerStarted.reset();
    _offerFinished.reset();
}

void CharacterOverlayHelper::update() {
    UpdateSelected();
    // Covers an unlock that happens while the overlay is visible. Gift and event bubbles are left
    // alone, as both can apply to an unlocked character.
    if (CharacterStickerManager::isCharacterUnlocked(_cachedType)) {
        show(limitedSprite, false);
        show(newSprite, false);
        show(limitedDisSprite, false);
    }
}

void CharacterOverlayHelper::lateUpdate() {
    if (!_hasInited) return;
    eng::Node* chest = _chestTransform.get();
    eng::Node* head = _headTransform.get();
    // Both bones are required even though each part mainly follows one of them; with either gone,
    // neither part moves.
    if (!chest || !head) return;
    const eng::Vec3 c = chest->xform().position();
    const eng::Vec3 h = head->xform().position();
    if (headTrack) {
        // The head part takes its horizontal place from the chest and its height from the head, so
        // sideways head movement does not shake it. yOffset multiplies the world height: 1 leaves
        // it as it is.
        const eng::Vec3 l = OverlayParts::ToOverlaySpace({c.x, yOffset * h.y, c.z}, node(), _3DClipCam.get(),
                                                         _2DOverlayCam.get());
        headTrack->xform().setLocalPosition({l.x, l.y, node().xform().localPosition().z});
    }
    if (feetTrack) {
        const eng::Vec3 l = OverlayParts::ToOverlaySpace({xOffset * c.x, c.y, c.z}, node(), _3DClipCam.get(),
                                                         _2DOverlayCam.get());
        const eng::Vec3 own = node().xform().localPosition();
        // Only x follows the chest, shifted by 20; the height is fixed at 100 above the overlay's
        // own local position.
        feetTrack->xform().setLocalPosition({l.x + 20, own.y + 100, own.z});
    }
}

// After a clone the copied pointers still name the source's nodes; each is replaced by its
// counterpart. A new node field must be added both here and in registerType.
void CharacterOverlayHelper::remapReferences(const eng::CloneMap& map) {
    for (eng::Node** n : {&headTrack, &feetTrack, &newSprite, &newSpriteIcon, &limitedSprite,
                          &limitedSpriteIcon, &limitedDisSprite, &ownedSprite, &selectedSprite, &giftSprite,
                          &giftSpriteIcon, &eventSpriteBubble, &eventSpriteBubbleIcon})
        *n = map.map(*n);
}

#define OV_FIELD(f) ENG_FIELD(CharacterOverlayHelper, f)
void CharacterOverlayHelper::registerType() {
    eng::TypeRegistry::add<CharacterOverlayHelper>(
        "CharacterOverlayHelper",
        {OV_FIELD(headTrack), OV_FIELD(feetTrack), OV_FIELD(yOffset), OV_FIELD(xOffset), OV_FIELD(newSprite),
         OV_FIELD(newSpriteIcon), OV_FIELD(limitedSprite), OV_FIELD(limitedSpriteIcon),
         OV_FIELD(limitedDisSprite), OV_FIELD(ownedSprite), OV_FIELD(selectedSprite), OV_FIELD(giftSprite),
         OV_FIELD(giftSpriteIcon), OV_FIELD(eventSpriteBubble), OV_FIELD(eventSpriteBubbleIcon)});
}
#undef OV_FIELD
