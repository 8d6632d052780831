#include "pvp/rooms/HRealPVPRoomManager.h"

#include <optional>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/rt/Value.h"
#include "online/platform/Corvala.h"
#include "pvp/net/im/HPhotonServiceManager.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"

bool HRealPVPRoomManager::isRealPVPFriendMatchEnable() {
    const OnlineSettings& s = OnlineSettings::instance();
    return s.IsRealPvpOn() && s.isRealPVPFriendMatchEnable();
}

void HRealPVPRoomManager::ChangeState(HMemberState s) {
    StandInTrace::Record(s == HMemberState::InGame ? "HRealPVPRoomManager.InGame"
                                                   : "HRealPVPRoomManager.Online");
    if (s == state) return;
    state = s;
    if (HPhotonServiceManager* im = HPhotonServiceManager::Instance())
        im->CommitState({}, static_cast<std::int32_t>(s), std::nullopt);
}

eng::Event<const HChatData&>& HRealPVPRoomManager::onGameChat() {
    static eng::Event<const HChatData&> event;
    return event;
}

void HRealPVPRoomManager::CommitGameChat(RealPVPChatType type, std::int32_t chatId,
                                         const std::string& content) {
    NetDirector::PostPvpRoomEvent(
        RaceProtocol::Chat(Corvala::_userid(), static_cast<int>(type), chatId, content), rt::RpcTarget::All);
}

namespace {
// Cuts a text to at most max bytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, std::size_t max) {
    if (text.size() <= max) return text;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}
}  // namespace

void HRealPVPRoomManager::OnGameChat(const rt::Table& table) {
    if (onGameChat().empty()) return;
    const std::int32_t* type = table.get<std::int32_t>(rt::Value("chatType"));
    const std::int32_t* id = table.get<std::int32_t>(rt::Value("chatId"));
    const std::string* uid = table.get<std::string>(rt::Value("uid"));
    if (type == nullptr || id == nullptr || uid == nullptr) return;
    if (*type < static_cast<std::int32_t>(RealPVPChatType::Emoji) ||
        *type > static_cast<std::int32_t>(RealPVPChatType::FreeWord)) {
        eng::Log::warning("HRealPVPRoomManager: race chat of unknown type " + std::to_string(*type) +
                          " dropped");
        return;
    }
    HChatData chat;
    chat.uid = *uid;
    chat.chatType = static_cast<RealPVPChatType>(*type);
    chat.chatId = *id;
    if (const std::string* content = table.get<std::string>(rt::Value("content")))
        chat.content = CutUtf8(*content, kMaxChatTextBytes);
    onGameChat().invoke(chat);
}
