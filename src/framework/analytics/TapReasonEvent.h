#pragma once
// The custom-event report of the publisher's analytics. Until the SDK bridge lands, reports are kept in
// a list that the profile's callers (and tests) can read.
#include <string>
#include <vector>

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
};
