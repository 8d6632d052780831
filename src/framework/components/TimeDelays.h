#pragma once
// Delays in seconds for components that act after a delay.
#include "engine/core/Script.h"

namespace Tovrik {

class BaseTimeDelay : public eng::Script {
  public:
    virtual float delay() const = 0;
};

// Each read draws anew, uniformly between the two limits, both included (engine random numbers).
class RandomTimeDelay : public BaseTimeDelay {
  public:
    float _maxTimeDelay = 0;  // scene-configured
    float _minTimeDelay = 0;

    float delay() const override;
};

}  // namespace Tovrik
