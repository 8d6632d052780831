/*
 * Turns the frames of one socket into listener callbacks and tracks the state of the connection.
 * service() does the work: it pumps the socket, sends a greeting once it is open, passes received
 * frames to handle(), then looks for a lost connection, a timeout and a due ping. The peer counts
 * as Connected only when the greeting is answered with return code 0. Ending is split in two:
 * end() closes the socket and stores the status codes, and the next service() reports them.
 */
#include "engine/rt/Peer.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <utility>

#include "engine/rt/PeerProtocol.h"
#include "engine/rt/Wire.h"

namespace rt {
using namespace peer;

namespace {
// A steady clock, so setting the system time cannot cause a timeout. Its origin is arbitrary; only
// differences mean anything.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// "host:port" with a non-empty host of name or IPv4 characters and a port of 1 to 65535.
bool splitAddress(const std::string& address, std::string& host, std::uint16_t& port) {
    // Splits at the last colon: "localhost:5055" gives "localhost" and 5055. For "::1:5055" the
    // host would be "::1", which the character check refuses.
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= address.size()) return false;
    host = address.substr(0, colon);
    for (const char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-';
        if (!ok) return false;
    }
    unsigned value = 0;
    const char* first = address.data() + colon + 1;
    const char* last = address.data() + address.size();
    const auto r = std::from_chars(first, last, value);
    // The whole rest must be digits: "5055x" stops before the end, and "70000" parses but is out
    // of range.
    if (r.ec != std::errc() || r.ptr != last || value == 0 || value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}
}  // namespace

const char* ToString(StatusCode code) {
    switch (code) {
        case StatusCode::ExceptionOnConnect:
            return "ExceptionOnConnect";
        case StatusCode::Connect:
            return "Connect";
        case StatusCode::Disconnect:
            return "Disconnect";
        case StatusCode::Exception:
            return "Exception";
        case StatusCode::TimeoutDisconnect:
            return "TimeoutDisconnect";
    }
    return "Unknown";
}

Peer::Peer(PeerListener& listener) : listener_(listener), clock_(steadySeconds) {}

Peer::~Peer() = default;

void Peer::setClock(ClockFn clock) {
    // An empty function brings back the steady clock, so clock_ can always be called.
    clock_ = clock ? std::move(clock) : ClockFn(steadySeconds);
}

bool Peer::connect(const std::string& address, const std::string& appName) {
    // A peer that is still Disconnecting is refused too; it needs one more service() to report its
    // end first.
    if (state_ != PeerState::Disconnected) return false;
    std::string host;
    std::uint16_t port = 0;
    if (!splitAddress(address, host, port)) {
        listener_.debugReturn(DebugLevel::Error, "not a host:port address: " + address);
        return false;
    }
    // Held locally until the connect has started, so a failure leaves the peer as it was.
    auto s = std::make_unique<FrameSocket>();
    if (!s->connect(host, port)) {
        listener_.debugReturn(DebugLevel::Error, "connect refused: " + s->error());
        return false;
    }
    socket_ = std::move(s);
    appName_ = appName;
    greeted_ = false;
    // Counting from now makes the disconnect timeout cover the connecting phase as well.
    lastHeard_ = now();
    lastPing_ = now();
    state_ = PeerState::Connecting;
    return true;
}

// A fault of StatusCode::Connect stands for "no fault". The socket is closed but not destroyed,
// since service() may still be using it further up the call stack.
void Peer::end(StatusCode last, StatusCode fault) {
    if (socket_) socket_->close();
    // The first end wins: a later call cannot replace the codes that wait to be reported.
    if (state_ == PeerState::Disconnected || state_ == PeerState::Disconnecting) return;
    state_ = PeerState::Disconnecting;
    pendingFault_ = fault;
    pendingEnd_ = last;
}

void Peer::disconnect() {
    end(StatusCode::Disconnect);
}

bool Peer::send(std::uint32_t code, Table parameters, bool reliable, std::uint8_t channel, bool encrypt) {
    if (!socket_ || socket_->state() == FrameSocket::State::Closed) return false;
    Frame f;
    f.kind = Frame::Kind::Request;
    f.code = code;
    f.params = std::move(parameters);
    // Each attempt uses up an id, even if the socket then refuses the frame.
    f.id = nextId_++;
    f.reliable = reliable;
    f.channel = channel;
    f.encrypt = encrypt;
    return socket_->send(f);
}

bool Peer::opCustom(std::uint8_t code, const Table& parameters, bool reliable, std::uint8_t channel,
                    bool encrypt) {
    // The greeting has to go out before Connected, which is why service() calls send() directly
    // and not this.
    if (state_ != PeerState::Connected) return false;
    return send(code, parameters, reliable, channel, encrypt);
}

void Peer::service() {
    if (state_ == PeerState::Disconnecting) {
        socket_.reset();
        state_ = PeerState::Disconnected;
        // The listener may connect again from inside these callbacks.
        const StatusCode fault = std::exchange(pendingFault_, StatusCode::Connect);
        const StatusCode last = pendingEnd_;
        // A refused connection thus reports two codes, ExceptionOnConnect and then Disconnect.
        if (fault != StatusCode::Connect) status(fault);
        status(last);
        return;
    }
    if (state_ == PeerState::Disconnected || !socket_) return;

    const bool alive = socket_->pump();
    if (alive && socket_->state() == FrameSocket::State::Open && !greeted_) {
        greeted_ = true;
        Table p;
        p.set(key(kAppName), Value(appName_));
        send(kOpConnect, std::move(p), true, 0, false);
    }
    Frame f;
    // Runs even when pump() failed, so frames that arrived before the end reach the listener ahead
    // of the disconnect.
    while (socket_ && socket_->receive(f)) {
        lastHeard_ = now();
        handle(f);
        // A callback may have called disconnect(); frames still queued are then dropped.
        if (state_ != PeerState::Connecting && state_ != PeerState::Connected) return;
    }
    if (!alive) {
        const std::string why = socket_->error();
        listener_.debugReturn(DebugLevel::Warning, "connection ended: " + why);
        // Matches the start of the text FrameSocket::pump() sets for a broken stream, the one loss
        // reported as Exception.
        if (why.rfind("bad frame", 0) == 0)
            end(StatusCode::Disconnect, StatusCode::Exception);
        else if (state_ == PeerState::Connecting)
            end(StatusCode::Disconnect, StatusCode::ExceptionOnConnect);
        else
            end(StatusCode::Disconnect);
        return;
    }
    // Any received frame restarts this period, so on a quiet connection the answers to pings keep
    // it alive.
    if (now() - lastHeard_ >= disconnectTimeout_) {
        listener_.debugReturn(DebugLevel::Warning, "no answer from the service: connection timed out");
        end(StatusCode::TimeoutDisconnect);
        return;
    }
    if (state_ == PeerState::Connected && now() - lastPing_ >= kPingInterval) {
        lastPing_ = now();
        send(kOpPing, {}, true, 0, false);
    }
}

void Peer::handle(const Frame& f) {
    if (f.kind == Frame::Kind::Response && f.code == kOpConnect) {
        // A repeated answer to the greeting is ignored, so Connect is reported once per
        // connection.
        if (state_ != PeerState::Connecting) return;
        if (f.returnCode != 0) {
            listener_.debugReturn(DebugLevel::Error, "service refused the connection: " + f.debug);
            end(StatusCode::Disconnect, StatusCode::ExceptionOnConnect);
            return;
        }
        // Set before the callback, so the listener can already use opCustom() from inside it.
        state_ = PeerState::Connected;
        lastPing_ = now();
        status(StatusCode::Connect);
        return;
    }
    // Its work is done: service() updated lastHeard_ before calling here.
    if (f.kind == Frame::Kind::Response && f.code == kOpPing) return;
    if (state_ != PeerState::Connected) return;
    // Has to be tested before the cast to 8 bits, which would turn code 261 into 5.
    if (f.code > kMaxAppCode) {
        listener_.debugReturn(DebugLevel::Warning,
                              "frame of unknown code " + std::to_string(f.code) + " dropped");
        return;
    }
    if (f.kind == Frame::Kind::Response) {
        // The listener gets 16 bits: a return code of 40000 would reach it as -25536, so such a
        // response is dropped instead.
        if (f.returnCode < std::numeric_limits<std::int16_t>::min() ||
            f.returnCode > std::numeric_limits<std::int16_t>::max()) {
            listener_.debugReturn(DebugLevel::Warning, "response with an out-of-range return code dropped");
            return;
        }
        OperationResponse r;
        r.operationCode = static_cast<std::uint8_t>(f.code);
        r.returnCode = static_cast<std::int16_t>(f.returnCode);
        r.debugMessage = f.debug;
        r.parameters = f.params;
        listener_.onOperationResponse(r);
    } else if (f.kind == Frame::Kind::Event) {
        EventData e;
        e.code = static_cast<std::uint8_t>(f.code);
        e.parameters = f.params;
        listener_.onEvent(e);
    } else {
        listener_.debugReturn(DebugLevel::Warning, "request frame from the service dropped");
    }
}

}  // namespace rt
