#pragma once
// On a high-resolution screen, swaps its sprite for the high-resolution sprite of the same atlas and
// compensates: the parent is halved, the sprite's size, position and position and scale tweens are
// doubled. Applies once, at start unless Init() ran before.
#include <string>

#include "engine/core/Script.h"

class GenericResolutionSwitchHelper : public eng::Script {
  public:
    std::string highResName;

    void Init();
    bool inited() const { return _inited; }
    void start() override;

    static void registerType();

  private:
    bool _inited = false;
};
