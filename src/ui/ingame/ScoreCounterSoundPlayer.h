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
    float volume = 1.0f;
    float stepDelay = 0.0625f;

    void awake() override;
    void PlayCoinSound(float countFactor);
    void StopScoreSound() { playScore_ = false; }
    bool ticking() const { return playScore_; }
    int ticks() const { return ticks_; }
    static void registerType();

  private:
    eng::Routine Tick();
    void PlayOnce(float pitch);

    eng::AudioSource* scoreSource_ = nullptr;
    float count_ = 0.0f;
    bool playScore_ = false;
    bool routineRunning_ = false;
    int ticks_ = 0;
};
