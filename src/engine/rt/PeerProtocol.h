#pragma once
// Transport operations of the messaging peer (rt::Peer) in our framing (docs/Framing.md). Shared by the
// peer and the loopback messaging server of the tests. Application operations and events are the codes
// 0 to 255; the transport's own start at 256 so the two never meet.
#include <cstdint>

namespace rt::peer {

enum Op : std::uint32_t {
    kOpConnect = 256,  // {kAppName}: answered 0, or an error code (the peer reports ExceptionOnConnect)
    kOpPing = 257,     // answered 0; keeps the link alive and proves the service is still there
    kMaxAppCode = 255,
};

enum Key : std::uint8_t {
    kAppName = 1,
};

}  // namespace rt::peer
