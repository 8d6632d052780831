#pragma once
// The client of the room service: a master connection, rooms joined or created by name or found by
// matchmaking on their properties, the room's players, named remote calls on views (to all, to the
// others, buffered for later joiners, or looped back through the server in the common order), events,
// custom operations for the room's server-side logic, and the service's shared clock.
//
// Single-threaded: nothing happens between service() calls, which move the bytes and deliver every
// callback to the listener. While the incoming queue is stopped (setQueueRunning(false)) frames are
// kept, in order, and delivered once it runs again.
//
// The listener is a link and must outlive the client or be cleared first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rt/FrameSocket.h"
#include "engine/rt/Value.h"

namespace rt {

// Where the client stands; operations check it.
enum class ClientState : std::uint8_t {
    Disconnected,       // no connection; connectToMaster may start one
    Connecting,         // socket opening or the service's greeting pending
    ConnectedToMaster,  // may join, create or match; custom operations go to the master
    Joining,            // a join, create or match is in flight
    Joined,             // inside a room: calls, events and custom operations reach it
    Leaving,            // leave sent; back to ConnectedToMaster when answered
};
const char* ToString(ClientState s);

enum class DisconnectCause : std::uint8_t {
    None,
    ExceptionOnConnect,  // the socket could not be opened (refused, unreachable, bad address)
    ServerRefused,       // the service answered the greeting with an error
    ServerDisconnect,    // the service closed the connection
    InvalidData,         // the service sent a frame that does not decode
    DisconnectByClient,
};
const char* ToString(DisconnectCause c);

enum class RpcTarget : std::uint8_t {
    All = 0,
    Others = 1,
    AllBuffered = 2,
    OthersBuffered = 3,
    AllViaServer = 4,
    AllBufferedViaServer = 5,
};

enum class MatchmakingMode : std::uint8_t { FillRoom = 0, SerialMatching = 1, RandomMatching = 2 };

enum class LogLevel : std::uint8_t { Error = 0, Warning = 1, Info = 2, All = 3 };

struct Player {
    int id = 0;
    std::string nickname;
    std::string userId;  // empty unless the room publishes user ids
    bool isLocal = false;
};

struct RoomOptions {
    std::uint8_t maxPlayers = 0;  // 0: no limit
    bool visible = true;
    bool open = true;
    Table customProperties;  // text keys
    bool publishUserId = false;
};

struct RoomInfo {
    std::string name;
    std::uint8_t maxPlayers = 0;
    bool visible = true;
    bool open = true;
    Table properties;
    int masterId = 0;
};

class RoomListener {
  public:
    virtual ~RoomListener() = default;
    virtual void onConnectedToMaster() {}
    // Connecting failed (socket or greeting); the client is disconnected again.
    virtual void onConnectFailed(DisconnectCause) {}
    // An established connection ended (by either side).
    virtual void onDisconnected(DisconnectCause) {}
    virtual void onCreatedRoom() {}
    virtual void onJoinedRoom() {}
    virtual void onJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void onJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void onCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void onLeftRoom() {}
    virtual void onPlayerEntered(const Player&) {}
    virtual void onPlayerLeft(const Player&) {}
    virtual void onPlayerPropertiesChanged(const Player&, const Table&) {}
    virtual void onRpc(int /*senderId*/, int /*viewId*/, const std::string& /*method*/,
                       const Array& /*args*/) {}
    virtual void onEvent(std::uint8_t /*code*/, const Table& /*content*/, int /*senderId*/) {}
    // Responses to custom operations (codes from 100), passed on as they came.
    virtual void onCustomResponse(std::uint32_t /*opCode*/, int /*returnCode*/, const std::string& /*debug*/,
                                  const Table& /*params*/) {}
    // Events of the room's server-side logic (codes from 200).
    virtual void onLogicEvent(std::uint32_t /*code*/, const Table& /*params*/) {}
    virtual void onLog(LogLevel, const std::string&) {}
};

class RoomClient {
  public:
    // Seconds of a monotonic clock; tests substitute their own.
    using ClockFn = std::function<double()>;

    RoomClient();
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    void setListener(RoomListener* l) { listener_ = l; }
    void setClock(ClockFn clock);
    void setLogLevel(LogLevel level) { logLevel_ = level; }
    LogLevel logLevel() const { return logLevel_; }

    // TLS for the connections started from now on (the context must outlive the client); a null
    // context: plain TCP. The certificate must carry the host's name and chain to the context's
    // roots, unless the validator (when given) accepts its policy errors; a refused certificate ends
    // the attempt as onConnectFailed(ExceptionOnConnect).
    void setTls(const net::TlsContext* context, net::TlsStream::Validator validator = {});
    bool usesTls() const { return tls_.context != nullptr; }

    // Starts connecting; false when refused at once (already connected, address unusable).
    bool connectToMaster(const std::string& host, std::uint16_t port, const std::string& appId,
                         const std::string& appVersion);
    // Closes the connection; raises onDisconnected(DisconnectByClient) when there was one.
    void disconnect();
    // Moves bytes and delivers callbacks. Call once per frame (or physics step).
    void service();

    // Room operations; each answers whether it was sent (the outcome comes as a callback).
    bool joinOrCreateRoom(const std::string& name, const RoomOptions& options, const std::string& lobby);
    bool createRoom(const std::string& name, const RoomOptions& options, const std::string& lobby);
    bool joinRandomRoom(const Table& expectedProperties, std::uint8_t expectedMaxPlayers,
                        MatchmakingMode mode, const std::string& lobby);
    bool leaveRoom();
    bool setRoomVisibleOpen(bool visible, bool open);
    bool rpc(int viewId, const std::string& method, RpcTarget target, const Array& args);
    // How many times a second a view's owner writes its stream unless the game sets another rate.
    static constexpr int kDefaultSerializationRate = 10;
    bool raiseEvent(std::uint8_t code, const Table& content, bool toOthersOnly);
    // A custom operation (code >= 100) to the room's server-side logic.
    bool opCustom(std::uint32_t code, const Table& params, bool reliable, std::uint8_t channel, bool encrypt);

    // Offline: no connection; the client acts as connected and rooms hold the local player alone.
    void setOfflineMode(bool offline);
    bool offlineMode() const { return offline_; }
    void setQueueRunning(bool running) { queueRunning_ = running; }
    bool queueRunning() const { return queueRunning_; }

    ClientState state() const { return state_; }
    bool connectedToMaster() const { return state_ == ClientState::ConnectedToMaster; }
    bool inRoom() const { return state_ == ClientState::Joined && room_.has_value(); }
    const RoomInfo* room() const { return room_ ? &*room_ : nullptr; }
    const std::vector<Player>& players() const { return players_; }
    const Player* player(int id) const;
    int localPlayerId() const { return localId_; }
    bool isMasterClient() const { return inRoom() && room_->masterId == localId_; }
    void setNickname(std::string nick) { nickname_ = std::move(nick); }
    const std::string& nickname() const { return nickname_; }
    void setUserId(std::string id) { userId_ = std::move(id); }
    const std::string& userId() const { return userId_; }

    // The service's clock in seconds; wraps to 0 after 4294967.295 (2^32 ms).
    double serverTime() const;
    // The round-trip time of the last answered ping (or the greeting), in seconds; 0 before one.
    double roundTripTime() const { return roundTrip_; }
    // A view id unique in the room: the local player's id times 1000 plus a counter.
    int allocateViewId();

  private:
    bool sendOp(std::uint32_t code, Table params, bool reliable = true, std::uint8_t channel = 0,
                bool encrypt = false);
    void handle(const Frame& f);
    void handleResponse(const Frame& f);
    void handleEvent(const Frame& f);
    void readRoom(const Table& p);
    void dropConnection(DisconnectCause cause);
    void log(LogLevel level, const std::string& text);
    double now() const { return clock_(); }
    bool joinOp(std::uint32_t code, const std::string& name, const RoomOptions& options,
                const std::string& lobby);

    RoomListener* listener_ = nullptr;
    ClockFn clock_;
    TlsSettings tls_;
    LogLevel logLevel_ = LogLevel::Error;
    std::unique_ptr<FrameSocket> socket_;
    ClientState state_ = ClientState::Disconnected;
    bool offline_ = false;
    bool queueRunning_ = true;
    bool greeted_ = false;
    std::string appId_, appVersion_;
    std::string nickname_, userId_;
    std::optional<RoomInfo> room_;
    std::vector<Player> players_;
    int localId_ = -1;
    int viewCounter_ = 0;
    std::uint32_t nextRequestId_ = 1;
    // Server clock: the server's ms at localAt_, as estimated from the last ping.
    std::uint32_t serverBaseMs_ = 0;
    double localAt_ = 0.0;
    double lastPing_ = -1e9;
    std::uint32_t pingId_ = 0;
    double pingSentAt_ = 0.0;
    double roundTrip_ = 0.0;
    // Callbacks the client raises for itself (offline rooms, local halves of calls to all).
    std::vector<std::function<void()>> local_;
};

}  // namespace rt
