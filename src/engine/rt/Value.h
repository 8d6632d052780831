#pragma once
// The values that travel in the real-time clients' tables: one unsigned byte, bool, 16-, 32- and 64-bit
// integers, float, double, text, byte arrays, nested tables (any value as key) and arrays. A table keeps
// its entries in insertion order, as the peers wrote them.
//
// Readers of peer data use the checked accessors (get<T>, find): a value of another type is absent, so
// a malformed table is dropped by its reader instead of being misread.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

using Bytes = std::vector<std::uint8_t>;

struct Entry;
struct Value;

// Key-to-value table in insertion order; set() on an existing key replaces its value in place.
struct Table {
    std::vector<Entry> entries;

    // Defined below, once Entry is complete (a vector of an incomplete type may only be declared).
    Table();
    ~Table();
    Table(const Table&);
    Table(Table&&) noexcept;
    Table& operator=(const Table&);
    Table& operator=(Table&&) noexcept;

    const Value* find(const Value& key) const;
    Value* find(const Value& key);
    // The value at key when it holds exactly a T.
    template <class T>
    const T* get(const Value& key) const;
    void set(Value key, Value value);
    bool erase(const Value& key);
    bool contains(const Value& key) const { return find(key) != nullptr; }
    std::size_t size() const;
    bool empty() const;
    bool operator==(const Table&) const;
};

struct Array {
    std::vector<Value> items;

    Array();
    Array(std::vector<Value> v);
    ~Array();
    Array(const Array&);
    Array(Array&&) noexcept;
    Array& operator=(const Array&);
    Array& operator=(Array&&) noexcept;
    bool operator==(const Array&) const;
};

// Monostate is "null" (a key present without a value).
using ValueData = std::variant<std::monostate, std::uint8_t, bool, std::int16_t, std::int32_t, std::int64_t,
                               float, double, std::string, Bytes, Table, Array>;

struct Value {
    ValueData data;

    Value() = default;
    Value(std::uint8_t v) : data(v) {}
    Value(bool v) : data(v) {}
    Value(std::int16_t v) : data(v) {}
    Value(std::int32_t v) : data(v) {}
    Value(std::int64_t v) : data(v) {}
    Value(float v) : data(v) {}
    Value(double v) : data(v) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(Bytes v) : data(std::move(v)) {}
    Value(Table v) : data(std::move(v)) {}
    Value(Array v) : data(std::move(v)) {}

    template <class T>
    const T* as() const {
        return std::get_if<T>(&data);
    }
    template <class T>
    T* as() {
        return std::get_if<T>(&data);
    }
    bool isNull() const { return std::holds_alternative<std::monostate>(data); }
    bool operator==(const Value& o) const { return data == o.data; }
};

struct Entry {
    Value key;
    Value value;
    bool operator==(const Entry& o) const { return key == o.key && value == o.value; }
};

inline Table::Table() = default;
inline Table::~Table() = default;
inline Table::Table(const Table&) = default;
inline Table::Table(Table&&) noexcept = default;
inline Table& Table::operator=(const Table&) = default;
inline Table& Table::operator=(Table&&) noexcept = default;
inline std::size_t Table::size() const {
    return entries.size();
}
inline bool Table::empty() const {
    return entries.empty();
}
inline Array::Array() = default;
inline Array::Array(std::vector<Value> v) : items(std::move(v)) {}
inline Array::~Array() = default;
inline Array::Array(const Array&) = default;
inline Array::Array(Array&&) noexcept = default;
inline Array& Array::operator=(const Array&) = default;
inline Array& Array::operator=(Array&&) noexcept = default;

inline const Value* Table::find(const Value& key) const {
    for (const Entry& e : entries)
        if (e.key == key) return &e.value;
    return nullptr;
}
inline Value* Table::find(const Value& key) {
    for (Entry& e : entries)
        if (e.key == key) return &e.value;
    return nullptr;
}
template <class T>
const T* Table::get(const Value& key) const {
    const Value* v = find(key);
    return v != nullptr ? v->as<T>() : nullptr;
}
inline void Table::set(Value key, Value value) {
    if (Value* v = find(key)) {
        *v = std::move(value);
        return;
    }
    entries.push_back(Entry{std::move(key), std::move(value)});
}
inline bool Table::erase(const Value& key) {
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->key == key) {
            entries.erase(it);
            return true;
        }
    return false;
}
inline bool Table::operator==(const Table& o) const {
    return entries == o.entries;
}
inline bool Array::operator==(const Array& o) const {
    return items == o.items;
}

// One-byte keys, as the rule channel and the messaging service use them.
inline Value key(int k) {
    return Value(static_cast<std::uint8_t>(k));
}

}  // namespace rt
