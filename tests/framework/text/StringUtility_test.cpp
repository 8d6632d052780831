/*
 * Checks the text formats built on strings: bracketed properties, sets in parentheses, hex bytes,
 * pattern matching and enum names. Where a format has a writer and a reader, the test feeds the
 * output of one to the other, so a change to either side must keep them in step. Failures are
 * reported in different ways: the property parser returns what it has read so far, hex parsing
 * throws, enum validation logs, and enum parsing returns false with a zero value.
 */
#include "framework/text/StringUtility.h"

#include <gtest/gtest.h>

#include <tuple>

#include "framework/text/HStringUtil.h"
#include "testkit/LogCapture.h"

using Tovrik::Common::StringUtility;
using Props = StringUtility::Properties;

TEST(StringUtility, ParsePropertiesReadsBracketedEntries) {
    struct Case {
        const char* text;
        Props expected;
    };
    // A repeated key takes the later value but keeps its first position: "[b] 2 [a] 1 [b] 3" gives
    // b = 3, then a = 1. Text before the first bracket is dropped, while an empty key or an empty
    // value is accepted.
    const Case cases[] = {
        {"[a] 1 [b]  two words  ", {{"a", "1"}, {"b", "two words"}}},
        {"no brackets here", {}},
        {"[a] 1 \\[b] 2", {{"a", "1 \\[b] 2"}}},  // an escaped bracket ends the search
        {"[a] 1 [b", {{"a", "1"}}},               // unmatched bracket: what was read so far
        {"[a] 1\n[a] 2", {{"a", "2"}}},
        {"[b] 2 [a] 1 [b] 3", {{"b", "3"}, {"a", "1"}}},  // the text's order, not sorted order
        {"[ k ]\n\n[]v", {{"k", ""}, {"", "v"}}},
        {"[a]", {{"a", ""}}},
        {"", {}},
        // Unicode blanks around keys and values go too (ideographic, no-break and line-separator
        // spaces); inside a value they stay.
        {"[\u3000k\u00a0] \u3000值\u3000值\u2028", {{"k", "值\u3000值"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtility::ParseProperties(c.text), c.expected) << c.text;
}

TEST(StringUtility, FormatPropertiesWritesEntriesThatReadBack) {
    // Entries with an empty key or an empty value are left out when writing, so four entries
    // become two and reading back gives those two. The parser would accept such entries, so the
    // round trip is not complete for them.
    const Props props{{"a", "1"}, {"b", "x"}, {"empty", ""}, {"", "nokey"}};
    const std::string text = StringUtility::FormatProperties(props);
    EXPECT_EQ(text, "[a]\n1\n\n[b]\nx\n\n");
    EXPECT_EQ(StringUtility::ParseProperties(text), (Props{{"a", "1"}, {"b", "x"}}));
    // Capture starts just before the call that should log. A bracket inside a key would be read
    // back as the start or end of another key, hence the error.
    testkit::LogCapture log;
    StringUtility::FormatProperties({{"k[", "v"}});
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Property data should not contain '[' and ']' characters"));
}

TEST(StringUtility, ParseSets) {
    using Sets = std::vector<std::vector<std::string>>;
    // Sets are split at ");(" and items at ';'. An empty item between two separators is kept, but
    // an empty text gives no sets rather than one empty set.
    EXPECT_EQ(StringUtility::ParseSets("(a;b);(c)"), (Sets{{"a", "b"}, {"c"}}));
    EXPECT_EQ(StringUtility::ParseSets("(a)"), (Sets{{"a"}}));
    EXPECT_EQ(StringUtility::ParseSets(""), Sets{});
    EXPECT_EQ(StringUtility::ParseSets("(a;;b)"), (Sets{{"a", "", "b"}}));
}

TEST(StringUtility, HexTextRoundTripsAndRejectsBadDigits) {
    const std::vector<uint8_t> bytes{0x00, 0xAB, 0xFF};
    // The flag selects lower-case digits for writing. Reading takes either case, needs an even
    // number of digits, and throws on anything else.
    EXPECT_EQ(StringUtility::ToHexString(bytes, false), "00ABFF");
    EXPECT_EQ(StringUtility::ToHexString(bytes, true), "00abff");
    EXPECT_EQ(StringUtility::FromHexString("00ABFF"), bytes);
    EXPECT_EQ(StringUtility::FromHexString("00abff"), bytes);
    EXPECT_THROW(StringUtility::FromHexString("ABC"), std::invalid_argument);
    EXPECT_THROW(StringUtility::FromHexString("0G"), std::invalid_argument);
    EXPECT_THROW(StringUtility::ParseHexDigit('g'), std::invalid_argument);
}

TEST(StringUtility, MatchTypes) {
    using M = StringUtility::MatchType;
    struct Case {
        const char* str;
        const char* pattern;
        M type;
        bool ignoreCase;
        bool result;
    };
    // A pattern longer than the text must simply fail, for the start as well as the end. The
    // accented, Cyrillic and Greek rows take several bytes per letter in UTF-8, so comparing byte
    // by byte with an ASCII lower-casing would fail them.
    const Case cases[] = {
        {"Player", "player", M::Is, true, true},
        {"Player", "player", M::Is, false, false},
        {"LeftHand", "hand", M::EndsWith, true, true},
        {"LeftHand", "Left", M::BeginsWith, false, true},
        {"LeftHand", "ftHa", M::Contains, false, true},
        {"LeftHand", "FTHA", M::Contains, true, true},
        {"ab", "abc", M::BeginsWith, false, false},
        {"ab", "abc", M::EndsWith, true, false},
        // Case is ignored beyond ASCII too.
        {"Ärmel", "ärmel", M::Is, true, true},
        {"Ärmel", "ärmel", M::Is, false, false},
        {"ХВОСТ", "вост", M::EndsWith, true, true},
        {"Élan", "éL", M::BeginsWith, true, true},
        {"ΚΑΠΑ", "απ", M::Contains, true, true},
        {"Ärmel", "ÄR", M::Contains, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtility::Match(c.str, c.pattern, c.type, c.ignoreCase), c.result)
            << c.str << " " << c.pattern;
    }
}

namespace {
enum class Lane : int32_t { Right = 2, Left = 0, Middle = 1 };
}
template <>
struct NORVAK::Common::Utilities::EnumTraits<Lane> {
    // Listed out of numeric order on purpose of the check below: the logged names must come sorted
    // by value (0, 1, 2), not in the order of this array.
    static constexpr std::array<std::pair<Lane, std::string_view>, 3> entries{
        {{Lane::Right, "Right"}, {Lane::Left, "Left"}, {Lane::Middle, "Middle"}}};
};

TEST(StringUtility, ValidateEnumValueStringLogsTheNamesOnlyForUnknownTexts) {
    struct Case {
        std::string_view text;
        bool mayBeEmpty;
        bool logs;
    };
    // Names match without regard to case here, unlike EnumParse. Empty text passes only when
    // allowed, and that permission does not excuse an unknown name such as "Up". The number "1" is
    // refused although Middle has that value.
    const Case cases[] = {{"Left", false, false}, {"mIDDLE", false, false}, {"", true, false},
                          {"", false, true},      {"Up", true, true},       {"1", false, true}};
    for (const auto& c : cases) {
        // A fresh capture for each row, so the line count below covers this call alone.
        testkit::LogCapture log;
        Tovrik::Common::StringUtility::ValidateEnumValueString<Lane>(c.text, c.mayBeEmpty, "lane");
        EXPECT_EQ(log.has(eng::LogLevel::Error, "lane must be one of: Left, Middle, Right"), c.logs)
            << c.text;
        EXPECT_EQ(log.lines().size(), c.logs ? 1u : 0u) << c.text;
    }
}

TEST(HStringUtil, EnumParseIsCaseSensitiveAndGivesZeroOnFailure) {
    const std::tuple<std::string_view, bool, Lane> cases[] = {{"Right", true, Lane::Right},
                                                              {"right", false, Lane::Left},
                                                              {"2", false, Lane::Left},
                                                              {"", false, Lane::Left}};
    for (const auto& [text, ok, expected] : cases) {
        // Starts as Middle, which is neither zero nor an expected result, so an output left
        // untouched would show up. On failure the value becomes Left, the enumerator with value 0.
        Lane v = Lane::Middle;
        EXPECT_EQ(HStringUtil::EnumParse(text, v), ok) << text;
        EXPECT_EQ(v, expected) << text;
    }
}
