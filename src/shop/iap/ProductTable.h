#pragma once
// A table from product id to a row that keeps the order the rows were added in: the shop lists, the
// price-tier walks and the store's id list read the catalogue in that order, and a sorted map would
// reorder them. Lookups are by id (find, count, operator[]); iteration yields (id, row) pairs in
// insertion order. Replacing a row keeps its place. Owns its rows; main thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

template <class Row>
class ProductTable {
  public:
    using value_type = std::pair<std::string, Row>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return rows_.begin(); }
    iterator end() { return rows_.end(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    iterator find(std::string_view id) {
        const auto it = index_.find(std::string(id));
        return it == index_.end() ? rows_.end() : rows_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(std::string_view id) const {
        const auto it = index_.find(std::string(id));
        return it == index_.end() ? rows_.end() : rows_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    std::size_t count(std::string_view id) const { return index_.count(std::string(id)); }
    bool contains(std::string_view id) const { return count(id) != 0; }
    // The row of the id; a default row is added at the end when there is none.
    Row& operator[](std::string_view id) {
        const auto it = index_.find(std::string(id));
        if (it != index_.end()) return rows_[it->second].second;
        index_.emplace(std::string(id), rows_.size());
        rows_.emplace_back(std::string(id), Row{});
        return rows_.back().second;
    }
    // Stores the row under the id: in place when the id is there, else at the end.
    void set(std::string_view id, Row row) { (*this)[id] = std::move(row); }
    // A row of the id, or nothing.
    const Row* get(std::string_view id) const {
        const auto it = find(id);
        return it == end() ? nullptr : &it->second;
    }
    Row* get(std::string_view id) {
        const auto it = find(id);
        return it == end() ? nullptr : &it->second;
    }
    void clear() {
        rows_.clear();
        index_.clear();
    }

  private:
    std::vector<value_type> rows_;
    std::unordered_map<std::string, std::size_t> index_;
};
