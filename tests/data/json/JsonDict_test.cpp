/*
 * Checks how the typed readers of JsonDict and JsonList convert a stored value, and when they
 * return the caller's default instead. Values are set directly or come from parsed text, then are
 * read by name or index. For nested containers, a plain read falls back to a shared empty object,
 * while a creating read inserts a child.
 */
#include "data/json/JsonValue.h"

#include <gtest/gtest.h>

#include "data/json/JsonApi.h"

using namespace NORVAK::Components::Json;

TEST(JsonDict, NumericReadersConvertOrFallBackToTheDefault) {
    JsonDict d;
    d.Set("f36", 3.6);
    d.Set("f25", 2.5);
    d.Set("f35", 3.5);
    d.Set("null", nullptr);
    d.Set("abc", "abc");
    d.Set("t12", " 12 ");
    d.Set("t1_5", "1.5");
    d.Set("yes", true);
    d.Set("big", 1e12);
    d.Set("hex", int32_t{-1});
    d.Set("list", JsonList{});
    struct Case {
        const char* name;
        int32_t asInt;
        double asDouble;
    };
    // Halves round to the even neighbour, so 2.5 reads as 2 while 3.5 reads as 4. A stored null
    // reads as 0, not as the default -7, which is kept for missing names, lists, unparsable text
    // and numbers outside int32_t such as 1e12.
    const Case cases[] = {
        {"f36", 4, 3.6},   {"f25", 2, 2.5},   {"f35", 4, 3.5},    {"null", 0, 0.0},
        {"abc", -7, -7.0}, {"t12", 12, 12},   {"t1_5", -7, 1.5},  {"yes", 1, 1.0},
        {"big", -7, 1e12}, {"hex", -1, -1.0}, {"list", -7, -7.0}, {"missing", -7, -7.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.GetInt(c.name, -7), c.asInt) << c.name;
        EXPECT_EQ(d.GetDouble(c.name, -7.0), c.asDouble) << c.name;
    }
    EXPECT_EQ(d.GetInt64("big", 0), int64_t{1000000000000});
    EXPECT_EQ(d.GetFloat("f25", 0), 2.5f);
}

TEST(JsonDict, StringAndBoolReaders) {
    const auto d = JsonDict::Deserialize(R"({"n": null, "s": "v", "b": true, "i": 1})");
    ASSERT_TRUE(d.has_value());
    // A null member yields no string at all, whereas a null list entry below yields the default.
    EXPECT_EQ(d->GetString("n", "def"), std::nullopt);
    EXPECT_EQ(d->GetString("s", "def"), "v");
    EXPECT_EQ(d->GetString("i", "def"), "def");
    EXPECT_EQ(d->GetString("missing", "def"), "def");
    EXPECT_TRUE(d->GetBool("b", false));
    EXPECT_FALSE(d->GetBool("i", false));
    const auto l = JsonList::ParseString(R"([null, "v"])");
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->GetString(0, "def"), "def");
    EXPECT_EQ(l->GetString(1, "def"), "v");
    // Lists treat a bad index as an error, unlike a missing name in a dictionary, which gives the
    // default.
    EXPECT_THROW(l->GetInt(2, 0), std::out_of_range);
    EXPECT_THROW(l->GetString(-1, ""), std::out_of_range);
}

TEST(JsonDict, ContainerReadersAndCreation) {
    JsonDict d;
    d.Set("num", 1);
    EXPECT_EQ(&d.GetDict("missing"), &JsonDict::EmptyDict());
    EXPECT_EQ(&d.GetList("num"), &JsonList::EmptyList());
    JsonDict& created = d.GetOrCreateDict("child");
    created.Set("x", 2);
    EXPECT_EQ(d.GetDict("child").GetInt("x", 0), 2);
    EXPECT_EQ(&d.GetOrCreateDict("child"), &created);
    d.GetOrCreateList("items").Add(3);
    EXPECT_EQ(d.GetList("items").GetInt(0, 0), 3);
    EXPECT_THROW(d.GetOrCreateDict("num"), std::invalid_argument);
    EXPECT_FALSE(JsonDict::Deserialize("[1]").has_value());
    EXPECT_FALSE(JsonList::ParseString("{}").has_value());
}
