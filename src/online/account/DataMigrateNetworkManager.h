#pragma once
// Stand-in for the phone-binding and data-migration web client until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class DataMigrateNetworkManager {
  public:
    static DataMigrateNetworkManager& Instance() {
        static DataMigrateNetworkManager m;
        return m;
    }
    void CheckBindingPhone() { StandInTrace::Record("DataMigrateNetworkManager.CheckBindingPhone"); }
    void ReadBasicData() { StandInTrace::Record("DataMigrateNetworkManager.ReadBasicData"); }
};
