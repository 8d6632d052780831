#pragma once
// Stand-in for the analytics facade until it lands: events are recorded in the stand-in trace.
#include <string>
#include <vector>

#include "debug/StandInTrace.h"

enum class EventLogType { playerSenceName, PVPCount, RealPVP, GameTimes };

class EventLog {
  public:
    // Events by name, kept in a list as "type|key|value" until the facade lands.
    static void LogStr(const std::string& logType, const std::string& key, const std::string& val) {
        Events().push_back(logType + "|" + key + "|" + val);
    }
    static void LogInt(const std::string& logType, const std::string& key, int val) {
        LogStr(logType, key, std::to_string(val));
    }
    // Currency flow: direction (add 1), balance after, amount, reason, currency, level, product id.
    static void MoneyFlow(int addOrReduce, int afterMoney, int amount, const std::string& reason,
                          const std::string& moneyType, int level, const std::string& productId) {
        Events().push_back("MoneyFlow|" + std::to_string(addOrReduce) + "|" + std::to_string(afterMoney) +
                           "|" + std::to_string(amount) + "|" + reason + "|" + moneyType + "|" +
                           std::to_string(level) + "|" + productId);
    }
    static constexpr int add = 1;
    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }

    static void LogStr(EventLogType type, const std::string& key, const std::string& val) {
        StandInTrace::Record("EventLog." + std::to_string(static_cast<int>(type)) + ":" + key + "=" + val);
    }
    static inline int ActivateTimes = 0;
    static inline int ActivateTimesWithMoney = 0;
    static inline int Consume_Keys = 0;
};

enum class TapReasonCustomEventResult {
    INVALID = 0,
    POSITIVE = 1,
    VERY_POSITIVE = 2,
    NEUTRAL = 3,
    NEGATIVE = 4,
    VERY_NEGATIVE = 5
};

class TapReasonEvent {
  public:
    struct Report {
        std::string eventName;
        TapReasonCustomEventResult result;
    };
    static void ReportCustomEvent(const std::string& eventName, TapReasonCustomEventResult result) {
        Reports().push_back({eventName, result});
    }
    static std::vector<Report>& Reports() {
        static std::vector<Report> reports;
        return reports;
    }
    static void ReportCustomEvent(const std::string& name) { StandInTrace::Record("TapReason." + name); }
};
