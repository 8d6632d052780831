#pragma once
// The limited character and board offers as far as the front screen needs them: whether each offer's
// front button should show, and the events raised when an offer starts or expires. The offers and
// their popups come with the server-scheduled events; until then no offer runs.
#include "engine/core/Event.h"

class LimitedCharacterPopupManager {
  public:
    static inline bool buttonVisible = false;
    static bool ShouldButtonBeVisible() { return buttonVisible; }
    static eng::Event<>& OnLimitedCharacterStartedHandler() {
        static eng::Event<> e;
        return e;
    }
    static eng::Event<>& OnLimitedCharacterExpiredHandler() {
        static eng::Event<> e;
        return e;
    }
};

class LimitedBoardPopupManager {
  public:
    static inline bool buttonVisible = false;
    static bool ShouldButtonBeVisible() { return buttonVisible; }
    static eng::Event<>& OnLimitedBoardStartedHandler() {
        static eng::Event<> e;
        return e;
    }
    static eng::Event<>& OnLimitedBoardExpiredHandler() {
        static eng::Event<> e;
        return e;
    }
};
