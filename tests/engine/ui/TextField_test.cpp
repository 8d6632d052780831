#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Label.h"

namespace {

using uitest::UiFixture;
using TextFieldTest = UiFixture;

TEST_F(TextFieldTest, TakesTextOnlyWhileSelectedUpToTheLimit) {
    eng::Node& n = make("Input");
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
    EXPECT_EQ(f.value(), "\xe5\xbc\xa0[ff");
    EXPECT_FALSE(l.supportEncoding);
    f.onKey(eng::KeyCode::Backspace);
    EXPECT_EQ(f.value(), "\xe5\xbc\xa0[f");
    std::string sent;
    auto c = f.submitted.subscribeScoped([&](const std::string& v) { sent = v; });
    f.onKey(eng::KeyCode::Return);
    EXPECT_EQ(sent, f.value());
}

}  // namespace
