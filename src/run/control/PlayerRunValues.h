#pragma once
// Profile values the run writes that the profile does not carry yet: the free revives left, the
// hoverboards used in the run and the two lifetime counters the run raises. They move into PlayerInfo
// (and its statistics record) when the pages that own them land; until then the run keeps them here,
// one process-wide record, main thread only.
struct PlayerRunValues {
    int FreeReviveTimes = 0;
    int hoverboard_used_num = 0;
    int pickupPowerupStat = 0;  // lifetime statistic PickupPowerup
    int pvpCountStat = 0;       // lifetime statistic PVPCount

    static PlayerRunValues& Instance() {
        static PlayerRunValues values;
        return values;
    }
};
