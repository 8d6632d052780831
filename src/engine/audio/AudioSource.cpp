/*
 * Simulates playback by counting time and mirrors it to an AudioOutput when one is installed.
 * Calls such as play and playOneShot set the state, then advance, run from update, moves the
 * delay, the main voice and the one-shots forward. Nothing is taken back from the output except
 * the voice number kept in voice_. Live sources register in a shared list, which activeVoices
 * sums.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
// Live sources, for the voice count. Main thread only.
std::vector<const AudioSource*>& sources() {
    static std::vector<const AudioSource*> list;
    return list;
}
}  // namespace

AudioSource::AudioSource() {
    sources().push_back(this);
}

// Copies the settings only. Playback state, recorded calls and the voice number start fresh, since
// two sources holding one voice number would stop each other's sound. A new public field must be
// added to this list by hand.
AudioSource::AudioSource(const AudioSource& o)
    : Script(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute),
      ignoreListenerPause(o.ignoreListenerPause),
      bypassEffects(o.bypassEffects),
      spatialBlend(o.spatialBlend),
      rolloffMode(o.rolloffMode),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      dopplerLevel(o.dopplerLevel),
      spread(o.spread),
      priority(o.priority) {
    sources().push_back(this);
}

AudioSource::~AudioSource() {
    stopVoice();
    // Without this, activeVoices would follow a dangling pointer.
    std::erase(sources(), this);
}

// The first four calls stay in the inline array; the fifth moves them to moreCalls_, which takes
// the later ones until clearCalls empties it.
void AudioSource::record(Call::Kind kind, const std::shared_ptr<const AudioClip>& c) {
    callTextsStale_ = true;
    if (moreCalls_.empty() && callCount_ < kInlineCalls) {
        inlineCalls_[callCount_++] = {kind, c};
        return;
    }
    if (moreCalls_.empty()) {
        moreCalls_.reserve(kMaxCalls);
        for (Call& k : inlineCalls_) moreCalls_.push_back(std::exchange(k, Call{}));
    }
    // At 256 entries the oldest 128 go at once, so the cost of shifting is spread over many calls;
    // the list holds 129 after the push below.
    if (moreCalls_.size() >= kMaxCalls)
        moreCalls_.erase(moreCalls_.begin(), moreCalls_.begin() + kMaxCalls / 2);
    moreCalls_.push_back({kind, c});
    callCount_ = moreCalls_.size();
}

const std::vector<std::string>& AudioSource::calls() const {
    if (!callTextsStale_) return callTexts_;
    callTextsStale_ = false;
    callTexts_.clear();
    const Call* list = moreCalls_.empty() ? inlineCalls_.data() : moreCalls_.data();
    for (std::size_t i = 0; i < callCount_; ++i) {
        const Call& k = list[i];
        const std::string clipName = k.clip ? k.clip->name() : std::string("(none)");
        switch (k.kind) {
            case Call::Kind::Play:
                callTexts_.push_back("play " + clipName);
                break;
            case Call::Kind::PlayDelayed:
                callTexts_.push_back("playDelayed " + clipName);
                break;
            case Call::Kind::PlayOneShot:
                callTexts_.push_back("playOneShot " + clipName);
                break;
            case Call::Kind::Stop:
                callTexts_.push_back("stop");
                break;
            case Call::Kind::Pause:
                callTexts_.push_back("pause");
                break;
            case Call::Kind::UnPause:
                callTexts_.push_back("unPause");
                break;
        }
    }
    return callTexts_;
}

void AudioSource::clearCalls() {
    for (Call& k : inlineCalls_) k = Call{};
    moreCalls_.clear();
    callCount_ = 0;
    callTexts_.clear();
    callTextsStale_ = false;
}

void AudioSource::play() {
    if (recordCalls_) record(Call::Kind::Play, clip);
    delay_ = -1;
    if (!clip) return;
    // A paused source has playing_ false here and so keeps its time_.
    if (playing_) time_ = 0;
    playing_ = true;
    startVoice();
}

void AudioSource::startVoice() {
    AudioOutput* out = AudioOutput::current();
    if (!out) return;
    if (voice_ >= 0) out->stop(voice_);
    voice_ = clip ? out->start(*clip, audibleVolume(), pitch, loop) : -1;
    // Remembered so that advance calls setVolume only when the volume has changed.
    heardVolume_ = audibleVolume();
}

void AudioSource::stopVoice() {
    if (AudioOutput* out = AudioOutput::current(); out && voice_ >= 0) out->stop(voice_);
    voice_ = -1;
}

void AudioSource::playDelayed(float delay) {
    if (recordCalls_) record(Call::Kind::PlayDelayed, clip);
    if (!clip) return;
    playing_ = false;
    // A delay of 0 still waits for the next advance with a positive dt, because only a negative
    // delay_ means that nothing is waiting.
    delay_ = delay > 0 ? delay : 0;
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (recordCalls_) record(Call::Kind::PlayOneShot, c);
    if (!c) return;
    if (AudioOutput* out = AudioOutput::current())
        out->start(*c, audibleVolume() * std::clamp(volumeScale, 0.0f, 1.0f), pitch, false);
    oneShots_.push_back({std::move(c), 0, volumeScale});
}

void AudioSource::stop() {
    if (recordCalls_) record(Call::Kind::Stop);
    silence();
}

// Shared by stop, onDisable and onDestroy; being separate from stop keeps the latter two out of
// the recorded calls.
void AudioSource::silence() {
    stopVoice();
    playing_ = false;
    time_ = 0;
    delay_ = -1;
    oneShots_.clear();
}

void AudioSource::pause() {
    if (recordCalls_) record(Call::Kind::Pause);
    if (AudioOutput* out = AudioOutput::current(); out && voice_ >= 0) out->setPaused(voice_, true);
    playing_ = false;
}

void AudioSource::unPause() {
    if (recordCalls_) record(Call::Kind::UnPause);
    // After stop or a natural end time_ is 0, so unPause does nothing then.
    if (clip && time_ > 0) {
        playing_ = true;
        if (AudioOutput* out = AudioOutput::current(); out && voice_ >= 0) out->setPaused(voice_, false);
    }
}

void AudioSource::setTime(float t) {
    float len = clip ? clip->length() : 0;
    time_ = std::clamp(t, 0.0f, len);
}

int AudioSource::voiceCount() const {
    return (playing_ ? 1 : 0) + static_cast<int>(oneShots_.size());
}

int AudioSource::activeVoices() {
    int n = 0;
    for (const AudioSource* s : sources()) n += s->voiceCount();
    return n;
}

float AudioSource::audibleVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioListener::volume();
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    silence();
}

void AudioSource::onDestroy() {
    silence();
}

void AudioSource::update() {
    advance(Time::unscaledDelta());
}

void AudioSource::advance(float dt) {
    if (dt <= 0 || (AudioListener::paused() && !ignoreListenerPause)) return;
    if (delay_ >= 0) {
        // With a delay of 0.5 and steps of 0.2 the value goes 0.3, 0.1, -0.1, and the clip starts
        // at 0 on the third step; the overshoot is not carried over.
        delay_ -= dt;
        if (delay_ <= 0) {
            delay_ = -1;
            // The clip is a public field and may have been cleared during the wait.
            playing_ = clip != nullptr;
            time_ = 0;
            if (playing_) startVoice();
        }
        return;
    }
    // Most sources are silent most frames: nothing below would change.
    if (!playing_ && oneShots_.empty()) return;
    // Volume and mute changes reach the voice heard (fades, the music volume, the listener).
    if (voice_ >= 0 && playing_ && audibleVolume() != heardVolume_) {
        heardVolume_ = audibleVolume();
        if (AudioOutput* out = AudioOutput::current()) out->setVolume(voice_, heardVolume_);
    }
    // Time does not run backwards: a zero or negative pitch gives a step of 0.
    const float step = dt * (pitch > 0 ? pitch : 0.0f);
    if (playing_ && clip) {
        time_ += step;
        float len = clip->length();
        if (time_ >= len) {
            // A looping clip of 2 s at 1.9 s with a step of 0.3 wraps to 0.2. A clip of length 0
            // ends even when looping, since fmod by 0 would give NaN.
            if (loop && len > 0) {
                time_ = std::fmod(time_, len);
            } else {
                // The voice ends and is free again.
                playing_ = false;
                time_ = 0;
                voice_ = -1;
            }
        }
    }
    for (OneShot& o : oneShots_) o.time += step;
    // The clip needs no null check, as playOneShot turns null away before adding an entry.
    std::erase_if(oneShots_, [](const OneShot& o) { return o.time >= o.clip->length(); });
}

}  // namespace eng
