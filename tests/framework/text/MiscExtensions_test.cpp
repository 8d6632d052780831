#include "framework/text/MiscExtensions.h"

#include <gtest/gtest.h>

#include "ui/framework/Strings.h"

using namespace Tovrik::Common::Extensions;
using Tovrik::TimeSpan;

TEST(MiscExtensions, FormatSIUsesChineseUnits) {
    const std::pair<int, std::string> cases[] = {
        {9999, "9999"},
        {12345, "1.2\xE4\xB8\x87"},
        {99999999, "10000\xE4\xB8\x87"},
        {150000000, "1.5\xE4\xBA\xBF"},
        {100000000, "1\xE4\xBA\xBF"},
        {10000, "1\xE4\xB8\x87"},
        {-50000, "-50000"},
        {0, "0"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(MiscExtensions::FormatSI(n), text) << n;
}

TEST(MiscExtensions, NicifyTimeStringPicksTheLargestUnit) {
    Strings::SetLoader([](const std::string&) {
        return Strings::Table{{"TIME_SHORTFORM_DAY", "d"},
                              {"TIME_SHORTFORM_HOURS", "h"},
                              {"TIME_SHORTFORM_MINUTES", "m"},
                              {"TIME_SHORTFORM_SECONDS", "s"}};
    });
    Strings::SetLanguage("english");
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::FromSeconds(90), "1m 30s"},      {TimeSpan::FromSeconds(0), "0s"},
        {TimeSpan::FromSeconds(-5), "0s"},          {TimeSpan::FromSeconds(59), "59s"},
        {TimeSpan::FromParts(9, 3, 0, 0), "9d 3h"}, {TimeSpan::FromParts(0, 2, 5, 0), "2h 5m"},
    };
    for (const auto& [ts, text] : cases) EXPECT_EQ(MiscExtensions::NicifyTimeString(ts), text);
    Strings::SetLoader({});
    Strings::Unload();
}

TEST(MiscExtensions, HexColours) {
    const auto orange = MiscExtensions::TryParseHexToColor("#ff8000");
    ASSERT_TRUE(orange.has_value());
    EXPECT_EQ(eng::Color32(*orange).g, 128);
    EXPECT_EQ(orange->a, 1.0f);
    EXPECT_FALSE(MiscExtensions::TryParseHexToColor("#f").has_value());
    EXPECT_FALSE(MiscExtensions::TryParseHexToColor("zz8000").has_value());
    EXPECT_EQ(MiscExtensions::ToHex(eng::Color(0.999f, 0, 1, 1)), "#FE00FF");
    EXPECT_EQ(MiscExtensions::ToUIHex(eng::Color32(1, 2, 255, 0)), "[0102FF]");
}
