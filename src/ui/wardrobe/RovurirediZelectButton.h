#pragma once
// The action button under the board shown for choice (board screen, limited-board popup, collect
// popup): from what a refresh reads it decides one of five states and dresses itself (look, price
// text with its currency, limited-offer timer, sticker); a press then buys, selects, tries or opens
// the popup that unlocks the board.
//
// A refresh reads everything it needs into `Inputs` and then runs the button's own dressing steps (the
// state, the dress of that state, the looks) on them, so every owner (and the tests) get the same
// answer from the same inputs; the view applies the resulting `Dress` to the layout. The press and the
// purchase answers reach the rest of the game through `Actions`, which the owning view wires.
//
// A purchase is delivered by the purchase handler before it answers; the answer runs the success steps
// (select, wear the theme, celebrate) once and writes the profile.
//
// A purchase started by a press answers at most once, maybe never (a store answer can be lost); in family
// mode a press also leaves the failure answer with the family-mode popup, whose closing runs it. The
// in-progress flag therefore belongs to one purchase ticket: an answer for an older ticket changes
// nothing, a repeated one finds the ticket spent, and a start that reports nothing begun clears the flag
// at once. A late answer still settles the board it bought.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/wardrobe/PurchaseTicket.h"

class RovurirediZelectButton {
  public:
    using BoardType = Rovurirediz::BoardType;
    using UnlockType = Rovurirediz::UnlockType;

    enum class ButtonStates { buy = 0, select = 1, trial = 2, buyWithInapp = 3, unselect = 4 };
    enum class StickerType { None = 0, Gift = 1, Limited = 2, Event = 3 };
    enum class CollectType { Inshop = 0, ShowPopup = 1, Collect = 2, Collected = 3, Buy = 4 };
    enum class Look {
        None,
        SelectGreen,
        SelectedBlue,
        LevelUnlockGreen,
        SelectUnavailable,
        UnselectBlue,
        NeedsUnlockGrey
    };
    enum class Currency { None, Coin, Key, Treasure, Collect };

    // Event type numbers of the scheduled events.
    static constexpr int kSpecialPowerBoardEvent = 1;
    static constexpr int kExpiredLimitedBoardEvent = 7;

    // Everything a refresh reads, gathered by the owner from the profile, the catalogue, the event
    // schedule, the device and the online switches.
    struct Inputs {
        BoardType board = BoardType::normal;
        Rovurirediz::Board record;
        // 0 = the plain board, n >= 1 = theme entry n-1.
        int themeIndex = 0;
        bool boardUnlocked = false;
        // The board the player rides, and whether it is this one.
        BoardType currentBoard = BoardType::normal;
        bool isCurrentBoard = false;
        int missionCompletedSum = 0;
        // The shown theme's record and the player's hold of it.
        int themePrice = 0;
        UnlockType themeUnlockType = UnlockType::alwaysUnlocked;
        bool themeOwned = false;
        bool themeActive = false;
        // The running scheduled event: its type (0 none), the board it names, whether the player
        // tried it already.
        int eventType = 0;
        std::optional<BoardType> eventBoard;
        bool eventTried = false;
        // The board the model controller shows (differs from `board` when the owner pinned one); none
        // without a model controller, when the button's board stands in.
        std::optional<BoardType> modelShownBoard;
        bool hasSim = false;
        bool isAdBoard = false;
        bool showCoinsToBuyHoverboardAd = false;
        bool inRmbToBuyBoards = false;
        bool inKeysToBuyBoards = false;
        CollectType collectType = CollectType::Inshop;
        int collectedCount = 0;
        // The collect set running is this board's (a collect board of another set is greyed in the shop).
        bool collectIndexMatches = true;
        // The hunts' progress towards the board: eggs, and the weekly hunt's items.
        int eggsCollected = 0, eggsNeeded = 0;
        int huntCollected = 0, huntNeeded = 0;
        // Sale routes that may be closed: the board's gift package, the lucky roll, the activity.
        bool packageAvailable = true;
        int packageType = 0;
        bool hasLuckyRoll = true;
        bool isActivityBoard = true;
        bool facebookCharacterOn = false;
        // The limited-board popup is on top and the board is not sold in the list.
        bool limitedPopupOnTop = false;
        bool canShowInBoardList = true;
        // A treasure-key board on discount shows its earlier price.
        bool inDiscount = false;
        int originPrice = 0;
        // The rounded price of the in-app product the board names, when the store knows it.
        std::optional<int> inAppPrice;
        // False hides the whole button for a mystery-box board.
        bool showBuyButton = true;
        // A board sold only with a SIM card while coin purchases are limited.
        bool cannotBuyWithoutSim = false;
        // A mystery-box board the box always holds (its fixed recyclable list, or its fixed list while
        // boards come more often): its unlock mark sits aside.
        bool boxBoardAlwaysHeld = false;
        // A board the box brings back (in its board list, not its recyclable list, while boards come more
        // often): a limited offer's time left counts down to its return.
        bool boxBoardReturns = false;
        // Seconds left of the running event, for the limited-offer time.
        std::int64_t eventSecondsLeft = 0;
        // The membership gate: the insider page is on offer (its entrance shows), its old diamond card is
        // not bought and that card's reward list of limited boards holds the board.
        bool insiderOffered = false;
        bool diamondBought = false;
        bool inDiamondLimitedList = false;
        StickerType sticker = StickerType::None;
    };

    // The dressed button.
    struct Dress {
        ButtonStates state = ButtonStates::select;
        // The state object shown; differs from `state` for the level-unlock and needs-unlock looks.
        ButtonStates visibleObject = ButtonStates::select;
        Look look = Look::None;
        // Text key (or literal) of the label the look fills; empty when none.
        std::string label;
        std::string priceText;
        Currency currency = Currency::None;
        // The "{0}" of the localised price text, when it has one.
        std::string priceArg;
        // The price before a discount ("Original price 300"), empty when none.
        std::string originalPrice;
        bool limitedOffer = false;
        // The board of the running special-power-board event: a limited offer shows no price of its own.
        bool eventIndicators = false;
        // Where the price labels sit: as laid out; the price raised (local y 2); both raised (the price
        // at y 2, the limited-offer price at y 6.5); or the price centred on the button at `priceScale`
        // with the limited-offer price off.
        enum class PricePlacement { AsLaidOut, PriceRaised, Raised, Centred };
        PricePlacement pricePlacement = PricePlacement::AsLaidOut;
        float priceScale = 1;
        // Neither price label shows (a mystery-box board: its unlock mark stands in).
        bool priceHidden = false;
        // The limited-offer price label's text; it is off when empty.
        std::string expirePriceText;
        // The locked-board mark (a grey board that is not a token, score or level board).
        bool lockedBoard = false;
        // The mystery-box unlock mark, and whether it sits aside (at (8, 8) and 0.9 of its size).
        bool mysteryBoxMark = false, mysteryBoxMarkAside = false;
        // Greyed: the inactive button type and colour; a press does nothing unless `pressable` stays.
        bool greyed = false;
        bool pressable = true;
        // Nothing of the button shows (a mystery-box board whose owner hides it).
        bool hidden = false;
        // Sticker: shown, and which icon.
        bool stickerShown = false;
        bool eventIcon = false, giftIcon = false, clockIcon = false;
    };

    static Dress Decide(const Inputs& in);
    // The time left of a limited offer as the button writes it: while the event runs, a board the box
    // brings back shows days and a clock until it returns, any other board a clock of whole hours and
    // what is left; without the event, days and a clock.
    static std::string ExpireTimeLabelFormat(bool eventActive, std::int64_t secondsLeft,
                                             bool boxBoardReturns);
    // Reads the inputs for a board from the profile, the catalogue, the running event, the device and the
    // online switches; the owner adds what only it knows (ad board, collect mode, sticker).
    static Inputs Gather(BoardType board, int themeIndex);

    // What a press may do beyond the button. Missing handlers are skipped.
    struct PurchaseRequest {
        BoardType board = BoardType::normal;
        // -1 for the plain board, else the 0-based theme position.
        int themeIndex = -1;
        bool withInapp = false;
        Currency currency = Currency::None;
        int price = 0;
    };
    // The answer of one purchase: true delivered, false failed.
    using Answer = std::function<void(bool)>;
    struct Actions {
        // Hands a purchase over; false when nothing was started (no answer will come).
        std::function<bool(const PurchaseRequest&, Answer)> startPurchase;
        std::function<void(BoardType)> selectBoard;
        // Switches an owned theme (0-based) on or off; the signature animation only when allowed.
        std::function<void(BoardType, int themeIndex, bool active, bool allowSignatureAnimation)>
            setThemeActive;
        // Whether the player holds the theme (0-based); missing: held.
        std::function<bool(BoardType, int themeIndex)> ownsTheme;
        std::function<void(BoardType)> tryBoard;
        // Shows a popup: queued when no popup waits, else pushed on top.
        std::function<void(const std::string& popup)> showPopup;
        // The popup queue's own steps, where a press needs them one by one.
        std::function<void(const std::string& popup)> queuePopup;
        // Pushes a popup on top, over what is open.
        std::function<void(const std::string& popup)> pushPopup;
        std::function<void()> closeTopPopup;
        std::function<void()> removeAllPopups;
        // The unlock celebration of a board (with a theme's power, 0 none), and the profile's write.
        std::function<void(BoardType, int power)> showUnlockAnimation;
        std::function<void()> save;
        std::function<void(BoardType)> unlockBoardFree;
        // A mystery-box board is had from a box: the press buys one box with coins.
        std::function<void()> buyMysteryBox;
        // The gift package the board comes in, by its package type.
        std::function<void(int packageType)> showGiftPackage;
        // The lucky roll's page of the welfare hub.
        std::function<void()> showLuckyRoll;
        // An activity board is won in the league match; a fellow board by inviting a friend.
        std::function<void()> goToLeagueMatch;
        std::function<void()> goToFellow;
    };

    explicit RovurirediZelectButton(Actions actions);
    // A press may leave a callback with the family-mode popup that outlives the button; a copy would
    // share that callback's link.
    RovurirediZelectButton(const RovurirediZelectButton&) = delete;
    RovurirediZelectButton& operator=(const RovurirediZelectButton&) = delete;

    // Refresh: decides and keeps the dress.
    const Dress& Refresh(const Inputs& in);
    const Dress& dress() const { return dress_; }
    const Inputs& inputs() const { return inputs_; }
    bool purchaseInProgress() const { return purchase_.inProgress(); }
    // A link to this button that ends with it, for a purchase answered after a wait.
    std::weak_ptr<RovurirediZelectButton*> Handle() const { return self_; }

    // The event tests of the inputs last read: the running special-power-board event names this board;
    // the running expired-limited-board event names the board the models show; a board event runs.
    bool CurrentlyShownBoardMatchesEventItem() const;
    bool CurrentlyShownBoardMatchesLimitedExpiredBoardEvent() const;
    bool IsCurrentlyBoardEvent() const;
    // The running expired-limited-character or character-day event names the character the models show;
    // the same for the character offer, while that character's collection is not complete.
    static bool CurrentlyShownCharacterMatchesEventItem();
    static bool CurrentlyShownCharacterMatchesEvent2Item();

    // The steps a refresh dresses the button with, each on the inputs last read. The state sets which
    // state object shows (and the state a press acts on); a dress is the state's whole look; a look is
    // the button type, fill colour and text of one kind of button.
    void SetButtonState(ButtonStates state);
    void SetSelectHoverboardUI();
    void SetBuyHoverboardUI();
    void SetBuyBoardByKeyUI();
    void SetBuyBoardThemeUI();
    void SetSelectBoardThemeUI();
    void SetUnselectBoardThemeUI();
    void SetNeedsToUnlockBoardUI();
    void SetTryHoverboardUI();
    void BuyHoverboardWithInapp();
    void SetUIBuyAdHoverboardWithInapp(BoardType board);
    void SetToSelectGreenState();
    void SetToSelectedBlueState();
    void SetToLevelUnlockGreenState();
    void SetToSelectUnavailableState();
    void SetToUnselectBlueState();
    void SetToNeedsUnlockGreyState();
    // The lock marks: the locked-board mark on or off (never for a token, score or level board), the
    // mystery-box mark and the locked-theme marks off.
    void SetNotAvalibleVisibilityTokens(bool val);
    void SetSticker(StickerType type);
    void ShowSticker(bool shown);
    // A limited offer shows its time left in place of the price (the event's own board shows none).
    void EnableLimitedOffer(std::int64_t secondsLeft);
    void DisableLimitedOffer();
    void SetSelectedLabel(std::string text);

    void OnClick();
    // The purchase handler's answers: the board or theme (0-based) is the player's, or nothing came of
    // the purchase. A success selects it, wears the theme, celebrates it and writes the profile.
    void PurchaseSuccessful(bool isBoardTheme, int themeIndex);
    void PurchaseFailure();
    void PurchaseInit();

    // Told after every trial press, once the shown board is the selected one. The board list's
    // overlays listen; the connection ends the subscription.
    [[nodiscard]] static eng::ScopedConnection AddOnClickSelectedBtnListener(std::function<void()> handler);

  private:
    void StartPurchase(const PurchaseRequest& request);
    void PurchaseSuccessful(const Inputs& bought, bool isBoardTheme, int themeIndex);
    void BoardPurchased(const Inputs& bought);
    void ThemePurchased(const Inputs& boughtOn, int themeIndex);
    // The select press: the theme shown worn, then the board selected.
    void SelectBoard(BoardType board);
    static eng::Event<>& onClickSelectedButton();

    Actions actions_;
    Inputs inputs_;
    Dress dress_;
    // The state a press acts on (the level-unlock look buys behind the select object).
    ButtonStates _activeState = ButtonStates::select;
    // Taken from the board's record at every refresh; a collect board sold as a set prices and sells by
    // its second unlock type.
    UnlockType boardUnlockType = UnlockType::free, boardUnlockType2 = UnlockType::free;
    int _unlockPrice = 0, _unlockPrice2 = 0;
    bool _shouldShowEventIndicatorsForBoards = false;
    bool _shouldShowEventIndicatorsForBuyLimitedBoardsEvent = false;
    static constexpr const char* textProgress = "{0} / {1}";
    PurchaseTicket purchase_;
    // The link a callback left with the family-mode popup holds: it goes with the button.
    std::shared_ptr<RovurirediZelectButton*> self_ = std::make_shared<RovurirediZelectButton*>(this);
};
