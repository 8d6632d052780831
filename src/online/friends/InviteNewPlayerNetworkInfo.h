#pragma once
// The invite-a-new-player state as the game server keeps it: how many new players named this player as
// their inviter, whether this player named one, and which of the five reward tiers are claimed. Also
// the inviter's id that the platform reads from the invitation link the game was started from, and the
// inviter popup queued once per start while that id can still be used.
//
// Server values are checked as they come in: the count is a whole number clamped into 0..10, the flag
// a whole number, the claimed-tier text short; an inviter id from the platform is trimmed and taken
// only when it is digits and not the player's own id.
//
// Ownership: a plain object made on first use, living as long as the application. Main thread only.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "online/social/client/GenericNetworkManager.h"

class InviteNewPlayerNetworkInfo {
  public:
    using NetworkResult = GenericNetworkManager::NetworkResult;

    static InviteNewPlayerNetworkInfo& Instance();
    static void ResetForTests();

    static constexpr const char* GET_COM_INFO = "/game/getComInfo";
    static constexpr const char* UPDATE_COM_INFO = "/game/updateComInfo";
    static constexpr const char* READ_FAILED = "读取服务器信息出错";
    // Invited players each tier needs; tier N's digit in the claimed text is N.
    static constexpr std::array<int, 5> kTierNeeds = {1, 2, 4, 7, 10};
    static constexpr int kMaxCounted = 10;
    // Longest inviter id taken from the platform or the input.
    static constexpr std::size_t kMaxUserId = 32;

    int isInvite_ = 0;
    int invitedPlayerCount_ = 0;
    std::string inviteAward_;
    bool HasShowInviterPopup = false;
    std::string InviteUserid = "0";
    // Times the platform was asked for the invitation data (start-up checks read it).
    int inviteDataRequests = 0;

    // Handler of the platform's user-id event: unsubscribes itself (the caller's one-shot subscription
    // does), then fetches the state.
    void DownloadFromService() { GetgetComInfo(); }
    void GetgetComInfo();
    // Takes the state out of the reply; refreshes the reward popup when it is loaded.
    void On_ComInfoBack(const NetworkResult& result);
    // The reply's state into the fields, in the reply's order; false (logged) when it does not read.
    // Fields read before a bad one keep their new values.
    bool TakeComInfo(const NetworkResult& result);

    bool NeedGetInviteUserid() const;
    // Asks the platform for the invitation data when the inviter may still be named; a wait for the
    // next settings download (below) ends here, so the platform is asked once.
    void GetInviteUserId();
    // GetInviteUserId after the next download of the online settings (once, however often called).
    void GetInviteUserIdAfterDownload();
    void StopWaitingForDownload();
    void GetInviteUserId(const std::string& userid);
    bool CanShowInviteUserid() const;
    int IsInviteUserid() const;
    void IsInviteUserid(int value);
    void ShowInviterPopup();
    bool CanCloseDoor() const;
    bool CanShowHot() const;

    // Whether tier 1..5 counts as claimed in a claimed-tier text (its digit anywhere in it).
    static bool TierClaimed(const std::string& award, int tier);
    // The id as it may be used: trimmed, one to kMaxUserId digits; empty otherwise.
    static std::string CheckedUserId(const std::string& text);

    // The two server calls, signed through the generic client; each reply reaches `done` once.
    static void SendGetComInfo(GenericNetworkManager::APICallback done);
    static void SendUpdateInviteAward(const std::string& inviteAward,
                                      GenericNetworkManager::APICallback done);
    static void SendUpdateInviteFriend(const std::string& inviteId, GenericNetworkManager::APICallback done);

  private:
    eng::Connection inviteData_ = 0;
    eng::Connection afterDownload_ = 0;
};
