#pragma once
// A racer's networked view. On the phone that owns the racer it streams the racer's speed state, level,
// speed and then its game position to the other phones of the room, at the room client's default
// serialisation rate, while its transform view is on (from the race intro to the end of the race) and
// the race clock runs; on those phones the racer's dummy takes them (PVPModuleMgr::OnRacerView). A
// view of another player's racer never writes here.
//
// NetBehavior is the base of such views: the view id and its owner. A script on the racer's node (the
// node owns it); the runner keeps a weak handle.
#include "engine/core/Script.h"

class NetBehavior : public eng::Script {
  public:
    // Remembers the view and its owner and logs them.
    void Init(int viewId, int ownerId);
    // The view's network part follows the race clock's running flag.
    void fixedUpdate() override;

    int m_viewId = 0;
    // The room player id of the view's owner.
    int m_ownId = 0;
    bool viewEnabled = false;
    bool transformViewEnabled = false;
};

class NetPlayerBehavior : public NetBehavior {
  public:
    void update() override;

  private:
    double nextSend_ = 0.0;
};
