#pragma once
// Plays sounds on its node. Headless: a voice's playback time advances by the unscaled frame time ×
// pitch, and a voice that does not loop ends at its clip's length (rewound to 0, voice freed). Every
// call is recorded in calls() so tests and the debug panel can see what would have been heard. The
// 3D settings are stored for the mixer; headless they change nothing. With an AudioOutput installed
// (the window) the voices are also heard.
//
// Voices: the source's own voice (play/stop/pause) and any number of one-shot voices (playOneShot),
// which end by themselves; pause leaves them sounding, stop() ends them all. Disabling the source or its node
// stops every voice; enabling it again plays the clip when playOnAwake is set.
//
// Ownership: a script on its node; clips are shared.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Script.h"

namespace eng {

// How a 3D source fades with distance.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Script {
  public:
    AudioSource();
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    // Starts the clip from time() (0 unless set or paused); a play while playing restarts at 0.
    void play();
    // Starts after delay seconds of unscaled time.
    void playDelayed(float delay);
    // A second voice for the clip, scaled by volumeScale; the main clip is left alone.
    void playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1);
    // Ends every voice and rewinds to 0.
    void stop();
    // Holds the main voice at its time; play() or unPause() goes on from there.
    void pause();
    void unPause();
    // Whether the main voice plays (a paused or ended one does not).
    bool isPlaying() const { return playing_; }
    // Seconds into the clip of the main voice; setting it clamps to the clip's length.
    float time() const { return time_; }
    void setTime(float t);
    // Voices sounding now: the main one and the one-shots.
    int voiceCount() const;
    // Over every source alive (a pool checks that finished sounds give their voice back).
    static int activeVoices();
    // What the mixer would output for the main voice: volume × listener volume, 0 when muted.
    float audibleVolume() const;
    // The latest calls, oldest first, at most kMaxCalls (older ones are dropped, so a long session does
    // not grow without bound).
    // The texts are made when read ("play <clip>", "stop", ...): a play records what it did without
    // building one, and a source's first few records sit inside it, so recording allocates nothing
    // until a source has many. The list returned stays as it is until the next read.
    static constexpr std::size_t kMaxCalls = 256;
    const std::vector<std::string>& calls() const;
    // Call recording for every source (on by default); off, a play makes no allocation.
    static void setRecordCalls(bool on) { recordCalls_ = on; }
    static bool recordCalls() { return recordCalls_; }
    void clearCalls();

    // Fields (also authored in templates).
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;
    // Whether the source skips the listener's effects (stored for the mixer; headless it changes nothing).
    bool bypassEffects = false;
    float spatialBlend = 0;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    float dopplerLevel = 1;
    float spread = 0;
    int priority = 128;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    // Advances the voices by dt seconds (update uses the unscaled frame time).
    void advance(float dt);

  private:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float time = 0;
        float volumeScale = 1;
    };
    // One recorded call: what was asked, and of which clip (held, so its name can be told later).
    struct Call {
        enum class Kind : std::uint8_t { Play, PlayDelayed, PlayOneShot, Stop, Pause, UnPause };
        Kind kind = Kind::Stop;
        std::shared_ptr<const AudioClip> clip;
    };
    void record(Call::Kind kind, const std::shared_ptr<const AudioClip>& c = nullptr);
    void silence();
    // The heard voice of an installed AudioOutput (none headless).
    void startVoice();
    void stopVoice();

    inline static bool recordCalls_ = true;
    bool playing_ = false;
    float time_ = 0;
    float delay_ = -1;  // >= 0 while a delayed play waits
    std::vector<OneShot> oneShots_;
    // The calls, oldest first: in inlineCalls_ until there are more than fit, then all in moreCalls_
    // (which keeps room for kMaxCalls once made).
    static constexpr std::size_t kInlineCalls = 4;
    std::array<Call, kInlineCalls> inlineCalls_{};
    std::vector<Call> moreCalls_;
    std::size_t callCount_ = 0;
    // The texts of the calls as last read, made again when a call was recorded since.
    mutable std::vector<std::string> callTexts_;
    mutable bool callTextsStale_ = false;
    int voice_ = -1;
    float heardVolume_ = 0;
};

}  // namespace eng
