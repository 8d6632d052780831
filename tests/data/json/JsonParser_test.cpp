/*
 * Exercises JSON decoding and writing through the static JsonApi functions. A decode returns a
 * value and leaves its outcome in shared state, so the success flag, error index and snippet
 * describe the latest decode and must be read before another starts. Structural failures give a
 * null value plus that state, while malformed numbers and bad unicode escapes throw
 * JsonFormatError. The writer returns an optional text, which is empty when some value in the tree
 * cannot be written.
 */
#include "data/json/JsonParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/json/JsonApi.h"
#include "testkit/LogCapture.h"

using namespace NORVAK::Components::Json;

TEST(JsonParser, DecodesTheDocumentKinds) {
    const JsonValue v =
        JsonApi::DeserializeDom(R"( {"a": [1, 2.5, -3e2], "b": true, "c": null, "d": "x\ty", "e": false} )");
    ASSERT_TRUE(JsonApi::LastDecodeSuccessful());
    const JsonDict* d = v.AsDict();
    ASSERT_NE(d, nullptr);
    const JsonList& a = d->GetList("a");
    ASSERT_EQ(a.Count(), 3u);
    EXPECT_EQ(*a.At(0).As<double>(), 1.0);  // decimal integers decode as floating point
    EXPECT_EQ(*a.At(2).As<double>(), -300.0);
    EXPECT_TRUE(d->GetBool("b", false));
    EXPECT_TRUE(d->Find("c")->IsNull());
    EXPECT_EQ(d->GetString("d", ""), "x\ty");
    EXPECT_FALSE(d->GetBool("e", true));
    // Members keep insertion order.
    std::string order;
    for (const auto& [name, value] : *d) order += name;
    EXPECT_EQ(order, "abcde");
}

TEST(JsonParser, EmptyInputFailsAtZeroWithAnEmptySnippet) {
    // Blank text, an unknown character and a cut-off keyword are treated alike: the result is null
    // and the error index is 0.
    for (const char* text : {"", "   ", "?", "tru"}) {
        EXPECT_TRUE(JsonApi::DeserializeDom(text).IsNull()) << text;
        EXPECT_FALSE(JsonApi::LastDecodeSuccessful()) << text;
        EXPECT_EQ(JsonApi::GetLastErrorIndex(), 0) << text;
    }
    JsonApi::DeserializeDom("");
    EXPECT_EQ(JsonApi::GetLastErrorSnippet(), "");
}

TEST(JsonParser, CommasAreSkippedAndTrailingTextIgnored) {
    // Commas may repeat, lead or trail without storing an empty entry, so the two numbers in this
    // text give a count of 2.
    const JsonValue list = JsonApi::DeserializeDom("[1,,2,]");
    ASSERT_TRUE(JsonApi::LastDecodeSuccessful());
    ASSERT_EQ(list.AsList()->Count(), 2u);
    EXPECT_EQ(list.AsList()->GetInt(1, 0), 2);
    const JsonValue dict = JsonApi::DeserializeDom(R"({,"k":1,})");
    ASSERT_TRUE(JsonApi::LastDecodeSuccessful());
    EXPECT_EQ(dict.AsDict()->GetInt("k", 0), 1);
    const JsonValue trailing = JsonApi::DeserializeDom("[1] garbage {");
    EXPECT_TRUE(JsonApi::LastDecodeSuccessful());
    EXPECT_EQ(trailing.AsList()->Count(), 1u);
}

// A nested failure fails the whole decode, placed at the start of the input.
TEST(JsonParser, ANestedFailureFailsTheWholeDecode) {
    for (const char* text :
         {R"({"a" 1})", R"([1, {"a":}])", R"({"a": [1, 2)", R"(["ok", "open)", R"({"a": {"b": ?}})"}) {
        testkit::LogCapture log;
        EXPECT_TRUE(JsonApi::DeserializeDom(text).IsNull()) << text;
        EXPECT_FALSE(JsonApi::LastDecodeSuccessful()) << text;
        EXPECT_EQ(JsonApi::GetLastErrorIndex(), 0) << text;
    }
    // Decoded again because the loop left the state of its last text behind. This input is 11
    // units long, below the limit of 16, so the snippet holds all of it.
    JsonApi::DeserializeDom(R"([1, {"a":}])");
    EXPECT_EQ(JsonApi::GetLastErrorSnippet(), R"([1, {"a":}])");
}

TEST(JsonParser, UnterminatedTextLogsWhatItGathered) {
    // The length counts UTF-16 units, not bytes: a character beyond the basic plane counts two.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {R"("abc)", "Failed parsing after accumulating 'abc' (3)"},
        {"\"\xC3\xA9\xC3\xA9", "Failed parsing after accumulating '\xC3\xA9\xC3\xA9' (2)"},
        {"\"a\xF0\x9F\x98\x80", "Failed parsing after accumulating 'a\xF0\x9F\x98\x80' (3)"},
    };
    for (const auto& c : cases) {
        testkit::LogCapture log;
        JsonApi::DeserializeDom(c.text);
        EXPECT_TRUE(log.has(eng::LogLevel::Error, c.line)) << c.line;
    }
}

// The snippet is cut by UTF-16 units (at most 16 from the start) and never inside a character.
TEST(JsonParser, TheErrorSnippetCountsUnitsAndKeepsCharactersWhole) {
    const std::string open13 = "[\"" + std::string(13, 'a');  // 15 units
    const std::string open12 = "[\"" + std::string(12, 'a');  // 14 units
    const std::string e = "\xC3\xA9";                         // one unit in two bytes
    const std::string pair = "\xF0\x9F\x98\x80";             // two units in four bytes
    // With 15 units before it, the first two-byte letter is unit 16 and the second is dropped.
    // With 14 units before it, the pair fills units 15 and 16, so just the x is lost.
    const struct {
        std::string text;
        std::string snippet;
    } cases[] = {
        {open13 + e + e, open13 + e},
        {open13 + pair, open13},  // the pair's second unit would be the seventeenth
        {open12 + pair + "x", open12 + pair},
    };
    for (const auto& c : cases) {
        testkit::LogCapture log;
        JsonApi::DeserializeDom(c.text);
        ASSERT_FALSE(JsonApi::LastDecodeSuccessful()) << c.text;
        EXPECT_EQ(JsonApi::GetLastErrorSnippet(), c.snippet) << c.text;
    }
}

TEST(JsonParser, HexadecimalLiteralsGiveIntegers) {
    // 0xFFFFFFFF is read as a 32-bit pattern and so gives -1, while the nine digits below give a
    // 64-bit integer.
    EXPECT_EQ(*JsonApi::DeserializeDom("0x10").As<int32_t>(), 16);
    EXPECT_EQ(*JsonApi::DeserializeDom("0xFFFFFFFF").As<int32_t>(), -1);
    EXPECT_EQ(*JsonApi::DeserializeDom("0x100000000").As<int64_t>(), int64_t{0x100000000});
    // A literal that starts like a number but is not a well-formed one throws, so the caller gets
    // an exception here and not just a cleared success flag. The long one has 17 hex digits, one
    // more than 64 bits can hold.
    for (const char* bad : {"0x", "12abc", "-0x10", "1e", "-", "0x12345678901234567", "1.2.3"}) {
        EXPECT_THROW(JsonApi::DeserializeDom(bad), JsonFormatError) << bad;
    }
}

TEST(JsonParser, StringEscapes) {
    struct Case {
        const char* text;
        std::string value;
    };
    // An unknown escape is dropped together with its letter, so a\qb gives ab. The raw control
    // byte in the last case is kept as it is.
    const Case cases[] = {
        {R"("a\qb")", "ab"},
        {R"("\u00e9")", "\xC3\xA9"},
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {"\"raw\x01\"", "raw\x01"},
    };
    for (const auto& c : cases) {
        const JsonValue v = JsonApi::DeserializeDom(c.text);
        ASSERT_TRUE(v.IsString()) << c.text;
        EXPECT_EQ(*v.As<std::string>(), c.value) << c.text;
    }
    // A non-hex digit, a lone high surrogate and a pair in reverse order all throw, since none of
    // them names a character.
    EXPECT_THROW(JsonApi::DeserializeDom(R"("\u12G4")"), JsonFormatError);
    EXPECT_THROW(JsonApi::DeserializeDom(R"("\uD800")"), JsonFormatError);
    EXPECT_THROW(JsonApi::DeserializeDom(R"("\uDC00\uD800")"), JsonFormatError);
    // The pair the writer emits for a character beyond 16 bits reads back as that character.
    EXPECT_EQ(*JsonApi::DeserializeDom(R"("\ud83d\ude00")").As<std::string>(), "\xF0\x9F\x98\x80");
}

TEST(JsonParser, DeepNestingFailsInsteadOfOverflowingTheStack) {
    // 100,000 open brackets must end in an ordinary decode failure, since recursion that deep
    // could exhaust the stack. A depth of 100 still decodes.
    const std::string deep(100000, '[');
    EXPECT_TRUE(JsonApi::DeserializeDom(deep).IsNull());
    EXPECT_FALSE(JsonApi::LastDecodeSuccessful());
    std::string ok = std::string(100, '[') + std::string(100, ']');
    JsonApi::DeserializeDom(ok);
    EXPECT_TRUE(JsonApi::LastDecodeSuccessful());
}

TEST(JsonParser, WritesTabIndentedText) {
    JsonDict inner;
    inner.Set("x", 0.25);
    JsonList list;
    list.Add(5);
    list.Add("s");
    JsonDict root;
    root.Set("n", 1e20);
    root.Set("l", list);
    root.Set("d", inner);
    root.Set("e", JsonList{});
    root.Set("f", JsonDict{});
    root.Set("small", 1e-5);
    // The float's value is written as a double with 15 significant digits, which shows
    // 0.100000001490116 instead of 0.1.
    root.Set("single", 0.1f);
    EXPECT_EQ(
        JsonApi::SerializeDom(root),
        "{\n\t\"n\":1E+20,\n\t\"l\":[\n\t\t5,\n\t\t\"s\"\n\t],\n\t\"d\":{\n\t\t\"x\":0.25\n\t},\n\t\"e\":[],"
        "\n\t\"f\":{\n\t},\n\t\"small\":1E-05,\n\t\"single\":0.100000001490116\n}");
    EXPECT_EQ(JsonApi::SerializeDom(JsonDict{}), "{\n}");
    EXPECT_EQ(JsonApi::SerializeDom(JsonList{}), "[]");
}

TEST(JsonParser, WritesNonAsciiAsUtf16Escapes) {
    EXPECT_EQ(JsonApi::SerializeDom(JsonValue("\xC3\xA9/")), "\"\\u00e9/\"");
    // U+1F600 minus 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten give
    // 0xDE00.
    EXPECT_EQ(JsonApi::SerializeDom(JsonValue("\xF0\x9F\x98\x80")), "\"\\ud83d\\ude00\"");
    EXPECT_EQ(JsonApi::SerializeDom(JsonValue("q\"\\\n\x7F")), "\"q\\\"\\\\\\n\\u007f\"");
    // The byte 0xFF cannot occur in UTF-8, so the replacement character U+FFFD is written for it.
    EXPECT_EQ(JsonApi::SerializeDom(JsonValue("\xFF")), "\"\\ufffd\"");
    // The short escapes by their letter, the solidus as it is; read back, each is its character again.
    const std::string shortOnes = "\"\\/\b\f\n\r\t";
    const auto written = JsonApi::SerializeDom(JsonValue(shortOnes));
    EXPECT_EQ(written, R"("\"\\/\b\f\n\r\t")");
    EXPECT_EQ(*JsonApi::DeserializeDom(written.value_or("")).As<std::string>(), shortOnes);
}

TEST(JsonParser, UnwritableValuesFailTheWholeWrite) {
    JsonDict inner;
    inner.Set("kind", JsonOpaque{"Gate"});
    JsonDict root;
    root.Set("ok", 1);
    root.Set("inner", inner);
    // The unwritable value sits one level down, yet no partial text comes back for the member that
    // could be written.
    EXPECT_FALSE(JsonApi::SerializeDom(root).has_value());
    EXPECT_FALSE(JsonApi::SerializeDom(JsonValue(std::nan(""))).has_value());
}

TEST(JsonParser, WrittenTextDecodesToTheSameDocument) {
    const char* text = R"({"a":[1,"two",{"b":null}],"c":"\u00e9\u4e2d","d":false})";
    const JsonValue first = JsonApi::DeserializeDom(text);
    const auto written = JsonApi::SerializeDom(first);
    ASSERT_TRUE(written.has_value());
    const JsonValue second = JsonApi::DeserializeDom(*written);
    ASSERT_TRUE(JsonApi::LastDecodeSuccessful());
    // Texts are compared rather than values: writing the second document must reproduce the first
    // output exactly, member order included.
    EXPECT_EQ(JsonApi::SerializeDom(second), written);
}
