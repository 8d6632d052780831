#pragma once
// The one object behind friend rooms: a room is a short-lived session on the messaging service
// (HPhotonServiceManager) of up to three players, one of them the master. The manager keeps the local
// player's member state and public record on the service, creates, joins and leaves rooms, keeps the
// member slots in step with the session, relays ready flags, starts the room race for every member
// and carries room and race chat.
//
// Every operation commits the state Online with the record first; each step works on the room as it
// finds it when its reply comes (a reply after the room was dropped does nothing). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "pvp/rooms/HRoomData.h"

namespace rt {
struct Table;
}
namespace eng {
class Engine;
}

class HRealPVPRoomManager {
  public:
    using Bytes = std::vector<std::uint8_t>;
    using Done = std::function<void(bool)>;

    static HRealPVPRoomManager& instance() {
        static HRealPVPRoomManager manager;
        return manager;
    }
    // Real-time races on and friend matches switched on.
    static bool isRealPVPFriendMatchEnable();
    // Registers the handlers of the room messages with the session client; called when it starts.
    void Init();

    static inline HMemberState state = HMemberState::None;
    // Server time (seconds) before which no friend-room invitation is shown: a running purchase holds
    // them back, and its end lets them come five seconds later.
    std::int64_t lastPurchaseEndTime = 0;
    // Stores the state and, when it changed, commits it (without the record) to the session server.
    static void ChangeState(HMemberState s);

    // ---- rooms ----
    void CreateRoom(Done onCreateComplete, int memberCount);
    // The number is taken in upper case.
    void JoinRoom(std::string roomID, Done onJoinComplete);
    // The named league room, joined or made; no master, no screen.
    void JoinMatchRoom(std::string matchRoomId, Done onComplete, int memberCount);
    void QuitRoom();
    // Removes that member from the room (the master's kick).
    void Knockout(Done done, const std::string& userId);
    // Asks the room to toggle the own ready flag; the flag changes when the room echoes it.
    void CommitRoomMemberReadyState();
    // The master with at least one other member starts the race for the whole room.
    void StartRoomRun();
    // The stored records of those players, in the same order (none on failure).
    void RequestMemberData(std::function<void(bool, std::vector<HMemberData>)> done,
                           std::vector<std::string> ids);

    const HRoomData* roomData() const { return room_.get(); }
    bool isMasterInRun = false;
    // Whether the local player masters the current room.
    bool IsMaster() const;

    eng::Event<const std::string&> onMemberReadyStateUpdate;
    eng::Event<> onRoomMemberUpdate;
    eng::Event<> onKnockoutFromRoom;
    eng::Event<> onDisconnectFromRoom;
    eng::Event<const HChatData&> onRoomChat;

    // ---- invitations ----
    static constexpr int kInviteWaitSeconds = 5;
    static constexpr double kStateRefreshSeconds = 15.0;
    // Whether an invitation dialog may show now: friend matches on, no purchase in progress or just
    // ended, one of the menu screens on top and active, and not under the welfare popup.
    bool CanShowInviteToRoomUIModal() const;
    void InviteMemberToRoom(std::vector<std::string> memberIDs);
    // At most once per five seconds per player; sooner shows how long to wait.
    void InviteSingleMemberToRoom(const std::string& memberID);
    void OnInviteMember(const std::string& sender, const std::optional<Bytes>& payload);
    // The recent opponents from "/photon/getUserPvpList", with states, once per room.
    void RequestHistroy();
    // The own friend list, downloaded once per room (a failed download takes the friends known so
    // far), with states.
    void RequestFriends();
    const std::vector<std::unique_ptr<HRoomMemberHistory>>& history() const { return history_; }
    const std::vector<std::unique_ptr<HRoomMemberFriend>>& friends() const { return friends_; }
    const HRoomMember* GetMemberByID(const std::string& id) const;
    // Whether the own friend list holds that player; never the own id or an empty one.
    static bool IsFriend(const std::string& id);
    eng::Event<> onFriendsComplete;
    eng::Event<> onHistoryComplete;
    eng::Event<const std::string&> onMemberStateUpdate;
    // Real time in seconds since start (tests set it).
    static inline std::function<double()> realTime;

    // ---- chat ----
    void CommitRoomChat(std::vector<std::string> receivers, RealPVPChatType type, std::int32_t chatId,
                        const std::string& content);
    // Every race chat message, the phone's own included (it comes back from the room), and the AI
    // racers' emojis.
    static eng::Event<const HChatData&>& onGameChat();
    // Posts the in-race chat event (90000) to every racer of the room, this phone too.
    static void CommitGameChat(RealPVPChatType type, std::int32_t chatId, const std::string& content);
    // Room event 90000 (or an AI racer's emoji) as a chat message; nothing while nobody listens. The
    // type must be a known one; free text is longer than a bubble holds and is cut.
    static void OnGameChat(const rt::Table& table);
    // Room event 90000 as the room delivered it: shown only when its "uid" is the user id of the racer
    // who sent it (senderUid); a message in another's name is dropped.
    static void OnGameChatFrom(const std::string& senderUid, const rt::Table& table);
    static constexpr std::size_t kMaxChatTextBytes = RoomRecords::kMaxChatTextBytes;

    // The switched-on effect skills' indices, ascending, joined by ",".
    static std::string GetHasTurnedOnEffectString();
    // The local player's public record, filled afresh.
    static HMemberData BuildMyMemberData();

    // ---- message handlers (the session client delivers them; tests call them too) ----
    void OnSessionMemberChanged(const std::string& sender, const std::optional<Bytes>& payload);
    void OnStartRoomRun(const std::string& sender);
    void OnRoomMemberReady(const std::string& sender, const std::optional<Bytes>& payload);
    void OnKnockout(const std::string& sender);
    void OnDisconnect();
    // A member's room chat message (10006); one in another member's name than its sender's is dropped.
    void OnRoomChatMessage(const std::string& sender, const std::optional<Bytes>& payload);

    // Puts a room in place without the service (the screen previews).
    void UseRoomForPreview(std::unique_ptr<HRoomData> room) {
        room_ = std::move(room);
        ++roomEpoch_;
    }
    // Puts recent opponents in place without the web API (the screen previews and tests).
    void UseHistoryForPreview(std::vector<std::unique_ptr<HRoomMemberHistory>> list) {
        history_ = std::move(list);
        hasHistory_ = true;
    }
    // Puts friends in place without the friend service (tests).
    void UseFriendsForPreview(std::vector<std::unique_ptr<HRoomMemberFriend>> list) {
        friends_ = std::move(list);
        hasFriends_ = true;
    }
    // Back to a fresh process (tests): no room, state None, no handlers.
    void ResetForTests();

  private:
    HRealPVPRoomManager() = default;
    void _ChangeData(Done next);
    void _RefreshMembers(const std::string& sender, std::optional<Bytes> payload, Done done);
    void _DropRoom() { room_.reset(); }
    static std::string MyId();

    template <class M>
    void _RequestMembersState(std::function<void()> onComplete, std::vector<std::unique_ptr<M>>& members);
    static double Now();
    static void Enable3DContent(bool on);
    // The friend list as it stands becomes the candidates; downloaded: it came from this room's ask.
    void _TakeFriendList(bool downloaded);

    std::unique_ptr<HRoomData> room_;
    std::vector<std::unique_ptr<HRoomMemberHistory>> history_;
    std::vector<std::unique_ptr<HRoomMemberFriend>> friends_;
    bool hasHistory_ = false;
    bool hasFriends_ = false;
    // A friend-list download is under way; its list change is heard on friendListChange_.
    bool friendListPending_ = false;
    eng::ScopedConnection friendListChange_;
    double lastRequestHistoryStateTime = 0.0;
    double lastRequestFriendStateTime = 0.0;
    std::map<std::string, std::int64_t> invitedTime;
    // Bumped whenever the room is dropped or replaced, so replies for an old room do nothing.
    std::uint64_t roomEpoch_ = 0;
    std::vector<std::uint64_t> commands_;
};
