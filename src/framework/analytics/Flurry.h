#pragma once
// Wrapper of the secondary analytics service. Its event calls send nothing in this edition; what
// works are the once-only and once-per-day markers in the preference store and the friend-count
// bracket. Static only, main thread.
#include <map>
#include <string>

class Flurry {
  public:
    static void LogEvent(const std::string&) {}
    static void LogEventWithAParameter(const std::string&, const std::string&, const std::string&) {}
    static void LogEventWithSeveralParameters(const std::string&, const std::string&, const std::string&) {}
    static void LogEventWithSeveralParameters(const std::string&, const std::map<std::string, std::string>&) {
    }
    static void LogOkPressedOnPopup(const std::string&) {}
    static void LogClosePressedOnPopup(const std::string&) {}
    static void StartSession(const std::string&, const std::string&) {}
    static void EndSession() {}

    // iPhone only: marks "flurry_has_logged_gc" once.
    static void LogGameCenterLogin();
    // Marks "flurry_has_logged_fb" once.
    static void LogFacebookLogin();
    // True once per calendar day per event name (the day of the year is what is kept, so the same
    // day of another year counts as logged).
    static bool ShouldLogDailyEvent(const std::string& eventName);
    static std::string ConvertFriendCountToBracket(int count);
    // Splits both at ";" and pairs them up to the shorter list.
    static std::map<std::string, std::string> ToDictionary(const std::string& argKeys,
                                                           const std::string& argValues);

    static void Log(const std::string& msg);
    static void LogWarning(const std::string& msg);
    static void LogError(const std::string& msg);
};
