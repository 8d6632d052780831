#pragma once
// The trophy-duel screen as far as the front screen needs it: the event it raises when it wants the
// screen under it refreshed. The screen itself comes with the duel subsystem.
#include "engine/core/Event.h"

struct DuelScreen {
    static eng::Event<>& refreshInEvent() {
        static eng::Event<> e;
        return e;
    }
};
