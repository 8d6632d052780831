#pragma once
// Message objects of the instant-messaging client, serialised by SerializationUnit.
#include <cstdint>
#include <optional>
#include <vector>

// The keys of a table whose byte arrays travel compressed, in the order they were compressed.
struct QxCompressKeyList {
    std::vector<std::int32_t> keys;
};

// The frame of every game message between players: the message id and, when it has one, its bytes.
struct HMsg {
    std::int32_t msgId = 0;
    std::optional<std::vector<std::uint8_t>> bytes;
};

// The scripted test client's payload.
struct QxDemoNode {
    std::int32_t m_senderId = 0;
    std::int32_t m_targetId = 0;
    std::int32_t m_skillId = 0;
    std::int32_t m_triggerFps = 0;
    std::vector<std::int32_t> m_senderPos;
    std::vector<std::int32_t> m_targetPos;
};
