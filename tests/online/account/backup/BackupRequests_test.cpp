// The backup's requests over loopback: the upload's form and checksum, what each server code does,
// replies that are no answer (no code, garbage, silence), the read that restores, the ownership question,
// the start-up check, and a backup through the local services restored into a second data folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/net/NetClock.h"
#include "engine/net/Reach.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/ProfileKeys.h"
#include "meta/profile/ProfileServices.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/backup/ProfileFolders.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "services/GameApi.h"
#include "services/Store.h"
#include "testkit/FrameWait.h"
#include "testkit/GameCredentials.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/front/FrontScreen.h"

namespace {

using testkit::HttpStub;
using Key = ProfileKey;

// Every test drives SocialManager against a stub HTTP server on loopback and turns the engine by
// hand until the answer has come. The codes announced by the save and read events are collected in
// two vectors, which the tests compare whole, so a missing, extra or reordered event fails. The
// hub, the profile, the settings and the base address are shared by the whole process, so SetUp
// and TearDown both put them into a known state.
class BackupRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseFolder(first_);
        Corvala::getUserIdHandler().clear();
        Globals::BaseUrlOverride = stub.url();
        // None of the results the tests expect is -1, because a failed upload leaves 505 here. A
        // value left at -1 therefore shows that the answer never reached the screen's code.
        FrontScreen::saveRestoreDataResultCode = -1;
        DataRestoreManager::Instance().HasSavedRestoreData = false;
        hub().hasSaveData = false;
        // The hub outlives the fixture and the handler captures this, so the subscription must be
        // a scoped one that ends with the test.
        saves =
            hub().eventSaveDataCallback().subscribeScoped([this](int code) { saveCodes.push_back(code); });
        reads =
            hub().eventReadDataCallback().subscribeScoped([this](int code) { readCodes.push_back(code); });
    }
    void TearDown() override {
        // From here on nothing may reach the stub, which goes away with the fixture.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        Corvala::getUserIdHandler().clear();
        PlayerInfo::Reset();
        ProfileServices::ResetForTests();
        OnlineSettings::SetForTests({});
        FrontScreen::saveRestoreDataResultCode = -1;
    }
    void UseFolder(testkit::TempDir& dir) { UseProfileFolders(dir); }
    SocialManager& hub() { return SocialManager::instance(); }
    // Gives false when the condition never came true, so callers wrap it in ASSERT_TRUE before
    // they read what the callback filled in.
    bool pumpUntil(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    // Frames enough for every answered request to have come back.
    void settle() {
        // 200 frames with a sleep of 500 microseconds each give at least 100 ms of real time for
        // loopback traffic, and about 3.3 s of engine time. Tests also use this to show that
        // something does not happen, which no condition could wait for.
        for (int i = 0; i < 200; ++i) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    testkit::ScopedDataPath prefs_;
    // The second folder stands for another device or another player: a profile opened there has
    // nothing of what was saved in the first.
    testkit::TempDir first_, second_;
    eng::Engine engine;
    HttpStub stub;
    std::vector<int> saveCodes, readCodes;
    // Declared after the vectors and so destroyed before them: members go in reverse order, and no
    // event can push into a vector that is already gone.
    eng::ScopedConnection saves, reads;
};

// One row per kind of reply. A reply that parses but holds no whole-number code counts as 0 and so
// as stored, while text such as "3306" is converted. Only an unreadable body or an HTTP error
// becomes -1.
TEST_F(BackupRequestsTest, UploadSendsTheDocumentSignedAndActsOnEachCode) {
    const struct {
        const char* name;
        HttpStub::Reply reply;
        int event;     // what eventSaveDataCallback hears
        bool stored;   // the callback's answer and the day's flag
        size_t reads;  // reads started afterwards
    } cases[] = {
        {"stored", {200, R"({"code":0})"}, 0, true, 0},
        {"3304 without a way to restore", {200, R"({"code":3304})"}, 3304, false, 0},
        {"3306 reads the backup back", {200, R"({"code":3306})"}, 3306, false, 1},
        {"another code", {200, R"({"code":77})"}, 77, false, 0},
        {"no code counts as 0", {200, "{}"}, 0, true, 0},
        {"a code that is no integer counts as 0", {200, R"({"code":1.5})"}, 0, true, 0},
        {"a code written as text", {200, R"({"code":"3306"})"}, 3306, false, 1},
        {"garbage", {200, "<html>"}, -1, false, 0},
        {"server error", {500, "{}"}, -1, false, 0},
    };
    // The read that 3306 sets off gets an answer without data, so there is nothing to restore into
    // the profile between rows.
    stub.route("/backup/readData", HttpStub::Reply{200, R"({"code":3305})"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored row sets the day's flag, and the row after it expects the flag to be clear, so
        // each row sets up the profile again.
        UseFolder(first_);
        saveCodes.clear();
        FrontScreen::saveRestoreDataResultCode = -1;
        stub.route("/backup/saveData", c.reply);
        // The stub counts over the whole test, so each row compares with the count from before its
        // own upload.
        const size_t readsBefore = stub.requestCount("/backup/readData");
        int heard = 0;
        // Starts as the opposite of the expected answer, so the check passes only if the callback
        // really delivered it.
        bool answer = !c.stored;
        hub().SaveRestoreData(true, [&](bool ok) {
            ++heard;
            answer = ok;
        });
        ASSERT_TRUE(pumpUntil([&] { return heard > 0; }));
        // The first answer is not the end: a second callback would show up in these frames, and
        // the read that follows 3306 needs them to reach the stub.
        settle();
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(answer, c.stored);
        EXPECT_EQ(saveCodes, std::vector<int>{c.event});
        // The event and the screen report a failure differently: for garbage the listeners hear -1
        // while the screen's code becomes 505. Every other code is the same in both.
        EXPECT_EQ(FrontScreen::saveRestoreDataResultCode, c.event == -1 ? 505 : c.event);
        EXPECT_EQ(PlayerInfo::Instance().Prompts().HasUploadedGameDataToday(), c.stored);
        EXPECT_EQ(stub.requestCount("/backup/readData") - readsBefore, c.reads);
    }
    // The form: fields in order, the checksum over identifier, user id and the document as sent.
    const HttpStub::Request r = stub.requests().front();
    // This is the upload of the first row. The checks below go by position, so the number of
    // fields has to be right before any is read.
    ASSERT_EQ(r.form.size(), 6u);
    EXPECT_EQ(r.form[0], (std::pair<std::string, std::string>{"type", "0"}));
    EXPECT_EQ(r.form[1].first, "userId");
    EXPECT_EQ(r.form[2].first, "data");
    EXPECT_EQ(r.form[5], (std::pair<std::string, std::string>{"vid", "-1"}));
    // The parts are joined in the order 3, 1, 2, which is not their order in the form. Joining
    // them as sent would give another checksum.
    EXPECT_EQ(r.form[4].second,
              SocialManager::GetChecksum(r.form[3].second + r.form[1].second + r.form[2].second));
    EXPECT_TRUE(MyJsonData::Parse(r.field("data"))->is_object());
}

// The upload waits for its transfer to end, however long the reply takes, and reads the late reply.
TEST_F(BackupRequestsTest, ASlowReplyIsWaitedForAndRead) {
    HttpStub::Reply slow{200, R"({"code":0})"};
    // The stub keeps a held reply back until release() is called.
    slow.hold = true;
    stub.route("/backup/saveData", slow);
    testkit::LogCapture log;
    std::vector<bool> heard;
    hub().SaveRestoreData(false, [&](bool ok) { heard.push_back(ok); });
    settle();
    // Moves the net clock on by 21 without really waiting. The caller must still have heard
    // nothing afterwards, and no timeout may be logged.
    net::NetClock::advanceForTesting(21);
    settle();
    EXPECT_TRUE(heard.empty()) << "still waited for";
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    settle();
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(saveCodes, std::vector<int>{0});
    EXPECT_FALSE(log.contains("SaveRestoreData timeout"));
}

// Two uploads overlap and are answered in reverse order. Each waiting caller must get the code of
// its own request, so an answer cannot simply be handed to whoever is waiting.
TEST_F(BackupRequestsTest, AWaitingCallerHearsItsOwnUploadNotALateAnswerOfAnEarlierOne) {
    // The first upload's answer is held back until the second upload has been answered.
    // The handler keeps its own count: the fixture's stub outlives this test's locals.
    auto seen = std::make_shared<std::atomic<int>>(0);
    stub.route("/backup/saveData", [seen](const HttpStub::Request&) {
        // The first request sees 0 and gets the held reply with 77; the second sees 1 and gets
        // code 0 at once.
        const bool first = (*seen)++ == 0;
        HttpStub::Reply r{200, first ? R"({"code":77})" : R"({"code":0})"};
        r.hold = first;
        return r;
    });
    std::vector<int> first, second;
    eng::ScopedConnection a = hub().SaveRestoreDataAndAwait([&](int code) { first.push_back(code); });
    // The handler tells the uploads apart by arrival, so the first must have reached the stub
    // before the second starts. Otherwise the two codes could change places.
    ASSERT_TRUE(stub.waitForRequests(1));
    eng::ScopedConnection b = hub().SaveRestoreDataAndAwait([&](int code) { second.push_back(code); });
    ASSERT_TRUE(pumpUntil([&] { return !second.empty(); }));
    EXPECT_EQ(second, std::vector<int>{0});
    // The second upload's answer has been handed out by now, and the first caller must not have
    // taken it for its own.
    EXPECT_TRUE(first.empty());
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return !first.empty(); }));
    settle();
    EXPECT_EQ(first, std::vector<int>{77});
    EXPECT_EQ(second, std::vector<int>{0});
    // The plain event still hears every answer, in the order they came.
    EXPECT_EQ(saveCodes, (std::vector<int>{0, 77}));
}

// A document that cannot be built is no upload: the caller and the listeners hear of a failure.
TEST_F(BackupRequestsTest, ALoginBoxDayThatCannotBeWrittenFailsTheUploadUnsent) {
    // The server would accept an upload, so the failure expected below can only come from building
    // the document.
    stub.route("/backup/saveData", HttpStub::Reply{200, R"({"code":0})"});
    // The text is no date, so the login-box day cannot be worked out from it.
    OnlineSettings::SetForTests({{"share_systime", "someday"}});
    DataRestoreManager::Instance().NeedToAddCollectBoxTime = true;
    testkit::LogCapture log;
    std::optional<bool> stored;
    hub().SaveRestoreData(true, [&](bool ok) { stored = ok; });
    std::optional<int> awaited;
    // The first call has already used up the flag while building its document. Without setting it
    // again, the second would have no login-box day to write and would not fail.
    DataRestoreManager::Instance().NeedToAddCollectBoxTime = true;
    eng::ScopedConnection waiting = hub().SaveRestoreDataAndAwait([&](int code) { awaited = code; });
    ASSERT_TRUE(pumpUntil([&] { return stored.has_value() && awaited.has_value(); }));
    EXPECT_FALSE(*stored);
    EXPECT_EQ(*awaited, -1);
    // Each of the two calls announces its own failure, so the listeners hear -1 twice.
    EXPECT_EQ(saveCodes, (std::vector<int>{-1, -1}));
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 0u);
    EXPECT_TRUE(log.contains("SaveRestoreData exception: the login-box date"));
    EXPECT_FALSE(DataRestoreManager::Instance().NeedToAddCollectBoxTime) << "the flag is used up";
}

// The uploaded document and the read's reply go to the debug log, and only while its switch is on.
TEST_F(BackupRequestsTest, TheDebugLogGetsTheDocumentAndTheReplyOnlyWhileItsSwitchIsOn) {
    stub.route("/backup/saveData", HttpStub::Reply{200, R"({"code":0})"});
    const std::string readReply = R"({"code":0,"data":{"gold":{"coins":4321},"vid":5}})";
    stub.route("/backup/readData", HttpStub::Reply{200, readReply});
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        CDebugLog::SetSwitch([on] { return on; });
        // Set in each pass, because the read at the end of the pass before has restored 4321
        // coins. 98765 is the mark by which the document is found in the log.
        PlayerInfo::Instance().amountOfCoins(98765);
        readCodes.clear();
        testkit::LogCapture log;
        std::optional<bool> stored;
        hub().SaveRestoreData(true, [&](bool ok) { stored = ok; });
        ASSERT_TRUE(pumpUntil([&] { return stored.has_value(); }));
        hub().ReadRestoreData();
        ASSERT_TRUE(pumpUntil([&] { return !readCodes.empty(); }));
        // Each pass sends an upload and then a read, so the upload is the last request but one.
        const std::string sent = stub.requests()[stub.requests().size() - 2].field("data");
        EXPECT_EQ(log.has(eng::LogLevel::Info, "see log --- SaveRestoreData data:   " + sent), on);
        EXPECT_EQ(log.has(eng::LogLevel::Info, "see log --- ReadRestoreData data:   " + readReply), on);
        // Looks through all captured lines, so with the switch off the document may not turn up
        // under another heading either.
        EXPECT_EQ(log.contains("98765"), on);
    }
    CDebugLog::SetSwitch(nullptr);
}

TEST_F(BackupRequestsTest, ReadRestoresTheReplyAndRefusesABrokenOne) {
    stub.route("/backup/readData",
               HttpStub::Reply{200, R"({"code":0,"data":{"gold":{"coins":4321},"vid":5}})"});
    hub().ReadRestoreData();
    ASSERT_TRUE(pumpUntil([&] { return !readCodes.empty(); }));
    EXPECT_EQ(readCodes, std::vector<int>{0});
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 4321);
    {
        // A separate object loaded from the folder shows what was written, whatever the shared
        // instance holds in memory.
        PlayerInfo onDisk;
        onDisk.Load();
        EXPECT_EQ(onDisk.amountOfCoins(), 4321) << "what the restore applied is saved";
    }
    const HttpStub::Request r = stub.requests().back();
    ASSERT_EQ(r.form.size(), 5u);
    // The read's checksum joins the second field and the first, in that order, and is sent as the
    // third.
    EXPECT_EQ(r.form[2].second, SocialManager::GetChecksum(r.form[1].second + r.form[0].second));

    readCodes.clear();
    // The coins in this reply are fine and stand before the bad version. The balance must still
    // stay at 4321 and not become 1, so the reply is refused as a whole.
    stub.route("/backup/readData",
               HttpStub::Reply{200, R"({"code":0,"data":{"gold":{"coins":1},"version":"x"}})"});
    hub().ReadRestoreData();
    ASSERT_TRUE(pumpUntil([&] { return !readCodes.empty(); }));
    EXPECT_EQ(readCodes, std::vector<int>{-1});
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 4321) << "a refused backup applies nothing";
}

// The limit lies between 4 and 5 completed sets: at 4 the restore takes the start level anew, at 5
// it leaves it alone.
TEST_F(BackupRequestsTest, ARestoredBackupStartsAYoungProfilesWelfareAgain) {
    stub.route("/backup/readData", HttpStub::Reply{200, R"({"code":0,"data":{"gold":{"coins":4321}}})"});
    const struct {
        int level;         // completed mission sets before the read
        bool startsAgain;  // the welfare values are taken anew
    } cases[] = {{4, true}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        readCodes.clear();
        PlayerInfo& p = PlayerInfo::Instance();
        p.Missions().missionCompletedSum(c.level);
        p.Container<Key::Welfare_HasInit>().Value(true);
        // 99 matches neither level in the table, so a start level that was kept cannot be mistaken
        // for one taken anew.
        p.Container<Key::Welfare_UpgradeStartLevel>().Value(99);
        hub().ReadRestoreData();
        ASSERT_TRUE(pumpUntil([&] { return !readCodes.empty(); }));
        EXPECT_EQ(readCodes, std::vector<int>{0});
        EXPECT_EQ(p.Container<Key::Welfare_UpgradeStartLevel>().Value(),
                  c.startsAgain ? p.Missions().missionCompletedSum() : 99);
    }
}

TEST_F(BackupRequestsTest, StartUpAsksFirstThenUploadsOncePerRun) {
    stub.route("/backup/search", HttpStub::Reply{200, R"({"code":0})"});
    stub.route("/backup/saveData", HttpStub::Reply{200, R"({"code":0})"});
    hub().CallDataRestoreApiWhenGameStarts();
    // The upload comes after the ownership answer, so its event marks the end of the whole chain.
    ASSERT_TRUE(pumpUntil([&] { return !saveCodes.empty(); }));
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_TRUE(p.HasCheckedBuyDataRestore());
    EXPECT_TRUE(p.HasUnlockedRestore());
    const HttpStub::Request upload = stub.requests().back();
    EXPECT_EQ(upload.field("type"), "1") << "the feature is owned now";
    EXPECT_EQ(upload.field("vid"), std::to_string(p.DataVersionId()));

    hub().CallDataRestoreApiWhenGameStarts();
    settle();
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 1u) << "one automatic upload per run";
    EXPECT_EQ(stub.requestCount("/backup/search"), 1u) << "an answered question is not asked again";

    // A new run of a player without the feature uploads only from the online setting's level on.
    UseFolder(second_);
    // Clears the mark of the automatic upload, as a new run would. Left set, it would hold back
    // the uploads checked below.
    DataRestoreManager::Instance().HasSavedRestoreData = false;
    PlayerInfo& fresh = PlayerInfo::Instance();
    // The ownership question counts as asked already, so only the level decides whether this
    // player uploads.
    fresh.HasCheckedBuyDataRestore(true);
    OnlineSettings::SetForTests(
        {{"BackupGameData", std::to_string(fresh.Missions().missionCompletedSum() + 1)}});
    hub().CallDataRestoreApiWhenGameStarts();
    settle();
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 1u) << "below the level";
    // The level itself is included: with a setting of sum + 1 nothing was sent, with the sum
    // itself the upload goes out.
    OnlineSettings::SetForTests({{"BackupGameData", std::to_string(fresh.Missions().missionCompletedSum())}});
    hub().CallDataRestoreApiWhenGameStarts();
    settle();
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 2u) << "at the level";
    EXPECT_EQ(stub.requests().back().field("vid"), "-1");
}

// The game stops right after the restore (the profile in memory is dropped, as a killed process drops
// it) and starts again: the restore's own writes left the restored profile on disk, and its next upload
// keeps the backup on the services as it was.
TEST_F(BackupRequestsTest, TheLocalServicesKeepABackupThatRestoresIntoASecondFolder) {
    // Declared before the store, so the folder is removed only after the store that keeps its file
    // there has been destroyed.
    testkit::TempDir state;
    testkit::GameCredentials credentials;
    services::Store store(state.file("state.sqlite"));
    services::HttpServer server;
    services::GameApi api(server, store, services::GameApi::Config{});
    Globals::BaseUrlOverride = server.url();

    PlayerInfo& played = PlayerInfo::Instance();
    played.corvalaUserId("player-7");
    played.amountOfCoins(2024);
    played.highestScore(777);
    std::optional<bool> stored;
    hub().SaveRestoreData(false, [&](bool ok) { stored = ok; });
    ASSERT_TRUE(pumpUntil([&] { return stored.has_value(); }));
    ASSERT_TRUE(*stored);

    UseFolder(second_);
    // The second folder starts without coins, so the 2024 found later can only come from the
    // backup.
    ASSERT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);
    PlayerInfo::Instance().corvalaUserId("player-7");  // the same account signed in on another device
    hub().ReadRestoreData();
    ASSERT_TRUE(pumpUntil([&] { return !readCodes.empty(); }));
    EXPECT_EQ(readCodes, std::vector<int>{0});
    PlayerInfo::Reset();
    PlayerInfo& restored = PlayerInfo::Instance();
    restored.Load();
    EXPECT_EQ(restored.amountOfCoins(), 2024);
    EXPECT_EQ(restored.highestScore(), 777);
    stored.reset();
    hub().SaveRestoreData(false, [&](bool ok) { stored = ok; });
    ASSERT_TRUE(pumpUntil([&] { return stored.has_value(); }));
    // Backups are looked up by user id, which is why both profiles had to carry the same one.
    const auto kept = store.backupOf("player-7");
    ASSERT_TRUE(kept);
    EXPECT_EQ(nlohmann::json::parse(*kept)["gold"]["coins"], 2024) << "the backup survives the next upload";
}

}  // namespace

// A failed request is an error of the backup, whether the server answered with an error or the host
// never answered; a game kept offline sends nothing and only notes it.
TEST_F(BackupRequestsTest, AFailedRequestIsAnErrorAndAnOfflineGameOnlyNotesIt) {
    stub.route("/backup/saveData", HttpStub::Reply{500, "{}"});
    struct Case {
        const char* what;
        std::string base;
        net::Reach reach;
        eng::LogLevel level;
    };
    // The offline row keeps the stub's working address, so it is the reach setting alone that
    // stops the request.
    const Case cases[] = {
        {"server error", stub.url(), net::Reach::LoopbackOnly, eng::LogLevel::Error},
        {"no answer", testkit::kNoGameServer, net::Reach::LoopbackOnly, eng::LogLevel::Error},
        {"offline", stub.url(), net::Reach::Nowhere, eng::LogLevel::Info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::BaseUrlOverride = c.base;
        net::ReachPolicy::set(c.reach);
        testkit::LogCapture log;
        std::optional<bool> stored;
        hub().SaveRestoreData(false, [&](bool ok) { stored = ok; });
        ASSERT_TRUE(pumpUntil([&] { return stored.has_value(); }));
        net::ReachPolicy::set(net::Reach::LoopbackOnly);
        EXPECT_FALSE(*stored);
        bool failureAtLevel = false;
        for (const auto& line : log.lines()) {
            // Lines with "data:" carry the debug log's copy of the document. They are no report of
            // the failure, so their level does not count.
            if (line.text.find("SaveRestoreData") == std::string::npos ||
                line.text.find("data:") != std::string::npos)
                continue;
            EXPECT_EQ(line.level, c.level) << line.text;
            failureAtLevel = failureAtLevel || line.level == c.level;
        }
        // Without this the row would also pass if nothing had been logged, since the loop would
        // then have checked no line.
        EXPECT_TRUE(failureAtLevel);
    }
}
