#pragma once
// The scheduler of the instant-messaging framework's frame-stepped tasks: a scene component that
// advances every registered task once per physics step, in registration order. Tasks registered
// during the walk run in the same step. With IsEnable off, ordinary tasks are discarded (not paused)
// at the next step; system tasks keep running.
//
// A task that another task waits for (QxAwait) and that is also registered advances twice a step,
// once on the list and once through its parent, so its waits run down twice as fast (a task waited
// for through a chain of such tasks once more for each link).
//
// A scene singleton (the last one woken); it owns a share of each task, the caller may hold another.
// It must have woken before the first task is registered. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "pvp/net/im/QxLocalCoroutine.h"
#include "run/control/BaseCoroutine.h"

namespace Server {

class QxCoroutineDirector : public eng::Script {
  public:
    using Task = std::shared_ptr<BaseCoroutine>;

    static QxCoroutineDirector* Shared() { return m_shared.get(); }

    // Registers a task. A routine is wrapped in a new QxLocalCoroutine; a QxLocalCoroutine is taken as
    // it is; any other task is wrapped in one that steps it. Answers the registered task, or nothing
    // (no routine, or no scheduler: logged as an error, and the task never runs).
    static Task Do(eng::Routine item, BaseCoroutine::tOwnType ownType = BaseCoroutine::tOwnType::kNormal);
    static Task Do(Task item, BaseCoroutine::tOwnType ownType = BaseCoroutine::tOwnType::kNormal);
    // Cancels the registered tasks of an owner (a component going away); they are dropped at the next
    // step without advancing again.
    static void CancelOwnedBy(const void* owner);
    // Marks a request identifier as answered.
    static void SendEvent(int ev);

    static bool IsEnable();
    static void SetIsEnable(bool enable);
    std::vector<Task> AllCoroutine() const;

    void awake() override;
    void onDestroy() override;
    void fixedUpdate() override;

    bool _normalSingletonEnable = true;

  private:
    // A link that reads as none once the component is gone, with or without its destroy step.
    static inline eng::Ref<QxCoroutineDirector> m_shared;
    std::vector<Task> m_buffer;

    // The task a routine is wrapped in: a kept one nobody else holds any more, or a new one (kept
    // while there is room). A run's start and end each commit the player's state: that task and the
    // connection check it waits for were made anew inside a frame of play.
    std::shared_ptr<QxLocalCoroutine> Wrap(eng::Routine item);
    // A kept task that left the list unfinished and that nobody else holds lets its routines go now,
    // as it would have gone itself.
    void Settle(const Task& dropped);
    static constexpr std::size_t kKeptTasks = 8;
    static constexpr std::size_t kTasksMadeAhead = 4;
    std::vector<std::shared_ptr<QxLocalCoroutine>> m_kept;
};

// A routine to yield from a task to wait for another task (one returned by Do, or a request): it
// advances that task once per step until it is done. Nothing happens for an empty task.
eng::Routine QxAwait(std::shared_ptr<BaseCoroutine> task);

}  // namespace Server
