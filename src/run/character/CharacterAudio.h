#pragma once
// The runner's audio: starts the music player's jetpack loop when a flight takes off and stops it when
// the flight ends (landing, or a flight cut short by a revive or the menu).
//
// Ownership: a component on the local runner's object; it holds its subscriptions to the flight state
// (a sibling of the runner under the run controller), so its destruction ends them.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace NORVAK::Velmor::Characters {

class CharacterAudio : public eng::Script {
  public:
    void start() override;
    void onDestroy() override;

  private:
    void JetpackState_OnStart(bool isHeadStart);
    void JetpackState_OnStop(bool isHeadStart);

    eng::ScopedConnection _jetpackStart, _jetpackStop;
};

}  // namespace NORVAK::Velmor::Characters
