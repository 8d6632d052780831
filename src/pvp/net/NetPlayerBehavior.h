#pragma once
// A racer's networked view. On the phone that owns the racer it streams the racer's speed state, level,
// speed and then its game position to the other phones of the room, at the room client's default
// serialisation rate, whenever the race clock runs (from the racers' build until the racer leaves);
// on those phones the racer's dummy takes them (PVPModuleMgr::OnRacerView). A view of another
// player's racer never writes here.
//
// The engine's room client has no view components: a room call ("OnSerializeView", to the others) on
// the view's id carries the stream, and the dummy's own motion stands in for the transform view.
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
    // The run controller's switch of the transform view (on at the race intro, off at the end). The
    // owner's transform view writes its position whether on or not, so the stream does not depend on it.
    bool transformViewEnabled = false;
};

class NetPlayerBehavior : public NetBehavior {
  public:
    void update() override;

  private:
    double nextSend_ = 0.0;
};
