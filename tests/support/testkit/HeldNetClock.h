#pragma once
// Holds the network clock (net::NetClock) for as long as it lives, so that only the test moves it:
// a fixture that steps frames advances it by each frame's length and meets every request time-out at
// its exact second, however slowly the machine runs the test; a frame stepped without advancing it
// plays the part of headless play, whose frames run far ahead of real time.
#include "engine/net/NetClock.h"

namespace testkit {

class HeldNetClock {
  public:
    HeldNetClock() { net::NetClock::holdForTesting(); }
    ~HeldNetClock() { net::NetClock::releaseForTesting(); }
    HeldNetClock(const HeldNetClock&) = delete;
    HeldNetClock& operator=(const HeldNetClock&) = delete;

    void advance(double seconds) { net::NetClock::advanceForTesting(seconds); }
    double now() const { return net::NetClock::nowSeconds(); }
};

}  // namespace testkit
