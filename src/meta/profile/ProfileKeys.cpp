#include "meta/profile/ProfileKeys.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr const char* kNames[kProfileKeyCount] = {
#define VELMOR_PROFILE_KEY_NAME(name, code) #name,
    VELMOR_PROFILE_KEYS(VELMOR_PROFILE_KEY_NAME)
#undef VELMOR_PROFILE_KEY_NAME
};

// Sorted once so that the load's per-entry lookup is a binary search, not a scan of 431 names.
struct SortedNames {
    std::array<std::pair<std::string_view, ProfileKey>, kProfileKeyCount> entries;
    SortedNames() {
        for (std::size_t i = 0; i < kProfileKeyCount; ++i)
            entries[i] = {kNames[i], static_cast<ProfileKey>(i)};
        std::sort(entries.begin(), entries.end());
    }
};

const SortedNames& Sorted() {
    static const SortedNames sorted;
    return sorted;
}

}  // namespace

const char* ToString(ProfileKey key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kProfileKeyCount ? kNames[index] : nullptr;
}

std::optional<ProfileKey> ParseProfileKey(std::string_view name) {
    const auto& entries = Sorted().entries;
    auto it = std::lower_bound(entries.begin(), entries.end(), name,
                               [](const auto& entry, std::string_view n) { return entry.first < n; });
    if (it == entries.end() || it->first != name) return std::nullopt;
    return it->second;
}

const char* ToString(ProfileValueCode code) {
    static constexpr const char* kCodes[] = {"i", "I",  "I*", "b", "B",  "B*", "Y", "t", "d", "M", "M*",
                                             "l", "F*", "e",  "E", "E*", "c",  "n", "k", "j", "s", "-"};
    const auto index = static_cast<std::size_t>(code);
    return index < std::size(kCodes) ? kCodes[index] : "?";
}
