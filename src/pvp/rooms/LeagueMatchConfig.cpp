/*
 * Turns one JSON stage row into a typed configuration and answers price and tier lookups on it.
 * Read fills a new object key by key and returns null with a reason at the first structural error,
 * so a caller never gets a half-read row. Values go through TextOf and then a strict integer
 * parse, which makes 5 and "5" equal. Sections that were absent stay empty optionals, and the
 * lookups treat them as having no price or no tier.
 */
#include "pvp/rooms/LeagueMatchConfig.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "meta/catalogue/GameItemManager.h"

std::string LeagueMatchConfig::TextOf(const Json& value) {
    // Strings are taken without their quotes; dump() would keep them and the parse would then give
    // 0.
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// The caller can't tell a bad text from a real 0. "-5" gives -5, but "+5" and " 5" give 0, because
// from_chars takes no plus sign or leading space.
int64_t LeagueMatchConfig::ParseLong(std::string_view text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    return ec == std::errc() && ptr == end && !text.empty() ? v : 0;
}

int32_t LeagueMatchConfig::ParseInt(std::string_view text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    return ec == std::errc() && ptr == end && !text.empty() ? v : 0;
}

namespace {

// The key's value, or null when absent; false (with the error) when present with null.
bool Present(const MyJsonData::Json& row, const char* key, const MyJsonData::Json*& out, std::string& error) {
    // Reset first, because Read reuses one pointer for many keys; a leftover would pass as the
    // value of an absent key.
    out = nullptr;
    const auto it = row.find(key);
    if (it == row.end()) return true;
    if (it->is_null()) {
        error = std::string("the stage row's \"") + key + "\" is null";
        return false;
    }
    out = &*it;
    return true;
}

}  // namespace

std::unique_ptr<LeagueMatchConfig> LeagueMatchConfig::Read(const Json& row, std::string& error) {
    if (!row.is_object()) {
        error = "a stage row is not an object";
        return nullptr;
    }
    auto c = std::make_unique<LeagueMatchConfig>();
    const Json* v = nullptr;
    const std::pair<const char*, int64_t*> longs[] = {{"beginTime", &c->beginTime}, {"endTime", &c->endTime}};
    for (const auto& [key, field] : longs) {
        if (!Present(row, key, v, error)) return nullptr;
        if (v) *field = ParseLong(TextOf(*v));
    }
    const std::pair<const char*, int32_t*> ints[] = {{"freeTime", &c->freeTime},
                                                     {"conditionType", &c->conditionType},
                                                     {"condition", &c->condition},
                                                     {"circleNum", &c->maxMany}};
    // A field is written only when its key is present: without "circleNum" `maxMany` stays 5,
    // while "circleNum": "abc" makes it 0.
    for (const auto& [key, field] : ints) {
        if (!Present(row, key, v, error)) return nullptr;
        if (v) *field = ParseInt(TextOf(*v));
    }
    if (!Present(row, "rankIntegral", v, error)) return nullptr;
    if (v) {
        if (!v->is_object()) {
            error = "the stage row's \"rankIntegral\" is not an object";
            return nullptr;
        }
        // emplace() zeroes the three places, so a place missing from the object is worth 0 points.
        c->rankIntegral.emplace();
        for (int i = 0; i < 3; ++i) {
            const auto it = v->find(std::to_string(i + 1));
            if (it == v->end()) continue;
            if (it->is_null()) {
                error = "a place of \"rankIntegral\" is null";
                return nullptr;
            }
            (*c->rankIntegral)[static_cast<std::size_t>(i)] = ParseInt(TextOf(*it));
        }
    }
    if (!Present(row, "matchAward", v, error)) return nullptr;
    if (v) {
        // Set before the array test: a "matchAward" of another type counts as present with no
        // tiers.
        c->matchAward.emplace();
        if (v->is_array())
            for (const Json& e : *v) {
                if (!e.is_object()) continue;
                MatchAward tier;
                const Json* range = nullptr;
                if (!Present(e, "range", range, error)) return nullptr;
                if (range) {
                    const std::string text = TextOf(*range);
                    const std::size_t dash = text.find('-');
                    if (dash == std::string::npos) {
                        error = "a prize tier's \"range\" has no '-'";
                        return nullptr;
                    }
                    tier.range = ParseInt(std::string_view(text).substr(0, dash));
                    const std::string_view rest = std::string_view(text).substr(dash + 1);
                    // Reading stops at a second dash: "4-10" gives 4 to 10, "1-3-5" gives 1 to 3,
                    // and "100-" gives 100 with an upper end of 0.
                    tier.rangeUp = ParseInt(rest.substr(0, rest.find('-')));
                }
                const Json* awards = nullptr;
                if (!Present(e, "awards", awards, error)) return nullptr;
                if (awards && awards->is_array())
                    for (const Json& record : *awards) {
                        if (!record.is_object()) {
                            error = "a prize tier's award is not an object";
                            return nullptr;
                        }
                        // A rejected award is dropped here, unlike a rejected price below, which
                        // keeps its number with a null item.
                        if (auto item = GameItemManager::Instance().CreateGeneralItem(nlohmann::json(record)))
                            tier.awards.push_back(std::move(item));
                    }
                c->matchAward->push_back(std::move(tier));
            }
    }
    if (!Present(row, "cost", v, error)) return nullptr;
    if (v) {
        c->costItem.emplace();
        if (v->is_object())
            for (const auto& [key, price] : v->items()) {
                const int32_t n = ParseInt(key);
                if (!price.is_object()) continue;
                const auto item = price.find("item");
                if (item == price.end() || item->is_null()) {
                    error = "an entry price has no \"item\"";
                    return nullptr;
                }
                const auto type = price.find("type");
                const auto num = price.find("num");
                const int32_t amount = num == price.end() ? 0 : ParseInt(TextOf(*num));
                // Different keys can parse to one number, such as "1" and "01"; the row fails
                // rather than letting one price replace the other.
                if (c->costItem->count(n)) {
                    error = "two entry prices of one number";
                    return nullptr;
                }
                (*c->costItem)[n] = GameItemManager::Instance().CreateGeneralItem(
                    type == price.end() ? std::string() : TextOf(*type), TextOf(*item), amount);
            }
    }
    return c;
}

const AGeneralItem* LeagueMatchConfig::PriceOfPaidEntry(int32_t paid) const {
    if (!costItem || paid < 1) return nullptr;
    // upper_bound finds the first number above `paid`, and the loop steps down from there past
    // null items. With prices at 1, 3 and 5, entry 4 pays the price of 3, or that of 1 if the item
    // at 3 was rejected.
    for (auto it = costItem->upper_bound(paid); it != costItem->begin();) {
        --it;
        if (it->second) return it->second.get();
    }
    return nullptr;
}

const LeagueMatchConfig::MatchAward* LeagueMatchConfig::TierOfRank(int32_t rank) const {
    // The loop runs on after a match, so with bands 1-10 and 5-20 rank 7 gets the second. The
    // pointer lives as long as this row.
    const MatchAward* found = nullptr;
    if (matchAward)
        for (const MatchAward& t : *matchAward)
            if (t.Holds(rank)) found = &t;
    return found;
}
