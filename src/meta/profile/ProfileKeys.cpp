/*
 * Derives the key names from the list in ProfileKeys.h and looks them up both ways, by array index
 * from key to text and through a hash map from text to key.
 */
#include "meta/profile/ProfileKeys.h"

#include <string_view>
#include <unordered_map>

namespace {

constexpr const char* kNames[kProfileKeyCount] = {
#define VELMOR_PROFILE_KEY_NAME(name, code) #name,
    VELMOR_PROFILE_KEYS(VELMOR_PROFILE_KEY_NAME)
#undef VELMOR_PROFILE_KEY_NAME
};

// Indexed once so that the load's per-entry lookup is one hash, not a scan of the names (nor the
// ten comparisons of a binary search).
const std::unordered_map<std::string_view, ProfileKey>& ByName() {
    // Built on the first call, and by one thread even if several arrive together; its string_view
    // keys point into the literals of kNames, which live as long as the program.
    static const auto byName = [] {
        std::unordered_map<std::string_view, ProfileKey> m;
        m.reserve(kProfileKeyCount);
        for (std::size_t i = 0; i < kProfileKeyCount; ++i) m.emplace(kNames[i], static_cast<ProfileKey>(i));
        return m;
    }();
    return byName;
}

}  // namespace

const char* ToString(ProfileKey key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kProfileKeyCount ? kNames[index] : nullptr;
}

std::optional<ProfileKey> ParseProfileKey(std::string_view name) {
    const auto& byName = ByName();
    const auto it = byName.find(name);
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

const char* ToString(ProfileValueCode code) {
    // Matched by position to ProfileValueCode, so a code inserted there needs its text at the same
    // place here.
    static constexpr const char* kCodes[] = {"i", "I",  "I*", "b", "B",  "B*", "Y", "t", "t", "d", "M", "M*",
                                             "l", "F*", "e",  "E", "E*", "c",  "n", "k", "j", "s", "-"};
    const auto index = static_cast<std::size_t>(code);
    return index < std::size(kCodes) ? kCodes[index] : "?";
}
