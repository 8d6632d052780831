// The daily login box: one super box per server day, the backup upload that bound or restorable
// players wait for (against a loopback stand-in of "/backup/saveData"), the countdown and the stars.
#include "events/holiday/LoginBoxPopup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/ShortTransferLimit.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"

namespace {

using testkit::HttpStub;

// Fixture for the login box tests: a temporary data path, an engine, a loopback server and one
// popup per test. Player data, preferences, settings and waiting rewards live outside the fixture,
// so SetUp and TearDown reset them by hand.
class LoginBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        uiframework::registerTypes();
        // The server day is set to the device's own today, so the box counts as today's and the
        // tests don't depend on the date they run on.
        OnlineSettings::SetForTests({{"share_systime", ProfileClock::TodayText()}});
        popup = &engine.world().create("LoginBoxPopup").add<LoginBoxPopup>();
    }
    void TearDown() override {
        // A held reply is let go first, so no request stays waiting on the stub while the rest is
        // taken down.
        stub.release();
        // The override outlives the fixture, while the stub behind its address does not.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        OnlineSettings::SetForTests({});
        RewardManager::ResetForTests();
        PlayerInfo::Reset();
    }
    // Runs frames until the condition holds. Engine time and real time differ: 4000 frames are
    // about 67 s for the engine, but the sleeps add up to only 1.2 s at least. The sleep gives the
    // loopback transfer real time to move on between frames.
    bool pump(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // The condition is tested before each frame, so the last frame's effect needs this extra
        // look.
        return done();
    }
    static PlayerInfo& p() { return PlayerInfo::Instance(); }
    // Declared first and so destroyed last: the engine and stub go while the data path still
    // stands.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    // Not owned here; the component belongs to its node in the engine's world.
    LoginBoxPopup* popup = nullptr;
};

TEST_F(LoginBoxTest, EachAccountKindAndUploadCodePaysAtMostOneBoxADay) {
    Globals::BaseUrlOverride = stub.url();
    p().corvalaUserId("u9");
    GenericNetworkManager::Init();
    (void)SocialManager::instance();
    // `restore` decides whether the payout waits for an upload, `reply` is what the server then
    // answers. Codes 0 and 3304 pay; another code, an unreadable body or no answer at all leaves
    // the day's box uncollected.
    const struct {
        const char* name;
        bool restore;
        HttpStub::Reply reply;
        bool paid;
    } cases[] = {
        {"no bound account: paid at once", false, {200, R"({"code":0})"}, true},
        {"restorable, stored", true, {200, R"({"code":0})"}, true},
        {"restorable, stored already", true, {200, R"({"code":3304})"}, true},
        {"restorable, refused", true, {200, R"({"code":3306})"}, false},
        {"restorable, garbage", true, {200, "nope"}, false},
        {"restorable, silence", true, {200, R"({"code":0})", "text/plain", {}, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One popup serves all the cases, so the player is made anew each time; otherwise the
        // first paid case would leave the day collected for the rest. The reset comes before the
        // user id and restore flag are set.
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        p().corvalaUserId("u9");
        p().HasUnlockedRestore(c.restore);
        stub.rearm();
        stub.route("/backup/saveData", c.reply);
        // Compared with later counts, since requests from earlier cases may already be included.
        const std::size_t before = stub.requestCount("/backup/saveData");
        popup->_purchaseInProgress = false;
        // The upload waits for a silent server until the transfer's own limit ends it.
        std::optional<testkit::ShortTransferLimit> limit;
        if (c.reply.hold) limit.emplace();
        popup->OnClick();
        popup->OnClick();  // a second click while the upload waits starts nothing
        // Without a restorable backup no frame is run before the checks below, so the payout must
        // happen within OnClick itself.
        if (c.restore) {
            ASSERT_TRUE(pump([&] { return stub.requestCount("/backup/saveData") > before; }));
            ASSERT_TRUE(pump([&] { return !popup->_purchaseInProgress; }));
        }
        EXPECT_EQ(p().HasGetLoginBoxToday(), c.paid);
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), c.paid ? 1 : 0);
        // After a paid case this click must add nothing. After a failed one it may try again, so
        // the reward count is checked only for paid cases.
        popup->OnClick();
        pump([&] { return !popup->_purchaseInProgress; }, 600);
        if (c.paid) {
            EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1) << "the day's box is paid once";
        }
        // The payout's own upload (not awaited) answers before the next case.
        pump([] { return false; }, 300);
    }
}

TEST_F(LoginBoxTest, ALateAnswerOfAnEarlierUploadDoesNotDecideTheWaitingBox) {
    Globals::BaseUrlOverride = stub.url();
    p().corvalaUserId("u9");
    GenericNetworkManager::Init();
    SocialManager& hub = SocialManager::instance();
    p().HasUnlockedRestore(true);
    stub.route("/backup/saveData", HttpStub::Reply{200, R"({"code":0})", "text/plain", {}, true});
    popup->OnClick();
    // The box's own upload must have reached the server first, so that the request number one
    // lower stands for an earlier upload.
    ASSERT_TRUE(pump([&] { return stub.requestCount("/backup/saveData") > 0; }));
    // An upload started before this one (another feature's) answers late: it is not the box's.
    SocialManager::eventSaveDataAnswer().invoke(hub.backupRequests - 1, 0);
    // The plain callback carries a success code but no request number, so it must not settle the
    // box either.
    SocialManager::eventSaveDataCallback().invoke(0);
    EXPECT_TRUE(popup->_purchaseInProgress);
    EXPECT_FALSE(p().HasGetLoginBoxToday());
    // Only now does the held answer, code 0, go out and pay the box.
    stub.release();
    ASSERT_TRUE(pump([&] { return !popup->_purchaseInProgress; }));
    EXPECT_TRUE(p().HasGetLoginBoxToday());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    pump([] { return false; }, 300);
}

TEST_F(LoginBoxTest, TheCountdownRunsToTheDevicesNextMidnight) {
    const Tovrik::DateTime evening = Tovrik::DateTime::FromParts(2026, 3, 4, 18, 30, 5);
    bool stop = true;
    // From 18:30:05 to midnight is 5:29:55, with no leading zero on the hour. `stop` starts as
    // true, so the check below proves that the call cleared it.
    EXPECT_EQ(LoginBoxPopupBase::CountdownText(ProfileClock::GeneralDateTime(evening.Date()), evening, &stop),
              "5:29:55");
    EXPECT_FALSE(stop);
    EXPECT_EQ(
        LoginBoxPopupBase::CountdownText(
            ProfileClock::GeneralDateTime(evening.Date() - Tovrik::TimeSpan::FromHours(24)), evening, &stop),
        "00:00:00");
    EXPECT_TRUE(stop) << "the device date moved past the server date: the ticker stops";
    EXPECT_EQ(LoginBoxPopupBase::CountdownText("", evening, &stop), "00:00:00");
    EXPECT_TRUE(stop);
}

TEST_F(LoginBoxTest, StarsLightOneAfterAnotherThenNone) {
    eng::Node& root = popup->node();
    popup->stars1 = &engine.world().create("S1", &root);
    popup->stars2 = &engine.world().create("S2", &root);
    popup->stars3 = &engine.world().create("S3", &root);
    std::string seen;
    // Five calls show the whole cycle of four and its restart: stars 1, 2, 3, none, then 1 again.
    for (int i = 0; i < 5; ++i) {
        popup->ActivateStars();
        seen += popup->stars1->isActiveSelf()   ? '1'
                : popup->stars2->isActiveSelf() ? '2'
                : popup->stars3->isActiveSelf() ? '3'
                                                : '-';
    }
    EXPECT_EQ(seen, "123-1");
}

TEST_F(LoginBoxTest, TheChannelPopupsFollowTheGameCentreLaunch) {
    eng::World& w = engine.world();
    auto& oppo = w.create("LoginOppoPopup").add<LoginOPPOPopup>();
    // The nodes are built before Init, which finds the button's label by its place in the tree.
    eng::Node& button = w.create("RetrieveButton", &oppo.node());
    auto& label = w.create("Label", &button).add<ui::Label>();
    w.create("Time", &oppo.node()).add<ui::Label>();
    oppo.Init();
    ASSERT_EQ(oppo.ok, &label);
    CorvalaSDKController::isFromOPPOCenter = false;
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_VV);
    oppo.Show();
    oppo.OnClick();
    EXPECT_FALSE(p().HasGetLoginBoxToday()) << "off its own channel the button does nothing";
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_OP);
    EXPECT_EQ(label.text, Strings::Get("OPPO_GO_TO_CAMECENTER"));
    oppo.OnClick();
    EXPECT_FALSE(p().HasGetLoginBoxToday()) << "not launched from the game centre: it is opened instead";
    // The launch reported while the popup shows switches it to the collectable look at once.
    CorvalaSDKController::isFromOPPOCenter = true;
    // The event carries no argument, so the launch flag is set before it is raised.
    CorvalaSDKController::OPPOLoginSuccessedEvent.invoke();
    EXPECT_EQ(label.text, Strings::Get("LOGIN_IN_BOX_POPUP_GET_GIFT"));
    oppo.OnClick();
    EXPECT_TRUE(p().HasGetLoginBoxToday());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    oppo.Hide();
    // VIVO: collected today but not launched from its game centre shows the way there, no countdown.
    auto& vivo = w.create("LoginVivoPopup").add<LoginVIVOPopup>();
    eng::Node& vbutton = w.create("RetrieveButton", &vivo.node());
    auto& vlabel = w.create("Label", &vbutton).add<ui::Label>();
    auto& vtime = w.create("Time", &vivo.node()).add<ui::Label>();
    vivo.Init();
    // The OPPO popup has already collected today's box, and both popups share the player's state,
    // so this one starts out as collected.
    CorvalaSDKController::isFromVIVOCenter = false;
    vivo.InitTitles();
    EXPECT_EQ(vlabel.text, Strings::Get("OPPO_GO_TO_CAMECENTER"));
    EXPECT_FALSE(vtime.node().isActiveSelf());
    // Launch flag and channel are static and TearDown leaves them alone, so they are put back here
    // for later tests.
    CorvalaSDKController::isFromOPPOCenter = false;
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
}

}  // namespace
