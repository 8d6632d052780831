/*
 * Runs a TCP connection over a non-blocking socket, with time limits and an abort from another
 * thread. connect() tries the resolved addresses in turn; read() and write() attempt the transfer
 * first and call wait() only when the socket is not ready. wait() is where time-outs, the deadline
 * and an abort end a blocked call. fdMutex_ guards changes to fd_ and aborted_, which abort()
 * shares with the thread using the stream.
 */
#include "engine/net/TcpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/net/Reach.h"

namespace net {

namespace {

std::string errnoText(int err) {
    return std::strerror(err);
}

int remainingMs(std::optional<TcpClient::Clock::time_point> deadline) {
    // -1 means no deadline; a passed one gives 0, so that poll() returns at once instead of
    // waiting without end on a negative time.
    if (!deadline) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - TcpClient::Clock::now());
    return static_cast<int>(std::max<int64_t>(0, left.count()));
}

}  // namespace

TcpClient::~TcpClient() {
    close();
}

void TcpClient::adopt(int fd) {
    close();
    if (fd < 0) return;
    // read() and write() reach wait() only through EAGAIN, so a blocking descriptor would bypass
    // the time-outs and the deadline.
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    std::lock_guard lock(fdMutex_);
    fd_ = fd;
}

void TcpClient::wait(short events, int timeoutMs, const char* what) {
    for (;;) {
        // Zero or less means no time-out of its own, and the nearer bound wins: with 5000 ms
        // allowed and 1200 ms left to the deadline, poll() gets 1200 and the error names the
        // deadline.
        int limit = timeoutMs > 0 ? timeoutMs : -1;
        const int left = remainingMs(deadline_);
        const bool byDeadline = left >= 0 && (limit < 0 || left < limit);
        if (byDeadline) limit = left;
        pollfd p{fd_, events, 0};
        const int r = ::poll(&p, 1, limit);
        {
            std::lock_guard lock(fdMutex_);
            // abort() wakes poll() by shutting the socket down, which looks like readiness, so the
            // flag is checked before the result.
            if (aborted_) throw SocketError(SocketError::Kind::Aborted, std::string(what) + " aborted");
        }
        if (r > 0) return;
        if (r == 0) {
            if (byDeadline)
                throw SocketError(SocketError::Kind::TimedOut, std::string(what) + " passed the deadline");
            throw SocketError(SocketError::Kind::TimedOut,
                              std::string(what) + " timed out after " + std::to_string(timeoutMs) + " ms");
        }
        if (errno != EINTR)
            throw SocketError(SocketError::Kind::Io, std::string(what) + ": " + errnoText(errno));
    }
}

void TcpClient::waitReadable() {
    wait(POLLIN, receiveTimeoutMs_, "Receive");
}
void TcpClient::waitWritable() {
    wait(POLLOUT, sendTimeoutMs_, "Send");
}

void TcpClient::connect(const std::string& host, uint16_t port, int connectTimeoutMs) {
    close();
    {
        std::lock_guard lock(fdMutex_);
        if (aborted_) throw SocketError(SocketError::Kind::Aborted, "Connect aborted");
    }
    // Asked before getaddrinfo(), so a refused name is not even looked up.
    if (const std::string why = ReachPolicy::refusal(host); !why.empty())
        throw SocketError(SocketError::Kind::Resolve, why);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    // An address literal needs no lookup: asking the resolver for it costs a visit to its configuration.
    hints.ai_flags = AI_NUMERICSERV | AI_NUMERICHOST;
    int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    // A name that is no address literal gives EAI_NONAME above; only then is the real lookup made.
    if (rc == EAI_NONAME) {
        hints.ai_flags = AI_NUMERICSERV;
        rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    }
    if (rc != 0)
        throw SocketError(SocketError::Kind::Resolve,
                          "Could not resolve host " + host + ": " + gai_strerror(rc));
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, &::freeaddrinfo);

    std::string lastError = "no address";
    for (addrinfo* a = found; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = errnoText(errno);
            continue;
        }
        {
            // Stored before connecting, so that abort() can reach the socket during the wait.
            std::lock_guard lock(fdMutex_);
            fd_ = fd;
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) return;
        if (errno == EINPROGRESS) {
            try {
                // The time-out starts anew for each address: two silent ones at 3000 ms can take
                // 6000 ms, unless the deadline comes first.
                wait(POLLOUT, connectTimeoutMs, "Connect");
            } catch (const SocketError& e) {
                // Only a time-out with another address left moves on; an abort ends the whole
                // attempt.
                if (e.kind() != SocketError::Kind::TimedOut || !a->ai_next) {
                    close();
                    throw;
                }
                lastError = e.what();
                close();
                continue;
            }
            // Writable means that the attempt ended, not that it succeeded; SO_ERROR holds the
            // outcome, 0 when connected.
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err == 0) return;
            lastError = errnoText(err);
        } else {
            lastError = errnoText(errno);
        }
        close();
    }
    throw SocketError(SocketError::Kind::Connect,
                      "Could not connect to " + host + ":" + service + ": " + lastError);
}

std::size_t TcpClient::read(char* buffer, std::size_t n) {
    if (n == 0) return 0;
    for (;;) {
        if (fd_ < 0) throw SocketError(SocketError::Kind::Closed, "Read on a closed socket");
        const ssize_t r = ::recv(fd_, buffer, n, 0);
        if (r >= 0) {
            std::lock_guard lock(fdMutex_);
            // After abort() has shut the socket down, recv() can return 0, which would pass for a
            // normal end of the stream.
            if (aborted_) throw SocketError(SocketError::Kind::Aborted, "Receive aborted");
            return static_cast<std::size_t>(r);
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            waitReadable();
        } else if (errno != EINTR) {
            throw SocketError(SocketError::Kind::Io, "Receive failed: " + errnoText(errno));
        }
    }
}

void TcpClient::write(const char* data, std::size_t n) {
    while (n > 0) {
        if (fd_ < 0) throw SocketError(SocketError::Kind::Closed, "Write on a closed socket");
        // MSG_NOSIGNAL makes a write to a broken connection fail with EPIPE instead of raising
        // SIGPIPE, which by default ends the process.
        const ssize_t r = ::send(fd_, data, n, MSG_NOSIGNAL);
        if (r > 0) {
            data += r;
            n -= static_cast<std::size_t>(r);
            bytesSent_ += static_cast<std::size_t>(r);
        } else if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitWritable();
        } else if (r < 0 && errno != EINTR) {
            throw SocketError(SocketError::Kind::Io, "Send failed: " + errnoText(errno));
        }
    }
}

bool TcpClient::looksIdle() {
    {
        std::lock_guard lock(fdMutex_);
        if (fd_ < 0 || aborted_) return false;
    }
    pollfd p{fd_, POLLIN, 0};
    int r;
    do {
        r = ::poll(&p, 1, 0);
    } while (r < 0 && errno == EINTR);
    // Unread bytes and the peer's close both make the socket readable, so only a quiet, open
    // connection gives 0.
    return r == 0;
}

void TcpClient::close() {
    std::lock_guard lock(fdMutex_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void TcpClient::abort() {
    std::lock_guard lock(fdMutex_);
    aborted_ = true;
    // Shut down, not closed: the thread using the stream may still be in poll() or recv() on this
    // descriptor, whose number a close would free for reuse.
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

}  // namespace net
