#include "velmor_source_dir.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"

namespace {

struct DialogProbe : eng::Script {
    int closes = 0;
    void close() { ++closes; }
    ENG_MESSAGES(DialogProbe, M("Close", &DialogProbe::close))
};

class LayoutTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        eng::TypeRegistry::add<DialogProbe>("DialogProbe");
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/tests/engine/fixtures");
    }
    void TearDown() override {
        eng::Resources::setContentRoot("");
        eng::TypeRegistry::remove("DialogProbe");
    }
};

TEST_F(LayoutTest, LayoutsAuthorTheToolkitsComponents) {
    auto tpl = eng::Resources::loadTemplate("UI/Dialog");
    ASSERT_NE(tpl, nullptr);
    eng::Node& d = engine.world().clone(*tpl, &root->node());
    frame();
    EXPECT_EQ(d.get<ui::Panel>()->depth, 3);
    const ui::Sprite* bg = d.findChild("Background")->get<ui::Sprite>();
    ASSERT_NE(bg->atlas, nullptr);
    EXPECT_EQ(bg->quads().size(), 9u);
    EXPECT_EQ(bg->pivot, ui::Pivot::TopLeft);
    EXPECT_FLOAT_EQ(bg->color.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(bg->finalAlpha(), 0.5f);
    ui::Label* title = d.findChild("Title")->get<ui::Label>();
    EXPECT_EQ(title->processedText(), "Hi there");
    EXPECT_EQ(title->width, 80);
    ui::Button* ok = d.findChild("Ok")->get<ui::Button>();
    ok->onClick();
    EXPECT_EQ(d.findChild("Probe")->get<DialogProbe>()->closes, 1);
    const ui::TweenScale* t = d.findChild("Ok")->get<ui::TweenScale>();
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(t->style, ui::TweenStyle::PingPong);
    EXPECT_EQ(d.findChild("List")->get<ui::Grid>()->sorting, ui::GridSorting::Alphabetic);
}

TEST_F(LayoutTest, WrongEnumerationNamesFailAtLoad) {
    const auto bad = nlohmann::json::parse(
        R"({"name": "X", "components": [{"type": "UILabel", "fields": {"overflow": "Shrink"}}]})");
    EXPECT_EQ(eng::Template::fromJson(bad, "bad"), nullptr);
}

}  // namespace
