/*
 * Tells which board is equipped and which is on show, and carries out the change from one to the
 * other. The profile holds the equipped board and this manager keeps a copy that is refreshed on
 * reading; the displayed board and its two theme slots are separate, so browsing does not equip
 * anything. Screens and buttons pass a context, which is resolved to a board or theme index before
 * Equip or the display change runs. Events fire after the state is written, so listeners can read
 * the new values.
 */
#include "meta/catalogue/HoverboardManager.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "events/collection/CollectManager.h"
#include "events/festival/IEventManager.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/UIModelController.h"

using BoardType = Rovurirediz::BoardType;

HoverboardManager& HoverboardManager::Instance() {
    static HoverboardManager manager;
    return manager;
}

// Needs the player's profile, because the first call of Instance() reads the equipped board and
// its active themes from it.
HoverboardManager::HoverboardManager() {
    PlayerInfo& p = PlayerInfo::Instance();
    hoverboard = p.Boards().currentHoverboard();
    ResetDisplayedCustomSets(hoverboard);
}

// Fetched from the profile on each call and not stored, so theme changes show up at once.
const HoverboardCustomizationData& HoverboardManager::customizationData() {
    return PlayerInfo::Instance().Boards().hoverboardCustomizationData();
}

eng::Event<>& HoverboardManager::OnBoardSelected() {
    // Created on the first call and shared by all callers after it.
    static eng::Event<> e;
    return e;
}

eng::Event<HoverboardManager::BoardAbility>& HoverboardManager::OnThemeActiveStateChanged() {
    static eng::Event<BoardAbility> e;
    return e;
}

BoardType HoverboardManager::CurrentlyEquippedHoverboard() const {
    return PlayerInfo::Instance().Boards().currentHoverboard();
}

BoardType HoverboardManager::Hover_board() {
    const BoardType equipped = CurrentlyEquippedHoverboard();
    // The profile wins: if the equipped board was changed elsewhere, the copy is corrected here.
    if (hoverboard != equipped) hoverboard = equipped;
    return hoverboard;
}

BoardType HoverboardManager::GetCurrentlyShownHoverboard(ScreenContext context) const {
    switch (context) {
        case ScreenContext::CollectPopup:
            // The set being collected at the moment of asking.
            if (const CollectItem* set = CollectManager::GetCurrentCollect()) return set->hoverboardType;
            // With no set being collected there is no board to show, so the default board stands
            // in.
            return BoardType::normal;
        case ScreenContext::LimitedBoardPopup:
            return LimitedBoardPopupManager::currentBoardType();
        case ScreenContext::BoardScreen:
            return BoardScreenManager::Instance().currentlyShownBoard;
    }
    return BoardType::normal;
}

BoardType HoverboardManager::GetCurrentlyShownHoverboard(ButtonContext context) const {
    // Only the board screen context names a shown board; any other button context answers normal.
    return context == ButtonContext::BoardScreen ? BoardScreenManager::Instance().currentlyShownBoard
                                                 : BoardType::normal;
}

int HoverboardManager::GetCurrentlyShownHoverboardTheme(ScreenContext context) const {
    switch (context) {
        case ScreenContext::LimitedBoardPopup:
            return LimitedBoardPopupManager::Instance().currentlyShownThemeIndex();
        case ScreenContext::BoardScreen:
            return BoardScreenManager::Instance().currentlyShownThemeIndex;
        case ScreenContext::CollectPopup:
            // The collect popup has no theme choice of its own, so it falls through to index 0.
            break;
    }
    return 0;
}

int HoverboardManager::GetCurrentlyShownHoverboardTheme(ButtonContext context) const {
    if (context == ButtonContext::LimitedBoardPopup)
        return LimitedBoardPopupManager::Instance().currentlyShownThemeIndex();
    if (context == ButtonContext::BoardScreen) return BoardScreenManager::Instance().currentlyShownThemeIndex;
    return 0;
}

// The controller equips when the scene has one; without it (no wardrobe scene) the same two writes.
void HoverboardManager::Equip(BoardType board) {
    if (UIModelController* controller = UIModelController::Instance()) {
        controller->SelectCurrentlyShownBoard(board);
    } else {
        PlayerInfo::Instance().Boards().currentHoverboard(board);
        Hover_board(board);
    }
    // Fires even when the board was already equipped. The event carries no board, so listeners
    // have to ask for it, which is why it comes after the writes.
    if (!OnBoardSelected().empty()) OnBoardSelected().invoke();
}

void HoverboardManager::SelectCurrentlyShownBoard(ScreenContext context) {
    Equip(GetCurrentlyShownHoverboard(context));
}

void HoverboardManager::SelectCurrentlyShownBoard(BoardType board) {
    Equip(board);
}

// The ability is accepted but not used; the context alone decides the board.
void HoverboardManager::SelectCurrentlyShownBoard(ButtonContext context, BoardAbility) {
    Equip(GetCurrentlyShownHoverboard(context));
}

// Does not write the theme record itself: it passes the context's board to the board screen again
// and then announces the ability, so a change to the record has to be made before this call.
void HoverboardManager::ChangeThemeActiveState(ScreenContext context, BoardAbility boardAbility) {
    BoardScreenManager::Instance().ChangedDisplayedHoverboard(GetCurrentlyShownHoverboard(context));
    if (!OnThemeActiveStateChanged().empty()) OnThemeActiveStateChanged().invoke(boardAbility);
}

void HoverboardManager::ChangeThemeActiveState(ButtonContext context, BoardAbility boardAbility) {
    BoardScreenManager::Instance().ChangedDisplayedHoverboard(GetCurrentlyShownHoverboard(context));
    if (!OnThemeActiveStateChanged().empty()) OnThemeActiveStateChanged().invoke(boardAbility);
}

// Changes only what is on show. The slots are reset before the event, so listeners already find
// those of the new board.
void HoverboardManager::ChangedDisplayedHoverboard(BoardType newBoard) {
    currentlyDisplayedHoverboard = newBoard;
    ResetDisplayedCustomSets(newBoard);
    if (!OnDisplayedHoverboardChange.empty()) OnDisplayedHoverboardChange.invoke(newBoard);
}

void HoverboardManager::ResetDisplayedCustomSets(BoardType newBoard) {
    // Cleared first, so a board without themes does not inherit the slots of the one shown before.
    displayCustomSets = {false, false};
    const auto* themes = HoverboardThemes::hoverboardCustomThemes().Peek(newBoard);
    if (themes == nullptr) return;
    for (const auto& t : *themes) {
        // The slot comes from uiOrder, not from the place in the list: an active theme of order 1
        // alone gives {false, true}. Orders beyond the two slots are skipped; a negative one would
        // wrap to a huge index and be skipped too.
        const auto slot = static_cast<std::size_t>(t.uiOrder);
        if (slot < displayCustomSets.size())
            displayCustomSets[slot] = customizationData().IsThemeActive(newBoard, t.identifier);
    }
}

bool HoverboardManager::ShouldCustomSetBeDisplayed(int themeIndex) const {
    // An index outside 0 and 1 answers false instead of reading past the array.
    return themeIndex >= 0 && themeIndex < 2 && displayCustomSets[static_cast<std::size_t>(themeIndex)];
}

void HoverboardManager::DisplayCustomSet(int themeIndex, bool display) {
    // A preview only: nothing is recorded, and the next ResetDisplayedCustomSets overwrites it.
    if (themeIndex >= 0 && themeIndex < 2) displayCustomSets[static_cast<std::size_t>(themeIndex)] = display;
}

bool HoverboardManager::IsCustomSetEquippedForBoard(BoardType boardType, int themeIndex) const {
    return IsCustomSetEquippedForBoard(boardType, themeIndex, customizationData());
}

// Takes the record as an argument, so a record other than the player's own can be asked in the
// same way. A board without a theme of that order answers false.
bool HoverboardManager::IsCustomSetEquippedForBoard(BoardType boardType, int themeIndex,
                                                    const HoverboardCustomizationData& record) {
    const auto* themes = HoverboardThemes::hoverboardCustomThemes().Peek(boardType);
    if (themes == nullptr) return false;
    for (const auto& t : *themes)
        if (static_cast<int>(t.uiOrder) == themeIndex) return record.IsThemeActive(boardType, t.identifier);
    return false;
}

// The running manager reads its own value, and logs a value that names no board.
std::optional<BoardType> HoverboardManager::GetEventBoardType() {
    const IEventManager* manager =
        TGEventsManagerController::instance().GetActiveEventManager(TGEventType::None);
    if (manager == nullptr) return std::nullopt;
    const TGEventType type = manager->GetEventType();
    // Only these two event types are taken to carry a board, so the type is checked before the
    // value is read as one.
    if (type != TGEventType::SpecialPowerBoard && type != TGEventType::ExpiredLimitedBoard)
        return std::nullopt;
    return manager->GetEventValue<BoardType>();
}

BoardType HoverboardManager::ConvertType(BoardType hoverboardType) {
    // Both conditions must hold for the four boards below to keep their type: DragonBoard stays
    // DragonBoard then, and becomes normal if either one fails. Other boards come back unchanged
    // in both cases.
    if (Globals::hasSIM && OnlineSettings::instance().IsFacebookCharacterOn()) return hoverboardType;
    switch (hoverboardType) {
        case BoardType::DragonBoard:
        case BoardType::divizedBoard:
        case BoardType::chuangBoard01:
        case BoardType::pingDiGuoBoard:
            return BoardType::normal;
        default:
            return hoverboardType;
    }
}
