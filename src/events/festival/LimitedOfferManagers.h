#pragma once
// The limited-time offers of the character and of the hoverboard unique to this version: each offer's
// window (the online settings "character_/hoverboard_starttime_" and "_expiretime_" plus the item's
// name, else the catalogue's dates, compared with the local clock), two countdowns that announce when
// the window opens and closes while the game runs, and the rule for the front screen's one limited
// button (the character's before the board's). Both re-read their windows and restart their countdowns
// at every resume.
//
// A countdown ends by raising the offer's event as it stands then, so a screen that subscribed after
// the countdown started still hears it. The countdowns count real frame time (RealTimeTracker) on a
// kept object of their own. Singletons; main thread only.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

namespace eng {
class Node;
}

// One offer's two countdowns: the start and the expiry.
struct OfferCountdowns {
    struct Countdown {
        bool running = false;
        int framesToWait = 0;
        double elapsed = 0;
        double timeLeft = 0;
        eng::Event<>* handler = nullptr;
    };
    Countdown start, expiry;
    eng::Ref<eng::Node> host;
    // Stops both and makes a new host (when an engine exists).
    void Restart(const char* hostName);
    void Step(double realDelta);
    static void StepOne(Countdown& c, double realDelta);
};

class LimitedCharacterPopupManager {
  public:
    static LimitedCharacterPopupManager& Instance();
    void Initialize();
    static Characters::CharacterType currentCharacter();
    int currentThemeIndex() const { return _currentThemeIndex; }
    void currentThemeIndex(int v) { _currentThemeIndex = v; }
    static bool IsCharacterAvailable();
    static bool ShouldButtonBeVisible();
    // The running returning-character event names the character the model view shows.
    static bool CurrentlyShownCharacterMatchesEventItem();
    void StartTimer();
    void StepTimers(double realDelta) { timers_.Step(realDelta); }
    const OfferCountdowns& Countdowns() const { return timers_; }
    static eng::Event<>& OnLimitedCharacterStartedHandler();
    static eng::Event<>& OnLimitedCharacterExpiredHandler();
    static void ResetForTests();

  private:
    LimitedCharacterPopupManager() = default;
    int _currentThemeIndex = 0;
    bool _isInitialized = false;
    OfferCountdowns timers_;
    eng::ScopedConnection resumed_;
};

class LimitedBoardPopupManager {
  public:
    static LimitedBoardPopupManager& Instance();
    void Initialize();
    static Rovurirediz::BoardType currentBoardType();
    int currentlyShownThemeIndex() const { return currentlyShownThemeIndex_; }
    void currentlyShownThemeIndex(int v) { currentlyShownThemeIndex_ = v; }
    static bool IsBoardAvailable();
    static bool ShouldButtonBeVisible();
    void StartTimer();
    void StepTimers(double realDelta) { timers_.Step(realDelta); }
    const OfferCountdowns& Countdowns() const { return timers_; }
    static eng::Event<>& OnLimitedBoardStartedHandler();
    static eng::Event<>& OnLimitedBoardExpiredHandler();
    static void ResetForTests();

  private:
    LimitedBoardPopupManager() = default;
    int currentlyShownThemeIndex_ = 0;
    bool _isInitialized = false;
    OfferCountdowns timers_;
    eng::ScopedConnection resumed_;
};
