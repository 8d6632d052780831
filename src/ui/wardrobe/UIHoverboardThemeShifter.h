#pragma once
// The row of theme buttons under a shown board (board screen, limited-board and collect popups): the
// board's own look, then up to three custom themes in display order, a selection marker, a state mark
// per theme and gift and new bubbles. A press moves the marker, records the theme as seen and raises
// OnClickedTheme with the theme index (0 the own look, k >= 1 the k-th offered theme).
//
// Ownership: the buttons and the marker are nodes of the layout; copies of the custom button made for
// a board with more themes stay under the row and are only hidden for later boards.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "ui/framework/ScopedConnections.h"

namespace eng {
class Node;
}
class HoverboardThemeButton;

class UIHoverboardThemeShifter : public eng::Script {
  public:
    using BoardType = Rovurirediz::BoardType;
    using Theme = HoverboardThemes::HoverboardTheme;

    static constexpr int MAX_NUMBER_OF_CUSTOM_THEMES = 3;

    // Layout references.
    HoverboardThemeButton* _defaultHoverboardThemeButton = nullptr;
    HoverboardThemeButton* _customHoverboardThemeButton = nullptr;
    eng::Node* _selectedMarker = nullptr;

    // Raised with the theme index of a press.
    eng::Event<int>& OnClickedTheme() { return onClickedTheme_; }

    void Init(HoverboardManager::ScreenContext context) { _context = context; }
    // Builds the buttons for a board's themes (in the catalogue's order; SIM-only ones need a SIM card).
    void MakeCustomThemesAvailable(const std::vector<Theme>& themes);
    void ClickedTheme(int index);
    // Marker back to the own look; a board change forgets the last pressed index.
    void ResetThemeSelection();
    void UpdateThemeStates();
    void DisableThemeShifter();
    void DisableCharacterCustomizator() { DisableThemeShifter(); }

    const std::vector<HoverboardThemeButton*>& customButtons() const { return _customButtons; }
    int cachedThemeIndex() const { return _cachedThemeIndex; }
    BoardType cachedBoard() const { return _cachedBoard; }
    // The button the marker stands on (null before the first move).
    const HoverboardThemeButton* markedButton() const { return _marked; }

    void awake() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void UpdateSelector(int index);
    void MoveMarkerTo(HoverboardThemeButton* b);
    void Listen(HoverboardThemeButton* b);

    eng::Vec3 _distanceBetweenButtons{};
    std::vector<HoverboardThemeButton*> _customButtons;
    BoardType _cachedBoard = BoardType::normal;
    int _cachedThemeIndex = 0;
    std::vector<Theme> _currentBoardThemes;
    struct Shown {
        Theme theme;
        int index = 0;  // its theme index (1-based place in _currentBoardThemes)
    };
    std::vector<Shown> _sortedThemes;
    HoverboardManager::ScreenContext _context = HoverboardManager::ScreenContext::BoardScreen;
    HoverboardThemeButton* _marked = nullptr;
    eng::Event<int> onClickedTheme_;
    ScopedConnections _presses;
};
