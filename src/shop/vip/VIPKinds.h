#pragma once
// The seven VIP card kinds and their fixed values. The super gold and diamond CT cards offer one
// character-and-board pair at a time out of a fixed list of eight and move on once the player owns the
// offered pair; the position is kept in the preference store and wraps to the start once nothing is
// offered.
#include <array>
#include <string>

#include "shop/vip/VIP.h"

class VIPDiamond : public VIP {
  public:
    VIPDiamond();
};

class VIPNewDiamond : public VIP {
  public:
    VIPNewDiamond();
    void BuyVIP() override;
    void PayDragonWhenOldBuyed() { PayCharacters(); }
};

class VIPGold : public VIP {
  public:
    VIPGold();
};

class VIPNewDiamond2 : public VIP {
  public:
    VIPNewDiamond2();
    void BuyVIP() override;
    void PayDragonWhenOldBuyed() { PayCharacters(); }
};

// The common part of the two cards that offer a character-and-board pair.
class PairOfferVIP : public VIP {
  public:
    struct CharacterCombineHoverboard {
        Characters::CharacterType character;
        Rovurirediz::BoardType board;
    };
    static const std::array<CharacterCombineHoverboard, 8> CombineList;

    int CharacterHoverBoardIndex() const;
    void CharacterHoverBoardIndex(int v);
    bool AnyCCH() const override;
    void CheckVIPReward() override;
    void SetReward();
    void SetCharacterHoverboard();
    void BuyVIP() override;
    // A character of choice offered alone (replaces the unlock list on a change); nothing sets it.
    Characters::CharacterType currentUnlockCharacter() const { return currentUnlockCharacter_; }
    void currentUnlockCharacter(Characters::CharacterType c);

  protected:
    PairOfferVIP(int type, Keys keys, std::string indexKey, std::string indexLogName);

  private:
    static bool Qualifies(const CharacterCombineHoverboard& pair);
    // The first qualifying pair from `from` on, made the offered one; false when none.
    bool OfferFrom(int from);
    std::string indexKey_, indexLogName_;
    Characters::CharacterType currentUnlockCharacter_{};
};

class VIPDiamondCT : public PairOfferVIP {
  public:
    VIPDiamondCT();
};

class VIPSuperGold : public PairOfferVIP {
  public:
    VIPSuperGold();
};

class SuperVIP : public VIP {
  public:
    SuperVIP();
    void BuyVIP() override;
};
