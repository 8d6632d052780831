#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
struct Shared {
    std::mutex mutex;
    std::vector<MainThreadQueue::Task> tasks;
};

Shared& shared() {
    // Never destroyed: worker threads may still post while static destructors run at exit.
    static Shared* s = new Shared();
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
    std::vector<Task> batch;
    {
        Shared& s = shared();
        std::lock_guard lock(s.mutex);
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
    return batch.size();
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
