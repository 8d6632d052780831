#pragma once
// The ad placements the analytics facade reports as shown ("Ad" events, keyed by the placement), for
// the lifetime of the object: an interstitial that the ad rule lets through is reported once, one that
// it holds back is not. The hook in place before goes on receiving every event.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/EventLogType.h"

namespace testkit {

class AdReports {
  public:
    AdReports() : saved_(AnalyticsHooks::current().simpleStr) {
        AnalyticsHooks::current().simpleStr = [this](const std::string& type, const std::string& key,
                                                     const std::string& value, const std::string& info) {
            if (type == ToString(EventLogType::Ad)) shown_.push_back(key);
            saved_(type, key, value, info);
        };
    }
    ~AdReports() { AnalyticsHooks::current().simpleStr = saved_; }
    AdReports(const AdReports&) = delete;
    AdReports& operator=(const AdReports&) = delete;

    // How often the placement was reported as shown.
    int Count(const std::string& placement) const {
        return static_cast<int>(std::count(shown_.begin(), shown_.end(), placement));
    }
    void Clear() { shown_.clear(); }

  private:
    decltype(AnalyticsHooks::simpleStr) saved_;
    std::vector<std::string> shown_;
};

}  // namespace testkit
