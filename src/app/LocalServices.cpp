/*
 * Tells whether a race service on a loopback address answers, by parsing the configured address
 * and then opening and closing one TCP connection without sending any data.
 */
#include "app/LocalServices.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "pvp/net/race/NetDirector.h"

namespace velmor_app {

namespace {

constexpr int kConnectWaitMs = 300;

bool takesConnection(const in_addr& address, std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr = address;
    bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    // The handshake is still under way. A refused connection ends the wait as well as an accepted
    // one, so SO_ERROR has to tell them apart; a timeout counts as no service.
    if (!connected && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        connected = ::poll(&p, 1, kConnectWaitMs) == 1 &&
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(fd);
    return connected;
}

}  // namespace

bool RaceServiceOnThisMachine() {
    std::string host;
    std::uint16_t port = 0;
    if (!NetDirector::ConfiguredServer(host, port)) return false;
    in_addr address{};
    if (::inet_pton(AF_INET, host.c_str(), &address) != 1) return false;  // a host name: not asked
    if ((ntohl(address.s_addr) >> 24) != 127) return false;
    return takesConnection(address, port);
}

}  // namespace velmor_app
