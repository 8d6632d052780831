// User identity: adopting, reporting or refusing the platform user id, login callbacks, account switch.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "../../ui/framework/ShippedStrings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/LoginPopups.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/PlatformFixture.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace fs = std::filesystem;

namespace {

// PlatformFixture brings the simulated phone, the engine, the logs and the save folder; this class
// adds a counter of user-id announcements and a game server address at which reports cannot
// succeed.
class Identity : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // Goes after the base set-up, so the dead address is the one in force when a test starts.
        // A test that needs answers puts its own stub's address here instead.
        Globals::BaseUrlOverride = "http://127.0.0.1:9";  // nothing listens: every report fails
        userIdCalls = 0;
        Corvala::getUserIdHandler().subscribe([this] { ++userIdCalls; });
    }
    void TearDown() override {
        // The address and the missions manager are static state that outlives the test, so both
        // are put back before the base class takes its own part down.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        MissionsManager::Reset();
        PlatformFixture::TearDown();
    }
    // A player who has played here: a profile file with the given user id and a file of a feature.
    void playedBefore(const std::string& userId, int coins = 1234) {
        // Leaves the id in two places: the running PlayerInfo and the profile files that Save()
        // writes. The preference "UserId_Prefs" is left alone, because which of the two stores
        // holds an id decides the kind of conflict; callers set it themselves.
        PlayerInfo& p = PlayerInfo::Instance();
        p.corvalaUserId(userId);
        p.amountOfCoins(coins);
        p.Save();
        // A marker that is no profile file: it shows whether a whole folder moved or only the
        // profile files went. The temporary stream closes at the end of the statement, so the text
        // is on disk before the next step.
        std::ofstream(save() / "socialdata") << "friends";
    }
    // The user id arrives from the platform.
    void platformSends(const std::string& id, bool unify = false) {
        // The IsUnify answer has to stand before Init() and the event, whichever of them asks for
        // it, and Init() comes before the event so that its handler is in place when the id
        // arrives.
        phone().returns("IsUnify", unify);
        Corvala::Init();
        CorvalaSDKController::UserLogedInEvent.invoke(id);
    }
    // Accounts are parked beside the save folder, one folder per name: after a switch away from
    // "openA" its files are expected in parked("openA").
    fs::path parked(const std::string& name) const { return save().parent_path() / name; }
    // The profile file and its slot files present in a folder.
    static std::size_t profileFilesIn(const fs::path& folder) {
        // The flag adds as 0 or 1, so an entry that is listed but marked as not existing does not
        // count as a file.
        std::size_t n = 0;
        for (const auto& f :
             Tovrik::Common::FileUtil::GetFilesForPath((folder / "playerdata").string(), false))
            n += f.exists;
        return n;
    }
    bool saveHasFiles() const { return !fs::is_empty(save()); }
    // Frames with real time in between, so the HTTP worker can finish (at most 20 s).
    void pumpUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so nothing runs if it already holds. Running
        // out of time is no failure here: the loop just ends, and the caller has to check the
        // outcome itself.
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !done() && std::chrono::steady_clock::now() < until;) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Announcements heard by the handler from SetUp. A test that calls resetBridge() subscribes
    // again after it and decides for itself whether the count starts over.
    int userIdCalls = 0;
};

TEST_F(Identity, FirstStartAdoptsTheIdStoresItAndAnnouncesItOnce) {
    PlayerInfo::Instance().channelId("CH01");  // the platform's channel id (a new profile has "test")
    int refreshes = 0;
    Corvala::refreshOnlineSettingsAndInapps = [&] { ++refreshes; };
    // Neither the preference nor the profile holds an id yet, so there is no conflict: "12345"
    // goes into both and is announced.
    platformSends("12345");
    EXPECT_EQ(Corvala::_userid(), "12345");
    EXPECT_EQ(eng::Prefs::getString("UserId_Prefs"), "12345");
    EXPECT_EQ(userIdCalls, 1);
    EXPECT_EQ(refreshes, 1) << "the settings refresh is asked for";
    // The hook is static and its lambda refers to the local counter, so it has to be gone before
    // the test returns.
    Corvala::refreshOnlineSettingsAndInapps = nullptr;
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "OnSetNewUID----PlayerInfo.Instance.corvalaUserId:12345"));
    // the handler is one-shot
    CorvalaSDKController::UserLogedInEvent.invoke("67890");
    // The second id differs from the stored one, so an ignored event is the only way for both the
    // id and the count to stay as they were.
    EXPECT_EQ(Corvala::_userid(), "12345");
    EXPECT_EQ(userIdCalls, 1);
}

TEST_F(Identity, ZeroStoresNothingButAStoredIdIsStillAnnounced) {
    // The id is put into the profile only. The "0" that follows must neither replace it nor be
    // written to the preference, yet the announcement is still made for "777".
    PlayerInfo::Instance().corvalaUserId("777");
    platformSends("0");
    EXPECT_FALSE(eng::Prefs::hasKey("UserId_Prefs"));
    EXPECT_EQ(Corvala::_userid(), "777");
    EXPECT_EQ(userIdCalls, 1);
    // and with nothing stored, "0" announces nothing
    resetBridge();
    Corvala::getUserIdHandler().subscribe([this] { ++userIdCalls; });
    platformSends("0");
    // The counter was not set back, so 1 is still the announcement of the first part. The empty id
    // below shows that "777" is gone after the reset, which is why there was nothing to announce.
    EXPECT_EQ(userIdCalls, 1);
    EXPECT_EQ(Corvala::_userid(), "");
}

TEST_F(Identity, SameIdIsAdoptedAgainWithoutTouchingTheSaveFolder) {
    playedBefore("111");
    // Preference, profile and platform all say "111", so the id counts as known: one announcement,
    // and the save folder and the right to save stay untouched.
    eng::Prefs::setString("UserId_Prefs", "111");
    platformSends("111");
    EXPECT_EQ(Corvala::_userid(), "111");
    EXPECT_EQ(userIdCalls, 1);
    EXPECT_TRUE(fs::exists(save() / "socialdata"));
    EXPECT_FALSE(PlayerInfo::Instance().dontSaveData);
}

TEST_F(Identity, AnotherIdIsReportedAndTheDeviceKeepsItsOwnWhateverTheOutcome) {
    playedBefore("111");
    eng::Prefs::setString("UserId_Prefs", "111");
    // Here the preference holds "111" and IsUnify answers false. This combination leads to a
    // report to the server, while the same ids with IsUnify true give the local data up, as in
    // ConflictsDeleteTheProfileFiles.
    platformSends("222");
    EXPECT_EQ(userIdCalls, 0) << "nothing until the report ends";
    // The report fails on the HTTP worker and its result is handled while frames run. If the wait
    // runs out, the count is still 0 and the next line fails.
    pumpUntil([&] { return userIdCalls > 0; });
    EXPECT_EQ(userIdCalls, 1);
    EXPECT_EQ(Corvala::_userid(), "111");
    EXPECT_EQ(eng::Prefs::getString("UserId_Prefs"), "111");
    EXPECT_TRUE(logs.contains("changeUID  upload failed: "));
    EXPECT_TRUE(fs::exists(save() / "socialdata")) << "nothing is given up";
}

// The id conflicts that give the local data up delete the profile files; the player sees what the
// platform expects: an empty profile that is not saved and the different-account popup on the front
// screen.
TEST_F(Identity, ConflictsDeleteTheProfileFiles) {
    // pref is the stored preference, or nullptr for none, and unify is the platform's answer.
    // missionsReset tells whether the missions manager is expected to start over, which happens
    // only in the case without a preference.
    const struct {
        const char* what;
        const char* pref;
        bool unify;
        bool missionsReset;
    } cases[] = {
        {"unified centre, preference differs", "111", true, false},
        {"no preference, profile id differs", nullptr, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run inside one test, so the loop rebuilds by hand what SetUp gives a fresh
        // test: bridge, empty save folder, no preferences, counter at zero and a new subscription.
        resetBridge();
        for (const auto& e : fs::directory_iterator(save())) fs::remove_all(e.path());
        eng::Prefs::deleteAll();
        userIdCalls = 0;
        Corvala::getUserIdHandler().subscribe([this] { ++userIdCalls; });
        playedBefore("111", 4321);
        // Without files at this point the later counts of 0 would prove nothing, so the case stops
        // here if the profile was not written.
        ASSERT_GT(profileFilesIn(save()), 0u);
        if (c.pref) eng::Prefs::setString("UserId_Prefs", c.pref);
        // A preference that has nothing to do with the user id: its loss shows that all
        // preferences are cleared and not just the id's key.
        eng::Prefs::setInt("someFlag", 7);
        eng::Prefs::save();
        // Any value other than 3 would do, as 3 is what a reset manager reports. The value 7
        // therefore survives in the first case and turns into 3 in the second.
        MissionsManager::Instance().ShowBindingPhoneNumberLv = 7;

        platformSends("222", c.unify);

        EXPECT_EQ(userIdCalls, 0) << "no id is adopted";
        EXPECT_NE(Corvala::_userid(), "222");
        EXPECT_TRUE(PlayerInfo::Instance().dontSaveData);
        EXPECT_TRUE(DataMigrateManager::Instance().NeedToNotifyDiffPlayer);
        EXPECT_FALSE(eng::Prefs::hasKey("someFlag")) << "the preferences go";
        EXPECT_FALSE(eng::Prefs::hasKey("UserId_Prefs"));
        EXPECT_EQ(MissionsManager::Instance().ShowBindingPhoneNumberLv, c.missionsReset ? 3 : 7);
        // on disk: the profile files are gone and nothing was moved beside the save folder
        EXPECT_EQ(profileFilesIn(save()), 0u);
        EXPECT_FALSE(fs::exists(parked("111")));
        // The old profile is still in memory with its 4321 coins. dontSaveData has to stop this
        // call, or the files just deleted would come back.
        PlayerInfo::Instance().Save();
        EXPECT_EQ(profileFilesIn(save()), 0u) << "the running profile is not saved again";
        // Dropping the instance and loading again plays the next start of the game: whatever
        // Load() finds can only come from the disk.
        PlayerInfo::Reset();
        PlayerInfo::Instance().Load();
        EXPECT_NE(PlayerInfo::Instance().amountOfCoins(), 4321) << "the next start is a new player";
        EXPECT_EQ(PlayerInfo::Instance().corvalaUserId(), "");
    }
}

TEST_F(Identity, OnWeChatAnotherIdStartsANewPlayerAndGoesOn) {
    // The first player gets values that a new profile does not have: 5000 coins, a collection no
    // longer new, daily progress and mission set 6. Each is checked again after the switch, so a
    // part that was carried over shows up.
    playedBefore("111", 5000);
    PlayerInfo& before = PlayerInfo::Instance();
    before.Collection().isNew_zoz = false;
    before.Missions().RestoreDailyMissionProgress({3, 1});
    MissionsManager::Instance();  // bound to the first player's ladder at set 0
    before.Missions().InitCurrentMissionSet(6, 3, true);
    eng::Prefs::setString("UserId_Prefs", "111");
    // The channel answer has to stand before Init() and the event, since it decides that another
    // id starts a new player here and is not treated as a conflict.
    phone().returns("getChannel", std::string("CHANNEL_WECHAT"));
    Corvala::Init();
    CorvalaSDKController::UserLogedInEvent.invoke("222");
    EXPECT_EQ(Corvala::_userid(), "222");
    // Fetched again after the event, as the checks are about the profile that is current now. The
    // coins go from 5000 to 0 and the mission set from 6 to 0.
    PlayerInfo& now = PlayerInfo::Instance();
    EXPECT_EQ(now.amountOfCoins(), 0);
    EXPECT_TRUE(now.Collection().isNew_zoz);
    EXPECT_FALSE(now.Missions().HasDailyMissionProgress());
    // the new player's ladder starts at the first set, with its progress
    MissionsManager::Instance();
    EXPECT_EQ(now.currentMissionSet(), 0);
    EXPECT_EQ(now.Missions().GetCurrentMissionProgress(0), 0);
    EXPECT_TRUE(now._currentMissionSetProgress.has_value());
    EXPECT_EQ(userIdCalls, 1);
    // Only the profile is replaced: files of other features stay in the save folder, and the new
    // profile may be saved.
    EXPECT_TRUE(fs::exists(save() / "socialdata"));
    EXPECT_FALSE(PlayerInfo::Instance().dontSaveData);
}

TEST_F(Identity, ReloginUnify) {
    receiver();
    std::string bound;
    CorvalaSDKController::OnBindPhoneUnifyEvent.subscribe([&](const std::string& n) { bound = n; });
    playedBefore("111");
    // Stands for a popup that is open when the message arrives. It has to be gone at the end, when
    // the queue is compared as a whole.
    UIScreenController::popupQueue = {"SettingsPopup"};
    // The message is an id and a phone number joined by "@". Without the separator nothing can be
    // split off, so no number is announced and the profile goes on saving.
    send("ReloginUnify", "no separator");
    EXPECT_EQ(bound, "");
    EXPECT_FALSE(PlayerInfo::Instance().dontSaveData);
    // The id before the "@" matches the profile's "111", so the number is passed on and the local
    // data stays.
    send("ReloginUnify", "111@13800000000");
    EXPECT_EQ(bound, "13800000000");
    EXPECT_TRUE(fs::exists(save() / "socialdata"));
    // "999" is another player: the number is not announced, so bound keeps the earlier one, and
    // the local profile is given up in favour of the backup popup.
    send("ReloginUnify", "999@13900000000");
    EXPECT_EQ(bound, "13800000000");
    EXPECT_TRUE(PlayerInfo::Instance().dontSaveData);
    EXPECT_EQ(profileFilesIn(save()), 0u) << "the profile of the player given up is deleted";
    EXPECT_FALSE(fs::exists(parked("111")));
    EXPECT_EQ(eng::Prefs::getInt("TutorialCompleted"), 1);
    EXPECT_EQ(ResumeBackupPopup::textType, 2);
    // The popups on screen closed, then the backup's popup pushed.
    EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{"ResumeBackupPopup"});
}

TEST_F(Identity, QuickLoginAdoptsTheFirstAccountAndSwitchesFoldersForAnother) {
    receiver();
    phone().returns("showRestart", native::Null{});
    std::string quick;
    CorvalaSDKController::SnsQuickLoginSuccessedEvent.subscribe([&](const std::string& o) { quick = o; });
    // No account is known yet, so "openA" is simply taken over: no folder moves, no restart is
    // shown and the game runs on.
    send("onLoginCompleted", "openA");
    EXPECT_EQ(PlayerInfo::currentOpenId(), "openA");
    EXPECT_EQ(quick, "openA");
    EXPECT_TRUE(CorvalaSDKController::hasQuickLogin);
    EXPECT_FALSE(engine.hasQuit());

    playedBefore("111");
    // Now "openA" is replaced by another account. The save folder is moved to the name of the old
    // one before the restart, so the marker file turns up in parked("openA") and is missing from
    // save().
    send("onLoginCompleted", "openB");
    EXPECT_TRUE(fs::exists(parked("openA") / "socialdata")) << "the local data stays with its account";
    EXPECT_FALSE(fs::exists(save() / "socialdata"));
    // The simulator has recorded both logins, so exactly one call also confirms that the first
    // login asked for no restart.
    EXPECT_EQ(native::Simulator::forClass(Corvala::SDK_CLASS).callsOf("showRestart").size(), 1u);
    EXPECT_TRUE(PlayerInfo::Instance().dontSaveData);
    // One frame is run before the check, so that a quit requested during the message has been
    // carried out by then.
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(engine.hasQuit());
}

TEST_F(Identity, AnAccountIdThatCannotNameAFolderLeavesTheGameAndItsDataAsTheyAre) {
    receiver();
    phone().returns("showRestart", native::Null{});
    send("onLoginCompleted", "openA");
    playedBefore("111");
    // An account id becomes a folder name when its data is parked, and "../" would lead out of the
    // folder meant for it. The switch is refused before anything is moved.
    send("onLoginCompleted", "../openB");
    EXPECT_TRUE(logs.contains("Editor_ChangeFile refused"));
    EXPECT_TRUE(native::Simulator::forClass(Corvala::SDK_CLASS).callsOf("showRestart").empty())
        << "a restart would only meet the same login at the next start";
    // The frame gives a pending quit its chance to happen; without it the check below would pass
    // too early.
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(engine.hasQuit());
    EXPECT_FALSE(PlayerInfo::Instance().dontSaveData) << "nothing moved: the profile keeps saving";
    EXPECT_TRUE(fs::exists(save() / "socialdata"));
    EXPECT_EQ(PlayerInfo::currentOpenId(), "openA");
}

// The old account's last save, written or failed, when account B, who played here before, logs in:
// it is in A's folder when the folder moves, or nowhere, and a save asked after the move writes
// nothing among B's files.
class IdentitySwitch : public Identity {
  protected:
    // Account A logs in and saves, with the write failing or not, then B logs in and two more
    // saves are asked for. The files in both folders afterwards tell where A's profile ended up.
    void switchAfterASave(bool failing) {
        receiver();
        phone().returns("showRestart", native::Null{});
        send("onLoginCompleted", "openA");
        // B's folder exists already, so the switch has two moves to make: A's files out to
        // parked("openA") and B's files in to save().
        fs::create_directories(parked("openB"));
        std::ofstream(parked("openB") / "socialdata") << "B's friends";
        // The hook is called at the steps of a write. Throwing at Open fails the save before any
        // content is written. The previous hook is kept so it can be put back after the switch.
        const auto previous = Tovrik::Common::FileUtil::SetWriteHook(
            [failing](Tovrik::Common::FileUtil::WriteStep step, const std::string&) {
                if (failing && step == Tovrik::Common::FileUtil::WriteStep::Open)
                    throw Tovrik::Common::IoError("disk full");
            });
        PlayerInfo::Instance().amountOfCoins(777);
        PlayerInfo::Instance().Save();
        // The IoError does not leave Save(); a profile that stays dirty is the sign of the
        // failure. In the failing run this dirty state is what could tempt a later save to write
        // again.
        EXPECT_EQ(PlayerInfo::Instance().dirty(), failing);
        send("onLoginCompleted", "openB");
        // The hook goes before the last two saves, so they could write if they were allowed to.
        // Files that stay absent are then due to dontSaveData and not to the simulated full disk.
        Tovrik::Common::FileUtil::SetWriteHook(previous);
        PlayerInfo::Instance().SaveIfDirty();
        PlayerInfo::Instance().Save();
        const auto profileFiles = [](const fs::path& folder) {
            return Tovrik::Common::FileUtil::GetFilesForPath((folder / "playerdata").string(), false).size();
        };
        EXPECT_EQ(profileFiles(save()), 0u) << "B's save folder holds no profile of A";
        std::ifstream in(save() / "socialdata");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "B's friends");
        // The successful save leaves two profile entries, which travelled with A's folder. After
        // the failed one there is none, neither here nor in B's folder.
        EXPECT_EQ(profileFiles(parked("openA")), failing ? 0u : 2u);
        EXPECT_TRUE(PlayerInfo::Instance().dontSaveData);
    }
};

TEST_F(IdentitySwitch, TheLastSaveLandsWithTheOldAccount) {
    switchAfterASave(false);
}

TEST_F(IdentitySwitch, AFailedSaveIsNotMadeAgainAfterTheMove) {
    switchAfterASave(true);
}

TEST_F(Identity, ALoginPopupThatListensTakesTheLogin) {
    receiver();
    std::string got;
    // What matters is this subscription: with a listener on SnsLoginSuccessedEvent the same
    // message goes to it, and the open id is not adopted as in the quick-login tests.
    CorvalaSDKController::SnsLoginSuccessedEvent.subscribe([&](const std::string& o) { got = o; });
    send("onLoginCompleted", "openX");
    EXPECT_EQ(got, "openX");
    EXPECT_EQ(PlayerInfo::currentOpenId(), PlayerInfo::defaultOpenId) << "not the quick-login path";
}

TEST_F(Identity, AccountSwitchOfferAndLoginSource) {
    receiver();
    // The text splits at the underscore into the previous and the offered login type: "201_202"
    // gives 201 and 202.
    send("onPopupSwitchAccount", "201_202");
    EXPECT_EQ(GotoLoginTipPopup::preLoginType, 201);
    EXPECT_EQ(GotoLoginTipPopup::curLoginType, 202);
    EXPECT_TRUE(CorvalaSDKController::hasDiffAccount);
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "onPopupSwitchAccount UIScreenController.Instance is null"))
        << "no menu scene here: nothing to queue the tip on";
    // One message sets the login type of both WeChat popups, so the two have to agree.
    send("LoginFrom", "201");
    EXPECT_EQ(WeChatHintPopup::curLoginType, 201);
    EXPECT_EQ(WeChatLoginPopup::curLoginType, 201);
}

TEST_F(Identity, WeChatInformation) {
    // Each accepted binding reads the user record back, which fetches the bound WeChat picture from
    // WeChat's picture host: outside the machine, so refused here (the update requests are the point).
    testkit::ExpectRefusedLookups pictures;
    receiver();
    testkit::HttpStub stub;
    stub.route("/user/updateUserInfo", testkit::HttpStub::Reply{200, R"({"code":0})"});
    // Replaces the dead address from SetUp, as the update requests must arrive here. TearDown
    // restores the usual one.
    Globals::BaseUrlOverride = stub.url();
    std::size_t sent = 0;
    // An accepted nickname is cut to four characters, counted as characters and not as bytes:
    // "abcdef" gives "abcd" and the six Chinese characters give the first four. The picture
    // address loses its last segment, so ".../u/9/132" becomes ".../u/9/", and a default is used
    // when there is none. An errcode refuses the answer even with a nickname in it. The
    // WechatLogInState text carries picture and nickname in its first and last "||" fields.
    const struct {
        const char* method;
        const char* text;
        const char* nick;  // nullptr: only the error slide-in
        const char* picture;
    } cases[] = {
        {"GetWeChatUserInfoCallback", R"({"nickname":"abcdef","headimgurl":"http://wx.example/u/9/132"})",
         "abcd", "http://wx.example/u/9/"},
        {"GetWeChatUserInfoCallback", R"({"nickname":"小明同学很快"})", "小明同学",
         "https://game.velmor.net/avatar/wechat/"},
        {"GetWeChatUserInfoCallback", R"({"errcode":40003,"nickname":"abc"})", nullptr, nullptr},
        {"WechatLogInState", "http://wx.example/p/1/0||ignored||nick", "nick", "http://wx.example/p/1/"},
        {"WechatLogInStateFailure", "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Slide-ins of earlier cases would be counted too, so each case starts with none.
        UIScreenController::detachedSlideIns.clear();
        send(c.method, c.text);
        if (c.nick) {
            // Counted by path: an answered update asks for the user's record next, and that request
            // may land first.
            ++sent;
            // Waits up to 10 seconds of real time without running a frame, so the request has to
            // leave without the help of one.
            for (int i = 0; i < 2000 && stub.requestCount("/user/updateUserInfo") < sent; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_EQ(stub.requestCount("/user/updateUserInfo"), sent);
            testkit::HttpStub::Request r;
            // The stub keeps the requests of all cases, so the loop goes through to the end and r
            // holds the newest update.
            for (const auto& q : stub.requests())
                if (q.path == "/user/updateUserInfo") r = q;
            EXPECT_EQ(r.field("nick"), c.nick);
            EXPECT_EQ(r.field("role"), c.picture);
            EXPECT_EQ(MyAvatarManager::Instance().CurrentAvatar(), c.picture);
        } else {
            EXPECT_EQ(UIScreenController::CountWaitingSlideIns(
                          UIScreenController::SlideInType::ErrorMessageRestoreData,
                          Strings::Get("BIND_WECHAT_1"), Strings::Get("BIND_WECHAT_2")),
                      1);
            // sent counts the accepted cases so far, so an unchanged count means that the refused
            // text caused no update.
            EXPECT_EQ(stub.requestCount("/user/updateUserInfo"), sent) << "nothing sent";
        }
    }
    // The last read-backs and their picture fetches settle while the refusals are counted.
    for (int i = 0; i < 60; ++i) {
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST_F(Identity, GameCentresRealNameAndBoundNumber) {
    // Keeps the Chinese texts loaded for the whole test, because the slide-ins are compared by
    // their wording at the end.
    const ShippedStringsIn chinese("chinese");
    receiver();
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_VV);
    int oppo = 0, vivo = 0;
    CorvalaSDKController::OPPOLoginSuccessedEvent.subscribe([&] { ++oppo; });
    CorvalaSDKController::VIVOLoginSuccessedEvent.subscribe([&] { ++vivo; });
    // The channel is VIVO's, so the message from the other game centre has to be ignored: no event
    // and no flag.
    send("FromOPPOCenter", "");
    EXPECT_EQ(oppo, 0);
    EXPECT_FALSE(CorvalaSDKController::isFromOPPOCenter);
    send("FromVIVOCenter", "");
    EXPECT_EQ(vivo, 1);
    EXPECT_TRUE(CorvalaSDKController::isFromVIVOCenter);

    std::vector<bool> results;
    CorvalaSDKController::RealNameAuthEvent.subscribe([&](bool ok) { results.push_back(ok); });
    // Failure goes first, so the recorded order {false, true} and the two slide-ins show that each
    // answer raised its own event and text.
    send("RealNameAuthFail", "");
    send("RealNameAuthSucceed", "");
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(PlayerInfo::Instance().Get<ProfileKey::HasRealNameAuth>());
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "saved";
    EXPECT_EQ(UIScreenController::detachedSlideInPayloads(),
              (std::vector<std::string>{"实名认证失败！", "实名认证成功！"}));

    send("ReadBindPhoneNumberUnify", "13700000000");
    EXPECT_EQ(DataMigrateManager::Instance().BindPhoneNumberUnify(), "13700000000");
}

TEST_F(Identity, LoginCallsOffAndOnThePhone) {
    // phone() has not been called yet, so these calls find no phone and leave only a debug line.
    Corvala::GetWeChatUserInfo();
    EXPECT_TRUE(debugLine("Corvala.GetWeChatUserInfo called: method will be ignored in simulator"));
    Corvala::RealNameAuth("name", "id");
    EXPECT_TRUE(debugLine("RealNameAuth ignore "));
    auto& sdk = phone();
    // A Java exception from the platform ends as a debug line with the method's name in front; it
    // does not reach the caller of snsLogin.
    sdk.throws("snsLogin", "java.lang.IllegalStateException: offline");
    Corvala::snsLogin(201);
    EXPECT_TRUE(debugLine("snsLogin:java.lang.IllegalStateException: offline"));
    sdk.returns("RealNameAuth", native::Null{});
    Corvala::RealNameAuth("张三", "110101");
    EXPECT_EQ(sdk.callsOf("RealNameAuth").front().args,
              (native::Args{std::string("张三"), std::string("110101")}));
    Corvala::GotoOPPOCenter();  // not the OPPO channel: nothing
    EXPECT_TRUE(sdk.callsOf("startGameCenter").empty());
}

}  // namespace
