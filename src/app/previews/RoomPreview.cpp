#include "app/previews/RoomPreview.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "meta/profile/PlayerInfo.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "pvp/rooms/HRealPVPRoom.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "ui/framework/UIScreenController.h"

namespace roompreview {

bool Is(const std::string& name) {
    return name == "RealPVPRoom" || name == "RealPVPRoom.Invite";
}

std::string LayoutOf(const std::string& name) {
    return Is(name) ? std::string("RealPVPRoom") : name;
}

void Finish(const std::string& name) {
    if (name != "RealPVPRoom.Invite") return;
    const char* nicks[] = {"风一样的男子", "小飞侠", "跑酷少女", "地铁达人", "夜跑者", "追风"};
    const HMemberState states[] = {HMemberState::Online, HMemberState::Online,  HMemberState::InGame,
                                   HMemberState::InRoom, HMemberState::Offline, HMemberState::Offline};
    std::vector<std::unique_ptr<HRoomMemberHistory>> list;
    for (std::size_t i = 0; i < std::size(nicks); ++i) {
        list.push_back(std::make_unique<HRoomMemberHistory>());
        list.back()->uid = "preview-o" + std::to_string(i);
        list.back()->nick = nicks[i];
        list.back()->state = states[i];
    }
    HRealPVPRoomManager::instance().UseHistoryForPreview(std::move(list));
    if (auto* room = dynamic_cast<HRealPVPRoom*>(UIScreenController::GetScreenFromCache("RealPVPRoom"))) {
        room->OnClickBtnAddMember();
        HRealPVPRoomManager::instance().onHistoryComplete.invoke();
    }
}

void Prepare(const std::string& name) {
    if (!Is(name)) return;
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
    room->members.back()->isReady = false;
    HRealPVPRoomManager::instance().UseRoomForPreview(std::move(room));
}

}  // namespace roompreview
