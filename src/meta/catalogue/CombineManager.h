#pragma once
// Character-and-board combinations: riding the partner board of the character in use adds the pair's
// bonus to the score multiplier. The list is picked once, at its first read, by the SIM state and the
// online switch "IsFacebookCharacterOn" at that moment, and kept for the process.
//
// Ownership: one process-wide object; it holds only the list.
#include <optional>
#include <string>
#include <vector>

#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

enum class SpecialAbility { none = 0, mutiscores = 1, muticoins = 2 };

struct Combination {
    Characters::CharacterType character = Characters::CharacterType::slick;
    Rovurirediz::BoardType hoverboard = Rovurirediz::BoardType::normal;
    SpecialAbility ability = SpecialAbility::none;
    int num = 0;  // added to the score multiplier
    bool showInBoardScreen = false;
    bool showInCharacterScreen = false;
};

class CombineManager {
  public:
    static CombineManager& instance() {
        static CombineManager m;
        return m;
    }

    // Built on the first read; later changes of the SIM state or the setting do not rebuild it.
    const std::vector<Combination>& CombinationList();

    // The lookups marked "switch" answer their neutral value while "CombinationAbility" is off.
    bool anyCombinationAbility();                                                               // switch
    bool HasCombination(Rovurirediz::BoardType boardType);                                      // no switch
    int getMultiple(Characters::CharacterType charac, Rovurirediz::BoardType hover);            // no switch
    SpecialAbility IsCombination(Characters::CharacterType cha, Rovurirediz::BoardType board);  // no switch
    SpecialAbility IsCharacterHasAbility(Characters::CharacterType obj);                        // switch
    SpecialAbility IsHoverboardHasAbility(Rovurirediz::BoardType obj);                          // switch
    Rovurirediz::BoardType getHoverboard(Characters::CharacterType cha);                        // switch
    Characters::CharacterType getCharacter(Rovurirediz::BoardType obj);                         // switch
    std::string GetCharacterName(Rovurirediz::BoardType obj);
    // Switches the run's combination bonus on for a listed pair; the score-booster stock gains one and
    // gives it back, so it ends as it was.
    void checkActivateCombination(Characters::CharacterType charac, Rovurirediz::BoardType hover);

    // Forgets the list so that the next read picks again (tests).
    void ResetForTests() { combinationList.reset(); }

  private:
    std::optional<std::vector<Combination>> combinationList;
};
