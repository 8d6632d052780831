/*
 * Drives the messaging services against a loopback server, with the frame loop and network clock
 * moved by hand, so that minutes of waiting pass in moments. The first two tests call the packing
 * and unpacking functions directly; the others build a world, add phones and step it until a
 * reply, event, log line or time-out shows up. A request is made inside a scheduled routine, gets
 * an identifier, waits in a shared queue and ends with the server's reply or a time-out reply made
 * on the client. Identifier counter, queue and port are shared by the services, so the world
 * resets them at start, and a phone must be connected and logged in before it can exchange
 * messages.
 */
#include "pvp/net/im/QxBaseService.h"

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
using Server::QxServiceBase;
using Ex = Server::Ex_QxIM_Interface;
using Key = Server::QxProtocol::tPubPmCode;
using rt::Bytes;
using rt::Table;
using rt::Value;

// The content depends only on n, so a test can rebuild the expected bytes instead of keeping a
// copy. The pattern repeats every 13 bytes, which lets Brotli shrink it: filled(513) packs to
// fewer than 513 bytes.
Bytes filled(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 % 13);
    return b;
}

// Returns an empty vector both when the table has no key list and when the list does not parse, so
// a test that must tell these apart has to check for the entry itself.
std::vector<std::int32_t> listedKeys(const Table& t) {
    const auto* list = t.get<Bytes>(K(Key::kCompressBufferKeys));
    if (list == nullptr) return {};
    return SerializationUnit::DeserializeObject<QxCompressKeyList>(*list).value_or(QxCompressKeyList{}).keys;
}

// The sizes sit on both sides of the limit: 512 bytes stay as they are and 513 are packed. The
// text and the array under kValue are far larger, yet must come through untouched because of their
// type and their key.
TEST(QxBaseService, PacksByteArraysOverFiveHundredTwelveBytesOnlyAndListsTheirKeys) {
    Table t;
    t.set(K(Key::kSerializeClass), Value(filled(512)));
    t.set(K(Key::kSerializeClassB), Value(filled(513)));
    t.set(K(Key::kSerializeClassC), Value(std::string(4000, 'x')));  // texts never
    t.set(K(Key::kSerializeClassD), Value(filled(600)));
    t.set(K(Key::kValue), Value(filled(5000)));  // not a payload slot
    const Table packed = QxServiceBase::PackageDictionary(t);
    // 7 and 9 are the keys of the 513-byte and 600-byte arrays. The comparison is exact, so an
    // extra key, a missing one or another order fails.
    EXPECT_EQ(listedKeys(packed), (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(*packed.get<Bytes>(K(Key::kSerializeClass)), filled(512));
    EXPECT_LT(packed.get<Bytes>(K(Key::kSerializeClassB))->size(), 513u);
    EXPECT_EQ(*packed.get<Bytes>(K(Key::kValue)), filled(5000));

    // Unpacking must restore the packed arrays and also take the key list out, so a receiver sees
    // the table as it was before packing.
    const auto back = QxServiceBase::UnPackageDictionary(packed);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->contains(K(Key::kCompressBufferKeys)));
    for (Key k : {Key::kSerializeClass, Key::kSerializeClassB, Key::kSerializeClassD})
        EXPECT_EQ(*back->get<Bytes>(K(k)), *t.get<Bytes>(K(k)));

    // With nothing over the limit the list entry is left out altogether, rather than being present
    // and empty.
    Table small;
    small.set(K(Key::kSerializeClass), Value(filled(512)));
    EXPECT_FALSE(QxServiceBase::PackageDictionary(small).contains(K(Key::kCompressBufferKeys)));
}

TEST(QxBaseService, ExpandsOnlyWellFormedKeyListsAndCapsTheExpansion) {
    Bytes packed;
    ASSERT_TRUE(SerializationUnit::CompressBuffer(filled(2000), packed));
    Bytes bomb;
    // One byte more than the cap, all zeros, so the packed form is tiny. Its size on arrival gives
    // no hint, and the refusal has to come from the expanded size.
    ASSERT_TRUE(SerializationUnit::CompressBuffer(Bytes(SerializationUnit::kMaxExpandedBytes + 1, 0), bomb));
    auto list = [](std::vector<std::int32_t> keys) {
        return Value(SerializationUnit::SerializeObject(QxCompressKeyList{std::move(keys)}));
    };
    // One table to unpack: keyList goes into the key-list entry and at6 into the payload slot with
    // key 6. When ok is false the whole table must be refused, not just the bad entry.
    struct Case {
        const char* what;
        Value keyList;
        Value at6;
        bool ok;
    } cases[] = {
        {"one key", list({6}), Value(packed), true},
        {"list is text", Value("6"), Value(packed), false},
        {"not a payload key", list({3}), Value(packed), false},
        {"listed twice", list({6, 6}), Value(packed), false},
        {"listed key holds text", list({6}), Value("abc"), false},
        {"listed key missing", list({7}), Value(packed), false},
        {"not brotli", list({6}), Value(filled(40)), false},
        {"expands past the cap", list({6}), Value(bomb), false},
        {"list does not parse", Value(Bytes{0xff, 0xff}), Value(packed), false},
    };
    for (const Case& c : cases) {
        Table t;
        t.set(K(Key::kSerializeClass), c.at6);
        t.set(K(Key::kCompressBufferKeys), c.keyList);
        const auto out = QxServiceBase::UnPackageDictionary(t);
        EXPECT_EQ(out.has_value(), c.ok) << c.what;
        // Tests both flags because a failed EXPECT above does not stop the loop: reading an empty
        // result here would be undefined behaviour.
        if (out && c.ok) {
            EXPECT_EQ(*out->get<Bytes>(K(Key::kSerializeClass)), filled(2000)) << c.what;
        }
    }
}

TEST(QxBaseService, RequestsCarryIdentifiersFromOneTheTimeAndTheUserAndAreMatchedToTheirReplies) {
    ImWorld w;
    auto& a = w.add<Phone<1>>();
    auto& b = w.add<Phone<2>>();
    // The sender's clock may pass a whole second while the requests travel.
    const auto sentFrom = Server::QxServerTools::Time_GetNowUnix();
    // The order of these calls fixes the identifiers: the logins take 1 and 2, the state update 3
    // and the session request 4. The count runs across both phones although their classes differ.
    ASSERT_TRUE(w.connectAndLogin(a));
    ASSERT_TRUE(w.connectAndLogin(b));
    auto state = imtest::request(w, a, [](auto& s) { return Ex::API_UpdateState(s, 3, nullptr); });
    auto open = imtest::request(w, b, [](auto& s) { return Ex::API_OpenTempSession(s, 5); });
    ASSERT_TRUE(state && open);
    EXPECT_EQ(state->m_gmidCode, 3);
    EXPECT_EQ(open->m_gmidCode, 4);
    EXPECT_EQ(open->m_Response.returnCode, 1);
    EXPECT_NE(open->m_Response.parameters.get<std::string>(K(Key::kValue)), nullptr);

    // Read after the replies have come back, so together with sentFrom it brackets the moment of
    // sending for all four requests.
    const auto sentUntil = Server::QxServerTools::Time_GetNowUnix();
    const auto reqs = w.server->requests();
    ASSERT_EQ(reqs.size(), 4u);
    for (std::size_t i = 0; i < reqs.size(); ++i) {
        EXPECT_EQ(*reqs[i].params.get<std::int32_t>(K(Key::kMsgGUID)), static_cast<std::int32_t>(i + 1));
        ASSERT_NE(reqs[i].params.get<std::int32_t>(K(Key::kTimeTick)), nullptr);
        const auto tick = *reqs[i].params.get<std::int32_t>(K(Key::kTimeTick));
        EXPECT_GE(tick, sentFrom) << "the sender's clock in whole seconds";
        EXPECT_LE(tick, sentUntil) << "the sender's clock in whole seconds";
    }
    EXPECT_EQ(*reqs[2].params.get<std::string>(K(Key::kPlayerID)), "phone1");
    EXPECT_EQ(reqs[3].op, 2u);
    EXPECT_EQ(reqs[2].op, 1u);
    // A request must leave the waiting queue once it is answered; an entry left behind would show
    // up in this count.
    EXPECT_EQ(Server::QxGUIDQueneManager::Instance().Count(), 0u);
}

TEST(QxBaseService, LargePushesTravelCompressedAndArriveWhole) {
    ImWorld w;
    auto& a = w.add<Phone<1>>();
    auto& b = w.add<Phone<2>>();
    ASSERT_TRUE(w.connectAndLogin(a));
    ASSERT_TRUE(w.connectAndLogin(b));
    // 513 bytes is the smallest payload that gets packed.
    auto push =
        imtest::request(w, a, [](auto& s) { return Ex::API_C2CPushMessage(s, filled(513), {"phone2"}, 1); });
    // The sender's reply and the event for the other phone travel on separate connections, so the
    // end of the request does not prove that the event has arrived.
    ASSERT_TRUE(w.stepUntil([&] { return !b.pushed.empty(); }));
    EXPECT_EQ(push->m_Response.returnCode, 1);
    // Shows that the payload really travelled packed. Without this check the comparison of the
    // bytes below would also pass for a push sent uncompressed.
    EXPECT_TRUE(w.server->requests().back().hadKeyList);
    const imtest::Pushed& e = b.pushed.front();
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(*e.params.get<Bytes>(K(Key::kSerializeClass)), filled(513));
    EXPECT_FALSE(e.params.contains(K(Key::kCompressBufferKeys)));
    EXPECT_EQ(*e.params.get<std::string>(K(Key::kOpSenderPlayerId)), "phone1");
    EXPECT_DOUBLE_EQ(b.m_curTimeStamp, *e.params.get<double>(K(Key::kTimeTick)))
        << "the event's time is stored before the event is handled";
}

TEST(QxBaseService, BadRepliesAreLoggedAndDroppedAndAnUnansweredRequestTimesOutAfterSixMinutes) {
    // Declared before the world so that it is destroyed after it and still captures while the
    // world is torn down.
    testkit::LogCapture log;
    ImWorld w;
    auto& a = w.add<Phone<1>>();
    ASSERT_TRUE(w.connectAndLogin(a));
    // One way to spoil a reply: tamper edits the frame before it goes out, and line is a piece of
    // the log text expected when the phone reads it.
    struct Case {
        const char* what;
        std::function<void(rt::Frame&)> tamper;
        const char* line;
    } cases[] = {
        {"no identifier", [](rt::Frame& f) { f.params.erase(K(Key::kMsgGUID)); },
         "服务器返回一条不带MsgGUID的Response"},
        {"unknown identifier", [](rt::Frame& f) { f.params.set(K(Key::kMsgGUID), Value(std::int32_t{999})); },
         "获取到空的blockNode :2"},
        {"identifier of another type", [](rt::Frame& f) { f.params.set(K(Key::kMsgGUID), Value("2")); },
         "its request identifier is not an integer"},
        {"broken key list", [](rt::Frame& f) { f.params.set(K(Key::kCompressBufferKeys), Value("x")); },
         "compressed payload list is malformed"},
    };
    // The cases share one world and one connection, so each also shows that the bad reply before
    // it did not break the link. The log is cleared first, which lets the error count below be
    // exactly one per case.
    for (const Case& c : cases) {
        log.clear();
        // The filter holds its own copy of tamper because the server keeps it after this pass, and
        // the world outlives the cases array at the end of the test.
        w.server->setReplyFilter([tamper = c.tamper](rt::Frame& f) {
            tamper(f);
            return true;
        });
        // The routine writes the request here through a reference. It takes what it needs as
        // parameters, not captures: the lambda object is gone after this statement, while a
        // coroutine's parameters live in its own frame.
        std::shared_ptr<Server::QxRequestCoroutine> req;
        auto task = Server::QxCoroutineDirector::Do(
            [](Phone<1>& s, std::shared_ptr<Server::QxRequestCoroutine>& out) -> eng::Routine {
                out = Ex::API_OpenTempSession(s, 2);
                co_yield Server::QxAwait(out);
            }(a, req));
        ASSERT_TRUE(w.stepUntil([&] { return log.contains(c.line); }, 2000)) << c.what;
        EXPECT_FALSE(task->Done()) << c.what;
        EXPECT_EQ(log.count(eng::LogLevel::Error), 1) << c.what;
        // Seven minutes of frames in a moment of real time, as headless play runs them: still waiting.
        for (int i = 0; i < 84; ++i) w.step(5.0f, 0.001);
        EXPECT_FALSE(task->Done()) << c.what << ": the time-out counts real seconds, not frame time";
        // Six minutes of real time later (the link itself stays alive).
        for (int i = 0; i < 80 && !task->Done(); ++i) w.step(5.0f);
        // The loop above can move the clock by 80 x 5 = 400 seconds, which leaves 40 to spare
        // beyond the 360-second limit.
        ASSERT_TRUE(task->Done()) << c.what;
        EXPECT_EQ(req->m_Response.returnCode, -100) << c.what;
        EXPECT_EQ(req->m_Response.debugMessage, "Fail_ChlientRequestTimeOut") << c.what;
        // The timed-out request must leave the queue too, or it would still be counted in the next
        // case.
        EXPECT_EQ(Server::QxGUIDQueneManager::Instance().Count(), 0u) << c.what;
    }
}

// A request in flight when its connection goes away, one sent on the dropped connection and one made
// before any connection all end by the six-minute time-out, never sooner.
TEST(QxBaseService, RequestsWithoutAConnectionEndByTheirTimeOut) {
    ImWorld w;
    auto& a = w.add<Phone<1>>();
    auto& never = w.add<Phone<2>>();
    ASSERT_TRUE(w.connectAndLogin(a));
    // The muted server still records what it receives but does not answer, so the first request
    // stays open until the connection is dropped.
    w.server->setMute(true);
    // Sized in advance because the waiting routines hold references to the elements; growing the
    // vector later could move them and leave those references dangling.
    std::vector<std::shared_ptr<Server::QxRequestCoroutine>> reqs(3);
    // The two phones are different types, so there is a pointer for each and the caller passes
    // exactly one that is not null.
    auto ask = [&](Phone<1>* p1, Phone<2>* p2, std::shared_ptr<Server::QxRequestCoroutine>& out) {
        Server::QxCoroutineDirector::Do(
            [](Phone<1>* s1, Phone<2>* s2, std::shared_ptr<Server::QxRequestCoroutine>& r) -> eng::Routine {
                r = s1 != nullptr ? Ex::API_GetMemberTempSession(*s1, "S1")
                                  : Ex::API_GetMemberTempSession(*s2, "S1");
                co_yield Server::QxAwait(r);
            }(p1, p2, out));
    };
    ask(&a, nullptr, reqs[0]);
    // The login is the first request and this one the second. Waiting for it to reach the server
    // makes sure it is in flight when the connection goes.
    ASSERT_TRUE(w.stepUntil([&] { return w.server->requests().size() == 2; }));
    w.server->dropAll();
    for (int i = 0; i < 20; ++i) w.step();
    ask(&a, nullptr, reqs[1]);
    ask(nullptr, &never, reqs[2]);
    // Two more seconds of clock time, in which a request that failed early because of the lost or
    // absent connection would have ended.
    for (int i = 0; i < 100; ++i) w.step();
    for (const auto& r : reqs) {
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->Done());
    }
    EXPECT_EQ(w.server->requests().size(), 2u) << "nothing more reached the server";
    for (int i = 0; i < 80; ++i) w.step(5.0f);
    for (const auto& r : reqs) {
        EXPECT_TRUE(r->Done());
        EXPECT_EQ(r->m_Response.returnCode, -100);
        EXPECT_EQ(r->m_Response.debugMessage, "Fail_ChlientRequestTimeOut");
        // The time-out reply is built on the client, so it carries an empty table.
        EXPECT_EQ(r->m_Response.parameters.size(), 0u);
    }
    EXPECT_EQ(Server::QxGUIDQueneManager::Instance().Count(), 0u);
}

// A reply stored in the step before the six-minute mark is replaced by the time-out: a new reply, with
// nothing of the one it replaces (its operation code and table).
TEST(QxBaseService, TheTimeOutReplacesAReplyStoredJustBeforeIt) {
    ImWorld w;
    auto& a = w.add<Phone<1>>();
    ASSERT_TRUE(w.connectAndLogin(a));
    std::shared_ptr<Server::QxRequestCoroutine> req;
    Server::QxCoroutineDirector::Do(
        [](Phone<1>& s, std::shared_ptr<Server::QxRequestCoroutine>& out) -> eng::Routine {
            out = Ex::API_OpenTempSession(s, 2);
            co_yield Server::QxAwait(out);
        }(a, req));
    // The scheduler steps before the service's pump: a reply read in a step is seen at the next.
    ASSERT_TRUE(w.stepUntil([&] { return req && req->m_Response.returnCode == 1; }, 500));
    // This is the gap the test needs: the reply is already stored, but the waiting task has not
    // been advanced to see it.
    ASSERT_FALSE(req->Done());
    // Makes the later check for 0 meaningful: the stored reply has a non-zero operation code, so a
    // 0 afterwards can only come from a new reply.
    ASSERT_NE(req->m_Response.operationCode, 0);
    // The clock moves before the frame runs, so when the scheduler next looks at the request it
    // finds both a stored reply and an age above 360 seconds. The time-out has to win.
    w.step(0.02f, 6 * 60.0);
    ASSERT_TRUE(req->Done());
    EXPECT_EQ(req->m_Response.returnCode, -100);
    EXPECT_EQ(req->m_Response.debugMessage, "Fail_ChlientRequestTimeOut");
    EXPECT_EQ(req->m_Response.operationCode, 0);
    EXPECT_TRUE(req->m_Response.parameters.empty());
}

// The last argument counts retries after the first attempt, so 2 gives three attempts, about 0, 3
// and 6 seconds in. The loop covers 600 x 0.02 = 12 seconds, long enough for an unwanted fourth to
// show.
TEST(QxBaseService, ARefusedStartIsTriedAgainEveryThreeSecondsWhileRetriesLast) {
    testkit::LogCapture log;
    ImWorld w;
    auto& a = w.add<Phone<1>>();
    std::vector<bool> outcomes;
    Server::QxCoroutineDirector::Do(a.ConnetToServie(
        QxServiceBase::ServicePlan::kConnecting_Logic, "IMService", "no such host!",
        [&](bool ok) { outcomes.push_back(ok); }, 2));
    int attempts = 0;
    std::vector<float> at;
    for (int i = 0; i < 600; ++i) {
        w.step(0.02f);
        int now = 0;
        // Recounts the whole log at each step, so a rise in the total marks the step in which an
        // attempt failed.
        for (const auto& l : log.lines()) now += l.text == "连接失败服务:IMServiceno such host!";
        if (now != attempts) at.push_back(eng::Time::time());
        attempts = now;
    }
    EXPECT_EQ(attempts, 3);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[1] - at[0], 3.0f, 0.05f);
    EXPECT_NEAR(at[2] - at[1], 3.0f, 0.05f);
    // The callback runs once, after the last retry has failed, and not after each attempt.
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
}

// The settings name a host; the port is the service's own. An address with a port of its own, the
// server's port included, is refused as a start that fails and reaches nothing.
TEST(QxBaseService, TheServiceIpIsAHostAndThePortIsTheServices) {
    ImWorld w;
    const std::string port = std::to_string(w.server->port());
    struct Case {
        std::string serviceIp;
        bool connects;
    };
    const Case cases[] = {{imtest::kImHost, true}, {imtest::kImHost + ":" + port, false}, {"::1", false}};
    for (const Case& c : cases) {
        testkit::LogCapture log;
        auto& a = w.add<Phone<1>>();
        int outcome = -1;
        Server::QxCoroutineDirector::Do(a.ConnetToServie(
            QxServiceBase::ServicePlan::kConnecting_Logic, "IMService", c.serviceIp,
            [&](bool ok) { outcome = ok ? 1 : 0; }, 0));
        ASSERT_TRUE(w.stepUntil([&] { return outcome >= 0; })) << c.serviceIp;
        EXPECT_EQ(outcome == 1, c.connects) << c.serviceIp;
        // The port stays the service's own even when the address was refused, so a port written in
        // the address is never taken over.
        EXPECT_EQ(a.m_port, w.server->port()) << c.serviceIp;
        EXPECT_EQ(log.has(eng::LogLevel::Info, "连接失败服务:IMService" + c.serviceIp), !c.connects);
        // The next case adds another phone of the same class, so this one is removed and a step is
        // run first.
        w.engine.world().destroy(a.node());
        w.step();
    }
    // Three starts but a single greeting: the two refused addresses never got as far as the
    // server.
    EXPECT_EQ(w.server->greetings(), 1);
    // Zero puts the default port back in place of the one the world had set.
    Server::QxServiceBase::UsePort(0);
    EXPECT_EQ(Server::QxServiceBase::Port(), 5057);
}

// One retry is allowed, so the first failure is followed by a three-second wait. The phone is
// destroyed after a single step, and the 300 steps that follow last six seconds, well past the
// moment of the retry.
TEST(QxBaseService, AComponentDestroyedDuringAReconnectionWaitReportsNothing) {
    testkit::LogCapture log;
    ImWorld w;
    auto& a = w.add<Phone<1>>();
    int reports = 0;
    Server::QxCoroutineDirector::Do(a.ConnetToServie(
        QxServiceBase::ServicePlan::kConnecting_Logic, "IMService", "no such host!", [&](bool) { ++reports; },
        1));
    w.step();
    w.engine.world().destroy(a.node());
    for (int i = 0; i < 300; ++i) w.step();
    // Not even a false is reported: the callback may refer to things that went away with the
    // component.
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(Phone<1>::Shared(), nullptr);
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "状态为kClose,不进行重连"));
}

TEST(QxBaseService, EventsWhoseTimeIsNotADoubleAreDropped) {
    testkit::LogCapture log;
    ImWorld w;
    auto& a = w.add<Phone<1>>();
    ASSERT_TRUE(w.connectAndLogin(a));
    rt::Frame e;
    e.kind = rt::Frame::Kind::Event;
    e.code = 1;
    // It is the stored type that matters, not the number: an int32 5 is refused although it would
    // convert to a double without loss.
    e.params.set(K(Key::kTimeTick), Value(std::int32_t{5}));
    ASSERT_TRUE(w.server->pushRaw("phone1", e));
    e.params.set(K(Key::kTimeTick), Value(12.5));
    ASSERT_TRUE(w.server->pushRaw("phone1", e));
    // Both events go to the same phone in order, so once the second has arrived the first has been
    // dealt with. A count of one then means it was dropped, not that it is still on its way.
    ASSERT_TRUE(w.stepUntil([&] { return !a.pushed.empty(); }));
    EXPECT_EQ(a.pushed.size(), 1u);
    EXPECT_DOUBLE_EQ(a.m_curTimeStamp, 12.5);
    EXPECT_TRUE(log.contains("its time is not a double"));
}

}  // namespace
