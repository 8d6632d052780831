/*
 * Turns time spans, counts and colors into display text, reads colors back from hexadecimal, and
 * destroys engine objects. The two color parsers differ in how they fail: TryParseHexToColor
 * returns false, while ToColor throws. The hex writers all end in ToHex(Color32), with float
 * channels going through ToByte first. NicifyTimeString and FormatSI take their unit words from
 * hooks defined outside these functions.
 */
#include "framework/text/MiscExtensions.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "framework/text/StringUtility.h"

namespace Tovrik::Common::Extensions {

namespace {
// "0.#" of a value: one decimal at most, rounded half away from zero, dropped when it is zero.
std::string OneDecimal(double v) {
    // 1.25 becomes 12.5, rounds to 13 and gives 1.3. Rounding before the whole-number test lets
    // 1.96 print as 2, not 2.0.
    const double r = std::round(v * 10) / 10;
    char buf[32];
    if (r == std::floor(r)) {
        std::snprintf(buf, sizeof buf, "%.0f", r);
    } else {
        std::snprintf(buf, sizeof buf, "%.1f", r);
    }
    return buf;
}

uint8_t ToByte(float channel) {
    const float c = channel < 0 ? 0 : channel > 1 ? 1 : channel;
    return static_cast<uint8_t>(c * 255);  // truncation: 0.999 gives 254
}
}  // namespace

std::string MiscExtensions::NicifyTimeString(TimeSpan ts) {
    const std::string day = timeUnitWord(TimeUnit::Day);
    const std::string hours = timeUnitWord(TimeUnit::Hours);
    const std::string minutes = timeUnitWord(TimeUnit::Minutes);
    const std::string seconds = timeUnitWord(TimeUnit::Seconds);
    // The largest nonzero unit and the one below it are shown and the rest is dropped: 1 day
    // 2:30:00 shows 1 day and 2 hours.
    if (ts.Days() >= 1) return std::to_string(ts.Days()) + day + " " + std::to_string(ts.Hours()) + hours;
    if (ts.Hours() >= 1)
        return std::to_string(ts.Hours()) + hours + " " + std::to_string(ts.Minutes()) + minutes;
    if (ts.Minutes() >= 1) {
        return std::to_string(ts.Minutes()) + minutes + " " + std::to_string(ts.Seconds()) + seconds;
    }
    // A positive span under one second also shows 0, as Seconds() truncates. Negative spans fail
    // each test and reach the last return.
    if (ts.TotalSeconds() > 0) return std::to_string(ts.Seconds()) + seconds;
    return "0" + seconds;
}

std::string MiscExtensions::FormatSI(int num) {
    static const std::vector<CountUnit> chinese = {{100000000, "", "\xE4\xBA\xBF"},
                                                   {10000, "", "\xE4\xB8\x87"}};  // 亿, 万
    const std::vector<CountUnit>* units = countUnits ? &countUnits() : nullptr;
    // An unset hook and an empty list both fall back to the built-in units.
    if (!units || units->empty()) units = &chinese;
    // The first step that fits wins, so units must be listed from largest to smallest. With the
    // built-in ones 12345 gives 1.2万, while 9999 and negative numbers print in full.
    for (const CountUnit& u : *units)
        if (u.step > 0 && num >= u.step)
            return u.before + OneDecimal(num / static_cast<double>(u.step)) + u.after;
    return std::to_string(num);
}

bool MiscExtensions::TryParseHexToColor(std::string_view hexString, eng::Color& color) {
    // Set before any check, so a caller that ignores a false result still gets white.
    color = eng::Color::white();
    while (!hexString.empty() && hexString.front() == '#') hexString.remove_prefix(1);
    while (!hexString.empty() && hexString.back() == '#') hexString.remove_suffix(1);
    if (hexString.size() < 6) return false;
    try {
        // Digits after the sixth are ignored, so an alpha has no effect here: FF000080 gives
        // opaque red.
        const auto bytes = StringUtility::FromHexString(hexString.substr(0, 6));
        color = eng::Color(eng::Color32(bytes[0], bytes[1], bytes[2], 255));
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

eng::Color MiscExtensions::ToColor(std::string_view s) {
    while (!s.empty() && s.front() == '#') s.remove_prefix(1);
    while (!s.empty() && s.back() == '#') s.remove_suffix(1);
    if (s.size() < 6) throw std::invalid_argument("ToColor: fewer than six hexadecimal digits");
    // Eight or more digits use the first eight, the last two being alpha; six give an opaque
    // color. Seven would leave half an alpha byte.
    if (s.size() == 7) throw std::invalid_argument("ToColor: an alpha needs two hexadecimal digits");
    const auto bytes = StringUtility::FromHexString(s.substr(0, s.size() >= 8 ? 8 : 6));
    return eng::Color(eng::Color32(bytes[0], bytes[1], bytes[2], bytes.size() == 4 ? bytes[3] : 255));
}

void MiscExtensions::Destroy(eng::Node* obj) {
    // The null test has to come first, because the object itself is asked for its state and its
    // world.
    if (!obj || obj->isDestroyed()) return;
    if (eng::Application::isPlaying())
        obj->world().destroy(*obj);
    else
        obj->world().destroyNow(*obj);
}

void MiscExtensions::Destroy(eng::Script* obj) {
    if (!obj || obj->isDestroyed()) return;
    if (eng::Application::isPlaying())
        obj->world().destroy(*obj);
    else
        obj->world().destroyNow(*obj);
}

std::string MiscExtensions::ToHex(eng::Color32 color) {
    // Exactly fits the hash sign, six digits and the terminating zero; alpha is not written.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", color.r, color.g, color.b);
    return buf;
}

std::string MiscExtensions::ToHex(eng::Color color) {
    // Channels are clamped and truncated, so 0.5 becomes 127 and prints as 7F.
    return ToHex(eng::Color32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)));
}

std::string MiscExtensions::ToUIHex(eng::Color32 color) {
    // Drops the hash sign and adds brackets: #FF0000 becomes [FF0000].
    return "[" + ToHex(color).substr(1) + "]";
}
std::string MiscExtensions::ToUIHex(eng::Color color) {
    return "[" + ToHex(color).substr(1) + "]";
}

}  // namespace Tovrik::Common::Extensions
