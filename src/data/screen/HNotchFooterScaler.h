#pragma once
// Moves footer items up on a notched screen, by the standard shift plus an extra one, once.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

class HNotchFooterScaler : public eng::Script {
  public:
    float _additionalOffset = 0.0f;
    std::vector<eng::Ref<eng::Node>> footerItems;
    bool hasOffsetButtons = false;

    void start() override;
};
