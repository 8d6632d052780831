#pragma once
// The board action button as it sits in a layout: it owns the button's decision and press logic
// (RovurirediZelectButton) and dresses the layout's state objects, labels, currency icons, lock marks
// and sticker from each decision. The owning screen says which board and theme it shows; presses are
// wired to the profile, the board display manager and the screen controller.
//
// Theme switching goes through one guarded step: the display manager raises its board and theme
// events while a theme is switched, and a handler reached from there (this button's own refresh, or
// a listener that presses again) must not start a second switch inside the first.
//
// Ownership: the view owns its button; the widget pointers are nodes of its own layout.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/HoverboardManager.h"
#include "ui/wardrobe/RovurirediZelectButton.h"

namespace eng {
class Node;
}
namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class UIButtonOverlayOff;
class BoardScreen;

class BoardActionButtonView : public eng::Script {
    ENG_MESSAGES(BoardActionButtonView, M("OnClick", &BoardActionButtonView::OnClick))
  public:
    using BoardType = Rovurirediz::BoardType;

    // One object per button state.
    eng::Node* buy = nullptr;
    eng::Node* select = nullptr;
    eng::Node* trial = nullptr;
    eng::Node* buyWithInapp = nullptr;
    eng::Node* unselect = nullptr;
    ui::Label* labelSelected = nullptr;
    ui::Label* labelUnselect = nullptr;
    ui::Label* labelTry = nullptr;
    ui::Label* labelBuyWithInapp = nullptr;
    ui::Label* priceLabel = nullptr;
    // The price shown in place of priceLabel during a limited offer.
    ui::Label* expirePriceLabel = nullptr;
    // The price before a discount and its strike line, when the layout has them.
    ui::Label* _unlockOrigin = nullptr;
    ui::Label* _unlockOrigin__ = nullptr;
    // The progress of an egg or weekly hunt towards the board, and the token of a token board.
    ui::Label* progressLabel = nullptr;
    ui::Sprite* tokenSprite = nullptr;
    // A theme of a board not yet had: its price with the currency, and the board's name.
    ui::Label* _notAvailableThemeAmount = nullptr;
    ui::Label* _notAvailableThemeFeedback = nullptr;
    ui::Sprite* _lockedCoinSprite = nullptr;
    ui::Sprite* _lockedKeySprite = nullptr;
    ui::Sprite* _coinSprite = nullptr;
    ui::Sprite* _keySprite = nullptr;
    ui::Sprite* _treasureSprite = nullptr;
    ui::Sprite* _collectSprite = nullptr;
    eng::Node* lockedBoardGraphics = nullptr;
    eng::Node* lockedThemeGraphics = nullptr;
    // The marks of a board had from the mystery box and of a character had from the super box; optional.
    eng::Node* unlockMysteryboxHoverboardGraphics = nullptr;
    eng::Node* lockedSuperMysteryboxCharacterGraphics = nullptr;
    eng::Node* stickerContents = nullptr;
    ui::Sprite* backgroundSticker = nullptr;
    eng::Node* eventIcon = nullptr;
    eng::Node* giftIcon = nullptr;
    eng::Node* clockIcon = nullptr;
    UIButtonOverlayOff* uiButtonOverlayOff = nullptr;
    // The button's own widget, whose collider takes the presses; looked up on the button.
    ui::Widget* _buttonCollider = nullptr;
    // Set by the owner: the collect mode of a collect board (the collect popup's), and false to hide the
    // whole button of a mystery-box board. A press may move the collect mode on.
    RovurirediZelectButton::CollectType CurrentCollectType = RovurirediZelectButton::CollectType::Inshop;
    bool ShowBuyButton = true;

    BoardActionButtonView();
    ~BoardActionButtonView() override;

    using ScreenContext = HoverboardManager::ScreenContext;

    // Binds the button to the place it sits in (on the first call only), then dresses it. The other two
    // arguments are not read: a board is pinned through SelectShowBoard.
    void InitButton(ScreenContext newContext, bool showSelectBoard, BoardType board);
    void SetScreenContext(ScreenContext context) { _screenContext = context; }
    // Pins the button to a board, whatever its place shows, and dresses it.
    void SelectShowBoard(BoardType board);
    // The theme index (0 plain, n >= 1 theme n-1) to dress for at the next refresh; or the one the
    // button's place shows.
    void SetCurrentThemeIndex(int themeIndex);
    void UpdateCurrentThemeIndex();
    // The refresh: the board the place shows (unless one is pinned; another board starts at its plain
    // look), read again from the profile, the catalogue and the event, and dressed.
    void OnChangedCurrentlyShownHoverboardModel();
    // Pins the board with that theme and dresses it; on the board screen the screen's shown board and
    // theme follow.
    void Show(BoardType board, int themeIndex);
    void Refresh() { OnChangedCurrentlyShownHoverboardModel(); }
    // The corner sticker the owning screen decided (kept for later refreshes).
    void SetSticker(RovurirediZelectButton::StickerType sticker) {
        sticker_ = sticker;
        Refresh();
    }
    void ShowSticker(bool shown);
    // The board screen's sticker hook: stickers change only through SetSticker.
    void UpdateSticker(BoardType, int) {}
    void OnClick();
    // Switches an owned theme (0-based) on or off; a call made while a switch runs is ignored.
    // Answers whether it switched.
    bool SetThemeActive(BoardType board, int themeIndex, bool active, bool allowSignatureAnimation);
    // The same, switching on (with the theme's signature animation when allowed) or off. Neither writes
    // the profile: a purchase writes it when it succeeds.
    bool ActivateTheme(BoardType boardType, int themeIndex, bool allowSignatureAnimation);
    bool DeactivateTheme(BoardType boardType, int themeIndex);
    // One mystery box for coins at the box's first price, revealed at once. Over the day's limit: the
    // error banner; short of coins: the store's top-up offer, or else the coin tier's purchase (nothing
    // in family mode), and the box only when that purchase was delivered at once. Answers whether a box
    // was bought.
    static bool OnClickBuyMysteryBox();
    static bool BuyMysteryBox(int price);
    // One super mystery box for keys, the same way; short of keys with the top-up offered, the box is
    // bought once the second confirm's key purchase comes.
    void OnClickBuySuperMysteryBox();
    static bool BuySuperMysteryBox(int price);
    // The board ridden now is remembered as the previous one.
    static void SetPreviousBoard();

    RovurirediZelectButton& button() { return *button_; }
    // The board screen among the button's parents, found at the button's one-time set-up (InitButton or
    // start, whichever comes first); none in the popups.
    BoardScreen* BoardsScreen() const { return boardsScreen.get(); }
    BoardType board() const { return _boardType; }
    int themeIndex() const { return _currentThemeIndex; }
    ScreenContext screenContext() const { return _screenContext; }
    // Raised after a press was handled and the button re-dressed.
    eng::Event<>& OnPressed() { return onPressed_; }

    // A scheduled event started or ended, or the app came back: a board lent by an ended event is given
    // back, then the button is dressed again. Held while the button is enabled.
    void ResetAfterEventFinished();

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    RovurirediZelectButton::Actions MakeActions();
    void LookUpButtonParts();
    bool StartPurchase(const RovurirediZelectButton::PurchaseRequest& request,
                       const RovurirediZelectButton::Answer& answer);
    void Apply(const RovurirediZelectButton::Dress& d);
    // The labels' places and sizes of a dress (the selected label's, the price's and the limited offer's).
    void Place(const RovurirediZelectButton::Dress& d);

    std::unique_ptr<RovurirediZelectButton> button_;
    ScreenContext _screenContext = ScreenContext::BoardScreen;
    BoardType _boardType = BoardType::normal;
    int _currentThemeIndex = 0;
    bool m_showSelectBoard = false;
    bool _hasInited = false;
    eng::Ref<BoardScreen> boardsScreen;
    RovurirediZelectButton::StickerType sticker_ = RovurirediZelectButton::StickerType::None;
    bool switchingTheme_ = false;
    // Where the price label sat before it was last centred.
    eng::Vec3 originalPosition = eng::Vec3::one();
    eng::Event<> onPressed_;
    eng::ScopedConnection shownBoardChanged_;
    eng::ScopedConnection eventStarted_, eventFinished_, resumed_;
    eng::ScopedConnection buyKeys_;
};
