#pragma once
// Family mode as far as the profile and the online settings need it. Until family mode lands, its
// outfit records and re-apply requests are kept in memory. Family mode is on when it was bought and
// switched on: the preference "IsParentsModelOn" is 1.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "engine/platform/Prefs.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

class ParentsModelManager {
  public:
    static ParentsModelManager& Instance() {
        static ParentsModelManager m;
        return m;
    }
    bool IsOn() const { return eng::Prefs::getInt("IsParentsModelOn", 0) == 1; }
    // Family mode unlocks characters itself and asks that their unlock is not celebrated meanwhile.
    bool NeedToCloseUnlockCharacterAnimation = false;
    // Family mode changed the owned boards: the board screen rebuilds its list at its next refresh and
    // clears this.
    bool NeedToRefreshBoardScreen = false;
    // Family mode was bought (the preference "IsParentsModelBought" is 1).
    bool HasBought() const { return eng::Prefs::getInt("IsParentsModelBought", 0) == 1; }
    // Seconds left in the family-mode offer's window (0: no offer runs).
    double parentModeTimeLeft = 0;
    double ParentModeTimeLeft() const { return parentModeTimeLeft; }
    bool IsUnlockedByParentsModel(Characters::CharacterType c) const { return unlocked.contains(c); }
    void SaveCharacterThemes(Characters::CharacterType c, int themeIndex) {
        savedThemes[c].push_back(themeIndex);
    }
    // The board form: the family mode unlocked the board, and the board themes it recorded for it.
    bool IsUnlockedByParentsModel(Rovurirediz::BoardType b) const {
        return eng::Prefs::getInt("ParentsModelUnlockedHoverboard" + std::string(NameOf(b)), 0) != 0;
    }
    void SaveHoverboardThemes(Rovurirediz::BoardType b, int themeIndex) {
        const std::string key = "ParentsModelUnlockedHoverboardTheme" + std::string(NameOf(b));
        eng::Prefs::setString(key, eng::Prefs::getString(key, "") + std::to_string(themeIndex));
    }
    void UnlockThemesIfNecessary(Characters::CharacterType) { ++characterReapplies; }
    void UnlockThemesIfNecessary(Rovurirediz::BoardType) { ++boardReapplies; }
    void ResetIfNecessary() { StandInTrace::Record("ParentsModelManager.ResetIfNecessary"); }

    std::set<Characters::CharacterType> unlocked;
    std::map<Characters::CharacterType, std::vector<int>> savedThemes;
    int characterReapplies = 0;
    int boardReapplies = 0;
};
