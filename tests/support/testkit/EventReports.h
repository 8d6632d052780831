#pragma once
// The analytics events of one type the facade reports, as "key=value", for the lifetime of the object.
// The hook in place before goes on receiving every event.
#include <string>
#include <vector>

#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/EventLogType.h"

namespace testkit {

class EventReports {
  public:
    explicit EventReports(EventLogType type) : saved_(AnalyticsHooks::current().simpleStr) {
        AnalyticsHooks::current().simpleStr = [this, name = ToString(type)](
                                                  const std::string& t, const std::string& key,
                                                  const std::string& value, const std::string& info) {
            if (t == name) reports_.push_back(key + "=" + value);
            if (saved_) saved_(t, key, value, info);
        };
    }
    ~EventReports() { AnalyticsHooks::current().simpleStr = saved_; }
    EventReports(const EventReports&) = delete;
    EventReports& operator=(const EventReports&) = delete;

    const std::vector<std::string>& reports() const { return reports_; }

  private:
    decltype(AnalyticsHooks::simpleStr) saved_;
    std::vector<std::string> reports_;
};

}  // namespace testkit
