#pragma once
// A byte stream of a connection (plain TCP or TLS over it). Streams are used by one thread at a time,
// except abort(), which any thread may call to wake a blocked read or write.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace net {

// A transport failure: resolving, connecting, a reset, a time-out or an abort. The message says which.
class SocketError : public std::runtime_error {
  public:
    enum class Kind { Resolve, Connect, TimedOut, Closed, Aborted, Io };
    SocketError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

class Stream {
  public:
    virtual ~Stream() = default;
    // Up to n bytes; 0 only at the end of the stream. Throws SocketError on failure or time-out.
    virtual std::size_t read(char* buffer, std::size_t n) = 0;
    // All n bytes or a SocketError.
    virtual void write(const char* data, std::size_t n) = 0;
    void write(std::string_view text) { write(text.data(), text.size()); }
    virtual void close() = 0;
    // Thread-safe: makes a blocked or later read/write fail with SocketError::Kind::Aborted.
    virtual void abort() = 0;
    // Bytes handed to the network over the stream's life (TLS records included): unchanged across a
    // failed write means nothing of it left this machine. 0 for streams that do not count.
    virtual std::size_t bytesSent() const { return 0; }
};

}  // namespace net
