/*
 * Runs a service's connection through the peer held in PeerSlot(), which fixedUpdate steps and
 * whose callbacks come back to the service. A request gets an id, is queued under it and is sent
 * with its large payloads compressed; the reply is unpacked, matched to the queue by that id and
 * signalled. Pushed events are unpacked the same way and handed to EventLogic. Connecting is a
 * frame-stepped routine that waits for the peer's first status, so it finishes only while
 * fixedUpdate keeps running and the plan is not kClose.
 */
#include "pvp/net/im/QxBaseService.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "pvp/net/im/QxCoroutineDirector.h"
#include "pvp/net/im/QxGUIDQueneManager.h"
#include "pvp/net/im/QxProtocol.h"
#include "pvp/net/im/QxServerTools.h"
#include "pvp/net/race/SerializationUnit.h"

namespace Server {
using Key = QxProtocol::tPubPmCode;

namespace {
constexpr Key kPayloadKeys[] = {Key::kSerializeClass, Key::kSerializeClassB, Key::kSerializeClassC,
                                Key::kSerializeClassD};

// The range test matches kPayloadKeys only while the four codes stay consecutive and in this
// order; a new slot has to be added in both places. The test takes the full 32-bit key, so a
// listed value such as 256 plus a slot code is refused before it can be narrowed onto a real slot.
bool isPayloadKey(std::int32_t k) {
    return k >= K(Key::kSerializeClass) && k <= K(Key::kSerializeClassD);
}

// host:port of the service for a host. A host that names a port itself is no host: nothing (the
// transport refuses it), so the server's settings never choose the port.
std::string addressOf(const std::string& serviceIp, std::uint16_t port) {
    // With port 7000, "host" becomes "host:7000", while "host:80" gives an empty address. An IPv6
    // literal contains colons too and is refused the same way.
    if (serviceIp.find(':') != std::string::npos) return {};
    return serviceIp + ":" + std::to_string(port);
}
}  // namespace

// ---- the peer's callbacks go to its service, with the peer named -----------------------------------

void QxServerPeer::debugReturn(rt::DebugLevel level, const std::string& message) {
    service_.DebugReturn(level, message);
}
void QxServerPeer::onOperationResponse(const rt::OperationResponse& response) {
    service_.OnOperationResponse(response);
}
void QxServerPeer::onStatusChanged(rt::StatusCode code) {
    service_.OnStatusChanged(*this, code);
}
void QxServerPeer::onEvent(const rt::EventData& event) {
    service_.OnEvent(event);
}

// ---- lifecycle ---------------------------------------------------------------------------------------

std::uint16_t QxServiceBase::s_port = QxProtocol::kPort;

// Zero restores the default port. The value is read when a connection starts, so one already open
// keeps its port until the next ConnetToServie.
void QxServiceBase::UsePort(std::uint16_t port) {
    s_port = port != 0 ? port : QxProtocol::kPort;
}

QxServiceBase::QxServiceBase() = default;
QxServiceBase::~QxServiceBase() = default;

void QxServiceBase::awake() {}

// The plan turns kClose before the disconnect, so a status raised by closing is not logged and a
// pending reconnection stops. Resetting m_alive expires the weak pointers held by the routines,
// which test them before touching members again.
void QxServiceBase::onDestroy() {
    m_curPlan = ServicePlan::kClose;
    CloseConnect();
    m_alive.reset();
}

void QxServiceBase::fixedUpdate() {
    std::unique_ptr<QxServerPeer>& peer = PeerSlot();
    if (!peer || m_curPlan == ServicePlan::kClose) return;
    // The peer may be replaced or dropped from inside its own callbacks: keep it until it returns.
    QxServerPeer* current = peer.get();
    // A count rather than a flag, because servicing can nest: retired peers are freed only when
    // the outermost service() has returned and no peer's code is still on the stack.
    ++s_servicing;
    current->service();
    if (--s_servicing == 0) retired().clear();
}

// Peers closed while some peer was being serviced. The list and s_servicing are shared by all
// services, so the two must be used together.
std::vector<std::unique_ptr<QxServerPeer>>& QxServiceBase::retired() {
    static std::vector<std::unique_ptr<QxServerPeer>> peers;
    return peers;
}

// ---- connecting --------------------------------------------------------------------------------------

eng::Routine QxServiceBase::ConnetToServie(ServicePlan toType, std::string serviceName, std::string serviceIp,
                                           DoneHandler delegateOnDone, int autoReConnet) {
    // Taken before the first wait: after a resume this is the one thing that can be asked without
    // touching the service, which may be gone.
    std::weak_ptr<bool> alive = m_alive;
    CloseConnect();
    std::unique_ptr<QxServerPeer>& slot = PeerSlot();
    slot = std::make_unique<QxServerPeer>(*this);
    slot->setLimitOfUnreliableCommands(1);
    QxServerPeer* started = slot.get();
    m_curPlan = toType;
    m_serviceName = serviceName;
    m_serviceIp = serviceIp;
    m_port = s_port;
    const std::string address = addressOf(serviceIp, s_port);

    if (started->connect(address, serviceName)) {
        // The first status decides; a peer replaced before it came (another connection start) failed.
        auto outcome = std::make_shared<int>(-1);
        // The outcome is shared, not a local captured by reference, so the handler stays valid
        // even if the routine ends before unsubscribing. Only the first status counts: Connect
        // gives 1, anything else 0, and later ones find it already decided.
        const eng::Connection watch = m_eventStatusChanged.subscribe([outcome](int code) {
            if (*outcome < 0) *outcome = code == static_cast<int>(rt::StatusCode::Connect) ? 1 : 0;
        });
        for (;;) {
            co_yield eng::Null{};
            if (alive.expired()) co_return;
            // Tested before the slot, so a status that has arrived decides even if the peer was
            // replaced in the same frame. A closed connection empties the slot, which also differs
            // from started and counts as a failure.
            if (*outcome >= 0) break;
            if (PeerSlot().get() != started) {
                *outcome = 0;
                break;
            }
        }
        m_eventStatusChanged.unsubscribe(watch);
        if (*outcome == 1) eng::Log::info("连接成功服务:" + serviceName + "  " + serviceIp);
        // Nothing of the service is read after the callback, which may therefore start another
        // connection or close this one.
        if (delegateOnDone) delegateOnDone(*outcome == 1);
        co_return;
    }

    eng::Log::info("连接失败服务:" + serviceName + serviceIp);
    // Retries cover only a connect() that is refused at once; a failure reported later by status
    // goes straight to the callback. With autoReConnet 2 there are up to three attempts (2, 1, 0),
    // and the callback hears false only after the last.
    if (autoReConnet < 1) {
        if (delegateOnDone) delegateOnDone(false);
        co_return;
    }
    // Started as a routine of its own, so this one ends now: whoever waits on it resumes before
    // the retry is decided, and only the callback tells the final result.
    startRoutine(ReConnetToService(std::move(delegateOnDone), autoReConnet - 1));
}

eng::Routine QxServiceBase::ReConnetToService(DoneHandler delegateOnDone, int autoReConnet) {
    std::weak_ptr<bool> alive = m_alive;
    if (m_curPlan == ServicePlan::kClose) {
        eng::Log::info("状态为kClose,不进行重连");
        co_return;
    }
    // The component's routines end with it: destroyed during the wait (its plan kClose), the wait
    // says so as it goes.
    struct ClosedDuringWait {
        bool over = false;
        ~ClosedDuringWait() {
            if (!over) eng::Log::info("状态为kClose,不进行重连");
        }
    } wait;
    co_yield eng::ScaledSeconds{g_maxReConnetWaitForSecond};
    // Set as soon as the wait ends; otherwise the destructor would log a closed plan on every
    // normal completion.
    wait.over = true;
    if (alive.expired()) co_return;
    if (m_curPlan == ServicePlan::kClose) {
        eng::Log::info("状态为kClose,不进行重连");
        co_return;
    }
    // Plan, name and host are read after the wait, so the retry uses whatever the service last
    // recorded.
    co_yield ConnetToServie(m_curPlan, m_serviceName, m_serviceIp, std::move(delegateOnDone), autoReConnet);
}

void QxServiceBase::CloseConnect() {
    std::unique_ptr<QxServerPeer>& peer = PeerSlot();
    if (!peer) return;
    peer->disconnect();
    // When a callback closes the connection from inside service(), deleting the peer would destroy
    // the object whose method is running. Moving it out empties the slot at once, so its later
    // statuses no longer match and are ignored.
    if (s_servicing > 0)
        retired().push_back(std::move(peer));
    else
        peer.reset();
}

// ---- requests ----------------------------------------------------------------------------------------

std::shared_ptr<QxRequestCoroutine> QxServiceBase::OpCustom(std::uint8_t acitonCode, rt::Table pms) {
    const std::int32_t id = QxCounterInteger::GenCounter();
    auto request = std::make_shared<QxRequestCoroutine>(id);
    QxServerPeer* peer = PeerSlot().get();
    // Without a peer nothing is sent: the request ends by its time-out.
    if (peer == nullptr) return request;
    pms.set(K(Key::kMsgGUID), rt::Value(id));
    pms.set(K(Key::kTimeTick), rt::Value(QxServerTools::Time_GetNowUnix()));
    // Queued before sending, so a reply always finds its request.
    QxGUIDQueneManager::Instance().AddMsgToQuene(request, id);
    pms = PackageDictionary(std::move(pms));
    // Whether the transport queued it is not looked at: one it does not send (not connected) is
    // unanswered, and ends by its time-out like any other.
    static_cast<void>(peer->opCustom(acitonCode, pms, true));
    return request;
}

// Fire and forget: no id, no queue entry and no compression. The log line is written even without
// a peer, and shows "?" when the action is missing or not a byte.
void QxServiceBase::PostEvent(std::uint8_t acitonCode, rt::Table pms) {
    std::string action = "?";
    if (const auto* a = pms.get<std::uint8_t>(K(Key::kActionCode))) action = std::to_string(*a);
    eng::Log::info("PostEvent opCode:" + std::to_string(acitonCode) + "    Action:" + action);
    if (QxServerPeer* peer = PeerSlot().get()) peer->opCustom(acitonCode, pms, true);
}

rt::Table QxServiceBase::PackageDictionary(rt::Table pms) {
    QxCompressKeyList list;
    if (const auto* existing = pms.get<rt::Bytes>(K(Key::kCompressBufferKeys)))
        if (auto read = SerializationUnit::DeserializeObject<QxCompressKeyList>(*existing)) list = *read;
    for (Key k : kPayloadKeys) {
        const auto* bytes = pms.get<rt::Bytes>(K(k));
        if (bytes == nullptr || bytes->size() <= QxProtocol::kCompressAbove) continue;
        const std::int32_t key = K(k);
        // A slot already listed holds compressed bytes; packing it again would need two
        // expansions, and the receiver does one per key.
        if (std::find(list.keys.begin(), list.keys.end(), key) != list.keys.end()) continue;
        rt::Bytes packed;
        if (!SerializationUnit::CompressBuffer(*bytes, packed)) continue;  // travels as it is
        // The bytes pointer refers into the table, so the slot is overwritten only after
        // compression has finished reading it.
        pms.set(K(k), rt::Value(std::move(packed)));
        list.keys.push_back(key);
    }
    if (!list.keys.empty())
        pms.set(K(Key::kCompressBufferKeys), rt::Value(SerializationUnit::SerializeObject(list)));
    return pms;
}

// Works on its own copy, so a refusal halfway leaves the caller's table as it was. A table without
// a key list comes back unchanged; nothing is returned only for a malformed list or payload.
std::optional<rt::Table> QxServiceBase::UnPackageDictionary(rt::Table pms) {
    const rt::Value* listed = pms.find(K(Key::kCompressBufferKeys));
    if (listed == nullptr) return pms;
    const auto* bytes = listed->as<rt::Bytes>();
    if (bytes == nullptr) return std::nullopt;
    const auto list = SerializationUnit::DeserializeObject<QxCompressKeyList>(*bytes);
    if (!list) return std::nullopt;
    std::vector<std::int32_t> seen;
    for (const std::int32_t k : list->keys) {
        // Only the payload slots are ever compressed, each once: anything else is not ours.
        if (!isPayloadKey(k) || std::find(seen.begin(), seen.end(), k) != seen.end()) return std::nullopt;
        seen.push_back(k);
        const auto* packed = pms.get<rt::Bytes>(static_cast<std::uint8_t>(k));
        if (packed == nullptr) return std::nullopt;
        rt::Bytes expanded;
        if (!SerializationUnit::DecompressBuffer(*packed, expanded)) return std::nullopt;
        pms.set(static_cast<std::uint8_t>(k), rt::Value(std::move(expanded)));
    }
    pms.erase(K(Key::kCompressBufferKeys));
    return pms;
}

// ---- transport callbacks -----------------------------------------------------------------------------

// Information at every level: an offline game whose data folder was once online still has the
// session client try, and the refused attempts are no fault.
void QxServiceBase::DebugReturn(rt::DebugLevel, const std::string& message) {
    eng::Log::info("DebugReturn:" + message);
}

void QxServiceBase::OnOperationResponse(const rt::OperationResponse& response) {
    auto table = UnPackageDictionary(response.parameters);
    if (!table) {
        eng::Log::error("[IM] reply " + std::to_string(response.operationCode) +
                        " dropped: its compressed payload list is malformed");
        return;
    }
    const rt::Value* idValue = table->find(K(Key::kMsgGUID));
    if (idValue == nullptr) {
        eng::Log::error("服务器返回一条不带MsgGUID的Response");
        return;
    }
    const auto* id = idValue->as<std::int32_t>();
    if (id == nullptr) {
        eng::Log::error("[IM] reply " + std::to_string(response.operationCode) +
                        " dropped: its request identifier is not an integer");
        return;
    }
    auto node = QxGUIDQueneManager::Instance().GetMsgFromQuene(*id);
    if (!node || !node->request) {
        eng::Log::error("获取到空的blockNode :" + std::to_string(response.operationCode));
        return;
    }
    // Stored before the id is signalled, so whoever waits on the request finds the reply in place,
    // with the unpacked parameters instead of the received ones.
    node->request->m_Response = response;
    node->request->m_Response.parameters = std::move(*table);
    QxCoroutineDirector::SendEvent(*id);
}

void QxServiceBase::OnStatusChanged(QxServerPeer& from, rt::StatusCode code) {
    // Without this test a late status from a replaced peer would decide the connection attempt of
    // its successor.
    if (PeerSlot().get() != &from) {
        eng::Log::info("Peer 为null,抛出OnStatusChanged消息.不作处理");
        return;
    }
    m_eventStatusChanged.invoke(static_cast<int>(code));
    if (m_curPlan != ServicePlan::kClose) eng::Log::info(std::string("当前Peer状态:") + rt::ToString(code));
}

void QxServiceBase::OnEvent(const rt::EventData& event) {
    auto table = UnPackageDictionary(event.parameters);
    if (!table) {
        eng::Log::error("[IM] event " + std::to_string(event.code) +
                        " dropped: its compressed payload list is malformed");
        return;
    }
    // The time is optional: an event without one leaves m_curTimeStamp at the previous value. When
    // present it is stored before EventLogic, which can thus read the current event's time.
    if (const rt::Value* stamp = table->find(K(Key::kTimeTick))) {
        const auto* t = stamp->as<double>();
        if (t == nullptr) {
            eng::Log::error("[IM] event " + std::to_string(event.code) +
                            " dropped: its time is not a double");
            return;
        }
        m_curTimeStamp = *t;
    }
    EventLogic(event.code, *table);
}

}  // namespace Server
