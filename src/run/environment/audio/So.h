#pragma once
// The game's single player of effect sounds: a fixed pool of Sound players made when it wakes. A play
// takes, walking the pool once in order: the first available sound that already holds the clip
// (reused without reloading), else the first available sound still named "empty"; when neither
// exists, the sound at the front of the pool is taken over (even while playing) and moved to the end.
// Available sounds that hold another clip are never taken otherwise.
//
// Ownership: a scene component; it owns its Sound players (and the background sound), whose objects
// are its children. The first sound player to wake is Instance; later ones destroy themselves.
// The pool starts with initialCapacity players and never grows: a sound that leaves it (Stop,
// fadeOutAndStop, destroyAfterPlay) is gone for good. An empty pool plays nothing.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "run/environment/audio/AudioClipInfo.h"
#include "run/environment/audio/Sound.h"

class So : public eng::Script {
  public:
    So() = default;
    So(const So& o) : eng::Script(o), initialCapacity(o.initialCapacity) {}
    ~So() override;

    static So* Instance() { return _instance.get(); }

    // Null, playing nothing, when the info has no clip.
    Sound* playSound(const AudioClipInfo* audioClip, bool willLoop);
    Sound* playSound(const AudioClipInfo& audioClip, bool willLoop) {
        return playSound(&audioClip, willLoop);
    }
    Sound* playSound(const AudioClipInfo& info, float hardVolume, float hardPitch, bool willLoop = false);
    Sound* playSound(const std::shared_ptr<const eng::AudioClip>& clip, eng::AudioRolloffMode rolloff,
                     float volume, eng::Vec3 position);
    // The operation every other overload reaches. Null when the clip is missing.
    Sound* playSound(const std::shared_ptr<const eng::AudioClip>& clip, eng::AudioRolloffMode rolloff,
                     float minVolume, float maxVolume, float minPitch, float maxPitch, eng::Vec3 position,
                     bool willLoop);
    // Plays the info one frame later.
    void beginPlaySound(const AudioClipInfo& audioClip);
    // Only while music is enabled: makes the background sound (outside the pool) and sets its looping.
    void playBGMusic(const std::shared_ptr<const eng::AudioClip>& clip, float volume, bool loop);
    // Takes a sound out of the pool for good. The removed sound lives until the end of the frame, so it
    // may call this from its own operations.
    void removeSound(Sound& s);

    bool IsEnabledMusic() const { return _isEnabledMusic; }
    void IsEnabledMusic(bool v) { _isEnabledMusic = v; }
    bool IsEnabledSFX() const { return _isEnabledSFX; }
    void IsEnabledSFX(bool v) { _isEnabledSFX = v; }

    const std::vector<std::unique_ptr<Sound>>& Pool() const { return _soundList; }
    Sound* BackgroundSound() const { return _bgSound.get(); }

    int initialCapacity = 5;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

  private:
    Sound* Choose(const std::string& clipName);

    inline static eng::Ref<So> _instance;
    std::vector<std::unique_ptr<Sound>> _soundList;
    std::vector<std::unique_ptr<Sound>> _removed;  // freed at the next frame
    std::unique_ptr<Sound> _bgSound;
    bool _audioWasPlaying = false;
    float _audioTime = 0;
    bool _isEnabledMusic = true;
    bool _isEnabledSFX = true;
    bool _registered = false;
};
