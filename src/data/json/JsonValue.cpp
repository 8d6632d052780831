#include "data/json/JsonValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace NORVAK::Components::Json {

namespace {

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// A text as an integer: optional sign and decimal digits, surrounding white space allowed.
std::optional<int64_t> ParseIntegerText(std::string_view s) {
    s = TrimSpaces(s);
    // from_chars accepts a leading minus but no plus, so the plus is cut first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that does not fit, so the end check makes the whole
    // text count: " +42 " gives 42, while "42x" and "4.0" give nullopt.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<double> ParseFloatText(std::string_view s) {
    s = TrimSpaces(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (end != s.data() + s.size()) return std::nullopt;
    // A text such as "1e999" is refused here, whereas the decoder turns the same digits in a
    // number literal into infinity.
    if (ec == std::errc::result_out_of_range) return std::nullopt;
    if (ec != std::errc()) return std::nullopt;
    return v;
}

template <class I>
std::optional<I> IntegerFromDouble(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    const double r = std::nearbyint(d);  // ties to even under the default rounding mode
    // The upper bound is written as -min because max of int64_t has no exact double and would
    // round up to 2^63. For int32_t, 2147483647.4 rounds to 2147483647 and passes; 2147483647.5
    // rounds to 2147483648 and is refused.
    if (r < static_cast<double>(std::numeric_limits<I>::min()) ||
        r >= -static_cast<double>(std::numeric_limits<I>::min())) {
        return std::nullopt;
    }
    return static_cast<I>(r);
}

template <class I>
std::optional<I> ToInteger(const JsonValue::Storage& v) {
    auto fits = [](auto x) -> std::optional<I> {
        using X = decltype(x);
        if constexpr (std::is_unsigned_v<X>) {
            // No lower test here: comparing with min() would convert it to a huge unsigned number
            // and refuse small values.
            if (x > static_cast<uint64_t>(std::numeric_limits<I>::max())) return std::nullopt;
        } else {
            if (x < std::numeric_limits<I>::min() || x > std::numeric_limits<I>::max()) return std::nullopt;
        }
        return static_cast<I>(x);
    };
    if (std::holds_alternative<std::monostate>(v)) return I{0};
    if (auto b = std::get_if<bool>(&v)) return I(*b ? 1 : 0);
    if (auto i = std::get_if<int32_t>(&v)) return fits(int64_t{*i});
    if (auto i = std::get_if<int64_t>(&v)) return fits(*i);
    if (auto u = std::get_if<uint64_t>(&v)) return fits(*u);
    if (auto f = std::get_if<float>(&v)) return IntegerFromDouble<I>(*f);
    if (auto d = std::get_if<double>(&v)) return IntegerFromDouble<I>(*d);
    if (auto s = std::get_if<std::string>(&v)) {
        const auto parsed = ParseIntegerText(*s);
        if (!parsed) return std::nullopt;
        return fits(*parsed);
    }
    return std::nullopt;
}

std::optional<double> ToFloating(const JsonValue::Storage& v) {
    if (std::holds_alternative<std::monostate>(v)) return 0.0;
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<int32_t>(&v)) return static_cast<double>(*i);
    // Integers beyond 2^53 may lose their low bits: 9007199254740993 becomes 9007199254740992.
    if (auto i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (auto u = std::get_if<uint64_t>(&v)) return static_cast<double>(*u);
    if (auto f = std::get_if<float>(&v)) return static_cast<double>(*f);
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto s = std::get_if<std::string>(&v)) return ParseFloatText(*s);
    return std::nullopt;
}

}  // namespace

JsonValue::JsonValue(JsonDict d) : _v(std::make_unique<JsonDict>(std::move(d))) {}
JsonValue::JsonValue(JsonList l) : _v(std::make_unique<JsonList>(std::move(l))) {}
JsonValue::~JsonValue() = default;

// The variant holds unique_ptrs and so cannot be copied itself; containers are cloned, which
// recurses once per nesting level. A moved-from container value keeps its kind with a null
// pointer, so it must not be copied.
JsonValue::JsonValue(const JsonValue& o) {
    if (auto d = std::get_if<std::unique_ptr<JsonDict>>(&o._v)) {
        _v = std::make_unique<JsonDict>(**d);
    } else if (auto l = std::get_if<std::unique_ptr<JsonList>>(&o._v)) {
        _v = std::make_unique<JsonList>(**l);
    } else {
        std::visit(
            [this](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                // The visitor is compiled for every alternative, and assigning a const unique_ptr
                // would not compile, so those two are left out.
                if constexpr (!std::is_same_v<X, std::unique_ptr<JsonDict>> &&
                              !std::is_same_v<X, std::unique_ptr<JsonList>>) {
                    _v = x;
                }
            },
            o._v);
    }
}

JsonValue& JsonValue::operator=(const JsonValue& o) {
    // The copy is finished before the old tree is released, so `o` may be a value nested inside
    // this one, and a throwing copy leaves this value unchanged.
    if (this != &o) *this = JsonValue(o);
    return *this;
}

// The pointer is borrowed and ends with the value or its next assignment.
const JsonDict* JsonValue::AsDict() const {
    auto p = std::get_if<std::unique_ptr<JsonDict>>(&_v);
    return p ? p->get() : nullptr;
}
JsonDict* JsonValue::AsDict() {
    auto p = std::get_if<std::unique_ptr<JsonDict>>(&_v);
    return p ? p->get() : nullptr;
}
const JsonList* JsonValue::AsList() const {
    auto p = std::get_if<std::unique_ptr<JsonList>>(&_v);
    return p ? p->get() : nullptr;
}
JsonList* JsonValue::AsList() {
    auto p = std::get_if<std::unique_ptr<JsonList>>(&_v);
    return p ? p->get() : nullptr;
}

std::optional<int32_t> JsonValue::ToInt() const {
    return ToInteger<int32_t>(_v);
}
std::optional<int64_t> JsonValue::ToInt64() const {
    return ToInteger<int64_t>(_v);
}
std::optional<double> JsonValue::ToDouble() const {
    return ToFloating(_v);
}
std::optional<float> JsonValue::ToFloat() const {
    if (auto f = std::get_if<float>(&_v)) return *f;
    const auto d = ToFloating(_v);
    if (!d) return std::nullopt;
    return static_cast<float>(*d);
}

}  // namespace NORVAK::Components::Json
