/*
 * Checks that tasks posted to the queue run in order on the thread that drains it, that a drain
 * leaves tasks posted meanwhile for the next one, and that a throwing task doesn't stop the
 * others.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "testkit/LogCapture.h"

using eng::MainThreadQueue;

TEST(MainThreadQueue, RunsInPostingOrderAndDefersWhatIsPostedWhileDraining) {
    // The queue is shared by the whole process, so a leftover task would upset the counts drain
    // returns.
    MainThreadQueue::clear();
    std::vector<int> order;
    MainThreadQueue::post([&] {
        order.push_back(1);
        MainThreadQueue::post([&] { order.push_back(3); });
    });
    MainThreadQueue::post([&] { order.push_back(2); });
    EXPECT_EQ(MainThreadQueue::drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThreadQueue::drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, AFailingTaskIsLoggedAndTheRestStillRun) {
    MainThreadQueue::clear();
    testkit::LogCapture log;
    bool ran = false;
    MainThreadQueue::post([] { throw std::runtime_error("boom"); });
    MainThreadQueue::post([&] { ran = true; });
    MainThreadQueue::drain();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.has(eng::LogLevel::Exception, "MainThreadQueue: task failed: boom"));
}

TEST(MainThreadQueue, TakesPostsFromManyThreads) {
    MainThreadQueue::clear();
    // A plain int is enough: the threads only post, and all 4 * 250 increments run inside drain on
    // this thread.
    int count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) MainThreadQueue::post([&] { ++count; });
        });
    for (auto& t : threads) t.join();
    MainThreadQueue::drain();
    EXPECT_EQ(count, 1000);
}
