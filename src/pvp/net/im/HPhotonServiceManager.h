#pragma once
// The game's client of the instant-messaging server (sessions are its groups): connects and logs in
// by itself once the online settings have arrived (when the player's id is known and the online switch
// is on), keeps a connection status, reconnects 15 s after losing the connection, offers the friend
// rooms a small set of callback operations, and routes pushed messages to handlers by message id.
//
// Every operation returns at once and reports once through its callback (which may be empty), from
// a frame-stepped task: after a connection check (which connects on demand), the request, and its
// reply or failure. A request in flight when the connection drops reports failure at its time-out.
//
// A scene singleton kept across scene loads (a second one destroys itself when it wakes). Handlers
// are links: whoever registers one unregisters it before going away. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "pvp/net/im/ImMessages.h"
#include "pvp/net/im/QxBaseService.h"
#include "pvp/net/race/SerializationUnit.h"

enum class HPhotonServiceStatus : std::int32_t {
    None = 0,
    Connecting = 1,  // connecting or logging in: operations that did not start it fail at once
    Connected = 2,   // logged in: operations are sent
    Disconnect = 3,  // no connection: the next operation (or the reconnection wait) connects
};

// Message ids of the game's messages between players, carried in the HMsg frame.
struct HMsgID {
    static constexpr std::int32_t SessionMemberChanged = 10000;  // from event 2: 1 left, 2 joined
    static constexpr std::int32_t InviteMember = 10001;
    static constexpr std::int32_t StartRoomRun = 10002;
    static constexpr std::int32_t RoomMemberReady = 10003;
    static constexpr std::int32_t KnockoutFromSession = 10004;  // from event 2 "kick": 3
    static constexpr std::int32_t Disconnect = 10005;           // on losing the connection
    static constexpr std::int32_t RoomChat = 10006;
    static constexpr std::int32_t GameChat = 10007;
};

class HPhotonServiceManager : public Server::QxBaseService<HPhotonServiceManager> {
  public:
    using HMsg = ::HMsg;
    using Bytes = std::vector<std::uint8_t>;
    using Ids = std::vector<std::string>;
    // The sender's user id and the message bytes (nothing when the message has none).
    using Command = std::function<void(const std::string&, const std::optional<Bytes>&)>;
    using CommandId = std::uint64_t;
    using FlagCallback = std::function<void(bool)>;

    static constexpr float kReconnectWaitSeconds = 15.0f;
    static constexpr float kCheckPollSeconds = 0.2f;
    static constexpr int kConnectRetries = 2;
    static constexpr int kLoginRetries = 3;

    static HPhotonServiceManager* Instance() { return Shared(); }
    static void registerType();

    HPhotonServiceStatus status() const { return _status; }
    bool IsEnable() const;
    std::string serverIp() const;
    std::string UserId() override;

    CommandId RegistCmd(std::int32_t msgID, Command cmd);
    void UnregistCmd(std::int32_t msgID, CommandId cmd);
    // How many handlers a pushed message of this id reaches.
    std::size_t CmdCount(std::int32_t msgID) const;

    void SendCustomMsg(std::int32_t msgID, std::optional<Bytes> bytes, Ids receivers);
    void SendCustomMsg(FlagCallback callback, std::int32_t msgID, std::optional<Bytes> bytes, Ids receivers);
    // A message object is serialised first; no object sends the frame without bytes.
    template <class M>
    void SendCustomMsgObject(FlagCallback callback, std::int32_t msgID, const M* obj, Ids receivers) {
        SendCustomMsg(std::move(callback), msgID, bytesOf(obj), std::move(receivers));
    }
    void SendSessionMsg(std::int32_t msgID, std::optional<Bytes> bytes, std::string sessionId);
    template <class M>
    void SendSessionMsgObject(std::int32_t msgID, const M* obj, std::string sessionId) {
        SendSessionMsg(msgID, bytesOf(obj), std::move(sessionId));
    }
    void RequestPlayersData(std::function<void(bool, std::vector<Bytes>)> callback, Ids playerIds);
    void RequestPlayersState(std::function<void(bool, std::vector<std::int32_t>)> callback, Ids playerIds);
    void CommitState(FlagCallback callback, std::int32_t state, std::optional<std::string> data);
    void OpenSession(std::function<void(bool, std::string, std::int32_t)> callback, std::int32_t memberCount);
    // 0 and the remaining lifetime; 1 full; -1 missing or no connection; -2 any other failure.
    void JoinSession(std::function<void(std::int32_t, std::int32_t)> callback, std::string sessionId);
    // Leaves the session (otherId empty) or removes that member.
    void CloseSession(FlagCallback callback, std::string sessionId, std::string otherId = {});
    void JoinOrCreateNamedSession(std::function<void(bool, std::string, std::int32_t)> callback,
                                  std::string sessionName, std::int32_t memberCount);
    void GetSessionMembers(std::function<void(bool, Ids)> callback, std::string sessionId);

    // Scene settings.
    std::string _appName = "IMService";
    std::string _serverIp;
    // The host used instead of _serverIp when the platform reports the test server (empty: none).
    std::string _testServerIp;
    bool _isOnlineServerIpEnable = true;

    void awake() override;
    void start() override;
    void onDestroy() override;

  protected:
    void EventLogic(std::uint8_t eventCode, const rt::Table& pms) override;

  private:
    template <class M>
    static std::optional<Bytes> bytesOf(const M* obj) {
        if (obj == nullptr) return std::nullopt;
        return SerializationUnit::SerializeObject(*obj);
    }
    static Bytes frameOf(std::int32_t msgID, std::optional<Bytes> bytes);

    void _Connect();
    static eng::Routine _Login(int retry);
    void _OnServiceStatusChanged(int code);
    void _StartReconnect();
    eng::Routine _Reconnect();
    static eng::Routine _CheckConnect();
    void _CallCommand(std::int32_t msgID, const std::string& sender, const std::optional<Bytes>& bytes);
    // Runs an operation's routine as an ordinary frame-stepped task.
    static void Run(eng::Routine routine);
    // The check, then: whether the operation may be sent.
    static bool Ready();

    struct Handler {
        CommandId id = 0;
        Command cmd;
    };

    HPhotonServiceStatus _status = HPhotonServiceStatus::Disconnect;
    std::map<std::int32_t, std::vector<Handler>> _onReceiveMssages;
    CommandId _nextCommand = 1;
    bool _isReconnecting = false;
    bool _duplicate = false;
    eng::Connection _statusHandler = 0;
    eng::Connection _settingsHandler = 0;
};
