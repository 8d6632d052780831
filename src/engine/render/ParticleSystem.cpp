/*
 * Moves the playback clock forward and settles from it whether the system still plays and has live
 * particles.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace eng {

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    time_ += dt;
    if (emission_) alive_ = 1;
    if (duration_ <= 0.0f) return;
    if (loop_) {
        // With a duration of 5, a clock at 12 wraps to 2.
        time_ = std::fmod(time_, duration_);
    } else if (time_ >= duration_) {
        time_ = duration_;
        playing_ = false;
        alive_ = 0;
    }
}

}  // namespace eng
