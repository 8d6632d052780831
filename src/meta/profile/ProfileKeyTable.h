#pragma once
// The in-memory key table of the profile file: at most one text per key. Backed by one slot per key so
// that building and reading the table of a full profile costs no tree or hash operations. A table kept
// from one save to the next keeps each key's room, so texts written in place (Begin) allocate nothing
// once they have been as long before.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "meta/profile/ProfileKeys.h"

class ProfileKeyTable {
  public:
    // Replaces an earlier text under the same key.
    void Set(ProfileKey key, std::string text) { Begin(key) = std::move(text); }
    // The key's entry, present and emptied, for its text to be written in place (its room is kept).
    std::string& Begin(ProfileKey key) {
        const auto i = IndexOf(key);
        if (!present_[i]) {
            present_[i] = true;
            ++count_;
        }
        texts_[i].clear();
        return texts_[i];
    }
    // No entry left; the rooms stay for the next build.
    void Clear() {
        present_.fill(false);
        count_ = 0;
    }
    const std::string* Find(ProfileKey key) const {
        const auto i = IndexOf(key);
        return present_[i] ? &texts_[i] : nullptr;
    }
    // The same, for a reader that takes the text out (the entry stays, its text moved away).
    std::string* Find(ProfileKey key) {
        const auto i = IndexOf(key);
        return present_[i] ? &texts_[i] : nullptr;
    }
    bool Contains(ProfileKey key) const { return present_[IndexOf(key)]; }
    std::size_t Count() const { return count_; }

    // The entries as (key, text) pairs in key declaration order, for the dictionary encodings.
    class const_iterator {
      public:
        const_iterator(const ProfileKeyTable& table, std::size_t i) : table_(&table), i_(i) { skip(); }
        std::pair<ProfileKey, const std::string&> operator*() const {
            return {static_cast<ProfileKey>(i_), table_->texts_[i_]};
        }
        const_iterator& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

      private:
        void skip() {
            while (i_ < kProfileKeyCount && !table_->present_[i_]) ++i_;
        }
        const ProfileKeyTable* table_;
        std::size_t i_;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, kProfileKeyCount}; }
    std::size_t size() const { return count_; }

    // Calls f(key, text) for every entry, in key declaration order.
    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < kProfileKeyCount; ++i)
            if (present_[i]) f(static_cast<ProfileKey>(i), texts_[i]);
    }

  private:
    std::array<std::string, kProfileKeyCount> texts_;
    std::array<bool, kProfileKeyCount> present_{};
    std::size_t count_ = 0;
};
