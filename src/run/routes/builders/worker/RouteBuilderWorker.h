#pragma once
// Runs the per-chunk content routines (selection and activation when a chunk is built, teardown when
// it is despawned) a little each frame, so building the track never stalls a frame, while making sure
// a chunk's content is complete before the runner can see it and a passed chunk is gone before it
// falls too far behind. A frame gets 2 ms, growing to 5 ms as the head chunk nears its deadline, and
// all the time it needs once the deadline is reached.
//
// Ownership: owned by its route builder; owns the queued routines. Chunks are held by weak handles:
// work of a chunk destroyed meanwhile is finished at once.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace NORVAK::Velmor::Routes {
class RouteChunk;
}

namespace NORVAK::Velmor::Routes::Builders::Worker {

// A first-in, first-out list that keeps its room: items go round a ring that only ever grows (a
// std::deque frees a block as its front passes one and takes another as its back reaches the next,
// every few dozen chunks laid). A popped slot is emptied at once, as a deque destroys its item.
template <class T>
class KeptQueue {
  public:
    bool empty() const { return _count == 0; }
    std::size_t size() const { return _count; }
    std::size_t capacity() const { return _slots.size(); }
    // Room for n items in all, taken ahead so pushing up to n grows nothing. Never shrinks the ring.
    void Reserve(std::size_t n) {
        if (n > _slots.size()) Grow(n);
    }
    // Only while not empty.
    T& front() { return _slots[_head]; }
    void pop_front() {
        _slots[_head] = T{};
        _head = (_head + 1) % _slots.size();
        --_count;
    }
    void push_back(T item) {
        if (_count == _slots.size()) Grow();
        _slots[(_head + _count) % _slots.size()] = std::move(item);
        ++_count;
    }

  private:
    void Grow() { Grow(_slots.empty() ? 16 : _slots.size() * 2); }
    void Grow(std::size_t slots) {
        std::vector<T> bigger(slots);
        for (std::size_t i = 0; i < _count; ++i) bigger[i] = std::move(_slots[(_head + i) % _slots.size()]);
        _slots.swap(bigger);
        _head = 0;
    }
    std::vector<T> _slots;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

class RouteBuilderWorker {
  public:
    static constexpr float WorkSpeedupDistanceFactorDefault = 0.0f;
    static constexpr float WorkSpeedupDistanceFactorMax = 1.0f;
    static constexpr float WorkTimeAllowanceMin = 0.002f;
    static constexpr float WorkTimeAllowanceMax = 0.005f;
    static constexpr int SpawnSpeedupDistance = 100;
    static constexpr int CleanupSpeedupDistance = 1830;

    enum class WorkType : int32_t { Spawning = 0, Despawning = 1 };
    // Wrappers made with the worker, enough for the chunks of a route with work queued at once: queueing
    // a chunk's work then takes a made one from the spares instead of making it inside a frame.
    static constexpr int KeptWrappers = 32;
    // Routines a wrapper's stack holds before it grows (a chunk's selection nests a few deep).
    static constexpr int KeptStackDepth = 8;

    RouteBuilderWorker();

    // One queued piece of work: a stack of routines, the one given at the bottom and the routines it
    // hands over to stacked on top.
    class WorkWrapper {
      public:
        WorkWrapper(RouteChunk* chunk, eng::Routine routine, WorkType type);
        // An idle wrapper with room for a stack of KeptStackDepth routines, for the spares.
        WorkWrapper();
        // Takes new work, as if made anew (the stack keeps its room: wrappers are reused).
        void Reset(RouteChunk* chunk, eng::Routine routine, WorkType type);
        // One unit: advance the top routine one step; pop it when it ended, push a routine it yielded.
        // True when the stack is now empty.
        bool Work();
        void WorkUntilDone();
        bool IsDone() const { return _workStack.empty(); }
        RouteChunk* Chunk() const { return _chunk.get(); }
        // The chunk given at queuing, kept as a key even once the chunk is gone.
        const RouteChunk* ChunkKey() const { return _chunkKey; }
        WorkType Type() const { return _workType; }
        int WorkIteration() const { return _workIteration; }

      private:
        std::vector<eng::Routine> _workStack;
        eng::Ref<RouteChunk> _chunk;
        const RouteChunk* _chunkKey = nullptr;
        WorkType _workType;
        int _workIteration = 0;
    };

    void EnqueueSpawnWork(RouteChunk& chunk, eng::Routine workRoutine, bool instantComplete) {
        EnqueueWork(chunk, std::move(workRoutine), WorkType::Spawning, instantComplete);
    }
    void EnqueueDespawnWork(RouteChunk& chunk, eng::Routine workRoutine, bool instantComplete) {
        EnqueueWork(chunk, std::move(workRoutine), WorkType::Despawning, instantComplete);
    }
    // Pending work of the same chunk (spawn work when it is despawned, or the reverse) is finished
    // first. instantComplete runs the new work to its end inside this call.
    void EnqueueWork(RouteChunk& chunk, eng::Routine workRoutine, WorkType workType, bool instantComplete);

    // Runs every queued wrapper to its end, spawn work first and despawn work last, each queue in its
    // order, then empties both queues and the map (the builder's teardown).
    void CompleteAll();

    // One frame of work on the head of one queue. ready: game z by which spawn work must be done (the
    // runner's z + 800); cleanedUp: game z behind which despawn work must be done (the runner's z - 2000).
    void UpdateWorker(float reqPositionReadyWorldZ, float reqPositionCleanedUpWorldZ);

    // 1 when the edge is past the required position, rising linearly over the ramp, 0 beyond it.
    static float ComputeDistanceFactor(float chunkEdgeZ, float requiredDonePositionZ,
                                       float workRampupDistance);

    int SpawnQueueCount() const { return static_cast<int>(_spawnWorkQueue.size()); }
    int DespawnQueueCount() const { return static_cast<int>(_despawnWorkQueue.size()); }
    bool HasPendingWork(const RouteChunk& chunk) const {
        return FindPending(&chunk) != _chunkToWorkWrapperMap.end();
    }
    bool IsSpawnQueueActive() const { return _activeWorkQueue == &_spawnWorkQueue; }
    // Chunks with work queued.
    int PendingCount() const { return static_cast<int>(_chunkToWorkWrapperMap.size()); }

  private:
    using Queue = KeptQueue<std::shared_ptr<WorkWrapper>>;
    using Pending = std::vector<std::pair<const RouteChunk*, std::shared_ptr<WorkWrapper>>>;
    void SwitchActiveWorkQueue();
    // Takes the finished head off the queue, drops its chunk's pending entry (whichever wrapper it lists)
    // and keeps it as a spare.
    void PopDone(Queue& queue);
    Pending::const_iterator FindPending(const RouteChunk* chunk) const;
    Pending::iterator FindPending(const RouteChunk* chunk);
    std::shared_ptr<WorkWrapper> MakeWrapper(RouteChunk& chunk, eng::Routine routine, WorkType type);

    // The newest wrapper of each chunk with work queued. A few dozen chunks at most: a flat list, so
    // queueing a chunk's work allocates nothing once the list has grown to the route's length.
    Pending _chunkToWorkWrapperMap;
    // Finished wrappers no one holds any more, reused for the next work.
    std::vector<std::shared_ptr<WorkWrapper>> _spare;
    Queue _spawnWorkQueue;
    Queue _despawnWorkQueue;
    Queue* _activeWorkQueue = &_despawnWorkQueue;
};

}  // namespace NORVAK::Velmor::Routes::Builders::Worker
