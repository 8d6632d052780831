#pragma once
// What every concrete instant-messaging service offers the operation builders (Ex_QxIM_Interface):
// the user id of its requests and the two ways of sending a table.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/rt/Value.h"
#include "pvp/net/im/QxRequestCoroutine.h"

namespace Server {

class QxIM_Interface {
  public:
    virtual ~QxIM_Interface() = default;
    // The user id that goes into key 3 of every request.
    virtual std::string UserId() = 0;
    // Sends a request; yield the answer (QxAwait) and then read its m_Response.
    virtual std::shared_ptr<QxRequestCoroutine> OpCustom(std::uint8_t acitonCode, rt::Table pms) = 0;
    // Sends a table without waiting for a reply.
    virtual void PostEvent(std::uint8_t acitonCode, rt::Table pms) = 0;
};

}  // namespace Server
