#pragma once
// Family mode: a one-off purchase for parents that unlocks a fixed list of characters and boards for 30
// server days and takes them back when the period is over; separately, the mode is switched on and off
// behind the parental gate (FamilyModePopup). While it is on, sales stay hidden and every purchase goes
// through the gate first. The state lives in the preference store only: the bought and on flags, the
// end date, and a record of every character, board and outfit the mode unlocked, so that exactly those
// are taken back (items owned before are never marked). Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "framework/text/DateTime.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

struct PurchaseOrder;

class ParentsModelManager {
  public:
    static ParentsModelManager& Instance() {
        static ParentsModelManager m;
        return m;
    }
    static constexpr int PERIOD = 30;
    static constexpr const char* KEY_CHARACTER = "ParentsModelUnlockedCharacter";
    static constexpr const char* KEY_CHARACTER_THEME = "ParentsModelUnlockedCharacterTheme";
    static constexpr const char* KEY_HOVERBOARD = "ParentsModelUnlockedHoverboard";
    static constexpr const char* KEY_HOVERBOARD_THEME = "ParentsModelUnlockedHoverboardTheme";

    const Characters::CharacterType currentVersionCharacter = Characters::CharacterType::pragueCharacter01;
    const Rovurirediz::BoardType currentVersionHoverboard = Rovurirediz::BoardType::liberty;
    const std::vector<Characters::CharacterType> listUnlockCharacters;
    const std::vector<Rovurirediz::BoardType> listUnlockRovurirediz;

    bool HasBought() const;
    void HasBought(bool v);
    // On only while bought as well.
    bool IsOn() const;
    void IsOn(bool v);
    // The end of the period; today's device date when none is stored.
    Tovrik::DateTime EndDate() const;
    void EndDate(const Tovrik::DateTime& d);
    std::string LastTimeUnlockedCharacter() const;
    void LastTimeUnlockedCharacter(const std::string& name);
    std::string LastTimeUnlockedHoverboard() const;
    void LastTimeUnlockedHoverboard(const std::string& name);

    bool NeedToRefreshCharacterScreen = false;
    bool NeedToRefreshBoardScreen = false;
    // True only while the mode unlocks characters: their unlock is not celebrated.
    bool NeedToCloseUnlockCharacterAnimation = false;

    // Starts the bought mode (off) for 30 days from the server's date and unlocks what was not owned.
    void Activate();
    // The purchase manager delivered a family-mode order: Activate once for it.
    bool Deliver(const PurchaseOrder& order);
    // After each download of the online settings: takes the mode back once the server date is past the
    // end date (the end date itself still counts).
    void ResetIfNecessary();

    bool IsUnlockedByParentsModel(Characters::CharacterType c) const;
    bool IsUnlockedByParentsModel(Rovurirediz::BoardType b) const;
    void SaveCharacter(Characters::CharacterType c, int state);
    void SaveHoverboard(Rovurirediz::BoardType b, int state);
    void SaveCharacterThemes(Characters::CharacterType c, int themeIndex);
    void SaveHoverboardThemes(Rovurirediz::BoardType b, int themeIndex);
    void UnlockThemesIfNecessary(Characters::CharacterType c);
    void UnlockThemesIfNecessary(Rovurirediz::BoardType b);

    // Time left of the server's family-mode offer window ("family_mode_end_time", yyyyMMdd); never
    // below zero.
    Tovrik::TimeSpan ParentModeTimeLeft() const;
    void GetTitle(std::string& title1, std::string& title2) const;

    // A date of the form yyyyMMdd written as a number; nothing when it names no date.
    static std::optional<Tovrik::DateTime> DateOfNumber(long long yyyymmdd);

  private:
    ParentsModelManager();
    void TakeBackCharacters();
    void TakeBackBoards();
};
