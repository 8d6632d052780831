#include "engine/core/RoutineFrames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Routine.h"

namespace {

// Keeps N bytes across its yield, so its frame is a little over N bytes; checks them after.
template <std::size_t N>
eng::Routine framesHolding(unsigned char seed, bool& intact) {
    std::array<unsigned char, N> block;
    for (std::size_t i = 0; i < N; ++i) block[i] = static_cast<unsigned char>(seed + i);
    co_yield nullptr;
    intact = true;
    for (std::size_t i = 0; i < N; ++i) intact = intact && block[i] == static_cast<unsigned char>(seed + i);
}

template <std::size_t N>
bool framesRunOnce(unsigned char seed) {
    bool intact = false;
    eng::Routine r = framesHolding<N>(seed, intact);
    r.step();
    r.step();
    return intact;
}

TEST(RoutineFrames, ASizeWithNoSpareOfItsOwnTakesALargerSpareFrame) {
    // Sizes no other routine in this test run uses: the larger one leaves a spare when it ends, and
    // the first routine of the smaller size takes it rather than a new block.
    ASSERT_TRUE(framesRunOnce<5000>(1));
    const std::size_t spares = eng::detail::spareRoutineFrames();
    bool intact = false;
    eng::Routine smaller = framesHolding<3100>(9, intact);
    EXPECT_EQ(eng::detail::spareRoutineFrames(), spares - 1);
    smaller.step();
    smaller.step();
    EXPECT_TRUE(intact);
    smaller = {};
    EXPECT_EQ(eng::detail::spareRoutineFrames(), spares) << "the frame goes back to the lists";
}

TEST(RoutineFrames, FramesLargerThanAnyPooledSizeStillRun) {
    const std::size_t spares = eng::detail::spareRoutineFrames();
    for (unsigned char round = 0; round < 4; ++round) {
        EXPECT_TRUE(framesRunOnce<20000>(round));
        EXPECT_TRUE(framesRunOnce<9000>(round));
    }
    EXPECT_EQ(eng::detail::spareRoutineFrames(), spares) << "such frames are not kept";
}

TEST(RoutineFrames, KeptRoomServesTwiceTheBusiestMomentOfASizeFromSpares) {
    eng::keepRoutineFrameRoom();  // the sizes earlier tests used, settled first
    // A size no other routine in this test run uses: three at once is its busiest moment.
    std::vector<eng::Routine> busy;
    std::array<bool, 6> intact{};
    for (int i = 0; i < 3; ++i) busy.push_back(framesHolding<6100>(static_cast<unsigned char>(i), intact[i]));
    busy.clear();
    const std::size_t before = eng::detail::spareRoutineFrames();
    eng::keepRoutineFrameRoom();
    EXPECT_EQ(eng::detail::spareRoutineFrames(), before + 3) << "room for six of the size";
    eng::keepRoutineFrameRoom();
    EXPECT_EQ(eng::detail::spareRoutineFrames(), before + 3) << "made once, not at every call";
    // Six at once (a busier stretch than any before) all take spares, and run as any frame does.
    for (int i = 0; i < 6; ++i) busy.push_back(framesHolding<6100>(static_cast<unsigned char>(i), intact[i]));
    EXPECT_EQ(eng::detail::spareRoutineFrames(), before - 3);
    for (eng::Routine& r : busy) {
        r.step();
        r.step();
    }
    for (bool b : intact) EXPECT_TRUE(b);
    busy.clear();
    EXPECT_EQ(eng::detail::spareRoutineFrames(), before + 3);
}

}  // namespace
