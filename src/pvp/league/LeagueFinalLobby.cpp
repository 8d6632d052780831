/*
 * Takes the wait for a round of the final through its phases. Prepare works out the round, its
 * start and the texts, and Open resets the run and takes the hooks; both must come before the
 * first Step, as neither does the other's part. Step then runs two separate timers, one for the
 * phases and one for the join requests. Answer handles the replies, while the room id comes
 * through RoomArrived and waits in roomID_ until Step reads it.
 */
#include "pvp/league/LeagueFinalLobby.h"

#include <algorithm>
#include <exception>

#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "ui/framework/Strings.h"

namespace {

std::string S(const char* id) {
    return Strings::Get(std::string_view(id));
}

std::string Two(int64_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

int LeagueFinalLobby::RoundAt(int64_t now, int64_t beginTime, int32_t intervalTime, int32_t maxMany) {
    if (now <= beginTime || intervalTime <= 0) return 1;
    // Past the start, the round to come is the next one: with a start of 1000 and an interval of
    // 300, 1001 gives 301 / 300 + 1 = 2 and 1300 gives 600 / 300 + 1 = 3.
    const int64_t b = (now + intervalTime - beginTime) / intervalTime + 1;
    return static_cast<int>(std::min<int64_t>(b, maxMany));
}

std::string LeagueFinalLobby::Countdown(int64_t secondsLeft) {
    const int64_t s = std::max<int64_t>(0, secondsLeft);
    return Two(s / 3600 % 24) + ":" + Two(s / 60 % 60) + ":" + Two(s % 60);
}

void LeagueFinalLobby::Prepare(int64_t now, int stillIn) {
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    if (m.matchKey == 20) m.matchKey = 31;
    const LeagueMatchConfig* final = m.GetMacthConfig(2);
    hasTarget_ = final != nullptr;
    round_ = final ? RoundAt(now, final->beginTime, final->intervalTime, final->maxMany) : 1;
    endTime_ = final ? final->beginTime + static_cast<int64_t>(round_ - 1) * final->intervalTime : now;
    title_ = Strings::Get(std::string_view("REAL_PVP_LEAGUE_FINAL"), {std::to_string(round_)});
    if (stillIn != 0) {
        tip_ = S("REAL_PVP_LEAGUE_TIP_WAIT");
    } else {
        tip_ = S("REAL_PVP_LEAGUE_TIP_LOSE");
        result_ = S("TIP_LOSE");
    }
}

void LeagueFinalLobby::Open(Hooks hooks) {
    hooks_ = std::move(hooks);
    phase_ = Phase::Counting;
    roomID_.clear();
    getData_ = false;
    looping_ = false;
    sendNum_ = 1;
    // At zero the first Step acts at once, so with a target the countdown replaces the result text
    // without a second's delay.
    tick_ = 0;
    joinWait_ = 0;
    fill_ = 100;
    bar_ = 0;
}

void LeagueFinalLobby::Close() {
    hooks_ = {};
    looping_ = false;
    phase_ = Phase::Started;
}

void LeagueFinalLobby::SendJoin() {
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    const int grade = PlayerInfo::Instance().Missions().missionCompletedSum();
    const int integral = RealPVPManager::Instance().DataControl().UserIntegral();
    // The last argument is true just for number 1, so it has to be worked out before the increment
    // below.
    GenericNetworkManager::NetworkRequest r = m.GetRealPvpRandUser(sendNum_, grade, integral, sendNum_ == 1);
    ++sendNum_;
    if (hooks_.send) hooks_.send(std::move(r));
}

void LeagueFinalLobby::Step(int64_t now, double dt) {
    if (looping_ && roomID_.empty()) {
        joinWait_ -= dt;
        if (joinWait_ <= 0) {
            SendJoin();
            // Adding keeps the overshoot: a wait that ended at -0.1 is followed by one of 2.9
            // seconds.
            joinWait_ += 3.0;
        }
    }
    tick_ -= dt;
    if (tick_ > 0) return;
    switch (phase_) {
        case Phase::Counting:
            // Without the final's row there is nothing to count down to: the screen waits to be closed.
            if (!hasTarget_) {
                tick_ = 1.0;
                return;
            }
            if (now <= endTime_) {
                // getData_ lets the loop start once per opening, so an answer that stops it is not
                // undone by the next countdown second.
                if (endTime_ - now <= 30 && !getData_) {
                    getData_ = true;
                    looping_ = true;
                    joinWait_ = 0;
                    SendJoin();
                    joinWait_ = 3.0;
                }
                result_ = Countdown(endTime_ - now);
                tick_ += 1.0;
                return;
            }
            result_ = "00:00";
            tip_ = S("REAL_PVP_LEAGUE_TIP_SEARCH_PLAYER");
            phase_ = Phase::WaitingForRoom;
            [[fallthrough]];
        case Phase::WaitingForRoom:
            // The room may have come during the countdown; then the phase moves on in this same
            // step, otherwise the check repeats every half second.
            if (roomID_.empty()) {
                tick_ = 0.5;
                return;
            }
            looping_ = false;
            phase_ = Phase::Preparing;
            bar_ = 0;
            tick_ = 0.3;
            return;
        case Phase::Preparing:
            phase_ = Phase::Filling;
            [[fallthrough]];
        case Phase::Filling:
            // A call makes one step at most, so frames longer than 0.03 seconds stretch the
            // filling: at 0.05 seconds a frame, 100 steps take about 5 seconds instead of 3.
            --fill_;
            bar_ = 1.0f - static_cast<float>(fill_) / 100.0f;
            tick_ += 0.03;
            if (fill_ > 0) return;
            phase_ = Phase::Started;
            if (hooks_.startRace) hooks_.startRace(roomID_);
            return;
        case Phase::Started:
            return;
    }
}

void LeagueFinalLobby::Answer(const GenericNetworkManager::NetworkResult& nr) {
    try {
        // A failed request changes nothing here: the loop, while it runs, asks again with the next
        // number.
        if (nr.resultCode != 0 || phase_ == Phase::Started) return;
        switch (nr.contentCode) {
            case 0:
                RealPVPNetworkManager::Instance().RealPvpRandUser(nr, NetDirectorTypes::tLeagueType::League);
                return;
            case 9001:
                LeagueMatchMgr::Instance().states = 2;
                looping_ = false;
                if (hooks_.backToHub) hooks_.backToHub(S("REAL_PVP_LEAGUE_FINAL_ELIMINATE_DESC"));
                return;
            case 5014:
                looping_ = false;
                if (hooks_.backToHub) hooks_.backToHub(S("REAL_PVP_LEAGUE_FINAL_ROOM_RUNNING"));
                return;
            default:
                return;
        }
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
    }
}

void LeagueFinalLobby::RoomArrived(const std::string& roomId) {
    // An empty id cannot wipe out a room already known.
    if (!roomId.empty()) roomID_ = roomId;
}
