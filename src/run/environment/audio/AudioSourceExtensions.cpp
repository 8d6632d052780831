#include "run/environment/audio/AudioSourceExtensions.h"

#include "engine/core/Time.h"

namespace AudioSourceExtensions {

eng::Routine fadeOut(eng::Ref<eng::AudioSource> source, float duration, std::function<void()> onComplete) {
    if (!source) co_return;
    const float startVolume = source->volume;
    while (source && source->volume > 0) {
        // A duration of 0 or less silences at once rather than dividing by zero.
        source->volume -= duration > 0 ? eng::Time::delta() * startVolume / duration : source->volume;
        co_yield eng::NextFrame{};
    }
    if (!source) co_return;
    if (onComplete) onComplete();
}

}  // namespace AudioSourceExtensions
