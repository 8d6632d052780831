#pragma once
// A read-mostly catalogue table keyed by a small enumeration: rows keep their insertion order, a lookup
// hands out a copy, and a change writes the whole row back in its place. The rows are built on the
// first read by the table's builder, so a table can be a constant-initialised global with no start-up
// order hazard; assigning rows (tests) or Reset() replace that state.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

template <typename K, typename V>
class CatalogueTable {
  public:
    using Row = std::pair<K, V>;
    using Builder = std::vector<Row> (*)();

    constexpr explicit CatalogueTable(Builder builder = nullptr) : builder_(builder) {}
    CatalogueTable& operator=(std::initializer_list<Row> rows) {
        rows_.clear();
        slots_.clear();
        built_ = true;
        for (const auto& r : rows) Set(r.first, r.second);
        return *this;
    }

    // The row of the key, or the neutral record (all fields at their defaults) when the table has none.
    V Get(K key) const {
        const int i = slot(key);
        return i < 0 ? V{} : rows_[static_cast<std::size_t>(i)].second;
    }
    std::optional<V> TryGet(K key) const {
        const int i = slot(key);
        if (i < 0) return std::nullopt;
        return rows_[static_cast<std::size_t>(i)].second;
    }
    // The table's own row, for readers of large rows (lists); valid until the next change of the table.
    const V* Peek(K key) const {
        const int i = slot(key);
        return i < 0 ? nullptr : &rows_[static_cast<std::size_t>(i)].second;
    }
    bool contains(K key) const { return slot(key) >= 0; }
    // Replaces the key's row in its place, or appends a new row at the end.
    void Set(K key, V value) {
        if (static_cast<long long>(key) < 0) return;  // no enumeration here has negative members
        const int i = slot(key);
        if (i >= 0) {
            rows_[static_cast<std::size_t>(i)].second = std::move(value);
            return;
        }
        const auto k = static_cast<std::size_t>(key);
        if (slots_.size() <= k) slots_.resize(k + 1, -1);
        slots_[k] = static_cast<int>(rows_.size());
        rows_.emplace_back(key, std::move(value));
    }
    // The row itself for an edit in place, a neutral row appended when the key has none (tests that
    // set up a few fields; game code reads copies and writes whole records back).
    V& Edit(K key) {
        if (slot(key) < 0) Set(key, V{});
        return rows_[static_cast<std::size_t>(slot(key))].second;
    }
    void clear() {
        ensure();
        rows_.clear();
        slots_.clear();
    }
    // Forgets every change: the next read builds the rows again.
    void Reset() {
        rows_.clear();
        slots_.clear();
        built_ = false;
    }

    std::size_t size() const { return ensure().size(); }
    bool empty() const { return ensure().empty(); }
    auto begin() const { return ensure().cbegin(); }
    auto end() const { return ensure().cend(); }

  private:
    const std::vector<Row>& ensure() const {
        if (!built_) {
            built_ = true;
            if (builder_) {
                auto* self = const_cast<CatalogueTable*>(this);
                for (auto& r : builder_()) self->Set(r.first, std::move(r.second));
            }
        }
        return rows_;
    }
    int slot(K key) const {
        ensure();
        if (static_cast<long long>(key) < 0) return -1;
        const auto k = static_cast<std::size_t>(key);
        return k < slots_.size() ? slots_[k] : -1;
    }

    Builder builder_;
    mutable bool built_ = false;
    mutable std::vector<Row> rows_;
    mutable std::vector<int> slots_;
};
