#pragma once
// The 2D overlay that follows one character of the character list: its event, gift, new, limited and
// discount bubbles and its selected and owned ribbons, with a head part and a feet part kept over the
// character's head and chest bones.
//
// The bubble rules are a pure function of what the profile, the catalogue, the device and the online
// switches say (DecideBubbles). The event subscription is a member, so showing the overlay again
// replaces it rather than adding another.
//
// Ownership: the sprites and parts are nodes of the overlay's layout; the followed bones belong to the
// list's character model, which must outlive the overlay's binding to them.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "meta/catalogue/Characters.h"

namespace eng {
class Camera;
class Node;
}  // namespace eng

class CharacterOverlayHelper : public eng::Script {
  public:
    using CharacterType = Characters::CharacterType;

    struct BubbleInputs {
        CharacterType character{};
        Characters::UnlockType unlockType = Characters::UnlockType::free;
        bool showBubble = true;
        bool collected = false;
        bool unlocked = false;
        bool facebookCharacterOn = false;
        int superMysteryboxCharacterRate = 1;
        bool inFixedRecyclableSuperMysteryBoxList = false;
        bool inSuperMysteryBoxList = false;
        int missionCompletedSum = 0;
        // The character's combination ability is hidden while its combination board is ridden by
        // another character.
        bool combinationBoardRiddenByOther = false;
        bool hasSim = false;
        // In the key-bought, in-app-bought, always-shown-by-keys or VIP-unlocked lists.
        bool inSimOnlyLists = false;
        std::optional<CharacterType> eventChar, event2Char;
        bool hasFreeThemeNotOwned = false;
        bool hasOnlineSettings = false;
        bool freshInstall = false;
        bool seen = false;
        bool hasNewTheme = false;
        bool isNewInThisUpdate = false;
        bool inDiscount = false;
    };
    struct Bubbles {
        bool suppressed = false;
        bool event = false, gift = false, isNew = false, discount = false, limited = false;
    };
    // The suppression rules first; else the table in order, each row reading the rows before.
    static Bubbles DecideBubbles(const BubbleInputs& in);
    // The event prize of the two sources after an event started: the first source's always, the
    // second's only while its character is locked.
    static bool EventStartedLightsBubble(const BubbleInputs& in);

    eng::Node* headTrack = nullptr;
    eng::Node* feetTrack = nullptr;
    float yOffset = 1;
    float xOffset = 1;
    eng::Node* newSprite = nullptr;
    eng::Node* newSpriteIcon = nullptr;
    eng::Node* limitedSprite = nullptr;
    eng::Node* limitedSpriteIcon = nullptr;
    eng::Node* limitedDisSprite = nullptr;  // the discount bubble
    eng::Node* ownedSprite = nullptr;
    eng::Node* selectedSprite = nullptr;
    eng::Node* giftSprite = nullptr;
    eng::Node* giftSpriteIcon = nullptr;
    eng::Node* eventSpriteBubble = nullptr;
    eng::Node* eventSpriteBubbleIcon = nullptr;

    void Init(int index, CharacterType type, eng::Node* transformToTrack, bool shouldRefreshBubles,
              int themeVersion);
    void enableOverlay(bool showBubble);
    void RefreshOverlay() { enableOverlay(true); }
    void UpdateSelected();
    void SelectedInMenu();
    void EnableEventRelatedElements();
    void DisableAllEventRelatedElements();
    int GetIndex() const { return _placementIndex; }
    CharacterType GetCharacterType() const { return _cachedType; }
    CharacterType getCharacterType() const { return _cachedType; }
    int GetCharacterThemeIndex() const { return _cachedThemeIndex; }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    BubbleInputs Inputs(bool showBubble) const;
    void ReadEventPrizes();
    void SetColours();

    CharacterType _cachedType{};
    int _cachedThemeIndex = 0;
    int _placementIndex = 0;
    // The screen controller's clipping cameras the list and the overlays are drawn through.
    eng::Ref<eng::Camera> _3DClipCam, _2DOverlayCam;
    bool _hasInited = false;
    eng::Ref<eng::Node> _cachedTransform;
    eng::Ref<eng::Node> _headTransform, _chestTransform;
    std::optional<CharacterType> _eventCharType, _event2CharType;
    // The started and finished events of the scheduled events and of the returning-character offer.
    eng::ScopedConnection _eventStarted, _eventFinished, _offerStarted, _offerFinished;
};
