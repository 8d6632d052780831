#pragma once
// What a benchmark of the game starts from: the process put back as a fresh one has it, so that a figure
// is the same whether the benchmark runs alone or after others in one process (they all run in one,
// scripts/bench). Benchmarks leave their scenes torn down (their worlds' destroy steps run), but the
// process keeps what no world owns: the profile, the pools and route templates, the content caches, the
// clocks and the shared generators, the screen stack, the input state.
#include <cstdint>

namespace bench {

// The seed every game benchmark plays at.
constexpr std::uint32_t kSeed = 20261228;

// Resets what the process keeps between benchmarks (see above) and seeds the shared generators with
// kSeed. Call it before the benchmark's engine is made.
void FreshStart();

// FreshStart as a scene's first member, so that it runs before the scene's engine is made.
struct FreshProcess {
    FreshProcess() { FreshStart(); }
};

}  // namespace bench
