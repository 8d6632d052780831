#pragma once
// The free character trial: after a rewarded video the player runs with a character not owned for ten
// minutes (Play), then may buy it at the trial price for thirty (Purchase); when the play time is over
// the character used before comes back. The start time of each state, the trial character, the started
// flag, the popup count and the previous character are saved in the profile's "FreeCharacterData" as
// five parts joined by "|" (the times as a JSON object of state names to dates).
//
// Dates are written in the one invariant form of the profile; a saved text is read invariant first,
// then in the day-first server forms an older device may have written, else the date counts as the
// minimum (no trial). In this build nothing offers the popup (CheckPopup answers no). Main thread only.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/text/DateTime.h"
#include "meta/catalogue/Characters.h"

class FreeCharacterManager {
  public:
    enum class FreeState { None = -1, Popup = 0, Play = 1, Purchase = 2, Max = 3 };
    static constexpr Characters::CharacterType FreeCharacterNull = Characters::CharacterType::slick;
    static constexpr int MaxPopupTimes = 5;
    static constexpr int kTrialPrice = 95000;
    static inline std::array<int, 3> FreeStateTime{3600, 600, 1800};

    static FreeCharacterManager& Instance();
    static bool CheckPopup();
    void FreePlayCharacter();
    void SelectCharacterToPlay();
    static void CheckRestore();
    static FreeState GetCurrentState();
    int GetTimeRemaining(FreeState state) const;
    static bool IsFreeState(Characters::CharacterType character);
    void ResetFreeStateTime(const std::vector<int>& times);
    // The next character of the character-and-board pairs after the trial character (round the list
    // once) that the player does not own, the trial character skipped; FreeCharacterNull when none.
    Characters::CharacterType GetNextCharacter() const;
    // Buys the trial character for kTrialPrice coins through the purchase handler (a shortfall opens the
    // coin top-up and answers false). False when there is no trial character, or in family mode short of
    // coins: then no answer comes.
    bool PurchaseCharacter(std::function<void(bool bought)> answer);

    bool SelectCharacter() const { return m_selectCharacter; }
    void SelectCharacter(bool v);
    int FreePopupTimes() const { return m_currentPopupTimes; }
    void FreePopupTimes(int v);
    Characters::CharacterType CurrentCharacter() const { return m_currentCharacter; }
    void CurrentCharacter(Characters::CharacterType v);
    Characters::CharacterType PreFreeCharacter() const { return m_preFreeCharacter; }
    void PreFreeCharacter(Characters::CharacterType v);
    Tovrik::DateTime StartOf(FreeState s) const;

    // The saved text as written now, and a fresh read of the profile's text (tests simulate a restart).
    std::string SaveText() const;
    void Load();

  private:
    FreeCharacterManager();
    void Save();
    FreeState CurrentStateNow() const;

    bool m_selectCharacter = false;
    int m_currentPopupTimes = 0;
    Characters::CharacterType m_currentCharacter = FreeCharacterNull;
    Characters::CharacterType m_preFreeCharacter = FreeCharacterNull;
    std::map<FreeState, Tovrik::DateTime> m_localDateTime;
};
