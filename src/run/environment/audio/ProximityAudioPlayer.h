#pragma once
// Plays its own clip only while the local runner is within a z-range of it (from _minZProximity
// behind to _maxZProximity ahead, bounds included). Called from events wired in content.
//
// Ownership: a component next to the audio source it plays; the runner is a weak handle.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "run/environment/audio/AudioClipInfo.h"

namespace NORVAK::Velmor::Characters {
class Character;
}

class ProximityAudioPlayer : public eng::Script {
  public:
    AudioClipInfo _clipInfo;
    float _maxZProximity = 500;
    float _minZProximity = -100;
    bool _useParentPosition = false;

    void start() override;
    void ProximityBasedPlay();
    void Stop();

    ENG_MESSAGES(ProximityAudioPlayer, M("ProximityBasedPlay", &ProximityAudioPlayer::ProximityBasedPlay),
                 M("Stop", &ProximityAudioPlayer::Stop))

    eng::Ref<eng::AudioSource> _source;
    // The local runner, looked up at start (none when there is no run scene then).
    eng::Ref<NORVAK::Velmor::Characters::Character> _character;
};
