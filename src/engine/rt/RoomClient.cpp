/*
 * Runs the connection to the room service as a state machine: the public operations check state_,
 * pack their arguments into a table and send it as a request frame through sendOp(). service()
 * runs queued local callbacks, moves the socket's bytes, sends the greeting and the pings, and
 * passes received frames to handle(), which splits responses from events. Those handlers move
 * state_ onward and update room_, players_ and localId_ before they tell the listener. Offline
 * mode keeps the same room interface without a socket: state changes at once and the callbacks
 * wait in local_ for the next service(). Online, connectToMaster() comes first, and service() must
 * keep being called, since even the greeting is sent from there.
 */
#include "engine/rt/RoomClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/rt/RoomProtocol.h"
#include "engine/rt/Wire.h"

namespace rt {
using namespace room;

namespace {
// In seconds of clock_. Each answered ping also renews the estimate of the server's clock, so this
// sets how often serverTime() is corrected.
constexpr double kPingInterval = 2.0;

// The steady clock's starting point is arbitrary, so only differences between two readings mean
// anything.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The result travels as a nested table under kOptions in a join or create request.
Table optionsTable(const RoomOptions& o) {
    Table t;
    t.set(key(kMaxPlayers), Value(o.maxPlayers));
    t.set(key(kVisible), Value(o.visible));
    t.set(key(kOpen), Value(o.open));
    t.set(key(kRoomProps), Value(o.customProperties));
    t.set(key(kPublishUserId), Value(o.publishUserId));
    return t;
}

// Only the id is required: without it the result is false and out is untouched. A missing nickname
// or user id leaves that field as the caller had it.
bool readPlayer(const Table& t, Player& out) {
    const std::int32_t* id = t.get<std::int32_t>(key(kActorId));
    if (id == nullptr) return false;
    out.id = *id;
    if (const auto* n = t.get<std::string>(key(kNickname))) out.nickname = *n;
    if (const auto* u = t.get<std::string>(key(kUserId))) out.userId = *u;
    return true;
}
}  // namespace

const char* ToString(ClientState s) {
    switch (s) {
        case ClientState::Disconnected:
            return "Disconnected";
        case ClientState::Connecting:
            return "Connecting";
        case ClientState::ConnectedToMaster:
            return "ConnectedToMaster";
        case ClientState::Joining:
            return "Joining";
        case ClientState::Joined:
            return "Joined";
        case ClientState::Leaving:
            return "Leaving";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const char* ToString(DisconnectCause c) {
    switch (c) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::ExceptionOnConnect:
            return "ExceptionOnConnect";
        case DisconnectCause::ServerRefused:
            return "ServerRefused";
        case DisconnectCause::ServerDisconnect:
            // The text differs from the enumerator's name, so anything matching on the string must
            // expect this form.
            return "DisconnectByServer";
        case DisconnectCause::InvalidData:
            return "InvalidData";
        case DisconnectCause::DisconnectByClient:
            return "DisconnectByClient";
    }
    return "?";
}

RoomClient::RoomClient() : clock_(steadySeconds) {}
// Destruction raises no listener callback; an owner that needs onDisconnected calls disconnect()
// first.
RoomClient::~RoomClient() = default;

// Starts from fresh settings so that nothing of an earlier context or validator remains. A
// validator given with a null context is dropped, because plain TCP has no certificate to check.
void RoomClient::setTls(const net::TlsContext* context, net::TlsStream::Validator validator) {
    tls_ = TlsSettings{};
    tls_.context = context;
    if (context != nullptr) tls_.validator = std::move(validator);
}

void RoomClient::setClock(ClockFn clock) {
    // An empty function falls back to the steady clock, because now() calls clock_ unchecked and
    // an empty std::function would throw.
    clock_ = clock ? std::move(clock) : ClockFn(steadySeconds);
}

void RoomClient::log(LogLevel level, const std::string& text) {
    // Lower numbers are more severe: with logLevel_ at Warning (1), Error (0) and Warning pass and
    // Info (2) is dropped.
    if (listener_ != nullptr && static_cast<int>(level) <= static_cast<int>(logLevel_))
        listener_->onLog(level, text);
}

bool RoomClient::connectToMaster(const std::string& host, std::uint16_t port, const std::string& appId,
                                 const std::string& appVersion) {
    if (offline_ || state_ != ClientState::Disconnected) return false;
    // The socket stays local until connect() succeeds, so a refused attempt leaves the client's
    // state and stored ids unchanged.
    auto s = std::make_unique<FrameSocket>();
    if (!s->connect(host, port, tls_.context != nullptr ? &tls_ : nullptr)) {
        log(LogLevel::Warning, "connect refused: " + s->error());
        return false;
    }
    socket_ = std::move(s);
    appId_ = appId;
    appVersion_ = appVersion;
    // Makes service() send the greeting once the new socket is open; the ids stored above are what
    // it will carry.
    greeted_ = false;
    state_ = ClientState::Connecting;
    return true;
}

// The common end of a connection, whoever ended it. The old state is noted first because it picks
// the callback: an attempt still in Connecting reports onConnectFailed, a later state
// onDisconnected, and an already disconnected client nothing.
void RoomClient::dropConnection(DisconnectCause cause) {
    const bool wasConnecting = state_ == ClientState::Connecting;
    const bool had = state_ != ClientState::Disconnected;
    if (socket_) socket_->close();
    socket_.reset();
    // All state is reset before the listener is called, so inside the callback the client already
    // reads as disconnected and without a room.
    state_ = ClientState::Disconnected;
    room_.reset();
    players_.clear();
    localId_ = -1;
    if (!had || listener_ == nullptr) return;
    if (wasConnecting)
        listener_->onConnectFailed(cause);
    else
        listener_->onDisconnected(cause);
}

void RoomClient::disconnect() {
    if (offline_) {
        room_.reset();
        players_.clear();
        return;
    }
    dropConnection(DisconnectCause::DisconnectByClient);
}

void RoomClient::setOfflineMode(bool offline) {
    // Setting the current mode again must do nothing, or a repeated call would throw away the
    // offline room.
    if (offline == offline_) return;
    // Runs while offline_ still has its old value, so a live connection is closed and reported
    // before the mode changes.
    if (offline && state_ != ClientState::Disconnected) dropConnection(DisconnectCause::DisconnectByClient);
    offline_ = offline;
    room_.reset();
    players_.clear();
    localId_ = -1;
    // Offline starts as if greeted, so rooms can be created at once; no onConnectedToMaster is
    // raised for it.
    state_ = offline ? ClientState::ConnectedToMaster : ClientState::Disconnected;
}

bool RoomClient::sendOp(std::uint32_t code, Table params, bool reliable, std::uint8_t channel, bool encrypt) {
    if (!socket_ || socket_->state() == FrameSocket::State::Closed) return false;
    Frame f;
    f.kind = Frame::Kind::Request;
    f.code = code;
    f.params = std::move(params);
    // Every frame takes a new id, even when the send below then fails.
    f.id = nextRequestId_++;
    f.reliable = reliable;
    f.channel = channel;
    f.encrypt = encrypt;
    return socket_->send(f);
}

// Shared by create and join-or-create, which differ online only in the operation code. True means
// the request was accepted, not that the room was entered; that comes through the listener.
bool RoomClient::joinOp(std::uint32_t code, const std::string& name, const RoomOptions& options,
                        const std::string& lobby) {
    if (state_ != ClientState::ConnectedToMaster) return false;
    if (offline_) {
        // The offline room is built from the options alone, with the local player as id 1 and also
        // as master, so isMasterClient() is true. The lobby and publishUserId play no part here.
        RoomInfo info;
        info.name = name;
        info.maxPlayers = options.maxPlayers;
        info.visible = options.visible;
        info.open = options.open;
        info.properties = options.customProperties;
        info.masterId = 1;
        room_ = std::move(info);
        localId_ = 1;
        players_ = {Player{1, nickname_, userId_, true}};
        state_ = ClientState::Joined;
        // The state is already Joined, but the callbacks wait for service(), so the listener is
        // not called from inside the caller's own operation. It is tested before each call because
        // the first callback may clear it.
        local_.push_back([this] {
            if (listener_ != nullptr) listener_->onCreatedRoom();
            if (listener_ != nullptr) listener_->onJoinedRoom();
        });
        return true;
    }
    Table p;
    p.set(key(kRoomName), Value(name));
    p.set(key(kLobby), Value(lobby));
    p.set(key(kOptions), Value(optionsTable(options)));
    p.set(key(kNickname), Value(nickname_));
    p.set(key(kUserId), Value(userId_));
    if (!sendOp(code, std::move(p))) return false;
    // Set only after the send succeeded; a failed send leaves the client in ConnectedToMaster,
    // free to try again.
    state_ = ClientState::Joining;
    return true;
}

bool RoomClient::joinOrCreateRoom(const std::string& name, const RoomOptions& options,
                                  const std::string& lobby) {
    return joinOp(kOpJoinOrCreate, name, options, lobby);
}

bool RoomClient::createRoom(const std::string& name, const RoomOptions& options, const std::string& lobby) {
    return joinOp(kOpCreate, name, options, lobby);
}

bool RoomClient::joinRandomRoom(const Table& expected, std::uint8_t expectedMaxPlayers, MatchmakingMode mode,
                                const std::string& lobby) {
    if (state_ != ClientState::ConnectedToMaster) return false;
    if (offline_) {
        // There are no other rooms to match offline, so the search fails through the usual
        // callback at the next service() while the state stays ConnectedToMaster.
        local_.push_back([this] {
            if (listener_ != nullptr) listener_->onJoinRandomFailed(kNoMatchFound, "No match found");
        });
        return true;
    }
    Table p;
    p.set(key(kLobby), Value(lobby));
    p.set(key(kExpectedProps), Value(expected));
    p.set(key(kExpectedMaxPlayers), Value(expectedMaxPlayers));
    p.set(key(kMatchmaking), Value(static_cast<std::uint8_t>(mode)));
    p.set(key(kNickname), Value(nickname_));
    p.set(key(kUserId), Value(userId_));
    if (!sendOp(kOpJoinRandom, std::move(p))) return false;
    state_ = ClientState::Joining;
    return true;
}

bool RoomClient::leaveRoom() {
    if (!inRoom()) return false;
    if (offline_) {
        room_.reset();
        players_.clear();
        localId_ = -1;
        state_ = ClientState::ConnectedToMaster;
        local_.push_back([this] {
            if (listener_ != nullptr) listener_->onLeftRoom();
        });
        return true;
    }
    if (!sendOp(kOpLeave, {})) return false;
    // inRoom() is false from here on, so room operations are refused and room events dropped,
    // while room_ and players_ stay readable until the answer clears them.
    state_ = ClientState::Leaving;
    return true;
}

bool RoomClient::setRoomVisibleOpen(bool visible, bool open) {
    if (!inRoom()) return false;
    // The local copy changes before the request goes out, so room() shows the new values at once;
    // a later kEvRoomChanged can overwrite them.
    room_->visible = visible;
    room_->open = open;
    if (offline_) return true;
    Table p;
    p.set(key(kVisible), Value(visible));
    p.set(key(kOpen), Value(open));
    return sendOp(kOpSetRoom, std::move(p));
}

// A call can have two halves: a request to the service and a local run for the sender. Online, All
// and AllBuffered use both, the Others targets only the request, and the ViaServer targets also
// only the request, with the sender's run left to a kEvRpc. Offline there is no request, so the
// ViaServer targets run locally and the Others targets do nothing yet still return true.
bool RoomClient::rpc(int viewId, const std::string& method, RpcTarget target, const Array& args) {
    if (!inRoom()) return false;
    const bool localNow = target == RpcTarget::All || target == RpcTarget::AllBuffered || offline_;
    const bool toServer = !offline_;
    if (toServer) {
        Table p;
        p.set(key(kViewId), Value(static_cast<std::int32_t>(viewId)));
        p.set(key(kMethod), Value(method));
        p.set(key(kTarget), Value(static_cast<std::uint8_t>(target)));
        p.set(key(kArgs), Value(args));
        // Sending comes first, so a failed send does not leave the sender as the only one to run
        // the call.
        if (!sendOp(kOpRpc, std::move(p))) return false;
    }
    if (localNow && target != RpcTarget::Others && target != RpcTarget::OthersBuffered) {
        // The sender's own half of a call to all runs here, not through the server.
        local_.push_back([this, sender = localId_, viewId, method, args] {
            if (listener_ != nullptr) listener_->onRpc(sender, viewId, method, args);
        });
    }
    return true;
}

bool RoomClient::raiseEvent(std::uint8_t code, const Table& content, bool toOthersOnly) {
    if (!inRoom()) return false;
    // Offline the sender is the only possible receiver, so an event for others only is accepted
    // and goes nowhere. Online nothing is queued locally, even when the sender is included.
    if (offline_) {
        if (!toOthersOnly)
            local_.push_back([this, code, content, sender = localId_] {
                if (listener_ != nullptr) listener_->onEvent(code, content, sender);
            });
        return true;
    }
    Table p;
    p.set(key(kEventCode), Value(code));
    p.set(key(kContent), Value(content));
    p.set(key(kTarget), Value(static_cast<std::uint8_t>(toOthersOnly ? 1 : 0)));
    return sendOp(kOpRaiseEvent, std::move(p));
}

bool RoomClient::opCustom(std::uint32_t code, const Table& params, bool reliable, std::uint8_t channel,
                          bool encrypt) {
    // handleResponse() uses the same lower bound to route answers to onCustomResponse, so the two
    // checks must stay in step.
    if (code < kFirstCustomOp || offline_) return false;
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::Joined) return false;
    return sendOp(code, params, reliable, channel, encrypt);
}

// The pointer leads into players_ and is invalid once a player enters or leaves or the room ends,
// so it should not be kept across service(). Null when the id is unknown.
const Player* RoomClient::player(int id) const {
    for (const Player& p : players_)
        if (p.id == id) return &p;
    return nullptr;
}

// Adds the whole milliseconds since the last estimate to the server's time and wraps at 2^32. With
// a base of 4294967000 and 1.5 s elapsed the sum is 4294968500, which wraps to 1204 and gives
// 1.204.
double RoomClient::serverTime() const {
    const double elapsedMs = std::floor((now() - localAt_) * 1000.0);
    const double ms = std::fmod(static_cast<double>(serverBaseMs_) + elapsedMs, 4294967296.0);
    return ms / 1000.0;
}

int RoomClient::allocateViewId() {
    // The counter runs from 1 to 999 and then returns to 1, which keeps a player's ids within one
    // thousand: player 3 gets 3001 to 3999, then 3001 again. Without a local id the first part is
    // 0.
    viewCounter_ = viewCounter_ % 999 + 1;
    return (localId_ > 0 ? localId_ : 0) * 1000 + viewCounter_;
}

void RoomClient::service() {
    if (!local_.empty() && queueRunning_) {
        // The list is moved out before it runs, because a callback may queue further calls; those
        // land in the emptied local_ and run at the next service() instead of growing the vector
        // under the loop.
        auto calls = std::move(local_);
        local_.clear();
        for (auto& c : calls) c();
    }
    if (!socket_) return;
    // The result is kept for the end of the function, so that frames already received are handled
    // before the end of the connection is reported.
    const bool alive = socket_->pump();
    if (socket_->state() == FrameSocket::State::Open && !greeted_) {
        greeted_ = true;
        Table p;
        p.set(key(kAppId), Value(appId_));
        p.set(key(kAppVersion), Value(appVersion_));
        // The greeting counts as the first ping: its answer gives the first round-trip time and
        // clock estimate.
        pingSentAt_ = now();
        sendOp(kOpConnect, std::move(p));
    }
    // No pings before the greeting is answered. Joining and Leaving are included, so a slow join
    // does not stop them.
    if (state_ != ClientState::Connecting && state_ != ClientState::Disconnected &&
        now() - lastPing_ >= kPingInterval) {
        lastPing_ = now();
        pingSentAt_ = now();
        pingId_ = nextRequestId_;
        sendOp(kOpPing, {});
    }
    if (queueRunning_) {
        // socket_ is tested on every pass because handling a frame can drop the connection and
        // reset it, as a refused greeting does.
        Frame f;
        while (socket_ && socket_->receive(f)) handle(f);
    }
    if (!alive && socket_) {
        // Frames that arrived before the end were delivered first (unless the queue is stopped).
        const std::string why = socket_->error();
        log(LogLevel::Warning, "connection ended: " + why);
        // Tests whether the error text begins with "bad frame", so the wording of that socket
        // error decides the reported cause.
        const bool bad = why.rfind("bad frame", 0) == 0;
        if (!queueRunning_) return;  // deliver the end after the held frames
        // A bad frame gives InvalidData in any state. Otherwise an end during Connecting is
        // ExceptionOnConnect and a later one ServerDisconnect. dropConnection() still picks the
        // callback by state, so a bad frame while connecting arrives as
        // onConnectFailed(InvalidData).
        dropConnection(state_ == ClientState::Connecting && !bad
                           ? DisconnectCause::ExceptionOnConnect
                           : (bad ? DisconnectCause::InvalidData : DisconnectCause::ServerDisconnect));
    }
}

void RoomClient::handle(const Frame& f) {
    if (f.kind == Frame::Kind::Response)
        handleResponse(f);
    else if (f.kind == Frame::Kind::Event)
        handleEvent(f);
    else
        log(LogLevel::Warning, "unexpected request frame from the service");
}

// Replaces the whole room with the one in the joined event. Fields that are absent keep the
// defaults of RoomInfo, and nothing of an earlier room or its players is carried over.
void RoomClient::readRoom(const Table& p) {
    RoomInfo info;
    if (const auto* n = p.get<std::string>(key(kRoomName))) info.name = *n;
    if (const auto* m = p.get<std::uint8_t>(key(kMaxPlayers))) info.maxPlayers = *m;
    if (const auto* v = p.get<bool>(key(kVisible))) info.visible = *v;
    if (const auto* o = p.get<bool>(key(kOpen))) info.open = *o;
    if (const auto* props = p.get<Table>(key(kRoomProps))) info.properties = *props;
    if (const auto* master = p.get<std::int32_t>(key(kMasterId))) info.masterId = *master;
    room_ = std::move(info);
    players_.clear();
    // Must be read before the players, since isLocal below compares each id with it.
    if (const auto* id = p.get<std::int32_t>(key(kActorId))) localId_ = *id;
    if (const auto* list = p.get<Array>(key(kPlayers)))
        for (const Value& v : list->items)
            if (const Table* t = v.as<Table>()) {
                Player pl;
                // An entry without an id is skipped and the rest of the list is still read.
                if (!readPlayer(*t, pl)) continue;
                pl.isLocal = pl.id == localId_;
                players_.push_back(std::move(pl));
            }
}

void RoomClient::handleResponse(const Frame& f) {
    if (f.code == kOpConnect || f.code == kOpPing) {
        const double t = now();
        // Clamped at 0 in case a substituted clock steps backwards.
        roundTrip_ = std::max(0.0, t - pingSentAt_);
        // Assumes the answer took half the round trip, so half of it in milliseconds is added to
        // the server's stamp: 0.08 s gives 0.08 * 500 = 40 ms.
        serverBaseMs_ = f.serverMs + static_cast<std::uint32_t>(std::lround((t - pingSentAt_) * 500.0));
        localAt_ = t;
    }
    switch (f.code) {
        case kOpConnect:
            // An answer in any other state is ignored, so it cannot pull a client that has moved
            // on back to ConnectedToMaster.
            if (state_ != ClientState::Connecting) return;
            if (f.returnCode != kOk) {
                log(LogLevel::Error, "service refused the connection: " + f.debug);
                dropConnection(DisconnectCause::ServerRefused);
                return;
            }
            state_ = ClientState::ConnectedToMaster;
            // Puts the first ping a full interval after the greeting, which has just measured the
            // same thing.
            lastPing_ = now();
            if (listener_ != nullptr) listener_->onConnectedToMaster();
            return;
        case kOpPing:
            return;
        case kOpJoinOrCreate:
        case kOpCreate:
        case kOpJoinRandom:
            // The state stays Joining after a success, because only kEvJoined carries the room and
            // its players.
            if (f.returnCode == kOk) return;  // the joined event follows
            // Restored before the failure callback, so the listener can start another join or
            // create from inside it.
            if (state_ == ClientState::Joining) state_ = ClientState::ConnectedToMaster;
            if (listener_ == nullptr) return;
            if (f.code == kOpJoinRandom)
                listener_->onJoinRandomFailed(f.returnCode, f.debug);
            else if (f.code == kOpCreate)
                listener_->onCreateRoomFailed(f.returnCode, f.debug);
            else
                listener_->onJoinRoomFailed(f.returnCode, f.debug);
            return;
        case kOpLeave:
            // The room is given up whatever the return code says.
            room_.reset();
            players_.clear();
            localId_ = -1;
            state_ = ClientState::ConnectedToMaster;
            if (listener_ != nullptr) listener_->onLeftRoom();
            return;
        default:
            // Custom answers reach the listener with their return code, failed or not; for the
            // remaining codes a failure is only logged.
            if (f.code >= kFirstCustomOp && listener_ != nullptr)
                listener_->onCustomResponse(f.code, f.returnCode, f.debug, f.params);
            else if (f.returnCode != kOk)
                log(LogLevel::Warning, "operation " + std::to_string(f.code) + " failed: " + f.debug);
            return;
    }
}

void RoomClient::handleEvent(const Frame& f) {
    const Table& p = f.params;
    switch (f.code) {
        case kEvJoined: {
            // A joined event that no pending join is waiting for is ignored, so it cannot replace
            // the current room.
            if (state_ != ClientState::Joining) return;
            readRoom(p);
            state_ = ClientState::Joined;
            // View ids start over in each room: for player 2 the next one is 2001.
            viewCounter_ = 0;
            const bool* created = p.get<bool>(key(kCreated));
            if (listener_ != nullptr && created != nullptr && *created) listener_->onCreatedRoom();
            if (listener_ != nullptr) listener_->onJoinedRoom();
            return;
        }
        case kEvPlayerJoined: {
            if (!inRoom()) return;
            const Table* t = p.get<Table>(key(kPlayer));
            Player pl;
            // Drops an event without a usable player and one for an id already listed, so players_
            // holds no id twice through this path and onPlayerEntered is not repeated.
            if (t == nullptr || !readPlayer(*t, pl) || player(pl.id) != nullptr) return;
            players_.push_back(pl);
            if (listener_ != nullptr) listener_->onPlayerEntered(pl);
            return;
        }
        case kEvPlayerLeft: {
            if (!inRoom()) return;
            const auto* id = p.get<std::int32_t>(key(kActorId));
            // The new master is stored before the player is removed, so isMasterClient() is
            // already right inside onPlayerLeft. It is taken even when the event names no player.
            if (const auto* master = p.get<std::int32_t>(key(kMasterId))) room_->masterId = *master;
            if (id == nullptr) return;
            for (auto it = players_.begin(); it != players_.end(); ++it)
                if (it->id == *id) {
                    // Copied because erase() destroys the entry and the callback still needs it.
                    // Returning straight after also avoids using the invalidated iterator.
                    const Player gone = *it;
                    players_.erase(it);
                    if (listener_ != nullptr) listener_->onPlayerLeft(gone);
                    return;
                }
            return;
        }
        case kEvRoomChanged:
            if (!inRoom()) return;
            // Each flag is optional, and one that is absent keeps its value. The listener gets no
            // callback for this change.
            if (const auto* v = p.get<bool>(key(kVisible))) room_->visible = *v;
            if (const auto* o = p.get<bool>(key(kOpen))) room_->open = *o;
            return;
        case kEvRpc: {
            if (!inRoom()) return;
            const auto* sender = p.get<std::int32_t>(key(kActorId));
            const auto* view = p.get<std::int32_t>(key(kViewId));
            const auto* method = p.get<std::string>(key(kMethod));
            const auto* args = p.get<Array>(key(kArgs));
            // All four fields are required, as the callback takes each of them by value or
            // reference and a null here cannot be passed on.
            if (sender == nullptr || view == nullptr || method == nullptr || args == nullptr) {
                log(LogLevel::Warning, "room call without its fields dropped");
                return;
            }
            if (listener_ != nullptr) listener_->onRpc(*sender, *view, *method, *args);
            return;
        }
        case kEvCustom: {
            if (!inRoom()) return;
            const auto* code = p.get<std::uint8_t>(key(kEventCode));
            const auto* content = p.get<Table>(key(kContent));
            const auto* sender = p.get<std::int32_t>(key(kActorId));
            if (code == nullptr || content == nullptr) return;
            // An event without a sender is still delivered, with 0 as the sender id.
            if (listener_ != nullptr) listener_->onEvent(*code, *content, sender != nullptr ? *sender : 0);
            return;
        }
        default:
            // Unlike the room events above, these are passed on without checking inRoom(), so a
            // listener may get them in other states too.
            if (f.code >= kFirstLogicEvent && listener_ != nullptr) listener_->onLogicEvent(f.code, p);
            return;
    }
}

}  // namespace rt
