#pragma once
// The 2D overlay that follows one board of the board list: its event, gift, new and limited bubbles
// and its selected, owned and trial ribbons, with a top part that rises as the board nears the
// list's centre.
//
// The bubble and ribbon rules are pure functions of what the profile, the catalogue and the running
// event say (Decide*), so the list and the tests see one answer. Subscriptions are members: showing
// the overlay again, or binding it again with Init, replaces them rather than adding a second copy.
//
// Ownership: the sprites and parts are nodes of the overlay's layout; the tracked transform and the
// action button belong to the screen, which must outlive the overlay's binding to them.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Rovurirediz.h"

namespace eng {
class Camera;
class Node;
}  // namespace eng
class RovurirediZelectButton;

class HoverboardOverlayHelper : public eng::Script {
  public:
    using BoardType = Rovurirediz::BoardType;
    static constexpr int kSpecialPowerBoardEvent = 1;
    static constexpr int kExpiredLimitedBoardEvent = 7;

    struct BubbleInputs {
        BoardType board = BoardType::normal;
        Rovurirediz::UnlockType unlockType = Rovurirediz::UnlockType::alwaysUnlocked;
        bool unlocked = false;
        bool hasFreeThemeNotOwned = false;
        bool hasOnlineTimeLimit = false;
        bool freshInstall = false;
        bool seen = false;
        bool availableNow = true;
        // The running event's type (0 none) and the board it names.
        int eventType = 0;
        std::optional<BoardType> eventBoard;
        bool inFixedRecyclableMysteryBoxList = false;
        bool inFixedMysteryBoxList = false;
        bool facebookCharacterOn = false;
        double discountSecondsLeft = 0;
    };
    struct Bubbles {
        bool event = false, gift = false, isNew = false, limited = false, discount = false;
    };
    // Applied in order; each rule reads what the earlier ones left.
    static Bubbles DecideBubbles(const BubbleInputs& in);

    struct RibbonInputs {
        bool eventTried = false;
        bool eventBoardIsThis = false;
        bool isCurrentBoard = false;
        bool eventFinished = false;
        int eventType = 0;
        bool unlocked = false;
    };
    struct Ribbons {
        bool trial = false, selected = false, owned = false;
    };
    static Ribbons DecideRibbons(const RibbonInputs& in);

    // The top part's height: 110 at the centre, easing to 100 at distance 1 (clamped to 0..1).
    static float TopOverlayY(float distFromCenter);

    // Scene parts.
    eng::Node* topOverlay = nullptr;
    eng::Node* bottomOverlay = nullptr;
    eng::Node* newSprite = nullptr;
    eng::Node* newSpriteIcon = nullptr;
    eng::Node* limitedSprite = nullptr;
    eng::Node* limitedSpriteIcon = nullptr;
    eng::Node* ownedSprite = nullptr;
    eng::Node* selectedSprite = nullptr;
    eng::Node* trialSprite = nullptr;
    eng::Node* giftSprite = nullptr;
    eng::Node* giftSpriteIcon = nullptr;
    eng::Node* eventSpriteBubble = nullptr;
    eng::Node* eventSpriteBubbleIcon = nullptr;
    eng::Node* DiscountBubble = nullptr;

    void Init(int index, BoardType type, eng::Node* transformToTrack, RovurirediZelectButton* button);
    void RefreshBubbles(bool initialSetup = false);
    void UpdateSelected();
    void SelectedInMenu();
    void SetSpriteState();
    void EnableEventRelatedElements();
    void DisableAllEventRelatedElements();
    void SetEventSpriteBubbleActive(bool active);
    bool IsGiftSpriteBubbleEnabled() const;
    bool isEventSpriteBubbleEnabled() const;
    bool BoardHasFreeThemes() const;
    void currentDistFromCenter(float d);
    int GetIndex() const { return _placementIndex; }
    BoardType GetBoardType() const { return _cachedType; }
    // The subscriptions the overlay holds now (tests: they must not grow with visits).
    int subscriptionCount() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    BubbleInputs Inputs() const;
    std::optional<BoardType> EventBoard() const;
    void SubscribeButton();
    void SetColours();

    BoardType _cachedType = BoardType::normal;
    Rovurirediz::Board _cachedBoard;
    int _placementIndex = 0;
    eng::Ref<eng::Node> _trackerTransform;
    eng::Ref<eng::Camera> _3DClipCam, _2DOverlayCam;
    bool _hasInited = false;
    eng::Ref<eng::Node> _cachedTransform;
    float _topOverlayMinX = 100;
    float _topOverlayMaxX = 110;
    float _currentDistFromCenter = 0;
    bool _dirtyDist = true;
    // The screen's board action button, only ever tested for presence and never followed: the selection
    // event the overlay hears is the button class's own.
    const RovurirediZelectButton* _activateItemButton = nullptr;
    bool _addedButtonListener = false;
    bool _hasEventBeenTried = false;
    std::optional<BoardType> _eventBoardType;
    bool _eventFinished = false;
    eng::ScopedConnection _buttonListener, _eventStarted, _eventEnded, _resumed;
};
