// The local services as one: the first start makes the certificate every server presents and later
// starts keep it; the game's own TLS client accepts it for 127.0.0.1 when, and only when, it trusts the
// services' authority; endpoints.json names each server while they run; the state outlives a restart,
// and a reset empties it; idle connections shut no newcomer out of any of the servers, and no stream of
// newcomers closes a client that talks.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/TcpClient.h"
#include "engine/net/TlsStream.h"
#include "engine/net/X509Store.h"
#include "engine/platform/FileRead.h"
#include "engine/rt/Peer.h"
#include "engine/rt/RoomClient.h"
#include "online/transport/Response.h"
#include "services/RoomServer.h"
#include "services/Services.h"
#include "services/Store.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

namespace {

// A read that fails gives an empty string and its reason in why is dropped, so a caller that needs
// the file to exist must check for emptiness itself. Without that, comparing two unreadable files
// would pass.
std::string read(const std::string& path) {
    std::string why;
    return eng::readWholeFile(path, &why, 1u << 20).value_or("");
}

// Calls with the same dir name the same state folder, which is how the tests below make a restart:
// the first Services is destroyed and another is built on an equal set of options.
services::Services::Options options(const std::string& dir, bool reset = false) {
    services::Services::Options o;
    o.dataDir = dir;
    o.contentDir = VELMOR_SOURCE_DIR "/content";
    o.reset = reset;
    return o;
}

// A TLS connection to 127.0.0.1:port with the game's own client and the context's roots.
std::unique_ptr<net::TlsStream> connect(std::uint16_t port, const net::TlsContext& context) {
    // The handshake runs inside this helper, so a refused certificate leaves it as an exception;
    // the EXPECT_THROW and EXPECT_NO_THROW around its calls rest on that. A stream that is
    // returned has already been authenticated.
    auto tcp = std::make_unique<net::TcpClient>();
    tcp->connect("127.0.0.1", port, 2000);
    tcp->setReceiveTimeoutMs(5000);
    // The stream takes over the TCP client and tcp is empty from here on, so the receive timeout
    // has to be set before this line. That timeout keeps a server that accepts but never answers
    // from hanging the test.
    auto tls = std::make_unique<net::TlsStream>(std::move(tcp), context);
    tls->authenticateAsClient("127.0.0.1");
    return tls;
}

std::uint16_t portOf(const std::string& address) {
    return static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
}

// Plain TCP connections to a loopback port that never send a byte; closed with the object.
struct SilentConnections {
    std::vector<int> fds;
    // A connection that fails is closed and not kept, so fds.size() tells how many were really
    // made, and the caller has to compare it with count. TCP connect succeeds once the kernel has
    // finished the handshake, which can be before the server accepts the connection.
    SilentConnections(std::uint16_t port, int count) {
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(port);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
                fds.push_back(fd);
            else
                ::close(fd);
        }
    }
    ~SilentConnections() {
        for (int fd : fds) ::close(fd);
    }
    // A copy would close the same descriptors a second time, and by then the numbers may belong to
    // other sockets of the process.
    SilentConnections(const SilentConnections&) = delete;
    SilentConnections& operator=(const SilentConnections&) = delete;
};

// Another process's connection churn: on its own thread, opens plain connections to each port in a loop
// (none sends a byte), each closed once `kept` newer ones of its port are open, until destroyed.
class ConnectionChurn {
  public:
    struct Target {
        std::uint16_t port;
        // The new connection is added before the oldest is closed, so a port briefly has kept + 1
        // open.
        std::size_t kept;
    };
    explicit ConnectionChurn(std::vector<Target> targets) : targets_(std::move(targets)) {
        // Started in the constructor's body, when every member is already initialised, because
        // run() reads targets_ and stop_ at once.
        thread_ = std::thread([this] { run(); });
    }
    ~ConnectionChurn() {
        // The flag must be set before the join, or run() would never leave its loop. run() closes
        // what it still holds before it returns, so no churn socket is open once the destructor is
        // done.
        stop_ = true;
        thread_.join();
    }
    ConnectionChurn(const ConnectionChurn&) = delete;
    ConnectionChurn& operator=(const ConnectionChurn&) = delete;
    // The sum over all targets, counting only connections that were made. It is atomic because the
    // test reads it while the thread still adds to it.
    std::size_t opened() const { return opened_.load(); }

  private:
    void run() {
        // One queue for each target, under the target's own index, with the oldest connection at
        // the front.
        std::vector<std::deque<int>> open(targets_.size());
        while (!stop_) {
            for (std::size_t i = 0; i < targets_.size(); ++i) {
                const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_in addr{};
                addr.sin_family = AF_INET;
                addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                addr.sin_port = htons(targets_[i].port);
                if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
                    ::close(fd);
                    // A refused connection is not counted and the round goes on with the next
                    // port, so one server that turns connections away does not stop the churn on
                    // the others.
                    continue;
                }
                ++opened_;
                open[i].push_back(fd);
                // With kept at 600, the 601st connection makes the size 601 and the first one is
                // closed; from then on each new connection pushes out the oldest.
                if (open[i].size() > targets_[i].kept) {
                    ::close(open[i].front());
                    open[i].pop_front();
                }
            }
            // The pause caps the churn at about 2000 rounds a second, so at most some 8000
            // connections to each port in the 4 seconds of the test below.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        for (auto& fds : open)
            for (int fd : fds) ::close(fd);
    }

    const std::vector<Target> targets_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> opened_{0};
    std::thread thread_;
};

// A failed connect and a later disconnect both count as ended. So connected + ended > 0 means that
// the attempt was answered either way, and ended == 0 that the link never broke.
struct RoomLinkRecorder : rt::RoomListener {
    int connected = 0, ended = 0;
    void onConnectedToMaster() override { ++connected; }
    void onConnectFailed(rt::DisconnectCause) override { ++ended; }
    void onDisconnected(rt::DisconnectCause) override { ++ended; }
};

// Keeps every status in the order it came. Comparing the list with a single Connect therefore
// proves two things: the connection was made, and no other status followed it.
struct StatusRecorder : rt::PeerListener {
    std::vector<rt::StatusCode> statuses;
    void debugReturn(rt::DebugLevel, const std::string&) override {}
    void onOperationResponse(const rt::OperationResponse&) override {}
    void onStatusChanged(rt::StatusCode c) override { statuses.push_back(c); }
    void onEvent(const rt::EventData&) override {}
};

}  // namespace

TEST(Services, TheFirstStartMakesTheCertificateThatTheGameTrustsOnlyThroughTheAuthority) {
    testkit::TempDir dir;
    // Kept outside the block below so that the second start's files can be compared with the
    // first's after the first services are gone.
    std::string cert, ca;
    {
        services::Services s(options(dir.path()));
        cert = read(dir.file(services::Services::kCert));
        ca = read(dir.file(services::Services::kCa));
        ASSERT_FALSE(cert.empty());
        EXPECT_EQ(std::filesystem::status(dir.file(services::Services::kKey)).permissions() &
                      std::filesystem::perms::others_read,
                  std::filesystem::perms::none)
            << "the key is the owner's alone";
        // Read while s is alive, since the file goes away with the services, as the check after
        // this block shows.
        const nlohmann::json endpoints = nlohmann::json::parse(read(s.endpointsPath()));
        EXPECT_EQ(endpoints["web"], s.webUrl());
        EXPECT_EQ(endpoints["rooms"], s.roomAddress());
        EXPECT_EQ(endpoints["im"], s.imAddress());
        EXPECT_EQ(endpoints["ca"], s.caPath());

        // This store holds the services' authority and no system roots, so a handshake that
        // succeeds can only have been accepted through that authority.
        net::X509Store trusting;
        trusting.add(*net::Certificate::fromBytes(ca));
        const net::TlsContext trusted(trusting);
        // The web API and the room server's TLS front, as the game reaches them.
        for (std::uint16_t port : {portOf(s.webUrl()), portOf(s.roomAddress())}) {
            SCOPED_TRACE(port);
            EXPECT_NO_THROW(connect(port, trusted));
        }
        auto web = connect(portOf(s.webUrl()), trusted);
        web->write("GET /services/status HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        Tovrik::HTTP::Internal::Response response;
        response.ReadFromStream(*web, true);
        EXPECT_EQ(response.status(), 200);
        EXPECT_EQ(nlohmann::json::parse(response.ToString())["service"], "velmor-services");

        // Without the authority (the system's roots alone, as without --online local) it is refused.
        const net::TlsContext system(net::X509Store::system());
        // Same server and same helper as the request above, with only the roots changed. The
        // exception's type tells a refused certificate from a connection that merely failed.
        EXPECT_THROW(connect(portOf(s.webUrl()), system), net::TlsAuthenticationError);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file(services::Services::kEndpoints)))
        << "gone with the services";
    services::Services again(options(dir.path()));
    EXPECT_EQ(read(dir.file(services::Services::kCert)), cert) << "kept while valid";
    EXPECT_EQ(read(dir.file(services::Services::kCa)), ca);
}

TEST(Services, TheCertificateIsValid825DaysAtMostWithARandomSixteenByteSerial) {
    testkit::TempDir a, b;
    std::vector<std::string> serials;
    // Two empty folders make two first starts, each with its own certificate, so the serials can
    // be compared after the loop.
    for (const testkit::TempDir* dir : {&a, &b}) {
        const services::Services s(options(dir->path()));
        const std::string pem = read(dir->file(services::Services::kCert));
        // The BIO reads straight from pem's memory without copying it, so pem has to outlive it.
        // The parsed certificate stands on its own, which is why the BIO can be freed before the
        // certificate is used.
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        ASSERT_NE(cert, nullptr);
        int days = 0, seconds = 0;
        // ASN1_TIME_diff returns 1 on success and splits the span into whole days and left-over
        // seconds. Both are added up below, so 825 days and 1 second would already be too long.
        ASSERT_EQ(ASN1_TIME_diff(&days, &seconds, X509_get0_notBefore(cert), X509_get0_notAfter(cert)), 1);
        EXPECT_LE(days * 86400L + seconds, 825 * 86400L);
        const ASN1_INTEGER* serial = X509_get0_serialNumber(cert);
        // The length is counted in bytes of the number, so a simple counter would fail here: a
        // serial of 1 has length 1.
        EXPECT_GE(ASN1_STRING_length(serial), 16);
        // Built from pointer and length because a random serial may contain zero bytes, and copied
        // before X509_free because the bytes belong to the certificate.
        serials.emplace_back(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serial)),
                             static_cast<std::size_t>(ASN1_STRING_length(serial)));
        X509_free(cert);
    }
    EXPECT_NE(serials[0], serials[1]);
}

TEST(Services, IdleConnectionsOverEachServersLimitShutNoNewcomerOut) {
    testkit::TempDir dir;
    services::Services s(options(dir.path()));
    // More silent connections than any of the web API, the messaging server and the rooms' front holds
    // from one address.
    const SilentConnections web(portOf(s.webUrl()), 1100), im(portOf(s.imAddress()), 600),
        rooms(portOf(s.roomAddress()), 300);
    // 1100 + 600 + 300 = 2000. A shortfall, for instance from the process's limit on open
    // descriptors, stops the test here, because with fewer connections the checks below would
    // prove nothing about the limits.
    ASSERT_EQ(web.fds.size() + im.fds.size() + rooms.fds.size(), 2000u);

    net::X509Store trusting;
    trusting.add(*net::Certificate::fromBytes(read(s.caPath())));
    const net::TlsContext trusted(trusting);
    auto status = connect(portOf(s.webUrl()), trusted);
    status->write("GET /services/status HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    Tovrik::HTTP::Internal::Response response;
    response.ReadFromStream(*status, true);
    EXPECT_EQ(response.status(), 200);
    EXPECT_NO_THROW(connect(portOf(s.roomAddress()), trusted)) << "the rooms' front takes the newcomer";

    StatusRecorder recorder;
    rt::Peer peer(recorder);
    // A true result only says that the attempt has begun. The outcome reaches the recorder while
    // service() is being called, hence the loop, which gives up after 5 seconds.
    ASSERT_TRUE(peer.connect(s.imAddress(), "IMService"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (recorder.statuses.empty() && std::chrono::steady_clock::now() < until) {
        peer.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(recorder.statuses, std::vector<rt::StatusCode>{rt::StatusCode::Connect})
        << "the messaging server takes the newcomer";
}

// The messaging client and the room client ping as the game's do; the churn opens past each server's
// limit for one address (messaging 512, the rooms' front 256, the room server 512) several times over
// within their pings.
TEST(Services, ClientsThatTalkKeepTheirConnectionsWhileAnotherChurnsConnectionsPastEachLimit) {
    testkit::TempDir dir;
    services::Services s(options(dir.path()));
    net::X509Store trusting;
    trusting.add(*net::Certificate::fromBytes(read(s.caPath())));
    const net::TlsContext trusted(trusting);

    StatusRecorder statuses;
    // The recorder is declared before the peer, and the link recorder and TLS context before the
    // room client, so that each outlives the client that refers to it.
    rt::Peer messaging(statuses);
    ASSERT_TRUE(messaging.connect(s.imAddress(), "IMService"));
    RoomLinkRecorder roomLink;
    rt::RoomClient room;
    room.setListener(&roomLink);
    room.setTls(&trusted);
    ASSERT_TRUE(room.connectToMaster("127.0.0.1", portOf(s.roomAddress()), "app", "v1"));
    // Both clients are served from one loop, so neither falls silent while the other is waited
    // for. The condition is tested before the clock, and one that already holds returns without
    // serving anyone.
    auto serviceUntil = [&](std::chrono::steady_clock::time_point until, const std::function<bool()>& done) {
        while (!done() && std::chrono::steady_clock::now() < until) {
            messaging.service();
            room.service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    serviceUntil(std::chrono::steady_clock::now() + std::chrono::seconds(10),
                 [&] { return !statuses.statuses.empty() && roomLink.connected + roomLink.ended > 0; });
    ASSERT_EQ(statuses.statuses, std::vector<rt::StatusCode>{rt::StatusCode::Connect});
    ASSERT_TRUE(room.connectedToMaster());
    {
        // Each kept count lies above its server's limit for one address: 600 over 512, 300 over
        // 256 and 600 over 512. The churn alone can thus fill every limit while the two clients
        // stay connected.
        const ConnectionChurn churn(
            {{portOf(s.imAddress()), 600}, {portOf(s.roomAddress()), 300}, {s.rooms().port(), 600}});
        // The condition never holds, so the clients are served for the full 4 seconds.
        serviceUntil(std::chrono::steady_clock::now() + std::chrono::seconds(4), [] { return false; });
        // The count covers all three ports. A round opens one connection to each, so more than
        // 1800 in total means about 600 or more per port if none was refused.
        EXPECT_GT(churn.opened(), 3u * 600u) << "the churn went past every limit";
    }
    // A disconnect may be noticed only by a later service() call, so the clients are served a
    // little longer before the recorders are judged.
    serviceUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(200), [] { return false; });
    EXPECT_EQ(statuses.statuses, std::vector<rt::StatusCode>{rt::StatusCode::Connect})
        << "the messaging client kept its connection";
    EXPECT_EQ(roomLink.ended, 0) << "the room client kept its connection";
    EXPECT_TRUE(room.connectedToMaster());
}

TEST(Services, StateOutlivesARestartAndAResetEmptiesIt) {
    testkit::TempDir dir;
    {
        services::Services s(options(dir.path()));
        s.store().touchPlayer("p1", "", "", 1);
        s.store().submitScore("toprun", "p1", 700, 1);
    }
    {
        services::Services s(options(dir.path()));
        EXPECT_EQ(s.store().playerCount(), 1);
        EXPECT_EQ(s.store().rankOf("toprun", "p1")->score, 700);
    }
    // Only the reset flag differs from the start before, which still found the player and the
    // score, so the empty tables here are the reset's doing.
    services::Services s(options(dir.path(), true));
    EXPECT_EQ(s.store().playerCount(), 0);
    EXPECT_TRUE(s.store().ranking("toprun", 10).empty());
}
