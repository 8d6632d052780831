/*
 * Builds and drives a carousel of hoverboards: each listed board gets a marker, a 3D model and an
 * overlay card, and the centred one decides what the labels, ribbon, countdown, theme row and
 * action button show. Init makes the parts once, and Show subscribes to the events and picks a
 * board to centre through RefreshBoards. From then on update follows the scroll and, when another
 * board reaches the centre, passes it to ShowHoverboardInMenu, which dresses the rider, the button
 * and the texts. The shown board and theme index live in BoardScreenManager, shared with the
 * action button and other screens. The lists of boards, markers, models and cards run in parallel,
 * so one index must mean the same board in all four.
 */
#include "ui/wardrobe/BoardScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/device/DeviceInfo.h"
#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Sprite.h"
#include "events/collection/CollectManager.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/scene/HTransformUtil.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CombineManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/models/BoardParticlesContral.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/progression/MysteryBox.h"
#include "online/account/DataRestoreManager.h"
#include "run/environment/audio/So.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/store/PopupManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardActionButtonView.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/CenterOnChild.h"
#include "ui/wardrobe/HoverboardOverlayHelper.h"
#include "ui/wardrobe/OverlayIndex.h"
#include "ui/wardrobe/UIHoverboardThemeShifter.h"
#include "ui/wardrobe/UIModelController.h"

using Rovurirediz::BoardType;

namespace {

constexpr const char* kOverlayTemplate = "Prefabs/UI/BoardScrollOverlay";
// The model shown for a board whose own model this build does not ship.
constexpr const char* kFallbackModel = "Hoverboard";
// How fast the carousel eases to the centred board (share of the gap closed per second).
constexpr float kCentringSpeed = 10.0f;
// The two colours share one label: UpdateNamesAndButtons puts the limited colour back on every
// pass and then paints the combination colour over it for a board with both an ability and themes.
constexpr eng::Color32 kLimitedLabelColour{3, 116, 165, 255};
constexpr eng::Color32 kCombinationLabelColour{205, 84, 7, 255};

bool Contains(const std::vector<BoardType>& list, BoardType b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

bool Owned(BoardType b) {
    return PlayerInfo::Instance().Boards().isHoverboardUnlocked(b);
}

// Takes an int because the screen keeps the running and remembered event types as ints; the two
// types accepted here are the ones that bring a board and a ribbon with them.
bool IsBoardEvent(int type) {
    return type == static_cast<int>(TGEventType::SpecialPowerBoard) ||
           type == static_cast<int>(TGEventType::ExpiredLimitedBoard);
}

int RunningEventType() {
    return static_cast<int>(TGEventsManagerController::ActiveEventType());
}

// This helper and the two below accept a null widget, so a layout may leave out optional labels
// and nodes without a check at each call.
void SetText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

void ShowNode(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

void ShowLabel(ui::Label* l, bool on) {
    if (l) l->node().activate(on);
}

// The power caption naming the combination character.
std::string PowerCaptionWith(const std::string& character) {
    // When Format reports failure the raw text is returned, so a badly written translation still
    // shows a caption instead of an empty label.
    std::string out;
    const std::string format = Strings::Get(std::string_view("BOARD_SCREEN_SPECIAL_POWER_XIAOQIAO"));
    return Strings::Format(format, {character}, out) ? out : format;
}

// "{0}" in a text from the online settings becomes the argument; nothing else of the text is read as
// a format, so braces an operator writes cannot break the ribbon.
std::string ReplaceFirstArgument(std::string text, const std::string& arg) {
    // Replaces each "{0}", not just the first. The search resumes after the inserted text:
    // "{0}!{0}" with "Star" becomes "Star!{0}", goes on from position 4 and ends as "Star!Star".
    // Resuming at the same place would loop forever on an argument that itself contains "{0}".
    const std::string slot = "{0}";
    for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + arg.size()))
        text.replace(at, slot.size(), arg);
    return text;
}

std::string Trim(const std::string& s) {
    // Text made of blanks alone has no first character to keep and comes back empty; SetRibbonText
    // relies on that to reject a blank line.
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The power of the board's custom theme shown by selector index (index 0 is the board's own look).
BoardScreen::BoardAbility ThemePower(BoardType b, int index) {
    // Selector indices are one ahead of theme indices: index 2 asks for the identifier of theme 1.
    // An index below 1, a board without themes or an identifier that isn't in the list gives None.
    if (index < 1) return BoardScreen::BoardAbility::None;
    const auto id = HoverboardThemes::GetThemeIdentifier(b, index - 1);
    if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b))
        for (const auto& t : *themes)
            if (t.identifier == id) return t.power;
    return BoardScreen::BoardAbility::None;
}

// Gives sortable object names: index 7 and "bouncer" make "007bouncer". Sixteen bytes hold any
// int, so a longer index widens the number but does not cut it.
std::string ObjectName(int i, std::string_view name) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", i);
    return std::string(buf) + std::string(name);
}

}  // namespace

// ---- the board list ---------------------------------------------------------------------------------

bool BoardScreen::NotPresent(BoardType t) {
    // The order of the tests matters. The first group is hidden without the SIM and the online
    // switch even from a player who owns the board; ownership then overrides the remaining reasons
    // to hide one. With both conditions met, an unowned pingDiGuoBoard still needs the free-board
    // switch, and notPresentSet is consulted last.
    const bool simAndSwitch = Globals::hasSIM && OnlineSettings::instance().IsFacebookCharacterOn();
    if (!simAndSwitch &&
        (t == BoardType::divizedBoard || t == BoardType::chuangBoard01 || t == BoardType::pingDiGuoBoard))
        return true;
    if (Owned(t)) return false;
    if (!simAndSwitch && (t == BoardType::DragonBoard || t == BoardType::barcelonaBoard01)) return true;
    if (t == BoardType::pingDiGuoBoard && !OnlineSettings::instance().isFreeBoardEnable()) return true;
    return Contains(notPresentSet, t);
}

bool BoardScreen::IsAdBoard(BoardType b) {
    // The boards named in the switch are refused even when the advertised board is one of them.
    // The final comparison is against an optional, so having no advertised board simply answers
    // false.
    if (!PopupManager::AnyHoverboardAd()) return false;
    switch (b) {
        case BoardType::normal:
        case BoardType::bouncer:
        case BoardType::lowrider:
        case BoardType::speedboard:
        case BoardType::hotrod:
        case BoardType::gliderboard:
        case BoardType::teleboard:
            return false;
        default:
            break;
    }
    return Globals::hasSIM && TGEventsPopupAd::GetBoardTypeShowInBoardScreen() == b;
}

bool BoardScreen::IsCollectBoard(const Rovurirediz::Board& boardData) {
    // The board's own unlock type is not enough: when collecting can't be shown, a collect board
    // needs another reason in CanShowBoardType to be listed.
    return boardData.unlockType == Rovurirediz::UnlockType::collect && CollectManager::CanShowCollect();
}

bool BoardScreen::CanShowBoardType(BoardType b) {
    // NotPresent is a veto and must come first, since each later test can only let a board in. One
    // passing reason is enough; a board with none is left out of the carousel.
    if (NotPresent(b)) return false;
    if (Rovurirediz::ShowActivityBoard(b)) return true;
    if (Owned(b)) return true;
    if (PlayerInfo::Instance().Availability().isBoardActive(b)) return true;
    if (IsAdBoard(b)) return true;
    if (IsCollectBoard(Rovurirediz::boardData.Get(b))) return true;
    if ((Contains(Rovurirediz::listKeysToBuyBoards(), b) ||
         Contains(Rovurirediz::listCoinsToBuyBoards(), b)) &&
        Globals::hasSIM)
        return true;
    // Boards on this list need neither a SIM nor an online switch, unlike the bought boards above
    // and the mystery-box, package and lucky boards below.
    if (Contains(Rovurirediz::_listBoardsAlwaysIn, b)) return true;
    if (OnlineSettings::instance().IsFacebookCharacterOn())
        return Contains(MysteryBox::listMysteryBoxRovurirediz(), b) ||
               b == Rovurirediz::divizedBoardPackageType || Contains(Rovurirediz::LuckyBoardTypeList, b);
    return false;
}

bool BoardScreen::NeedToAddBoardOfAd() {
    // Reading the flag also lowers it, so a change of the advertised board is reported to one
    // caller. RefreshBoards therefore stores the answer in a local before it branches.
    if (!TGEventsPopupAd::hasChangedCurrentType) return false;
    TGEventsPopupAd::hasChangedCurrentType = false;
    return true;
}

std::vector<std::pair<BoardType, Rovurirediz::Board>> BoardScreen::BuildBoardList() {
    // Follows boardOrder and skips hidden boards, so a position in this list is not a position in
    // the catalogue. InitBoards numbers the markers, models and cards by it.
    std::vector<std::pair<BoardType, Rovurirediz::Board>> list;
    for (BoardType b : Rovurirediz::boardOrder)
        if (CanShowBoardType(b)) list.emplace_back(b, Rovurirediz::boardData.Get(b));
    return list;
}

void BoardScreen::LocateBoard(BoardType board) {
    // Only notes the request. The next RefreshBoards serves it ahead of the other centring
    // requests and clears it, so call this before the screen is shown or refreshed.
    m_isLocateBoard = true;
    m_locateBoardType = board;
}

std::optional<BoardType> BoardScreen::GetEventBoardType(TGEventType eventType) const {
    // Answers only when a board event is running and the asked type equals the one this screen
    // last recorded. After an event change the answer stays empty until _currentActiveEventType
    // has been updated.
    if (!IsBoardEvent(RunningEventType())) return std::nullopt;
    const int asked = static_cast<int>(eventType);
    if (asked != _currentActiveEventType || !IsBoardEvent(asked)) return std::nullopt;
    return HoverboardManager::GetEventBoardType();
}

void BoardScreen::ResetRequestFlags() {
    // Returns the one-shot requests to their starting state. With firstTimeToCenterOnBoard raised
    // again, the next refresh goes to the unique or the ridden board instead of staying at the
    // last one shown.
    forceCenterOnHolidayEvent = forceCenterOnGuaJiang = forceCenterOnGameOverBoard = forceNotToChange = false;
    firstTimeToCenterOnBoard = true;
    m_isLocateBoard = false;
    m_locateBoardType = BoardType::normal;
    notPresentSet.clear();
}

// ---- carousel numbers -------------------------------------------------------------------------------

float BoardScreen::DistanceFromCenter(float xCenter, int i, float cellWidth) {
    // Distance in units of one and a half cells, so 1 marks where a board reaches its resting
    // size. With 200-wide cells and the centre at 400, board 2 is at 0 and board 3 at 200 / 300,
    // about 0.67. A cell width of zero or less counts as centred, which avoids the division.
    if (cellWidth <= 0) return 0;
    return std::fabs(xCenter - static_cast<float>(i) * cellWidth) / (1.5f * cellWidth);
}

float BoardScreen::ScaleForDistance(float t) {
    // The clamp keeps far boards at the default scale; past 1 the cubic would bend back. The curve
    // is flat at both ends, so boards do not jump in size: t = 0 gives the focused scale, 0.5 the
    // midpoint, and 0.67 is already about 74 percent of the way to the default.
    const float u = std::clamp(t, 0.0f, 1.0f);
    const float s = 3 * u * u - 2 * u * u * u;
    return FOCUSED_SCALE_FACTOR + (DEFAULT_SCALE_FACTOR - FOCUSED_SCALE_FACTOR) * s;
}

int BoardScreen::NearestIndex(float scrollX, float cellWidth, int count) {
    // The grid moves left as the index grows, hence the minus sign: with 200-wide cells a scroll
    // of -390 gives 1.95, rounded to board 2. Scrolling past either end is clamped to the first or
    // last board, and an empty list gives 0, which callers must not use as an index.
    if (count <= 0 || cellWidth <= 0) return 0;
    const int i = static_cast<int>(std::lround(-scrollX / cellWidth));
    return std::clamp(i, 0, count - 1);
}

std::optional<int> BoardScreen::IndexAtPosition(float x, float scrollX, float cellWidth, int count) {
    // Unlike NearestIndex this does not clamp, so a press beside the carousel hits nothing. With
    // 200-wide cells, a scroll of -400 and x = 250, (250 + 400) / 200 is 3.25, which is board 3.
    if (count <= 0 || cellWidth <= 0) return std::nullopt;
    const long i = std::lround((x - scrollX) / cellWidth);
    if (i < 0 || i >= count) return std::nullopt;
    return static_cast<int>(i);
}

std::string BoardScreen::DiscountText(long long totalSeconds) {
    // A negative rest counts as zero, otherwise the remainders below would print minus signs.
    // 93784 seconds split into 1 day and "02:03:04" and go through the day text; anything under
    // 86400 is the bare clock.
    if (totalSeconds < 0) totalSeconds = 0;
    const long long days = totalSeconds / 86400;
    const int h = static_cast<int>(totalSeconds / 3600 % 24), m = static_cast<int>(totalSeconds / 60 % 60),
              s = static_cast<int>(totalSeconds % 60);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", h, m, s);
    return days >= 1 ? Strings::Get("UI_DAYS_AND_CLOCK", {std::to_string(days), clock}) : std::string(clock);
}

// ---- screen operations ------------------------------------------------------------------------------

void BoardScreen::Init() {
    UIScreen::Init();
    // The button comes from the layout when it has one. A clone that turns out not to carry the
    // button script is destroyed at once, so no dead widget stays on the screen.
    if (!_selectButton && selectButtonPrefab) {
        eng::Node& made =
            world().clone(*selectButtonPrefab, selectButtonAnchor ? selectButtonAnchor : &node());
        _selectButton = made.get<BoardActionButtonView>();
        if (_selectButton)
            made.xform().setLocalPosition({60, -20, 0});
        else
            world().destroyNow(made);
    }
    // Leaving here skips the line that sets _hasInited, and update does nothing until that is set:
    // a screen without its button runs no carousel.
    if (!_selectButton) {
        eng::Log::error("Failed to initialized select button");
        return;
    }
    BoardScreenManager::Instance().inBoardScreen = true;
    SetText(discountTimetitle, Strings::Get(std::string_view("CHARACTER_SCREEN_DAYEVENTDESC")));
    // The button is set up before the carousel hands it to every overlay.
    _selectButton->InitButton(HoverboardManager::ScreenContext::BoardScreen, false, BoardType::normal);
    _selectButton->CurrentCollectType = RovurirediZelectButton::CollectType::Inshop;
    // Must be known before anything centres: CentreOn, ScrollClicked and update choose between the
    // centring list and the screen's own easing by whether this pointer and the scroll panel
    // exist.
    if (scrollGrid) _centerer = scrollGrid->get<CenterOnChild>();
    // Both records start at the event running now, so the first RefreshBoards does not take it for
    // a change. They part later: RefreshEventBoardAndUI renews the current one alone, and
    // RefreshBoards compares the cached one to decide on a rebuild.
    _currentActiveEventType = RunningEventType();
    _cachedActiveEventType = _currentActiveEventType;
    if (_hoverboardThemeShifter) {
        _hoverboardThemeShifter->Init(HoverboardManager::ScreenContext::BoardScreen);
        // The subscription is kept in _themeClicks and not in _shownConnections, so hiding and
        // showing the screen does not drop it.
        _themeClicks.add(_hoverboardThemeShifter->OnClickedTheme().subscribeScoped(
            [this](int i) { ClickedHoverboardTheme(i); }));
    }
    InitBoards();
    // Made from the template only when there is no helper yet. A template without the component is
    // destroyed again; later code treats a missing timer as no countdown.
    if (!timerHelper && TimerPrefab) {
        eng::Node& made = world().clone(*TimerPrefab, TimerParent ? TimerParent : &node(), false);
        timerHelper = made.get<UI::Generic::TimerHelper>();
        if (!timerHelper) {
            eng::Log::error("BoardScreen: the countdown template has no TimerHelper");
            world().destroyNow(made);
        }
    }
    if (timerHelper) {
        timerHelper->SetTimerColors(eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR),
                                    eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
        timerHelper->node().activate(false);
    }
    _sticker = StickerType::None;
    _selectButton->SetSticker(_sticker);
    // Set after the boards, the button and the timer exist, because update reads them from the
    // next frame on.
    _hasInited = true;
    if (HNotchSupport::isNotch() && !_hasSetiPhoneXOffsetsIfNecessary) {
        // Clear of the notch: the list (its 3D anchor and its markers share one frame) rises, and the
        // cards follow their markers.
        eng::Node* panel = scrollPanel ? &scrollPanel->node() : scrollGrid;
        // The lift is meant for the list's own frame. When the list hangs directly under the
        // screen node, moving the parent would raise the whole screen, so it is skipped. The flag
        // on the screen keeps the 16 units from being added twice.
        if (eng::Node* carousel = panel ? panel->parent() : nullptr; carousel && carousel != &node()) {
            const eng::Vec3 p = carousel->xform().localPosition();
            carousel->xform().setLocalPosition({p.x, p.y + 16, p.z});
        }
        _hasSetiPhoneXOffsetsIfNecessary = true;
    }
}

// The order here matters: the rider anchor is lent before a refresh can place a model, an unowned
// board is taken off before the carousel centres on the ridden one, and RefreshBoards runs while
// _currentActiveEventType still holds the old event.
void BoardScreen::Show() {
    UIScreen::Show();
    // Switched off and on again, so a coin box that was left active still goes through activation
    // on each showing.
    if (goCoinbox) {
        goCoinbox->activate(false);
        goCoinbox->activate(true);
    }
    FitListToScreen();
    // Every avatar the carousel's refresh stands goes on this screen's stage.
    if (UIModelController* models = UIModelController::Instance()) LendRiderAnchor(*models, true);
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    const BoardType current = boards.currentHoverboard();
    // Riding a board that isn't owned ends here. The try marks of its themes are cleared first,
    // while current still names that board, and then the ridden board goes back to normal.
    if (!Owned(current)) {
        // A lent or tried board: only the trial's themes go; themes the player owns stay owned.
        if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(current))
            for (const auto& t : *themes)
                boards.hoverboardCustomizationData().SetTryThemeActive(current, t.identifier, false);
        boards.currentHoverboard(BoardType::normal);
    }
    if (HoverboardModelPreviewFactory* f = HoverboardModelPreviewFactory::Instance()) f->ResetTeleportFX();
    // Cleared before subscribing, so showing the screen twice without a Hide between does not make
    // each event run its handler twice.
    _shownConnections.clear();
    // A scheduled event starting or ending brings its board, ribbon and countdown, or takes them away.
    for (eng::Event<>* e : {&TGEventsManagerController::OnTGEventStartedHandler(),
                            &TGEventsManagerController::OnTGEventFinishedHandler()})
        _shownConnections.add(e->subscribeScoped([this] { RefreshEventBoardAndUI(); }));
    _shownConnections.add(
        HoverboardManager::OnBoardSelected().subscribeScoped([this] { UpdateUIElements(); }));
    _shownConnections.add(HoverboardManager::OnThemeActiveStateChanged().subscribeScoped(
        [this](BoardAbility a) { OnThemeActiveStateChanged(a); }));
    // The list is refreshed before the event state. RefreshBoards spots a new event by comparing
    // it with _currentActiveEventType, and RefreshEventBoardAndUI overwrites that value; the other
    // way round the comparison would find nothing new.
    RefreshBoards();
    RefreshEventBoardAndUI();
    ToggleScrollElements(true);
}

void BoardScreen::Hide() {
    UIScreen::Hide();
    // Subscriptions go first, so no event can dress a screen that is being put away. The models
    // are cleared while the controller still points at this screen's anchor, and then the borrowed
    // anchor is given back.
    _shownConnections.clear();
    if (UIModelController* models = UIModelController::Instance()) {
        models->ClearModels();
        LendRiderAnchor(*models, false);
    }
    if (modelStage) modelStage->SetShown(false);
    forceCenterOnGameOverBoard = false;
}

void BoardScreen::RefreshEventBoardAndUI() {
    // Records the event before anything is drawn, then lets a board lent by a finished event go
    // back, so the ribbon, rider and button dressed below reflect the settled state. It does not
    // rebuild the carousel.
    _currentActiveEventType = RunningEventType();
    TGEventsManagerController::RestoreBoardAfterEventIfNeeded();
    ActivateEventRibbon(IsBoardEvent(_currentActiveEventType));
    ShowRiderOnBoardsScreen();
    ShowHoverboardInMenu(true, false, BoardAbility::None);
}

void BoardScreen::ShowRiderOnBoardsScreen() {
    // The anchor is lent again on every call; that is harmless when this screen already holds it,
    // and it makes sure the model is stood on this stage.
    if (UIModelController* models = UIModelController::Instance()) {
        LendRiderAnchor(*models, true);
        models->ActivateHoverboardModel(UIModelController::ModelScreen::Boards);
    }
}

eng::Node* BoardScreen::RiderAnchor() {
    // Made on first use and kept by reference; if that reference is empty again, a new anchor is
    // made. Without a stage or a guide there is none, and LendRiderAnchor then leaves the
    // controller alone.
    if (eng::Node* a = _riderAnchor.get()) return a;
    if (!modelStage || !modelStage->stage || !characterGuide) return nullptr;
    // The controller stands its board-screen avatar at a fixed placement under the character anchor,
    // 21 units tall; this anchor brings that avatar to the screen's guide at the rider's size.
    eng::Node& a = world().create("RiderAnchor", modelStage->stage);
    a.setLayer(modelStage->stage->layer());
    // Divides out the avatar's 21 units of height: a riderScale of 42 would give a factor of 2 on
    // each axis.
    const float s = riderScale / 21.0f;
    modelStage->Place(a, *characterGuide, {0, 0, 0}, riderRotation, {s, s, s});
    _riderAnchor = &a;
    return &a;
}

void BoardScreen::LendRiderAnchor(UIModelController& models, bool lend) {
    // Lending twice must not lose the original anchor. The second call finds this screen's anchor
    // already in place and skips the branch, so _lentAnchor is not overwritten with our own.
    eng::Node* mine = RiderAnchor();
    if (!mine) return;
    // The scene's character anchor stands on the front screen's stage, undrawn while this screen is
    // up: the controller's character anchor is this screen's own while it is shown.
    if (lend && models.CharacterAnchor.get() != mine) {
        _lentAnchor = models.CharacterAnchor;
        models.CharacterAnchor = mine;
        _hasLentAnchor = true;
    } else if (!lend && _hasLentAnchor) {
        // The old anchor goes back only if the controller still holds ours; if someone replaced it
        // in the meantime, their choice stands. The loan record is cleared either way.
        if (models.CharacterAnchor.get() == mine) models.CharacterAnchor = _lentAnchor.get();
        _lentAnchor = nullptr;
        _hasLentAnchor = false;
    }
}

void BoardScreen::onDestroy() {
    // Covers a screen destroyed while shown, without a Hide. The controller would otherwise be
    // left pointing at an anchor that goes with this screen's stage. If our reference is already
    // empty there is nothing to compare with, so the original is put back anyway.
    if (!_hasLentAnchor) return;
    if (UIModelController* models = UIModelController::Instance();
        models && (!_riderAnchor || models->CharacterAnchor.get() == _riderAnchor.get()))
        models->CharacterAnchor = _lentAnchor.get();
    _hasLentAnchor = false;
}

void BoardScreen::ShowHoverboardInMenu(bool willUpdateAnimation, bool willAllowSignatureAnimation,
                                       BoardAbility ability) {
    // Takes the board and theme from the shared manager, so callers must write both there first.
    // The rider's model is dressed first, then the button, then the texts; the last step also
    // sends the button its sticker.
    BoardScreenManager& m = BoardScreenManager::Instance();
    if (UIModelController* models = UIModelController::Instance())
        models->ShowHoverboardMenuModel(m.currentlyShownBoard, willUpdateAnimation,
                                        willAllowSignatureAnimation, ability);
    if (_selectButton) _selectButton->Show(m.currentlyShownBoard, m.currentlyShownThemeIndex);
    UpdateUIElements();
}

// The ability reaches the rider's model, then the carousel is rebuilt so its preview follows the
// theme. The rebuild keeps the turn of each board through _refreshingThemeInScrollList.
void BoardScreen::OnThemeActiveStateChanged(BoardAbility ability) {
    ShowHoverboardInMenu(true, true, ability);
    ShowHoverboardInScrollList();
}

std::string BoardScreen::PowerCaption(BoardType b) {
    // One board's caption names its combination character; the others share the general text.
    if (b == BoardType::Qinboard) return PowerCaptionWith(CombineManager::instance().GetCharacterName(b));
    return Strings::Get(std::string_view("BOARD_SCREEN_SPECIAL_POWER"));
}

// First repairs the shared theme index, then writes the texts, countdown and discount mark, and
// ends in UpdateNamesAndButtons, which settles the sticker, ribbon and final label visibility.
void BoardScreen::UpdateUIElements() {
    BoardScreenManager& m = BoardScreenManager::Instance();
    const BoardType b = m.currentlyShownBoard;
    const Rovurirediz::Board r = Rovurirediz::boardData.Get(b);
    // A one-shot request: it is lowered before use, and both the shared index and the theme row
    // return to the board's own look, so the two cannot disagree.
    if (m.shouldResetThemeSelection) {
        m.shouldResetThemeSelection = false;
        m.currentlyShownThemeIndex = 0;
        ResetThemeSelection();
    }
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
    int k = m.currentlyShownThemeIndex;
    // The index counts from 1 and must not exceed the number of themes; with two themes, 3 falls
    // back to 0. A board without themes accepts only 0. This guards the k - 1 lookup further down.
    if (k > 0 && (!themes || static_cast<int>(themes->size()) < k)) {
        eng::Log::warning(
            "Attempted to select a theme not available for this board, changing to default theme instead");
        m.currentlyShownThemeIndex = k = 0;
        ResetThemeSelection();
    }
    SetText(nameLabel, TextOrKey(r.name));
    SetText(descriptionLabel, TextOrKey(r.description));
    SetText(themeLimitedLabel, TextOrKey(r.limitedDescription));
    SetText(staticPowerupLabel, PowerCaption(b));
    const bool hasDescription = descriptionLabel && !descriptionLabel->text.empty();
    const bool hasLimited = themeLimitedLabel && !themeLimitedLabel->text.empty();
    if (powerIcon) powerIcon->node().activate(hasDescription);
    ShowLabel(staticPowerupLabel, hasDescription);
    ShowLabel(themeLimitedLabel, hasLimited);
    if (hasDescription && hasLimited)
        eng::Log::warning(
            "BoardScreen - Incorrect usage of board descriptions! Only use one type, never both");
    ShowNode(themePower, k > 0);
    ShowLabel(nameLabel, k == 0);
    if (k > 0 && themes)
        SetText(themePowerLabel, TextOrKey((*themes)[static_cast<std::size_t>(k - 1)].title));
    // Zero means no countdown. An owned board keeps it, and so does a selected theme, because the
    // time limits here concern getting the board itself.
    long long secondsLeft = 0;
    if (!Owned(b) && k == 0) {
        // The running event's board takes the event's own clock and colours. It is tested first,
        // so a board that is also a hunt prize still counts down to the end of the event.
        if (HoverboardManager::GetEventBoardType() == b) {
            secondsLeft = TGEventsManagerController::instance().TimeLeftInSeconds();
            if (timerHelper)
                timerHelper->SetTimerColors(eng::Color(GlobalColors::GIFT_LABEL_COLOR),
                                            eng::Color(GlobalColors::GIFT_COLOR));
        } else if (const bool huntPrize = WeeklyHuntManager::IsBoardAwardedInCurrentPeriod(b);
                   r.hasOnlineTimeLimit || huntPrize) {
            // For a hunt prize the period's remaining time is used instead of the board's own
            // expiry, even when the board has an online limit too.
            const Tovrik::TimeSpan left =
                huntPrize
                    ? WeeklyHuntManager::GetTimeLeftForActivePeriod()
                    : Tovrik::TimeSpan{PlayerInfo::Instance().Availability().BoardExpirationTimespan(b)};
            // Whole-number division drops a started second, so with less than one second left this
            // is 0 and the countdown is hidden.
            secondsLeft = left.ticks / Tovrik::TimeSpan::TicksPerSecond;
            if (timerHelper)
                timerHelper->SetTimerColors(eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR),
                                            eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
        }
    }
    ShowTimer(secondsLeft > 0, secondsLeft);
    ShowDiscount(Rovurirediz::IsBoardInDiscount(b));
    UpdateNamesAndButtons();
}

// Decides gift, limited and event for the shown look and sends the result to the button.
// ScrollClicked and SelectCurrentlyShownBoard call this part alone, which is why it writes the
// name and description again.
void BoardScreen::UpdateNamesAndButtons() {
    BoardScreenManager& m = BoardScreenManager::Instance();
    const BoardType b = m.currentlyShownBoard;
    const Rovurirediz::Board r = Rovurirediz::boardData.Get(b);
    const int k = m.currentlyShownThemeIndex;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
    const HoverboardCustomizationData& data = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    const bool owned = Owned(b);
    bool gift;
    if (k > 0) {
        // Checks the upper bound again because this method can run without the index repair in
        // UpdateUIElements; a missing theme means no gift.
        const HoverboardThemes::HoverboardTheme* t = themes && static_cast<std::size_t>(k) <= themes->size()
                                                         ? &(*themes)[static_cast<std::size_t>(k - 1)]
                                                         : nullptr;
        gift = t && !data.IsThemeOwned(b, t->identifier) && t->unlockType == Rovurirediz::UnlockType::free;
    } else {
        // For the board's own look the gift depends on the board, and for a theme on that theme's
        // ownership and unlock type, so an owned board can still show a gift on one of its themes.
        gift = !owned && r.unlockType == Rovurirediz::UnlockType::free;
    }
    // A time-limited board counts while it is active and not yet owned. The horse board counts in
    // either case.
    const bool limited =
        (!owned && PlayerInfo::Instance().Availability().isBoardActive(b) && r.hasOnlineTimeLimit) ||
        b == BoardType::horseBoard;
    const bool event = IsBoardEvent(RunningEventType()) && HoverboardManager::GetEventBoardType() == b;
    ActivateEventRibbon(event);
    SetText(nameLabel, TextOrKey(r.name));
    SetText(descriptionLabel, TextOrKey(r.description));
    SetText(themeLimitedLabel, TextOrKey(r.limitedDescription));
    // One sticker fits the button, so the order is the priority: a free board that is also the
    // event's board shows the event sticker. SetSticker refreshes the button as well.
    _sticker = event     ? StickerType::Event
               : gift    ? StickerType::Gift
               : limited ? StickerType::Limited
                         : StickerType::None;
    if (_selectButton) _selectButton->SetSticker(_sticker);
    // The description and the limited text share one place. Without a description the limited text
    // may appear, provided the board counts as limited; with one, the limited text is hidden.
    if (!descriptionLabel || descriptionLabel->text.empty()) {
        ShowLabel(themeLimitedLabel, limited && themeLimitedLabel && !themeLimitedLabel->text.empty());
        if (powerIcon) powerIcon->node().activate(false);
        SetText(staticPowerupLabel, "");
    } else {
        if (powerIcon) powerIcon->node().activate(true);
        SetText(staticPowerupLabel, PowerCaption(b));
        ShowLabel(staticPowerupLabel, true);
        ShowLabel(themeLimitedLabel, false);
    }
    // Runs after the board's own labels are settled, because a selected theme replaces the name
    // and hides the limited text that may just have been switched on.
    if (k > 0) {
        ShowNode(themePower, true);
        ShowLabel(nameLabel, false);
        ShowLabel(themeLimitedLabel, false);
        if (themes && static_cast<std::size_t>(k) <= themes->size())
            SetText(themePowerLabel, TextOrKey((*themes)[static_cast<std::size_t>(k - 1)].title));
        CombineManager& combine = CombineManager::instance();
        // The caption with the character's name is for the first theme of a listed board with a
        // combination. Its second theme, for instance, has k == 2 and gets the general caption.
        if (Contains(HoverboardThemes::Add5ThemesBoard, b) && combine.HasCombination(b) && k == 1)
            SetText(staticLabel, PowerCaptionWith(combine.GetCharacterName(b)));
        else
            SetText(staticLabel, Strings::Get(std::string_view("BOARD_SCREEN_SPECIAL_POWER")));
    } else {
        ShowNode(themePower, false);
        ShowLabel(nameLabel, true);
    }
    SetupThemes();
    // Reset on every pass; without it the combination colour set below would stay on the label
    // when the next board is shown.
    if (themeLimitedLabel) themeLimitedLabel->color = eng::Color(kLimitedLabelColour);
    CombineManager& combine = CombineManager::instance();
    if (combine.IsHoverboardHasAbility(b) != SpecialAbility::none) {
        const Characters::CharacterType c = combine.getCharacter(b);
        const std::string name = TextOrKey(Characters::characterData.Get(c).name);
        const std::string l1 = Strings::Get(std::string_view("BOARD_ABILITY_LABEL1"));
        const std::string l2 = Strings::Get(std::string_view("BOARD_ABILITY_LABEL2"));
        SetText(abilityLabel1, l1 + name);
        SetText(abilityLabel2, l2);
        // With themes the ability sentence goes into the limited label in one piece, and the
        // separate ability block is hidden. Without themes the block is shown with its two labels.
        if (themes && !themes->empty()) {
            SetText(themeLimitedLabel, l1 + name + l2);
            if (themeLimitedLabel) themeLimitedLabel->color = eng::Color(kCombinationLabelColour);
            ShowNode(CombineAbility, false);
        } else {
            ShowNode(CombineAbility, true);
        }
    } else {
        ShowNode(CombineAbility, false);
    }
    // The ribbon is written in rising priority, each call overwriting the lines before it: the
    // event text above, this advert text for an unowned recyclable mystery-box board, and last the
    // board's own discount or fixed text. Moving the calls changes which text wins.
    if (OnlineSettings::instance().IsFacebookCharacterOn() &&
        Contains(MysteryBox::fixedListMysteryBoxRecyclableRovurirediz(), b) && !owned)
        ActivateEventRibbonForAdBoard();
    ActivateEventRibbon();
}

void BoardScreen::SetupThemes() {
    if (!_hoverboardThemeShifter) return;
    const BoardType b = BoardScreenManager::Instance().currentlyShownBoard;
    // A board without themes, or with an empty list, switches the row off; otherwise the previous
    // board's themes would stay selectable.
    if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b); themes && !themes->empty())
        _hoverboardThemeShifter->MakeCustomThemesAvailable(*themes);
    else
        _hoverboardThemeShifter->DisableCharacterCustomizator();
}

void BoardScreen::ResetThemeSelection() {
    if (_hoverboardThemeShifter) _hoverboardThemeShifter->ResetThemeSelection();
}

void BoardScreen::SelectCurrentlyShownBoard() {
    HoverboardManager::Instance().SelectCurrentlyShownBoard(
        BoardScreenManager::Instance().currentlyShownBoard);
    UpdateNamesAndButtons();
}

void BoardScreen::ShowTimer(bool show, long long secondsLeft) {
    // Without a timer the call does nothing. Hiding also stops the timer, so it does not run on
    // under an inactive node.
    if (!timerHelper) return;
    if (show) {
        timerHelper->node().activate(true);
        timerHelper->StartTimer(Tovrik::TimeSpan::FromSeconds(secondsLeft));
    } else {
        timerHelper->StopTimer();
        timerHelper->node().activate(false);
    }
}

void BoardScreen::ShowDiscount(bool show) {
    ShowNode(DiscountObj, show);
}

void BoardScreen::ActivateEventRibbon(bool active) {
    // Shows or hides the ribbon first; the lines change only if the operator's text is usable. An
    // empty or too short text leaves the earlier lines in place.
    ShowNode(eventRibbon, active);
    if (!active || !IsBoardEvent(RunningEventType())) return;
    const std::string text = OnlineSettings::instance().GetValue("event_ribbon_text", std::string());
    if (text.empty()) return;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(';', start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    // The piece after the last separator: "New; Board; {0}" gives three parts, and a text ending
    // in ";" gives an empty last one.
    parts.push_back(text.substr(start));
    // Three parts are needed for the call below, and at least as many as the layout has labels:
    // "A;B" is refused even on a ribbon with two labels.
    if (parts.size() < std::max<std::size_t>(3, ribbonLabels.size())) return;
    SetRibbonText(Trim(parts[0]), Trim(parts[1]), Trim(parts[2]));
}

void BoardScreen::ActivateEventRibbon() {
    const BoardType b = BoardScreenManager::Instance().currentlyShownBoard;
    // A discount offer with a first title takes the ribbon and ends the call. An offer without one
    // falls through, so the two named boards can still get their fixed text. Other boards leave
    // the ribbon as it was.
    if (Rovurirediz::IsBoardInDiscount(b)) {
        if (auto offer = Rovurirediz::NewBoardsUnlockData.TryGet(b);
            offer && !offer->ribbonLabelsTitle0.empty()) {
            ActivateEventRibbon(TextOrKey(offer->ribbonLabelsTitle0), TextOrKey(offer->ribbonLabelsTitle1),
                                TextOrKey(offer->ribbonLabelsTitle2));
            return;
        }
    }
    if (b == BoardType::fireBoard || b == BoardType::cloudBoard)
        ActivateEventRibbon(Strings::Get(std::string_view("BOARD_RIBBON_TEXT_0")),
                            Strings::Get(std::string_view("AD_BOARD_RIBBON_TEXT_1")),
                            Strings::Get(std::string_view("EVENT_CHAR_RIBBON_TEXT_LINE_5")));
}

void BoardScreen::ActivateEventRibbon(const std::string& line1, const std::string& line2,
                                      const std::string& line3) {
    ShowNode(eventRibbon, true);
    const std::string* lines[] = {&line1, &line2, &line3};
    // Bounded on both sides: a layout may have fewer than three labels, and any beyond the third
    // keep their text.
    for (std::size_t i = 0; i < ribbonLabels.size() && i < 3; ++i) SetText(ribbonLabels[i], *lines[i]);
}

void BoardScreen::ActivateEventRibbonForAdBoard() {
    const BoardType b = BoardScreenManager::Instance().currentlyShownBoard;
    // The first two lines are shared; the third tells an advertised board from one that is merely
    // in the mystery box.
    ActivateEventRibbon(Strings::Get(std::string_view("AD_BOARD_RIBBON_TEXT_0")),
                        Strings::Get(std::string_view("AD_BOARD_RIBBON_TEXT_1")),
                        Strings::Get(std::string_view(IsAdBoard(b) ? "AD_BOARD_RIBBON_TEXT_2"
                                                                   : "EVENT_CHAR_RIBBON_TEXT_LINE_5")));
}

void BoardScreen::SetRibbonText(const std::string& line1, const std::string& line2,
                                const std::string& line3) {
    const int type = RunningEventType();
    // All three lines must have text, or none is written; this keeps a half-filled setting from
    // mixing with older lines.
    if (!IsBoardEvent(type) || line1.empty() || line2.empty() || line3.empty()) return;
    std::string third = line3;
    if (type == static_cast<int>(TGEventType::ExpiredLimitedBoard)) {
        // For a limited-board event the third line may name the board through "{0}". An event
        // whose element is not a known board puts nothing in that place.
        const auto board =
            EnumFromName<BoardType>(TGEventsManagerController::UnlockedElementNameForCurrentEvent());
        third = ReplaceFirstArgument(
            third, board ? TextOrKey(Rovurirediz::boardData.Get(*board).name) : std::string());
    }
    const std::string* lines[] = {&line1, &line2, &third};
    for (std::size_t i = 0; i < ribbonLabels.size() && i < 3; ++i) SetText(ribbonLabels[i], *lines[i]);
}

// The first tap on a look shows it; a tap on the look already shown acts as a press of the action
// button if the player owns it. Afterwards the rider is dressed, with a preview for a look not yet
// owned.
void BoardScreen::ClickedHoverboardTheme(int index) {
    BoardScreenManager& m = BoardScreenManager::Instance();
    const BoardType b = m.currentlyShownBoard;
    // The board's own look comes with the board.
    const bool owned = index == 0
                           ? Owned(b)
                           : PlayerInfo::Instance().Boards().hoverboardCustomizationData().IsThemeOwned(
                                 b, HoverboardThemes::GetThemeIdentifier(b, index - 1));
    if (index == m.currentlyShownThemeIndex) {
        if (owned) {
            // The press acts on the board and theme shown, whatever the button last dressed for.
            if (_selectButton) {
                // Show is skipped when the button already has this board and theme, which saves a
                // second dressing before the press.
                if (_selectButton->board() != b || _selectButton->themeIndex() != index)
                    _selectButton->Show(b, index);
                _selectButton->OnClick();
            }
        } else if (index != 0) {
            // A second tap on an unowned theme has nothing more to show, so it stops. Index 0 of
            // an unowned board goes on and previews the board again.
            return;
        }
    }
    // Written before the button is told, because UpdateCurrentThemeIndex reads the index back from
    // the place the button sits in.
    m.currentlyShownThemeIndex = index;
    if (_selectButton) _selectButton->UpdateCurrentThemeIndex();
    UpdateDisplayedModelWithTheme(b, index);
    // For a theme both must be owned: a theme the player has on a board they lack still goes on to
    // the preview.
    if (owned && Owned(b)) return;
    // A look the player does not have yet is previewed with its power on the rider's board.
    UIModelController* models = UIModelController::Instance();
    CharacterModel* rider = models ? models->GetActiveCharacterModel() : nullptr;
    eng::Node* boardObject = rider ? rider->GetHoverboardGameObject() : nullptr;
    eng::ClipPlayer* animation = rider ? rider->CharacterAnimation() : nullptr;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    if (!boardObject || !animation || !factory) return;
    // The layer is set after the change, so whatever hangs under the board by then is on the
    // rider's layer and is drawn with the rider.
    factory->ChangeHoverboard(b, *boardObject, *animation, true, true, ThemePower(b, index));
    HTransformUtil::SetLayerRecursively(*boardObject, rider->node().layer());
}

void BoardScreen::UpdateDisplayedModelWithTheme(BoardType board, int themeIndex) {
    HoverboardManager& manager = HoverboardManager::Instance();
    const HoverboardCustomizationData& data = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    // Covers two theme sets. Each follows the profile, except the selected one, which is also
    // shown while unowned. With themeIndex 2, set 1 appears if unowned or active, while set 0
    // stays as the profile has it; an owned theme that is switched off stays off.
    for (int set = 0; set < 2; ++set) {
        const auto id = HoverboardThemes::GetThemeIdentifier(board, set);
        const bool active = data.IsThemeActive(board, id);
        bool display = active;
        if (themeIndex > 0 && set == themeIndex - 1) display = !data.IsThemeOwned(board, id) || active;
        manager.DisplayCustomSet(set, display);
    }
    // Runs after both sets are decided, so the model is redrawn once with the final look; the
    // running animation is not asked to update.
    ShowHoverboardInMenu(false, true, BoardAbility::None);
}

// ---- the carousel -----------------------------------------------------------------------------------

template <typename T>
T* BoardScreen::ElementToCenterOn(const std::vector<T*>& elements, BoardType board) const {
    // Relies on elements being parallel to _boardList. A board that isn't listed, or a list that
    // is too short, gives null, and the caller must check for it.
    for (std::size_t i = 0; i < _boardList.size(); ++i)
        if (_boardList[i].first == board) return i < elements.size() ? elements[i] : nullptr;
    return nullptr;
}

// Appends one entry per board to the marker, model and card lists without emptying them first, so
// a second call must go through ClearCarousel, as Rebuild does.
void BoardScreen::InitBoards() {
    _boardList = BuildBoardList();
    ++_buildCount;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    eng::Node& anchor = scrollAnchor ? *scrollAnchor : node();
    eng::Node& overlays = overlayParent ? *overlayParent : node();
    eng::Node& grid = scrollGrid ? *scrollGrid : node();
    const auto overlayTpl = eng::Resources::loadTemplate(kOverlayTemplate);
    // Null without a button; each card receives it as it is, which is why Init prepares the button
    // before calling here.
    RovurirediZelectButton* button = _selectButton ? &_selectButton->button() : nullptr;
    eng::Node* stage = modelStage ? modelStage->stage : nullptr;
    for (std::size_t n = 0; n < _boardList.size(); ++n) {
        const int i = static_cast<int>(n);
        const auto& [b, r] = _boardList[n];
        // The marker first: the overlay follows it across the carousel.
        eng::Node& marker = world().create(ObjectName(i, NameOf(b)), &grid);
        // Marker i sits i cells to the right, so centring board i means scrolling to minus i
        // cells.
        marker.xform().setLocalPosition({_cellWidth * static_cast<float>(i), 0, 0});
        OverlayIndex& index = marker.add<OverlayIndex>();
        index.index(i);
        _boardIndices.push_back(&index);

        std::string model(r.boardModelName);
        eng::Node* root = factory ? factory->GetHoverboardModelPreview(model, b, false, 0) : nullptr;
        if (factory && !root) {
            // The list must stay aligned: the board keeps its place with the plain board's model.
            eng::Log::error("Board: '" + model + "' not found.");
            model = kFallbackModel;
            root = factory->GetHoverboardModelPreview(model, b, false, 0);
        }
        // Without a factory, or if the fallback model fails as well, an empty node takes the
        // place, so the following boards keep their index.
        if (!root) root = &world().create("Hoverboard: " + model);
        root->setName(ObjectName(i, r.name));
        root->setParent(stage ? stage : &anchor, false);
        HTransformUtil::SetLayerRecursively(*root, stage ? stage->layer() : Globals::LAYER_3DCLIP);
        BoardState state;
        state.boardRoot = root;
        // The first child is what update turns, and the root keeps its position, scale and tilt. A
        // model without children is turned as a whole.
        state.boardTransform = root->childCount() > 0 ? root->children().front().get() : root;
        state.defaultRotation =
            factory ? factory->GetHoverboardDefaultRotation(model) : eng::Quat::euler(194, 110.5f, 180);
        if (b == BoardType::parisBoard01) HideEffectParisBoard01(*root);
        root->xform().setLocalPosition({_cellWidth * static_cast<float>(i), 0, 50});
        root->xform().setLocalScale({DEFAULT_SCALE_FACTOR, DEFAULT_SCALE_FACTOR, DEFAULT_SCALE_FACTOR});
        // Tipped towards the camera and turned a quarter: the board lies across its card, its length
        // along the card's width, instead of standing up out of it.
        root->xform().setLocalRotation(eng::Quat::euler(53, 183, 360) * eng::Quat::euler(0, 90, 0));
        _scrollBoards.push_back(state);

        HoverboardOverlayHelper* helper = nullptr;
        // A missing card template leaves the helper null, but the null is still pushed below to
        // keep the lists aligned; users of _boardHelpers check each entry.
        if (overlayTpl) {
            eng::Node& o = world().clone(*overlayTpl, &overlays);
            o.setName(ObjectName(i, r.name));
            helper = o.get<HoverboardOverlayHelper>();
            if (eng::Node* label = o.findChild("Card/Name"))
                if (auto* l = label->get<ui::Label>()) l->text = TextOrKey(r.name);
        }
        if (helper) helper->Init(i, b, &marker, button);
        _boardHelpers.push_back(helper);
    }
    // After a rebuild for a theme change the boards continue from the turn saved in ClearCarousel.
    // Matching is by index, so if the list changed too, a board may take the turn of whichever one
    // stood there before.
    if (_refreshingThemeInScrollList || forceNotToChange) {
        for (std::size_t i = 0; i < _scrollBoards.size() && i < _previousBoardQuaternions.size(); ++i)
            if (eng::Node* t = _scrollBoards[i].boardTransform.get())
                t->xform().setRotation(_previousBoardQuaternions[i]);
        ToggleScrollElements(true);
    }
    ScaleScrollModels(std::fabs(-_scrollX));
}

void BoardScreen::ClearCarousel() {
    // The turns are saved before the nodes are destroyed. A missing node is stored as no rotation,
    // so that the later entries keep their index.
    _previousBoardQuaternions.clear();
    for (const BoardState& s : _scrollBoards) {
        eng::Node* t = s.boardTransform.get();
        _previousBoardQuaternions.push_back(t ? t->xform().rotation() : eng::Quat::identity());
    }
    for (const BoardState& s : _scrollBoards)
        if (eng::Node* n = s.boardRoot.get()) world().destroy(*n);
    _scrollBoards.clear();
    for (HoverboardOverlayHelper* h : _boardHelpers)
        if (h) world().destroy(h->node());
    _boardHelpers.clear();
    for (OverlayIndex* i : _boardIndices)
        if (i) world().destroy(i->node());
    _boardIndices.clear();
    // Clears what is left under the grid, including children this screen did not make. Each is
    // switched off before its destruction is asked for.
    if (scrollGrid)
        for (const auto& c : scrollGrid->children()) {
            c->activate(false);
            world().destroy(*c);
        }
    if (overlayParent) overlayParent->xform().setLocalPosition({0, 0, 0});
    if (scrollPanel) {
        scrollPanel->node().xform().setLocalPosition({0, 0, 0});
        scrollPanel->setClipOffset({0, 0});
        // Removed at once: a spring still running would pull the panel away from the zero position
        // just set.
        if (auto* spring = scrollPanel->node().get<ui::SpringPanel>()) world().destroyNow(*spring);
    }
    if (_centerer) _centerer->ClearCenterObject();
    // The offset and its target are reset together, otherwise the easing in update would slide the
    // new carousel back to the old place. With _centred empty, update skips its work on the
    // centred board until something is centred.
    _scrollX = _targetScrollX = 0;
    ApplyScroll();
    _centred.reset();
}

void BoardScreen::Rebuild() {
    // Emptying first keeps old and new boards apart. The carousel is left at offset 0 with nothing
    // centred, so the caller has to centre a board next, as RefreshBoards does.
    eng::Log::info("Refreshing character list");
    ClearCarousel();
    InitBoards();
}

// Works in two steps: collect the reasons to rebuild and rebuild at most once, then serve exactly
// one centring request by priority. The flags raised elsewhere are lowered as they are read, so
// each causes one rebuild.
void BoardScreen::RefreshBoards() {
    BoardScreenManager& m = BoardScreenManager::Instance();
    const auto list = BuildBoardList();
    bool trigger = false;
    const int running = RunningEventType();
    if (running != _cachedActiveEventType) {
        _cachedActiveEventType = running;
        trigger = true;
    }
    if (m.forceRefreshOnBoardScreen) {
        m.forceRefreshOnBoardScreen = false;
        trigger = true;
    }
    // Both flags are read even if a reason was already found; stopping at the first would leave
    // the other raised and rebuild again next time.
    for (bool* flag : {&ParentsModelManager::Instance().NeedToRefreshBoardScreen,
                       &DataRestoreManager::NeedToRefreshBoardScreen})
        if (*flag) {
            *flag = false;
            trigger = true;
        }
    if (_refreshingThemeInScrollList) trigger = true;
    const bool adChanged = NeedToAddBoardOfAd();
    bool changed;
    // An event not yet recorded on the first centring, or a request for a specific board, starts
    // at the board's own look, since the old theme index belonged to another board.
    if (IsBoardEvent(running) &&
        ((running != _currentActiveEventType && firstTimeToCenterOnBoard) || m.forceCenterOnSpecificBoard)) {
        _currentActiveEventType = running;
        m.currentlyShownThemeIndex = 0;
        changed = true;
    } else if (trigger || adChanged) {
        changed = true;
    } else {
        // With no other reason, the fresh list is compared with the cards position by position.
        // Boards A, B, C against cards A, C differ in size; A, C, B against A, B, C differ at the
        // second. A missing card also counts as a change.
        changed = list.size() != _boardHelpers.size();
        for (std::size_t i = 0; !changed && i < list.size(); ++i)
            changed = !_boardHelpers[i] || _boardHelpers[i]->GetBoardType() != list[i].first;
    }
    // These three cause a rebuild even when the list is unchanged. The two force flags also steer
    // which board is centred.
    const bool centring = forceCenterOnHolidayEvent || forceCenterOnGuaJiang || _refreshingThemeInScrollList;
    // A board another screen asked this one to show (normal for none); the carousel never clears it.
    if (const auto asked = static_cast<BoardType>(Globals::AC_BOARD_TYPE); asked != BoardType::normal) {
        m.currentlyShownBoard = asked;
        Rebuild();
    } else if (changed || centring) {
        Rebuild();
    }
    m.comingFromHoverboardCustomizationPopup = false;
    // Highest priority first: a located board, then the event's board, then the first visit, and
    // otherwise the board already shown. A request further down that was not reached stays raised,
    // except for the first-visit and prize-draw flags, which are lowered below.
    if (m_isLocateBoard) {
        m_isLocateBoard = false;
        ForceOnCenterNow(m_locateBoardType);
    } else if (m.forceCenterOnSpecificBoard) {
        m.forceCenterOnSpecificBoard = false;
        // A running event that names no board leaves the carousel where it is.
        if (auto b = EnumFromName<BoardType>(TGEventsManagerController::UnlockedElementNameForCurrentEvent()))
            ForceOnCenterNow(*b);
    } else if (firstTimeToCenterOnBoard) {
        const BoardType unique = Rovurirediz::GetUniqueHoverboardInCurrentVersion();
        // On a first visit an active unique board the player lacks is presented; otherwise the
        // carousel opens at the ridden board.
        if (PlayerInfo::Instance().Availability().isBoardActive(unique) && !Owned(unique))
            CenterOnUniqueBoard();
        else
            ForceOnCenterNow(PlayerInfo::Instance().Boards().currentHoverboard());
    } else {
        ForceOnCenterNow(m.currentlyShownBoard);
    }
    firstTimeToCenterOnBoard = false;
    m.comingFromHoverboardCustomizationPopup = false;
    // A prize-draw board asks once: left set, every popup closing over the front screen would open
    // this screen again.
    forceCenterOnGuaJiang = false;
}

void BoardScreen::ApplyScroll() {
    // With a scroll panel the grid moves with it; the 3D anchor follows the panel.
    for (eng::Node* n : {scrollAnchor, scrollPanel ? nullptr : scrollGrid}) {
        if (!n) continue;
        // Only x is written; the height and depth come from the layout and, on a notched screen,
        // from the lift in Init.
        const eng::Vec3 p = n->xform().localPosition();
        n->xform().setLocalPosition({_scrollX, p.y, p.z});
    }
}

// With a scroll panel the centring list moves the panel and the offset is read back from it.
// Without one the screen sets its own target: board 3 with 200-wide cells is -600, reached at once
// or eased by update.
void BoardScreen::CentreOn(int index, bool instantly) {
    _centred = index;
    if (_centerer && scrollPanel && index >= 0 && static_cast<std::size_t>(index) < _boardIndices.size() &&
        _boardIndices[static_cast<std::size_t>(index)]) {
        _centerer->CenterOnTransform(&_boardIndices[static_cast<std::size_t>(index)]->node(), instantly);
        FollowPanel();
        return;
    }
    _targetScrollX = -_cellWidth * static_cast<float>(index);
    if (instantly) _scrollX = _targetScrollX;
    ApplyScroll();
}

void BoardScreen::FollowPanel() {
    if (!scrollPanel) return;
    _scrollX = scrollPanel->node().xform().localPosition().x;
    // The target equals the offset because the panel is in charge; an old target would start a
    // slide of our own if the panel were gone.
    _targetScrollX = _scrollX;
    ApplyScroll();
}

void BoardScreen::ForceOnCenterNow(BoardType board) {
    // A board that may not be listed is replaced by the ridden one. If that has no marker either,
    // the carousel stays where it is.
    if (!CanShowBoardType(board)) board = PlayerInfo::Instance().Boards().currentHoverboard();
    OverlayIndex* marker = ElementToCenterOn(_boardIndices, board);
    if (!marker) return;
    CentreOn(marker->index(), true);
    BoardScreenManager& m = BoardScreenManager::Instance();
    if (board == m.currentlyShownBoard) return;
    // Written here so that update, on finding this board centred, does not take the jump for a
    // swipe and dress everything a second time. The rider's model is therefore changed here.
    m.currentlyShownBoard = board;
    ShowRiderOnBoardsScreen();
}

void BoardScreen::CenterOnUniqueBoard() {
    const BoardType unique = Rovurirediz::GetUniqueHoverboardInCurrentVersion();
    std::optional<BoardType> target;
    // With the unique board owned, the advertised board takes its place; without an advert there
    // is nothing to present and the carousel stays put.
    if (Owned(unique)) {
        if (!PopupManager::AnyHoverboardAd()) return;
        target = TGEventsPopupAd::GetBoardTypeShowInBoardScreen();
        if (!target) return;
    } else {
        target = unique;
    }
    // Later requests override earlier ones: the board on the game-over advert replaces the unique
    // one, and a prize-draw board replaces both. A stored name that matches no board leaves the
    // target as it was.
    if (forceCenterOnGameOverBoard)
        if (auto ad = TGEventsPopupAd::GetBoardTypeShowInBoardScreen()) target = ad;
    if (forceCenterOnGuaJiang)
        if (auto named = EnumFromName<BoardType>(eng::Prefs::getString(ScratchnoawardNameKey)))
            target = named;
    HoverboardManager::Instance().ChangedDisplayedHoverboard(*target);
    // Centres only if the target is in the built list. ForceOnCenterNow would fall back to the
    // ridden board for one that may not be shown, which is not what was asked for.
    for (std::size_t i = 0; i < _boardList.size(); ++i)
        if (_boardList[i].first == *target && i < _boardIndices.size()) {
            ForceOnCenterNow(*target);
            return;
        }
}

// Takes the centre as a positive distance along the grid, the negative of the scroll offset. It
// sizes each model by its distance and gives the same distance and size to its card.
void BoardScreen::ScaleScrollModels(float xCenter) {
    for (std::size_t i = 0; i < _scrollBoards.size(); ++i) {
        const float t = DistanceFromCenter(xCenter, static_cast<int>(i), _cellWidth);
        const float s = ScaleForDistance(t);
        eng::Node* root = _scrollBoards[i].boardRoot.get();
        if (root && modelStage && modelStage->modelView && i < _boardIndices.size() && _boardIndices[i]) {
            // On the stage the board stands where its marker shows in the layout.
            const eng::Vec3 at = modelStage->modelView->node().xform().inverseTransformPoint(
                _boardIndices[i]->node().xform().position());
            root->xform().setLocalPosition({at.x, at.y, modelStage->modelDepth});
            const float k = s * stageModelScale;
            root->xform().setLocalScale({k, k, k});
        } else if (root) {
            root->xform().setLocalScale({s, s, s});
        }
        if (i < _boardHelpers.size() && _boardHelpers[i]) {
            _boardHelpers[i]->currentDistFromCenter(t);
            // The card grows with its board: full size at the centre.
            const float c = s / FOCUSED_SCALE_FACTOR;
            _boardHelpers[i]->node().xform().setLocalScale({c, c, 1});
        }
    }
}

void BoardScreen::HideEffectParisBoard01(eng::Node& board) {
    if (auto* particles = board.findInTree<BoardParticlesContral>(true)) particles->SetEffect(false);
}

void BoardScreen::ToggleScrollElements(bool enable) {
    ShowNode(scrollAnchor, enable);
    ShowNode(overlayParent, enable);
    // The stage is drawn only while this screen is active in the tree; a rebuild on a hidden
    // screen would otherwise bring its models up over another one.
    if (modelStage) modelStage->SetShown(enable && node().isActiveInTree());
}

// The first tap on a board brings it to the centre, and a tap on the board already there selects
// it if it is owned. The selection sound and the refreshed button follow only the second case.
void BoardScreen::ScrollClicked(eng::Vec2 position) {
    bool wasCentred = false;
    if (_centerer && scrollPanel) {
        // The centring list springs to the marker under the tap; true only when it was centred already.
        wasCentred = _centerer->CenterOnClosestChildAtPosition(position);
    } else {
        const std::optional<float> x = CarouselX(position);
        const auto at =
            x ? IndexAtPosition(*x, _scrollX, _cellWidth, static_cast<int>(_boardList.size())) : std::nullopt;
        if (!at) return;
        // Must be read before CentreOn, which sets _centred to the tapped board and would make
        // every tap look like a second one.
        wasCentred = _centred == *at;
        CentreOn(*at, false);
    }
    BoardScreenManager& m = BoardScreenManager::Instance();
    if (!wasCentred || !Owned(m.currentlyShownBoard)) return;
    HoverboardManager::Instance().SelectCurrentlyShownBoard(HoverboardManager::ButtonContext::BoardScreen,
                                                            BoardAbility::None);
    if (So* so = So::Instance())
        if (auto sound = selectSound.empty() ? nullptr : eng::Resources::loadSound(selectSound))
            so->playSound(sound, eng::AudioRolloffMode::Logarithmic, 1.0f, eng::Vec3::zero());
    UpdateNamesAndButtons();
}

void BoardScreen::ShowHoverboardInScrollList() {
    // The flag makes RefreshBoards rebuild without another reason and makes InitBoards restore the
    // saved turns. It has to be lowered afterwards, or each later refresh would rebuild too.
    _refreshingThemeInScrollList = true;
    RefreshBoards();
    _refreshingThemeInScrollList = false;
}

void BoardScreen::OnPreviousClick() {
    // Does nothing before a board is centred or at the first board; OnNextClick stops at the last
    // one the same way, so the carousel does not wrap round.
    if (_centred && *_centred > 0) CentreOn(*_centred - 1, false);
}

void BoardScreen::OnNextClick() {
    if (_centred && *_centred + 1 < static_cast<int>(_boardList.size())) CentreOn(*_centred + 1, false);
}

void BoardScreen::OnCarouselClick() {
    // With no touch there is no position to read, so the call is dropped.
    if (eng::Input::touchCount() == 0) return;
    ScrollClicked(eng::Input::touch(0).position);
}

std::optional<float> BoardScreen::CarouselX(eng::Vec2 position) const {
    if (!scrollGrid || !scrollGrid->parent()) return std::nullopt;
    const auto roots = ui::Root::all(world());
    if (roots.empty()) return std::nullopt;
    const eng::Vec3 w = roots.front()->screenToWorld(position);
    // Measured in the space of the grid's parent, the same space as _scrollX, so IndexAtPosition
    // can subtract one from the other.
    return scrollGrid->parent()->xform().inverseTransformPoint(w).x;
}

void BoardScreen::FitListToScreen() {
    eng::Node* frame = scrollPanel ? scrollPanel->node().parent() : nullptr;
    const ui::Root* root = node().findInParents<ui::Root>(true);
    // Scales the list's own frame. If that frame is the screen node itself, scaling would change
    // the entire screen, so nothing is done.
    if (!frame || frame == &node() || !root) return;
    const float s = CenterOnChild::ListUnitScale(root->virtualSize().x, DeviceInfo::Instance().formFactor());
    if (s > 0) frame->xform().setLocalScale({s, s, s});
}

void BoardScreen::update() {
    if (!_hasInited || _boardList.empty()) return;
    const float dt = eng::Time::delta();
    BoardScreenManager& m = BoardScreenManager::Instance();
    if (_centerer && scrollPanel) {
        // The panel is dragged and sprung; the centred marker is the centring list's.
        FollowPanel();
        if (eng::Node* c = _centerer->centeredObject())
            if (const OverlayIndex* i = c->get<OverlayIndex>()) _centred = i->index();
    } else {
        // Closes a share of the gap that depends on the frame time: a 0.02 s frame covers 20
        // percent. The limit of 1 matters on slow frames, where 0.2 s would give 2 and shoot past
        // the board.
        _scrollX += (_targetScrollX - _scrollX) * std::min(1.0f, kCentringSpeed * dt);
        ApplyScroll();
    }
    if (_centred && static_cast<std::size_t>(*_centred) < _boardHelpers.size() && _boardHelpers[*_centred]) {
        const std::size_t i = static_cast<std::size_t>(*_centred);
        const BoardType b = _boardHelpers[i]->GetBoardType();
        // Runs while the discount mark is visible. The rest is recomputed from the offer each
        // frame, and the mark goes away when time runs out or the centred board has no offer.
        if (DiscountObj && DiscountObj->isActiveInTree()) {
            if (Rovurirediz::IsBoardInDiscount(b)) {
                long long left =
                    static_cast<long long>(Rovurirediz::HoverboardInDiscountLeft(b).TotalSeconds());
                if (left <= 0) {
                    left = 0;
                    DiscountObj->activate(false);
                }
                SetText(discountTimeLeft, DiscountText(left));
            } else {
                DiscountObj->activate(false);
            }
        }
        // The centred board turns slowly, in step with the frame time; the fire board is left
        // still.
        if (b != BoardType::fireBoard)
            if (eng::Node* t = _scrollBoards[i].boardTransform.get()) t->xform().rotate({-dt, 0, 0});
        // The first centred board is only recorded, because showing the screen already dresses it;
        // treating it as a change would do that work twice.
        if (!_hasSetupScroll) {
            m.currentlyShownBoard = b;
            _hasSetupScroll = true;
        } else if (b != m.currentlyShownBoard || m.willResetBoardAnimation) {
            // Two causes share this branch. A new board goes back to its own look, while a request
            // to restart the animation keeps the selected theme. The signature animation is
            // allowed for a new board and not for a restart.
            if (!m.willResetBoardAnimation) {
                if (_selectButton) _selectButton->UpdateCurrentThemeIndex();
                m.currentlyShownThemeIndex = 0;
            }
            if (b != m.currentlyShownBoard) m.ChangedDisplayedHoverboard(b);
            ShowHoverboardInMenu(true, !m.willResetBoardAnimation, BoardAbility::None);
            // Lowered after use; left raised, the branch would run again on every frame.
            m.willResetBoardAnimation = false;
            for (std::size_t j = 0; j < _boardHelpers.size(); ++j)
                if (_boardHelpers[j]) {
                    if (j == i)
                        _boardHelpers[j]->SelectedInMenu();
                    else
                        _boardHelpers[j]->RefreshBubbles(false);
                }
        }
        for (std::size_t j = 0; j < _scrollBoards.size(); ++j) {
            if (j == i) continue;
            eng::Node* t = _scrollBoards[j].boardTransform.get();
            if (!t || !t->parent()) continue;
            // The resting turn is the root's rotation combined with the model's default, because
            // the rotation written below is in world space. Boards away from the centre drift back
            // to it bit by bit.
            const eng::Quat rest = t->parent()->xform().rotation() * _scrollBoards[j].defaultRotation;
            t->xform().setRotation(eng::Quat::lerp(t->xform().rotation(), rest, dt));
        }
    }
    ScaleScrollModels(-_scrollX);
    const bool popup = UIScreenController::isShowingPopup();
    eng::Node* overlay = nullptr;
    if (UIScreenController* c = UIScreenController::Instance()) overlay = c->inAppPurchaseOverlay;
    const bool overlayUp = overlay && overlay->isActiveInTree();
    // The popup state is held one frame longer when the purchase overlay closes. On that frame
    // _inappOverlayActive still holds the previous frame's true, so _popupActive is not lowered;
    // the next frame lowers it if no popup is open. This keeps the boards from flashing up between
    // the two.
    if (popup)
        _popupActive = true;
    else if (!_inappOverlayActive)
        _popupActive = false;
    _inappOverlayActive = overlayUp;
    if (overlayUp || _popupActive) {
        // The overlay parent's own active state remembers the last toggle, so the carousel is
        // switched once per change and not on every frame.
        if (overlayParent && overlayParent->isActiveSelf()) ToggleScrollElements(false);
    } else if (overlayParent && !overlayParent->isActiveSelf()) {
        ToggleScrollElements(true);
    }
}

// After the screen is cloned these pointers must name the clone's nodes and not those of the
// source. A new pointer to a node or widget of this layout needs an entry here as well as in
// registerType.
void BoardScreen::remapReferences(const eng::CloneMap& map) {
    for (ui::Label** l :
         {&nameLabel, &staticPowerupLabel, &descriptionLabel, &themeLimitedLabel, &themePowerLabel,
          &staticLabel, &abilityLabel1, &abilityLabel2, &discountTimeLeft, &discountTimetitle})
        *l = map.map(*l);
    for (eng::Node** n : {&eventRibbon, &themePower, &CombineAbility, &TimerParent, &TimerPrefab, &goCoinbox,
                          &DiscountObj, &scrollAnchor, &overlayParent, &scrollGrid, &scroll2dElements})
        *n = map.map(*n);
    for (ui::Label*& l : ribbonLabels) l = map.map(l);
    powerIcon = map.map(powerIcon);
    modelStage = map.map(modelStage);
    characterGuide = map.map(characterGuide);
    _selectButton = map.map(_selectButton);
    selectButtonAnchor = map.map(selectButtonAnchor);
    scrollPanel = map.map(scrollPanel);
    _centerer = map.map(_centerer);
    timerHelper = map.map(timerHelper);
    _hoverboardThemeShifter = map.map(_hoverboardThemeShifter);
}

#define BS_FIELD(f) ENG_FIELD(BoardScreen, f)
// Lists the fields registered for the type. Parts found or made at run time, such as _centerer and
// timerHelper, are not listed, since Init fills them.
void BoardScreen::registerType() {
    eng::TypeRegistry::add<BoardScreen>(
        "BoardScreen",
        {
            UISCREEN_FIELDS(BoardScreen), BS_FIELD(nameLabel),          BS_FIELD(staticPowerupLabel),
            BS_FIELD(descriptionLabel),   BS_FIELD(powerIcon),          BS_FIELD(themeLimitedLabel),
            BS_FIELD(eventRibbon),        BS_FIELD(ribbonLabels),       BS_FIELD(_selectButton),
            BS_FIELD(selectButtonPrefab), BS_FIELD(selectButtonAnchor), BS_FIELD(_hoverboardThemeShifter),
            BS_FIELD(themePower),         BS_FIELD(themePowerLabel),    BS_FIELD(staticLabel),
            BS_FIELD(CombineAbility),     BS_FIELD(abilityLabel1),      BS_FIELD(abilityLabel2),
            BS_FIELD(TimerParent),        BS_FIELD(TimerPrefab),        BS_FIELD(goCoinbox),
            BS_FIELD(DiscountObj),        BS_FIELD(discountTimeLeft),   BS_FIELD(discountTimetitle),
            BS_FIELD(scrollAnchor),       BS_FIELD(overlayParent),      BS_FIELD(scrollGrid),
            BS_FIELD(scrollPanel),        BS_FIELD(scroll2dElements),   BS_FIELD(_cellWidth),
            BS_FIELD(modelStage),         BS_FIELD(stageModelScale),    BS_FIELD(selectSound),
            BS_FIELD(characterGuide),     BS_FIELD(riderScale),         BS_FIELD(riderRotation),
        });
}
#undef BS_FIELD
