#pragma once
// Stand-in for the screen controller until the screen framework lands: calls are recorded.
#include <string>
#include <vector>

#include "meta/catalogue/Rovurirediz.h"

#include "debug/StandInTrace.h"

enum class SlideInType { LettersCompleteMysteryBox = 4, LettersCompleteCoins = 5 };

class UIScreenController {
  public:
    static UIScreenController& Instance() {
        static UIScreenController c;
        return c;
    }
    void QueueSlideIn(SlideInType type) { slideIns.push_back(type); }
    void ShowUnlockAnimationForHoverboard(Rovurirediz::BoardType board) { boardUnlocks.push_back(board); }
    // The coin reward label.
    void NewCoinAmount(int amount) { coinRewardLabel = amount; }
    std::vector<SlideInType> slideIns;
    std::vector<Rovurirediz::BoardType> boardUnlocks;
    int coinRewardLabel = 0;

    static inline bool isInstanced = true;
    static void QueuePopup(const std::string& name) {
        StandInTrace::Record("UIScreenController.QueuePopup:" + name);
    }
    static void PushScreen(const std::string& name) {
        StandInTrace::Record("UIScreenController.PushScreen:" + name);
    }
    static inline std::string topScreenName;
    static std::string GetTopScreenName() { return topScreenName; }
    static void ShowMainMenu() { StandInTrace::Record("UIScreenController.ShowMainMenu"); }
    static void QueueMessage(const std::string& message, float hideTime, bool useRealTime) {
        StandInTrace::Record("UIScreenController.QueueMessage:" + message + ":" + std::to_string(hideTime) +
                             (useRealTime ? ":real" : ":scaled"));
    }
};
