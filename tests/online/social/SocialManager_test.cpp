/*
 * Exercises the social hub against a loopback HTTP server, a temporary data folder and simulated
 * frames. The signing tests call static helpers directly: a text plus the secret salt is hashed,
 * and the same rule is then used to judge requests, replies and documents. The hub tests run
 * inside one engine per test, where replies arrive while frames are pumped, so a test starts a
 * request, pumps until its callback has run, and then compares what the stub received with what
 * the profile and preferences now hold. The last group checks the binary friend table byte by
 * byte, along with the dirty flag that decides when a load must save first.
 */
#include "online/social/SocialManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "../../ui/framework/ShippedStrings.h"
#include "data/store/BinaryWriter.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

using testkit::HttpStub;
using Tovrik::Common::FileUtil;

namespace {

// Takes ints because a braced list of char would refuse 0xff as a narrowing conversion where char
// is signed. Appending one by one keeps embedded zero bytes, which a string literal passed as a C
// string would cut off.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

TEST(SocialSigning, DigestsAndHexForms) {
    // FIPS 180 vectors: the digest itself, before any salt.
    EXPECT_EQ(SocialManager::GetSHA1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(SocialManager::GetSHA1Hash(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // SHA-1 runs over bytes, so this digest also pins the encoding in which non-ASCII text is
    // hashed.
    EXPECT_EQ(SocialManager::GetSHA1Hash("我"), "34f201bc507e33caaef736de328bf041234d1138");
    // The two hex forms differ in case: digests come out in lower case, this helper in upper case.
    // The leading zero of 0x0a must stay, or two different byte arrays could give the same text.
    EXPECT_EQ(SocialManager::ByteArrayToHex(bytes({0x0a, 0xff})), "0AFF");

    const std::string& salt = SocialManager::SECRET();
    ASSERT_EQ(salt.size(), 48u);
    // The salt goes after the data. An empty text therefore still has a checksum, that of the salt
    // alone.
    EXPECT_EQ(SocialManager::GetChecksum("x1"), SocialManager::GetSHA1Hash("x1" + salt));
    EXPECT_EQ(SocialManager::GetChecksum(""), SocialManager::GetSHA1Hash(salt));
    // The list form joins its values with no separator before signing, so {"12", "3"} signs
    // exactly like "123". A null value adds nothing: {"1", null, "2"} signs as "12".
    EXPECT_EQ(SocialManager::GetChecksum(std::vector<std::optional<std::string>>{}),
              SocialManager::GetChecksum(""));
    EXPECT_EQ(SocialManager::GetChecksum(std::vector<std::optional<std::string>>{"12", "3"}),
              SocialManager::GetChecksum("123"));
    EXPECT_EQ(SocialManager::GetChecksum(std::vector<std::optional<std::string>>{"1", std::nullopt, "2"}),
              SocialManager::GetChecksum("12"));
}

TEST(SocialSigning, IdentifierIsTheDeviceIdAndAnOwnRandomNumber) {
    testkit::ScopedDataPath data;
    const std::string device = eng::Device::uniqueId();
    // The first number after seed 77 is noted, then the stream is rewound to the same point. If
    // the fifty identifiers below drew from the global generator, the final draw would be a later
    // number of the stream and no longer match.
    eng::Rng::global().seed(77);
    const int expected = eng::Rng::global().range(0, 1000000);
    eng::Rng::global().seed(77);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = SocialManager::GetRandomIdentifier();
        ASSERT_EQ(id.compare(0, device.size(), device), 0) << id;
        const std::string number = id.substr(device.size());
        ASSERT_GE(number.size(), 1u);
        ASSERT_LE(number.size(), 10u);
        // A plain decimal number has no leading zeros, apart from zero itself. The upper bound on
        // the next line is exclusive, so the greatest number accepted is 2147483646, which has the
        // ten digits allowed above.
        EXPECT_TRUE(number == "0" || number[0] != '0') << number;
        EXPECT_LT(std::stoll(number), 2147483647LL);
        seen.insert(id);
    }
    // Random numbers may repeat, so a few duplicates are tolerated: at least 46 of the 50
    // identifiers must differ.
    EXPECT_GT(seen.size(), 45u);
    // The run's seeded stream is untouched by requests.
    EXPECT_EQ(eng::Rng::global().range(0, 1000000), expected);
}

TEST(SocialSigning, KeptTextsSignLikeFreshOnes) {
    testkit::ScopedDataPath data;
    // Each kept text starts holding the previous case's (longer or shorter) value: what is written
    // replaces it whole.
    std::string checksum = "stale text longer than any forty-digit checksum ever is, by far";
    std::string identifier = "x";
    const std::string device = eng::Device::uniqueId();
    // The loop variable hides the data folder of the same name, which still lives until the test
    // ends. The texts cover an empty value, a short one, one longer than a hash block, and one
    // with non-ASCII, control and form-separator characters that must be signed as they are.
    for (const std::string& data :
         {std::string(""), std::string("u9"), std::string(300, 'z'), std::string("我\x01&=")}) {
        SCOPED_TRACE(data);
        SocialManager::GetChecksumInto(data, checksum);
        EXPECT_EQ(checksum, SocialManager::GetChecksum(data));
        SocialManager::GetRandomIdentifierInto(identifier);
        // At least one digit must follow the device id; without this check the digit search below
        // would also accept an identifier with no number at all.
        ASSERT_GT(identifier.size(), device.size());
        EXPECT_EQ(identifier.compare(0, device.size(), device), 0);
        EXPECT_EQ(identifier.find_first_not_of("0123456789", device.size()), std::string::npos);
    }
}

TEST(SocialSigning, ReplyChecksAndDocuments) {
    const std::string body = "{\"a\":1}";
    const std::string sum = SocialManager::GetChecksum(body);
    std::string upper = sum;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(SocialManager::ChecksumMatches(sum, body));
    EXPECT_TRUE(SocialManager::ChecksumMatches(upper, body));
    // A digest one digit short is refused, so the comparison covers the full length and not just a
    // common part. One extra space in the body is enough to change the digest.
    EXPECT_FALSE(SocialManager::ChecksumMatches(sum.substr(1), body));
    EXPECT_FALSE(SocialManager::ChecksumMatches(sum, body + " "));

    // A document is a checksum line followed by the body it signs. Blanks and a carriage return
    // around the checksum are ignored, and a line break after the body is neither signed nor
    // returned. An empty optional means the document was refused, which differs from an accepted
    // document with an empty body.
    const struct {
        std::string document;
        std::optional<std::string> body;
    } cases[] = {
        {sum + "\n" + body, body},
        {" " + upper + " \r\n" + body + "\n", body},
        {sum + "\n" + body + "x", std::nullopt},
        {"\n" + sum + "\n" + body, std::nullopt},  // first break at position 0
        {sum + body, std::nullopt},                // no break at all
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SocialManager::VerifiedDocumentBody(c.document), c.body) << c.document;
}

TEST(SocialSigning, TheAccessTokenGoesOnlyToHttpsAddresses) {
    testkit::LogCapture log;
    const std::string& token = Corvala::access_token();
    // An empty token would make the header comparison below prove nothing, so the test stops here
    // in that case.
    ASSERT_FALSE(token.empty());
    const net::Headers secure = SocialManager::GetHeader("https://game.velmor.net/game/poke");
    ASSERT_EQ(secure.size(), 1u);
    EXPECT_EQ(secure[0], (std::pair<std::string, std::string>{"Authorization", "access_token=" + token}));
    EXPECT_TRUE(SocialManager::GetHeader("http://test.velmor.net/game/poke").empty());
    // Neither call may write the token to the log, including the one that withholds it from a
    // plain http address.
    EXPECT_FALSE(log.contains(token));
}

// A hub in a running engine against the loopback server, with a fresh data folder and profile.
class SocialHubTest : public ::testing::Test {
  protected:
    // Preferences, the profile, the user id handler and the login state are reached through
    // statics, so values left by an earlier test would leak into this one. The stub is a member
    // and already listening here, which is why its address can be taken.
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        Corvala::getUserIdHandler().clear();
        Globals::BaseUrlOverride = stub.url();
        SocialManager::loginState = SocialManager::FacebookState::None;
    }
    void TearDown() override {
        // This runs before the stub member is destroyed, so that no later request is aimed at a
        // server that has gone.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        Corvala::getUserIdHandler().clear();
        PlayerInfo::Reset();
        eng::WallClock::clearOverride();
    }
    SocialManager& hub() { return SocialManager::instance(); }
    // Frames until done() holds (bounded in real time).
    bool pumpUntil(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    // The checksum the server expects of a request: identifier, then the values after it in order.
    static bool signedCorrectly(const HttpStub::Request& r) {
        if (r.form.size() < 2 || r.form[0].first != "identifier" || r.form[1].first != "checksum")
            return false;
        // The checksum field is skipped in the signed text. For the fields identifier=D5,
        // checksum, a=1, b empty and c=3, the text is "D513", so the names are not covered but the
        // order of the values is.
        std::string text = r.form[0].second;
        for (std::size_t i = 2; i < r.form.size(); ++i) text += r.form[i].second;
        return r.form[1].second == SocialManager::GetChecksum(text);
    }

    // Members are destroyed in reverse order: the stub first, then the engine, and the data folder
    // last, so it outlives the engine that uses it.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

TEST_F(SocialHubTest, OneHubWakesWithTheLocalUserAndLoadsItsFile) {
    // The local user's name expected below is a Chinese text, so this language has to be in place
    // before the hub wakes.
    const ShippedStringsIn texts("chinese");
    SocialManager::Init();
    SocialManager& first = hub();
    EXPECT_EQ(&first, &hub());
    EXPECT_NE(eng::World::current().findNode("SocialManager"), nullptr);
    EXPECT_EQ(first.localUserName(), "我");
    EXPECT_EQ(first.localUserImage(), nullptr);
    EXPECT_EQ(first.localUserScore(), 0);
    EXPECT_FALSE(first.friendStatus().has_value());  // first start: no file, no table
    // A second hub component removes itself.
    eng::Node& extra = eng::World::current().create("SocialManager2");
    extra.add<SocialManager>();
    // The check follows a whole frame, so the second component has had its turn to run before the
    // instance is compared again.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(&hub(), &first);

    // The state mirrors into the static copy and is announced once per change.
    int changes = 0;
    // The subscription ends with this scope, which matters because the lambda holds a reference to
    // the local counter. Three assignments give two announcements, as the repeated LoggingIn
    // changes nothing.
    eng::ScopedConnection c = SocialManager::FacebookStateChanged().subscribeScoped([&] { ++changes; });
    first.facebookState(SocialManager::FacebookState::LoggingIn);
    first.facebookState(SocialManager::FacebookState::LoggingIn);
    first.facebookState(SocialManager::FacebookState::LoggedIn);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(SocialManager::facebookIsLoggedIn());
}

TEST_F(SocialHubTest, RegistrationIsDueByTheStoredTimeIdAndData) {
    testkit::LogCapture log;
    SocialManager& h = hub();
    EXPECT_TRUE(h.ShouldRegisterUser());  // never registered

    // A stored time that does not parse counts as due and logs one error. The count of exactly one
    // also shows that the earlier call, with no time stored, logged nothing.
    eng::Prefs::setString(SocialManager::PREFS_LAST_REGISTER_TIME, "abc");
    EXPECT_TRUE(h.ShouldRegisterUser());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("SocialManager.ShouldRegisterUser() Invalid ticks in playerprefs: abc"));

    // The id is set before the registration data is fetched, so that the stored copy agrees with
    // what the hub computes on the next check.
    h.facebookProfile()->id = "fb1";
    const int64_t minuteAgo = (Tovrik::CDateTime::Now() - Tovrik::TimeSpan::FromMinutes(1)).Ticks();
    eng::Prefs::setString(SocialManager::PREFS_LAST_REGISTER_TIME, std::to_string(minuteAgo));
    eng::Prefs::setString(SocialManager::PREFS_LAST_REGISTER_DATA,
                          h.FetchRegisterUserParams().registerUserData);
    EXPECT_TRUE(h.ShouldRegisterUser());  // a Facebook id but no social user id yet
    // Now the time is recent, the data is unchanged and the user id is known. This is the one
    // combination in the test for which registration is not due; the steps after it spoil one
    // condition at a time.
    h._userid = "123";
    EXPECT_FALSE(h.ShouldRegisterUser());
    eng::Prefs::setString(SocialManager::PREFS_LAST_REGISTER_DATA, "other");
    EXPECT_TRUE(h.ShouldRegisterUser());  // the registration data changed
    const int64_t twoHoursAgo = (Tovrik::CDateTime::Now() - Tovrik::TimeSpan::FromHours(2)).Ticks();
    // The matching data is put back first, so the two-hour-old time alone makes the last check
    // true.
    eng::Prefs::setString(SocialManager::PREFS_LAST_REGISTER_DATA,
                          h.FetchRegisterUserParams().registerUserData);
    eng::Prefs::setString(SocialManager::PREFS_LAST_REGISTER_TIME, std::to_string(twoHoursAgo));
    EXPECT_TRUE(h.ShouldRegisterUser());  // an hour has passed
}

TEST_F(SocialHubTest, RegistrationSignsItsFormAndChecksTheReply) {
    const std::string good = "[userid]42[score]100[meters]5[games]1[rank]2[checksum]";
    // The reply is signed over its values in order, without the tags: 42, 100, 5, 1 and 2 join to
    // "42100512".
    std::string sum = SocialManager::GetChecksum("42100512");
    std::string upper = sum;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A signed reply must carry the full set of values and match its checksum: the tampered score
    // joins to "42900512" and fails. A reply without a user id still succeeds and leaves id and
    // score alone, while a body with no bracketed entries fails. Time and data are stored exactly
    // in the cases that succeed, so a failed registration stays due.
    const struct {
        const char* what;
        HttpStub::Reply reply;
        bool success;
        const char* userid;
        int bestScore;
        bool stored;  // registration time and data kept
    } cases[] = {
        {"good", {200, good + sum}, true, "42", 100, true},
        {"upper-case checksum", {200, good + upper}, true, "42", 100, true},
        {"tampered score",
         {200, "[userid]42[score]900[meters]5[games]1[rank]2[checksum]" + sum},
         false,
         "0",
         7,
         false},
        {"missing rank",
         {200, "[userid]42[score]100[meters]5[games]1[checksum]" + sum},
         false,
         "0",
         7,
         false},
        {"no user id", {200, "[status]ok"}, true, "0", 7, true},
        {"empty body", {200, ""}, false, "0", 7, false},
        {"no entries", {200, "<html>gateway</html>"}, false, "0", 7, false},
        {"server error", {500, good + sum}, false, "0", 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with no stored time, the score 7 and the id "0", so a value from a
        // previous success cannot pass for this case's result.
        eng::Prefs::deleteAll();
        PlayerInfo::Instance().ResetHighestScoreTo(7);
        SocialManager& h = hub();
        h._userid = "0";
        h.facebookProfile()->id = "fb1";
        stub.route("/user/login", c.reply);
        const std::size_t before = stub.requestCount("/user/login");
        // Taken before the call, because a good reply changes the user id and raises the score
        // from 7 to 100. What has to be stored is the data as it was sent.
        const std::string sentData = h.FetchRegisterUserParams().registerUserData;
        std::optional<bool> outcome;
        h.RegisterUser([&](bool ok) { outcome = ok; });
        // The callback writes to a local of this loop turn, so the wait is an ASSERT: the checks
        // below must not read an outcome that has not arrived.
        ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, c.success);
        EXPECT_EQ(hub()._userid, c.userid);
        EXPECT_EQ(PlayerInfo::Instance().highestScore(), c.bestScore);
        EXPECT_EQ(eng::Prefs::hasKey(SocialManager::PREFS_LAST_REGISTER_TIME), c.stored);
        if (c.stored) {
            EXPECT_EQ(eng::Prefs::getString(SocialManager::PREFS_LAST_REGISTER_DATA), sentData);
        }

        ASSERT_EQ(stub.requestCount("/user/login"), before + 1);
        const HttpStub::Request r = stub.requests().back();
        EXPECT_TRUE(signedCorrectly(r));
        std::vector<std::string> keys;
        for (const auto& f : r.form) keys.push_back(f.first);
        // The order of the fields is part of the contract, since the checksum is computed over the
        // values in that order.
        EXPECT_EQ(keys, (std::vector<std::string>{"identifier", "checksum", "version", "gcid", "fbid",
                                                  "devicetoken", "score", "meters", "games", "rank",
                                                  "timezone", "locale"}));
        EXPECT_EQ(r.field("fbid"), "fb1");
        EXPECT_EQ(r.field("score"), "7");
    }
    // Without any identity nothing is sent and the caller hears false.
    const std::size_t before = stub.requestCount("/user/login");
    hub().facebookProfile()->id.clear();
    std::optional<bool> outcome;
    hub().RegisterUser([&](bool ok) { outcome = ok; });
    // No frame has run since the call, so the refusal reaches the caller before RegisterUser
    // returns.
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(stub.requestCount("/user/login"), before);
}

TEST_F(SocialHubTest, SignedUploadsWaitInRealTimeHoweverFarTheFramesRunAhead) {
    // A score post from headless play: whole seconds of game time per frame, hundreds of frames while
    // the server takes a fifth of a second; the upload's 20-second limit is real time.
    HttpStub::Reply slow{200, R"({"code":0})"};
    slow.delay = std::chrono::milliseconds(200);
    stub.route("/score", slow);
    HttpStub::Reply silent{200, R"({"code":0})"};
    // A held reply stays with the server until release() is called, which stands for a server that
    // accepts the request and falls silent.
    silent.hold = true;
    stub.route("/silent", silent);
    testkit::LogCapture log;
    std::optional<std::pair<bool, int>> answered, timedOut;
    hub().StartSignedForm("/score", {{"identifier", ""}, {"checksum", ""}, {"score", "9"}}, {"9"},
                          [&](bool ok, int code) {
                              answered = {ok, code};
                          });
    hub().StartSignedForm("/silent", {{"identifier", ""}, {"checksum", ""}}, {}, [&](bool ok, int code) {
        timedOut = {ok, code};
    });
    // Each turn is one second of game time but at least half a millisecond of real time. Within
    // the 200 ms delay, far more than twenty game seconds can pass, so a limit counted in frame
    // time would wrongly fire for both uploads.
    for (int i = 0; i < 4000 && !answered; ++i) {
        engine.runFrame(1.0);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_TRUE(answered);
    EXPECT_EQ(*answered, std::make_pair(true, 0));
    EXPECT_FALSE(timedOut) << "a silent server is still waited for";
    // Moving the network clock 21 seconds on passes the 20-second limit without waiting for it.
    // One frame is then enough to deliver the timeout, reported as a failure with code -9999.
    net::NetClock::advanceForTesting(21);
    engine.runFrame(1.0);
    EXPECT_EQ(timedOut, std::make_pair(false, -9999));
    EXPECT_TRUE(log.contains("/silent failed: timeout"));
    stub.release();
}

TEST_F(SocialHubTest, PostItemsWithoutKeyOrValue) {
    testkit::LogCapture log;
    stub.route("/x", HttpStub::Reply{200, "ok"});
    std::optional<SocialManager::WWWRequestResult> result;
    std::optional<std::string> output;
    // The items are a flat list of alternating keys and values. The second pair has a null key and
    // is dropped together with its value "2"; its index in the log is counted from zero. A null
    // value keeps its key and is sent empty, so the signed text is the identifier followed by
    // "13".
    hub().StartRequest(
        [&](SocialManager::WWWRequestResult r, const std::optional<std::string>& out,
            const SocialManager::WWWCookie&) {
            result = r;
            output = out;
        },
        "/x", nullptr, {"a", "1", std::nullopt, "2", "b", std::nullopt, "c", "3"});
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, SocialManager::WWWRequestResult::Success);
    EXPECT_EQ(output, "ok");
    const HttpStub::Request r = stub.requests().back();
    EXPECT_TRUE(signedCorrectly(r));
    EXPECT_EQ(r.form.size(), 5u);  // identifier, checksum, a, b (empty), c
    EXPECT_EQ(r.field("b"), "");
    EXPECT_EQ(r.field("c"), "3");
    EXPECT_TRUE(log.contains("WWWRequestCoroutine: Post item key 1 is null, excluding item"));
    EXPECT_TRUE(log.contains("WWWRequestCoroutine: Value for Post item b is null, using empty string"));
    EXPECT_FALSE(log.contains(SocialManager::SECRET()));

    // Only identifier and checksum for no items; a transport failure reports Error without output.
    result.reset();
    Globals::BaseUrlOverride = "http://127.0.0.1:1";
    hub().StartRequest(
        [&](SocialManager::WWWRequestResult r, const std::optional<std::string>& out,
            const SocialManager::WWWCookie&) {
            result = r;
            output = out;
        },
        "/x", nullptr, {});
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, SocialManager::WWWRequestResult::Error);
    EXPECT_FALSE(output.has_value());
}

TEST_F(SocialHubTest, AnotherAccountReportsItsBestScoreThenStartsAgain) {
    stub.route("/game/submit", HttpStub::Reply{200, "[ok]1"});
    PlayerInfo& profile = PlayerInfo::Instance();
    // The profile belongs to one account and the hub has signed in as another; this difference is
    // what triggers the report.
    profile.userid("old");
    profile.ResetHighestScoreTo(500);
    SocialManager& h = hub();
    h.IsLoggedGameServer = true;
    h._userid = "new";
    h.ApplyAccountChangeRule();
    EXPECT_EQ(profile.userid(), "new");
    EXPECT_EQ(profile.highestScore(), 0);
    EXPECT_FALSE(h.isChangedUser);
    // The profile is already reset to 0 here, yet the request must carry the old id and the old
    // score of 500. Both therefore have to be taken before the switch.
    ASSERT_TRUE(stub.waitForRequests(1));
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(r.path, "/game/submit");
    EXPECT_EQ(r.field("snsid"), "old");
    EXPECT_EQ(r.field("score"), "500");
    EXPECT_TRUE(signedCorrectly(r));

    // The same account again, or a first account: nothing is reported.
    h.ApplyAccountChangeRule();
    // The id "0" in the profile stands for no account yet: the new id is adopted without any
    // report.
    PlayerInfo::Instance().userid("0");
    h._userid = "fresh";
    h.ApplyAccountChangeRule();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount("/game/submit"), 1u);
    EXPECT_EQ(profile.userid(), "fresh");
}

// ---- the social data file ----

std::string payloadOf(const SocialManager& hub) {
    Tovrik::Common::BinaryWriter w;
    hub.WriteTo(w);
    return w.buffer();
}

TEST_F(SocialHubTest, SocialFileGoldenBytes) {
    SocialManager& h = hub();
    // The layout is a version byte of 1 and a four-byte little-endian count. A hub with no table
    // at all writes a count of zero.
    EXPECT_EQ(payloadOf(h), bytes({1, 0, 0, 0, 0}));

    h.GetOrCreateStatus("7", 3);
    EXPECT_TRUE(h.dirty());
    // One entry takes 14 bytes here: the id's length and its characters, a four-byte number of
    // cashed-in games, and an eight-byte time. With the five header bytes the payload is 19 bytes
    // long.
    const std::string one = bytes({1, 1, 0, 0, 0, 1, 0x37, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(payloadOf(h), one);
    ASSERT_TRUE(h.Save());
    EXPECT_FALSE(h.dirty());
    // The file store keeps exactly that payload under the request salt.
    EXPECT_EQ(FileUtil::Load(SocialManager::GetSaveDataPath(), SocialManager::SECRET()), one);

    // A universal poke time carries kind bits 01 and reads back as the same instant.
    const Tovrik::DateTime poke(638000000000000000, Tovrik::DateTimeKind::Utc);
    h.GetOrCreateStatus("7")->lastPokeTime = poke;
    const std::string long200(200, 'a');
    h.GetOrCreateStatus(long200);
    const std::string p = payloadOf(h);
    // Byte 18 is the highest byte of the first entry's little-endian time. Its top two bits hold
    // the kind and the ticks use the 62 below them, so both must be separated again on reading.
    EXPECT_EQ(static_cast<uint8_t>(p[18]) >> 6, 1);
    // The length is written seven bits at a time, lowest first, with the high bit meaning that
    // more follow: 200 is 72 + 128, giving 0xc8 and then 0x01.
    EXPECT_EQ(p.substr(19, 2), bytes({0xc8, 0x01}));  // two-byte length of the 200-character id
    ASSERT_TRUE(h.Save());
    ASSERT_TRUE(h.Load());
    ASSERT_TRUE(h.friendStatus().has_value());
    EXPECT_EQ(h.friendStatus()->size(), 2u);
    auto again = h.friendStatus()->Find("7");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->lastPokeTime.Ticks(), poke.Ticks());
    EXPECT_EQ(again->lastPokeTime.Kind(), Tovrik::DateTimeKind::Utc);
    EXPECT_EQ(again->gamesCashedIn, 3);
}

TEST_F(SocialHubTest, SocialFileReadingRules) {
    SocialManager& h = hub();
    h.GetOrCreateStatus("keep", 9);
    ASSERT_TRUE(h.Save());
    // A wrong version or a count of -1 is refused before the table is touched, so "keep" survives.
    // Once entries are being read, a failure leaves those read so far: the truncated file yields
    // "c", and a count of 2147483647 with nothing behind it yields an empty table. An entry with
    // an empty id is read to its end and dropped, which keeps the next entry aligned.
    const struct {
        const char* what;
        std::string payload;
        const char* message;  // empty: read fine
        std::vector<std::string> ids;
    } cases[] = {
        {"version 2",
         bytes({2, 0, 0, 0, 0}),
         "Could not load data: Unsupported playerdata file version",
         {"keep"}},
        {"negative count", bytes({1, 0xff, 0xff, 0xff, 0xff}), "Could not load data: ", {"keep"}},
        {"empty id skipped",
         bytes({1, 2, 0, 0,    0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                0, 0, 1, 0x62, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "",
         {"b"}},
        {"truncated after one entry",
         bytes({1, 5, 0, 0, 0, 1, 0x63, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}),
         "Could not load data: ",
         {"c"}},
        {"count far above the entries", bytes({1, 0xff, 0xff, 0xff, 0x7f}), "Could not load data: ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(h.Load());  // back to the saved "keep"
        // The hub must have no unsaved changes at this point, because a load would write those
        // first and so replace the case's payload.
        FileUtil::Save(SocialManager::GetSaveDataPath(), c.payload, SocialManager::SECRET(), 0,
                       static_cast<int32_t>(c.payload.size()), 0, 0);
        testkit::LogCapture log;
        EXPECT_EQ(h.Load(), std::string(c.message).empty());
        if (*c.message) {
            EXPECT_TRUE(log.contains(c.message));
        }
        std::vector<std::string> ids;
        if (h.friendStatus())
            for (const auto& [id, status] : h.friendStatus()->entries()) ids.push_back(id);
        EXPECT_EQ(ids, c.ids);
        // Put the good file back for the next case.
        h.ReadFrom(bytes({1, 1, 0, 0, 0, 4, 'k', 'e', 'e', 'p', 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        ASSERT_TRUE(h.Save());
    }
    // A missing file is silent and leaves the table alone.
    std::filesystem::remove(SocialManager::GetSaveDataPath());
    testkit::LogCapture log;
    EXPECT_TRUE(h.Load());
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_NE(h.friendStatus()->Find("keep"), nullptr);
}

TEST_F(SocialHubTest, AReloadSavesPendingChangesFirst) {
    SocialManager& h = hub();
    h.GetOrCreateStatus("a", 1);
    ASSERT_TRUE(h.Save());
    h.GetOrCreateStatus("b", 2);  // not saved
    h.GetOrCreateStatus("a")->gamesCashedIn = 5;
    h.MarkDirty();
    // Reading the old file straight away would lose "b" and the new count of 5, so the load has to
    // write the pending state before it reads.
    ASSERT_TRUE(h.Load());
    ASSERT_NE(h.friendStatus()->Find("b"), nullptr);
    EXPECT_EQ(h.friendStatus()->Find("a")->gamesCashedIn, 5);
    EXPECT_FALSE(h.dirty());

    // When the pending changes cannot be written, the reload does not replace them either.
    h.GetOrCreateStatus("c", 3);
    // The hook makes writing fail with an I/O error. The earlier hook is kept and put back as soon
    // as the load has returned, so the later save can succeed.
    auto previous = FileUtil::SetWriteHook(
        [](FileUtil::WriteStep, const std::string&) { throw Tovrik::Common::IoError("disk full"); });
    testkit::LogCapture log;
    EXPECT_FALSE(h.Load());
    FileUtil::SetWriteHook(previous);
    EXPECT_TRUE(log.contains("Error saving social data: "));
    // The flag must stay set after the failed write, or "c" would be treated as saved and lost
    // with the next reload.
    EXPECT_TRUE(h.dirty());
    EXPECT_NE(h.friendStatus()->Find("c"), nullptr);
    ASSERT_TRUE(h.Save());
    ASSERT_TRUE(h.Load());
    EXPECT_NE(h.friendStatus()->Find("c"), nullptr);
}

TEST_F(SocialHubTest, PauseSavesUnsavedChanges) {
    SocialManager& h = hub();
    h.GetOrCreateStatus("p", 1);
    h.onApplicationPause(true);
    EXPECT_FALSE(h.dirty());
    // The data folder is new for this test, so a non-empty file can only come from the pause.
    EXPECT_FALSE(FileUtil::Load(SocialManager::GetSaveDataPath(), SocialManager::SECRET()).empty());
}

}  // namespace
