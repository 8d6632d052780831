#pragma once
// Seeded pseudo-random generator over std::mt19937. The mapping from raw 32-bit draws to ranges is our
// own (the standard distributions differ between library implementations), so a seed gives the same
// sequence on every build. Not thread-safe: one generator per thread, the global one on the main thread.
#include <cstdint>
#include <random>

namespace eng {

class Rng {
  public:
    explicit Rng(uint32_t seed = 5489u) : engine_(seed) {}

    void seed(uint32_t s) {
        engine_.seed(s);
        fixed_ = true;
    }
    // Whether seed() was called: a test or a replay fixed the draws.
    bool fixed() const { return fixed_; }

    // Uniform integer in [min, max); min when max <= min. Covers the full int span (max - min up to
    // 2^32 - 1) without overflow or modulo bias.
    int range(int min, int max);
    // Uniform float between min and max with both ends reachable; inverted bounds work the same way.
    float range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    float value();
    // The raw 32-bit draw.
    uint32_t next() { return static_cast<uint32_t>(engine_()); }

    // The engine's shared generator, seeded from the system at first use; tests and replays call
    // global().seed(...) to fix it.
    static Rng& global();

  private:
    std::mt19937 engine_;
    bool fixed_ = false;
};

}  // namespace eng
