#pragma once
// The sales-popup schedule, as far as the online settings read it. Stand-in until the store lands.
#include <vector>

#include "debug/StandInTrace.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

struct PopupListEntry {
    // The sales popup kinds the end of a run looks for.
    static constexpr int LuckyGift = 7;
    static constexpr int NewbeeGift = 8;
    int popType = 0;   // 2 character offer, 3 board offer, 7 lucky gift, 8 new-player gift
    int useCoins = 0;  // 1 = the offer can be paid with coins
    // The characters of a character offer and the boards of a board offer, in the server's order.
    std::vector<Characters::CharacterType> characters;
    std::vector<Rovurirediz::BoardType> rovurirediz;
};

// A first-pay kind: available, and allowed on the game-over screen.
struct FirstPayKind {
    bool available = false;
    bool inGameOver = false;
};

class PopupManager {
  public:
    static inline std::vector<PopupListEntry> PopupList;
    static void Init() { StandInTrace::Record("PopupManager.Init"); }

    // How often the board and character offers follow a run: 1 once a day, 2 once while the
    // application runs, any other value after every run.
    static inline int showHoverboardAdTimes = 0;
    static inline int showCharacterAdTimes = 0;
    static inline bool ShowHoverboardAd = false;
    // The front screen's offers: how often the double-coins offer comes there (1 once a day, any other
    // value once while the application runs), and whether each of the three offers is wanted there.
    static inline int showDoubleCoinsTimes = 0;
    static inline bool DoubleCoinsPopupInFrontUI = false;
    static inline bool ShowCharacterAdInFrontUI = false;
    static inline bool ShowHoverboardAdInFrontUI = false;
    // A month-card sales popup is due.
    static inline bool AnyMonthCard = false;
    // The card type ("giftType") of the first scheduled month-card sales popup; 1 when none is.
    static inline int MonthCardType = 1;
    static inline bool ShowCharacterAdInGameOverUI = false;
    static inline bool LimitTimeGift_Board_CharacterInGameOver = false;
    // The first-pay popups: once a day, or each popup put back at the end of the queue after showing.
    static inline bool showFirstPayPopupOnceADay = false;
    static inline bool showFirstPayPopupOnceEveryTime = false;
    // The five first-pay kinds, and whether all of them were shown today.
    static inline FirstPayKind doubleCoins, monthCard, effects, tenTimesScore, reviveRelay;
    static inline bool allFirstPayShownToday = false;
    static bool AnyFirstPayInGameOver() {
        for (const FirstPayKind* k : {&doubleCoins, &monthCard, &effects, &tenTimesScore, &reviveRelay})
            if (k->available && k->inGameOver) return true;
        return false;
    }
    static void ResetForTests() {
        showHoverboardAdTimes = showCharacterAdTimes = showDoubleCoinsTimes = 0;
        DoubleCoinsPopupInFrontUI = ShowCharacterAdInFrontUI = ShowHoverboardAdInFrontUI = AnyMonthCard = false;
        ShowHoverboardAd = ShowCharacterAdInGameOverUI = LimitTimeGift_Board_CharacterInGameOver = false;
        showFirstPayPopupOnceADay = showFirstPayPopupOnceEveryTime = false;
        doubleCoins = monthCard = effects = tenTimesScore = reviveRelay = FirstPayKind{};
        allFirstPayShownToday = false;
    }
    // The first scheduled sales popup of that kind, or null.
    static const PopupListEntry* FirstOfKind(int popType) {
        for (const PopupListEntry& e : PopupList)
            if (e.popType == popType) return &e;
        return nullptr;
    }
};
