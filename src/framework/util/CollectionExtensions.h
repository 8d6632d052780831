#pragma once
// Helpers over std containers: sorted insertion, random picks and shuffles on the casual random
// generator, distinct appends and conversions between maps and pair lists.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/random/KRandom.h"

namespace Tovrik::Common::Extensions {

class CollectionExtensions {
  public:
    // Keeps an ascending list sorted. Appends when the list is empty or its last element is not above the
    // item (the common case of items arriving in order), puts it first when the first element is not below
    // it, and otherwise inserts at the binary-search position.
    template <class T>
    static void AddSorted(std::vector<T>& list, const T& item) {
        if (list.empty() || !(item < list.back())) {
            list.push_back(item);
            return;
        }
        if (!(list.front() < item)) {
            list.insert(list.begin(), item);
            return;
        }
        list.insert(std::lower_bound(list.begin(), list.end(), item), item);
    }

    // An element at a random index; an empty list is an index error (std::out_of_range).
    template <class List>
    static auto& GetRandomElement(List& list) {
        using Utility::KRandom;
        if (std::size(list) == 0) throw std::out_of_range("GetRandomElement of an empty sequence");
        auto it = std::begin(list);
        std::advance(it, KRandom::Range(0, static_cast<int>(std::size(list))));
        return *it;
    }

    // In place, drawing from the back: k in [0, n), then n shrinks and elements k and n swap.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        using Utility::KRandom;
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = KRandom::Range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // Does nothing unless both indices are inside the list.
    template <class T>
    static void SwitchPlaces(std::vector<T>& list, int i, int j) {
        const auto n = static_cast<int>(list.size());
        if (i < 0 || j < 0 || i >= n || j >= n) return;
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }

    // Each element's Clone(), in order.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& listToClone) {
        std::vector<T> out;
        out.reserve(listToClone.size());
        for (const auto& e : listToClone) out.push_back(e.Clone());
        return out;
    }

    // A repeated key is an error (std::invalid_argument), as it would hide one of the entries.
    template <class K, class V>
    static std::unordered_map<K, V> ToDictionary(const std::vector<std::pair<K, V>>& keyvalueList) {
        std::unordered_map<K, V> out;
        out.reserve(keyvalueList.size());
        for (const auto& [k, v] : keyvalueList)
            if (!out.emplace(k, v).second) throw std::invalid_argument("ToDictionary: repeated key");
        return out;
    }

    template <class Map>
    static auto ToKeyValueList(const Map& dictionary) {
        std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> out;
        out.reserve(dictionary.size());
        for (const auto& [k, v] : dictionary) out.emplace_back(k, v);
        return out;
    }

    template <class List>
    static bool ValidIndex(const List& l, int index) {
        return index >= 0 && static_cast<size_t>(index) < std::size(l);
    }

    template <class T, class Eq = std::equal_to<T>>
    static bool AddDistinct(std::vector<T>& list, const T& value, Eq comparer = {}) {
        for (const auto& e : list)
            if (comparer(e, value)) return false;
        list.push_back(value);
        return true;
    }

    template <class Seq, class T, class Eq = std::equal_to<T>>
    static bool ContainsValue(const Seq& source, const T& value, Eq comparer = {}) {
        for (const auto& e : source)
            if (comparer(e, value)) return true;
        return false;
    }

    // Adds every value it can; true only when none was already there.
    template <class T, class Seq, class Eq = std::equal_to<T>>
    static bool AddRangeDistinct(std::vector<T>& list, const Seq& values, Eq comparer = {}) {
        bool all = true;
        for (const auto& v : values)
            all = CollectionExtensions::AddDistinct(list, static_cast<const T&>(v), comparer) && all;
        return all;
    }
};

}  // namespace Tovrik::Common::Extensions
