#pragma once
// Stand-in for the revive component until the in-run screens land. Its revive effect lands at once:
// SendRevive records the call, revives the runner through the run controller, then raises OnRevive
// and OnSwitchToRunning in that order, as the revive sequence does.
//
// Ownership: one process-wide object; its events are held by scoped connections of their listeners.
#include "engine/core/Event.h"

class Revive {
  public:
    static Revive& Instance();
    static void SendRevive();
    // The revive is declined: the run goes on to game over (skip at once, cancel after the wait).
    static void SendSkipRevive();
    static void SendCancelRevive();

    eng::Event<> OnRevive, OnSwitchToRunning;
};
