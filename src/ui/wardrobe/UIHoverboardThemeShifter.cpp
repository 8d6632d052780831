/*
 * Shows a board's themes as a row of buttons and tracks the last pressed theme together with the
 * board it was pressed on. MakeCustomThemesAvailable filters, numbers and sorts the themes, fills
 * reused or cloned buttons and finishes with UpdateThemeStates. A press arrives through Listen at
 * ClickedTheme, which updates the cached board and index, the marker and the seen record before
 * raising the event. The ownership marks depend on the cached board, which ClickedTheme and
 * ResetThemeSelection set, so a change of board reaches them through one of those two.
 */
#include "ui/wardrobe/UIHoverboardThemeShifter.h"

#include <algorithm>
#include <string>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/wardrobe/HoverboardThemeButton.h"
#include "ui/wardrobe/UIModelController.h"

// Accepts null because a layout reference may be unset and a clone may lack the component. Call it
// once per button: a second subscription would run ClickedTheme twice for one press.
void UIHoverboardThemeShifter::Listen(HoverboardThemeButton* b) {
    if (!b) return;
    _presses.add(b->OnPress().subscribeScoped([this](int index) { ClickedTheme(index); }));
}

void UIHoverboardThemeShifter::awake() {
    if (_defaultHoverboardThemeButton && _customHoverboardThemeButton)
        _distanceBetweenButtons = _customHoverboardThemeButton->node().xform().localPosition() -
                                  _defaultHoverboardThemeButton->node().xform().localPosition();
    // Clearing first leaves the layout's custom button alone in slot 0, whatever the list held
    // before. The build loop relies on that slot to show the first theme without cloning.
    _customButtons.clear();
    if (_customHoverboardThemeButton) _customButtons.push_back(_customHoverboardThemeButton);
    if (_selectedMarker)
        if (auto* s = _selectedMarker->get<ui::Sprite>())
            s->color = eng::Color(GlobalColors::CHARACTERS_CUSTOMIZATION_BASE_SKIN_ICON);
    Listen(_defaultHoverboardThemeButton);
    Listen(_customHoverboardThemeButton);
    MoveMarkerTo(_defaultHoverboardThemeButton);
}

// Buttons hidden here don't come back by activating the row alone; MakeCustomThemesAvailable has
// to run again to fill and show them.
void UIHoverboardThemeShifter::onDisable() {
    for (HoverboardThemeButton* b : _customButtons)
        if (b) b->node().activate(false);
}

void UIHoverboardThemeShifter::MakeCustomThemesAvailable(const std::vector<Theme>& themes) {
    // Undoes an earlier DisableThemeShifter, so callers need not activate the row themselves.
    node().activate(true);
    _currentBoardThemes.clear();
    for (const Theme& t : themes)
        if (!t.simCardLimit || Globals::hasSIM) _currentBoardThemes.push_back(t);
    if (!_currentBoardThemes.empty()) {
        _sortedThemes.clear();
        // The index is fixed before sorting and counts only themes that passed the SIM filter: if
        // the first of three is dropped, the other two become 1 and 2.
        for (std::size_t p = 0; p < _currentBoardThemes.size(); ++p)
            _sortedThemes.push_back({_currentBoardThemes[p], static_cast<int>(p) + 1});
        std::stable_sort(_sortedThemes.begin(), _sortedThemes.end(), [](const Shown& a, const Shown& b) {
            return static_cast<int>(a.theme.uiOrder) < static_cast<int>(b.theme.uiOrder);
        });
    }
    for (HoverboardThemeButton* b : _customButtons)
        if (b) b->node().activate(false);
    const int n = std::min(static_cast<int>(_currentBoardThemes.size()), MAX_NUMBER_OF_CUSTOM_THEMES);
    if (_defaultHoverboardThemeButton)
        _defaultHoverboardThemeButton->InitButton("", GlobalColors::HOVERBOARD_CUSTOMIZATION_BASE_SKIN_FILL,
                                                  GlobalColors::HOVERBOARD_CUSTOMIZATION_BASE_SKIN_ICON, 0);
    // On the board screen the bubbles are for the board the model controller last put under the
    // avatar: the screen shows it there before it sets the themes up.
    BoardType board = HoverboardManager::Instance().GetCurrentlyShownHoverboard(_context);
    if (_context == HoverboardManager::ScreenContext::BoardScreen)
        if (const UIModelController* models = UIModelController::Instance())
            board = models->currentlyShownHoverboard();
    const HoverboardCustomizationData& data = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    const bool freshInstall = PlayerInfo::Instance().Prompts().isFreshInstall();
    for (int i = 0; i < n; ++i) {
        HoverboardThemeButton* button = nullptr;
        int previousIndex = 0;
        if (static_cast<std::size_t>(i) < _customButtons.size()) {
            button = _customButtons[static_cast<std::size_t>(i)];
            // Read before InitButton gives the button its new index; the gift test below needs the
            // one it carried until now.
            if (button) previousIndex = button->ThemeIndex();
        } else if (_customHoverboardThemeButton) {
            eng::Node& tplNode = _customHoverboardThemeButton->node();
            eng::Node& copy = world().clone(tplNode, &node(), false);
            copy.xform().setLocalPosition(tplNode.xform().localPosition() +
                                          _distanceBetweenButtons * static_cast<float>(i));
            copy.xform().setLocalScale({1, 1, 1});
            copy.setName(std::to_string(i + 1) + "BoardThemeBtn");
            button = copy.get<HoverboardThemeButton>();
            // Stored even when null, so slot i stays matched to loop position i and later calls
            // don't clone again for it. This is why loops over the list test for null.
            _customButtons.push_back(button);
            Listen(button);
        }
        if (!button) continue;
        const Theme& shown = _sortedThemes[static_cast<std::size_t>(i)].theme;
        // Its index is its 1-based place in the offered list, not in the display order.
        const int k = _sortedThemes[static_cast<std::size_t>(i)].index;
        // Identifiers are looked up by zero-based place, hence k - 1: the third offered theme, k =
        // 3, asks for place 2.
        const auto id = HoverboardThemes::GetThemeIdentifier(board, k - 1);
        // A free theme not yet owned shows a gift, except on the button pressed last. With
        // _cachedThemeIndex 2, a button that carried 2 loses the bubble and one that carried 1
        // keeps it. A new copy has previousIndex 0, so it is never held back by this test.
        const bool gift = shown.unlockType == Rovurirediz::UnlockType::free &&
                          !data.IsThemeOwned(board, id) &&
                          (_cachedThemeIndex == 0 || _cachedThemeIndex != previousIndex);
        // Independent of the gift test, so one button can show both bubbles.
        const bool isNew = !data.HasThemeBeenSeen(board, id) && !freshInstall && shown.isNewInThisUpdate;
        button->setActiveBubles(gift, isNew);
        // An icon this build's atlas lacks keeps the layout's icon.
        std::string icon(shown.iconName);
        if (!icon.empty() && (!button->_icon || !button->_icon->atlas || !button->_icon->atlas->sprite(icon)))
            icon.clear();
        button->InitButton(icon, shown.buttonBgColor, shown.buttonIconColor, k);
        // Shown last, once its bubbles, icon, colours and index are set.
        button->node().activate(true);
    }
    UpdateThemeStates();
}

void UIHoverboardThemeShifter::UpdateThemeStates() {
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    const HoverboardCustomizationData& data = boards.hoverboardCustomizationData();
    using State = HoverboardThemeButton::ThemeState;
    for (std::size_t t = 0; t < _customButtons.size(); ++t) {
        HoverboardThemeButton* b = _customButtons[t];
        if (!b) continue;
        const auto id = HoverboardThemes::GetThemeIdentifier(_cachedBoard, static_cast<int>(t));
        State s;
        // Theme ownership is tested before the board's, so an owned theme keeps its owned mark
        // even on a locked board. Only for a theme that isn't owned does the board's unlock decide
        // between NotOwned and NotPurchaseable.
        if (data.IsThemeOwned(_cachedBoard, id))
            s = data.IsThemeActive(_cachedBoard, id) ? State::OwnedAndActive : State::OwnedAndInactive;
        else
            s = boards.isHoverboardUnlocked(_cachedBoard) ? State::NotOwned : State::NotPurchaseable;
        b->SetCurrentState(s);
    }
}

// With no button or no marker nothing changes, and markedButton() keeps its earlier answer.
void UIHoverboardThemeShifter::MoveMarkerTo(HoverboardThemeButton* b) {
    if (!b || !_selectedMarker) return;
    _marked = b;
    _selectedMarker->xform().setPosition(b->node().xform().position());
}

void UIHoverboardThemeShifter::UpdateSelector(int index) {
    if (index <= 0) {
        MoveMarkerTo(_defaultHoverboardThemeButton);
        return;
    }
    // An index beyond the sorted list leaves the marker in place; the check also keeps the lookup
    // below in range.
    if (static_cast<std::size_t>(index) > _sortedThemes.size()) return;
    const std::size_t p =
        static_cast<std::size_t>(_sortedThemes[static_cast<std::size_t>(index - 1)].index - 1);
    if (p < _customButtons.size()) MoveMarkerTo(_customButtons[p]);
}

// Pressing the same theme again is not filtered out: each press raises the event. The cached
// values are set first, so handlers reading cachedThemeIndex() or cachedBoard() get this press.
void UIHoverboardThemeShifter::ClickedTheme(int index) {
    _cachedBoard = HoverboardManager::Instance().GetCurrentlyShownHoverboard(_context);
    _cachedThemeIndex = index;
    UpdateSelector(index);
    // Index 0 is the board's own look, which has no place in the theme list; index - 1 would be
    // -1.
    if (index >= 1)
        PlayerInfo::Instance().Boards().hoverboardCustomizationData().SetThemeSeen(
            _cachedBoard, HoverboardThemes::GetThemeIdentifier(_cachedBoard, index - 1));
    onClickedTheme_.invoke(index);
}

void UIHoverboardThemeShifter::ResetThemeSelection() {
    const BoardType board = HoverboardManager::Instance().GetCurrentlyShownHoverboard(_context);
    // Compare before _cachedBoard is overwritten. On the same board the pressed index survives
    // although the marker goes back: after pressing 2 and resetting, cachedThemeIndex() is still
    // 2, and the gift test goes on using it.
    if (board != _cachedBoard) _cachedThemeIndex = 0;
    _cachedBoard = board;
    UpdateSelector(0);
    // Comes after the cached board is updated, since the marks are computed from it.
    UpdateThemeStates();
}

void UIHoverboardThemeShifter::DisableThemeShifter() {
    node().activate(false);
}

// The button list is not remapped; awake rebuilds it from these references, so they must be mapped
// before it runs.
void UIHoverboardThemeShifter::remapReferences(const eng::CloneMap& map) {
    _defaultHoverboardThemeButton = map.map(_defaultHoverboardThemeButton);
    _customHoverboardThemeButton = map.map(_customHoverboardThemeButton);
    _selectedMarker = map.map(_selectedMarker);
}

#define TS_FIELD(f) ENG_FIELD(UIHoverboardThemeShifter, f)
// Registers the same three references that remapReferences maps; a new layout reference needs an
// entry in both.
void UIHoverboardThemeShifter::registerType() {
    eng::TypeRegistry::add<UIHoverboardThemeShifter>(
        "UIHoverboardThemeShifter", {TS_FIELD(_defaultHoverboardThemeButton),
                                     TS_FIELD(_customHoverboardThemeButton), TS_FIELD(_selectedMarker)});
}
#undef TS_FIELD
