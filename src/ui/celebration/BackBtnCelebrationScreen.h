#pragma once
// The celebration popup's own back key: the key closes the popup's prize list. It sits on the popup's
// object beside the CelebrationPopup component, which the general back key leaves alone.
#include "engine/core/Script.h"

class BackBtnCelebrationScreen : public eng::Script {
  public:
    void update() override;
    static void registerType();
};
