#pragma once
// A loopback TLS front for the plain frame servers: accepts TLS connections on 127.0.0.1 with the given
// certificate and relays the bytes, both ways, to a plain server on another loopback port (the room
// server). A client that refuses the certificate simply hangs up. Peers off this machine are closed.
//
// Bounded: the handshake has 10 s; a relay whose client sent nothing for a minute is closed; an address
// holds a few hundred relays at once, and at that limit a newcomer takes the place of the idle relay
// (its client sent nothing since its handshake, or nothing for a while) heard from longest ago, so idle
// or stalled connections shut nobody out, and is refused when every relay's client is talking (no
// newcomer closes a client that talks); it stops by itself after its lifetime (0: never); the destructor
// wakes and joins every thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

struct ServerCert;

class TlsRelay {
  public:
    // port 0: one the system picks. Throws std::runtime_error when the port is taken.
    TlsRelay(const ServerCert& cert, std::uint16_t targetPort,
             std::chrono::seconds lifetime = std::chrono::seconds(60), std::uint16_t port = 0);
    ~TlsRelay();
    TlsRelay(const TlsRelay&) = delete;
    TlsRelay& operator=(const TlsRelay&) = delete;

    std::uint16_t port() const { return port_; }
    int handshakes() const { return handshakes_.load(); }    // completed
    int failedHandshakes() const { return failed_.load(); }  // refused or abandoned by the client

  private:
    struct Ctx;
    struct Link;
    void acceptLoop(std::chrono::steady_clock::time_point end);
    void relay(int fd, Link& link);

    std::unique_ptr<Ctx> ctx_;
    std::uint16_t target_ = 0;
    std::uint16_t port_ = 0;
    int listenFd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> handshakes_{0}, failed_{0};
    std::thread acceptor_;
    // Shared by the acceptor and the relay's thread.
    struct Link {
        std::atomic<bool> done{false};
        std::atomic<bool> evicted{false};
        std::uint32_t peer = 0;
        // steady-clock nanoseconds of the last bytes from the client (or the accept), and whether any
        // came after the handshake
        std::atomic<std::int64_t> heard{0};
        std::atomic<bool> spoke{false};
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<Link> link;
    };
    std::mutex mu_;
    std::vector<Worker> workers_;
};

}  // namespace services
