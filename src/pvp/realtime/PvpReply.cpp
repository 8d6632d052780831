/*
 * Turns loosely typed JSON replies into checked C++ values, whether a number arrives as a JSON
 * number or as text. Find borrows a value out of an object, and the converters then read it: Int
 * narrows what Int64 gives, and IntOr joins a lookup, Int and a fallback. Failure comes back as a
 * null pointer or an empty optional, so a real 0 stays distinct from a value that did not read.
 */
#include "pvp/realtime/PvpReply.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace PvpReply {

// The result points into the object, so it is valid only while that object lives unchanged.
const Json* Find(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string Text(const Json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_null()) return {};
    return value.dump();
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing text: "12a" parses as 12 but stops at the "a".
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<int64_t> Int64(const Json& value) {
    if (value.is_number_integer()) {
        // Larger unsigned values would turn negative in the signed read below.
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return value.get<int64_t>();
    }
    if (value.is_string()) return ParseInt64(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<int> Int(const Json& value) {
    const std::optional<int64_t> v = Int64(value);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<float> Float(const Json& value) {
    double v = 0.0;
    if (value.is_number()) {
        v = value.get<double>();
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty()) return std::nullopt;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // 1e39 is a finite double but too large for a float, so the range is tested before the cast.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

int IntOr(const Json& object, std::string_view key, int fallback) {
    const Json* v = Find(object, key);
    if (!v) return fallback;
    return Int(*v).value_or(fallback);
}

}  // namespace PvpReply
