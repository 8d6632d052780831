#pragma once
// A TCP client socket with connect, send and receive time-outs and an optional overall deadline.
// The socket is non-blocking underneath and every wait is a poll(), so a time-out is exact and a
// server that drips one byte at a time cannot hold a reader past its deadline.
//
// Ownership: owns its socket; close() (or the destructor) releases it. One thread uses the stream;
// abort() may be called from any other thread while that thread is blocked.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "engine/net/Stream.h"

namespace net {

class TcpClient final : public Stream {
  public:
    using Clock = std::chrono::steady_clock;

    TcpClient() = default;
    ~TcpClient() override;
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Resolves the host and connects to the first address that answers. connectTimeoutMs 0 means the
    // system's own limit. Throws SocketError (Resolve, Connect, TimedOut, Aborted).
    void connect(const std::string& host, uint16_t port, int connectTimeoutMs = 0);
    bool connected() const { return fd_ >= 0; }
    // Takes over a descriptor that is already connected (an owner that opened it without blocking);
    // it is made non-blocking. Any socket held before is closed.
    void adopt(int fd);

    // 0 means no limit for one wait.
    void setReceiveTimeoutMs(int ms) { receiveTimeoutMs_ = ms; }
    void setSendTimeoutMs(int ms) { sendTimeoutMs_ = ms; }
    int receiveTimeoutMs() const { return receiveTimeoutMs_; }
    // No read, write or connect waits past this point (nullopt: none).
    void setDeadline(std::optional<Clock::time_point> deadline) { deadline_ = deadline; }

    std::size_t read(char* buffer, std::size_t n) override;
    void write(const char* data, std::size_t n) override;
    using Stream::write;
    void close() override;
    // Permanent for this object: an abort before connect() makes the connect fail too.
    void abort() override;

    // For a TLS layer on top: waits until the socket can be read (or written), honouring the same
    // time-outs and deadline; throws SocketError.
    void waitReadable();
    void waitWritable();
    int fd() const { return fd_; }

    // For a keeper of idle connections: open, never aborted, and with nothing to read (a peer that
    // closed or reset an idle connection makes it readable). Never waits.
    bool looksIdle();
    std::size_t bytesSent() const override { return bytesSent_; }

  private:
    void wait(short events, int timeoutMs, const char* what);

    int fd_ = -1;
    int receiveTimeoutMs_ = 0;
    int sendTimeoutMs_ = 0;
    std::optional<Clock::time_point> deadline_;
    std::size_t bytesSent_ = 0;
    // Guards fd_ against abort() racing close(): a shut-down must never reach a reused descriptor.
    std::mutex fdMutex_;
    bool aborted_ = false;  // under fdMutex_
};

}  // namespace net
