// The activity list download against a real loopback server: what each kind of reply logs, whether it
// reaches the list and the cache file, and that the finished event is raised once, last; the cache read
// at the next start; the checksum line; the new-activity hint.
#include "events/activities/ActivityDataManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/net/NetClock.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Prefs.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/LuckyHolidayManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using testkit::HttpStub;

namespace {
// Builds a reply body in the form ValidateChecksum accepts: the sum, a line break, then the JSON.
// The sum is taken over `json` alone, so a test can vary the break or the case of the sum without
// changing what is summed.
std::string Signed(const std::string& json, const char* br = "\n", bool upper = false) {
    std::string sum = SocialManager::GetChecksum(json);
    // std::toupper takes an int that must fit an unsigned char, so each char is cast before the
    // call; a negative char would be undefined behaviour.
    if (upper)
        for (char& c : sum) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return sum + br + json;
}

// A list of one running lucky-holiday entry with id `id` and title `title`.
std::string ListJson(int id, const std::string& title, int code = 0) {
    // The entry is running because `systime` lies inside its window: it starts 86400 seconds (one
    // day) earlier and ends 604800 seconds (seven days) later. `title` is pasted in unescaped, so
    // it must hold no quote or backslash. The "closed" message is always there, but a test looks
    // for it only with a non-zero code.
    return R"({"code":)" + std::to_string(code) +
           R"(,"msg":"closed","data":{"systime":1767225600,"list":[{"id":)" + std::to_string(id) +
           R"(,"sortid":11,"title":")" + title + R"(","starttime":1767139200,"endtime":1767830400}]}})";
}

// Each test gets its own data folder, engine and loopback server. Members are destroyed in reverse
// order, so the server and the engine go before the data folder they may still be using.
struct ActivityFixture : ::testing::Test {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    int finished = 0;
    eng::Connection finishedId = 0;

    void SetUp() override {
        // The server picks its address at run time, so the base must point at it before a test
        // starts a download.
        Globals::BaseUrlOverride = stub.url();
        ActivityDataManager::ResetForTests();
        SpecificActivity::ResetForTests();
        // The handler copies the first title at the moment the event fires. If the event came
        // before the dispatch, `seenAtFinish` would be empty or hold the previous list's title.
        finishedId = ActivityDataManager::AddOnFinishedDownloadingOnlineSettingsHandler([this] {
            ++finished;
            // Last: the list was dispatched before the event.
            seenAtFinish = SpecificActivity::listActivitySystem.empty()
                               ? ""
                               : SpecificActivity::listActivitySystem[0].activityTitle;
        });
    }
    void TearDown() override {
        ActivityDataManager::ResetForTests();
        SpecificActivity::ResetForTests();
        // The stub's address means nothing once the fixture is gone, so the process-wide base goes
        // back to the value that names no game server.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
    }
    std::string seenAtFinish;
    ActivityDataManager& manager() { return ActivityDataManager::instance(); }
    // Routing the same path again replaces the earlier reply, which lets one test serve several
    // replies in turn.
    void serve(HttpStub::Reply reply) { stub.route(std::string(ActivityDataManager::URL), std::move(reply)); }
    // Starts a download and runs frames until it is over, because the manager only moves on inside
    // frames. The ten-second deadline keeps a stuck download from hanging the run. The ASSERT ends
    // this helper only, not the calling test, which goes on to its own checks.
    void download() {
        manager().DownloadNow();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (manager().downloadsRunning() > 0 && std::chrono::steady_clock::now() < deadline) {
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_EQ(manager().downloadsRunning(), 0);
    }
    // An empty list reads as "", so a test that expects "" is checking that nothing was
    // dispatched.
    std::string title() const {
        return SpecificActivity::listActivitySystem.empty()
                   ? ""
                   : SpecificActivity::listActivitySystem[0].activityTitle;
    }
    // A restart: nothing in memory, the cache read again.
    void restart() {
        // Memory is cleared first, so whatever title() returns afterwards can only have come from
        // the cache file.
        SpecificActivity::ResetForTests();
        manager().LoadFromFile();
    }
};
}  // namespace

using ActivityDataManagerTest = ActivityFixture;

TEST_F(ActivityDataManagerTest, EachReplyLogsItsOutcomeKeepsTheCacheAndFinishesOnce) {
    // The form check at the end expects this id as `userid`. It is cleared on the last line
    // because PlayerInfo is shared by the whole process.
    PlayerInfo::Instance().corvalaUserId("u42");
    serve({200, Signed(ListJson(1, "kept"))});
    download();
    ASSERT_EQ(title(), "kept");
    EXPECT_EQ(seenAtFinish, "kept") << "dispatched before the finished event";
    // A correctly signed body for the rows to spoil. The wrong-checksum row cuts its last three
    // characters, `]}}`, and appends `}}}x`, so the sum line stays while the text under it
    // changes. The status 500 row sends it whole, so only the status can be the reason for
    // refusal.
    const std::string good = Signed(ListJson(2, "fresh"));
    // Every row but the first must be refused. The rows with a non-zero code, garbage or no list
    // carry a valid sum, so they get past the checksum and fail at a later step, each with its own
    // log line.
    const struct {
        const char* what;
        HttpStub::Reply reply;
        const char* line;  // nullptr: accepted
    } cases[] = {
        {"good, CR LF and an upper-case sum", {200, Signed(ListJson(2, "fresh"), "\r\n", true)}, nullptr},
        {"wrong checksum",
         {200, good.substr(0, good.size() - 3) + "}}}x"},
         "ActivityOnlineSettings checksum verification failed"},
        {"no line break", {200, ListJson(2, "fresh")}, "ActivityOnlineSettings checksum verification failed"},
        {"non-zero code",
         {200, Signed(ListJson(2, "fresh", 3))},
         "activityonlinesettings---code---3-----message-----closed"},
        {"garbage", {200, Signed("{not json")}, "ActivityOnlineSettings  download failed: "},
        {"no list",
         {200, Signed(R"({"code":0,"data":{"systime":1}})")},
         "SpecificActivity  download failed: "},
        {"status 500", {500, good}, "ActivityOnlineSettings download failed: HTTP 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins by putting "kept" back into memory and the cache. Without it, the
        // "fresh" list of the accepted row would still be cached when the refused rows are
        // checked.
        serve({200, Signed(ListJson(1, "kept"))});
        download();
        serve(c.reply);
        // Capture and counter start after the preparing download, so its log lines and its
        // finished event are not counted for the case.
        testkit::LogCapture log;
        finished = 0;
        // Set to true beforehand, so that finding it false after a refused reply shows that the
        // download itself cleared it.
        LuckyHolidayManager::Instance().IsNetworkConnected = true;
        download();
        EXPECT_EQ(finished, 1);
        // `c.line` is null for the accepted row, which makes the condition false there; the check
        // therefore bites only on refused replies.
        EXPECT_FALSE(LuckyHolidayManager::Instance().IsNetworkConnected && c.line)
            << "offline until an entry says otherwise";
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line)) << c.line;
        } else {
            EXPECT_EQ(title(), "fresh");
            EXPECT_TRUE(LuckyHolidayManager::Instance().IsNetworkConnected)
                << "the lucky-holiday entry is back online";
        }
        restart();
        // A refused reply must not touch the file even when it was well signed, as with the
        // non-zero code and the missing list; the restart then still brings back "kept".
        EXPECT_EQ(title(), c.line ? "kept" : "fresh") << "the cache holds the last good list only";
    }
    const auto reqs = stub.requests();
    ASSERT_FALSE(reqs.empty());
    // Compared as an ordered list of pairs, so an extra field, a missing one or a changed order
    // fails the check.
    const std::vector<std::pair<std::string, std::string>> form = {
        {"version", "1.0"}, {"t", Corvala::ChannelId()}, {"userid", "u42"}};
    EXPECT_EQ(reqs.back().form, form) << "only version, channel and user id; no identifier";
    PlayerInfo::Instance().corvalaUserId("");
}

TEST_F(ActivityDataManagerTest, ASilentServerEndsAfterTwentyRealSecondsAndStillFinishes) {
    // The trailing `true` holds the reply back until stub.release(), so the request stays open
    // with no answer.
    serve({200, Signed(ListJson(1, "late")), "text/plain", {}, true});
    testkit::LogCapture log;
    manager().DownloadNow();
    // Fifty frames of one second each are far more than twenty seconds of game time, yet the
    // download must still be running: the limit is measured on NetClock, not on frame time.
    for (int i = 0; i < 50; ++i) engine.runFrame(1.0);
    EXPECT_EQ(manager().downloadsRunning(), 1) << "frames alone do not end the wait";
    // Moves the clock just past the twenty-second limit without waiting for it; the single frame
    // after it must be enough to notice and finish.
    net::NetClock::advanceForTesting(20.5);
    engine.runFrame();
    EXPECT_EQ(manager().downloadsRunning(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.contains("ActivityOnlineSettings download timeout"));
    EXPECT_EQ(title(), "");
    // Lets the held request end before the fixture takes the server down.
    stub.release();
}

TEST_F(ActivityDataManagerTest, InitDispatchesTheCacheBeforeTheRequestAndADamagedCacheIsSetAside) {
    serve({200, Signed(ListJson(1, "cached"))});
    download();
    // Only memory is emptied; the file written by the download above stays for Init to read.
    SpecificActivity::ResetForTests();
    // The reply is held back, and no frame runs between Init and the check, so the title can only
    // come from the cache.
    serve({200, "", "text/plain", {}, true});
    manager().Init();
    EXPECT_EQ(title(), "cached") << "the cached list is in force before the reply";
    stub.release();

    // A damaged file: nothing dispatched, nothing logged, and the file moved out of the way.
    const std::string path = ActivityDataManager::GetSaveDataPath();
    {
        // The inner block closes the stream, which flushes the text to disk before restart() reads
        // the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "damaged";
    }
    testkit::LogCapture log;
    restart();
    EXPECT_EQ(title(), "");
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(log.contains("SpecificActivity")) << "nothing was dispatched";
}

// The cache holds the texts of the language the game asked in: asked in the other, it is not shown (the
// download brings the list anew), and asked in its own again, it is.
TEST_F(ActivityDataManagerTest, ACacheWrittenInOneLanguageIsNotShownInTheOther) {
    // The common headers are process-wide. Restoring them in a destructor also covers an early
    // return from a failed assertion.
    struct Restore {
        ~Restore() { net::WebTransfer::setCommonHeaders({}); }
    } restore;
    net::WebTransfer::setCommonHeaders({{"Accept-Language", "zh-CN"}});
    serve({200, Signed(ListJson(1, "长城收集赛"))});
    download();
    // The language is stored in the preferences beside the cache; the next load compares it with
    // the current header.
    EXPECT_EQ(eng::Prefs::getString(ActivityDataManager::kCacheLanguageKey, ""), "zh-CN");
    restart();
    EXPECT_EQ(title(), "长城收集赛") << "the same language: the cache is shown";
    net::WebTransfer::setCommonHeaders({{"Accept-Language", "en"}});
    restart();
    EXPECT_EQ(title(), "") << "the other language: nothing is shown before the download";
    // A cache in another language is a good file, so unlike a damaged one it stays where it is.
    EXPECT_TRUE(std::filesystem::exists(ActivityDataManager::GetSaveDataPath())) << "nor set aside";
    serve({200, Signed(ListJson(1, "Great Wall Collection"))});
    download();
    // The English download has replaced both the file and the stored language, so this restart
    // shows the cache again.
    restart();
    EXPECT_EQ(title(), "Great Wall Collection");
}

// The accepted forms differ in line break, in the case of the sum and in white space at the end.
// The refused ones have no sum line, an empty first line, an extra visible character that the sum
// does not cover, or no text at all.
TEST(ActivityDataManager, TheChecksumLineCoversTheTrimmedRest) {
    const std::string json = ListJson(1, "x");
    EXPECT_TRUE(ActivityDataManager::ValidateChecksum(Signed(json)));
    EXPECT_TRUE(ActivityDataManager::ValidateChecksum(Signed(json, "\r\n", true) + "\n  "));
    EXPECT_FALSE(ActivityDataManager::ValidateChecksum(json));
    EXPECT_FALSE(ActivityDataManager::ValidateChecksum("\n" + Signed(json)));
    EXPECT_FALSE(ActivityDataManager::ValidateChecksum(Signed(json) + "x"));
    EXPECT_FALSE(ActivityDataManager::ValidateChecksum(""));
}

TEST(ActivityDataManager, TheNewActivityHintRisesOnANewSortOrGameId) {
    testkit::ScopedDataPath data;
    ActivityDataManager& m = ActivityDataManager::instance();
    // Each row gives the stored pair, the offered pair, whether the hint must rise and the pair
    // stored afterwards. For 4/7 offered 5/9, the sort id becomes 5 and the game id stays 7; for
    // 4/7 offered 4/8, the sort id matches and the game id becomes 8.
    const struct {
        int storedSort, storedId, sort, id;
        bool raised;
        int sortAfter, idAfter;
    } cases[] = {
        {0, 5, 0, 7, true, 0, 7},   // same (no) sort, new game id
        {4, 7, 4, 7, false, 4, 7},  // nothing new
        {4, 7, 5, 9, true, 5, 7},   // a new sort id keeps the stored game id
        {4, 7, 4, 8, true, 4, 8},
    };
    for (const auto& c : cases) {
        m.LastSortId(c.storedSort);
        m.LastActivityId(c.storedId);
        // Cleared after the stored ids are set and just before the update, so that only the update
        // can raise it.
        ActivityDataManager::ShowActivityInfo(false);
        m.UpdateNewActivityId(c.sort, c.id);
        EXPECT_EQ(ActivityDataManager::ShowActivityInfo(), c.raised) << c.sort << "/" << c.id;
        EXPECT_EQ(m.LastSortId(), c.sortAfter);
        EXPECT_EQ(m.LastActivityId(), c.idAfter);
    }
}

TEST(ActivityDataManager, FetchedAddressesAreHttpsOrTheLoopbackBase) {
    Globals::BaseUrlOverride = "http://127.0.0.1:4000";
    EXPECT_TRUE(ActivityDataManager::IsFetchableAddress("https://cdn.example.com/b.assetbundle"));
    EXPECT_TRUE(ActivityDataManager::IsFetchableAddress("http://127.0.0.1:4000/content/b"));
    EXPECT_FALSE(ActivityDataManager::IsFetchableAddress("http://cdn.example.com/b"));
    EXPECT_FALSE(ActivityDataManager::IsFetchableAddress("file:///etc/passwd"));
    // The base ending in 4000 is a plain text prefix of this address with port 40001. A bare
    // prefix comparison would accept it, so the base must end where the host and port end.
    EXPECT_FALSE(ActivityDataManager::IsFetchableAddress("http://127.0.0.1:40001/x"));
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

TEST(ActivityDataManager, FreeTextsLoseControlCharactersAndStopAtTheCap) {
    EXPECT_EQ(ActivityDataManager::CleanFreeText("a\nb\tc\x7f", 32), "abc");
    // The cap counts bytes, not characters. Each of these characters takes three bytes in UTF-8,
    // so 7 leaves room for two (6 bytes), and the single byte left over must not become a broken
    // third.
    EXPECT_EQ(ActivityDataManager::CleanFreeText("北京市", 7), "北京");
    EXPECT_EQ(ActivityDataManager::CleanFreeText("\xe5\x8c", 8), "") << "a cut character is dropped";
}

TEST(ActivityDataManager, TheRunSummaryEndsWithTheImeiLabelAndNothingAfterItOnTheDesktop) {
    const std::string info = ActivityDataManager::GetUserInfo();
    // The label is seven characters long, so finding its last occurrence at size minus 7 means the
    // text stops right after it.
    EXPECT_EQ(info.rfind("||imei:"), info.size() - 7);
    EXPECT_EQ(info.find(Strings::Get(std::string_view("COLECT_COINS_IN_ONEGAME")) + "0"), 0u);
}

TEST_F(ActivityDataManagerTest, ThePrizeClaimSendsContactDataOverHttpsOnlyAndNeverLogsIt) {
    stub.route(ActivityDataManager::SCRATCH_AWARD, HttpStub::Reply{200, R"({"code":0})"});
    testkit::LogCapture log;
    // A plain http server that is not the loopback services never sees the number.
    Globals::BaseUrlOverride = "http://game.example.com";
    // The base is plain http on a host other than the loopback, so the claim must be refused with
    // a log line and leave the prize unclaimed.
    manager().GetScratchActivityAward(7, "13800138000", "No. 1 Road", "Li");
    for (int i = 0; i < 20; ++i) engine.runFrame();
    Globals::BaseUrlOverride = stub.url();
    EXPECT_EQ(stub.requestCount(ActivityDataManager::SCRATCH_AWARD), 0u);
    EXPECT_TRUE(log.contains("contact data is sent over https only"));
    EXPECT_FALSE(PlayerInfoPrizes::HasGetScratchAward());

    // A refused claim leaves the prize unclaimed; an accepted one marks it, with the fields in their
    // order and the free texts cleaned.
    struct Case {
        const char* reply;
        bool claimed;
    };
    // The refused reply comes first because the claimed flag persists: after the accepted one it
    // could no longer show that a refusal leaves it unset.
    for (const Case& c : {Case{R"({"code":5,"msg":"sold out"})", false}, Case{R"({"code":0})", true}}) {
        SCOPED_TRACE(c.reply);
        stub.route(ActivityDataManager::SCRATCH_AWARD, HttpStub::Reply{200, c.reply});
        const std::size_t before = stub.requestCount(ActivityDataManager::SCRATCH_AWARD);
        manager().GetScratchActivityAward(7, "13800138000", "No. 1\nRoad", "Li");
        // Waits for the server to count the new request, up to 400 frames about a millisecond
        // apart, so a missing request fails a check instead of hanging.
        for (int i = 0; i < 400 && stub.requestCount(ActivityDataManager::SCRATCH_AWARD) == before; ++i) {
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The server counts a request before the game has handled the reply, so an accepted claim
        // needs further frames until the flag is set.
        for (int i = 0; i < 400 && PlayerInfoPrizes::HasGetScratchAward() != c.claimed; ++i) {
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(PlayerInfoPrizes::HasGetScratchAward(), c.claimed);
    }
    const std::vector<HttpStub::Request> sent = stub.requests();
    ASSERT_FALSE(sent.empty());
    const HttpStub::Request& claim = sent.back();
    std::vector<std::string> names;
    for (const auto& [name, value] : claim.form) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"userid", "t", "goodsid", "tel", "address", "name",
                                               "identifier", "checksum", "version"}));
    EXPECT_EQ(claim.field("goodsid"), "7");
    EXPECT_EQ(claim.field("tel"), "13800138000");
    EXPECT_EQ(claim.field("address"), "No. 1Road");
    // The sum covers identifier, phone number, user id, channel, version and goods id, joined in
    // that order with no separator. Address and name are sent but not covered by it.
    const std::string sum =
        SocialManager::GetChecksum(claim.field("identifier") + "13800138000" + claim.field("userid") +
                                   claim.field("t") + claim.field("version") + "7");
    EXPECT_EQ(claim.field("checksum"), sum);
    // The capture has been open since the start, so this covers the blocked claim as well as the
    // two that were sent.
    EXPECT_FALSE(log.contains("13800138000"));
    PlayerInfoPrizes::HasGetScratchAward(false);
}

TEST_F(ActivityDataManagerTest, AFailedGoldBoxUploadFromTheRunShowsTheBannerAfterTheEvent) {
    std::vector<std::string> heard;
    manager().OnGoldBoxSubmitScoreFinished.subscribe(
        [&](bool ok, std::string from) { heard.push_back((ok ? "ok " : "failed ") + from); });
    UIScreenController::detachedSlideIns.clear();
    // A named source means a popup is open for the upload. The event is raised, but no banner is
    // added.
    manager().SubmitScoreFinished(false, "free");
    EXPECT_TRUE(UIScreenController::detachedSlideIns.empty()) << "the popup shows its own failure";
    manager().SubmitScoreFinished(false, "");
    // Both calls reach the subscriber; the second entry ends in a space because its source is
    // empty.
    EXPECT_EQ(heard, (std::vector<std::string>{"failed free", "failed "}));
    EXPECT_EQ(UIScreenController::detachedSlideIns.size(), 1u);
    // The subscriber holds a reference to the local `heard`, so it must be gone before the test
    // returns.
    manager().OnGoldBoxSubmitScoreFinished.clear();
    UIScreenController::detachedSlideIns.clear();
}
