#pragma once
// One turn of a loopback frame server's loop, shared by the room and messaging stand-ins: their clients
// are records holding an `rt::FrameSocket` named `sock`.
#include <poll.h>
#include <sys/socket.h>

#include <memory>
#include <mutex>
#include <vector>

#include "engine/rt/FrameSocket.h"

namespace testkit {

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
