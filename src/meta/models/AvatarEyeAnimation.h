#pragma once
// Menu characters blink and look around: the lids (the head's blend shape 0, weight 100 closed) close
// for blinkTime after a random wait, and the pupils (the texture offset of the head's eye material)
// follow a focus object placed in front of the character for each model screen and jittered a little
// now and then, while the head stays within the gaze limits; leaving or re-entering them blinks at
// once. While a clip raises the eye-switch bone, the clip's controller bone drives the lids and two
// animated bones the gaze.
//
// An eye material index outside the head's materials is skipped: bundle data may name a slot the mesh
// lacks. All times are the engine's game time.
//
// Ownership: a component on the avatar; links only. The focus object is the caller's (placement may
// move it elsewhere in the scene, so its owner destroys it).
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "ui/wardrobe/UIModelController.h"

namespace eng {
class Material;
class MeshRenderer;
class Node;
}  // namespace eng

class AvatarEyeAnimation : public eng::Script {
  public:
    using ModelScreen = UIModelController::ModelScreen;

    AvatarEyeAnimation() = default;
    AvatarEyeAnimation(const AvatarEyeAnimation& o);

    // Binds to a rig; does not switch the animation on. Without a focus object (and no
    // testTargetPoint) logs "please add a gameobject in targetPosition".
    void Initialize(eng::Node* eyeFocus, eng::Node* headJoint, eng::Node* eyeSwitch,
                    eng::Node* eyeFocusOrigin, eng::Node* eyeFocusTarget, eng::Node* blendshapeController,
                    eng::MeshRenderer* headMesh, int eyeMaterialID);
    // Switches the animation on and places the focus object for the screen: under the "_Root" holder
    // at the screen's focus position, or for the duel result under its placement root; any other
    // screen leaves the focus where it is. Without a focus object a placed screen logs the warning of
    // Initialize and places nothing.
    void AnimateEyes(ModelScreen modelScreen);
    // Switches the animation on and leaves the focus where it is (as a screen without a placement).
    void AnimateEyes() { animate = true; }
    void DuelsScreenAnimateEyes(eng::Node* root, eng::Vec3 offset);
    // Switches the animation off and opens the lids; the pupils stay where they were.
    void StopAnimatingEyes();
    bool IsEyeControlledByAnimation() const;
    // The lids' weight on the head (0 open .. 100 closed); 0 without a head mesh with shapes.
    float LidWeight() const;

    // One frame at game time now.
    void Step(float now, float timeScale);
    void update() override;
    void onDestroy() override;

    float blinkTime = 0.15f;
    float blinkWaitTimeMax = 5.7f;
    float blinkWaitTimeMin = 0.4f;
    float shiftEyeHorizontalLimit = 0.5f;
    float shiftEyeVerticalLimit = 0.5f;
    float shiftEyeHorizontalMultiplier = 0.1f;
    float shiftEyeVerticalMultiplier = 0.1f;
    eng::Vec2 maxLookOffset{25, 20};
    eng::Vec3 popupMenuFocusPointOffset{-40, -80, -200};
    eng::Vec3 characterMenuFocusPointOffset{40, -65, -200};
    eng::Vec3 boardMenuFocusPointOffset{40, -90, -200};
    eng::Vec3 duelsScreenFocusPointOffset{10, -80, -200};
    eng::Vec3 toprunFocusPointOffset{-20, -80, -200};
    float timeToMoveFocus = 0.04f;
    float timeBetweenFocusShiftMax = 1;
    float timeBetweenFocusShiftMin = 0.1f;
    // When set on the component, the focus object instead of the one Initialize is given.
    eng::Ref<eng::Node> testTargetPoint;

    bool animate = false;
    float blinkWaitEndTime = 0, blinkEndTime = 0;
    float currentHorizontalLimit = 0, currentVerticalLimit = 0;
    eng::Vec3 originalPosition = eng::Vec3::zero();
    eng::Vec3 lookToCamera = eng::Vec3::zero();
    eng::Vec2 offsetVector{0, 0};
    float endTimeToShift = 0;
    bool useFocuPoint = true;
    bool shiftToFocusBlink = false;
    int _eyeMaterialID = 0;
    std::mt19937 random{std::random_device{}()};

    eng::Node* targetPosition() const { return _targetPosition.get(); }

    static void registerType();

  private:
    void Blink(float now);
    void Gaze(float now);
    void Jitter(float now);
    void ResetEyes();
    void SetEyeOffset(eng::Vec2 offset);
    void SetLid(float weight);
    void ScheduleBlink(float now);
    void StartBlinkNow(float now);
    void PlaceUnderRoot(eng::Vec3 worldPosition);
    float Uniform(float lo, float hi);

    eng::Ref<eng::MeshRenderer> _headMesh;
    eng::Ref<eng::Node> _eyeSwitch, _eyeFocusOrigin, _eyeFocusTarget, _blendshapeController,
        headboneTransform, _targetPosition, _duelsScreensPrefab;
    float timeScaleNow_ = 1;
    eng::RoutineId _glide = 0;
    // The running glide's focus and ends: kept here so the glide's step holds only this script
    // (the glide is hosted here, so it never outlives it) and fits the step's own room.
    eng::Ref<eng::Node> _glideTarget;
    eng::Vec3 _glideFrom = eng::Vec3::zero(), _glideTo = eng::Vec3::zero();
    // The head's material copies, written into this list at each offset change.
    std::vector<eng::Material*> _headMaterials;
    bool _eyeOffsetSet = false;
    eng::Vec2 _lastEyeOffset{0, 0};
    const eng::MeshRenderer* _lastEyeHead = nullptr;
};
