#pragma once
// The gameplay random facade: floats, booleans, ranges, element picks and shuffles from one
// IRandomGen. It owns its default generator; one given to the constructor or SetGenerator belongs to
// the caller and must outlive the facade (or be replaced first).
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/random/IRandomGen.h"

namespace NORVAK::Common::Utilities {

class NorvakRandom {
  public:
    // Clock-seeded Mersenne Twister (MakeRandomGen).
    NorvakRandom();
    explicit NorvakRandom(IRandomGen& randomGen);
    NorvakRandom(const NorvakRandom&) = delete;
    NorvakRandom& operator=(const NorvakRandom&) = delete;

    // A new MTRandomGen seeded from the local clock's ticks, increment 0.
    static std::unique_ptr<IRandomGen> MakeRandomGen();
    // The clock seed of a tick count of the local date and time (100 ns since 0001-01-01).
    static uint32_t ClockSeed(int64_t localTicks);
    // Unit float of a draw: x rounded to single precision, times 2^-32; 1.0 for the 128 largest x.
    static float UnitFloat(uint32_t x);

    void SetGenerator(IRandomGen& randomGen);
    IRandomGen& Generator() { return *_randomGen; }

    uint32_t NextUint() { return _randomGen->NextUint(); }
    float NextFloat() { return UnitFloat(NextUint()); }
    float Value() { return NextFloat(); }
    bool Bool() { return NextFloat() > 0.5f; }
    // Uniform in [min, max); min without drawing when min >= max. Draws until a value falls below
    // the largest multiple of the span (plus one), so the result has no modulo bias worth naming.
    int Range(int min, int max);
    // (max - min) * unit + min, which can equal max; min without drawing when max <= min.
    float Range(float min, float max);

    template <class C>
    int RandomElementIndex(const C& collection) {
        return Range(0, static_cast<int>(std::size(collection)));
    }

    // Throws std::out_of_range on an empty collection (the draw gives 0, which does not exist).
    template <class T>
    const T& RandomElement(std::span<const T> items) {
        const int index = Range(0, static_cast<int>(items.size()));
        return At(items, index);
    }
    template <class T>
    const T& RandomElement(const std::vector<T>& items) {
        return RandomElement(std::span<const T>(items));
    }

    // A random element other than lastPicked where possible: at most 2 x count draws, after which
    // the last drawn element stands even when it is lastPicked. One element is returned undrawn.
    template <class T>
    const T& RandomElementNoRepeats(std::span<const T> items, const T& lastPicked) {
        if (items.size() == 1) return items[0];
        const int count = static_cast<int>(items.size());
        const T* pick = &At(items, Range(0, count));
        for (int draws = 1; *pick == lastPicked && draws < 2 * count; ++draws) {
            pick = &At(items, Range(0, count));
        }
        return *pick;
    }
    template <class T>
    const T& RandomElementNoRepeats(const std::vector<T>& items, const T& lastPicked) {
        return RandomElementNoRepeats(std::span<const T>(items), lastPicked);
    }

    // Fisher-Yates from the top down; count - 1 range draws, none for 0 or 1 elements.
    template <class T>
    void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

  private:
    template <class T>
    static const T& At(std::span<const T> items, int index) {
        if (index < 0 || static_cast<size_t>(index) >= items.size()) {
            throw std::out_of_range("NorvakRandom: index out of range");
        }
        return items[static_cast<size_t>(index)];
    }

    std::unique_ptr<IRandomGen> _ownedGen;
    IRandomGen* _randomGen;
};

}  // namespace NORVAK::Common::Utilities
