/*
 * Runs the socket client, the TLS stream over it and the worker pool against real local servers
 * and threads. A connection is made on the TCP client first, which is then moved into a TLS stream
 * that performs the handshake before any data is written or read. Failures are told apart by
 * exception type and kind. Timing checks use generous bounds, and waits on other threads end after
 * five seconds, so a broken build fails instead of hanging on them.
 */
#include "engine/net/TcpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/net/TlsStream.h"
#include "engine/net/WorkerPool.h"
#include "testkit/Lookups.h"
#include "testkit/RawServer.h"
#include "testkit/TestCa.h"

using net::SocketError;
using net::TcpClient;
using testkit::RawServer;
using Clock = std::chrono::steady_clock;

TEST(TcpClient, ReadsWritesAndEndsAtClose) {
    RawServer server([](RawServer::Connection& c, const std::string& req) {
        c.send("echo:" + req);
        c.close();
    });
    TcpClient tcp;
    tcp.connect("127.0.0.1", static_cast<uint16_t>(server.port()), 2000);
    tcp.write("PING / HTTP/1.1\r\n\r\n");
    std::string got;
    // The buffer may be smaller than the answer, so the pieces are joined until a read of 0 bytes
    // reports that the server closed.
    char buf[64];
    while (std::size_t n = tcp.read(buf, sizeof buf)) got.append(buf, n);
    EXPECT_EQ(got, "echo:PING / HTTP/1.1\r\n\r\n");
}

TEST(TcpClient, TimeOutsDeadlinesAndAborts) {
    // The server stays silent for five seconds, longer than the limit expected to end each read
    // below, so no read can finish through data or a close first.
    RawServer server(
        [](RawServer::Connection& c, const std::string&) { c.silence(std::chrono::seconds(5)); });
    auto connected = [&] {
        auto tcp = std::make_unique<TcpClient>();
        tcp->connect("127.0.0.1", static_cast<uint16_t>(server.port()), 2000);
        tcp->write("X / HTTP/1.1\r\n\r\n");
        return tcp;
    };
    char buf[8];
    {
        auto tcp = connected();
        tcp->setReceiveTimeoutMs(150);
        const auto start = Clock::now();
        try {
            tcp->read(buf, sizeof buf);
            FAIL() << "read returned";
        } catch (const SocketError& e) {
            EXPECT_EQ(e.kind(), SocketError::Kind::TimedOut);
            EXPECT_STREQ(e.what(), "Receive timed out after 150 ms");
        }
        // The lower bound is 10 ms under the timeout, leaving room for timer granularity.
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(140));
    }
    {
        auto tcp = connected();
        tcp->setReceiveTimeoutMs(5000);
        // The deadline of 100 ms falls well before the 5000 ms receive timeout. Ending within a
        // second shows that the earlier of the two limits ends the read.
        tcp->setDeadline(Clock::now() + std::chrono::milliseconds(100));
        const auto start = Clock::now();
        EXPECT_THROW(tcp->read(buf, sizeof buf), SocketError);
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000));
    }
    {
        auto tcp = connected();
        std::thread other([&] {
            // The pause gives the main thread time to block in read, so that the abort has to wake
            // a read already waiting.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            tcp->abort();
        });
        try {
            tcp->read(buf, sizeof buf);
            FAIL() << "read returned";
        } catch (const SocketError& e) {
            EXPECT_EQ(e.kind(), SocketError::Kind::Aborted);
        }
        other.join();
    }
}

TEST(TcpClient, ConnectFailuresAreSocketErrors) {
    int port;
    {
        // The server is started just to obtain a port number; once it is destroyed nothing listens
        // there and the connect is refused.
        RawServer gone(RawServer::reply(""));
        port = gone.port();
    }
    TcpClient tcp;
    EXPECT_THROW(tcp.connect("127.0.0.1", static_cast<uint16_t>(port), 1000), SocketError);
    // A name off this machine is refused before any lookup, as a failed lookup.
    const testkit::ExpectRefusedLookups refused;
    try {
        tcp.connect("no-such-host.invalid", 80, 1000);
        ADD_FAILURE() << "connected";
    } catch (const SocketError& e) {
        EXPECT_EQ(e.kind(), SocketError::Kind::Resolve);
    }
    EXPECT_EQ(refused.count(), 1);
}

TEST(TlsStream, ReportsPolicyErrorsToTheCallback) {
    testkit::TestCa ca("Engine Test Root");
    testkit::TestCa other("Other Root");
    net::X509Store store;
    // Only this authority is put in the store. Certificates issued by the other one therefore have
    // an unknown root.
    store.add(*net::Certificate::fromBytes(ca.certPem()));
    net::TlsContext context(store);
    struct Case {
        const char* name;
        testkit::TestCert cert;
        std::string host;
        unsigned flags;
    };
    const std::vector<Case> cases = {
        {"trusted", ca.issue({"localhost"}), "localhost", net::None},
        {"trusted by address", ca.issue({}, {"127.0.0.1"}), "127.0.0.1", net::None},
        {"wrong host", ca.issue({"wrong.example"}), "localhost", net::RemoteCertificateNameMismatch},
        {"unknown root", other.issue({"localhost"}), "localhost", net::RemoteCertificateChainErrors},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(RawServer::reply("pong"), c.cert);
        auto tcp = std::make_unique<TcpClient>();
        tcp->setReceiveTimeoutMs(3000);
        tcp->connect("127.0.0.1", static_cast<uint16_t>(server.port()), 2000);
        net::TlsStream tls(std::move(tcp), context);
        // A starting value that no case expects, so a callback that is not run shows up as a
        // mismatch.
        unsigned seen = 99;
        tls.authenticateAsClient(
            c.host, [&](const net::Certificate& leaf, const std::vector<net::Certificate>&, unsigned f) {
                seen = f;
                EXPECT_TRUE(leaf);
                // Accepting despite the reported errors lets the handshake finish, so the exchange
                // below must work even for the bad certificates.
                return true;
            });
        EXPECT_EQ(seen, c.flags);
        tls.write("ping\r\n\r\n");
        char buf[8];
        EXPECT_EQ(std::string(buf, tls.read(buf, sizeof buf)), "pong");
        // Without a callback only a flawless certificate passes.
        auto tcp2 = std::make_unique<TcpClient>();
        // The first client was moved into the other stream, so the strict check needs a connection
        // of its own to the same server.
        tcp2->connect("127.0.0.1", static_cast<uint16_t>(server.port()), 2000);
        net::TlsStream strict(std::move(tcp2), context);
        if (c.flags == net::None)
            EXPECT_NO_THROW(strict.authenticateAsClient(c.host));
        else
            EXPECT_THROW(strict.authenticateAsClient(c.host), net::TlsAuthenticationError);
    }
}

TEST(TlsContext, LazyRootsLoadAtTheFirstStreamAndVerifyAsStrictly) {
    testkit::TestCa ca("Lazy Test Root");
    testkit::TestCa other("Lazy Other Root");
    net::X509Store store;
    store.add(*net::Certificate::fromBytes(ca.certPem()));
    int asked = 0;
    // The function hands out a reference, so the store has to outlive the context; declaring it
    // earlier in the test ensures that.
    net::TlsContext context([&]() -> const net::X509Store& {
        ++asked;
        return store;
    });
    // Handing the context out (as the race client's set-up does) loads nothing.
    EXPECT_FALSE(context.made());
    EXPECT_EQ(asked, 0);
    struct Case {
        const char* name;
        testkit::TestCert cert;
        std::string host;
        bool accepted;
    };
    // The refused root comes first on purpose: the very stream that triggers loading must already
    // verify against the loaded roots.
    const std::vector<Case> cases = {
        {"unknown root first", other.issue({"localhost"}), "localhost", false},
        {"trusted", ca.issue({"localhost"}), "localhost", true},
        {"wrong host", ca.issue({"wrong.example"}), "localhost", false},
        {"expired", ca.issue({"localhost"}, {}, true), "localhost", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(RawServer::reply("pong"), c.cert);
        auto tcp = std::make_unique<TcpClient>();
        tcp->setReceiveTimeoutMs(3000);
        tcp->connect("127.0.0.1", static_cast<uint16_t>(server.port()), 2000);
        net::TlsStream strict(std::move(tcp), context);
        if (c.accepted)
            EXPECT_NO_THROW(strict.authenticateAsClient(c.host));
        else
            EXPECT_THROW(strict.authenticateAsClient(c.host), net::TlsAuthenticationError);
        EXPECT_TRUE(context.made());
    }
    EXPECT_EQ(asked, 1);  // once, whatever the streams made afterwards
}

TEST(WorkerPool, RunsJobsAndRefusesWhenFull) {
    std::atomic<int> ran{0};
    std::atomic<bool> release{false}, started{false};
    {
        // One worker and room for two waiting jobs. The first job holds the worker until released,
        // so the next two stay queued and a fourth finds no room.
        net::WorkerPool pool(1, 2);
        EXPECT_TRUE(pool.queue([&] {
            started = true;
            while (!release) std::this_thread::yield();
            ++ran;
        }));
        // The first job must have left the queue before more are added; otherwise it would still
        // take one of the two places and the third job would be refused.
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (!started && Clock::now() < until) std::this_thread::yield();
        EXPECT_TRUE(pool.queue([&] { ++ran; }));
        EXPECT_TRUE(pool.queue([&] { ++ran; }));
        EXPECT_FALSE(pool.queue([&] { ++ran; }));  // the queue holds two
        release = true;
        while (pool.pending() > 0 && Clock::now() < until) std::this_thread::yield();
        // The blocked job and the two queued ones make three; the refused job must not have run.
        // Reading this right after pending() reaches 0 relies on it counting jobs that are still
        // running.
        EXPECT_EQ(ran, 3);
    }
}

namespace {
std::size_t threadsOfTheProcess() {
    std::size_t n = 0;
    // Linux lists one directory entry per thread of the process here, so counting entries counts
    // threads.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// A joined thread has ended, but the kernel may list it in /proc/self/task a moment longer while it is
// reaped: the count is read again until it falls to the awaited number or five seconds pass.
std::size_t threadsOnceReaped(std::size_t awaited) {
    const auto until = Clock::now() + std::chrono::seconds(5);
    std::size_t n = threadsOfTheProcess();
    while (n > awaited && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        n = threadsOfTheProcess();
    }
    return n;
}
}  // namespace

// A pool destroyed with no job running leaves none of its workers behind; one destroyed while a job
// blocks returns at once, and the job still ends.
TEST(WorkerPool, LeavesNoWorkerRunningOnceDestroyed) {
    // Other threads may already exist in the process, so later counts are compared with this one
    // instead of a fixed number.
    const std::size_t before = threadsOfTheProcess();
    {
        net::WorkerPool pool(3);
        std::atomic<int> ran{0};
        EXPECT_TRUE(pool.queue([&] { ++ran; }));
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (pool.pending() > 0 && Clock::now() < until) std::this_thread::yield();
        EXPECT_EQ(ran, 1);
        // One job was queued, yet all three workers are expected to exist.
        EXPECT_EQ(threadsOfTheProcess(), before + 3);
    }
    EXPECT_EQ(threadsOnceReaped(before), before);

    struct Blocked {
        std::atomic<bool> started{false}, release{false}, ended{false};
    };
    // The job holds its own share of the flags, because it outlives the pool and must be able to
    // use them whatever the test does meanwhile.
    auto blocked = std::make_shared<Blocked>();
    {
        net::WorkerPool pool(2);
        EXPECT_TRUE(pool.queue([blocked] {
            blocked->started = true;
            while (!blocked->release) std::this_thread::yield();
            blocked->ended = true;
        }));
        // Waiting for the start makes the destructor meet a running job rather than one still
        // queued.
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (!blocked->started && Clock::now() < until) std::this_thread::yield();
    }
    // The job has not been released yet, so getting here at all shows that the destructor did not
    // wait for it.
    EXPECT_FALSE(blocked->ended);
    blocked->release = true;
    // The count falls back only when the worker's thread has ended, so the flag checked next is
    // already settled.
    EXPECT_EQ(threadsOnceReaped(before), before);
    EXPECT_TRUE(blocked->ended);
}
