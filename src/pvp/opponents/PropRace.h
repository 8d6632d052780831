#pragma once
// Stand-ins for the prop race's per-run preparation until the race opponents land.
#include <string>

#include "debug/StandInTrace.h"

class HCharSpeedBase {
  public:
    void Init(const std::string& name) { StandInTrace::Record("HCharSpeedBase.Init:" + name); }
    void End() { StandInTrace::Record("HCharSpeedBase.End"); }
};
class HSpawnerManager {
  public:
    static void Init() { StandInTrace::Record("HSpawnerManager.Init"); }
};
class HPowerupManager {
  public:
    static void Prepare() { StandInTrace::Record("HPowerupManager.Prepare"); }
};
