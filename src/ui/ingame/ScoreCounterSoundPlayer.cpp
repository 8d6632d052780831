/*
 * Plays a ticking sound through an audio source of its own while a count runs. Calls to the play
 * method refresh the pitch factor and start one looping routine, which reads that factor at each
 * tick until the flag is cleared.
 */
#include "ui/ingame/ScoreCounterSoundPlayer.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

void ScoreCounterSoundPlayer::awake() {
    eng::AudioSource& source = node().add<eng::AudioSource>();
    source.volume = volume;
    source.clip = scoreSound;
    source.playOnAwake = false;
    source.spatialBlend = 0.0f;
    scoreSource = &source;
}

void ScoreCounterSoundPlayer::onDisable() {
    playScore = false;
    routineRunning_ = false;
}

void ScoreCounterSoundPlayer::PlayOnce(float pitch) {
    ++ticks_;
    if (!scoreSource || !scoreSource->clip) return;
    scoreSource->pitch = pitch;
    scoreSource->play();
}

void ScoreCounterSoundPlayer::PlayCoinSound(float countFactor) {
    count = countFactor;
    if (playScore) return;
    playScore = true;
    // A stop followed by a new count within one step finds the old routine still waiting; it
    // carries on, so two never tick together.
    if (!routineRunning_) startRoutine(Tick(), "Tick");
}

eng::Routine ScoreCounterSoundPlayer::Tick() {
    routineRunning_ = true;
    while (playScore) {
        // Factor 0 gives pitch 1, 0.5 about 1.41, and 1 gives 2.
        PlayOnce(std::pow(2.0f, count));
        co_yield eng::ScaledSeconds{stepDelay};
    }
    PlayOnce(2.0f);
    routineRunning_ = false;
}

void ScoreCounterSoundPlayer::registerType() {
    eng::TypeRegistry::add<ScoreCounterSoundPlayer>(
        "ScoreCounterSoundPlayer",
        {ENG_FIELD(ScoreCounterSoundPlayer, scoreSound), ENG_FIELD(ScoreCounterSoundPlayer, volume),
         ENG_FIELD(ScoreCounterSoundPlayer, stepDelay)});
}
