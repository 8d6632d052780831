#pragma once
// One TCP connection carrying frames (Wire.h), non-blocking, pumped by its owner: nothing happens
// between pump() calls, so the room client does all its network work inside its service() call on the
// main thread. Also used by the loopback servers of the tests on their own threads (one owner each).
//
// Owns its descriptor; closed on destruction. Not copyable.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/rt/Wire.h"

namespace rt {

class FrameSocket {
  public:
    enum class State { Closed, Connecting, Open };

    FrameSocket() = default;
    // Adopts a connected descriptor (servers); made non-blocking.
    explicit FrameSocket(int fd);
    ~FrameSocket();
    FrameSocket(const FrameSocket&) = delete;
    FrameSocket& operator=(const FrameSocket&) = delete;

    // Starts connecting to host:port (a numeric address or a name resolved now). False when it cannot
    // even start (error() says why).
    bool connect(const std::string& host, std::uint16_t port);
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

    int fd_ = -1;
    State state_ = State::Closed;
    std::string error_;
    Bytes out_;
    std::size_t outPos_ = 0;
    wire::FrameReader reader_;
    std::deque<Frame> in_;
};

}  // namespace rt
