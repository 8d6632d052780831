/*
 * Drives a WorkLoadQueue by hand with small coroutine jobs that write to a log or a counter. Work
 * advances the queue one step, WorkUntilDone empties it and update does a frame's share. The tests
 * cover nested jobs, cancelling and failing, and read the order of the steps from the log.
 */
#include "framework/events/WorkLoadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using NORVAK::Common::WorkLoadQueue;

namespace {
// The coroutine keeps only a reference to the counter, so the counter must live until the job has
// run or been dropped. The same holds for the logs below.
eng::Routine finishAtOnce(int& finished) {
    ++finished;
    co_return;
}
eng::Routine child(std::vector<std::string>& log) {
    log.push_back("child");
    co_yield 1;
    log.push_back("child end");
}
// Yielding another routine nests it: "parent end" is logged only after the child has ended.
eng::Routine parent(std::vector<std::string>& log) {
    log.push_back("parent");
    co_yield child(log);
    log.push_back("parent end");
}

struct QueueFixture : ::testing::Test {
    eng::Engine engine;
    // Not owned here: the component belongs to the engine's world and goes with it.
    WorkLoadQueue* queue = nullptr;
    void SetUp() override { queue = &engine.world().create("WorkLoadQueue").add<WorkLoadQueue>(); }
};
}  // namespace

using WorkLoadQueueTest = QueueFixture;

TEST_F(WorkLoadQueueTest, ALongQueueIsWorkedDownInOneFrame) {
    int finished = 0;
    for (int i = 0; i < 30; ++i) queue->EnqueueWork(finishAtOnce(finished));
    queue->update();
    // Of the 30 jobs one update ends 7, which leaves 23 queued.
    EXPECT_EQ(finished, 7);
    EXPECT_EQ(queue->QueuedCount(), 23u);
    EXPECT_EQ(&WorkLoadQueue::Instance(), queue);
}

TEST_F(WorkLoadQueueTest, OneStepEntersNestedJobsAtOnce) {
    std::vector<std::string> log;
    queue->EnqueueWork(parent(log));
    queue->Work();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
    queue->WorkUntilDone();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child", "child end", "parent end"}));
    EXPECT_TRUE(queue->IsIdle());
}

TEST_F(WorkLoadQueueTest, CancellingANestedJobDropsItsWholeStack) {
    std::vector<std::string> log;
    int finished = 0;
    queue->EnqueueWork(parent(log));
    queue->EnqueueWork(finishAtOnce(finished));
    queue->Work();
    ASSERT_NE(queue->CurrentJob(), nullptr);
    queue->CancelWork(*queue->CurrentJob());
    queue->WorkUntilDone();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}))
        << "neither the child nor its parent goes on";
    EXPECT_EQ(finished, 1) << "the next job still runs";
}

namespace {
// Takes self by reference because the job exists before EnqueueWork returns its address. The
// pointer is read only when the body runs, and by then the test has assigned it.
eng::Routine cancelsItself(WorkLoadQueue& queue, const eng::Routine*& self, std::vector<std::string>& log) {
    log.push_back("step");
    queue.CancelWork(*self);
    log.push_back("after cancel");  // the body still runs to its yield: its frame stays alive
    co_yield 1;
    log.push_back("resumed");
}
}  // namespace

TEST_F(WorkLoadQueueTest, AJobCancelledDuringItsOwnStepStopsAfterThatStep) {
    std::vector<std::string> log;
    const eng::Routine* self = nullptr;
    self = queue->EnqueueWork(cancelsItself(*queue, self, log));
    ASSERT_NE(self, nullptr);
    // An empty routine is refused with null and must not disturb the job already waiting.
    EXPECT_EQ(queue->EnqueueWork(eng::Routine{}), nullptr);
    queue->WorkUntilDone();
    EXPECT_EQ(log, (std::vector<std::string>{"step", "after cancel"}));
    EXPECT_TRUE(queue->IsIdle());
}

namespace {
eng::Routine failingChild(std::vector<std::string>& log) {
    log.push_back("child");
    co_yield 1;
    throw std::runtime_error("child failed");
}
eng::Routine parentOfFailing(std::vector<std::string>& log) {
    log.push_back("parent");
    co_yield failingChild(log);
    log.push_back("parent end");
}
}  // namespace

// A nested job that fails passes its failure out of the step and ends; its parent resumes at the next
// step, and the queue goes on with the next job.
TEST_F(WorkLoadQueueTest, AFailingNestedJobEndsAloneAndItsParentResumes) {
    std::vector<std::string> log;
    int finished = 0;
    queue->EnqueueWork(parentOfFailing(log));
    queue->EnqueueWork(finishAtOnce(finished));
    queue->Work();  // parent, then child to its yield
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
    // The child was left at its yield, so this step resumes it straight into the throw.
    EXPECT_THROW(queue->Work(), std::runtime_error);
    queue->Work();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child", "parent end"}));
    // The parent's last step and the next job are separate steps, so the counter is still 0 here.
    EXPECT_EQ(finished, 0);
    queue->Work();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(queue->IsIdle());
}
