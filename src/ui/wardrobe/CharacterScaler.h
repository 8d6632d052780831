#pragma once
// Kept on a model anchor: while lookAtCamera is set, every frame it turns the anchor's shown models
// about the vertical axis to face the camera that draws them (the given one, else the world's main
// camera). Nothing happens while it is off or without a camera.
//
// Ownership: a script on the anchor; the camera is a weak link.
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/Camera.h"

class CharacterScaler : public eng::Script {
  public:
    bool lookAtCamera = false;
    eng::Ref<eng::Camera> camera;

    void lateUpdate() override;
    static void registerType();
};
