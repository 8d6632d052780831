/*
 * Drives the music source, two loops and a set of one-shot sounds. ChangeLoop and MusicFader write
 * the wanted level to musicVolume, and UpdateMusicPlayer carries it to the source, so a write
 * without that call is not heard. The flag isOtherAudioPlaying overrides that level with silence;
 * it is refreshed in awake and after the application resumes. awake must run first, since it
 * creates the sources that the play methods use.
 */
#include "run/environment/audio/AudioStateLoop.h"

#include "data/device/DeviceUtility.h"
#include "data/store/Settings.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rng.h"
#include "run/environment/ThemeManager.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

// Each call adds another source component to this node, so it belongs in one-time setup. Playing
// on awake is turned off because these sounds wait for an explicit play().
eng::AudioSource& AudioStateLoop::AddSource(const std::shared_ptr<const eng::AudioClip>& clip, float volume,
                                            bool loop) {
    eng::AudioSource& s = node().add<eng::AudioSource>();
    s.playOnAwake = false;
    s.clip = clip;
    s.volume = volume;
    s.loop = loop;
    return s;
}

// Clips and volumes are copied into the sources here, so changing those fields later does not
// reach a source already made. Pitch ranges, fade times and music volumes are read at each use
// instead.
void AudioStateLoop::awake() {
    m_instance = this;
    jetpackSource = &AddSource(jetpackLoop, jetpackVolume, true);
    magnetSource = &AddSource(magnetLoop, magnetVolume, true);
    mysterySource = &AddSource(mysteryBoxOpenSound, mysteryVolume, false);
    celebrationTapSource = &AddSource(celebrationTapSound, celebrationTapVolume, false);
    mysteryRewardSource = &AddSource(mysteryRewardShowSound, mysteryRewardVolume, false);
    unlockSource = &AddSource(unlockSound, unlockSoundVolume, false);
    reviveSource = &AddSource(reviveSound, reviveVolume, false);
    musicVolume = ingameMusicVolume;
    UpdateMusicPlayer();
    SetGameSoundVolume();
    if (eng::AudioSource* m = musicPlayer.get()) m->bypassEffects = true;
    // The handler captures this, so the connection is kept in a member and ends with the
    // component. Without a theme manager at this moment there is no subscription.
    if (ThemeManager* tm = ThemeManager::Instance())
        _themeChanged = tm->ThemeChanged().subscribeScoped([this](Theme& t) { OnThemeChanged(t); });
}

void AudioStateLoop::start() {
    OnMusicSettingChanged();
}

void AudioStateLoop::onDestroy() {
    // Clears the shared handle only if it still points here; a newer instance that took it over in
    // its own awake keeps it.
    if (m_instance.get() == this) m_instance.reset();
}

void AudioStateLoop::onApplicationPause(bool paused) {
    // The check for other audio is made one frame after the resume, not inside the pause callback.
    if (!paused) startRoutine(ResumeSoundAfterFrames(1), "ResumeSoundAfterFrames");
}

void AudioStateLoop::ChangeLoop(AudioState audioState) {
    eng::AudioSource* music = musicPlayer.get();
    switch (audioState) {
        case AudioState::Menu:
            // Before the first Ingame a Menu request is ignored, so the in-game volume and effect
            // bypass set in awake stay in force.
            if (!hasPlayedIntro) return;
            if (music) music->bypassEffects = false;
            musicVolume = menuMusicVolume;
            UpdateMusicPlayer();
            return;
        case AudioState::Ingame:
            // The first run lets the music that start() began play on; each later run rewinds it
            // to the beginning.
            if (hasPlayedIntro) {
                if (music) music->setTime(0);
            } else {
                hasPlayedIntro = true;
            }
            if (music) music->bypassEffects = true;
            musicVolume = ingameMusicVolume;
            UpdateMusicPlayer();
            return;
        case AudioState::Jetpack:
            PlayLoop(jetpackSource.get(), jetpackMinPitch, jetpackMaxPitch);
            return;
        case AudioState::JetpackStop:
            StopLoop(jetpackSource.get());
            return;
        case AudioState::Magnet:
            PlayLoop(magnetSource.get(), magnetMinPitch, magnetMaxPitch);
            return;
        case AudioState::MagnetStop:
            StopLoop(magnetSource.get());
            return;
    }
}

// The music dips even when the source is missing, because the fader is started either way. The
// first time is the length of the rise, the second the silence before it.
void AudioStateLoop::PlayOneShot(eng::AudioSource* source, float timeFadeUp, float timePauseTime) {
    if (source) source->play();
    startRoutine(MusicFader(timeFadeUp, timePauseTime), "MusicFader");
}

void AudioStateLoop::PlayCelebrationOpenSound() {
    PlayOneShot(mysterySource.get(), fadeUpTime, pauseTime);
}
void AudioStateLoop::PlayRewardMysterySound() {
    PlayOneShot(mysteryRewardSource.get(), fadeUpTime, pauseTime);
}
void AudioStateLoop::PlayCelebrationTapSound() {
    PlayOneShot(celebrationTapSource.get(), fadeUpTime, pauseTime);
}
void AudioStateLoop::PlayUnlockSound() {
    PlayOneShot(unlockSource.get(), fadeUpTime, pauseTime);
}
// Revive has its own rise and pause times; the other one-shots share fadeUpTime and pauseTime.
void AudioStateLoop::PlayReviveSound() {
    PlayOneShot(reviveSource.get(), reviveFadeUpTime, revivePauseTime);
}

void AudioStateLoop::PlayLoop(eng::AudioSource* audioSource, float minPitch, float maxPitch) {
    if (!audioSource) return;
    // A new pitch is drawn at every start, so repeated pickups do not sound identical.
    audioSource->pitch = eng::Rng::global().range(minPitch, maxPitch);
    audioSource->play();
}

void AudioStateLoop::StopLoop(eng::AudioSource* audioSource) {
    if (audioSource) audioSource->stop();
}

void AudioStateLoop::OnThemeChanged(Theme& theme) {
    if (eng::AudioSource* m = musicPlayer.get()) m->clip = theme.GameMusic();
}

void AudioStateLoop::OnMusicSettingChanged() {
    eng::AudioSource* m = musicPlayer.get();
    if (!m) return;
    // Without a manager or a current theme the source keeps the clip it has and is still started.
    if (ThemeManager* tm = ThemeManager::Instance(); tm && tm->CurrentTheme())
        m->clip = tm->CurrentTheme()->GameMusic();
    m->play();
}

// Muting leaves musicVolume untouched, so the wanted level returns with the next call made after
// the flag has cleared.
void AudioStateLoop::UpdateMusicPlayer() {
    if (eng::AudioSource* m = musicPlayer.get()) m->volume = isOtherAudioPlaying ? 0.0f : musicVolume;
}

void AudioStateLoop::SetGameSoundVolume() {
    // With the sound option off nothing below runs: the listener volume, the flag and the stored
    // setting all keep their last values.
    if (!Settings::optionSound()) return;
    isOtherAudioPlaying = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetIOSOtherAudioPlaying();
    eng::AudioListener::setVolume(isOtherAudioPlaying ? 0.0f : 1.0f);
    Settings::setAnotherSoundIsPlayingOnDevice(isOtherAudioPlaying);
}

// Runs in three phases: down to silence, a pause, then up. t is the finished share of a phase.
// With fadeDownTime 0.5 and frames of 0.1 s it grows by 0.2, so a start of 0.6 gives 0.6, 0.48,
// 0.36 and so on.
eng::Routine AudioStateLoop::MusicFader(float timeFadeUp, float timePauseTime) {
    const float start = musicVolume;
    for (float t = 0; t < 1; t += eng::Time::delta() / fadeDownTime) {
        musicVolume = eng::mathf::lerp(start, 0, t);
        UpdateMusicPlayer();
        co_yield eng::NextFrame{};
    }
    // The loop ends once t reaches 1 without writing that last step; in the example it stops at
    // about 0.12. Setting the end value here makes the pause fully silent.
    musicVolume = 0;
    UpdateMusicPlayer();
    co_yield eng::ScaledSeconds{timePauseTime};
    for (float t = 0; t < 1; t += eng::Time::delta() / timeFadeUp) {
        // The rise goes to menuMusicVolume whatever level the fade started from.
        musicVolume = eng::mathf::lerp(0, menuMusicVolume, t);
        UpdateMusicPlayer();
        co_yield eng::NextFrame{};
    }
    musicVolume = menuMusicVolume;
    UpdateMusicPlayer();
}

// One yield per frame; a count of 0 would make the check without waiting.
eng::Routine AudioStateLoop::ResumeSoundAfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_yield eng::NextFrame{};
    SetGameSoundVolume();
}

void AudioStateLoop::Register() {
    // The static flag makes repeated calls harmless: the type is added once per process.
    static bool done = false;
    if (done) return;
    done = true;
    using A = AudioStateLoop;
    // Only authored values are listed. The sources made in awake, musicVolume and the flags are
    // run-time state and stay out.
    eng::TypeRegistry::add<A>("AudioStateLoop", {ENG_FIELD(A, musicPlayer),
                                                 ENG_FIELD(A, menuMusicVolume),
                                                 ENG_FIELD(A, ingameMusicVolume),
                                                 ENG_FIELD(A, jetpackLoop),
                                                 ENG_FIELD(A, jetpackVolume),
                                                 ENG_FIELD(A, jetpackMinPitch),
                                                 ENG_FIELD(A, jetpackMaxPitch),
                                                 ENG_FIELD(A, magnetLoop),
                                                 ENG_FIELD(A, magnetVolume),
                                                 ENG_FIELD(A, magnetMinPitch),
                                                 ENG_FIELD(A, magnetMaxPitch),
                                                 ENG_FIELD(A, mysteryBoxOpenSound),
                                                 ENG_FIELD(A, mysteryVolume),
                                                 ENG_FIELD(A, mysteryRewardShowSound),
                                                 ENG_FIELD(A, mysteryRewardVolume),
                                                 ENG_FIELD(A, celebrationTapSound),
                                                 ENG_FIELD(A, celebrationTapVolume),
                                                 ENG_FIELD(A, unlockSound),
                                                 ENG_FIELD(A, unlockSoundVolume),
                                                 ENG_FIELD(A, reviveSound),
                                                 ENG_FIELD(A, reviveVolume),
                                                 ENG_FIELD(A, revivePauseTime),
                                                 ENG_FIELD(A, reviveFadeUpTime),
                                                 ENG_FIELD(A, fadeDownTime),
                                                 ENG_FIELD(A, pauseTime),
                                                 ENG_FIELD(A, fadeUpTime)});
}
