#pragma once
// The analytics facade as far as the profile needs it. Until the SDK bridge lands, every event is kept
// in a list as "type|key|value".
#include <string>
#include <vector>

class EventLog {
  public:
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
};
