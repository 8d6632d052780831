#pragma once
// An item bundle: many kinds of content granted in one step (gift popups and packages, lottery prizes,
// mail attachments, red packets, redeem codes). Servers describe the content as item names with amounts,
// which AddData reads; the typed Add operations build those names. A bundle is read whole before
// anything of it is granted, so a bundle that cannot be read grants nothing; one entry that cannot be
// granted (the catalogue does not know it) costs only that entry. A treasure that finds no free cell
// waits in the treasure overflow area until a grid cell frees.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "meta/catalogue/Characters.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/progression/PowerupType.h"
#include "shop/store/Currencys.h"
#include "ui/celebration/CelebrationReward.h"

struct ItemCharacterThemeData {
    Characters::CharacterType characterType{};
    int themeIndex = 0;  // as the profile counts outfits (0 is the default look)
};

struct ItemHoverboardThemeData {
    Rovurirediz::BoardType boardType{};
    int themeIndex = 0;  // counted from 1: n is the board's custom theme at UI position n - 1
};

class ItemData {
  public:
    // Name to amount, in the order the names were first added.
    using Amounts = std::vector<std::pair<std::string, int>>;

    std::optional<Amounts> currencys;
    // Exactly [slick] means every character; exactly [normal] every board.
    std::optional<std::vector<Characters::CharacterType>> characters;
    std::optional<std::vector<Rovurirediz::BoardType>> rovurirediz;
    std::optional<Amounts> items;
    std::optional<std::vector<EffectSkillManager::EffectsType>> effects;
    std::optional<Amounts> tokens;
    // Treasure id to level, in insertion order; a repeated id keeps its first level.
    std::optional<std::vector<std::pair<int, int>>> treasures;
    std::optional<std::vector<ItemCharacterThemeData>> characterThems;
    std::optional<std::vector<ItemHoverboardThemeData>> hoverboardThems;
    int doubleCoin = 0;
    std::optional<std::vector<AvatarFrameId>> avatarFrames;

    // Content by item name; an amount below 1, an empty name or a name that reads as nothing is ignored.
    void AddData(std::string_view name, int number);
    void AddCurrency(Currencys::CurrencyType currencyType, int count);
    void AddCharacter(Characters::CharacterType characterType);
    void AddHoverboard(Rovurirediz::BoardType boardType);
    void AddPowerup(PowerupType powerupType, int count);
    void AddEffectSkill(EffectSkillManager::EffectsType effectType);
    void AddCharacterToken(Characters::CharacterType characterType, int count);
    void AddTreasure(int treasureId, int level);
    void AddCharacterTheme(Characters::CharacterType characterType, int themeIndex);
    void AddHoverboardTheme(Rovurirediz::BoardType boardType, int themeIndex);
    void AddDoubleCoin() { doubleCoin = 1; }

    // Grants the bundle; true when all of it was granted. The bundle keeps its content. An entry that
    // cannot be granted (a character, board, outfit or avatar frame without a record) is skipped and
    // logged while the rest is granted, and the answer is false; `skipped`, when given, receives one text
    // per skipped entry (an avatar frame is refused by the frame manager, which logs it). A board theme entry
    // that names no theme of its board is refused by the board theme record alone (it logs), as its setter
    // does for the identifier none: no failed step. A treasure with no free cell is granted into a cell added
    // to the overflow area (PlayerInfoTreasures::KeepTreasure). A currency, power-up or token field that
    // cannot be read (see Unreadable) stops the grant at its step, logged, and the answer is false; the steps
    // before it stay granted.
    bool Get(std::vector<std::string>* skipped = nullptr) const;
    // Why the bundle cannot be read, or nothing: a currency, power-up or token name that is no member
    // name (put in directly, not through AddData), or an amount not above 0.
    std::optional<std::string> Unreadable() const;
    // Why the bundle cannot be granted whole now, or nothing: Unreadable, or more treasures than free
    // treasure cells. Claims check it before they are marked, so that the player can make room first.
    std::optional<std::string> Validate() const;
    std::string GetItemsInfo() const;
    static bool CompareValue(const ItemData* data1, const ItemData* data2);
};
