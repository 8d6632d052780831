#pragma once
// One TCP connection carrying frames (Wire.h), non-blocking, pumped by its owner: nothing happens
// between pump() calls, so the room client does all its network work inside its service() call on the
// main thread. Also used by the loopback servers of the tests on their own threads (one owner each).
// A client connection may run over TLS (net::TlsStream, driven without blocking): the certificate is
// checked against the context's roots and the server name before the first frame goes out.
//
// Owns its descriptor; closed on destruction. Not copyable.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/net/TlsStream.h"
#include "engine/rt/Wire.h"

namespace rt {

// TLS for a client connection. The context must outlive the socket.
struct TlsSettings {
    const net::TlsContext* context = nullptr;
    // The name the certificate must carry; empty: the host connected to.
    std::string serverName;
    // Decides on the certificate's policy errors; empty: only a flawless certificate is accepted.
    net::TlsStream::Validator validator;
};

class FrameSocket {
  public:
    enum class State {
        Closed,
        Connecting,   // the TCP connection is opening
        Handshaking,  // TLS only: the handshake and the certificate check are under way
        Open,         // frames move
    };

    FrameSocket() = default;
    // Adopts a connected descriptor (servers); made non-blocking.
    explicit FrameSocket(int fd);
    ~FrameSocket();
    FrameSocket(const FrameSocket&) = delete;
    FrameSocket& operator=(const FrameSocket&) = delete;

    // Starts connecting to host:port (a numeric address or a name resolved now), over TLS when tls
    // has a context. False when it cannot even start (error() says why). A refused certificate
    // closes the connection with an error() starting "tls:".
    bool connect(const std::string& host, std::uint16_t port, const TlsSettings* tls = nullptr);
    // Moves bytes both ways without blocking; completes a pending connect. False when the connection
    // is (now) closed: refused, reset, ended by the peer, or a broken frame stream.
    bool pump();
    // Waits up to timeoutMs for the socket to become readable (or writable while output is pending),
    // then pumps. For loops that have nothing else to do.
    bool pumpWait(int timeoutMs);
    // Queues a frame; false when closed or the frame is too large.
    bool send(const Frame& frame);
    // The next received frame, if any.
    bool receive(Frame& out);
    void close();

    State state() const { return state_; }
    const std::string& error() const { return error_; }
    std::size_t pendingOutput() const { return out_.size() - outPos_; }
    int fd() const { return fd_; }

  private:
    bool fail(const std::string& why);
    bool flush();
    bool handshake();

    std::unique_ptr<net::TlsStream> tls_;  // owns the descriptor once TLS has started
    TlsSettings tlsSettings_;
    bool useTls_ = false;
    bool tlsWantsWrite_ = false;
    int fd_ = -1;
    State state_ = State::Closed;
    std::string error_;
    Bytes out_;
    std::size_t outPos_ = 0;
    wire::FrameReader reader_;
    std::deque<Frame> in_;
};

}  // namespace rt
