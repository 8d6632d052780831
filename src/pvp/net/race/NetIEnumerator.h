#pragma once
// One pending network operation (connect, match, leave) as a waitable step of a resumable routine,
// with its own time-out counted in the engine frames' delta times: one frame's at creation, one more at
// each step (the race director's task list steps it once an engine frame). A routine waits with
//     while (op->MoveNext()) co_yield nullptr;
// and reads m_returnCode afterwards.
//
// Each kind has at most one pending operation, kept in a process-wide cache until a routine steps it
// after it completed. Shared: the cache and the waiting routine both hold it. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class NetIEnumerator {
  public:
    enum class tOpCode : int32_t { kNone = 0, kOpConnet = 1, kOpMatchBattle = 2, kOpLeaveRoom = 3 };
    // Codes below kSucceed mean the operation is still pending.
    enum class tStateCode : uint8_t {
        kNone = 0,
        kWait = 1,
        kSucceed = 2,
        kFailed = 3,
        kTimeOut = 4,
        kCancel = 5
    };
    using DoneHandler = std::function<void(tStateCode)>;

    // The time-out of connect requests and of the ready-made failed or cancelled results.
    static constexpr float g_timeoutSecond = 15.0f;

    // Zero or negative timeoutSecond: no time-out. pushCache registers it as the pending operation of
    // its kind (one of a kind must not be pending already: callers check TryGet first).
    static std::shared_ptr<NetIEnumerator> Create(tOpCode opCode, float timeoutSecond, bool pushCache,
                                                  DoneHandler onDone = {});
    static std::shared_ptr<NetIEnumerator> TryGet(tOpCode opCode);
    // Completes the pending operation of that kind; false when none is pending.
    static bool OpDone(tOpCode opCode, tStateCode code, std::string returnObject);
    static std::shared_ptr<NetIEnumerator> MakeFailed(tOpCode opCode, std::string cause);
    static std::shared_ptr<NetIEnumerator> MakeCancel(tOpCode opCode, std::string cause);
    // Forgets every pending operation (tests, and a director that goes away).
    static void ClearCache();

    // Calls the done handler first, then stores the code and the object.
    void OpDone(tStateCode code, std::string returnObject);
    // Adds the engine frame's delta time; a time-out past its limit becomes kTimeOut ("kTimeOut"). True
    // while pending; once complete, leaves the cache and answers false.
    bool MoveNext();
    const std::string& Current() const { return m_returnObject; }
    void Reset() {}

    tStateCode m_returnCode = tStateCode::kNone;
    std::string m_returnObject;
    tOpCode m_opCode = tOpCode::kNone;
    // Seconds of engine frames since creation, as of the last MoveNext.
    float m_actTime = 0.0f;
    float m_timeoutSecond = 0.0f;

  private:
    NetIEnumerator() = default;
    DoneHandler m_onDone;
};
