#pragma once
// The listener: the master volume in [0, 1] by which the mixer scales every source, and a global
// pause that holds every source not marked to ignore it. Main thread.
#include <algorithm>

namespace eng {

class AudioListener {
  public:
    static float volume() { return volume_; }
    static void setVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
    // While paused, sources keep their place and do not advance.
    static bool paused() { return paused_; }
    static void setPaused(bool p) { paused_ = p; }

  private:
    static inline float volume_ = 1.0f;
    static inline bool paused_ = false;
};

}  // namespace eng
