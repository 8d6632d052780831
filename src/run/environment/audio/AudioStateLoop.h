#pragma once
// The music and the long loops: the theme's game music at a menu or in-game volume, the jetpack and
// coin-magnet loops, and five one-shot reward sounds that duck the music (fade down, a silent pause,
// fade back up to the menu volume). While the sound option is on and another application plays
// audio, the whole game is silenced.
//
// Ownership: a scene component; the seven loop and one-shot sources are components on its own
// object, the music source is authored (a reference to a source in the scene). The last one to wake
// is Instance.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "run/environment/audio/AudioState.h"

namespace NORVAK::Velmor::Themes {
class Theme;
}

class AudioStateLoop : public eng::Script {
  public:
    static AudioStateLoop* Instance() { return m_instance.get(); }

    void ChangeLoop(AudioState audioState);
    void PlayCelebrationOpenSound();
    void PlayRewardMysterySound();
    void PlayCelebrationTapSound();
    void PlayUnlockSound();
    void PlayReviveSound();
    void PlayLoop(eng::AudioSource* audioSource, float minPitch, float maxPitch);
    void PlayLoop(eng::AudioSource* audioSource) { PlayLoop(audioSource, 0.8f, 1.1f); }
    void StopLoop(eng::AudioSource* audioSource);
    void OnThemeChanged(NORVAK::Velmor::Themes::Theme& theme);
    void OnMusicSettingChanged();
    void UpdateMusicPlayer();
    void SetGameSoundVolume();
    // The duck: fade down over fadeDownTime, silent for timePauseTime, fade up to menuMusicVolume.
    eng::Routine MusicFader(float timeFadeUp, float timePauseTime);
    eng::Routine ResumeSoundAfterFrames(int frames);

    eng::Ref<eng::AudioSource> musicPlayer;
    float musicVolume = 0;
    bool isOtherAudioPlaying = false;
    float menuMusicVolume = 0.3f;
    float ingameMusicVolume = 0.3f;
    std::shared_ptr<const eng::AudioClip> jetpackLoop;
    float jetpackVolume = 0.4f, jetpackMinPitch = 0.8f, jetpackMaxPitch = 1.1f;
    std::shared_ptr<const eng::AudioClip> magnetLoop;
    float magnetVolume = 0.4f, magnetMinPitch = 0.8f, magnetMaxPitch = 1.1f;
    std::shared_ptr<const eng::AudioClip> mysteryBoxOpenSound;
    float mysteryVolume = 1;
    std::shared_ptr<const eng::AudioClip> mysteryRewardShowSound;
    float mysteryRewardVolume = 1;
    std::shared_ptr<const eng::AudioClip> celebrationTapSound;
    float celebrationTapVolume = 1;
    std::shared_ptr<const eng::AudioClip> unlockSound;
    float unlockSoundVolume = 1;
    std::shared_ptr<const eng::AudioClip> reviveSound;
    float reviveVolume = 1;
    float revivePauseTime = 1;
    float reviveFadeUpTime = 2;
    bool hasPlayedIntro = false;
    float fadeDownTime = 0.5f;
    float pauseTime = 3;
    float fadeUpTime = 4;

    eng::Ref<eng::AudioSource> jetpackSource, magnetSource, mysterySource, mysteryRewardSource,
        celebrationTapSource, reviveSource, unlockSource;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    static void Register();

  private:
    eng::AudioSource& AddSource(const std::shared_ptr<const eng::AudioClip>& clip, float volume, bool loop);
    void PlayOneShot(eng::AudioSource* source, float timeFadeUp, float timePauseTime);

    inline static eng::Ref<AudioStateLoop> m_instance;
    eng::ScopedConnection _themeChanged;
};
