/*
 * Holds one pointer to the generator the track draws from; each scope saves the previous pointer
 * and restores it, so scopes must end in reverse order.
 */
#include "run/routes/TrackRandom.h"

namespace NORVAK::Velmor::Routes {

namespace {
eng::Rng* g_override = nullptr;
}

eng::Rng& TrackRandom() {
    return g_override != nullptr ? *g_override : eng::Rng::global();
}

ScopedTrackRandom::ScopedTrackRandom(eng::Rng& rng) : previous_(g_override) {
    g_override = &rng;
}

ScopedTrackRandom::~ScopedTrackRandom() {
    g_override = previous_;
}

}  // namespace NORVAK::Velmor::Routes
