// The small user-data uploads against a loopback stand-in of the game server: their forms, the reply
// rules of the lottery uploads, the queue that lets each upload read its own reply, and the prize
// contact that goes only over https and never into the log.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "events/lottery/LotteryManager.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/NoticeOnlineSetting.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/social/SocialManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using testkit::HttpStub;

std::vector<std::string> keys(const HttpStub::Request& r) {
    std::vector<std::string> k;
    for (const auto& [name, value] : r.form) k.push_back(name);
    return k;
}

class NoticeUploads : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u3");
        LotteryManager::Instance().LotteryData = {{3, false, false, false}, {5, false, false, false}};
        LotteryManager::Instance().award.clear();
        testkit::ClearDetachedNavigation();
    }
    void TearDown() override {
        stub.release();
        NoticeOnlineSetting::instance().ResetForTests();
        LotteryManager::Instance().LotteryData.clear();
        LotteryManager::Instance().award.clear();
        testkit::ClearDetachedNavigation();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Reset();
    }
    bool pump(const std::function<bool()>& done, int frames = 6000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // Until the shared upload has read its reply.
    void settle() {
        EXPECT_TRUE(pump([] { return !NoticeOnlineSetting::instance().SharedUploadRunning(); }));
    }
    LotteryManager::LotteryEntry& lottery(int type) {
        for (auto& l : LotteryManager::Instance().LotteryData)
            if (l.activityType == type) return l;
        throw std::logic_error("no lottery");
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

// The shared slot runs one upload: the prize query started right after the user-id report ends the
// report, whose request went out but whose reply is never read.
TEST_F(NoticeUploads, APrizeQueryRightAfterAUserIdReportEndsTheReportBeforeItsReply) {
    stub.route(NoticeOnlineSetting::USERID_URL, HttpStub::Reply{200, R"({"code":0,"msg":"ok"})"});
    stub.route(NoticeOnlineSetting::REWARD_URL, HttpStub::Reply{200, R"({"code":1,"msg":"none"})"});
    NoticeOnlineSetting::instance().SendUserId("3");
    NoticeOnlineSetting::instance().HasGetAward("3");
    ASSERT_TRUE(pump([&] { return lottery(3).hasGetAward; }));
    ASSERT_TRUE(pump([&] { return stub.requests().size() == 2; }));
    pump([] { return false; }, 30);
    EXPECT_FALSE(lottery(3).hasSendUserId) << "the report's reply is not read";
    EXPECT_FALSE(PlayerInfo::Instance().HasSendUserId());
    EXPECT_EQ(testkit::QueuedPopups("PhoneNumberPopup"), 0);

    // Both went out, in either order.
    auto requests = stub.requests();
    if (requests[0].path != NoticeOnlineSetting::USERID_URL) std::swap(requests[0], requests[1]);
    EXPECT_EQ(requests[0].path, NoticeOnlineSetting::USERID_URL);
    EXPECT_EQ(keys(requests[0]), (std::vector<std::string>{"userid", "t", "type", "identifier", "checksum"}));
    EXPECT_EQ(requests[0].field("userid"), "u3");
    EXPECT_EQ(requests[0].field("type"), "3");
    EXPECT_EQ(requests[1].path, NoticeOnlineSetting::REWARD_URL);
    EXPECT_EQ(keys(requests[1]), keys(requests[0]));
    EXPECT_NE(requests[0].field("identifier"), requests[1].field("identifier"));

    // Alone, the report reads its reply.
    NoticeOnlineSetting::instance().SendUserId("3");
    ASSERT_TRUE(pump([&] { return lottery(3).hasSendUserId; }));
    EXPECT_TRUE(PlayerInfo::Instance().HasSendUserId());
}

// A nickname the server does not answer: after six one-second polls the time-out is handled, then the
// request is read as it stands (no reply, which does not parse: the confirmation popup comes again);
// the reply that comes later is not read.
TEST_F(NoticeUploads, ANicknameWithoutAnAnswerTimesOutAfterSixPolls) {
    stub.route(NoticeOnlineSetting::NICKNAME_URL,
               HttpStub::Reply{200, R"({"code":0})", "text/plain", {}, true});
    int refused = 0, accepted = 0;
    auto err = NickNamePopup::changedNickNameErr().subscribeScoped([&] { ++refused; });
    auto ok = NickNamePopup::changedNickName().subscribeScoped([&] { ++accepted; });
    UIScreenController::popupQueue = {"NickNamePopup"};
    testkit::LogCapture log;
    NoticeOnlineSetting::instance().SendNickName("新名", true);
    ASSERT_TRUE(pump([&] { return stub.requestCount(NoticeOnlineSetting::NICKNAME_URL) == 1; }));
    pump([] { return false; }, 5 * 60);
    EXPECT_EQ(refused, 0) << "still polling";
    ASSERT_TRUE(pump([&] { return refused > 0; }, 2 * 60));
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "changename - timeout"));
    EXPECT_EQ(refused, 2) << "the time-out, then the request read without a reply";
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "nickname  upload failed: no reply yet"));
    EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{"ConfirmChangeNickName"});
    const auto banners = UIScreenController::detachedSlideInPayloads();
    EXPECT_EQ(banners, std::vector<std::string>(2, Strings::Get("CHANGE_NICKNAME_FAILURE_NOTNET")));
    stub.release();
    pump([] { return false; }, 60);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(refused, 2);
}

// A shared upload the server does not answer: it polls twenty times a second apart, then reads the
// request as it stands (no reply, its unreadable-reply line) and leaves the slot; a reply that comes
// later is not read.
TEST_F(NoticeUploads, ASharedUploadWithoutAnAnswerIsReadUnfinishedAfterTwentyPolls) {
    stub.route(NoticeOnlineSetting::USERID_URL,
               HttpStub::Reply{200, R"({"code":0,"msg":"ok"})", "text/plain", {}, true});
    testkit::LogCapture log;
    NoticeOnlineSetting::instance().SendUserId("3");
    ASSERT_TRUE(pump([&] { return stub.requestCount(NoticeOnlineSetting::USERID_URL) == 1; }));
    pump([] { return false; }, 19 * 60);
    EXPECT_TRUE(NoticeOnlineSetting::instance().SharedUploadRunning()) << "still polling";
    ASSERT_TRUE(pump([] { return !NoticeOnlineSetting::instance().SharedUploadRunning(); }, 2 * 60));
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "UploadUserId  upload failed: no reply yet"));
    stub.release();
    pump([] { return false; }, 60);
    EXPECT_FALSE(lottery(3).hasSendUserId) << "the late reply is not read";
}

// Nothing in the game starts these two: the login report and the new version's address.
TEST_F(NoticeUploads, TheLoginReportAndTheVersionAddressDownload) {
    stub.route(NoticeOnlineSetting::LOGININFO_URL, HttpStub::Reply{200, R"({"code":4,"msg":"no"})"});
    testkit::LogCapture log;
    NoticeOnlineSetting::instance().UploadUserLoginInfo();
    ASSERT_TRUE(pump([&] { return log.count(eng::LogLevel::Error) == 1; }));
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(r.path, NoticeOnlineSetting::LOGININFO_URL);
    EXPECT_EQ(r.field("userid"), "u3");
    EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "u3"));

    const struct {
        HttpStub::Reply reply;
        const char* kept;
        bool failed;
    } cases[] = {
        {HttpStub::Reply{200, R"({"result":{"download_url":"https://dl.example/v2"}})"},
         "https://dl.example/v2", false},
        {HttpStub::Reply{200, "<html>busy</html>"}, "", true},
        {HttpStub::Reply{500, "oops"}, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.body);
        Globals::newVersionUrl.clear();
        log.clear();
        stub.route("/version", c.reply);
        const std::size_t before = stub.requestCount("/version");
        NoticeOnlineSetting::instance().DownloadNewVersionUrl(stub.url() + "/version?app=1");
        ASSERT_TRUE(pump([&] { return stub.requestCount("/version") > before; }));
        pump([] { return false; }, 30);
        EXPECT_EQ(Globals::newVersionUrl, c.kept);
        EXPECT_EQ(log.contains("OnlineSettings download failed: "), c.failed);
    }
    Globals::newVersionUrl.clear();
}

TEST_F(NoticeUploads, ThePrizeQueryAnswersByCode) {
    const struct {
        const char* reply;
        bool marked;
        bool asksContact;
    } cases[] = {
        {R"({"code":0})", true, true},
        {R"({"code":6102,"msg":"later"})", false, false},
        {R"({"code":1})", true, false},
        {"<html>oops", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        lottery(5).hasGetAward = false;
        LotteryManager::Instance().award.clear();
        testkit::ClearDetachedNavigation();
        stub.route(NoticeOnlineSetting::REWARD_URL, HttpStub::Reply{200, c.reply});
        const std::size_t before = stub.requestCount(NoticeOnlineSetting::REWARD_URL);
        NoticeOnlineSetting::instance().HasGetAward("5");
        ASSERT_TRUE(pump([&] { return stub.requestCount(NoticeOnlineSetting::REWARD_URL) > before; }));
        settle();
        EXPECT_EQ(lottery(5).hasGetAward, c.marked);
        EXPECT_EQ(testkit::QueuedPopups("PhoneNumberPopup"), c.asksContact ? 1 : 0);
        EXPECT_EQ(LotteryManager::Instance().award.size(), c.asksContact ? 1u : 0u);
    }
}

TEST_F(NoticeUploads, AnEmptyLotteryListLeavesTheProfileFlagAlone) {
    LotteryManager::Instance().LotteryData.clear();
    stub.route(NoticeOnlineSetting::USERID_URL, HttpStub::Reply{200, R"({"code":0})"});
    NoticeOnlineSetting::instance().SendUserId("3");
    ASSERT_TRUE(pump([&] { return stub.requestCount(NoticeOnlineSetting::USERID_URL) == 1; }));
    settle();
    EXPECT_FALSE(PlayerInfo::Instance().HasSendUserId());
}

TEST_F(NoticeUploads, ThePrizeContactGoesOnlyOverHttpsAndIsNeverLogged) {
    testkit::LogCapture log;
    stub.route(NoticeOnlineSetting::PHONENUMBER_URL, HttpStub::Reply{200, R"({"code":0})"});
    NoticeOnlineSetting::instance().SendPhoneNumber("13800138000", "张三", "北京市某路1号", "3");
    pump([] { return false; }, 60);
    EXPECT_EQ(stub.requestCount(NoticeOnlineSetting::PHONENUMBER_URL), 0u) << "a plain http server";
    EXPECT_FALSE(lottery(3).hasSendPhoneNumber);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("13800138000"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("北京市"), std::string::npos) << line.text;
    }
}

// The change is signed over both ids, the channel and the version; whatever the server answers, the
// device keeps the old id (the new one when the old is "0"), and a refusal or a garbled answer is logged as
// an error.
TEST_F(NoticeUploads, TheUserIdChangeSendsBothIdsAndKeepsTheOldOne) {
    const struct {
        const char* reply;
        const char* oldId;
        const char* kept;
        bool logged;
    } cases[] = {
        {R"({"code":0})", "old7", "old7", false},
        {R"({"code":4,"msg":"busy"})", "old7", "old7", true},
        {"<html>", "old7", "old7", true},
        {R"({"code":0})", "0", "new8", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reply) + " " + c.oldId);
        PlayerInfo::Instance().corvalaUserId("before");
        stub.route(NoticeOnlineSetting::CHANAGEUID_URL, HttpStub::Reply{200, c.reply});
        testkit::LogCapture log;
        const std::size_t before = stub.requestCount(NoticeOnlineSetting::CHANAGEUID_URL);
        NoticeOnlineSetting::instance().changeUID(c.oldId, "new8");
        ASSERT_TRUE(pump([&] { return PlayerInfo::Instance().corvalaUserId() == c.kept; }));
        ASSERT_EQ(stub.requestCount(NoticeOnlineSetting::CHANAGEUID_URL), before + 1);
        const HttpStub::Request r = stub.requests().back();
        EXPECT_EQ(keys(r), (std::vector<std::string>{"identifier", "newUserId", "oldUserId", "t", "version",
                                                     "checksum"}));
        EXPECT_EQ(r.field("newUserId"), "new8");
        EXPECT_EQ(r.field("oldUserId"), c.oldId);
        EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "new8" + c.oldId +
                                                                  r.field("t") + r.field("version")));
        EXPECT_EQ(log.contains("changeUID  upload failed: "), c.logged);
        EXPECT_EQ(log.count(eng::LogLevel::Error), c.logged ? 1 : 0) << "a failure is an error line";
    }
}

}  // namespace
