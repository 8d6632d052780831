#pragma once
// Medal redemption: the medals the weekly top run pays by last week's placing, and the fixed list of
// characters and boards a player can take for medals, with the exchange itself. The award list of the
// top-run screens shows the list and asks for the exchange.
//
// One object for the process (Instance); the tables never change. Main thread only.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

// One redeemable item: a character, else a board.
struct RedeemCharacter {
    std::optional<Characters::CharacterType> characterType;
    std::optional<Rovurirediz::BoardType> boardType;
    int requireMedals = 100;

    // The character's localised name, else the board's; empty for neither.
    std::string CharacterName() const;
    // Owned already: the character's collection complete, or the board unlocked.
    bool HasBeenRedeemed() const;
};

class RedeemSystemManager {
  public:
    static RedeemSystemManager& Instance();

    // Medals for last week's placing 1 to 5; later placings earn none.
    static constexpr std::array<int, 5> toprunRewardMedals{13, 10, 8, 5, 3};

    // In the order the award list shows them.
    const std::vector<::RedeemCharacter>& ListRedeemCharacters() const { return list_; }

    // Unlocks the item and takes its medals, when it is not owned and the player has enough; the
    // unlock celebration follows. Answers whether the exchange took place.
    bool RedeemCharacter(const ::RedeemCharacter& award);

  private:
    RedeemSystemManager();
    std::vector<::RedeemCharacter> list_;
};
