/*
 * Relays TLS clients to a plain server on loopback, with one thread that accepts and one thread
 * for each connection. The constructor prepares the certificate context and the listening socket,
 * then starts acceptLoop, which hands each accepted socket and a shared Link to relay. The Link
 * carries news both ways: the relay writes when its client was last heard and when it is done, the
 * acceptor writes evicted. stop_ ends everything, and each blocking wait is cut into slices of 10
 * or 20 ms so that the flags are seen soon.
 */
#include "services/TlsRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "services/FrameServerLoop.h"
#include "services/LocalCa.h"

namespace services {

struct TlsRelay::Ctx {
    SSL_CTX* ctx = nullptr;
    // SSL_CTX_free accepts null, so a Ctx whose context was never filled in can still be
    // destroyed.
    ~Ctx() { SSL_CTX_free(ctx); }
};

namespace {
// Connections relayed at once from one address at most, and the silence that closes one.
constexpr std::size_t kMaxRelayedPerAddress = 256;
constexpr std::chrono::seconds kIdleTime{60};
// A relay whose client sent bytes after its handshake within this is talking: it is never ended for a
// newcomer (the game's room client pings every two seconds).
constexpr std::int64_t kTalkNs = std::chrono::duration_cast<std::chrono::nanoseconds>(kFrameTalkTime).count();

// Steady time, so a change of the wall clock can neither expire a relay nor make it look
// talkative.
std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Returns a connected blocking socket that the caller must close, or -1 when nothing accepts on
// the port.
int connectLoopback(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

TlsRelay::TlsRelay(const ServerCert& cert, std::uint16_t targetPort, std::chrono::seconds lifetime,
                   std::uint16_t port)
    : ctx_(std::make_unique<Ctx>()), target_(targetPort), port_(port) {
    // SSL_write goes to the socket without MSG_NOSIGNAL, so a client that hung up would otherwise
    // kill the whole process. The setting is process-wide.
    std::signal(SIGPIPE, SIG_IGN);
    ctx_->ctx = makeServerContext(cert, "TlsRelay").release();
    listenFd_ = listenOnLoopback(port_);
    const auto end = endOfLife(lifetime);
    // Started last: the thread uses the context, the target port and the listening socket at once.
    acceptor_ = std::thread([this, end] { acceptLoop(end); });
}

// The order matters: the acceptor is joined first because only it adds workers, so the list taken
// afterwards is complete. The listening socket is closed once nobody polls it.
TlsRelay::~TlsRelay() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<Worker> workers;
    {
        std::lock_guard lock(mu_);
        workers.swap(workers_);
    }
    for (auto& w : workers)
        if (w.thread.joinable()) w.thread.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

void TlsRelay::acceptLoop(std::chrono::steady_clock::time_point end) {
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0) continue;
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Held to the end of this pass, over both the clean-up and the insertion.
        std::lock_guard lock(mu_);
        // Relays that ended are joined here, so a long-running relay does not gather finished threads.
        for (std::size_t i = workers_.size(); i-- > 0;)
            if (workers_[i].link->done.load()) {
                // done is the last thing a relay's thread sets, so this join hardly waits. Walking
                // from the back keeps the indexes still to visit valid after an erase.
                workers_[i].thread.join();
                workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        if (!peerIsLoopback(peer)) {
            ::close(fd);
            continue;
        }
        const std::uint32_t address = ntohl(peer.sin_addr.s_addr);
        const std::int64_t talkingSince = steadyNs() - kTalkNs;
        // Evicted relays no longer count even while their threads wind down. At 256, evicting one
        // leaves 255 and the newcomer makes 256 again, so the next newcomer picks another victim.
        std::size_t same = 0;
        Link* idlest = nullptr;
        for (const auto& w : workers_)
            if (w.link->peer == address && !w.link->evicted.load() && !w.link->done.load()) {
                ++same;
                // heard starts at the accept time, so on its own it would make a silent new
                // connection look talkative; spoke rules that out.
                const bool talking = w.link->spoke.load() && w.link->heard.load() >= talkingSince;
                if (!talking && (!idlest || w.link->heard.load() < idlest->heard.load()))
                    idlest = w.link.get();
            }
        // At the limit the idle relay of the address heard from longest ago ends (its thread sees it
        // within a poll); when every relay of it is talking, the newcomer is refused.
        if (same >= kMaxRelayedPerAddress) {
            if (!idlest) {
                ::close(fd);
                continue;
            }
            idlest->evicted = true;
        }
        // Owned by both the worker entry and the thread's lambda, so the flags outlive whichever
        // lets go first.
        auto link = std::make_shared<Link>();
        link->peer = address;
        link->heard = steadyNs();
        workers_.push_back(Worker{std::thread([this, fd, link] {
                                      relay(fd, *link);
                                      link->done.store(true);
                                  }),
                                  link});
    }
    // Reached at the end of the lifetime too, where it also ends the relays still running.
    stop_ = true;
}

// Runs on the connection's own thread and owns fd: handshake, connection to the target, then
// copying until one side closes, the client falls silent, or a flag ends it.
void TlsRelay::relay(int fd, Link& link) {
    // Short receive slices, so a silent client cannot hold the handshake past the relay's stop.
    timeval tv{0, 20 * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(ctx_->ctx);
    SSL_set_fd(ssl, fd);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool ok = false;
    for (;;) {
        // With a silent client this returns after about 20 ms with SSL_ERROR_WANT_READ, which
        // gives the loop its chance to check the flags and the 10 s limit.
        const int r = SSL_accept(ssl);
        if (r == 1) {
            ok = true;
            break;
        }
        const int e = SSL_get_error(ssl, r);
        if ((e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) && !stop_ && !link.evicted &&
            std::chrono::steady_clock::now() < until)
            continue;
        break;
    }
    // OpenSSL's error queue belongs to the thread and SSL_get_error consults it, so a leftover
    // entry could make a later harmless result look fatal.
    ERR_clear_error();
    // The target is contacted only after a completed handshake, so a client that refuses the
    // certificate never shows up there. A failed connection to the target counts in failed_ as
    // well.
    const int up = ok ? connectLoopback(target_) : -1;
    if (!ok || up < 0) {
        ++failed_;
    } else {
        ++handshakes_;
        char buf[16384];
        bool open = true;
        const auto heard = [&link] {
            link.heard = steadyNs();
            link.spoke = true;
        };
        const auto idleNs = std::chrono::duration_cast<std::chrono::nanoseconds>(kIdleTime).count();
        // Only bytes from the client refresh heard: a server that keeps sending does not keep a
        // silent client's relay open past 60 s.
        while (open && !stop_ && !link.evicted && steadyNs() - link.heard.load() < idleNs) {
            // Bytes already decrypted by OpenSSL do not show on the socket: drain them first.
            while (open && SSL_pending(ssl) > 0) {
                const int n = SSL_read(ssl, buf, sizeof buf);
                if (n > 0) heard();
                open = n > 0 && ::send(up, buf, static_cast<std::size_t>(n), MSG_NOSIGNAL) == n;
            }
            pollfd p[2] = {{fd, POLLIN, 0}, {up, POLLIN, 0}};
            if (::poll(p, 2, 10) <= 0) continue;
            // Hang-ups and errors are handled by reading too, since the failing read is what ends
            // the loop.
            if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                const int n = SSL_read(ssl, buf, sizeof buf);
                if (n > 0) {
                    heard();
                    open = ::send(up, buf, static_cast<std::size_t>(n), MSG_NOSIGNAL) == n;
                } else {
                    const int e = SSL_get_error(ssl, n);
                    // A record that has arrived only in part gives WANT_READ after the receive
                    // slice; the connection stays open and the rest is read on a later pass.
                    open = e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE;
                    ERR_clear_error();
                }
            }
            if (open && (p[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(up, buf, sizeof buf, 0);
                // A recv of 0 means the server closed its side, which ends the relay.
                open = n > 0 && SSL_write(ssl, buf, static_cast<int>(n)) == n;
            }
        }
        ::close(up);
    }
    SSL_shutdown(ssl);
    // SSL_set_fd leaves the descriptor with the caller, so freeing the SSL object does not close
    // it.
    SSL_free(ssl);
    ::close(fd);
}

}  // namespace services
