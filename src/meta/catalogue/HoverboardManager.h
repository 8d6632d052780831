#pragma once
// The board catalogue's record of which custom sets are equipped on which board. A stand-in until the
// catalogue's board manager lands: the equipped pairs are set directly.
#include <set>
#include <utility>

#include "meta/catalogue/Rovurirediz.h"

class HoverboardManager {
  public:
    static HoverboardManager& Instance() {
        static HoverboardManager m;
        return m;
    }
    bool IsCustomSetEquippedForBoard(Rovurirediz::BoardType board, int themeIndex) const {
        return equipped.count({board, themeIndex}) > 0;
    }
    void Equip(Rovurirediz::BoardType board, int themeIndex, bool on) {
        if (on)
            equipped.insert({board, themeIndex});
        else
            equipped.erase({board, themeIndex});
    }

  private:
    std::set<std::pair<Rovurirediz::BoardType, int>> equipped;
};
