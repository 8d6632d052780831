#pragma once
// The platform competition's challenge popup as far as the front screen and the receiver need it: the
// event it raises when it wants the screen under it refreshed, and the replay the platform asks for.
// The popup itself comes with the leaderboards subsystem.
#include "engine/core/Event.h"

struct ChallengeScreen {
    static eng::Event<>& refreshInEvent() {
        static eng::Event<> e;
        return e;
    }
    // Closes the popup on screen, starts a challenge-mode run, shows the in-run screen and resets the
    // revive cost for the new run.
    static void PlayCompetition();
};
