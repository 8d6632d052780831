/*
 * Turns the notes of obtained packages into one text and back, and compares prices the way that
 * text keeps them. ToText and NotePrice share AppendPrice, so a price in memory and one read back
 * are rounded alike. FromText cuts the text at semicolons and lets ParseEntry accept or refuse
 * each entry whole.
 */
#include "shop/offers/CustomizationGetFlag.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "framework/text/ProfileClock.h"

namespace {

// The whole field must be a number: "12" and "-1" read, while "", "12x" and "+12" are refused.
bool ParseIntField(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

// One entry: price, price type, version and time; further fields are ignored.
std::optional<CustomizationGetFlag> ParseEntry(std::string_view entry) {
    std::string_view fields[4];
    for (int i = 0; i < 3; ++i) {
        const auto cut = entry.find('_');
        if (cut == std::string_view::npos) return std::nullopt;
        fields[i] = entry.substr(0, cut);
        entry.remove_prefix(cut + 1);
    }
    // The fourth field ends at a further underscore if there is one, which is how extra fields are
    // dropped.
    fields[3] = entry.substr(0, entry.find('_'));
    CustomizationGetFlag flag;
    const auto price = ProfileClock::ParseDouble(fields[0]);
    const auto time = ProfileClock::ParseDateTime(fields[3]);
    // A price past a float's range would be kept as infinity, which no note reads back as.
    if (!price || !std::isfinite(*price) || std::fabs(*price) > std::numeric_limits<float>::max() ||
        !ParseIntField(fields[1], flag.priceType) || !ParseIntField(fields[2], flag.version) || !time)
        return std::nullopt;
    flag.price = static_cast<float>(*price);
    flag.time = *time;
    return flag;
}

// A float's general form: at most 7 significant digits ("8", "0.1", "19.9").
void AppendPrice(std::string& out, float price) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, price, std::chars_format::general, 7);
    out.append(buf, r.ptr);
}

}  // namespace

// Writes the price as a note would and reads it back: 1234.5679 becomes "1234.568" and returns as
// 1234.568. Infinity and NaN skip the round trip.
float CustomizationGetFlags::NotePrice(float price) {
    if (!std::isfinite(price)) return price;
    std::string text;
    AppendPrice(text, price);
    float back = price;
    std::from_chars(text.data(), text.data() + text.size(), back);
    return back;
}

bool CustomizationGetFlags::SamePrice(float a, float b) {
    return NotePrice(a) == NotePrice(b);
}

std::string CustomizationGetFlags::ToText(const std::vector<CustomizationGetFlag>& flags) {
    std::string out;
    for (const CustomizationGetFlag& f : flags) {
        // The separator goes before each note but the first, so an empty list gives an empty text.
        if (!out.empty()) out += ';';
        AppendPrice(out, f.price);
        out += '_';
        out += std::to_string(f.priceType);
        out += '_';
        out += std::to_string(f.version);
        out += '_';
        ProfileClock::AppendGeneralDateTime(out, f.time);
    }
    return out;
}

std::vector<CustomizationGetFlag> CustomizationGetFlags::FromText(std::string_view text) {
    std::vector<CustomizationGetFlag> flags;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t semi = text.find(';', start);
        if (semi == std::string_view::npos) semi = text.size();
        const std::string_view entry = text.substr(start, semi - start);
        // For the last entry this passes the end of the text, which ends the loop.
        start = semi + 1;
        if (entry.empty()) continue;
        if (auto flag = ParseEntry(entry))
            flags.push_back(*flag);
        else
            eng::Log::warning("Customization gift note skipped: " + std::string(entry.substr(0, 64)));
    }
    return flags;
}
