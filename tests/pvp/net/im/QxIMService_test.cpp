/*
 * Drives QxIMService components against the server of an ImWorld and a second phone, then checks
 * the requests the server recorded and the pushes that phone received. Script resets the service's
 * static state, adds the phone and builds testers on demand. Each test logs the phone in before it
 * adds a tester, and traffic advances through stepUntil, so an expectation on later messages needs
 * a wait before it.
 */
#include "pvp/net/im/QxIMService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImFixture.h"
#include "pvp/net/im/QxProtocol.h"
#include "pvp/net/race/SerializationUnit.h"
#include "testkit/LogCapture.h"

namespace {
using imtest::ImWorld;
using imtest::Phone;
using Server::K;
using Ex = Server::Ex_QxIM_Interface;
using Key = Server::QxProtocol::tPubPmCode;

struct Script : ImWorld {
    Phone<1>* target = nullptr;
    Script() {
        // Both are static and outlive a test. Without the reset the index appended to the user
        // name would run on, and the names tester0 and tester1 expected below would depend on
        // which tests ran earlier.
        QxIMService::m_playerIdx = 0;
        QxIMService::g_sessionId.clear();
        target = &add<Phone<1>>();
    }
    QxIMService& tester(bool creator) {
        auto& t = add<QxIMService>("tester");
        t.m_userId = "tester";
        t.m_inpServiceIp = imtest::kImHost;
        t.m_sendToUserId = "phone1";
        t.m_isCreaterSession = creator;
        return t;
    }
    std::vector<int> actionsOf(const std::string& user) const {
        std::vector<int> out;
        for (const auto& r : server->requests())
            if (*r.params.get<std::string>(K(Key::kPlayerID)) == user) out.push_back(r.action);
        return out;
    }
    // A push without serialized bytes is skipped, but bytes that fail to decode still add an
    // entry, the default node's m_senderId, so a broken body still changes the list.
    std::vector<std::int32_t> demoSenders(std::uint8_t code) const {
        std::vector<std::int32_t> out;
        for (const auto& p : target->pushed)
            if (p.code == code)
                if (const auto* b = p.params.get<std::vector<std::uint8_t>>(K(Key::kSerializeClass)))
                    out.push_back(SerializationUnit::DeserializeObject<QxDemoNode>(*b)
                                      .value_or(QxDemoNode{})
                                      .m_senderId);
        return out;
    }
};

TEST(QxIMService, OfTwoComponentsTheLastToConnectRunsTheScriptAndLeavesByRemovingItself) {
    Script s;
    ASSERT_TRUE(s.connectAndLogin(*s.target));
    auto& first = s.tester(false);
    auto& second = s.tester(false);
    EXPECT_EQ(first.UserId(), "tester0");
    EXPECT_EQ(second.UserId(), "tester1");
    ASSERT_TRUE(s.stepUntil([&] { return s.actionsOf("tester1").size() == 6; }));
    EXPECT_EQ(s.actionsOf("tester1"), (std::vector<int>{1, 5, 2, 3, 9, 12}));
    EXPECT_TRUE(s.actionsOf("tester0").empty()) << "the second start dropped the first component's peer";
    const auto last = s.server->requests().back();
    EXPECT_EQ(*last.params.get<std::string>(K(Key::kOpTargetPlayersId)), "tester1");
    EXPECT_EQ(*last.params.get<std::string>(K(Key::kTempSessionId)), QxIMService::g_sessionId);
    ASSERT_TRUE(s.stepUntil([&] { return s.server->members(QxIMService::g_sessionId).empty(); }));
    EXPECT_EQ(s.demoSenders(0), (std::vector<std::int32_t>{9899}));
}

// A direct push to the tester is read and logged nowhere; a session message names its sender.
TEST(QxIMService, ADirectPushToTheTesterLogsNothing) {
    Script s;
    ASSERT_TRUE(s.connectAndLogin(*s.target));
    s.tester(false);
    ASSERT_TRUE(s.stepUntil([&] { return !s.actionsOf("tester0").empty(); }));
    testkit::LogCapture logs;
    QxDemoNode node;
    node.m_senderId = 7;
    const rt::Bytes demo = SerializationUnit::SerializeObject(node);
    auto pushed = imtest::request(s, *s.target,
                                  [&](auto& p) { return Ex::API_C2CPushMessage(p, demo, {"tester0"}, 1); });
    ASSERT_EQ(pushed->m_Response.returnCode, 1);
    // The predicate never holds, so this only lets steps pass. Without them the log check could
    // succeed merely because the push had not been handled yet.
    s.stepUntil([] { return false; }, 50);
    EXPECT_FALSE(logs.contains("收到玩家"));
}

TEST(QxIMService, TheSessionsCreatorPushesToItTwiceFiveSecondsApart) {
    Script s;
    ASSERT_TRUE(s.connectAndLogin(*s.target));
    // The phone enters the session before the tester exists, so it is already a member when the
    // first session push goes out.
    auto joined = imtest::request(
        s, *s.target, [](auto& p) { return Ex::API_JoinOrCreateCustomSession(p, "customName", 5); });
    ASSERT_EQ(joined->m_Response.returnCode, 1);
    s.tester(true);
    ASSERT_TRUE(s.stepUntil([&] { return s.demoSenders(1).size() == 1; }));
    // Engine time is read after the step in which each push was noticed, so either reading can lag
    // a little; the 0.5 tolerance absorbs that.
    const float firstAt = eng::Time::time();
    ASSERT_TRUE(s.stepUntil([&] { return s.demoSenders(1).size() == 2; }));
    EXPECT_NEAR(eng::Time::time() - firstAt, 5.0f, 0.5f);
    EXPECT_EQ(s.demoSenders(1), (std::vector<std::int32_t>{3333, 3333}));
    EXPECT_EQ(s.actionsOf("tester0"), (std::vector<int>{1, 5, 2, 3, 9, 6, 6}));
}

}  // namespace
