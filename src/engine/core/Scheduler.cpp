/*
 * Keeps scripts' delayed calls in one unsorted list and runs the due ones against scaled time.
 * invoke() appends, cancel() marks, and run() picks the earliest due call again and again, then
 * sweeps out the cancelled ones and those whose script is gone. Operations may invoke or cancel
 * from inside run(), so entries are not erased until its loop has ended. The Script methods at the
 * end forward here through their world.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/core/TimeState.h"
#include "engine/core/World.h"

namespace eng {

bool Scheduler::invoke(Script& target, std::string method, float delay, float repeatRate) {
    const MessageTable* table = target.messageTable();
    if (!table || !table->find(method)) {
        Log::error("Invoke: '" + target.name() + "' has no operation '" + method + "' to call");
        return false;
    }
    Call c;
    c.target = Ref<Script>(&target);
    c.targetId = target.id();
    c.method = std::move(method);
    c.due = time_->time + (delay > 0 ? delay : 0.0f);
    c.repeat = repeatRate > 0 ? repeatRate : 0.0f;
    c.seq = nextSeq_++;
    calls_.push_back(std::move(c));
    return true;
}

int Scheduler::cancel(const Script& target, std::string_view method) {
    int n = 0;
    for (Call& c : calls_)
        if (!c.cancelled && c.targetId == target.id() && (method.empty() || c.method == method)) {
            c.cancelled = true;
            ++n;
        }
    if (!running_) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    return n;
}

bool Scheduler::isInvoking(const Script& target, std::string_view method) const {
    for (const Call& c : calls_)
        if (!c.cancelled && c.targetId == target.id() && (method.empty() || c.method == method) && c.target)
            return true;
    return false;
}

void Scheduler::run() {
    if (running_ || calls_.empty()) return;
    running_ = true;
    // Calls made during this run get a sequence at or above this limit, so an operation that
    // invokes itself with no delay cannot keep the loop going.
    runLimit_ = nextSeq_;
    const double now = time_->time;
    // Walk the due calls in order; calls may schedule or cancel others while they run.
    for (;;) {
        std::size_t best = calls_.size();
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (c.cancelled || c.seq >= runLimit_ || c.due > now + 1e-6) continue;
            if (best == calls_.size() || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.seq < calls_[best].seq))
                best = i;
        }
        if (best == calls_.size()) break;
        Call& c = calls_[best];
        Script* s = c.target.get();
        // Copied because the operation may append to calls_, and a reallocation would leave c
        // dangling.
        std::string method = c.method;
        // Settled before the call, so the operation can cancel its own repeat. The next due time
        // counts from the old one, not from now: due at 1.0 with a repeat of 0.5 and run at 1.7,
        // it is next due at 1.5, so missed repeats are caught up one per run.
        if (c.repeat > 0 && s) {
            c.due += c.repeat;
            c.seq = nextSeq_++;  // the next repeat waits for a later run
        } else {
            c.cancelled = true;
        }
        if (!s) continue;
        const MessageTable* table = s->messageTable();
        const MessageEntry* e = table ? table->find(method) : nullptr;
        bool ok = false;
        try {
            ok = e && e->call(*s, {});
        } catch (const std::exception& ex) {
            Log::exception("Invoke of '" + method + "' on '" + s->name() + "': " + ex.what());
            // Already logged above; this keeps the second error below from following it.
            ok = true;
        }
        if (!ok) Log::error("Invoke: '" + method + "' of '" + s->name() + "' could not be called");
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.target; });
    running_ = false;
}

Scheduler& World::scheduler() {
    if (!scheduler_) scheduler_ = std::make_unique<Scheduler>(*time_);
    return *scheduler_;
}

// ---- Script ---------------------------------------------------------------------------------------

bool Script::invoke(std::string method, float delay) {
    // node_ is tested first because world() dereferences it; off a node nothing is scheduled.
    return node_ && world().scheduler().invoke(*this, std::move(method), delay);
}
bool Script::invokeRepeating(std::string method, float delay, float repeatRate) {
    return node_ && world().scheduler().invoke(*this, std::move(method), delay, repeatRate);
}
void Script::cancelInvoke(std::string_view method) {
    if (node_) world().scheduler().cancel(*this, method);
}
bool Script::isInvoking(std::string_view method) const {
    return node_ && world().scheduler().isInvoking(*this, method);
}

}  // namespace eng
