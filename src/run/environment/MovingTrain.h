#pragma once
// Stand-in for a moving train until the environment subsystem lands: a train that drives towards the
// runner at its speed.
#include "engine/core/Script.h"

class MovingTrain : public eng::Script {
  public:
    float speed = 0;
    void SetSpeed(float s) { speed = s; }
};
