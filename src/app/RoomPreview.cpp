/*
 * Builds a sample room in memory and gives it to the room manager, and does nothing for any other
 * screen name.
 */
#include "app/RoomPreview.h"

#include <memory>

#include "meta/profile/PlayerInfo.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "pvp/rooms/HRealPVPRoomManager.h"

namespace roompreview {

bool Is(const std::string& name) {
    return name == "RealPVPRoom";
}

void Prepare(const std::string& name) {
    if (!Is(name)) return;
    // An id or nickname already present is kept. Both are settled before the room is built,
    // because masterID and the player's own member record are read after this.
    if (Corvala::_userid().empty()) PlayerInfo::Instance().corvalaUserId("preview-me");
    if (PlayerInfo::Instance().playerNickName().empty()) PlayerInfo::Instance().playerNickName("疾风少年");
    auto room = std::make_unique<HRoomData>();
    room->roomID = "S1024";
    room->masterID = Corvala::_userid();
    room->closeTime = ServerTimeManager::instance().ServerTime() + 1800;
    HMemberData me = HRealPVPRoomManager::BuildMyMemberData();
    HMemberData friend1;
    friend1.uid = "preview-1";
    friend1.nick = "铁轨飞人";
    friend1.role = 2;
    friend1.isVip = true;
    HMemberData friend2;
    friend2.uid = "preview-2";
    friend2.nick = "滑板达人";
    friend2.role = 8;
    room->members.push_back(std::make_unique<HRoomMemberInRoom>(me));
    room->members.push_back(std::make_unique<HRoomMemberInRoom>(friend1));
    room->members.push_back(std::make_unique<HRoomMemberInRoom>(friend2));
    // back() is friend2, the last one pushed; a member pushed after it but before this line would
    // be marked instead.
    room->members.back()->isReady = false;
    // The manager takes ownership, leaving room null here.
    HRealPVPRoomManager::instance().UseRoomForPreview(std::move(room));
}

}  // namespace roompreview
