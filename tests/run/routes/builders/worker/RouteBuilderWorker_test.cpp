#include "run/routes/builders/worker/RouteBuilderWorker.h"
#include <deque>
#include <memory>

#include "engine/platform/Stopwatch.h"
#include "run/routes/RouteFixture.h"
#include "run/routes/chunks/RouteChunk.h"

using namespace NORVAK::Velmor::Routes;
using BuilderWorker = NORVAK::Velmor::Routes::Builders::Worker::RouteBuilderWorker;

namespace {

// Each unit advances the injected clock by `msPerUnit` and counts itself.
eng::Routine units(int count, int& done, double& clock, double msPerUnit) {
    for (int i = 0; i < count; ++i) {
        clock += msPerUnit;
        ++done;
        co_yield eng::Null{};
    }
}

eng::Routine handsOver(int& done, double& clock) {
    co_yield units(2, done, clock, 0);
    ++done;
}

// Despawn work of a route that destroys its chunk instead of parking it.
eng::Routine destroysItsChunk(eng::Node& chunkNode) {
    co_yield eng::Null{};
    chunkNode.world().destroyNow(chunkNode);
}

class RouteBuilderWorkerTest : public RouteFixture {
  protected:
    RouteBuilderWorkerTest() {
        eng::Stopwatch::setSource([this] { return clock; });
    }
    ~RouteBuilderWorkerTest() override { eng::Stopwatch::setSource({}); }
    RouteChunk& chunkAt(float z) {
        eng::Node& n = world.create("Chunk");
        n.xform().setPosition({0, 0, z});
        return n.add<RouteChunk>();
    }
    double clock = 0;
    int done = 0;
    BuilderWorker worker;
};

TEST_F(RouteBuilderWorkerTest, BudgetGrowsAsTheChunkNearsItsDeadline) {
    struct Case {
        float chunkStart;
        int expectedUnits;  // of 100, at 0.5 ms each
    } cases[] = {
        {1000, 4},   // 200 beyond the ready point: 2 ms
        {850, 7},    // halfway up the ramp: 3.5 ms
        {800, 100},  // at the deadline: everything
    };
    for (const Case& c : cases) {
        done = 0;
        RouteChunk& chunk = chunkAt(c.chunkStart);
        worker.EnqueueSpawnWork(chunk, units(100, done, clock, 0.5), false);
        worker.UpdateWorker(800, -2000);
        EXPECT_EQ(done, c.expectedUnits) << c.chunkStart;
        worker.EnqueueDespawnWork(chunk, units(0, done, clock, 0), true);  // finishes the rest
        worker.UpdateWorker(800, -2000);
        worker.UpdateWorker(800, -2000);
    }
}

TEST_F(RouteBuilderWorkerTest, InstantWorkRunsInsideTheCallAndNestedRoutinesRunOnTop) {
    RouteChunk& chunk = chunkAt(5000);
    worker.EnqueueSpawnWork(chunk, handsOver(done, clock), true);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(worker.SpawnQueueCount(), 0);
    EXPECT_FALSE(worker.HasPendingWork(chunk));
}

TEST_F(RouteBuilderWorkerTest, DespawnFinishesPendingSpawnWorkFirstAndItsRemovalDropsTheChunksEntry) {
    RouteChunk& chunk = chunkAt(5000);
    int despawned = 0;
    worker.EnqueueSpawnWork(chunk, units(50, done, clock, 0), false);
    worker.EnqueueDespawnWork(chunk, units(3, despawned, clock, 0), false);
    EXPECT_EQ(done, 50);
    EXPECT_EQ(despawned, 0);
    EXPECT_TRUE(worker.HasPendingWork(chunk));

    // The finished spawn wrapper leaves its queue in a frame of its own, doing nothing else; removing
    // it removes the chunk's entry, though the entry lists the newer despawn wrapper.
    worker.UpdateWorker(0, -100000);  // spawn queue (only despawn was active before)
    EXPECT_EQ(worker.SpawnQueueCount(), 0);
    EXPECT_EQ(despawned, 0);
    EXPECT_FALSE(worker.HasPendingWork(chunk));
    // The despawn work still runs from its queue.
    worker.UpdateWorker(0, 100000);
    EXPECT_EQ(despawned, 3);
    EXPECT_EQ(worker.DespawnQueueCount(), 0);
}

// The builder's teardown: every queued wrapper of both queues runs to its end (spawn work first), and
// the worker is left with nothing queued or listed.
TEST_F(RouteBuilderWorkerTest, CompleteAllRunsEveryQueuedWrapperAndEmptiesTheWorker) {
    std::vector<int> order;
    auto tagged = [&order](int tag, int steps) -> eng::Routine {
        for (int i = 0; i < steps; ++i) co_yield eng::Null{};
        order.push_back(tag);
    };
    worker.EnqueueDespawnWork(chunkAt(0), tagged(1, 5), false);
    worker.EnqueueDespawnWork(chunkAt(180), tagged(2, 5), false);
    worker.EnqueueSpawnWork(chunkAt(5000), tagged(3, 5), false);
    worker.CompleteAll();
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(worker.SpawnQueueCount(), 0);
    EXPECT_EQ(worker.DespawnQueueCount(), 0);
    EXPECT_EQ(worker.PendingCount(), 0);
}

TEST_F(RouteBuilderWorkerTest, DespawnOnlyWorkRunsEverySecondFrame) {
    RouteChunk& chunk = chunkAt(0);
    worker.EnqueueDespawnWork(chunk, units(10, done, clock, 0.5), false);
    std::vector<int> perFrame;
    for (int f = 0; f < 4; ++f) {
        const int before = done;
        worker.UpdateWorker(100000, -100000);
        perFrame.push_back(done - before);
    }
    EXPECT_EQ(perFrame, (std::vector<int>{0, 4, 0, 4}));
    EXPECT_DOUBLE_EQ(BuilderWorker::ComputeDistanceFactor(850, 800, 100), 0.5);
    EXPECT_DOUBLE_EQ(BuilderWorker::ComputeDistanceFactor(799, 800, 100), 1.0);
}

TEST_F(RouteBuilderWorkerTest, DespawnWorkThatDestroysItsChunkLeavesNoEntryBehind) {
    RouteChunk& chunk = chunkAt(5000);
    worker.EnqueueDespawnWork(chunk, destroysItsChunk(chunk.node()), false);
    EXPECT_EQ(worker.PendingCount(), 1);
    for (int i = 0; i < 4 && worker.DespawnQueueCount() > 0; ++i) worker.UpdateWorker(0, 100000);
    EXPECT_EQ(worker.DespawnQueueCount(), 0);
    EXPECT_EQ(worker.PendingCount(), 0) << "one entry left per destroyed chunk would grow without end";
}

}  // namespace

// The worker's queues keep their room: pushed and popped in any pattern, across their ring's end and
// past their first room, they hand items out as a deque would, and a popped item is let go at once.
TEST(RouteBuilderWorkerKeptQueue, HandsOutInOrderAcrossWrapsAndGrowth) {
    using Queue = NORVAK::Velmor::Routes::Builders::Worker::KeptQueue<std::shared_ptr<int>>;
    struct Case {
        const char* name;
        int pushesPerRound, popsPerRound, rounds;
    };
    const Case cases[] = {
        {"one in one out, round the ring many times", 1, 1, 100},
        {"a few behind, wrapping", 3, 3, 40},
        {"outgrows its first room while wrapped", 5, 3, 30},
        {"fills far past its room, then drains", 40, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Queue queue;
        std::deque<int> expected;
        int next = 0;
        std::weak_ptr<int> lastPopped;
        for (int r = 0; r < c.rounds; ++r) {
            for (int i = 0; i < c.pushesPerRound; ++i) {
                queue.push_back(std::make_shared<int>(next));
                expected.push_back(next++);
            }
            for (int i = 0; i < c.popsPerRound && !expected.empty(); ++i) {
                ASSERT_FALSE(queue.empty());
                EXPECT_EQ(*queue.front(), expected.front());
                lastPopped = queue.front();
                queue.pop_front();
                expected.pop_front();
                EXPECT_TRUE(lastPopped.expired()) << "the queue holds nothing of a popped item";
            }
            ASSERT_EQ(queue.size(), expected.size());
        }
        while (!expected.empty()) {
            EXPECT_EQ(*queue.front(), expected.front());
            queue.pop_front();
            expected.pop_front();
        }
        EXPECT_TRUE(queue.empty());
        const std::size_t room = queue.capacity();
        for (int i = 0; i < 8; ++i) queue.push_back(std::make_shared<int>(i));
        for (int i = 0; i < 8; ++i) queue.pop_front();
        EXPECT_EQ(queue.capacity(), room) << "emptied and used again, it keeps its room";
    }
}
