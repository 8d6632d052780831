// Every claim kind of the live features and the unified phone binding's reward, stopped at every write
// from the claim to the saved grant and started again on the same folders, where the player claims
// again (and the platform answers an unfinished payment again): each ends exactly as the claim made
// without a stop ends, granted once and never lost. The paid red packet goes the whole purchase road,
// against the simulated phone and the purchase ledger on disk.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Resources.h"
#include "engine/math/Rng.h"
#include "engine/net/Reach.h"
#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/GatherExchangeManager.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/HolidayShareScreens.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/festival/ScoreChallangeManager.h"
#include "events/holiday/HolidayMissionManager.h"
#include "events/holiday/LoginBoxPopup.h"
#include "events/holiday/RedPacketManager.h"
#include "events/holiday/SurveyManager.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "testkit/Lookups.h"
#include "testkit/StopAtWrite.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "velmor_source_dir.h"

namespace {

using State = PurchaseOrder::State;

// 2026-01-01 00:00 UTC+8, as Unix seconds: inside the holiday calendar below, and the red packets' day.
constexpr long long kStart = 1767196800;
constexpr long long kHour = 3600, kDay = 86400;
// What a claim writes: the profile (mark and prize), and the purchase ledger for a paid packet.
const std::vector<std::string> kClaimFiles = {"purchaseledger", "playerdata"};
const std::string kPacketProduct = "com.tovrik.velmorglidders.keystier42";  // six keys

std::string HolidayReply() {
    return R"({"code":0,"data":{"list":{"id":"17","title":"节日","starttime":)" + std::to_string(kStart) +
           R"(,"endtime":)" + std::to_string(kStart + 7 * kDay) +
           R"(,"content":"规则","missionConfig":[{"awardCondition":2,"exchangeNum":1,)"
           R"("awardList":[{"award":"coin","type":"Currencys","num":100}]}]}}})";
}

// One free packet of 100 coins, or one paid packet of 777 coins sold as the six-keys product.
std::string PacketReply(bool free) {
    return free ? R"({"code":0,"data":{"list":{"freeOpenNum":1,"payGetNum":0,"exitsTime":600,)"
                  R"("freePack":[{"rewardId":"coin#100","weight":1}],"payPack":[]}}})"
                : R"({"code":0,"data":{"list":{"freeOpenNum":0,"payGetNum":1,"exitsTime":600,)"
                  R"("freePack":[],"payPack":[{"rewardId":"coin#777","productId":")" +
                      kPacketProduct + R"(","weight":1,"price":"6"}]}}})";
}

class ClaimRoad : public PlatformFixture {
  protected:
    // A claim kind: the state before the claim (made and saved on a new profile), the claim as the
    // player makes it (again after each start), what a start of the process rebuilds of the feature,
    // and the end state, compared with the end of the claim made without a stop.
    struct Claim {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> claim;
        std::function<void()> start;
        std::function<std::string()> outcome;
    };

    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        reach_ = net::ReachPolicy::current();
        net::ReachPolicy::set(net::Reach::LoopbackOnly);
        uiframework::registerTypes();
        sdk = &phone();
        sdk->returns("PurchaseProduct", native::Null{})
            .returns("WeixinPayProduct", native::Null{})
            .returns("isServerReachable", true);
        receiver();
        engine.world().create("billing").add<RRInappBillingCallback>();
        engine.runFrame(1.0 / 60);
        loginBox = &engine.world().create("LoginBoxPopup").add<LoginBoxPopup>();
    }
    void TearDown() override {
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        resetFeatures();
        InAppManager::ResetForTests();
        InAppData::ResetForTests();
        OnlineSettings::SetForTests({});
        net::ReachPolicy::set(reach_);
        ServerTimeManager::pinnedForTests.reset();
        eng::WallClock::clearOverride();
        eng::Culture::reset();
        eng::Resources::setContentRoot("");
        PlatformFixture::TearDown();
    }
    static void resetFeatures() {
        GatherExchangeManager::ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        RedPacketManager::instance().ResetForTests();
        HolidayMissionManager::Instance().ResetForTests();
        ScoreChallangeManager::Instance().ResetForTests();
        ScoreActivityManager::Instance().ResetForTests();
        RewardManager::ResetForTests();
        CelebrationPopup::onClose = nullptr;
        UIScreenController::detachedSlideIns.clear();
    }
    // The process ends and starts again on the same folders.
    void restart(const Claim& c) {
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        eng::Prefs::reload();
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        resetFeatures();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
        c.start();
    }
    // A new player on empty folders, the feature in its state before the claim, saved.
    void fresh(const Claim& c) {
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        std::filesystem::remove_all(save());
        std::filesystem::create_directories(save());
        eng::Prefs::discard();
        eng::Prefs::reload();
        resetFeatures();
        InAppManager::Init();
        c.start();
        c.prepare();
        PlayerInfo::Instance().Save();
        restart(c);
    }
    // The platform confirms the payment of the product (again, after a restart).
    void pay() { send("onPurchaseProductSuccess", kPacketProduct); }

    // The claim made once without a stop, then stopped after each of its writes in turn: after the
    // stop and after each later start the player claims again; the end is the same every time.
    void RoadOf(const Claim& c) {
        SCOPED_TRACE(c.name);
        fresh(c);
        int road = 0;
        {
            testkit::StopAtWrite none(1000, kClaimFiles);
            c.claim();
            road = none.writes();
        }
        restart(c);
        const std::string once = c.outcome();
        c.claim();  // claimed again: nothing more
        restart(c);
        ASSERT_EQ(c.outcome(), once) << "a second claim changes nothing";
        ASSERT_GE(road, 1);
        for (int at = 0; at < road; ++at) {
            SCOPED_TRACE("stopped after " + std::to_string(at) + " writes of " + std::to_string(road));
            fresh(c);
            {
                testkit::StopAtWrite stop(at, kClaimFiles);
                c.claim();
                stop.PutBackPrefs();
            }
            restart(c);
            c.claim();
            restart(c);
            c.claim();
            EXPECT_EQ(c.outcome(), once);
        }
    }

    static PlayerInfo& player() { return PlayerInfo::Instance(); }
    static std::string pending() { return "pending " + std::to_string(player()._pendingRewards.size()); }
    static void loadPackets(bool free) {
        GenericNetworkManager::NetworkResult r;
        r.resultCode = 0;
        r.jsonData = MyJsonData::Parse(PacketReply(free));
        r.contentCode = 0;
        RedPacketManager::instance().OnRequestRedPacket(r);
    }
    static void holidayStart() {
        HolidayMissionManager& m = HolidayMissionManager::Instance();
        ASSERT_TRUE(m.LoadTable());
        GenericNetworkManager::NetworkResult r;
        r.resultCode = 0;
        r.jsonData = MyJsonData::Parse(HolidayReply());
        r.contentCode = 0;
        m.MissionNetDate().OnReply(r, [] {});
        m.MissionSaveData().GetData();
    }
    static HolidayMission& firstMission() {
        return *HolidayMissionManager::Instance().MissionSaveData().Missions().at(0);
    }

    native::Simulator* sdk = nullptr;
    LoginBoxPopup* loginBox = nullptr;
    net::Reach reach_ = net::Reach::LoopbackOnly;
};

TEST_F(ClaimRoad, GatherAndExchange) {
    using M = GatherExchangeManager;
    const auto activity = [] {
        SpecificActivitySystem a;
        a.sortId = 15;
        a.gameId = 7;
        a.activityTitle = "Cakes";
        a.activityStartTime = *Tovrik::DateTime::TryFromParts(2024, 5, 1);
        a.activityEndTime = *Tovrik::DateTime::TryFromParts(2024, 5, 4, 12);
        SpecificActivity::listActivitySystem = {a};
        SpecificActivity::Instance().serverTime = *Tovrik::DateTime::TryFromParts(2024, 5, 5, 9);
    };
    RoadOf({"gather and exchange", [] { M::AddCollectNum(3, true); }, [] { M::ExchangeItem(0); }, activity,
            [] {
                return "position " + std::to_string(M::CurrentExchangeID()) + ", items " +
                       std::to_string(M::CollectNumAll()) + ", " + pending();
            }});
}

TEST_F(ClaimRoad, FreeRedPacket) {
    RedPacketManager& m = RedPacketManager::instance();
    RoadOf({"free red packet", [&] { ASSERT_TRUE(m.OpenRedPacket()); },
            [&] {
                // The front screen's button shows the opened packet's award again after a start.
                m.ShowRedPacketAward();
            },
            [] {
                ServerTimeManager::pinnedForTests = kStart + 10 * kHour;
                loadPackets(true);
            },
            [] {
                return "coins " + std::to_string(player().amountOfCoins()) + ", packet " +
                       std::to_string(player().Prizes().RedPacketIndex());
            }});
}

TEST_F(ClaimRoad, PaidRedPacket) {
    RedPacketManager& m = RedPacketManager::instance();
    RoadOf({"paid red packet", [&] { ASSERT_TRUE(m.OpenRedPacket()); },
            [&] {
                // The packet is bought while it is open and no purchase of it runs; the platform answers
                // (and answers an unfinished payment again after a start).
                if (player().Prizes().RedPacketHasOpen() && m.PreparePurchase()) {
                    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
                        kPacketProduct, "", 6.0f, false, nullptr, RedPacketManager::kOrderOrigin);
                    if (order.state != State::Failed) m.BeginPurchase(order.id);
                }
                pay();
            },
            [&] {
                ServerTimeManager::pinnedForTests = kStart + 10 * kHour;
                loadPackets(false);
                m.Init();
            },
            [] {
                int delivered = 0;
                for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders())
                    delivered += o.state == State::Delivered ? 1 : 0;
                return "coins " + std::to_string(player().amountOfCoins()) + ", keys " +
                       std::to_string(player().amountOfKeys()) + ", packet " +
                       std::to_string(player().Prizes().RedPacketIndex()) + ", delivered orders " +
                       std::to_string(delivered) + ", lock " +
                       (player().Prizes().RedPacketPurchaseLock().empty() ? "none" : "held");
            }});
}

TEST_F(ClaimRoad, LoginBox) {
    RoadOf(
        {"login box", [] {},
         [this] {
             loginBox->_purchaseInProgress = false;
             loginBox->OnClick();
         },
         [] {
             OnlineSettings::SetForTests({{"share_systime", ProfileClock::TodayText()}});
         },
         [] { return std::string(player().HasGetLoginBoxToday() ? "collected, " : "open, ") + pending(); }});
}

TEST_F(ClaimRoad, HolidayMission) {
    RoadOf({"holiday mission",
            [] {
                firstMission().DebugCompleteMission();
                HolidayMissionManager::Instance().MissionSaveData().SaveData();
            },
            [] { HolidayMissionManager::Instance().ClaimMission(firstMission()); },
            [] {
                eng::Culture::setTimeZoneOffsetMinutes(480);
                eng::WallClock::setNowUtcMs((kStart + 10 * kHour) * 1000);
                ServerTimeManager::pinnedForTests = kStart + 10 * kHour;
                holidayStart();
            },
            [] {
                // The mission's rewards are paid at once: the coins held say whether it paid.
                return "state " + std::to_string(static_cast<int>(firstMission().MissionState())) +
                       ", coins " + std::to_string(player().amountOfCoins()) + ", " + pending();
            }});
}

TEST_F(ClaimRoad, ScoreChallengeGrade) {
    // The server took the claim of the grade that pays five super boxes; the answer comes again after
    // each start (the server's record is what a later activity list would bring).
    ScoreChallangeManager& m = ScoreChallangeManager::Instance();
    RoadOf({"score challenge grade",
            [&] {
                m.receiveAwardDict = {
                    {5000, true}, {20000, true}, {70000, true}, {100000, true}, {300000, false}};
                player().SetDirty();
            },
            [&] { m.ClaimAccepted(300000); }, [] {},
            [&] {
                const auto it = m.receiveAwardDict.find(300000);
                return std::string(it == m.receiveAwardDict.end() ? "unreached, "
                                   : it->second                   ? "claimed, "
                                                                  : "claimable, ") +
                       pending();
            }});
}

TEST_F(ClaimRoad, ScoreGoal) {
    // A run-score goal of 500 points paying three keys and a super box, reached by the counter; the
    // activity list (with the goal ladder) is read again at each start.
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    RoadOf(
        {"score goal",
         [&] {
             m.CurrentScore = 700;
             eng::Prefs::save();
         },
         [&] { m.Collect(0); },
         [&] {
             SpecificActivitySystem goals;
             goals.sortId = 3;
             goals.gameId = 31;
             SpecificActivity::listActivitySystem = {goals};
             const auto ladder = MyJsonData::Json::parse(
                 R"([{"integral":500,"awardtype":1,"awardnum":3},{"integral":500,"awardtype":7,"awardnum":1},)"
                 R"({"integral":2000,"awardtype":3,"awardnum":100}])");
             m.LoadEntry(goals, &ladder);
         },
         [&] {
             m.RefreshItemState();
             return "goal " + std::to_string(m.ListScoreItem().at(0).state) + ", points " +
                    std::to_string(static_cast<int>(m.CurrentScore)) + ", " + pending();
         }});
}

TEST_F(ClaimRoad, SurveyReward) {
    // A finished survey pays its two keys once; the platform reports the result again after a start.
    RoadOf({"survey reward", [] {}, [] { SurveyManager::OnSurveyResultSuccess("0"); },
            [] {
                SurveyManager::ResetForTests();
                SurveyManager::surveyId = 12;
            },
            [] { return "keys " + std::to_string(player().amountOfKeys()); }});
}

TEST_F(ClaimRoad, HolidayShareReward) {
    // A share was sent in the running campaign; the card's close grants its five keys (again after each
    // start, as the player closes the card again).
    HolidayShareManager& m = HolidayShareManager::Instance();
    RoadOf({"holiday share reward", [&] { m.hadShared(true); },
            [] { holidayshare::Grant(holidayshare::Variant::SecondPopup); },
            [&] {
                OnlineSettings::SetForTests({{"holiday_share_id", "12"},
                                             {"holiday_share_end_time", "99991231"},
                                             {"holiday_rawad_type_and_amount", "1#5"}});
                m.ResetForTests();
                m.InitDragonBoatData();
            },
            [&] {
                return "keys " + std::to_string(player().amountOfKeys()) + ", granted " +
                       (m.gotShareRaward() ? "yes" : "no");
            }});
    m.ResetForTests();
}

TEST_F(ClaimRoad, UnifiedPhoneBinding) {
    DataMigrateManager& m = DataMigrateManager::Instance();
    RoadOf({"unified phone binding",
            [&] {
                // a player with no number bound, also in the preferences' file
                m.BindPhoneNumberUnify("");
                eng::Prefs::save();
            },
            // the account centre reports the number bound (again after each start); its event's
            // listener was made with the manager, before the fixture cleared the platform's events
            [&] { m.BindPhoneUnifyHandler("13800000004"); }, [] {},
            [] {
                return "keys " + std::to_string(player().amountOfKeys()) + ", rewarded " +
                       (player().Get<PlayerInfo::Key::BindPhoneUnifyRewarded>() ? "yes" : "no");
            }});
}

TEST_F(ClaimRoad, RepeatableMissionSet) {
    // Set 29 (the first repeatable one) with its two first missions done; the third completes the set,
    // whose super mystery box waits for the celebration.
    const Claim set{"repeatable mission set",
                    [] {
                        MissionsManager::Instance();
                        player().Missions().InitCurrentMissionSet(29, 3, true);
                        player().Missions().SetCurrentMissionProgress(0, 4);
                        player().Missions().SetCurrentMissionProgress(1, 3);
                    },
                    [] { MissionsManager::Instance().PlayerDidThis(MissionTarget::CoinsWithMagnet, 1200); },
                    [] {},
                    [] { return "set " + std::to_string(player().currentMissionSet()) + ", " + pending(); }};
    RoadOf(set);
    // A box saved without the next set would leave the finished set installed, to be completed again.
    EXPECT_EQ(set.outcome(), "set 30, pending 1");
}

}  // namespace
