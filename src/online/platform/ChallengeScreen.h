#pragma once
// The platform competition screen as far as the front screen needs it: the event it raises when it
// wants the screen under it refreshed. The screen itself comes with the competition feature.
#include "engine/core/Event.h"

struct ChallengeScreen {
    static eng::Event<>& refreshInEvent() {
        static eng::Event<> e;
        return e;
    }
};
