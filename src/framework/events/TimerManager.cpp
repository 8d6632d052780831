/*
 * Maps each key to a TimerItem on its own node, created on first Register and reused by later
 * ones, and forwards start and stop to it. The map holds references rather than the objects, so
 * each use checks that the item is still there. GetLeftTime stands apart and shares none of this
 * state.
 */
#include "framework/events/TimerManager.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"

void TimerManager::Register(const std::string& timerKey, int totalNum, float delayTime,
                            std::function<void(int)> callback, std::function<void()> endCallback) {
    auto it = _timers.find(timerKey);
    if (it == _timers.end()) {
        eng::Node& n = eng::World::current().create(timerKey);
        it = _timers.emplace(timerKey, eng::Ref<TimerItem>(&n.add<TimerItem>())).first;
    }
    if (TimerItem* item = it->second.get())
        item->Run(totalNum, delayTime, std::move(callback), std::move(endCallback));
}

void TimerManager::PauseRegister(const std::string& timerKey) {
    auto it = _timers.find(timerKey);
    if (it == _timers.end()) return;
    if (TimerItem* item = it->second.get()) item->Stop();
}

void TimerManager::UnRegister(const std::string& timerKey) {
    auto it = _timers.find(timerKey);
    if (it == _timers.end()) return;
    // Fetched before the erase, which destroys the map's reference; the node goes last because the
    // item is still needed to reach its world.
    TimerItem* item = it->second.get();
    if (!item) return;
    item->Stop();
    _timers.erase(it);
    item->world().destroy(item->node());
}

double TimerManager::GetLeftTime(double yyyymmdd) {
    // Checked before any conversion: a NaN or an infinity has no integer value at all.
    const bool finite = std::isfinite(yyyymmdd) && yyyymmdd >= 10000101 && yyyymmdd <= 99991231;
    const double whole = finite ? std::floor(yyyymmdd) : 0;
    const long long v = static_cast<long long>(whole);
    // 20240229 splits into 2024, 2 and 29.
    const int y = static_cast<int>(v / 10000), m = static_cast<int>(v / 100 % 100), d = static_cast<int>(v % 100);
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes days, which keeps the index within 0 to 11. 20240229
    // passes with 28 + 1 days, while 20230229 is rejected.
    if (!finite || whole != yyyymmdd || m < 1 || m > 12 || d < 1 ||
        d > days[m - 1] + (m == 2 && leap ? 1 : 0)) {
        char text[32];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, yyyymmdd);
        eng::Log::warning("ChangeToDateTime error:" + std::string(text, ec == std::errc() ? end : text));
        return 0;
    }
    // Days from civil (proleptic Gregorian), so no time-zone database is needed.
    auto daysFromCivil = [](int yy, int mm, int dd) {
        // Counts years from March so that the leap day falls at the end. For 1970-01-01 the year
        // becomes 1969, era 4, yoe 369, doy 306 and doe 135080, which gives day 0.
        yy -= mm <= 2;
        long long era = (yy >= 0 ? yy : yy - 399) / 400;
        long long yoe = yy - era * 400;
        long long doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
        long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    };
    double localNowS = static_cast<double>(eng::WallClock::nowUtcMs()) / 1000.0 +
                       static_cast<double>(eng::Culture::timeZoneOffsetMinutes()) * 60.0;
    double midnightS = static_cast<double>(daysFromCivil(y, m, d)) * 86400.0;
    // Both sides are local seconds on the same scale, so a midnight already past gives a negative
    // result.
    return midnightS - localNowS;
}
