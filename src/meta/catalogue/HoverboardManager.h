#pragma once
// The player's boards and board themes as the run asks about them: which board is equipped and whether
// a board's theme is equipped in a given board-theme record.
//
// Ownership: a process-wide object (one per process, as the catalogue); it holds no state of its own
// and reads the profile on every call.
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/Rovurirediz.h"

class HoverboardManager {
  public:
    static HoverboardManager& Instance() {
        static HoverboardManager m;
        return m;
    }
    // The board the player rides: the profile's current board.
    Rovurirediz::BoardType CurrentlyEquippedHoverboard() const;
    // Whether the theme with UI order `uiOrder` of `board` is switched on (owned or lent) in `record`.
    static bool IsCustomSetEquippedForBoard(Rovurirediz::BoardType board, int uiOrder,
                                            const HoverboardCustomizationData& record) {
        const auto id = HoverboardThemes::GetThemeIdentifier(board, uiOrder);
        return id != HoverboardThemes::ThemeIdentifier::none && record.IsThemeActive(board, id);
    }
};
