/*
 * Checks the header collection: lookup that ignores case, the spelling of names, the parsed view
 * of the content type, typed reads with a fallback, and the binary form. The binary tests write to
 * a string stream and read it back, whole and cut at each byte.
 */
#include "online/transport/Headers.h"

#include <gtest/gtest.h>

#include <sstream>

using Tovrik::HTTP::DateTime;
using Tovrik::HTTP::Headers;

TEST(Headers, SeveralValuesPerNameCaseInsensitive) {
    Headers h;
    h.Add("x-count", "1").Add("X-COUNT", "2");
    // A single read gives the last value added, here 2 after 1, while GetAll keeps both in the
    // order of adding.
    EXPECT_EQ(h["x-Count"], "2");
    EXPECT_EQ(h.Get("X-Count", int64_t(0)), 2);
    EXPECT_EQ(h.GetAll("x-count"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(h.Count(), 2u);
    EXPECT_EQ(h.Names(), (std::vector<std::string>{"X-Count"}));  // the first spelling stays
    EXPECT_TRUE(h.Contains("X-COUNT"));
    EXPECT_EQ(h.Get("missing"), "");
    EXPECT_EQ(h.Get("missing", "d"), "d");
    h.Set("Other", "o");
    h.Set("x-count", "3");  // replacing keeps the name's place
    EXPECT_EQ(h.ToString(), "X-Count: 3\nOther: o\n");
    h.Remove("x-COUNT");
    EXPECT_FALSE(h.Contains("X-Count"));
}

TEST(Headers, NamesAreNormalised) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"etag", "ETag"},
        {"content-type", "Content-Type"},
        {"X-API-KEY", "X-Api-Key"},
        {"content-md5", "Content-MD5"},
        {"www-authenticate", "WWW-Authenticate"},
        {"te", "TE"},
        {"p3p", "P3P"},
        {"Already-Nice", "Already-Nice"},
        {"a--b", "A--B"},
    };
    for (auto [in, out] : cases) {
        Headers h;
        h.Set(in, "v");
        EXPECT_EQ(h.Names().at(0), out) << in;
    }
}

TEST(Headers, ContentTypeView) {
    Headers h;
    // Without the header the view still holds one entry, with an empty value, so a lookup of the
    // type does not throw.
    EXPECT_EQ(h.contentType().size(), 1u);
    EXPECT_EQ(h.contentType().at("Content-Type"), "");
    h.Set("content-type", "text/html; Charset = utf-8; flag");
    const auto& ct = h.contentType();
    EXPECT_EQ(ct.at("content-type"), "text/html");
    EXPECT_EQ(ct.at("charset"), "utf-8");
    // A parameter without an equals sign is kept as a name with an empty value.
    EXPECT_EQ(ct.at("flag"), "");
}

TEST(Headers, TypedReads) {
    Headers h;
    const DateTime fallback = DateTime(std::chrono::seconds(42));
    const auto now = std::chrono::system_clock::now();
    // With true as the last argument a plain number counts as seconds from now; with false the
    // same text is no date and gives the fallback.
    h.Set("A", "120");
    const DateTime a = h.Get("A", fallback, true);
    EXPECT_NEAR(std::chrono::duration<double>(a - now).count(), 120, 1);
    EXPECT_EQ(h.Get("A", fallback, false), fallback);
    h.Set("B", "-5");
    EXPECT_EQ(h.Get("B", fallback, true), fallback);
    h.Set("C", "soon");
    EXPECT_EQ(h.Get("C", fallback, true), fallback);
    EXPECT_EQ(h.Get("C", int64_t(7)), 7);
    const DateTime t = std::chrono::system_clock::from_time_t(1797557206);  // Fri, 18 Dec 2026 01:26:46 GMT
    h.Set("Date", t);
    EXPECT_EQ(h["Date"], "Fri, 18 Dec 2026 01:26:46 GMT");
    EXPECT_EQ(h.Get("Date", fallback, false), t);
    h.Set("D", "Thu, 18 Dec 2026 01:26:46 GMT");  // wrong day name: not an exact RFC 1123 date
    EXPECT_EQ(h.Get("D", fallback, false), fallback);
}

TEST(Headers, BinaryFormRoundTripsAndRefusesDamage) {
    Headers h;
    h.Add("ETag", "\"x\"")
        .Add("Set-Cookie", "a=1")
        .Add("set-cookie", "b=2")
        .Add("Empty", "")
        .Add("Utf", "\xC3\xA9t\xC3\xA9");
    std::ostringstream out;
    h.WriteTo(out);
    std::istringstream in(out.str());
    Headers back;
    back.Add("Stale", "x");
    // Reading replaces what was there: the stale entry must be gone for the pairs to match.
    back.ReadFrom(in);
    EXPECT_EQ(back.Pairs(), h.Pairs());
    // 'a' x 200 needs a two-byte length: 0xC8 0x01.
    Headers longer;
    longer.Add("L", std::string(200, 'a'));
    std::ostringstream lo;
    longer.WriteTo(lo);
    EXPECT_EQ(lo.str().substr(4, 3), std::string("\x01L\x01", 3));
    // Seven bits go into each length byte, lowest first: 200 is 1 * 128 + 72, so 72 with the high
    // bit set gives 0xC8, and 1 follows.
    EXPECT_EQ(lo.str().substr(10, 2), "\xC8\x01");
    // Each proper prefix has to throw and leave the collection empty, never half filled.
    for (std::size_t cut = 0; cut < out.str().size(); ++cut) {
        std::istringstream part(out.str().substr(0, cut));
        Headers damaged;
        EXPECT_THROW(damaged.ReadFrom(part), std::runtime_error) << cut;
        EXPECT_EQ(damaged.Count(), 0u);
    }
}
