#include "data/settings/JSONReader.h"

#include <gtest/gtest.h>

#include "testkit/LogCapture.h"

namespace {

struct Badge : DataObject<Badge> {
    std::optional<std::string> title;
    int32_t level = 0;
};

struct UserData : DataObject<UserData> {
    std::optional<std::string> uid;
    int32_t score = -1;
    int64_t total = 0;
    double ratio = 0;
    bool online = false;
    char grade = '\0';
    uint8_t small = 0;
    std::optional<ArrayList> badges;
    std::unique_ptr<UserData> rival;

    const DataType* TypeForName(std::string_view name) const override {
        return name == "badges" ? &DataType::Of<Badge>() : nullptr;
    }
};

}  // namespace

template <>
struct DataObjectTraits<Badge> {
    static constexpr std::string_view kTypeName = "Badge";
    static void Describe(DataTypeBuilder<Badge>& b) {
        b.property("title", &Badge::title).property("level", &Badge::level);
    }
};

template <>
struct DataObjectTraits<UserData> {
    static constexpr std::string_view kTypeName = "UserData";
    static void Describe(DataTypeBuilder<UserData>& b) {
        b.property("uid", &UserData::uid)
            .property("score", &UserData::score)
            .property("total", &UserData::total);
        b.property("ratio", &UserData::ratio).property("online", &UserData::online);
        b.property("grade", &UserData::grade).property("small", &UserData::small);
        b.property("badges", &UserData::badges).property("rival", &UserData::rival);
    }
};

namespace {

using Json = JSONReader::Json;

std::unique_ptr<UserData> map(std::string_view text) {
    auto doc = JSONReader::Decode(text);
    if (!doc) return nullptr;
    return JSONReader().GetObjectFromHashtable<UserData>(*doc);
}

TEST(JSONReader, MapsScalarsByTheirTextForm) {
    auto u = map(R"({"uid":"u1","score":"  42 ","total":12345678901234567,"ratio":0.25,"online":"TRUE",
                     "grade":"B","small":7})");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->uid, "u1");
    EXPECT_EQ(u->score, 42);
    EXPECT_EQ(u->total, 12345678901234567);  // whole numbers keep every digit
    EXPECT_DOUBLE_EQ(u->ratio, 0.25);
    EXPECT_TRUE(u->online);
    EXPECT_EQ(u->grade, 'B');
    EXPECT_EQ(u->small, 7);
    // A whole number written as a double reads in its decimal form, not as exponent text.
    auto d = map(R"({"score":1E+05,"total":2.5e3})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->score, 100000);
    EXPECT_EQ(d->total, 2500);
    // A double takes group separators in its integer part, an integer does not.
    auto g = map(R"({"ratio":"1,000.5"})");
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->ratio, 1000.5);
}

TEST(JSONReader, AnyValueThatDoesNotParseVoidsTheWholeObject) {
    const char* cases[] = {
        R"({"score":7.5})",     R"({"score":"abc"})", R"({"score":true})",          R"({"score":4294967296})",
        R"({"small":300})",     R"({"online":1})",    R"({"grade":"AB"})",          R"({"badges":{"a":1}})",
        R"({"badges":null})",   R"({"score":[1]})",   R"({"uid":"ok","rival":[]})", R"({"score":"+-5"})",
        R"({"score":"1,000"})", R"({"ratio":"+-5"})", R"({"ratio":"1.5,0"})",
    };
    for (const char* text : cases) EXPECT_EQ(map(text), nullptr) << text;
}

TEST(JSONReader, NeutralAnswersForMissingBlankAndNullValues) {
    auto u = map(R"({"uid":"  ","score":null,"rival":null,"ratio":"","unknown":5})");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->uid, std::nullopt);  // a blank text leaves the property as it was
    EXPECT_EQ(u->score, 0);           // null is the zero value
    EXPECT_EQ(u->rival, nullptr);
    EXPECT_EQ(u->total, 0);
    // An object where a number belongs maps to no object of its own: the property is set null and
    // the owner still maps.
    auto o = map(R"({"score":{"x":1},"uid":"u2"})");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->score, 0);
    EXPECT_EQ(o->uid, "u2");

    JSONReader reader;
    EXPECT_EQ(reader.GetObjectFromHashtableWithType(nullptr, DataType::Of<UserData>()), nullptr);
    Json array = Json::array();
    EXPECT_EQ(reader.GetObjectFromHashtableWithType(&array, DataType::Of<UserData>()), nullptr);
}

TEST(JSONReader, UnknownKeysWarnInSortedOrderAndTheRestIsMapped) {
    testkit::LogCapture log;
    auto u = map(R"({"zeta":1,"score":3,"alpha":2})");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->score, 3);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "No Property Named alpha");
    EXPECT_EQ(log.lines()[1].text, "No Property Named zeta");
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
}

TEST(JSONReader, MapsListsAndNestedObjects) {
    auto u = map(R"({"badges":[{"title":"gold","level":"2"},"t",3,false,[null],null,{"level":"x"}],
                     "rival":{"uid":"r","rival":{"score":"bad"}}})");
    ASSERT_TRUE(u);
    ASSERT_TRUE(u->badges);
    const ArrayList& list = *u->badges;
    ASSERT_EQ(list.size(), 7u);
    auto* badge = dynamic_cast<Badge*>(std::get<std::unique_ptr<IBaseDataObject>>(list[0].value).get());
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->title, "gold");
    EXPECT_EQ(badge->level, 2);
    EXPECT_EQ(std::get<std::string>(list[1].value), "t");
    EXPECT_EQ(std::get<double>(list[2].value), 3.0);
    EXPECT_EQ(std::get<bool>(list[3].value), false);
    EXPECT_EQ(std::get<ArrayList>(list[4].value).size(), 1u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(list[5].value));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(list[6].value));  // a failed element is null
    ASSERT_TRUE(u->rival);
    EXPECT_EQ(u->rival->uid, "r");
    EXPECT_EQ(u->rival->rival, nullptr);  // the failed nested object only

    // without an element type, objects in a list are null elements
    ArrayList plain = JSONReader().GetArrayFromRawArrayWithType(Json::parse(R"([{"a":1},"x"])"), nullptr);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(plain[0].value));
}

// Texts, doubles, flags, 32-bit integers and floats are written as texts; a 64-bit integer, like any
// value without properties of its own, as an empty table, and so is a number or a flag in a list.
TEST(JSONReader, WritesPropertiesAsTextsUnderTheRootKey) {
    UserData u;
    u.score = 5;
    u.total = -9000000000;
    u.ratio = 0.5;
    u.uid = "   ";
    u.badges = ArrayList{};
    // Filled in place: GCC -O2 misreads a moved temporary variant as uninitialised.
    u.badges->emplace_back().value = std::string("a");
    u.badges->emplace_back().value = 2.0;
    u.badges->emplace_back().value = std::unique_ptr<IBaseDataObject>();
    auto b = std::make_unique<Badge>();
    b->level = 3;
    u.badges->emplace_back().value = std::unique_ptr<IBaseDataObject>(std::move(b));

    JSONReader reader;
    Json written = Json::parse(reader.CreateJSONFromObject("", &u));
    const Json& t = written.at("");
    EXPECT_EQ(t.at("score"), "5");
    EXPECT_EQ(t.at("total"), Json::object());
    EXPECT_EQ(t.at("ratio"), "0.5");
    EXPECT_EQ(t.at("online"), "False");
    EXPECT_EQ(t.at("uid"), "");  // only white space is written empty
    EXPECT_FALSE(t.contains("rival"));
    EXPECT_EQ(t.at("badges"), Json::parse(R"(["a",{},{"level":"3"}])"));

    UserData plain;
    plain.score = 5;
    Json p = Json::parse(reader.CreateJSONFromObject("user", &plain)).at("user");
    EXPECT_EQ(p.at("score"), "5");
    EXPECT_FALSE(p.contains("uid"));

    EXPECT_EQ(reader.CreateJSONFromObject("x", static_cast<const IBaseDataObject*>(nullptr)), "");
    Json table = {{"k", 1}};
    EXPECT_EQ(reader.CreateJSONFromObject("r", &table), R"({"r":{"k":1}})");
}

// What the writer gives as texts maps back; a 64-bit integer, written as an empty table, comes back
// null (zero), and the rest of its object still maps.
TEST(JSONReader, WrittenObjectsMapBack) {
    Badge b;
    b.title = "\xff bad utf8";
    b.level = -3;
    JSONReader reader;
    auto doc = JSONReader::Decode(reader.CreateJSONFromObject("", &b));
    ASSERT_TRUE(doc);
    auto back = reader.GetObjectFromHashtable<Badge>(doc->at(""));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, -3);
    EXPECT_TRUE(back->title.has_value());
    UserData u;
    u.total = 9;
    u.score = 4;
    auto user = JSONReader::Decode(reader.CreateJSONFromObject("", &u));
    ASSERT_TRUE(user);
    auto userBack = reader.GetObjectFromHashtable<UserData>(user->at(""));
    ASSERT_TRUE(userBack);
    EXPECT_EQ(userBack->total, 0);
    EXPECT_EQ(userBack->score, 4);
}

TEST(JSONReader, MalformedOrDeepTextIsRefused) {
    testkit::LogCapture log;
    for (std::string text : {std::string("{"), std::string("{\"a\":}"), std::string(""),
                             std::string(100000, '[') + std::string(100000, ']')})
        EXPECT_FALSE(JSONReader::Decode(text)) << text.substr(0, 10);
    // deep objects built in code stop mapping at the limit instead of recursing on
    Json deep = Json::object();
    Json* at = &deep;
    for (int i = 0; i < JSONReader::kMaxDepth + 10; ++i) at = &((*at)["rival"] = Json::object());
    auto u = JSONReader().GetObjectFromHashtable<UserData>(deep);
    ASSERT_TRUE(u);
}

TEST(JSONReader, ParseKindsInTheirFixedOrder) {
    EXPECT_EQ(JSONReader::KindOf("Byte"), JSONReader::ParseKind::Byte);
    EXPECT_EQ(static_cast<int>(*JSONReader::KindOf("DateTime")), 14);
    EXPECT_EQ(static_cast<int>(*JSONReader::KindOf("String")), 13);
    EXPECT_EQ(JSONReader::KindOf("ArrayList"), std::nullopt);
}

}  // namespace
