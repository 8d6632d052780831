/*
 * Turns play requests into starts on pooled players. The playSound overloads funnel into the
 * longest one, which asks Choose for a player and loads the clip only if that player does not hold
 * it yet. update drives the players' waits, and that is how finished ones become available again.
 * Players that leave pass through removeSound into _removed, which keeps them alive until the next
 * update.
 */
#include "run/environment/audio/So.h"

#include <algorithm>

#include "data/store/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "run/control/DemoVideoModeManager.h"

So::~So() = default;

void So::awake() {
    if (DemoVideoModeManager::IsEnabled()) {
        _isEnabledMusic = false;
        _isEnabledSFX = true;
        Settings::EnableCurrentSoundOption();
    } else {
        _isEnabledMusic = true;
        _isEnabledSFX = true;
    }
    // A duplicate leaves before it builds a pool and with _registered still false, so its
    // onDestroy cannot clear the handle to the first player.
    if (_instance && _instance.get() != this) {
        world().destroy(*this);
        return;
    }
    _instance = this;
    _registered = true;
    // A negative capacity is raised to 0 here, since cast to size_t it would ask for an enormous
    // reserve; the loop then makes no players.
    _soundList.reserve(static_cast<size_t>(std::max(0, initialCapacity)));
    for (int i = 0; i < initialCapacity; ++i) _soundList.push_back(std::make_unique<Sound>(*this));
}

void So::onDestroy() {
    if (_registered && _instance.get() == this) _instance.reset();
}

void So::update() {
    // Frees what left the pool since the last update. This must come before the ticks: a sound
    // removed during them has to live until its own Tick returns.
    _removed.clear();
    const float now = eng::Time::time();
    // By index, and back to front: a finished sound that destroys itself leaves the list.
    for (size_t i = _soundList.size(); i-- > 0;) _soundList[i]->Tick(now);
}

// An "empty" player is only remembered during the walk, so a later match by name still wins. With
// a busy A, an empty and a free B, a request for B gets B and a request for C gets the empty one.
Sound* So::Choose(const std::string& clipName) {
    Sound* empty = nullptr;
    for (const auto& s : _soundList) {
        if (!s->IsAvailable()) continue;
        if (s->name() == clipName) return s.get();
        if (!empty && s->name() == "empty") empty = s.get();
    }
    if (empty) return empty;
    if (_soundList.empty()) return nullptr;
    // Rotating makes takeovers go round the pool: A, B, C becomes B, C, A and A is returned, so
    // the next takeover gets B. Only the owning pointers move; the Sound objects keep their
    // addresses.
    std::rotate(_soundList.begin(), _soundList.begin() + 1, _soundList.end());
    return _soundList.back().get();
}

Sound* So::playSound(const AudioClipInfo* info, bool willLoop) {
    if (!info || !info->Clip) return nullptr;
    return playSound(info->Clip, info->Rollof, info->minVolume, info->maxVolume, info->minPitch,
                     info->maxPitch, node().xform().position(), willLoop);
}

Sound* So::playSound(const AudioClipInfo& info, float hardVolume, float hardPitch, bool willLoop) {
    return playSound(info.Clip, info.Rollof, hardVolume, hardVolume, hardPitch, hardPitch,
                     node().xform().position(), willLoop);
}

Sound* So::playSound(const std::shared_ptr<const eng::AudioClip>& clip, eng::AudioRolloffMode rolloff,
                     float volume, eng::Vec3 position) {
    return playSound(clip, rolloff, volume, volume, 1, 1, position, false);
}

Sound* So::playSound(const std::shared_ptr<const eng::AudioClip>& clip, eng::AudioRolloffMode rolloff,
                     float minVolume, float maxVolume, float minPitch, float maxPitch, eng::Vec3 position,
                     bool willLoop) {
    if (!clip) return nullptr;
    // The name only guides the choice. Two clips may share a name, so the test below also compares
    // the clip itself before it skips loading.
    Sound* s = Choose(clip->name());
    if (!s) return nullptr;
    // A taken-over sound's earlier wait is replaced inside play, so it cannot stop the new clip.
    if (s->name() == clip->name() && s->audioSource() && s->audioSource()->clip == clip)
        s->play(rolloff, minVolume, maxVolume, minPitch, maxPitch, position, willLoop);
    else
        s->playAudioClip(clip, rolloff, minVolume, maxVolume, minPitch, maxPitch, position, willLoop);
    return s;
}

void So::beginPlaySound(const AudioClipInfo& audioClip) {
    AudioClipInfo info = audioClip;
    // The routine resumes a frame later, when the caller's info and this lambda object may be
    // gone. Its state is therefore passed as parameters, which the coroutine keeps, and not
    // captured.
    startRoutine([](eng::Ref<So> self, AudioClipInfo i) -> eng::Routine {
        co_yield eng::NextFrame{};
        if (self) self->playSound(i, false);
    }(eng::Ref<So>(this), std::move(info)));
}

void So::playBGMusic(const std::shared_ptr<const eng::AudioClip>&, float, bool loop) {
    // The clip and volume are not applied: the game's music comes from the music and loop player.
    if (!_isEnabledMusic) return;
    if (!_bgSound) _bgSound = std::make_unique<Sound>(*this);
    _bgSound->setLoop(loop);
}

void So::removeSound(Sound& s) {
    // The background sound is not in the pool list, so it is checked first. Moving it out leaves
    // _bgSound null, and a later playBGMusic makes a new one.
    if (&s == _bgSound.get()) {
        _removed.push_back(std::move(_bgSound));
        return;
    }
    auto it =
        std::find_if(_soundList.begin(), _soundList.end(), [&](const auto& p) { return p.get() == &s; });
    if (it == _soundList.end()) return;
    // Ownership moves before the erase, which would otherwise free the sound while one of its own
    // methods is still running.
    _removed.push_back(std::move(*it));
    _soundList.erase(it);
}

void So::onApplicationPause(bool paused) {
    eng::AudioSource* bg = _bgSound ? _bgSound->audioSource() : nullptr;
    if (paused) {
        if (bg) {
            _audioWasPlaying = true;
            _audioTime = bg->time();
        }
    } else if (_audioWasPlaying) {
        _audioWasPlaying = false;
        if (bg) {
            // The saved position goes back before play, so the background sound continues from
            // where the pause found it.
            bg->setTime(_audioTime);
            bg->play();
        }
    }
}
