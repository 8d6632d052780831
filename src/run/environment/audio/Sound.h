#pragma once
// One pooled effect player of the sound player: its own child object with an audio source. Available
// while silent; a non-looping play makes it available again once the clip's length plus 0.1 s of
// scaled time have passed, a looping one stays taken until the sound player takes it over.
//
// Ownership: owned by its So (the pool), which must outlive it; the object is a child of the sound
// player's object. The wait after a play is state of the sound, not a routine: taking the sound over
// replaces the wait, so an earlier play can no longer cut the new clip short.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

class So;

class Sound {
  public:
    explicit Sound(So& manager);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool IsAvailable() const { return _isAvailable; }
    const std::string& name() const { return _name; }
    eng::Node* gameObject() const { return _gameObject.get(); }
    eng::AudioSource* audioSource() const { return _audioSource.get(); }

    // Plays the loaded clip with fresh random volume and pitch (the first step happens now).
    void play(eng::AudioRolloffMode rolloff, float minVolume, float maxVolume, float minPitch, float maxPitch,
              eng::Vec3 position, bool willLoop);
    // Loads the clip (renaming the object after it), then plays it.
    void playAudioClip(const std::shared_ptr<const eng::AudioClip>& clip, eng::AudioRolloffMode rolloff,
                       float minVolume, float maxVolume, float minPitch, float maxPitch, eng::Vec3 position,
                       bool willLoop);
    void setLoop(bool loop);
    void Pause();
    void Rewind();
    // Pause, Rewind, then destroySelf: the sound leaves the pool for good.
    void Stop();
    void destroySelf();
    // A routine for the caller to start: fades the source out, then does what Stop does.
    eng::Routine fadeOutAndStop(float duration);

    // Ends the wait of a finished non-looping play (called by the sound player each frame).
    void Tick(float now);

    bool destroyAfterPlay = false;

  private:
    So* _manager;
    eng::Ref<eng::Node> _gameObject;
    eng::Ref<eng::AudioSource> _audioSource;
    bool _isAvailable = true;
    std::string _name = "empty";
    bool _waiting = false;
    float _dueTime = 0;
};
