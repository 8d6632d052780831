#pragma once
// The listener's master volume in [0, 1]; the mixer scales every source by it. Main thread.
// Only the volume exists so far; the audio backend adds the rest.
#include <algorithm>

namespace eng {

class AudioListener {
  public:
    static float volume() { return volume_; }
    static void setVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

  private:
    static inline float volume_ = 1.0f;
};

}  // namespace eng
