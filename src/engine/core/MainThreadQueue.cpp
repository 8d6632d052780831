#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Room kept in each list: posting more tasks than this between two drains grows them, once.
constexpr std::size_t kTaskRoom = 64;

struct Shared {
    std::mutex mutex;
    std::vector<MainThreadQueue::Task> tasks;
    // The list the last drain ran, emptied with its room kept: the next drain trades it for `tasks`,
    // so posting never grows a fresh list after each drain.
    std::vector<MainThreadQueue::Task> spare;
};

Shared& shared() {
    // Never destroyed: worker threads may still post while static destructors run at exit.
    static Shared* s = [] {
        auto* made = new Shared();
        made->tasks.reserve(kTaskRoom);
        made->spare.reserve(kTaskRoom);
        return made;
    }();
    return *s;
}
}  // namespace

void MainThreadQueue::post(Task task) {
    if (!task) return;
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    s.tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
    Shared& s = shared();
    std::vector<Task> batch;
    {
        std::lock_guard lock(s.mutex);
        batch.swap(s.spare);
        batch.swap(s.tasks);
    }
    for (Task& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::exception(std::string("MainThreadQueue: task failed: ") + e.what());
        } catch (...) {
            Log::exception("MainThreadQueue: task failed");
        }
    }
    const std::size_t ran = batch.size();
    // The tasks end here, outside the lock (a task's captures may post or log as they go).
    batch.clear();
    {
        std::lock_guard lock(s.mutex);
        if (batch.capacity() > s.spare.capacity()) batch.swap(s.spare);
    }
    return ran;
}

std::size_t MainThreadQueue::pending() {
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    return s.tasks.size();
}

void MainThreadQueue::clear() {
    std::vector<Task> dropped;
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    dropped.swap(s.tasks);
}

}  // namespace eng
