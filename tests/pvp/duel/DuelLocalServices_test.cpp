// A trophy duel against the local services' own routes: the entry screen's fight button queues the
// matching popup, the services pair the second request with their robot, the run's final heartbeat
// ends the duel before the robot's, the wait screen follows with the duel saved as unsettled, and once
// the robot has ended the entry screen replays the result from the season's history.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "DuelScene.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "pvp/duel/PVPEntryScreen.h"
#include "pvp/duel/PVPMatchPopUp2.h"
#include "pvp/duel/PVPNetworkManager.h"
#include "pvp/duel/PVPResultScreen.h"
#include "services/DuelRobot.h"
#include "services/GameApi.h"
#include "services/Store.h"
#include "testkit/TempDir.h"

namespace {

class DuelLocalServices : public ::testing::Test {
  protected:
    // Frames of simulated time until the condition holds: at most 8,000 of them (400 s of the game's
    // clock, past every wait the duel has) and at least 20 s of real time, so that a loaded machine's
    // slow loopback reply is waited for before the game's own time-outs run out.
    bool pumpUntil(const std::function<bool()>& done, double dt = 0.05) {
        const auto floor = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 8000; ++i) {
            if (done()) return true;
            scene.engine.runFrame(dt);
            // Spread the frames over the real-time floor only as far as it is still ahead.
            const auto left = floor - std::chrono::steady_clock::now();
            const auto step = left / (8000 - i);
            std::this_thread::sleep_for(
                std::max<std::chrono::steady_clock::duration>(step, std::chrono::microseconds(250)));
        }
        return done();
    }

    testkit::TempDir dir;
    services::Store store{dir.file("state.sqlite")};
    testkit::HttpStub server;
    std::atomic<std::int64_t> clock{1767225600 + 10 * 86400};
    services::GameApi api{server, store, [this] {
                              services::GameApi::Config c;
                              c.now = [this] { return clock.load(); };
                              return c;
                          }()};
    duelscene::Scene scene{server};
};

TEST_F(DuelLocalServices, AMatchedDuelEndsOnTheWaitScreenAndIsSettledFromTheHistory) {
    PlayerInfo& p = PlayerInfo::Instance();
    PVPManager& m = PVPManager::Instance();
    UIScreenController::PushScreen("PVPEntry");
    ASSERT_TRUE(pumpUntil([&] { return !m.MyPlayerData.UserID.empty(); })) << "the ranking came";
    auto* entry = dynamic_cast<PVPEntryScreen*>(UIScreenController::GetScreenFromCache("PVPEntry"));
    ASSERT_NE(entry, nullptr);
    entry->OnButtonFight();
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), PVPMatchPopUp2::Name);
    // The first request waits, the second (about 2.2 s in) meets the robot; 3.5 s later the popup goes.
    ASSERT_TRUE(pumpUntil([] { return UIScreenController::GetCurrentPopupName().empty(); }));
    EXPECT_EQ(server.requestCount("/pvp/randUser"), 2u);
    const MatchPlayerData match = m.MatchPlayer;
    ASSERT_FALSE(match.PvpId.empty());
    EXPECT_EQ(match.Me.Id, "me");
    EXPECT_FALSE(match.Other.Nick.empty());
    EXPECT_FALSE(match.Other.IsEnd);

    // The run ends early: its last heartbeat, then the end of the duel.
    clock += 30;
    int hearts = 0;
    const eng::Connection c = m.eventHeartbeatCallback.subscribe([&](int) { ++hearts; });
    PVPNetworkManager::Instance().Heartbeat(match.PvpId, 9000, true);
    ASSERT_TRUE(pumpUntil([&] { return hearts == 1; }, 0));
    m.eventHeartbeatCallback.unsubscribe(c);
    EXPECT_GT(m.MatchPlayer.Other.Score, 0) << "the robot ran on";
    UIScreenController::PVPOverTriggered();
    scene.engine.runFrame(0);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "PVPWaitSettleScreen");
    EXPECT_EQ(p.Pvp().CopyPvpNotPayList().count(match.PvpId), 1u);

    // The robot's run ends; back on the entry screen the history shows both ended and the result plays.
    clock += services::DuelRobot::kRunSeconds;
    UIScreenController::PushScreen("PVPEntry");
    ASSERT_TRUE(pumpUntil([&] {
        return std::any_of(m.ListRecordData.begin(), m.ListRecordData.end(),
                           [&](const PVPRecordData& r) { return r.PvpId == match.PvpId && r.Other.IsEnd; });
    })) << "the history came";
    // A history that comes after the ranking waits for the player's next look at it.
    if (UIScreenController::GetTopScreenName() != "PVPResultScreen2") entry->OnButtonFightHistory();
    ASSERT_TRUE(pumpUntil([] { return UIScreenController::GetTopScreenName() == "PVPResultScreen2"; }));
    EXPECT_EQ(PVPResultScreen2::competitorName, match.Other.Nick);
    EXPECT_EQ(PVPResultScreen2::myScore, 9000);
    EXPECT_EQ(p.Pvp().CopyPvpNotPayList().count(match.PvpId), 0u) << "settled and saved";
}

}  // namespace
