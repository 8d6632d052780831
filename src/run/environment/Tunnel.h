#pragma once
// A tunnel on the track: while the runner passes through it, the run camera rises to its tunnel
// height at half the tunnel's length and comes back down at its end. The menu's stage sequence drops
// that offset. Real-time races keep the camera as it is.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class Tunnel : public eng::Script {
  public:
    Tunnel() = default;
    Tunnel(const Tunnel& o) : eng::Script(o), _tunnelLength(o._tunnelLength) {}

    void awake() override;
    void onTriggerEnter(eng::Script& other) override;

    float _tunnelLength = 0;

  private:
    // The one handler of the stage-menu event shared by every tunnel.
    static void Game_OnStageMenuSequence();
};
