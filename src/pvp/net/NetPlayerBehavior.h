#pragma once
// A racer's networked view. On the phone that owns the racer it streams the racer's speed state and
// position to the other phones of the room, ten times a second of real time, while its transform view
// is on (from the race intro to the end of the race); on those phones the racer's dummy takes them
// (PVPModuleMgr::OnRacerView).
//
// A script on the runner's node (the node owns it); the runner keeps a weak handle.
#include "engine/core/Script.h"

class NetPlayerBehavior : public eng::Script {
  public:
    static constexpr double kSerializeInterval = 0.1;

    // Remembers the view and its owner and logs them.
    void Init(int viewId, int ownerId);
    void update() override;

    int viewId = 0;
    int ownerId = 0;
    bool transformViewEnabled = false;

  private:
    double nextSend_ = 0.0;
};
