#pragma once
// The dragon-boat activity as far as the front screen asks: this platform runs none, so it counts as
// complete.
struct DragonBoatActivityManager {
    static bool IsDragonActivityComplete() { return true; }
};
