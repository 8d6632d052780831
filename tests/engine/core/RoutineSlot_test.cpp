#include "engine/core/RoutineSlot.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts the copies alive. Taken by value, it lives in a routine's frame from the routine's making
// (before its first step) to the frame's end.
struct SlotFrameProbe {
    int* alive;
    explicit SlotFrameProbe(int& a) : alive(&a) { ++*alive; }
    SlotFrameProbe(const SlotFrameProbe& o) : alive(o.alive) { ++*alive; }
    SlotFrameProbe& operator=(const SlotFrameProbe&) = delete;
    ~SlotFrameProbe() { --*alive; }
};

// Logs "<tag>:<step>" at each step, for `steps` steps, then ends.
eng::Routine slotCounting(std::string tag, int steps, std::vector<std::string>& log, SlotFrameProbe) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(tag + ":" + std::to_string(i));
        co_yield nullptr;
    }
    log.push_back(tag + ":end");
}

TEST(RoutineSlot, EachRoutineSetRunsAsAFreshOneFromItsFirstStep) {
    // One slot, used the way a run uses its state slot: hundreds of routines, some stopped mid-way,
    // some left to finish, some finished and stepped again before the next one is set.
    eng::RoutineSlot slot;
    int alive = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> log;
        const int length = round % 4;   // 0: ends at its first step
        const int stepped = round % 5;  // steps given before the next routine replaces it
        const std::string tag = "r" + std::to_string(round);
        slot.set(slotCounting(tag, length, log, SlotFrameProbe{alive}));
        EXPECT_EQ(alive, 1) << "the routine before " << tag << " ends when it is replaced";
        EXPECT_TRUE(slot.holds());
        std::vector<std::string> expected;
        for (int s = 0; s < stepped; ++s) {
            const bool yielded = slot.step();
            EXPECT_EQ(yielded, s < length) << tag << " step " << s;
            if (s < length)
                expected.push_back(tag + ":" + std::to_string(s));
            else if (s == length)
                expected.push_back(tag + ":end");
        }
        EXPECT_EQ(log, expected) << tag;
        EXPECT_TRUE(slot.holds()) << "a finished routine stays in its slot until replaced";
    }
    slot.clear();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(slot.holds());
    EXPECT_FALSE(slot.step());
}

struct SlotSelfCase {
    const char* name;
    int replacements;  // routines set from inside the step (0: the slot is cleared)
    bool endAfter;     // the routine ends in the step that replaced it, or yields
    bool throwAfter;   // ... or throws
};

TEST(RoutineSlot, ARoutineReplacingItselfRunsOnToTheEndOfThatStep) {
    const SlotSelfCase cases[] = {
        {"replaced, then yields", 1, false, false},      {"replaced, then ends", 1, true, false},
        {"replaced twice in one step", 2, false, false}, {"cleared, then yields", 0, false, false},
        {"replaced, then throws", 1, false, true},
    };
    for (const SlotSelfCase& c : cases) {
        eng::RoutineSlot slot;
        std::vector<std::string> log;
        int selfAlive = 0, nextAlive = 0;
        auto self = [&](SlotFrameProbe) -> eng::Routine {
            std::array<int, 64> locals{};
            locals.fill(7);
            co_yield nullptr;
            for (int i = 0; i < c.replacements; ++i)
                slot.set(slotCounting("next" + std::to_string(i), 2, log, SlotFrameProbe{nextAlive}));
            if (c.replacements == 0) slot.clear();
            EXPECT_FALSE(slot.step()) << c.name << ": a step from inside the step does nothing";
            // Still running on its own frame: its locals are intact.
            EXPECT_EQ(selfAlive, 1) << c.name;
            EXPECT_EQ(locals[63], 7) << c.name;
            log.push_back("self:after");
            if (c.throwAfter) throw std::runtime_error("boom");
            if (c.endAfter) co_return;
            co_yield nullptr;
            log.push_back("self:resumed");
        };
        slot.set(self(SlotFrameProbe{selfAlive}));
        ASSERT_TRUE(slot.step()) << c.name;
        if (c.throwAfter)
            EXPECT_THROW(slot.step(), std::runtime_error) << c.name;
        else
            slot.step();
        EXPECT_FALSE(slot.stepping()) << c.name;
        EXPECT_EQ(selfAlive, 0) << c.name << ": its frame ends once its step has returned";
        EXPECT_EQ(nextAlive, c.replacements > 0 ? 1 : 0) << c.name << ": an earlier replacement ends unrun";
        EXPECT_EQ(slot.holds(), c.replacements > 0) << c.name;
        slot.step();
        slot.step();
        std::vector<std::string> expected{"self:after"};
        if (c.replacements > 0) {
            const std::string last = "next" + std::to_string(c.replacements - 1);
            expected.push_back(last + ":0");
            expected.push_back(last + ":1");
        }
        EXPECT_EQ(log, expected) << c.name;
    }
}

// Keeps a large block across its yields, so its frame is larger than any pooled frame size.
eng::Routine slotLargeFrame(int seed, int& sum) {
    std::array<unsigned char, 20000> block{};
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(seed + i);
    co_yield nullptr;
    int s = 0;
    for (unsigned char b : block) s += b;
    sum = s;
}

TEST(RoutineSlot, LargeAndSmallFramesTakeTurnsInOneSlot) {
    int alive = 0;
    std::vector<std::string> log;
    eng::RoutineSlot slot;
    for (int round = 0; round < 6; ++round) {
        int sum = -1;
        log.clear();
        slot.set(slotLargeFrame(round, sum));
        EXPECT_TRUE(slot.step());
        EXPECT_FALSE(slot.step());
        int expected = 0;
        for (int i = 0; i < 20000; ++i) expected += static_cast<unsigned char>(round + i);
        EXPECT_EQ(sum, expected) << "round " << round;
        slot.set(slotCounting("small", 1, log, SlotFrameProbe{alive}));
        EXPECT_TRUE(slot.step());
        EXPECT_FALSE(slot.step());
        EXPECT_EQ(log, (std::vector<std::string>{"small:0", "small:end"}));
    }
}

}  // namespace
