#include "engine/net/TlsStream.h"

#include <openssl/ssl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/Stream.h"
#include "engine/net/TcpClient.h"
#include "testkit/RawServer.h"
#include "testkit/TestCa.h"

using testkit::RawServer;

namespace {

// One request and its whole answer over a new TLS connection; whether the handshake resumed.
bool exchange(const RawServer& server, const net::TlsContext& context, const std::string& key) {
    auto tcp = std::make_unique<net::TcpClient>();
    tcp->setReceiveTimeoutMs(5000);
    tcp->connect("127.0.0.1", static_cast<uint16_t>(server.port()), 2000);
    net::TlsStream tls(std::move(tcp), context, key);
    tls.authenticateAsClient("127.0.0.1");
    tls.write("GET / HTTP/1.1\r\n\r\n");
    std::string got;
    char buf[256];
    while (got.find("\r\n\r\nend") == std::string::npos) {
        const std::size_t n = tls.read(buf, sizeof buf);
        if (n == 0) break;
        got.append(buf, n);
    }
    EXPECT_NE(got.find("end"), std::string::npos);
    return tls.sessionReused();
}

}  // namespace

TEST(TlsStream, ANewConnectionResumesTheSessionKeptForItsServer) {
    testkit::TestCa ca("Resumption Root");
    testkit::TestCa stranger("Stranger Root");
    for (const int version : {TLS1_2_VERSION, TLS1_3_VERSION}) {
        SCOPED_TRACE(version);
        RawServer server(RawServer::reply(RawServer::response(200, "OK", "end")),
                         ca.issue({"localhost"}, {"127.0.0.1"}));
        net::X509Store roots;
        roots.add(*net::Certificate::fromBytes(ca.certPem()));
        net::TlsContext context(roots);
        SSL_CTX_set_max_proto_version(context.native(), version);

        EXPECT_FALSE(exchange(server, context, "https://127.0.0.1:1"));
        EXPECT_TRUE(exchange(server, context, "https://127.0.0.1:1"));
        EXPECT_FALSE(exchange(server, context, ""));  // no key: never offered
        EXPECT_EQ(server.resumedHandshakes(), 1u);
        EXPECT_EQ(context.keptSessions(), 1u);

        // A server whose certificate is refused leaves no session behind, even one sent before the
        // verdict (TLS 1.2 sends it within the handshake).
        RawServer other(RawServer::reply(RawServer::response(200, "OK", "end")),
                        stranger.issue({"localhost"}, {"127.0.0.1"}));
        EXPECT_THROW(exchange(other, context, "https://127.0.0.1:2"), net::TlsAuthenticationError);
        EXPECT_EQ(context.keptSessions(), 1u);
    }
}

// A TLS stream ends only at the peer's close_notify. A bare TCP close may be anyone on the way cutting
// the connection, so what was read before it may be only part of what was sent: the read that meets it
// fails rather than report the end of the data.
TEST(TlsStream, OnlyCloseNotifyEndsTheStream) {
    testkit::TestCa ca("End Root");
    net::X509Store roots;
    roots.add(*net::Certificate::fromBytes(ca.certPem()));
    net::TlsContext context(roots);
    for (const bool notify : {true, false}) {
        SCOPED_TRACE(notify ? "close_notify" : "bare close");
        RawServer server(
            [&](RawServer::Connection& c, const std::string&) {
                c.send("all of it");
                if (notify)
                    c.close();
                else
                    c.cut();
            },
            ca.issue({"localhost"}, {"127.0.0.1"}));
        auto tcp = std::make_unique<net::TcpClient>();
        tcp->setReceiveTimeoutMs(5000);
        tcp->connect("127.0.0.1", static_cast<uint16_t>(server.port()), 2000);
        net::TlsStream tls(std::move(tcp), context, "");
        tls.authenticateAsClient("127.0.0.1");
        tls.write("GET / HTTP/1.1\r\n\r\n");
        std::string got;
        char buf[256];
        auto readToEnd = [&] {
            for (;;) {
                const std::size_t n = tls.read(buf, sizeof buf);
                if (n == 0) return;
                got.append(buf, n);
            }
        };
        if (notify) {
            readToEnd();
        } else {
            try {
                readToEnd();
                ADD_FAILURE() << "a bare close read as the end of the stream";
            } catch (const net::SocketError& e) {
                EXPECT_EQ(e.kind(), net::SocketError::Kind::Io);
                EXPECT_NE(std::string(e.what()).find("without close_notify"), std::string::npos) << e.what();
            }
        }
        EXPECT_EQ(got, "all of it");
    }
}
