#pragma once
// The friend rooms' records: a player's public record as the messaging service stores it, one chat
// message, the current room with its member slots, and the member refresh that keeps the slots in step
// with the session's member list.
//
// Records arrive from other phones, so decoding checks them: a record that does not parse, or whose
// enums are out of range, decodes to nothing; texts are cut to their caps; a picture address must be
// http(s) and short, and a sprite name plain, or the default avatar is shown instead.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/friends/GSocialSystem.h"

enum class HMemberState : std::int32_t {
    None = 0,
    Online = 1,
    InGame = 2,
    InRoom = 3,
    Offline = 4,
    Invited = 5
};

enum class HMemberType : std::int32_t { None = 0, Friend = 1, History = 2, Near = 3, InRoom = 4 };

enum class RealPVPChatType : std::int32_t { Invalid = 0, Emoji = 1, FixedWord = 2, FreeWord = 3 };

// A player's public record on the messaging service.
struct HMemberData {
    std::string uid;
    std::int32_t role = 0;
    std::int32_t skids = 0;
    std::int32_t rank = 0;
    std::string nick;
    std::int32_t theme = 0;
    std::string hbd;
    std::string photo;
    std::int32_t trophyRank = 0;
    bool isVip = false;
    std::string effectList;
    std::int32_t treasureID = 0;
    std::int32_t allRank = 0;
    std::int32_t areaRank = 0;
    std::int32_t areaIndex = 0;

    bool operator==(const HMemberData&) const = default;
};

// One chat message: a room chat (session message 10006) or an in-race chat (room event 90000).
struct HChatData {
    std::string uid;
    RealPVPChatType chatType = RealPVPChatType::Invalid;
    std::int32_t chatId = 0;
    std::string content;
};

// The payload of an invitation (session message 10001).
struct HInviteMemberData {
    std::string roomId;
    std::string senderName;
    std::string bundleVersion;
};

namespace RoomRecords {
using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kMaxIdBytes = 64;
inline constexpr std::size_t kMaxNickBytes = 48;
inline constexpr std::size_t kMaxBoardDataBytes = 512;
inline constexpr std::size_t kMaxPictureAddressBytes = 512;
inline constexpr std::size_t kMaxSpriteNameBytes = 64;
inline constexpr std::size_t kMaxEffectListBytes = 64;
inline constexpr std::size_t kMaxChatTextBytes = 120;
inline constexpr std::int32_t kMaxCharacter = 98;
inline constexpr std::int32_t kMaxBoard = 255;
// Where a record's picture is unusable.
inline constexpr const char* kDefaultAvatar = "slick";

// Cuts a text to at most max bytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, std::size_t max);
// An http(s) address of at most the cap, or a sprite name of letters, digits and "_"; else the default.
std::string SafePhoto(const std::string& photo);

Bytes EncodeMember(const HMemberData& m);
std::optional<HMemberData> DecodeMember(const Bytes& bytes);
Bytes EncodeChat(const HChatData& c);
// Emojis, fixed words and free words only; free text cut to its cap.
std::optional<HChatData> DecodeChat(const Bytes& bytes);
Bytes EncodeInvite(const HInviteMemberData& i);
// A room id and a version of plain characters; the name cut to its cap.
std::optional<HInviteMemberData> DecodeInvite(const Bytes& bytes);
}  // namespace RoomRecords

// A member kind of the room and the invitation lists.
class HRoomMember {
  public:
    virtual ~HRoomMember() = default;
    HMemberState state = HMemberState::None;
    virtual std::string id() const { return {}; }
    virtual HMemberType type() const { return HMemberType::None; }
};

class HRoomMemberInRoom : public HRoomMember {
  public:
    explicit HRoomMemberInRoom(HMemberData m) : member(std::move(m)) { state = HMemberState::InRoom; }
    HMemberData member;
    bool isReady = true;
    std::string id() const override { return member.uid; }
    HMemberType type() const override { return HMemberType::InRoom; }
};

// A recent opponent as the server lists it.
class HRoomMemberHistory : public HRoomMember {
  public:
    std::string uid, role, skids, nick, theme, hbd, best, photo;
    std::int32_t rank = 0;
    std::int32_t ctime = 0;
    std::string id() const override { return uid; }
    HMemberType type() const override { return HMemberType::History; }
};

// A friend of the own friend list.
class HRoomMemberFriend : public HRoomMember {
  public:
    // The friend's record as the friend list holds it.
    IGFellow member;
    std::string id() const override { return member.Id; }
    HMemberType type() const override { return HMemberType::Friend; }
};

// A state the service reports for a player: 1 to 4 as they are, anything else Offline.
HMemberState ReportedState(std::int32_t value);

struct HRoomData {
    std::string roomID;
    std::optional<std::string> masterID;
    std::optional<std::string> matchID;
    std::int64_t closeTime = 0;
    // The slots: an empty slot keeps its position after its member left.
    std::vector<std::unique_ptr<HRoomMemberInRoom>> members;
    bool isFriendsRequested = false;
    bool isHistoryRequested = false;

    const HRoomMemberInRoom* master() const;
    int memberCount() const;
    HRoomMemberInRoom* find(const std::string& uid);
};

// What one member refresh changed.
struct RoomRefreshOutcome {
    // The nicknames of the members who left, in slot order.
    std::vector<std::string> leaverNicks;
    bool masterChanged = false;
    // The slide-in to show, naming the last leaver; empty when nobody left.
    std::string Text(const HRoomData& room) const;
};

// Reshapes the room's slots to the session's fresh member records (in the session's order, master
// first): leavers' slots empty in place, staying members keep slot and ready flag with the fresh
// record, joiners fill the first empty slots, then new ones at the end.
RoomRefreshOutcome ApplyMemberRefresh(HRoomData& room, const std::vector<HMemberData>& fresh);
