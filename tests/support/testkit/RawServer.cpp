/*
 * Serves raw bytes over loopback TCP, with or without TLS, so that a test's handler controls
 * exactly what a client receives and when. One thread accepts connections, and each connection
 * gets its own thread in serve(), which does the handshake, reads requests one after another,
 * records them and passes them to the handler. The mutex guards the recorded requests, the open
 * sockets and the thread list. Waits are cut into short slices that check the stopping flag, so
 * the destructor can join the threads without waiting for clients.
 */
#include "testkit/RawServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "testkit/TestCa.h"

namespace testkit {

namespace {
// Longest single poll or sleep, and so roughly how late a waiting thread notices that the server
// stops.
constexpr int kSliceMs = 50;
// A connection idle this long is dropped: no test waits that long for a client.
constexpr auto kIdleLimit = std::chrono::seconds(20);
}  // namespace

struct RawServer::Tls {
    SSL_CTX* ctx = nullptr;
    ~Tls() { SSL_CTX_free(ctx); }
};

// State of one connection, kept on the stack of serve() and lent to the Connection of each
// request. It frees nothing itself; serve() releases the socket and the SSL object.
struct RawServer::Connection::Io {
    int fd = -1;
    SSL* ssl = nullptr;
    std::string pending;  // bytes read past the current request
    RawServer* server = nullptr;
    bool cut = false;  // ends without a TLS close_notify

    // Waits for readability in slices; false when the server stops or the wait ends.
    bool waitReadable(std::chrono::steady_clock::time_point until) {
        while (!server->stopping()) {
            // Bytes already decrypted inside the SSL object no longer make the socket readable, so
            // poll alone would wait for data that is at hand.
            if (ssl && SSL_pending(ssl) > 0) return true;
            pollfd p{fd, POLLIN, 0};
            const int r = ::poll(&p, 1, kSliceMs);
            if (r > 0) return true;
            if (r < 0 && errno != EINTR) return false;
            if (std::chrono::steady_clock::now() > until) return false;
        }
        return false;
    }
    // Bytes read, 0 at the end or on failure.
    std::size_t readSome(char* buf, std::size_t n) {
        if (!waitReadable(std::chrono::steady_clock::now() + kIdleLimit)) return 0;
        if (ssl) {
            const int r = SSL_read(ssl, buf, static_cast<int>(n));
            return r > 0 ? static_cast<std::size_t>(r) : 0;
        }
        const ssize_t r = ::recv(fd, buf, n, 0);
        return r > 0 ? static_cast<std::size_t>(r) : 0;
    }
    // Repeats until partial writes add up to the whole text; false means that the client is gone,
    // the write failed or the server is stopping.
    bool writeAll(std::string_view bytes) {
        while (!bytes.empty()) {
            if (server->stopping()) return false;
            long r = 0;
            if (ssl) {
                r = SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
            } else {
                // MSG_NOSIGNAL turns a write to a closed connection into an error return instead
                // of a SIGPIPE that would end the process.
                r = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (r < 0 && errno == EINTR) continue;
            }
            if (r <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(r));
        }
        return true;
    }
    // One request: the head up to the blank line and a Content-Length body. "" when the peer closed.
    std::string readRequest() {
        char buf[8192];
        std::size_t headEnd;
        while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
            // A head still unfinished after more than 1 MiB is given up, which ends the connection
            // like a hang-up.
            if (pending.size() > (1u << 20)) return {};
            const std::size_t n = readSome(buf, sizeof buf);
            if (n == 0) return {};
            pending.append(buf, n);
        }
        std::size_t length = 0;
        {
            std::string head = pending.substr(0, headEnd);
            // Header names are case-insensitive, so the search runs on a lower-cased copy; the
            // returned request keeps its spelling.
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::size_t at = head.find("\r\ncontent-length:");
            // 17 is the length of the searched text, line break included. strtoul skips the space
            // after the colon and yields 0 for a value that is no number, which means no body.
            if (at != std::string::npos) length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
        }
        // With the blank line found at 60 and a length of 5, the request is 60 + 4 + 5 = 69 bytes.
        // The body is capped at 64 MiB.
        const std::size_t total = headEnd + 4 + std::min<std::size_t>(length, 64u << 20);
        while (pending.size() < total) {
            const std::size_t n = readSome(buf, sizeof buf);
            // A client that stops in the middle of the body still gets its shortened request
            // handed to the handler.
            if (n == 0) break;
            pending.append(buf, n);
        }
        std::string request = pending.substr(0, std::min(total, pending.size()));
        // Whatever follows stays in pending and starts the next request, so pipelined requests are
        // not lost.
        pending.erase(0, request.size());
        return request;
    }
};

bool RawServer::Connection::send(std::string_view bytes) {
    return io_->writeAll(bytes);
}

// Takes effect once the handler returns: serve() then leaves its loop and skips the TLS goodbye.
// Bytes already sent are not taken back.
void RawServer::Connection::cut() {
    closed_ = true;
    io_->cut = true;
}

// Writes byte by byte and pauses after each one, the last included. A pause of 120 ms is slept as
// 50, 50 and 20 ms so that stopping can break in.
bool RawServer::Connection::sendSlowly(std::string_view bytes, std::chrono::milliseconds perByte) {
    for (char c : bytes) {
        if (!io_->writeAll(std::string_view(&c, 1))) return false;
        const auto until = std::chrono::steady_clock::now() + perByte;
        while (std::chrono::steady_clock::now() < until) {
            if (server_->stopping()) return false;
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                until - std::chrono::steady_clock::now(), std::chrono::milliseconds(kSliceMs)));
        }
    }
    return true;
}

// Reads straight from the socket, past the SSL object and pending. Discarded bytes never reach a
// later request, and a TLS session that lost records this way cannot be read further.
void RawServer::Connection::silence(std::chrono::milliseconds upTo) {
    const auto until = std::chrono::steady_clock::now() + upTo;
    char buf[512];
    while (io_->waitReadable(until)) {
        // Anything the client sends is ignored; its hang-up ends the wait.
        const ssize_t r = ::recv(io_->fd, buf, sizeof buf, MSG_PEEK | MSG_DONTWAIT);
        if (r == 0) return;
        if (r > 0) (void)::recv(io_->fd, buf, static_cast<std::size_t>(r), MSG_DONTWAIT);
    }
}

RawServer::RawServer(Handler handler) : handler_(std::move(handler)) {
    start();
}

RawServer::RawServer(Handler handler, const TestCert& cert)
    : handler_(std::move(handler)), tls_(std::make_unique<Tls>()) {
    // Unlike send(), SSL_write takes no flag against the signal, so it is ignored for the whole
    // process.
    std::signal(SIGPIPE, SIG_IGN);  // SSL_write to a client that hung up
    // Ownership of the context passes to Tls, whose destructor frees it.
    tls_->ctx = makeServerContext(cert, "RawServer").release();
    start();
}

void RawServer::start() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("RawServer: cannot listen on loopback");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, since the loop uses the listening socket at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The order matters. Joining the acceptor first means that no new socket can appear, and shutting
// the open ones down then wakes threads blocked in a read or write. The workers are joined without
// the mutex because serve() needs it to finish.
RawServer::~RawServer() {
    stopping_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    {
        std::lock_guard lock(mutex_);
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& w : threads_) w.thread.join();  // acceptor_ is done, so threads_ no longer grows
    ::close(listenFd_);
}

void RawServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, kSliceMs) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Counted before any handshake, so connections that fail TLS are included.
        ++connections_;
        // Reap the connections that ended, so a long run does not pile up finished threads.
        std::vector<std::thread> finished;
        {
            std::lock_guard lock(mutex_);
            for (auto it = threads_.begin(); it != threads_.end();) {
                if (it->done->load()) {
                    finished.push_back(std::move(it->thread));
                    it = threads_.erase(it);
                } else {
                    ++it;
                }
            }
            // Socket and thread are entered under one lock, so serve() cannot remove the socket
            // before it has been listed.
            openFds_.push_back(fd);
            auto done = std::make_shared<std::atomic<bool>>(false);
            threads_.push_back({std::thread([this, fd, done] {
                                    serve(fd);
                                    *done = true;
                                }),
                                done});
        }
        // Joined outside the lock; their done flag was set after serve() returned, so no live
        // client holds up the acceptor.
        for (auto& t : finished) t.join();
    }
}

void RawServer::serve(int fd) {
    Connection::Io io;
    io.fd = fd;
    io.server = this;
    bool ok = true;
    if (tls_) {
        // The handshake runs on a socket with a receive time-out, so a silent client cannot hold it.
        timeval tv{0, kSliceMs * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        io.ssl = SSL_new(tls_->ctx);
        SSL_set_fd(io.ssl, fd);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const int r = SSL_accept(io.ssl);
            if (r == 1) {
                if (SSL_session_reused(io.ssl)) ++resumedHandshakes_;
                break;
            }
            const int e = SSL_get_error(io.ssl, r);
            // The receive time-out shows up as WANT_READ, so the handshake is retried in slices
            // for up to 10 seconds or until the server stops.
            if ((e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) && !stopping_ &&
                std::chrono::steady_clock::now() < until)
                continue;
            ok = false;
            ++failedHandshakes_;
            break;
        }
        ERR_clear_error();
        // A zero time-out means none: from here on waitReadable() does the timed waiting.
        timeval none{0, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none);
    }
    for (int index = 0; ok && !stopping_; ++index) {
        std::string request = io.readRequest();
        if (request.empty()) break;
        {
            std::lock_guard lock(mutex_);
            // Recorded before the handler runs, so a test can see a request whose reply is still
            // being held back.
            requests_.push_back(request);
        }
        Connection c;
        c.io_ = &io;
        c.server_ = this;
        c.index_ = index;
        handler_(c, request);
        // Without closed_ the connection stays open for the next request, even if the handler sent
        // nothing.
        if (c.closed_) break;
    }
    if (io.ssl) {
        if (!io.cut) SSL_shutdown(io.ssl);
        SSL_free(io.ssl);
        ERR_clear_error();
    }
    // The socket leaves the list and is closed under one lock. Otherwise the destructor could shut
    // down a number that the system had already given to something else.
    std::lock_guard lock(mutex_);
    std::erase(openFds_, fd);
    ::close(fd);
}

std::string RawServer::url(const std::string& path, const std::string& host) const {
    return std::string(tls_ ? "https" : "http") + "://" + host + ":" + std::to_string(port_) + path;
}

std::vector<std::string> RawServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t RawServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// The handler keeps its own copy of the bytes and sends it for every request, leaving the
// connection open.
RawServer::Handler RawServer::reply(std::string bytes) {
    return [bytes = std::move(bytes)](Connection& c, const std::string&) { c.send(bytes); };
}

// The length is always added after the given headers, so callers should not pass their own. Status
// 200, "OK" and body "hi" give a status line, "Content-Length: 2", a blank line and "hi".
std::string RawServer::response(int status, const std::string& phrase, const std::string& body,
                                const std::vector<std::pair<std::string, std::string>>& headers) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + phrase + "\r\n";
    for (const auto& [n, v] : headers) out += n + ": " + v + "\r\n";
    out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return out;
}

}  // namespace testkit
