#include "online/transport/Response.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/codec/Base64.h"
#include "engine/codec/Deflate.h"
#include "engine/codec/Digest.h"
#include "online/transport/HTTPFactory.h"
#include "online/transport/Hosts.h"
#include "online/transport/TrustedCertificates.h"
#include "testkit/RawServer.h"
#include "testkit/TestCa.h"

using namespace Tovrik::HTTP;
using testkit::RawServer;

namespace {

// A chunked body of these pieces, the last-chunk and the given trailer lines after it.
std::string chunked(const std::vector<std::string>& pieces, const std::string& trailer = "") {
    std::string out;
    for (const std::string& p : pieces) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx", p.size());
        out += std::string(size) + "\r\n" + p + "\r\n";
    }
    return out + "0\r\n" + trailer + "\r\n";
}

// The data in the zlib format that "deflate" names.
std::string zlibCompressed(const std::string& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
             static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

std::string md5Base64(const std::string& s) {
    const auto d = codec::md5(s);
    return codec::base64Encode(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

// How the server ends the connection after the reply.
enum class End {
    Keep,   // keeps it open for the next request
    Close,  // closes it (with close_notify over TLS)
    Cut,    // closes the TCP connection bare: over TLS no close_notify
};

struct Outcome {
    std::string error;  // the start of the failed request's status message; empty: the request is Done
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {};  // expected among the response's
    std::string message = "";                                       // the reason phrase, checked when given
};

struct Case {
    const char* name;
    std::string reply;
    End end;
    Outcome plain;
    std::optional<Outcome> overTls = std::nullopt;  // where TLS reads otherwise
};

Outcome ok(std::string body, std::vector<std::pair<std::string, std::string>> headers = {}, int status = 200,
           std::string message = "") {
    return Outcome{"", status, std::move(body), std::move(headers), std::move(message)};
}
Outcome fails(std::string statusPrefix) {
    return Outcome{std::move(statusPrefix), 0, "", {}};
}
// A redirect of this status to the given place, with no body.
std::string redirect(int status, const std::string& phrase, const std::string& location) {
    return "HTTP/1.1 " + std::to_string(status) + " " + phrase + "\r\nLocation: " + location +
           "\r\nContent-Length: 0\r\n\r\n";
}

std::vector<Case> framings() {
    const std::string h = "HTTP/1.1 200 OK\r\n";
    const std::string gz = codec::gzip("hello gzip");
    const std::string gzSplit = codec::gzip("split across chunks");
    const std::string eof = "SocketException: TLS read: the connection ended without close_notify";
    return {
        // What the client has always read right.
        {"content-length", h + "X-One: 1\r\nContent-Length: 3\r\n\r\nabc", End::Keep,
         ok("abc", {{"X-One", "1"}})},
        {"bare lf line ends", "HTTP/1.1 200 OK\nX-One: 1\nContent-Length: 3\n\nabc", End::Keep,
         ok("abc", {{"X-One", "1"}})},
        {"multi-word phrase", "HTTP/1.1 503 Service   Unavailable\r\nContent-Length: 0\r\n\r\n", End::Keep,
         ok("", {}, 503, "Service   Unavailable")},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope", End::Keep,
         ok("nope", {}, 404, "Not Found")},
        {"chunked with extension and trailer",
         h + "Transfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5;x=y\r\npedia\r\n0\r\nX-Trailer: t\r\n\r\n",
         End::Keep, ok("Wikipedia", {{"X-Trailer", "t"}})},
        {"gzip",
         h + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(gz.size()) + "\r\n\r\n" + gz,
         End::Keep, ok("hello gzip")},
        {"chunked gzip split mid-stream",
         h + "Transfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n\r\n" +
             chunked({gzSplit.substr(0, 7), gzSplit.substr(7)}),
         End::Keep, ok("split across chunks")},
        {"content-md5 match", h + "Content-MD5: " + md5Base64("abc") + "\r\nContent-Length: 3\r\n\r\nabc",
         End::Keep, ok("abc")},
        {"304 has no body", "HTTP/1.1 304 Not Modified\r\nETag: \"x\"\r\n\r\n", End::Keep,
         ok("", {{"ETag", "\"x\""}}, 304)},
        {"repeated headers", h + "Set-Cookie: a\r\nset-cookie: b\r\nContent-Length: 0\r\n\r\n", End::Keep,
         ok("", {{"Set-Cookie", "b"}})},
        {"close-delimited", h + "X-A: b\r\n\r\nuntil the end", End::Close, ok("until the end")},
        {"http/1.0 closes", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi", End::Keep, ok("hi")},
        {"length-delimited, then cut", h + "Content-Length: 4\r\n\r\nbody", End::Cut, ok("body")},
        {"length cut short", h + "Content-Length: 10\r\n\r\nbody", End::Cut, fails("EndOfStreamException:"),
         fails(eof)},
        {"headers cut short", h + "Content-Length: 4\r\nX-A: b", End::Cut, fails("EndOfStreamException:"),
         fails(eof)},
        {"trailer cut short", h + "Transfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n0\r\nX-T: t\r\n", End::Cut,
         fails("EndOfStreamException:"), fails(eof)},
        {"chunks cut short", h + "Transfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n", End::Cut,
         fails("EndOfStreamException:"), fails(eof)},

        // A close-delimited body over TLS is whole only when the server said it was done.
        {"close-delimited, cut", h + "\r\nmaybe all of it", End::Cut, ok("maybe all of it"), fails(eof)},

        // Interim answers come before the final one.
        {"103 early hints",
         "HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n" + h +
             "Content-Length: 4\r\n\r\nbody",
         End::Keep, ok("body")},
        {"unasked 100 continue, then 103",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\n" + h +
             "X-Final: 1\r\nContent-Length: 2\r\n\r\nok",
         End::Keep, ok("ok", {{"X-Final", "1"}})},
        {"interim answer only", "HTTP/1.1 103 Early Hints\r\n\r\n", End::Close,
         fails("HTTPException: No response")},
        {"unasked 101", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\n", End::Keep,
         fails("HTTPException: Unexpected 101 Switching Protocols")},

        // Codings are tokens of any case, in lists.
        {"Chunked", h + "Transfer-Encoding: Chunked\r\n\r\n" + chunked({"Wiki", "pedia"}), End::Keep,
         ok("Wikipedia")},
        {"gzip, chunked",
         h + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunked({gz.substr(0, 5), gz.substr(5)}), End::Keep,
         ok("hello gzip")},
        {"gzip and chunked on two lines",
         h + "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked({gz}), End::Keep,
         ok("hello gzip")},
        {"gzip transfer coding without chunks reads to the close", h + "Transfer-Encoding: gzip\r\n\r\n" + gz,
         End::Close, ok("hello gzip")},
        {"GZIP",
         h + "Content-Encoding: GZIP\r\nContent-Length: " + std::to_string(gz.size()) + "\r\n\r\n" + gz,
         End::Keep, ok("hello gzip")},
        {"x-gzip chunked",
         h + "Transfer-Encoding: chunked\r\nContent-Encoding: X-Gzip\r\n\r\n" + chunked({gz}), End::Keep,
         ok("hello gzip")},
        {"deflate",
         [&] {
             const std::string z = zlibCompressed("deflated text");
             return h + "Content-Encoding: deflate\r\nContent-Length: " + std::to_string(z.size()) +
                    "\r\n\r\n" + z;
         }(),
         End::Keep, ok("deflated text")},
        // Undone in the reverse of the order applied: the transfer codings, then the content codings.
        {"deflate content inside a gzip transfer coding",
         [&] {
             const std::string both = codec::gzip(zlibCompressed("twice coded"));
             return h + "Content-Encoding: deflate\r\nTransfer-Encoding: GZIP , Chunked\r\n\r\n" +
                    chunked({both.substr(0, 9), both.substr(9)});
         }(),
         End::Keep, ok("twice coded")},
        {"deflate content inside a gzip transfer coding, read to the close",
         h + "Content-Encoding: deflate\r\nTransfer-Encoding: gzip\r\n\r\n" +
             codec::gzip(zlibCompressed("twice coded")),
         End::Close, ok("twice coded")},
        {"unknown content coding", h + "Content-Encoding: br\r\nContent-Length: 3\r\n\r\nabc", End::Keep,
         fails("HTTPException: Unsupported Content-Encoding in response: \"br\"")},
        {"unknown transfer coding", h + "Transfer-Encoding: br, chunked\r\n\r\n" + chunked({"abc"}),
         End::Keep, fails("HTTPException: Unsupported Transfer-Encoding in response: \"br\"")},
        {"chunked not last", h + "Transfer-Encoding: chunked, gzip\r\n\r\n" + chunked({gz}), End::Close,
         fails("HTTPException: Invalid Transfer-Encoding")},
        // The chunks frame the body whatever length is given beside them, and such a connection ends.
        {"chunked beside a length",
         h + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked({"hello"}), End::Keep,
         ok("hello")},

        // A length is one number.
        {"length 5, 5", h + "Content-Length: 5, 5\r\n\r\nhello", End::Keep, ok("hello")},
        {"length on two equal lines", h + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nhello", End::Keep,
         ok("hello")},
        {"length -1", h + "Content-Length: -1\r\n\r\nhello", End::Close,
         fails("HTTPException: Invalid Content-Length in response")},
        {"lengths 5, 6", h + "Content-Length: 5, 6\r\n\r\nhello!", End::Close,
         fails("HTTPException: Invalid Content-Length in response")},
        {"length 3x", h + "Content-Length: 3x\r\n\r\nabc", End::Close,
         fails("HTTPException: Invalid Content-Length in response")},
        {"empty length", h + "Content-Length:\r\n\r\nabc", End::Close,
         fails("HTTPException: Invalid Content-Length in response")},

        // A status is a decimal integer; one outside 100 to 599 is of no category.
        {"status 20", "HTTP/1.1 20 OK\r\nContent-Length: 0\r\n\r\n", End::Keep, ok("", {}, 20)},
        {"status 2000", "HTTP/1.1 2000 OK\r\nContent-Length: 0\r\n\r\n", End::Keep, ok("", {}, 2000)},
        {"status 2x0", "HTTP/1.1 2x0 OK\r\nContent-Length: 0\r\n\r\n", End::Keep,
         fails("HTTPException: Bad Status Code in response")},

        // A header line needs its ':'; a folded line without one is no header.
        {"folded header", h + "X-Folded: first\r\n   second\r\nContent-Length: 2\r\n\r\nok", End::Keep,
         fails("HTTPException: Invalid header in response")},
        {"folded trailer", h + "Transfer-Encoding: chunked\r\n\r\n" + chunked({"ok"}, "X-T: a\r\n b\r\n"),
         End::Keep, fails("HTTPException: Invalid header in response")},
        {"indented header", h + " X-A: b\r\nContent-Length: 2\r\n\r\nok", End::Keep,
         ok("ok", {{"X-A", "b"}})},

        // 301, 302 and 307 are followed on the same connection to the absolute address they name
        // (<self>: the server's own); 303, 308 and a redirect of the last attempt are the answer.
        {"301", redirect(301, "Moved Permanently", "<self>/z"), End::Keep, ok("second")},
        {"302", redirect(302, "Found", "<self>/z"), End::Keep, ok("second")},
        {"307", redirect(307, "Temporary Redirect", "<self>/z"), End::Keep, ok("second")},
        {"303", redirect(303, "See Other", "<self>/z"), End::Keep, ok("", {}, 303)},
        {"308", redirect(308, "Permanent Redirect", "<self>/z"), End::Keep, ok("", {}, 308)},
        {"308 with a body",
         "HTTP/1.1 308 Permanent Redirect\r\nLocation: <self>/z\r\nContent-Length: 5\r\n\r\nmoved", End::Keep,
         ok("moved", {}, 308)},
        {"103, then 303",
         "HTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\n" + redirect(303, "See Other", "<self>/z"),
         End::Keep, ok("", {}, 303)},
        {"redirect loop", redirect(302, "Found", "<self>/x"), End::Keep, ok("", {}, 302)},
        {"relative Location", redirect(301, "Moved Permanently", "/z"), End::Keep,
         fails("FormatException: Invalid URI")},
    };
}

class ReplyFramingTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ca_ = std::make_unique<testkit::TestCa>("Framing Test Root");
        Internal::TrustedCertificates::TrustAlso(ca_->certPem());
    }
    static void TearDownTestSuite() {
        Internal::TrustedCertificates::ForgetExtraForTesting();
        ca_.reset();
    }
    void SetUp() override { Internal::Hosts::ClearForTesting(); }
    static std::unique_ptr<testkit::TestCa> ca_;
};
std::unique_ptr<testkit::TestCa> ReplyFramingTest::ca_;

}  // namespace

// Every case over plain TCP and over TLS against the same raw server; each attempt, a redirect's too,
// has a connection of its own.
TEST_F(ReplyFramingTest, EveryFramingReadsAsCurlWouldOverTcpAndTls) {
    const std::string second = RawServer::response(200, "OK", "second");
    for (const bool tls : {false, true}) {
        for (const Case& c : framings()) {
            SCOPED_TRACE(std::string(tls ? "tls: " : "tcp: ") + c.name);
            // The case's reply answers every request for /x (a redirect back to it too); any other
            // place gets the second answer.
            std::string self;  // the server's own scheme, host and port
            const RawServer::Handler handler = [&](RawServer::Connection& conn, const std::string& request) {
                if (request.rfind("GET /x ", 0) != 0) {
                    conn.send(second);
                    return;
                }
                std::string reply = c.reply;
                if (const std::size_t at = reply.find("<self>"); at != std::string::npos)
                    reply.replace(at, 6, self);
                conn.send(reply);
                if (c.end == End::Close) conn.close();
                if (c.end == End::Cut) conn.cut();
            };
            std::unique_ptr<RawServer> server =
                tls ? std::make_unique<RawServer>(handler, ca_->issue({"localhost"}, {"127.0.0.1"}))
                    : std::make_unique<RawServer>(handler);
            const Outcome& want = tls && c.overTls ? *c.overTls : c.plain;
            self = server->url("", "localhost");

            auto r = HTTPFactory::CreateGet(server->url("/x", "localhost"));
            r->setTimeout(5);
            r->FetchResponse();
            // Every request, a redirect's too, names the server's host alone.
            for (const std::string& sent : server->requests())
                EXPECT_NE(sent.find("\r\nHost:localhost\r\n"), std::string::npos) << sent;
            if (!want.error.empty()) {
                EXPECT_EQ(r->state(), RequestState::Error);
                EXPECT_EQ(r->response(), nullptr);
                EXPECT_EQ(r->statusMessage().rfind(want.error, 0), 0u) << r->statusMessage();
                continue;
            }
            ASSERT_EQ(r->state(), RequestState::Done) << r->statusMessage();
            EXPECT_EQ(r->response()->status(), want.status);
            if (!want.message.empty()) {
                EXPECT_EQ(r->response()->message(), want.message);
            }
            EXPECT_EQ(r->isSuccessful(), want.status / 100 == 2);
            EXPECT_EQ(r->response()->bytes().value_or("<none>"), want.body);
            for (const auto& [n, v] : want.headers) EXPECT_EQ(r->response()->headers()[n], v) << n;
            // What interim answers said is not the final answer's.
            EXPECT_FALSE(r->response()->headers().Contains("Link"));
            EXPECT_EQ(server->connectionCount(), server->requestCount());
        }
    }
}
