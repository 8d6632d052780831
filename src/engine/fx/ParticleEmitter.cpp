/*
 * Models particles as a list of ages: existing ones grow older, those that reach lifetime drop
 * out, and new ones join at age 0. Each update passes the scaled frame time to advance, which does
 * the ageing and the timed emission; simulate borrows that path by switching the play flags for
 * one call. playing_ and paused_ are never both true between calls, and both false means stopped.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace eng {

template <typename F>
void ParticleEmitter::forTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleEmitter*> all;
    node().findAllInTree<ParticleEmitter>(all, true);
    for (ParticleEmitter* p : all) f(*p);
}

void ParticleEmitter::keepRoom() {
    if (maxParticles <= 0) return;
    // With rate 10 and lifetime 5, 50 particles live at once, so the room is 2 * 50 + 4 = 104.
    const float alive = emissionRate > 0 && lifetime > 0 ? std::ceil(emissionRate * lifetime) : 0.0f;
    const float room = std::min(static_cast<float>(maxParticles), 2 * alive + 4);
    const auto n = static_cast<std::size_t>(room);
    if (ages_.capacity() < n) ages_.reserve(n);
}

void ParticleEmitter::remapReferences(const CloneMap&) {
    keepRoom();
}

void ParticleEmitter::awake() {
    keepRoom();
}

void ParticleEmitter::play(bool withChildren) {
    forTree(withChildren, [](ParticleEmitter& p) {
        p.keepRoom();
        // Only a stopped system starts from zero; a paused one resumes with its clock and owed
        // fraction.
        if (!p.playing_ && !p.paused_) {
            p.time_ = 0;
            p.carry_ = 0;
        }
        p.playing_ = true;
        p.paused_ = false;
    });
}

void ParticleEmitter::stop(bool withChildren, StopBehavior behavior) {
    forTree(withChildren, [behavior](ParticleEmitter& p) {
        p.playing_ = false;
        p.paused_ = false;
        p.time_ = 0;
        p.carry_ = 0;
        if (behavior == StopBehavior::StopEmittingAndClear) p.ages_.clear();
    });
}

void ParticleEmitter::pause(bool withChildren) {
    forTree(withChildren, [](ParticleEmitter& p) {
        if (p.playing_) {
            p.playing_ = false;
            p.paused_ = true;
        }
    });
}

void ParticleEmitter::clear(bool withChildren) {
    forTree(withChildren, [](ParticleEmitter& p) { p.ages_.clear(); });
}

void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(ages_.size()) < maxParticles; ++i) ages_.push_back(0);
}

bool ParticleEmitter::isAlive(bool withChildren) const {
    if (playing_ || !ages_.empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleEmitter*> all;
    node().findAllInTree<ParticleEmitter>(all, true);
    for (ParticleEmitter* p : all)
        if (p->playing_ || !p->ages_.empty()) return true;
    return false;
}

void ParticleEmitter::onEnable() {
    if (playOnAwake) play(false);
}

void ParticleEmitter::onDisable() {
    // time_ and carry_ may stay as they are: with both flags false, the next play resets them.
    playing_ = paused_ = false;
    ages_.clear();
}

void ParticleEmitter::update() {
    advance(Time::delta() * simulationSpeed);
}

void ParticleEmitter::advance(float dt) {
    if (dt <= 0 || paused_) return;
    // Ageing comes before emission, so particles born in this step start at 0, and before the
    // playing_ test, so a stopped system's particles still die out.
    for (float& a : ages_) a += dt;
    std::erase_if(ages_, [this](float a) { return a >= lifetime; });
    if (!playing_) return;
    float run = dt;
    // Emits only for the time left: at 4.9 of 5 seconds, a 0.3 step emits for 0.1.
    if (!looping && time_ + dt >= duration) run = std::max(0.0f, duration - time_);
    time_ += dt;
    if (emission && emissionRate > 0) {
        // At rate 10, steps of 0.25 owe 2.5 particles: 2 are emitted and 0.5 is kept, so the next
        // step emits 3.
        carry_ += run * emissionRate;
        int n = static_cast<int>(std::floor(carry_));
        carry_ -= static_cast<float>(n);
        emit(n);
    }
    if (!looping && time_ >= duration) playing_ = false;
}

void ParticleEmitter::simulate(float dt) {
    const bool wasPlaying = playing_, wasPaused = paused_;
    playing_ = true;
    paused_ = false;
    advance(dt);
    // advance may have ended a non-looping run, so the old flag alone must not restore playing.
    playing_ = wasPlaying && playing_;
    paused_ = wasPaused;
}

}  // namespace eng
