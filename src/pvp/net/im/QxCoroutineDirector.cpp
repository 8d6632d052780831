/*
 * Wraps routines in QxLocalCoroutine objects, steps them from one list and reuses the wrappers.
 * Work enters through Do, which appends it to m_buffer; fixedUpdate steps each entry and erases it
 * when done. m_kept holds a small pool of wrappers, and use counts decide when one is free, so a
 * handle kept by a caller holds its wrapper back from reuse.
 */
#include "pvp/net/im/QxCoroutineDirector.h"

#include <utility>

#include "engine/core/Log.h"
#include "pvp/net/im/QxLocalCoroutine.h"
#include "pvp/net/im/QxRequestCoroutine.h"

namespace Server {

namespace {
// Steps before it tests, so a task that finishes on its first step costs no extra physics step.
// The routine's frame holds a share of the task and keeps it alive while it is waited for.
eng::Routine stepUntilDone(std::shared_ptr<BaseCoroutine> task) {
    for (;;) {
        task->FpsLogicUpdate();
        if (task->Done()) co_return;
        co_yield eng::Null{};
    }
}
}  // namespace

eng::Routine QxAwait(std::shared_ptr<BaseCoroutine> task) {
    if (!task) return eng::Routine{};
    return stepUntilDone(std::move(task));
}

QxCoroutineDirector::Task QxCoroutineDirector::Do(eng::Routine item, BaseCoroutine::tOwnType ownType) {
    if (!item.valid()) return nullptr;
    if (QxCoroutineDirector* director = m_shared.get())
        return Do(Task(director->Wrap(std::move(item))), ownType);
    // With no director there is no pool; this wrapper just carries the routine to the overload
    // below, which logs the error and drops it.
    return Do(Task(std::make_shared<QxLocalCoroutine>(std::move(item))), ownType);
}

std::shared_ptr<QxLocalCoroutine> QxCoroutineDirector::Wrap(eng::Routine item) {
    // A count of one means that the pool alone holds the wrapper. Weak and raw pointers do not
    // count, so one kept past the end of a task may later show a different run.
    for (const std::shared_ptr<QxLocalCoroutine>& kept : m_kept)
        if (kept.use_count() == 1 && kept->Done() && kept->StackDepth() == 0) {
            kept->Restart(std::move(item));
            return kept;
        }
    auto task = std::make_shared<QxLocalCoroutine>(std::move(item));
    if (m_kept.size() < kKeptTasks) m_kept.push_back(task);
    return task;
}

void QxCoroutineDirector::Settle(const Task& dropped) {
    // Held by the keeper and by the caller's copy alone.
    if (!dropped || dropped.use_count() != 2) return;
    // A task outside the pool can also have two holders; it matches nothing here and is left
    // alone.
    for (const std::shared_ptr<QxLocalCoroutine>& kept : m_kept)
        if (kept == dropped && kept->StackDepth() > 0) kept->Restart(eng::Routine{});
}

QxCoroutineDirector::Task QxCoroutineDirector::Do(Task item, BaseCoroutine::tOwnType ownType) {
    if (!item) return nullptr;
    QxCoroutineDirector* director = m_shared.get();
    if (director == nullptr) {
        eng::Log::error("[IM] no task scheduler in the scene: a task was dropped");
        return nullptr;
    }
    Task task = item;
    if (dynamic_cast<QxLocalCoroutine*>(item.get()) == nullptr)
        task = director->Wrap(stepUntilDone(std::move(item)));
    task->SetOwnType(ownType);
    director->m_buffer.push_back(task);
    return task;
}

void QxCoroutineDirector::SendEvent(int ev) {
    QxRequestCoroutine::DoneCode(ev);
}

void QxCoroutineDirector::CancelOwnedBy(const void* owner) {
    QxCoroutineDirector* director = m_shared.get();
    if (director == nullptr || owner == nullptr) return;
    for (Task& t : director->m_buffer)
        if (t && t->Owner() == owner) t->Cancel();
}

bool QxCoroutineDirector::IsEnable() {
    QxCoroutineDirector* director = m_shared.get();
    return director == nullptr || director->_normalSingletonEnable;
}

// The flag lives in the director, so a call made before one has woken is lost and IsEnable goes on
// answering true.
void QxCoroutineDirector::SetIsEnable(bool enable) {
    if (QxCoroutineDirector* director = m_shared.get()) director->_normalSingletonEnable = enable;
}

std::vector<QxCoroutineDirector::Task> QxCoroutineDirector::AllCoroutine() const {
    return m_buffer;
}

void QxCoroutineDirector::awake() {
    m_shared = eng::Ref<QxCoroutineDirector>(this);
    m_kept.reserve(kKeptTasks);
    while (m_kept.size() < kTasksMadeAhead)
        m_kept.push_back(std::make_shared<QxLocalCoroutine>(eng::Routine{}));
}

void QxCoroutineDirector::onDestroy() {
    if (m_shared.get() == this) m_shared.reset();
    m_buffer.clear();
    m_kept.clear();
}

void QxCoroutineDirector::fixedUpdate() {
    // A kept task let go unfinished outside the list (its waiting parent ended first) lets go of its
    // routines here at the latest.
    for (const std::shared_ptr<QxLocalCoroutine>& kept : m_kept)
        if (kept.use_count() == 1 && kept->StackDepth() > 0) kept->Restart(eng::Routine{});
    // The end is read again before every entry: tasks registered during the walk run in this step.
    for (std::size_t i = 0; i < m_buffer.size();) {
        Task& t = m_buffer[i];
        // The flag is read for each entry: a task that switches it off during the walk discards
        // the ordinary tasks behind it in this same step.
        if (!t || (t->OwnType() == BaseCoroutine::tOwnType::kNormal && !_normalSingletonEnable)) {
            const Task dropped = std::move(t);
            m_buffer.erase(m_buffer.begin() + static_cast<std::ptrdiff_t>(i));
            Settle(dropped);
            continue;
        }
        // A copy: the step may register tasks (growing the list).
        Task current = t;
        current->FpsLogicUpdate();
        if (current->Done()) {
            // Erasing comes before Settle, which expects the list's share to be gone. The index
            // stays put: when B of A, B, C ends at 1, C moves to 1 and is stepped next.
            m_buffer.erase(m_buffer.begin() + static_cast<std::ptrdiff_t>(i));
            Settle(current);
            continue;
        }
        ++i;
    }
}

}  // namespace Server
