/*
 * Sounds run through a fixed set of SDL2_mixer channels. start turns a clip and pitch into a
 * cached chunk with chunkOf, plays it on a free channel and hands back a voice number that packs
 * the channel with that channel's generation count. stop, setPaused and setVolume unpack the
 * number through channelOf and do nothing once a later sound has taken the channel. Without
 * VELMOR_HAVE_MIXER only a stub that answers null is built.
 */
#include "engine/present/gl/MixerOutput.h"

#if VELMOR_HAVE_MIXER

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;

class MixerOutput final : public AudioOutput {
  public:
    ~MixerOutput() override {
        // Playback stops first because the channels read the chunks' memory; the chunks then go
        // before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [key, c] : chunks_) {
            if (c.chunk) Mix_FreeChunk(c.chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return fail("audio device");
        }
        Mix_AllocateChannels(kChannels);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        // Taken from the format really opened: stereo 16-bit gives 2 * (16 / 8) = 4, the frame
        // size the resampler in chunkOf works on.
        frameBytes_ = channels * (SDL_AUDIO_BITSIZE(format) / 8);
        Log::info("Audio: SDL2_mixer at " + std::to_string(rate) + " Hz, " + std::to_string(channels) +
                  " channels");
        return true;
    }

    int start(const AudioClip& clip, float volume, float pitch, bool loop) override {
        Mix_Chunk* chunk = chunkOf(clip, pitch);
        if (!chunk) return -1;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return -1;
        Mix_Volume(channel, toVolume(volume));
        // Counting up makes voice numbers from the channel's earlier sounds stale. Channel 3 at
        // generation 2 gives 3 + 32 * 2 = 67, which channelOf splits back into 67 % 32 = 3 and 67
        // / 32 = 2. The mask keeps the number within int, so generations repeat after 65536 starts
        // on one channel.
        ++generation_[channel];
        return channel + kChannels * (generation_[channel] & 0xFFFF);
    }

    void stop(int voice) override {
        if (const int c = channelOf(voice); c >= 0) Mix_HaltChannel(c);
    }
    void setPaused(int voice, bool paused) override {
        if (const int c = channelOf(voice); c >= 0) paused ? Mix_Pause(c) : Mix_Resume(c);
    }
    void setVolume(int voice, float volume) override {
        if (const int c = channelOf(voice); c >= 0) Mix_Volume(c, toVolume(volume));
    }

  private:
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::string file;
        std::vector<Uint8> samples;  // owned bytes of resampled copies
    };

    static bool fail(const char* what) {
        Log::warning(std::string("Audio: no ") + what + " (" + SDL_GetError() + "); sounds are silent");
        return false;
    }
    // Clamped to 0..1 before scaling to the mixer's integer range: 0.5 becomes 64 of 128, and 3.0
    // plays at full volume.
    static int toVolume(float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // The channel a voice number still owns; -1 once another sound took the channel.
    int channelOf(int voice) const {
        if (voice < 0) return -1;
        const int c = voice % kChannels;
        return (generation_[c] & 0xFFFF) == voice / kChannels ? c : -1;
    }

    Mix_Chunk* chunkOf(const AudioClip& clip, float pitch) {
        if (clip.file().empty()) return nullptr;
        // Quarter semitones: the pitches a game asks for fall on few of them.
        const int step = pitch > 0 ? static_cast<int>(std::lround(48.0 * std::log2(pitch))) : 0;
        // By clip (clips are shared and kept) and step; the file check covers an address reused.
        const auto key = std::make_pair(&clip, step);
        if (auto it = chunks_.find(key); it != chunks_.end() && it->second.file == clip.file())
            return it->second.chunk;
        // This reference survives the recursive chunkOf call below, which may insert another
        // entry, because std::map never moves its elements.
        Chunk& c = chunks_[key];
        // The chunk goes before its entry is reset, since a resampled chunk points into the
        // samples that the reset frees.
        if (c.chunk) Mix_FreeChunk(c.chunk);
        c = Chunk{};
        c.file = clip.file();
        if (step == 0) {
            c.chunk = Mix_LoadWAV(clip.file().c_str());
            // The null chunk stays cached, so an unreadable file is tried and logged once, not at
            // each start.
            if (!c.chunk) Log::warning("Audio: cannot read " + clip.file() + " (" + Mix_GetError() + ")");
            return c.chunk;
        }
        // Pitch 1 gives step 0, so the recursion ends one level down.
        Mix_Chunk* base = chunkOf(clip, 1.0f);
        if (!base || frameBytes_ != 4) return base;
        // Stereo 16-bit frames, read at the pitch's speed with linear interpolation.
        const double speed = std::exp2(step / 48.0);
        const auto* in = reinterpret_cast<const Sint16*>(base->abuf);
        const std::size_t frames = base->alen / 4;
        // A faster speed needs fewer frames: 44100 frames at speed 2 leave 22050.
        const std::size_t outFrames = static_cast<std::size_t>(static_cast<double>(frames) / speed);
        c.samples.resize(outFrames * 4);
        auto* out = reinterpret_cast<Sint16*>(c.samples.data());
        for (std::size_t i = 0; i < outFrames; ++i) {
            const double pos = static_cast<double>(i) * speed;
            // At speed 1.414, output frame 3 reads position 4.24: about 0.76 of frame 4 plus 0.24
            // of frame 5. The clamps make the last frame its own neighbour, so nothing is read
            // past the end.
            const std::size_t a = std::min(frames - 1, static_cast<std::size_t>(pos));
            const std::size_t b = std::min(frames - 1, a + 1);
            const double f = pos - static_cast<double>(a);
            for (int ch = 0; ch < 2; ++ch)
                out[i * 2 + static_cast<std::size_t>(ch)] =
                    static_cast<Sint16>(in[a * 2 + static_cast<std::size_t>(ch)] * (1 - f) +
                                        in[b * 2 + static_cast<std::size_t>(ch)] * f);
        }
        // The mixer plays these bytes in place without copying them, so samples must not be
        // resized while the chunk exists.
        c.chunk = Mix_QuickLoad_RAW(c.samples.data(), static_cast<Uint32>(c.samples.size()));
        return c.chunk;
    }

    std::map<std::pair<const AudioClip*, int>, Chunk> chunks_;
    int generation_[kChannels] = {};
    int frameBytes_ = 4;
};

}  // namespace

std::unique_ptr<AudioOutput> openMixerOutput() {
    auto out = std::make_unique<MixerOutput>();
    if (!out->open()) return nullptr;
    return out;
}

}  // namespace eng

#else

namespace eng {
std::unique_ptr<AudioOutput> openMixerOutput() {
    return nullptr;
}
}  // namespace eng

#endif
