/*
 * Checks how the pool keeps idle connections and hands them out by key, using real sockets to a
 * loopback server. Give takes ownership and may drop the connection at once; Take returns a kept
 * one, or null when nothing usable is left under that key. Expiry is checked with real sleeps.
 */
#include "online/transport/ConnectionPool.h"

#include <gtest/gtest.h>

#include <thread>

#include "testkit/RawServer.h"

using testkit::RawServer;
using Tovrik::HTTP::Internal::ConnectionPool;
using Tovrik::HTTP::Internal::PooledConnection;

namespace {

std::unique_ptr<PooledConnection> open(const RawServer& server, const std::string& key) {
    auto tcp = std::make_unique<net::TcpClient>();
    tcp->connect("127.0.0.1", static_cast<uint16_t>(server.port()), 2000);
    auto c = std::make_unique<PooledConnection>();
    // The plain pointer is taken before the move empties tcp; from then on the stream owns the
    // client.
    c->tcp = tcp.get();
    c->stream = std::move(tcp);
    c->key = key;
    return c;
}

}  // namespace

TEST(ConnectionPool, KeepsAFewPerServerAndNonePastTheirTime) {
    RawServer server(RawServer::reply(""));
    ConnectionPool pool;
    for (std::size_t i = 0; i < ConnectionPool::kMaxIdlePerServer + 2; ++i) pool.Give(open(server, "a"));
    EXPECT_EQ(pool.IdleCount(), ConnectionPool::kMaxIdlePerServer);
    // The keys rotate over k0 to k7, so the limit for one server does not stop the pool from
    // reaching its overall limit.
    for (std::size_t i = 0; i < ConnectionPool::kMaxIdle; ++i)
        pool.Give(open(server, "k" + std::to_string(i % 8)));
    EXPECT_EQ(pool.IdleCount(), ConnectionPool::kMaxIdle);
    EXPECT_EQ(pool.Take("other"), nullptr);

    pool.Clear();
    pool.Give(open(server, "short"), std::chrono::milliseconds(50));
    pool.Give(open(server, "none"), std::chrono::seconds(0));  // a server limit of a second or less
    EXPECT_EQ(pool.IdleCount(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(pool.Take("short"), nullptr);
    EXPECT_EQ(pool.IdleCount(), 0u);

    auto kept = open(server, "live");
    // The address is noted before ownership passes to the pool, to prove that the same client
    // comes back.
    net::TcpClient* tcp = kept->tcp;
    pool.Give(std::move(kept));
    auto back = pool.Take("live");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->tcp, tcp);
}

TEST(ConnectionPool, AConnectionTheServerClosedIsNotHandedOut) {
    auto server = std::make_unique<RawServer>(RawServer::reply(""));
    ConnectionPool pool;
    pool.Give(open(*server, "gone"));
    server.reset();  // closes its end of every connection
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(pool.Take("gone"), nullptr);
    EXPECT_EQ(pool.IdleCount(), 0u);
}
