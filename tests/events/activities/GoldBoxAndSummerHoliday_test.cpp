// The gold box: the capped count, the count and server-time replies (each request hears its own,
// an overtaken count reply is dropped), the countdown stored in server time, the popup's four states
// and opening with keys, against a loopback stand-in on "/collect/" and "/game/systime". The summer
// holiday ranking's figures and reward claim.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectRankingScreens.h"
#include "events/activities/SpecificActivity.h"
#include "events/activities/SummerHolidayActivity.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "online/social/SocialManager.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

using testkit::HttpStub;
using Json = nlohmann::ordered_json;

namespace {

class GoldBoxTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        CollectGoldBoxManager::ResetForTests();
        RewardManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        SpecificActivity::ResetForTests();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        SocialManager::instance();
        SpecificActivity::Instance().IsActivityFinished = false;
        SpecificActivitySystem e;
        e.sortId = 5;
        e.activityId = 4;
        SpecificActivity::listActivitySystem = {e};
    }
    void TearDown() override {
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        SpecificActivity::ResetForTests();
        CollectGoldBoxManager::ResetForTests();
        RewardManager::ResetForTests();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    bool pumpUntil(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    CollectGoldBoxActivityPopup* popup() {
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/CollectGoldBoxActivityPopup");
        if (!tpl) return nullptr;
        auto* p = engine.world().clone(*tpl).get<CollectGoldBoxActivityPopup>();
        if (p) p->Init();
        return p;
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

}  // namespace

TEST_F(GoldBoxTest, TheCountIsCappedAndHoldsItsCapWhileUnknown) {
    CollectGoldBoxManager& m = CollectGoldBoxManager::Instance();
    // A server count of 7 is kept as 4; a garbage count or a refusal leaves it unknown.
    struct Case {
        const char* body;
        int stored;
        bool raised;  // a reply without a count raises nothing
    };
    const Case cases[] = {{R"({"code":0,"data":{"collectNum":7}})", 4, true},
                          {R"({"code":0,"data":{"collectNum":-3}})", 0, true},
                          {R"({"code":0,"data":{"collectNum":"many"}})", -1, false},
                          {R"({"code":5})", -1, true},
                          {"<html>", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        stub.route("/collect/readUserCollectNum", HttpStub::Reply{200, c.body});
        int heard = 0;
        auto sub = m.OnRequestNumFinished.subscribeScoped([&](bool) { ++heard; });
        const std::size_t before = stub.requestCount("/collect/readUserCollectNum");
        m.RequestGoldBoxNumFromServer();
        EXPECT_EQ(m.GoldBoxNumFromServer, -1);
        ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/collect/readUserCollectNum") > before; }));
        if (c.raised) {
            ASSERT_TRUE(pumpUntil([&] { return heard == 1; }));
        }
        for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
        EXPECT_EQ(heard, c.raised ? 1 : 0);
        EXPECT_EQ(m.GoldBoxNumFromServer, c.stored);
    }
    // With 3 on the server one pickup makes 4 held; further pickups are not counted.
    m.GoldBoxNumFromServer = 3;
    m.collectNum = 0;
    m.AddCollectNum(1);
    m.AddCollectNum(1);
    EXPECT_EQ(m.GetCollectNum(), 1);
    // Unknown counts as none: at most four in the run.
    m.GoldBoxNumFromServer = -1;
    m.collectNum = 0;
    for (int i = 0; i < 6; ++i) m.AddCollectNum(1);
    EXPECT_EQ(m.GetCollectNum(), 4);
}

TEST_F(GoldBoxTest, AnOvertakenCountReplyIsDroppedAndEachTimeRequestHearsItsTag) {
    CollectGoldBoxManager& m = CollectGoldBoxManager::Instance();
    const Json two = Json::parse(R"({"code":0,"data":{"collectNum":2}})");
    const Json three = Json::parse(R"({"code":0,"data":{"collectNum":3}})");
    m.RequestGoldBoxNumFromServer();
    const int first = m.LatestNumRequest();
    m.RequestGoldBoxNumFromServer();
    m.HandleNumReply(m.LatestNumRequest(), true, &three);
    m.HandleNumReply(first, true, &two);  // the slow first reply
    EXPECT_EQ(m.GoldBoxNumFromServer, 3);

    std::vector<std::string> tags;
    auto sub = m.OnRequestTimeFinished.subscribeScoped([&](bool ok, const std::string& from) {
        if (ok) tags.push_back(from);
    });
    const Json now = Json::parse(R"({"code":0,"data":{"systime":1767225600}})");
    m.HandleTimeReply("", true, &now);
    EXPECT_EQ(PlayerInfo::Instance().Collect().CountdownOfOpenGoldBox(), 0);
    m.HandleTimeReply("countdown", true, &now);
    EXPECT_EQ(tags, (std::vector<std::string>{"", "countdown"}));
    // The deadline is server time, kept in the profile: it survives a restart.
    EXPECT_EQ(PlayerInfo::Instance().Collect().CountdownOfOpenGoldBox(), 1767225600 + 1800);
    const Json bad = Json::parse(R"({"code":0,"data":{"systime":-4}})");
    m.HandleTimeReply("normal", true, &bad);
    EXPECT_EQ(m.ServerTime, 1767225600);
}

TEST_F(GoldBoxTest, ThePopupsFourStatesAndOpeningWithKeys) {
    CollectGoldBoxActivityPopup* p = popup();
    ASSERT_NE(p, nullptr);
    CollectGoldBoxManager& m = CollectGoldBoxManager::Instance();
    PlayerInfoCollect& collect = PlayerInfo::Instance().Collect();
    using S = CollectGoldBoxActivityPopup::BoxButtonState;
    struct Case {
        const char* name;
        int boxes;
        int deadline;  // the stored countdown's end, in server time (0: none)
        float left;
        S state;
    };
    const Case cases[] = {{"no box", 0, 0, -1, S::NotHaveBox},
                          {"count unknown", -1, 0, -1, S::NotHaveBox},
                          {"start", 2, 0, -1, S::Start},
                          {"counting down", 2, 5000, 900, S::Countdown},
                          {"run out", 2, 5000, 0, S::Free}};
    // Each show stands a fresh 3D box over its place; the last show's box goes.
    p->Show();
    engine.runFrame(1.0 / 60);
    eng::Ref<eng::Node> first = p->goldBoxModel;
    p->Show();
    engine.runFrame(1.0 / 60);
    ASSERT_NE(p->goldBoxModel, nullptr);
    EXPECT_FALSE(first) << "the earlier box is destroyed";
    EXPECT_FLOAT_EQ(p->goldBoxModel->xform().localScale().x, p->goldBoxScale);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.GoldBoxNumFromServer = c.boxes;
        collect.CountdownOfOpenGoldBox(c.deadline);
        m.ExpireTime = c.left;
        p->RefreshUI();
        EXPECT_EQ(p->btnState, c.state);
        EXPECT_EQ(p->startBtn->isActiveSelf(), c.state == S::Start);
        EXPECT_EQ(p->countdownBtn->isActiveSelf(), c.state == S::Countdown);
        EXPECT_EQ(p->freeBtn->isActiveSelf(), c.state == S::Free);
        EXPECT_EQ(p->notHaveBoxBtn->isActiveSelf(), c.state == S::NotHaveBox);
        EXPECT_EQ(p->goldBoxModel->isActiveSelf(), c.state != S::NotHaveBox);
    }
    char text[16];
    CollectGoldBoxActivityPopup::FormatCountdown(3725.9f, text);
    EXPECT_STREQ(text, "01:02:05");

    // One key short: nothing is sent, the keys stay.
    stub.route("/collect/submit", HttpStub::Reply{200, R"({"code":0})"});
    PlayerInfo::Instance().amountOfKeys(1);
    p->OnOpenBoxNeedKey();
    EXPECT_FALSE(p->bClickOpen);
    EXPECT_EQ(stub.requestCount("/collect/submit"), 0u);
    // Exactly two keys: the box opens, the keys drop to 0, the box's reward waits once.
    m.GoldBoxNumFromServer = 2;
    PlayerInfo::Instance().amountOfKeys(2);
    collect.CountdownOfOpenGoldBox(5000);
    p->OnOpenBoxNeedKey();
    p->OnOpenBoxNeedKey();  // a second tap while the request runs does nothing
    ASSERT_TRUE(pumpUntil([&] { return !p->bClickOpen; }));
    EXPECT_EQ(stub.requestCount("/collect/submit"), 1u);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 0);
    EXPECT_EQ(m.GoldBoxNumFromServer, 1);
    EXPECT_EQ(collect.CountdownOfOpenGoldBox(), 0);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    // A repeated reply for that request pays nothing more.
    ActivityDataManager::instance().SubmitScoreFinished(true, "needKey");
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 0);
}

TEST(SummerHoliday, FiguresRankingAndTheRewardClaimedOnce) {
    testkit::ScopedDataPath data;
    eng::Prefs::discard();
    SummerHolidayActivityManager::ResetForTests();
    SummerHolidayActivityManager& m = SummerHolidayActivityManager::Instance();
    EXPECT_EQ(m.GetMissonCount(), 1);
    EXPECT_EQ(m.GetRawardCoinsInNeed(), 40);
    EXPECT_EQ(m.GetRawardCoins(), 8);
    m.LoadData(Json::parse(R"({"list":{"currank":2,"curnum":3,"ranklist":[
        {"nick":"A","num":9,"rank":1},{"nick":"someone","num":3,"rank":2}]}})"));
    EXPECT_EQ(m.GetRawardFinishCoins(), 48);
    ASSERT_EQ(m.summerHolidayList().size(), 2u);
    EXPECT_EQ(m.summerHolidayList()[1].nickname, SummerHolidayActivityManager::DisplayName());
    m.proportion(1.5f);
    EXPECT_EQ(m.GetRawardCoins(), 32);
    m.proportion(0.5f);
    EXPECT_EQ(m.GetRawardCoins(), 80);
    // A reply without "list" resets the own entry and keeps the ranking.
    m.LoadData(Json::object());
    EXPECT_EQ(m.myList().num, 0);
    EXPECT_EQ(m.summerHolidayList().size(), 2u);
    m.LoadRewardData(Json::parse(R"({"type":1,"awardtype":1,"awardnum":5})"));
    EXPECT_TRUE(m.HasReward());
    m.HasReward(false);
    m.LoadRewardData(Json::parse(R"({"type":1,"awardtype":1,"awardnum":5})"));
    EXPECT_FALSE(m.HasReward());
    SummerHolidayActivityManager::ResetForTests();
}
