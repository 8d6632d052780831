#pragma once
// Drives every active moving train once per engine frame and lends the three trains nearest to the
// camera (and closer than 300 along z) a pooled passing voice that follows the train's body.
//
// Ownership: a component on the object "MovingTrainUpdater"; its three voices own child objects
// "PassingTrainAudio" made when it wakes. Trains are weak handles: a destroyed train is skipped and
// dropped. A frame of the updater allocates nothing.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/Camera.h"

class Game;
class MovingTrain;

namespace NORVAK::Velmor::Level {

class MovingTrainUpdater : public eng::Script {
  public:
    static constexpr int MaxNumberOfTrainAudios = 3;
    static constexpr float MaxPlayingDistance = 300;

    class TrainAudioWrapper {
      public:
        void Create(eng::Node& parent);
        void ResetPassingTrain();
        void SetPassingTrain(MovingTrain& train);
        void UpdatePosition();
        void Pause(bool pause);
        void SetAudioClip(std::shared_ptr<const eng::AudioClip> clip);
        MovingTrain* CurrentPassingTrain() const { return _currentPassingTrain.get(); }
        eng::AudioSource* Source() const { return _passingTrainAudioSource.get(); }
        void Mute();
        void Unmute();

      private:
        eng::Ref<eng::Node> _passingTrainTransform;
        eng::Ref<eng::AudioSource> _passingTrainAudioSource;
        eng::Ref<MovingTrain> _currentPassingTrain;
        float previousVolume = 1;
    };

    void SetAudioClip(std::shared_ptr<const eng::AudioClip> clip);
    void AddMovingTrain(MovingTrain& train);
    void RemoveMovingTrain(MovingTrain& train);
    // Pauses the voices, then passes the pause on to the active trains.
    void Game_OnPauseChange(bool pause);
    // Subscribes to the run controller's pause when one exists and this is not already subscribed to it.
    void ConnectToGame();

    const std::vector<eng::Ref<MovingTrain>>& Trains() const { return _trains; }
    const TrainAudioWrapper& Voice(int i) const { return _audioWrappers[static_cast<size_t>(i)]; }
    // The voice serving the train, or null (the train-to-voice map).
    const TrainAudioWrapper* VoiceOf(const MovingTrain& train) const;

    void awake() override;
    void update() override;

  private:
    TrainAudioWrapper* VoiceFor(const MovingTrain& train);

    std::vector<eng::Ref<MovingTrain>> _trains;
    std::array<TrainAudioWrapper, MaxNumberOfTrainAudios> _audioWrappers;
    std::shared_ptr<const eng::AudioClip> _clip;
    eng::ScopedConnection _pauseChange;
    eng::Ref<Game> _pauseSource;  // the run controller _pauseChange listens to
    eng::Ref<eng::Camera> _camera;
    bool _created = false;
};

}  // namespace NORVAK::Velmor::Level
