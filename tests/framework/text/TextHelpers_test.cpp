/*
 * Checks stateless helpers for text and numbers: punctuation swapping, format checks, placeholder
 * filling, title case, ordinals, rounding and random values. They take UTF-8, and several rows use
 * letters of more than one byte to make sure that padding and case changes work on characters. The
 * random helpers can't be compared with fixed results, so they are called repeatedly and checked
 * against their ranges.
 */
#include <gtest/gtest.h>

#include "framework/text/HStringUtil.h"
#include "framework/text/NumberExtensions.h"
#include "framework/text/StringExtensions.h"
#include "framework/text/TitleCase.h"

using namespace Tovrik::Common::Extensions;

TEST(HStringUtil, JsonSwitchSwapsPunctuationAndIsItsOwnInverse) {
    // The brackets become three-byte arrows. The expected text is split into pieces because a hex
    // escape takes as many hex digits as follow, so the "1" would otherwise join the escape before
    // it.
    EXPECT_EQ(HStringUtil::JsonHStringSwitch("{a:[1]}"),
              "(a~\xE2\x86\x92"
              "1\xE2\x86\x90)");
    // Swapping twice must restore any of these, including text that already holds the replacement
    // characters. The last one is an arrow cut off after two bytes, which has to pass through
    // unchanged.
    for (const char* text :
         {"{\"k\":[1,2],\"s\":\"^~()\"}", "plain", "\xE2\x86\x92\xE2\x86\x90", "\xE2\x86"}) {
        EXPECT_EQ(HStringUtil::JsonHStringSwitch(HStringUtil::JsonHStringSwitch(text)), text) << text;
    }
    EXPECT_EQ(HStringUtil::JsonHStringSwitch(""), "");
}

TEST(HStringUtil, FormatChecks) {
    EXPECT_TRUE(HStringUtil::CheckIsUrlFormat("http://example.com/path?a=1"));
    EXPECT_TRUE(HStringUtil::CheckIsUrlFormat("https://a.b"));
    EXPECT_FALSE(HStringUtil::CheckIsUrlFormat("   "));
    EXPECT_FALSE(HStringUtil::CheckIsUrlFormat("nodots"));
    // A malformed pattern counts as no match and must not let an exception out.
    EXPECT_FALSE(HStringUtil::CheckIsFormat("([unclosed", "text"));
}

TEST(StringExtensions, WhiteSpacePopulateAndTitleCase) {
    EXPECT_EQ(StringExtensions::FilterWhiteSpaces("  word   word "), "word word");
    EXPECT_EQ(StringExtensions::Populate("{0} of {1}, {{0}}", {"3", "5"}), "3 of 5, {0}");
    // Placeholders with no matching argument, a name instead of a number, or no closing brace stay
    // in the text as written.
    EXPECT_EQ(StringExtensions::Populate("missing {2} and {x} and {", {"a"}), "missing {2} and {x} and {");
    // A positive width pads on the left, a negative one on the right, and text wider than the
    // field is not cut. Width counts characters, not bytes: the Chinese character gets two spaces
    // to fill a width of 3.
    EXPECT_EQ(StringExtensions::Populate("[{0,4}][{1,-3}][{0,1}][{1,3}]", {"12", "值"}),
              "[  12][值  ][12][  值]");
    const struct {
        std::string_view text, title, invariant;
    } titles[] = {
        {"hELLO wORLD", "Hello World", "Hello World"},
        {"NASA rocket-LAUNCH", "Nasa Rocket-Launch", "NASA Rocket-LAUNCH"},
        {"hello.world", "Hello.World", "Hello.World"},
        {"it's 3rd_PLACE", "It's 3Rd_Place", "It's 3Rd_PLACE"},
        // Letters beyond ASCII change case as well; Chinese has none.
        {"éCOLE ÜBER", "École Über", "École ÜBER"},
        {"élan vital", "Élan Vital", "Élan Vital"},
        {"МОСКВА ΑΘΗΝΑ", "Москва Αθηνα", "МОСКВА ΑΘΗΝΑ"},
        {"跑酷 run", "跑酷 Run", "跑酷 Run"},
    };
    for (const auto& t : titles) {
        EXPECT_EQ(StringExtensions::ToTitleCase(t.text), t.title) << t.text;
        EXPECT_EQ(ToTitleCaseInvariant(t.text), t.invariant) << t.text;
    }
    EXPECT_TRUE(StringExtensions::Contains("Hello", "ELL", StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(StringExtensions::Contains("Hello", "ELL", StringComparison::Ordinal));
    EXPECT_TRUE(StringExtensions::Contains("Crème Brûlée", "BRÛL", StringComparison::OrdinalIgnoreCase));
    EXPECT_TRUE(StringExtensions::IsAny("b", {"a", "b"}));
}

TEST(NumberExtensions, OrdinalsAndRounding) {
    // 11 to 13 take "th" despite their last digit, and so does 111, since 111 % 100 = 11. 102 ends
    // in 02 and takes "nd". Zero and negative numbers get no suffix.
    const std::pair<int, const char*> ordinals[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"}, {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {111, "111th"}, {0, "0"},   {-5, "-5"},   {102, "102nd"}};
    for (const auto& [n, text] : ordinals) EXPECT_EQ(NumberExtensions::ToOrdinal(n), text);
    // Halves go to the even neighbour, so 0.5 gives 0 and both 1.5 and 2.5 give 2.
    EXPECT_EQ(NumberExtensions::Round(0.5f), 0.0f);
    EXPECT_EQ(NumberExtensions::Round(1.5f), 2.0f);
    EXPECT_EQ(NumberExtensions::Round(2.5f), 2.0f);
    EXPECT_EQ(NumberExtensions::Round(-2.5f), -2.0f);
    // Rounds to a multiple: 7 / 5 = 1.4 rounds to 1, and 1 × 5 = 5.
    EXPECT_EQ(NumberExtensions::MRound(7.0f, 5.0f), 5.0f);
    EXPECT_FALSE(NumberExtensions::IsBetween(5, 5, 10));
    EXPECT_TRUE(NumberExtensions::IsBetween(6, 5, 10));
    EXPECT_TRUE(NumberExtensions::Chance(1.0f));
    // Roll excludes its upper bound. Variance takes a fraction, so 10 with 0.1 spans 9 to 11.
    for (int i = 0; i < 100; ++i) {
        const int r = NumberExtensions::Roll(3);
        EXPECT_TRUE(r >= 0 && r < 3);
        const float v = NumberExtensions::Variance(10.0f, 0.1f);
        EXPECT_TRUE(v >= 9.0f && v <= 11.0f);
    }
}
