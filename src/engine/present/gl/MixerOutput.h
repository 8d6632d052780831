#pragma once
// The window's sound: an AudioOutput on SDL2_mixer. Clips are read from their ".wav" files the first
// time they play and kept; a pitch other than 1 plays a copy resampled once per clip and quarter
// semitone (the coin's rising notes reuse a handful), so a warm game plays sounds without reading or
// allocating. 32 voices; a start past that drops the new sound.
//
// open() answers null (logged as a warning, the game stays silent) when there is no audio device.
// Built with the window backend where SDL2_mixer is found (VELMOR_HAVE_MIXER).
#include <memory>

#include "engine/audio/AudioOutput.h"

namespace eng {

std::unique_ptr<AudioOutput> openMixerOutput();

}  // namespace eng
