#pragma once
// The one scene component through which the game talks to the race room service: connection
// settings, the master connection, joining or creating the race room of a match, the room's players,
// leaving, the enter sequence of a race (EnterPVP), the rule channel to the room's server-side logic,
// room calls, and the client's callbacks turned into the game's events.
//
// A scene singleton: the node owns it and it owns its room client. The events are process-wide (their
// subscribers outlive a director, e.g. the race director); they are raised only while a director
// exists. Incoming tables from other phones are type- and range-checked before any event is raised.
// Main thread only: the client does its work in update().
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/rt/RoomClient.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetIEnumerator.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/net/race/RacePackages.h"

class NetBehavior;

class NetDirector : public eng::Script, public rt::RoomListener {
  public:
    using tMatchState = NetDirectorTypes::tMatchState;
    using tEnterReturnCode = NetDirectorTypes::tEnterReturnCode;
    using tRoomType = NetDirectorTypes::tRoomType;
    using tLeagueType = NetDirectorTypes::tLeagueType;
    using tNetAssets = NetDirectorTypes::tNetAssets;
    using RuleType = NetDirectorTypes::RuleType;
    using EnterHandler = std::function<void(tEnterReturnCode, const std::string&)>;

    static constexpr const char* PATH_COM_APP = "com.tovrik.velmorglidd";
    static constexpr std::uint16_t kMasterPort = 5055;
    static constexpr std::uint32_t kRuleOperation = 210;
    static constexpr std::uint32_t kRuleEventCode = 212;
    // Wrap of the service clock (2^32 ms) and the distance beyond which two times count as wrapped.
    static constexpr double kServerTimeWrap = 4294967.295;
    static constexpr double kWrapThreshold = 4094967.0;

    struct Utils {
        // What the connect step yields between two polls; nothing assigns it.
        static inline float waitOneFps = 0.0f;
        static rt::RoomOptions RoomOptions(tRoomType type, tLeagueType leagueType);
        static rt::Table RoomProperties(tRoomType type, tLeagueType leagueType);
    };

    NetDirector();
    ~NetDirector() override;

    static NetDirector* Shared() { return m_shared; }
    static NetDirector* shared() { return m_shared; }
    rt::RoomClient& Client() { return client_; }

    void awake() override;
    void onDestroy() override;
    void update() override;

    // Authored: the id of the director's own network view, the same on every phone.
    int viewId = 1;
    // Authored: the client's log level (informational).
    rt::LogLevel Loglevel = rt::LogLevel::Info;
    // Set from the race run's start until the room is left; position reports go out only then.
    static inline bool inPvpRoom = false;

    // Connection settings. SetServerIP takes the match reply's "serverId": a host name or IPv4 address
    // with an optional ":port"; anything else is refused (logged) and changes nothing.
    static bool SetServerIP(const std::string& address);
    // The race service of this process in place of build/race.json's (the local services): host[:port],
    // reached over TLS when tls is set. Empty: race.json's again. A match reply's SetServerIP still wins.
    static void UseServer(const std::string& address, bool tls);
    const std::string& PATH_SERVER_IP() const { return serverAddress_; }
    // The race service reached until a match names its own server: UseServer's, else the one of
    // content/build/race.json for the SDK's server mode on kMasterPort. False when none is configured.
    static bool ConfiguredServer(std::string& host, std::uint16_t& port);
    std::uint16_t ServerPort() const { return serverPort_; }
    const std::string& m_versionId() const { return appVersion_; }
    std::string RoomName() const;

    // Enter sequence (run it on the race director's task list). A second call while one runs ends at
    // once without a callback.
    static eng::Routine EnterPVP(tRoomType roomType, std::string roomName, EnterHandler onDone);
    std::shared_ptr<NetIEnumerator> RequestJoin(tRoomType roomType, std::uint8_t maxPlayers,
                                                const std::string& roomName);
    std::shared_ptr<NetIEnumerator> ConnectToMasterServer();
    void JoinRoomSucceed();
    static void MatchCancel();
    bool RequestCancel();
    static void LeaveRoom();
    bool Leave();
    eng::Routine WaitForRoomReady();
    // The client's player name: the value and one blank. Nothing in the game calls it (the enter
    // sequence names the player by its user id).
    static void SetPlayerName(const std::string& value);
    // Older steps of an enter, kept beside EnterPVP; nothing in the game runs them. RequestConnet
    // connects and logs the outcome; MatchBattle connects, then joins a random room of one seat type
    // for two players and logs the outcome; LoadBattle frees unused content, holds the client's
    // messages while the given loading runs, then answers true in offline mode, or waits for the room
    // to be ready and answers false.
    eng::Routine RequestConnet();
    eng::Routine MatchBattle();
    eng::Routine LoadBattle(std::function<eng::Routine()> resourceLoad, std::function<void(bool)> onDone);
    void InPvpRoom() { inPvpRoom = true; }
    tMatchState MatchState() const { return m_stateMatch; }

    // Room and players.
    static int PlayerID();
    static rt::ClientState connectionState();
    static int RoomMaxPlayers();
    static int PlayerCount();
    static bool IsOfflineMode() { return RoomMaxPlayers() < 2; }
    static std::string PlayerIDToUserID(int playerId);
    static int PlayerIndexAtList(int playerId);
    static const rt::Player* PlayerAt(int playerId);
    static std::uint8_t g_roomMaxPlayes(tRoomType type) { return static_cast<std::uint8_t>(type); }

    // The service's clock.
    static double ServerTime();
    // The room connection's round-trip time in seconds (0 without a room client).
    static double RoundTripTime();
    static inline double GameStartTime = -1.0;
    static float GameReadyTime() { return 3.0f; }
    static double SubNextNetTime(double next) { return SubNextNetTime(next, ServerTime()); }
    static double SubNextNetTime(double next, double current);
    static double SubgEarlierTime(double current, double earlier);

    // The rule channel; each answers whether the client accepted the message for sending.
    static bool RuleEvent(const rt::Table& parameters, bool encrypt);
    static bool Rule_PlayerInitInfo(const std::string& userId, int playerId,
                                    const std::vector<std::uint8_t>& initPm);
    static bool Rule_PostZ(const std::string& userId, float z);
    static bool Rule_TimerAction(const std::string& userId, float delaySecond,
                                 const std::vector<std::uint8_t>& package);
    static bool Post_GetPvpRank(const std::string& userId);
    static bool Post_GetRankIdx(const std::string& userId);
    static bool Rule_Surrender(const std::string& userId);

    // Room calls on the director's view.
    // Builds nothing when no room client is up; the arguments go out in a list kept for these calls.
    static bool PostPvpRoomEvent(const rt::Table& table, rt::RpcTarget target);
    static bool PostRoom_UseSkill(const std::vector<std::uint8_t>& package);
    static bool PostRoom_EndGame(double delaySecond, int playerID, const std::string& uid);
    // One write of a racer view's stream (unordered, to the others): speed state, acceleration level,
    // speed and position.
    static bool PostRacerView(int viewId, const PVPStateInfo& state, eng::Vec3 position);
    // A new networked-view id from the room client; 0 without a director.
    static int AllocateViewId();
    static int InstanceNetworkObject(tNetAssets asset, const std::array<float, 3>& position,
                                     const std::array<float, 3>& angles, rt::RpcTarget target);
    // Spawns the view's object on the other phones (buffered) where it stands locally, gives the view
    // the new id and makes the local player its owner. Nothing in the game calls it. 0, and the view
    // unchanged, without a director.
    static int RegisterNetworkObject(NetBehavior& behaviour, tNetAssets asset);

    // Events.
    static eng::Event<>& OnActJoinedRoom();
    static eng::Event<int>& OnPlayerConnected();
    static eng::Event<int>& OnPlayerDisconnected();
    static eng::Event<int, const rt::Table&>& OnPlayerPropertiesChanged();
    static eng::Event<>& OnDisconnected();
    static eng::Event<std::int16_t, RuleType, const rt::Table&>& OnRuleMessage();
    static eng::Event<RuleType, const rt::Table&>& OnRuleEvent();
    eng::Event<const Package_UseSkill&>& OnUserSkill() { return m_onUserSkill; }
    static eng::Event<int, double, double, const std::string&>& OnEndGame();
    static eng::Event<int, const rt::Table&>& OnPvpRoomEventCall();

    // Resets the process-wide state (tests).
    static void ResetStatics();

  private:
    // The race module manager's ranking of every "OnRoom_EndGame" while this director exists.
    eng::ScopedConnection endGameRanks_;
    // And its replay of every room event from another phone.
    eng::ScopedConnection roomEvents_;
    void UpdatePhoto();
    // rt::RoomListener
    void onConnectedToMaster() override;
    void onConnectFailed(rt::DisconnectCause cause) override;
    void onDisconnected(rt::DisconnectCause cause) override;
    void onJoinedRoom() override;
    void onJoinRoomFailed(int code, const std::string& message) override;
    void onJoinRandomFailed(int code, const std::string& message) override;
    void onCreateRoomFailed(int code, const std::string& message) override;
    void onPlayerEntered(const rt::Player& p) override;
    void onPlayerLeft(const rt::Player& p) override;
    void onPlayerPropertiesChanged(const rt::Player& p, const rt::Table& changed) override;
    void onRpc(int senderId, int viewId, const std::string& method, const rt::Array& args) override;
    void onCustomResponse(std::uint32_t opCode, int returnCode, const std::string& debug,
                          const rt::Table& params) override;
    void onLogicEvent(std::uint32_t code, const rt::Table& params) override;
    void onLog(rt::LogLevel level, const std::string& text) override;
    static eng::Routine ConnectStep();
    static bool Rpc(const std::string& method, rt::RpcTarget target, const rt::Array& args);

    static inline NetDirector* m_shared = nullptr;
    static inline std::string s_server;
    static inline bool s_serverTls = false;
    rt::RoomClient client_;
    std::string _server_ip;
    std::string serverAddress_;
    std::uint16_t serverPort_ = kMasterPort;
    std::string appId_;
    std::string appVersion_;
    tMatchState m_stateMatch = tMatchState::kNone;
    eng::Event<const Package_UseSkill&> m_onUserSkill;
};
