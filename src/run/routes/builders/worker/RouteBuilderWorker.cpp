#include "run/routes/builders/worker/RouteBuilderWorker.h"

#include <algorithm>

#include "engine/platform/Stopwatch.h"
#include "run/routes/chunks/RouteChunk.h"

namespace NORVAK::Velmor::Routes::Builders::Worker {

RouteBuilderWorker::WorkWrapper::WorkWrapper(RouteChunk* chunk, eng::Routine routine, WorkType type)
    : _chunk(chunk), _workType(type) {
    if (routine.valid()) _workStack.push_back(std::move(routine));
}

bool RouteBuilderWorker::WorkWrapper::Work() {
    if (_workStack.empty()) return true;
    eng::Routine& top = _workStack.back();
    if (!top.step()) {
        _workStack.pop_back();
    } else if (top.current().is<eng::Routine>()) {
        eng::Routine nested = std::move(std::get<eng::Routine>(top.current()));
        top.current() = eng::Null{};
        _workStack.push_back(std::move(nested));
    }
    ++_workIteration;
    return _workStack.empty();
}

void RouteBuilderWorker::WorkWrapper::WorkUntilDone() {
    while (!Work()) {
    }
}

void RouteBuilderWorker::EnqueueWork(RouteChunk& chunk, eng::Routine workRoutine, WorkType workType,
                                     bool instantComplete) {
    auto wrapper = std::make_shared<WorkWrapper>(&chunk, std::move(workRoutine), workType);
    if (auto it = _chunkToWorkWrapperMap.find(&chunk); it != _chunkToWorkWrapperMap.end()) {
        // The older wrapper stays in its queue; it is found done and dropped when it reaches the head.
        it->second->WorkUntilDone();
        _chunkToWorkWrapperMap.erase(it);
    }
    if (instantComplete) {
        wrapper->WorkUntilDone();
        return;
    }
    _chunkToWorkWrapperMap[&chunk] = wrapper;
    (workType == WorkType::Despawning ? _despawnWorkQueue : _spawnWorkQueue).push_back(std::move(wrapper));
}

void RouteBuilderWorker::SwitchActiveWorkQueue() {
    if (_activeWorkQueue == &_spawnWorkQueue) {
        if (!_despawnWorkQueue.empty()) _activeWorkQueue = &_despawnWorkQueue;
    } else {
        _activeWorkQueue = &_spawnWorkQueue;
    }
}

float RouteBuilderWorker::ComputeDistanceFactor(float chunkEdgeZ, float requiredDonePositionZ,
                                                float workRampupDistance) {
    const float d = chunkEdgeZ - requiredDonePositionZ;
    if (d < 0) return 1.0f;
    if (d < workRampupDistance) return (workRampupDistance - d) / workRampupDistance;
    return 0.0f;
}

void RouteBuilderWorker::UpdateWorker(float reqPositionReadyWorldZ, float reqPositionCleanedUpWorldZ) {
    SwitchActiveWorkQueue();
    Queue& queue = *_activeWorkQueue;
    if (queue.empty()) return;
    std::shared_ptr<WorkWrapper> head = queue.front();

    float factor = WorkSpeedupDistanceFactorMax;  // a chunk gone meanwhile: nothing to wait for
    if (RouteChunk* chunk = head->Chunk()) {
        if (head->Type() == WorkType::Spawning)
            factor = ComputeDistanceFactor(chunk->GamePositionStartZ(), reqPositionReadyWorldZ,
                                           static_cast<float>(SpawnSpeedupDistance));
        else
            factor = ComputeDistanceFactor(chunk->GamePositionEnd().z, reqPositionCleanedUpWorldZ,
                                           static_cast<float>(CleanupSpeedupDistance));
    }
    factor = std::max(factor, WorkSpeedupDistanceFactorDefault);

    if (factor == WorkSpeedupDistanceFactorMax) {
        head->WorkUntilDone();
    } else {
        // In single precision, as the allowances are given: 2 ms at factor 0 is exactly 2 ms.
        const double budgetMs =
            1000.0f * (WorkTimeAllowanceMin + (WorkTimeAllowanceMax - WorkTimeAllowanceMin) * factor);
        const double started = eng::Stopwatch::nowMs();
        // At least one unit per frame, then units while the budget lasts.
        while (!head->Work() && eng::Stopwatch::nowMs() - started < budgetMs) {
        }
    }

    if (head->IsDone()) {
        queue.pop_front();
        // Only this wrapper's own entry: a newer wrapper mapped for the same chunk must stay mapped,
        // or its work would no longer be finished first when the chunk is queued again.
        auto it = _chunkToWorkWrapperMap.find(head->Chunk());
        if (it != _chunkToWorkWrapperMap.end() && it->second == head) _chunkToWorkWrapperMap.erase(it);
    }
}

}  // namespace NORVAK::Velmor::Routes::Builders::Worker
