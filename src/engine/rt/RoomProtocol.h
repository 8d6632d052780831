#pragma once
// Operation, event and parameter codes of the room service as our framing carries them
// (docs/Framing.md). Shared by rt::RoomClient and the loopback room server of the tests.
#include <cstdint>

namespace rt::room {

// Operation codes (Frame::code of requests and their responses). Codes from 100 up are custom
// operations handed to the room's server-side logic unchanged.
enum Op : std::uint32_t {
    kOpConnect = 1,       // {kAppId, kAppVersion}
    kOpJoinOrCreate = 2,  // {kRoomName, kLobby, kOptions, kNickname, kUserId}
    kOpJoinRandom = 3,    // {kLobby, kExpectedProps, kExpectedMaxPlayers, kMatchmaking, kNickname, kUserId}
    kOpCreate = 4,        // as kOpJoinOrCreate
    kOpLeave = 5,
    kOpSetRoom = 6,     // {kVisible, kOpen}
    kOpRpc = 7,         // {kViewId, kMethod, kTarget, kArgs}
    kOpRaiseEvent = 8,  // {kEventCode, kContent, kTarget}
    kOpPing = 9,
    kFirstCustomOp = 100,
};

// Event codes (Frame::code of events). Codes from 200 up are the room logic's own events.
enum Ev : std::uint32_t {
    kEvJoined = 1,        // {kActorId, kPlayers, kRoomProps, kRoomName, kMasterId, kMaxPlayers, kCreated}
    kEvPlayerJoined = 2,  // {kPlayer}
    kEvPlayerLeft = 3,    // {kActorId, kMasterId}
    kEvRoomChanged = 4,   // {kVisible, kOpen}
    kEvRpc = 5,           // {kActorId (sender), kViewId, kMethod, kArgs}
    kEvLeft = 6,
    kEvCustom = 7,  // {kEventCode, kContent, kActorId (sender)}
    kFirstLogicEvent = 200,
};

// Parameter keys (one byte).
enum Key : std::uint8_t {
    kAppId = 1,
    kAppVersion = 2,
    kRoomName = 3,
    kLobby = 4,
    kOptions = 5,
    kNickname = 6,
    kUserId = 7,
    kExpectedProps = 8,
    kExpectedMaxPlayers = 9,
    kMatchmaking = 10,
    kActorId = 11,
    kPlayers = 12,
    kPlayer = 13,
    kRoomProps = 14,
    kMasterId = 15,
    kMaxPlayers = 16,
    kVisible = 17,
    kOpen = 18,
    kViewId = 19,
    kMethod = 20,
    kTarget = 21,
    kArgs = 22,
    kEventCode = 23,
    kContent = 24,
    kPublishUserId = 25,
    kBuffered = 26,
    kViaServer = 27,
    kCreated = 28,  // joined event: the room was made by this join
};

// Return codes of responses.
enum ReturnCode : std::int32_t {
    kOk = 0,
    kBadRequest = -2,
    kNotConnected = -3,
    kRoomFull = 32765,
    kRoomClosed = 32764,
    kNoMatchFound = 32760,
    kRoomExists = 32766,
    kRoomNotFound = 32758,
};

}  // namespace rt::room
