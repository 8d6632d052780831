// The avatar kept in the profile and sent to the server, and the nickname check and change, against a
// loopback stand-in of "/user/updateUserInfo" and "/user/register".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "data/store/Globals.h"
#include "engine/codec/Png.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/NoticeOnlineSetting.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/social/SocialManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using testkit::HttpStub;

// Each row gives the check a name, the label's text, the keys held and whether the name was
// changed before. Code 0 lets a name pass, and the empty name passes too. 7003 answers a character
// outside the accepted set, bytes that are not well-formed UTF-8, and a name that differs from its
// label, as "abcd" against "abc". 7001 answers a repeated change with too few keys: 9 are refused,
// 10 pass.
TEST(NickNameCheck, AnswersTheCodeOfEachName) {
    const struct {
        const char* name;
        const char* label;  // nullptr: the label shows the name itself
        int keys;
        bool hadChange;
        int code;
    } cases[] = {
        {"ab_1", nullptr, 0, false, 0},
        {"ab 1", nullptr, 0, false, 7003},
        {"abé1", nullptr, 0, false, 7003},
        {"跑酷小王", nullptr, 0, false, 0},
        {"_=*&", nullptr, 0, false, 0},
        {"#!~.", nullptr, 0, false, 0},
        {",-Zz", nullptr, 0, false, 0},
        {"a@b", nullptr, 0, false, 7003},
        {"\xE3\x80\x80", nullptr, 0, false, 7003},  // the ideographic space
        {"\xC0\xDF", nullptr, 0, false, 7003},      // an overlong form of "_"
        {"\xE4\xB8", nullptr, 0, false, 7003},      // a cut-off character
        {"", nullptr, 0, false, 0},
        {"abcd", "abc", 20, false, 7003},
        {"abcd", nullptr, 9, true, 7001},
        {"abcd", nullptr, 10, true, 0},
        {"abcd", nullptr, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NickNamePopup::CheckNickName(c.name, c.label ? c.label : c.name, c.keys, c.hadChange),
                  c.code);
    }
}

// The limit counts UTF-16 units, not bytes or characters. Each of the Chinese characters here is
// one unit, so four of them stay, while a four-byte UTF-8 character takes two. "abc" plus such a
// character would make 3 + 2 = 5 units, so the character is dropped whole rather than split; "a",
// the character and "z" make 1 + 2 + 1 = 4 and stay as typed.
TEST(NickNameCheck, TypingCutsTheNameToFourUnits) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"abcde", "abcd"},
        {"跑酷小王子", "跑酷小王"},
        {"abc", "abc"},
        {"abc\xF0\x9F\x98\x80", "abc"},  // a character of two units does not fit in the last one
        {"a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80z"},
    };
    for (const auto& c : cases) EXPECT_EQ(NickNamePopup::CutToLength(c.typed), c.kept) << c.typed;
}

// The profile, the managers, the server address and the banner list are shared by the whole
// process, so the fixture resets them on both sides of each test. Its members are built before
// SetUp runs, which is why the stub already has an address to hand out there.
class AccountUploads : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        MyAvatarManager::ResetForTests();
        NickNamePopup::ResetForTests();
        // From here on the account requests reach the stub. This has to come before the first use
        // of a manager, since loading the avatar can already send an upload.
        Globals::BaseUrlOverride = stub.url();
        // The tests expect this id again in the "userid" field and inside the checksums.
        PlayerInfo::Instance().corvalaUserId("u3");
        UIScreenController::detachedSlideIns.clear();
    }
    void TearDown() override {
        // Order matters here: the stub lets go first, then 20 frames give callbacks still under
        // way a chance to run, and the resets follow. Resetting first would let a late reply write
        // into state that the next test starts from.
        stub.release();
        pump([] { return false; }, 20);
        MyAvatarManager::ResetForTests();
        NickNamePopup::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        // The stub ends with the fixture, so its address must not stay behind as the server.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Reset();
    }
    // Runs the engine until the condition holds and tells whether it did. The condition is tested
    // before each frame, so one that is already true costs no frame, and once more after the last.
    // With the default of 6000 frames and a sleep of 500 microseconds after each, a wait gives up
    // after no less than 3 seconds of real time. A condition that stays false turns the call into
    // a plain run of the given number of frames.
    bool pump(const std::function<bool()>& done, int frames = 6000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // A WeChat picture address on the loopback stand-in: a read of the user record fetches the bound
    // account's picture.
    std::string pic(const char* path) const { return stub.url() + path; }
    // The list keeps growing until it is cleared, so the count covers every banner of this type
    // since the last clear. A test that expects 1 per case has to clear the list between cases.
    int banners(SlideInType type) const {
        int n = 0;
        for (SlideInType t : UIScreenController::detachedSlideInTypes()) n += t == type;
        return n;
    }

    // Members are destroyed in reverse order: the stub goes first, then the engine, and the data
    // path last, so the path outlives the engine that runs on it.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

TEST_F(AccountUploads, TheAvatarLoadsFromTheProfileThenTheWeChatPictureThenTheDefault) {
    const struct {
        const char* stored;
        const char* wechat;
        const char* avatar;
    } cases[] = {
        {"frizzy", "http://wx.example/p/1/", "frizzy"},
        {"", "http://wx.example/p/1/", "http://wx.example/p/1/"},
        {"", "", "slick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.avatar);
        // The choice between the three sources is made when the manager loads, so each case drops
        // the old manager and sets the profile before Instance() is called again.
        MyAvatarManager::ResetForTests();
        PlayerInfo::Instance().SelectAvatar(c.stored);
        BindWeChatManager::Instance().ProfileUrl(c.wechat);
        EXPECT_EQ(MyAvatarManager::Instance().CurrentAvatar(), c.avatar);
        // The value chosen by fallback is written back: with nothing stored and no WeChat picture,
        // the profile holds "slick" afterwards.
        EXPECT_EQ(PlayerInfo::Instance().SelectAvatar(), c.avatar) << "kept in the profile";
    }
    EXPECT_EQ(stub.requestCount("/user/updateUserInfo"), 0u) << "a new profile counts as uploaded";
}

TEST_F(AccountUploads, ANewAvatarIsAnnouncedOnceAndSavedEveryTime) {
    // The manager is loaded before the subscription, because loading can announce an avatar itself
    // and would then add to the count.
    MyAvatarManager& m = MyAvatarManager::Instance();
    int changes = 0;
    auto heard = MyAvatarManager::OnAvatarChange().subscribeScoped([&] { ++changes; });
    m.CurrentAvatar("tricky");
    m.CurrentAvatar("tricky");
    EXPECT_EQ(changes, 1);
    // Changes the profile behind the manager, which still holds "tricky". The next call therefore
    // brings no new value and no event, yet has to overwrite "other".
    PlayerInfo::Instance().SelectAvatar("other");
    m.CurrentAvatar("tricky");  // the same value is written back all the same
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PlayerInfo::Instance().SelectAvatar(), "tricky");
    EXPECT_TRUE(m.IsWeChatAvatar() == false);
}

TEST_F(AccountUploads, AnUnconfirmedUploadIsSentAgainUntilTheServerAcceptsIt) {
    stub.route("/user/updateUserInfo", HttpStub::Reply{200, R"({"code":5})"});
    PlayerInfo::Instance().playerNickName("小明");
    PlayerInfo::Instance().SelectAvatar("tricky");
    // Must be set before the first Instance() below, as the flag is looked at while the manager
    // loads.
    PlayerInfo::Instance().HasUploadAvatar(false);
    MyAvatarManager::Instance();  // loading sends the upload still to be confirmed
    ASSERT_TRUE(stub.waitForRequests(1));
    // Waiting for the request alone would be too early for the checks below: the banner shows that
    // the refusal has also been handled.
    ASSERT_TRUE(pump([this] { return banners(SlideInType::ErrorMessageRestoreData) == 1; }));
    HttpStub::Request r = stub.requests()[0];
    EXPECT_EQ(r.field("nick"), "小明");
    EXPECT_EQ(r.field("role"), "tricky");
    // The checksum covers the identifier, user id, nickname and avatar, joined in this order
    // without separators.
    EXPECT_EQ(r.field("checksum"),
              SocialManager::GetChecksum(r.field("identifier") + "u3" + "小明" + "tricky"));
    EXPECT_FALSE(PlayerInfo::Instance().HasUploadAvatar()) << "refused: still to be sent";

    // Replaces the refusing route, so the same upload is accepted from now on.
    stub.route("/user/updateUserInfo", HttpStub::Reply{200, R"({"code":0})"});
    int updated = 0;
    auto heard = BindWeChatManager::Instance().OnUpdateUserInfo().subscribeScoped([&] { ++updated; });
    MyAvatarManager::Instance().CurrentAvatar(pic("/p/2/"));
    MyAvatarManager::Instance().UploadAvatar();
    // No frame has run since the upload was started, so the reply cannot have been handled yet and
    // the flag still reads false. It turns true with the accepted answer, not with the sending.
    EXPECT_FALSE(PlayerInfo::Instance().HasUploadAvatar());
    ASSERT_TRUE(pump([&] { return updated == 1; }));
    EXPECT_TRUE(PlayerInfo::Instance().HasUploadAvatar());
    // Nothing in this test sets this flag directly: an accepted upload marks the nickname as
    // changed too.
    EXPECT_TRUE(PlayerInfo::Instance().hadChangeNickName());
    // The accepted avatar also becomes the WeChat profile picture.
    EXPECT_EQ(BindWeChatManager::Instance().ProfileUrl(), pic("/p/2/"));
}

// Every case starts with 12 keys. A paid change that is accepted costs 10 and leaves 2; the free
// first change and all refusals leave 12. The name is stored on acceptance alone, so a refused one
// leaves the old name in place.
TEST_F(AccountUploads, ThePaidChangeTakesItsKeysOnlyWhenTheServerAcceptsTheName) {
    PlayerInfo& p = PlayerInfo::Instance();
    const struct {
        const char* what;
        const char* reply;
        bool hadChange;
        int keysAfter;
        const char* nameAfter;
        SlideInType banner;
        const char* text;   // the banner's text id
        const char* line;   // the information line logged, or nullptr
        bool confirmAgain;  // the confirmation popup pushed again
    } cases[] = {
        {"the first name is free", R"({"code":0})", false, 12, "新名", SlideInType::TwoLineTip,
         "CHANGE_NICKNAME_SUCCESS", nullptr, false},
        {"a paid change", R"({"code":0})", true, 2, "新名", SlideInType::TwoLineTip,
         "CHANGE_NICKNAME_SUCCESS", nullptr, false},
        {"an illegal name", R"({"code":7002})", true, 12, "旧名", SlideInType::ErrorMessage,
         "CHANGE_NICKNAME_FAILURE_ILLEGAL", "change nick name failed!! code : 7002", false},
        {"refused", R"({"code":3})", true, 12, "旧名", SlideInType::ErrorMessage,
         "CHANGE_NICKNAME_FAILURE_NOTNET", "change nick name failed!! code : 3", false},
        {"no readable reply", "<html>", true, 12, "旧名", SlideInType::ErrorMessage,
         "CHANGE_NICKNAME_FAILURE_NOTNET", "nickname  upload failed: the reply is not a JSON object", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Banners and queued popups of the case before would otherwise be counted again below.
        UIScreenController::detachedSlideIns.clear();
        UIScreenController::popupQueue.clear();
        testkit::LogCapture log;
        // An accepted case changes the keys, the name and the flag, so all three are set anew for
        // each case.
        p.amountOfKeys(12);
        p.playerNickName("旧名");
        p.hadChangeNickName(c.hadChange);
        stub.route("/user/register", HttpStub::Reply{200, c.reply});
        // What the popup does when its name passed the check (and, for a paid one, was confirmed).
        NickNamePopup popup;
        // This popup is not opened through the screen controller, so the test connects its two
        // handlers to the events itself. Both subscriptions are declared after the popup and thus
        // end before it, which keeps the captured reference valid.
        auto ok = NickNamePopup::changedNickName().subscribeScoped([&] { popup.ChangeNickNameSuccess(); });
        auto err = NickNamePopup::changedNickNameErr().subscribeScoped([&] { popup.ReSetText(); });
        // The stub counts over all cases, so the check below compares with the count taken here.
        const std::size_t before = stub.requestCount("/user/register");
        NickNamePopup::Send("新名");
        ASSERT_TRUE(pump([&] { return banners(c.banner) == 1; }));
        ASSERT_EQ(stub.requestCount("/user/register"), before + 1);
        const HttpStub::Request r = stub.requests().back();
        EXPECT_EQ(r.field("username"), "新名");
        EXPECT_EQ(r.field("userid"), "u3");
        // Here the checksum covers the identifier and user id but not the name, unlike the one
        // sent to "/user/updateUserInfo".
        EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "u3"));
        EXPECT_EQ(p.amountOfKeys(), c.keysAfter);
        EXPECT_EQ(p.playerNickName(), c.nameAfter);
        // A flag set beforehand must survive both acceptance and refusal. For the free first
        // change this line asks nothing.
        EXPECT_TRUE(p.hadChangeNickName() || !c.hadChange);
        EXPECT_EQ(banners(c.banner), 1);
        ASSERT_FALSE(UIScreenController::detachedSlideInPayloads().empty());
        EXPECT_EQ(UIScreenController::detachedSlideInPayloads().back(), Strings::Get(c.text));
        if (c.line) {
            EXPECT_TRUE(log.has(eng::LogLevel::Info, c.line));
        }
        const auto& queue = UIScreenController::popupQueue;
        // A refusal with a code, such as 3, does not bring the confirmation back; a reply that
        // cannot be read does, although both show the same banner text.
        EXPECT_EQ(std::count(queue.begin(), queue.end(), "ConfirmChangeNickName"), c.confirmAgain ? 1 : 0);
        // A late second acceptance with no name on its way changes nothing.
        NoticeOnlineSetting::OnNickNameReply(0, true);
        // In the paid case the keys stay at 2 instead of being charged another 10.
        EXPECT_EQ(p.amountOfKeys(), c.keysAfter);
    }
}

TEST_F(AccountUploads, AnUnreachableServerRefusesTheNameWithTheNetworkBanner) {
    // Overrides the stub address given by SetUp, so the request fails without any reply. TearDown
    // sets the same value again.
    Globals::BaseUrlOverride = testkit::kNoGameServer;
    PlayerInfo::Instance().playerNickName("旧名");
    int refused = 0;
    auto err = NickNamePopup::changedNickNameErr().subscribeScoped([&] { ++refused; });
    NoticeOnlineSetting::instance().SendNickName("新名", true);
    ASSERT_TRUE(pump([&] { return refused == 1; }));
    // The size is checked over all types, so one failure must bring exactly one banner.
    ASSERT_EQ(UIScreenController::detachedSlideInPayloads().size(), 1u);
    EXPECT_EQ(UIScreenController::detachedSlideInPayloads()[0],
              Strings::Get("CHANGE_NICKNAME_FAILURE_NOTNET"));
    EXPECT_EQ(PlayerInfo::Instance().playerNickName(), "旧名");
}

}  // namespace

namespace {

// The confirmed flag decides whose avatar survives the read. If the last upload was confirmed, the
// server's "role" replaces "tricky"; if not, the local avatar stays and is uploaded again. The
// nickname, picture address, rank and binding flag are taken from the record in both cases.
TEST_F(AccountUploads, TheUserRecordReadBackStoresTheProfileAndSettlesTheAvatar) {
    const struct {
        const char* what;
        bool confirmed;
        std::size_t uploads;
        std::string avatar;
    } cases[] = {
        {"a confirmed upload: the server's avatar wins", true, 0, pic("/p/7/")},
        {"an unconfirmed upload is sent again", false, 1, "tricky"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MyAvatarManager::ResetForTests();
        eng::Prefs::discard();
        stub.route("/user/readUserInfo",
                   HttpStub::Reply{200, R"({"code":0,"data":{"nick":"远方","role":")" + pic("/p/7/") + R"(",
                                    "trophyRank":3,"wechat":1}})"});
        // The repeated upload is refused, so its answer cannot be what sets the profile picture
        // checked below; that value comes from the read.
        stub.route("/user/updateUserInfo", HttpStub::Reply{200, R"({"code":7})"});
        PlayerInfo::Instance().playerNickName("本地");
        PlayerInfo::Instance().SelectAvatar("tricky");
        // The flag is true while the manager loads, so that loading sends no upload of its own.
        // The case's value is set after that and is first seen by the read.
        PlayerInfo::Instance().HasUploadAvatar(true);
        MyAvatarManager::Instance();
        PlayerInfo::Instance().HasUploadAvatar(c.confirmed);
        const std::size_t before = stub.requestCount("/user/updateUserInfo");
        BindWeChatNetworkManager::Instance().ReadUserInfo();
        ASSERT_TRUE(pump([&] { return PlayerInfo::Instance().playerNickName() == "远方"; }));
        // Uploads may stand after the read in the request list, so the loop keeps the last request
        // with the read's path instead of taking the last one of all.
        HttpStub::Request r;
        for (const auto& q : stub.requests())
            if (q.path == "/user/readUserInfo") r = q;
        EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "u3"));
        EXPECT_EQ(BindWeChatManager::Instance().ProfileUrl(), pic("/p/7/"));
        EXPECT_EQ(BindWeChatManager::Instance().PVPRewardType(), 3);
        EXPECT_TRUE(PlayerInfo::Instance().HasBoundWeChat());
        EXPECT_EQ(MyAvatarManager::Instance().CurrentAvatar(), c.avatar);
        // The upload, when one is due, was started before the nickname was stored.
        ASSERT_TRUE(pump([&] { return stub.requestCount("/user/updateUserInfo") - before >= c.uploads; }));
        // The wait above ends at once when no upload is expected, since 0 >= 0. These 30 frames
        // give a surplus upload time to show before the exact count is compared.
        pump([] { return false; }, 30);
        EXPECT_EQ(stub.requestCount("/user/updateUserInfo") - before, c.uploads);
    }
}

// The read of the user record fetches the bound account's 96-pixel WeChat picture into the picture the
// account holds for the screens; an account without a picture address holds none.
TEST_F(AccountUploads, TheBoundAccountsWeChatPictureIsHeldOnceRead) {
    codec::RgbaImage img;
    img.width = 4, img.height = 4;
    // Four pixels by four with four bytes each: 64 bytes, all 200.
    img.rgba.assign(4 * 4 * 4, 200);
    // The address in the record ends in "/p/7/" and the picture size is appended to it, which
    // gives "/p/7/96".
    stub.route("/p/7/96", HttpStub::Reply{200, codec::encodePng(img), "image/png"});
    const std::string address = stub.url() + "/p/7/";
    PlayerInfo::Instance().HasUploadAvatar(true);
    MyAvatarManager::Instance();
    BindWeChatManager& wechat = BindWeChatManager::Instance();
    // The unbound case must come first: it expects no held picture and a fetch count of 0, and
    // both would be spoilt by the bound case.
    const struct {
        const char* what;
        std::string role;
        bool held;
    } cases[] = {{"a built-in avatar, nothing bound", "frank", false}, {"a bound picture", address, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stub.route("/user/readUserInfo",
                   HttpStub::Reply{200, R"({"code":0,"data":{"nick":"远方","role":")" + c.role + R"("}})"});
        const std::size_t reads = stub.requestCount("/user/readUserInfo");
        BindWeChatNetworkManager::Instance().ReadUserInfo();
        // This shows that the request reached the stub, not that its reply was applied, so both
        // branches go on running frames.
        ASSERT_TRUE(pump([&] { return stub.requestCount("/user/readUserInfo") > reads; }));
        if (c.held) {
            ASSERT_TRUE(pump([&] { return wechat.MyWeChatProfile() != nullptr; }));
            EXPECT_EQ(wechat.MyWeChatProfile()->width(), 4);
            // The read fetches the picture its "role" names, then the bound account's: here the same.
            EXPECT_TRUE(pump([&] { return stub.requestCount("/p/7/96") == 2u; }));
        } else {
            pump([] { return false; }, 30);
            EXPECT_EQ(wechat.MyWeChatProfile(), nullptr);
            EXPECT_EQ(stub.requestCount("/p/7/96"), 0u);
        }
    }
}

TEST_F(AccountUploads, AReadWithoutTheOptionalKeysKeepsTheStoredRankAndFlag) {
    stub.route("/user/readUserInfo", HttpStub::Reply{200, R"({"code":0,"data":{"nick":"","role":"frank"}})"});
    PlayerInfo::Instance().playerNickName("本地");
    BindWeChatNetworkManager::Instance().ReadUserInfo();
    // No flag is set here: a new profile counts as uploaded, so the server's "frank" is accepted.
    // Its arrival is the sign that the record was handled.
    ASSERT_TRUE(pump([] { return MyAvatarManager::Instance().CurrentAvatar() == "frank"; }));
    // 5 is the rank read when none has been stored.
    EXPECT_EQ(BindWeChatManager::Instance().PVPRewardType(), 5);
    EXPECT_FALSE(BindWeChatManager::Instance().HasBoundWeChat());
    EXPECT_EQ(PlayerInfo::Instance().playerNickName(), "本地") << "an empty nick is not stored";
}

// Each reply is served to a read and then to a write. The read must store nothing in any case. The
// write is judged by its code, so the two replies with code 0 count as accepted even though their
// "data" is unusable.
TEST_F(AccountUploads, FailedRefusedOrGarbledUserRecordsStoreNothingAndTheWriteStillAnswers) {
    const struct {
        const char* what;
        HttpStub::Reply reply;
        bool accepted;  // as the answer to a write
    } cases[] = {
        {"refused",
         HttpStub::Reply{200, R"({"code":5,"data":{"nick":"别人","role":")" + pic("/p/9/") + R"("}})"},
         false},
        {"server error", HttpStub::Reply{500, "oops"}, false},
        {"not JSON", HttpStub::Reply{200, "<html>busy</html>"}, false},
        {"data not an object", HttpStub::Reply{200, R"({"code":0,"data":"nick"})"}, true},
        {"fields of the wrong kinds", HttpStub::Reply{200, R"({"code":0,"data":{"nick":7,"role":[1],
                                                       "trophyRank":"high","wechat":{}}})"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Prefs::discard();
        MyAvatarManager::ResetForTests();
        PlayerInfo::Instance().playerNickName("本地");
        PlayerInfo::Instance().SelectAvatar("tricky");
        PlayerInfo::Instance().HasUploadAvatar(true);
        stub.route("/user/readUserInfo", c.reply);
        stub.route("/user/updateUserInfo", c.reply);
        const std::size_t reads = stub.requestCount("/user/readUserInfo");
        BindWeChatNetworkManager::Instance().ReadUserInfo();
        ASSERT_TRUE(pump([&] { return stub.requestCount("/user/readUserInfo") > reads; }));
        // The request has been counted but its reply may still be on the way. Without these frames
        // the checks that nothing changed could pass before anything was handled.
        pump([] { return false; }, 40);
        EXPECT_NE(PlayerInfo::Instance().playerNickName(), "别人");
        EXPECT_EQ(BindWeChatManager::Instance().ProfileUrl(), "");
        EXPECT_EQ(BindWeChatManager::Instance().PVPRewardType(), 5);
        EXPECT_FALSE(BindWeChatManager::Instance().HasBoundWeChat());
        EXPECT_EQ(MyAvatarManager::Instance().CurrentAvatar(), "tricky");

        // A write that fails raises its event all the same (a waiting avatar popup closes its wait). An
        // accepted one makes the avatar of the moment the profile picture (the binding sets it as the
        // write goes out), and its reply is written to the debug log.
        int answered = 0;
        auto seen = BindWeChatManager::Instance().OnUpdateUserInfo().subscribeScoped([&] { ++answered; });
        CDebugLog::SetSwitch([] { return true; });
        testkit::LogCapture log;
        BindWeChatNetworkManager::Instance().UpdateUserInfo("本地", pic("/p/2/"));
        // Set after the write was started with "/p/2/" and before a frame has run. An accepted
        // reply therefore stores "/p/3/", the avatar held when the answer is applied, not the one
        // that was sent.
        MyAvatarManager::Instance().CurrentAvatar(pic("/p/3/"));
        ASSERT_TRUE(pump([&] { return answered == 1; }));
        // The switch is shared by the process, so it is taken back before the next case.
        CDebugLog::SetSwitch(nullptr);
        EXPECT_EQ(BindWeChatManager::Instance().ProfileUrl(), c.accepted ? pic("/p/3/") : "")
            << "nothing stored from a failed write";
        // The body is logged for status 200 even when it is refused or not JSON; the reply with
        // status 500 leaves no such line.
        EXPECT_EQ(log.contains("/user/updateUserInfo   =============>   " + c.reply.body),
                  c.reply.status == 200);
        pump([] { return false; }, 40);  // the read-back of an accepted write
    }
}

// Something that fails while an accepted write is applied (here a screen listening to the avatar when
// the avatar manager first loads) ends in the error banner and one error line, and the write's answer
// is still heard, so a popup waiting on it closes its wait.
TEST_F(AccountUploads, AFailureWhileApplyingAnAcceptedWriteStillAnswersIt) {
    stub.route("/user/updateUserInfo", HttpStub::Reply{200, R"({"code":0})"});
    // The read that follows an accepted write is refused, so it stores nothing.
    stub.route("/user/readUserInfo", HttpStub::Reply{200, R"({"code":5})"});
    PlayerInfo::Instance().SelectAvatar("tricky");
    PlayerInfo::Instance().HasUploadAvatar(true);
    bool thrown = false;
    auto screen = MyAvatarManager::OnAvatarChange().subscribeScoped([&] {
        // Throws on the first announcement and stays quiet on later ones. The manager has not been
        // loaded at this point, so that first announcement falls into the handling of the write's
        // reply.
        if (!std::exchange(thrown, true)) throw std::runtime_error("the avatar screen failed");
    });
    int answered = 0;
    auto heard = BindWeChatManager::Instance().OnUpdateUserInfo().subscribeScoped([&] { ++answered; });
    testkit::LogCapture log;
    BindWeChatNetworkManager::Instance().UpdateUserInfo("本地", pic("/p/2/"));
    ASSERT_TRUE(pump([&] { return answered == 1 || thrown; }));
    // The wait above may end on the exception, with the answer still to come, so up to 60 more
    // frames are allowed for it.
    pump([&] { return answered == 1; }, 60);
    EXPECT_TRUE(thrown);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(banners(SlideInType::ErrorMessageRestoreData), 1);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(
        log.contains("OnUpdateUserInfoCallback Exception=======================the avatar screen failed"));
}

}  // namespace
