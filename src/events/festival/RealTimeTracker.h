#pragma once
// Real time and the real frame interval, independent of the game's time scale and pauses. The event
// and offer timers count with it: the interval is clamped to at most one second, so a frame after a
// stay in the background adds one second and the timers are put right by their restart on resume.
//
// One tracker per application, on the object "_RealTimeTracker" among the managers of the holder tree
// (_Root/Dynamic/Managers), made on the first read (an engine must exist; without one both reads answer
// 0); should the tree go with a scene, the next read makes a new one. Main thread only.
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

class RealTimeTracker : public eng::Script {
  public:
    // Real seconds since start-up as read at the last frame update.
    static float time();
    // The real interval between the last two frame updates, in [0, 1]; 0 before the first update.
    static float deltaTime();
    void update() override;

  private:
    static RealTimeTracker* Spawn();
    // Weak: the tracker goes with its world, whichever way the world ends.
    static inline eng::Ref<RealTimeTracker> mInst;
    float mRealTime = 0;
    float mRealDelta = 0;
};
