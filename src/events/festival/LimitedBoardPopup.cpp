/*
 * Runs a popup that shows one hoverboard or one of its themes, drawing texts, sticker, countdown,
 * model and action button from the current board and theme index. An opener parks a request with
 * Present and asks for the popup by name; Show takes the request, picks the board by the
 * class-wide show type, subscribes its listeners and draws. A theme click changes the index and
 * repeats ShowBoardModel and UpdateUIElements, so both must stand repeated calls. Index 0 is the
 * plain board, and theme n lies at position n - 1 of the catalogue. Hide drops listeners and model
 * before it runs the close callbacks.
 */
#include "events/festival/LimitedBoardPopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/collection/CollectManager.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/text/DateTime.h"
#include "meta/catalogue/CombineManager.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardActionButtonView.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/UIHoverboardThemeShifter.h"
#include "ui/wardrobe/UIModelController.h"

using BoardType = Rovurirediz::BoardType;
using StickerType = LimitedBoardPopup::StickerType;
using ShowType = LimitedBoardPopup::ShowType;

namespace {

void SetText(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
void ShowNode(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void ShowLabel(ui::Label* l, bool on) {
    if (l) l->node().activate(on);
}
bool Owned(BoardType b) {
    return PlayerInfo::Instance().Boards().isHoverboardUnlocked(b);
}
// Turns the popup's 1-based theme index into an entry of the board's theme list. With four themes,
// 1 to 4 give elements 0 to 3, while 0, 5 or a board with no list gives null, so callers must test
// the result.
const HoverboardThemes::HoverboardTheme* ThemeAt(BoardType b, int index) {
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
    if (!themes || index < 1 || static_cast<std::size_t>(index) > themes->size()) return nullptr;
    return &(*themes)[static_cast<std::size_t>(index - 1)];
}
// Index 0 asks about the board itself, since the plain board has no theme identifier. From 1 up
// the identifier is looked up with the index less one, the same shift as in ThemeAt.
bool ThemeOwned(BoardType b, int index) {
    if (index < 1) return Owned(b);
    return PlayerInfo::Instance().Boards().hoverboardCustomizationData().IsThemeOwned(
        b, HoverboardThemes::GetThemeIdentifier(b, index - 1));
}
// The caption that names a character needs a theme index of at least 1, a board in the five-theme
// list that has a combination, and index 1 in the board screen manager. In other cases the general
// caption is used.
std::string PowerCaption(BoardType b, int themeIndex) {
    CombineManager& combine = CombineManager::instance();
    const auto& five = HoverboardThemes::Add5ThemesBoard;
    if (themeIndex >= 1 && std::find(five.begin(), five.end(), b) != five.end() &&
        combine.HasCombination(b) && BoardScreenManager::Instance().currentlyShownThemeIndex == 1) {
        std::string out;
        const std::string format = Strings::Get(std::string_view("BOARD_SCREEN_SPECIAL_POWER_XIAOQIAO"));
        // When Format reports failure, the raw pattern is shown, so the label is not filled from a
        // half-built string.
        return Strings::Format(format, {combine.GetCharacterName(b)}, out) ? out : format;
    }
    return Strings::Get(std::string_view("BOARD_SCREEN_SPECIAL_POWER"));
}
// The board and theme stand turned to show the deck.
constexpr eng::Vec3 kBoardRotation{20, 150, 10};
constexpr eng::Vec3 kBoardScale{8, 8, 8};

}  // namespace

// Works out the sticker from catalogue, profile and event state alone, without touching the popup,
// so it can be called for a board that is not on screen. Themes and the plain board follow
// separate chains, in which the first matching case wins, and a last rule can still cancel the
// result.
StickerType LimitedBoardPopup::StickerFor(BoardType board, int themeIndex, ShowType showType) {
    const Rovurirediz::Board r = Rovurirediz::boardData.Get(board);
    const bool eventBoard = HoverboardManager::GetEventBoardType() == board;
    // Worked out once for both chains, but used only in their last case: the board has an online
    // time limit and is not the event's board. With no time left it falls to None.
    const StickerType limited = PlayerInfo::Instance().Availability().BoardExpirationTimespan(board) > 0
                                    ? StickerType::Limited
                                    : StickerType::None;
    StickerType s;
    if (themeIndex >= 1) {
        const auto* theme = ThemeAt(board, themeIndex);
        // A theme counts as a gift only when it is free, its board is already owned and the theme
        // itself is not. A free theme on a board the player lacks goes on to the time-limit cases
        // instead.
        if (theme && theme->unlockType == Rovurirediz::UnlockType::free && Owned(board) &&
            !ThemeOwned(board, themeIndex))
            s = StickerType::Gift;
        else if (!r.hasOnlineTimeLimit || eventBoard)
            s = StickerType::None;
        else
            s = limited;
    } else {
        const TGEventsManagerController& events = TGEventsManagerController::instance();
        // The event comes before the gift: a free board that is also the event's shows Event until
        // the event has been tried, and Gift from then on.
        if (eventBoard && !events.HasTheCurrentEventBeenTried())
            s = StickerType::Event;
        else if (r.unlockType == Rovurirediz::UnlockType::free)
            s = StickerType::Gift;
        else if (!r.hasOnlineTimeLimit || eventBoard)
            s = StickerType::None;
        else
            s = limited;
    }
    // Comes last because it overrides both chains. The event's board in an untried event would get
    // Event above, yet it ends with None if its unlock type is collect or the popup was opened as
    // CollectBuy.
    if (r.unlockType == Rovurirediz::UnlockType::collect || showType == ShowType::CollectBuy)
        s = StickerType::None;
    return s;
}

// Gives whole seconds for the timer, where 0 means that no countdown is shown. A theme index other
// than 0 gets 0, as does a board without an online time limit.
long long LimitedBoardPopup::CountdownSeconds(BoardType board, int themeIndex) {
    if (themeIndex != 0 || Owned(LimitedBoardPopupManager::currentBoardType())) return 0;
    if (!Rovurirediz::boardData.Get(board).hasOnlineTimeLimit) return 0;
    // The timespan is in ticks, and the integer division drops fractions: less than one second
    // left already counts as 0.
    long long seconds = PlayerInfo::Instance().Availability().BoardExpirationTimespan(board) /
                        Tovrik::TimeSpan::TicksPerSecond;
    // The weekly hunt's prize board is had until the hunt's period ends.
    if (WeeklyHuntManager::IsBoardAwardedInCurrentPeriod(board))
        seconds = static_cast<long long>(WeeklyHuntManager::GetTimeLeftForActivePeriod().TotalSeconds());
    // A period that has already ended can give a negative number. The clamp turns -5 into 0, which
    // UpdateUIElements takes as the sign to stop and hide the timer.
    return std::max(0LL, seconds);
}

// ---- opening -----------------------------------------------------------------------------------------

void LimitedBoardPopup::Present(Request request, bool push) {
    // The popup is opened by name and takes no arguments, so the request waits in a static slot
    // until Show empties it. There is only one slot: a second call before that showing replaces
    // the first request together with its callback. The show type is set to PlayerInfo because
    // with LimitBoard the Show method would put the offer's board in place of the requested one.
    pending_ = std::move(request);
    currentShowType = ShowType::PlayerInfo;
    if (push)
        UIScreenController::PushPopup("LimitedBoardPopup");
    else
        UIScreenController::QueuePopup("LimitedBoardPopup");
}

// Board, show type and the close-only flag must be set before Show, which reads them while
// drawing. The callback argument is ignored and any callback left from before is dropped.
void LimitedBoardPopup::ShowHoverboard(BoardType board, std::function<void()>, bool) {
    m_currentBoard = board;
    currentShowType = ShowType::PlayerInfo;
    callBack = nullptr;
    // Show does not touch the coin box, so it is switched on here in case an earlier
    // ShowCustomHoverboard had hidden it.
    ShowNode(coinBox, true);
    mandatoryCloseCharacterSelectButton = false;
    Show();
}

// Works in two halves around Show. Callback, board and close-only flag go first because the
// drawing uses them; the visibility of button and coin box goes after, because Show switches the
// button's anchor on. The show type is not set here, so the caller must have it right, as Present
// does. When Show itself calls this for a request, the slot is already empty and the inner Show
// runs through.
void LimitedBoardPopup::ShowCustomHoverboard(BoardType board, std::function<void()> cb,
                                             bool mandatoryCloseRovurirediZelectButton, bool canBuy) {
    callBack = std::move(cb);
    m_currentBoard = board;
    mandatoryCloseCharacterSelectButton = mandatoryCloseRovurirediZelectButton;
    Show();
    if (_hoverboardThemeShifter) {
        eng::Node& row = _hoverboardThemeShifter->node();
        // This can only switch the row off. If Show left it inactive, the first operand keeps it
        // so, even when the popup is not limited to closing.
        row.activate(row.isActiveSelf() && !mandatoryCloseCharacterSelectButton);
    }
    ShowNode(SelectButtonAnchor, canBuy);
    ShowNode(coinBox, canBuy);
}

void LimitedBoardPopup::Init() {
    UIPopUpScreen::Init();
    // The anchor is handed over only while the controller holds none, so one registered earlier is
    // not replaced.
    if (UIModelController* models = UIModelController::Instance();
        models && !models->limitedBoardPopupAnchor())
        models->limitedBoardPopupAnchor(_modelAnchor);
    if (timerHelper)
        timerHelper->SetTimerColors(eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR),
                                    eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
    if (_hoverboardThemeShifter)
        _hoverboardThemeShifter->Init(HoverboardManager::ScreenContext::LimitedBoardPopup);
    // Show calls Init while this flag is false, and a later showing skips it. Anything that must
    // be fresh for each showing belongs in Show instead.
    _initialised = true;
}

void LimitedBoardPopup::PrepareActionButton() {
    if (!_rovurirediZelectButton) return;
    // A complete collect set is sold here by the board's second unlock type.
    const bool collect = currentShowType == ShowType::CollectBuy;
    _rovurirediZelectButton->CurrentCollectType =
        collect ? RovurirediZelectButton::CollectType::Buy : RovurirediZelectButton::CollectType::Inshop;
    // A starting value only: UpdateSticker sets the real one near the end of the same showing.
    _rovurirediZelectButton->SetSticker(StickerType::Limited);
    // The collect set's board is the one held from the previous opening until the showing names it.
    _rovurirediZelectButton->InitButton(collect ? HoverboardManager::ScreenContext::CollectPopup
                                                : HoverboardManager::ScreenContext::LimitedBoardPopup,
                                        true, m_currentBoard);
}

void LimitedBoardPopup::Show() {
    // A request handed by an opener is taken once.
    if (auto request = std::exchange(pending_, std::nullopt)) {
        // ShowCustomHoverboard calls Show again, this time with the slot empty, and that inner
        // call does the whole opening. Returning here keeps the popup from being set up and
        // subscribed a second time.
        ShowCustomHoverboard(request->board, std::move(request->callBack),
                             request->mandatoryCloseRovurirediZelectButton, request->canBuy);
        return;
    }
    UIPopUpScreen::Show();
    if (!_initialised) Init();
    PrepareActionButton();
    BoardScreenManager& boards = BoardScreenManager::Instance();
    boards.willResetBoardAnimation = false;
    // Undoes what an earlier showing may have hidden. Callers that want the button or the theme
    // row gone must hide them after Show returns, and UpdateThemeShifter further down decides on
    // the row by the board's themes.
    ShowNode(SelectButtonAnchor, true);
    if (_hoverboardThemeShifter) _hoverboardThemeShifter->node().activate(true);
    switch (currentShowType) {
        case ShowType::LimitBoard: {
            if (_hoverboardThemeShifter)
                _hoverboardThemeShifter->Init(HoverboardManager::ScreenContext::LimitedBoardPopup);
            // The offer's button leaves the board screen's shown board and theme alone.
            if (_rovurirediZelectButton)
                _rovurirediZelectButton->SetScreenContext(
                    HoverboardManager::ScreenContext::LimitedBoardPopup);
            LimitedBoardPopupManager& m = LimitedBoardPopupManager::Instance();
            // The offer overwrites whatever board was held before, and it may open on a theme,
            // while the other two show types start at index 0.
            m_currentBoard = LimitedBoardPopupManager::currentBoardType();
            m_currentThemeIndex = m.currentlyShownThemeIndex();
            break;
        }
        case ShowType::PlayerInfo:
        case ShowType::CollectBuy:
            if (currentShowType == ShowType::PlayerInfo) {
                // ShownThemeIndex and PowerCaption read the theme index from this manager, so it
                // must start at 0 along with the popup's own index. Otherwise the first click
                // would be compared with a theme from some earlier screen.
                boards.currentlyShownBoard = m_currentBoard;
                boards.currentlyShownThemeIndex = 0;
            } else if (const CollectItem* set = CollectManager::GetCurrentCollect();
                       set && set->collectItemType == CollectItemType::Hoverboard) {
                // When no set is running, or its item is not a hoverboard, the board held from
                // before stays.
                m_currentBoard = set->hoverboardType;
            }
            m_currentThemeIndex = 0;
            if (_rovurirediZelectButton)
                _rovurirediZelectButton->SetScreenContext(HoverboardManager::ScreenContext::BoardScreen);
            if (_hoverboardThemeShifter)
                _hoverboardThemeShifter->Init(HoverboardManager::ScreenContext::BoardScreen);
            break;
    }
    // One listener of each kind per showing: the old ones go first.
    _shown.clear();
    if (_hoverboardThemeShifter) {
        // The connections capture this popup, so they live in _shown, which Hide clears. A
        // connection kept elsewhere could call into the popup after it has closed.
        _shown.add(_hoverboardThemeShifter->OnClickedTheme().subscribeScoped(
            [this](int i) { ThemeButtonClicked(i); }));
        _hoverboardThemeShifter->ResetThemeSelection();
    }
    _shown.add(HoverboardManager::OnThemeActiveStateChanged().subscribeScoped(
        [this](Hoverboard::BoardAbility) { ShowBoardModel(); }));
    _shown.add(UIScreenController::OnApplicationResumed().subscribeScoped([this] { HidePopupIfNeeded(); }));
    // Captures nothing of the popup. It only leaves a mark for the board screen that its content
    // is out of date once a board has been unlocked.
    _shown.add(PlayerInfo::Instance().Boards().OnBoardUnlocked.subscribeScoped(
        [](BoardType) { BoardScreenManager::Instance().forceRefreshOnBoardScreen = true; }));
    // Filled once for each showing. UpdateUIElements does not refresh the balance, so a theme
    // click leaves this text as it is.
    if (coinLabel) coinLabel->text = std::to_string(PlayerInfo::Instance().amountOfCoins());
    ShowBoardModel();
    UpdateUIElements();
}

// ---- the shown board ---------------------------------------------------------------------------------

void LimitedBoardPopup::UpdateUIElements() {
    // Redraws everything except model and coins from the current board and theme index. It keeps
    // no state between calls, so each path that changes board, index or ownership can simply run
    // it again.
    const BoardType b = m_currentBoard;
    const int t = m_currentThemeIndex;
    const Rovurirediz::Board r = Rovurirediz::boardData.Get(b);
    SetText(_nameLabel, TextOrKey(r.name));
    SetText(_descriptionLabel, TextOrKey(r.description));
    SetText(_themeLimitedLabel, TextOrKey(r.limitedDescription));
    SetText(_staticPowerupLabel, Strings::Get(std::string_view("BOARD_SCREEN_SPECIAL_POWER")));
    // Read back from the labels after filling them, so a label missing from the layout counts the
    // same as an empty text.
    const bool hasDescription = _descriptionLabel && !_descriptionLabel->text.empty();
    const bool hasLimited = _themeLimitedLabel && !_themeLimitedLabel->text.empty();
    if (_powerIcon) _powerIcon->node().activate(hasDescription);
    ShowLabel(_staticPowerupLabel, hasDescription);
    // The limited-offer text stands in for the power text: it appears only when the board has no
    // description, so the two are not shown together.
    ShowLabel(_themeLimitedLabel, !hasDescription && hasLimited);
    if (t >= 1) {
        SetText(_combinePowerupLabel, PowerCaption(b, t));
        ShowNode(_themePower, true);
        ShowLabel(_nameLabel, false);
        if (const auto* theme = ThemeAt(b, t)) SetText(_themePowerLabel, TextOrKey(theme->title));
        // Cleared after the visibility has been decided above. Going back to the plain board
        // restores the text, as each call fills it again from the catalogue.
        SetText(_themeLimitedLabel, "");
    } else {
        ShowNode(_themePower, false);
        ShowLabel(_nameLabel, true);
    }
    if (_rovurirediZelectButton) {
        // Dressing shows the button; a popup that may only be closed hides it again.
        _rovurirediZelectButton->Show(b, t);
        _rovurirediZelectButton->node().activate(!mandatoryCloseCharacterSelectButton);
    }
    // The time is worked out afresh on every redraw, so switching from the plain board to a theme
    // yields 0 and ends a running countdown, and switching back starts it with the time then left.
    const long long seconds = CountdownSeconds(b, t);
    if (timerHelper) {
        if (seconds > 0) {
            timerHelper->SetTimerColors(eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR),
                                        eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
            timerHelper->node().activate(true);
            timerHelper->StartTimer(Tovrik::TimeSpan::FromSeconds(seconds));
        } else {
            timerHelper->StopTimer();
            timerHelper->node().activate(false);
        }
    }
    UpdateThemeShifter();
    UpdateSticker();
}

// A popup that may only be closed gets no theme row, even when the board has themes. An existing
// but empty list is treated like no list.
void LimitedBoardPopup::UpdateThemeShifter() {
    if (!_hoverboardThemeShifter) return;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(m_currentBoard);
    if (themes && !themes->empty() && !mandatoryCloseCharacterSelectButton)
        _hoverboardThemeShifter->MakeCustomThemesAvailable(*themes);
    else
        _hoverboardThemeShifter->DisableThemeShifter();
}

// Keeps the computed sticker even when the button is given None. For an event board the player
// already owns, in an untried event, sticker() returns Event while the button shows nothing.
void LimitedBoardPopup::UpdateSticker() {
    sticker_ = StickerFor(m_currentBoard, m_currentThemeIndex, currentShowType);
    // The button's own sticker only while the board can still be had and is offered.
    const bool shown =
        !Owned(m_currentBoard) && PlayerInfo::Instance().Availability().isBoardActive(m_currentBoard);
    if (_rovurirediZelectButton) _rovurirediZelectButton->SetSticker(shown ? sticker_ : StickerType::None);
}

// The limited offer and the board screen each remember their own theme index. This and
// StoreShownThemeIndex must choose the manager by the same test, or a click would be compared with
// an index that was never stored there.
int LimitedBoardPopup::ShownThemeIndex() const {
    return currentShowType == ShowType::LimitBoard
               ? LimitedBoardPopupManager::Instance().currentlyShownThemeIndex()
               : BoardScreenManager::Instance().currentlyShownThemeIndex;
}

void LimitedBoardPopup::StoreShownThemeIndex(int index) {
    if (currentShowType == ShowType::LimitBoard)
        LimitedBoardPopupManager::Instance().currentlyShownThemeIndex(index);
    else
        BoardScreenManager::Instance().currentlyShownThemeIndex = index;
}

void LimitedBoardPopup::ThemeButtonClicked(int index) {
    // What a click does depends on the index already shown. With theme 2 on screen, clicking 2
    // presses the action button and redraws if the theme is owned, and does nothing if it is not;
    // clicking 3 or 0 switches and redraws. With 0 on screen, clicking 0 just redraws.
    const BoardType b = m_currentBoard;
    // The plain board is no theme to own: clicking it again only shows it afresh.
    const bool owned = index >= 1 && ThemeOwned(b, index);
    if (index == ShownThemeIndex()) {
        if (owned) {
            if (_rovurirediZelectButton) _rovurirediZelectButton->OnClick();
        } else if (index != 0) {
            return;
        }
    }
    // Must come before UpdateUIElements, because PowerCaption reads the stored index from the
    // board screen manager and not only the one passed to it.
    StoreShownThemeIndex(index);
    m_currentThemeIndex = index;
    ShowBoardModel();
    UpdateUIElements();
}

// ---- the model ---------------------------------------------------------------------------------------

void LimitedBoardPopup::ClearModels() {
    // The pointer is reset along with the stage, so boardModel() does not hand out a model that
    // has been taken off it.
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
    _boardModel = nullptr;
}

void LimitedBoardPopup::ShowBoardModel() {
    // Clearing comes first, so each early return below leaves an empty, hidden stage instead of
    // the previous board. It also lets focus changes, theme clicks and ability changes call this
    // freely without piling up models.
    ClearModels();
    if (!modelStage || !modelStage->stage) return;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    const auto* guide = _modelAnchor ? _modelAnchor->get<ui::Widget>() : nullptr;
    if (!factory || !guide) return;
    std::string model(Rovurirediz::boardData.Get(m_currentBoard).boardModelName);
    // A board this build ships no model for is shown with the plain board's.
    if (model.empty() || !factory->Setup(model)) model = "Hoverboard";
    // The factory counts themes from 0, the popup from 1: theme 3 is requested as 2, and index 0
    // takes the call for the plain board.
    eng::Node* preview = m_currentThemeIndex >= 1 ? factory->GetHoverboardModelPreviewForScrachActivity(
                                                        model, m_currentBoard, m_currentThemeIndex - 1)
                                                  : factory->GetHoverboardModelPreview(model, m_currentBoard);
    if (!preview) return;
    modelStage->Stand(*preview, *guide, {0, 0, 0}, kBoardRotation, kBoardScale);
    _boardModel = preview;
}

// ---- focus and closing -------------------------------------------------------------------------------

void LimitedBoardPopup::GainFocus() {
    UIPopUpScreen::GainFocus();
    ShowBoardModel();
}

void LimitedBoardPopup::LooseFocus() {
    // The model is kept only while the popup has focus. GainFocus builds it again from the current
    // board and theme, so nothing about it needs saving here.
    UIPopUpScreen::LooseFocus();
    ClearModels();
}

void LimitedBoardPopup::Hide() {
    // Listeners, model and timer go before the callbacks run, so a callback finds the popup
    // already taken down.
    UIPopUpScreen::Hide();
    _shown.clear();
    ClearModels();
    if (timerHelper) timerHelper->StopTimer();
    // The exchange empties the member before the call. A callback therefore runs once, and if it
    // sets a new one for a later opening, that one is not wiped out afterwards.
    if (auto run = std::exchange(callBack, nullptr)) run();
    if (auto run = std::exchange(OnClose, nullptr)) run();
    // Closed over the character screen, whose collect set may have changed while the popup was open.
    if (UIScreenController::GetTopScreenName() == "CharacterScreen") CollectManager::OnCollectStartedEvent();
}

void LimitedBoardPopup::HidePopupIfNeeded() {
    if (!LimitedBoardPopupManager::IsBoardAvailable())
        UIScreenController::CloseActivePopups("LimitedBoardPopup");
}

void LimitedBoardPopup::remapReferences(const eng::CloneMap& map) {
    // Swaps each layout reference for its counterpart in the clone. A new layout pointer needs a
    // line here and one in registerType, or a cloned popup would keep the pointer it was copied
    // with. The model pointer is not listed, since it is set at run time by ShowBoardModel.
    _modelAnchor = map.map(_modelAnchor);
    _centerAnchor = map.map(_centerAnchor);
    _nameLabel = map.map(_nameLabel);
    _staticPowerupLabel = map.map(_staticPowerupLabel);
    _combinePowerupLabel = map.map(_combinePowerupLabel);
    _descriptionLabel = map.map(_descriptionLabel);
    _powerIcon = map.map(_powerIcon);
    _themeLimitedLabel = map.map(_themeLimitedLabel);
    _themePower = map.map(_themePower);
    _themePowerLabel = map.map(_themePowerLabel);
    _coinBoxAnchor = map.map(_coinBoxAnchor);
    _hoverboardThemeShifter = map.map(_hoverboardThemeShifter);
    SelectButtonAnchor = map.map(SelectButtonAnchor);
    _rovurirediZelectButton = map.map(_rovurirediZelectButton);
    TimerAnchor = map.map(TimerAnchor);
    timerHelper = map.map(timerHelper);
    coinBox = map.map(coinBox);
    coinLabel = map.map(coinLabel);
    modelStage = map.map(modelStage);
}

#define LB_FIELD(f) ENG_FIELD(LimitedBoardPopup, f)
void LimitedBoardPopup::registerType() {
    // Lists the same layout fields as remapReferences, and the two lists must be kept in step.
    eng::TypeRegistry::add<LimitedBoardPopup>("LimitedBoardPopup", {UISCREEN_FIELDS(LimitedBoardPopup),
                                                                    LB_FIELD(_modelAnchor),
                                                                    LB_FIELD(_centerAnchor),
                                                                    LB_FIELD(_nameLabel),
                                                                    LB_FIELD(_staticPowerupLabel),
                                                                    LB_FIELD(_combinePowerupLabel),
                                                                    LB_FIELD(_descriptionLabel),
                                                                    LB_FIELD(_powerIcon),
                                                                    LB_FIELD(_themeLimitedLabel),
                                                                    LB_FIELD(_themePower),
                                                                    LB_FIELD(_themePowerLabel),
                                                                    LB_FIELD(_coinBoxAnchor),
                                                                    LB_FIELD(_hoverboardThemeShifter),
                                                                    LB_FIELD(SelectButtonAnchor),
                                                                    LB_FIELD(_rovurirediZelectButton),
                                                                    LB_FIELD(TimerAnchor),
                                                                    LB_FIELD(timerHelper),
                                                                    LB_FIELD(coinBox),
                                                                    LB_FIELD(coinLabel),
                                                                    LB_FIELD(modelStage)});
}
#undef LB_FIELD
