#pragma once
// The messaging service's transport client: one connection to a service address with an application
// name, custom operations (a one-byte code and a table with one-byte keys), their responses, events
// pushed by the service, and status codes for every change of the connection. Same framing as the
// room client (FrameSocket, docs/Framing.md); the transport's own operations are in PeerProtocol.h.
//
// Single-threaded: nothing happens between service() calls, which move the bytes and deliver every
// callback to the listener, in the order the frames arrived. The listener is a link and must outlive
// the peer. Every connection that has started ends with exactly one status of Disconnect or
// TimeoutDisconnect; a fault code (ExceptionOnConnect, Exception) may come just before it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/rt/FrameSocket.h"
#include "engine/rt/Value.h"

namespace rt {

enum class StatusCode : std::int32_t {
    ExceptionOnConnect = 1023,  // the connection could not be opened, or the service refused the name
    Connect = 1024,             // connected and greeted: operations may be sent
    Disconnect = 1025,          // the connection ended (either side)
    Exception = 1026,           // the service sent data that does not decode; the connection is closed
    TimeoutDisconnect = 1040,   // nothing heard from the service for disconnectTimeout
};
const char* ToString(StatusCode code);

enum class PeerState : std::uint8_t {
    Disconnected,   // connect() may start a connection
    Connecting,     // socket opening or the greeting unanswered; operations are refused
    Connected,      // operations are sent
    Disconnecting,  // ended; the status is delivered at the next service()
};

enum class DebugLevel : std::uint8_t { Error = 1, Warning = 2, Info = 3, All = 5 };

struct OperationResponse {
    std::uint8_t operationCode = 0;
    std::int16_t returnCode = 0;
    std::string debugMessage;
    Table parameters;
};

struct EventData {
    std::uint8_t code = 0;
    Table parameters;
};

class PeerListener {
  public:
    virtual ~PeerListener() = default;
    virtual void debugReturn(DebugLevel level, const std::string& message) = 0;
    virtual void onOperationResponse(const OperationResponse& response) = 0;
    virtual void onStatusChanged(StatusCode code) = 0;
    virtual void onEvent(const EventData& event) = 0;
};

class Peer {
  public:
    // Seconds of a monotonic clock; tests substitute their own.
    using ClockFn = std::function<double()>;
    static constexpr double kDefaultDisconnectTimeout = 10.0;
    static constexpr double kPingInterval = 1.0;

    explicit Peer(PeerListener& listener);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Starts connecting to "host:port" with the application name. False, with nothing started and no
    // status to come, when the address is not host:port (a port of 1 to 65535), cannot be resolved, or
    // a connection already exists.
    bool connect(const std::string& address, const std::string& appName);
    // Ends the connection; its Disconnect status comes at the next service().
    void disconnect();
    // Sends what is queued and dispatches what has arrived; every callback runs in here.
    void service();
    // Queues an operation; false when not connected or the frame is too large. Everything travels
    // reliably and in order over TCP; the flags are recorded in the frame.
    bool opCustom(std::uint8_t code, const Table& parameters, bool reliable, std::uint8_t channel = 0,
                  bool encrypt = false);

    PeerState state() const { return state_; }
    void setClock(ClockFn clock);
    // Seconds of silence from the service after which the connection counts as lost (also the longest
    // a connection may take to open and be greeted).
    void setDisconnectTimeout(double seconds) { disconnectTimeout_ = seconds; }
    // Kept for callers that tune a datagram transport; TCP never drops, so it changes nothing.
    void setLimitOfUnreliableCommands(int limit) { unreliableLimit_ = limit; }
    int limitOfUnreliableCommands() const { return unreliableLimit_; }

  private:
    bool send(std::uint32_t code, Table parameters, bool reliable, std::uint8_t channel, bool encrypt);
    void handle(const Frame& frame);
    // Closes the socket and queues the closing statuses (fault first, when there is one).
    void end(StatusCode last, StatusCode fault = StatusCode::Connect);
    void status(StatusCode code) { listener_.onStatusChanged(code); }
    double now() const { return clock_(); }

    PeerListener& listener_;
    ClockFn clock_;
    std::unique_ptr<FrameSocket> socket_;
    PeerState state_ = PeerState::Disconnected;
    std::string appName_;
    bool greeted_ = false;
    double disconnectTimeout_ = kDefaultDisconnectTimeout;
    double lastHeard_ = 0.0;
    double lastPing_ = 0.0;
    std::uint32_t nextId_ = 1;
    int unreliableLimit_ = 0;
    // Statuses of an end, delivered at the next service() (never from inside a caller's operation).
    StatusCode pendingFault_ = StatusCode::Connect;
    StatusCode pendingEnd_ = StatusCode::Connect;
};

}  // namespace rt
