#pragma once
// The tick of a count-up: while a number counts up it ticks 16 times a second, its pitch rising from
// normal (factor 0) to one octave up (factor 1); when the count stops it ends on one last high tick.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Script.h"

namespace eng {
class AudioSource;
}

class ScoreCounterSoundPlayer : public eng::Script {
  public:
    std::shared_ptr<const eng::AudioClip> scoreSound;
    float volume = 0.3f;
    float stepDelay = 0.0625f;
    // The current count factor (0 to 1 during a count-up), the player's own sound source (made when it
    // wakes) and whether ticking is on.
    float count = 0.0f;
    eng::AudioSource* scoreSource = nullptr;
    bool playScore = false;

    void awake() override;
    // Deactivation stops the tick routine: ticking is off, so the next count-up starts a new one.
    void onDisable() override;
    void PlayCoinSound(float countFactor);
    void StopScoreSound() { playScore = false; }
    bool ticking() const { return playScore; }
    int ticks() const { return ticks_; }
    static void registerType();

  private:
    eng::Routine Tick();
    void PlayOnce(float pitch);

    bool routineRunning_ = false;
    int ticks_ = 0;
};
