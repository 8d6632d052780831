#pragma once
// The text forms of profile values: typed reads and writes on the key table, the line forms of lists,
// sets and two-column tables, the comma forms of arrays and name-keyed tables, and the unsettled-duel
// parts. Stateless; none of it touches a file.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "framework/text/DateTime.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/ProfileKeyTable.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"

class ProfileCodecs {
  public:
    // ---- element parsers -----------------------------------------------------------------------------
    // "True"/"False" in any letter case, blanks around allowed.
    static std::optional<bool> ParseBool(std::string_view text);
    // Decimal integer. Strict: digits with an optional leading "-" only. Lenient: blanks around and a
    // leading "+" or "-" allowed.
    static std::optional<std::int32_t> ParseIntStrict(std::string_view text);
    static std::optional<std::int32_t> ParseIntLenient(std::string_view text);
    static std::optional<std::int64_t> ParseLongStrict(std::string_view text);
    static std::optional<std::int64_t> ParseLongLenient(std::string_view text);
    static std::optional<std::uint8_t> ParseByte(std::string_view text);

    // ---- typed key-table access --------------------------------------------------------------------
    static void SaveString(ProfileKeyTable& t, ProfileKey k, std::string v) { t.Set(k, std::move(v)); }
    static void SaveBool(ProfileKeyTable& t, ProfileKey k, bool v) { t.Set(k, v ? "True" : "False"); }
    static void SaveInt(ProfileKeyTable& t, ProfileKey k, std::int32_t v) { t.Set(k, std::to_string(v)); }
    static void SaveByte(ProfileKeyTable& t, ProfileKey k, std::uint8_t v) { t.Set(k, std::to_string(v)); }
    static void SaveLong(ProfileKeyTable& t, ProfileKey k, std::int64_t v) { t.Set(k, std::to_string(v)); }
    static void SaveDateTime(ProfileKeyTable& t, ProfileKey k, Tovrik::DateTime v);
    static void SaveIntArray(ProfileKeyTable& t, ProfileKey k, const std::vector<int>& v) {
        t.Set(k, JoinInts(v));
    }
    static void SaveBoolArray(ProfileKeyTable& t, ProfileKey k, const std::vector<bool>& v) {
        t.Set(k, JoinBools(v));
    }
    template <typename E>
    static void SaveEnum(ProfileKeyTable& t, ProfileKey k, E v) {
        const auto name = NameOf(v);
        t.Set(k, name.empty() ? std::to_string(static_cast<long long>(v)) : std::string(name));
    }

    static std::string LoadString(const ProfileKeyTable& t, ProfileKey k, const std::string& def);
    static bool LoadBool(const ProfileKeyTable& t, ProfileKey k, bool def);
    static std::int32_t LoadInt(const ProfileKeyTable& t, ProfileKey k, std::int32_t def);
    static std::uint8_t LoadByte(const ProfileKeyTable& t, ProfileKey k, std::uint8_t def);
    static std::int64_t LoadLong(const ProfileKeyTable& t, ProfileKey k, std::int64_t def);
    static Tovrik::DateTime LoadDateTime(const ProfileKeyTable& t, ProfileKey k, Tovrik::DateTime def);
    // Nothing when an element does not parse (the caller decides what that means).
    static std::optional<std::vector<int>> LoadIntArray(const ProfileKeyTable& t, ProfileKey k,
                                                        const std::vector<int>& def);
    static std::optional<std::vector<bool>> LoadBoolArray(const ProfileKeyTable& t, ProfileKey k,
                                                          const std::vector<bool>& def);
    template <typename E>
    static E LoadEnum(const ProfileKeyTable& t, ProfileKey k, E def) {
        const auto* text = t.Find(k);
        if (!text) return def;
        return EnumFromName<E>(*text).value_or(def);
    }

    // Fills a value container from the table: the parsed text when present, the default when absent;
    // a text the parser rejects is logged at error level and the container keeps its value.
    template <typename Container, typename T, typename Parse>
    static void TryRead(const ProfileKeyTable& t, Container& container, ProfileKey k, Parse&& parse,
                        const T& v) {
        const auto* text = t.Find(k);
        if (!text) {
            container.SetWithoutDirty(v);
            return;
        }
        auto parsed = parse(std::string_view(*text));
        if (!parsed) {
            eng::Log::error(std::string("Value of ") + ToString(k) + " could not be parsed: \"" + *text +
                            "\"");
            return;
        }
        container.SetWithoutDirty(*parsed);
    }

    // Decimal text of an integer, as std::to_string writes it, added to `out` without a temporary.
    template <typename T>
    static void AppendNumber(std::string& out, T v) {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        out.append(buf, end);
    }

    // Every text form below has an Append form that adds the same text to the end of `out` (a buffer
    // kept from one save to the next allocates nothing then) and a form returning a fresh text.

    // ---- line forms ----------------------------------------------------------------------------------
    static void AppendList(std::string& out, const std::vector<int>& list);
    static void AppendSet(std::string& out, const std::set<int>& set);
    static void AppendDict(std::string& out, const std::map<int, bool>& table);
    static std::string ListToString(const std::vector<int>& list);
    static std::vector<int> StringToList(std::string_view text);
    static std::string SetToString(const std::set<int>& set);
    static std::set<int> StringToSet(std::string_view text);
    static std::string DictToString(const std::map<int, bool>& table);
    // Stops at the first pair with a missing or empty line; any line a parser rejects gives an empty table.
    static std::map<int, bool> StringToDict(std::string_view text);
    // Splits on "\n", "\r" or "\r\n".
    static std::vector<std::string_view> SplitLines(std::string_view text);

    // ---- comma forms ---------------------------------------------------------------------------------
    static void AppendInts(std::string& out, const std::vector<int>& v);
    static void AppendBools(std::string& out, const std::vector<bool>& v);
    static std::string JoinInts(const std::vector<int>& v);
    static std::string JoinBools(const std::vector<bool>& v);
    static std::vector<std::string_view> Split(std::string_view text, char sep);

    // ---- unsettled duel parts ------------------------------------------------------------------------
    static std::string JointPvp(const std::string& s, bool isFree) {
        return s + "@" + (isFree ? "True" : "False");
    }
    static std::vector<std::string> SplitPvp(std::string_view s);

    // ---- reward lists ------------------------------------------------------------------------------------
    // The reward manager's pair, which the save and the load call themselves.
    static std::string GetStringFromRewards(const std::vector<CelebrationReward>& rewards) {
        return RewardManager::GetStringFromRewards(rewards);
    }
    static std::vector<CelebrationReward> GetRewardsFromString(std::string_view text) {
        return RewardManager::GetRewardsFromString(text);
    }
};
