#pragma once
// The operation builders of the instant-messaging server, one per action: each makes a new table
// with the action at key 0 and the service's user id at key 3, adds the action's keys and sends it
// through the service (the identifier and time are added there). Yield the answer and read its reply.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/rt/Value.h"
#include "pvp/net/im/QxIM_Interface.h"

namespace Server {

struct Ex_QxIM_Interface {
    using Request = std::shared_ptr<QxRequestCoroutine>;
    using Ids = std::vector<std::string>;

    static Request API_Login(QxIM_Interface& s, const std::string& lgUserName);
    static Request API_GetPlayersState(QxIM_Interface& s, const Ids& playerIds);
    static Request API_GetPlayersInfo(QxIM_Interface& s, const Ids& playerIds);
    static Request API_UpdateState(QxIM_Interface& s, std::int32_t _newState, const std::string* data);
    static Request API_C2CPushMessage(QxIM_Interface& s, const rt::Bytes& _package, const Ids& toPlayersId,
                                      std::uint8_t _customType);
    static Request API_C2GroupPushMessage(QxIM_Interface& s, const rt::Bytes& _package,
                                          const std::string& sessionId, std::uint8_t _customType);
    static Request API_OpenTempSession(QxIM_Interface& s, std::int32_t maxCount);
    static Request API_JoinTempSession(QxIM_Interface& s, const std::string& sessionId);
    static Request API_JoinOrCreateCustomSession(QxIM_Interface& s, const std::string& sessionId,
                                                 std::int32_t maxCount);
    static Request API_GetMemberTempSession(QxIM_Interface& s, const std::string& sessionId);
    static Request API_ExitTempSession(QxIM_Interface& s, const std::string& sessionId);
    static Request API_KickTempSession(QxIM_Interface& s, const std::string& sessionId,
                                       const std::string& kickPlayerId);

    // A text array value.
    static rt::Value TextArray(const Ids& ids);
};

}  // namespace Server
