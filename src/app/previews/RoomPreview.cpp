/*
 * Builds a sample friend room and a sample list of past opponents and hands both to
 * HRealPVPRoomManager, which takes over their ownership. Prepare sets the room before the screen
 * opens, for both names. Finish acts for the invite name alone, once the room screen is in the
 * cache, and opens the invite panel over it.
 */
#include "app/previews/RoomPreview.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/settings/SampleReplies.h"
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

// "RealPVPRoom.Invite" gives "RealPVPRoom", since both names share one layout; a name that is not
// a room preview comes back unchanged.
std::string LayoutOf(const std::string& name) {
    return Is(name) ? std::string("RealPVPRoom") : name;
}

void Finish(const std::string& name) {
    if (name != "RealPVPRoom.Invite") return;
    const std::string nicks[] = {
        SampleReplies::Pick("风一样的男子", "Windy Guy"), SampleReplies::Pick("小飞侠", "Flyboy"),
        SampleReplies::Pick("跑酷少女", "Run Girl"),      SampleReplies::Pick("地铁达人", "Subway Ace"),
        SampleReplies::Pick("夜跑者", "Night Owl"),       SampleReplies::Pick("追风", "Wind Chaser")};
    // Paired with the nicks by index, and the loop counts the nicks, so both arrays must keep the
    // same length. Index 2, for example, becomes "preview-o2", who is in a game.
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
    // The cast gives null when the cached screen is absent or of another type, and then no panel
    // is opened.
    if (auto* room = dynamic_cast<HRealPVPRoom*>(UIScreenController::GetScreenFromCache("RealPVPRoom"))) {
        room->OnClickBtnAddMember();
        // The list was put in place by hand, so the completion event is raised by hand too, after
        // the click handler has run.
        HRealPVPRoomManager::instance().onHistoryComplete.invoke();
    }
}

void Prepare(const std::string& name) {
    if (!Is(name)) return;
    // An id and a nickname are filled in where the profile has none, before the room's master and
    // the player's own member data are built from the profile.
    if (Corvala::_userid().empty()) PlayerInfo::Instance().corvalaUserId("preview-me");
    if (PlayerInfo::Instance().playerNickName().empty())
        PlayerInfo::Instance().playerNickName(SampleReplies::Pick("疾风少年", "Gale Kid"));
    auto room = std::make_unique<HRoomData>();
    room->roomID = "S1024";
    room->masterID = Corvala::_userid();
    // The room closes 1800 seconds, half an hour, after the server time.
    room->closeTime = ServerTimeManager::instance().ServerTime() + 1800;
    HMemberData me = HRealPVPRoomManager::BuildMyMemberData();
    HMemberData friend1;
    friend1.uid = "preview-1";
    friend1.nick = SampleReplies::Pick("铁轨飞人", "Rail Flyer");
    friend1.role = 2;
    friend1.isVip = true;
    HMemberData friend2;
    friend2.uid = "preview-2";
    friend2.nick = SampleReplies::Pick("滑板达人", "Board Ace");
    friend2.role = 8;
    room->members.push_back(std::make_unique<HRoomMemberInRoom>(me));
    room->members.push_back(std::make_unique<HRoomMemberInRoom>(friend1));
    room->members.push_back(std::make_unique<HRoomMemberInRoom>(friend2));
    // back() is the friend added last, so this line depends on the order of the three pushes
    // above.
    room->members.back()->isReady = false;
    HRealPVPRoomManager::instance().UseRoomForPreview(std::move(room));
}

}  // namespace roompreview
