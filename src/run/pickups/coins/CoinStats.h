#pragma once
// Debug counters of coin spawning, one record per coin system: New (the coin manager's coins) and
// Old (the coin pool's). Only the spawn log reads them.
namespace NORVAK::Velmor::Coins {

class CoinStats {
  public:
    int CreatedCoins = 0;
    int DestroyedCoins = 0;
    int ActivatedCoins = 0;
    int DeactivatedCoins = 0;
    int ActivatedSpawnPoints = 0;
    int DeactivatedSpawnPoints = 0;
    int DynamicCoinSpawns = 0;
    int DynamicCoinDespawns = 0;

    void NotifyCoinCreated() { ++CreatedCoins; }
    void NotifyCoinDestroyed() { ++DestroyedCoins; }
    void NotifyCoinActivated() { ++ActivatedCoins; }
    void NotifyCoinDeactivated() { ++DeactivatedCoins; }
    void NotifySpawnPointActivated(int coins) { ActivatedSpawnPoints += coins; }
    void NotifySpawnPointDeactivated(int coins) { DeactivatedSpawnPoints += coins; }
    void NotifyDynamicCoinSpawned() { ++DynamicCoinSpawns; }
    void NotifyDynamicCoinsDespawned(int coins) { DynamicCoinDespawns += coins; }

    static CoinStats New;
    static CoinStats Old;
};

inline CoinStats CoinStats::New{};
inline CoinStats CoinStats::Old{};

}  // namespace NORVAK::Velmor::Coins
