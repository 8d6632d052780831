#pragma once
// One turn of a loopback frame server's loop, shared by the room and messaging stand-ins: their clients
// are records holding an `rt::FrameSocket` named `sock`.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/rt/FrameSocket.h"

namespace testkit {

// A non-blocking socket listening on 127.0.0.1 at a port the system picks; sets port to it.
inline int listenOnLoopback(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 64);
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

// Takes every connection waiting on the non-blocking listening socket; the caller holds the lock.
template <class Client>
void acceptFrameClients(int listenFd, std::vector<std::unique_ptr<Client>>& clients) {
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        auto c = std::make_unique<Client>();
        c->sock = std::make_unique<rt::FrameSocket>(fd);
        clients.push_back(std::move(c));
    }
}

}  // namespace testkit
