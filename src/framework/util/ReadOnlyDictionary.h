#pragma once
// A read-only view of a map the caller owns: later changes to the map show through. The mutating
// operations exist for callers written against a full dictionary and fail without touching the map.
#include <stdexcept>
#include <utility>
#include <vector>

template <class Map>
class ReadOnlyDictionary {
  public:
    using key_type = typename Map::key_type;
    using mapped_type = typename Map::mapped_type;
    using value_type = typename Map::value_type;

    explicit ReadOnlyDictionary(const Map& dictionary) : _dictionary(dictionary) {}

    bool ContainsKey(const key_type& key) const { return _dictionary.find(key) != _dictionary.end(); }
    bool TryGetValue(const key_type& key, mapped_type& value) const {
        const auto it = _dictionary.find(key);
        if (it == _dictionary.end()) return false;
        value = it->second;
        return true;
    }
    // std::out_of_range for a missing key.
    const mapped_type& operator[](const key_type& key) const { return _dictionary.at(key); }
    std::vector<key_type> Keys() const {
        std::vector<key_type> out;
        for (const auto& e : _dictionary) out.push_back(e.first);
        return out;
    }
    std::vector<mapped_type> Values() const {
        std::vector<mapped_type> out;
        for (const auto& e : _dictionary) out.push_back(e.second);
        return out;
    }
    bool Contains(const std::pair<key_type, mapped_type>& item) const {
        const auto it = _dictionary.find(item.first);
        return it != _dictionary.end() && it->second == item.second;
    }
    // Writes the entries from arrayIndex on; std::out_of_range when they do not fit.
    void CopyTo(std::vector<std::pair<key_type, mapped_type>>& array, size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < _dictionary.size())
            throw std::out_of_range("CopyTo: the array is too small");
        for (const auto& e : _dictionary) array[arrayIndex++] = {e.first, e.second};
    }
    int Count() const { return static_cast<int>(_dictionary.size()); }
    bool IsReadOnly() const { return true; }
    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }

    [[noreturn]] void Add(const key_type&, const mapped_type&) { ReadOnly(); }
    [[noreturn]] void Add(const std::pair<key_type, mapped_type>&) { ReadOnly(); }
    [[noreturn]] bool Remove(const key_type&) { ReadOnly(); }
    [[noreturn]] bool Remove(const std::pair<key_type, mapped_type>&) { ReadOnly(); }
    [[noreturn]] void Set(const key_type&, const mapped_type&) { ReadOnly(); }
    [[noreturn]] void Clear() { ReadOnly(); }

  private:
    [[noreturn]] static void ReadOnly() { throw std::logic_error("This dictionary is read-only"); }

    const Map& _dictionary;
};
