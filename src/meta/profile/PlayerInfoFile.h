#pragma once
// Building and applying the profile payload: the key table of every saved value, and the two power-up
// tables. Used by PlayerInfo::Save and PlayerInfo::Load; stateless.
#include <optional>
#include <string>
#include <string_view>

#include "meta/profile/ProfileKeyTable.h"

class PlayerInfo;

class PlayerInfoFile {
  public:
    // Every saved value of the profile as the text of its key (conditional keys only when they hold).
    static ProfileKeyTable BuildKeyTable(PlayerInfo& info);
    // The whole payload: version, key table, power-up stock table, power-up tier table.
    static std::string BuildPayload(PlayerInfo& info);
    // Applies a payload. A value that does not parse falls back to its key's default (logged) and the
    // rest is applied; returns false, having applied nothing, when the key table itself cannot be read.
    static bool ApplyPayload(PlayerInfo& info, std::string_view payload);
    // Applies every key of a table by the rules of its value code.
    static void ApplyKeyTable(PlayerInfo& info, const ProfileKeyTable& table);
};
