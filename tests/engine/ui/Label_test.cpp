#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"

namespace {

using uitest::UiFixture;
using LabelTest = UiFixture;

// Size 20, lines 24 high, every Latin letter and the space 10 wide, "i" 5.
std::shared_ptr<const ui::Font> testFont() {
    return ui::Font::fromJson(
        nlohmann::json::parse(
            R"({"size": 20, "lineHeight": 24, "defaultAdvance": 10, "advances": {"i": 5}})"),
        "Test");
}

// The first 128 code points are answered from a table made at load: each must be the authored
// advance, the default, or the CJK square, as for the code points past it.
TEST(FontAdvance, EveryCodePointHasItsAuthoredAdvanceOnBothSidesOfTheKeptTable) {
    const auto font = ui::Font::fromJson(
        nlohmann::json::parse(
            R"({"size": 20, "defaultAdvance": 10, "advances": {"i": 5, "\u0000": 1, "\u007f": 7, "\u0080": 8, "é": 9, "中": 3}})"),
        "Test");
    ASSERT_NE(font, nullptr);
    const struct {
        char32_t c;
        float advance;
    } cases[] = {{U'i', 5}, {U'W', 10}, {U'0', 10}, {0, 1}, {0x7f, 7}, {0x80, 8}, {0x81, 10}, {U'é', 9},
                 {U'中', 20}, {U'文', 20}};
    for (const auto& c : cases) EXPECT_EQ(font->advance(c.c), c.advance) << static_cast<int>(c.c);
    const auto plain = ui::Font::fromJson(nlohmann::json::parse(R"({"size": 16})"), "Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->advance(U'a'), 8);  // half the size when no default is authored
}

TEST_F(LabelTest, PrintedSizeAndOverflow) {
    struct Case {
        const char* text;
        ui::Overflow overflow;
        int width, height, maxLines;
        bool encoding;
        float printedW, printedH;
        const char* printed;
        int finalSize;
    };
    using O = ui::Overflow;
    const Case cases[] = {
        {"Hello", O::ResizeFreely, 0, 0, 0, true, 50, 24, "Hello", 20},
        {"Hi\nthere", O::ResizeFreely, 0, 0, 0, true, 50, 48, "Hi\nthere", 20},
        {"iii", O::ResizeFreely, 0, 0, 0, true, 15, 24, "iii", 20},
        {"[ff0000]He[-]llo", O::ResizeFreely, 0, 0, 0, true, 50, 24, "Hello", 20},
        {"[ff000080]He[-]llo", O::ResizeFreely, 0, 0, 0, true, 50, 24, "Hello", 20},
        {"[u]He[/u]llo[/u]", O::ResizeFreely, 0, 0, 0, true, 50, 24, "Hello", 20},
        {"[ff0000]He[-]", O::ResizeFreely, 0, 0, 0, false, 130, 24, "[ff0000]He[-]", 20},
        {"[ff00]x[zz0000]", O::ResizeFreely, 0, 0, 0, true, 150, 24, "[ff00]x[zz0000]", 20},  // not markup
        {"\xe4\xbd\xa0\xe5\xa5\xbd", O::ResizeFreely, 0, 0, 0, true, 40, 24, "\xe4\xbd\xa0\xe5\xa5\xbd", 20},
        {"aaa bbb ccc", O::ClampContent, 60, 24, 0, true, 30, 24, "aaa", 20},
        {"aaa bbb ccc", O::ClampContent, 80, 100, 0, true, 70, 48, "aaa bbb\nccc", 20},
        {"aaa bbb ccc", O::ResizeHeight, 60, 10, 0, true, 30, 72, "aaa\nbbb\nccc", 20},
        {"aaa bbb ccc", O::ResizeHeight, 60, 10, 2, true, 30, 48, "aaa\nbbb", 20},
        {"aaaaaaaaaa", O::ClampContent, 60, 100, 0, true, 60, 48, "aaaaaa\naaaa", 20},  // a long word breaks
        {"aaaaaaaaaa", O::ShrinkContent, 60, 24, 0, true, 60, 14.4f, "aaaaaaaaaa", 12},
        {"aaa bbb", O::ShrinkContent, 200, 100, 0, true, 70, 24, "aaa bbb", 20},         // fits: unchanged
        {"aaa bbb ccc", O::ShrinkContent, 60, 200, 1, true, 55, 12, "aaa bbb ccc", 10},  // one line allowed
        // Four CJK characters of one em each break between characters.
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c", O::ClampContent, 50, 100, 0, true, 40, 48,
         "\xe4\xbd\xa0\xe5\xa5\xbd\n\xe4\xb8\x96\xe7\x95\x8c", 20},
    };
    for (const Case& c : cases) {
        eng::Node& n = make(c.text);
        ui::Label& l = n.add<ui::Label>();
        l.font = testFont();
        l.text = c.text;
        l.overflow = c.overflow;
        l.setSize(c.width, c.height);
        l.maxLineCount = c.maxLines;
        l.supportEncoding = c.encoding;
        const eng::Vec2 p = l.printedSize();
        EXPECT_NEAR(p.x, c.printedW, 1e-3f) << c.text;
        EXPECT_NEAR(p.y, c.printedH, 1e-3f) << c.text;
        EXPECT_EQ(l.processedText(), c.printed) << c.text;
        EXPECT_EQ(l.finalFontSize(), c.finalSize) << c.text;
        if (c.overflow == O::ResizeFreely) {
            EXPECT_EQ(l.width, static_cast<int>(std::ceil(c.printedW))) << c.text;
            EXPECT_EQ(l.height, static_cast<int>(std::ceil(c.printedH))) << c.text;
        }
        if (c.overflow == O::ResizeHeight) {
            EXPECT_EQ(l.height, static_cast<int>(c.printedH)) << c.text;
        }
    }
}

TEST_F(LabelTest, MarkupColoursRunsAndKeepsTheWidgetAlpha) {
    ui::Label& l = make("L").add<ui::Label>();
    l.font = testFont();
    l.overflow = ui::Overflow::ResizeFreely;
    l.color = {1, 1, 1, 0.5f};
    l.text = "a[00ff00]b[0000ff80]c[-]d[-]e";
    const auto& lines = l.lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto& runs = lines[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].color.exactlyEquals({0, 1, 0, 0.5f}));
    EXPECT_NEAR(runs[2].color.a, 0.5f * 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(runs[3].color.exactlyEquals(runs[1].color));  // "[-]" goes back one level
    EXPECT_TRUE(runs[4].color.exactlyEquals(l.color));
    EXPECT_EQ(ui::Label::stripMarkup("[ff0000]x[-]y"), "xy");
    // A stray "[-]" with nothing to close is dropped without harm.
    l.text = "[-][-]z";
    EXPECT_EQ(l.processedText(), "z");
}

TEST_F(LabelTest, MissingFontPrintsNothingAndBrokenUtf8Survives) {
    ui::Label& l = make("L").add<ui::Label>();
    l.text = "abc";
    EXPECT_EQ(l.printedSize().x, 0.0f);
    l.font = testFont();
    l.overflow = ui::Overflow::ResizeFreely;
    l.text = "a\xff\xe4";  // a stray byte and a cut sequence
    EXPECT_FLOAT_EQ(l.printedSize().x, 30.0f);
}

// A label refills its printed lines in place when its text changes (a score, a timer): nothing of a
// longer, more colourful text may stay behind when a shorter one follows.
TEST_F(LabelTest, ChangedTextLeavesNothingOfTheOldOneBehind) {
    ui::Label& l = make("L").add<ui::Label>();
    l.font = testFont();
    l.overflow = ui::Overflow::ClampContent;
    l.setSize(80, 100);
    l.text = "a[00ff00]b[-]c dd[0000ff]e[-] fff";
    ASSERT_EQ(l.lines().size(), 2u);
    EXPECT_EQ(l.lines()[0].runs.size(), 4u);  // a, b, "c dd", e
    EXPECT_EQ(l.processedText(), "abc dde\nfff");
    l.text = "zz";
    const auto& lines = l.lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].runs.size(), 1u);
    EXPECT_EQ(lines[0].runs[0].text, "zz");
    EXPECT_TRUE(lines[0].runs[0].color.exactlyEquals(l.color));
    EXPECT_FLOAT_EQ(lines[0].width, 20.0f);
    l.text = "";
    EXPECT_EQ(l.processedText(), "");
    EXPECT_EQ(l.printedSize().y, 24.0f);  // one empty line
}

// What a label prints, line by line: each line's origin and width, then its runs with their colours.
std::string labelPrintout(ui::Label& l) {
    std::string out;
    for (const ui::PrintedLine& line : l.lines()) {
        out += "[" + std::to_string(line.origin.x) + "," + std::to_string(line.origin.y) + " w" +
               std::to_string(line.width) + "]";
        for (const ui::TextRun& r : line.runs)
            out += " '" + r.text + "'#" + std::to_string(r.color.r) + "/" + std::to_string(r.color.g) + "/" +
                   std::to_string(r.color.b);
        out += "\n";
    }
    return out;
}

// Lines and runs a label stops printing are kept for its next texts: whatever comes back from them
// must print as on a label that never showed anything else.
TEST_F(LabelTest, ATextPrintsTheSameAfterAnyEarlierTexts) {
    const char* texts[] = {
        "a[00ff00]b[-]c dd[0000ff]e[-] fff",
        "zz",
        "[ff0000]one two three four five six[-]",
        "",
        "x[00ff00]y[-] z[0000ff]w[-] v[ff0000]u[-]",
        "a[00ff00]b[-]c dd[0000ff]e[-] fff",
        "q",
    };
    auto setUp = [](ui::Label& l) {
        l.font = testFont();
        l.overflow = ui::Overflow::ClampContent;
        l.alignment = ui::TextAlignment::Center;
        l.setSize(80, 100);
    };
    ui::Label& reused = make("Reused").add<ui::Label>();
    setUp(reused);
    for (int round = 0; round < 2; ++round)
        for (const char* text : texts) {
            reused.text = text;
            ui::Label& fresh = make("Fresh").add<ui::Label>();
            setUp(fresh);
            fresh.text = text;
            EXPECT_EQ(labelPrintout(reused), labelPrintout(fresh)) << "round " << round << ": " << text;
            EXPECT_EQ(reused.processedText(), fresh.processedText()) << text;
        }
}

// Room kept for what the box can print (on waking, or asked for when the box is set) changes nothing
// of what prints: the same texts in the same order print as on a label that kept no room, a text
// longer than the room prints whole, and a copy measures the same.
TEST_F(LabelTest, RoomKeptForTheBoxPrintsTheSameAsNoRoom) {
    struct Box {
        ui::Overflow overflow;
        int width, height, maxLines;
    };
    using O = ui::Overflow;
    const Box boxes[] = {
        {O::ShrinkContent, 120, 24, 0}, {O::ClampContent, 80, 100, 0}, {O::ResizeHeight, 60, 10, 2},
        {O::ResizeFreely, 40, 24, 0},   {O::ClampContent, 30, 400, 0},  // a tall box: more lines than kept
    };
    const char* texts[] = {
        "",
        "\xe6\x8b\xbe\xe5\x8f\x96"
        "1\xe4\xb8\xaa\xe9\x81\x93\xe5\x85\xb7",  // CJK with a digit
        "a[00ff00]b[-]c dd[0000ff]e[-] fff",
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen",
        "zz",
        "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk",  // more lines than any box is given room for
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.width * 1000 + b.height);
        auto setUp = [&](ui::Label& l) {
            l.font = testFont();
            l.overflow = b.overflow;
            l.setSize(b.width, b.height);
            l.maxLineCount = b.maxLines;
        };
        ui::Label& roomy = make("Roomy").add<ui::Label>();
        setUp(roomy);
        roomy.keepRoom();
        ui::Label& bare = make("Bare").add<ui::Label>();
        setUp(bare);
        for (const char* text : texts) {
            roomy.text = text;
            bare.text = text;
            EXPECT_EQ(labelPrintout(roomy), labelPrintout(bare)) << text;
            EXPECT_EQ(roomy.printedSize(), bare.printedSize()) << text;
            EXPECT_EQ(roomy.finalFontSize(), bare.finalFontSize()) << text;
            EXPECT_EQ(roomy.naturalSize(), bare.naturalSize()) << text;
            EXPECT_EQ(roomy.width, bare.width) << text;
            EXPECT_EQ(roomy.height, bare.height) << text;
        }
    }
    ui::Label& tall = make("Tall").add<ui::Label>();
    tall.font = testFont();
    tall.overflow = O::ResizeHeight;
    tall.setSize(200, 24);
    tall.keepRoom();
    tall.text = "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl";
    EXPECT_EQ(tall.processedText(), tall.text) << "twelve lines print whole past the room kept for one";
}

// The room is the box's: a text that fills the lines the box holds at the font size, in CJK (three
// bytes a character, one em wide), goes into the kept text without a new block.
TEST_F(LabelTest, ATextFillingTheBoxFitsTheKeptRoom) {
    ui::Label& l = make("L").add<ui::Label>();
    l.font = testFont();
    l.overflow = ui::Overflow::ClampContent;
    l.setSize(200, 48);  // two lines of ten ems
    l.keepRoom();
    std::string filling;
    for (int i = 0; i < 20; ++i) filling += "\xe4\xbd\xa0";
    const char* kept = l.text.data();
    l.text = filling;
    EXPECT_EQ(l.text.data(), kept);
    EXPECT_EQ(l.lines().size(), 2u);
    EXPECT_EQ(l.processedText(), filling.substr(0, 30) + "\n" + filling.substr(30));
}

// The glyph runs a label keeps (each character's pen advance) are made again whenever what they were
// made from changes, and stay as they are while nothing does.
TEST_F(LabelTest, GlyphRunsFollowTextFontSizeBoxAndColour) {
    struct Case {
        const char* what;
        std::function<void(ui::Label&)> change;
        std::vector<std::vector<float>> advances;  // per printed line, of its one run
        eng::Color color;
    };
    const auto wide = ui::Font::fromJson(
        nlohmann::json::parse(R"({"size": 20, "lineHeight": 24, "defaultAdvance": 16})"), "Wide");
    const eng::Color white = eng::Color::white();
    const Case cases[] = {
        {"nothing", [](ui::Label&) {}, {{10, 5, 10}}, white},
        {"text", [](ui::Label& l) { l.text = "hi"; }, {{10, 5}}, white},
        {"font", [&](ui::Label& l) { l.font = wide; }, {{16, 16, 16}}, white},
        {"size", [](ui::Label& l) { l.fontSize = 10; }, {{5, 2.5f, 5}}, white},
        {"spacing", [](ui::Label& l) { l.spacingX = 2; }, {{12, 7, 12}}, white},
        {"box", [](ui::Label& l) { l.setSize(20, 60); }, {{10, 5}, {10}}, white},
        {"colour", [](ui::Label& l) { l.color = eng::Color::red(); }, {{10, 5, 10}}, eng::Color::red()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Label& l = make("L").add<ui::Label>();
        l.font = testFont();
        l.overflow = ui::Overflow::ClampContent;
        l.text = "aia";
        l.setSize(200, 60);
        frame();
        ASSERT_EQ(l.lines().size(), 1u);
        const std::vector<float> before = l.lines()[0].runs.at(0).advances;
        EXPECT_EQ(before, (std::vector<float>{10, 5, 10}));
        c.change(l);
        frame();
        const auto& lines = l.lines();
        ASSERT_EQ(lines.size(), c.advances.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].runs.size(), 1u);
            EXPECT_EQ(lines[i].runs[0].advances, c.advances[i]) << "line " << i;
            EXPECT_EQ(lines[i].runs[0].advances.size(), ui::decodeUtf8(lines[i].runs[0].text).size());
            EXPECT_TRUE(lines[i].runs[0].color.exactlyEquals(c.color));
        }
        engine.world().destroyNow(l.node());
    }
}

}  // namespace
