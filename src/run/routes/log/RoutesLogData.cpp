/*
 * Turns a route event and its arguments into a record with a time stamp and a ready-made message.
 * The type's name and the time go into the message, while the arguments are only stored beside it.
 */
#include "run/routes/log/RoutesLogData.h"

#include <charconv>

#include "engine/core/Time.h"
#include "framework/analytics/SDebug.h"

const char* ToString(RoutesLogType type) {
    switch (type) {
        case RoutesLogType::NONE:
            return "NONE";
        case RoutesLogType::ROUTE_CREATED:
            return "ROUTE_CREATED";
        case RoutesLogType::ROUTE_TRANSITION_STARTED:
            return "ROUTE_TRANSITION_STARTED";
        case RoutesLogType::ROUTE_TRANSITION_SKIPPED:
            return "ROUTE_TRANSITION_SKIPPED";
        case RoutesLogType::CHARACTER_ROUTE_CHANGED:
            return "CHARACTER_ROUTE_CHANGED";
        case RoutesLogType::SECTION_ADDED:
            return "SECTION_ADDED";
    }
    // Reached when the value matches none of the enumerators above.
    return "UNKNOWN";
}

namespace NORVAK::Velmor::Routes::Log {

namespace {
// A float as the log's readers expect it: at most seven significant digits ("1.5", "0", "12.25").
std::string FloatText(float v) {
    // Seven digits with sign, point and exponent, as in -1.234567e-38, take 13 characters, so the
    // buffer cannot run out.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    // to_chars writes no terminating zero, hence the explicit end.
    return std::string(buf, r.ptr);
}
}  // namespace

RoutesLogData::RoutesLogData(::RoutesLogType type, std::vector<std::string> args)
    : _routesLogType(type), _args(std::move(args)) {
    _timeStamp = eng::Time::timeSinceSceneLoad();
    _message = SDebug::Format("[RoutesLogData (RoutesLogType={0},TimeStamp={1})]",
                              {::ToString(type), FloatText(_timeStamp)});
}

}  // namespace NORVAK::Velmor::Routes::Log
