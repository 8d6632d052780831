#pragma once
// The draws of the AI racers. They come from the engine's general random source, never from the race's
// shared seeded generator: a decision taken on this phone alone must not move the sequence every phone
// lays the route from. Tests hand the driver a generator of their own.
#include "engine/math/Rng.h"

class AIRandom {
  public:
    virtual ~AIRandom() = default;
    // Uniform integer in [a, b).
    virtual int Range(int a, int b) { return eng::Rng::global().range(a, b); }
    // Uniform float in [a, b].
    virtual float Range(float a, float b) { return eng::Rng::global().range(a, b); }
    // The engine's general source.
    static AIRandom& Engine() {
        static AIRandom r;
        return r;
    }
};
