#pragma once
// One turn of a loopback frame server's loop, shared by the room and messaging servers: their clients
// are records holding an `rt::FrameSocket` named `sock` and a `FrameLink` named `link`. Frames are capped
// by the framing itself (rt::wire::kMaxFrameBytes); a peer that is not on this machine is closed as soon
// as it is accepted.
//
// Nobody is shut out by connections that do nothing, and nobody talking is closed for a newcomer: a
// client not heard from (no whole frame) for kFrameIdleTime is closed, and an address at its connection
// limit (or the server at its own) makes room for a newcomer by closing an idle connection of that
// address (or any): one that never sent a whole frame or has been silent for kFrameTalkTime, the one
// heard from longest ago first. When every place is held by a client that talks, the newcomer is
// refused (closed at once).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rt/FrameSocket.h"

namespace services {

// A non-blocking socket listening on 127.0.0.1 at the port (0: one the system picks); sets port to it.
// Throws std::runtime_error when the port is taken.
inline int listenOnLoopback(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("port " + std::to_string(port) + " of 127.0.0.1 cannot be listened on");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    return fd;
}

// Waits up to 5 ms for the listening socket or any client (for output too, when a client has some).
template <class Client>
void pollFrameSockets(std::mutex& mu, int listenFd, const std::vector<std::unique_ptr<Client>>& clients) {
    std::vector<pollfd> fds;
    {
        std::lock_guard lock(mu);
        fds.push_back(pollfd{listenFd, POLLIN, 0});
        for (const auto& c : clients) {
            short ev = POLLIN;
            if (c->sock->pendingOutput() > 0) ev |= POLLOUT;
            fds.push_back(pollfd{c->sock->fd(), ev, 0});
        }
    }
    ::poll(fds.data(), fds.size(), 5);
}

// Whether the accepted peer is on this machine (an IPv4 loopback address).
inline bool peerIsLoopback(const sockaddr_in& peer) {
    return peer.sin_family == AF_INET && (ntohl(peer.sin_addr.s_addr) >> 24) == 127;
}

// The end of a server's loop: its lifetime from now, or never for a lifetime of 0.
inline std::chrono::steady_clock::time_point endOfLife(std::chrono::seconds lifetime) {
    return lifetime.count() > 0 ? std::chrono::steady_clock::now() + lifetime
                                : std::chrono::steady_clock::time_point::max();
}

// Connections one frame server holds at most from one address, and in all.
inline constexpr std::size_t kFrameClientsPerAddress = 512;
inline constexpr std::size_t kMaxFrameClients = 4096;
// A client silent this long is closed (the game's clients ping every second or two while connected).
inline constexpr std::chrono::seconds kFrameIdleTime{60};
// A client that sent a whole frame within this is talking, and keeps its place whoever comes: the
// game's clients ping every second or two, so this is several of their pings missed.
inline constexpr std::chrono::seconds kFrameTalkTime{10};

// What a frame server knows of a connection besides its protocol: the peer's address, when a whole
// frame last came from it (or it connected) and whether one ever did.
struct FrameLink {
    std::uint32_t peer = 0;
    std::chrono::steady_clock::time_point heard{};
    bool spoke = false;
};

// Makes room for a newcomer among the open clients of the address (any address: all): closes the idle
// one heard from longest ago (connected, silent, or silent for kFrameTalkTime) and answers true, or
// answers false when every one of them is talking.
template <class Client>
bool closeIdlestFrameClient(std::vector<std::unique_ptr<Client>>& clients, std::uint32_t peer, bool all) {
    const auto talkingSince = std::chrono::steady_clock::now() - kFrameTalkTime;
    Client* idlest = nullptr;
    for (auto& c : clients)
        if (c->sock->state() != rt::FrameSocket::State::Closed && (all || c->link.peer == peer) &&
            !(c->link.spoke && c->link.heard >= talkingSince) &&
            (!idlest || c->link.heard < idlest->link.heard))
            idlest = c.get();
    if (!idlest) return false;
    idlest->sock->close();
    return true;
}

// Takes every connection waiting on the non-blocking listening socket; the caller holds the lock.
template <class Client>
void acceptFrameClients(int listenFd, std::vector<std::unique_ptr<Client>>& clients) {
    for (;;) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
        if (fd < 0) break;
        if (!peerIsLoopback(peer)) {
            ::close(fd);
            continue;
        }
        const std::uint32_t address = ntohl(peer.sin_addr.s_addr);
        std::size_t open = 0, same = 0;
        for (const auto& c : clients)
            if (c->sock->state() != rt::FrameSocket::State::Closed) {
                ++open;
                same += c->link.peer == address ? 1 : 0;
            }
        // Every place taken by a client that talks: the newcomer is the one to go.
        if ((same >= kFrameClientsPerAddress && !closeIdlestFrameClient(clients, address, false)) ||
            (same < kFrameClientsPerAddress && open >= kMaxFrameClients &&
             !closeIdlestFrameClient(clients, address, true))) {
            ::close(fd);
            continue;
        }
        auto c = std::make_unique<Client>();
        c->sock = std::make_unique<rt::FrameSocket>(fd);
        c->link = FrameLink{address, std::chrono::steady_clock::now()};
        clients.push_back(std::move(c));
    }
}

// Notes a whole frame from the client.
template <class Client>
void heardFrom(Client& c) {
    c.link.heard = std::chrono::steady_clock::now();
    c.link.spoke = true;
}

// The start of one round of a frame server's loop: waits for traffic, then, under the lock it hands
// back, closes the silent clients, takes the new connections and closes every one when a test asked for
// a drop.
template <class Client>
std::unique_lock<std::mutex> beginFrameRound(std::mutex& mu, int listenFd,
                                             std::vector<std::unique_ptr<Client>>& clients,
                                             bool& dropRequested) {
    pollFrameSockets(mu, listenFd, clients);
    std::unique_lock lock(mu);
    const auto silentSince = std::chrono::steady_clock::now() - kFrameIdleTime;
    for (auto& c : clients)
        if (c->link.heard < silentSince) c->sock->close();
    acceptFrameClients(listenFd, clients);
    if (dropRequested) {
        dropRequested = false;
        for (auto& c : clients) c->sock->close();
    }
    return lock;
}

}  // namespace services
