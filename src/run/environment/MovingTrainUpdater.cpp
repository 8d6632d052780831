/*
 * Steps every active train once per update and shares a small set of audio voices among those
 * nearest the camera. Each update moves the trains first, which also refreshes their camera
 * distances, then sorts them by that distance, frees and assigns voices, and finally moves each
 * voice to its train's body. Trains enter and leave through AddMovingTrain and RemoveMovingTrain,
 * and a pause of the Game is passed to all voices.
 */
#include "run/environment/MovingTrainUpdater.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/render/Camera.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/MovingTrain.h"

namespace NORVAK::Velmor::Level {

void MovingTrainUpdater::TrainAudioWrapper::Create(eng::Node& parent) {
    eng::Node& n = parent.world().create("PassingTrainAudio", &parent);
    _passingTrainTransform = &n;
    eng::AudioSource& s = n.add<eng::AudioSource>();
    MovingTrain::SetupSource(s);
    _passingTrainAudioSource = &s;
}

void MovingTrainUpdater::TrainAudioWrapper::ResetPassingTrain() {
    _currentPassingTrain.reset();
    if (eng::AudioSource* s = _passingTrainAudioSource.get()) s->stop();
}

void MovingTrainUpdater::TrainAudioWrapper::SetPassingTrain(MovingTrain& train) {
    // A voice that already belongs to this train keeps playing as it is; going on would change its
    // pitch, volume and position in the clip mid-sound.
    if (_currentPassingTrain.get() == &train) return;
    _currentPassingTrain = &train;
    eng::AudioSource* s = _passingTrainAudioSource.get();
    if (!s) return;
    s->pitch = eng::Rng::global().range(0.8f, 1.1f);
    s->volume = eng::Rng::global().range(0.1f, 0.6f);
    const int frequency = s->clip && s->clip->frequency() > 0 ? s->clip->frequency() : 44100;
    const int current = static_cast<int>(s->time() * static_cast<float>(frequency));
    s->setTime(current > 0
                   ? static_cast<float>(eng::Rng::global().range(0, current)) / static_cast<float>(frequency)
                   : 0.0f);
    s->play();
}

void MovingTrainUpdater::TrainAudioWrapper::UpdatePosition() {
    MovingTrain* t = _currentPassingTrain.get();
    eng::Node* n = _passingTrainTransform.get();
    // Follows the visible body, not the anchor, which can be far from it.
    if (t && n) n->xform().setPosition(t->GetTrainModelPosition());
}

void MovingTrainUpdater::TrainAudioWrapper::Pause(bool pause) {
    eng::AudioSource* s = _passingTrainAudioSource.get();
    if (!s) return;
    if (pause) {
        if (s->isPlaying()) s->pause();
    } else if (_currentPassingTrain) {
        s->play();
    }
}

void MovingTrainUpdater::TrainAudioWrapper::SetAudioClip(std::shared_ptr<const eng::AudioClip> clip) {
    if (eng::AudioSource* s = _passingTrainAudioSource.get()) s->clip = std::move(clip);
}

void MovingTrainUpdater::TrainAudioWrapper::Mute() {
    if (eng::AudioSource* s = _passingTrainAudioSource.get()) {
        // Mute and Unmute have to alternate: a second Mute would remember 0 as the previous
        // volume.
        previousVolume = s->volume;
        s->volume = 0;
    }
}

void MovingTrainUpdater::TrainAudioWrapper::Unmute() {
    if (eng::AudioSource* s = _passingTrainAudioSource.get()) s->volume = previousVolume;
}

void MovingTrainUpdater::awake() {
    _trains.reserve(20);
    if (_created) return;
    _created = true;
    for (TrainAudioWrapper& w : _audioWrappers) w.Create(node());
    // The clip may have been set before the voices existed, so it is handed to them now.
    if (_clip) SetAudioClip(_clip);
}

void MovingTrainUpdater::SetAudioClip(std::shared_ptr<const eng::AudioClip> clip) {
    _clip = clip;
    for (TrainAudioWrapper& w : _audioWrappers) w.SetAudioClip(clip);
}

void MovingTrainUpdater::ConnectToGame() {
    if (!Game::IsInstantiated()) return;
    Game* game = Game::Instance();
    // Every initialising train calls in here, but the same Game is subscribed to only once. A new
    // Game replaces the old subscription.
    if (!game || _pauseSource.get() == game) return;
    _pauseSource = game;
    _pauseChange = game->OnPauseChange.subscribeScoped([this](bool p) { Game_OnPauseChange(p); });
}

void MovingTrainUpdater::AddMovingTrain(MovingTrain& train) {
    // A train is listed once, however often it activates.
    if (std::find(_trains.begin(), _trains.end(), eng::Ref<MovingTrain>(&train)) == _trains.end())
        _trains.push_back(&train);
}

MovingTrainUpdater::TrainAudioWrapper* MovingTrainUpdater::VoiceFor(const MovingTrain& train) {
    for (TrainAudioWrapper& w : _audioWrappers)
        if (w.CurrentPassingTrain() == &train) return &w;
    return nullptr;
}

const MovingTrainUpdater::TrainAudioWrapper* MovingTrainUpdater::VoiceOf(const MovingTrain& train) const {
    for (const TrainAudioWrapper& w : _audioWrappers)
        if (w.CurrentPassingTrain() == &train) return &w;
    return nullptr;
}

void MovingTrainUpdater::RemoveMovingTrain(MovingTrain& train) {
    std::erase_if(_trains, [&](const eng::Ref<MovingTrain>& t) { return !t || t.get() == &train; });
    // Frees the voice right away, so it is silent before the next update and can be given to
    // another train then.
    if (TrainAudioWrapper* w = VoiceFor(train)) w->ResetPassingTrain();
}

void MovingTrainUpdater::Game_OnPauseChange(bool pause) {
    for (TrainAudioWrapper& w : _audioWrappers) w.Pause(pause);
}

void MovingTrainUpdater::update() {
    // The camera lookup builds a list: keep the main camera until it goes away.
    if (!_camera || !_camera->isActiveAndEnabled()) _camera = eng::Camera::main(world());
    const eng::Camera* cam = _camera.get();
    // Without a camera there is no distance to rank by, so the trains are not stepped in this
    // update either.
    if (!cam) return;
    const Character* runner = Character::Instance();
    const float gameSpeed = runner ? runner->CurrentSpeed() : 0.0f;
    const float runnerZ = runner ? runner->TransformPosition().z : 0.0f;
    const float cameraZ = cam->eyePosition().z;
    // Destroyed trains leave the list (and free their voices) instead of being stepped.
    for (TrainAudioWrapper& w : _audioWrappers)
        if (w.Source() && !w.CurrentPassingTrain() && w.Source()->isPlaying()) w.ResetPassingTrain();
    // The sort and the voice loop below dereference the entries without checking, so empty handles
    // have to be gone by then.
    std::erase_if(_trains, [](const eng::Ref<MovingTrain>& t) { return !t; });
    for (size_t i = _trains.size(); i-- > 0;)
        if (MovingTrain* t = _trains[i].get()) t->UpdateMovingTrain(gameSpeed, runnerZ, cameraZ);
    // Runs after the stepping, which has just written the distances. From here on a train's index
    // is its rank, 0 being the nearest.
    std::sort(_trains.begin(), _trains.end(),
              [](const eng::Ref<MovingTrain>& a, const eng::Ref<MovingTrain>& b) {
                  return a->DistanceToCameraZ() < b->DistanceToCameraZ();
              });
    // From the far end first: voices of trains that dropped out are freed before new ones are handed out.
    for (size_t i = _trains.size(); i-- > 0;) {
        MovingTrain& t = *_trains[i];
        // Both conditions can only turn false as the index grows, so all trains that lose their
        // voice come before those that gain one in this backward loop. With a limit of 3, a train
        // that slipped to index 3 gives up its voice first, and the train that moved up to index 2
        // can take it in the same update.
        const bool deserves = i <= MaxNumberOfTrainAudios - 1 && t.DistanceToCameraZ() < MaxPlayingDistance;
        TrainAudioWrapper* held = VoiceFor(t);
        if (deserves && !held) {
            // Takes the first free voice. If none is free, the train goes without and is
            // considered again in the next update.
            for (TrainAudioWrapper& w : _audioWrappers)
                if (!w.CurrentPassingTrain()) {
                    w.SetPassingTrain(t);
                    break;
                }
        } else if (!deserves && held) {
            held->ResetPassingTrain();
        }
    }
    // Comes last, so a voice handed out above is moved to its train within the same update.
    for (TrainAudioWrapper& w : _audioWrappers) w.UpdatePosition();
}

}  // namespace NORVAK::Velmor::Level
