#pragma once
// A loopback TLS front for the plain stand-ins: accepts TLS connections on 127.0.0.1 at an ephemeral
// port with the given test certificate and relays the bytes, both ways, to a plain server on another
// loopback port (the room server). A client that refuses the certificate simply hangs up.
//
// Bounded: it stops by itself after its lifetime; the destructor wakes and joins every thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testkit {

struct TestCert;

class TlsRelay {
  public:
    TlsRelay(const TestCert& cert, std::uint16_t targetPort,
             std::chrono::seconds lifetime = std::chrono::seconds(60));
    ~TlsRelay();
    TlsRelay(const TlsRelay&) = delete;
    TlsRelay& operator=(const TlsRelay&) = delete;

    std::uint16_t port() const { return port_; }
    int handshakes() const { return handshakes_.load(); }    // completed
    int failedHandshakes() const { return failed_.load(); }  // refused or abandoned by the client

  private:
    struct Ctx;
    void acceptLoop(std::chrono::steady_clock::time_point end);
    void relay(int fd);

    std::unique_ptr<Ctx> ctx_;
    std::uint16_t target_ = 0;
    std::uint16_t port_ = 0;
    int listenFd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> handshakes_{0}, failed_{0};
    std::thread acceptor_;
    std::mutex mu_;
    std::vector<std::thread> workers_;
};

}  // namespace testkit
