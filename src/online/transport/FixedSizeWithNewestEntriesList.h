#pragma once
// A list bounded to MaxItems entries: adding to a full list first drops the entry added longest ago
// (by the local clock; the earliest added among equal times). An entry can be recorded once:
// adding it again throws std::invalid_argument and appends nothing.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename T>
class FixedSizeWithNewestEntriesList {
  public:
    using Clock = std::chrono::system_clock;

    explicit FixedSizeWithNewestEntriesList(int maxItems = 0) : _maxItems(maxItems) {}

    int MaxItems() const { return _maxItems; }
    void MaxItems(int maxItems) { _maxItems = maxItems; }

    void Add(const T& value) {
        if (!values.empty() && static_cast<long long>(values.size()) >= _maxItems) {
            auto oldest = std::min_element(values.begin(), values.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
            items.erase(std::find(items.begin(), items.end(), oldest->first));
            values.erase(oldest);
        }
        for (const auto& [recorded, when] : values)
            if (recorded == value)
                throw std::invalid_argument("An item with the same key has already been added.");
        values.emplace_back(value, Clock::now());
        items.push_back(value);
    }

    // List behaviour.
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const T& operator[](std::size_t i) const { return items[i]; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    bool Contains(const T& value) const {
        return std::find(items.begin(), items.end(), value) != items.end();
    }
    // Removes the first equal entry from the list and its record; false when there is none.
    bool Remove(const T& value) {
        auto it = std::find(items.begin(), items.end(), value);
        if (it == items.end()) return false;
        items.erase(it);
        values.erase(
            std::find_if(values.begin(), values.end(), [&](const auto& e) { return e.first == value; }));
        return true;
    }
    void Clear() {
        items.clear();
        values.clear();
    }

  private:
    int _maxItems;
    // Entry -> when it was added, in adding order.
    std::vector<std::pair<T, Clock::time_point>> values;
    std::vector<T> items;
};
