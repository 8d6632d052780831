// The Facebook session bridge against the simulated plug-in: creation and replacement, the calls'
// names and argument orders, cookies from the shared counter, and the three messages.
#include <optional>
#include <vector>

#include "FacebookFixture.h"
#include "testkit/LogCapture.h"

namespace {

using json = nlohmann::json;
using S = FacebookSession::State;

// Sessions made through create() report into the one statuses vector of the running test, so a
// test with several messages clears it between them. The handler captures this, which ties it to
// the fixture object.
class FacebookSessionTest : public FacebookFixture {
  protected:
    // Returns null when Create refuses or fails, so the tests assert on the pointer before they
    // use it. The nullopt given here reaches the plug-in as an empty string, as the init check
    // below spells out.
    FacebookSession* create() {
        return FacebookSession::Create(
            std::nullopt, FacebookSession::FacebookDefaultAudience::FRIENDS,
            [this](S s, const FacebookSession::Error& e) { statuses.emplace_back(s, e); });
    }
    std::vector<std::pair<S, FacebookSession::Error>> statuses;
};

TEST_F(FacebookSessionTest, CreateInitsThePluginAndCookiesComeFromTheSharedCounter) {
    // nextId() only looks at the counter and takes nothing from it: the session made next gets
    // exactly this number. If it is 10, the session is 10, the first graph request 11 and the
    // second 12.
    const int32_t first = FacebookSession::nextId();
    FacebookSession* session = create();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->id(), first);
    ASSERT_EQ(plugin().callsOf("init").size(), 1u);
    const native::Args init = plugin().callsOf("init")[0].args;
    // The argument order is part of the contract with the plug-in: the absent first argument as an
    // empty string, the audience by name, the name FacebookSession, and the session's own id last.
    EXPECT_EQ(init,
              (native::Args{std::string(), std::string("FRIENDS"), std::string("FacebookSession"), first}));
    EXPECT_EQ(plugin().callsOf("setLoggingLevel")[0].args, (native::Args{int32_t{5}}));

    session->GraphRequest("me", {{"fields", "id"}, {"b", "2"}}, FacebookSession::HttpMethod::GET,
                          [](const auto&, const auto&, bool) {});
    // The parameters travel as one JSON text in the caller's order. "fields" stays ahead of "b",
    // which a sorted map would turn round.
    EXPECT_EQ(plugin().callsOf("graphRequest")[0].args,
              (native::Args{std::string("me"), std::string(R"({"fields":"id","b":"2"})"), std::string("GET"),
                            first + 1}));
    // A dialog without a callback goes out with cookie 0 and takes no number.
    session->ShowDialog("feed", {{"link", "x"}}, {});
    EXPECT_EQ(lastCookie("showDialog"), 0);
    session->GraphRequest("me/friends", {}, FacebookSession::HttpMethod::POST,
                          [](const auto&, const auto&, bool) {});
    // The dialog in between went out without a callback and took no number, so this is first + 2
    // and not first + 3. Only calls that expect an answer draw from the counter.
    EXPECT_EQ(lastCookie("graphRequest"), first + 2);
    EXPECT_EQ(FacebookSession::instance(), session);
}

TEST_F(FacebookSessionTest, CreateKeepsAnOpenSessionAndReplacesAClosedOne) {
    FacebookSession* first = create();
    ASSERT_NE(first, nullptr);
    // Set before the second create(), because the decision to keep or replace the session rests on
    // the state the plug-in reports. OPENING is not yet open, but it still counts as not closed.
    pluginState = "OPENING";
    testkit::LogCapture log;
    // Null here means that the call was ignored, not that there is no session; instance() still
    // gives the first one.
    EXPECT_EQ(create(), nullptr);
    EXPECT_TRUE(log.has(
        eng::LogLevel::Error,
        "FacebookSession.Init: We already have a FacebookSession which is not closed. Call ignored."));
    EXPECT_EQ(FacebookSession::instance(), first);

    pluginState = "CLOSED";
    FacebookSession* second = create();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_GT(second->id(), first->id());

    // A plug-in that cannot set up a session leaves none.
    pluginState = "CLOSED";
    // With the state back to CLOSED the replacement is allowed to start, so the null that follows
    // comes from the plug-in's refusal and not from the check for an open session.
    initAnswer = false;
    EXPECT_EQ(create(), nullptr);
    frames(1);
    // Checked after a frame has run. Neither the session that failed nor the closed one before it
    // is the current instance.
    EXPECT_EQ(FacebookSession::instance(), nullptr);
}

// The desktop has no plug-in: no session, and that is no error (the login buttons show no Facebook).
// The failed creation still spends its id.
TEST_F(FacebookSessionTest, WithoutThePluginNoSessionIsMade) {
    // Takes away the simulated plug-in that the fixture had set up, so it has to come before
    // create().
    native::Simulator::resetAll();
    testkit::LogCapture log;
    const int32_t before = FacebookSession::nextId();
    EXPECT_EQ(create(), nullptr);
    // If the counter stood at 5, the failed session took 5 and the next number is 6. Code that
    // predicts cookies must count failed creations too.
    EXPECT_EQ(FacebookSession::nextId(), before + 1);
    frames(1);
    EXPECT_EQ(FacebookSession::instance(), nullptr);
    // The question may be asked with no session at all and is then answered with false.
    EXPECT_FALSE(FacebookSession::HasOpenInstance());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
}

TEST_F(FacebookSessionTest, StateMessagesReachTheStatusHandlerOnlyWhenWellFormedAndOurs) {
    FacebookSession* session = create();
    ASSERT_NE(session, nullptr);
    // The cookie is compared after it is cut to 32 bits. With an id of 7, the table's (1 << 32) +
    // 7 = 4294967303 is cut to 7 and so belongs to this session, while 1007 does not.
    const int32_t id = session->id();
    // Two kinds of bad error field differ here. One that is not an object is ignored and the state
    // still arrives; one that is an object but holds a field of the wrong type, such as a text for
    // errorcode or a number for shouldnotifyuser, drops the whole message. A missing or unknown
    // state and a cookie that is a text drop it as well.
    const struct {
        std::string text;
        std::optional<S> state;  // none: no call
        bool error;
    } cases[] = {
        {json{{"cookie", id}, {"state", "OPENED"}}.dump(), S::OPENED, false},
        // An error that is not an object is no error.
        {json{{"cookie", id}, {"state", "OPENED"}, {"error", "oops"}}.dump(), S::OPENED, false},
        {json{{"cookie", id}, {"state", "CLOSED_LOGIN_FAILED"}, {"error", {{"category", "CANCELED"}}}}.dump(),
         S::CLOSED_LOGIN_FAILED, true},
        // Low 32 bits of a 64-bit cookie.
        {json{{"cookie", (int64_t{1} << 32) + id}, {"state", "CLOSED"}}.dump(), S::CLOSED, false},
        // Another session's message does not log this one out.
        {json{{"cookie", id + 1000}, {"state", "CLOSED"}}.dump(), std::nullopt, false},
        {"not json", std::nullopt, false},
        {"[1,2]", std::nullopt, false},
        {json{{"state", "OPENED"}}.dump(), std::nullopt, false},
        {json{{"cookie", "1"}, {"state", "OPENED"}}.dump(), std::nullopt, false},
        {json{{"cookie", id}}.dump(), std::nullopt, false},
        {json{{"cookie", id}, {"state", "DANCING"}}.dump(), std::nullopt, false},
        {json{{"cookie", id}, {"state", "OPENED"}, {"error", {{"errorcode", "12"}}}}.dump(), std::nullopt,
         false},
        {json{{"cookie", id}, {"state", "OPENED"}, {"error", {{"shouldnotifyuser", 1}}}}.dump(), std::nullopt,
         false},
    };
    // All cases run against the same session. A closing state does not unhook the handler: the
    // CLOSED case comes after CLOSED_LOGIN_FAILED and must still arrive.
    for (const auto& c : cases) {
        // Without this, a case that expects silence would see the calls of the cases before it.
        statuses.clear();
        session->OnFacebookSessionStateChanged(c.text);
        if (!c.state) {
            EXPECT_TRUE(statuses.empty()) << c.text;
            continue;
        }
        // Stops the test on a missing call, since the next two lines index the first entry.
        ASSERT_EQ(statuses.size(), 1u) << c.text;
        EXPECT_EQ(statuses[0].first, *c.state) << c.text;
        EXPECT_EQ(statuses[0].second.has_value(), c.error) << c.text;
    }
}

TEST_F(FacebookSessionTest, DialogAndGraphAnswersReachTheirOwnKindOfHandler) {
    FacebookSession* session = create();
    ASSERT_NE(session, nullptr);
    int graphCalls = 0, dialogCalls = 0;
    FacebookSession::Result graphResult;
    FacebookSession::Error graphError;
    // Starts as true so that the first answer, which carries no isfromcache, has to set it to
    // false for the check to hold.
    bool fromCache = true;
    session->GraphRequest("me", {}, FacebookSession::HttpMethod::GET,
                          [&](const FacebookSession::Result& r, const FacebookSession::Error& e, bool cache) {
                              ++graphCalls;
                              graphResult = r, graphError = e, fromCache = cache;
                          });
    // The cookie is read back from the recorded plug-in call. It is what links an answer to its
    // handler, so the answers below are built from it.
    const int32_t graphCookie = lastCookie("graphRequest");
    session->ShowDialog(
        "feed", {}, [&](const FacebookSession::Result&, const FacebookSession::Error&) { ++dialogCalls; });
    const int32_t dialogCookie = lastCookie("showDialog");

    // Delivered through the engine's message path, as the plug-in sends it.
    send("OnFacebookSessionGraphRequestComplete", {{"cookie", graphCookie}});
    // A message sent through the engine needs frames before it is delivered. The later answers
    // call the session's methods directly and need none.
    frames(2);
    EXPECT_EQ(graphCalls, 1);
    // An answer with nothing but its cookie is still a complete one: no result, no error, not from
    // the cache.
    EXPECT_FALSE(graphResult);
    EXPECT_FALSE(graphError);
    EXPECT_FALSE(fromCache);

    session->OnFacebookSessionGraphRequestComplete(
        json{{"cookie", graphCookie},
             {"isfromcache", true},
             {"result", {{"id", "7"}}},
             {"error", {{"category", "PERMISSION"}, {"errorcode", 190}, {"errortype", "OAuthException"}}}}
            .dump());
    EXPECT_EQ(graphCalls, 2);  // a repeated answer reaches the same handler again
    ASSERT_TRUE(graphResult);
    EXPECT_EQ((*graphResult)["id"], "7");
    ASSERT_TRUE(graphError);
    EXPECT_EQ(graphError->category, FacebookError::Category::PERMISSION);
    EXPECT_EQ(graphError->errorCode, 190);
    // The answer held no sub error code, and an absent number reads as -1.
    EXPECT_EQ(graphError->subErrorCode, -1);
    EXPECT_TRUE(fromCache);

    // A cookie of the other kind, an unknown cookie and broken text call nothing.
    session->OnFacebookSessionGraphRequestComplete(json{{"cookie", dialogCookie}}.dump());
    // Graph and dialog handlers are looked up separately, so a graph cookie finds nothing among
    // the dialogs even though it is a live one.
    session->OnFacebookSessionDialogComplete(json{{"cookie", graphCookie}}.dump());
    session->OnFacebookSessionGraphRequestComplete(json{{"cookie", 99999}}.dump());
    session->OnFacebookSessionGraphRequestComplete("{");
    // The cookie is right, but isfromcache is a text and not a boolean. The whole answer is
    // dropped instead of being delivered with a default.
    session->OnFacebookSessionGraphRequestComplete(
        json{{"cookie", graphCookie}, {"isfromcache", "yes"}}.dump());
    EXPECT_EQ(graphCalls, 2);
    EXPECT_EQ(dialogCalls, 0);
    // The wrong deliveries above did not use up the dialog's handler; its own answer still finds
    // it.
    session->OnFacebookSessionDialogComplete(
        json{{"cookie", dialogCookie}, {"result", {{"post_id", "1"}}}}.dump());
    EXPECT_EQ(dialogCalls, 1);
}

TEST_F(FacebookSessionTest, PluginAnswersAreReadSafely) {
    FacebookSession* session = create();
    ASSERT_NE(session, nullptr);
    plugin().returns("getExpirationDate", int64_t{0});
    // Zero is a real date, the epoch itself, and does not mean that no date is known.
    EXPECT_EQ(session->GetExpirationDateUTC(), Tovrik::DateTime::UnixEpoch());
    // 1 << 62 is about 4.6e18, too far out for a DateTime, and gives an empty value instead of a
    // wrapped date.
    plugin().returns("getExpirationDate", int64_t{1} << 62);
    EXPECT_FALSE(session->GetExpirationDateUTC());
    // A state name that the enum does not know gives no state at all, so callers have to handle
    // the empty optional.
    pluginState = "DANCING";
    EXPECT_FALSE(session->GetState());
    plugin().returns("openForRead", false);
    testkit::LogCapture log;
    EXPECT_FALSE(session->OpenForRead());
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "FacebookSession.OpenForRead: Error"));
    // An exception on the Java side ends inside the call and comes out as false; it does not
    // travel on into the game code.
    plugin().throws("graphRequest", "java.lang.IllegalStateException");
    EXPECT_FALSE(session->GraphRequest("me", {}, FacebookSession::HttpMethod::GET, {}));
    EXPECT_EQ(session->GetLoginType(), FacebookSession::FacebookLoginType::NONE);
}

// Needs no session and no plug-in. Absent numbers print as -1 and absent texts as a bare null,
// while texts that are present are put in quotes, so a missing text and the text "null" stay
// apart.
TEST(FacebookErrorText, ListsEveryFieldInOrder) {
    FacebookError e = FacebookError::FromJson(nlohmann::ordered_json::parse(
        R"({"category":"SERVER","requeststatuscode":500,"errortype":"T","shouldnotifyuser":true,"useractionmessage":"Retry"})"));
    EXPECT_EQ(
        e.ToString(),
        "FacebookError( category=SERVER\n    requestStatusCode=500\n    errorCode=-1\n    subErrorCode=-1\n"
        "    errorType=\"T\"\n    errorMessage=null\n    shouldNotifyUser=true\n"
        "    userActionMessage=\"Retry\"\n    exceptionType=null\n    exceptionMessage=null )");
    // An unknown category name becomes INVALID and does not throw.
    EXPECT_EQ(FacebookError::FromJson(nlohmann::ordered_json::parse(R"({"category":"NOPE"})")).category,
              FacebookError::Category::INVALID);
}

}  // namespace
