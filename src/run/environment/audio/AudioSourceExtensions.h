#pragma once
// Fading an audio source out over a duration, one step per frame.
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace AudioSourceExtensions {

// Lowers the volume by frame time x starting volume / duration each frame; once it is 0 or less,
// onComplete runs (when given) and the routine ends. A silent source completes on the first step;
// a source that is destroyed meanwhile ends the routine without the callback.
eng::Routine fadeOut(eng::Ref<eng::AudioSource> source, float duration, std::function<void()> onComplete);

}  // namespace AudioSourceExtensions
