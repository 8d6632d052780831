/*
 * Checks small helpers for numbers, time spans, colours, enum names, callbacks and object
 * destruction. Several of them read process-wide state: the count units, the loaded string table
 * and the playing flag. Those tests install what they need, call the helper, then put the state
 * back, so a new early exit in between would leak the setting into later tests. The colour and
 * enum tests mainly fix how each helper reports bad text: a flag, an exception or a fallback
 * value.
 */
#include "framework/text/MiscExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/platform/Application.h"
#include "ui/framework/Strings.h"

using namespace Tovrik::Common::Extensions;
using Tovrik::TimeSpan;

TEST(MiscExtensions, FormatSIUsesTheLanguagesUnitsAndChineseOnesWithoutThem) {
    // The unit is chosen from the whole number before rounding to one decimal. So 99999999 is
    // divided by 10000, giving 9999.9999, and shows as 10000 of the smaller unit rather than
    // moving up to the larger one. A trailing ".0" is dropped, and negative numbers are printed
    // plainly.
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
    // Kept so that the hook can be put back at the end, as the test first clears it and then
    // replaces it.
    const auto installed = MiscExtensions::countUnits;
    MiscExtensions::countUnits = nullptr;
    for (const auto& [n, text] : cases) EXPECT_EQ(MiscExtensions::FormatSI(n), text) << n;
    // A language's own units, larger first, with the count before or after its unit.
    static const std::vector<MiscExtensions::CountUnit> units{
        {1000000, "", "M"}, {1000, "", "K"}, {0, "?", ""}};
    // The lambda returns a reference and captures nothing, which works because the list is static.
    // 12345 / 1000 = 12.345 becomes "12.3K", and 999 is below the smallest real unit, so it stays
    // plain despite the row whose count is 0.
    MiscExtensions::countUnits = []() -> const std::vector<MiscExtensions::CountUnit>& { return units; };
    const std::pair<int, std::string> english[] = {
        {999, "999"}, {12345, "12.3K"}, {1000, "1K"}, {1500000, "1.5M"}, {-5000, "-5000"}};
    for (const auto& [n, text] : english) EXPECT_EQ(MiscExtensions::FormatSI(n), text) << n;
    MiscExtensions::countUnits = installed;
}

TEST(MiscExtensions, NicifyTimeStringPicksTheLargestUnit) {
    // The loader ignores the name it is given and returns the same table for any request. The two
    // adjacent literals join into one text, so the key split between them is still
    // TIME_SHORTFORM_SECONDS.
    Strings::SetLoader([](const std::string&) {
        return std::optional<std::string>(
            "[TIME_SHORTFORM_DAY]d\n[TIME_SHORTFORM_HOURS]h\n[TIME_SHORTFORM_MINUTES]m\n[TIME_SHORTFORM_"
            "SECONDS]s\n");
    });
    Strings::Unload();
    Strings::SetLanguage("english");
    // At most two neighbouring units are shown, starting with the largest that is not zero: 90
    // seconds is 1 × 60 + 30, hence "1m 30s". Negative spans are shown as zero.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::FromSeconds(90), "1m 30s"},      {TimeSpan::FromSeconds(0), "0s"},
        {TimeSpan::FromSeconds(-5), "0s"},          {TimeSpan::FromSeconds(59), "59s"},
        {TimeSpan::FromParts(9, 3, 0, 0), "9d 3h"}, {TimeSpan::FromParts(0, 2, 5, 0), "2h 5m"},
    };
    for (const auto& [ts, text] : cases) EXPECT_EQ(MiscExtensions::NicifyTimeString(ts), text);
    // Removes the loader and the table, so that these short forms do not reach other tests.
    Strings::SetLoader({});
    Strings::Unload();
}

TEST(MiscExtensions, HexColours) {
    eng::Color c;
    ASSERT_TRUE(MiscExtensions::TryParseHexToColor("#ff8000", c));
    EXPECT_EQ(eng::Color32(c).r, 255);
    EXPECT_EQ(eng::Color32(c).g, 128);
    EXPECT_EQ(c.a, 1.0f);
    // A failed parse still gives a colour: white.
    for (const char* bad : {"#f", "zz8000"}) {
        // Reset to transparent black, so that white afterwards proves the failed call wrote to the
        // output.
        c = eng::Color(0, 0, 0, 0);
        EXPECT_FALSE(MiscExtensions::TryParseHexToColor(bad, c)) << bad;
        EXPECT_EQ(eng::Color32(c), eng::Color32(255, 255, 255, 255)) << bad;
    }
    // Channels are truncated here, not rounded: 0.999 × 255 = 254.7 gives FE. Neither text form
    // includes alpha.
    EXPECT_EQ(MiscExtensions::ToHex(eng::Color(0.999f, 0, 1, 1)), "#FE00FF");
    EXPECT_EQ(MiscExtensions::ToUIHex(eng::Color32(1, 2, 255, 0)), "[0102FF]");
}

namespace {
enum class Tint : int32_t { Red = 0, Green = 3, Blue = 4 };
}
// The specialization must come before the first use of ToEnum with this type, as the name lookup
// reads its entries.
template <>
struct NORVAK::Common::Utilities::EnumTraits<Tint> {
    static constexpr std::array<std::pair<Tint, std::string_view>, 3> entries{
        {{Tint::Red, "Red"}, {Tint::Green, "Green"}, {Tint::Blue, "Blue"}}};
};

TEST(MiscExtensions, ToEnumTakesExactNamesOnly) {
    // The fallback is Blue rather than the zero value Red, so a failed lookup can't be mistaken
    // for a zeroed result. "3" is the number of Green and is still refused, because numbers are
    // not names.
    const std::pair<std::string_view, Tint> cases[] = {{"Green", Tint::Green},
                                                       {"green", Tint::Blue},
                                                       {"3", Tint::Blue},
                                                       {"", Tint::Blue},
                                                       {"Red", Tint::Red}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(MiscExtensions::ToEnum(text, Tint::Blue), expected) << text;
}

TEST(MiscExtensions, ToColorReadsAnOptionalAlphaAndRejectsMalformedText) {
    // Eight digits carry alpha last: 0x40 is 64. With six digits alpha is 255, and the '#' may
    // stand at either end. Other lengths, such as seven or four digits, throw.
    const auto c = MiscExtensions::ToColor("#ff800040");
    EXPECT_EQ(eng::Color32(c), eng::Color32(255, 128, 0, 64));
    EXPECT_EQ(eng::Color32(MiscExtensions::ToColor("ff8000#")), eng::Color32(255, 128, 0, 255));
    for (const char* bad : {"#ff80004", "#ff80", "", "#gg8000", "#ff80zz40"})
        EXPECT_THROW(MiscExtensions::ToColor(bad), std::invalid_argument) << bad;
}

TEST(MiscExtensions, SafeInvokeSkipsEmptyCallbacks) {
    int calls = 0;
    std::function<void(int, int)> add = [&](int a, int b) { calls += a + b; };
    MiscExtensions::SafeInvoke(add, 2, 3);
    MiscExtensions::SafeInvoke(std::function<void(int, int)>{}, 2, 3);
    EXPECT_EQ(calls, 5);
    // An empty callback with a result gives the zero value of its return type.
    EXPECT_EQ(MiscExtensions::SafeInvoke(std::function<int()>{}), 0);
    EXPECT_EQ(MiscExtensions::SafeInvoke(std::function<int()>([] { return 9; })), 9);
    eng::Event<int> e;
    // The handle is declared after the event, so it is destroyed first, and it stays alive through
    // both calls below. The first adds 10 to the 5 already counted, and the null event adds
    // nothing.
    auto sub = e.subscribeScoped([&](int v) { calls += v; });
    MiscExtensions::SafeInvoke(&e, 10);
    MiscExtensions::SafeInvoke(static_cast<eng::Event<int>*>(nullptr), 10);
    EXPECT_EQ(calls, 15);
}

TEST(MiscExtensions, DestroyIsDeferredWhilePlayingAndImmediateOtherwise) {
    eng::Engine engine;
    // The engine is declared before the references and therefore outlives them.
    eng::Ref<eng::Node> deferred(engine.world().create("a"));
    eng::Ref<eng::Node> immediate(engine.world().create("b"));
    MiscExtensions::Destroy(deferred.get());
    EXPECT_TRUE(deferred) << "while playing, at the end of the frame";
    engine.runFrame(0.02);
    EXPECT_FALSE(deferred);
    // Switched off only after the deferred case has run, because the first half relies on the
    // playing state. It is turned on again at the end for later tests.
    eng::Application::setPlaying(false);
    MiscExtensions::Destroy(immediate.get());
    EXPECT_FALSE(immediate);
    MiscExtensions::Destroy(immediate.get());  // a destroyed object reads as null: nothing happens
    eng::Application::setPlaying(true);
}
