/*
 * Drives one non-blocking TCP connection from connecting, through an optional TLS handshake, to
 * open, as far as each pump() can get. Outgoing frames are encoded into out_ and sent from outPos_
 * on; incoming bytes go to reader_, which cuts them into frames that wait in in_ for receive().
 * Failures while pumping go through fail(), which closes the socket. Closing drops unsent output
 * but leaves in_ alone, so frames received before the end can still be taken.
 */
#include "engine/rt/FrameSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/net/Reach.h"

namespace rt {

namespace {
// TCP_NODELAY sends small frames at once instead of holding them back to be merged with later
// ones.
void setNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}
}  // namespace

FrameSocket::FrameSocket(int fd) : fd_(fd) {
    if (fd_ >= 0) {
        setNonBlocking(fd_);
        state_ = State::Open;
    }
}

FrameSocket::~FrameSocket() {
    close();
}

// May be called repeatedly. The error text is kept, so error() still answers after the close.
void FrameSocket::close() {
    if (tls_) {
        // Closing fd_ as well would close the same number twice, and by then it could belong to
        // another open file.
        tls_.reset();  // closes the descriptor it owns
    } else if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
    state_ = State::Closed;
    out_.clear();
    outPos_ = 0;
}

// Keeps the first reason if one is already set, and returns false so that callers can end with
// "return fail(...)".
bool FrameSocket::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    close();
    return false;
}

bool FrameSocket::connect(const std::string& host, std::uint16_t port, const TlsSettings* tls) {
    close();
    error_.clear();
    useTls_ = tls != nullptr && tls->context != nullptr;
    tlsSettings_ = useTls_ ? *tls : TlsSettings{};
    if (useTls_ && tlsSettings_.serverName.empty()) tlsSettings_.serverName = host;
    // Half a frame left from an earlier connection would otherwise be joined to the first bytes of
    // this one.
    reader_ = wire::FrameReader();
    in_.clear();
    if (const std::string why = net::ReachPolicy::refusal(host); !why.empty()) {
        error_ = why;
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    const std::string service = std::to_string(port);
    // Resolving a name can block the calling thread; the connect below does not.
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &res) != 0 || res == nullptr) {
        error_ = "cannot resolve " + host;
        return false;
    }
    const int fd = ::socket(res->ai_family, res->ai_socktype | SOCK_CLOEXEC, res->ai_protocol);
    if (fd < 0) {
        ::freeaddrinfo(res);
        error_ = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    // Has to precede connect(), which then returns at once with EINPROGRESS instead of waiting for
    // the peer.
    setNonBlocking(fd);
    const int rc = ::connect(fd, res->ai_addr, res->ai_addrlen);
    ::freeaddrinfo(res);
    fd_ = fd;
    if (rc == 0) {
        state_ = State::Connecting;  // pump() completes it (and starts TLS when asked)
        return true;
    }
    if (errno != EINPROGRESS) {
        error_ = std::string("connect: ") + std::strerror(errno);
        close();
        return false;
    }
    state_ = State::Connecting;
    return true;
}

// The first call builds the TLS stream and later ones carry it on. True means only that nothing
// failed, so the caller checks state_ to see whether it finished.
bool FrameSocket::handshake() {
    try {
        if (!tls_) {
            auto tcp = std::make_unique<net::TcpClient>();
            tcp->adopt(fd_);
            tls_ = std::make_unique<net::TlsStream>(std::move(tcp), *tlsSettings_.context);
        }
        const auto p = tls_->handshakeStep(tlsSettings_.serverName, tlsSettings_.validator);
        // Tells pumpWait() which direction the handshake is waiting for.
        tlsWantsWrite_ = p == net::TlsStream::Progress::WantWrite;
        if (p == net::TlsStream::Progress::Done) state_ = State::Open;
        return true;
    } catch (const std::exception& e) {
        return fail(std::string("tls: ") + e.what());
    }
}

// True means no failure, not that everything left. If 1000 bytes are queued and 600 are taken,
// outPos_ becomes 600 and pendingOutput() answers 400 until a later call.
bool FrameSocket::flush() {
    if (tls_) {
        try {
            while (outPos_ < out_.size()) {
                net::TlsStream::Progress p;
                const std::size_t n = tls_->writeSome(reinterpret_cast<const char*>(out_.data() + outPos_),
                                                      out_.size() - outPos_, p);
                if (n == 0) break;
                outPos_ += n;
            }
        } catch (const std::exception& e) {
            return fail(std::string("send: ") + e.what());
        }
        if (outPos_ == out_.size()) {
            out_.clear();
            outPos_ = 0;
        }
        return true;
    }
    while (outPos_ < out_.size()) {
        // MSG_NOSIGNAL makes writing to a closed connection return an error instead of raising
        // SIGPIPE, which by default ends the process.
        const ssize_t n = ::send(fd_, out_.data() + outPos_, out_.size() - outPos_, MSG_NOSIGNAL);
        if (n > 0) {
            outPos_ += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n < 0 && errno == EINTR) continue;
        return fail(std::string("send: ") + std::strerror(errno));
    }
    if (outPos_ == out_.size()) {
        out_.clear();
        outPos_ = 0;
    }
    return true;
}

bool FrameSocket::pump() {
    if (state_ == State::Closed) return false;
    if (state_ == State::Connecting) {
        pollfd p{fd_, POLLOUT, 0};
        const int r = ::poll(&p, 1, 0);
        if (r == 0) return true;
        // Being writable only says that the attempt is over; SO_ERROR says whether it succeeded.
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) return fail(std::string("connect: ") + std::strerror(err));
        state_ = useTls_ ? State::Handshaking : State::Open;
    }
    if (state_ == State::Handshaking) {
        if (!handshake()) return false;
        // Until the handshake is done, queued frames stay in out_.
        if (state_ != State::Open) return true;
    }
    if (!flush()) return false;
    std::uint8_t buf[16384];
    while (tls_) {
        net::TlsStream::Progress p;
        std::size_t n = 0;
        try {
            n = tls_->readSome(reinterpret_cast<char*>(buf), sizeof buf, p);
        } catch (const std::exception& e) {
            return fail(std::string("recv: ") + e.what());
        }
        if (n > 0) {
            reader_.append(buf, n);
            continue;
        }
        // No bytes with Done is taken as the peer's end of the stream; any other progress means
        // nothing more for now.
        if (p != net::TlsStream::Progress::Done) break;
        Frame f;
        while (reader_.next(f) == wire::FrameReader::Result::Frame) in_.push_back(std::move(f));
        return fail("closed by peer");
    }
    for (;;) {
        if (tls_) break;
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n > 0) {
            reader_.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) {
            // Frames that arrived before the end still count.
            Frame f;
            while (reader_.next(f) == wire::FrameReader::Result::Frame) in_.push_back(std::move(f));
            return fail("closed by peer");
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        if (errno == EINTR) continue;
        return fail(std::string("recv: ") + std::strerror(errno));
    }
    // One read may bring several frames or a part of one; an incomplete frame waits in reader_ for
    // the next pump().
    for (;;) {
        Frame f;
        const auto r = reader_.next(f);
        if (r == wire::FrameReader::Result::Frame) {
            in_.push_back(std::move(f));
            continue;
        }
        // Peer::service() recognises this failure by the text "bad frame" at its start, so the two
        // must change together.
        if (r == wire::FrameReader::Result::Error) return fail("bad frame: " + reader_.error());
        break;
    }
    return true;
}

bool FrameSocket::pumpWait(int timeoutMs) {
    if (state_ == State::Closed) return false;
    short events = POLLIN;
    // Writability is asked for only when there is something to write: an idle open socket is
    // nearly always writable, and the wait would return at once.
    if (state_ == State::Connecting || (state_ == State::Handshaking && tlsWantsWrite_) ||
        (state_ == State::Open && pendingOutput() > 0))
        events |= POLLOUT;
    pollfd p{fd_, events, 0};
    ::poll(&p, 1, timeoutMs);
    return pump();
}

bool FrameSocket::send(const Frame& frame) {
    if (state_ == State::Closed) return false;
    Bytes b = wire::encode(frame);
    // An empty encoding is the refusal of a frame, and nothing is queued for it.
    if (b.empty()) return false;
    out_.insert(out_.end(), b.begin(), b.end());
    // Before Open the frame just waits in out_; the pump() that opens the connection sends it.
    if (state_ == State::Open) return flush();
    return true;
}

bool FrameSocket::receive(Frame& out) {
    if (in_.empty()) return false;
    out = std::move(in_.front());
    in_.pop_front();
    return true;
}

}  // namespace rt
