/*
 * Checks which servers the https code accepts, using certificate authorities made for the run and
 * local TLS servers whose certificates they issue. One authority is installed as a shipped root
 * through a temporary content folder, and the other stays unknown, so each test can choose a
 * certificate that should pass or fail. The fixture installs the roots before the first connection
 * and clears the host state before each test. Most tests then look at both ends: the state of the
 * request and what the server actually heard. Redirects and session resumption are covered over
 * the same servers.
 */
#include "online/transport/TrustedCertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/net/WebTransfer.h"
#include "online/transport/HTTPFactory.h"
#include "online/transport/Hosts.h"
#include "testkit/LogCapture.h"
#include "testkit/RawServer.h"
#include "testkit/TempDir.h"
#include "testkit/TestCa.h"

using namespace Tovrik::HTTP;
using Internal::TrustedCertificates;
using testkit::RawServer;
using testkit::TestCa;

namespace {

// The shipped roots load once per process, so the test root is put in place before anything loads them.
struct Roots {
    TestCa shipped{"Velmor Test Root"};
    TestCa unknown{"Unknown Root"};
    testkit::TempDir content;
    std::vector<std::string> loadLog;

    Roots() {
        // The folder holds one valid root and one file that is no certificate, so a single load
        // shows both the import and the handling of a bad file.
        std::filesystem::create_directories(content.file("trusted_roots"));
        std::ofstream(content.file("trusted_roots/velmor_test_root.txt")) << shipped.certPem();
        std::ofstream(content.file("trusted_roots/broken.txt")) << "not a certificate";
        // The content root is global and is switched only for the reload. It is put back
        // afterwards so that other code in the process finds its own resources again.
        const std::string previous = eng::Resources::contentRoot();
        eng::Resources::setContentRoot(content.path());
        testkit::LogCapture log;
        TrustedCertificates::ReloadForTesting();
        // The messages are copied out because the capture ends with this constructor, while a test
        // reads them later.
        for (const auto& l : log.lines()) loadLog.push_back(l.text);
        eng::Resources::setContentRoot(previous);
    }
};

// The function-local static is built on the first call and shared by all tests here, so the
// authorities and the loaded roots stay the same pair for the whole run.
Roots& roots() {
    static Roots r;
    return r;
}

const std::string kOk = RawServer::response(200, "OK", "secret");

// FetchResponse blocks until the exchange has ended, so callers can read the state at once. The
// timeout of five seconds keeps a stuck handshake from hanging the run.
std::shared_ptr<IRequest> get(const std::string& url) {
    auto r = HTTPFactory::CreateGet(url);
    r->setTimeout(5);
    r->FetchResponse();
    return r;
}

class TrustTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Called for its side effect: the test root has to be loaded before a test opens a
        // connection.
        roots();
        Internal::Hosts::ClearForTesting();
    }
};

}  // namespace

TEST_F(TrustTest, ShippedRootsLoadOnceAndBadOnesAreLoggedAndSkipped) {
    // Two files were in the folder but one root is trusted; the broken file costs one log line and
    // does not stop the load.
    EXPECT_EQ(TrustedCertificates::Trusted().size(), 1u);
    ASSERT_EQ(roots().loadLog.size(), 1u);
    // rfind with position 0 returns 0 only if the text starts with the prefix. The reason after
    // the colon is left out of the comparison.
    EXPECT_EQ(roots().loadLog[0].rfind(
                  "[TrustedCertificates] LoadTrusted: Failed to import trusted root certificate "
                  "\"broken\": ",
                  0),
              0u)
        << roots().loadLog[0];
}

TEST_F(TrustTest, ChainToAShippedRootIsAccepted) {
    // The certificate names the host once as a DNS name and once as an IP address, and each form
    // of the URL has to match its own kind of entry.
    for (const char* host : {"localhost", "127.0.0.1"}) {
        RawServer server(RawServer::reply(kOk), roots().shipped.issue({"localhost"}, {"127.0.0.1"}));
        auto r = get(server.url("/", host));
        EXPECT_EQ(r->state(), RequestState::Done) << host << ": " << r->statusMessage();
        ASSERT_NE(r->response(), nullptr);
        EXPECT_EQ(r->response()->bytes().value_or(""), "secret");
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST_F(TrustTest, RefusedCertificatesSendNothing) {
    struct Case {
        const char* name;
        testkit::TestCert cert;
    };
    // Each case fails for one reason only. The first and third chain to the trusted root, so they
    // show that a known root does not excuse a wrong name or a past expiry date.
    const std::vector<Case> cases = {
        {"name mismatch under a trusted root", roots().shipped.issue({"wrong.example"}, {"10.9.8.7"})},
        {"unknown root", roots().unknown.issue({"localhost"}, {"127.0.0.1"})},
        {"expired under a trusted root", roots().shipped.issue({"localhost"}, {"127.0.0.1"}, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(RawServer::reply(kOk), c.cert);
        testkit::LogCapture log;
        auto r = get(server.url("/", "localhost"));
        EXPECT_EQ(r->state(), RequestState::Error);
        EXPECT_EQ(r->statusMessage().rfind("HTTPSecurityException: ", 0), 0u) << r->statusMessage();
        EXPECT_EQ(server.requestCount(), 0u);  // no request bytes reached the server
        // The refusal is the exchange's failure to report; the trust check itself logs nothing.
        EXPECT_FALSE(log.contains("[TrustedCertificates]"));
    }
}

TEST_F(TrustTest, BothHttpStacksTrustTheShippedRootsAndNoOthers) {
    // The engine's libcurl transfers (the game-server posts) and the in-house client (bundles and
    // pictures) answer alike: a root found only in the shipped folder is trusted by both, a root that is
    // neither shipped nor the system's by neither.
    eng::Engine engine;
    const struct {
        const char* name;
        testkit::TestCert cert;
        bool trusted;
    } cases[] = {
        {"shipped root", roots().shipped.issue({"localhost"}, {"127.0.0.1"}), true},
        {"unknown root", roots().unknown.issue({"localhost"}, {"127.0.0.1"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(RawServer::reply(kOk), c.cert);
        auto inHouse = get(server.url("/", "localhost"));
        EXPECT_EQ(inHouse->state() == RequestState::Done, c.trusted) << inHouse->statusMessage();

        auto transfer = net::WebTransfer::get(server.url("/", "localhost"));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The transfer makes progress only while frames run, so the loop steps the engine until it
        // is done. The limit of ten seconds turns a stall into a failed assertion.
        while (!transfer->isDone() && std::chrono::steady_clock::now() < until) {
            engine.runFrame(0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(transfer->isDone());
        EXPECT_EQ(transfer->error().empty(), c.trusted) << transfer->error();
        EXPECT_EQ(transfer->text() == "secret", c.trusted);
        // The server sees one request from each stack, two in total, when the root is trusted.
        // With an unknown root both stop at the handshake, so it sees none.
        EXPECT_EQ(server.requests().size(), c.trusted ? 2u : 0u) << "a refused peer hears no request";
    }
}

TEST_F(TrustTest, ValidationCallbackRules) {
    const auto good = net::Certificate::fromBytes(roots().shipped.issue({"localhost"}).certPem);
    const auto stranger = net::Certificate::fromBytes(roots().unknown.issue({"localhost"}).certPem);
    ASSERT_TRUE(good && stranger);
    using E = net::SslPolicyErrors;
    // With no policy errors the certificate is accepted without a look at the shipped roots, which
    // is why even the stranger passes.
    EXPECT_TRUE(TrustedCertificates::ValidateServerCertificate(*stranger, {}, E::None));
    // The shipped roots can only make up for a chain error. A name mismatch is refused even for a
    // certificate they issued, alone or combined with a chain error.
    EXPECT_FALSE(TrustedCertificates::ValidateServerCertificate(*good, {}, E::RemoteCertificateNameMismatch));
    EXPECT_FALSE(TrustedCertificates::ValidateServerCertificate(
        *good, {}, E::RemoteCertificateNameMismatch | E::RemoteCertificateChainErrors));
    // With a chain error alone the issuer decides: the shipped root's certificate passes, the
    // stranger's does not.
    EXPECT_TRUE(TrustedCertificates::ValidateServerCertificate(*good, {}, E::RemoteCertificateChainErrors));
    EXPECT_FALSE(
        TrustedCertificates::ValidateServerCertificate(*stranger, {}, E::RemoteCertificateChainErrors));
    EXPECT_FALSE(TrustedCertificates::ValidateServerCertificate(net::Certificate(), {},
                                                                E::RemoteCertificateNotAvailable));
}

TEST_F(TrustTest, HttpsIsNeverDowngradedByARedirect) {
    // The target is a plain http server that would answer, so its connection count of zero shows
    // that the redirect was refused before anything was opened.
    RawServer plain(RawServer::reply(kOk));
    RawServer server(
        RawServer::reply(RawServer::response(302, "Found", "", {{"Location", plain.url("/leak")}})),
        roots().shipped.issue({"localhost"}));
    auto r = get(server.url("/", "localhost"));
    EXPECT_EQ(r->state(), RequestState::Error);
    EXPECT_EQ(r->statusMessage().rfind("HTTPSecurityException: Refused a redirect from https", 0), 0u)
        << r->statusMessage();
    EXPECT_EQ(plain.connectionCount(), 0u);
}

// Over TLS as in the shipped game: the player's token follows a redirect on its own origin only.
TEST_F(TrustTest, ATokenFollowsARedirectOverTlsOnItsOwnOriginOnly) {
    struct Case {
        const char* what;
        const char* nextHost;  // the Location's host; the port stays
        bool keeps;
    };
    for (const Case c : {Case{"same origin", "localhost", true}, Case{"another host", "127.0.0.1", false}}) {
        SCOPED_TRACE(c.what);
        // The handler needs the server's own address for the Location header, but the server does
        // not exist until its constructor returns. The pointer is set before the first request, so
        // the handler finds it filled.
        RawServer* self = nullptr;
        RawServer server(
            [&](RawServer::Connection& conn, const std::string& req) {
                // The first request gets the redirect and any other path gets the final answer, so
                // a followed redirect ends after two requests.
                if (req.find(" /start ") != std::string::npos)
                    conn.send(RawServer::response(302, "Found", "",
                                                  {{"Location", self->url("/next", c.nextHost)}}));
                else
                    conn.send(kOk);
            },
            roots().shipped.issue({"localhost"}, {"127.0.0.1"}));
        self = &server;
        // Built by hand instead of through get(), because the headers must be set before the
        // fetch.
        auto r = HTTPFactory::CreateGet(server.url("/start", "localhost"));
        r->setTimeout(5);
        r->headers().Set("Tovrik-Auth", "player-token").Set("Cookie", "session=1");
        r->FetchResponse();
        ASSERT_EQ(r->state(), RequestState::Done) << r->statusMessage();
        const auto reqs = server.requests();
        ASSERT_EQ(reqs.size(), 2u);
        EXPECT_NE(reqs[0].find("Tovrik-Auth:player-token\r\n"), std::string::npos);
        // Both targets are the same server and port, and the certificate covers both names, so the
        // second request arrives either way. Only the host differs, and that alone decides whether
        // the token and the cookie go along.
        EXPECT_EQ(reqs[1].find("Tovrik-Auth:") != std::string::npos, c.keeps) << reqs[1];
        EXPECT_EQ(reqs[1].find("Cookie:") != std::string::npos, c.keeps) << reqs[1];
    }
}

TEST_F(TrustTest, NewConnectionsResumeTheServersSession) {
    RawServer server(RawServer::reply(kOk), roots().shipped.issue({"localhost"}, {"127.0.0.1"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(get(server.url("/", "localhost"))->state(), RequestState::Done);
    // Each request opens its own connection. The first needs a full handshake and the next two
    // resume its session, hence 3 connections and 2 resumptions.
    EXPECT_EQ(server.connectionCount(), 3u);
    EXPECT_EQ(server.resumedHandshakes(), 2u);
}
