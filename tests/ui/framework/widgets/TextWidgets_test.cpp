/*
 * Checks the scripts that shorten, look up, mirror or refresh label text. Where a script works on
 * activation, the case adds it to an inactive node, sets its fields and only then activates the
 * node, so that it starts with its settings complete; a frame later the label is read back. The
 * string table is static state, so the case that installs its own loader also removes it.
 */
#include "ui/framework/widgets/TextWidgets.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/Strings.h"

namespace {

TEST(LabelLimiterTest, EndsWithDotsWithinTheText) {
    struct Case {
        const char* processed;
        const char* full;
        const char* shown;
    } cases[] = {
        {"abcdefgh", "abcdefgh", "abcdefgh"},  // fits: unchanged
        {"abcdefgh", "abcdefghijk", "abcde..."},
        {"ab", "abcdef", "..."},  // shorter than three: only the dots, no read past the start
        {"标签文字很长", "标签文字很长很长", "标签文..."},  // three characters, not three bytes
    };
    // When the processed text differs from the full one, its last three characters give way to
    // three dots: abcdefgh becomes abcde..., no longer in characters than before. Equal texts come
    // back as they are.
    for (const Case& c : cases) EXPECT_EQ(UILabelLimiter::Limit(c.processed, c.full), c.shown) << c.full;
}

using LimiterTest = widgettest::WidgetFixture;

TEST_F(LimiterTest, ALabelThatFitsKeepsItsText) {
    eng::Node& n = make("L");
    n.activate(false);
    ui::Label& l = n.add<ui::Label>();
    // Each character advances 10, so the word takes 50 of the 200 units, and the 24-high line just
    // fills the box: nothing needs cutting.
    l.font = ui::Font::fromJson(
        nlohmann::json::parse(R"({"size": 20, "lineHeight": 24, "defaultAdvance": 10})"), "F");
    l.overflow = ui::Overflow::ClampContent;
    l.setSize(200, 24);
    l.text = "short";
    n.add<UILabelLimiter>();
    n.activate(true);
    frame();
    EXPECT_EQ(l.text, "short");
}

// A label named by an id takes its text; an empty, unknown or empty-text name keeps the layout's.
TEST_F(LimiterTest, TextLabelsTakeKnownTextsOnly) {
    Strings::Unload();
    // The loader ignores its argument, so this one table answers for whichever language is asked.
    // The case with ok finding OK shows that a lower-case key matches too.
    Strings::SetLoader([](const std::string&) -> std::optional<std::string> {
        return std::string("[OK]\nFine\n[CONFIRM_REMOVE_FRIEND]\n\n[EXTRA_ENTRY]\nMore\n");
    });
    Strings::SetLanguage("english");
    const struct {
        const char* key;
        const char* shown;
    } cases[] = {{"ok", "Fine"},
                 {"EXTRA_ENTRY", "More"},
                 {"", "layout"},
                 {"NO_SUCH_NAME", "layout"},
                 {"CONFIRM_REMOVE_FRIEND", "layout"}};
    for (const auto& c : cases) {
        eng::Node& n = make(c.key);
        n.activate(false);
        ui::Label& l = n.add<ui::Label>();
        l.text = "layout";
        n.add<UIText>().sKey = c.key;
        n.activate(true);
        frame();
        EXPECT_EQ(l.text, c.shown) << c.key;
    }
    // Drop the loader and the loaded table, or later tests in the same process could read these
    // three entries.
    Strings::SetLoader({});
    Strings::Unload();
}

// The shadow copies the front text, sits one depth below it at the offset and hides with it; with
// dynamic updates it follows text changes every frame.
TEST_F(LimiterTest, ShadowLabelsFollowTheirFront) {
    eng::Node& parent = make("Title");
    eng::Node& front = make("Text", &parent);
    front.activate(false);
    front.xform().setLocalPosition({10, 20, 0});
    ui::Label& f = front.add<ui::Label>();
    f.depth = 5;
    f.text = "Hello";
    ui::Label& sh = make("Other", &parent).add<ui::Label>();
    auto& helper = front.add<UITextShadowHelper>();
    helper.shadowLabel = &sh;
    helper.shadowOffset = {0, -2, 0};
    helper.updateDynamically = true;
    front.activate(true);
    frame();
    EXPECT_EQ(sh.text, "Hello");
    EXPECT_EQ(sh.depth, 4);
    // The shadow's node, made as Other, is renamed after the front's: Text plus Shadow.
    EXPECT_EQ(sh.node().name(), "TextShadow");
    EXPECT_EQ(sh.node().xform().localPosition(), (eng::Vec3{10, 18, 0}));
    EXPECT_TRUE(sh.color.exactlyEquals(eng::Color(1, 0, 1, 1)));
    EXPECT_TRUE(f.effectColor.exactlyEquals(eng::Color(1, 0, 1, 1)));
    f.text = "Bye";
    frame();
    EXPECT_EQ(sh.text, "Bye");
    front.activate(false);
    // No frame runs in between: hiding the front hides the shadow at once.
    EXPECT_FALSE(sh.node().isActiveSelf());
}

TEST_F(LimiterTest, CoinLabelsRefreshTheirStaticPanel) {
    eng::Node& box = make("Box");
    ui::Panel& panel = box.add<ui::Panel>();
    panel.isStatic = true;
    auto& sizer = box.add<CoinLabelSizer>();
    sizer.coinLabel = &make("Amount", &box).add<ui::Label>();
    sizer.coinIcon = &make("Coin", &box).add<ui::Sprite>();
    const auto before = panel.version();
    sizer.NewCoinAmount(1250);
    EXPECT_EQ(sizer.GetCoinLabel()->text, "1250");
    EXPECT_GE(sizer.cachedWidth, 1.0f);
    // The version must grow, which shows that the new amount reached the panel although it was
    // marked static.
    EXPECT_GT(panel.version(), before);
    EXPECT_TRUE(panel.isStatic);
    panel.isStatic = false;
    sizer.NewCoinAmount(99);
    EXPECT_TRUE(panel.isStatic) << "static after the refresh, whatever it was before";
    sizer.EnableCoinLabel(false);
    EXPECT_FALSE(sizer.coinIcon->node().isActiveSelf());
    EXPECT_FALSE(sizer.coinLabel->node().isActiveSelf());
}

}  // namespace
