#pragma once
// Character-and-board combinations as far as the profile's score multiplier reads them.
#include <map>
#include <string>
#include <utility>

#include "debug/StandInTrace.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

class CombineManager {
  public:
    static CombineManager& instance() {
        static CombineManager m;
        return m;
    }
    // The multiple of the combination of both, 0 when none matches.
    int getMultiple(Characters::CharacterType c, Rovurirediz::BoardType b) const {
        auto it = multiples.find({c, b});
        return it == multiples.end() ? 0 : it->second;
    }
    std::map<std::pair<Characters::CharacterType, Rovurirediz::BoardType>, int> multiples;
    // Whether any combination carries an ability; only then does a ride check for one.
    bool anyCombinationAbility = false;
    // Switches on the ability of the combination of both, when there is one (recorded until the
    // combination catalogue lands).
    void checkActivateCombination(Characters::CharacterType c, Rovurirediz::BoardType b) {
        StandInTrace::Record("CombineManager.checkActivateCombination:" +
                             std::to_string(static_cast<int>(c)) + ":" + std::to_string(static_cast<int>(b)));
    }
};
