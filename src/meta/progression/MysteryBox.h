#pragma once
// Mystery boxes: four loot tables with weight sets that follow the player's spending on boxes, the
// prize lists of the big prizes with their daily rotation, the super box's board-token switch, jackpots
// and consolation prizes. Roll turns one opened box into a reward without paying it: the caller tags
// the origin and queues it, and the celebration pays it. Static state, built on first use and kept for
// the process; its persistent traces are profile values and two preference keys. Main thread only.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rng.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/progression/PowerupType.h"
#include "ui/celebration/CelebrationReward.h"

namespace Trophies {
// Declared here: Trophies.h names the box kinds of this class.
enum class Trophy;
}  // namespace Trophies

class MysteryBox {
  public:
    // Gold and Video are the older names of Mini and Token.
    enum class Type { Normal = 0, Super = 1, Gold = 2, Video = 3, Mini = 2, Token = 3 };

    struct LootTableEntry {
        CelebrationRewardType itemType = CelebrationRewardType::_notset;
        float weight = 0;
        int min = 1;  // inclusive
        int max = 1;  // exclusive; equal bounds give exactly that amount
        PowerupType powerupType = PowerupType::_notset;
    };

    static inline const std::array<::Characters::CharacterType, 5> tokenRewardTypes{
        ::Characters::CharacterType::slick, ::Characters::CharacterType::fresh,
        ::Characters::CharacterType::spike, ::Characters::CharacterType::nimble,
        ::Characters::CharacterType::kestrel};
    static constexpr Rovurirediz::BoardType boardTokenRewardType = Rovurirediz::BoardType::DragonBoard;
    static inline int mysteryBoxJackpotAmount = 100000;
    static inline int superMysteryBoxJackpotAmount = 300000;
    static constexpr int DEFAULT_MEGA_JACKPOT_MYSTERYBOX = 900000;
    static constexpr int DEFAULT_MEGA_JACKPOT_SUPER_MYSTERYBOX = 1500000;
    // The prizes of draws that cannot be paid; Roll hands out copies, whose origin the caller sets.
    static const CelebrationReward MYSTERYBOX_CONSOLATION_REWARD;       // 500 coins
    static const CelebrationReward SUPERMYSTERYBOX_CONSOLATION_REWARD;  // 1500 coins
    static const CelebrationReward TOKENMYSTERYBOX_CONSOLATION_REWARD;  // 6 keys
    static constexpr int TOKEN_MYSTERY_BOX_MIN_TOKEN_AMOUNT = 12;
    static constexpr int TOKEN_MYSTERY_BOX_MAX_TOKEN_AMOUNT = 16;
    static const std::array<std::array<float, 18>, 5> MYSTERY_BOX_WEIGHTS;
    static const std::array<std::array<float, 24>, 5> SUPER_MYSTERY_BOX_WEIGHTS;

    static inline int currentMysteryBoxWeightIndex = 0;
    static inline int currentSuperMysteryBoxWeightIndex = 0;
    // The prize lists. The first read of any of them builds the boxes' tables and lists, as the first
    // roll does.
    static std::vector<Rovurirediz::BoardType>& fixedListMysteryBoxRecyclableRovurirediz() {
        EnsureInitialised();
        return _fixedListMysteryBoxRecyclableRovurirediz;
    }
    static std::vector<Rovurirediz::BoardType>& fixedListMysteryBoxRovurirediz() {
        EnsureInitialised();
        return _fixedListMysteryBoxRovurirediz;
    }
    // The boards the normal box can still give.
    static std::vector<Rovurirediz::BoardType>& listMysteryBoxRovurirediz() {
        EnsureInitialised();
        return _listMysteryBoxRovurirediz;
    }
    // The characters the super box can still give.
    static std::vector<::Characters::CharacterType>& listSuperMysteryBoxCharacters() {
        EnsureInitialised();
        return _listSuperMysteryBoxCharacters;
    }
    static std::vector<::Characters::CharacterType>& fixedListSuperMysteryBoxRecyclableCharacters() {
        EnsureInitialised();
        return _fixedListSuperMysteryBoxRecyclableCharacters;
    }
    static std::vector<::Characters::CharacterType>& listSuperMysteryBoxRecyclableCharacters() {
        EnsureInitialised();
        return _listSuperMysteryBoxRecyclableCharacters;
    }
    static inline ::Characters::CharacterType currentRecyclableCharacter = ::Characters::CharacterType::slick;

    // A new reward for one opened box of the type: rewardType and amount always, and the power-up,
    // character, board or trophy it names. Updates the profile's box counters and flags; pays nothing.
    static CelebrationReward Roll(Type type);
    // The weighted draw over the type's table: the first row whose running total of weights reaches the
    // draw. Nothing for an empty table. The row stays valid until the next weight change.
    static const LootTableEntry* MakeRoll(Type type);
    // The walk of the weighted draw over a table for a uniform draw r in [0, 1].
    static const LootTableEntry* PickRow(const std::vector<LootTableEntry>& table, float r);
    static void TestRolls(int count, Type type);
    static int GetMegaJackpotAmount(Type type);
    static std::vector<::Characters::CharacterType> GetAvailableCharacterTokens();
    static bool TokensAvailable();
    static std::vector<Trophies::Trophy> GetAvailableTrophyList(Type type);
    // The weighted token pick; nimble for an empty list.
    static ::Characters::CharacterType GetRandomCharacterTokenTypeUsingWeights(
        const std::vector<::Characters::CharacterType>& list);
    static void UpdateMysteryboxWeightIfNecessary();
    static void UpdateSuperMysteryboxWeightIfNecessary();
    static void SwitchMysteryboxWeight(int index);
    static void SwitchSuperMysteryboxWeight(int index);
    static void SetBoardTokenActive();
    static void SetBoardTokenActive(bool on);
    static void RefreshRecyclableCharacter();
    static void ActivateNextRecyclableCharacter();
    static void ResetKeyForUnlockedFacebookCharacter();
    static void InitMysteryBoxRovurirediz();
    static void AddRecyclableHoverboardToMysterybox();
    static void ActivateNextRecyclableHoverboard();
    static void RemoveUnlockedCharactersFromSuperMysteryBox(std::vector<::Characters::CharacterType>& list);
    static void RemoveUnlockedRovuriredizFromMysteryBox(std::vector<Rovurirediz::BoardType>& list);
    static std::string LastTimeRecyclableHoverboard();
    static void LastTimeRecyclableHoverboard(const std::string& name);

    // The loot table of a type (read-only; tests and screens).
    static const std::vector<LootTableEntry>& LootTable(Type type);
    static std::vector<LootTableEntry>& MutableLootTableForTests(Type type);
    // Forgets every table, list and weight so that the next use builds them again (tests).
    static void ResetForTests();

  private:
    static void EnsureInitialised();
    static inline std::vector<Rovurirediz::BoardType> _fixedListMysteryBoxRecyclableRovurirediz;
    static inline std::vector<Rovurirediz::BoardType> _fixedListMysteryBoxRovurirediz;
    static inline std::vector<Rovurirediz::BoardType> _listMysteryBoxRovurirediz;
    static inline std::vector<::Characters::CharacterType> _listSuperMysteryBoxCharacters{
        ::Characters::CharacterType::dragonCharacter01};
    static inline std::vector<::Characters::CharacterType> _fixedListSuperMysteryBoxRecyclableCharacters;
    static inline std::vector<::Characters::CharacterType> _listSuperMysteryBoxRecyclableCharacters;
};
