#pragma once
// Menu characters blink and look around: the lids close for blinkTime after a random wait, and the
// pupils (the texture offset of the head's eye material) follow a focus object in front of the
// character while the head stays within the gaze limits; leaving or re-entering them blinks at once.
// While a clip raises the eye-switch bone, the clip's controller bone drives the lids and two
// animated bones the gaze.
//
// The lid weight (the head's first blend shape, 100 closed) is kept here as lidWeight until meshes
// carry blend-shape weights. An eye material index outside the head's materials is skipped: bundle
// data may name a slot the mesh lacks.
//
// Ownership: a component on the avatar; links only.
#include <random>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {
class MeshRenderer;
class Node;
}  // namespace eng

class AvatarEyeAnimation : public eng::Script {
  public:
    AvatarEyeAnimation() = default;
    AvatarEyeAnimation(const AvatarEyeAnimation& o);

    void Initialize(eng::Node* eyeFocus, eng::Node* headJoint, eng::Node* eyeSwitch,
                    eng::Node* eyeFocusOrigin, eng::Node* eyeFocusTarget, eng::Node* blendshapeController,
                    eng::MeshRenderer* headMesh, int eyeMaterialID);
    // Switches the animation on; the focus placement per screen is left to the caller.
    void AnimateEyes() { animate = true; }
    void StopAnimatingEyes();
    bool IsEyeControlledByAnimation() const;

    // One frame at game time now.
    void Step(float now, float timeScale);
    void update() override;

    float blinkTime = 0.15f;
    float blinkWaitTimeMax = 5.7f;
    float blinkWaitTimeMin = 0.4f;
    float shiftEyeHorizontalLimit = 0.5f;
    float shiftEyeVerticalLimit = 0.5f;
    float shiftEyeHorizontalMultiplier = 0.1f;
    float shiftEyeVerticalMultiplier = 0.1f;
    // The head renderer has its lid shape (a blend shape 0); off for heads without shapes.
    bool hasLidShape = true;

    bool animate = false;
    float blinkWaitEndTime = 0, blinkEndTime = 0;
    float currentHorizontalLimit = 0, currentVerticalLimit = 0;
    eng::Vec2 offsetVector{0, 0};
    bool useFocuPoint = true;
    bool shiftToFocusBlink = false;
    int _eyeMaterialID = 0;
    float lidWeight = 0;
    float timeScaleNow_ = 1;
    std::mt19937 random{std::random_device{}()};

    static void registerType();

  private:
    void Blink(float now);
    void Gaze(float now);
    void ResetEyes();
    void SetEyeOffset(eng::Vec2 offset);
    void ScheduleBlink(float now);
    void StartBlinkNow(float now);

    eng::Ref<eng::MeshRenderer> _headMesh;
    eng::Ref<eng::Node> _eyeSwitch, _eyeFocusOrigin, _eyeFocusTarget, _blendshapeController,
        headboneTransform, targetPosition;
};
