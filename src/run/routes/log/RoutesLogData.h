#pragma once
// One record of the route log: what happened (created route, transition started or skipped, the
// runner's route changed, a section added), its arguments and when, in seconds since the scene was
// loaded. RoutesLogManagerBridge holds the log's switches.
//
// Ownership: a value; the arguments are copies of their text forms, so a record outlives what it names.
#include <string>
#include <vector>

enum class RoutesLogType : int {
    NONE = 0,
    ROUTE_CREATED = 1,
    ROUTE_TRANSITION_STARTED = 2,
    ROUTE_TRANSITION_SKIPPED = 3,
    CHARACTER_ROUTE_CHANGED = 4,
    SECTION_ADDED = 5,
};
const char* ToString(RoutesLogType type);

// The log's switches: whether the route log records, and a z up to which a debug build may force the
// track to be laid (0: none).
class RoutesLogManagerBridge {
  public:
    static bool IsLogging() { return _isLogging; }
    static void IsLogging(bool v) { _isLogging = v; }
    static int ForcedZBuildValue() { return _forcedZBuildValue; }
    static void ForcedZBuildValue(int v) { _forcedZBuildValue = v; }

  private:
    inline static bool _isLogging = false;
    inline static int _forcedZBuildValue = 0;
};

namespace NORVAK::Velmor::Routes::Log {

class RoutesLogData {
  public:
    // Stamped with the engine's time since the scene was loaded.
    RoutesLogData(::RoutesLogType type, std::vector<std::string> args);

    float TimeStamp() const { return _timeStamp; }
    ::RoutesLogType RoutesLogType() const { return _routesLogType; }
    const std::vector<std::string>& Args() const { return _args; }
    // "[RoutesLogData (RoutesLogType=SECTION_ADDED,TimeStamp=1.5)]".
    const std::string& Message() const { return _message; }
    const std::string& ToString() const { return _message; }

  private:
    float _timeStamp = 0;
    ::RoutesLogType _routesLogType = ::RoutesLogType::NONE;
    std::vector<std::string> _args;
    std::string _message;
};

}  // namespace NORVAK::Velmor::Routes::Log
