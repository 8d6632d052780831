#pragma once
// Stand-in for the analytics facade until it lands: events are recorded in the stand-in trace.
#include <string>

#include "debug/StandInTrace.h"

enum class EventLogType { playerSenceName, PVPCount, RealPVP, GameTimes };

class EventLog {
  public:
    static void LogStr(EventLogType type, const std::string& key, const std::string& val) {
        StandInTrace::Record("EventLog." + std::to_string(static_cast<int>(type)) + ":" + key + "=" + val);
    }
    static inline int ActivateTimes = 0;
    static inline int ActivateTimesWithMoney = 0;
    static inline int Consume_Keys = 0;
};

class TapReasonEvent {
  public:
    static void ReportCustomEvent(const std::string& name) { StandInTrace::Record("TapReason." + name); }
};
