#include "ui/framework/TextOrKey.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/framework/Strings.h"

namespace {

class TextOrKeyTest : public ::testing::Test {
  protected:
    TextOrKeyTest() {
        Strings::Unload();
        Strings::SetLoader(
            [](const std::string&) { return std::optional<std::string>("[OK]确定\n[START_TIP]滑动\n"); });
        Strings::SetLanguage("english");
    }
    ~TextOrKeyTest() override {
        Strings::SetLoader({});
        Strings::Unload();
    }
};

// A catalogue field holds a key of the table or, from the server, the text itself: a text the table
// does not know must come back as it stands, never as the table's bracketed "missing" answer.
TEST_F(TextOrKeyTest, AKnownKeyAnswersItsTextAndAnythingElseItself) {
    const struct {
        const char* key;
        const char* shown;
    } cases[] = {{"", ""},
                 {"OK", "确定"},
                 {"START_TIP", "滑动"},
                 {"雪地飞人", "雪地飞人"},
                 {"NO_SUCH_TEXT", "NO_SUCH_TEXT"}};
    for (const auto& c : cases) EXPECT_EQ(TextOrKey(c.key), c.shown) << c.key;
}

}  // namespace
