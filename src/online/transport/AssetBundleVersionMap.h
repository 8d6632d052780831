#pragma once
// A map from bundle name to version that keeps insertion order: the version-map text lists entries
// in the order they were added, and the download queue starts with its oldest entry.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AssetBundleVersionMap {
  public:
    using Entry = std::pair<std::string, int>;

    bool Contains(std::string_view name) const { return find(name) != entries_.end(); }
    // The version, or fallback when the name is absent.
    int Get(std::string_view name, int fallback = -1) const {
        auto it = find(name);
        return it == entries_.end() ? fallback : it->second;
    }
    bool TryGet(std::string_view name, int& version) const {
        auto it = find(name);
        if (it == entries_.end()) return false;
        version = it->second;
        return true;
    }
    // Overwrites in place, or appends.
    void Set(std::string_view name, int version) {
        auto it = find(name);
        if (it != entries_.end())
            it->second = version;
        else
            entries_.emplace_back(std::string(name), version);
    }
    bool Remove(std::string_view name) {
        auto it = find(name);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const Entry& front() const { return entries_.front(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    friend bool operator==(const AssetBundleVersionMap&, const AssetBundleVersionMap&) = default;

  private:
    std::vector<Entry>::const_iterator find(std::string_view name) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& e) { return e.first == name; });
    }
    std::vector<Entry>::iterator find(std::string_view name) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& e) { return e.first == name; });
    }
    std::vector<Entry> entries_;
};
