/*
 * Runs real transfers against a local HTTP stub and checks what each handle reports and what the
 * stub received. A test registers routes, starts transfers, pumps until they are done and only
 * then reads status, error and body, so a check placed before the pump sees a transfer still under
 * way. Replies can be held back until the stub's release(), which lets a test fix the order of
 * events instead of racing the network. Common headers, reach policy and completion observer are
 * static state shared by the whole process, so a test that changes one puts it back before it
 * ends.
 */
#include "engine/net/WebTransfer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Reach.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Pump.h"

using net::WebTransfer;
using testkit::HttpStub;

TEST(WebTransfer, PostsFieldsInOrderWithDuplicatesAndEscapes) {
    HttpStub stub;
    stub.route("/game/x", HttpStub::Reply{200, "ok"});
    // The key "b" comes twice with "a" between, so a map or a sorted container on the way would
    // lose a value or the order. The "&" and "=" inside a value would split it if they were sent
    // unescaped.
    const net::FormFields form = {{"b", "2"}, {"a", "1"}, {"b", "two & more="}, {"ü", "中文 +"}};
    auto t = WebTransfer::postForm(stub.url("/game/x"), form);
    ASSERT_TRUE(testkit::pumpUntil([&] { return t->isDone(); }));
    EXPECT_EQ(t->error(), "");
    EXPECT_EQ(t->status(), 200);
    EXPECT_EQ(t->text(), "ok");
    EXPECT_EQ(t->progress(), 1.0f);
    auto reqs = stub.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].form, form);
}

TEST(WebTransfer, GetSendsHeadersAndKeepsBinaryBodies) {
    HttpStub stub;
    // The length is given because the first byte is zero: built from a plain C string this would
    // be empty. The five bytes are 00, 01, ff, 00 and 'z'.
    const std::string binary("\x00\x01\xff\x00z", 5);
    stub.route("/pic", [binary](const HttpStub::Request& r) {
        // A missing header turns the reply into a 401, so the empty error text checked below also
        // shows that the header arrived.
        return HttpStub::Reply{r.headers.count("Authorization") ? 200 : 401, binary,
                               "application/octet-stream"};
    });
    auto t = WebTransfer::get(stub.url("/pic"), {{"Authorization", "Bearer x"}});
    ASSERT_TRUE(testkit::pumpUntil([&] { return t->isDone(); }));
    EXPECT_EQ(t->error(), "");
    EXPECT_EQ(t->bytes(), binary);
}

// The common headers (the user's language) go with every later transfer, a kept slot's and those with
// headers of their own too; a header a transfer names itself wins, and emptying them sends none again.
TEST(WebTransfer, CommonHeadersGoWithEveryLaterTransferUnlessItNamesItsOwn) {
    HttpStub stub;
    stub.route("/x", HttpStub::Reply{200, "ok"});
    // Clears the common headers on scope exit, also when a failed ASSERT returns early, so the
    // language can't leak into later tests.
    struct Restore {
        ~Restore() { WebTransfer::setCommonHeaders({}); }
    } restore;
    // Takes the handle over, waits it out and returns the language values of the latest request.
    // That is the right request only while transfers run one at a time, as they do here. Several
    // matching headers are joined, so sending both would show as "zh-CN|fr" and fail. EXPECT is
    // used because a fatal ASSERT can't stand in a lambda that returns a value.
    auto languageOf = [&](std::unique_ptr<WebTransfer> t) {
        EXPECT_TRUE(testkit::pumpUntil([&] { return t->isDone(); }));
        std::string values;
        const auto sent = stub.requests().back().headers;
        for (const auto& [name, value] : sent) {
            std::string folded = name;
            // Header names are case-insensitive, so they are folded before comparing. The cast to
            // unsigned char matters because tolower is undefined for negative char values.
            for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (folded == "accept-language") values += (values.empty() ? "" : "|") + value;
        }
        return values;
    };
    EXPECT_EQ(languageOf(WebTransfer::postForm(stub.url("/x"), {{"a", "1"}})), "") << "none at start-up";
    WebTransfer::setCommonHeaders({{"Accept-Language", "zh-CN"}});
    EXPECT_EQ(WebTransfer::commonHeaders(), (net::Headers{{"Accept-Language", "zh-CN"}}));
    EXPECT_EQ(languageOf(WebTransfer::postForm(stub.url("/x"), {{"a", "1"}})), "zh-CN");
    EXPECT_EQ(languageOf(WebTransfer::get(stub.url("/x"), {{"Authorization", "Bearer x"}})), "zh-CN");
    // The override is spelled in lower case on purpose: the common "Accept-Language" has to give
    // way to it whatever the case of the name.
    EXPECT_EQ(languageOf(WebTransfer::get(stub.url("/x"), {{"accept-language", "fr"}})), "fr");
    WebTransfer::setCommonHeaders({{"Accept-Language", "en"}});
    std::unique_ptr<WebTransfer> slot = WebTransfer::kept(256, 256);
    const net::FormFields form = {{"b", "2"}};
    // The second round sends through a slot that has already been used. A count of one then shows
    // that the common header is not added again on top of the first round's.
    for (int i = 0; i < 2; ++i) {
        WebTransfer::postForm(slot, stub.url("/x"), net::FormView(form.data(), form.size()));
        ASSERT_TRUE(testkit::pumpUntil([&] { return slot->isDone(); }));
        const auto headers = stub.requests().back().headers;
        EXPECT_EQ(headers.count("Accept-Language"), 1u);
        EXPECT_EQ(headers.find("Accept-Language")->second, "en");
    }
    WebTransfer::setCommonHeaders({});
    EXPECT_EQ(languageOf(WebTransfer::postForm(stub.url("/x"), {{"a", "1"}})), "");
}

TEST(WebTransfer, FailuresGiveAnErrorText) {
    HttpStub stub;
    stub.route("/fail", HttpStub::Reply{500, "server says no"});
    auto status500 = WebTransfer::get(stub.url("/fail"));
    // A port that was just free: nothing listens there.
    std::string refusedUrl;
    {
        HttpStub gone;
        refusedUrl = gone.url("/x");
    }
    auto refused = WebTransfer::get(refusedUrl);
    auto badScheme = WebTransfer::get("file:///etc/passwd");
    auto noAddress = WebTransfer::get("");
    auto timedOut = WebTransfer::get(stub.url("/silent"), {}, net::TransferOptions{200});
    stub.route("/silent", HttpStub::Reply{200, "late", "text/plain", {}, true});
    ASSERT_TRUE(testkit::pumpUntil([&] {
        return status500->isDone() && refused->isDone() && badScheme->isDone() && noAddress->isDone() &&
               timedOut->isDone();
    }));
    stub.release();
    EXPECT_EQ(status500->error(), "HTTP 500");
    EXPECT_EQ(status500->status(), 500);
    // An HTTP error status still delivers the server's body; the error text is set beside it, not
    // in its place.
    EXPECT_EQ(status500->text(), "server says no");
    EXPECT_NE(refused->error(), "");
    // Status 0 means that no HTTP reply came at all, which tells a refused connection from a
    // server's error answer.
    EXPECT_EQ(refused->status(), 0);
    EXPECT_NE(badScheme->error(), "");
    // An empty text as well as an error: nothing of the local file may come through.
    EXPECT_EQ(badScheme->text(), "");
    EXPECT_NE(noAddress->error(), "");
    EXPECT_NE(timedOut->error(), "");
}

TEST(WebTransfer, CompletesInCompletionOrderOnTheMainThreadOnly) {
    HttpStub stub;
    // The last field holds the reply until release(), so this transfer can't finish before the
    // fast one.
    stub.route("/slow", HttpStub::Reply{200, "slow", "text/plain", {}, true});
    stub.route("/fast", HttpStub::Reply{200, "fast"});
    std::vector<std::string> order;
    auto slow = WebTransfer::get(stub.url("/slow"));
    slow->onDone([&](const WebTransfer& t) { order.push_back(t.text()); });
    // Makes sure the slow request has reached the stub first, so that the completion order is the
    // reverse of the starting order.
    ASSERT_TRUE(stub.waitForRequests(1));
    auto fast = WebTransfer::get(stub.url("/fast"));
    fast->onDone([&](const WebTransfer& t) { order.push_back(t.text()); });
    ASSERT_TRUE(testkit::pumpUntil([&] { return fast->isDone(); }));
    EXPECT_FALSE(slow->isDone());
    stub.release();
    ASSERT_TRUE(testkit::pumpUntil([&] { return slow->isDone(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST(WebTransfer, DroppingTheHandleMidTransferIsSafe) {
    HttpStub stub;
    stub.route("/held", HttpStub::Reply{200, "x", "text/plain", {}, true});
    // Lives outside the block that holds the handle, so a handler that ran late would still write
    // to a live variable and be noticed.
    bool called = false;
    {
        auto t = WebTransfer::get(stub.url("/held"));
        t->onDone([&](const WebTransfer&) { called = true; });
        ASSERT_TRUE(stub.waitForRequests(1));
    }
    stub.release();
    // With the handle gone there is no isDone() to ask, so the count of running transfers tells
    // when the worker has finished with it.
    ASSERT_TRUE(testkit::pumpUntil([] { return WebTransfer::inFlight() == 0; }));
    EXPECT_FALSE(called);
}

TEST(WebTransfer, RequestsToAHostThatDoesNotAnswerWaitForAFewConnectionsAndAllComplete) {
    HttpStub stub;
    stub.route("/held", HttpStub::Reply{200, "x", "text/plain", {}, true});
    std::vector<std::unique_ptr<WebTransfer>> transfers;
    for (int i = 0; i < 12; ++i) transfers.push_back(WebTransfer::get(stub.url("/held")));
    ASSERT_TRUE(stub.waitForRequests(6));
    // The rest wait their turn instead of each opening a connection (and a name lookup) of its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Still six after the pause: a seventh request can't be waited for, only given the time to
    // show itself.
    EXPECT_EQ(stub.requests().size(), 6u);
    stub.release();
    ASSERT_TRUE(testkit::pumpUntil([&] {
        for (const auto& t : transfers)
            if (!t->isDone()) return false;
        return true;
    }));
    for (const auto& t : transfers) {
        EXPECT_EQ(t->error(), "");
        EXPECT_EQ(t->text(), "x");
    }
    EXPECT_EQ(stub.requests().size(), 12u);
}

namespace {

// The body libcurl's own escaping makes of the fields (what the facility sent before it wrote its own).
std::string webTransferCurlBody(const net::FormFields& form) {
    std::string body;
    CURL* esc = curl_easy_init();
    for (const auto& [key, value] : form) {
        // An empty body marks the first field. This works even for an empty key and value, since
        // each field adds at least "=", and the next one then gets its "&".
        if (!body.empty()) body += '&';
        // The length is passed so that zero bytes inside the text are escaped too and don't end
        // it. For an empty string libcurl takes length 0 as a request to measure the text itself,
        // which gives 0 again.
        char* k = curl_easy_escape(esc, key.data(), static_cast<int>(key.size()));
        char* v = curl_easy_escape(esc, value.data(), static_cast<int>(value.size()));
        body.append(k).append("=").append(v);
        curl_free(k);
        curl_free(v);
    }
    curl_easy_cleanup(esc);
    return body;
}

// The request's headers as the client sent them (the stub adds its own view of the connection).
std::multimap<std::string, std::string> webTransferSentHeaders(const HttpStub::Request& r) {
    auto headers = r.headers;
    // The client's port can differ from one connection to the next and would make two otherwise
    // equal requests compare as different.
    headers.erase("REMOTE_PORT");
    return headers;
}

}  // namespace

TEST(WebTransfer, FormBodiesAreLibcurlsEscapingOfEveryByte) {
    HttpStub stub;
    stub.route("/form", HttpStub::Reply{200, "ok"});
    std::string everyByte;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
    for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
    // The empty pair must be sent as a bare "=". In the last one the space becomes %20, not "+",
    // and of the marks only "-._~" stay as they are.
    const net::FormFields form = {{everyByte, everyByte}, {"", ""}, {"a b", "-._~*'()!+"}};
    auto t = WebTransfer::postForm(stub.url("/form"), form);
    ASSERT_TRUE(testkit::pumpUntil([&] { return t->isDone(); }));
    const auto reqs = stub.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].body, webTransferCurlBody(form));
    EXPECT_EQ(reqs[0].form, form);
}

TEST(WebTransfer, AKeptSlotSendsAndAnswersEachRequestAsAFreshHandleWould) {
    HttpStub stub;
    const std::string large(3u << 20, 'L');  // beyond what a slot keeps room for
    stub.route("/ok", HttpStub::Reply{200, "fine"});
    stub.route("/large", HttpStub::Reply{200, large});
    stub.route("/no", HttpStub::Reply{500, "refused"});
    std::string goneUrl;
    {
        HttpStub gone;
        goneUrl = gone.url("/x");
    }
    // The order of the cases matters, as each one runs on what the one before left in the slot: a
    // short form after a long one, a small reply after a 3 MiB one, a success after a failure.
    const struct {
        const char* what;
        std::string url;
        net::FormFields form;
        long status;
        bool failed;
        std::string text;
    } cases[] = {
        {"many fields", stub.url("/ok"), {{"a", "1"}, {"b", "two & three"}, {"a", "é"}}, 200, false, "fine"},
        {"a large reply", stub.url("/large"), {{"k", std::string(2000, 'v')}}, 200, false, large},
        {"fewer fields, a small reply", stub.url("/ok"), {{"x", ""}}, 200, false, "fine"},
        {"an error status", stub.url("/no"), {{"k", "v"}}, 500, true, "refused"},
        {"no form", stub.url("/ok"), {}, 200, false, "fine"},
        {"nobody listening", goneUrl, {{"k", "v"}}, 0, true, ""},
        {"after a failure", stub.url("/ok"), {{"last", "one"}}, 200, false, "fine"},
    };
    std::unique_ptr<WebTransfer> slot = WebTransfer::kept(64, 64);
    // A slot that has sent nothing yet counts as done, with no error and no text.
    EXPECT_TRUE(slot->isDone());
    EXPECT_EQ(slot->error(), "");
    EXPECT_EQ(slot->text(), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fresh transfer runs to its end before the slot's starts, so their requests lie next
        // to each other in the stub's list. In the first case the fresh one is at index 0, before
        // is 1 and the slot's request lands at index 1.
        auto fresh = WebTransfer::postForm(c.url, c.form);
        ASSERT_TRUE(testkit::pumpUntil([&] { return fresh->isDone(); }));
        const std::size_t before = stub.requests().size();
        const WebTransfer* kept = slot.get();
        WebTransfer::postForm(slot, c.url, c.form);
        EXPECT_EQ(slot.get(), kept);  // the earlier transfer was over: its handle serves again
        // The reused handle must drop its done state at once; otherwise the wait below would end
        // immediately and read the previous answer.
        EXPECT_FALSE(slot->isDone());
        ASSERT_TRUE(testkit::pumpUntil([&] { return slot->isDone(); }));
        EXPECT_EQ(slot->status(), c.status);
        EXPECT_EQ(slot->status(), fresh->status());
        EXPECT_EQ(slot->error().empty(), !c.failed);
        EXPECT_EQ(slot->error().empty(), fresh->error().empty());
        EXPECT_EQ(slot->text(), c.text);
        EXPECT_EQ(slot->url(), c.url);
        const auto reqs = stub.requests();
        if (c.status == 0) continue;  // nothing reached a server
        ASSERT_EQ(reqs.size(), before + 1);
        EXPECT_EQ(reqs[before].form, c.form);
        EXPECT_EQ(reqs[before].body, reqs[before - 1].body);
        EXPECT_EQ(webTransferSentHeaders(reqs[before]), webTransferSentHeaders(reqs[before - 1]));
    }
}

TEST(WebTransfer, AKeptSlotRefusedByTheReachSaysWhyAndItsNextAllowedRequestDoesNot) {
    HttpStub stub;
    stub.route("/ok", HttpStub::Reply{200, "fine"});
    const net::Reach reach = net::ReachPolicy::current();
    std::unique_ptr<WebTransfer> slot = WebTransfer::kept(64, 64);
    net::ReachPolicy::set(net::Reach::Nowhere);
    // The second host is longer than the first, so the slot has to replace its reason with a
    // longer one. Names under .invalid are reserved and never resolve.
    for (const char* host : {"velmor.invalid", "a-much-longer-name.velmor.invalid"}) {
        SCOPED_TRACE(host);
        const std::string url = std::string("https://") + host + "/up";
        WebTransfer::postForm(slot, url, net::FormFields{{"k", "v"}});
        ASSERT_TRUE(testkit::pumpUntil([&] { return slot->isDone(); }));
        EXPECT_EQ(slot->error(), std::string("online services are off: no connection to ") + host);
        EXPECT_EQ(slot->status(), 0);
        EXPECT_EQ(slot->error(), net::ReachPolicy::refusal(host));
    }
    // The reach has to be back before the next request, or the stub's address would be refused as
    // well.
    net::ReachPolicy::set(reach);
    WebTransfer::postForm(slot, stub.url("/ok"), net::FormFields{{"k", "v"}});
    ASSERT_TRUE(testkit::pumpUntil([&] { return slot->isDone(); }));
    EXPECT_EQ(slot->error(), "") << "no reason left over from the refusals";
    EXPECT_EQ(slot->text(), "fine");
}

TEST(WebTransfer, AKeptSlotWhoseTransferStillRunsTakesAFreshOneAndNeverItsLateReply) {
    HttpStub stub;
    stub.route("/held", HttpStub::Reply{200, "late", "text/plain", {}, true});
    stub.route("/fast", HttpStub::Reply{200, "fast"});
    std::unique_ptr<WebTransfer> slot;
    // The slot is still null here; postForm fills it with a transfer of its own.
    WebTransfer::postForm(slot, stub.url("/held"), net::FormFields{{"n", "1"}});
    ASSERT_TRUE(stub.waitForRequests(1));
    bool heard = false;
    slot->onDone([&](const WebTransfer&) { heard = true; });
    // The caller stopped waiting: the slot's next request may not reuse what the worker still fills.
    WebTransfer::postForm(slot, stub.url("/fast"), net::FormFields{{"n", "2"}});
    ASSERT_TRUE(testkit::pumpUntil([&] { return slot->isDone(); }));
    EXPECT_EQ(slot->text(), "fast");
    stub.release();
    ASSERT_TRUE(testkit::pumpUntil([] { return WebTransfer::inFlight() == 0; }));
    // Checked again after the held reply has come in: it belongs to the abandoned transfer and
    // must not overwrite the slot's text.
    EXPECT_EQ(slot->text(), "fast");
    EXPECT_EQ(slot->error(), "");
    EXPECT_FALSE(heard);
}

// A host that does not answer is warned of once a period, and not at all while the reach is Nowhere (the
// game says it is offline itself) or the process was made quiet (requests meant to fail).
TEST(WebTransfer, AnUnreachableHostIsWarnedOfOnceAndNeverWhenOfflineOrQuiet) {
    const net::Reach reach = net::ReachPolicy::current();
    struct Case {
        const char* what;
        net::Reach reach;
        bool quiet;
        bool warns;
    };
    const Case cases[] = {
        {"loopback only", net::Reach::LoopbackOnly, false, true},
        {"offline", net::Reach::Nowhere, false, false},
        {"quiet", net::Reach::LoopbackOnly, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same host, so without this the first case's warning would silence the
        // later ones, and their expected "no warning" would prove nothing.
        net::ReachPolicy::forgetWarnings();
        net::ReachPolicy::set(c.reach);
        net::ReachPolicy::setQuiet(c.quiet);
        testkit::LogCapture log;
        EXPECT_EQ(net::ReachPolicy::warnUnreachable("127.0.0.1", "Couldn't connect to server"), c.warns);
        // The second call in a row expects false in each case: either the first has just warned,
        // or warnings are off altogether.
        EXPECT_FALSE(net::ReachPolicy::warnUnreachable("127.0.0.1", "Couldn't connect to server"))
            << "once a period";
        EXPECT_EQ(log.contains("127.0.0.1 cannot be reached"), c.warns);
    }
    net::ReachPolicy::setQuiet(false);
    net::ReachPolicy::set(reach);
    net::ReachPolicy::forgetWarnings();
}

// The observer hears every completion with its address, status, error and reply, a transfer whose handle
// is gone too, before the handle's own handler; once taken away it hears nothing more.
TEST(WebTransfer, TheCompletionObserverHearsEveryTransferEvenOneNobodyHolds) {
    HttpStub stub;
    stub.route("/ok", HttpStub::Reply{200, "fine"});
    stub.route("/no", HttpStub::Reply{404, "missing"});
    struct Heard {
        std::string url, error, text;
        long status;
    };
    std::vector<Heard> heard;
    WebTransfer::observeCompletions([&heard](const WebTransfer::Completion& c) {
        // Copies the fields into strings, so that nothing kept in the list depends on the
        // completion once the observer has returned.
        heard.push_back({std::string(c.url), std::string(c.error), std::string(c.text), c.status});
    });
    auto ok = WebTransfer::get(stub.url("/ok"));
    bool handlerSawObserver = false;
    const std::string okUrl = stub.url("/ok");
    ok->onDone([&](const WebTransfer&) {
        // Searches by address because the other transfer may have completed first, so a non-empty
        // list alone would not prove the order.
        handlerSawObserver =
            std::any_of(heard.begin(), heard.end(), [&](const Heard& h) { return h.url == okUrl; });
    });
    WebTransfer::get(stub.url("/no")).reset();  // nobody waits for this one
    ASSERT_TRUE(testkit::pumpUntil([&] { return heard.size() == 2; }));
    // An empty function takes the observer away. The lambda refers to the local list, so it must
    // not stay installed after the test.
    WebTransfer::observeCompletions({});
    auto later = WebTransfer::get(stub.url("/ok"));
    ASSERT_TRUE(testkit::pumpUntil([&] { return later->isDone(); }));
    EXPECT_TRUE(handlerSawObserver);
    ASSERT_EQ(heard.size(), 2u);
    // The two transfers may complete in either order. Sorting by address puts "/no" before "/ok",
    // as the part before the path is the same.
    std::sort(heard.begin(), heard.end(), [](const Heard& a, const Heard& b) { return a.url < b.url; });
    EXPECT_EQ(heard[0].url, stub.url("/no"));
    EXPECT_EQ(heard[0].status, 404);
    EXPECT_EQ(heard[0].error, "HTTP 404");
    EXPECT_EQ(heard[1].url, stub.url("/ok"));
    EXPECT_EQ(heard[1].status, 200);
    EXPECT_EQ(heard[1].text, "fine");
    EXPECT_EQ(heard[1].error, "");
}
