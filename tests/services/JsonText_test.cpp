// A reply written as it goes reads byte for byte as the document's dump() would, strings of every kind
// included, and refuses what dump() refuses.
#include "services/JsonText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using services::JsonText;
using Json = nlohmann::ordered_json;

TEST(JsonText, ReadsAsTheDocumentsDumpForEveryKindOfString) {
    // The explicit length 10 keeps the zero byte and the text after it; built from the bare
    // literal, the string would end at "nul".
    const std::vector<std::string> texts = {
        "",
        "p999999",
        "玩家9999",
        "a \"quoted\" name",
        "back\\slash",
        "line\nbreak\ttab\rreturn\bbell\fform",
        std::string("nul\0inside", 10),
        "\x01\x1f control",
        "\x7f delete",
        "😀 beyond the basic plane",
    };
    for (const std::string& text : texts) {
        JsonText out;
        // The score is -(2^53 + 1), which a double cannot hold exactly, so a detour through
        // floating point would change its last digit. The empty object and array inside the list
        // check the commas around containers with no members.
        out.beginObject()
            .field("userid", text)
            .field("score", std::int64_t{-9007199254740993})
            .key("list")
            .beginArray()
            .value(1)
            .beginObject()
            .endObject()
            .beginArray()
            .endArray()
            .value("x")
            .endArray()
            .field("last", 0)
            .endObject();
        // The ordered document keeps keys as inserted; sorted keys would put "last" first and the
        // bytes would differ.
        const Json doc = {{"userid", text},
                          {"score", std::int64_t{-9007199254740993}},
                          {"list", {1, Json::object(), Json::array(), "x"}},
                          {"last", 0}};
        EXPECT_EQ(out.take(), doc.dump()) << text;
    }
}

TEST(JsonText, RefusesAStringThatIsNotUtf8AsTheDumpDoes) {
    // In turn: a byte UTF-8 never uses, a lead byte cut off at the end, a lead byte without its
    // continuation, and an encoded surrogate.
    for (const std::string bad : {"\xff", "caf\xc3", "\xc3\x28", "\xed\xa0\x80"}) {
        EXPECT_THROW(Json(bad).dump(), nlohmann::json::type_error);
        JsonText out;
        EXPECT_THROW(out.beginArray().value(bad), nlohmann::json::type_error) << bad;
    }
}

}  // namespace
