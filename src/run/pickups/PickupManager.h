#pragma once
// Stand-ins for the pickup spawner and the spawn points until the pickup subsystem lands.
#include "debug/StandInTrace.h"

class PickupManager {
  public:
    static void SetCanSpawn() { StandInTrace::Record("PickupManager.SetCanSpawn"); }
    static void ResetAllPoints() { StandInTrace::Record("PickupManager.ResetAllPoints"); }
};

class SpawnPointManager {
  public:
    static void SetCanSpawnMysteryBox() { StandInTrace::Record("SpawnPointManager.SetCanSpawnMysteryBox"); }
    static void SetJetPackProbability() { StandInTrace::Record("SpawnPointManager.SetJetPackProbability"); }
    static void Restart() { StandInTrace::Record("SpawnPointManager.Restart"); }
};
