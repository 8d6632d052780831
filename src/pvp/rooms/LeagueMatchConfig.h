#pragma once
// One stage of the league as the server configures it: the stage's window (Unix seconds, 64-bit), the
// free and paid entries, the qualification threshold into the stage, the rounds, the points per place
// and the prize tiers. Read once from a row of the configuration reply and then only read.
//
// Ownership: the league manager owns the rows; each row owns its prize and price items.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "meta/catalogue/GeneralItems.h"

class LeagueMatchConfig {
  public:
    using Json = MyJsonData::Json;

    // One prize tier: for the preliminary a point threshold (`range`), for the later stages a rank band
    // (`range` to `rangeUp`, both included).
    struct MatchAward {
        int32_t range = 0;
        int32_t rangeUp = 0;
        std::vector<std::unique_ptr<AGeneralItem>> awards;
        bool Holds(int32_t rank) const { return range <= rank && rank <= rangeUp; }
    };

    int64_t beginTime = 0;
    int64_t endTime = 0;
    int32_t freeTime = 0;
    // Sent by the server and kept; nothing interprets it.
    int32_t conditionType = 0;
    // For stage 1 the preliminary points needed; for stage 2 the worst second-stage rank that reaches the
    // final.
    int32_t condition = 0;
    std::optional<std::vector<MatchAward>> matchAward;
    // The price of a paid entry by its number (1 = the first paid entry); a rejected item is kept as null.
    std::optional<std::map<int32_t, std::unique_ptr<AGeneralItem>>> costItem;
    std::optional<std::array<int32_t, 3>> rankIntegral;
    int32_t maxMany = 5;
    // Seconds between two round starts of the final; never read from the reply.
    int32_t intervalTime = 300;

    // A row from one element of "rankConfig". Every key is optional and each value is read through its
    // text, so numbers may come as numeric text; a text that does not parse stores 0. Fails (none, with
    // the reason in `error`) on a key present with null, a "range" without '-', an "awards" element that
    // is not an object, a "rankIntegral" that is not an object, a price without "item" or two price keys
    // of one number.
    static std::unique_ptr<LeagueMatchConfig> Read(const Json& row, std::string& error);

    // The stage has a round numbered `currentGround`.
    bool HasNext(int32_t currentGround) const { return maxMany >= currentGround; }
    // The price of paid entry `paid` (1-based): the price of the largest number up to it that has one;
    // null when none (the entry is free).
    const AGeneralItem* PriceOfPaidEntry(int32_t paid) const;
    // The last tier whose band holds the rank, or null.
    const MatchAward* TierOfRank(int32_t rank) const;
    int TierCount() const { return matchAward ? static_cast<int>(matchAward->size()) : 0; }

    // A JSON value as the server's text: a text as it stands, anything else as written.
    static std::string TextOf(const Json& value);
    // A whole decimal integer, or 0 (an empty text, other characters, out of range).
    static int64_t ParseLong(std::string_view text);
    static int32_t ParseInt(std::string_view text);
};
