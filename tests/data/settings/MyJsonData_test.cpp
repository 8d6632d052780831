/*
 * Checks the lenient readers over a parsed JSON reply: scalars are read through their text form
 * and answer a neutral value when that text does not fit, while containers answer only when the
 * stored kind matches. Parse comes first and refuses malformed, too deeply nested or non-object
 * texts. The readers then work on the parsed document, and the dictionary and list readers hand
 * out pointers into it, so the document must outlive them.
 */
#include "data/settings/MyJsonData.h"

#include <gtest/gtest.h>

#include "testkit/LogCapture.h"

namespace {

// Dereferences the result without a check, so the text must be a valid JSON object; a refused one
// would be undefined behaviour here and not a failed expectation.
MyJsonData::Json doc(const char* text) {
    return *MyJsonData::Parse(text);
}

TEST(MyJsonData, NumbersAnswerOnlyWhatTheirTextFormHolds) {
    // Zero stands for every failure: 2147483648 is one above the largest int32_t and
    // 18446744073709551615 is the largest unsigned 64-bit value, so neither is wrapped or clamped.
    // White space around a number in a string is accepted.
    const std::pair<const char*, int32_t> ints[] = {{R"({"k":7})", 7},
                                                    {R"({"k":7.5})", 0},
                                                    {R"({"k":"abc"})", 0},
                                                    {R"({"k":true})", 0},
                                                    {R"({"k":2147483648})", 0},
                                                    {R"({"k":" -12 "})", -12},
                                                    {R"({"k":null})", 0},
                                                    {R"({})", 0},
                                                    {R"({"k":18446744073709551615})", 0}};
    for (auto [text, value] : ints) EXPECT_EQ(MyJsonData::GetInt(doc(text), "k"), value) << text;
    // Group separators need a digit before them and must stand in the integer part: " 1,000 "
    // reads as 1000, while ",5" and "1.5,0" fail and give 0.
    const std::pair<const char*, double> doubles[] = {
        {R"({"k":7.5})", 7.5},        {R"({"k":"2.25"})", 2.25}, {R"({"k":"x"})", 0},
        {R"({"k":true})", 0},         {R"({"k":3})", 3},         {R"({"k":"+-5"})", 0},
        {R"({"k":" 1,000 "})", 1000}, {R"({"k":",5"})", 0},      {R"({"k":"1.5,0"})", 0}};
    for (auto [text, value] : doubles) EXPECT_DOUBLE_EQ(MyJsonData::GetDouble(doc(text), "k"), value) << text;
}

TEST(MyJsonData, StringsAndBoolsUseTheTextForm) {
    const std::pair<const char*, const char*> strings[] = {{R"({"k":3})", "3"},     {R"({"k":null})", ""},
                                                           {R"({})", ""},           {R"({"k":true})", "True"},
                                                           {R"({"k":7.5})", "7.5"}, {R"({"k":"é"})", "é"}};
    for (auto [text, value] : strings) EXPECT_EQ(MyJsonData::GetString(doc(text), "k"), value) << text;

    // The capture starts here so that the count of zero covers the present keys alone: a value
    // that is no bool, such as 1 or null, is false without a log line. Only the absent key logs an
    // error, and that line must not carry the reply's contents.
    testkit::LogCapture log;
    EXPECT_TRUE(MyJsonData::GetBool(doc(R"({"k":"true"})"), "k"));
    EXPECT_TRUE(MyJsonData::GetBool(doc(R"({"k":true})"), "k"));
    EXPECT_FALSE(MyJsonData::GetBool(doc(R"({"k":1})"), "k"));
    EXPECT_FALSE(MyJsonData::GetBool(doc(R"({"k":null})"), "k"));
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_FALSE(MyJsonData::GetBool(doc(R"({"token":"s3cret"})"), "k"));
    ASSERT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("does not contain the key: k ,return 0!"));
    EXPECT_FALSE(log.contains("s3cret"));
}

// A number written with a point or an exponent is a double: it reads in its default decimal form,
// fixed while the exponent lies between -5 and 15 (both excluded), E-notation outside.
TEST(MyJsonData, DoublesReadInTheirDefaultDecimalForm) {
    const struct {
        const char* text;
        const char* string;
        int32_t integer;
    } cases[] = {
        {R"({"k":100000.0})", "100000", 100000},
        {R"({"k":1E+05})", "100000", 100000},
        {R"({"k":-2.0e3})", "-2000", -2000},
        {R"({"k":0.0001})", "0.0001", 0},
        {R"({"k":1e-05})", "1E-05", 0},
        {R"({"k":1.5e-7})", "1.5E-07", 0},
        {R"({"k":1e14})", "100000000000000", 0},
        {R"({"k":1e15})", "1E+15", 0},
        {R"({"k":1234567890123456.0})", "1234567890123456", 0},
        {R"({"k":2147483647.0})", "2147483647", 2147483647},
        {R"({"k":0.1})", "0.1", 0},
    };
    // The integer is read from the same text: 2147483647.0 gives "2147483647" and fits, 1e14 is
    // written in full but is too large and gives 0, and 0.1 has a fraction and gives 0. The
    // sixteen digits of 1234567890123456.0 stay in fixed form although 1e15 does not.
    for (const auto& c : cases) {
        EXPECT_EQ(MyJsonData::GetString(doc(c.text), "k"), c.string) << c.text;
        EXPECT_EQ(MyJsonData::GetInt(doc(c.text), "k"), c.integer) << c.text;
    }
    // A float turns to E-notation earlier than a double: 1e7f is already "1E+07", while the double
    // 1e14 is still written out. Its digits are also the float's own, so 0.1f is "0.1".
    EXPECT_EQ(MyJsonData::NumberText(100000.0f), "100000");
    EXPECT_EQ(MyJsonData::NumberText(1e7f), "1E+07");
    EXPECT_EQ(MyJsonData::NumberText(0.1f), "0.1");
}

TEST(MyJsonData, ContainersAnswerOnlyTheirOwnKind) {
    // One unfit element voids the whole list: b holds 2.5 and e holds the text "2", which GetInt
    // would read but an integer array does not take. An empty array is a present, empty answer.
    auto d = doc(R"({"a":[1,2,3],"b":[1,2.5],"c":[],"d":{"x":1},"e":[1,"2"],"f":[4294967297]})");
    EXPECT_EQ(MyJsonData::GetIntArray(d, "a"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(MyJsonData::GetIntArray(d, "b"));
    EXPECT_EQ(MyJsonData::GetIntArray(d, "c"), std::vector<int32_t>{});
    EXPECT_FALSE(MyJsonData::GetIntArray(d, "e"));
    // 4294967297 is 2^32 + 1, so its low half is 1; unlike GetInt, the array reader cuts an
    // oversized whole number down instead of answering 0.
    EXPECT_EQ(MyJsonData::GetIntArray(d, "f"), std::vector<int32_t>{1});  // low 32 bits
    EXPECT_FALSE(MyJsonData::GetIntArray(d, "d"));
    EXPECT_EQ(MyJsonData::GetDictionary(d, "a"), nullptr);
    EXPECT_EQ(MyJsonData::GetList(d, "d"), nullptr);
    ASSERT_NE(MyJsonData::GetDictionary(d, "d"), nullptr);
    EXPECT_EQ(MyJsonData::GetInt(*MyJsonData::GetDictionary(d, "d"), "x"), 1);
    EXPECT_EQ(MyJsonData::GetInt(MyJsonData::Json::array(), "x"), 0);  // not an object at all
}

TEST(MyJsonData, DictionariesWalkInReplyOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> keys;
    };
    // The keys are chosen so that sorting would show: sorted as text, the first case would walk as
    // 1, 10, 2.
    const Case cases[] = {
        {R"({"data":{"10":1,"2":2,"1":3}})", {"10", "2", "1"}},
        {R"({"data":{"zeta":0,"Beta":0,"alpha":0}})", {"zeta", "Beta", "alpha"}},
        {R"({"data":{}})", {}},
    };
    for (const auto& c : cases) {
        // Kept in a local because data points into it for the rest of the pass.
        const auto reply = doc(c.text);
        const MyJsonData::Json* data = MyJsonData::GetDictionary(reply, "data");
        ASSERT_NE(data, nullptr) << c.text;
        std::vector<std::string> keys;
        for (const auto& [key, value] : data->items()) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.text;
        EXPECT_EQ(reply.dump(), c.text);  // written back as it came
    }
    // The temporary document lives until the end of this full expression, so the pointer into it
    // is still good when GetInt reads it.
    EXPECT_EQ(MyJsonData::GetInt(*MyJsonData::GetDictionary(doc(cases[0].text), "data"), "2"), 2);
}

TEST(MyJsonData, MalformedOrHostileRepliesAreRefused) {
    testkit::LogCapture log;
    // The text [1] is valid JSON but its root is no object; the long runs of brackets must be
    // refused without exhausting the stack.
    for (std::string bad : {std::string("{"), std::string("[1]"), std::string("nul"), std::string(""),
                            std::string(100000, '['), "{\"a\":" + std::string(5000, '{')}) {
        EXPECT_FALSE(MyJsonData::Parse(bad).has_value()) << bad.substr(0, 10);
    }
    // Brackets inside a string are text and do not count as nesting.
    EXPECT_TRUE(MyJsonData::Parse(R"({"s":"[[[[{{{{"})").has_value());
}

}  // namespace
