// The red-envelope coupon client against a loopback stand-in of the coupon service: the signed form,
// the idle / loading / loaded table, the result codes, a silent service, and the log kept free of the
// checksum and the code.
#include "events/holiday/RedEnvelopesManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/store/BuildKeys.h"
#include "engine/codec/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "events/holiday/RedEnvelopesPage.h"
#include "events/holiday/RedPacketPopup.h"
#include "framework/events/Layers.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "velmor_source_dir.h"

namespace {

using RedEnvelopes::NetCode;
using RedEnvelopes::RedEnvelopesManager;
using testkit::HttpStub;

// The route under the stub's base URL. Replies are set and requests counted by this path, so a
// client asking for another one would find no reply here and leave the count at 0.
constexpr const char* kPath = "/redGift/get";
// A complete success: code 0 and a "cdk" envelope. The code is a distinctive word, so that finding
// it in the captured log can only mean it was written there.
constexpr const char* kCdk =
    R"({"code":0,"data":{"giftType":"cdk","cdk":"SECRET42","ifgame":0,"game":"velmor","msg":"10元话费"}})";

// The manager keeps its state in statics, which outlive a test, so the fixture resets it on both
// sides. The fixture's own callback captures `this`, which is why no load may still be running
// when the fixture goes.
class RedEnvelopesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        redpacket::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        RedEnvelopesManager::ResetForTests();
    }
    void TearDown() override {
        // Order matters: a held reply is let go first, so that the running load can end; frames
        // then run until it has, since its callback writes into this fixture; only then is the
        // manager reset.
        stub.release();
        pump([] { return !RedEnvelopesManager::IsLoading(); });
        RedEnvelopesManager::ResetForTests();
        eng::Resources::setContentRoot("");
    }
    bool pump(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    // One load through the stub, with a callback that records what it was told.
    void Load(int userId = 42) {
        // Counting the calls, not just keeping the last result, is what lets the tests tell a
        // replaced callback from one that ran as well.
        RedEnvelopesManager::Load(stub.url(), userId, "ch9", "gy", [this](NetCode c, const std::string& m) {
            ++calls;
            code = c;
            message = m;
        });
    }

    // Declared first, so the data folder exists before the engine and the stub are built and goes
    // only after both are destroyed.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    int calls = 0;
    // Unknown is also a result the tests expect, so this field alone does not show that an answer
    // came; check `calls` first.
    NetCode code = NetCode::Unknown;
    std::string message;
};

TEST_F(RedEnvelopesTest, TheCodesHaveTheirNamesAndOthersTheirNumbers) {
    // The last row is the fallback: 1004 lies among the named codes but has no name, so its digits
    // come back as the text.
    const std::pair<int, const char*> table[] = {
        {0, "Success"},           {1, "Unknown"},        {1001, "PlayerDayMax"}, {1002, "GameDayMax"},
        {1003, "NotEnoughCDKey"}, {1006, "ServerClose"}, {1051, "NotThisGame"},  {1004, "1004"}};
    for (const auto& [value, name] : table)
        EXPECT_EQ(RedEnvelopes::NameOf(static_cast<NetCode>(value)), name);
}

TEST_F(RedEnvelopesTest, ALoadSendsTheSignedFormOnceAndTheLoadedEnvelopeAnswersAtOnce) {
    stub.route(kPath, HttpStub::Reply{200, kCdk});
    testkit::LogCapture log;
    Load();
    Load();  // while loading: the second callback replaces the first, no second request
    ASSERT_TRUE(pump([this] { return calls > 0; }));
    ASSERT_EQ(stub.requestCount(kPath), 1u);
    const HttpStub::Request r = stub.requests().at(0);
    std::vector<std::string> names;
    for (const auto& [k, v] : r.form) names.push_back(k);
    // Compared as a sequence, so the order of the fields is fixed here as well as their names; a
    // new or moved field fails.
    EXPECT_EQ(names, (std::vector<std::string>{"userId", "channel", "gameType", "identifier", "checksum",
                                               "platform"}));
    EXPECT_EQ(r.field("userId"), "42");
    EXPECT_EQ(r.field("platform"), "andr");
    const std::string& salt = BuildKeys::Get("redGiftSalt");
    // Checked before the checksum is: a wrong salt used alike by the client and by this test would
    // still give two equal digests.
    ASSERT_EQ(salt.size(), 46u);
    // The digest joins its parts in another order than the form does: identifier, user id, game
    // type, channel, salt. Here that is the identifier followed by "42gych9" and the salt, with no
    // separators.
    EXPECT_EQ(r.field("checksum"), codec::md5Hex(r.field("identifier") + "42" + "gy" + "ch9" + salt));
    // Two loads but one call: had the replaced callback run too, this would be 2.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, NetCode::Success);
    EXPECT_EQ(message, "SECRET42");
    EXPECT_TRUE(RedEnvelopesManager::IsLoadSucess());
    EXPECT_FALSE(RedEnvelopesManager::IsLoading());
    EXPECT_TRUE(RedEnvelopesManager::IsCDK());
    EXPECT_EQ(RedEnvelopesManager::msg, "10元话费");
    EXPECT_FALSE(log.contains("SECRET42")) << "the code stays out of the log";
    EXPECT_FALSE(log.contains(r.field("checksum"))) << "so does the checksum";
    // Loaded: the next load answers Success with no message and asks nothing.
    Load();
    // No frame has run since the load, so the callback must have been called from inside Load
    // itself.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(code, NetCode::Success);
    EXPECT_EQ(message, "");
    EXPECT_EQ(stub.requestCount(kPath), 1u);
    // A later reply without "cdk" keeps the earlier code.
    RedEnvelopesManager::Reset();
    // The code arrives as the string "0" this time, not as a number, and the envelope must still
    // be taken in.
    stub.route(kPath, HttpStub::Reply{200, R"({"code":"0","data":{"giftType":"cash"}})"});
    Load();
    // The count runs on from the two answers above; Reset clears the manager's state, not the
    // fixture's.
    ASSERT_TRUE(pump([this] { return calls == 3; }));
    EXPECT_EQ(message, "SECRET42");
    EXPECT_TRUE(RedEnvelopesManager::IsCash());
}

TEST_F(RedEnvelopesTest, RefusalsAndBrokenRepliesReportTheirCodeAndLeaveTheClientIdle) {
    struct Case {
        const char* name;
        HttpStub::Reply reply;
        NetCode code;
        // Null means the text is not compared; an empty string means the message must be empty.
        const char* message;
    };
    // A readable code is passed on even without a name, so 1004 stays 1004. Replies that cannot be
    // used, and an HTTP error, all become Unknown.
    const Case cases[] = {
        {"a refusal", HttpStub::Reply{200, R"({"code":1001,"msg":"今日已领"})"}, NetCode::PlayerDayMax,
         "今日已领"},
        {"a code without a name", HttpStub::Reply{200, R"({"code":1004})"}, static_cast<NetCode>(1004), ""},
        {"not JSON", HttpStub::Reply{200, "<html>"}, NetCode::Unknown, nullptr},
        {"no data", HttpStub::Reply{200, R"({"code":0})"}, NetCode::Unknown, nullptr},
        {"a bad ifgame", HttpStub::Reply{200, R"({"code":0,"data":{"ifgame":"x","cdk":"Z"}})"},
         NetCode::Unknown, nullptr},
        {"a server error", HttpStub::Reply{500, "oops"}, NetCode::Unknown, nullptr},
    };
    // There is no reset between the cases: each relies on the one before leaving the client idle.
    // If a failure were marked as loaded, the next load would answer Success at once without
    // asking the stub.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroed for each case, because `code` still holds the last result and several cases in a
        // row expect Unknown.
        calls = 0;
        stub.route(kPath, c.reply);
        Load();
        ASSERT_TRUE(pump([this] { return calls > 0; }));
        EXPECT_EQ(code, c.code);
        if (c.message) {
            EXPECT_EQ(message, c.message);
        }
        EXPECT_FALSE(RedEnvelopesManager::IsLoading());
        EXPECT_FALSE(RedEnvelopesManager::IsLoadSucess());
    }
    // The bad-ifgame reply carries the code "Z", so this fails if the code is stored before the
    // rest of the envelope has been read.
    EXPECT_EQ(RedEnvelopesManager::cdk, "") << "a malformed envelope stores nothing";
}

TEST_F(RedEnvelopesTest, ASilentServiceTimesOutAsUnknown) {
    HttpStub::Reply held{200, kCdk};
    // The stub takes the request but keeps back its reply until TearDown releases it.
    held.hold = true;
    stub.route(kPath, held);
    // Lowered before the load starts, so that this transfer runs under it; being static, it is set
    // again at the end.
    RedEnvelopes::RedEnvelopesNet::timeoutSeconds = 1;
    Load();
    // Once the request has reached the stub, the load is known to be in flight, not merely queued.
    ASSERT_TRUE(stub.waitForRequests(1));
    EXPECT_TRUE(RedEnvelopesManager::IsLoading());
    // The transfer's own limit ends the wait; the frames keep running meanwhile.
    const auto start = std::chrono::steady_clock::now();
    // The limit is real time, not frame time, so each round also sleeps; one second takes about 50
    // rounds at most. The 30 seconds only keep a load that never ends from hanging the test.
    while (calls == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, NetCode::Unknown);
    EXPECT_FALSE(RedEnvelopesManager::IsLoading());
    RedEnvelopes::RedEnvelopesNet::timeoutSeconds = 15;
}

TEST_F(RedEnvelopesTest, OnlyHttpsOrTheLoopbackServesAsTheBase) {
    EXPECT_TRUE(RedEnvelopes::RedEnvelopesNet::AllowedBase("https://redgift.velmor.net"));
    EXPECT_TRUE(RedEnvelopes::RedEnvelopesNet::AllowedBase("http://127.0.0.1:8080"));
    for (const char* bad : {"http://redgift.velmor.net", "ftp://x", "", "https://", "file:///etc"})
        EXPECT_FALSE(RedEnvelopes::RedEnvelopesNet::AllowedBase(bad)) << bad;
    calls = 0;
    RedEnvelopesManager::Load(std::string("http://example.com"), 5, "c", "gy",
                              [this](NetCode c, const std::string&) { ++calls, code = c; });
    // A refused base is reported through the callback like any other failure, so a caller needs no
    // separate check.
    ASSERT_TRUE(pump([this] { return calls > 0; }));
    EXPECT_EQ(code, NetCode::Unknown);
    EXPECT_EQ(stub.requestCount(kPath), 0u);
}

TEST_F(RedEnvelopesTest, PngNamesAreUnpadded) {
    EXPECT_EQ(RedEnvelopesManager::GetPngName(2021, 12, 31, 23, 59, 58), "Screenshots_20211231235958.png");
    // Each number is written without leading zeros: 2021, 1, 2, 3, 4, 5 join to 202112345.
    // Different moments can therefore share a name, such as 1 November and 11 January at the same
    // time of day, so the name alone does not identify a picture.
    EXPECT_EQ(RedEnvelopesManager::GetPngName(2021, 1, 2, 3, 4, 5), "Screenshots_202112345.png");
}

TEST_F(RedEnvelopesTest, TheTemplatesFontReachesEveryLabelOfThePage) {
    RedEnvelopesManager* m = RedEnvelopesManager::Instance();
    ASSERT_NE(m, nullptr);
    std::vector<ui::Label*> labels;
    // A lambda cannot name itself, so it is handed in as `self`; the written return type is needed
    // because the body calls it before a type could be deduced.
    const auto collect = [&](eng::Node& n, const auto& self) -> void {
        if (auto* l = n.get<ui::Label>()) labels.push_back(l);
        for (const auto& c : n.children()) self(*c, self);
    };
    collect(m->node(), collect);
    // Without labels the closing loop would check nothing and still pass.
    ASSERT_GE(labels.size(), 2u) << "the page's texts";
    const auto before = labels.front()->font;
    m->ReplaceFont();  // no font set: the labels keep theirs
    EXPECT_EQ(labels.front()->font, before);
    m->font =
        ui::Font::fromJson(nlohmann::json::parse(R"({"size":20,"lineHeight":24,"defaultAdvance":10})"), "F");
    m->ReplaceFont();
    for (const ui::Label* l : labels) EXPECT_EQ(l->font, m->font) << l->node().name();
}

}  // namespace
