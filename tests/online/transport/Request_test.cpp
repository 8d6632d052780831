/*
 * Drives HTTP requests against small scripted servers on the loopback address and checks both
 * sides of the exchange: the bytes that the server received, and the state, status message, log
 * lines and back-off that the client ends with. A request is created, set up, and then fetched
 * either on the calling thread or on the shared worker pool, where the test polls until it is
 * finished. Host back-off, the accepted language, the reply budget and the pool are shared by the
 * whole process, so tests reset or restore what they change. The later tests run these requests
 * beside libcurl transfers and measure the memory that replies take together. The stop of all
 * requests is tested last, because requests started after it are refused.
 */
#include "online/transport/Request.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/codec/Deflate.h"
#include "engine/net/ReplyBudget.h"
#include "engine/net/WebTransfer.h"
#include "engine/net/WorkerPool.h"
#include "online/transport/HTTPFactory.h"
#include "online/transport/Hosts.h"
#include "testkit/LogCapture.h"
#include "testkit/Pump.h"
#include "testkit/RawServer.h"

using namespace Tovrik::HTTP;
using Internal::Hosts;
using testkit::RawServer;

namespace {

using Clock = std::chrono::steady_clock;

// The Date header changes with every run; golden texts carry a placeholder.
std::string withoutDate(const std::string& request) {
    // The match stops at the first carriage return, so just the one header line is replaced and
    // the rest of the request is still compared byte for byte.
    return std::regex_replace(request, std::regex("Date:[^\r]*\r\n"), "Date:<date>\r\n");
}

// Runs the whole exchange on the calling thread and returns it finished, whether it succeeded or
// not. The time-out is in seconds. No maximum back-off is set here; tests that need one build the
// request themselves.
std::shared_ptr<IRequest> fetch(const std::string& method, const std::string& url,
                                std::optional<std::string> body = std::nullopt, float timeout = 5) {
    auto r = HTTPFactory::CreateRequest(method, url, std::move(body));
    r->setTimeout(timeout);
    r->FetchResponse();
    return r;
}

// Polls like the frame loop does, bounded.
bool waitFinished(IRequest& r, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    // The steady clock keeps a change of the system time from stretching or cutting the wait.
    const auto until = Clock::now() + limit;
    while (!r.isFinished() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asked once more after the loop, so a request that finishes during the last sleep still
    // counts as finished.
    return r.isFinished();
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro of its own, while clang answers through
// __has_feature. The clang test is nested because a preprocessor without __has_feature could not
// parse the call, even behind a defined() in the same condition.
#define HEAP_COUNTED_BY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_COUNTED_BY_ASAN 1
#endif
#endif

#ifdef HEAP_COUNTED_BY_ASAN
// The sanitizer runtime's own count (GCC ships no header declaring it; clang's allocator_interface.h
// declares the same).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// The bytes the heap holds for the program now (the sanitizer's count under AddressSanitizer).
std::size_t heapInUse() {
#ifdef HEAP_COUNTED_BY_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    // uordblks counts the bytes in use in the allocator's arenas, and hblkhd those in blocks
    // mapped directly from the system. Large reply buffers usually land in the second group, so
    // leaving it out would hide much of what the memory tests look for.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

class RequestTest : public ::testing::Test {
  protected:
    void SetUp() override { Hosts::ClearForTesting(); }
};

}  // namespace

// Compares whole requests, so the order of headers counts too: the caller's own come first, then
// Accept-Encoding, Date and Host, and last the Content-Length worked out from the body. The
// caller's headers are written without a space after the colon, the computed length with one.
TEST_F(RequestTest, SendsTheExactRequestBytes) {
    struct Case {
        const char* method;
        // No value means a request without a body. A POST then still announces a length of 0,
        // while a GET announces none.
        std::optional<std::string> body;
        std::vector<std::pair<std::string, std::string>> headers;
        const char* expected;
    };
    // Between them the rows show the normalising: the method "get" is sent as GET, the name
    // x-api-key as X-Api-Key, the value "  k1  " without its outer spaces, and the blank in the
    // path as %20. In the last row the caller gives Content-Length itself, and no second one is
    // added.
    const std::vector<Case> cases = {
        {"get",
         std::nullopt,
         {{"x-api-key", "  k1  "}},
         "GET /p/a%20b?q=1 HTTP/1.1\r\nX-Api-Key:k1\r\nAccept-Encoding:gzip\r\n"
         "Date:<date>\r\nHost:127.0.0.1\r\n\r\n"},
        {"POST",
         std::nullopt,
         {},
         "POST /p/a%20b?q=1 HTTP/1.1\r\nAccept-Encoding:gzip\r\nDate:<date>\r\n"
         "Host:127.0.0.1\r\nContent-Length: 0\r\n\r\n"},
        {"PUT",
         std::string("abc"),
         {{"content-type", "text/plain"}},
         "PUT /p/a%20b?q=1 HTTP/1.1\r\nContent-Type:text/plain\r\nAccept-Encoding:gzip\r\n"
         "Date:<date>\r\nHost:127.0.0.1\r\nContent-Length: 3\r\n\r\nabc"},
        {"GET",
         std::string("xy"),
         {{"Content-Length", "2"}, {"user-agent", "Mine/2"}},
         "GET /p/a%20b?q=1 HTTP/1.1\r\nContent-Length:2\r\nUser-Agent:Mine/2\r\nAccept-Encoding:gzip\r\n"
         "Date:<date>\r\nHost:127.0.0.1\r\n\r\nxy"},
    };
    for (const Case& c : cases) {
        RawServer server(RawServer::reply(RawServer::response(200, "OK", "fine")));
        auto r = HTTPFactory::CreateRequest(c.method, server.url("/p/a b?q=1"), c.body);
        for (const auto& [n, v] : c.headers) r->headers().Add(n, v);
        r->FetchResponse();
        SCOPED_TRACE(c.method);
        // A fatal check, because the lines below index the list of requests and use the response,
        // which a failed exchange does not have.
        ASSERT_EQ(r->state(), RequestState::Done) << r->statusMessage();
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(withoutDate(server.requests()[0]), c.expected);
        // The golden text masks the date, so its form is checked here: an English day and month
        // name, a day of two digits, and GMT.
        EXPECT_TRUE(std::regex_search(
            server.requests()[0],
            std::regex("Date:[A-Z][a-z]{2}, \\d{2} [A-Z][a-z]{2} \\d{4} \\d{2}:\\d{2}:\\d{2} GMT\r\n")));
        EXPECT_EQ(r->response()->bytes().value_or(""), "fine");
    }
}

// The player's language goes with every request that names none of its own; empty sends none.
TEST_F(RequestTest, SendsTheAskedLanguageUnlessTheRequestNamesItsOwn) {
    // The language is a setting of the whole process. Putting it back in a destructor also covers
    // the early return of a failing ASSERT; otherwise later tests that compare exact request bytes
    // would see an extra header.
    struct Restore {
        ~Restore() { Internal::Request::SetAcceptLanguage(""); }
    } restore;
    const struct {
        const char* asked;
        const char* own;   // the request's own header, or none
        const char* sent;  // the header line sent, or none
    } cases[] = {{"zh-CN", nullptr, "\r\nAccept-Language:zh-CN\r\n"},
                 {"en", "fr", "\r\nAccept-Language:fr\r\n"},
                 {"", nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        Internal::Request::SetAcceptLanguage(c.asked);
        RawServer server(RawServer::reply(RawServer::response(200, "OK", "fine")));
        auto r = HTTPFactory::CreateRequest("GET", server.url("/"), std::nullopt);
        if (c.own) r->headers().Add("Accept-Language", c.own);
        r->FetchResponse();
        ASSERT_EQ(r->state(), RequestState::Done) << r->statusMessage();
        ASSERT_EQ(server.requests().size(), 1u);
        const std::string sent = server.requests()[0];
        if (c.sent)
            EXPECT_NE(sent.find(c.sent), std::string::npos) << sent;
        else
            EXPECT_EQ(sent.find("Accept-Language"), std::string::npos) << sent;
        // Looks for a second occurrence after the first. Where the header is absent the first
        // search gives npos, and npos + 1 wraps to 0, so the search simply runs over the whole
        // text again and finds nothing, as expected.
        EXPECT_EQ(sent.find("Accept-Language", sent.find("Accept-Language") + 1), std::string::npos)
            << "once";
    }
}

// The Host header names the address's host alone, never a port.
TEST_F(RequestTest, TheHostHeaderIsTheHostAlone) {
    // The rows pair each scheme with its own default port, with the other scheme's port and with
    // none, because a rule that dropped just the default port would pass on some of them. The last
    // row also shows the host name being lowered.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://127.0.0.1:80/", "127.0.0.1"},  {"http://127.0.0.1/", "127.0.0.1"},
        {"http://127.0.0.1:443/", "127.0.0.1"}, {"https://127.0.0.1:80/", "127.0.0.1"},
        {"http://LocalHost:9/", "localhost"},
    };
    for (const auto& [address, host] : cases) {
        // Nothing need answer: the header is set before the connection is made.
        auto r = fetch("GET", address, std::nullopt, 1);
        // The state is not checked, since the outcome depends on whether something listens on
        // those ports. The header must be right either way.
        EXPECT_EQ(r->headers()["Host"], host) << address;
    }
}

// Covers a full line break in the value, a lone line feed in the value, a line break in the name,
// and a blank in the name. Add() accepts all four; the refusal comes when the request is fetched,
// before a connection is opened.
TEST_F(RequestTest, RefusesHeadersThatWouldInjectLines) {
    RawServer server(RawServer::reply(RawServer::response(200, "OK", "")));
    for (auto [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"X-A", "1\r\nX-Evil: 2"}, {"X-A", "1\nX-Evil: 2"}, {"X-A\r\nX-Evil", "2"}, {"Bad Name", "x"}}) {
        auto r = HTTPFactory::CreateGet(server.url("/"));
        // Turns the back-off on. Without it the check at the end that the host is not blocked
        // would have less to prove.
        r->setMaxBackOffTime(30);
        r->headers().Add(name, value);
        r->FetchResponse();
        EXPECT_EQ(r->state(), RequestState::Error);
        // rfind with position 0 can match at the very start only, so this reads as "starts with".
        // The same form is used throughout for messages whose tail may vary.
        EXPECT_EQ(r->statusMessage().rfind("HTTPException: Invalid header", 0), 0u) << r->statusMessage();
    }
    EXPECT_EQ(server.connectionCount(), 0u);
    // A refusal made here says nothing about the host.
    EXPECT_EQ(Hosts::GetBackOffSeconds("127.0.0.1"), 0);
}

// An error status is still a complete answer, so the state alone does not tell success. Callers
// have to look at isSuccessful() or the category as well.
TEST_F(RequestTest, ErrorStatusIsDoneNotFailed) {
    RawServer server(RawServer::reply(RawServer::response(404, "Not Found", "nope")));
    auto r = fetch("GET", server.url("/missing"));
    EXPECT_EQ(r->state(), RequestState::Done);
    EXPECT_EQ(r->response()->category(), ResponseCategory::ClientError);
    EXPECT_FALSE(r->isSuccessful());
    EXPECT_EQ(r->statusMessage(), "404: Not Found");
}

// Each reply is sent word for word and the connection is then closed, so a reply that promises
// more than it holds ends in an early end of stream, not in a time-out. The exchange must end in
// Error without a response, whichever layer found the fault.
TEST_F(RequestTest, BadRepliesEndInErrorWithAClearCause) {
    struct Case {
        const char* name;
        std::string reply;
        // Just the start of the message is compared, which names the kind of failure; what follows
        // may carry details.
        const char* statusPrefix;
    };
    // Some rows differ by their numbers alone. The length 2147483648 is one more than a signed
    // 32-bit integer holds, so it overflows, while 2000000 is readable but over the cap set below.
    // The chunk size "10" is hexadecimal and promises 16 bytes, of which 3 arrive.
    const std::vector<Case> cases = {
        {"empty answer", "", "HTTPException: No response"},
        {"garbage status", "HTTP/1.1 abc OK\r\n\r\n", "HTTPException: Bad Status Code in response"},
        {"one field", "HTTP/1.1\r\n\r\n", "HTTPException: Bad Status Code in response"},
        {"header without colon", "HTTP/1.1 200 OK\r\nno colon here\r\n\r\n",
         "HTTPException: Invalid header in response"},
        {"lying length", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort", "EndOfStreamException:"},
        {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\n\r\n", "OverflowException:"},
        {"over the body cap", "HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\n\r\n",
         "HTTPException: Response body larger"},
        {"truncated chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc",
         "EndOfStreamException:"},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n",
         "FormatException:"},
        {"broken gzip", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 5\r\n\r\nnotgz",
         "InvalidDataException:"},
        {"md5 mismatch",
         "HTTP/1.1 200 OK\r\nContent-MD5: AAAAAAAAAAAAAAAAAAAAAA==\r\nContent-Length: 3\r\n\r\nabc",
         "HTTPException: Content-MD5 digest mismatch. Data is corrupted."},
        {"endless header", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(20000, 'a'),
         "HTTPException: Header line too long"},
        {"endless header list",
         "HTTP/1.1 200 OK\r\n" +
             [] {
                 // 20000 short lines make roughly 249 kB, less than the block in the next row, and
                 // no line is long. It is their number that gets refused.
                 std::string s;
                 for (int i = 0; i < 20000; ++i) s += "X-H" + std::to_string(i) + ": v\r\n";
                 return s;
             }(),
         "HTTPException: Too many headers in response"},
        {"oversized header block",
         "HTTP/1.1 200 OK\r\n" +
             [] {
                 // 40 lines of about 8 kB make roughly 320 kB. Each line is well below the 20000
                 // characters refused above as too long, and there are few of them, so the total
                 // size is what has to stop this reply.
                 std::string s;
                 for (int i = 0; i < 40; ++i)
                     s += "X-H" + std::to_string(i) + ": " + std::string(8000, 'v') + "\r\n";
                 return s;
             }(),
         "HTTPException: Response headers too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server([&](RawServer::Connection& conn, const std::string&) {
            conn.send(c.reply);
            conn.close();
        });
        auto r = HTTPFactory::CreateGet(server.url("/x"));
        // The limits belong to the concrete request and not to the interface, hence the cast,
        // which relies on the factory making this type. They have to be set before the fetch
        // starts.
        auto* req = static_cast<Internal::Request*>(r.get());
        // 1 MiB is 1048576 bytes, so a declared length of 2000000 is over it. That reply sends no
        // body at all, which shows that the refusal comes from the declared length; reading on
        // would give an end-of-stream error instead.
        req->limits.maxBodyBytes = 1u << 20;
        r->setTimeout(5);
        r->setMaxBackOffTime(30);
        // The previous case has just backed the same host off. Without clearing that, this one
        // would be refused before connecting and would report a back-off instead of its own
        // failure.
        Hosts::ClearForTesting();
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the
        // check below.
        testkit::LogCapture log;
        r->FetchResponse();
        EXPECT_EQ(r->state(), RequestState::Error);
        EXPECT_EQ(r->response(), nullptr);
        EXPECT_EQ(r->statusMessage().rfind(c.statusPrefix, 0), 0u) << r->statusMessage();
        // The log carries the whole failure, as the request records it.
        EXPECT_TRUE(log.has(eng::LogLevel::Error, "[Request] " + r->statusMessage()));
        // A failed exchange backs the host off when the request asks for it.
        EXPECT_GT(Hosts::GetBackOffSeconds("127.0.0.1"), 0);
    }
}

// The reply is the one that ends in Error in the table above. With the setting on, the same
// mismatch leaves the exchange Done and is reported as exactly one warning.
TEST_F(RequestTest, Md5MismatchIgnoredLogsOneWarning) {
    RawServer server(RawServer::reply(
        "HTTP/1.1 200 OK\r\nContent-MD5: AAAAAAAAAAAAAAAAAAAAAA==\r\nContent-Length: 3\r\n\r\nabc"));
    testkit::LogCapture log;
    auto r = HTTPFactory::CreateGet(server.url("/"));
    r->setIgnoreContentMD5(true);
    r->FetchResponse();
    EXPECT_EQ(r->state(), RequestState::Done);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(
        log.has(eng::LogLevel::Warning, "[Response] Content-MD5 digest mismatch. Data is corrupted."));
}

// 301, 302 and 307 send the same request again to the absolute Location; 303, 308 and the other
// redirects are the answer.
TEST_F(RequestTest, FollowsOnlyTheRedirectsThatRepeatTheRequest) {
    struct Case {
        int status;
        bool followed;
    };
    for (const Case& c : {Case{301, true}, Case{302, true}, Case{307, true}, Case{303, false},
                          Case{308, false}, Case{300, false}}) {
        SCOPED_TRACE(c.status);
        // Filled in after the server is up, because its port is not known before. The handler
        // holds a reference, so the string is declared ahead of the server and outlives it.
        std::string location;
        RawServer server([&](RawServer::Connection& conn, const std::string& req) {
            // The blanks on both sides match the request target /a exactly, and not the /b/c that
            // the redirect leads to.
            if (req.find(" /a ") != std::string::npos)
                conn.send(RawServer::response(c.status, "Moved", "", {{"Location", location}}));
            else
                conn.send(RawServer::response(200, "OK", "landed"));
        });
        location = server.url("/b/c?x=1");
        auto r = HTTPFactory::CreateRequest("POST", server.url("/a"), std::string("payload"));
        r->setTimeout(5);
        r->headers().Set("Content-Type", "text/plain").Set("X-Other", "kept");
        r->FetchResponse();
        ASSERT_EQ(r->state(), RequestState::Done) << r->statusMessage();
        // A redirect that is not followed comes back as the answer with its own status.
        EXPECT_EQ(r->response()->status(), c.followed ? 200 : c.status);
        EXPECT_EQ(r->method(), "POST");
        const auto reqs = server.requests();
        ASSERT_EQ(reqs.size(), c.followed ? 2u : 1u);
        // After a followed redirect the request's own address is the new one, query included.
        EXPECT_EQ(r->uri().pathAndQuery(), c.followed ? "/b/c?x=1" : "/a");
        // Without a followed redirect there is no second request, and the lines below would index
        // past the end.
        if (!c.followed) continue;
        EXPECT_EQ(reqs[1].rfind("POST /b/c?x=1 ", 0), 0u) << reqs[1];
        EXPECT_NE(reqs[1].find("X-Other:kept\r\n"), std::string::npos);
        EXPECT_NE(reqs[1].find("Content-Type:text/plain\r\n"), std::string::npos);
        // The body must come right after the blank line that ends the headers, so a repeat that
        // kept the headers but lost the payload is caught.
        EXPECT_NE(reqs[1].find("\r\n\r\npayload"), std::string::npos) << reqs[1];
    }
}

// A redirect may name any host; the player's credentials go to the origin they were given for only.
TEST_F(RequestTest, ARedirectToAnotherOriginCarriesNoCredentials) {
    // The first four are sent without being marked and are expected to be held back by name.
    // X-Session is an ordinary name that counts as a credential because it is marked below.
    const std::vector<std::string> credentials = {"Authorization", "Proxy-Authorization", "Cookie",
                                                  "Tovrik-Auth", "X-Session"};
    RawServer target(RawServer::reply(RawServer::response(200, "OK", "landed")));
    struct Case {
        const char* what;
        std::string location;  // where the first server sends the request
        bool keeps;
    };
    std::string location;
    RawServer origin([&](RawServer::Connection& c, const std::string& req) {
        if (req.find(" /start ") != std::string::npos)
            c.send(RawServer::response(302, "Found", "", {{"Location", location}}));
        else
            c.send(RawServer::response(200, "OK", "home"));
    });
    // The last row reaches the same server on the same port under another name. It still counts as
    // another origin, so the comparison goes by the name in the address and not by where it leads.
    const std::vector<Case> cases = {
        {"same origin", origin.url("/next"), true},
        {"another port", target.url("/next"), false},
        {"another host name", origin.url("/next", "localhost"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        location = c.location;
        // Both servers live through all the cases and keep their lists of requests, so the counts
        // taken here mark where this case begins. For example, with 2 requests seen before,
        // reqs[2] is this case's first one.
        const std::size_t before = origin.requestCount(), targetBefore = target.requestCount();
        auto r = HTTPFactory::CreateGet(origin.url("/start"));
        r->setTimeout(5);
        // Every credential gets a value built from its own name, so a leaked line tells which
        // header it came from.
        for (const auto& name : credentials) r->headers().Set(name, "token-" + name);
        r->headers().MarkCredential("X-Session");
        r->headers().Set("X-Other", "kept");
        r->FetchResponse();
        ASSERT_EQ(r->state(), RequestState::Done) << r->statusMessage();
        ASSERT_EQ(r->response()->status(), 200);
        const auto reqs = origin.requests();
        ASSERT_GT(reqs.size(), before);
        const std::string sent = reqs[before];
        // The followed request went to whichever server the Location names.
        const bool toTarget = target.requestCount() > targetBefore;
        EXPECT_EQ(toTarget, c.location.rfind(target.url("/"), 0) == 0);
        const std::string followed = toTarget ? target.requests().back() : reqs.back();
        for (const auto& name : credentials) {
            const std::string line = name + ":token-" + name + "\r\n";
            EXPECT_NE(sent.find(line), std::string::npos) << name;
            // The expectation runs both ways: at the same origin the credentials have to be
            // repeated, elsewhere they must be gone. The first request is checked above to have
            // carried them, otherwise their absence here would mean nothing.
            EXPECT_EQ(followed.find(line) != std::string::npos, c.keeps) << name << "\n" << followed;
        }
        // An ordinary header crosses to the new origin, so the request is stripped of its
        // credentials and not of all its headers.
        EXPECT_NE(followed.find("X-Other:kept\r\n"), std::string::npos);
    }
}

// The last attempt allowed answers with its redirect: the exchange is done, not successful, and the
// address holds where that redirect points.
TEST_F(RequestTest, TheLastAttemptsRedirectIsTheAnswer) {
    // The setting counts attempts, not redirects followed: with 1, the first request is sent and
    // its 302 is the answer; with 3, two redirects are followed and the third is returned.
    for (const uint32_t max : {8u, 1u, 3u}) {
        SCOPED_TRACE(max);
        std::string loop;
        RawServer server([&](RawServer::Connection& conn, const std::string&) {
            conn.send(RawServer::response(302, "Found", "", {{"Location", loop}}));
        });
        loop = server.url("/loop");
        auto r = HTTPFactory::CreateGet(server.url("/start"));
        r->setMaxRedirectCount(max);
        r->setTimeout(5);
        r->FetchResponse();
        ASSERT_EQ(r->state(), RequestState::Done) << r->statusMessage();
        ASSERT_NE(r->response(), nullptr);
        EXPECT_EQ(r->response()->status(), 302);
        EXPECT_EQ(r->response()->category(), ResponseCategory::Redirection);
        EXPECT_FALSE(r->isSuccessful());
        // Holds even for a maximum of 1, where /loop was never requested: the address moves on to
        // the Location before the attempts are found to be used up.
        EXPECT_EQ(r->uri().pathAndQuery(), "/loop");
        EXPECT_EQ(server.requestCount(), max);
    }
    // A chain that ends within the attempts is followed to its end.
    std::string base;
    RawServer chain([&](RawServer::Connection& conn, const std::string& req) {
        // Points at the number in the request line: for "GET /3 HTTP/1.1" the text from there is
        // "3 HTTP/1.1", and atoi stops at the blank.
        const std::size_t at = req.find(" /") + 2;
        const int step = std::atoi(req.c_str() + at);
        if (step < 7)
            conn.send(RawServer::response(307, "Temporary Redirect", "",
                                          {{"Location", base + std::to_string(step + 1)}}));
        else
            conn.send(RawServer::response(200, "OK", "end"));
    });
    base = chain.url("/");
    auto r = fetch("GET", chain.url("/0"));
    ASSERT_EQ(r->state(), RequestState::Done) << r->statusMessage();
    EXPECT_EQ(r->response()->bytes().value_or(""), "end");
    // Steps 0 to 6 redirect and step 7 answers, which makes 8 requests.
    EXPECT_EQ(chain.requestCount(), 8u);

    auto none = HTTPFactory::CreateGet("http://127.0.0.1:9/");
    // With no attempt allowed nothing is sent, yet the state is Done and the response is null.
    // Code that reads a response therefore has to check for null even after Done.
    none->setMaxRedirectCount(0);
    none->FetchResponse();
    EXPECT_EQ(none->state(), RequestState::Done);
    EXPECT_EQ(none->response(), nullptr);
}

TEST_F(RequestTest, RedirectWithoutUsableLocationFails) {
    // The empty entry stands for a reply without a Location header. The others have another
    // scheme, a blank in the host, and a path with no host: a relative Location is not resolved
    // against the request's address, it is refused.
    for (std::string loc : {"", "ftp://127.0.0.1/x", "http://bad host/", "/relative"}) {
        RawServer server(RawServer::reply(RawServer::response(
            301, "Moved", "",
            loc.empty() ? std::vector<std::pair<std::string, std::string>>{}
                        : std::vector<std::pair<std::string, std::string>>{{"Location", loc}})));
        auto r = fetch("GET", server.url("/"));
        EXPECT_EQ(r->state(), RequestState::Error);
        EXPECT_EQ(r->statusMessage().rfind("FormatException: Invalid URI", 0), 0u) << r->statusMessage();
    }
}

TEST_F(RequestTest, SilentServerTripsTheReceiveTimeout) {
    RawServer server(
        [](RawServer::Connection& c, const std::string&) { c.silence(std::chrono::seconds(5)); });
    // The time is taken around the whole fetch. The server stays silent for 5 seconds, so an end
    // within 2 seconds comes from the client's 0.3 second limit; the lower bound leaves 20 ms for
    // the rounding of timers.
    const auto start = Clock::now();
    auto r = fetch("GET", server.url("/"), std::nullopt, 0.3f);
    const auto took = Clock::now() - start;
    EXPECT_EQ(r->state(), RequestState::Error);
    EXPECT_EQ(r->statusMessage().rfind("SocketException: Receive", 0), 0u) << r->statusMessage();
    EXPECT_GE(took, std::chrono::milliseconds(280));
    EXPECT_LT(took, std::chrono::milliseconds(2000));
}

TEST_F(RequestTest, SlowDripCannotOutlastTheTimeout) {
    // Each byte arrives well within the receive time-out; only the overall limit can stop it.
    RawServer server([](RawServer::Connection& c, const std::string&) {
        // The headers are 40 bytes and the body 100, so at 60 ms a byte the reply would take about
        // 8.4 seconds. A limit that started anew with each received byte would let it all through.
        c.sendSlowly("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(100, 'x'),
                     std::chrono::milliseconds(60));
    });
    const auto start = Clock::now();
    auto r = fetch("GET", server.url("/"), std::nullopt, 0.5f);
    EXPECT_EQ(r->state(), RequestState::Error);
    // Which socket step runs out of time is left open here, so the message is searched for the
    // exception's name and not compared from its start.
    EXPECT_NE(r->statusMessage().find("SocketException"), std::string::npos) << r->statusMessage();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
}

TEST_F(RequestTest, RefusedConnectionIsASocketError) {
    int port;
    {
        // Takes a free port and gives it up again at the end of the block, so that the address
        // used below has no listener.
        RawServer gone(RawServer::reply(""));
        port = gone.port();
    }
    auto r = fetch("GET", "http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(r->state(), RequestState::Error);
    EXPECT_EQ(r->statusMessage().rfind("SocketException: Could not connect", 0), 0u) << r->statusMessage();
}

// Sends the same request over both paths and compares status, body, headers and the bytes sent.
// The chunked 201 makes both go through the chunk decoding as well.
TEST_F(RequestTest, SynchronousAndAsynchronousAgree) {
    RawServer server(RawServer::reply(
        "HTTP/1.1 201 Created\r\nTransfer-Encoding: chunked\r\nX-K: v\r\n\r\n3\r\nabc\r\n0\r\n\r\n"));
    auto sync = fetch("GET", server.url("/same"));
    auto async = HTTPFactory::CreateGet(server.url("/same"));
    async->FetchResponseAsync();
    ASSERT_TRUE(waitFinished(*async));
    ASSERT_EQ(sync->state(), RequestState::Done);
    ASSERT_EQ(async->state(), RequestState::Done);
    EXPECT_EQ(async->response()->status(), sync->response()->status());
    EXPECT_EQ(async->response()->bytes(), sync->response()->bytes());
    EXPECT_EQ(async->response()->headers().Pairs(), sync->response()->headers().Pairs());
    // The synchronous request has finished before the other is started, so the order of the two in
    // the list is fixed.
    EXPECT_EQ(withoutDate(server.requests()[0]), withoutDate(server.requests()[1]));
}

TEST_F(RequestTest, CallerTimeOutWhileTheWorkerWaitsStoresNothing) {
    std::atomic<bool> answered{false};
    RawServer server([&](RawServer::Connection& c, const std::string&) {
        c.silence(std::chrono::milliseconds(300));
        answered = c.send(RawServer::response(200, "OK", "late"));
    });
    testkit::LogCapture log;
    auto r = HTTPFactory::CreateGet(server.url("/"));
    r->FetchResponseAsync();
    const auto until = Clock::now() + std::chrono::seconds(5);
    // Waits until the server has the request, so that the worker is waiting for the reply when the
    // state changes. The log line expected below names the step it was stopped at, and changing
    // the state earlier could give another one.
    while (server.requestCount() == 0 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    r->setState(RequestState::TimedOut);  // as the web client's routine does when its time is up
    EXPECT_TRUE(r->isFinished());
    // The worker is woken and stops (its job ends; the pool's lock orders its log line before our
    // read); whatever arrives later is dropped.
    while (net::WorkerPool::shared().pending() > 0 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(net::WorkerPool::shared().pending(), 0u);
    EXPECT_EQ(r->state(), RequestState::TimedOut);
    // The worker's cancellation goes to the log alone. The request keeps what the caller set: no
    // response, no exception, and a status message that is just the state's name.
    EXPECT_EQ(r->response(), nullptr);
    EXPECT_FALSE(r->exception());
    EXPECT_EQ(r->statusMessage(), "TimedOut");
    EXPECT_TRUE(log.has(eng::LogLevel::Error,
                        "[Request] HTTPRequestCanceledException: Request was canceled because it "
                        "failed to complete in time (at step 4)"));
}

// Here nothing waits for the server, so the cancel can arrive while the job is still queued,
// connecting or already reading.
TEST_F(RequestTest, CancelRightAfterStartStoresNothing) {
    RawServer server(RawServer::reply(RawServer::response(200, "OK", "")));
    auto r = HTTPFactory::CreateGet(server.url("/"));
    r->FetchResponseAsync();
    r->setState(RequestState::Canceled);
    // The server answers at once, so this pause is ample for a worker that overlooked the cancel
    // to store its result, which the checks below would then find.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(r->state(), RequestState::Canceled);
    EXPECT_EQ(r->response(), nullptr);
}

TEST_F(RequestTest, ServerErrorsBackTheHostOff) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
        float maxBackOff;
        // The block is read a moment after it was set and shrinks meanwhile, so the range reaches
        // a little below the nominal length.
        double lowest, highest;  // expected block in seconds
    };
    // A readable Retry-After is taken as it stands, even with a maximum of 0: 120 seconds block
    // for about 120. A date that has passed gives no block. With no header, or one that cannot be
    // read, the exponential rule sets a first block between half a second and a second.
    const std::vector<Case> cases = {
        {"retry-after seconds beat the maximum", {{"Retry-After", "120"}}, 0, 119, 120.5},
        {"retry-after date in the past, no exponential",
         {{"Retry-After", "Sun, 06 Nov 1994 08:49:37 GMT"}},
         0,
         0,
         0},
        {"unreadable retry-after falls back to the exponential rule",
         {{"Retry-After", "soon"}},
         30,
         0.5,
         1.01},
        {"no header, exponential", {}, 30, 0.5, 1.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hosts::ClearForTesting();
        RawServer server(RawServer::reply(RawServer::response(503, "Service Unavailable", "", c.headers)));
        auto r = HTTPFactory::CreateGet(server.url("/"));
        r->setMaxBackOffTime(c.maxBackOff);
        r->FetchResponse();
        EXPECT_EQ(r->state(), RequestState::Done);  // the 503 itself is the answer
        const double s = Hosts::GetBackOffSeconds("127.0.0.1");
        EXPECT_GE(s, c.lowest);
        EXPECT_LE(s, c.highest);
        // The second request is made while the block is still running, and it sets no maximum
        // back-off of its own: an existing block holds for any request to that host. Where the
        // expected block is 0 there is nothing to refuse.
        if (s > 0) {
            auto next = HTTPFactory::CreateGet(server.url("/"));
            next->FetchResponse();
            EXPECT_EQ(next->state(), RequestState::Error);
            EXPECT_EQ(next->statusMessage().rfind(
                          "HTTPBackOffException: 127.0.0.1 is busy, cannot make request at this "
                          "time (waiting ",
                          0),
                      0u)
                << next->statusMessage();
            EXPECT_EQ(server.requestCount(), 1u);  // refused without traffic
        }
    }
}

TEST_F(RequestTest, AnyOtherAnswerEndsTheBackOff) {
    for (int status : {200, 301, 404}) {
        // An earlier back-off that has run out but still remembers its length.
        Hosts::BackOff("127.0.0.1", 0.001, 30);
        Hosts::BackOff("127.0.0.1", 0.001, 30);
        // Lets the short block run out, since a request made during it would be refused and never
        // reach the server. The check below makes sure that a length is still remembered,
        // otherwise there would be nothing for the answer to reset.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_GT(Hosts::Peek("127.0.0.1").lastBackOffDuration, 0);
        // The Location is relative, which makes it unusable, so the 301 ends in Error even on the
        // last attempt. With an absolute one the redirect itself would be the answer and the state
        // Done.
        RawServer server(RawServer::reply(RawServer::response(status, "X", "", {{"Location", "/"}})));
        auto r = HTTPFactory::CreateGet(server.url("/"));
        r->setMaxRedirectCount(1);
        r->FetchResponse();
        // The redirect with no attempt left fails the exchange, but the server did answer.
        EXPECT_EQ(r->state(), status == 301 ? RequestState::Error : RequestState::Done) << r->statusMessage();
        // The doubling starts again from the minimum.
        EXPECT_EQ(Hosts::Peek("127.0.0.1").lastBackOffDuration, 0) << status;
    }
}

// A redirect hop to a host that is backing off is refused like a first attempt: without traffic, and
// without lengthening that host's back-off.
TEST_F(RequestTest, ARedirectToABusyHostIsRefusedWithoutLengtheningItsBackOff) {
    RawServer server([](RawServer::Connection& conn, const std::string&) {
        conn.send(RawServer::response(302, "Found", "", {{"Location", "http://localhost:9/b"}}));
    });
    // Blocks the redirect's target and not the first host. Both names mean this machine, but
    // back-off is kept by name, so the first request still goes out.
    Hosts::BackOff("localhost", 60.0);
    auto r = HTTPFactory::CreateGet(server.url("/a"));
    r->setTimeout(5);
    // With a maximum set, a failed exchange normally backs its host off. That makes the check on
    // the unchanged 60 seconds meaningful: the refusal itself must not count as a failure of the
    // host.
    r->setMaxBackOffTime(30);
    r->FetchResponse();
    EXPECT_EQ(r->state(), RequestState::Error);
    EXPECT_EQ(r->statusMessage().rfind("HTTPBackOffException: localhost is busy", 0), 0u)
        << r->statusMessage();
    EXPECT_NEAR(Hosts::Peek("localhost").lastBackOffDuration, 60, 1);
    EXPECT_EQ(Hosts::Peek("127.0.0.1").lastBackOffDuration, 0);  // the first host answered
}

// Every attempt, a redirect's too, has a connection of its own, which the client closes after the
// answer: a server that never hangs up still sees each request on a new connection.
TEST_F(RequestTest, EachAttemptOpensItsOwnConnectionAndClosesIt) {
    std::string self;
    RawServer server([&](RawServer::Connection& conn, const std::string& req) {
        if (req.find(" /moved ") != std::string::npos)
            conn.send(RawServer::response(307, "Temporary Redirect", "", {{"Location", self + "/k"}}));
        else
            conn.send(RawServer::response(200, "OK", "fresh"));
    });
    self = server.url("");
    // The three rounds are a GET, a POST and a GET that is redirected once, which makes 4
    // requests; the 3 asynchronous ones below bring the total to 7.
    for (int i = 0; i < 3; ++i) {
        auto r = fetch(i == 1 ? "POST" : "GET", server.url(i == 2 ? "/moved" : "/k"), std::string("b"));
        ASSERT_EQ(r->state(), RequestState::Done) << r->statusMessage();
        EXPECT_EQ(r->response()->bytes().value_or(""), "fresh");
    }
    for (int i = 0; i < 3; ++i) {
        auto r = HTTPFactory::CreateGet(server.url("/async"));
        r->FetchResponseAsync();
        ASSERT_TRUE(waitFinished(*r));
        EXPECT_EQ(r->state(), RequestState::Done) << r->statusMessage();
    }
    EXPECT_EQ(server.requestCount(), 7u);
    // As many connections as requests, so none was used twice, not even for the redirect back to
    // the same server.
    EXPECT_EQ(server.connectionCount(), 7u);
}

TEST_F(RequestTest, RepliesInFlightShareOneMemoryBoundAcrossBothStacks) {
    // The limits hold for the whole process. The call hands back the previous ones, which are put
    // back at the end so that later tests see the shipped bound. The first value, 8 MiB, is the
    // total for all replies.
    const auto before = net::ReplyBudget::setLimitsForTesting({8u << 20, 1u << 20, 256u << 10});
    net::ReplyBudget::resetPeak();
    constexpr std::size_t kCap = 6u << 20;  // each reply's own cap: several fit under it, not the bound
    std::atomic<bool> stop{false};
    RawServer endless([&](RawServer::Connection& c, const std::string&) {
        if (!c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
        // send() turns false once the client has hung up, so the loop ends when the reply is
        // refused, or at the latest when the test sets the flag.
        while (!stop && c.send(chunk)) {
        }
        c.close();
    });
    // The declared length is that of the packed bytes and passes under any cap here. The refusal
    // has to come while unpacking, when the output grows beyond what is allowed.
    const std::string bomb = codec::gzip(std::string(16u << 20, '\0'));  // 16 MiB from a few KiB
    RawServer bombs(RawServer::reply("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                                     std::to_string(bomb.size()) + "\r\n\r\n" + bomb));
    RawServer small(RawServer::reply(RawServer::response(200, "OK", std::string(4096, 's'))));

    std::vector<std::shared_ptr<IRequest>> ours;
    // Three endless replies and one bomb here, and two of each through libcurl below. Eight
    // replies that may grow to 6 MiB each could take 48 MiB, six times the bound.
    for (int i = 0; i < 4; ++i) {
        auto r = HTTPFactory::CreateGet(i < 3 ? endless.url("/") : bombs.url("/"));
        static_cast<Internal::Request*>(r.get())->limits.maxBodyBytes = kCap;
        r->setTimeout(20);
        r->FetchResponseAsync();
        ours.push_back(r);
    }
    std::vector<std::unique_ptr<net::WebTransfer>> theirs;
    for (int i = 0; i < 4; ++i)
        theirs.push_back(net::WebTransfer::get(i < 2 ? endless.url("/") : bombs.url("/"), {},
                                               net::TransferOptions{20000, kCap}));
    // Small requests keep being answered meanwhile, from both stacks.
    int smallOk = 0, smallTried = 0;
    auto smallCurl = net::WebTransfer::get(small.url("/"));
    const bool finished = testkit::pumpUntil(
        [&] {
            // One small blocking fetch per call of the condition, five in all. They run between
            // checks on the large replies, which shows that a tight budget does not starve
            // ordinary requests.
            if (smallTried < 5) {
                ++smallTried;
                smallOk += fetch("GET", small.url("/"))->isSuccessful();
            }
            for (auto& r : ours)
                if (!r->isFinished()) return false;
            for (auto& t : theirs)
                if (!t->isDone()) return false;
            return smallTried == 5 && smallCurl->isDone();
        },
        std::chrono::seconds(30));
    // Set ahead of the ASSERT, which leaves the test when it fails, so the servers' loops are told
    // to end on that path too.
    stop = true;
    ASSERT_TRUE(finished);
    EXPECT_EQ(smallOk, 5);
    EXPECT_EQ(smallCurl->error(), "");
    EXPECT_EQ(smallCurl->text().size(), 4096u);

    // Whether a reply meets its own cap or the shared bound first depends on timing, so either
    // message is accepted for each. At least one must name the shared bound, or the test would
    // have shown nothing about it.
    int refusedByTheBound = 0;
    for (auto& r : ours) {
        EXPECT_EQ(r->state(), RequestState::Error);
        const std::string m = r->statusMessage();
        EXPECT_TRUE(m.find("memory bound") != std::string::npos || m.find("larger than") != std::string::npos)
            << m;
        refusedByTheBound += m.find(
                                 "HTTPException: Response body refused: the replies being received together "
                                 "passed their memory bound of 8 MiB") == 0;
    }
    for (auto& t : theirs) {
        const std::string& e = t->error();
        EXPECT_TRUE(e.find("memory bound") != std::string::npos || e.find("larger than") != std::string::npos)
            << e;
        refusedByTheBound += e.find("reply refused: the replies being received together passed") == 0;
    }
    EXPECT_GT(refusedByTheBound, 0);
    EXPECT_LE(net::ReplyBudget::peak(), 8u << 20);
    EXPECT_EQ(net::ReplyBudget::inUse(), 0u);  // everything given back
    net::ReplyBudget::setLimitsForTesting(before);
}

// Hostile servers at the shipped bounds: endless bodies (big chunks, one-byte chunks, no length) and
// gzip bombs (with a length and chunked), several at once on both stacks with each request's own cap,
// hold the heap within the bound of all replies and a little room; every one fails with a clear error.
TEST_F(RequestTest, HostileServersAddNoMoreThanTheBoundToTheHeap) {
    // Guards against limits left behind by a test that made them smaller, with which the
    // measurement below would pass too easily.
    ASSERT_EQ(net::ReplyBudget::limits().total, net::ReplyBudget::kTotalBytes) << "the shipped bound";
    constexpr std::size_t kHostileHeadroom = 30'000'000;  // what hostile servers may add to the heap
    std::atomic<bool> stop{false};
    // Builds a handler that sends the head once and then the same piece until the client hangs up.
    // The texts are moved into the handler, while the flag is held by reference and so has to
    // outlive the servers.
    auto endless = [&](std::string head, std::string piece) {
        return [&stop, head = std::move(head), piece = std::move(piece)](RawServer::Connection& c,
                                                                         const std::string&) {
            if (!c.send(head)) return;
            while (!stop && c.send(piece)) {
            }
            c.close();
        };
    };
    std::string tiny;
    // Each chunk takes 6 bytes on the wire for 1 byte of body, so one send of 393216 bytes carries
    // 65536 chunks. This is hard on a reader that spends memory per chunk.
    for (int i = 0; i < 65536; ++i) tiny += "1\r\nx\r\n";
    const std::string block(0x10000, 'x');
    RawServer bigChunks(
        endless("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "10000\r\n" + block + "\r\n"));
    RawServer tinyChunks(endless("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", tiny));
    // With neither a length nor chunks the body ends when the connection closes, so the client
    // cannot tell in advance how much is coming.
    RawServer noLength(endless("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", block));
    const std::string bomb = codec::gzip(std::string(64u << 20, '\0'));  // 64 MiB from a few tens of KiB
    RawServer bombs(RawServer::reply("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                                     std::to_string(bomb.size()) + "\r\n\r\n" + bomb));
    std::ostringstream size;
    // Chunk sizes are written in hexadecimal. The whole bomb travels as a single chunk, so this
    // reply is complete and well formed on the wire and becomes too large by being unpacked.
    size << std::hex << bomb.size();
    RawServer chunkedBombs(
        RawServer::reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Encoding: "
                         "gzip\r\n\r\n" +
                         size.str() + "\r\n" + bomb + "\r\n0\r\n\r\n"));
    const std::vector<const RawServer*> hostile = {&bigChunks, &tinyChunks, &noLength, &bombs, &chunkedBombs};

    net::ReplyBudget::resetPeak();
    // Taken after the servers and their payloads have been built, so their own memory does not
    // count as something the replies added.
    const std::size_t base = heapInUse();
    std::size_t peak = base;
    {
        std::vector<std::shared_ptr<IRequest>> ours;
        std::vector<std::unique_ptr<net::WebTransfer>> theirs;
        // Two rounds over five servers with one request from each stack make 20 replies in flight
        // together.
        for (int round = 0; round < 2; ++round) {
            for (const RawServer* server : hostile) {
                auto r = HTTPFactory::CreateGet(server->url("/"));
                r->setTimeout(60);
                r->FetchResponseAsync();
                ours.push_back(r);
                // Just the time-out is given, in milliseconds, so the transfer keeps its usual
                // cap. The requests above likewise leave their limits alone, because this test is
                // about the shipped settings.
                theirs.push_back(net::WebTransfer::get(server->url("/"), {}, net::TransferOptions{60000}));
            }
        }
        const bool finished = testkit::pumpUntil(
            [&] {
                for (auto& r : ours)
                    if (!r->isFinished()) return false;
                for (auto& t : theirs)
                    if (!t->isDone()) return false;
                return true;
            },
            std::chrono::seconds(60), [&] { peak = std::max(peak, heapInUse()); });
        stop = true;
        ASSERT_TRUE(finished);
        auto clear = [](const std::string& m) {
            return m.find("memory bound") != std::string::npos || m.find("larger than") != std::string::npos;
        };
        for (auto& r : ours) {
            EXPECT_EQ(r->state(), RequestState::Error);
            EXPECT_TRUE(clear(r->statusMessage())) << r->statusMessage();
        }
        for (auto& t : theirs) EXPECT_TRUE(clear(t->error())) << t->error();
    }
    // The peak starts out equal to the base and can only rise, so the unsigned difference cannot
    // wrap.
    EXPECT_LT(peak - base, kHostileHeadroom) << "what the hostile replies held at most";
    EXPECT_LE(net::ReplyBudget::peak(), net::ReplyBudget::kTotalBytes);
    // Checked after the inner block has destroyed all requests and transfers: whatever they
    // reserved must have been returned by then.
    EXPECT_EQ(net::ReplyBudget::inUse(), 0u);
}

// The bound holds what the replies' buffers take, not only the bytes received: endless replies of
// one-byte chunks (each a string of its own), of no length (a body that doubles its room) and of big
// chunks through libcurl leave the heap within the bound, and a refused reply keeps nothing afterwards.
TEST_F(RequestTest, EndlessRepliesHoldNoMoreThanTheBoundAndNothingAfter) {
    constexpr std::size_t kBound = 8u << 20;
    const auto before = net::ReplyBudget::setLimitsForTesting({kBound, 1u << 20, 256u << 10});
    std::atomic<bool> stop{false};
    std::string tiny;
    for (int i = 0; i < 65536; ++i) tiny += "1\r\nx\r\n";
    RawServer tinyChunks([&](RawServer::Connection& c, const std::string&) {
        if (!c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
        while (!stop && c.send(tiny)) {
        }
        c.close();
    });
    const std::string block(0x10000, 'x');
    // A body of unknown length sits in one buffer that grows by doubling, and while it moves the
    // old and the new room exist together. Counting received bytes alone would miss that.
    RawServer noLength([&](RawServer::Connection& c, const std::string&) {
        if (!c.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
        while (!stop && c.send(block)) {
        }
        c.close();
    });
    const std::string chunk = "10000\r\n" + block + "\r\n";
    RawServer bigChunks([&](RawServer::Connection& c, const std::string&) {
        if (!c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
        while (!stop && c.send(chunk)) {
        }
        c.close();
    });
    // 1 GiB for each reply, far above the bound of 8 MiB, so that each of the three has to fail
    // with the message about the shared bound. The checks below accept no other cause.
    constexpr std::size_t kCap = 1u << 30;  // only the bound stops them
    const std::size_t base = heapInUse();
    std::size_t peak = base;
    {
        std::vector<std::shared_ptr<IRequest>> ours;
        for (const RawServer* server : {&tinyChunks, &noLength}) {
            auto r = HTTPFactory::CreateGet(server->url("/"));
            static_cast<Internal::Request*>(r.get())->limits.maxBodyBytes = kCap;
            r->setTimeout(60);
            r->FetchResponseAsync();
            ours.push_back(r);
        }
        auto theirs = net::WebTransfer::get(bigChunks.url("/"), {}, net::TransferOptions{60000, kCap});
        const bool finished = testkit::pumpUntil(
            [&] {
                for (auto& r : ours)
                    if (!r->isFinished()) return false;
                return theirs->isDone();
            },
            std::chrono::seconds(60), [&] { peak = std::max(peak, heapInUse()); });
        stop = true;
        ASSERT_TRUE(finished);
        for (auto& r : ours) EXPECT_NE(r->statusMessage().find("memory bound"), std::string::npos);
        EXPECT_NE(theirs->error().find("memory bound"), std::string::npos) << theirs->error();
        // 4 MiB on top of the bound leave room for threads, sockets and bookkeeping, which the
        // budget does not count: 12 MiB in all.
        EXPECT_LT(peak - base, kBound + (4u << 20)) << "what the replies held at most";
        // The requests and the transfer still exist at this point, so this measures what a refused
        // reply keeps while its owner holds on to it. Taking the smaller of the two values covers
        // a heap that ended below the base, where an unsigned subtraction would wrap.
        EXPECT_LT(heapInUse() - std::min(heapInUse(), base), 1u << 20) << "the refused replies keep nothing";
        EXPECT_EQ(net::ReplyBudget::inUse(), 0u);
    }
    net::ReplyBudget::setLimitsForTesting(before);
}

// The quit's stop: exchanges blocked on a silent server are woken and the pool is joined before it
// returns, with nothing logged as a failure; a request started after it is refused without connecting.
TEST_F(RequestTest, StopAllWakesTheRunningExchangesAndJoinsThePoolBeforeItReturns) {
    RawServer server(
        [](RawServer::Connection& c, const std::string&) { c.silence(std::chrono::seconds(30)); });
    testkit::LogCapture log;
    std::vector<std::shared_ptr<IRequest>> running;
    for (int i = 0; i < 3; ++i) {
        running.push_back(HTTPFactory::CreateGet(server.url("/stalled")));
        running.back()->FetchResponseAsync();
    }
    const auto until = Clock::now() + std::chrono::seconds(10);
    // All three requests have to be with the server first, so that the stop meets exchanges that
    // are truly blocked and not jobs still waiting in the queue.
    while (server.requestCount() < running.size() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(server.requestCount(), running.size());

    Internal::Request::StopAll();
    // Read without any waiting: the jobs must be gone when StopAll returns. The server stays
    // silent for 30 seconds, so they cannot have ended by receiving an answer.
    EXPECT_EQ(net::WorkerPool::shared().pending(), 0u);
    for (const auto& r : running) {
        EXPECT_EQ(r->state(), RequestState::Canceled);
        EXPECT_EQ(r->response(), nullptr);
    }
    // Unlike the caller's time-out tested earlier, which does log an error under this tag, the
    // stop has to stay silent.
    EXPECT_FALSE(log.contains("[Request]")) << "the quit's cancel is no failure";

    const std::size_t connections = server.connectionCount();
    auto late = HTTPFactory::CreateGet(server.url("/late"));
    late->FetchResponseAsync();
    // There is no polling here either. The refusal is complete when the call returns, so a caller
    // that starts a request during the quit does not wait for a worker that no longer runs.
    EXPECT_TRUE(late->isFinished());
    EXPECT_EQ(server.connectionCount(), connections);
}
