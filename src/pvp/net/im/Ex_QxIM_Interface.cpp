/*
 * Turns each call into one request table for the messaging server. The builders share one path:
 * base() starts the table, the builder adds the keys its action needs, and send() passes it to
 * QxIM_Interface::OpCustom, whose request object the caller then waits on. No state is kept
 * between calls. The same key can carry different things in different actions, kValue above all,
 * so a key has a meaning only together with the action in the same table.
 */
#include "pvp/net/im/Ex_QxIM_Interface.h"

#include <algorithm>
#include <cmath>

#include "pvp/net/im/QxProtocol.h"
#include "pvp/net/im/QxServerTools.h"

namespace Server {
using Key = QxProtocol::tPubPmCode;
using Action = QxProtocol::tAction;

namespace {
// Values are read back by their exact type, so the action is stored as a plain byte and not as the
// enum.
rt::Table base(QxIM_Interface& s, Action a) {
    rt::Table t;
    t.set(K(Key::kActionCode), rt::Value(static_cast<std::uint8_t>(a)));
    t.set(K(Key::kPlayerID), rt::Value(s.UserId()));
    return t;
}
// The operation code is derived from the action here, while base() has already written the action
// into the table, so a builder must pass the same action to both.
Ex_QxIM_Interface::Request send(QxIM_Interface& s, Action a, rt::Table t) {
    return s.OpCustom(QxProtocol::OperationOf(a), std::move(t));
}
}  // namespace

// Order and duplicates are kept. An empty list becomes an empty array, so the key is still present
// in the request.
rt::Value Ex_QxIM_Interface::TextArray(const Ids& ids) {
    rt::Array a;
    a.items.reserve(ids.size());
    for (const std::string& id : ids) a.items.emplace_back(id);
    return rt::Value(std::move(a));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_Login(QxIM_Interface& s, const std::string& lgUserName) {
    // lgUserName goes only into the token; the player id in the table comes from s.UserId().
    // HPhotonServiceManager::_Login passes that same id, so the two agree.
    rt::Table t = base(s, Action::kLogin);
    // Whole seconds, held inside 32 bits (a clock past 2038 must not overflow the conversion).
    const double seconds = std::floor(QxServerTools::GetTimeStamp());
    // The clamp must come before the cast, because converting a double outside the target's range
    // is undefined in C++. A clock of 1700000000.9 gives 1700000000, and 2147483650.0 gives
    // 2147483647.
    const auto now = static_cast<std::int32_t>(std::clamp(seconds, -2147483648.0, 2147483647.0));
    t.set(K(Key::kChatToken),
          rt::Value(QxServerTools::Login_GenToken(lgUserName, QxServerTools::LoginPassword(), now, 1.0f)));
    return send(s, Action::kLogin, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_GetPlayersState(QxIM_Interface& s, const Ids& playerIds) {
    rt::Table t = base(s, Action::kGetPlayersState);
    // HPhotonServiceManager::RequestPlayersState reads the answer as 32-bit numbers under
    // kSerializeClass.
    t.set(K(Key::kValue), TextArray(playerIds));
    return send(s, Action::kGetPlayersState, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_GetPlayersInfo(QxIM_Interface& s, const Ids& playerIds) {
    rt::Table t = base(s, Action::kGetPlayersInfo);
    // The request has the same shape as the one for states, but RequestPlayersData reads its
    // answer as Base64 texts.
    t.set(K(Key::kValue), TextArray(playerIds));
    return send(s, Action::kGetPlayersInfo, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_UpdateState(QxIM_Interface& s, std::int32_t _newState,
                                                              const std::string* data) {
    rt::Table t = base(s, Action::kUpdateState);
    t.set(K(Key::kValue), rt::Value(_newState));
    // Null leaves the key out of the request altogether, whereas an empty string is still sent as
    // a value.
    if (data != nullptr) t.set(K(Key::kSerializeClass), rt::Value(*data));
    return send(s, Action::kUpdateState, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_C2CPushMessage(QxIM_Interface& s, const rt::Bytes& _package,
                                                                 const Ids& toPlayersId,
                                                                 std::uint8_t _customType) {
    rt::Table t = base(s, Action::kC2CPushMessage);
    t.set(K(Key::kSerializeClass), rt::Value(_package));
    // The receivers are always an array here, even for a single player.
    t.set(K(Key::kOpTargetPlayersId), TextArray(toPlayersId));
    t.set(K(Key::kValue), rt::Value(_customType));
    return send(s, Action::kC2CPushMessage, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_C2GroupPushMessage(QxIM_Interface& s,
                                                                     const rt::Bytes& _package,
                                                                     const std::string& sessionId,
                                                                     std::uint8_t _customType) {
    rt::Table t = base(s, Action::kC2GroupPushMessage);
    t.set(K(Key::kSerializeClass), rt::Value(_package));
    t.set(K(Key::kValue), rt::Value(_customType));
    // The session stands in for a receiver list; no player ids are sent.
    t.set(K(Key::kTempSessionId), rt::Value(sessionId));
    return send(s, Action::kC2GroupPushMessage, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_OpenTempSession(QxIM_Interface& s, std::int32_t maxCount) {
    rt::Table t = base(s, Action::kOpenTempSession);
    // kValue is the member limit on the way out, but the new session's id in the answer.
    t.set(K(Key::kValue), rt::Value(maxCount));
    return send(s, Action::kOpenTempSession, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_JoinTempSession(QxIM_Interface& s,
                                                                  const std::string& sessionId) {
    rt::Table t = base(s, Action::kJoinTempSession);
    t.set(K(Key::kTempSessionId), rt::Value(sessionId));
    return send(s, Action::kJoinTempSession, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_JoinOrCreateCustomSession(QxIM_Interface& s,
                                                                            const std::string& sessionId,
                                                                            std::int32_t maxCount) {
    rt::Table t = base(s, Action::kJoinOrCreateCustomSession);
    // Despite the parameter's name this is sent as the session's nick, not under kTempSessionId as
    // in the other session calls. The id comes back in the answer.
    t.set(K(Key::kTempSessionNick), rt::Value(sessionId));
    t.set(K(Key::kValue), rt::Value(maxCount));
    return send(s, Action::kJoinOrCreateCustomSession, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_GetMemberTempSession(QxIM_Interface& s,
                                                                       const std::string& sessionId) {
    rt::Table t = base(s, Action::kGetMemberTempSession);
    t.set(K(Key::kTempSessionId), rt::Value(sessionId));
    return send(s, Action::kGetMemberTempSession, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_ExitTempSession(QxIM_Interface& s,
                                                                  const std::string& sessionId) {
    rt::Table t = base(s, Action::kExitTempSession);
    // No target player is named, so the request concerns the user that base() wrote;
    // API_KickTempSession is the form that names somebody else.
    t.set(K(Key::kTempSessionId), rt::Value(sessionId));
    return send(s, Action::kExitTempSession, std::move(t));
}

Ex_QxIM_Interface::Request Ex_QxIM_Interface::API_KickTempSession(QxIM_Interface& s,
                                                                  const std::string& sessionId,
                                                                  const std::string& kickPlayerId) {
    rt::Table t = base(s, Action::kKickTempSession);
    t.set(K(Key::kTempSessionId), rt::Value(sessionId));
    // A single text, unlike the array that API_C2CPushMessage puts under the same key.
    t.set(K(Key::kOpTargetPlayersId), rt::Value(kickPlayerId));
    return send(s, Action::kKickTempSession, std::move(t));
}

}  // namespace Server
