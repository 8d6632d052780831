#pragma once
// The player's board-theme record. Until the board-theme catalogue lands it keeps its text form as it
// was read, so that a profile round trip loses nothing.
#include <set>
#include <string>
#include <utility>

#include "meta/catalogue/Rovurirediz.h"

class HoverboardCustomizationData {
  public:
    explicit HoverboardCustomizationData(std::string data) : data_(std::move(data)) {}
    std::string ToSerializedString() const { return data_; }

    // Whether the board's theme of that UI order is owned and active. Until the theme catalogue lands
    // the switch lives in memory only (nothing in a run writes it) and the text form is kept as read.
    bool IsThemeActive(Rovurirediz::BoardType board, int uiOrder) const {
        return activeThemes_.contains({board, uiOrder});
    }
    void SetThemeActive(Rovurirediz::BoardType board, int uiOrder, bool on) {
        if (on)
            activeThemes_.insert({board, uiOrder});
        else
            activeThemes_.erase({board, uiOrder});
    }

  private:
    std::string data_;
    std::set<std::pair<Rovurirediz::BoardType, int>> activeThemes_;
};
