#pragma once
// Request bookkeeping shared by every instant-messaging service of the process: the identifier
// counter (the first request is 1) and the queue of requests waiting for their reply, by identifier.
//
// Main thread only. The queue holds its requests (shared with the tasks that wait for them) until
// they are answered or time out. Identifiers are never reused (short of 2^31 requests), so a request
// left over from a lost connection is answered by no reply of a later one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pvp/net/im/QxRequestCoroutine.h"

namespace Server {

class QxCounterInteger {
  public:
    // The next identifier: 1, 2, ... (after the largest 32-bit value it starts again at 1).
    static std::int32_t GenCounter();
    static void ResetForTests() { s_counter = 0; }

  private:
    static inline std::int32_t s_counter = 0;
};

class QxGUIDQueneManager {
  public:
    struct RequestNode {
        std::shared_ptr<QxRequestCoroutine> request;
        std::int32_t msgGUID = 0;
    };

    static QxGUIDQueneManager& Instance();

    std::int32_t GenMsgGUID() { return QxCounterInteger::GenCounter(); }
    void AddMsgToQuene(std::shared_ptr<QxRequestCoroutine> request, std::int32_t msgGUID);
    // Removes and returns the node, or nothing.
    std::optional<RequestNode> GetMsgFromQuene(std::int32_t msgGUID);
    std::size_t Count() const { return _asyncQuene.size(); }
    void Clear() { _asyncQuene.clear(); }

  private:
    std::map<std::int32_t, RequestNode> _asyncQuene;
};

}  // namespace Server
