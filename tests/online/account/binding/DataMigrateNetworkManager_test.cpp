// The phone-binding requests over loopback: their forms, what each reply code becomes, the server's
// two-start reset of the device checked on disk, the unified binding's one reward, and the restore by
// phone that clears nothing for a document it cannot take.
#include "online/account/binding/DataMigrateNetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/ProfileServices.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/LoginPopups.h"
#include "online/account/backup/ProfileFolders.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/friends/FellowCaches.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using testkit::HttpStub;
using Key = ProfileKey;
using SlideInType = UIScreenController::SlideInType;

// The fixture gives each test a fresh profile in a temporary folder and points the client at a
// stub server on loopback. Nothing runs by itself: a test sets a route's reply, calls the client
// or fires an SDK event, then steps the engine until the stub has counted the request. The
// managers are singletons that outlive a test, so SetUp puts back the fields a test may change.
// What the two callbacks deliver goes into one shared list, heard, where only the order tells the
// listeners apart.
class BindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseProfileFolders(folder_);
        Globals::BaseUrlOverride = stub.url();
        UIScreenController::ResetForTests();
        DataRestoreManager::Instance().HasSavedRestoreData = false;
        DataMigrateManager& m = migrate();
        m.tempPhoneNumber.clear();
        m.m_needShowAlertBindPhone = false;
        m.NeedToNotifyPlayerClearData = false;
        // Both listeners append to heard, so a test has to wait for the first answer before it
        // causes the second. The connections are scoped because the lambdas hold this, while the
        // manager lives on after the fixture.
        codes_ = m.eventGetMessageCodeCallback().subscribeScoped([this](int v) { heard.push_back(v); });
        binds_ = m.eventBindPhoneCallback().subscribeScoped([this](int v) { heard.push_back(v); });
    }
    void TearDown() override {
        // The stub goes away with the fixture, so the static address must stop naming it before
        // another test starts.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        UIScreenController::ResetForTests();
        PlayerInfo::Reset();
        ProfileServices::ResetForTests();
        OnlineSettings::SetForTests({});
        UISlideInMonthCard::listAwards.reset();
        UIScreenController::ResetForTests();
    }
    static DataMigrateManager& migrate() { return DataMigrateManager::Instance(); }
    static DataMigrateNetworkManager& client() { return DataMigrateNetworkManager::Instance(); }
    // Frames until the server has seen `count` requests on `path` and their replies are back.
    void waitFor(const std::string& path, std::size_t count = 1) {
        // The count is the total since the stub started, so a test's later waits on the same path
        // pass 2, 3 and so on. The 20 second limit turns a request that never comes into a failure
        // that names its path.
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             stub.requestCount(path) < count && std::chrono::steady_clock::now() < until;)
            frame();
        ASSERT_GE(stub.requestCount(path), count) << path;
        // The stub counts a request when it arrives, which is before the client has handled the
        // reply. The 300 extra frames give that reply at least 150 ms of real time and five
        // seconds of engine time, and let follow-up requests go out too.
        for (int i = 0; i < 300; ++i) frame();
    }
    bool pumpUntil(const std::function<bool()>& done) {
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !done() && std::chrono::steady_clock::now() < until;)
            frame();
        // The condition is asked once more after the loop, so one that came true in the last frame
        // before the limit still counts.
        return done();
    }
    void frame() {
        // The engine gets a fixed step whatever the real time, and the short sleep lets the
        // loopback traffic move on between frames.
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    HttpStub::Request last(const std::string& path) const {
        // Later matches overwrite earlier ones, so the newest request on the path is returned.
        // Without a match the result is an empty request, which is why a caller checks the form's
        // size before indexing it.
        HttpStub::Request found;
        for (const auto& r : stub.requests())
            if (r.path == path) found = r;
        return found;
    }

    // Members are destroyed from the bottom up: the connections go before the list their lambdas
    // write to, and the engine and the stub go before the folders.
    testkit::ScopedDataPath prefs_;
    testkit::TempDir folder_;
    eng::Engine engine;
    HttpStub stub;
    std::vector<int> heard;
    eng::ScopedConnection codes_, binds_;
};

TEST_F(BindingTest, TheCodeAndBindRepliesReachTheirListenersByTheirTables) {
    // Each reply is given to both requests, and each has its own set of codes that pass through.
    // 3402 and 6103 reach the code listener as they are, while 3401, 3403, 3406 and 3410 reach the
    // binding listener. The rest becomes -1: a code outside the set, a reply without a code, a
    // body that is no JSON, and a 500 even when its body says 0.
    const struct {
        HttpStub::Reply reply;
        int code, bind;  // what the code request's and the binding's listeners hear
    } cases[] = {
        {{200, R"({"code":0})"}, 0, 0},
        {{200, R"({"code":3402})"}, 3402, -1},
        {{200, R"({"code":6103})"}, 6103, -1},
        {{200, R"({"code":3401})"}, -1, 3401},
        {{200, R"({"code":3403})"}, -1, 3403},
        {{200, R"({"code":3406})"}, -1, 3406},
        {{200, R"({"code":3410})"}, -1, 3410},
        {{200, R"({"code":3404})"}, -1, -1},
        {{200, R"({"code":3409})"}, -1, -1},
        {{200, "{}"}, -1, -1},
        {{200, "<html>"}, -1, -1},
        {{500, R"({"code":0})"}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.body);
        // Emptied for each case, so that the number found at the end can only come from this
        // case's binding.
        migrate().BindingPhoneNumber("");
        stub.route("/backup/sendCodeMsg", c.reply);
        stub.route("/backup/bindPhone", c.reply);
        heard.clear();
        client().GetMessageCode("13800000001");
        // The second request waits for the first answer; otherwise the two values could land in
        // heard in either order.
        ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));
        client().BindPhone("13800000002", "4711");
        ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
        EXPECT_EQ(heard, (std::vector<int>{c.code, c.bind}));
        // Only an accepted binding stores the number.
        EXPECT_EQ(migrate().BindingPhoneNumber(), c.bind == 0 ? "13800000002" : "");
    }
    const HttpStub::Request bind = last("/backup/bindPhone");
    ASSERT_GE(bind.form.size(), 3u);
    // The first two fields are compared by position, so this pins their order as well as their
    // values.
    EXPECT_EQ(bind.form[0], (std::pair<std::string, std::string>{"phone", "13800000002"}));
    EXPECT_EQ(bind.form[1], (std::pair<std::string, std::string>{"code", "4711"}));
    // The checksum covers identifier, user id, phone and code joined without separators. The
    // identifier is read back from the request itself, so the test needs no value of its own for
    // it.
    EXPECT_EQ(
        bind.field("checksum"),
        SocialManager::GetChecksum(bind.field("identifier") + Corvala::_userid() + "13800000002" + "4711"));
}

TEST_F(BindingTest, TheBindingCheckStoresClearsOrKeepsTheNumber) {
    // The stored number is followed through three answers: 77 leaves the one ending in 9, 3402
    // replaces it with the one in the reply's data, and 0 empties it.
    migrate().BindingPhoneNumber("13800000009");
    stub.route("/backup/readUserBind", HttpStub::Reply{200, R"({"code":77})"});
    client().CheckBindingPhone();
    waitFor("/backup/readUserBind");
    EXPECT_EQ(migrate().BindingPhoneNumber(), "13800000009") << "another code changes nothing";

    stub.route("/backup/readUserBind",
               HttpStub::Reply{200, R"({"code":3402,"data":{"phone":"13800000003"}})"});
    client().CheckBindingPhone();
    waitFor("/backup/readUserBind", 2);
    EXPECT_EQ(migrate().BindingPhoneNumber(), "13800000003");
    // The upload follows from the reply and not from a call here; the extra frames in waitFor give
    // it time to arrive.
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 1u) << "a bound account is backed up";
    client().CheckBindingPhone();
    waitFor("/backup/readUserBind", 3);
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 1u) << "once per run";

    stub.route("/backup/readUserBind", HttpStub::Reply{200, R"({"code":0})"});
    client().CheckBindingPhone();
    waitFor("/backup/readUserBind", 4);
    EXPECT_EQ(migrate().BindingPhoneNumber(), "");
}

// The server asks the device to forget its player: the first start deletes the profile files, the next
// one clears the preferences and tells the server.
TEST_F(BindingTest, TheServersResetTakesTwoStartsAndDeletesTheProfile) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(4321);
    p.HasUnlockedRestore(true);
    // The profile has to be on disk first, or the empty folder found later would prove nothing.
    p.Save();
    const std::filesystem::path save = ProfileServices::SaveFolder();
    ASSERT_FALSE(std::filesystem::is_empty(save));
    eng::Prefs::setString("SomeSetting", "kept until the second start");
    // Saved to disk, so that the reload after the first start can tell a kept setting from a
    // cleared one.
    eng::Prefs::save();
    stub.route("/backup/readUserBind", HttpStub::Reply{200, R"({"code":5003})"});

    client().CheckBindingPhone();
    waitFor("/backup/readUserBind");
    EXPECT_TRUE(std::filesystem::is_empty(save)) << "nothing of the player is loaded again";
    EXPECT_FALSE(std::filesystem::exists(save.parent_path() / "cleared-by-server"));
    EXPECT_TRUE(PlayerInfo::Instance().dontSaveData);
    EXPECT_TRUE(migrate().NeedToNotifyPlayerClearData);
    // The server is not told yet: the confirmation belongs to the second start, once the
    // preferences are cleared too.
    EXPECT_EQ(stub.requestCount("/backup/reseatUserAction"), 0u);
    // Reloading drops what is only in memory. Setting the clear-data flag does not save the store
    // by itself, so finding it afterwards shows that the reset saved it.
    eng::Prefs::reload();
    EXPECT_TRUE(migrate().NeedToNotifyClearData()) << "stored for the next start";
    EXPECT_EQ(eng::Prefs::getString("SomeSetting"), "kept until the second start");

    // The next start.
    UseProfileFolders(folder_);
    // UseProfileFolders stands in for the restart: it resets the profile and makes the folders
    // again but leaves the preferences alone. The server still answers 5003, and the stored flag
    // is what makes this check take the second step.
    client().CheckBindingPhone();
    waitFor("/backup/readUserBind", 2);
    waitFor("/backup/reseatUserAction");
    // Read from disk again, so the clearing itself must have been saved.
    eng::Prefs::reload();
    EXPECT_FALSE(eng::Prefs::hasKey("SomeSetting"));
    EXPECT_FALSE(migrate().NeedToNotifyClearData());
}

TEST_F(BindingTest, TheFirstUnifiedBindingPaysThreeKeysOnceAndTheServerConfirmsIt) {
    stub.route("/backup/bindSdkPhone", HttpStub::Reply{200, R"({"code":0})"});
    PlayerInfo& p = PlayerInfo::Instance();
    // The reward is measured against the starting amount, so the test does not depend on how many
    // keys a new profile has.
    const int keys = p.amountOfKeys();
    CorvalaSDKController::OnBindPhoneUnifyEvent.invoke("13800000004");
    const int vid = p.DataVersionId();  // the key reward raised it already
    // No frame has run since the event, so the keys are paid at once, without waiting for the
    // server's answer.
    EXPECT_EQ(p.amountOfKeys(), keys + 3);
    ASSERT_TRUE(UISlideInMonthCard::listAwards);
    EXPECT_EQ(*UISlideInMonthCard::listAwards, (std::vector<UISlideInMonthCard::Award>{{1, 3}}));
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(SlideInType::MonthCard,
                                                       Strings::Get("MONTH_CARD_TO_COLLECT")),
              1);
    waitFor("/backup/bindSdkPhone");
    waitFor("/backup/saveData");
    EXPECT_EQ(migrate().BindingPhoneNumber(), "13800000004");
    // The version was read right after the event, with the reward's raise already in it. Exactly
    // one more raise may follow while the binding is confirmed and uploaded.
    EXPECT_EQ(p.DataVersionId(), vid + 1);

    // The same number again does nothing; another replaces it without a second reward.
    CorvalaSDKController::OnBindPhoneUnifyEvent.invoke("13800000004");
    CorvalaSDKController::OnBindPhoneUnifyEvent.invoke("13800000005");
    // Two events but one new request: the total of 2 is the first binding plus the number ending
    // in 5.
    waitFor("/backup/bindSdkPhone", 2);
    EXPECT_EQ(p.amountOfKeys(), keys + 3);
    EXPECT_EQ(stub.requestCount("/backup/bindSdkPhone"), 2u);
    EXPECT_EQ(migrate().BindPhoneNumberUnify(), "13800000005");

    // A binding the server did not confirm is sent again when the front screen starts.
    stub.route("/backup/bindSdkPhone", HttpStub::Reply{500, "{}"});
    // Emptying the confirmed number while the unified one still ends in 5 makes the two differ,
    // and that difference is what the commit check acts on.
    migrate().BindingPhoneNumber("");
    migrate().CheckCommitBindPhoneUnify();
    waitFor("/backup/bindSdkPhone", 3);
    EXPECT_EQ(last("/backup/bindSdkPhone").field("phone"), "13800000005");
    migrate().BindingPhoneNumber("13800000005");
    migrate().CheckCommitBindPhoneUnify();
    // One second of engine time in which a wrongly sent request would show up in the count.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(stub.requestCount("/backup/bindSdkPhone"), 3u) << "nothing to commit once they agree";
}

// Whatever text the account centre sends is stored and sent on as it came; the three keys are paid once
// per profile, even when an empty text or an unbinding emptied the stored number in between.
TEST_F(BindingTest, AnyBindingTextIsSentOnAndTheRewardIsPaidOncePerProfile) {
    stub.route("/backup/bindSdkPhone", HttpStub::Reply{200, R"({"code":0})"});
    PlayerInfo& p = PlayerInfo::Instance();
    const int keys = p.amountOfKeys();
    // keysAfter is the total gained since the start, not the gain of the step. The first empty
    // text equals the stored one and pays nothing, "abc" pays the three keys, and the total stays
    // at 3 for the two steps after it.
    const struct {
        const char* text;
        int keysAfter;
    } steps[] = {{"", 0}, {"abc", 3}, {"", 3}, {"13800000005", 3}};
    std::size_t sent = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        // Read before the event, because the event overwrites it. Only the first step finds its
        // own text stored already, so the loop expects three requests from four steps.
        const std::string before = migrate().BindPhoneNumberUnify();
        CorvalaSDKController::OnBindPhoneUnifyEvent.invoke(step.text);
        EXPECT_EQ(p.amountOfKeys(), keys + step.keysAfter);
        EXPECT_EQ(migrate().BindPhoneNumberUnify(), step.text);
        if (before == step.text) continue;  // the same text again does nothing
        waitFor("/backup/bindSdkPhone", ++sent);
        EXPECT_EQ(last("/backup/bindSdkPhone").field("phone"), step.text);
    }
    // Unbound in the account centre (its read clears the stored number; a stop before the number reached
    // the preferences leaves the same), then bound again: the reward was this profile's already, marked
    // on disk with its keys.
    migrate().BindPhoneNumberUnify("");
    // Loading the profile again from disk shows that the paid reward was saved and is not just
    // remembered in memory.
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    CorvalaSDKController::OnBindPhoneUnifyEvent.invoke("13800000006");
    waitFor("/backup/bindSdkPhone", ++sent);
    // The profile is asked for anew because p was taken before the Reset.
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 3) << "rebinding is not rewarded";
}

TEST_F(BindingTest, ARestoreByPhoneClearsNothingForADocumentItCannotTake) {
    PlayerInfo& p = PlayerInfo::Instance();
    // The welfare day, the coins and the cached fellow data are the witnesses: a refused document
    // must leave all three as set here.
    p.Container<Key::Welfare_LoginGotDay>().Value(4);
    p.amountOfCoins(100);
    migrate().tempPhoneNumber = "13800000006";
    eng::Prefs::setString("HasCachedFellowData", "01/01/2024 00:00:00");

    // The version cannot be read, so the document is refused as a whole. Its one coin would show a
    // partial restore: the amount must stay 100.
    stub.route("/backup/restoreUserData",
               HttpStub::Reply{200, R"({"code":0,"data":{"gold":{"coins":1},"version":"not a version"}})"});
    client().RestoreData();
    waitFor("/backup/restoreUserData");
    EXPECT_EQ(p.Container<Key::Welfare_LoginGotDay>().Value(), 4) << "the welfare state is left as it was";
    EXPECT_TRUE(CachedFellowData::Exists());
    EXPECT_EQ(p.amountOfCoins(), 100);
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(SlideInType::ErrorMessage,
                                                       Strings::Get("RESTORE_DATA_SLIDE_IN_1")),
              1);
    EXPECT_EQ(migrate().BindingPhoneNumber(), "13800000006") << "the steps before the check stay done";

    // This document carries no version at all and is taken, so a missing version is accepted where
    // an unreadable one is not.
    stub.route("/backup/restoreUserData",
               HttpStub::Reply{200, R"({"code":0,"data":{"gold":{"coins":2500}}})"});
    client().RestoreData();
    waitFor("/backup/restoreUserData", 2);
    EXPECT_EQ(p.amountOfCoins(), 2500);
    EXPECT_EQ(p.Container<Key::Welfare_LoginGotDay>().Value(), 0);
    EXPECT_TRUE(p.Container<Key::Welfare_HasInit>().Value()) << "the welfare values start over";
    EXPECT_FALSE(CachedFellowData::Exists());
    EXPECT_TRUE(p.HasUnlockedRestore());
    EXPECT_EQ(ResumeBackupPopup::textType, 1);
    EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{"ResumeBackupPopup"});
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(SlideInType::TwoLineTip,
                                                       Strings::Get("RESTORE_DATA_SLIDE_IN_0")),
              1);

    stub.route("/backup/restoreUserData", HttpStub::Reply{200, R"({"code":3})"});
    client().RestoreData();
    waitFor("/backup/restoreUserData", 3);
    // Only the front of the queue is compared, so this does not say what else may be waiting
    // behind it.
    EXPECT_EQ(UIScreenController::popupQueue.front(), "MyAccountPopup");
}

TEST_F(BindingTest, TheBindPhoneAlertsShowOnceWhenTheirRulesHold) {
    testkit::SimulatedPhone phone;
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    // The alert is a call into the native side, so the simulator needs an answer for it; its call
    // log is then what the test counts.
    sdk.returns("ShowAlertPopupUnify", native::Null{});
    const auto alerts = [&] {
        int n = 0;
        for (const native::Call& call : sdk.calls()) n += call.method == "ShowAlertPopupUnify";
        return n;
    };
    migrate().CheckShowAlertBindPhone();
    EXPECT_EQ(alerts(), 0) << "no purchase yet";
    migrate().OnPurchaseSuccess("com.velmor.coins1");
    migrate().CheckShowAlertBindPhone();
    EXPECT_EQ(alerts(), 0) << "the switch is off";
    // From here on the switch is on. Two checks follow with another purchase between them, and
    // together they may show a single alert.
    OnlineSettings::SetForTests({{"Unify", "true"}});
    migrate().CheckShowAlertBindPhone();
    migrate().OnPurchaseSuccess("com.velmor.coins1");
    migrate().CheckShowAlertBindPhone();
    EXPECT_EQ(alerts(), 1) << "once per profile";
    EXPECT_TRUE(PlayerInfo::Instance().Prompts().HasShowAlertBindPhone());

    // After a daily challenge: two completed mission sets at least, once per device.
    migrate().NeedShowDailyChallengeAlertBindPhone = true;
    migrate().CheckShowDailyChallengeAlertBindPhone();
    EXPECT_EQ(alerts(), 1) << "a first mission set is too early";
    EXPECT_TRUE(migrate().NeedShowDailyChallengeAlertBindPhone) << "kept for a later check";
    // The refused check left its flag standing, so raising the sum to 2 is enough for the next one
    // to show the alert.
    PlayerInfo::Instance().Missions().missionCompletedSum(2);
    migrate().CheckShowDailyChallengeAlertBindPhone();
    // The flag is raised again by hand, so only the stored once-per-device mark can hold back a
    // second alert. The total of 2 is one alert after a purchase and one after a challenge.
    migrate().NeedShowDailyChallengeAlertBindPhone = true;
    migrate().CheckShowDailyChallengeAlertBindPhone();
    EXPECT_EQ(alerts(), 2);
    EXPECT_TRUE(migrate().HasShowAlertBindPhoneAfterDailyChallenge());
}

}  // namespace
