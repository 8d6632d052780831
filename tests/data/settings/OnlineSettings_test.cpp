/*
 * Checks how a signed settings document is downloaded, verified, cached and read, and what each
 * download then rewrites elsewhere in the game. A local HTTP stub serves a checksum line followed
 * by bracketed keys with their values; the tests step engine frames until the download ends and
 * read the table through typed getters and named properties. Other tests put a table in directly
 * with SetForTests and vary channel, SIM, clock and profile, because many properties combine these
 * with the served value. Much of this state is static and outlives a test, so the fixtures and the
 * tests themselves put it back.
 */
#include "data/settings/OnlineSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <map>
#include <thread>

#include "data/store/Globals.h"
#include "engine/codec/Digest.h"
#include "engine/core/Engine.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MysteryBox.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/ads/AppDLManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/PopupManager.h"
#include "testkit/GiftPackages.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/UIScreenController.h"

using eng::LogLevel;
using testkit::HttpStub;

namespace {
// A verified document: checksum line, then the property text.
std::string signedDoc(const std::string& body, bool upper = false, const char* br = "\n") {
    // The sum covers the body alone, not the line break after the sum. That is why the same body
    // can be served with LF or CR LF and still verify.
    std::string sum = SocialManager::GetChecksum(body);
    if (upper)
        for (char& c : sum) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The reader takes the first line as the sum and the rest as the body, so a body given to this
    // helper may hold line breaks of its own, but the sum must come first.
    return sum + br + body;
}

// Member order matters: the data path is set up before the engine is built and is taken down after
// it, since members are destroyed in reverse order. The stub comes last and so is gone first,
// which is why teardown must first turn the base URL away from it.
struct SettingsFixture : ::testing::Test {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    void SetUp() override {
        // The address is known only once the stub exists, so it is set here. The settings are
        // reset as well, so that no table or running download from an earlier test is seen.
        Globals::BaseUrlOverride = stub.url();
        OnlineSettings::ResetForTests();
    }
    void TearDown() override {
        // The settings are reset while the stub still exists, and only then is the URL replaced.
        // With the URL left as it was, a later test's request would go to a stub that no longer
        // exists.
        OnlineSettings::ResetForTests();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
    }
    OnlineSettings& settings() { return OnlineSettings::instance(); }
    // The reply stays in place for every following request until the next call replaces it;
    // several tests download twice on one serve and rely on this.
    void serve(HttpStub::Reply reply) { stub.route("/game/onlinesettings", std::move(reply)); }
    // Steps frames (a millisecond of real time apart, so the worker can answer) until the download ends.
    void download() {
        settings().DownloadNow();
        // The limit is in real time and only guards the test run: a download that does not end
        // fails the assertion below instead of looping for ever. It is separate from the game-time
        // timeout that the settings apply themselves.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (settings().isDownloading() && std::chrono::steady_clock::now() < deadline) {
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // One more frame runs after the flag has dropped, so the callers look at the state a frame
        // past the end of the download.
        engine.runFrame();
        // A fatal assertion leaves only this helper, not the test that called it, so the caller's
        // own checks still run after a failure here.
        ASSERT_FALSE(settings().isDownloading());
    }
};
}  // namespace

using OnlineSettingsTest = SettingsFixture;

TEST_F(OnlineSettingsTest, AVerifiedDocumentReplacesTheTableAndIsCached) {
    // These three profile values come back as form fields of the request checked further down: the
    // last pay type as operator, the channel as t and the user id as userid.
    PlayerInfo::Instance().Set<PlayerInfo::Key::LastPayType>(std::string("alipay"));
    PlayerInfo::Instance().channelId("CH01");
    PlayerInfo::Instance().corvalaUserId("u42");
    const struct {
        const char* what;
        std::string doc;
    } cases[] = {
        {"lower-case sum", signedDoc("[a]1[b] two [c]3")},
        {"upper-case sum", signedDoc("[a]1[b] two [c]3", true)},
        {"CR LF", signedDoc("[a]1[b] two [c]3", false, "\r\n")},
    };
    for (const auto& c : cases) {
        OnlineSettings::ResetForTests();
        // A first document with another key is loaded in every pass. If the second were merged
        // into the table and did not replace it, the key old would still be found afterwards.
        serve({200, signedDoc("[old]x")});
        download();
        serve({200, c.doc});
        download();
        // The document holds " two " with spaces on both sides of the word, so this also shows
        // that values are trimmed.
        EXPECT_EQ(settings().GetValue("b", ""), "two") << c.what;
        EXPECT_FALSE(settings().HasValue("old")) << c.what << ": replaced, not merged";
    }
    const auto reqs = stub.requests();
    ASSERT_FALSE(reqs.empty());
    // The form is compared as a list of pairs, so the order of the fields counts as well as their
    // contents.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"version", "1.0"}, {"t", "CH01"}, {"userid", "u42"}, {"operator", "alipay"}};
    EXPECT_EQ(reqs.back().form, expected);
    // A restart reads the cache before any request.
    OnlineSettings::ResetForTests();
    // Nothing is downloaded after the reset, so the 1 can only come from the cached copy. The type
    // of the default picks the reader, hence int32_t{0}.
    EXPECT_EQ(settings().GetValue("a", int32_t{0}), 1);
    // The profile is shared by the whole process, so the values set at the top are emptied again
    // for the tests that follow.
    PlayerInfo::Instance().Set<PlayerInfo::Key::LastPayType>(std::string());
    PlayerInfo::Instance().channelId("");
    PlayerInfo::Instance().corvalaUserId("");
}

TEST_F(OnlineSettingsTest, ForgedTruncatedOrFailedRepliesChangeNothingAndAreLogged) {
    serve({200, signedDoc("[keep]yes")});
    download();
    // Cases are built from a document that would verify and would change keep to no, so a reply
    // accepted by mistake shows in the value. The forged one loses its last letter and gains
    // "yes", which leaves "[keep]nyes" under the sum of "[keep]no". The status 500 case carries
    // the good document unchanged, so the status alone must be enough to refuse it.
    const std::string good = signedDoc("[keep]no");
    const struct {
        const char* what;
        HttpStub::Reply reply;
        const char* line;
    } cases[] = {
        {"forged",
         {200, good.substr(0, good.size() - 1) + "yes"},
         "OnlineSettings checksum verification failed"},
        {"truncated", {200, good.substr(0, 30)}, "OnlineSettings checksum verification failed"},
        {"no line break", {200, "[keep]no"}, "OnlineSettings checksum verification failed"},
        {"starts with a break", {200, "\n[keep]no"}, "OnlineSettings checksum verification failed"},
        {"garbage", {200, std::string("\x01\xff[[]\n\0", 7)}, "OnlineSettings checksum verification failed"},
        {"status 500", {500, good}, "OnlineSettings download failed: HTTP 500"},
    };
    // The failures go to the debug log, which writes only while its switch is on.
    CDebugLog::SetSwitch([] { return true; });
    for (const auto& c : cases) {
        serve(c.reply);
        // Opened inside the loop, so a line logged by one case cannot satisfy the next, where
        // several cases expect the same text.
        testkit::LogCapture log;
        int handlerCalls = 0;
        // The handler captures a counter that lives for one pass only, so it has to be removed by
        // its id before the pass ends. Left in place, it would write to a dead variable at the
        // next download.
        auto id = settings().AddOnFinishedDownloadingOnlineSettingsHandler([&] { ++handlerCalls; });
        download();
        settings().RemoveOnFinishedDownloadingOnlineSettingsHandler(id);
        EXPECT_EQ(settings().GetValue("keep", ""), "yes") << c.what;
        EXPECT_TRUE(log.contains(c.line)) << c.what;
        EXPECT_EQ(handlerCalls, 1) << c.what << ": handlers run after every attempt";
    }
    // With the switch taken away again, the same truncated reply must leave no checksum line,
    // which shows that the lines above depended on the switch.
    CDebugLog::SetSwitch(nullptr);
    serve({200, good.substr(0, 30)});
    testkit::LogCapture quiet;
    download();
    EXPECT_FALSE(quiet.contains("checksum")) << "the debug log's switch is off in the game";
    // The reset drops the table in memory, so this value is read from disk. It proves that none of
    // the refused replies had been written over the cached document.
    OnlineSettings::ResetForTests();
    EXPECT_EQ(settings().GetValue("keep", ""), "yes") << "the cache kept the verified copy";
}

TEST_F(OnlineSettingsTest, ASilentServerTimesOutAfterTwentySecondsOfGameTime) {
    // The last field holds the reply back until release() is called, so the server accepts the
    // request but gives no answer while the frames are counted.
    serve({200, signedDoc("[k]v"), "text/plain", {}, true});
    testkit::LogCapture log;
    CDebugLog::SetSwitch([] { return true; });
    settings().DownloadNow();
    // The wait counts game seconds: real time alone, however long, does not end it.
    net::NetClock::advanceForTesting(100.0);
    // 78 frames of 0.25 s make 19.5 s, just short of the limit, and three more make 20.25 s, just
    // past it. The frame step is given explicitly so that the result does not depend on how fast
    // the test machine runs.
    for (int i = 0; i < 78; ++i) engine.runFrame(0.25);
    EXPECT_TRUE(settings().isDownloading()) << "19.5 s of game time";
    for (int i = 0; i < 3; ++i) engine.runFrame(0.25);
    EXPECT_FALSE(settings().isDownloading());
    CDebugLog::SetSwitch(nullptr);
    EXPECT_TRUE(log.has(LogLevel::Info, "see log --- onlinesetting---------- timeout"));
    // The document was valid, so the missing key shows that a download given up on leaves nothing
    // of its reply in the table.
    EXPECT_FALSE(settings().HasValue("k"));
    // The held reply is let go only after the checks, so that it cannot arrive in time to change
    // them.
    stub.release();
}

TEST_F(OnlineSettingsTest, ASlowServerIsWaitedFor) {
    // The server takes a fifth of a second, far less than the game's twenty.
    HttpStub::Reply slow{200, signedDoc("[k]v")};
    slow.delay = std::chrono::milliseconds(200);
    serve(slow);
    testkit::LogCapture log;
    settings().DownloadNow();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (settings().isDownloading() && std::chrono::steady_clock::now() < deadline) {
        engine.runFrame(1.0 / 60);
        // The pause keeps game time from running ahead of the server. Each frame counts 1/60 s but
        // takes at least a millisecond, so the 200 ms delay passes in at most about 200 frames, or
        // 3.3 s of game time. Without it the loop could spin through 1200 frames, which is the
        // full twenty seconds, before the answer came.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(settings().isDownloading());
    EXPECT_FALSE(log.contains("onlinesetting---------- timeout"));
    EXPECT_EQ(settings().GetValue("k", ""), "v");
}

TEST_F(OnlineSettingsTest, ASecondDownloadWhileOneRunsStartsNothing) {
    // The reply is held back so that the first download is certain to be running when the second
    // is asked for.
    serve({200, signedDoc("[k]v"), "text/plain", {}, true});
    settings().DownloadNow();
    // Capturing starts after the first call, so the warning can only belong to the second.
    testkit::LogCapture log;
    CDebugLog::SetSwitch([] { return true; });
    settings().DownloadNow();
    CDebugLog::SetSwitch(nullptr);
    EXPECT_TRUE(log.has(LogLevel::Warning, "see log --- OnlineSettings.DownloadNow(): Already downloading"));
    stub.release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (settings().isDownloading() && std::chrono::steady_clock::now() < deadline) {
        engine.runFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // The count is taken after the first download has ended, so a second request that was merely
    // queued would show here too.
    EXPECT_EQ(stub.requestCount("/game/onlinesettings"), 1u);
    EXPECT_EQ(settings().GetValue("k", ""), "v");
}

// The payment methods and the phone lists gather what the documents name, at every download. A failing
// step ends the steps after it, and the next download runs them all again.
TEST_F(OnlineSettingsTest, FollowUpStepsRunInOrderUntilOneFails) {
    // The first field of PaymentSecondFirm is a bool that sets ShouldShowConfirm and the fields
    // after it are pay types, so "True;wx;ali" adds wx and ali. Phone lists are split at "#"
    // instead.
    serve({200, signedDoc("[PaymentSecondFirm]True;wx;ali[SpecialPhoneList]A#B")});
    download();
    download();
    EXPECT_TRUE(Globals::ShouldShowConfirm);
    const std::vector<std::string> twice = {"wx", "ali", "wx", "ali"};
    EXPECT_EQ(Globals::PayTypeList, twice) << "appended at every download";
    EXPECT_EQ(Globals::specialPhoneList, (std::vector<std::string>{"A", "B", "A", "B"}));
    // "maybe" is no bool, so the payment step fails before it adds wx, and the phone list in the
    // same document is not taken up. The next lines show both, and that no error is logged for it.
    serve({200, signedDoc("[PaymentSecondFirm]maybe;wx[NoHeatedPhoneList]X##Y")});
    testkit::LogCapture log;
    download();
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(Globals::PayTypeList, twice);
    EXPECT_TRUE(Globals::noHeatedPhoneList.empty()) << "the steps after the failing one did not run";
    // The same list without the bad payment setting is now read. Two separators in a row give an
    // empty entry between X and Y, which is kept.
    serve({200, signedDoc("[NoHeatedPhoneList]X##Y")});
    download();
    EXPECT_EQ(Globals::noHeatedPhoneList, (std::vector<std::string>{"X", "", "Y"}));
    EXPECT_EQ(Globals::PayTypeList, twice) << "kept without the key";
    // The last two documents had no SpecialPhoneList, so the four entries from the first two
    // downloads are still there, neither cleared nor added to.
    EXPECT_EQ(Globals::specialPhoneList.size(), 4u) << "kept without the key";
}

// The phone lists of the settings reach the payment's phone checks whether the phone model came before
// or after them: a listed model pays directly and keeps the hot click off; a model that came first is
// checked when the lists arrive, one that comes later when the SDK reports it.
TEST_F(OnlineSettingsTest, ThePhoneListsMarkTheListedModelWhicheverComesFirst) {
    struct Case {
        const char* what;
        bool modelFirst;
        const char* model;
        bool listed;
    };
    for (const Case& c :
         {Case{"model first", true, "vivo X9", true}, Case{"lists first", false, "vivo X9", true},
          Case{"not listed", true, "mi 6", false}}) {
        SCOPED_TRACE(c.what);
        // Both flags are static, so they are lowered before each case; the third one expects them
        // to be down and would otherwise see the marks of the second.
        Globals::isSpecialPhoneForThirdPayment = Globals::neverBeHeated = false;
        Globals::phoneModel = c.modelFirst ? c.model : "";
        // A list entry marks a phone whose model contains it: "vivo X9" holds both "vivo" and
        // "X9". The list "X9##" also has empty entries, and these must not match, or "mi 6" would
        // be marked in the third case.
        serve({200, signedDoc("[SpecialPhoneList]oppo#vivo[NoHeatedPhoneList]X9##[HotClick]True")});
        download();
        if (!c.modelFirst) {
            EXPECT_FALSE(Globals::isSpecialPhoneForThirdPayment) << "no model yet: nothing is marked";
            // This plays the part of the SDK reporting the model late. Setting the model alone
            // marks nothing; the two calls after it run the checks against the lists already
            // stored.
            Globals::phoneModel = c.model;
            Globals::SetSpecialPhoneThirdPayment();
            Globals::SetNoHeatedPhone();
        }
        EXPECT_EQ(Globals::isSpecialPhoneForThirdPayment, c.listed);
        EXPECT_EQ(Globals::neverBeHeated, c.listed);
        // HotClick is served as True in every case, so it is the mark on the phone that turns the
        // big collider off for a listed model.
        EXPECT_EQ(settings().ShowBigCollider(), !c.listed);
    }
    // The lists grow with each download and are not replaced, so they are emptied here together
    // with the model and the flags before other tests read them.
    Globals::phoneModel.clear();
    Globals::specialPhoneList.clear();
    Globals::noHeatedPhoneList.clear();
    Globals::isSpecialPhoneForThirdPayment = Globals::neverBeHeated = false;
}

TEST(OnlineSettingsReaders, TypedReadsAnswerDefaultsOrTheServersValue) {
    // Parse works on the text alone and does not verify it: "sum" is merely the first line and is
    // left out of the table. A key with nothing after it is stored as an empty text, which differs
    // from a missing key, and the last of two equal keys wins.
    const auto parsed = OnlineSettings::Parse("sum\n[i] 12 [b]TRUE[one]1[f]0.5[d]2.25[bad]x[e][dup]1[dup]2");
    EXPECT_EQ(parsed.at("e"), "");
    EXPECT_EQ(parsed.at("dup"), "2");
    EXPECT_FALSE(parsed.count("sum"));
    // An escaped bracket ends the reading: the value before it runs to the end of the text.
    const auto escaped = OnlineSettings::Parse("sum\n[a] x \\[b] 2 [c] 3");
    EXPECT_EQ(escaped.size(), 1u);
    EXPECT_EQ(escaped.at("a"), "x \\[b] 2 [c] 3");
}

// Integers take white space and one leading sign; doubles and floats also take "," group separators
// in the integer part and an exponent. Anything else, and a value beyond the type, is the default.
TEST_F(OnlineSettingsTest, NumberReadersTakeOneSignAndGroupSeparators) {
    // The default is 7 for all three types and no row holds 7 as a real value, so a 7 in the table
    // below means that the text was refused.
    constexpr int32_t I = 7;
    constexpr double D = 7;
    constexpr float F = 7;
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* text;
        int32_t i;
        double d;
        float f;
    } rows[] = {
        {" -12 ", -12, -12, -12},
        {"+5", 5, 5, 5},
        {"+-5", I, D, F},
        {"-+5", I, D, F},
        {"- 5", I, D, F},
        {"1,000", I, 1000, 1000},
        {"1,234,567.5", I, 1234567.5, 1234567.5f},
        {"1,5e3", I, 15000, 15000},
        {",5", I, D, F},
        {"1.5,0", I, D, F},
        {".5", I, 0.5, 0.5f},
        {"2.5E-3", I, 0.0025, 0.0025f},
        {"1e", I, D, F},
        {"0x10", I, D, F},
        {"", I, D, F},
        {"  ", I, D, F},
        {"2147483648", I, 2147483648.0, 2147483648.0f},
        {"1e39", I, 1e39, F},
        {"1e400", I, D, F},
        {"-1e-400", I, 0, 0},
        {"-Infinity", I, -inf, -std::numeric_limits<float>::infinity()},
        {"inf", I, D, F},
    };
    // The text is part of its own key, so each row has an entry to itself and one table serves
    // them all. The empty text sits under "k" and the two blanks under "k" plus two blanks.
    std::map<std::string, std::string> table;
    for (const Row& r : rows) table[std::string("k") + r.text] = r.text;
    OnlineSettings::SetForTests(table);
    for (const Row& r : rows) {
        const std::string key = std::string("k") + r.text;
        // The same key is read three times; the type of the default argument picks the integer,
        // double or float reader.
        EXPECT_EQ(settings().GetValue(key, I), r.i) << '"' << r.text << '"';
        EXPECT_EQ(settings().GetValue(key, D), r.d) << '"' << r.text << '"';
        EXPECT_EQ(settings().GetValue(key, F), r.f) << '"' << r.text << '"';
    }
}

TEST_F(OnlineSettingsTest, EveryPropertyAnswersItsDefaultOrTheServersValue) {
    // One row ties a served key to the property that reads it. The reader turns its result into
    // text so that switches, numbers and strings fit one table, and the served value differs from
    // the default in each row, so a property that reads the wrong key fails.
    struct Row {
        const char* key;
        std::function<std::string(const OnlineSettings&)> read;
        std::string def, served, expected;
    };
    const Row rows[] = {
        {"isTurnOnRedEnvelopes",
         [](const OnlineSettings& s) {
             return s.isTurnOnRedEnvelopes() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"isChangeInAppData",
         [](const OnlineSettings& s) {
             return s.isChangeInAppData() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"isBuyConfirm",
         [](const OnlineSettings& s) {
             // The key and the property need not share a name: isBuyConfirm feeds
             // ShowBuySuccessTip. The key is what the server sends, so it is the part that must
             // not be changed alone.
             return s.ShowBuySuccessTip() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"stopPayFromSecondPay",
         [](const OnlineSettings& s) { return s.stopPay() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"shouShowInAppData100",
         [](const OnlineSettings& s) {
             return s.shouShowInAppData100() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"ShowCoinsTier555",
         [](const OnlineSettings& s) {
             return s.ShowCoinsTier555() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"CoinsBuy",
         [](const OnlineSettings& s) {
             // Another pair with different names: the property LimitCoinsBuy reads the key
             // CoinsBuy.
             return s.LimitCoinsBuy() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"PopupToScreen",
         [](const OnlineSettings& s) {
             return s.PopupToScreen() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"NewEndingPopup",
         [](const OnlineSettings& s) {
             return s.NewEndingPopup() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"MultiCharAndBoardHeat",
         [](const OnlineSettings& s) {
             return s.MultiCharAndBoardHeat() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"gd3G",
         [](const OnlineSettings& s) { return s.HasGDFlow() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"ShowVipDiamondCT",
         [](const OnlineSettings& s) {
             return s.ShowVipDiamondCT() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"ShowSuperGoldCU",
         [](const OnlineSettings& s) {
             return s.ShowSuperGoldCU() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"ShowWhiteGoldVIP",
         [](const OnlineSettings& s) {
             return s.ShowWhiteGoldVIP() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"ShowSuperVIP",
         [](const OnlineSettings& s) {
             return s.ShowSuperVIP() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"SuperVipChangeName",
         [](const OnlineSettings& s) {
             return s.SuperVipChangeName() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"NewYearPackageEnable",
         [](const OnlineSettings& s) {
             return s.NewYearPackageEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"MultiCharAndBoardButton",
         [](const OnlineSettings& s) {
             return s.MultiCharAndBoardButton() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"goldkey",
         [](const OnlineSettings& s) { return s.GoldKey() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"FreeCharacter",
         [](const OnlineSettings& s) {
             return s.FreeCharacter() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"isFreeBoardEnable",
         [](const OnlineSettings& s) {
             return s.isFreeBoardEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"LimitedCharAndBoard",
         [](const OnlineSettings& s) {
             return s.LimitedCharAndBoard() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"VideoUpgradePowerup",
         [](const OnlineSettings& s) {
             return s.VideoUpgradePowerup() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"FirstRevive",
         [](const OnlineSettings& s) {
             // The first of the three revive switches has the key FirstRevive without a number,
             // while its property ends in 1; the other two carry their number in both.
             return s.IsFirstRevive1() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"FirstRevive2",
         [](const OnlineSettings& s) {
             return s.IsFirstRevive2() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"FirstRevive3",
         [](const OnlineSettings& s) {
             return s.IsFirstRevive3() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"Revive5",
         [](const OnlineSettings& s) { return s.Revive5() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"VideoBoxOn",
         [](const OnlineSettings& s) { return s.VideoBoxOn() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"RealPVPVideoBox",
         [](const OnlineSettings& s) {
             return s.RealPVPVideoBoxOn() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"CanVideo",
         [](const OnlineSettings& s) {
             return s.MainBagVideo() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"isOppoMoreGameEnable",
         [](const OnlineSettings& s) {
             return s.isOppoMoreGameEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"LeagueMatch",
         [](const OnlineSettings& s) {
             return s.IsLeagueMatchOpen() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"isRealPVPShareEnable",
         [](const OnlineSettings& s) {
             return s.isRealPVPShareEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"isRealPVPQCodeEnable",
         [](const OnlineSettings& s) {
             return s.isRealPVPQCodeEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"isRealPVPFriendMatchEnable",
         [](const OnlineSettings& s) {
             return s.isRealPVPFriendMatchEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"UserInf",
         [](const OnlineSettings& s) { return s.UserInfo() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"IsWelfareOn_Share",
         [](const OnlineSettings& s) {
             return s.IsWelfareOnShare() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"IsWelfareOn_Login",
         [](const OnlineSettings& s) {
             return s.IsWelfareOn_Login() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"IsWelfareOn_FirstPay",
         [](const OnlineSettings& s) {
             return s.IsWelfareOn_FirstPay() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"IsWelfareOn_Upgrade",
         [](const OnlineSettings& s) {
             return s.IsWelfareOn_Upgrade() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"IsWelfareOn_HuiLiu",
         [](const OnlineSettings& s) {
             return s.IsWelfareOn_HuiLiu() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"IsWelfareOn_Recharge",
         [](const OnlineSettings& s) {
             return s.IsWelfareOn_Recharge() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"IsWelfareOn_Consume",
         [](const OnlineSettings& s) {
             // The key says Consume where the property says CostTreasure; IsWelfareOn_Treasure in
             // the next row is a switch of its own.
             return s.IsWelfareOn_CostTreasure() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"IsWelfareOn_Treasure",
         [](const OnlineSettings& s) {
             return s.IsWelfareOn_Treasure() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"OnActivityShare",
         [](const OnlineSettings& s) {
             return s.OnActivityShare() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"HasCollectActivityOn",
         [](const OnlineSettings& s) {
             return s.HasCollectActivityOn() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"Collect",
         [](const OnlineSettings& s) { return s.Collect() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"IsDailyMissionOn",
         [](const OnlineSettings& s) {
             return s.IsDailyMissionOn() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"HolidayMission",
         [](const OnlineSettings& s) {
             return s.HolidayMission() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"MysteriousMall",
         [](const OnlineSettings& s) {
             return s.MysteriousMall() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"Treasure",
         [](const OnlineSettings& s) {
             // Key and property differ here as well: Treasure is read by IsTreasureOpen.
             return s.IsTreasureOpen() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"package4399",
         [](const OnlineSettings& s) {
             return s.IsPackage4399On() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"BindWeChat",
         [](const OnlineSettings& s) { return s.BindWeChat() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"InviteNewPlayer",
         [](const OnlineSettings& s) {
             return s.InviteNewPlayer() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"SharePictureEnable",
         [](const OnlineSettings& s) {
             return s.SharePictureEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"MyInfoShareEnable",
         [](const OnlineSettings& s) {
             return s.MyInfoShareEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"RedPacketShareEnable",
         [](const OnlineSettings& s) {
             return s.RedPacketShareEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"ScreenShotShareEnable",
         [](const OnlineSettings& s) {
             return s.ScreenShotShareEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"ScreenShotShareQRCodeEnable",
         [](const OnlineSettings& s) {
             return s.ScreenShotShareQRCodeEnable() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"Unify",
         [](const OnlineSettings& s) { return s.Unify() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"Certification",
         [](const OnlineSettings& s) {
             return s.Certification() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"MoreGame",
         [](const OnlineSettings& s) { return s.MoreGame() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"ServiceTel",
         [](const OnlineSettings& s) {
             return s.IsCallCustomerservice() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"IsToprunOn",
         [](const OnlineSettings& s) { return s.IsToprunOn() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"TapReason",
         [](const OnlineSettings& s) { return s.TapReason() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"TapReasonPopup",
         [](const OnlineSettings& s) {
             return s.TapReasonPopup() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"ReadBasicData",
         [](const OnlineSettings& s) {
             return s.ReadBasicData() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"RaruButton",
         [](const OnlineSettings& s) { return s.RaruButton() ? std::string("True") : std::string("False"); },
         "False", "True", "True"},
        {"DodizadButton",
         [](const OnlineSettings& s) {
             return s.DodizadButton() ? std::string("True") : std::string("False");
         },
         "False", "True", "True"},
        {"ShowVideoAd",
         [](const OnlineSettings& s) { return s.ShowVideoAd() ? std::string("True") : std::string("False"); },
         "True", "False", "False"},
        {"AdSwitchOn",
         [](const OnlineSettings& s) { return s.AdSwitchOn() ? std::string("True") : std::string("False"); },
         "True", "False", "False"},
        {"XiaoMiAds",
         [](const OnlineSettings& s) { return s.XiaoMiAds() ? std::string("True") : std::string("False"); },
         "True", "False", "False"},
        {"SaveMe",
         [](const OnlineSettings& s) { return s.SaveMe() ? std::string("True") : std::string("False"); },
         "True", "False", "False"},
        {"MysteryBox",
         [](const OnlineSettings& s) {
             // From ShowVideoAd down to RealPvpRank_Region the switches are on by default, so
             // these rows serve False; a True would look the same as a key that was not read.
             // MysteryBox and IsMysteryBoxOn are two separate switches.
             return s.IsShowMysteryBox() ? std::string("True") : std::string("False");
         },
         "True", "False", "False"},
        {"IsMysteryBoxOn",
         [](const OnlineSettings& s) {
             return s.IsMysteryBoxOn() ? std::string("True") : std::string("False");
         },
         "True", "False", "False"},
        {"IsHoverboardCoinBuyOn",
         [](const OnlineSettings& s) {
             return s.IsHoverboardCoinBuyOn() ? std::string("True") : std::string("False");
         },
         "True", "False", "False"},
        {"CombinationAbility",
         [](const OnlineSettings& s) {
             return s.anyCombinationAbility() ? std::string("True") : std::string("False");
         },
         "True", "False", "False"},
        {"ChangeToNewTiers",
         [](const OnlineSettings& s) {
             return s.IsChangeToNewTiers() ? std::string("True") : std::string("False");
         },
         "True", "False", "False"},
        {"PollingOrder",
         [](const OnlineSettings& s) {
             return s.PollingOrder() ? std::string("True") : std::string("False");
         },
         "True", "False", "False"},
        {"IsRealPvpOn",
         [](const OnlineSettings& s) { return s.IsRealPvpOn() ? std::string("True") : std::string("False"); },
         "True", "False", "False"},
        {"RealPvpRank_Region",
         [](const OnlineSettings& s) {
             // The last of the switches. The rows after it hold whole numbers, served as " 12 "
             // with blanks to show that these are tolerated, and then plain texts.
             return s.RealPvpRank_Region() ? std::string("True") : std::string("False");
         },
         "True", "False", "False"},
        {"BackupGameData", [](const OnlineSettings& s) { return std::to_string(s.BackupGameData()); }, "2",
         " 12 ", "12"},
        {"inAppTier63", [](const OnlineSettings& s) { return std::to_string(s.inAppTier63()); }, "0", " 12 ",
         "12"},
        {"inAppTier64", [](const OnlineSettings& s) { return std::to_string(s.inAppTier64()); }, "0", " 12 ",
         "12"},
        {"inAppTier67", [](const OnlineSettings& s) { return std::to_string(s.inAppTier67()); }, "0", " 12 ",
         "12"},
        {"inAppTier70", [](const OnlineSettings& s) { return std::to_string(s.inAppTier70()); }, "0", " 12 ",
         "12"},
        {"inAppTier65", [](const OnlineSettings& s) { return std::to_string(s.inAppTier65()); }, "1", " 12 ",
         "12"},
        {"inAppTier71", [](const OnlineSettings& s) { return std::to_string(s.inAppTier71()); }, "1", " 12 ",
         "12"},
        {"inAppTier66", [](const OnlineSettings& s) { return std::to_string(s.inAppTier66()); }, "2", " 12 ",
         "12"},
        {"inAppTier72", [](const OnlineSettings& s) { return std::to_string(s.inAppTier72()); }, "2", " 12 ",
         "12"},
        {"inAppTier73", [](const OnlineSettings& s) { return std::to_string(s.inAppTier73()); }, "2", " 12 ",
         "12"},
        {"inAppTier74", [](const OnlineSettings& s) { return std::to_string(s.inAppTier74()); }, "2", " 12 ",
         "12"},
        {"inAppTier75", [](const OnlineSettings& s) { return std::to_string(s.inAppTier75()); }, "2", " 12 ",
         "12"},
        {"AppTierLevel", [](const OnlineSettings& s) { return std::to_string(s.inAppLevel()); }, "0", " 12 ",
         "12"},
        {"ShowAppDllTimes", [](const OnlineSettings& s) { return std::to_string(s.ShowAppDllTimes()); }, "0",
         " 12 ", "12"},
        {"MysteryBoxLimitedNumber",
         [](const OnlineSettings& s) { return std::to_string(s.getMysteryBoxLimitedNum()); }, "0", " 12 ",
         "12"},
        {"package4399ID", [](const OnlineSettings& s) { return std::to_string(s.Package4399ID()); }, "0",
         " 12 ", "12"},
        {"PvpPlayGamesLimit", [](const OnlineSettings& s) { return std::to_string(s.PvpPlayGamesLimit()); },
         "1", " 12 ", "12"},
        {"IntersitialAdsTotalPay",
         [](const OnlineSettings& s) { return std::to_string(s.IntersitialAdsTotalPay()); }, "1", " 12 ",
         "12"},
        {"RedPackageFreeVideoTimes",
         [](const OnlineSettings& s) { return std::to_string(s.RedPackageFreeVideoTimes()); }, "0", " 12 ",
         "12"},
        {"RedPackagePayVideoTimes",
         [](const OnlineSettings& s) { return std::to_string(s.RedPackagePayVideoTimes()); }, "0", " 12 ",
         "12"},
        {"weixinAttentionId", [](const OnlineSettings& s) { return s.weiXinAttentionID(); }, "", "v", "v"},
        {"realPVPQRcodeURL", [](const OnlineSettings& s) { return s.realPVPQRCodeURL(); }, "", "v", "v"},
        {"RaruUrl", [](const OnlineSettings& s) { return s.RaruUrl(); }, "", "v", "v"},
        {"oppoMoreGameUrl", [](const OnlineSettings& s) { return s.oppoMoreGameUrl(); }, "", "v", "v"},
        {"oppoMoreGamePackage", [](const OnlineSettings& s) { return s.oppoMoreGamePackage(); }, "", "v",
         "v"},
        {"ScreenShotShareQRCodeURL", [](const OnlineSettings& s) { return s.ScreenShotShareQRCodeURL(); }, "",
         "v", "v"},
        {"RedPacketShareUrl", [](const OnlineSettings& s) { return s.RedPacketShareUrl(); }, "", "v", "v"},
        {"SpecialPhoneList", [](const OnlineSettings& s) { return s.SpecialPhoneList(); }, "", "v", "v"},
        {"NoHeatedPhoneList", [](const OnlineSettings& s) { return s.NoHeatedPhoneList(); }, "", "v", "v"},
    };
    // All rows go into a single document, so this also shows that more than a hundred keys side by
    // side do not disturb one another.
    std::string body;
    for (const Row& r : rows) body += std::string("[") + r.key + "]" + r.served;
    // These extra keys hold values that are awkward or need more than a plain read; they are
    // checked one by one after the table.
    body +=
        "[i]x[f]0.5[d] 2.25 "
        "[one]1[MysteryboxHoverboardRate]-3[ShowDoubleRewardConfirm]2[RestorePurchase]100;5";
    // This pass has to come before the download, while the table is still empty; afterwards each
    // key has a served value and the defaults can no longer be seen.
    for (const Row& r : rows) EXPECT_EQ(r.read(settings()), r.def) << r.key << " before any document";
    serve({200, signedDoc(body)});
    download();
    for (const Row& r : rows) EXPECT_EQ(r.read(settings()), r.expected) << r.key;
    // The served "x" is no number, so the reader answers the 7 passed in, although the key exists.
    EXPECT_EQ(settings().GetValue("i", int32_t{7}), 7);
    EXPECT_EQ(settings().GetValue("f", 0.0f), 0.5f);
    EXPECT_EQ(settings().GetValue("d", 0.0), 2.25);
    EXPECT_EQ(settings().GetValue("one", false), false) << "1 is not a bool";
    // The served rate is -3, which the property does not pass on; it answers 1.
    EXPECT_EQ(settings().MysteryboxHoverboardRate(), 1);
    // The served text is "2", and this property answers false for it.
    EXPECT_FALSE(settings().ShowDoubleRewardConfirm());
    // Both start at -1, which the served gift does not contain, so an output that was left
    // unwritten would be noticed. "100;5" gives the coins first and the keys second.
    int32_t coins = -1, keys = -1;
    EXPECT_TRUE(settings().getRestoreGift(coins, keys));
    EXPECT_EQ(coins, 100);
    EXPECT_EQ(keys, 5);
    EXPECT_FALSE(settings().showDebug());
}

TEST(OnlineSettingsProperties, EditionSimAndServerConditions) {
    using C = Corvala::Channel;
    // Each row sets the channel, the SIM state and the table, and names the property by a member
    // pointer. The pointer type demands a const bool getter without arguments, so other properties
    // need a table of their own.
    const struct {
        const char* what;
        C channel;
        bool sim;
        int simType;
        std::map<std::string, std::string> table;
        bool (OnlineSettings::*prop)() const;
        // The rows show which condition wins. Telecom pay is on by default with SIM type 3, yet
        // type 1 or the google channel turns it off, even where the key says True. The login box
        // follows FreeMysteryBox, except on CHANNEL_OP, where LoginBox counts. Pvp needs a SIM
        // besides its key. The revive offer is on by default but is off for SIM type 0 and on
        // CHANNEL_CM.
        bool expected;
    } cases[] = {
        {"telecom on other SIM",
         C::CHANNEL_HALVEX,
         true,
         1,
         {{"TelecomPay", "True"}},
         &OnlineSettings::IsTelecomPay,
         false},
        {"telecom default", C::CHANNEL_HALVEX, true, 3, {}, &OnlineSettings::IsTelecomPay, true},
        {"telecom google", C::CHANNEL_GOOGLE, true, 3, {}, &OnlineSettings::IsTelecomPay, false},
        {"login box OP",
         C::CHANNEL_OP,
         false,
         0,
         {{"FreeMysteryBox", "True"}},
         &OnlineSettings::IsLoginBoxOn,
         false},
        {"login box OP key",
         C::CHANNEL_OP,
         false,
         0,
         {{"LoginBox", "True"}},
         &OnlineSettings::IsLoginBoxOn,
         true},
        {"login box other",
         C::CHANNEL_HALVEX,
         false,
         0,
         {{"FreeMysteryBox", "True"}},
         &OnlineSettings::IsLoginBoxOn,
         true},
        {"second confirm CU", C::CHANNEL_CU, false, 0, {}, &OnlineSettings::NewSecondConfirm, true},
        {"second confirm other", C::CHANNEL_HALVEX, false, 0, {}, &OnlineSettings::NewSecondConfirm, false},
        {"pvp without SIM",
         C::CHANNEL_HALVEX,
         false,
         0,
         {{"IsPvpOn", "True"}},
         &OnlineSettings::IsPvpOn,
         false},
        {"pvp with SIM", C::CHANNEL_HALVEX, true, 0, {{"IsPvpOn", "True"}}, &OnlineSettings::IsPvpOn, true},
        {"revive unknown SIM", C::CHANNEL_HALVEX, true, 0, {}, &OnlineSettings::ShowReviveBeforeFour, false},
        {"revive CM default", C::CHANNEL_CM, true, 1, {}, &OnlineSettings::ShowReviveBeforeFour, false},
        {"revive default", C::CHANNEL_HALVEX, true, 1, {}, &OnlineSettings::ShowReviveBeforeFour, true},
        {"third pay free",
         C::CHANNEL_FREE,
         true,
         0,
         {{"TurnThirdPayment", "True"}},
         &OnlineSettings::TurnThirdPayment,
         false},
    };
    // Channel, SIM type, SIM flag and table are all set in each pass, so no row depends on the one
    // before it. SetForTests replaces the table and so drops the earlier row's keys.
    for (const auto& c : cases) {
        Corvala::SetChannelForTests(c.channel);
        Corvala::SetSimCardTypeForTests(c.simType);
        Globals::hasSIM = c.sim;
        OnlineSettings::SetForTests(c.table);
        EXPECT_EQ((OnlineSettings::instance().*c.prop)(), c.expected) << c.what;
    }
    // The production server (below 1) shows the debug system to every channel, a test server only to
    // the test channel; without the switch nobody sees it.
    struct DebugCase {
        int32_t server;
        const char* channel;
        const char* debugSystem;
        bool expected;
    };
    // Server 0 with the switch on shows the system to both channels, and server 1 hides it from
    // CH01 only. The last row is the first one with the switch off, which proves that the switch
    // is needed even where every channel may see it.
    for (const DebugCase& c : {DebugCase{0, "CH01", "True", true}, DebugCase{0, "TEST0000000", "True", true},
                               DebugCase{1, "CH01", "True", false}, DebugCase{1, "TEST0000000", "True", true},
                               DebugCase{0, "CH01", "False", false}}) {
        Corvala::isTestServer = c.server;
        OnlineSettings::SetForTests({{"debugSystem", c.debugSystem}});
        PlayerInfo::Instance().channelId(c.channel);
        EXPECT_EQ(OnlineSettings::instance().HasDebugSystemOn(), c.expected)
            << "server " << c.server << ", channel " << c.channel << ", switch " << c.debugSystem;
    }
    // This test has no fixture to clean up after it, so the static state it changed is put back
    // here by hand.
    Corvala::ResetForTests();
    PlayerInfo::Instance().channelId("");
    Globals::hasSIM = false;
    OnlineSettings::SetForTests({});
}

namespace {

// Every field the download's rewrites may touch, over all characters, outfits and boards, in table order.
std::string CatalogueFingerprint() {
    // The tables are turned into one text so that a single comparison covers every entry. A field
    // left out here is invisible to these tests, so a new rewrite of another field needs it added
    // to the text.
    std::string out;
    for (const auto& [c, m] : Characters::characterData)
        out += std::string(NameOf(c)) + ":" + std::to_string(m.Price) + "/" +
               std::to_string(static_cast<int>(m.unlockType)) + "/" + (m.hasAbility ? "a" : "-") +
               std::to_string(m.activityStruct.multiScores) + ";";
    // A character's outfits are written in list order and told apart by position only, since each
    // adds just the character's name and the price.
    for (const auto& [c, list] : CharacterThemes::characterCustomThemes)
        for (const auto& t : list) out += std::string(NameOf(c)) + "#" + std::to_string(t.price) + ";";
    for (const auto& [b, r] : Rovurirediz::boardData)
        out += std::string(NameOf(b)) + ":" + std::to_string(r.price) + "/" +
               std::to_string(static_cast<int>(r.unlockType)) + "/" + (r.hasOnlineTimeLimit ? "t" : "-") +
               ";";
    // Equal texts mean equal tables as far as the listed fields go; the super mystery box list is
    // not part of it and is checked separately.
    return out;
}
// The downloads change these static tables in place, so each run must start from the built-in
// values. Otherwise a price written under an earlier set of switches could pass for the result of
// the present one.
void ResetCatalogue() {
    Characters::ResetToBuiltIn();
    CharacterThemes::ResetToBuiltIn();
    Rovurirediz::ResetToBuiltIn();
    MysteryBox::ResetForTests();
}
}  // namespace

TEST_F(OnlineSettingsTest, EveryDownloadAttemptRewritesTheCatalogueByTheThreeSwitches) {
    using C = Characters::CharacterType;
    using B = Rovurirediz::BoardType;
    Globals::hasSIM = true;
    eng::WallClock::setNowUtcMs(1'700'000'000'000);  // 2023: every offer window has closed
    ResetCatalogue();
    // Taken right after the reset, before any download, as the mark for "nothing was rewritten"
    // used further down.
    const std::string builtIn = CatalogueFingerprint();
    // Each of the three low bits is one switch, so the eight values cover all combinations: mask
    // 5, for example, is binary 101 and turns on facebook and gold without welfare.
    for (int mask = 0; mask < 8; ++mask) {
        const bool facebook = mask & 1, welfare = mask & 2, gold = mask & 4;
        // Switches that are off are sent as False and not left out, so each document names all
        // three keys.
        auto sw = [](const char* k, bool on) { return std::string("[") + k + "]" + (on ? "True" : "False"); };
        const std::string doc = signedDoc(sw("IsFacebookCharacterOn", facebook) +
                                          sw("IsWelfareOn_Login", welfare) + sw("goldkey", gold));
        const std::string what = "switches " + std::to_string(mask);
        ResetCatalogue();
        // The seven-day character is put into the box list by hand so that its removal can be
        // seen; with an empty list the count would be 0 whatever the download did. The second
        // reset above has to come first, since it clears what is set here.
        MysteryBox::listSuperMysteryBoxCharacters() = {C::dragonCharacter01,
                                                       Characters::sevenDaytoLoginCharacterType};
        serve({200, doc});
        download();
        const std::string once = CatalogueFingerprint();
        EXPECT_NE(once, builtIn) << what << ": the first-charge character changes whatever the switches";

        // The first-charge character gets the same type and price in all eight passes, so it
        // depends on none of the switches.
        const auto summer = Characters::characterData.Get(C::summerHolidayCharacter01);
        EXPECT_EQ(summer.unlockType, Characters::UnlockType::firstcharge) << what;
        EXPECT_EQ(summer.Price, 200) << what;
        // The facebook switch changes the kind of unlock together with the price: 300 keys when
        // on, 160000 coins when off. Checking one without the other could miss a price left in the
        // wrong currency.
        const auto dragon = Characters::characterData.Get(C::dragonCharacter01);
        EXPECT_EQ(dragon.unlockType, facebook ? Characters::UnlockType::keys : Characters::UnlockType::coins)
            << what;
        EXPECT_EQ(dragon.Price, facebook ? 300 : 160000) << what;
        const auto fb = Characters::characterData.Get(C::facebookRewardCharacter01);
        // Here the switch decides the ability alone; the unlock type is giftPackage either way.
        EXPECT_EQ(fb.hasAbility, facebook) << what;
        EXPECT_EQ(fb.unlockType, Characters::UnlockType::giftPackage) << what;
        EXPECT_EQ(CharacterThemes::GetThemeForCharacter(C::naZha, 1)->price, facebook ? 100 : 15) << what;
        const auto speed = Rovurirediz::boardData.Get(B::speedboard);
        EXPECT_EQ(speed.unlockType,
                  facebook ? Rovurirediz::UnlockType::level : Rovurirediz::UnlockType::coins)
            << what;
        EXPECT_EQ(speed.price, facebook ? 30 : 85000) << what;
        // This flag runs against the switch: the board has its time limit when facebook is off.
        EXPECT_EQ(Rovurirediz::boardData.Get(B::divizedBoard).hasOnlineTimeLimit, !facebook) << what;
        // Both switches are needed here. Mask 1 or mask 2 alone leaves the character in the super
        // box, and only masks 3 and 7 make it a seven-day reward.
        const auto seven = Characters::characterData.Get(Characters::sevenDaytoLoginCharacterType);
        EXPECT_EQ(seven.unlockType, facebook && welfare ? Characters::UnlockType::sevendaystologin
                                                        : Characters::UnlockType::supermysterybox)
            << what << ": the seven-day step runs after the super box step";
        const auto& box = MysteryBox::listSuperMysteryBoxCharacters();
        EXPECT_EQ(std::count(box.begin(), box.end(), Characters::sevenDaytoLoginCharacterType),
                  facebook && welfare ? 0 : 1)
            << what << ": with both switches the seven-day-login character leaves the super box";
        // The gold switch moves this board from 80 keys to 20 treasure keys, whatever the other
        // two switches say.
        const auto cloud = Rovurirediz::boardData.Get(B::cloudBoard);
        EXPECT_EQ(cloud.unlockType,
                  gold ? Rovurirediz::UnlockType::treasureKeys : Rovurirediz::UnlockType::keys)
            << what;
        EXPECT_EQ(cloud.price, gold ? 20 : 80) << what;
        const auto yang = Characters::characterData.Get(C::yangJianCharacter);
        EXPECT_EQ(yang.Price, gold ? 30 : 100)
            << what << ": outside its window the offer takes the origin price";
        EXPECT_EQ(Rovurirediz::boardData.Get(B::charmBoard).unlockType, Rovurirediz::UnlockType::collect)
            << what;

        // The same document is fetched again without a reset. The rewrites must therefore set
        // fixed values and not adjust the present ones, or prices would drift with each download.
        download();
        EXPECT_EQ(CatalogueFingerprint(), once) << what << ": a second run gives the same tables";

        // A failed download and a rejected checksum run the same sequence over the kept settings.
        const std::string good = doc;
        // One reply fails by its status, the other by its last letter: the e that ends True or
        // False becomes x, so the sum no longer fits the body.
        const HttpStub::Reply failures[] = {{500, good}, {200, good.substr(0, good.size() - 1) + "x"}};
        for (const auto& reply : failures) {
            // The catalogue goes back to its built-in values while the settings table keeps the
            // switches from the good download. Matching the earlier fingerprint therefore means
            // that the rewrites ran again from the kept table.
            ResetCatalogue();
            serve(reply);
            download();
            EXPECT_EQ(CatalogueFingerprint(), once) << what;
        }

        // A payment setting that does not read ends the steps there, the catalogue's with them.
        ResetCatalogue();
        // The document itself is valid and carries the same switches, so only the unreadable
        // payment setting can stop the rewrites. This fixes the order: the payment step comes
        // before the catalogue steps.
        serve({200, signedDoc("[PaymentSecondFirm]maybe;wx" + sw("IsFacebookCharacterOn", facebook) +
                              sw("IsWelfareOn_Login", welfare) + sw("goldkey", gold))});
        download();
        EXPECT_EQ(CatalogueFingerprint(), builtIn) << what << ": not rewritten after a bad payment setting";
    }
    // The tables, the clock and the SIM flag are not restored by the fixture, so the test does it
    // before it ends.
    ResetCatalogue();
    eng::WallClock::clearOverride();
    Globals::hasSIM = false;
}

namespace {
// For properties that depend on more than the served table. No HTTP stub is needed, since the
// tables are put in directly; the data path again comes before the engine, so it is there while
// the engine is built and torn down.
struct PropertyFixture : ::testing::Test {
    testkit::ScopedDataPath data;
    eng::Engine engine;  // the app-download offer's manager lives in its scene
    void SetUp() override {
        // With an offset of zero local time equals UTC, so the day limits in the tests do not
        // shift with the time zone of the machine.
        eng::Culture::setTimeZoneOffsetMinutes(0);
        reset();
    }
    void TearDown() override {
        reset();
        eng::WallClock::clearOverride();
        eng::Culture::reset();
    }
    // Static so that the tests can also call it between the cases of one table. What a case sets
    // up in Globals, prefs, profile or managers has to be undone here, or it leaks into the cases
    // after it.
    static void reset() {
        OnlineSettings::ResetForTests();
        Globals::hasSIM = false;
        eng::Prefs::deleteKey("IsParentsModelOn");
        ThirdPaymentManager::ResetForTests();
        PopupManager::PopupList.clear();
        CustomizationDataManager::ResetForTests();
        UIScreenController::topScreenName.clear();
        AppDLManager::ResetForTests();
        // Zero means here that no earlier direct payment is on record; one of the cases sets 3 to
        // get the opposite.
        PlayerInfo::Instance().Set<PlayerInfo::Key::thirdLastPayType>(0);
        // The lowest date stands for an app offer that was not collected yet, so that the offer
        // cases start from an unclaimed one.
        PlayerInfo::Instance().Set<PlayerInfo::Key::LastTimeGetAppDLCoinDate>(PlayerInfo::MinDateText());
    }
    // Local (= UTC here) noon of a day, or the given time.
    static void today(int y, int m, int d, int hour = 12, int minute = 0) {
        const auto t = Tovrik::DateTime::FromParts(y, m, d, hour, minute);
        // Ticks are 100 ns long, so 10000 of them make a millisecond. Noon on 1 January 1970 lies
        // 432,000,000,000 ticks after the epoch, which gives 43,200,000 ms.
        eng::WallClock::setNowUtcMs((t.Ticks() - Tovrik::DateTime::UnixEpochTicks) / 10000);
    }
};
// Spelled like the served switches, and joined end to end where a case checks two answers at once,
// as in "TrueFalse".
std::string yes(bool b) {
    return b ? "True" : "False";
}
// Keeps an absent date apart from the lowest one: an unreadable new-year date gives "none",
// whereas an unreadable server time gives the text of MinValue.
std::string date(const std::optional<Tovrik::DateTime>& t) {
    return t ? ProfileClock::GeneralDateTime(*t) : "none";
}
}  // namespace

using OnlineSettingsDerivedProperties = PropertyFixture;

TEST_F(OnlineSettingsDerivedProperties, CompositePropertiesAnswerTheirDefaultOrTheServersValue) {
    // Shared by the app offer cases, which then differ only in SIM, day and profile. The offer
    // runs from 1 to 31 January 2024.
    const std::map<std::string, std::string> appDL = {
        {"AppDLSTime", "20240101"}, {"AppDLETime", "20240131"}, {"AppDLAd", "True"}, {"AppDLId", "p7"}};
    const struct {
        const char* what;
        std::map<std::string, std::string> table;
        // The world step sets up what lies outside the settings table, and the read step turns the
        // answer into text. It takes the settings by non-const reference, so it can also call
        // members that are not const.
        std::function<void()> world;
        std::function<std::string(OnlineSettings&)> read;
        std::string expected;
    } cases[] = {
        {"server time missing",
         {},
         [] {},
         [](OnlineSettings& s) { return date(s.ServerTime()); },
         date(Tovrik::DateTime::MinValue())},
        {"server time",
         {{"share_systime", "03/15/2024 10:20:00"}},
         [] {},
         [](OnlineSettings& s) { return date(s.ServerTime()); },
         "03/15/2024 10:20:00"},
        {"server time garbage",
         {{"share_systime", "soon"}},
         [] {},
         [](OnlineSettings& s) { return date(s.ServerTime()); },
         date(Tovrik::DateTime::MinValue())},
        {"new-year start",
         {{"NewYearPackageStartTime", "20240210"}},
         [] {},
         [](OnlineSettings& s) { return date(s.NewYearPackageStartTime()); },
         "02/10/2024 00:00:00"},
        {"new-year end impossible day",
         {{"NewYearPackageEndTime", "20241399"}},
         [] {},
         [](OnlineSettings& s) { return date(s.NewYearPackageEndTime()); },
         "none"},
        {"new-year start of seven digits",
         {{"NewYearPackageStartTime", "9990101"}},
         [] {},
         [](OnlineSettings& s) { return date(s.NewYearPackageStartTime()); },
         "none"},
        {"new-year end missing",
         {},
         [] {},
         [](OnlineSettings& s) { return date(s.NewYearPackageEndTime()); },
         "none"},
        {"big wheel on the last day",
         {{"XMspin", "True"}, {"XMstartTime", "20240101"}, {"XMEndTime", "20240131"}},
         [] { today(2024, 1, 31, 23, 59); },
         [](OnlineSettings& s) { return yes(s.ShowBigWheel()); },
         "True"},
        {"big wheel the day after",
         {{"XMspin", "True"}, {"XMstartTime", "20240101"}, {"XMEndTime", "20240131"}},
         [] { today(2024, 2, 1, 0, 0); },
         [](OnlineSettings& s) { return yes(s.ShowBigWheel()); },
         "False"},
        {"big wheel without bounds",
         {{"XMspin", "True"}},
         [] { today(2024, 1, 31); },
         [](OnlineSettings& s) { return yes(s.ShowBigWheel()); },
         "False"},
        {"VIP without SIM",
         {},
         [] { CustomizationDataManager::mData = {testkit::giftPackage("p", 32)}; },
         [](OnlineSettings& s) { return yes(s.IsVipOn()); },
         "False"},
        {"VIP package",
         {},
         [] {
             // The SIM flag is needed besides a fitting package: the case before this one has a
             // package but no SIM and expects False. Of the two packages here, the one made with
             // 20 is enough; the next case has only the one made with 5 and fails.
             Globals::hasSIM = true;
             CustomizationDataManager::mData = {testkit::giftPackage("a", 5), testkit::giftPackage("b", 20)};
         },
         [](OnlineSettings& s) { return yes(s.IsVipOn()); },
         "True"},
        {"VIP other packages",
         {},
         [] {
             Globals::hasSIM = true;
             CustomizationDataManager::mData = {testkit::giftPackage("a", 5)};
         },
         [](OnlineSettings& s) { return yes(s.IsVipOn()); },
         "False"},
        {"pop on the defaults of a fresh install",
         {},
         [] {},
         [](OnlineSettings& s) { return yes(s.NeedToPop()); },
         "True"},
        {"pop switched off",
         {},
         [] {
             // The lambda is called on the spot and only builds the value, so the fields not named
             // here keep the struct's own defaults. A coinEmpty of 2 switches the popup off even
             // though openAll is 1.
             ThirdPaymentManager::mdata = [] {
                 ThirdPaymentStruct t;
                 t.coinEmpty = 2;
                 t.openAll = 1;
                 return t;
             }();
         },
         [](OnlineSettings& s) { return yes(s.NeedToPop()); },
         "False"},
        {"pop for all",
         {},
         [] {
             ThirdPaymentManager::mdata = [] {
                 ThirdPaymentStruct t;
                 // With coinEmpty at 1 and openAll at 1 the popup is shown whatever the player
                 // paid with before.
                 t.coinEmpty = 1;
                 t.openAll = 1;
                 return t;
             }();
         },
         [](OnlineSettings& s) { return yes(s.NeedToPop()); },
         "True"},
        {"pop for a new payer",
         {},
         [] {
             ThirdPaymentManager::mdata = [] {
                 ThirdPaymentStruct t;
                 // With openAll at 0 the earlier payment decides. The reset has put
                 // thirdLastPayType at 0, so the popup stays away.
                 t.coinEmpty = 1;
                 t.openAll = 0;
                 return t;
             }();
         },
         [](OnlineSettings& s) { return yes(s.NeedToPop()); },
         "False"},
        {"pop for an earlier direct payer",
         {},
         [] {
             ThirdPaymentManager::mdata = [] {
                 ThirdPaymentStruct t;
                 t.coinEmpty = 1;
                 t.openAll = 0;
                 return t;
             }();
             // The same payment data as in the case before; the recorded pay type 3 alone turns
             // the answer to True.
             PlayerInfo::Instance().Set<PlayerInfo::Key::thirdLastPayType>(3);
         },
         [](OnlineSettings& s) { return yes(s.NeedToPop()); },
         "True"},
        {"pop in family mode",
         {},
         [] {
             ThirdPaymentManager::mdata = [] {
                 ThirdPaymentStruct t;
                 t.coinEmpty = 1;
                 t.openAll = 1;
                 return t;
             }();
             // Both keys are set, for the purchase and for the switch. The payment data would show
             // the popup to everybody, so the False comes from family mode.
             eng::Prefs::setInt("HasBoughtParentsModel", 1);
             eng::Prefs::setInt("IsParentsModelOn", 1);
         },
         [](OnlineSettings& s) { return yes(s.NeedToPop()); },
         "False"},
        {"coin board offer",
         {},
         [] {
             // The first entry leaves useCoins unset and the second sets it, so only the board
             // offer may answer True. A check that looked at useCoins without the type would
             // answer True for both.
             PopupManager::PopupList = {{.popType = PopupPopType::Characters},
                                        {.popType = PopupPopType::Rovurirediz, .useCoins = 1}};
         },
         [](OnlineSettings& s) {
             return yes(s.ShowCoinsToBuyHoverboardAd()) + yes(s.ShowCoinsToBuyCharacterAd());
         },
         "TrueFalse"},
        {"restore popup default",
         {},
         [] { Globals::hasSIM = true; },
         [](OnlineSettings& s) { return yes(s.shouldShowRestorePopup()); },
         "False"},
        {"restore popup",
         {{"shouldShowRestorePopup", "True"}},
         [] { Globals::hasSIM = true; },
         [](OnlineSettings& s) { return yes(s.shouldShowRestorePopup()); },
         "True"},
        {"restore popup in family mode",
         {{"shouldShowRestorePopup", "True"}},
         [] {
             // The SIM and the served True are the same as in the case before, which leaves family
             // mode as the reason for the False.
             Globals::hasSIM = true;
             eng::Prefs::setInt("HasBoughtParentsModel", 1);
             eng::Prefs::setInt("IsParentsModelOn", 1);
         },
         [](OnlineSettings& s) { return yes(s.shouldShowRestorePopup()); },
         "False"},
        {"RMB board buy on the front screen",
         {{"IsHoverboardRMBBuyOn", "True"}},
         [] { UIScreenController::topScreenName = "FrontUI"; },
         [](OnlineSettings& s) { return yes(s.IsHoverboardRMBBuyOn()); },
         "True"},
        {"RMB board buy elsewhere",
         {{"IsHoverboardRMBBuyOn", "True"}},
         [] { UIScreenController::topScreenName = "ShopUI"; },
         [](OnlineSettings& s) { return yes(s.IsHoverboardRMBBuyOn()); },
         "False"},
        {"share url default",
         {},
         [] {},
         [](OnlineSettings& s) { return s.ShareUrl(); },
         std::string(OnlineSettings::DEFAULT_SHARE_URL)},
        {"share url",
         {{"ShareUrl", "https://x"}},
         [] {},
         [](OnlineSettings& s) { return s.ShareUrl(); },
         "https://x"},
        {"app offer without SIM", appDL, [] { today(2024, 1, 15); },
         [](OnlineSettings& s) { return yes(s.ShowAppDLAd()); }, "False"},
        {"app offer outside its days", appDL,
         [] {
             Globals::hasSIM = true;
             // The day after the last day of the offer; together with the SIM set above, only the
             // date can refuse it.
             today(2024, 2, 1);
         },
         [](OnlineSettings& s) { return yes(s.ShowAppDLAd()); }, "False"},
        {"app offer handed over", appDL,
         [] {
             Globals::hasSIM = true;
             today(2024, 1, 15);
         },
         [](OnlineSettings& s) {
             // The call itself fills in appDLInfo, so it stands in its own statement before the
             // offer is looked at.
             const bool on = s.ShowAppDLAd();
             const auto& o = AppDLManager::appDLInfo;
             // The dates are handed over in the served form, 20240101 and not a formatted date,
             // and "-" would show that there was no offer.
             return yes(on) + (o ? o->appDLPid + "," + o->appDLSTime + "," + o->appDLETime : "-");
         },
         "Truep7,20240101,20240131"},
        {"app offer already collected", appDL,
         [] {
             Globals::hasSIM = true;
             today(2024, 1, 15);
             // 3 January lies within the offer's days, so it counts as collected for this offer.
             // Nothing is shown and nothing is handed to the manager.
             PlayerInfo::Instance().Set<PlayerInfo::Key::LastTimeGetAppDLCoinDate>(std::string("01/03/2024"));
         },
         [](OnlineSettings& s) { return yes(s.ShowAppDLAd()) + yes(AppDLManager::appDLInfo.has_value()); },
         "FalseFalse"},
        // The profile stores the server's date with its time of day, as the collection wrote it.
        {"app offer collected at a server time", appDL,
         [] {
             Globals::hasSIM = true;
             today(2024, 1, 15);
             // The same day with a time after it has to be understood as well; if the text were
             // not read, the offer would appear a second time.
             PlayerInfo::Instance().Set<PlayerInfo::Key::LastTimeGetAppDLCoinDate>(
                 std::string("01/03/2024 17:00:00"));
         },
         [](OnlineSettings& s) { return yes(s.ShowAppDLAd()) + yes(AppDLManager::appDLInfo.has_value()); },
         "FalseFalse"},
    };
    for (const auto& c : cases) {
        // The order is fixed: the reset also clears the settings, so it must run before the table
        // is put in, and the world is set up after it so that its changes are not wiped.
        reset();
        c.world();
        OnlineSettings::SetForTests(c.table);
        EXPECT_EQ(c.read(OnlineSettings::instance()), c.expected) << c.what;
    }
}

TEST_F(OnlineSettingsDerivedProperties, AnOfferAlreadyHeldIsNotHandedOverAgain) {
    Globals::hasSIM = true;
    today(2024, 1, 15);
    // An offer is handed over only when none is held, so the test starts without one.
    AppDLManager::appDLInfo.reset();
    OnlineSettings::SetForTests(
        {{"AppDLSTime", "20240101"}, {"AppDLETime", "20240131"}, {"AppDLAd", "True"}, {"AppDLId", "p7"}});
    EXPECT_TRUE(OnlineSettings::instance().ShowAppDLAd());
    ASSERT_TRUE(AppDLManager::appDLInfo.has_value()) << "the offer reaches the download manager";
    EXPECT_EQ(AppDLManager::appDLInfo->appDLPid, "p7");
    EXPECT_TRUE(AppDLManager::appDLInfo->showAppDL);
    AppDLManager::appDLInfo->appDLUrl = "held";  // a second hand-over would replace the whole offer
    EXPECT_TRUE(OnlineSettings::instance().ShowAppDLAd());
    ASSERT_TRUE(AppDLManager::appDLInfo.has_value());
    EXPECT_EQ(AppDLManager::appDLInfo->appDLUrl, "held") << "the same offer is not handed over again";
    // The manager's offer is static, so it is dropped again here.
    AppDLManager::appDLInfo.reset();
}

TEST_F(OnlineSettingsDerivedProperties, TheDoubleCoinWindowIsReadOncePerProcess) {
    // Both ends of the window belong to it: 20:00 is inside and 19:59 is not, and 9:00 is still
    // inside "08:30-09:00". A text that is not exactly two times joined by one "-" gives no
    // window, so the answer is false at every hour.
    const struct {
        const char* window;
        int hour, minute;
        bool expected;
    } cases[] = {
        {"20:00-25:00", 23, 59, true},  // an end past midnight is the end of the day
        {"20:00-25:00", 20, 0, true},
        {"20:00-25:00", 19, 59, false},
        {"08:30-09:00", 9, 0, true},
        {"20:00", 21, 0, false},  // no "-"
        {"20:00-21:00-22:00", 21, 0, false},
        {"ab-21:00", 21, 0, false},
        {"", 12, 0, false},
    };
    for (const auto& c : cases) {
        // The reset in each pass is essential: the window is kept after its first reading, so
        // without it all rows would be judged by the first one's hours.
        OnlineSettings::ResetForTests();
        today(2024, 2, 10, c.hour, c.minute);
        OnlineSettings::SetForTests({{"IsSringFestivalDoubleCoin", c.window}});
        EXPECT_EQ(OnlineSettings::instance().IsSpringFestivalDoubleCoin(), c.expected)
            << c.window << " at " << c.hour << ":" << c.minute;
    }
    OnlineSettings::ResetForTests();
    today(2024, 2, 10, 21, 0);
    // No reset stands between this table and the next one. At 21:00 the first window answers True,
    // while 05:00-06:00 would answer False if it were read, so the second True proves that the
    // first is still in use.
    OnlineSettings::SetForTests({{"IsSringFestivalDoubleCoin", "20:00-22:00"}});
    EXPECT_TRUE(OnlineSettings::instance().IsSpringFestivalDoubleCoin());
    OnlineSettings::SetForTests({{"IsSringFestivalDoubleCoin", "05:00-06:00"}});
    EXPECT_TRUE(OnlineSettings::instance().IsSpringFestivalDoubleCoin())
        << "a later document keeps the window";
}
