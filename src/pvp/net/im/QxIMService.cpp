/*
 * Plays a scripted messaging client and logs the replies. start subscribes to status changes and
 * connects; OnStatus starts Logic on a connect and a reconnection on a loss. Logic yields the
 * request routines one by one, so each has its reply or time-out before the next begins. They pass
 * the session id along in the static g_sessionId, which all components share. Tasks started
 * through Run carry this component as owner, so onDestroy can cancel them.
 */
#include "pvp/net/im/QxIMService.h"

#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "pvp/net/im/Ex_QxIM_Interface.h"
#include "pvp/net/im/QxCoroutineDirector.h"
#include "pvp/net/im/QxLocalCoroutine.h"
#include "pvp/net/im/QxProtocol.h"
#include "pvp/net/race/SerializationUnit.h"

using Server::K;
using Server::QxAwait;
using Server::QxCoroutineDirector;
using Key = Server::QxProtocol::tPubPmCode;
using Ex = Server::Ex_QxIM_Interface;

namespace {
// Passed as the number of retries; at 3 s apiece the count would last about 200 years.
constexpr int kForever = std::numeric_limits<int>::max();
constexpr const char* kCustomSessionName = "customName";
constexpr std::int32_t kSessionMembers = 5;

std::vector<std::uint8_t> demo(std::int32_t sender) {
    QxDemoNode node;
    node.m_senderId = sender;
    return SerializationUnit::SerializeObject(node);
}

// Meaningful only once QxAwait on the request has finished, since the response is filled in by
// then.
bool ok(const std::shared_ptr<Server::QxRequestCoroutine>& r) {
    return r->m_Response.returnCode == Server::QxProtocol::kReturnSuccess;
}

// For replies that carry the session id under kValue and the remaining time under kValueB. Without
// an integer there, nothing is logged.
void logTtl(const rt::Table& t) {
    if (const auto* ttl = t.get<std::int32_t>(K(Key::kValueB)))
        eng::Log::info("TTL :" + std::to_string(*ttl));
}
}  // namespace

void QxIMService::registerType() {
    eng::TypeRegistry::add<QxIMService>(
        "QxIMService", {ENG_FIELD(QxIMService, m_userId), ENG_FIELD(QxIMService, m_sendToUserId),
                        ENG_FIELD(QxIMService, m_inpServiceIp), ENG_FIELD(QxIMService, m_isCreaterSession)});
}

void QxIMService::awake() {
    QxBaseService::awake();
    // With m_userId "bot" the first component becomes "bot0" and the second "bot1". The counter is
    // not set back here, so components woken later in the process go on counting.
    m_curPlayerIdx = m_playerIdx++;
}

void QxIMService::start() {
    m_appName = "IMService";
    // Subscribed before the connection task is registered, so the first connect status cannot be
    // missed. The done handler stays empty because OnStatus is what reacts to the outcome.
    m_statusHandler = m_eventStatusChanged.subscribe([this](int code) { OnStatus(code); });
    QxCoroutineDirector::Do(
        ConnetToServie(ServicePlan::kConnecting_Logic, m_appName, m_inpServiceIp, {}, kForever));
}

void QxIMService::Run(eng::Routine routine) {
    // Owned by this component: the script's steps use it, so they end with it.
    QxCoroutineDirector::Do(std::make_shared<Server::QxLocalCoroutine>(std::move(routine), this));
}

void QxIMService::onDestroy() {
    QxCoroutineDirector::CancelOwnedBy(this);
    // Unsubscribed before the base step closes the connection: a disconnect reported during the
    // closing would otherwise reach OnStatus and start a reconnection.
    m_eventStatusChanged.unsubscribe(m_statusHandler);
    QxBaseService::onDestroy();
}

void QxIMService::OnStatus(int code) {
    if (code == static_cast<int>(rt::StatusCode::Connect)) {
        // Runs on each connect, so after a reconnection the script begins again from the login.
        Run(Logic());
    } else if (code == static_cast<int>(rt::StatusCode::Disconnect) ||
               code == static_cast<int>(rt::StatusCode::TimeoutDisconnect)) {
        startRoutine(ReConnetToService({}, kForever));
    }
}

// A yielded routine runs to its end before the next line, and a yielded number waits that many
// seconds. The return codes are not looked at here: the script goes on after a refused request.
eng::Routine QxIMService::Logic() {
    co_yield Req_LoginAccount();
    co_yield Req_PushMessage();
    co_yield Req_GetPlayersState(m_testPlayerIds);
    co_yield Req_GetPlayersInfo(m_testPlayerIds);
    co_yield Req_CustomSession();
    if (m_isCreaterSession) {
        // g_sessionId must be read after Req_CustomSession, which stores it. The call copies the
        // id into the routine, so a later change by another component does not affect a push
        // already begun.
        co_yield Req_PushGroupSessionMessage(g_sessionId);
        co_yield 5.0f;
        co_yield Req_PushGroupSessionMessage(g_sessionId);
        co_return;
    }
    co_yield 5.0f;
    co_yield Req_ExitTempSession(g_sessionId);
}

eng::Routine QxIMService::Req_LoginAccount() {
    co_yield 1.0f;
    auto r = Ex::API_Login(*this, UserId());
    co_yield QxAwait(r);
}

eng::Routine QxIMService::Req_PushMessage() {
    auto r = Ex::API_C2CPushMessage(*this, demo(9899), {m_sendToUserId}, 1);
    co_yield QxAwait(r);
}

// The list is taken by value, as in the other request routines: the frame lives on across the
// wait, when a reference to a caller's temporary would dangle.
eng::Routine QxIMService::Req_GetPlayersState(std::vector<std::string> playerIds) {
    auto r = Ex::API_GetPlayersState(*this, playerIds);
    co_yield QxAwait(r);
    // The pointer leads into the response, which r keeps alive. Items that are not 32-bit integers
    // are skipped.
    if (const auto* states = r->m_Response.parameters.get<rt::Array>(K(Key::kSerializeClass)))
        for (const rt::Value& v : states->items)
            if (const auto* s = v.as<std::int32_t>()) eng::Log::info("stateCode:" + std::to_string(*s));
}

eng::Routine QxIMService::Req_GetPlayersInfo(std::vector<std::string> playerIds) {
    auto r = Ex::API_GetPlayersInfo(*this, playerIds);
    co_yield QxAwait(r);
    if (const auto* texts = r->m_Response.parameters.get<rt::Array>(K(Key::kSerializeClass)))
        for (const rt::Value& v : texts->items) {
            const auto* text = v.as<std::string>();
            if (text == nullptr) continue;
            // Each text is a byte container holding a serialized QxDemoNode, so it is copied byte
            // for byte, zeros included. An entry that does not decode is passed over.
            const std::vector<std::uint8_t> bytes(text->begin(), text->end());
            if (const auto node = SerializationUnit::DeserializeObject<QxDemoNode>(bytes))
                eng::Log::info(std::to_string(node->m_senderId));
        }
}

eng::Routine QxIMService::Req_UpdateInfo(std::int32_t _newState, std::string /*_byteData*/) {
    // The state alone: the data is not sent.
    auto r = Ex::API_UpdateState(*this, _newState, nullptr);
    co_yield QxAwait(r);
}

eng::Routine QxIMService::Req_OpenTempSession() {
    auto r = Ex::API_OpenTempSession(*this, kSessionMembers);
    co_yield QxAwait(r);
    // The presence of an id decides here, not the return code; a reply without one leaves the
    // earlier g_sessionId in place.
    if (const auto* id = r->m_Response.parameters.get<std::string>(K(Key::kValue))) g_sessionId = *id;
    logTtl(r->m_Response.parameters);
}

eng::Routine QxIMService::Req_CustomSession() {
    auto r = Ex::API_JoinOrCreateCustomSession(*this, kCustomSessionName, kSessionMembers);
    co_yield QxAwait(r);
    // Leaving here keeps the previous g_sessionId, which Logic then uses for its pushes or its
    // exit.
    if (!ok(r)) co_return;
    if (const auto* id = r->m_Response.parameters.get<std::string>(K(Key::kValue))) g_sessionId = *id;
    logTtl(r->m_Response.parameters);
    eng::Log::info("加入自定义会话" + g_sessionId);
}

eng::Routine QxIMService::Req_PushGroupSessionMessage(std::string _sessionId) {
    auto r = Ex::API_C2GroupPushMessage(*this, demo(3333), _sessionId, 1);
    co_yield QxAwait(r);
}

eng::Routine QxIMService::Req_JoinTempSession(std::string _sessionId) {
    auto r = Ex::API_JoinTempSession(*this, _sessionId);
    co_yield QxAwait(r);
    if (ok(r)) {
        // A join reply has the remaining time under kValue, where the open and custom session
        // replies have the id, so logTtl does not fit. g_sessionId is not changed by joining.
        if (const auto* ttl = r->m_Response.parameters.get<std::int32_t>(K(Key::kValue)))
            eng::Log::info("TTL :" + std::to_string(*ttl));
    } else {
        eng::Log::error(r->m_Response.debugMessage);
    }
}

eng::Routine QxIMService::Req_GetMemberTempSession(std::string _sessionId) {
    auto r = Ex::API_GetMemberTempSession(*this, _sessionId);
    co_yield QxAwait(r);
    // Cleared only after the wait, so the previous members stay readable while the request is in
    // flight. After a failure the list is empty.
    m_lastMembers.clear();
    const auto* ids = r->m_Response.parameters.get<rt::Array>(K(Key::kValue));
    // A success code without a member array takes the error path too.
    if (!ok(r) || ids == nullptr) {
        eng::Log::error(r->m_Response.debugMessage);
        co_return;
    }
    for (const rt::Value& v : ids->items)
        if (const auto* id = v.as<std::string>()) m_lastMembers.push_back(*id);
}

eng::Routine QxIMService::Req_ExitTempSession(std::string _sessionId) {
    // Leaves by removing itself from the session.
    auto r = Ex::API_KickTempSession(*this, _sessionId, UserId());
    co_yield QxAwait(r);
    if (!ok(r)) eng::Log::error(r->m_Response.debugMessage);
}

void QxIMService::EventLogic(std::uint8_t eventCode, const rt::Table& pms) {
    // Codes above the last known client event are ignored without a log line. Those that pass must
    // carry both a sender and a type, although only the presence of the type is checked.
    if (eventCode > static_cast<std::uint8_t>(Server::QxProtocol::tClientEventCode::kC2GroupSysMessage))
        return;
    const auto* sender = pms.get<std::string>(K(Key::kOpSenderPlayerId));
    const auto* type = pms.get<std::uint8_t>(K(Key::kSerializeClassB));
    if (sender == nullptr || type == nullptr) {
        eng::Log::warning("[IM] event " + std::to_string(eventCode) + " without its sender or type dropped");
        return;
    }
    if (eventCode == 0) {
        // The direct push's test payload is read and goes no further.
        if (const auto* bytes = pms.get<std::vector<std::uint8_t>>(K(Key::kSerializeClass)))
            static_cast<void>(SerializationUnit::DeserializeObject<QxDemoNode>(*bytes));
        return;
    }
    if (eventCode == 1) {
        // Logs the bare m_userId without the component's number, so "bot0" and "bot1" both appear
        // as "bot".
        eng::Log::info(m_userId + " 收到玩家:" + *sender + "会话消息");
        return;
    }
    // Membership notices ("exit", "join", "kick"): nothing to do for the script.
}
