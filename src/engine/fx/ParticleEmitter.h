#pragma once
// A particle system, headless: it tracks how many particles are alive and whether it plays, which
// is what game logic reads; the viewer may draw them. Emission runs at emissionRate per scaled second
// (plus bursts through emit) while playing and while emission is on; each particle lives `lifetime`
// seconds; at most maxParticles live at once. A non-looping system stops playing after `duration`.
//
// play, stop, clear and pause apply to child systems too unless told otherwise. The particle list
// takes its room when the emitter is copied or wakes, and again when it starts playing (its settings
// may have changed).
// Ownership: a script on its node.
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Color.h"

namespace eng {

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleEmitter : public Script {
  public:
    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void pause(bool withChildren = true);
    // Removes every live particle; playing goes on.
    void clear(bool withChildren = true);
    // Adds count particles now (up to maxParticles), whether playing or not.
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Playing or still with live particles (children included when asked).
    bool isAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(ages_.size()); }
    float time() const { return time_; }

    // The emission module switch; the older emitter's "emit" switch is the same flag.
    bool emissionEnabled() const { return emission; }
    void setEmissionEnabled(bool on) { emission = on; }

    // Fields (also authored in templates).
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10;
    float lifetime = 5;
    int maxParticles = 1000;
    bool emission = true;
    // Start colour of new particles: a random colour between the two (equal ends: one colour).
    Color startColorMin = Color::white();
    Color startColorMax = Color::white();
    void setStartColor(Color c) { startColorMin = startColorMax = c; }
    // Speed (units per second) and size of new particles.
    float startSpeed = 5;
    float startSize = 1;
    // Start rotation of new particles, in radians: a random value between the two (equal ends: one).
    float startRotationMin = 0;
    float startRotationMax = 0;
    void setStartRotation(float min, float max) { startRotationMin = min, startRotationMax = max; }
    // Playback speed: the frame time is multiplied by it (0 holds the particles where they are).
    float simulationSpeed = 1;
    void setStartColor(Color min, Color max) { startColorMin = min, startColorMax = max; }

    // A copy takes room for its particles with the copy; one built from a template at its wake.
    void remapReferences(const CloneMap& map) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Advances by dt seconds (update uses the scaled frame time).
    void advance(float dt);
    // Pre-warms: advances dt seconds as if playing, then keeps the previous play state (a non-looping
    // system that ran out stays stopped).
    void simulate(float dt);

    // Room for the most particles the rate and lifetime keep alive at once (twice over, for long
    // frames; never more than maxParticles), so emitting in a frame of play allocates nothing.
    // Bursts past it still emit, growing the list. Done at the wake; an owner that switches a system
    // on first inside a frame of play (a power-up's trail) takes it ahead.
    void keepRoom();

  private:
    template <typename F>
    void forTree(bool withChildren, F&& f);

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    float carry_ = 0;  // fraction of a particle owed by the rate
    std::vector<float> ages_;
};

}  // namespace eng
