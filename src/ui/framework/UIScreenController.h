#pragma once
// Stand-in for the screen controller until the screen framework lands: calls are recorded, and the
// top screen, the popup queue and the popup-closed event are plain state that tests and callers set.
#include <algorithm>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
#include "meta/catalogue/Rovurirediz.h"

enum class SlideInType {
    Mission = 1,
    LettersCompleteMysteryBox = 4,
    LettersCompleteCoins = 5,
    TwoLineTip = 22
};

class UIScreenController {
  public:
    static UIScreenController& Instance() {
        static UIScreenController c;
        return c;
    }
    void QueueSlideIn(SlideInType type) { slideIns.push_back(type); }
    // A banner with a payload text.
    void QueueSlideIn(SlideInType type, const std::string& payload) {
        slideIns.push_back(type);
        slideInTexts.push_back(payload);
    }
    std::vector<std::string> slideInTexts;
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
    // Closes the popup on screen, if any.
    static void CloseTopPopup() {
        StandInTrace::Record("UIScreenController.CloseTopPopup");
        if (!popupQueue.empty()) popupQueue.erase(popupQueue.begin());
    }
    static void SetBackground(bool show) {
        StandInTrace::Record(std::string("UIScreenController.SetBackground:") + (show ? "true" : "false"));
    }
    // Records the duel and shows its result (or the wait for the opponent's settlement).
    static void PVPOverTriggered() { StandInTrace::Record("UIScreenController.PVPOverTriggered"); }
    static void ShowMainMenu() { StandInTrace::Record("UIScreenController.ShowMainMenu"); }
    static void QueueMessage(const std::string& message, float hideTime, bool useRealTime) {
        StandInTrace::Record("UIScreenController.QueueMessage:" + message + ":" + std::to_string(hideTime) +
                             (useRealTime ? ":real" : ":scaled"));
    }
    static void QueueFacebookPayoutPopup() {
        StandInTrace::Record("UIScreenController.QueueFacebookPayoutPopup");
    }

    // Name of the screen on top of the navigation stack; empty when there is none.
    static inline std::string topScreenName;
    // Queued popups, the first is the one on screen.
    static inline std::vector<std::string> popupQueue;
    static inline bool isShowingPopup = false;

    static std::string GetTopScreenName() { return topScreenName; }
    // The popup on top, the empty text when none is queued.
    static std::string getTopPup() { return popupQueue.empty() ? std::string() : popupQueue.front(); }
    static bool IsPopupQueueContains(const std::string& name) { return ContainsPopup(name); }
    static bool ContainsPopup(const std::string& name) {
        return std::find(popupQueue.begin(), popupQueue.end(), name) != popupQueue.end();
    }
    // Raised with the name of the screen or popup now in front (a popup's name when it opens, the top
    // screen's name when the last queued popup closes).
    static eng::Event<const std::string&>& OnChangedScreen() {
        static eng::Event<const std::string&> e;
        return e;
    }
    // Raised with the popup's name after it closed.
    static eng::Event<const std::string&>& OnPopupClosed() {
        static eng::Event<const std::string&> e;
        return e;
    }
    static void ResetForTests() {
        topScreenName.clear();
        popupQueue.clear();
        isShowingPopup = false;
        OnPopupClosed().clear();
        Instance().slideIns.clear();
        Instance().slideInTexts.clear();
    }
};
