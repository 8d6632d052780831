#pragma once
// MT19937 with the older linear-congruential seeding (multiplier 69069) and seed 0 read as 1337.
// Route generation and races replay the same stream on every phone, so every output is bit-exact:
// a generator built with (Seed(), SeedIncrement()) continues the sequence of the one it describes.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "framework/random/IRandomGen.h"

namespace NORVAK::Common::Utilities {

class MTRandomGen : public IMTRandomGen {
  public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr uint32_t UPPER_MASK = 0x80000000u;
    static constexpr uint32_t LOWER_MASK = 0x7FFFFFFFu;
    static constexpr std::array<uint32_t, 2> MAG01{0u, 0x9908B0DFu};

    using IncrementHandler = std::function<void(int32_t)>;

    // Seeds the state and skips `increment` draws at one twist per 624 values. A negative increment
    // is read as 0: the state index must stay inside the table.
    explicit MTRandomGen(uint32_t seed, int32_t increment = 0);

    uint32_t Seed() const override { return _initialSeed; }
    int32_t SeedIncrement() const override { return _randomIncrement; }
    // Allocates nothing; handlers of the draw-count event run after the count is raised.
    uint32_t NextUint() override;

    // Raised after every draw with the new draw count, so a listener always holds the pair that
    // rebuilds the generator.
    eng::Connection AddRandomIncrementChanged(IncrementHandler handler) {
        return _onRandomIncrementChanged.subscribe(std::move(handler));
    }
    void RemoveRandomIncrementChanged(eng::Connection c) { _onRandomIncrementChanged.unsubscribe(c); }
    [[nodiscard]] eng::ScopedConnection SubscribeRandomIncrementChanged(IncrementHandler handler) {
        return _onRandomIncrementChanged.subscribeScoped(std::move(handler));
    }

  private:
    void Twist();

    eng::Event<int32_t> _onRandomIncrementChanged;
    std::array<uint32_t, N> _mt{};
    int32_t _mti = N;
    uint32_t _initialSeed = 0;
    int32_t _randomIncrement = 0;
};

}  // namespace NORVAK::Common::Utilities
