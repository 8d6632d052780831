#pragma once
// The waiting of the league final between rounds: which round comes, the countdown to its start on the
// server clock, the room request loop that starts 30 seconds before it ("/photon/joinMatch" every three
// seconds with a rising number, the first carrying the board and avatar), the answers (a room, 9001 the
// player is out of the final, 5014 the room already runs) and, once the room is known, the start bar
// and the race in room type KP3. Stepped by its screen once per frame with the server time and the
// frame's real seconds, so tests drive it on a virtual clock.
//
// Ownership: owned by the final-match screen; its hooks must outlive it (the screen's own members).
#include <cstdint>
#include <functional>
#include <string>

#include "online/social/client/GenericNetworkManager.h"

class LeagueFinalLobby {
  public:
    // Counting: the countdown runs, each second; the room loop may run. WaitingForRoom: the start passed,
    // the room is asked for until it comes. Preparing: the room is known, the bar shows at 0 (0.3 s).
    // Filling: the bar fills in 100 steps of 0.03 s. Started: the race was entered; nothing more.
    enum class Phase { Counting, WaitingForRoom, Preparing, Filling, Started };

    struct Hooks {
        // Sends a join request; the reply comes to Answer.
        std::function<void(GenericNetworkManager::NetworkRequest)> send;
        // Enters the race of the room.
        std::function<void(const std::string& roomId)> startRace;
        // Leaves for the league hub with an error banner.
        std::function<void(const std::string& banner)> backToHub;
    };

    // The round that comes at `now` (1 before the final's start, capped at its rounds; 1 when the rounds
    // have no interval, which would divide by zero).
    static int RoundAt(int64_t now, int64_t beginTime, int32_t intervalTime, int32_t maxMany);
    // "HH:mm:ss" of the hours, minutes and seconds components of the time left (a day or more shows
    // only its hours component).
    static std::string Countdown(int64_t secondsLeft);

    // The screen's data: the round, the countdown's target and the texts; `stillIn` 0 when the player
    // has just been knocked out. Without the final's row there is no target: the lobby waits.
    void Prepare(int64_t now, int stillIn);
    // The screen's showing: the countdown starts afresh towards the prepared target, with no room yet.
    void Open(Hooks hooks);
    // The screen's hiding: the countdown and the room loop stop, and a reply still on its way does
    // nothing.
    void Close();
    // One frame: `now` the server clock, `dt` real seconds.
    void Step(int64_t now, double dt);
    // The reply of a join request (any of the loop's).
    void Answer(const GenericNetworkManager::NetworkResult& nr);
    // The match's room (from the match-players event).
    void RoomArrived(const std::string& roomId);

    Phase phase() const { return phase_; }
    int round() const { return round_; }
    int64_t endTime() const { return endTime_; }
    int sendNum() const { return sendNum_; }
    const std::string& roomID() const { return roomID_; }
    const std::string& title() const { return title_; }
    const std::string& result() const { return result_; }
    const std::string& tip() const { return tip_; }
    bool barShown() const {
        return phase_ == Phase::Preparing || phase_ == Phase::Filling || phase_ == Phase::Started;
    }
    float bar() const { return bar_; }
    // The close button is usable until the room is known.
    bool canClose() const { return phase_ == Phase::Counting || phase_ == Phase::WaitingForRoom; }

  private:
    void SendJoin();

    Hooks hooks_;
    Phase phase_ = Phase::Counting;
    bool hasTarget_ = false;
    int round_ = 1;
    int64_t endTime_ = 0;
    bool getData_ = true;
    std::string roomID_;
    int sendNum_ = 1;
    double tick_ = 0;      // seconds to the next countdown step (or room check)
    double joinWait_ = 0;  // seconds to the next join request while the loop runs
    bool looping_ = false;
    int fill_ = 100;
    std::string title_, result_, tip_;
    float bar_ = 0;
};
