#pragma once
// The idle connections of the in-house HTTP client, kept alive per server (scheme, host and port) as
// HTTP/1.1 does by default, so a request to a server answered moments ago skips the TCP connect and the
// TLS handshake. Bounded: a few per server, a few dozen in all (the longest idle goes first), and none
// kept past its idle time-out (or the server's own "Keep-Alive: timeout"). A connection is given back
// only after its response was read to its end; the exchange decides that (Request.cpp).
//
// Ownership and threads: the pool owns the idle connections; Take hands one to a single exchange,
// which owns it until it gives it back or closes it. Every operation takes the pool's lock; streams are
// closed outside it.
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/Stream.h"
#include "engine/net/TcpClient.h"

namespace Tovrik::HTTP::Internal {

// An open connection and the socket under it (the stream itself, or the TCP under TLS).
struct PooledConnection {
    std::unique_ptr<net::Stream> stream;
    net::TcpClient* tcp = nullptr;
    std::string key;
    // Responses it carried before the current one (0: a fresh connection).
    int uses = 0;
};

class ConnectionPool {
  public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t kMaxIdlePerServer = 6;
    static constexpr std::size_t kMaxIdle = 32;
    // Shorter than most servers keep an idle connection, so the client lets go first.
    static constexpr std::chrono::seconds kIdleTimeout{30};

    // "scheme://host:port" of an address.
    static std::string KeyOf(const std::string& scheme, const std::string& host, int port);

    // The most recently used idle connection to the server that still looks open, or null. Idle ones
    // past their time-out, or closed or written to by the server meanwhile, are closed on the way.
    std::unique_ptr<PooledConnection> Take(const std::string& key);
    // Keeps the connection for at most idleFor (capped at kIdleTimeout); at the bounds, the longest
    // idle one goes. An idleFor of zero or less closes it.
    void Give(std::unique_ptr<PooledConnection> connection, Clock::duration idleFor = kIdleTimeout);
    // Closes every idle connection.
    void Clear();
    std::size_t IdleCount() const;

    static ConnectionPool& shared();

  private:
    struct Idle {
        std::unique_ptr<PooledConnection> connection;
        Clock::time_point until;
    };
    mutable std::mutex mutex_;
    std::vector<Idle> idle_;  // the oldest given back first
};

}  // namespace Tovrik::HTTP::Internal
