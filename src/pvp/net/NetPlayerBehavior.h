#pragma once
// Stand-in for the networked-racer component until the real-time networking lands: its view and owner
// ids, and whether the runner's networked transform view shares its position with the room.
//
// A script on the runner's node (the node owns it); the runner keeps a weak handle.
#include "engine/core/Script.h"

class NetPlayerBehavior : public eng::Script {
  public:
    void Init(int viewId, int ownerId) {
        this->viewId = viewId;
        this->ownerId = ownerId;
    }
    int viewId = 0;
    int ownerId = 0;
    bool transformViewEnabled = false;
};
