#pragma once
// The in-memory key table of the profile file: at most one text per key. Backed by one slot per key so
// that building and reading the table of a full profile costs no tree or hash operations.
#include <array>
#include <optional>
#include <string>

#include "meta/profile/ProfileKeys.h"

class ProfileKeyTable {
  public:
    // Replaces an earlier text under the same key.
    void Set(ProfileKey key, std::string text) {
        auto& slot = texts_[IndexOf(key)];
        if (!slot) ++count_;
        slot = std::move(text);
    }
    const std::string* Find(ProfileKey key) const {
        const auto& slot = texts_[IndexOf(key)];
        return slot ? &*slot : nullptr;
    }
    bool Contains(ProfileKey key) const { return texts_[IndexOf(key)].has_value(); }
    std::size_t Count() const { return count_; }

    // Calls f(key, text) for every entry, in key declaration order.
    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < kProfileKeyCount; ++i)
            if (texts_[i]) f(static_cast<ProfileKey>(i), *texts_[i]);
    }

  private:
    std::array<std::optional<std::string>, kProfileKeyCount> texts_;
    std::size_t count_ = 0;
};
