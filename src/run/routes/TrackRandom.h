#pragma once
// Where the track's own random draws come from: middle-chunk counts, placeholder spawns and picks,
// content selectors and environment model variations. Normally the engine's generator; while a route
// builder that must lay the same track on several phones is at work, the generator it names, so no
// draw of another system (sound pitch, particles, pickups) can move that track's sequence.
//
// Main thread only. The override is a link: the scope that sets it must outlive its use.
#include "engine/math/Rng.h"

namespace NORVAK::Velmor::Routes {

eng::Rng& TrackRandom();

// Makes `rng` the track's generator for the scope's lifetime; nested scopes restore the outer one.
class ScopedTrackRandom {
  public:
    explicit ScopedTrackRandom(eng::Rng& rng);
    ~ScopedTrackRandom();
    ScopedTrackRandom(const ScopedTrackRandom&) = delete;
    ScopedTrackRandom& operator=(const ScopedTrackRandom&) = delete;

  private:
    eng::Rng* previous_;
};

}  // namespace NORVAK::Velmor::Routes
