/*
 * Joins the decision object button_ to the scene and the game. When the shown board changes,
 * OnChangedCurrentlyShownHoverboardModel gathers the inputs for that board and theme, button_
 * turns them into a Dress, and Apply and Place draw it on the nodes, labels and sprites. A press
 * runs the other way: OnClick lets button_ decide, and button_ acts through the callbacks built in
 * MakeActions, which pay, select, switch themes or open popups. The flag switchingTheme_ keeps a
 * theme switch from being redrawn halfway by its own notices. Mystery box purchases live here too,
 * with a press step that handles limits and shortfalls and a payment step that checks the balance
 * again.
 */
#include "ui/wardrobe/BoardActionButtonView.h"

#include <cctype>
#include <map>
#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Xform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/welfare/WelfareAwards.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/HOtherUtil.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/NewYearPopup.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/store/BuyButtonIngame.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
using Button = RovurirediZelectButton;
// In seconds, so 0.05 is three frames at 60 frames a second.
constexpr float kLookTweenSeconds = 0.05f;
// The top-up offered when a box's coins are short, and the coin tier bought without the offer.
constexpr int kCoinTopUp = 12000;
constexpr const char* kCoinTierProduct = "com.tovrik.velmorglidders.coinstier2";
// The same pair for keys: the popup asks for 24 when a super box's price is not covered, and the
// tier is bought directly when no popup is wanted.
constexpr int kKeyTopUp = 24;
constexpr const char* kKeyTierProduct = "com.tovrik.velmorglidders.keystier5";

// Scene references may be unset, so null is skipped here and callers need no test of their own.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// Switches the whole node that carries the component, not the component alone, so whatever else
// sits on that node goes with it.
template <class W>
void showWidget(W* w, bool on) {
    if (w) w->node().activate(on);
}

// A decision names its texts by key; prices and counts are shown as they are. A key may follow a
// number ("50000UNLOCK_SCORE_RULE").
std::string Text(const std::string& keyOrText) {
    // Finds where a leading number ends: "50000UNLOCK_SCORE_RULE" gives 5, a plain key gives 0.
    std::size_t digits = 0;
    while (digits < keyOrText.size() && std::isdigit(static_cast<unsigned char>(keyOrText[digits]))) ++digits;
    // Only digits, such as "1200", or an empty string. Leaving here also guarantees that key[0]
    // exists below.
    if (digits == keyOrText.size()) return keyOrText;
    const std::string key = keyOrText.substr(digits);
    // The rest must begin with a capital and be a known key. "5 days" leaves " days", which fails
    // the first test, so the text is returned whole, digits included.
    if (!std::isupper(static_cast<unsigned char>(key[0])) || !Strings::Exists(key)) return keyOrText;
    // The number goes unchanged before the translated text; for a plain key the prefix is empty.
    return keyOrText.substr(0, digits) + Strings::Get(key);
}

}  // namespace

// Some of the callbacks capture this, so the view must stay at its address for as long as button_
// may call them.
BoardActionButtonView::BoardActionButtonView()
    : button_(std::make_unique<RovurirediZelectButton>(MakeActions())) {}

BoardActionButtonView::~BoardActionButtonView() = default;

// Fills the table through which button_ reaches the profile, the popups and the shops. Callbacks
// that need the view capture this; the others work on singletons and static functions alone.
RovurirediZelectButton::Actions BoardActionButtonView::MakeActions() {
    Button::Actions a;
    // The returned bool says only whether a purchase was begun; its outcome arrives through
    // answer.
    a.startPurchase = [this](const Button::PurchaseRequest& r, Button::Answer answer) {
        return StartPurchase(r, answer);
    };
    a.selectBoard = [](BoardType b) { HoverboardManager::Instance().SelectCurrentlyShownBoard(b); };
    // The animation flag counts only when switching on, as DeactivateTheme passes false itself. A
    // refused switch is not reported back to button_.
    a.setThemeActive = [this](BoardType b, int theme, bool on, bool allowSignatureAnimation) {
        if (on)
            ActivateTheme(b, theme, allowSignatureAnimation);
        else
            DeactivateTheme(b, theme);
    };
    // The button knows a theme by its index in the board's list, while ownership is kept by
    // identifier, hence the translation.
    a.ownsTheme = [](BoardType b, int theme) {
        return PlayerInfo::Instance().Boards().hoverboardCustomizationData().IsThemeOwned(
            b, HoverboardThemes::GetThemeIdentifier(b, theme));
    };
    a.tryBoard = [](BoardType b) {
        // The board ridden before the trial comes back when the event ends.
        TGEventsManagerController::instance().LendEventBoard();
        HoverboardManager::Instance().SelectCurrentlyShownBoard(b);
        // The unlock celebration belongs to the event's first trial only.
        if (!TGEventsManagerController::instance().HasTheCurrentEventBeenTried()) {
            UIScreenController::ShowUnlockAnimationForHoverboard(b);
            // Marked inside the check and after the celebration, so the next trial finds the mark
            // and skips it.
            TGEventsManagerController::instance().CurrentEventHasBeenTriedNow();
        }
    };
    // With nothing waiting the popup is queued; otherwise it is pushed, so that it does not have
    // to wait behind the popups already in the queue.
    a.showPopup = [](const std::string& popup) {
        if (UIScreenController::IsPopupQueueEmpty())
            UIScreenController::QueuePopup(popup);
        else
            UIScreenController::PushPopup(popup);
    };
    a.queuePopup = [](const std::string& popup) { UIScreenController::QueuePopup(popup); };
    a.pushPopup = [](const std::string& popup) { UIScreenController::PushPopup(popup); };
    a.closeTopPopup = [] { UIScreenController::CloseTopPopup(); };
    a.removeAllPopups = [] { UIScreenController::RemoveAllPopup(); };
    a.showUnlockAnimation = [](BoardType b, int power) {
        UIScreenController::ShowUnlockAnimationForHoverboard(b, power);
    };
    a.save = [] { PlayerInfo::Instance().SaveIfDirty(); };
    // A level board claimed (the press then goes on as a purchase, which writes the profile).
    a.unlockBoardFree = [](BoardType b) { PlayerInfo::Instance().Boards().UnlockHoverboard(b, false); };
    a.buyMysteryBox = [] {
        OnClickBuyMysteryBox();
        BuyButtonIngame::buyMysteryBoxFromShop = true;
    };
    // Holds a copy of showPopup taken on this line, so showPopup must be assigned above. A
    // reference to the local table would dangle once MakeActions returns. Popup data is put in
    // place before the popup opens; when no gift is found, the data stays as it was and the popup
    // still opens.
    a.showGiftPackage = [show = a.showPopup](int packageType) {
        const CustomizationDataStruct* gift = CustomizationDataManager::GetGiftData(packageType);
        // Types 1001, 1002 and 1003 share one popup, which is pushed at once rather than going
        // through showPopup.
        if (packageType >= 1001 && packageType <= 1003) {
            if (gift) NewYearPopup::SetData(*gift);
            UIScreenController::PushPopup(NewYearPopup::NAME);
        } else if (packageType == 64) {
            show("ColorBoardPopup");
        } else {
            if (gift) CustomizeGiftNewPopup::data = *gift;
            show("CustomizeGiftNewPopup");
        }
    };
    a.showLuckyRoll = [show = a.showPopup] {
        // Set before the popup is shown, so the wanted page is already known when it opens.
        WelfarePopup::NeedShowType = WelfareType::Lottery;
        show("WelfarePopup");
    };
    a.goToLeagueMatch = [] {
        // Popups are closed before the screen changes, and only when one is actually open.
        if (!UIScreenController::GetCurrentPopupName().empty()) UIScreenController::CloseAllPopup();
        EventLog::LogStr(EventLogType::LeagueMatch, "MatchMainBtn", "2");
        LeagueMatchMgr::Instance().GoToLeagueMatchMainScreen();
    };
    a.goToFellow = [this] {
        // The routine runs on this component, so it is started only while the button is active and
        // enabled; otherwise the press does nothing.
        if (isActiveAndEnabled()) startRoutine(HOtherUtil::GoToFellow());
    };
    return a;
}

// The purchase handler pays coins, keys or treasure keys at once, or starts the board's own product for
// money; a shortfall opens the covering purchase and answers the failure. The board or theme is the
// player's before the success answer. In family mode a shortfall opens nothing and answers nothing, and
// a type not sold does nothing: not begun. A payment fails at the purchase manager's family-mode gate;
// the balance held still pays.
bool BoardActionButtonView::StartPurchase(const Button::PurchaseRequest& r, const Button::Answer& answer) {
    const BoardType board = r.board;
    const int themeIndex = r.themeIndex;
    // The board or theme is the player's by now; the button's success steps select, celebrate and write.
    const auto succeeded = [answer](bool, int) { answer(true); };
    // Both callbacks hold their own copy of answer, because a purchase may finish after this call
    // has returned and the caller's reference is gone.
    const auto failed = [answer] { answer(false); };
    PurchaseHandler& handler = PurchaseHandler::Instance();
    // Checked first, so a request for real money goes this way even if it carries a theme index.
    // It counts as begun at once; success or failure comes only through the callbacks.
    if (r.withInapp) {
        handler.StartPurchaseHoverboardWithInapp(board, succeeded, failed);
        return true;
    }
    // Index 0 is a real theme; a negative index means the board itself is being bought.
    if (themeIndex >= 0) return handler.PurchaseHoverboardTheme(board, themeIndex, succeeded, failed);
    return handler.PurchaseHoverboardType(board, succeeded, failed);
}

namespace {
// The localised name of a box's upgrade entry; empty without the entry.
std::string BoxName(std::map<PowerupType, Upgrade>::const_iterator it) {
    return it == Upgrades::upgrades.end() ? std::string() : Strings::Get(std::string_view(it->second.name));
}
}  // namespace

// The press step for the coin box: checks the limit, then the coins, and leaves the payment to
// BuyMysteryBox. True means that a box was paid for and queued.
bool BoardActionButtonView::OnClickBuyMysteryBox() {
    const auto it = Upgrades::upgrades.find(PowerupType::mysterybox);
    // A missing entry or an empty price list gives -1. That value goes through the shortfall
    // branch and is refused by BuyMysteryBox, so a box without a price is never given away.
    const int price =
        it == Upgrades::upgrades.end() || it->second.pricesRaw.empty() ? -1 : it->second.getPrice(0);
    const OnlineSettings& settings = OnlineSettings::instance();
    PlayerInfo& player = PlayerInfo::Instance();
    // The limit comes before the price, so a player who may buy no more is not offered coins. With
    // a limit of 5, a count of 4 passes and a count of 5 is refused.
    if (settings.isMysteryBoxLimited() &&
        player.Offers().MysteryBoxLimitedNum() >= settings.getMysteryBoxLimitedNum()) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("CANNOT_BUY_MORE_BOX")));
        return false;
    }
    // With a price of 500 and 300 coins held, one of three things happens: the top-up popup opens,
    // nothing happens in family mode, or the coin tier is bought directly.
    if (price < 0 || player.amountOfCoins() < price) {
        // The press ends with the popup. No listener is left behind to buy the box once the coins
        // arrive, so the player presses again.
        if (settings.NeedToPop()) {
            InAppManager::Instance().SetupNativePopup(kCoinTopUp, BoxName(it), InAppManager::DataType::Coin);
            return false;
        }
        if (ParentsModelManager::Instance().IsOn()) return false;
        // The row only supplies the price passed along; when the product is not in the table, 0 is
        // passed instead.
        const InAppProfile* row = InAppData::inAppData.get(std::string(kCoinTierProduct));
        InAppManager::Instance().BuyInApp(std::string(kCoinTierProduct), "", row ? row->nPrice : 0.0f, false,
                                          nullptr, "BoardScreen");
        // The box is bought only when the coin tier was delivered before the purchase call returned; the
        // payment step checks the balance again.
    }
    return BuyMysteryBox(price);
}

// The payment step. It tests the balance itself because the press step can get here straight after
// starting a coin purchase whose coins have not arrived. On false nothing has been changed.
bool BoardActionButtonView::BuyMysteryBox(int price) {
    PlayerInfo& player = PlayerInfo::Instance();
    if (price < 0 || player.amountOfCoins() < price) return false;
    // Paid before anything is logged, so the money flow below reports the balance left: 1000 coins
    // and a price of 300 are logged as 700 and 300.
    player.amountOfCoins(player.amountOfCoins() - price);
    // The coins paid for boxes while boards can still come out of them.
    if (!MysteryBox::listMysteryBoxRovurirediz().empty())
        player.Rewards().AmountOfCoinsToOpenMysterybox(player.Rewards().AmountOfCoinsToOpenMysterybox() +
                                                       price);
    // Reached only after the coins were taken, so refused presses do not count towards missions.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyMysterybox, 1, false);
    EventLog::LogInt(EventLogType::Consume_Gold_Num_New, "mysterybox", price);
    EventLog::LogInt(EventLogType::Consume_Gold_Num_New, "Consume_Gold_Num_New", price);
    EventLog::MoneyFlow(EventLog::reduce, player.amountOfCoins(), price, EventLog::GetMysteryBoxPlace(false),
                        EventLog::CurrencyType().codeOf(EventLog::GOLD),
                        player.Missions().missionCompletedSum(),
                        std::to_string(EventLog::propsData().codeOf("mysterybox")));
    // The reward is registered before the pending boxes and the box popup are queued; the super
    // box keeps the same order.
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::MysteryBox);
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    UIScreenController::QueueMysteryBox();
    // Counted only after payment and only while the limit is on, so boxes bought without a limit
    // do not use it up.
    if (OnlineSettings::instance().isMysteryBoxLimited())
        player.Offers().MysteryBoxLimitedNum(player.Offers().MysteryBoxLimitedNum() + 1);
    return true;
}

// The press step for the super box, priced in keys. It shares the limit's value with the coin box
// but has its own count, so a limit of 5 allows five of each kind.
void BoardActionButtonView::OnClickBuySuperMysteryBox() {
    const OnlineSettings& settings = OnlineSettings::instance();
    PlayerInfo& player = PlayerInfo::Instance();
    if (settings.isMysteryBoxLimited() &&
        player.Offers().SuperMysteryBoxLimitedNum() >= settings.getMysteryBoxLimitedNum()) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("CANNOT_BUY_MORE_BOX")));
        return;
    }
    const auto it = Upgrades::upgrades.find(PowerupType::supermysterybox);
    // As for the coin box, -1 stands for no price and is turned away by the payment step.
    const int price =
        it == Upgrades::upgrades.end() || it->second.pricesRaw.empty() ? -1 : it->second.getPrice(0);
    if (price < 0 || player.amountOfKeys() < price) {
        if (settings.NeedToPop()) {
            InAppManager::Instance().SetupNativePopup(kKeyTopUp, BoxName(it), InAppManager::DataType::Key);
            // One listener at a time, gone once it has fired: more presses never buy more boxes. The keys
            // bought then pay the box's own price (the top-up reports the keys it covered, not a price).
            buyKeys_ = SecondConfirmManager::buyKeysAction.subscribeScoped([this, price](int) {
                buyKeys_.reset();
                BuySuperMysteryBox(price);
            });
            return;
        }
        if (ParentsModelManager::Instance().IsOn()) return;
        const InAppProfile* row = InAppData::inAppData.get(std::string(kKeyTierProduct));
        InAppManager::Instance().BuyInApp(std::string(kKeyTierProduct), "", row ? row->nPrice : 0.0f, false,
                                          nullptr, "BoardScreen");
    }
    // Reached either with enough keys in hand or right after the key tier was started. In the
    // second case the balance check in BuySuperMysteryBox decides whether a box is bought.
    BuySuperMysteryBox(price);
}

// The key counterpart of BuyMysteryBox, with no mission step. It is called after a direct press
// and after a key top-up, so it relies on no earlier balance check.
bool BoardActionButtonView::BuySuperMysteryBox(int price) {
    PlayerInfo& player = PlayerInfo::Instance();
    if (price < 0 || player.amountOfKeys() < price) return false;
    player.amountOfKeys(player.amountOfKeys() - price);
    // The keys paid for super boxes while characters can still come out of them.
    if (!MysteryBox::listSuperMysteryBoxCharacters().empty())
        player.Rewards().AmountOfKeysToOpenSuperMysterybox(
            player.Rewards().AmountOfKeysToOpenSuperMysterybox() + price);
    EventLog::LogInt(EventLogType::AmountOfKeysToOpenSuperMysterybox, "AmountOfKeysToOpenSuperMysterybox",
                     price);
    // The keys are already deducted here, so the first amount is the balance after payment and the
    // second is the price.
    EventLog::MoneyFlow(EventLog::reduce, player.amountOfKeys(), price, EventLog::GetMysteryBoxPlace(true),
                        EventLog::CurrencyType().codeOf(EventLog::KEY),
                        player.Missions().missionCompletedSum(),
                        std::to_string(EventLog::propsData().codeOf("supermysterybox")));
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperMysteryBox);
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    UIScreenController::QueueMysteryBox();
    if (OnlineSettings::instance().isMysteryBoxLimited())
        player.Offers().SuperMysteryBoxLimitedNum(player.Offers().SuperMysteryBoxLimitedNum() + 1);
    return true;
}

// Must run before the current board changes; called afterwards, it would store the new board as
// its own predecessor.
void BoardActionButtonView::SetPreviousBoard() {
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    boards.previousHoverboard(boards.currentHoverboard());
}

// Puts a theme on or takes it off: writes the profile, tells the models, redraws the button, then
// reports the new state with the ability to play. False means that nothing was switched.
bool BoardActionButtonView::SetThemeActive(BoardType board, int themeIndex, bool active,
                                           bool allowSignatureAnimation) {
    // A call that arrives while a switch is still running is dropped, so notices sent out below
    // cannot start a second switch inside the first.
    if (switchingTheme_) return false;
    auto& data = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    const auto id = HoverboardThemes::GetThemeIdentifier(board, themeIndex);
    // Only a theme the player holds is worn (a purchase answered for another theme lands here).
    if (active && !data.IsThemeOwned(board, id)) {
        // Taking a theme off skips the ownership test. This return comes before the flag is
        // raised, so a refusal does not block later switches.
        eng::Log::error("Purchased theme and current theme differ.");
        return false;
    }
    // While this is set, the listener from onEnable ignores board notices, so the button is not
    // redrawn from a half-finished switch.
    switchingTheme_ = true;
    data.SetThemeActive(board, id, active);
    HoverboardManager& manager = HoverboardManager::Instance();
    // The profile is written first, so the models and the button's refresh both read the new theme
    // state.
    manager.ChangedDisplayedHoverboard(board);
    Refresh();
    // Stays None unless a theme is put on with the animation wanted and the index lies in the
    // board's list. With three themes, 0 to 2 give a power, while -1 and 3 leave None.
    auto ability = ::Hoverboard::BoardAbility::None;
    if (active && allowSignatureAnimation)
        if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board))
            if (themeIndex >= 0 && static_cast<std::size_t>(themeIndex) < themes->size())
                ability = (*themes)[static_cast<std::size_t>(themeIndex)].power;
    manager.ChangeThemeActiveState(_screenContext, ability);
    // Cleared only after the last notice. A return added between raising and clearing the flag
    // would block every later switch.
    switchingTheme_ = false;
    return true;
}

bool BoardActionButtonView::ActivateTheme(BoardType boardType, int themeIndex, bool allowSignatureAnimation) {
    return SetThemeActive(boardType, themeIndex, true, allowSignatureAnimation);
}

bool BoardActionButtonView::DeactivateTheme(BoardType boardType, int themeIndex) {
    return SetThemeActive(boardType, themeIndex, false, false);
}

void BoardActionButtonView::LookUpButtonParts() {
    _buttonCollider = node().get<ui::Widget>();
    // Replaced only when the node carries an overlay, so a reference that was set beforehand
    // survives the look-up.
    if (UIButtonOverlayOff* overlay = node().get<UIButtonOverlayOff>()) uiButtonOverlayOff = overlay;
}

// The two unnamed arguments are ignored; the board comes from the manager or from a pinned choice.
// The context is taken only while the button is not yet initialised, so a later call merely
// refreshes.
void BoardActionButtonView::InitButton(ScreenContext newContext, bool, BoardType) {
    if (!_hasInited) {
        _screenContext = newContext;
        LookUpButtonParts();
        // The board screen binds its button in its own set-up, before the button's start: the screen
        // is found here too, or it would never be.
        boardsScreen = node().findInParents<BoardScreen>(true);
        _hasInited = true;
    }
    OnChangedCurrentlyShownHoverboardModel();
}

// Does the look-ups only if InitButton has not run already. It sets no context and draws nothing.
void BoardActionButtonView::start() {
    if (_hasInited) return;
    LookUpButtonParts();
    boardsScreen = node().findInParents<BoardScreen>(true);
    _hasInited = true;
}

// Pins the button to this board: while m_showSelectBoard is set, refreshes keep _boardType instead
// of asking the manager. onDisable lifts the pin.
void BoardActionButtonView::SelectShowBoard(BoardType board) {
    _boardType = board;
    m_showSelectBoard = true;
    OnChangedCurrentlyShownHoverboardModel();
}

// Only stores the index; the caller has to refresh for it to be seen.
void BoardActionButtonView::SetCurrentThemeIndex(int themeIndex) {
    if (themeIndex != _currentThemeIndex) _currentThemeIndex = themeIndex;
}

void BoardActionButtonView::UpdateCurrentThemeIndex() {
    _currentThemeIndex = HoverboardManager::Instance().GetCurrentlyShownHoverboardTheme(_screenContext);
}

void BoardActionButtonView::Show(BoardType board, int themeIndex) {
    // The selection in BoardScreenManager is shared, so only a button that belongs to the board
    // screen writes it.
    if (_screenContext == ScreenContext::BoardScreen) {
        BoardScreenManager& screen = BoardScreenManager::Instance();
        screen.currentlyShownBoard = board;
        screen.currentlyShownThemeIndex = themeIndex;
    }
    // The theme is stored first because SelectShowBoard redraws at once; the other way round, the
    // new board would be drawn with the old theme index.
    SetCurrentThemeIndex(themeIndex);
    SelectShowBoard(board);
}

// The one path that redraws the button: settles which board is shown, gathers its inputs, lets
// button_ decide and hands the result to Apply.
void BoardActionButtonView::OnChangedCurrentlyShownHoverboardModel() {
    // The button's own node is switched on whatever comes next; a hidden dress is carried out by
    // Apply on the parts and the collider.
    node().activate(true);
    if (!m_showSelectBoard) {
        const BoardType shown = HoverboardManager::Instance().GetCurrentlyShownHoverboard(_screenContext);
        if (shown != _boardType) {
            // A theme of the previous board is never judged on the new one.
            _currentThemeIndex = 0;
            // Tells the board screen's manager as well, so that its theme selection is reset along
            // with the index here.
            BoardScreenManager::Instance().shouldResetThemeSelection = true;
        }
        _boardType = shown;
    }
    Button::Inputs in = Button::Gather(_boardType, _currentThemeIndex);
    // These three come from the view, so they are filled in after Gather, which is given only the
    // board and the theme.
    in.sticker = sticker_;
    in.collectType = CurrentCollectType;
    in.showBuyButton = ShowBuyButton;
    Apply(button_->Refresh(in));
}

// Lasts until the next Apply, which sets the same node from the dress.
void BoardActionButtonView::ShowSticker(bool shown) {
    show(stickerContents, shown);
}

void BoardActionButtonView::OnClick() {
    button_->OnClick();
    // A press may change the collect type inside button_. It is copied back before the refresh,
    // since the inputs are filled from this field and would otherwise bring the old type back.
    CurrentCollectType = button_->inputs().collectType;
    Refresh();
    // Told last, so listeners find the button already redrawn.
    if (!onPressed_.empty()) onPressed_.invoke();
}

void BoardActionButtonView::onEnable() {
    // The button follows the board the models show, held once; a disabled button keeps following it.
    // A theme switch of this button refreshes it itself.
    if (UIModelController* models = UIModelController::Instance())
        shownBoardChanged_ = models->onShownBoardChanged.subscribeScoped([this](BoardType) {
            if (!switchingTheme_) OnChangedCurrentlyShownHoverboardModel();
        });
    // An event's start, its end and a return to the app lead to the same reset, which puts the
    // earlier board back if needed. These three subscriptions end in onDisable, unlike the one
    // above.
    eventStarted_ = TGEventsManagerController::OnTGEventStartedHandler().subscribeScoped(
        [this] { ResetAfterEventFinished(); });
    eventFinished_ = TGEventsManagerController::OnTGEventFinishedHandler().subscribeScoped(
        [this] { ResetAfterEventFinished(); });
    resumed_ =
        UIScreenController::OnApplicationResumed().subscribeScoped([this] { ResetAfterEventFinished(); });
}

void BoardActionButtonView::ResetAfterEventFinished() {
    // The board is restored before the refresh, so the button is drawn for the board the player
    // has back.
    TGEventsManagerController::RestoreBoardAfterEventIfNeeded();
    Refresh();
}

void BoardActionButtonView::onDisable() {
    // Drops the pin set by SelectShowBoard, so the next refresh asks the manager for the board
    // again.
    m_showSelectBoard = false;
    eventStarted_.reset();
    eventFinished_.reset();
    resumed_.reset();
}

// Draws a whole dress on parts that are reused from board to board, so most are set on both
// outcomes, on or off, to leave nothing from the previous board. Texts and sprites come first,
// then Place, then the sticker, and last the look and the collider.
void BoardActionButtonView::Apply(const Button::Dress& d) {
    using S = Button::ButtonStates;
    using L = Button::Look;
    // Each line tests for a different state, so at most one of these five nodes is on, and none
    // when the button is hidden.
    show(buy, !d.hidden && d.visibleObject == S::buy);
    show(select, !d.hidden && d.visibleObject == S::select);
    show(trial, !d.hidden && d.visibleObject == S::trial);
    show(buyWithInapp, !d.hidden && d.visibleObject == S::buyWithInapp);
    show(unselect, !d.hidden && d.visibleObject == S::unselect);

    std::string label = d.label.empty() ? std::string() : Text(d.label);
    // This text takes three values: the record's price, which is the number needed, the missions
    // completed, and the number needed again. A price of 12 with 7 completed passes 12, 7, 12. If
    // formatting fails, the unformatted text stays.
    if (d.label == "UNLOCK_MISSION_LEVEL_HOVERBOARD") {
        const Button::Inputs& in = button_->inputs();
        const std::string need = std::to_string(in.record.price);
        std::string formatted;
        if (Strings::Format(Strings::Get(std::string_view(d.label)),
                            {need, std::to_string(in.missionCompletedSum), need}, formatted))
            label = formatted;
    }
    // States not named below write to labelSelected.
    ui::Label* target = labelSelected;
    if (d.visibleObject == S::unselect) target = labelUnselect;
    if (d.visibleObject == S::trial) target = labelTry;
    if (d.visibleObject == S::buyWithInapp) target = labelBuyWithInapp;
    if (d.visibleObject == S::buy) target = priceLabel;
    // All five are emptied first, as only the label of the current state is filled and the others
    // would keep the last board's text.
    for (ui::Label* l : {labelSelected, labelUnselect, labelTry, labelBuyWithInapp, priceLabel})
        if (l) l->text.clear();
    std::string price = d.priceText.empty() ? std::string() : Text(d.priceText);
    // The price text may be a pattern with a place for one value; if formatting fails it is shown
    // as it stands.
    if (!d.priceArg.empty()) {
        std::string formatted;
        if (Strings::Format(price, {d.priceArg}, formatted)) price = formatted;
    }
    // On the buy state the price takes the label's place; the label is used there only when there
    // is no price.
    if (target) target->text = d.visibleObject == S::buy && !price.empty() ? price : label;
    if (d.visibleObject == S::buyWithInapp && labelBuyWithInapp && !d.priceText.empty())
        labelBuyWithInapp->text = label + " " + price;
    // A theme of a board not yet had: its own price, currency and the board's name; nothing when the
    // player already holds the theme.
    const bool lockedTheme = d.look == L::NeedsUnlockGrey;
    if (lockedTheme) {
        const Button::Inputs& in = button_->inputs();
        if (_notAvailableThemeAmount) _notAvailableThemeAmount->text = price;
        if (_notAvailableThemeFeedback) {
            std::string name = in.themeOwned ? std::string() : Strings::Get(std::string_view(in.record.name));
            // The cast to unsigned char matters: localised names can hold bytes above 127, and
            // toupper is undefined for negative values.
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            _notAvailableThemeFeedback->text = name;
        }
        // A locked theme has its own currency sprites; the ordinary coin and key are kept off
        // further down, so the currency is not shown twice.
        showWidget(_lockedKeySprite, d.currency == Button::Currency::Key);
        showWidget(_lockedCoinSprite, d.currency == Button::Currency::Coin);
    }
    // The hunts' progress towards a grey board goes to its own label.
    const auto hunt = button_->inputs().record.unlockType;
    const bool progress = d.look == L::SelectUnavailable && (hunt == Rovurirediz::UnlockType::eggHunt ||
                                                             hunt == Rovurirediz::UnlockType::itemHunt);
    if (progressLabel) {
        // Emptied as well as hidden when there is no progress to show.
        progressLabel->text = progress ? price : std::string();
        showWidget(progressLabel, progress);
    }
    // A grey board shows its token at the picture's own size.
    const bool token = d.look == L::SelectUnavailable && !button_->inputs().record.tokenSprite2dName.empty();
    if (tokenSprite) {
        if (token) {
            // The name is set before the resize, because the pixel size is that of the sprite
            // being named.
            tokenSprite->spriteName = std::string(button_->inputs().record.tokenSprite2dName);
            tokenSprite->makePixelPerfect();
        }
        showWidget(tokenSprite, token);
    }
    // A price shown under another state's label.
    if (d.visibleObject != S::buy && priceLabel && !d.priceText.empty() && !lockedTheme && !progress) {
        priceLabel->text = price;
        showWidget(priceLabel, true);
    }

    using C = Button::Currency;
    // Text and companion label appear together, and only when there is an original price to
    // compare with.
    if (_unlockOrigin) _unlockOrigin->text = d.originalPrice;
    showWidget(_unlockOrigin, !d.hidden && !d.originalPrice.empty());
    showWidget(_unlockOrigin__, !d.hidden && !d.originalPrice.empty());
    showWidget(_coinSprite, !lockedTheme && d.currency == C::Coin);
    showWidget(_keySprite, !lockedTheme && d.currency == C::Key);
    showWidget(_treasureSprite, d.currency == C::Treasure);
    showWidget(_collectSprite, d.currency == C::Collect);
    // A collect board shows its piece's token at the picture's own size.
    if (const std::string_view piece = button_->inputs().record.tokenSprite2dName;
        _collectSprite && d.currency == C::Collect && !piece.empty()) {
        _collectSprite->spriteName = std::string(piece);
        _collectSprite->makePixelPerfect();
    }

    show(lockedBoardGraphics, d.lockedBoard);
    show(lockedThemeGraphics, d.look == L::NeedsUnlockGrey);
    show(unlockMysteryboxHoverboardGraphics, !d.hidden && d.mysteryBoxMark);
    // Kept off for every dress.
    show(lockedSuperMysteryboxCharacterGraphics, false);
    if (d.mysteryBoxMark && unlockMysteryboxHoverboardGraphics) {
        eng::Xform& x = unlockMysteryboxHoverboardGraphics->xform();
        // Position and scale are written in both cases, since the mark is reused: aside means
        // shifted by 8 and 8 at nine tenths of the size, otherwise it returns to its origin at
        // full size.
        x.setLocalPosition(d.mysteryBoxMarkAside ? eng::Vec3{8, 8, 0} : eng::Vec3::zero());
        x.setLocalScale(d.mysteryBoxMarkAside ? eng::Vec3{0.9f, 0.9f, 1} : eng::Vec3::one());
    }
    Place(d);
    show(stickerContents, d.stickerShown);
    show(eventIcon, d.eventIcon);
    show(giftIcon, d.giftIcon);
    show(clockIcon, d.clockIcon);
    // The sticker's colours by its kind; without a sticker they stay as they were.
    const auto paint = [](ui::Widget* w, eng::Color32 c) {
        if (w) w->color = eng::Color(c);
    };
    // May give null, for an unset node or one without a sprite; paint accepts that.
    const auto spriteOf = [](eng::Node* n) { return n ? n->get<ui::Sprite>() : nullptr; };
    // Gift and event come before the clock. If both the gift and the event icon are on, only the
    // gift icon is painted.
    if (d.giftIcon || d.eventIcon) {
        paint(backgroundSticker, GlobalColors::GIFT_COLOR);
        paint(spriteOf(d.giftIcon ? giftIcon : eventIcon), GlobalColors::GIFT_LABEL_COLOR);
    } else if (d.clockIcon) {
        paint(backgroundSticker, GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
        paint(spriteOf(clockIcon), GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
    }

    // A dress can be applied before the look-ups of InitButton or start have run, so a missing
    // collider is looked up here.
    if (!_buttonCollider) LookUpButtonParts();
    // The looks that take no press (and a hidden button) let presses through; a collect board of
    // another set is greyed yet still opens the collect popup.
    const auto takePresses = [&] {
        if (_buttonCollider) _buttonCollider->collider = d.pressable && !d.hidden;
    };
    // Without an overlay there is no look to show, but the collider must still follow the dress.
    if (!uiButtonOverlayOff) return takePresses();
    // Each look is a button type and a short tween of the fill to the look's colour; the looks that
    // must not be pressed turn the collider off.
    using A = UIButtonOverlayOff::ActionLook;
    // Greying changes only the look, never whether the button takes presses; that comes from
    // d.pressable.
    switch (d.greyed ? L::SelectUnavailable : d.look) {
        case L::SelectGreen:
        case L::LevelUnlockGreen:
            uiButtonOverlayOff->ShowActionLook(A::Primary, kLookTweenSeconds);
            break;
        case L::SelectedBlue:
            uiButtonOverlayOff->ShowActionLook(A::Selected, kLookTweenSeconds);
            break;
        case L::UnselectBlue:
            uiButtonOverlayOff->ShowActionLook(A::Tertiary, kLookTweenSeconds);
            break;
        case L::SelectUnavailable:
        case L::NeedsUnlockGrey:
            uiButtonOverlayOff->ShowActionLook(A::Unavailable, kLookTweenSeconds);
            break;
        // Leaves the fill as the last look left it.
        case L::None:
            break;
    }
    // Set after the look, so d.pressable and d.hidden have the last word on the collider.
    takePresses();
}

// Sets the position and scale of the labels, then decides which of the two price labels is seen.
// Scales are written anew on each call, so the smaller writing of one dress does not carry over to
// the next.
void BoardActionButtonView::Place(const Button::Dress& d) {
    using P = Button::Dress::PricePlacement;
    if (labelSelected) {
        eng::Xform& x = labelSelected->node().xform();
        x.setLocalPosition({-2, 1, -1});
        // The level texts are long: they are written smaller.
        const bool level = d.label == "UNLOCK_MISSION_LEVEL_HOVERBOARD";
        x.setLocalScale(level ? eng::Vec3{0.6f, 0.6f, 1} : eng::Vec3{0.8f, 0.8f, 1});
        labelSelected->spacingY = 0;
    }
    if (priceLabel) {
        eng::Xform& x = priceLabel->node().xform();
        x.setLocalScale(eng::Vec3::one());
        // Centred before: back where it was laid out.
        if (x.localPosition() == eng::Vec3::zero()) x.setLocalPosition(originalPosition);
        // Sets the height outright instead of adding to it, so repeated refreshes do not push the
        // label further up.
        const auto raise = [](eng::Xform& at, float y) {
            eng::Vec3 p = at.localPosition();
            p.y = y;
            at.setLocalPosition(p);
        };
        switch (d.pricePlacement) {
            case P::AsLaidOut:
                break;
            case P::PriceRaised:
                raise(x, 2);
                break;
            case P::Raised:
                raise(x, 2);
                // The offer's label moves with the price, to its own height.
                if (expirePriceLabel) raise(expirePriceLabel->node().xform(), 6.5f);
                break;
            case P::Centred:
                x.setLocalScale({d.priceScale, d.priceScale, d.priceScale});
                // Remembered before the label is moved to zero; the next call finds it at zero and
                // puts it back here.
                originalPosition = x.localPosition();
                x.setLocalPosition(eng::Vec3::zero());
                break;
        }
    }
    // A limited offer shows its own price in place of the price (none for the event's board); without
    // one the price shows.
    const bool offer = d.limitedOffer && !d.hidden;
    // For example, an offer with event indicators gives false here and also hides the ordinary
    // price below, so neither price is seen.
    const bool expireShown = offer && !d.eventIndicators && !d.expirePriceText.empty() && !d.priceHidden;
    if (expirePriceLabel) {
        expirePriceLabel->text = d.expirePriceText;
        showWidget(expirePriceLabel, expireShown);
    }
    // Runs after Apply has filled the labels, so this line has the final say on whether priceLabel
    // is seen.
    showWidget(priceLabel, !offer && !d.priceHidden);
}

// In a clone, the copied references still point at the source's parts; each is exchanged for its
// counterpart. A scene reference added to the class belongs in one of these lists too, or the
// clone would draw on the original's part.
void BoardActionButtonView::remapReferences(const eng::CloneMap& map) {
    for (eng::Node** n :
         {&buy, &select, &trial, &buyWithInapp, &unselect, &lockedBoardGraphics, &lockedThemeGraphics,
          &unlockMysteryboxHoverboardGraphics, &lockedSuperMysteryboxCharacterGraphics, &stickerContents,
          &eventIcon, &giftIcon, &clockIcon})
        *n = map.map(*n);
    for (ui::Label** l : {&labelSelected, &labelUnselect, &labelTry, &labelBuyWithInapp, &priceLabel,
                          &expirePriceLabel, &_unlockOrigin, &_unlockOrigin__, &progressLabel,
                          &_notAvailableThemeAmount, &_notAvailableThemeFeedback})
        *l = map.map(*l);
    for (ui::Sprite** s : {&_coinSprite, &_keySprite, &_treasureSprite, &_collectSprite, &tokenSprite,
                           &_lockedCoinSprite, &_lockedKeySprite, &backgroundSticker})
        *s = map.map(*s);
    uiButtonOverlayOff = map.map(uiButtonOverlayOff);
    // Mapped although it is not a registered field: LookUpButtonParts may already have filled it
    // in the source.
    _buttonCollider = map.map(_buttonCollider);
}

#define BV_FIELD(f) ENG_FIELD(BoardActionButtonView, f)
// Registers the references that are supplied from outside the code. _buttonCollider is not among
// them, as LookUpButtonParts finds it on the button's own node.
void BoardActionButtonView::registerType() {
    eng::TypeRegistry::add<BoardActionButtonView>("BoardActionButtonView",
                                                  {BV_FIELD(buy),
                                                   BV_FIELD(select),
                                                   BV_FIELD(trial),
                                                   BV_FIELD(buyWithInapp),
                                                   BV_FIELD(unselect),
                                                   BV_FIELD(labelSelected),
                                                   BV_FIELD(labelUnselect),
                                                   BV_FIELD(labelTry),
                                                   BV_FIELD(labelBuyWithInapp),
                                                   BV_FIELD(priceLabel),
                                                   BV_FIELD(expirePriceLabel),
                                                   BV_FIELD(_unlockOrigin),
                                                   BV_FIELD(_unlockOrigin__),
                                                   BV_FIELD(progressLabel),
                                                   BV_FIELD(tokenSprite),
                                                   BV_FIELD(_notAvailableThemeAmount),
                                                   BV_FIELD(_notAvailableThemeFeedback),
                                                   BV_FIELD(_lockedCoinSprite),
                                                   BV_FIELD(_lockedKeySprite),
                                                   BV_FIELD(_coinSprite),
                                                   BV_FIELD(_keySprite),
                                                   BV_FIELD(_treasureSprite),
                                                   BV_FIELD(_collectSprite),
                                                   BV_FIELD(lockedBoardGraphics),
                                                   BV_FIELD(lockedThemeGraphics),
                                                   BV_FIELD(unlockMysteryboxHoverboardGraphics),
                                                   BV_FIELD(lockedSuperMysteryboxCharacterGraphics),
                                                   BV_FIELD(stickerContents),
                                                   BV_FIELD(backgroundSticker),
                                                   BV_FIELD(eventIcon),
                                                   BV_FIELD(giftIcon),
                                                   BV_FIELD(clockIcon),
                                                   BV_FIELD(uiButtonOverlayOff)});
}
#undef BV_FIELD
