// The hub's Facebook login against the scripted plug-in and the loopback game server and picture
// service: the whole flow, its failures, late answers, the counted time budget, the friend list and
// the pictures.
#include <optional>
#include <vector>

#include "FacebookFixture.h"
#include "engine/codec/Png.h"
#include "engine/render/Texture2D.h"
#include "testkit/LogCapture.h"

namespace {

using json = nlohmann::json;

// Encodes a square picture with every byte at 200. Each pixel takes four bytes, so side 16 fills
// 16 * 16 * 4 = 1024 bytes.
std::string png(int side) {
    codec::RgbaImage image;
    image.width = image.height = side;
    image.rgba.assign(static_cast<std::size_t>(side * side * 4), 200);
    return codec::encodePng(image);
}

class FacebookLoginTest : public FacebookFixture {
  protected:
    void SetUp() override {
        FacebookFixture::SetUp();
        // The game server takes the registration; a refusal would turn the login into an error.
        stub.route("/user/login", testkit::HttpStub::Reply{200, R"({"code":0})"});
        // A picture's path begins with the profile's id, so the id a test chooses also chooses the
        // reply: "bad1" asks for /bad1/picture and gets text that is no image. Ids matching none
        // of the prefixes get a 16 by 16 picture.
        stub.routePrefix("/", [](const testkit::HttpStub::Request& r) {
            testkit::HttpStub::Reply reply;
            if (r.path.rfind("/bad", 0) == 0) {
                reply.body = "not a picture";
            } else if (r.path.rfind("/fail", 0) == 0) {
                reply.status = 500;
            } else if (r.path.rfind("/tiny", 0) == 0) {
                reply.body = png(8);
            } else if (r.path.rfind("/silent", 0) == 0) {
                // The transfer stays open until the test calls stub.release().
                reply.hold = true;
            } else {
                reply.body = png(16);
            }
            reply.contentType = "image/png";
            return reply;
        });
        // The hub is a single object that outlives each test, so friends, profiles, ids and flags
        // left by the previous one are cleared here. Focus is restored as well, because an
        // unfocused hub does not spend its login time budget.
        hub()._friends.reset();
        hub()._fbProfiles.clear();
        hub()._userid = "0";
        hub().isRunningFacebookLogin = false;
        hub().IsLoggedGameServer = false;
        hub().facebookState(State::None);
        hub().onApplicationFocus(true);
    }

    // Each completion is appended to outcomes, so a test can tell a single answer from a repeated
    // one. The two frames give the hub time to create its session, which the callers go on to use.
    void login() {
        ASSERT_TRUE(hub().FacebookLogin([this](bool ok) { outcomes.push_back(ok); }));
        frames(2);
        ASSERT_NE(FacebookSession::instance(), nullptr);
    }
    int32_t sessionId() { return FacebookSession::instance()->id(); }
    // Login, the session opened and "me" asked for.
    void loginToMe() {
        login();
        EXPECT_EQ(hub().facebookState(), State::LoggingIn);
        // The hub asks for "me" only after the session reports that it is open. If the plug-in
        // already reports an open session, login alone is enough.
        sendState(sessionId(), "OPENED");
        frames(3);
        ASSERT_EQ(lastGraphPath(), "me");
    }

    std::vector<bool> outcomes;
};

TEST_F(FacebookLoginTest, ALoginFetchesMeAndTheFriendsRegistersAndDownloadsThePictures) {
    // The hub's own id is "0" from SetUp as well, so finding "me1" in both places later shows that
    // the answer was stored.
    PlayerInfo::Instance().userid("0");
    loginToMe();
    EXPECT_EQ(lastGraphParameters(), json({{"fields", "id,name,first_name"}}));
    answerGraph({{"id", "me1"}, {"name", "Me"}});
    frames(3);
    ASSERT_EQ(lastGraphPath(), "me/friends");
    EXPECT_EQ(lastGraphParameters(), json({{"fields", "id,name,first_name,installed"}, {"limit", "5000"}}));
    EXPECT_EQ(hub()._userid, "me1");
    EXPECT_EQ(PlayerInfo::Instance().userid(), "me1");
    // Of these three, "nogame" lacks the installed key and is dropped, which leaves two friends.
    // "bad1" has no name but is kept, and its id leads to the garbage picture.
    answerGraph({{"data",
                  {{{"id", "f1"}, {"name", "Ann Lee"}, {"first_name", "Ann"}, {"installed", true}},
                   {{"id", "bad1"}, {"installed", true}},
                   {{"id", "nogame"}, {"name", "No Game"}}}}});
    frames(3);
    // The login already counts as complete once the friends have been read. The registration and
    // the pictures run over the network and are waited for separately below.
    ASSERT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_FALSE(hub().isRunningFacebookLogin);
    EXPECT_TRUE(hub()._fbReady);
    ASSERT_TRUE(hub()._friends);
    ASSERT_EQ(hub()._friends->size(), 2u);
    EXPECT_EQ((*hub()._friends)[0]->userid, "f1");
    EXPECT_EQ((*hub()._friends)[0]->fbProfile->fullName, "Ann Lee");
    EXPECT_EQ(hub()._fbProfiles.size(), 2u);
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/user/login") > 0; }));
    for (const auto& r : stub.requests()) {
        if (r.path == "/user/login") {
            EXPECT_EQ(r.field("snsid"), "me1");
        }
    }
    ASSERT_TRUE(pumpUntil([&] { return hub().facebookProfile()->image != nullptr; }));
    ASSERT_TRUE(pumpUntil([&] { return hub()._fbProfiles["f1"]->image != nullptr; }));
    ASSERT_TRUE(pumpUntil([&] { return hub().IsLoggedGameServer; }));
    EXPECT_EQ(hub().facebookState(), State::LoggedIn);
    // The garbage picture of "bad1" leaves its profile without one.
    frames(30);
    EXPECT_EQ(hub()._fbProfiles["bad1"]->image, nullptr);

    // A second login is accepted after the first completed, and a friend keeps the picture it has.
    const auto picture = hub()._fbProfiles["f1"]->image;
    login();  // the session is open: "me" goes out at once
    ASSERT_EQ(lastGraphPath(), "me");
    answerGraph({{"id", "me1"}});
    frames(3);
    answerGraph({{"data", {{{"id", "f1"}, {"installed", true}}}}});
    frames(3);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    // The pointers are compared, so a profile rebuilt without its texture, or given a new one,
    // would fail here.
    EXPECT_EQ(hub()._fbProfiles["f1"]->image, picture);
}

TEST_F(FacebookLoginTest, ASecondLoginIsRefusedWhileOneRuns) {
    login();
    testkit::LogCapture log;
    EXPECT_FALSE(hub().FacebookLogin({}));
    EXPECT_TRUE(
        log.has(eng::LogLevel::Warning, "SocialManager.FacebookLogin called, but we are already logging in"));
    // The running Facebook login blocks the other service's login too.
    EXPECT_FALSE(hub().SinaLogin({}));
}

TEST_F(FacebookLoginTest, FailuresCompleteFalseOnceAndKeepTheStoredIds) {
    struct Case {
        const char* name;
        std::function<void()> script;
        State state;
    };
    // Each row gives the state the hub must end in. Only a session that never opened ends in
    // Error; a failure after it opened still completes with false but leaves LoggedIn.
    const Case cases[] = {
        {"cancelled",
         [this] {
             login();
             sendState(sessionId(), "CLOSED_LOGIN_FAILED");
             frames(3);
         },
         State::Error},
        {"error on me",
         [this] {
             loginToMe();
             send("OnFacebookSessionGraphRequestComplete",
                  {{"cookie", lastCookie("graphRequest")}, {"error", {{"category", "SERVER"}}}});
             frames(3);
         },
         State::LoggedIn},
        {"me without an id",
         [this] {
             loginToMe();
             answerGraph({{"name", "x"}});
             frames(3);
         },
         State::LoggedIn},
        {"OAuth error on the friends",
         [this] {
             loginToMe();
             answerGraph({{"id", "old"}});
             frames(3);
             send("OnFacebookSessionGraphRequestComplete",
                  {{"cookie", lastCookie("graphRequest")}, {"error", {{"errortype", "OAuthException"}}}});
             frames(3);
         },
         State::LoggedIn},
        {"friends without a list",
         [this] {
             loginToMe();
             answerGraph({{"id", "old"}});
             frames(3);
             answerGraph({{"data", "none"}});
             frames(3);
         },
         State::LoggedIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        hub()._userid = "old";
        PlayerInfo::Instance().userid("old");
        hub().facebookState(State::None);
        // The rows share one hub, and a row may leave the plug-in reporting "OPENED", in which
        // case the next login would ask for "me" at once. Closing it makes each script start from
        // the same point.
        pluginState = "CLOSED";
        c.script();
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_FALSE(hub().isRunningFacebookLogin);
        EXPECT_EQ(hub().facebookState(), c.state);
        EXPECT_EQ(hub()._userid, "old");
        EXPECT_EQ(PlayerInfo::Instance().userid(), "old");
        // Extra frames give a second completion the chance to show up.
        frames(5);
        EXPECT_EQ(outcomes.size(), 1u);
    }
}

TEST_F(FacebookLoginTest, AnswersAfterALogoutChangeNothing) {
    hub()._userid = "keep";
    PlayerInfo::Instance().userid("keep");
    loginToMe();
    // The cookie is saved before the logout so that the old request can be answered afterwards.
    const int32_t meCookie = lastCookie("graphRequest");
    hub().FacebookLogout();
    frames(2);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(hub().facebookProfile(), nullptr);
    send("OnFacebookSessionGraphRequestComplete", {{"cookie", meCookie}, {"result", {{"id", "intruder"}}}});
    frames(3);
    EXPECT_EQ(hub()._userid, "keep");
    EXPECT_EQ(hub().facebookProfile(), nullptr);
    // The count stays at one: the late answer must not make the hub go on to ask for the friends.
    EXPECT_EQ(plugin().callsOf("graphRequest").size(), 1u);
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(stub.requestCount("/user/login"), 0u);
}

TEST_F(FacebookLoginTest, OnlyFocusedShortFramesSpendTheLoginBudget) {
    testkit::LogCapture log;
    login();
    // Five frames of 3 s make 15 s, and the 150 unfocused frames of 0.1 s another 15 s. Either
    // would use up the budget if it were counted, yet the login is still running after both.
    frames(5, 3.0);  // the player in another application
    hub().onApplicationFocus(false);
    frames(150, 0.1);
    hub().onApplicationFocus(true);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(hub().facebookState(), State::LoggingIn);
    // 95 frames of 0.1 s come to 9.5 s and must not be enough. The ten that follow bring the total
    // to 10.5 s, by which time the login has to be over.
    frames(95, 0.1);
    EXPECT_TRUE(outcomes.empty());
    frames(10, 0.1);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(hub().facebookState(), State::Error);
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "SocialManager WARNING: Facebook login timed out"));
    // A state message that arrives after the time-out completes nothing more.
    sendState(sessionId(), "OPENED");
    frames(3);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(FacebookLoginTest, WithoutThePluginALoginCompletesFalseAndLeavesTheState) {
    // Removes the plug-in that SetUp scripted. The login is still accepted and returns true; the
    // failure arrives through the callback.
    native::Simulator::resetAll();
    ASSERT_TRUE(hub().FacebookLogin([this](bool ok) { outcomes.push_back(ok); }));
    frames(2);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(hub().facebookState(), State::None);
    EXPECT_FALSE(hub().isRunningFacebookLogin);
}

TEST_F(FacebookLoginTest, TheTokenRefreshSendsTheTokenWithBothRequests) {
    // Without a token this call does not run its callback either, which is why outcomes holds a
    // single value at the end.
    hub().GetMeAndFriendsInfos([this](bool ok) { outcomes.push_back(ok); });
    EXPECT_TRUE(plugin().callsOf("graphRequest").empty());  // no token: nothing at all
    hub().access_token = "tok";
    hub().GetMeAndFriendsInfos([this](bool ok) { outcomes.push_back(ok); });
    frames(1);
    EXPECT_EQ(lastGraphParameters(), json({{"fields", "id,name,first_name"}, {"access_token", "tok"}}));
    answerGraph({{"id", "me2"}});
    frames(3);
    EXPECT_EQ(lastGraphParameters()["access_token"], "tok");
    // An empty friend list is a valid answer and completes with true. Only data that is no array
    // counts as a failure.
    answerGraph({{"data", json::array()}});
    frames(3);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST(GraphFriends, EntriesWithoutTheGameOrATextIdAreLeftOut) {
    const std::unordered_map<std::string, std::shared_ptr<FacebookProfile>> none;
    const struct {
        const char* result;
        // No value means that the reply had no usable list, which differs from an empty list of
        // ids.
        std::optional<std::vector<std::string>> ids;
        // Counts the entries of data before filtering. The first row lists 3 but keeps only "b":
        // "a" has no installed key and the id 7 is not text. "b" stays although installed is
        // false, because the key's presence decides. The second row lists 5 and folds the two "c"
        // entries into one profile.
        std::size_t listed;
    } cases[] = {
        {R"({"data":[{"id":"a","name":"A"},{"id":7,"installed":true},{"id":"b","installed":false}]})",
         std::vector<std::string>{"b"}, 3},
        {R"({"data":[1,"x",{"name":"no id"},{"id":"c","installed":1},{"id":"c","installed":1,"name":"C2"}]})",
         std::vector<std::string>{"c"}, 5},
        {R"({"data":[]})", std::vector<std::string>{}, 0},
        {R"({"data":{"id":"a"}})", std::nullopt, 0},
        {R"({})", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto read = SocialManager::ReadGraphFriends(nlohmann::ordered_json::parse(c.result), none);
        ASSERT_EQ(read.has_value(), c.ids.has_value()) << c.result;
        if (!read) continue;
        std::vector<std::string> ids;
        for (const auto& p : read->profiles) ids.push_back(p->id);
        EXPECT_EQ(ids, *c.ids) << c.result;
        EXPECT_EQ(read->listed, c.listed) << c.result;
    }
    // A repeated id keeps its last entry's names; a known profile is reused with its picture.
    auto known = std::make_shared<FacebookProfile>();
    known->id = "c";
    known->image = std::make_shared<eng::Texture2D>(4, 4);
    const auto read = SocialManager::ReadGraphFriends(
        nlohmann::ordered_json::parse(
            R"({"data":[{"id":"c","installed":1},{"id":"c","installed":1,"name":"C2"}]})"),
        {{"c", known}});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->profiles.size(), 1u);
    // The shared pointer itself must come back, so whoever already holds the profile sees the new
    // name too.
    EXPECT_EQ(read->profiles[0], known);
    EXPECT_EQ(known->fullName, "C2");
}

TEST_F(FacebookLoginTest, PicturesKeepOnlyRealImagesAndComeOneAfterAnother) {
    std::vector<std::shared_ptr<FacebookProfile>> profiles;
    // The ids select the stub's replies. "good" and "last" get the 16 by 16 picture, while "tiny"
    // gets an 8 by 8 one, which decodes but must not be kept.
    for (const char* id : {"good", "bad", "fail", "tiny", "silent", "last"}) {
        auto p = std::make_shared<FacebookProfile>();
        p->id = id;
        profiles.push_back(p);
    }
    hub().DownloadFacebookPictures(profiles);
    ASSERT_TRUE(pumpUntil([&] { return profiles[0]->image != nullptr; }));
    EXPECT_EQ(profiles[0]->image->width(), 16);
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/silent/picture") > 0; }));
    // A held reply holds the list until its transfer ends, however many seconds pass meanwhile.
    frames(40, 1.0);
    // The transfer runs in real time, so the check also waits 300 real milliseconds for a request
    // that must not come.
    EXPECT_FALSE(testkit::runFramesUntil(
        engine, [&] { return stub.requestCount("/last/picture") > 0; }, std::chrono::milliseconds(300)));
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return profiles[5]->image != nullptr; }));
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(profiles[i]->image, nullptr) << profiles[i]->id;

    // Addresses: one escaped path segment of the id and the size's query.
    EXPECT_EQ(SocialManager::PictureUrl("a/b c", SocialManager::SocialPictureSize::Large),
              stub.url() + "/a%2Fb%20c/picture?width=300&height=300");
    // Without the override the address falls back to the public service. This comes last, after
    // the downloads from the stub are done.
    SocialManager::GraphUrlOverride.clear();
    EXPECT_EQ(SocialManager::PictureUrl("1", SocialManager::SocialPictureSize::Normal),
              "https://graph.facebook.com/1/picture?type=square");
}

TEST_F(FacebookLoginTest, ANewerPictureRunCancelsTheOlderAndAPauseHoldsIt) {
    std::vector<std::shared_ptr<FacebookProfile>> first, second;
    for (const char* id : {"a1", "a2", "a3"}) {
        first.push_back(std::make_shared<FacebookProfile>());
        first.back()->id = id;
    }
    second.push_back(std::make_shared<FacebookProfile>());
    second.back()->id = "b1";
    // The pause is set before the run starts, and the first picture still arrives. It holds the
    // run between pictures and does not stop the first request.
    hub().pausePhotoDownloading(true);
    hub().DownloadFacebookPictures(first);
    ASSERT_TRUE(pumpUntil([&] { return first[0]->image != nullptr; }));
    frames(20);
    EXPECT_EQ(first[1]->image, nullptr);  // paused after the first picture
    // The newer run is started while the older one is still held, and only then is the pause
    // lifted. An older run that had survived would now go on to "a2", which the last checks would
    // catch.
    hub().DownloadFacebookPictures(second);
    hub().pausePhotoDownloading(false);
    ASSERT_TRUE(pumpUntil([&] { return second[0]->image != nullptr; }));
    frames(30);
    EXPECT_EQ(first[1]->image, nullptr);
    EXPECT_EQ(first[2]->image, nullptr);
}

}  // namespace

namespace {

TEST_F(FacebookLoginTest, AFeedPostAsksForThePublishPermissionOnlyWhenItIsMissing) {
    // Set before the session is created, so that the plug-in reports an open session from the
    // start and no login is needed.
    pluginState = "OPENED";
    FacebookSession* session = hub().CreateFacebookSessionIfNeeded();
    ASSERT_NE(session, nullptr);
    permissions = "email,publish_actions";
    hub().BragFacebook(nullptr);
    frames(2);
    ASSERT_EQ(plugin().callsOf("showDialog").size(), 1u);
    EXPECT_TRUE(plugin().callsOf("requestNewPublishPermissions").empty());
    const native::Args feed = plugin().callsOf("showDialog")[0].args;
    EXPECT_EQ(native::as<std::string>(feed[0]), "feed");
    std::vector<std::string> keys;
    // The ordered type keeps the parameters as they were written. Plain json sorts its keys, so
    // the order checked below would be lost.
    const auto parameters = nlohmann::ordered_json::parse(native::as<std::string>(feed[1]));
    for (const auto& [key, value] : parameters.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"link", "name", "picture", "caption", "description"}));

    permissions = "email";
    hub().RecommendAppFacebook();
    // The permission is missing, so the request goes out first and the post waits for its result.
    frames(2);
    EXPECT_EQ(plugin().callsOf("requestNewPublishPermissions").size(), 1u);
    EXPECT_TRUE(hub().facebookPermissionRequestInProgress());
    {
        testkit::LogCapture log;
        hub().BragFacebook(nullptr);  // refused while the permission request is open
        EXPECT_TRUE(log.has(eng::LogLevel::Error, "Not logged in to facebook"));
    }
    permissions = "email,publish_actions";
    // The new permissions are set before this message, which ends the open request and lets the
    // waiting post go out. The dialog count becomes 2, the first brag and the recommendation; the
    // brag refused in between was not kept for later.
    sendState(session->id(), "OPENED_TOKEN_UPDATED");
    frames(3);
    EXPECT_FALSE(hub().facebookPermissionRequestInProgress());
    EXPECT_EQ(plugin().callsOf("showDialog").size(), 2u);
}

}  // namespace
