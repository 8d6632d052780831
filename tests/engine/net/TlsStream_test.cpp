#include "engine/net/TlsStream.h"

#include <openssl/ssl.h>

#include <gtest/gtest.h>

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
