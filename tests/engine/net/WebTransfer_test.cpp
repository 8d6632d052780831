#include "engine/net/WebTransfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testkit/HttpStub.h"
#include "testkit/Pump.h"

using net::WebTransfer;
using testkit::HttpStub;

TEST(WebTransfer, PostsFieldsInOrderWithDuplicatesAndEscapes) {
    HttpStub stub;
    stub.route("/game/x", HttpStub::Reply{200, "ok"});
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
    const std::string binary("\x00\x01\xff\x00z", 5);
    stub.route("/pic", [&](const HttpStub::Request& r) {
        return HttpStub::Reply{r.headers.count("Authorization") ? 200 : 401, binary,
                               "application/octet-stream"};
    });
    auto t = WebTransfer::get(stub.url("/pic"), {{"Authorization", "Bearer x"}});
    ASSERT_TRUE(testkit::pumpUntil([&] { return t->isDone(); }));
    EXPECT_EQ(t->error(), "");
    EXPECT_EQ(t->bytes(), binary);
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
    auto timedOut = WebTransfer::get(stub.url("/silent"), {}, net::TransferOptions{200});
    stub.route("/silent", HttpStub::Reply{200, "late", "text/plain", {}, true});
    ASSERT_TRUE(testkit::pumpUntil([&] {
        return status500->isDone() && refused->isDone() && badScheme->isDone() && timedOut->isDone();
    }));
    stub.release();
    EXPECT_EQ(status500->error(), "HTTP 500");
    EXPECT_EQ(status500->status(), 500);
    EXPECT_EQ(status500->text(), "server says no");
    EXPECT_NE(refused->error(), "");
    EXPECT_EQ(refused->status(), 0);
    EXPECT_NE(badScheme->error(), "");
    EXPECT_EQ(badScheme->text(), "");
    EXPECT_NE(timedOut->error(), "");
}

TEST(WebTransfer, CompletesInCompletionOrderOnTheMainThreadOnly) {
    HttpStub stub;
    stub.route("/slow", HttpStub::Reply{200, "slow", "text/plain", {}, true});
    stub.route("/fast", HttpStub::Reply{200, "fast"});
    std::vector<std::string> order;
    auto slow = WebTransfer::get(stub.url("/slow"));
    slow->onDone([&](const WebTransfer& t) { order.push_back(t.text()); });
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
    bool called = false;
    {
        auto t = WebTransfer::get(stub.url("/held"));
        t->onDone([&](const WebTransfer&) { called = true; });
        ASSERT_TRUE(stub.waitForRequests(1));
    }
    stub.release();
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
