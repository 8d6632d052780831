/*
 * Spreads the work of building and tearing down chunks over many frames. EnqueueWork wraps a
 * routine and appends it to the spawn or despawn queue, and UpdateWorker then advances the head of
 * one queue per call, within a time budget that depends on how near the chunk is to its deadline.
 * The map shares each queued wrapper with its queue, so new work for a chunk can find older work
 * and finish it first. PopDone takes a finished head out of both and hands it back to the spares,
 * from which MakeWrapper draws.
 */
#include "run/routes/builders/worker/RouteBuilderWorker.h"

#include <algorithm>

#include "engine/platform/Stopwatch.h"
#include "run/routes/chunks/RouteChunk.h"

namespace NORVAK::Velmor::Routes::Builders::Worker {

RouteBuilderWorker::WorkWrapper::WorkWrapper(RouteChunk* chunk, eng::Routine routine, WorkType type)
    : _chunk(chunk), _chunkKey(chunk), _workType(type) {
    // An invalid routine leaves the stack empty, so the wrapper counts as done from the start.
    if (routine.valid()) _workStack.push_back(std::move(routine));
}

RouteBuilderWorker::WorkWrapper::WorkWrapper() : _workType(WorkType::Spawning) {
    _workStack.reserve(KeptStackDepth);
}

RouteBuilderWorker::RouteBuilderWorker() {
    _chunkToWorkWrapperMap.reserve(KeptWrappers);
    _spare.reserve(KeptWrappers);
    // Each queue can hold every wrapper kept: the first despawn of a run (or a busier stretch) would
    // otherwise make or grow a queue's ring inside a frame.
    _spawnWorkQueue.Reserve(KeptWrappers);
    _despawnWorkQueue.Reserve(KeptWrappers);
    for (int i = 0; i < KeptWrappers; ++i) _spare.push_back(std::make_shared<WorkWrapper>());
}

void RouteBuilderWorker::WorkWrapper::Reset(RouteChunk* chunk, eng::Routine routine, WorkType type) {
    _workStack.clear();
    _chunk = eng::Ref<RouteChunk>(chunk);
    _chunkKey = chunk;
    _workType = type;
    _workIteration = 0;
    if (routine.valid()) _workStack.push_back(std::move(routine));
}

bool RouteBuilderWorker::WorkWrapper::Work() {
    if (_workStack.empty()) return true;
    eng::Routine& top = _workStack.back();
    // A parent yielding a nested routine that itself yields twice takes five units to be resumed:
    // one pushes the nested routine, two step it, one finds it ended and pops it, and the fifth
    // steps the parent again.
    if (!top.step()) {
        _workStack.pop_back();
    } else if (top.current().is<eng::Routine>()) {
        // Moved out before the push, since push_back may reallocate the stack and leave top
        // dangling.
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

RouteBuilderWorker::Pending::const_iterator RouteBuilderWorker::FindPending(const RouteChunk* chunk) const {
    return std::find_if(_chunkToWorkWrapperMap.begin(), _chunkToWorkWrapperMap.end(),
                        [chunk](const auto& e) { return e.first == chunk; });
}

RouteBuilderWorker::Pending::iterator RouteBuilderWorker::FindPending(const RouteChunk* chunk) {
    return std::find_if(_chunkToWorkWrapperMap.begin(), _chunkToWorkWrapperMap.end(),
                        [chunk](const auto& e) { return e.first == chunk; });
}

std::shared_ptr<RouteBuilderWorker::WorkWrapper> RouteBuilderWorker::MakeWrapper(RouteChunk& chunk,
                                                                                 eng::Routine routine,
                                                                                 WorkType type) {
    if (_spare.empty()) return std::make_shared<WorkWrapper>(&chunk, std::move(routine), type);
    std::shared_ptr<WorkWrapper> w = std::move(_spare.back());
    _spare.pop_back();
    w->Reset(&chunk, std::move(routine), type);
    return w;
}

void RouteBuilderWorker::EnqueueWork(RouteChunk& chunk, eng::Routine workRoutine, WorkType workType,
                                     bool instantComplete) {
    std::shared_ptr<WorkWrapper> wrapper = MakeWrapper(chunk, std::move(workRoutine), workType);
    if (auto it = FindPending(&chunk); it != _chunkToWorkWrapperMap.end()) {
        // The older wrapper stays in its queue; it is found done and dropped when it reaches the head.
        it->second->WorkUntilDone();
        _chunkToWorkWrapperMap.erase(it);
    }
    if (instantComplete) {
        wrapper->WorkUntilDone();
        // Instant work enters neither a queue nor the map, so nothing else holds its wrapper and
        // it can be reused at once.
        _spare.push_back(std::move(wrapper));
        return;
    }
    _chunkToWorkWrapperMap.emplace_back(&chunk, wrapper);
    (workType == WorkType::Despawning ? _despawnWorkQueue : _spawnWorkQueue).push_back(std::move(wrapper));
}

void RouteBuilderWorker::SwitchActiveWorkQueue() {
    // With work in both queues the two take turns. An empty spawn queue is still given its turn,
    // so despawn work alone advances on every second call.
    if (_activeWorkQueue == &_spawnWorkQueue) {
        if (!_despawnWorkQueue.empty()) _activeWorkQueue = &_despawnWorkQueue;
    } else {
        _activeWorkQueue = &_spawnWorkQueue;
    }
}

float RouteBuilderWorker::ComputeDistanceFactor(float chunkEdgeZ, float requiredDonePositionZ,
                                                float workRampupDistance) {
    // An edge at 850 with a required position of 800 and a ramp of 100 gives d = 50 and a factor
    // of 0.5. At d = 0 the quotient is exactly 1, which the equality test in UpdateWorker relies
    // on.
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
        // A factor of 0.5 allows 3.5 ms. The clock is read between units, so one long unit can
        // overrun the budget.
        const double started = eng::Stopwatch::nowMs();
        // At least one unit per frame, then units while the budget lasts.
        while (!head->Work() && eng::Stopwatch::nowMs() - started < budgetMs) {
        }
    }

    if (head->IsDone()) {
        // This copy must go before PopDone counts the holders, or the wrapper would not return to
        // the spares.
        head.reset();
        PopDone(queue);
    }
}

void RouteBuilderWorker::PopDone(Queue& queue) {
    std::shared_ptr<WorkWrapper> head = std::move(queue.front());
    queue.pop_front();
    // The chunk's entry goes, even when it lists a newer wrapper of the same chunk; keyed by the chunk
    // given at queuing, so a chunk its own despawn work destroyed leaves no entry behind.
    if (auto it = FindPending(head->ChunkKey()); it != _chunkToWorkWrapperMap.end())
        _chunkToWorkWrapperMap.erase(it);
    // Counted after the map's entry is erased: a count of 1 means this local pointer is the last
    // holder, so a later Reset cannot disturb anyone.
    if (head.use_count() == 1) _spare.push_back(std::move(head));
}

void RouteBuilderWorker::CompleteAll() {
    for (Queue* queue : {&_spawnWorkQueue, &_despawnWorkQueue})
        while (!queue->empty()) {
            // The front is read afresh each round, so work added to this queue while another
            // wrapper finishes is run as well.
            std::shared_ptr<WorkWrapper> head = queue->front();
            head->WorkUntilDone();
            head.reset();
            PopDone(*queue);
        }
    _chunkToWorkWrapperMap.clear();
}

}  // namespace NORVAK::Velmor::Routes::Builders::Worker
