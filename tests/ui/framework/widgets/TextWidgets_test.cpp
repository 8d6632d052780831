#include "ui/framework/widgets/TextWidgets.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"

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
    for (const Case& c : cases) EXPECT_EQ(UILabelLimiter::Limit(c.processed, c.full), c.shown) << c.full;
}

using LimiterTest = widgettest::WidgetFixture;

TEST_F(LimiterTest, ALabelThatFitsKeepsItsText) {
    eng::Node& n = make("L");
    n.activate(false);
    ui::Label& l = n.add<ui::Label>();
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

}  // namespace
