/*
 * Defines the values that AudioStateLoop::ChangeLoop switches on and a plain record of ranges for
 * a looping sound.
 */
#pragma once
// What the music and loop player switches to.
#include <cstdint>

// These are commands more than exclusive modes: Menu and Ingame adjust the one music source, while
// the Jetpack and Magnet pairs start and stop loops of their own that can sound over it.
// ChangeLoop has no default case, so a new value does nothing until it gets one there.
enum class AudioState : int32_t {
    Menu = 0,
    Ingame = 1,
    Jetpack = 2,
    JetpackStop = 3,
    Magnet = 4,
    MagnetStop = 5
};

// A looping sound with ranges for its start, target and stop (played by the lucky-roll turntable).
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

struct AudioLoopInfo {
    std::vector<std::shared_ptr<const eng::AudioClip>> clips;
    float minStartTime = 0.4f, maxStartTime = 3;
    float minStartPitch = 0, maxStartPitch = 0.5f;
    // Both bounds are 0, so by default the range allows only a silent start.
    float minStartVolume = 0, maxStartVolume = 0;
    float minTargetPitch = 0.8f, maxTargetPitch = 1.1f;
    float minTargetVolume = 0.5f, maxTargatVolume = 0.7f;
    float minStopTime = 0.4f, maxStopTime = 3;
    float minStopPitch = 0, maxStopPitch = 0.5f;
    eng::AudioRolloffMode Rollof = eng::AudioRolloffMode::Linear;
    // A renamed or added member must be changed in this list as well.
    ENG_RECORD(AudioLoopInfo, ENG_FIELD(AudioLoopInfo, clips), ENG_FIELD(AudioLoopInfo, minStartTime),
               ENG_FIELD(AudioLoopInfo, maxStartTime), ENG_FIELD(AudioLoopInfo, minStartPitch),
               ENG_FIELD(AudioLoopInfo, maxStartPitch), ENG_FIELD(AudioLoopInfo, minStartVolume),
               ENG_FIELD(AudioLoopInfo, maxStartVolume), ENG_FIELD(AudioLoopInfo, minTargetPitch),
               ENG_FIELD(AudioLoopInfo, maxTargetPitch), ENG_FIELD(AudioLoopInfo, minTargetVolume),
               ENG_FIELD(AudioLoopInfo, maxTargatVolume), ENG_FIELD(AudioLoopInfo, minStopTime),
               ENG_FIELD(AudioLoopInfo, maxStopTime), ENG_FIELD(AudioLoopInfo, minStopPitch),
               ENG_FIELD(AudioLoopInfo, maxStopPitch), ENG_FIELD(AudioLoopInfo, Rollof))
};
