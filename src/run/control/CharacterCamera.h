#pragma once
// The following camera, reduced to what the run controller drives until the camera behaviour is
// built: the engine camera with its field of view, the current movement state it follows, the menu
// placement and the animation cross-fades asked of it.
#include <string>

// A scene component (the node owns it).
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "run/control/SceneInstance.h"

class CharacterState;

class CharacterCamera : public eng::Script {
  public:
    CharacterCamera() = default;
    ~CharacterCamera() override {
        if (instance_ == this) instance_ = nullptr;
    }
    CharacterCamera(const CharacterCamera&) = delete;
    CharacterCamera& operator=(const CharacterCamera&) = delete;
    static CharacterCamera* Instance() { return FindSceneInstance(instance_); }
    void awake() override {
        if (instance_ == nullptr) instance_ = this;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

    void SetCurrentCharacterState(CharacterState* s) { followed = s; }
    void Game_OnCharacterStateChanged(CharacterState* newState) {
        followed = newState;
        ++stateChanges;
    }
    void CharacterModifierCollection_OnChanged() { ++modifierChanges; }
    void CrossFade(const std::string& clip, float fade) {
        lastCrossFade = clip;
        lastFade = fade;
    }
    void SetMenuPlacement(eng::Vec3 localPosition, float pitchDegrees);

    eng::Camera camera;
    CharacterState* followed = nullptr;
    int stateChanges = 0;
    int modifierChanges = 0;
    std::string lastCrossFade;
    float lastFade = 0.0f;
    bool animationEnabled = false;
    // Forward speed of the camera along the track; scenery movers scale their slide by it.
    float Speed = 0.0f;

  private:
    static inline CharacterCamera* instance_ = nullptr;
};
