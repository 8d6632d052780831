#pragma once
// Moves header items down on a notched screen, once for the component's lifetime.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

class HNotchHeaderScaler : public eng::Script {
  public:
    // The items to move (the name is shared with the footer scaler).
    std::vector<eng::Ref<eng::Node>> footerItems;
    bool hasOffsetButtons = false;

    void start() override;
};
