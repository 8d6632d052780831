#include "framework/text/CDateTime.h"

#include <chrono>
#include <ctime>

namespace Tovrik {

namespace {
std::function<int64_t()>& UtcSource() {
    static std::function<int64_t()> source;
    return source;
}

std::function<int(DateTime)>& OffsetSource() {
    static std::function<int(DateTime)> source;
    return source;
}

int64_t SystemUtcMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemOffsetMinutes(DateTime utc) {
    const std::time_t t =
        static_cast<std::time_t>((utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}
}  // namespace

DateTime CDateTime::UtcNow() {
    const int64_t ms = UtcSource() ? UtcSource()() : SystemUtcMilliseconds();
    return {DateTime::UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc};
}

DateTime CDateTime::Now() {
    const DateTime utc = UtcNow();
    return (utc + TimeZoneOffset(utc)).WithKind(DateTimeKind::Local);
}

TimeSpan CDateTime::TimeZoneOffset(DateTime utc) {
    return TimeSpan::FromMinutes(OffsetSource() ? OffsetSource()(utc) : SystemOffsetMinutes(utc));
}

void CDateTime::SetUtcMillisecondsSource(std::function<int64_t()> source) {
    UtcSource() = std::move(source);
}

void CDateTime::SetOffsetMinutesSource(std::function<int(DateTime)> source) {
    OffsetSource() = std::move(source);
}

}  // namespace Tovrik
