#pragma once
// Stand-in for the offer rule engine until it lands: the screen table and the per-screen popup
// callbacks by package type that the campaign popups open.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "debug/StandInTrace.h"
#include "shop/offers/CustomizationDataManager.h"

// One offer trigger: its package and the callback that opens its offer.
struct GiftTrigger {
    CustomizationDataStruct data;
    std::function<void()> show;
    void SelfShow() const {
        if (show) show();
    }
};

class GiftManager {
  public:
    // The screen triggers whose package floats over the celebration and match popups, in rule order.
    static inline std::vector<GiftTrigger> floatingTriggers;
    // The first floating trigger that can show its offer; null for none.
    static const GiftTrigger* ShowFloatingPackage() {
        for (const GiftTrigger& t : floatingTriggers)
            if (t.show) return &t;
        return nullptr;
    }
    // Number to screen name, in enumeration order (a screen may be listed twice).
    static inline std::vector<std::pair<int, std::string>> parseToScreen;
    // Package type to the callback that opens its popup.
    static inline std::map<int, std::function<void()>> frontCallbackDict_;
    static inline std::map<int, std::function<void()>> gameoverCallbackDict_;
    // Offer triggers of the current screen; the first queued offer of the screen on top; the quick-buy
    // popup of the revive relay. Recorded until the offers land.
    // Rebuilds the popup triggers from the package lists after each load (recorded until it lands).
    static void Init() { StandInTrace::Record("GiftManager.Init"); }
    static void OnScreenUIShow() { StandInTrace::Record("GiftManager.OnScreenUIShow"); }
    static void ShowPopupInScreenIfNeed() { StandInTrace::Record("GiftManager.ShowPopupInScreenIfNeed"); }
    static void ShowSmallSuperRevive() { StandInTrace::Record("GiftManager.ShowSmallSuperRevive"); }
    // The game-over offers queued by the last game-over triggers; the first one runs when the sales
    // queue gives the gift entry its turn.
    static inline std::vector<std::function<void()>> gameOverCallback_;
    static void OnGameOverUIShow() { StandInTrace::Record("GiftManager.OnGameOverUIShow"); }
    static void OnGameOverUIShow2() {
        StandInTrace::Record("GiftManager.OnGameOverUIShow2");
        if (gameOverCallback_.empty()) return;
        auto first = std::move(gameOverCallback_.front());
        gameOverCallback_.erase(gameOverCallback_.begin());
        if (first) first();
    }
    static void ResetForTests() {
        gameOverCallback_.clear();
        parseToScreen.clear();
        frontCallbackDict_.clear();
        gameoverCallbackDict_.clear();
        floatingTriggers.clear();
    }
};
