#pragma once
// A request to the instant-messaging server as a stepped routine: made with its request identifier,
// it ends at the first step after its reply has arrived (the reply correlation lists the identifier
// as answered), or after six minutes of real time with return code -100: unanswered, made without a
// connection, or sent on one that went away. Yield it (QxAwait) from a task and then read m_Response.
//
// Shared: the waiting task and the queue of unanswered requests both hold it. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rt/Peer.h"
#include "run/control/BaseCoroutine.h"

namespace Server {

class QxRequestCoroutine : public BaseCoroutine {
  public:
    static constexpr int kTimeOutSeconds = 6 * 60;
    static constexpr const char* kTimeOutText = "Fail_ChlientRequestTimeOut";

    explicit QxRequestCoroutine(std::int32_t gmidCode, const void* owner = nullptr);

    eng::Yield& Current() override { return m_empty; }

    // Marks the identifier as answered (its reply is stored in the request already).
    static void DoneCode(std::int32_t gmid);
    static std::vector<std::int32_t>& m_doneGMIDs();
    // Whole seconds of real time since the application started, on the network clock (net::NetClock):
    // never frame time, which headless play runs far ahead of the server's pace.
    static int NowTick();

    std::int32_t m_gmidCode = 0;
    int m_requestTick = 0;
    // The reply once known; return code 0 and an empty table before.
    rt::OperationResponse m_Response;

  protected:
    void Forward() override;

  private:
    eng::Yield m_empty;
};

}  // namespace Server
