#pragma once
// The login-box button's wobble: on the OPPO and VIVO builds, where the login box is a channel feature,
// its animation loops from the moment the button shows; other builds leave it still.
//
// Ownership: a component on the button; BoxAnim is a tween of the same layout.
#include "engine/core/Script.h"
#include "engine/ui/Tween.h"

class UILoginBoxShift : public eng::Script {
  public:
    ui::Tweener* BoxAnim = nullptr;

    void onEnable() override;
    static void registerType();
};
