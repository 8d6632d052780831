/*
 * Runs a phone's side of a networked race: it picks the server, connects, matches, counts down to
 * the start, and passes race messages out and in. EnterPVP drives the sequence as a routine; the
 * client's callbacks finish the pending connect or match operation through NetIEnumerator::OpDone,
 * which lets the waiting loop go on. The static methods reach the current director through
 * m_shared and look it up again after a yield or a handler, because it may have gone meanwhile.
 * Received calls are checked for type and range before the static events hand them to subscribers.
 */
#include "pvp/net/race/NetDirector.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileRead.h"
#include "engine/rt/RoomProtocol.h"
#include "online/platform/Corvala.h"
#include "online/transport/TrustedCertificates.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/NetPlayerBehavior.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/net/race/SerializationUnit.h"
#include "run/control/PvpDirector.h"

using rt::Array;
using rt::Table;
using rt::Value;
using Op = NetIEnumerator::tOpCode;
using State = NetIEnumerator::tStateCode;

const char* NetDirectorTypes::ToString(tEnterReturnCode c) {
    switch (c) {
        case tEnterReturnCode::kNone:
            return "kNone";
        case tEnterReturnCode::kConnectToMasterFailed:
            return "kConnectToMasterFailed";
        case tEnterReturnCode::kConnectSucceed:
            return "kConnectSucceed";
        case tEnterReturnCode::kMatchFailed:
            return "kMatchFailed";
        case tEnterReturnCode::kMatchTimeOut:
            return "kMatchTimeOut";
        case tEnterReturnCode::kMatchSucceed:
            return "kMatchSucceed";
        case tEnterReturnCode::kResLoad:
            return "kResLoad";
        case tEnterReturnCode::kWaitForPlayers:
            return "kWaitForPlayers";
        case tEnterReturnCode::kSynBattle:
            return "kSynBattle";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "?";
}

namespace {

struct RaceSettings {
    // The order matters, because configuredServer picks an entry by its index.
    std::vector<std::string> servers;
    // Hosts of the production service, reached over TLS.
    std::vector<std::string> tlsHosts;
};

// content/build/race.json; a missing or broken file leaves the defaults (logged).
RaceSettings loadSettings() {
    RaceSettings s;
    const std::string path = eng::Application::contentPath() + "/build/race.json";
    std::string why;
    const std::optional<std::string> text = eng::readWholeFile(path, &why, 1u << 20);
    if (!text) {
        eng::Log::warning("NetDirector: no race settings at build/race.json (" + why + ")");
        return s;
    }
    // Parsing with exceptions off turns broken JSON into a discarded value, which is not an
    // object, so the check below covers broken text as well as a wrong top level.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        eng::Log::error("NetDirector: build/race.json is not a JSON object");
        return s;
    }
    // An entry that is not text is skipped, and the ones after it then move up one index. A
    // missing or mistyped list simply stays empty.
    if (auto it = j.find("servers"); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) s.servers.push_back(v.get<std::string>());
    if (auto it = j.find("tlsHosts"); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) s.tlsHosts.push_back(v.get<std::string>());
    return s;
}

// host[:port] with a DNS name or dotted IPv4 host; nothing else (no scheme, path, user or spaces).
bool parseHostPort(const std::string& text, std::string& host, std::uint16_t& port) {
    // host and port are written only after the last check, so on refusal the caller keeps the
    // values it had. Without a colon the port is kMasterPort.
    std::string h = text;
    std::uint16_t p = NetDirector::kMasterPort;
    if (const auto colon = text.find(':'); colon != std::string::npos) {
        h = text.substr(0, colon);
        const std::string ps = text.substr(colon + 1);
        unsigned value = 0;
        auto r = std::from_chars(ps.data(), ps.data() + ps.size(), value);
        // The number has to reach the end of the text: "5055x", an empty port, 0 and 70000 are
        // refused, and so is a second colon.
        if (ps.empty() || r.ec != std::errc() || r.ptr != ps.data() + ps.size() || value == 0 ||
            value > 65535)
            return false;
        p = static_cast<std::uint16_t>(value);
    }
    if (h.empty() || h.size() > 253) return false;
    // Counts the characters of the current label, which must be 1 to 63 long and may neither begin
    // nor end with a hyphen.
    std::size_t label = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
        const char c = h[i];
        if (c == '.') {
            // A label count above 0 means there is a character before the dot, so h[i - 1] stays
            // in range.
            if (label == 0 || h[i - 1] == '-') return false;
            label = 0;
            continue;
        }
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || (c == '-' && label > 0);
        if (!ok || ++label > 63) return false;
    }
    // A dot at the end leaves the count at 0, so "host." is refused here.
    if (label == 0 || h.back() == '-') return false;
    host = h;
    port = p;
    return true;
}

std::string shortestDouble(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string newClientUserId() {
    std::random_device rd;
    std::mt19937_64 gen(rd());
    const char* hex = "0123456789abcdef";
    std::string s;
    // Gives 32 random hexadecimal digits grouped 8-4-4-4-12. RoomName relies on the hyphens: it
    // cuts the id at the first one.
    for (int part : {8, 4, 4, 4, 12}) {
        if (!s.empty()) s += '-';
        for (int i = 0; i < part; ++i) s += hex[gen() % 16];
    }
    return s;
}

// The settings' entry for the SDK's server mode (the list is indexed by the mode plus one).
std::string configuredServer(const RaceSettings& s) {
    const int flag = Corvala::IsTestServer();
    // Modes -1 to 3 give indexes 0 to 4 and any other mode counts as mode 0, index 1. A list too
    // short for the index gives an empty address.
    const std::size_t index = flag >= -1 && flag <= 3 ? static_cast<std::size_t>(flag + 1) : 1;
    return index < s.servers.size() ? s.servers[index] : std::string();
}

bool finiteValue(double v) {
    return std::isfinite(v);
}

// A finish closes the race this long after it was posted (PostRoom_EndGame's delaySecond); an end from
// another phone closing sooner, or later than the second bound, is not believed.
constexpr double kEndGameDelaySeconds = 10.0;
constexpr double kEndGameDelayMostSeconds = 60.0;

}  // namespace

// ---------------------------------------------------------------------------------------------- life

NetDirector::NetDirector() {
    // A fresh identity for this director; the rooms it creates carry the first group of it in
    // their names.
    client_.setUserId(newClientUserId());
}
NetDirector::~NetDirector() {
    // client_ is a member and outlives this body, so it must drop its pointer to the director
    // before the rest is torn down.
    client_.setListener(nullptr);
    // Another director may have taken the shared place in its awake; that one must stay.
    if (m_shared == this) m_shared = nullptr;
}

void NetDirector::awake() {
    // The latest director to awake becomes the shared one. The two subscriptions are scoped to it,
    // since the events are static and would otherwise still hold them after it has gone.
    m_shared = this;
    endGameRanks_ = OnEndGame().subscribeScoped(&PVPModuleMgr::OnGameEndCallBack);
    roomEvents_ = OnPvpRoomEventCall().subscribeScoped(&PVPModuleMgr::OnPvpRoomEvent);
    client_.setLogLevel(Loglevel);
    client_.setListener(this);
    // The engine's real-time clock: the race steps and the server-time estimate then agree, and a
    // headless run (or a test) drives both.
    client_.setClock([] { return eng::Time::realtimeSinceStartup(); });
    UpdatePhoto();
}

void NetDirector::onDestroy() {
    endGameRanks_.reset();
    roomEvents_.reset();
    // The listener goes before the disconnect, so that closing the connection here does not raise
    // OnDisconnected for a director that is being destroyed.
    client_.setListener(nullptr);
    client_.disconnect();
    if (m_shared == this) m_shared = nullptr;
}

void NetDirector::update() {
    client_.service();
}

bool NetDirector::ConfiguredServer(std::string& host, std::uint16_t& port) {
    // The default port is set first because parseHostPort leaves it alone when it refuses. An
    // s_server that does not parse falls back to the settings file, and the result is false only
    // when that gives no host either.
    port = kMasterPort;
    if (!s_server.empty() && parseHostPort(s_server, host, port)) return true;
    host = configuredServer(loadSettings());
    return !host.empty();
}

// Works out the address in order of precedence: the one a match named (_server_ip), then the one
// set by UseServer, then the settings entry. An address that does not parse is passed over for the
// next source. It runs again after each change of address, so the TLS choice follows the host.
void NetDirector::UpdatePhoto() {
    appId_ = PATH_COM_APP;
    appVersion_ = "velmor_v" + Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    std::string host;
    std::uint16_t port = kMasterPort;
    const RaceSettings s = loadSettings();
    bool secure = false;
    if (!_server_ip.empty() && parseHostPort(_server_ip, host, port)) {
        serverAddress_ = host;
        serverPort_ = port;
        // A match naming the race server the phone was pointed at keeps that server's TLS.
        secure = _server_ip == s_server && s_serverTls;
    } else if (!s_server.empty() && parseHostPort(s_server, host, port)) {
        serverAddress_ = host;
        serverPort_ = port;
        secure = s_serverTls;
    } else {
        // This entry does not go through parseHostPort, so it has to be a bare host name; the port
        // is kMasterPort.
        serverAddress_ = configuredServer(s);
        serverPort_ = kMasterPort;
    }
    // The production service is reached over TLS, its certificate checked against the system's and
    // the shipped roots; test and beta services (and loopback stand-ins) speak plain TCP.
    secure = secure || std::find(s.tlsHosts.begin(), s.tlsHosts.end(), serverAddress_) != s.tlsHosts.end();
    // Both branches set the client's TLS, so a change from a TLS host to a plain one does not
    // leave the earlier setting in place.
    if (secure)
        client_.setTls(&Tovrik::HTTP::Internal::TrustedCertificates::Context(),
                       &Tovrik::HTTP::Internal::TrustedCertificates::ValidateServerCertificate);
    else
        client_.setTls(nullptr);
}

// The address is static, so it outlasts a director: an existing one takes it over now, a later one
// in its awake. It is parsed only when used, and an address given by SetServerIP still goes first.
void NetDirector::UseServer(const std::string& address, bool tls) {
    s_server = address;
    s_serverTls = tls;
    if (m_shared != nullptr) m_shared->UpdatePhoto();
}

// Returns false and keeps the earlier address when there is no director or the text is empty or
// does not parse. A connection already open stays where it is; the new address is read by the next
// ConnectToMasterServer.
bool NetDirector::SetServerIP(const std::string& address) {
    NetDirector* d = m_shared;
    if (d == nullptr || address.empty()) return false;
    std::string host;
    std::uint16_t port = 0;
    if (!parseHostPort(address, host, port)) {
        eng::Log::error("NetDirector: refused race server address \"" + address + "\" (host[:port] only)");
        return false;
    }
    d->_server_ip = address;
    d->UpdatePhoto();
    return true;
}

std::string NetDirector::RoomName() const {
    std::string id = client_.userId();
    // Keeps the part before the first hyphen, or the whole id if it has none. Id 3fa9c01b-... and
    // version 1.2.0 give ".v1.2.0.u3fa9c01b".
    id = id.substr(0, id.find('-'));
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto first = id.find_first_not_of(" \t\r\n");
    const auto last = id.find_last_not_of(" \t\r\n");
    id = first == std::string::npos ? std::string() : id.substr(first, last - first + 1);
    return ".v" + Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion() + ".u" + id;
}

void NetDirector::ResetStatics() {
    // Clears the state of one race along with the cached operations. The address and TLS choice of
    // UseServer are not touched.
    inPvpRoom = false;
    GameStartTime = -1.0;
    NetIEnumerator::ClearCache();
}

// ----------------------------------------------------------------------------------------- options

Table NetDirector::Utils::RoomProperties(tRoomType type, tLeagueType leagueType) {
    // The same table describes a created room and filters a random join, so a change to a key or a
    // value type affects both. The key texts travel exactly as spelled here.
    Table t;
    t.set(Value("EndZ"), Value(PVPModuleMgr::ROUTE_LEGNGTH));
    t.set(Value("UserIds"), Value(RealPVPManager::Instance().UserIdsText(leagueType == tLeagueType::League)));
    // Only the low byte of the league type is sent, so a value of -1 would travel as 255.
    t.set(Value("Type"), Value(static_cast<std::uint8_t>(static_cast<std::int32_t>(leagueType) & 0xFF)));
    t.set(Value("MaxPlayes"), Value(g_roomMaxPlayes(type)));
    t.set(Value("DelaySynTime"), Value(8.0f));
    return t;
}

rt::RoomOptions NetDirector::Utils::RoomOptions(tRoomType type, tLeagueType leagueType) {
    rt::RoomOptions o;
    o.maxPlayers = g_roomMaxPlayes(type);
    o.customProperties = RoomProperties(type, leagueType);
    o.visible = true;
    o.publishUserId = true;
    return o;
}

// ------------------------------------------------------------------------------------- connection

std::shared_ptr<NetIEnumerator> NetDirector::ConnectToMasterServer() {
    // Null means a connect is already pending, which the caller must keep apart from a failure. A
    // refused call comes back as a failed operation; otherwise the operation stays open until a
    // connection callback or the time-out ends it.
    if (NetIEnumerator::TryGet(Op::kOpConnet)) return nullptr;
    if (!client_.connectToMaster(serverAddress_, serverPort_, appId_, appVersion_))
        return NetIEnumerator::MakeFailed(Op::kOpConnet, "refused");
    return NetIEnumerator::Create(Op::kOpConnet, NetIEnumerator::g_timeoutSecond, true);
}

// Reports its result through the client's offline mode and not by a value: after a failure that
// mode is on, and EnterPVP reads it. With a connection to the master server already open it ends
// at once and changes nothing.
eng::Routine NetDirector::ConnectStep() {
    NetDirector* d = m_shared;
    if (d == nullptr || d->client_.connectedToMaster()) co_return;
    // Whatever the state, start from a closed connection (our disconnect completes at once).
    d->client_.disconnect();
    auto op = d->ConnectToMasterServer();
    if (op)
        while (op->MoveNext()) co_yield Utils::waitOneFps;
    // The director may have been destroyed while the loop yielded, so the pointer taken before it
    // cannot be used again.
    d = m_shared;
    if (d == nullptr) co_return;
    if (!op || op->m_returnCode != State::kSucceed) {
        d->client_.setOfflineMode(true);
        co_return;
    }
    // Success of the operation is not taken as enough: the client must also read as connected. A
    // connection lost in between ends in offline mode instead of an endless wait.
    while (!d->client_.connectedToMaster()) {
        if (d->client_.state() == rt::ClientState::Disconnected) {
            d->client_.setOfflineMode(true);
            co_return;
        }
        co_yield Utils::waitOneFps;
        d = m_shared;
        if (d == nullptr) co_return;
    }
}

void NetDirector::onConnectedToMaster() {
    // Ends the operation made by ConnectToMasterServer, so the loop in ConnectStep or
    // RequestConnet stops and reads the result.
    NetIEnumerator::OpDone(Op::kOpConnet, State::kSucceed, "");
}

void NetDirector::onConnectFailed(rt::DisconnectCause cause) {
    NetIEnumerator::OpDone(Op::kOpConnet, State::kFailed, rt::ToString(cause));
}

void NetDirector::onDisconnected(rt::DisconnectCause) {
    // A connect that is still under way fails here too, so its routine does not wait for an answer
    // from a closed connection.
    NetIEnumerator::OpDone(Op::kOpConnet, State::kFailed, "disconnected");
    if (!OnDisconnected().empty()) OnDisconnected().invoke();
}

// ---------------------------------------------------------------------------------------- matching

std::shared_ptr<NetIEnumerator> NetDirector::RequestJoin(tRoomType roomType, std::uint8_t maxPlayers,
                                                         const std::string& roomName) {
    // Null means a match is already pending. A room name leads to join-or-create, so phones given
    // the same name meet in one room. Without a name it asks for a random room, and
    // onJoinRandomFailed creates one when none fits.
    if (NetIEnumerator::TryGet(Op::kOpMatchBattle)) return nullptr;
    m_stateMatch = tMatchState::kJoiningRoom;
    const PvpDirector* race = PvpDirector::Shared();
    // For a named room the running race's type and league go before the argument.
    const tRoomType type = race != nullptr ? race->roomType() : roomType;
    const tLeagueType league = race != nullptr ? race->leagueType() : tLeagueType::None;
    bool sent = false;
    if (!roomName.empty())
        sent =
            client_.joinOrCreateRoom("velmor_pvp_" + roomName, Utils::RoomOptions(type, league), appVersion_);
    else
        sent = client_.joinRandomRoom(Utils::RoomProperties(roomType, tLeagueType::None), maxPlayers,
                                      rt::MatchmakingMode::FillRoom, appVersion_);
    if (!sent) return NetIEnumerator::MakeFailed(Op::kOpMatchBattle, "refused");
    m_stateMatch = tMatchState::kWaitingPlayers;
    // No time-out: the match waits for the room logic's announcement or the player's cancel (the
    // matching popup gives up on its own).
    return NetIEnumerator::Create(Op::kOpMatchBattle, 0.0f, true);
}

// Joining a room is not yet a match: onJoinedRoom merely raises its event, and it is this call
// that ends the match operation with success and lets EnterPVP go on.
void NetDirector::JoinRoomSucceed() {
    m_stateMatch = tMatchState::kMatchSucceed;
    NetIEnumerator::OpDone(Op::kOpMatchBattle, State::kSucceed, "");
}

void NetDirector::onJoinRoomFailed(int, const std::string& message) {
    m_stateMatch = tMatchState::kNone;
    NetIEnumerator::OpDone(Op::kOpMatchBattle, State::kFailed, message);
}

void NetDirector::onCreateRoomFailed(int, const std::string& message) {
    // Also the end of a random join that found no room and tried to create one: the match
    // operation is still pending then and fails here.
    m_stateMatch = tMatchState::kNone;
    NetIEnumerator::OpDone(Op::kOpMatchBattle, State::kFailed, message);
}

void NetDirector::onJoinRandomFailed(int code, const std::string& message) {
    // Finding no room is no failure of the match. The phone creates its own and returns with the
    // operation still open, so EnterPVP keeps waiting for other players. Any other code, or a
    // create that was refused, falls through and fails the match.
    if (code == rt::room::kNoMatchFound) {
        const PvpDirector* race = PvpDirector::Shared();
        const tRoomType type = race != nullptr ? race->roomType() : tRoomType::KP1;
        const tLeagueType league = race != nullptr ? race->leagueType() : tLeagueType::None;
        // Created in the lobby the random joins search, so the next player looking finds it.
        const std::string name = "velmor_" + shortestDouble(ServerTime()) + "-" + RoomName();
        // At server time 1234.5 the name could be "velmor_1234.5-.v1.2.0.u3fa9c01b"; the time and
        // the client's id keep the rooms of different phones apart.
        if (client_.createRoom(name, Utils::RoomOptions(type, league), appVersion_)) return;
    }
    m_stateMatch = tMatchState::kNone;
    NetIEnumerator::OpDone(Op::kOpMatchBattle, State::kFailed, message);
}

bool NetDirector::RequestCancel() {
    // Without a pending match nothing is left or changed, so a late press on cancel does not take
    // the player out of a room.
    if (!NetIEnumerator::TryGet(Op::kOpMatchBattle)) return false;
    m_stateMatch = tMatchState::kNone;
    // Ended before the room is left, so kCancel is what the waiting routine finds. EnterPVP
    // reports it to its handler as kMatchFailed.
    NetIEnumerator::OpDone(Op::kOpMatchBattle, State::kCancel, "kCancel");
    return client_.leaveRoom();
}

void NetDirector::MatchCancel() {
    if (m_shared != nullptr && m_shared->RequestCancel()) eng::Log::info("取消匹配操作!");
}

bool NetDirector::Leave() {
    // Unlike RequestCancel this does not look for a pending match first, so it also serves to
    // leave a room whose match has long succeeded.
    NetIEnumerator::OpDone(Op::kOpMatchBattle, State::kCancel, "");
    return client_.leaveRoom();
}

void NetDirector::LeaveRoom() {
    NetDirector* d = m_shared;
    // Cleared before the director is looked up, so Rule_PostZ stops sending even when there is no
    // director left.
    inPvpRoom = false;
    if (d == nullptr) return;
    d->m_stateMatch = tMatchState::kNone;
    // The connection is closed only after a leave that was accepted; otherwise it stays as it is.
    if (!d->Leave()) {
        eng::Log::info("退出房间失败,可能已经不再房间内!");
        return;
    }
    d->client_.disconnect();
    eng::Log::info("成功退出房间!");
}

// ------------------------------------------------------------------------------------ enter sequence

eng::Routine NetDirector::EnterPVP(tRoomType roomType, std::string roomName, EnterHandler onDone) {
    // onDone is a parameter of the coroutine and lives in its frame, so the reference stays valid
    // across the yields. The handler gets kConnectSucceed, kMatchSucceed, kResLoad,
    // kWaitForPlayers and kSynBattle in that order, or a failure code that ends the sequence. If
    // the director disappears, the routine ends without another call.
    auto done = [&onDone](tEnterReturnCode c) {
        if (onDone) onDone(c, std::string());
    };
    NetDirector* d = m_shared;
    // m_stateMatch serves as the lock against a second entry, which ends here without calling its
    // handler. The failure exits below therefore set it back to kNone before they report.
    if (d == nullptr || d->m_stateMatch != tMatchState::kNone) co_return;
    d->m_stateMatch = tMatchState::kStartMatch;
    // Must be off before ConnectStep, because offline mode is how that routine signals its
    // failure.
    d->client_.setOfflineMode(false);
    // The nickname carries the user id: PlayerIDToUserID reads it on the other phones, and onRpc
    // compares it with the name in a finish.
    d->client_.setNickname(Corvala::_userid());
    eng::Log::info("开始匹配!");
    co_yield ConnectStep();

    d = m_shared;
    if (d == nullptr) co_return;
    if (d->client_.offlineMode()) {
        d->m_stateMatch = tMatchState::kNone;
        done(tEnterReturnCode::kConnectToMasterFailed);
        co_return;
    }
    done(tEnterReturnCode::kConnectSucceed);
    // The handler just called can have destroyed the director, so the pointer is fetched again, as
    // after a yield.
    d = m_shared;
    if (d == nullptr) co_return;
    auto op = d->RequestJoin(roomType, g_roomMaxPlayes(roomType), roomName);
    if (op)
        while (op->MoveNext()) co_yield nullptr;

    d = m_shared;
    if (d == nullptr) co_return;
    // Covers a null operation (another match pending), a refused request, a failure and a cancel,
    // which are all reported as kMatchFailed. A time-out has its own code and leaves the room
    // first.
    if (!op || op->m_returnCode != State::kSucceed) {
        tEnterReturnCode code = tEnterReturnCode::kMatchFailed;
        if (op && op->m_returnCode == State::kTimeOut) {
            MatchCancel();
            code = tEnterReturnCode::kMatchTimeOut;
        }
        d->m_stateMatch = tMatchState::kNone;
        done(code);
        co_return;
    }
    done(tEnterReturnCode::kMatchSucceed);
    eng::Log::info("匹配成功!");
    eng::Resources::unloadUnused();
    d = m_shared;
    if (d == nullptr) co_return;
    // The queue is stopped just while the kResLoad handler runs inside done. Loading that the
    // handler only starts, and that goes on after it returns, is not covered; LoadBattle is the
    // variant that waits.
    d->client_.setQueueRunning(false);
    done(tEnterReturnCode::kResLoad);
    if (NetDirector* again = m_shared) again->client_.setQueueRunning(true);
    done(tEnterReturnCode::kWaitForPlayers);
    d = m_shared;
    if (d == nullptr) co_return;
    co_yield d->WaitForRoomReady();

    done(tEnterReturnCode::kSynBattle);
    // Released at the very end, after the countdown and the last report, so a new EnterPVP can
    // start from here on.
    if (NetDirector* last = m_shared) last->m_stateMatch = tMatchState::kNone;
}

void NetDirector::SetPlayerName(const std::string& value) {
    // The added space becomes part of the nickname, which PlayerIDToUserID returns as it is.
    // EnterPVP sets the nickname to the plain user id again.
    if (m_shared != nullptr) m_shared->client_.setNickname(value + " ");
}

eng::Routine NetDirector::RequestConnet() {
    auto op = ConnectToMasterServer();
    if (!op) co_return;  // a connect is already under way
    while (op->MoveNext()) co_yield nullptr;
    if (op->m_returnCode == State::kSucceed)
        eng::Log::info("ConnectToServer Succeed");
    else
        eng::Log::info("ConnectToServer Failed:" + op->m_returnObject);
}

// Connects and then looks for a random KP1 room for two, as the empty name selects. The result
// goes to the log alone.
eng::Routine NetDirector::MatchBattle() {
    co_yield ConnectStep();
    NetDirector* d = m_shared;
    if (d == nullptr) co_return;
    auto op = d->RequestJoin(tRoomType::KP1, 2, "");
    if (!op) co_return;  // a match is already under way
    while (op->MoveNext()) co_yield nullptr;
    if (op->m_returnCode == State::kSucceed)
        eng::Log::info("匹配成功!");
    else
        eng::Log::info("RequestJoin Failed:" + op->m_returnObject);
}

eng::Routine NetDirector::LoadBattle(std::function<eng::Routine()> resourceLoad,
                                     std::function<void(bool)> onDone) {
    // The queue stays stopped while resourceLoad runs, since that routine is yielded and waited
    // for. Offline, onDone gets true at once without a countdown; online it gets false after
    // WaitForRoomReady. If the director has gone after loading, onDone is not called.
    eng::Resources::unloadUnused();
    client_.setQueueRunning(false);
    if (resourceLoad) co_yield resourceLoad();
    // Looked up again: the director may have gone with its scene during the loading.
    NetDirector* d = m_shared;
    if (d == nullptr) co_return;
    d->client_.setQueueRunning(true);
    if (d->client_.offlineMode()) {
        if (onDone) onDone(true);
        co_return;
    }
    co_yield d->WaitForRoomReady();
    if (onDone) onDone(false);
}

eng::Routine NetDirector::WaitForRoomReady() {
    if (PvpDirector* race = PvpDirector::Shared()) race->StartRun();
    // Only the master client changes the room, so the request is made by one phone. A room that is
    // hidden and closed takes no more players while the race counts down.
    if (client_.inRoom() && client_.isMasterClient()) {
        client_.setRoomVisibleOpen(false, false);
        eng::Log::info("准备开始对战,隐藏房间");
    }
    m_stateMatch = tMatchState::kBattle;
    // The seconds from the server time to GameStartTime: a start at 105 with the server at 100
    // gives 5.
    double wait = SubNextNetTime(GameStartTime);
    eng::Log::info("PVP将在:" + shortestDouble(wait) + "秒后开始");
    // A start more than 10 seconds ahead is taken as a clock error and replaced by a fixed wait:
    // 30 becomes 8, while 9.5 stays.
    if (wait > 10.0) {
        eng::Log::error("对时时间出错 GameStartTime:" + shortestDouble(GameStartTime) +
                        " ServerTime:" + shortestDouble(ServerTime()));
        wait = 8.0;
    }
    // A start long past ends the wait at the next step like any other; the seconds stay within a float.
    co_yield static_cast<float>(std::max(wait, -1.0));
}

// ------------------------------------------------------------------------------------ room, players

int NetDirector::PlayerID() {
    // -1 stands for no director; other lookups here answer 0, an empty text or null in that case.
    return m_shared != nullptr ? m_shared->client_.localPlayerId() : -1;
}

rt::ClientState NetDirector::connectionState() {
    return m_shared != nullptr ? m_shared->client_.state() : rt::ClientState::Disconnected;
}

int NetDirector::RoomMaxPlayers() {
    const rt::RoomInfo* room =
        m_shared != nullptr && m_shared->client_.inRoom() ? m_shared->client_.room() : nullptr;
    return room != nullptr ? room->maxPlayers : 0;
}

int NetDirector::PlayerCount() {
    return m_shared != nullptr && m_shared->client_.inRoom()
               ? static_cast<int>(m_shared->client_.players().size())
               : 0;
}

std::string NetDirector::PlayerIDToUserID(int playerId) {
    if (m_shared == nullptr) return {};
    // The local player is left out, so the phone's own id gives an empty text. onRpc therefore
    // takes the local name from Corvala::_userid().
    for (const rt::Player& p : m_shared->client_.players())
        if (!p.isLocal && p.id == playerId) return p.nickname;
    return {};
}

int NetDirector::PlayerIndexAtList(int playerId) {
    // The result is a position in the client's present list, so it can change when players come or
    // go and should not be kept in place of the player id.
    if (m_shared == nullptr || !m_shared->client_.inRoom()) return -1;
    const auto& list = m_shared->client_.players();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].id == playerId) return static_cast<int>(i);
    return -1;
}

const rt::Player* NetDirector::PlayerAt(int playerId) {
    return m_shared != nullptr ? m_shared->client_.player(playerId) : nullptr;
}

void NetDirector::onJoinedRoom() {
    if (!OnActJoinedRoom().empty()) OnActJoinedRoom().invoke();
}
void NetDirector::onPlayerEntered(const rt::Player& p) {
    if (!OnPlayerConnected().empty()) OnPlayerConnected().invoke(p.id);
}
void NetDirector::onPlayerLeft(const rt::Player& p) {
    if (!OnPlayerDisconnected().empty()) OnPlayerDisconnected().invoke(p.id);
}
void NetDirector::onPlayerPropertiesChanged(const rt::Player& p, const Table& changed) {
    if (!OnPlayerPropertiesChanged().empty()) OnPlayerPropertiesChanged().invoke(p.id, changed);
}
void NetDirector::onLog(rt::LogLevel level, const std::string& text) {
    if (level == rt::LogLevel::Error)
        eng::Log::error(text);
    else if (level == rt::LogLevel::Warning)
        eng::Log::warning(text);
    else
        eng::Log::info(text);
}

// ----------------------------------------------------------------------------------------- the clock

double NetDirector::ServerTime() {
    return m_shared != nullptr ? m_shared->client_.serverTime() : 0.0;
}

double NetDirector::RoundTripTime() {
    return m_shared != nullptr ? m_shared->client_.roundTripTime() : 0.0;
}

double NetDirector::SubNextNetTime(double next, double current) {
    // A gap above kWrapThreshold is read as the server clock having started again from 0 since
    // next was set. With next 20 seconds below the wrap and current 10 seconds past it, the result
    // is -30.
    if (std::fabs(next - current) > kWrapThreshold) return next - (current + kServerTimeWrap);
    return next - current;
}

double NetDirector::SubgEarlierTime(double current, double earlier) {
    // The same correction for elapsed time: an earlier stamp 5 seconds below the wrap and a
    // current one 5 seconds past it give 10.
    if (std::fabs(current - earlier) > kWrapThreshold) return (current + kServerTimeWrap) - earlier;
    return current - earlier;
}

// ---------------------------------------------------------------------------------------- sending
// The calls a race makes as it runs (its moves, its finish) check for a client before building their
// tables: without a room nothing goes out, and a table nobody sends is heap blocks for nothing.

bool NetDirector::RuleEvent(const Table& parameters, bool encrypt) {
    // The Rule_ and Post_ requests go out through this call. Their replies come back in
    // onCustomResponse and the server's own rule events in onLogicEvent. False means nothing was
    // sent.
    return m_shared != nullptr && m_shared->client_.opCustom(kRuleOperation, parameters, true, 0, encrypt);
}

namespace {
// Common head of a rule request: the type as a byte at key 0 and the user id at key 1; further
// values start at key 2.
Table rule(NetDirector::RuleType type, const std::string& userId) {
    Table t;
    t.set(rt::key(0), Value(static_cast<std::uint8_t>(type)));
    t.set(rt::key(1), Value(userId));
    return t;
}
}  // namespace

bool NetDirector::Rule_PlayerInitInfo(const std::string& userId, int playerId,
                                      const std::vector<std::uint8_t>& initPm) {
    Table t = rule(RuleType::kInit, userId);
    // Written as a 32-bit integer on purpose: table values keep their exact type, and a reader
    // that asks for another type finds nothing.
    t.set(rt::key(2), Value(static_cast<std::int32_t>(playerId)));
    t.set(rt::key(3), Value(initPm));
    return RuleEvent(t, true);
}

bool NetDirector::Rule_PostZ(const std::string& userId, float z) {
    // Checked before the table is built, so a racer still moving after LeaveRoom costs no
    // allocation.
    if (!inPvpRoom || m_shared == nullptr) return false;
    Table t = rule(RuleType::kCurZ, userId);
    t.set(rt::key(2), Value(z));
    return RuleEvent(t, true);
}

// The rule event of the same type is laid out differently: onLogicEvent expects the package at key
// 1 and a double at key 2.
bool NetDirector::Rule_TimerAction(const std::string& userId, float delaySecond,
                                   const std::vector<std::uint8_t>& package) {
    Table t = rule(RuleType::kTimerAction, userId);
    t.set(rt::key(2), Value(delaySecond));
    t.set(rt::key(3), Value(package));
    return RuleEvent(t, true);
}

bool NetDirector::Post_GetPvpRank(const std::string& userId) {
    return RuleEvent(rule(RuleType::kRankList, userId), true);
}
bool NetDirector::Post_GetRankIdx(const std::string& userId) {
    if (m_shared == nullptr) return false;
    return RuleEvent(rule(RuleType::kRankIdx, userId), true);
}
bool NetDirector::Rule_Surrender(const std::string& userId) {
    return RuleEvent(rule(RuleType::kSurrender, userId), true);
}

// Sends on the director's own viewId. onRpc at the other end drops calls on any other view, except
// for the racers' OnSerializeView.
bool NetDirector::Rpc(const std::string& method, rt::RpcTarget target, const Array& args) {
    return m_shared != nullptr && m_shared->client_.rpc(m_shared->viewId, method, target, args);
}

// The sender's id goes into the first slot because the receiver compares it with the sender the
// room names and drops the event if they differ.
bool NetDirector::PostPvpRoomEvent(const Table& table, rt::RpcTarget target) {
    if (m_shared == nullptr) return false;
    // [sender, event], refilled for each event on the main thread: copied over the last event's table,
    // one of the same command takes its entries' room, so a racer's moves build no argument list.
    static Array args{{Value(std::int32_t{0}), Value(Table{})}};
    *args.items[0].as<std::int32_t>() = static_cast<std::int32_t>(PlayerID());
    *args.items[1].as<Table>() = table;
    return Rpc("OnPvpRoomEvent", target, args);
}

// Order and types have to match the reading in onRpc: two bytes, four floats and a double. The
// slots keep the types they are created with, and the assignments below rely on that. It goes out
// on the racer's own view, not on viewId.
bool NetDirector::PostRacerView(int view, const PVPStateInfo& state, eng::Vec3 position) {
    if (m_shared == nullptr) return false;
    // Refilled in place for each read: a racer streams several times a second.
    static Array args{{Value(std::uint8_t{0}), Value(std::uint8_t{0}), Value(0.0f), Value(0.0f), Value(0.0f),
                       Value(0.0f), Value(0.0)}};
    *args.items[0].as<std::uint8_t>() = state.speedState;
    *args.items[1].as<std::uint8_t>() = state.speedAccLevel;
    *args.items[2].as<float>() = state.speed;
    *args.items[3].as<float>() = position.x;
    *args.items[4].as<float>() = position.y;
    *args.items[5].as<float>() = position.z;
    *args.items[6].as<double>() = ServerTime();
    return m_shared->client_.rpc(view, "OnSerializeView", rt::RpcTarget::Others, args);
}

bool NetDirector::PostRoom_UseSkill(const std::vector<std::uint8_t>& package) {
    return Rpc("OnRoom_UseSkill", rt::RpcTarget::AllBufferedViaServer, Array{{Value(package)}});
}

bool NetDirector::PostRoom_EndGame(double delaySecond, int playerID, const std::string& uid) {
    if (m_shared == nullptr) return false;
    // Read once and used for both times, so their difference is delaySecond: 10 at 1234.5 gives a
    // close at 1244.5. Receivers refuse a difference under 10 or over 60 seconds.
    const double now = ServerTime();
    return Rpc("OnRoom_EndGame", rt::RpcTarget::AllBufferedViaServer,
               Array{{Value(static_cast<std::int32_t>(playerID)), Value(now + delaySecond), Value(now),
                      Value(uid)}});
}

int NetDirector::AllocateViewId() {
    return m_shared == nullptr ? 0 : m_shared->client_.allocateViewId();
}

int NetDirector::InstanceNetworkObject(tNetAssets asset, const std::array<float, 3>& position,
                                       const std::array<float, 3>& angles, rt::RpcTarget target) {
    // The view id is allocated here and sent along with position, angles and owner, so that the
    // phones can use one id for the object. The id is returned whether or not the call went out; 0
    // means there was no director.
    if (m_shared == nullptr) return 0;
    const int id = m_shared->client_.allocateViewId();
    Array args{{Value(static_cast<std::uint8_t>(asset)), Value(position[0]), Value(position[1]),
                Value(position[2]), Value(angles[0]), Value(angles[1]), Value(angles[2]),
                Value(static_cast<std::int32_t>(id)), Value(static_cast<std::int32_t>(PlayerID()))}};
    Rpc("SpawnOnNetwork", target, std::move(args));
    return id;
}

// The object already exists on this phone, so the spawn goes to the others alone, and this copy
// takes the same id through Init.
int NetDirector::RegisterNetworkObject(NetBehavior& behaviour, tNetAssets asset) {
    if (m_shared == nullptr) return 0;
    const eng::Vec3 p = behaviour.node().xform().localPosition();
    const eng::Vec3 a = behaviour.node().xform().localEulerAngles();
    const int id =
        InstanceNetworkObject(asset, {p.x, p.y, p.z}, {a.x, a.y, a.z}, rt::RpcTarget::OthersBuffered);
    behaviour.Init(id, PlayerID());
    return id;
}

// -------------------------------------------------------------------------------------- receiving

void NetDirector::onRpc(int senderId, int view, const std::string& method, const Array& args) {
    // The view stream is handled first because it arrives on the racers' own views; whatever else
    // comes in must be on the director's viewId. A malformed call is logged and dropped before a
    // subscriber sees it.
    if (method == "OnSerializeView" && view != viewId) {
        const auto& a = args.items;
        // The count is tested before an item is read, and as<T>() gives null for another type, so
        // a null pointer stands for either fault.
        const auto* state = a.size() == 7 ? a[0].as<std::uint8_t>() : nullptr;
        const auto* level = a.size() == 7 ? a[1].as<std::uint8_t>() : nullptr;
        const double* sentAt = a.size() == 7 ? a[6].as<double>() : nullptr;
        const float* f[4] = {};
        bool finite = state != nullptr && level != nullptr && sentAt != nullptr && finiteValue(*sentAt);
        // Items 2 to 5 (speed, x, y, z) go to f[0] to f[3]. The loop does not start if an earlier
        // check failed, so a short list is not indexed and f is complete once finite is still
        // true.
        for (std::size_t i = 0; finite && i < 4; ++i) {
            f[i] = a[i + 2].as<float>();
            finite = f[i] != nullptr && finiteValue(*f[i]);
        }
        if (!finite || *state > 5) {
            eng::Log::warning("NetDirector: view stream of " + std::to_string(senderId) +
                              " malformed, dropped");
            return;
        }
        PVPModuleMgr::OnRacerView(senderId, view, PVPStateInfo{*state, *level, *f[0]}, {*f[1], *f[2], *f[3]},
                                  *sentAt);
        return;
    }
    if (view != viewId) {
        eng::Log::warning("NetDirector: room call \"" + method + "\" on unknown view " +
                          std::to_string(view) + " dropped");
        return;
    }
    const auto& a = args.items;
    if (method == "OnPvpRoomEvent") {
        const auto* sender = a.size() == 2 ? a[0].as<std::int32_t>() : nullptr;
        const Table* table = a.size() == 2 ? a[1].as<Table>() : nullptr;
        if (sender == nullptr || table == nullptr) {
            eng::Log::warning("NetDirector: OnPvpRoomEvent from " + std::to_string(senderId) +
                              " malformed, dropped");
            return;
        }
        // The room names who sent the call; an event that claims another sender speaks for nobody.
        if (*sender != senderId) {
            eng::Log::warning("NetDirector: room event from " + std::to_string(senderId) +
                              " claiming player " + std::to_string(*sender) + " dropped");
            return;
        }
        std::string why;
        // The table's content is checked before the event is raised, so subscribers can build on
        // what CheckRoomEvent demands.
        const RaceProtocol::Check check = RaceProtocol::CheckRoomEvent(*table, &why);
        if (check == RaceProtocol::Check::UnknownCmd) return;  // a code nobody handles is ignored
        if (check != RaceProtocol::Check::Ok) {
            eng::Log::warning("NetDirector: room event from " + std::to_string(senderId) +
                              " dropped: " + why);
            return;
        }
        if (!OnPvpRoomEventCall().empty()) OnPvpRoomEventCall().invoke(senderId, *table);
        return;
    }
    if (method == "OnRoom_UseSkill") {
        const auto* bytes = a.size() == 1 ? a[0].as<rt::Bytes>() : nullptr;
        // Missing bytes and a package that does not decode both end as an empty optional, so one
        // test below covers them.
        auto package =
            bytes != nullptr ? SerializationUnit::DeserializeObject<Package_UseSkill>(*bytes) : std::nullopt;
        if (!package) {
            eng::Log::warning("NetDirector: OnRoom_UseSkill malformed, dropped");
            return;
        }
        if (!m_onUserSkill.empty()) m_onUserSkill.invoke(*package);
        return;
    }
    if (method == "OnRoom_EndGame") {
        const auto* pid = a.size() == 4 ? a[0].as<std::int32_t>() : nullptr;
        const auto* close = a.size() == 4 ? a[1].as<double>() : nullptr;
        const auto* post = a.size() == 4 ? a[2].as<double>() : nullptr;
        const auto* uid = a.size() == 4 ? a[3].as<std::string>() : nullptr;
        // Infinite or not-a-number times are refused here, because a not-a-number would make both
        // comparisons in the delay check further down false and so pass it.
        if (pid == nullptr || close == nullptr || post == nullptr || uid == nullptr || !finiteValue(*close) ||
            !finiteValue(*post)) {
            eng::Log::warning("NetDirector: OnRoom_EndGame malformed, dropped");
            return;
        }
        // A racer's end is its own phone's to report (an AI racer's, a negative id, the phone's that
        // runs it): an end for another player, or in another user's name, is not believed.
        if (*pid >= 0) {
            const std::string sender =
                senderId == PlayerID() ? Corvala::_userid() : PlayerIDToUserID(senderId);
            // A sender who is no longer in the player list has no name to compare; then the player
            // id alone decides.
            if (*pid != senderId || (!sender.empty() && *uid != sender)) {
                eng::Log::warning("NetDirector: OnRoom_EndGame from " + std::to_string(senderId) +
                                  " for player " + std::to_string(*pid) + " dropped");
                return;
            }
        }
        // Every phone closes the race the same delay after a finish: a close time before that, or far
        // beyond it, is no finish a phone makes, and would end or hold everyone's race at its word.
        const double delay = *close - *post;
        // The small tolerance absorbs rounding, since post plus 10 minus post may come out a
        // little under 10. A difference of 5 or of 61 seconds is dropped.
        if (delay < kEndGameDelaySeconds - 1e-3 || delay > kEndGameDelayMostSeconds) {
            eng::Log::warning("NetDirector: OnRoom_EndGame from " + std::to_string(senderId) + " closing " +
                              shortestDouble(delay) + " s after its post, dropped");
            return;
        }
        if (!OnEndGame().empty()) OnEndGame().invoke(*pid, *close, *post, *uid);
        return;
    }
    // A known call that needs no action here; it returns before the warning for unknown ones.
    if (method == "SpawnOnNetwork") return;
    eng::Log::warning("NetDirector: unknown room call \"" + method + "\" dropped");
}

void NetDirector::onCustomResponse(std::uint32_t opCode, int returnCode, const std::string&,
                                   const Table& params) {
    // Handles replies to the rule operation and ignores those of other operations. The type is
    // read from key 0, where rule() puts it in a request.
    if (opCode != kRuleOperation) return;
    if (params.empty()) {
        eng::Log::warning("OnVelmorRuleMessage:接收到空参数");
        return;
    }
    const auto* type = params.get<std::uint8_t>(rt::key(0));
    // kSurrender serves as the highest known type. A type added above it would be dropped here and
    // in onLogicEvent until both bounds are moved.
    if (type == nullptr || *type > static_cast<std::uint8_t>(RuleType::kSurrender)) {
        eng::Log::warning("OnVelmorRuleMessage: reply without a known rule type dropped");
        return;
    }
    const RuleType rule = static_cast<RuleType>(*type);
    // params is constant, so the type and the value at key 1 are taken out of a copy. Subscribers
    // find the reply's own values from key 2 on.
    Table rest = params;
    rest.erase(rt::key(0));
    rest.erase(rt::key(1));
    // A rank must be present and not negative. The time at key 3 may be missing, but if it is
    // there it has to be a finite float.
    if (rule == RuleType::kRankIdx) {
        const auto* rank = rest.get<std::int32_t>(rt::key(2));
        const Value* time = rest.find(rt::key(3));
        if (rank == nullptr || *rank < 0 ||
            (time != nullptr && (time->as<float>() == nullptr || !finiteValue(*time->as<float>())))) {
            eng::Log::warning("OnVelmorRuleMessage: kRankIdx reply malformed, dropped");
            return;
        }
    }
    // Clamped before the narrowing, so a code of 40000 arrives as 32767 and not as a negative
    // number.
    if (!OnRuleMessage().empty())
        OnRuleMessage().invoke(static_cast<std::int16_t>(std::clamp(returnCode, -32768, 32767)), rule, rest);
}

void NetDirector::onLogicEvent(std::uint32_t code, const Table& params) {
    if (code != kRuleEventCode) return;
    const auto* type = params.get<std::uint8_t>(rt::key(0));
    if (type == nullptr || *type > static_cast<std::uint8_t>(RuleType::kSurrender)) {
        eng::Log::warning("OnVelmorRuleEvent: event without a known rule type dropped");
        return;
    }
    const RuleType rule = static_cast<RuleType>(*type);
    Table rest = params;
    // Only the type is removed. In an event key 1 holds data, the packets or the package, unlike
    // in a reply.
    rest.erase(rt::key(0));
    bool ok = true;
    // kInit needs a table of packets keyed by 32-bit integers at key 1 and a finite start time at
    // key 2. One bad entry refuses the whole event, so no race begins with part of its players.
    if (rule == RuleType::kInit) {
        const Table* packets = rest.get<Table>(rt::key(1));
        const auto* start = rest.get<double>(rt::key(2));
        ok = packets != nullptr && start != nullptr && finiteValue(*start);
        if (ok)
            for (const rt::Entry& e : packets->entries)
                ok = ok && e.key.as<std::int32_t>() != nullptr && e.value.as<rt::Bytes>() != nullptr;
    } else if (rule == RuleType::kTimerAction) {
        const auto* at = rest.get<double>(rt::key(2));
        ok = rest.get<rt::Bytes>(rt::key(1)) != nullptr && at != nullptr && finiteValue(*at);
    }
    // Types without a branch above arrive here with their layout unchecked, so their subscribers
    // have to test the values they read.
    if (!ok) {
        eng::Log::warning("OnVelmorRuleEvent: malformed rule event dropped");
        return;
    }
    if (!OnRuleEvent().empty()) OnRuleEvent().invoke(rule, rest);
}

// ------------------------------------------------------------------------------------------- events

eng::Event<>& NetDirector::OnActJoinedRoom() {
    // Each event is a static inside its function: it is created at first use, whatever the order
    // of start-up, and shared by successive directors. Subscriptions thus outlast a director
    // unless their owner ends them.
    static eng::Event<> e;
    return e;
}
eng::Event<int>& NetDirector::OnPlayerConnected() {
    static eng::Event<int> e;
    return e;
}
eng::Event<int>& NetDirector::OnPlayerDisconnected() {
    static eng::Event<int> e;
    return e;
}
eng::Event<int, const Table&>& NetDirector::OnPlayerPropertiesChanged() {
    static eng::Event<int, const Table&> e;
    return e;
}
eng::Event<>& NetDirector::OnDisconnected() {
    static eng::Event<> e;
    return e;
}
// Carries the reply's return code, the rule type and the table without keys 0 and 1.
eng::Event<std::int16_t, NetDirector::RuleType, const Table&>& NetDirector::OnRuleMessage() {
    static eng::Event<std::int16_t, RuleType, const Table&> e;
    return e;
}
eng::Event<NetDirector::RuleType, const Table&>& NetDirector::OnRuleEvent() {
    static eng::Event<RuleType, const Table&> e;
    return e;
}
// The arguments are player id, close time, post time and user id. The two times are both doubles,
// so the compiler does not notice if a subscriber swaps them.
eng::Event<int, double, double, const std::string&>& NetDirector::OnEndGame() {
    static eng::Event<int, double, double, const std::string&> e;
    return e;
}
eng::Event<int, const Table&>& NetDirector::OnPvpRoomEventCall() {
    static eng::Event<int, const Table&> e;
    return e;
}
