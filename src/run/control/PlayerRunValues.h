#pragma once
// The two lifetime counters the run raises, which the profile's statistics record does not carry yet
// (it keeps only its text). They move into PlayerInfo's statistics when that record lands; until then
// the run keeps them here, one process-wide record, main thread only.
struct PlayerRunValues {
    int pickupPowerupStat = 0;  // lifetime statistic PickupPowerup
    int pvpCountStat = 0;       // lifetime statistic PVPCount

    static PlayerRunValues& Instance() {
        static PlayerRunValues values;
        return values;
    }
};
