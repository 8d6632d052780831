#pragma once
// The description of one effect sound a component can play: clip, random pitch and volume ranges
// and the distance roll-off. A plain record authored inside templates.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

struct AudioClipInfo {
    std::shared_ptr<const eng::AudioClip> Clip;
    float minPitch = 0.8f;
    float maxPitch = 1.1f;
    float minVolume = 0.5f;
    float maxVolume = 0.7f;
    eng::AudioRolloffMode Rollof = eng::AudioRolloffMode::Linear;

    std::string ToString() const {
        return "[AudioClipInfo (Clip=" + (Clip ? Clip->name() : std::string()) + ")]";
    }

    ENG_RECORD(AudioClipInfo, ENG_FIELD(AudioClipInfo, Clip), ENG_FIELD(AudioClipInfo, minPitch),
               ENG_FIELD(AudioClipInfo, maxPitch), ENG_FIELD(AudioClipInfo, minVolume),
               ENG_FIELD(AudioClipInfo, maxVolume), ENG_FIELD(AudioClipInfo, Rollof))
};
