#pragma once
// Destroys its object waitTime seconds (scaled time) after its start step. An object destroyed
// earlier simply stays destroyed: the engine's pending destruction holds a weak reference.
#include "engine/core/Script.h"

class AutoDelSelf : public eng::Script {
  public:
    float waitTime = 1.0f;

    void start() override;
};
