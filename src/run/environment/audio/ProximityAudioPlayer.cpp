/*
 * Plays a sound only when the runner is close enough along z. start caches the source and the
 * runner, and the play and stop calls work through those handles, so before start they find
 * nothing and do nothing.
 */
#include "run/environment/audio/ProximityAudioPlayer.h"

#include "engine/core/Node.h"
#include "engine/math/Rng.h"
#include "run/character/Character.h"

void ProximityAudioPlayer::start() {
    _source = node().get<eng::AudioSource>();
    if (eng::AudioSource* s = _source.get()) {
        s->clip = _clipInfo.Clip;
        s->rolloffMode = _clipInfo.Rollof;
    }
    _character = Character::Instance();
}

void ProximityAudioPlayer::ProximityBasedPlay() {
    Character* runner = _character.get();
    eng::AudioSource* s = _source.get();
    if (!runner || !s) return;
    const eng::Node* from = _useParentPosition && node().parent() ? node().parent() : &node();
    // Positive when the sound lies at greater z than the runner. With the default limits, a sound
    // at z 700 and a runner at z 300 give 400 and it plays; at z 900 the 600 is too far.
    const float distance = from->xform().position().z - runner->TransformPosition().z;
    if (distance < _minZProximity || distance > _maxZProximity) return;
    s->pitch = eng::Rng::global().range(_clipInfo.minPitch, _clipInfo.maxPitch);
    s->volume = eng::Rng::global().range(_clipInfo.minVolume, _clipInfo.maxVolume);
    s->play();
}

void ProximityAudioPlayer::Stop() {
    if (eng::AudioSource* s = _source.get()) s->stop();
}
