/*
 * Builds templates from JSON layouts, clones them under the UI root and checks what reached the
 * components: enumeration names, colours, references, messages and texts looked up by id. One
 * fixture swaps the content root and registers a script type, the other installs a text source.
 * All of these are static, so each TearDown undoes what its SetUp did.
 */
#include "velmor_source_dir.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Tween.h"

namespace {

// The message table exposes close under the name "Close", which is how the dialog's button reaches
// it without knowing this type.
struct DialogProbe : eng::Script {
    int closes = 0;
    void close() { ++closes; }
    ENG_MESSAGES(DialogProbe, M("Close", &DialogProbe::close))
};

class LayoutTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        // Must come before the layout is loaded, since the layout names this component by its
        // registered name.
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
    // The channel is a byte over 255: 128 / 255 is about 0.502, so a plain 0.5 would fail here.
    EXPECT_FLOAT_EQ(bg->color.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(bg->finalAlpha(), 0.5f);
    ui::Label* title = d.findChild("Title")->get<ui::Label>();
    EXPECT_EQ(title->processedText(), "Hi there");
    EXPECT_EQ(title->width, 80);
    ui::Button* ok = d.findChild("Ok")->get<ui::Button>();
    // Called directly, with no pointer input; the count of 1 below shows the message arrived
    // exactly once.
    ok->onClick();
    EXPECT_EQ(d.findChild("Probe")->get<DialogProbe>()->closes, 1);
    const ui::TweenScale* t = d.findChild("Ok")->get<ui::TweenScale>();
    // A frame has already run, so a tween switched off in the layout must also stay off after the
    // clone.
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(t->style, ui::TweenStyle::PingPong);
    EXPECT_EQ(d.findChild("List")->get<ui::Grid>()->sorting, ui::GridSorting::Alphabetic);
}

TEST_F(LayoutTest, WrongEnumerationNamesFailAtLoad) {
    // One unknown enumeration name rejects the whole template with null; the field does not
    // quietly keep its default.
    const auto bad = nlohmann::json::parse(
        R"({"name": "X", "components": [{"type": "UILabel", "fields": {"overflow": "Shrink"}}]})");
    EXPECT_EQ(eng::Template::fromJson(bad, "bad"), nullptr);
}

// A layout names its words by id: each label takes its id's text as the layout is cloned, shown or not,
// and a text a script writes afterwards is the script's (a label woken later, or a change of language,
// does not put the id's text back over it); an input's hint comes by id the same way.
class TextIdLayoutTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        // The source reads language at each call, so a test changes language by assigning the
        // field. It captures this fixture, so it must be removed before the fixture is destroyed.
        ui::Label::setTextSource([this](const std::string& id) { return words[language][id]; });
    }
    void TearDown() override { ui::Label::setTextSource(nullptr); }
    std::map<std::string, std::map<std::string, std::string>> words{
        {"english", {{"TITLE", "Coins"}, {"HINT", "Type a name"}}},
        {"chinese", {{"TITLE", "金币"}, {"HINT", "输入名字"}}}};
    std::string language = "english";
};

TEST_F(TextIdLayoutTest, TheIdsTextComesAtTheCloneAndAScriptsTextStays) {
    // The JSON library turns a braced list into an object when every element is a pair starting
    // with a string, and into an array otherwise. The extra braces round the component therefore
    // make a one-element array.
    const auto label = [](const char* name, bool active) {
        return nlohmann::json{{"name", name}, {"active", active},
                              {"components", {{{"type", "UILabel"}, {"fields", {{"textId", "TITLE"}}}}}}};
    };
    // The reference gives a node path and, after the #, the component type on that node; the path
    // starts at the popup's child, not at the popup.
    const nlohmann::json input = {
        {"name", "Name"},
        {"components",
         {{{"type", "UIInput"}, {"fields", {{"label", {{"ref", "Name/Text#UILabel"}}}, {"defaultTextId", "HINT"}}}}}},
        {"children", {{{"name", "Text"}, {"components", {{{"type", "UILabel"}}}}}}}};
    const nlohmann::json layout = {
        {"name", "Popup"},
        {"children",
         {label("Shown", true), label("Filled", true), label("Late", false), label("LateFilled", false), input}}};
    const auto tpl = eng::Template::fromJson(layout, "test");
    ASSERT_NE(tpl, nullptr);
    eng::Node& popup = engine.world().clone(*tpl, &root->node());
    // Returns a reference, so the same helper reads a label's text and writes it as a script
    // would.
    const auto text = [&](const char* name) -> std::string& {
        return popup.findChild(name)->get<ui::Label>()->text;
    };
    EXPECT_EQ(text("Shown"), "Coins");
    EXPECT_EQ(text("Late"), "Coins") << "taken at the clone, before the label wakes";
    EXPECT_EQ(popup.findChild("Name")->get<ui::TextField>()->defaultText, "Type a name");
    // The popup's script fills two labels, one not shown yet, then shows it.
    text("Filled") = "1200";
    // An empty text written by a script counts as written too, so the label cannot take emptiness
    // as a sign that its id's text is still due.
    text("LateFilled") = "";
    popup.findChild("Late")->activate(true);
    popup.findChild("LateFilled")->activate(true);
    frame();
    EXPECT_EQ(text("LateFilled"), "") << "waking does not undo the script's text";
    EXPECT_EQ(text("Late"), "Coins");
    language = "chinese";
    // Refreshing reaches all four labels, but only the two that still show their id's text may
    // change.
    for (const char* name : {"Shown", "Filled", "Late", "LateFilled"})
        popup.findChild(name)->get<ui::Label>()->refreshText();
    EXPECT_EQ(text("Shown"), "金币");
    EXPECT_EQ(text("Late"), "金币");
    EXPECT_EQ(text("Filled"), "1200") << "a new language leaves the script's text alone";
    EXPECT_EQ(text("LateFilled"), "");
}

// Cloned before the game set where ids are looked up, a label takes its text when it wakes.
TEST_F(TextIdLayoutTest, ALabelClonedWithoutATextSourceTakesItsTextOnWaking) {
    // Undoes what SetUp installed, so the clone below finds no source and its text stays empty.
    ui::Label::setTextSource(nullptr);
    const auto tpl = eng::Template::fromJson(
        {{"name", "Late"}, {"active", false},
         {"components", {{{"type", "UILabel"}, {"fields", {{"textId", "TITLE"}}}}}}},
        "test");
    ASSERT_NE(tpl, nullptr);
    eng::Node& late = engine.world().clone(*tpl, &root->node());
    EXPECT_EQ(late.get<ui::Label>()->text, "");
    // Called by hand to install the source between the clone and the waking; TearDown still
    // removes it at the end.
    SetUp();
    late.activate(true);
    // No frame has run: the text is taken within the activation itself.
    EXPECT_EQ(late.get<ui::Label>()->text, "Coins");
}

}  // namespace
