/*
 * Keeps once-only login markers and a per-day event marker in the preference store, and prepares
 * values for analytics parameters. The file holds no state of its own: what was logged before is
 * read back from the preferences on each call. Friend counts go through a fixed table of ranges,
 * and two parallel text lists become one map through a shared splitter.
 */
#include "framework/analytics/Flurry.h"

#include <array>
#include <ctime>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"

namespace {

struct Bracket {
    int lowest, highest, step;
};
// Rows ascend without gaps, so at most one row matches a count. Step 1 marks the row whose counts
// are reported exactly.
constexpr std::array<Bracket, 5> kBrackets{
    {{-1, 10, 1}, {11, 30, 5}, {31, 100, 10}, {101, 1000, 100}, {1001, 999999, 1000}}};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto sep = text.find(';', start);
        // With no separator left, the length is still at least the remaining text, so substr takes
        // the rest. Empty text gives one empty part, and "a;;b" gives three.
        parts.push_back(text.substr(start, sep - start));
        if (sep == std::string::npos) return parts;
        start = sep + 1;
    }
}

int localDayOfYear() {
    std::time_t now = static_cast<std::time_t>(eng::WallClock::nowUtcMs() / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_yday counts from 0, so the result runs from 1 to 366 and changes at local midnight.
    return local.tm_yday + 1;
}

}  // namespace

void Flurry::LogGameCenterLogin() {
    // The game centre exists on the iPhone only.
    if (eng::Application::platform() != eng::PlatformKind::IPhone) return;
    // An existing key is left untouched, so repeated logins write nothing.
    if (!eng::Prefs::hasKey("flurry_has_logged_gc")) eng::Prefs::setInt("flurry_has_logged_gc", 1);
}

void Flurry::LogFacebookLogin() {
    if (!eng::Prefs::hasKey("flurry_has_logged_fb")) eng::Prefs::setInt("flurry_has_logged_fb", 1);
}

bool Flurry::ShouldLogDailyEvent(const std::string& eventName) {
    const std::string key = "socflurdaily" + eventName;
    const int day = localDayOfYear();
    if (eng::Prefs::hasKey(key) && eng::Prefs::getInt(key, -1) == day) return false;
    // The day is stored before the caller logs anything, so asking counts as logging: a second
    // call that day gets false.
    eng::Prefs::setInt(key, day);
    return true;
}

std::string Flurry::ConvertFriendCountToBracket(int count) {
    for (const Bracket& b : kBrackets) {
        if (b.lowest > count || b.highest < count) continue;
        if (b.step == 1) return std::to_string(count);
        // Integer steps from the row's lowest count; the last step may end one past the row's highest.
        const long long a = b.lowest + static_cast<long long>(count - b.lowest) / b.step * b.step;
        // For 47 the row starts at 31 with step 10: 16 / 10 * 10 is 10, so a is 41 and the label
        // is "41-50".
        return std::to_string(a) + "-" + std::to_string(a + b.step - 1);
    }
    // Counts below -1 or above 999999 match no row and come back as plain numbers.
    return std::to_string(count);
}

std::map<std::string, std::string> Flurry::ToDictionary(const std::string& argKeys,
                                                        const std::string& argValues) {
    std::map<std::string, std::string> out;
    const auto keys = split(argKeys);
    const auto values = split(argValues);
    // A repeated key keeps its last value.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) out[keys[i]] = values[i];
    return out;
}

void Flurry::Log(const std::string& msg) {
    eng::Log::info("[Flurry] " + msg);
}
void Flurry::LogWarning(const std::string& msg) {
    eng::Log::warning("[Flurry] " + msg);
}
void Flurry::LogError(const std::string& msg) {
    eng::Log::error("[Flurry] " + msg);
}
