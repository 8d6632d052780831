/*
 * Ties replies to waiting requests by an integer identifier and ends a request once that
 * identifier is marked answered or its time is up. The queue holds a request under its identifier
 * until GetMsgFromQuene takes it out. The reply has to be in m_Response before DoneCode is called,
 * since the next Forward finishes the request and the waiting task then reads it.
 */
#include "pvp/net/im/QxRequestCoroutine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/net/NetClock.h"
#include "pvp/net/im/QxGUIDQueneManager.h"
#include "pvp/net/im/QxProtocol.h"

namespace Server {

namespace {
// The network clock's reading when the program started: ticks count from there.
const double kStartedAt = net::NetClock::nowSeconds();
}  // namespace

std::int32_t QxCounterInteger::GenCounter() {
    // Goes from 2147483647 back to 1, so the increment cannot overflow.
    s_counter = s_counter == std::numeric_limits<std::int32_t>::max() ? 1 : s_counter + 1;
    return s_counter;
}

QxGUIDQueneManager& QxGUIDQueneManager::Instance() {
    static QxGUIDQueneManager instance;
    return instance;
}

void QxGUIDQueneManager::AddMsgToQuene(std::shared_ptr<QxRequestCoroutine> request, std::int32_t msgGUID) {
    // A second request under the same identifier replaces the first node.
    _asyncQuene[msgGUID] = RequestNode{std::move(request), msgGUID};
}

std::optional<QxGUIDQueneManager::RequestNode> QxGUIDQueneManager::GetMsgFromQuene(std::int32_t msgGUID) {
    auto it = _asyncQuene.find(msgGUID);
    if (it == _asyncQuene.end()) return std::nullopt;
    RequestNode node = std::move(it->second);
    // Taking a node also removes it, so a repeated reply finds nothing.
    _asyncQuene.erase(it);
    return node;
}

QxRequestCoroutine::QxRequestCoroutine(std::int32_t gmidCode, const void* owner)
    : m_gmidCode(gmidCode), m_requestTick(NowTick()) {
    SetOwner(owner);
}

int QxRequestCoroutine::NowTick() {
    return static_cast<int>(std::floor(net::NetClock::secondsSince(kStartedAt)));
}

std::vector<std::int32_t>& QxRequestCoroutine::m_doneGMIDs() {
    static std::vector<std::int32_t> done;
    return done;
}

void QxRequestCoroutine::DoneCode(std::int32_t gmid) {
    m_doneGMIDs().push_back(gmid);
}

void QxRequestCoroutine::Forward() {
    auto& done = m_doneGMIDs();
    auto listed = std::find(done.begin(), done.end(), m_gmidCode);
    // A request made at tick 100 times out at its first step from tick 460 on.
    if (NowTick() - m_requestTick >= kTimeOutSeconds) {
        // The time-out comes first: a reply stored in this same step is replaced by a new reply.
        m_Response = rt::OperationResponse{};
        m_Response.returnCode = QxProtocol::kReturnTimeOut;
        m_Response.debugMessage = kTimeOutText;
        m_state = CoroutineState::Finish;
        // Both traces of the identifier go, so a stale mark cannot end a later request with the
        // same number.
        if (listed != done.end()) done.erase(listed);
        QxGUIDQueneManager::Instance().GetMsgFromQuene(m_gmidCode);
        return;
    }
    if (listed != done.end()) {
        done.erase(listed);
        m_state = CoroutineState::Finish;
    }
}

}  // namespace Server
