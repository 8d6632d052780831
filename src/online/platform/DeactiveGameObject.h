#pragma once
// Hides its object in the builds for the two carrier channels (China Mobile and China Unicom).
#include "engine/core/Script.h"

class DeactiveGameObject : public eng::Script {
  public:
    void start() override;
};
