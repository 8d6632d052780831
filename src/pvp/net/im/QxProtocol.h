#pragma once
// The instant-messaging server's protocol: the one-byte parameter keys of every request, reply and
// event, the pushed event codes, and the action codes carried at key 0. Values are the server's.
#include <cstddef>
#include <cstdint>

namespace Server {

struct QxProtocol {
    enum class tPubPmCode : std::uint8_t {
        kActionCode = 0,           // byte: the action of a request
        kChatToken = 1,            // text: the login token (action 1)
        kTimeTick = 2,             // requests: int, the sender's clock in whole seconds; events: double
        kPlayerID = 3,             // text: the sender's user id, in every request
        kTempSessionId = 4,        // text: a session id
        kTempSessionNick = 5,      // text: a named session's name (action 9)
        kSerializeClass = 6,       // the main payload
        kSerializeClassB = 7,      // events: a type byte; requests: a payload slot
        kSerializeClassC = 8,      // payload slot
        kSerializeClassD = 9,      // payload slot
        kSerializeMax = 10,        // not sent
        kCompressBufferKeys = 11,  // bytes: the serialised list of compressed keys
        kMsgGUID = 12,             // int: the request identifier, copied into the reply
        kOpTargetPlayersId = 13,   // text array (action 5) or text (action 12)
        kOpSenderPlayerId = 14,    // events: text, the player that caused them
        kOpTargetHashID = 15,      // not sent
        kValue = 16,               // the action's value
        kValueB = 17,              // int: a session's remaining lifetime in seconds
        kValueC = 18,              // not sent
        kReturnFlag = 19,          // not sent
        kMax = 20,                 // end marker
    };

    enum class tClientEventCode : std::uint8_t {
        kC2CPushMessage = 0,     // a direct push from another player
        kC2GroupMessage = 1,     // a push to a session the player is in
        kC2GroupSysMessage = 2,  // a membership notice of a session
    };

    // Action codes at key 0, with the operation code each travels in.
    enum class tAction : std::uint8_t {
        kLogin = 1,
        kGetPlayersState = 2,
        kGetPlayersInfo = 3,
        kUpdateState = 4,
        kC2CPushMessage = 5,
        kC2GroupPushMessage = 6,
        kOpenTempSession = 7,
        kJoinTempSession = 8,
        kJoinOrCreateCustomSession = 9,
        kGetMemberTempSession = 10,
        kExitTempSession = 11,
        kKickTempSession = 12,
    };
    // Actions 1 to 4 are player operations; 5 to 12 session and message operations.
    static constexpr std::uint8_t kPlayerOperation = 1;
    static constexpr std::uint8_t kSessionOperation = 2;
    static constexpr std::uint8_t OperationOf(tAction a) {
        return static_cast<std::uint8_t>(a) <= 4 ? kPlayerOperation : kSessionOperation;
    }

    // The server's success code; the client's own code for a request that got no answer.
    static constexpr std::int16_t kReturnSuccess = 1;
    static constexpr std::int16_t kReturnTimeOut = -100;
    // The server's codes for a full session and a session that does not exist.
    static constexpr std::int16_t kReturnSessionFull = 15;
    static constexpr std::int16_t kReturnSessionMissing = 8;
    // Byte payloads longer than this travel Brotli-compressed.
    static constexpr std::size_t kCompressAbove = 512;
    static constexpr std::uint16_t kPort = 5057;
};

// A parameter key as a table key.
inline std::uint8_t K(QxProtocol::tPubPmCode k) {
    return static_cast<std::uint8_t>(k);
}

}  // namespace Server
