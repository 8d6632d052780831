#pragma once
// Where sounds are heard. Headless there is none and AudioSource only keeps its observable state;
// the window installs one (SDL2_mixer, engine/present/gl) so the same calls are audible. The sources
// tell it when their voices start, stop, pause and change volume; it never reports back, so a run
// behaves the same with or without it.
//
// Voices are numbers the output hands out; a voice that ended by itself may be stopped again (the
// output ignores numbers it no longer knows). Installed and used on the main thread.
#include "engine/audio/AudioClip.h"

namespace eng {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Starts the clip at that volume (0..1) and pitch (playback speed); -1 when it cannot be heard.
    virtual int start(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    virtual void setVolume(int voice, float volume) = 0;

    // The output in use (null: silent). The caller keeps ownership and uninstalls before destroying it.
    static AudioOutput* current() { return current_; }
    static void install(AudioOutput* output) { current_ = output; }

  private:
    inline static AudioOutput* current_ = nullptr;
};

}  // namespace eng
