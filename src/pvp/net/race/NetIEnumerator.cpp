/*
 * Tracks pending network operations that a routine polls step by step while other code completes
 * them by kind. The static OpDone finds the operation in a process-wide map and stores the result
 * there; the waiting routine sees it on its next MoveNext, which also applies the time-out and
 * drops the map entry.
 */
#include "pvp/net/race/NetIEnumerator.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
std::map<NetIEnumerator::tOpCode, std::shared_ptr<NetIEnumerator>>& cache() {
    static std::map<NetIEnumerator::tOpCode, std::shared_ptr<NetIEnumerator>> c;
    return c;
}
}  // namespace

std::shared_ptr<NetIEnumerator> NetIEnumerator::Create(tOpCode opCode, float timeoutSecond, bool pushCache,
                                                       DoneHandler onDone) {
    std::shared_ptr<NetIEnumerator> op(new NetIEnumerator());
    op->m_opCode = opCode;
    op->m_timeoutSecond = timeoutSecond;
    op->m_actTime = eng::Time::delta();
    op->m_onDone = std::move(onDone);
    if (pushCache) {
        // emplace keeps an existing entry: on a duplicate the earlier operation stays cached, and
        // the new one is returned but cannot be reached by kind.
        auto [it, added] = cache().emplace(opCode, op);
        if (!added) eng::Log::error("NetIEnumerator: an operation of this kind is already pending");
    }
    return op;
}

std::shared_ptr<NetIEnumerator> NetIEnumerator::TryGet(tOpCode opCode) {
    auto it = cache().find(opCode);
    return it == cache().end() ? nullptr : it->second;
}

bool NetIEnumerator::OpDone(tOpCode opCode, tStateCode code, std::string returnObject) {
    auto op = TryGet(opCode);
    if (!op) return false;
    op->OpDone(code, std::move(returnObject));
    return true;
}

std::shared_ptr<NetIEnumerator> NetIEnumerator::MakeFailed(tOpCode opCode, std::string cause) {
    auto op = Create(opCode, g_timeoutSecond, false);
    op->OpDone(tStateCode::kFailed, std::move(cause));
    return op;
}

std::shared_ptr<NetIEnumerator> NetIEnumerator::MakeCancel(tOpCode opCode, std::string cause) {
    auto op = Create(opCode, g_timeoutSecond, false);
    op->OpDone(tStateCode::kCancel, std::move(cause));
    return op;
}

void NetIEnumerator::ClearCache() {
    cache().clear();
}

void NetIEnumerator::OpDone(tStateCode code, std::string returnObject) {
    // While the handler runs, m_returnCode still holds the previous value, so a handler has to go
    // by its argument.
    if (m_onDone) m_onDone(code);
    m_returnCode = code;
    m_returnObject = std::move(returnObject);
}

bool NetIEnumerator::MoveNext() {
    m_actTime += eng::Time::delta();
    if (m_returnCode < tStateCode::kSucceed && m_timeoutSecond > 0.0f && m_actTime > m_timeoutSecond)
        OpDone(tStateCode::kTimeOut, "kTimeOut");
    if (m_returnCode < tStateCode::kSucceed) return true;
    auto it = cache().find(m_opCode);
    // A ready-made failed or cancelled result can share its kind with a cached operation, so only
    // an entry holding this very object may go.
    if (it != cache().end() && it->second.get() == this) cache().erase(it);
    return false;
}
