/*
 * Checks text entry in two ways: by calling the field directly, and through the shared selection
 * that passes keys to the focused field. Text counts only while the field is selected.
 */
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Events.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Label.h"

namespace {

using uitest::UiFixture;
using TextFieldTest = UiFixture;

TEST_F(TextFieldTest, TakesTextOnlyWhileSelectedUpToTheLimit) {
    eng::Node& n = make("Input");
    // The label, default text and limit are set while the node is inactive, so they are in place
    // when activation shows the default text.
    n.activate(false);
    ui::Label& l = make("Text", &n).add<ui::Label>();
    ui::TextField& f = n.add<ui::TextField>();
    f.label = &l;
    f.defaultText = "Your name";
    f.characterLimit = 4;
    n.activate(true);
    EXPECT_EQ(l.text, "Your name");
    f.insert("ignored");
    EXPECT_EQ(f.value(), "");
    f.onSelect(true);
    f.insert("\xe5\xbc\xa0[ff0000]");  // a CJK character counts as one
    // The limit of 4 counts characters, not bytes: the three-byte one, then [, f and f, six bytes
    // in all.
    EXPECT_EQ(f.value(), "\xe5\xbc\xa0[ff");
    EXPECT_FALSE(l.supportEncoding);
    f.onKey(eng::KeyCode::Backspace);
    EXPECT_EQ(f.value(), "\xe5\xbc\xa0[f");
    std::string sent;
    auto c = f.submitted.subscribeScoped([&](const std::string& v) { sent = v; });
    f.onKey(eng::KeyCode::Return);
    EXPECT_EQ(sent, f.value());
}

// A field focused from code edits as a tapped one: keys reach it, the field focused before stops
// editing, and a hidden field takes no focus.
TEST_F(TextFieldTest, AFieldFocusedFromCodeTakesTheKeys) {
    // The selection is static and outlives a test, so it is cleared before and after.
    ui::Events::reset();
    ui::TextField& a = make("A").add<ui::TextField>();
    ui::TextField& b = make("B").add<ui::TextField>();
    ui::focus(&a.node());
    EXPECT_TRUE(a.isSelected());
    EXPECT_EQ(ui::Events::selectedObject(), &a.node());
    a.insert("1");
    ui::Events::key(eng::KeyCode::Backspace);
    EXPECT_EQ(a.value(), "") << "the key went to the focused field";
    ui::focus(&b.node());
    EXPECT_FALSE(a.isSelected());
    EXPECT_TRUE(b.isSelected());
    b.node().activate(false);
    ui::focus(&a.node());
    a.node().activate(false);
    // The node is already inactive here, so this call must leave nothing selected.
    ui::focus(&a.node());
    EXPECT_EQ(ui::Events::selectedObject(), nullptr) << "a hidden field is not focused";
    ui::Events::reset();
}

}  // namespace
