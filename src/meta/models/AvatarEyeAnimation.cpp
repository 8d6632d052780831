#include "meta/models/AvatarEyeAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Xform.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/AvatarAnimations.h"

AvatarEyeAnimation::AvatarEyeAnimation(const AvatarEyeAnimation& o)
    : eng::Script(o),
      blinkTime(o.blinkTime),
      blinkWaitTimeMax(o.blinkWaitTimeMax),
      blinkWaitTimeMin(o.blinkWaitTimeMin),
      shiftEyeHorizontalLimit(o.shiftEyeHorizontalLimit),
      shiftEyeVerticalLimit(o.shiftEyeVerticalLimit),
      shiftEyeHorizontalMultiplier(o.shiftEyeHorizontalMultiplier),
      shiftEyeVerticalMultiplier(o.shiftEyeVerticalMultiplier),
      hasLidShape(o.hasLidShape) {}

void AvatarEyeAnimation::ScheduleBlink(float now) {
    const float lo = blinkWaitTimeMin, hi = std::max(blinkWaitTimeMin, blinkWaitTimeMax);
    const float wait = std::uniform_real_distribution<float>(lo, hi)(random);
    blinkWaitEndTime = now + wait;
    blinkEndTime = blinkWaitEndTime + blinkTime;
}

void AvatarEyeAnimation::StartBlinkNow(float now) {
    blinkWaitEndTime = now;
    blinkEndTime = now + blinkTime;
}

void AvatarEyeAnimation::Initialize(eng::Node* eyeFocus, eng::Node* headJoint, eng::Node* eyeSwitch,
                                    eng::Node* eyeFocusOrigin, eng::Node* eyeFocusTarget,
                                    eng::Node* blendshapeController, eng::MeshRenderer* headMesh,
                                    int eyeMaterialID) {
    _headMesh = headMesh;
    _eyeSwitch = eyeSwitch;
    if (eyeSwitch) eyeSwitch->xform().setLocalPosition(eng::Vec3::zero());
    _eyeFocusOrigin = eyeFocusOrigin;
    _eyeFocusTarget = eyeFocusTarget;
    _blendshapeController = blendshapeController;
    _eyeMaterialID = eyeMaterialID;
    currentHorizontalLimit = shiftEyeHorizontalLimit;
    currentVerticalLimit = shiftEyeVerticalLimit;
    ScheduleBlink(eng::Time::time());
    if (eyeFocus) {
        targetPosition = eyeFocus;
        headboneTransform = headJoint;
    } else {
        eng::Log::warning("please add a gameobject in targetPosition");
    }
    if (blinkWaitTimeMax < blinkWaitTimeMin)
        eng::Log::warning(
            "AvatarEyeAnimation: You need to make blinkWaitTimeMax larger then or equal blinkWaitTimeMin");
}

bool AvatarEyeAnimation::IsEyeControlledByAnimation() const {
    eng::Node* s = _eyeSwitch.get();
    return s && s->xform().localPosition().y > 0.5f;
}

void AvatarEyeAnimation::StopAnimatingEyes() {
    animate = false;
    if (hasLidShape) lidWeight = 0;
}

void AvatarEyeAnimation::SetEyeOffset(eng::Vec2 offset) {
    eng::MeshRenderer* head = _headMesh.get();
    if (!head) return;
    const eng::Mesh* mesh = head->drawnMesh();
    if (!mesh || mesh->subMeshCount() < 2) return;
    // The index comes from bundle data; a slot the head lacks is left alone.
    if (_eyeMaterialID < 0 || _eyeMaterialID >= static_cast<int>(head->sharedMaterials.size())) return;
    head->materials()[static_cast<std::size_t>(_eyeMaterialID)]->setTextureOffset("_MainTex", offset);
}

void AvatarEyeAnimation::ResetEyes() {
    offsetVector = {0, 0};
    eng::MeshRenderer* head = _headMesh.get();
    if (!head || !head->drawnMesh()) return;
    if (head->drawnMesh()->subMeshCount() < 2) return;  // a single material: no eye texture to move
    SetEyeOffset(offsetVector);
}

void AvatarEyeAnimation::Blink(float now) {
    if (IsEyeControlledByAnimation()) {
        if (hasLidShape && _blendshapeController)
            lidWeight =
                100 * AvatarAnimations::NormalizeBlendShape(_blendshapeController->xform().localPosition().x);
        return;
    }
    if (blinkWaitTimeMax < blinkWaitTimeMin) return;
    if (now < blinkWaitEndTime) return;
    if (now < blinkEndTime) {
        // A paused game leaves a blink in progress as it is.
        if (lidWeight < 1 && hasLidShape && timeScaleNow_ != 0) lidWeight = 100;
        return;
    }
    if (hasLidShape) lidWeight = 0;
    ScheduleBlink(now);
}

void AvatarEyeAnimation::Gaze(float now) {
    const bool byClip = IsEyeControlledByAnimation();
    eng::Node* head = headboneTransform.get();
    eng::Node* focus = targetPosition.get();
    eng::Vec3 dir;
    if (byClip) {
        if (!_eyeFocusOrigin || !_eyeFocusTarget) return;
        dir = _eyeFocusOrigin->xform().position() - _eyeFocusTarget->xform().position();
    } else {
        if (!head || !focus) return;
        dir = head->xform().position() - focus->xform().position();
    }
    (void)now;
    const eng::Vec3 n = dir.normalized();
    const eng::Vec3 local = head ? head->xform().inverseTransformDirection(n) : n;
    offsetVector = {std::atan2(local.x, local.z), std::atan2(local.y, local.z)};
    bool hold;
    if (byClip) {
        hold = useFocuPoint;
    } else {
        hold = std::fabs(offsetVector.x) <= currentHorizontalLimit &&
               std::fabs(offsetVector.y) <= currentVerticalLimit;
        useFocuPoint = hold;
    }
    if (!hold) {
        if (shiftToFocusBlink) {
            ResetEyes();
            currentHorizontalLimit = shiftEyeHorizontalLimit - 0.1f;
            currentVerticalLimit = shiftEyeVerticalLimit - 0.1f;
            StartBlinkNow(now);
            shiftToFocusBlink = false;
        }
        return;
    }
    if (!shiftToFocusBlink) {
        currentHorizontalLimit = shiftEyeHorizontalLimit;
        currentVerticalLimit = shiftEyeVerticalLimit;
        StartBlinkNow(now);
        shiftToFocusBlink = true;
    }
    offsetVector = {
        std::clamp(offsetVector.x, -currentHorizontalLimit, currentHorizontalLimit) *
            shiftEyeHorizontalMultiplier,
        std::clamp(offsetVector.y, -currentVerticalLimit, currentVerticalLimit) * shiftEyeVerticalMultiplier};
    SetEyeOffset(offsetVector);
}

void AvatarEyeAnimation::Step(float now, float timeScale) {
    if (!animate) return;
    eng::MeshRenderer* head = _headMesh.get();
    if (!_eyeSwitch || !head || !head->drawnMesh()) return;
    timeScaleNow_ = timeScale;
    Blink(now);
    Gaze(now);
}

void AvatarEyeAnimation::update() {
    Step(eng::Time::time(), eng::Time::timeScale());
}

void AvatarEyeAnimation::registerType() {
    eng::TypeRegistry::add<AvatarEyeAnimation>(
        "AvatarEyeAnimation",
        {ENG_FIELD(AvatarEyeAnimation, blinkTime), ENG_FIELD(AvatarEyeAnimation, blinkWaitTimeMax),
         ENG_FIELD(AvatarEyeAnimation, blinkWaitTimeMin),
         ENG_FIELD(AvatarEyeAnimation, shiftEyeHorizontalLimit),
         ENG_FIELD(AvatarEyeAnimation, shiftEyeVerticalLimit),
         ENG_FIELD(AvatarEyeAnimation, shiftEyeHorizontalMultiplier),
         ENG_FIELD(AvatarEyeAnimation, shiftEyeVerticalMultiplier)});
}
