#pragma once
// A particle system as the headless engine keeps it: only whether it is alive, its clock and its
// switches. Playback advances by simulate(dt); a non-looping system stops at its duration. Renderers
// draw nothing from it headless. Owned by whoever holds it (a component once the object model has one).
namespace eng {

class ParticleSystem {
  public:
    explicit ParticleSystem(float duration = 5.0f, bool loop = true) : duration_(duration), loop_(loop) {}

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Removes every live particle; the clock goes back to 0.
    void clear() {
        time_ = 0.0f;
        alive_ = 0;
    }
    // Advances the clock by dt even when stopped (pre-warming); looping systems wrap at their duration.
    void simulate(float dt);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || alive_ > 0; }
    float time() const { return time_; }
    float duration() const { return duration_; }
    bool loop() const { return loop_; }
    bool emission() const { return emission_; }
    void setEmission(bool on) { emission_ = on; }

  private:
    float duration_;
    bool loop_;
    bool playing_ = false;
    bool emission_ = true;
    float time_ = 0.0f;
    int alive_ = 0;
};

}  // namespace eng
