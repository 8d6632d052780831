/*
 * Keeps one logged-in connection to the messaging server and runs session, state and message
 * operations over it. _status moves from None or Disconnect to Connecting, and to Connected only
 * once the login is answered; a loss sets it back and starts a delayed reconnect. Each operation
 * is a coroutine that waits for _CheckConnect, tests Ready(), sends a request built by
 * Ex_QxIM_Interface and reports through its callback. Pushed events take the other way, through
 * EventLogic to the handlers registered for their message id. Coroutines can outlive the manager,
 * so they fetch Instance() again after a wait.
 */
#include "pvp/net/im/HPhotonServiceManager.h"

#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/codec/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "online/platform/Corvala.h"
#include "pvp/net/im/Ex_QxIM_Interface.h"
#include "pvp/net/im/QxCoroutineDirector.h"
#include "pvp/net/im/QxProtocol.h"
#include "pvp/rooms/HRealPVPRoomManager.h"

using Server::K;
using Server::QxAwait;
using Server::QxCoroutineDirector;
using Server::QxProtocol;
using Key = Server::QxProtocol::tPubPmCode;
using Ex = Server::Ex_QxIM_Interface;

namespace {
bool succeeded(const rt::OperationResponse& r) {
    return r.returnCode == QxProtocol::kReturnSuccess;
}

// A session request's answer: its id and time to live, or a failure when either is missing.
void reportSession(const rt::OperationResponse& r,
                   const std::function<void(bool, std::string, std::int32_t)>& cb) {
    const auto* id = r.parameters.get<std::string>(K(Key::kValue));
    const auto* ttl = r.parameters.get<std::int32_t>(K(Key::kValueB));
    if (succeeded(r) && id != nullptr && ttl != nullptr)
        cb(true, *id, *ttl);
    else
        cb(false, {}, 0);
}

// Every item of the array at key, when it is an array of exactly T.
template <class T>
std::optional<std::vector<T>> arrayOf(const rt::Table& t, std::uint8_t key) {
    // An empty array is a valid answer and gives an empty vector. One item of another type rejects
    // the whole array: read as texts, "a", 5, "b" gives nullopt rather than two items, since
    // skipping one would shift the positions of those after it.
    const auto* a = t.get<rt::Array>(key);
    if (a == nullptr) return std::nullopt;
    std::vector<T> out;
    out.reserve(a->items.size());
    for (const rt::Value& v : a->items) {
        const T* x = v.as<T>();
        if (x == nullptr) return std::nullopt;
        out.push_back(*x);
    }
    return out;
}
}  // namespace

void HPhotonServiceManager::registerType() {
    eng::TypeRegistry::add<HPhotonServiceManager>(
        "HPhotonServiceManager",
        {ENG_FIELD(HPhotonServiceManager, _appName), ENG_FIELD(HPhotonServiceManager, _serverIp),
         ENG_FIELD(HPhotonServiceManager, _testServerIp),
         ENG_FIELD(HPhotonServiceManager, _isOnlineServerIpEnable)});
}

// ---- properties --------------------------------------------------------------------------------------

bool HPhotonServiceManager::IsEnable() const {
    // False while connecting or connected, so this answers whether a connect may start now, not
    // whether the service can be used; Ready() tells that. _Connect relies on it to refuse a
    // second start.
    return !Corvala::_userid().empty() && OnlineSettings::instance().isRealPVPRoomEnable() &&
           (_status == HPhotonServiceStatus::None || _status == HPhotonServiceStatus::Disconnect);
}

std::string HPhotonServiceManager::serverIp() const {
    // The configured address is handed to the settings, which have the final say while the flag is
    // on.
    return _isOnlineServerIpEnable ? OnlineSettings::instance().GetIMServerIp(_serverIp) : _serverIp;
}

std::string HPhotonServiceManager::UserId() {
    return Corvala::_userid();
}

// ---- lifecycle ---------------------------------------------------------------------------------------

void HPhotonServiceManager::awake() {
    // A second manager leaves before the base class awakes and before anything is subscribed.
    // start() and onDestroy() test _duplicate for the same reason: this object has nothing to set
    // up or undo, and must not disturb the first one.
    if (Instance() != nullptr && Instance() != this) {
        _duplicate = true;
        world().destroy(*this);
        return;
    }
    QxBaseService::awake();
    m_appName = _appName;
    // Has to happen before the first serverIp() call, which starts from _serverIp. Without a test
    // address the normal one stays in use.
    if (Corvala::IsTestServer() && !_testServerIp.empty()) _serverIp = _testServerIp;
    _isOnlineServerIpEnable = true;
    // The callback captures this, so onDestroy() must unsubscribe it with the handle kept here.
    _statusHandler = m_eventStatusChanged.subscribe([this](int code) { _OnServiceStatusChanged(code); });
    world().keepAcrossScenes(node());
}

void HPhotonServiceManager::start() {
    if (_duplicate) return;
    HRealPVPRoomManager::instance().Init();
    // The first connect waits for the online settings, because both IsEnable() and serverIp()
    // depend on them. The callback captures nothing and looks the manager up when it fires.
    _settingsHandler = OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler([] {
        HPhotonServiceManager* self = Instance();
        if (self == nullptr) return;
        // Works once: the handler removes itself, and the zero tells onDestroy() that nothing is
        // left to remove.
        OnlineSettings::instance().RemoveOnFinishedDownloadingOnlineSettingsHandler(self->_settingsHandler);
        self->_settingsHandler = 0;
        // When the service is not enabled at this point no connect is made here; a later operation
        // tries again through _CheckConnect.
        if (self->IsEnable()) self->_Connect();
    });
}

void HPhotonServiceManager::onDestroy() {
    if (_duplicate) return;
    if (_settingsHandler != 0)
        OnlineSettings::instance().RemoveOnFinishedDownloadingOnlineSettingsHandler(_settingsHandler);
    _settingsHandler = 0;
    m_eventStatusChanged.unsubscribe(_statusHandler);
    QxBaseService::onDestroy();
}

// ---- connection --------------------------------------------------------------------------------------

void HPhotonServiceManager::_Connect() {
    if (!IsEnable()) return;
    // Set before the routine is started, so that IsEnable() turns false and a further _Connect()
    // call returns at once.
    _status = HPhotonServiceStatus::Connecting;
    Run(ConnetToServie(
        ServicePlan::kConnecting_Logic, m_appName, serverIp(),
        [](bool ok) {
            HPhotonServiceManager* self = Instance();
            if (self == nullptr) return;
            if (ok) {
                // The status stays Connecting here: a transport connection alone is not enough for
                // operations, and _Login sets Connected.
                Run(_Login(0));
                return;
            }
            // Must precede the reconnect, because _Reconnect connects only if it finds the status
            // at Disconnect.
            self->_status = HPhotonServiceStatus::Disconnect;
            self->_StartReconnect();
        },
        kConnectRetries));
}

// One login attempt, which starts the next one itself on failure. retry runs from 0 to
// kLoginRetries, which makes kLoginRetries + 1 attempts at most.
eng::Routine HPhotonServiceManager::_Login(int retry) {
    co_yield 1.0f;
    HPhotonServiceManager* self = Instance();
    if (self == nullptr) co_return;
    auto request = Ex::API_Login(*self, self->UserId());
    co_yield QxAwait(request);
    // The manager may have been destroyed while the answer was awaited, so the earlier pointer
    // must not be used again. The request is held by its shared pointer, which keeps the response
    // below valid.
    self = Instance();
    if (self == nullptr) co_return;
    const rt::OperationResponse& r = request->m_Response;
    if (succeeded(r)) {
        eng::Log::info(self->m_appName + "  登录成功");
        // From here on Ready() is true, and a coroutine polling in _CheckConnect goes on at its
        // next poll.
        self->_status = HPhotonServiceStatus::Connected;
        co_return;
    }
    eng::Log::warning(self->m_appName + "  登录失败：" + std::to_string(r.returnCode));
    if (retry < kLoginRetries) {
        // The retry is registered and waited for, so it advances once more a step than this attempt:
        // the waits before the second, third and fourth attempts last 1/2, 1/3 and 1/4 s.
        auto again = QxCoroutineDirector::Do(_Login(retry + 1));
        co_yield QxAwait(again);
        co_return;
    }
    // All attempts are used up. This branch starts no reconnect itself; a reported disconnect
    // status or the next operation's _CheckConnect can bring the connection back.
    self->_status = HPhotonServiceStatus::Disconnect;
    self->CloseConnect();
}

// Connect is only logged, since the login still has to follow. Any other code, unknown ones
// included, counts as a loss and reaches the common end below.
void HPhotonServiceManager::_OnServiceStatusChanged(int code) {
    switch (code) {
        case static_cast<int>(rt::StatusCode::Connect):
            eng::Log::info(m_appName + "  连接成功");
            return;
        case static_cast<int>(rt::StatusCode::Disconnect):
            eng::Log::info(m_appName + "  断开连接");
            break;
        case static_cast<int>(rt::StatusCode::TimeoutDisconnect):
            eng::Log::info(m_appName + "  连接超时");
            break;
        default:
            eng::Log::warning(m_appName + "  连接异常：" + std::to_string(code));
            break;
    }
    // The status changes before the handlers run, so a handler that asks Ready() already sees the
    // loss. The handlers get the local user as sender and no bytes, and are called for each
    // reported status, while _StartReconnect ignores repeats.
    _status = HPhotonServiceStatus::Disconnect;
    _CallCommand(HMsgID::Disconnect, UserId(), std::nullopt);
    _StartReconnect();
}

void HPhotonServiceManager::_StartReconnect() {
    // One wait at a time: a loss reported by several statuses and a failed start reconnect once.
    if (_isReconnecting) return;
    _isReconnecting = true;
    startRoutine(_Reconnect());
}

eng::Routine HPhotonServiceManager::_Reconnect() {
    co_yield eng::ScaledSeconds{kReconnectWaitSeconds};
    HPhotonServiceManager* self = Instance();
    if (self == nullptr) co_return;
    // Cleared before connecting; otherwise a failed connect could not start the next wait and the
    // reconnects would end after one try.
    self->_isReconnecting = false;
    // An operation may have started a connect of its own during the wait, in which case the status
    // is no longer Disconnect and nothing is left to do.
    if (self->_status == HPhotonServiceStatus::Disconnect) self->_Connect();
}

// Waits only for a connect that it starts itself. If one is already under way it ends at once, so
// an operation issued in that time finds Ready() false and is not queued.
eng::Routine HPhotonServiceManager::_CheckConnect() {
    HPhotonServiceManager* self = Instance();
    if (self == nullptr) co_return;
    if (self->_status == HPhotonServiceStatus::Connecting || self->_status == HPhotonServiceStatus::Connected)
        co_return;
    self->_Connect();
    // Connecting covers the login and its retries too, so the loop lasts until Connected or
    // Disconnect. If _Connect() refused to start, the first pass ends it without a wait.
    for (;;) {
        self = Instance();
        if (self == nullptr || self->_status != HPhotonServiceStatus::Connecting) co_return;
        co_yield kCheckPollSeconds;
    }
}

// The handle is dropped, so nobody waits for the routine; its result has to come through a
// callback.
void HPhotonServiceManager::Run(eng::Routine routine) {
    QxCoroutineDirector::Do(std::move(routine));
}

// Also proves that Instance() is not null. Operations dereference Instance() straight after this
// test, so no co_yield may come between the two.
bool HPhotonServiceManager::Ready() {
    HPhotonServiceManager* self = Instance();
    return self != nullptr && self->_status == HPhotonServiceStatus::Connected;
}

// ---- handlers ----------------------------------------------------------------------------------------

HPhotonServiceManager::CommandId HPhotonServiceManager::RegistCmd(std::int32_t msgID, Command cmd) {
    // Function objects cannot be compared, so the id is what UnregistCmd needs to find the handler
    // again. Handlers of one message are called in the order they were registered.
    const CommandId id = _nextCommand++;
    _onReceiveMssages[msgID].push_back(Handler{id, std::move(cmd)});
    return id;
}

std::size_t HPhotonServiceManager::CmdCount(std::int32_t msgID) const {
    const auto it = _onReceiveMssages.find(msgID);
    // A message whose handlers were all removed keeps an empty list, which counts 0 just like one
    // never registered.
    return it == _onReceiveMssages.end() ? 0 : it->second.size();
}

// Needs the same msgID as the registration, because only that message's list is searched. An
// unknown id changes nothing.
void HPhotonServiceManager::UnregistCmd(std::int32_t msgID, CommandId cmd) {
    auto it = _onReceiveMssages.find(msgID);
    if (it == _onReceiveMssages.end()) return;
    auto& list = it->second;
    for (auto h = list.begin(); h != list.end(); ++h)
        if (h->id == cmd) {
            // Erasing invalidates the iterator, so the loop must end here; ids are handed out
            // once, so there is no second match to look for.
            list.erase(h);
            return;
        }
}

void HPhotonServiceManager::_CallCommand(std::int32_t msgID, const std::string& sender,
                                         const std::optional<Bytes>& bytes) {
    auto it = _onReceiveMssages.find(msgID);
    if (it == _onReceiveMssages.end()) return;
    // A copy: a handler may register or unregister handlers.
    const std::vector<Handler> list = it->second;
    // Because the pass runs over the copy, a handler removed during it is still called this time,
    // and one added during it is first called for the next message.
    for (const Handler& h : list)
        if (h.cmd) h.cmd(sender, bytes);
}

// ---- pushed events -----------------------------------------------------------------------------------

void HPhotonServiceManager::EventLogic(std::uint8_t eventCode, const rt::Table& pms) {
    using Ev = QxProtocol::tClientEventCode;
    // Codes above the session notice are ignored without a log. The comparison depends on
    // kC2GroupSysMessage staying the highest code handled here.
    if (eventCode > static_cast<std::uint8_t>(Ev::kC2GroupSysMessage)) return;
    const auto* sender = pms.get<std::string>(K(Key::kOpSenderPlayerId));
    if (sender == nullptr) {
        eng::Log::warning("[IM] event " + std::to_string(eventCode) + " without its sender dropped");
        return;
    }
    // Session notices carry a plain text instead of a serialized HMsg, so they are handled apart
    // and must not reach the deserializing below.
    if (eventCode == static_cast<std::uint8_t>(Ev::kC2GroupSysMessage)) {
        const auto* text = pms.get<std::string>(K(Key::kSerializeClass));
        if (text == nullptr) {
            eng::Log::warning("[IM] session notice without its text dropped");
            return;
        }
        eng::Log::info("收到玩家状态消息 " + *sender + "会话消息 " + *text);
        // The text is turned into a local message for the registered handlers. Leaving and joining
        // share one id and differ by their byte, 1 or 2; a kick has its own id and the byte 3.
        // Other texts are only logged.
        if (*text == "exit")
            _CallCommand(HMsgID::SessionMemberChanged, *sender, Bytes{1});
        else if (*text == "join")
            _CallCommand(HMsgID::SessionMemberChanged, *sender, Bytes{2});
        else if (*text == "kick")
            _CallCommand(HMsgID::KnockoutFromSession, *sender, Bytes{3});
        return;
    }
    eng::Log::info("收到玩家:" + *sender +
                   (eventCode == static_cast<std::uint8_t>(Ev::kC2GroupMessage) ? "会话消息" : "消息"));
    const auto* payload = pms.get<Bytes>(K(Key::kSerializeClass));
    if (payload == nullptr) return;
    // The reverse of frameOf() on the sending side. A payload that does not parse is dropped
    // without a call.
    const auto msg = SerializationUnit::DeserializeObject<HMsg>(*payload);
    if (!msg) return;
    _CallCommand(msg->msgId, *sender, msg->bytes);
}

// ---- operations --------------------------------------------------------------------------------------

HPhotonServiceManager::Bytes HPhotonServiceManager::frameOf(std::int32_t msgID, std::optional<Bytes> bytes) {
    // The message id travels inside the payload, where the receiver's EventLogic reads it to
    // choose the handlers. The request's own custom type plays no part in that choice.
    HMsg m;
    m.msgId = msgID;
    m.bytes = std::move(bytes);
    return SerializationUnit::SerializeObject(m);
}

void HPhotonServiceManager::SendCustomMsg(std::int32_t msgID, std::optional<Bytes> bytes, Ids receivers) {
    // The empty callback is allowed because the routine tests it before each call; the sender
    // simply learns nothing of the outcome.
    SendCustomMsg(FlagCallback{}, msgID, std::move(bytes), std::move(receivers));
}

void HPhotonServiceManager::SendCustomMsg(FlagCallback callback, std::int32_t msgID,
                                          std::optional<Bytes> bytes, Ids receivers) {
    // The lambda captures nothing and takes all it needs as by-value parameters. Parameters are
    // moved into the coroutine's frame, while captures would stay in the temporary lambda object,
    // which is gone once this statement ends, long before the routine resumes. The other
    // operations below follow the same rule.
    Run([](FlagCallback cb, std::int32_t id, std::optional<Bytes> b, Ids to) -> eng::Routine {
        co_yield QxAwait(QxCoroutineDirector::Do(_CheckConnect()));
        if (!Ready()) {
            if (cb) cb(false);
            co_return;
        }
        auto request = Ex::API_C2CPushMessage(*Instance(), frameOf(id, std::move(b)), to, 1);
        co_yield QxAwait(request);
        // Only the request is used after the wait, not the manager, so the callback gets its
        // answer even if the manager was destroyed meanwhile.
        if (cb) cb(succeeded(request->m_Response));
    }(std::move(callback), msgID, std::move(bytes), std::move(receivers)));
}

void HPhotonServiceManager::SendSessionMsg(std::int32_t msgID, std::optional<Bytes> bytes,
                                           std::string sessionId) {
    Run([](std::int32_t id, std::optional<Bytes> b, std::string session) -> eng::Routine {
        co_yield QxAwait(QxCoroutineDirector::Do(_CheckConnect()));
        // Without a login the message is dropped, and there is no callback to tell the caller.
        if (!Ready()) co_return;
        auto request = Ex::API_C2GroupPushMessage(*Instance(), frameOf(id, std::move(b)), session, 1);
        co_yield QxAwait(request);
    }(msgID, std::move(bytes), std::move(sessionId)));
}

void HPhotonServiceManager::RequestPlayersData(std::function<void(bool, std::vector<Bytes>)> callback,
                                               Ids playerIds) {
    Run([](std::function<void(bool, std::vector<Bytes>)> cb, Ids ids) -> eng::Routine {
        co_yield QxAwait(QxCoroutineDirector::Do(_CheckConnect()));
        if (!Ready()) {
            if (cb) cb(false, {});
            co_return;
        }
        auto request = Ex::API_GetPlayersInfo(*Instance(), ids);
        co_yield QxAwait(request);
        const rt::OperationResponse& r = request->m_Response;
        // A refused request and an answer of the wrong type both end as an empty optional, so the
        // caller sees one kind of failure.
        const auto texts = succeeded(r) ? arrayOf<std::string>(r.parameters, K(Key::kSerializeClass))
                                        : std::optional<std::vector<std::string>>{};
        if (!texts) {
            if (cb) cb(false, {});
            co_return;
        }
        std::vector<Bytes> data;
        data.reserve(texts->size());
        for (const std::string& t : *texts) {
            const auto decoded = codec::base64Decode(t);
            // A text that is not Base64 reads as no data for that player.
            if (!decoded) eng::Log::warning("[IM] a player's data is not Base64; read as empty");
            // Each text gives exactly one entry, so positions still match the answer. With three
            // texts of which the second cannot be decoded, the callback gets true and three
            // entries, the middle one empty.
            data.emplace_back(decoded ? Bytes(decoded->begin(), decoded->end()) : Bytes{});
        }
        if (cb) cb(true, std::move(data));
    }(std::move(callback), std::move(playerIds)));
}

void HPhotonServiceManager::RequestPlayersState(std::function<void(bool, std::vector<std::int32_t>)> callback,
                                                Ids playerIds) {
    Run([](std::function<void(bool, std::vector<std::int32_t>)> cb, Ids ids) -> eng::Routine {
        co_yield QxAwait(QxCoroutineDirector::Do(_CheckConnect()));
        if (!Ready()) {
            if (cb) cb(false, {});
            co_return;
        }
        auto request = Ex::API_GetPlayersState(*Instance(), ids);
        co_yield QxAwait(request);
        const rt::OperationResponse& r = request->m_Response;
        // A state that is not a 32-bit number makes the whole request fail; no partial list is
        // passed on.
        auto states = succeeded(r) ? arrayOf<std::int32_t>(r.parameters, K(Key::kSerializeClass))
                                   : std::optional<std::vector<std::int32_t>>{};
        if (cb) {
            if (states)
                cb(true, std::move(*states));
            else
                cb(false, {});
        }
    }(std::move(callback), std::move(playerIds)));
}

void HPhotonServiceManager::CommitState(FlagCallback callback, std::int32_t state,
                                        std::optional<std::string> data) {
    Run([](FlagCallback cb, std::int32_t s, std::optional<std::string> d) -> eng::Routine {
        co_yield QxAwait(QxCoroutineDirector::Do(_CheckConnect()));
        if (!Ready()) {
            if (cb) cb(false);
            co_return;
        }
        // The pointer leads into the coroutine's own frame and so stays valid for the call.
        // Without data it is null and the key is left out, while an empty text is still sent.
        auto request = Ex::API_UpdateState(*Instance(), s, d ? &*d : nullptr);
        co_yield QxAwait(request);
        if (cb) cb(succeeded(request->m_Response));
    }(std::move(callback), state, std::move(data)));
}

void HPhotonServiceManager::OpenSession(std::function<void(bool, std::string, std::int32_t)> callback,
                                        std::int32_t memberCount) {
    Run([](std::function<void(bool, std::string, std::int32_t)> cb, std::int32_t count) -> eng::Routine {
        co_yield QxAwait(QxCoroutineDirector::Do(_CheckConnect()));
        if (!Ready()) {
            if (cb) cb(false, {}, 0);
            co_return;
        }
        auto request = Ex::API_OpenTempSession(*Instance(), count);
        co_yield QxAwait(request);
        // The callback is tested here because reportSession calls it unconditionally.
        if (cb) reportSession(request->m_Response, cb);
    }(std::move(callback), memberCount));
}

void HPhotonServiceManager::JoinSession(std::function<void(std::int32_t, std::int32_t)> callback,
                                        std::string sessionId) {
    Run([](std::function<void(std::int32_t, std::int32_t)> cb, std::string session) -> eng::Routine {
        co_yield QxAwait(QxCoroutineDirector::Do(_CheckConnect()));
        if (!Ready()) {
            // The same code as for a missing session, so the caller cannot tell the two apart.
            if (cb) cb(-1, 0);
            co_return;
        }
        auto request = Ex::API_JoinTempSession(*Instance(), session);
        co_yield QxAwait(request);
        const rt::OperationResponse& r = request->m_Response;
        if (!cb) co_return;
        const auto* ttl = r.parameters.get<std::int32_t>(K(Key::kValue));
        // Results for the caller: 0 with the time to live when joined, 1 when the session is full,
        // -1 when it does not exist, -2 for the rest. A successful answer without a time to live
        // matches none of the first three and also ends as -2.
        if (succeeded(r) && ttl != nullptr)
            cb(0, *ttl);
        else if (r.returnCode == QxProtocol::kReturnSessionFull)
            cb(1, 0);
        else if (r.returnCode == QxProtocol::kReturnSessionMissing)
            cb(-1, 0);
        else
            cb(-2, 0);
    }(std::move(callback), std::move(sessionId)));
}

void HPhotonServiceManager::CloseSession(FlagCallback callback, std::string sessionId, std::string otherId) {
    Run([](FlagCallback cb, std::string session, std::string other) -> eng::Routine {
        co_yield QxAwait(QxCoroutineDirector::Do(_CheckConnect()));
        if (!Ready()) {
            if (cb) cb(false);
            co_return;
        }
        // otherId decides the operation: empty means the local user leaves the session, anything
        // else removes that player from it.
        auto request = other.empty() ? Ex::API_ExitTempSession(*Instance(), session)
                                     : Ex::API_KickTempSession(*Instance(), session, other);
        co_yield QxAwait(request);
        if (cb) cb(succeeded(request->m_Response));
    }(std::move(callback), std::move(sessionId), std::move(otherId)));
}

void HPhotonServiceManager::JoinOrCreateNamedSession(
    std::function<void(bool, std::string, std::int32_t)> callback, std::string sessionName,
    std::int32_t memberCount) {
    Run([](std::function<void(bool, std::string, std::int32_t)> cb, std::string name,
           std::int32_t count) -> eng::Routine {
        co_yield QxAwait(QxCoroutineDirector::Do(_CheckConnect()));
        if (!Ready()) {
            if (cb) cb(false, {}, 0);
            co_return;
        }
        // The callback receives the session's id, not the name passed in. The later calls for
        // joining, messaging, listing or closing send that id, so the caller has to keep it.
        auto request = Ex::API_JoinOrCreateCustomSession(*Instance(), name, count);
        co_yield QxAwait(request);
        if (cb) reportSession(request->m_Response, cb);
    }(std::move(callback), std::move(sessionName), memberCount));
}

void HPhotonServiceManager::GetSessionMembers(std::function<void(bool, Ids)> callback,
                                              std::string sessionId) {
    Run([](std::function<void(bool, Ids)> cb, std::string session) -> eng::Routine {
        co_yield QxAwait(QxCoroutineDirector::Do(_CheckConnect()));
        if (!Ready()) {
            if (cb) cb(false, {});
            co_return;
        }
        auto request = Ex::API_GetMemberTempSession(*Instance(), session);
        co_yield QxAwait(request);
        const rt::OperationResponse& r = request->m_Response;
        // Members come back under kValue, unlike the player queries, whose lists are under
        // kSerializeClass. An empty list is still reported as a success.
        auto members =
            succeeded(r) ? arrayOf<std::string>(r.parameters, K(Key::kValue)) : std::optional<Ids>{};
        if (!cb) co_return;
        if (members)
            cb(true, std::move(*members));
        else
            cb(false, {});
    }(std::move(callback), std::move(sessionId)));
}
