#include "run/character/CharacterAudio.h"

#include "run/character/states/JetpackState.h"
#include "run/environment/audio/AudioState.h"
#include "run/environment/audio/AudioStateLoop.h"

namespace NORVAK::Velmor::Characters {

void CharacterAudio::start() {
    ::JetpackState* jetpack = ::JetpackState::Instance();
    if (!jetpack) return;
    _jetpackStart = jetpack->OnStart.subscribeScoped([this](bool head) { JetpackState_OnStart(head); });
    _jetpackStop = jetpack->OnStop.subscribeScoped([this](bool head) { JetpackState_OnStop(head); });
}

void CharacterAudio::onDestroy() {
    _jetpackStart.reset();
    _jetpackStop.reset();
}

void CharacterAudio::JetpackState_OnStart(bool) {
    // Looked up at each flight: the player is a scene component that may come or go between runs.
    if (AudioStateLoop* loop = AudioStateLoop::Instance()) loop->ChangeLoop(AudioState::Jetpack);
}

void CharacterAudio::JetpackState_OnStop(bool) {
    if (AudioStateLoop* loop = AudioStateLoop::Instance()) loop->ChangeLoop(AudioState::JetpackStop);
}

}  // namespace NORVAK::Velmor::Characters
