#pragma once
// Building and applying the profile payload: the key table of every saved value, and the two power-up
// tables. Used by PlayerInfo::Save and PlayerInfo::Load; stateless apart from the buffers a caller keeps.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "meta/profile/ProfileKeyTable.h"

class PlayerInfo;

class PlayerInfoFile {
  public:
    // A text kept with the value it was made from, made again only when the value differs from that one
    // (compared as a whole, so no setter has to say that it changed). For tables whose text form is
    // costly to make: a JSON dump of a table builds a tree first.
    template <typename T>
    class KeptText {
      public:
        template <typename Make>
        const std::string& Of(const T& value, Make&& make) {
            if (!known_ || !(source_ == value)) {
                text_ = make(value);  // may throw: then nothing is kept and the next call tries again
                source_ = value;
                known_ = true;
            }
            return text_;
        }

      private:
        T source_{};
        std::string text_;
        bool known_ = false;
    };

    // What one save builds, kept for the next: the key table's texts and the payload keep their room,
    // and the JSON tables their texts while they do not change. Owned by the profile that saves.
    struct SaveBuffers {
        ProfileKeyTable table;
        std::string payload;
        KeptText<std::map<int, int>> packageTryTimes;
        KeptText<std::map<int, std::string>> packageTryDate;
        KeptText<std::map<std::string, std::string>> missionSaveData;
    };

    // Every saved value of the profile as the text of its key (conditional keys only when they hold).
    static ProfileKeyTable BuildKeyTable(PlayerInfo& info);
    // The same into a kept table (emptied first), its texts written in place.
    static void FillKeyTable(PlayerInfo& info, SaveBuffers& buffers);
    // The whole payload: version, key table, power-up stock table, power-up tier table.
    static std::string BuildPayload(PlayerInfo& info);
    // The same into buffers.payload, built through the kept buffers; the bytes are those BuildPayload
    // gives for the same profile.
    static void BuildPayload(PlayerInfo& info, SaveBuffers& buffers);
    // Applies a payload. A value that does not parse falls back to its key's default (logged) and the
    // rest is applied; returns false, having applied nothing, when the key table itself cannot be read.
    static bool ApplyPayload(PlayerInfo& info, std::string_view payload);
    // Applies every key of a table by the rules of its value code.
    static void ApplyKeyTable(PlayerInfo& info, const ProfileKeyTable& table);
    // The same, the texts of text keys moved into the profile rather than copied (a profile's caches
    // are most of its bytes); the table is left with those texts taken.
    static void ApplyKeyTable(PlayerInfo& info, ProfileKeyTable&& table);

  private:
    static void ApplyTable(PlayerInfo& info, const ProfileKeyTable& table, ProfileKeyTable* taken);
};
