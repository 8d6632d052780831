// Checks arbitrary bytes as a peer's member record, chat message and invitation: decoding never fails
// and every record it accepts is within the caps (enums in range, texts cut, pictures safe).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "pvp/rooms/HRoomData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    using namespace RoomRecords;
    const Bytes bytes(data, data + size);
    if (auto m = DecodeMember(bytes)) {
        if (m->uid.empty() || m->uid.size() > kMaxIdBytes || m->nick.size() > kMaxNickBytes) __builtin_trap();
        if (m->role < 0 || m->role > kMaxCharacter || m->skids < 0 || m->skids > kMaxBoard) __builtin_trap();
        if (SafePhoto(m->photo) != m->photo || m->hbd.size() > kMaxBoardDataBytes) __builtin_trap();
        if (DecodeMember(EncodeMember(*m)) != m) __builtin_trap();
    }
    if (auto c = DecodeChat(bytes)) {
        if (c->chatType == RealPVPChatType::Invalid || c->content.size() > kMaxChatTextBytes)
            __builtin_trap();
    }
    if (auto i = DecodeInvite(bytes)) {
        if (i->roomId.empty() || i->roomId.size() > kMaxIdBytes || i->senderName.size() > kMaxNickBytes)
            __builtin_trap();
    }
    return 0;
}
