/*
 * Covers a mixed set of helpers: child lists, name paths, locale codes, date parsing,
 * culture-aware string order, screen ratio and debug drawing. Several of them read or write
 * process-wide state, such as culture, time zone, screen size and the stored debug lines. The
 * tests that change culture, time zone or screen size set them again at the end, and the debug
 * tests clear the lines or step a frame first.
 */
#include "framework/scene/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../EngineFixture.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "framework/debug/GizmoUtility.h"
#include "framework/text/StringExtensions.h"

using UtilsTest = EngineFixture;

TEST_F(UtilsTest, ArrangeChildrenAddsClonesOrDeactivatesTheSurplus) {
    eng::Node& tpl = world.create("item");
    tpl.add<eng::MeshRenderer>();
    eng::Node& parent = world.create("parent");
    for (int i = 0; i < 5; ++i) world.create("c" + std::to_string(i), &parent);
    // The first three children are kept in order. The surplus is only deactivated, so it can be
    // used again.
    auto three = Utils::_ArrangeChildrenNumber(parent, tpl, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[2]->name(), "c2");
    EXPECT_FALSE(parent.child(3)->isActiveSelf());
    EXPECT_FALSE(parent.child(4)->isActiveSelf());
    // Five children already exist, so the two deactivated ones are switched on again and just two
    // clones of the template are made.
    auto seven = Utils::_ArrangeChildrenNumber(parent, tpl, 7);
    EXPECT_EQ(seven.size(), 7u);
    EXPECT_EQ(parent.childCount(), 7);
    EXPECT_TRUE(parent.child(4)->isActiveSelf());
    // the typed form answers one entry per active child: null for the five without the type, then the
    // two clones' renderers
    auto typed = Utils::ArrangeChildrenNumber(parent, 7, *tpl.get<eng::MeshRenderer>());
    ASSERT_EQ(typed.size(), 7u);
    EXPECT_EQ(typed[4], nullptr);
    EXPECT_EQ(typed[5], parent.child(5)->get<eng::MeshRenderer>());
    EXPECT_NE(typed[6], nullptr);
}

TEST_F(UtilsTest, LongNamesAndUpwardSearch) {
    eng::Node& root = world.create("Root");
    eng::Node& child = world.create("B", &root);
    auto& r = root.add<eng::MeshRenderer>();
    auto& own = child.add<eng::MeshRenderer>();
    EXPECT_EQ(Utils::GetLongName(&root), "/Root");
    EXPECT_EQ(Utils::GetLongName(nullptr), "");
    EXPECT_EQ(Utils::GetLongNameList({&r, &own}), "/Root, /Root/B");
    EXPECT_EQ(Utils::FindComponentInThisOrParents<eng::MeshRenderer>(child), &own);
    // The cast selects the overload that takes a component. Unlike the node overload above, it
    // does not answer the component's own node, so the root's renderer is found.
    EXPECT_EQ(Utils::FindComponentInThisOrParents<eng::MeshRenderer>(static_cast<const eng::Script&>(own)),
              &r);
    std::function<bool(const eng::MeshRenderer&)> onRoot = [&](const eng::MeshRenderer& m) {
        return &m == &r;
    };
    // The predicate refuses the child's renderer, so the search goes on upward instead of stopping
    // at the first component of the right type.
    EXPECT_EQ(Utils::FindInThisOrParent<eng::MeshRenderer>(child, onRoot), &r);
    EXPECT_EQ(Utils::FindObject<eng::MeshRenderer>(), &r);
}

TEST(Utils, CountryCodeFromLocale) {
    // Either separator works, surrounding space is trimmed and the code is lower-cased. A locale
    // with a script part in the middle gives an empty string, as does one without a country.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"zh-CN", "cn"}, {"en_US ", "us"}, {"zh_Hans_CN", ""}, {"en", ""},
                 {"", ""},        {"_", ""},        {"de_", ""}};
    for (const Case& c : cases) EXPECT_EQ(Utils::GetContryCodeFromLocale(c.in), c.out) << c.in;
}

TEST(Utils, BinaryStringsAreThirtyTwoBitsMostSignificantFirst) {
    EXPECT_EQ(Utils::GetIntBinaryString(5), std::string(29, '0') + "101");
    // Negative numbers appear in two's complement, so -1 is all ones and INT_MIN is a single
    // leading one.
    EXPECT_EQ(Utils::GetIntBinaryString(-1), std::string(32, '1'));
    EXPECT_EQ(Utils::GetIntBinaryString(INT_MIN), "1" + std::string(31, '0'));
}

TEST(Utils, DatesParseInvariantThenLocalElseFallBack) {
    Tovrik::DateTime fallback = Tovrik::DateTime::FromParts(2000, 1, 1);
    // The invariant forms are tried first: 03/05/2024 is read as March 5 although the local
    // culture set below is day-first. 25/12/2023 cannot be month-first, so it falls to the local
    // pattern. For the zoned input, 06:07:08 at +08:00 is 22:07:08 UTC on the day before, and the
    // device's extra hour makes it 23:07:08. The fraction .25 is 2,500,000 ticks.
    struct Case {
        const char* in;
        Tovrik::DateTime out;
    } cases[] = {
        {"2024-03-05T06:07:08", Tovrik::DateTime::FromParts(2024, 3, 5, 6, 7, 8)},
        {"2024-03-05", Tovrik::DateTime::FromParts(2024, 3, 5)},
        {"03/05/2024 10:00:00", Tovrik::DateTime::FromParts(2024, 3, 5, 10)},
        {"25.12.2023", Tovrik::DateTime::FromParts(2023, 12, 25)},
        {"25/12/2023 18:30", Tovrik::DateTime::FromParts(2023, 12, 25, 18, 30)},
        // The invariant culture's other forms: no seconds, a fraction, AM/PM, month names, a weekday.
        {"2024-03-05 06:07", Tovrik::DateTime::FromParts(2024, 3, 5, 6, 7)},
        {"2024/03/05", Tovrik::DateTime::FromParts(2024, 3, 5)},
        {"2024-03-05T06:07:08.25", Tovrik::DateTime::FromParts(2024, 3, 5, 6, 7, 8, 2'500'000)},
        {"3/5/2024 6:07:08 PM", Tovrik::DateTime::FromParts(2024, 3, 5, 18, 7, 8)},
        {"03/05/2024 12:00 AM", Tovrik::DateTime::FromParts(2024, 3, 5)},
        {"5 March 2024", Tovrik::DateTime::FromParts(2024, 3, 5)},
        {"Mar 5, 2024 10:00", Tovrik::DateTime::FromParts(2024, 3, 5, 10)},
        {"Tue, 05 Mar 2024 06:07:08", Tovrik::DateTime::FromParts(2024, 3, 5, 6, 7, 8)},
        // A zone gives the local time of the instant (this test's device is on UTC+1).
        {"2024-03-05T06:07:08Z", Tovrik::DateTime::FromParts(2024, 3, 5, 7, 7, 8)},
        {"2024-03-05T06:07:08+08:00", Tovrik::DateTime::FromParts(2024, 3, 4, 23, 7, 8)},
        {"Tue, 05 Mar 2024 06:07:08 GMT", Tovrik::DateTime::FromParts(2024, 3, 5, 7, 7, 8)},
        {"13:00 PM", fallback},
        {"2024-03-05T", fallback},
        {"Smarch 5, 2024", fallback},
        {"2024-02-30", fallback},
        {"2024-03-05trailing", fallback},
        {"not a date", fallback},
        {"", fallback},
    };
    // Kept so that the process-wide pattern can be put back after the loop.
    std::string pattern = eng::Culture::shortDatePattern();
    eng::Culture::setShortDatePattern("dd.MM.yyyy");  // a day-first culture for the local fallback
    eng::Culture::setTimeZoneOffsetMinutes(60);
    // Input that fails both ways must return exactly the fallback. That includes impossible dates
    // such as February 30 and valid dates followed by extra text.
    for (const Case& c : cases)
        EXPECT_EQ(Utils::StringToDateTime(c.in, fallback).Ticks(), c.out.Ticks()) << c.in;
    // Both overrides outlive this test unless they are undone here.
    eng::Culture::clearTimeZoneOverride();
    eng::Culture::setShortDatePattern(pattern);
}

TEST(Utils, StringComparersOrderAsTheInvariantCulture) {
    EXPECT_EQ(Utils::stringComparison, Tovrik::Common::Extensions::StringComparison::InvariantCulture);
    EXPECT_EQ(Utils::stringComparisonIgnoreCase,
              Tovrik::Common::Extensions::StringComparison::InvariantCultureIgnoreCase);
    // Letters are compared first without case, and case only breaks a tie. "Apple" precedes
    // "applf" because e precedes f, while "apple" and "Apple" differ by case alone, which the
    // second comparer treats as equal. In "item_2" against "item10" the underscore meets the digit
    // 1 and sorts first.
    const struct {
        const char *a, *b;
        int sign, signIgnoringCase;
    } cases[] = {
        {"a", "B", -1, -1},            // letters by letter, not by byte
        {"B", "c", -1, -1},            //
        {"apple", "Apple", -1, 0},     // lower case first
        {"aB", "Ab", -1, 0},           // the first case difference decides
        {"Apple", "applf", -1, -1},    // the letters decide before case
        {"ab", "a", 1, 1},             // a prefix first
        {"_", "a", -1, -1},            // punctuation before letters of either case
        {"_", "A", -1, -1},            //
        {"_", "1", -1, -1},            // punctuation and symbols before digits
        {"~", "a", -1, -1},            //
        {"$", "0", -1, -1},            //
        {"9", "a", -1, -1},            // digits before letters
        {"_", "-", -1, -1},            // the invariant order of the symbols
        {"-", ",", -1, -1},            //
        {".", "'", -1, -1},            //
        {"(", "[", -1, -1},            //
        {"@", "*", -1, -1},            //
        {"/", "\\", -1, -1},           //
        {"&", "#", -1, -1},            //
        {"+", "<", -1, -1},            //
        {"|", "~", -1, -1},            //
        {"~", "$", -1, -1},            //
        {" ", "_", -1, -1},            // white space first
        {"a b", "a_b", -1, -1},        //
        {"item_2", "item10", -1, -1},  //
        {"TEXT", "TEXT", 0, 0},        //
    };
    for (const auto& c : cases) {
        // Only the sign is compared, since the size of the result is not part of what the test
        // demands.
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(Utils::stringComparer.Compare(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
        // Swapping the arguments has to flip the sign. An order that fails this cannot be used for
        // sorting.
        EXPECT_EQ(sign(Utils::stringComparer.Compare(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
        EXPECT_EQ(sign(Utils::stringComparerIgnoreCase.Compare(c.a, c.b)), c.signIgnoringCase)
            << c.a << " vs " << c.b;
        EXPECT_EQ(Utils::stringComparer.Equals(c.a, c.b), c.sign == 0) << c.a << " vs " << c.b;
        // The call operator means strictly less, as ordered containers require, so equal strings
        // give false.
        EXPECT_EQ(Utils::stringComparer(c.a, c.b), c.sign < 0) << c.a << " vs " << c.b;
    }
}

TEST(Utils, StackTraceListsTheCallersFrames) {
    const std::string trace = Utils::stackTrace();
    // Counts line breaks only, because the frame names depend on the build and platform.
    EXPECT_GE(std::count(trace.begin(), trace.end(), '\n'), 2) << trace;
}

TEST(Utils, AspectRatioIsLongOverShortSide) {
    eng::Screen::setSize(1080, 1920);
    EXPECT_FLOAT_EQ(Utils::GetAspectRatio(), 1920.0f / 1080.0f);
    eng::Screen::setSize(1920, 1080);
    EXPECT_FLOAT_EQ(Utils::GetAspectRatio(), 1920.0f / 1080.0f);
    // A screen without size gives 1 instead of a division of zero by zero.
    eng::Screen::setSize(0, 0);
    EXPECT_FLOAT_EQ(Utils::GetAspectRatio(), 1.0f);
    // The size is global, so the test leaves a portrait screen behind.
    eng::Screen::setSize(1080, 1920);
}

TEST(Utils, DebugStarDrawsTwentySevenRaysOfTheRadius) {
    // The line list is shared, so lines from earlier drawing would spoil the exact count.
    Tovrik::Common::GizmoUtility::Clear();
    Utils::DebugStar({1, 1, 1}, 2, eng::Color{1, 0, 0, 1}, 0);
    const auto& lines = Tovrik::Common::GizmoUtility::Lines();
    ASSERT_EQ(lines.size(), 27u);
    int zero = 0;
    for (const auto& l : lines) {
        float len = (l.to - l.from).magnitude();
        if (len == 0)
            ++zero;
        else
            EXPECT_NEAR(len, 2.0f, 1e-5f);
    }
    // One of the 27 rays has no length, which leaves 26 that reach the radius of 2.
    EXPECT_EQ(zero, 1);
    Tovrik::Common::GizmoUtility::Clear();
}

// Nothing draws the debug lines and bars here: each frame's drop the last frame's, so a caller that
// draws every frame keeps one frame's worth.
TEST_F(UtilsTest, DebugLinesAndBarsAreKeptForTheFrameTheyAreMadeIn) {
    // Each row pairs a draw call with the count of what it stored. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    const struct {
        const char* name;
        void (*draw)();
        std::size_t (*count)();
    } cases[] = {
        {"Lines",
         [] {
             Tovrik::Common::GizmoUtility::DrawCircle({0, 0, 0}, 1);
         },
         [] { return Tovrik::Common::GizmoUtility::Lines().size(); }},
        {"Bars",
         [] {
             Utils::Bar("load", 0.5f, 0, eng::Color{1, 1, 1, 1});
         },
         [] { return Utils::Bars().size(); }},
    };
    for (const auto& c : cases) {
        // Stepping a frame first means that leftovers from earlier tests are dropped by the first
        // draw.
        frames(1);
        c.draw();
        c.draw();
        // Both draws belong to the same frame, so this is the amount that every later frame has to
        // match.
        const std::size_t oneFrame = c.count();
        ASSERT_GT(oneFrame, 0u) << c.name;
        for (int i = 0; i < 3; ++i) {
            frames(1);
            c.draw();
            c.draw();
        }
        // Three more frames have drawn the same things. If old lines were kept, the count would
        // have grown to four frames' worth.
        EXPECT_EQ(c.count(), oneFrame) << c.name;
    }
}
