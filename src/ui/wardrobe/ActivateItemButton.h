#pragma once
// The action button under the character of the wardrobe (character screen, limited-character popup,
// collect popup, character-name event popup): each refresh decides which of ten states it is in and
// how it is dressed (look, caption, price with its currency, unlock rule, token progress, sticker); a
// press then selects, buys, tries, collects or opens the popup or request that unlocks the character.
//
// The decision is a pure function of `Inputs` (gathered from the profile, the catalogue, the event
// schedule, the device and the online switches), so every owner and the tests get the same answer;
// what a press does beyond the button's own bookkeeping goes through `Actions`, which the owner wires
// (GameActions() wires the game's own).
//
// The purchase-in-progress flag belongs to one purchase ticket: every route that ends without a
// purchase lowers it, an answer for an older ticket changes nothing, and changing the shown character,
// disabling the button or resuming the app drops a purchase still waiting, so the button never goes
// dead.
//
// The button sits in its layout as a script: the sub-objects, labels, icons and lock marks named below
// are nodes of that layout, and every refresh dresses them from the decision (Apply). A button made
// without a layout (a test, an owner that draws its own) decides and presses the same, and dresses
// nothing.
//
// Ownership: owned by its screen or popup (or its layout node), which must outlive nothing of it;
// purchase answers and the login reply hold weak links and are dropped once the button is gone. The
// widget pointers are nodes of its own layout. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "ui/wardrobe/PurchaseTicket.h"

namespace eng {
class Node;
}
namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class UIButtonOverlayOff;
class CharacterNameEventManager;
class UIModelController;

class ActivateItemButton : public eng::Script {
    ENG_MESSAGES(ActivateItemButton, M("OnClick", &ActivateItemButton::OnClick))

  public:
    using CharacterType = Characters::CharacterType;
    using UnlockType = Characters::UnlockType;

    // buy: a press buys or opens what unlocks the character. select: a press selects it (also the shown
    // object of TokenLocked). trial, unselect: a press selects (the state rule never picks them).
    // buyWithInapp: a press starts the store purchase. freePlay: in its free trial, a press plays it.
    // freePurchase: the trial ended, a press buys it. Collect: a press collects the first-purchase
    // character. BindPhone: a press opens phone binding. TokenLocked: a press opens the token box.
    enum class ButtonStates {
        buy = 0,
        select = 1,
        trial = 2,
        buyWithInapp = 3,
        unselect = 4,
        freePlay = 5,
        freePurchase = 6,
        Collect = 7,
        BindPhone = 8,
        TokenLocked = 9
    };
    enum class OriginStates { characters = 0, boards = 1, characterNameEventPopup = 2 };
    enum class ButtonContext {
        characterScreen = 0,
        BoardScreen = 1,
        characterNameEventPopup = 2,
        limitedCharacterPopup = 3,
        LimitedBoardPopup = 4,
        CollcetPopup = 5
    };
    enum class CollectType { Inshop = 0, ShowPopup = 1, Collect = 2, Collected = 3, Buy = 4 };
    enum class StickerType { None = 0, Gift = 1, Limited = 2, Event = 3 };
    // The looks of the button; None leaves the previous look as it was.
    enum class Look {
        None,
        Select,
        Selected,
        TokenLockedOutfit,
        TokenLockedCharacter,
        Unavailable,
        FreeSelect,
        FreeUnselect,
        Collect,
        BindPhone,
        Unselect,
        NeedsUnlock
    };
    enum class Currency { None, Coin, Key, Treasure, Collect };
    // Free-trial states of FreeCharacterManager.
    enum class FreeState { None = 0, Play = 1, Purchase = 2, Other = 3 };

    // Event types of the scheduled events the rule reads.
    static constexpr int kExpiredLimitedCharacterEvent = 3;
    static constexpr int kCharacterDayEvent = 8;
    // The first-charge character's gift package.
    static constexpr int kSummerHolidayCharacterPack = 54;
    static constexpr const char* kKeysTier5Product = "com.tovrik.velmorglidders.keystier5";
    static constexpr const char* kLoginAwardPath = "/user/updateUserLoginAward";
    // Offsets of the price and timer labels kept with the layout; nothing reads them.
    static constexpr float NO_OFFSET_DEFAULT = 0.0f;
    static constexpr float TIMER_X_PIXEL_OFFSET_NORMAL = 2.0f;
    static constexpr float TIMER_Y_PIXEL_OFFSET_NORMAL = -2.0f;
    static constexpr float PRICE_COIN_Y_PIXEL_OFFSET_LIMITED_ELEMENT = -4.0f;
    static constexpr float PRICE_COIN_Y_PIXEL_OFFSET_REGULAR_ELEMENT = 1.0f;

    struct ThirdPay {
        int confirmType = 0;
        int saleProducts = 0;
        int openAll = 0;
    };

    // Everything a refresh and a press read.
    struct Inputs {
        OriginStates origin = OriginStates::characters;
        ButtonContext context = ButtonContext::characterScreen;
        CharacterType character = CharacterType::slick;
        Characters::Model record;
        // 0 the default look, n >= 1 the n-th outfit; `theme` is its record (none for 0).
        int themeIndex = 0;
        std::optional<CharacterTheme> theme;
        bool owned = false;
        bool themeOwned = false;
        // The player's current character and outfit.
        CharacterType currentCharacter = CharacterType::slick;
        int currentThemeIndex = 0;
        // The running scheduled event: its type (0 none) and the character it names.
        int eventType = 0;
        std::optional<CharacterType> eventCharacter;
        FreeState freeState = FreeState::None;
        // The welfare login award has reached its day and can be received.
        bool loginAwardReady = false;
        int missionCompletedSum = 0;
        int collectedTokens = 0;
        // Switches and lists.
        bool facebookCharacterOn = false;
        bool vipOn = false;
        bool hasSim = false;
        bool inBuyByKeyList = false;
        bool inAlwaysShownByKeysList = false;
        bool inNewDiamondUnlockList = false;
        bool inDiamondLimitedList = false;
        bool diamondBought = false;
        bool newDiamondBought = false;
        bool canShowOldInsider = false;
        bool firstPurchaseBonusActive = false;
        bool collectingFirstPurchaseBonus = false;
        // Collect sets.
        CollectType collectType = CollectType::Inshop;
        int collectPieces = 0;
        bool collectSetIsThisCharacters = true;
        // Sale routes.
        bool inLuckyList = false;
        bool hasLuckyRoll = false;
        bool isFirstChargeCharacter = false;
        bool firstChargePackageAvailable = false;
        bool ownPackageAvailable = false;
        int ownPackageType = 0;
        bool limitedPopupOnTop = false;
        bool canShowInCharacterList = true;
        bool inDiscount = false;
        int originPrice = 0;
        bool inSuperMysteryBoxList = false;
        bool inRecyclableFixedList = false;
        int superMysteryboxCharacterRate = 1;
        bool limitCoinsBuy = false;
        // The rounded price of the in-app product the outfit (or character) names, when the store knows it.
        std::optional<int> inAppPrice;
        bool inAppCharacterOn = false;
        // Super mystery box.
        int superMysteryBoxPrice = -1;
        bool mysteryBoxLimited = false;
        int mysteryBoxLimitedNum = 0;
        bool needToPop = false;
        bool familyMode = false;
        bool hasPurchasedCoins = false;
        // Direct payment.
        std::optional<ThirdPay> thirdPayment;
        int thirdLastPayType = 0;
        bool versionCM = false;
        StickerType sticker = StickerType::None;
    };

    // The dressed button.
    struct Dress {
        ButtonStates state = ButtonStates::select;
        Look look = Look::Select;
        // Text id (or literal) of the main caption; `captionTwoLines` puts it in its small two-line place.
        std::string caption;
        bool captionTwoLines = false;
        std::string priceText;
        // The "{0}" of the localised price text (or outfit amount), when it has one.
        std::string priceArg;
        // The price sits on the key label (else the coin label).
        bool priceOnKeyLabel = false;
        Currency currency = Currency::None;
        std::string originalPrice;
        bool pressable = true;
        // Token lock: the locked-token decoration and "{0} / {1}".
        bool lockedTokens = false;
        std::string progressText;
        bool lockedThemeGraphics = false;
        // The super-mystery-box lock graphic and its height.
        bool superMysteryBoxGraphics = false;
        float superMysteryBoxGraphicsY = -1.0f;
        // Diamond VIP characters: the badge instead of the buy object.
        bool diamondVip = false;
        bool buyHidden = false;
        // Collect and bind-phone object.
        std::string collectLabel;
        bool smallFirstPurchaseBanner = false;
        std::string freeStateLabel;
        std::string freePurchaseValue;
        // The free trial's remaining time: "hh:mm:ss" while playing, "{n}分钟" while it may be bought.
        std::string freeTimeText;
        // An outfit that cannot be bought here: its price text and currency, and the hint.
        std::string themeAmount;
        Currency themeCurrency = Currency::None;
        bool unlockThemeFeedback = false;
        // Part of a running limited-character event; the limited-offer timer shows.
        bool eventIndicator = false;
        bool limitedOffer = false;
        // Run the rule again when the first-purchase bonus ends.
        bool waitForFirstPurchaseBonusEnd = false;
        bool stickerShown = false;
        bool eventIcon = false, giftIcon = false, clockIcon = false;
    };

    // The state rule. `previous` is the dress before, for the rows that leave the look as it was.
    static Dress Decide(const Inputs& in, const Dress& previous);
    static Dress Decide(const Inputs& in);
    // Reads the inputs for a character and outfit from the game; the owner adds what only it knows
    // (collect mode, sticker).
    static Inputs Gather(OriginStates origin, ButtonContext context, CharacterType character, int themeIndex);

    // How the owner opens a popup: queued, pushed, or queued when the queue is empty and pushed else.
    enum class PopupMode { Queue, Push, QueueOrPush };
    enum class PurchaseResult { Successful, Failure, Init };
    using Answer = std::function<void(PurchaseResult)>;
    struct PurchaseRequest {
        CharacterType character = CharacterType::slick;
        int themeIndex = 0;
        bool withInapp = false;
    };
    // What a press may do beyond the button. Missing handlers are skipped.
    struct Actions {
        // Hands a purchase over; false when nothing was started (no answer will come).
        std::function<bool(const PurchaseRequest&, Answer)> startPurchase;
        std::function<void(const std::string& popup, PopupMode)> showPopup;
        std::function<void()> closeTopPopup;
        // The top screen and popup names.
        std::function<std::string()> topScreen, topPopup;
        // The free trial's play and purchase steps.
        std::function<void()> playFreeCharacter;
        std::function<bool(Answer)> buyFreeCharacter;
        std::function<void()> bindPhone;
        std::function<void()> showDiamondVip;
        // Buys a product of the store (the keys for the super mystery box).
        std::function<void(const std::string& productId)> buyInApp;
        // Opens the store's key purchase; its answer comes through SecondConfirmManager::buyKeysAction.
        std::function<void()> setupKeyPurchase;
        std::function<void(CharacterType, int themeIndex)> celebrateUnlock;
    };
    // A dress text as shown: every upper-case run holding an underscore is a text id and is looked up
    // ("10000UNLOCK_SCORE_RULE", "UNLOCK_...\n29/30"), the rest stays; "{0}" becomes the argument.
    static std::string LocaliseText(const std::string& text, const std::string& arg);
    // The button's background colour for a look.
    static eng::Color LookColour(Look look);
    // The actions of the shipped game: the screen controller's popups, the store, the free trial.
    static Actions GameActions();

    explicit ActivateItemButton(Actions actions);

    // The owner's origin; Gather takes it for the inputs, and Refresh adopts the origin of its inputs.
    void SetOriginState(OriginStates origin) { _activeOrigin = origin; }
    OriginStates activeOrigin() const { return _activeOrigin; }
    // Runs the state rule on these inputs and keeps the dress. A change of shown character or outfit
    // drops a purchase still waiting.
    const Dress& Refresh(const Inputs& in);
    const Dress& dress() const { return dress_; }
    // Puts the button in a state the rule does not pick (an owner selling through the store sets
    // buyWithInapp); the next Refresh decides again.
    void SetButtonState(ButtonStates state);
    const Inputs& inputs() const { return inputs_; }
    bool purchaseInProgress() const { return _purchase.inProgress(); }

    void OnClick();
    // Once per frame while shown, with the free trial's remaining seconds of the current step (play or
    // purchase, by state). The play step running out turns the button to the purchase step; answers
    // true when the purchase step ran out and the owner should run the rule again.
    bool TickFreeTimers(double remainingSeconds);
    // Results of the purchase a press started.
    void PurchaseSuccessful(bool isBoardTheme, int themeIndex);
    void CharacterPurchaseSuccessful();
    void PurchaseFailure();
    void PurchaseInit();
    void OnClickBuySuperMysteryBox();
    // Buys one super mystery box with keys; nothing when the price is negative or above the keys.
    void BuySuperMysteryBox(int price);
    // The button was disabled or the app resumed: a purchase still waiting no longer holds it.
    void OnDisable();
    void OnApplicationResumed() { OnDisable(); }
    // A scheduled event started or ended, or the app came back: decided afresh.
    void ResetAfterEvent();

    // Raised when a select-like press succeeds.
    static eng::Event<>& onClickSelectedButton();
    // Adds a handler of onClickSelectedButton (a handler already held is moved, never held twice) or
    // removes it; an empty handler is ignored. The key names the handler.
    static void AddOnClickSelectedBtnListener(const void* key, std::function<void()> handler);
    static void RemoveOnClickSelectedBtnListener(const void* key);

    // ---- the owners' side -------------------------------------------------------------------------
    // Start-up once, then the context, and the shown character read again from the context's owner.
    void InitButton(ButtonContext context);
    // Reads the shown character from the context's owner (the character screen's manager, the limited
    // popup, the collect set, or the shown model of the character-name event popup); overrideCharacter
    // first makes newCharacter the shown model. Then SetupButton.
    void ReloadButton(bool overrideCharacter, CharacterType newCharacter);
    // For a character origin: follows the shown model's changes and runs the state rule once.
    void SetupButton();
    // The state rule for the character and outfit shown now, then the dress of the layout.
    void OnChangedCurrentlyShownCharacterModel();
    void ShowSticker(bool show);
    void SetSticker(StickerType sticker);
    // The shown character is the item of the running limited-character or character-day event.
    static bool CurrentlyShownCharacterMatchesEventItem();
    // The same for the limited offer of the characters' adverts, for a character the player lacks.
    static bool CurrentlyShownCharacterMatchesEvent2Item();
    // Dresses the layout's objects from the decision; widgets the layout lacks are skipped.
    void Apply();

    // ---- the layout -------------------------------------------------------------------------------
    UIButtonOverlayOff* uiButtonOverlayOff = nullptr;
    ui::Sprite* buttonFill = nullptr;
    // Captions of the select, unselect, trial and in-app objects.
    ui::Label* labelSelected = nullptr;
    ui::Label* labelUnselect = nullptr;
    ui::Label* labelTry = nullptr;
    ui::Label* labelBuyWithInapp = nullptr;
    // The price beside a key (or treasure key), and the price or unlock rule beside a coin.
    ui::Label* keyPriceLabel = nullptr;
    ui::Label* coinPriceLabel = nullptr;
    // Token progress and the token's picture.
    ui::Label* progressLabel = nullptr;
    ui::Sprite* tokenSprite = nullptr;
    // Optional: the super mystery box's price.
    ui::Label* labelFacebookCharacterBuyButton = nullptr;
    ui::Sprite* _treasureSprite = nullptr;
    ui::Sprite* _collectSprite = nullptr;  // optional
    ui::Sprite* _keySprite = nullptr;
    ui::Sprite* _coinSprite = nullptr;
    // Laid out with the lock, never changed.
    ui::Sprite* _lockedKeySprite = nullptr;
    ui::Sprite* _lockedCoinSprite = nullptr;
    // The crossed-out price before a discount.
    ui::Label* _unlockOrigin = nullptr;
    ui::Label* _unlockOrigin__ = nullptr;
    // An outfit that cannot be bought here: its currency, price, the character's name and the hint.
    ui::Sprite* _notAvailableThemeCoin = nullptr;
    ui::Sprite* _notAvailableThemeKey = nullptr;
    ui::Sprite* _notAvailableThemeTreasureKey = nullptr;
    ui::Label* _notAvailableThemeAmount = nullptr;
    ui::Label* _notAvailableThemeFeedback = nullptr;
    ui::Label* _unlockThemeFeedback = nullptr;  // optional
    // One object per state.
    eng::Node* buy = nullptr;
    eng::Node* select = nullptr;
    eng::Node* trial = nullptr;
    eng::Node* buyWithInapp = nullptr;
    eng::Node* unselect = nullptr;
    eng::Node* lockedBoardGraphics = nullptr;
    eng::Node* lockedThemeGraphics = nullptr;
    eng::Node* lockedCharacterGraphics = nullptr;
    eng::Node* lockedSuperMysteryboxCharacterGraphics = nullptr;  // optional
    // The corner sticker (the whole of it optional).
    eng::Node* stickerContents = nullptr;
    ui::Sprite* backgroundSticker = nullptr;
    ui::Sprite* eventIcon = nullptr;
    ui::Sprite* giftIcon = nullptr;
    ui::Sprite* clockIcon = nullptr;
    eng::Node* diamondVipObj = nullptr;  // optional
    // The collect and bind-phone object, its caption, and the small first-purchase banner.
    eng::Node* _collectContent = nullptr;
    ui::Label* _labelCollect = nullptr;
    eng::Node* _smallFirstPurchaseBonusBannerGo = nullptr;
    // Optional: the free trial's object, caption and time left; the free purchase's object, minutes
    // left and price.
    eng::Node* m_freePlayObject = nullptr;
    ui::Label* m_freePlayStateLabel = nullptr;
    ui::Label* m_freeTimeLabel = nullptr;
    eng::Node* m_freePurchaseObject = nullptr;
    ui::Label* m_freePurchaseTime = nullptr;
    ui::Label* m_freePurchaseValue = nullptr;
    // The button's own widget, whose collider takes presses only when a press makes sense.
    ui::Widget* col = nullptr;

    // ---- what the rule decided on ----------------------------------------------------------------
    // Set by the collect popup (and moved on by a collect press).
    CollectType CurrentCollectType = CollectType::Inshop;
    CharacterType CurrentCollectCharacter = CharacterType::slick;
    ButtonContext _buttonContext = ButtonContext::characterScreen;
    CharacterType currentlyShownModelType = CharacterType::slick;
    int currentlyShownThemeIndex = 0;
    Characters::Model modelData;
    std::optional<CharacterTheme> modelTheme;
    // The unlock type and prices in force (an outfit's own, but never in the character-name event
    // popup), and the collect set's pieces needed in unlockPrice2.
    UnlockType unlockType = UnlockType::free;
    UnlockType unlockType2 = UnlockType::free;
    bool isCharacterOwned = false;
    bool isThemeOwned = false;
    int unlockPrice = 0;
    int unlockPrice2 = 0;
    std::string textProgress = "{0} / {1}";
    // Kept beside the free trial's timers: -1 from construction on; nothing reads it.
    double _totalSeconds = -1;
    bool _hasInited = false;
    bool _shouldShowEventIndicatorsForCharacters = false;
    ButtonStates _activeState = ButtonStates::buy;
    // The running character-name event, for that origin.
    CharacterNameEventManager* characterNameEventManager = nullptr;

    ActivateItemButton();
    ~ActivateItemButton() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    // The free trial's timers, read once per frame while their object shows.
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // The model controller when it shows the character and outfit this button decided for; null
    // without one, or while a popup's own character is decided for.
    UIModelController* ShowingOnController() const;
    void SelectRoute();
    void BuyRoute();
    void InAppRoute();
    void LoginRequest();
    void StartPurchase(const PurchaseRequest& request);
    void Popup(const std::string& name, PopupMode mode);
    void Answered(PurchaseResult result);
    // The inputs of the shown character and outfit, as the context's owner has them.
    Inputs GatherShown() const;
    void Startup();
    void DressPrices();
    void DressLocks();
    void DressFree();
    void DressLook();
    StickerType sticker_ = StickerType::None;
    bool stickerHidden_ = false;
    // The coin price's font size as laid out; some rules write it larger or smaller for a while.
    int coinFontSize_ = 0;
    eng::ScopedConnection shownChanged_, eventStarted_, eventFinished_, resumed_, bonusEnded_;

    Actions actions_;
    Inputs inputs_;
    Dress dress_;
    OriginStates _activeOrigin = OriginStates::characters;
    PurchaseTicket _purchase;
    bool buyReturnCharacter = false;
    bool hasClickedBuyCharacterButton = false;
    CharacterType unlockCharacter = CharacterType::slick;
    // The super box waiting for keys bought in the store; one subscription at a time.
    eng::ScopedConnection _buyKeys;
    // The login reply looks the button up through this.
    std::shared_ptr<ActivateItemButton*> self_;
};
