/*
 * Tests the caching web client against a local server whose replies are scripted per test. A
 * request first looks up a stored copy by the digest of its address; a fresh copy answers alone, a
 * stale one is revalidated, and the final answer decides what is stored. The tests tell these
 * paths apart by the number of requests or connections the server counted. They run through both
 * the blocking call and the routine that is driven by engine frames. The cache lives in a folder
 * on disk, and its path is reset around each test.
 */
#include "online/transport/WebClient.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "data/device/DeviceUtility.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Application.h"
#include "framework/EngineFixture.h"
#include "online/transport/HTTPFactory.h"
#include "online/transport/Hosts.h"
#include "online/transport/Response.h"
#include "testkit/RawServer.h"
#include "testkit/TempDir.h"

using namespace Tovrik::HTTP;
using testkit::RawServer;
namespace fs = std::filesystem;

namespace {

// A negative offset gives a date in the past, which is how a test makes a copy that is already
// stale.
std::string httpDate(std::chrono::seconds fromNow) {
    return Headers::ConvertValue(std::chrono::system_clock::now() + fromNow);
}

// A server whose reply each test scripts; it records the requests.
struct Scripted {
    // Guards the replies and the counter, since the handler runs on the server's side and not in
    // the test's own flow.
    std::mutex m;
    std::vector<std::string> replies;  // by request number; the last one repeats
    // Optional step between choosing the reply and sending it, used to hold an answer back.
    std::function<void(RawServer::Connection&)> before;
    RawServer server{[this](RawServer::Connection& c, const std::string&) {
        std::string r;
        {
            std::lock_guard l(m);
            // With two replies, requests 0 and 1 get their own and every later one gets the second
            // again. The list must be filled before the first request, because an empty one has no
            // last entry to repeat.
            const std::size_t i = std::min(served++, replies.size() - 1);
            r = replies[i];
        }
        // Runs after the lock is released, so a long wait here does not hold up another
        // connection's choice of reply.
        if (before) before(c);
        c.send(r);
    }};
    std::size_t served = 0;
};

class WebClientTest : public EngineFixture {
  protected:
    testkit::ScopedDataPath data;
    void SetUp() override {
        // The cache path is forgotten so that it is worked out again from this test's own data
        // path.
        WebClient::ResetCachePathForTesting();
        Internal::Hosts::ClearForTesting();
        eng::Application::setPlaying(true);
    }
    void TearDown() override {
        // The hook is static and would otherwise stay active for the tests that follow.
        WebClient::cacheWriteStepForTesting = nullptr;
        WebClient::ResetCachePathForTesting();
    }
    // The cache is always on here; the flag only says whether a stored copy may stand in for a
    // failed answer.
    std::shared_ptr<IRequest> send(const std::string& url, bool useCacheOnError = false) {
        auto r = WebClient::CreateGet(url);
        r->setTimeout(5);
        return WebClient::SendRequest(r, true, useCacheOnError);
    }
    // Runs frames until the routine's callback ran, bounded in real time.
    std::pair<std::shared_ptr<IRequest>, bool> sendAsync(std::shared_ptr<IRequest> r,
                                                         bool useCacheOnError = false) {
        bool called = false, fromCache = false;
        WebClient::SendRequestAsync(
            r, [&](const std::shared_ptr<IRequest>&, bool c) { called = true, fromCache = c; }, true,
            useCacheOnError);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The routine moves on with the frames while the network works in real time, so each round
        // runs one frame and then sleeps for a millisecond.
        while (!called && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(called);
        return {r, fromCache};
    }
};

}  // namespace

TEST_F(WebClientTest, FreshCopyIsServedWithoutAConnection) {
    Scripted s;
    s.replies = {RawServer::response(200, "OK", "body-1", {{"Expires", httpDate(std::chrono::hours(1))}})};
    auto first = send(s.server.url("/fresh"));
    ASSERT_TRUE(first->isSuccessful()) << first->statusMessage();
    // The count is taken after the first answer and compared at the end, so it shows that neither
    // later request opened a connection.
    const std::size_t connections = s.server.connectionCount();
    auto second = send(s.server.url("/fresh"));
    EXPECT_EQ(second->state(), RequestState::Done);
    EXPECT_EQ(second->response()->status(), 200);
    EXPECT_EQ(second->response()->bytes().value_or(""), "body-1");
    auto [third, fromCache] = sendAsync(WebClient::CreateGet(s.server.url("/fresh")));
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(third->response()->bytes().value_or(""), "body-1");
    EXPECT_EQ(s.server.connectionCount(), connections);
    // The cache folder holds the body and its metadata, named by the address's digest.
    const std::string key = WebClient::CacheKey(first->uri());
    // The name is 40 upper-case hex digits for the body file, and the same name with ".metadata"
    // for the headers.
    EXPECT_TRUE(std::regex_match(key, std::regex("[0-9A-F]{40}")));
    EXPECT_TRUE(fs::exists(fs::path(WebClient::cachePath()) / key));
    EXPECT_TRUE(fs::exists(fs::path(WebClient::cachePath()) / (key + ".metadata")));
    EXPECT_EQ(fs::path(WebClient::cachePath()).filename(), "webclientcache");
}

TEST_F(WebClientTest, StaleCopyIsRevalidatedAndA304MergesIntoIt) {
    Scripted s;
    // Kept in a variable because the same text is compared later; a second call could give a
    // different second.
    const std::string later = httpDate(std::chrono::hours(2));
    s.replies = {
        RawServer::response(200, "OK", "cached body",
                            {{"ETag", "\"v1\""},
                             {"Last-Modified", "Mon, 01 Dec 2025 10:00:00 GMT"},
                             {"Expires", httpDate(-std::chrono::hours(1))},
                             {"X-Kept", "k"}}),
        "HTTP/1.1 304 Not Modified\r\nETag: \"v2\"\r\nExpires: " + later + "\r\nX-Dropped: d\r\n\r\n"};
    send(s.server.url("/stale"));
    auto [r, fromCache] = sendAsync(WebClient::CreateGet(s.server.url("/stale")));
    ASSERT_EQ(s.server.requests().size(), 2u);
    // Both stored validators are sent back: the ETag as If-None-Match and the Last-Modified date
    // as If-Modified-Since.
    EXPECT_TRUE(std::regex_match(
        s.server.requests()[1],
        std::regex("GET /stale HTTP/1.1\r\nIf-None-Match:\"v1\"\r\nIf-Modified-Since:Mon, 01 Dec "
                   "2025 10:00:00 GMT\r\nAccept-Encoding:gzip\r\nDate:[^\r]+\r\nHost:127.0.0.1\r\n\r\n")))
        << s.server.requests()[1];
    // The server was asked, yet the body came from the cache, so the callback reports a cached
    // answer. The caller sees the stored 200 and not the 304.
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(r->state(), RequestState::Done);
    EXPECT_EQ(r->response()->status(), 200);
    EXPECT_EQ(r->response()->message(), "OK");
    EXPECT_EQ(r->response()->bytes().value_or(""), "cached body");
    // The 304 renews ETag and Expires, X-Kept survives from the stored copy, and X-Dropped from
    // the 304 is not taken over.
    EXPECT_EQ(r->response()->headers()["ETag"], "\"v2\"");
    EXPECT_EQ(r->response()->headers()["Expires"], later);
    EXPECT_EQ(r->response()->headers()["X-Kept"], "k");
    EXPECT_FALSE(r->response()->headers().Contains("X-Dropped"));
    // The merged headers were stored: now the copy is fresh.
    send(s.server.url("/stale"));
    // The new Expires lies two hours ahead, so the third request is answered from disk and the
    // count stays at two.
    EXPECT_EQ(s.server.requests().size(), 2u);
}

TEST_F(WebClientTest, StoreRule) {
    Scripted s;
    s.replies = {RawServer::response(200, "OK", "old", {{"ETag", "\"a\""}}),
                 RawServer::response(200, "OK", "uncacheable"),
                 RawServer::response(200, "OK", "new", {{"Last-Modified", "Mon, 01 Dec 2025 10:00:00 GMT"}})};
    EXPECT_EQ(send(s.server.url("/rule"))->response()->bytes(), "old");
    // Without Expires, ETag or Last-Modified the answer is used but not stored; the older copy stays.
    auto r = send(s.server.url("/rule"));
    EXPECT_EQ(r->response()->bytes(), "uncacheable");
    // Looks up the stored entry without sending anything, so the server's reply counter does not
    // move.
    auto info = WebClient::HandleCacheBeforeRequest(*WebClient::CreateGet(s.server.url("/rule")));
    ASSERT_TRUE(info && info->headers);
    EXPECT_EQ(info->headers->Get("ETag"), "\"a\"");
    EXPECT_EQ(send(s.server.url("/rule"))->response()->bytes(), "new");
    // A POST is never cached, even with the cache on.
    Scripted p;
    p.replies = {RawServer::response(200, "OK", "posted", {{"Expires", httpDate(std::chrono::hours(1))}})};
    // Each POST reaches the server, although the reply expires an hour from now and would be fresh
    // for a GET.
    for (int i = 0; i < 2; ++i)
        WebClient::SendRequest(WebClient::CreatePost(p.server.url("/post")), true, false);
    EXPECT_EQ(p.server.requestCount(), 2u);
}

TEST_F(WebClientTest, UseCacheOnError) {
    struct Case {
        const char* name;
        bool serverDown;
        bool useCacheOnError;
    };
    for (const Case c :
         {Case{"500, cache on error", false, true}, Case{"500, no cache on error", false, false},
          Case{"down, cache on error", true, true}, Case{"down, no cache on error", true, false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty cache, so a copy left by the previous one cannot answer
        // for it.
        WebClient::ClearCache(ClearCacheFlags::All);
        // Held by pointer so that a case can destroy the server and keep its address; the second
        // request then finds nobody listening.
        auto s = std::make_unique<Scripted>();
        s->replies = {RawServer::response(200, "OK", "kept", {{"ETag", "\"e\""}}),
                      RawServer::response(500, "Internal Server Error", "boom")};
        const std::string url = s->server.url("/err");
        // Stores "kept" with an ETag but no Expires, so the next request has to go to the server
        // and meets the failure.
        send(url);
        if (c.serverDown) s.reset();
        auto r = send(url, c.useCacheOnError);
        // With the flag set the caller cannot tell that anything failed: the state is Done and the
        // status 200. Without it a 500 arrives as a normal response with its body, while a dead
        // server leaves an error and no response.
        if (c.useCacheOnError) {
            EXPECT_EQ(r->state(), RequestState::Done);
            EXPECT_EQ(r->response()->status(), 200);
            EXPECT_EQ(r->response()->bytes(), "kept");
        } else if (c.serverDown) {
            EXPECT_EQ(r->state(), RequestState::Error);
            EXPECT_EQ(r->response(), nullptr);
        } else {
            EXPECT_EQ(r->response()->status(), 500);
            EXPECT_EQ(r->response()->bytes(), "boom");
        }
    }
}

TEST_F(WebClientTest, RoutineTimeOutStoresNothing) {
    Scripted s;
    s.replies = {RawServer::response(200, "OK", "too late", {{"ETag", "\"late\""}})};
    // The server stays silent for 400 ms, longer than the request's limit of 250 ms.
    s.before = [](RawServer::Connection& c) { c.silence(std::chrono::milliseconds(400)); };
    auto r = WebClient::CreateGet(s.server.url("/slow"));
    r->setTimeout(0.25f);
    // Starts as true so that the later check proves the callback really passed false.
    bool called = false, fromCache = true;
    WebClient::SendRequestAsync(
        r, [&](const std::shared_ptr<IRequest>&, bool c) { called = true, fromCache = c; }, true);
    // The limit is real time: once the network's clock is past it (moved on here, so the routine looks
    // before the worker's own socket limit of the same length runs out), the routine gives up.
    frames(2);
    // Moves the clock by 0.3 s, just past the limit of 0.25 s; the next frame then notices it.
    net::NetClock::advanceForTesting(0.3);
    frames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(r->state(), RequestState::TimedOut);
    EXPECT_FALSE(fromCache);
    // The worker's late reply is dropped, not cached.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(r->response(), nullptr);
    // The lookup still returns its information for a miss; it is the missing headers that say
    // nothing is stored.
    EXPECT_FALSE(WebClient::HandleCacheBeforeRequest(*WebClient::CreateGet(s.server.url("/slow")))->headers);
}

// The body and its metadata are two files, so a write cannot replace both at once. Each round
// kills a child process at one step of the write and then checks that the entry left on disk is a
// matching pair or no entry at all.
TEST_F(WebClientTest, KillDuringACacheWriteLeavesTheOldEntryOrNone) {
    Scripted s;
    s.replies = {RawServer::response(200, "OK", "old body", {{"ETag", "\"old\""}})};
    const std::string url = s.server.url("/kill");
    send(url);
    // Built by hand so that the child needs no network; after a fork only the calling thread
    // exists in it.
    auto fresh = std::make_shared<Internal::Response>(
        200, "OK", Headers().Set("ETag", "\"new\"").Set("Content-Length", "8"), std::string("new body"));
    for (const char* stepName : {"body-written", "meta-removed", "body-renamed", "meta-renamed"}) {
        SCOPED_TRACE(stepName);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child stores the new copy and dies at the step, as a crash would.
            WebClient::cacheWriteStepForTesting = [stepName](const char* at) {
                if (std::string_view(at) == stepName) _exit(0);
            };
            auto req = HTTPFactory::CreateGet(url);
            auto info = WebClient::HandleCacheBeforeRequest(*req);
            // The response and the state are set directly, so the request looks completed when it
            // reaches the storing step.
            req->setResponse(fresh);
            req->setState(RequestState::Done);
            WebClient::HandleCacheAfterRequest(*req, *info, false);
            // Reached only if the named step never came up. The exit code 3 then fails the
            // parent's check, so a misspelt step cannot pass unnoticed.
            _exit(3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        auto info = WebClient::HandleCacheBeforeRequest(*HTTPFactory::CreateGet(url));
        ASSERT_TRUE(info);
        // Missing headers mean that no entry is found, which is allowed after an interrupted
        // write. If there are headers, the ETag and the body must come from the same version.
        if (info->headers) {
            std::ifstream in(info->filename, std::ios::binary);
            const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string etag = info->headers->Get("ETag");
            EXPECT_TRUE((etag == "\"old\"" && body == "old body") ||
                        (etag == "\"new\"" && body == "new body"))
                << etag << " with " << body;
        }
        // At this last step both files are in place, so the new entry has to be complete and not
        // merely consistent.
        if (std::string_view(stepName) == "meta-renamed") {
            ASSERT_TRUE(info->headers);
            EXPECT_EQ(info->headers->Get("ETag"), "\"new\"");
        }
        // The next round starts from the old entry again.
        WebClient::ClearCache(ClearCacheFlags::All);
        // The server repeats its only reply, so this stores the old body again.
        send(url);
    }
}

TEST_F(WebClientTest, ClearCacheFlags) {
    Scripted s;
    s.replies = {RawServer::response(200, "OK", "x",
                                     {{"ETag", "\"e\""}, {"Expires", httpDate(std::chrono::hours(1))}})};
    Scripted expired;
    // Has no Expires, so its entry counts as expired from the start, unlike the other server's.
    expired.replies = {RawServer::response(200, "OK", "y", {{"ETag", "\"e\""}})};
    // Counts files, not entries; an entry is two files. directory_iterator throws if the folder is
    // missing, so this is first called after something was stored.
    auto count = [] {
        long n = 0;
        for (const auto& e : fs::directory_iterator(WebClient::cachePath())) n += e.is_regular_file() ? 1 : 0;
        return n;
    };
    // With no cache folder on disk, clearing makes none.
    const fs::path folder =
        fs::path(Tovrik::Plugins::DeviceUtility::DeviceUtility::GetCachePath()) / "webclientcache";
    ASSERT_FALSE(fs::exists(folder));
    WebClient::ClearCache(ClearCacheFlags::Expired);
    EXPECT_FALSE(fs::exists(folder));
    send(s.server.url("/a"));
    send(expired.server.url("/b"));
    EXPECT_EQ(count(), 4);
    WebClient::ClearCache(ClearCacheFlags::Expired);
    // Of the two entries only the one with Expires an hour ahead is left.
    EXPECT_EQ(count(), 2);
    WebClient::ClearCache(ClearCacheFlags::Old, 3600);
    // The entry was written moments ago and is far younger than 3600 seconds, so it stays.
    EXPECT_EQ(count(), 2);
    // With a limit of -1 even a brand-new entry is too old, and it goes although it has not
    // expired.
    WebClient::ClearCache(ClearCacheFlags::Old, -1);
    EXPECT_EQ(count(), 0);
    send(s.server.url("/a"));
    WebClient::ClearCache(ClearCacheFlags::All);
    EXPECT_EQ(count(), 0);
}

TEST(WebClientQuery, ParametersAreAppendedAndEscaped) {
    const QueryPairs pairs = {{"b", "x y"}, {"c&", "="}};
    // The existing query is continued with "&", and the pairs keep their order. A space becomes
    // %20 and not a plus sign, and "&" and "=" inside a name or value are escaped so that they
    // cannot split it.
    EXPECT_EQ(WebClient::AddQueryParametersToUri("http://h/p?a=1", pairs).pathAndQuery(),
              "/p?a=1&b=x%20y&c%26=%3D");
    EXPECT_EQ(WebClient::AddQueryParametersToUri("http://h/p", pairs).pathAndQuery(), "/p?b=x%20y&c%26=%3D");
    // Without pairs the address stays as it is, including the bare question mark.
    EXPECT_EQ(WebClient::AddQueryParametersToUri("http://h/p?", {}).pathAndQuery(), "/p?");
    // Whatever the address holds, its cache name is a digest inside the cache folder.
    const net::Uri odd = *net::Uri::parse("http://h/../../etc/passwd%00?x=/../../y");
    EXPECT_TRUE(std::regex_match(WebClient::CacheKey(odd), std::regex("[0-9A-F]{40}")));
}
