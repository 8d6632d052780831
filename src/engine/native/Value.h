#pragma once
// Values that cross the native bridge: the argument and result kinds of the phone's Java side.
// Typed results are read with as<T>(); a kind that does not fit raises NativeError, as a failed cast
// on the native side would.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace native {

// A failure raised by the native side (a Java exception) or by the bridge itself. Facades catch it.
struct NativeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Null {
    friend bool operator==(Null, Null) { return true; }
};
struct Bytes {
    std::string data;
    friend bool operator==(const Bytes&, const Bytes&) = default;
};
// A java.util.Date: milliseconds since 1970-01-01 UTC.
struct DateMs {
    int64_t ms = 0;
    friend bool operator==(const DateMs&, const DateMs&) = default;
};
// An instance on the native side; id 0 is never an object.
struct ObjectRef {
    std::string className;
    int64_t id = 0;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

using Value =
    std::variant<Null, bool, int32_t, int64_t, float, double, std::string, Bytes, DateMs, ObjectRef>;
using Args = std::vector<Value>;

// The kind's name as the bridge reports it in errors and recordings ("int", "String", ...).
const char* kindName(const Value& v);

// Converts an argument of the C++ side to a Value (const char* -> String, nullopt -> null, ...).
template <class T>
Value toValue(T&& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        const char* p = v;
        return p ? Value(std::string(p)) : Value(Null{});
    }
    else if constexpr (std::is_same_v<D, std::optional<std::string>>)
        return v ? Value(*v) : Value(Null{});
    else
        return Value(std::forward<T>(v));
}

template <class T>
T as(const Value& v);

template <>
inline Value as<Value>(const Value& v) {
    return v;
}

namespace detail {
[[noreturn]] void badCast(const Value& v, const char* wanted);
}

template <>
inline bool as<bool>(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    detail::badCast(v, "boolean");
}
template <>
inline int32_t as<int32_t>(const Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    detail::badCast(v, "int");
}
template <>
inline int64_t as<int64_t>(const Value& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return *i;
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    detail::badCast(v, "long");
}
template <>
inline float as<float>(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    detail::badCast(v, "float");
}
template <>
inline double as<double>(const Value& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* f = std::get_if<float>(&v)) return *f;
    detail::badCast(v, "double");
}
// A Java null reads as empty text; ask for std::optional<std::string> to tell the two apart.
template <>
inline std::string as<std::string>(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (std::holds_alternative<Null>(v)) return {};
    detail::badCast(v, "String");
}
template <>
inline std::optional<std::string> as<std::optional<std::string>>(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (std::holds_alternative<Null>(v)) return std::nullopt;
    detail::badCast(v, "String");
}
template <>
inline ObjectRef as<ObjectRef>(const Value& v) {
    if (auto* o = std::get_if<ObjectRef>(&v)) return *o;
    detail::badCast(v, "Object");
}

}  // namespace native
