/*
 * Turns room records into protobuf bytes and back, and reshapes a room's member slots when a new
 * member list arrives. Encoding copies fields as they stand; ranges and length caps are applied on
 * decoding, where a bad field either rejects the whole record or is replaced by a harmless value.
 * ApplyMemberRefresh changes the room in place and returns what changed. The outcome's Text looks
 * up the new master in that same room, so it has to be called after the refresh. Nothing is kept
 * between calls: the state lives in the HRoomData passed in.
 */
#include "pvp/rooms/HRoomData.h"

#include <algorithm>
#include <cctype>

#include "src/pvp/rooms/RoomMessages.pb.h"
#include "ui/framework/Strings.h"

namespace RoomRecords {

std::string CutUtf8(const std::string& text, std::size_t max) {
    if (text.size() <= max) return text;
    // Steps back while the first byte to be dropped is a continuation byte, so a character
    // straddling the limit goes entirely. With max 2, "a" plus a two-byte character (3 bytes)
    // moves end from 2 to 1 and leaves "a".
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string SafePhoto(const std::string& photo) {
    const bool web = photo.rfind("http://", 0) == 0 || photo.rfind("https://", 0) == 0;
    if (web) {
        if (photo.size() > kMaxPictureAddressBytes) return kDefaultAvatar;
        // No spaces, controls or quotes: the address goes to the picture loader as it stands.
        for (unsigned char c : photo)
            if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\\') return kDefaultAvatar;
        return photo;
    }
    if (photo.empty() || photo.size() > kMaxSpriteNameBytes) return kDefaultAvatar;
    // unsigned char matters here: isalnum is undefined for the negative values a plain char may
    // hold.
    for (unsigned char c : photo)
        if (!std::isalnum(c) && c != '_') return kDefaultAvatar;
    return photo;
}

namespace {
template <class Msg>
Bytes Serialise(const Msg& msg) {
    Bytes out(msg.ByteSizeLong());
    // An empty vector's data() may be null, so a message of zero bytes is not written at all.
    if (!out.empty()) msg.SerializeToArray(out.data(), static_cast<int>(out.size()));
    return out;
}
}  // namespace

Bytes EncodeMember(const HMemberData& m) {
    velmor::rooms::wire::MemberData w;
    w.set_uid(m.uid);
    w.set_role(m.role);
    w.set_skids(m.skids);
    w.set_rank(m.rank);
    w.set_nick(m.nick);
    w.set_theme(m.theme);
    w.set_hbd(m.hbd);
    w.set_photo(m.photo);
    w.set_trophyrank(m.trophyRank);
    w.set_isvip(m.isVip);
    w.set_effectlist(m.effectList);
    w.set_treasureid(m.treasureID);
    w.set_allrank(m.allRank);
    w.set_arearank(m.areaRank);
    w.set_areaindex(m.areaIndex);
    return Serialise(w);
}

std::optional<HMemberData> DecodeMember(const Bytes& bytes) {
    velmor::rooms::wire::MemberData w;
    if (!w.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    if (w.uid().empty() || w.uid().size() > kMaxIdBytes) return std::nullopt;
    // An out-of-range role or skids rejects the whole record, while rank and theme below are
    // pulled into range: rank -3 becomes 0, theme 20 becomes 16.
    if (w.role() < 0 || w.role() > kMaxCharacter || w.skids() < 0 || w.skids() > kMaxBoard)
        return std::nullopt;
    HMemberData m;
    m.uid = w.uid();
    m.role = w.role();
    m.skids = w.skids();
    m.rank = std::max(0, w.rank());
    m.nick = CutUtf8(w.nick(), kMaxNickBytes);
    m.theme = std::clamp(w.theme(), 0, 16);
    // Over the cap the data is dropped whole, not cut like the nickname.
    m.hbd = w.hbd().size() <= kMaxBoardDataBytes ? w.hbd() : std::string();
    m.photo = SafePhoto(w.photo());
    m.trophyRank = w.trophyrank();
    m.isVip = w.isvip();
    // Digits and commas only: the list is read back as skill indices.
    const std::string& effects = w.effectlist();
    // An empty list passes too, since all_of is true for no characters.
    const bool plain = effects.size() <= kMaxEffectListBytes &&
                       std::all_of(effects.begin(), effects.end(),
                                   [](unsigned char c) { return std::isdigit(c) || c == ','; });
    m.effectList = plain ? effects : std::string();
    m.treasureID = w.treasureid();
    m.allRank = w.allrank();
    m.areaRank = w.arearank();
    m.areaIndex = w.areaindex();
    return m;
}

Bytes EncodeChat(const HChatData& c) {
    velmor::rooms::wire::ChatData w;
    w.set_uid(c.uid);
    w.set_chattype(static_cast<std::int32_t>(c.chatType));
    w.set_chatid(c.chatId);
    w.set_content(c.content);
    return Serialise(w);
}

std::optional<HChatData> DecodeChat(const Bytes& bytes) {
    velmor::rooms::wire::ChatData w;
    if (!w.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    // Checked before the cast further down, so the enum holds a named value: 0 (Invalid) and 4 are
    // both refused.
    if (w.chattype() < static_cast<std::int32_t>(RealPVPChatType::Emoji) ||
        w.chattype() > static_cast<std::int32_t>(RealPVPChatType::FreeWord))
        return std::nullopt;
    if (w.uid().empty() || w.uid().size() > kMaxIdBytes) return std::nullopt;
    HChatData c;
    c.uid = w.uid();
    c.chatType = static_cast<RealPVPChatType>(w.chattype());
    c.chatId = w.chatid();
    // The cut applies to every chat type, not just free words.
    c.content = CutUtf8(w.content(), kMaxChatTextBytes);
    return c;
}

Bytes EncodeInvite(const HInviteMemberData& i) {
    velmor::rooms::wire::InviteMemberData w;
    w.set_roomid(i.roomId);
    w.set_sendername(i.senderName);
    w.set_bundleversion(i.bundleVersion);
    return Serialise(w);
}

std::optional<HInviteMemberData> DecodeInvite(const Bytes& bytes) {
    velmor::rooms::wire::InviteMemberData w;
    if (!w.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    auto plain = [](const std::string& v) {
        return !v.empty() && v.size() <= kMaxIdBytes &&
               std::all_of(v.begin(), v.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
    };
    // The room id and version must be printable ASCII without spaces, or the invitation is
    // refused. The sender name is merely cut and may be empty.
    if (!plain(w.roomid()) || !plain(w.bundleversion())) return std::nullopt;
    return HInviteMemberData{w.roomid(), CutUtf8(w.sendername(), kMaxNickBytes), w.bundleversion()};
}

}  // namespace RoomRecords

HMemberState ReportedState(std::int32_t value) {
    // None (0) and Invited (5) therefore never come out of a reported value; both become Offline.
    return value >= 1 && value <= 4 ? static_cast<HMemberState>(value) : HMemberState::Offline;
}

const HRoomMemberInRoom* HRoomData::master() const {
    // Null as well when the master's id matches no occupied slot, so callers must check.
    if (!masterID) return nullptr;
    for (const auto& slot : members)
        if (slot && slot->id() == *masterID) return slot.get();
    return nullptr;
}

int HRoomData::memberCount() const {
    // Counts occupied slots, which can be fewer than members.size(): A, empty, C gives 2.
    return static_cast<int>(
        std::count_if(members.begin(), members.end(), [](const auto& s) { return s != nullptr; }));
}

HRoomMemberInRoom* HRoomData::find(const std::string& uid) {
    for (auto& slot : members)
        if (slot && slot->id() == uid) return slot.get();
    return nullptr;
}

std::string RoomRefreshOutcome::Text(const HRoomData& room) const {
    // A change of master without a leaver stays silent.
    if (leaverNicks.empty()) return {};
    // Of several who leave in one refresh the last in slot order is named.
    const std::string& names = leaverNicks.back();
    if (masterChanged) {
        const HRoomMemberInRoom* m = room.master();
        return Strings::Get(std::string_view("REAL_PVP_ROOM_LEFT_NEW_MASTER"),
                            {names, "\n", m != nullptr ? m->member.nick : std::string()});
    }
    return Strings::Get(std::string_view("REAL_PVP_ROOM_PLAYERS_LEFT"), {names});
}

// Example: slots A, B, C with A as master, refreshed with B, C, D. A's slot empties, B and C take
// their new records, D fills slot 0, giving D, B, C. The master is now B, masterChanged is true
// and A's nickname is the one leaver.
RoomRefreshOutcome ApplyMemberRefresh(HRoomData& room, const std::vector<HMemberData>& freshRecords) {
    RoomRefreshOutcome out;
    std::vector<std::unique_ptr<HRoomMemberInRoom>> fresh;
    for (const HMemberData& m : freshRecords) fresh.push_back(std::make_unique<HRoomMemberInRoom>(m));
    if (!room.matchID) {
        // The first record names the master; an empty list leaves the room without one.
        const std::optional<std::string> first =
            fresh.empty() ? std::nullopt : std::optional<std::string>(fresh.front()->id());
        out.masterChanged = room.masterID != first;
        room.masterID = first;
    } else {
        // A room with a matchID has no master, and masterChanged stays false for it.
        room.masterID.reset();
    }
    // True when there are no slots at all, as on the first fill. A room whose slots have all
    // emptied still takes the longer path below.
    if (room.members.empty()) {
        room.members = std::move(fresh);
        return out;
    }
    for (auto& slot : room.members) {
        if (!slot) continue;
        const bool stays =
            std::any_of(fresh.begin(), fresh.end(), [&](const auto& f) { return f->id() == slot->id(); });
        if (!stays) {
            // The nickname has to be copied before the reset destroys the member.
            out.leaverNicks.push_back(slot->member.nick);
            slot.reset();
        }
    }
    // Runs backwards so that erasing an entry doesn't shift those still to be visited. What
    // remains in fresh afterwards are the joiners, still in session order.
    for (std::size_t i = fresh.size(); i-- > 0;) {
        if (HRoomMemberInRoom* slot = room.find(fresh[i]->id())) {
            // Replaces the record alone; the member object stays, and with it isReady and state.
            slot->member = fresh[i]->member;
            fresh.erase(fresh.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (auto& f : fresh) {
        // Leavers were cleared above, so a joiner can take a slot freed in this same refresh.
        auto empty = std::find(room.members.begin(), room.members.end(), nullptr);
        if (empty != room.members.end())
            *empty = std::move(f);
        else
            room.members.push_back(std::move(f));
    }
    return out;
}
