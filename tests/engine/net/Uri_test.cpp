/*
 * Parses addresses into normalized parts and resolves relative references against a base. Input
 * that is not a usable absolute address gives an empty result instead of an exception, so results
 * are tested before they are dereferenced.
 */
#include "engine/net/Uri.h"

#include <gtest/gtest.h>

using net::Uri;

TEST(Uri, ParsesAndEscapes) {
    // Scheme and host are lowercased, spaces become %20, the ".." removes the %41 segment before
    // it, and the fragment is left out of the path and query.
    auto u = Uri::parse("HTTPS://Example.COM:8443/a b/%41/../c?x=1 2#frag");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme(), "https");
    EXPECT_EQ(u->host(), "example.com");
    EXPECT_EQ(u->port(), 8443);
    EXPECT_EQ(u->pathAndQuery(), "/a%20b/c?x=1%202");
    EXPECT_EQ(Uri::parse("http://h")->pathAndQuery(), "/");
    EXPECT_EQ(Uri::parse("http://h")->effectivePort(), 80);
    EXPECT_EQ(Uri::parse("https://h")->effectivePort(), 443);
    EXPECT_EQ(Uri::parse("http://[::1]:81/")->hostForConnect(), "::1");
    // Control characters never survive into a request line.
    EXPECT_EQ(Uri::parse("http://h/a\r\nX: y")->pathAndQuery(), "/a%0D%0AX:%20y");
    for (const char* bad : {"/relative", "http:/x", "http://", "http://bad host/", "http://h:99999/",
                            "http://h:x/", "http://a\r\nb/"})
        EXPECT_FALSE(Uri::parse(bad)) << bad;
}

TEST(Uri, ResolvesReferences) {
    const Uri base = *Uri::parse("http://a.example:8080/b/c/d?q");
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"g", "http://a.example:8080/b/c/g"},
        {"./g/", "http://a.example:8080/b/c/g/"},
        {"../g", "http://a.example:8080/b/g"},
        {"../../../../g", "http://a.example:8080/g"},
        {"/g?y", "http://a.example:8080/g?y"},
        {"?y", "http://a.example:8080/b/c/d?y"},
        {"//other.example/x", "http://other.example/x"},
        {"https://s.example/z", "https://s.example/z"},
        {"#f", "http://a.example:8080/b/c/d?q"},
    };
    // Surplus ".." steps stop at the root, a lone query keeps the base path, and a lone fragment
    // yields the base itself.
    for (auto [ref, want] : cases) {
        auto r = base.resolve(ref);
        ASSERT_TRUE(r) << ref;
        EXPECT_EQ(r->toString(), want) << ref;
    }
    EXPECT_FALSE(base.resolve("http://bad host/"));
}
