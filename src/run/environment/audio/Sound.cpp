/*
 * Takes one audio source through loading, playing, waiting and release. playAudioClip loads a clip
 * and continues into play, which marks the sound taken and, unless it loops, sets a due time. Tick
 * compares that time with the clock and then either frees the sound for reuse or destroys it.
 * Leaving the pool goes through destroySelf, which gives the object up to its manager.
 */
#include "run/environment/audio/Sound.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "run/environment/audio/AudioSourceExtensions.h"
#include "run/environment/audio/So.h"

Sound::Sound(So& manager) : _manager(&manager) {
    eng::Node& n = manager.world().create("empty", &manager.node());
    _gameObject = &n;
    eng::AudioSource& src = n.add<eng::AudioSource>();
    src.playOnAwake = false;
    _audioSource = &src;
}

void Sound::playAudioClip(const std::shared_ptr<const eng::AudioClip>& clip, eng::AudioRolloffMode rolloff,
                          float minVolume, float maxVolume, float minPitch, float maxPitch,
                          eng::Vec3 position, bool willLoop) {
    if (clip && _name != clip->name()) {
        _name = clip->name();
        if (_gameObject) _gameObject->setName(_name);
    }
    if (eng::AudioSource* src = _audioSource.get()) {
        src->clip = clip;
        src->volume = eng::Rng::global().range(minVolume, maxVolume);
        src->pitch = eng::Rng::global().range(minPitch, maxPitch);
    }
    play(rolloff, minVolume, maxVolume, minPitch, maxPitch, position, willLoop);
}

void Sound::play(eng::AudioRolloffMode rolloff, float minVolume, float maxVolume, float minPitch,
                 float maxPitch, eng::Vec3 position, bool willLoop) {
    // A new play replaces whatever wait an earlier play left behind.
    _waiting = false;
    if (_gameObject) _gameObject->xform().setPosition(position);
    eng::AudioSource* src = _audioSource.get();
    // Without a source the sound is not marked taken, because no wait would ever release it.
    if (!src) return;
    src->rolloffMode = rolloff;
    src->volume = eng::Rng::global().range(minVolume, maxVolume);
    src->pitch = eng::Rng::global().range(minPitch, maxPitch);
    src->loop = willLoop;
    _isAvailable = false;
    src->play();
    if (!willLoop) {
        _waiting = true;
        // A 2 s clip started at time 10 is due at 12.1; with no clip the wait is just the 0.1 s.
        _dueTime = eng::Time::time() + (src->clip ? src->clip->length() : 0.0f) + 0.1f;
    }
}

void Sound::Tick(float now) {
    // A looping play sets no wait, so it passes through here untouched and stays taken.
    if (!_waiting || now < _dueTime) return;
    _waiting = false;
    if (eng::AudioSource* src = _audioSource.get()) src->stop();
    if (destroyAfterPlay) {
        destroySelf();
        return;
    }
    _isAvailable = true;
}

void Sound::setLoop(bool loop) {
    if (eng::AudioSource* src = _audioSource.get()) src->loop = loop;
}

void Sound::Pause() {
    if (eng::AudioSource* src = _audioSource.get()) src->stop();
}

void Sound::Rewind() {
    if (eng::AudioSource* src = _audioSource.get()) src->setTime(0);
}

void Sound::Stop() {
    Pause();
    Rewind();
    destroySelf();
}

void Sound::destroySelf() {
    _waiting = false;
    eng::Node* obj = _gameObject.get();
    // The handles are emptied before the node is destroyed, so later calls on this sound in the
    // same frame find no source and do nothing.
    _gameObject.reset();
    _audioSource.reset();
    if (obj) obj->world().destroy(*obj);
    // Last: the pool may free this sound at the end of the frame.
    if (_manager) {
        // Clearing _manager first makes a second destroySelf harmless: it finds neither node nor
        // manager, and the sound is not removed twice.
        So* m = _manager;
        _manager = nullptr;
        m->removeSound(*this);
    }
}

eng::Routine Sound::fadeOutAndStop(float duration) {
    return AudioSourceExtensions::fadeOut(_audioSource, duration, [this] { Stop(); });
}
