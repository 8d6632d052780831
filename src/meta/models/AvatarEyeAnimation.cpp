/*
 * Each frame update hands game time and time scale to Step, which runs Blink for the lids and then
 * Gaze for the pupils. Gaze lets Jitter move the focus, turns the line between head and focus into
 * two angles and sends them through SetEyeOffset to the eye material. The halves share the blink
 * times: when the gaze is lost or regained, Gaze starts a blink, and as Blink has already run, the
 * lids close on the next frame. Step does nothing until Initialize has bound an eye switch and a
 * head mesh and animate is set.
 */
#include "meta/models/AvatarEyeAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Xform.h"
#include "engine/render/MeshRenderer.h"
#include "framework/scene/HierarchyUtility.h"
#include "framework/values/pTween.h"
#include "meta/models/AvatarAnimations.h"

namespace {
constexpr const char* kNoFocus = "please add a gameobject in targetPosition";
}

// Carries over the tunables only. Links, blink times, the running glide and the cached eye offset
// start at their defaults, and the copy seeds its own random engine, so it needs its own
// Initialize and does not blink in step with the source.
AvatarEyeAnimation::AvatarEyeAnimation(const AvatarEyeAnimation& o)
    : eng::Script(o),
      blinkTime(o.blinkTime),
      blinkWaitTimeMax(o.blinkWaitTimeMax),
      blinkWaitTimeMin(o.blinkWaitTimeMin),
      shiftEyeHorizontalLimit(o.shiftEyeHorizontalLimit),
      shiftEyeVerticalLimit(o.shiftEyeVerticalLimit),
      shiftEyeHorizontalMultiplier(o.shiftEyeHorizontalMultiplier),
      shiftEyeVerticalMultiplier(o.shiftEyeVerticalMultiplier),
      maxLookOffset(o.maxLookOffset),
      popupMenuFocusPointOffset(o.popupMenuFocusPointOffset),
      characterMenuFocusPointOffset(o.characterMenuFocusPointOffset),
      boardMenuFocusPointOffset(o.boardMenuFocusPointOffset),
      duelsScreenFocusPointOffset(o.duelsScreenFocusPointOffset),
      toprunFocusPointOffset(o.toprunFocusPointOffset),
      timeToMoveFocus(o.timeToMoveFocus),
      timeBetweenFocusShiftMax(o.timeBetweenFocusShiftMax),
      timeBetweenFocusShiftMin(o.timeBetweenFocusShiftMin) {}

float AvatarEyeAnimation::Uniform(float lo, float hi) {
    // std::uniform_real_distribution needs ordered bounds, so an empty or reversed range gives lo,
    // as does a NaN bound. With maxLookOffset.x at -5, Uniform(5, -5) returns 5.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

// Draws the next closed window. With now at 10 and a drawn wait of 2, the lids close at 12 and
// open at 12.15 with the default blinkTime.
void AvatarEyeAnimation::ScheduleBlink(float now) {
    blinkWaitEndTime = now + Uniform(blinkWaitTimeMin, blinkWaitTimeMax);
    blinkEndTime = blinkWaitEndTime + blinkTime;
}

// Replaces the pending wait with a window that opens at now. The lids are not touched here; the
// next Blink call closes them.
void AvatarEyeAnimation::StartBlinkNow(float now) {
    blinkWaitEndTime = now;
    blinkEndTime = now + blinkTime;
}

void AvatarEyeAnimation::Initialize(eng::Node* eyeFocus, eng::Node* headJoint, eng::Node* eyeSwitch,
                                    eng::Node* eyeFocusOrigin, eng::Node* eyeFocusTarget,
                                    eng::Node* blendshapeController, eng::MeshRenderer* headMesh,
                                    int eyeMaterialID) {
    _headMesh = headMesh;
    // A head has a few material slots; the eyes set theirs while the avatar is shown.
    _headMaterials.reserve(8);
    _eyeSwitch = eyeSwitch;
    // Height 0 reads as "no clip" in IsEyeControlledByAnimation, so the eyes start out under this
    // script's control.
    if (eyeSwitch) eyeSwitch->xform().setLocalPosition(eng::Vec3::zero());
    _eyeFocusOrigin = eyeFocusOrigin;
    _eyeFocusTarget = eyeFocusTarget;
    _blendshapeController = blendshapeController;
    _eyeMaterialID = eyeMaterialID;
    // Forgets the cached offset, so the first SetEyeOffset after binding writes to the material
    // even if head and value match the previous binding; the material index may have changed.
    _eyeOffsetSet = false;
    currentHorizontalLimit = shiftEyeHorizontalLimit;
    currentVerticalLimit = shiftEyeVerticalLimit;
    ScheduleBlink(eng::Time::time());
    if (testTargetPoint) {
        _targetPosition = testTargetPoint.get();
    } else if (eyeFocus) {
        _targetPosition = eyeFocus;
        headboneTransform = headJoint;
    } else {
        eng::Log::warning(kNoFocus);
    }
}

void AvatarEyeAnimation::PlaceUnderRoot(eng::Vec3 worldPosition) {
    eng::Node* focus = _targetPosition.get();
    if (!focus) {
        eng::Log::warning(kNoFocus);
        return;
    }
    NORVAK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        *focus, NORVAK::Common::Utilities::HierarchyPathType::Root, false);
    focus->xform().setPosition(worldPosition);
    // Read back after the reparenting and the move, because Jitter adds its offsets in the
    // parent's local space. Taken earlier, it would centre the glides on the old placement.
    originalPosition = focus->xform().localPosition();
}

void AvatarEyeAnimation::AnimateEyes(ModelScreen modelScreen) {
    // Set before the placement, so the lids still blink when the focus object is missing and the
    // switch only logs.
    animate = true;
    switch (modelScreen) {
        case ModelScreen::Character:
        case ModelScreen::CelebrationCharacterUnlock:
            PlaceUnderRoot(characterMenuFocusPointOffset);
            break;
        case ModelScreen::Popup:
            PlaceUnderRoot(popupMenuFocusPointOffset);
            break;
        case ModelScreen::Boards:
        case ModelScreen::CelebrationBoardUnlock:
        case ModelScreen::LimitedBoardPopup:
            PlaceUnderRoot(boardMenuFocusPointOffset);
            break;
        case ModelScreen::CelebrationTopRun:
            PlaceUnderRoot(toprunFocusPointOffset);
            break;
        case ModelScreen::DuelResultPopup: {
            eng::Node* focus = _targetPosition.get();
            if (!focus) {
                eng::Log::warning(kNoFocus);
                break;
            }
            // The duel screen's placement is local to its root; without a root the focus stays put.
            if (eng::Node* root = _duelsScreensPrefab.get()) {
                focus->setParent(root, false);
                focus->xform().setLocalPosition(duelsScreenFocusPointOffset);
                originalPosition = focus->xform().localPosition();
            }
            break;
        }
        default:
            break;  // no placement of its own (a value outside the screens included)
    }
}

// Root and offset must be stored before AnimateEyes, whose duel case reads both. The offset
// replaces the configured value and stays for later calls.
void AvatarEyeAnimation::DuelsScreenAnimateEyes(eng::Node* root, eng::Vec3 offset) {
    _duelsScreensPrefab = root;
    duelsScreenFocusPointOffset = offset;
    AnimateEyes(ModelScreen::DuelResultPopup);
}

bool AvatarEyeAnimation::IsEyeControlledByAnimation() const {
    eng::Node* s = _eyeSwitch.get();
    // A clip takes over by lifting the bone above 0.5; exactly 0.5 still counts as off, and so
    // does a missing bone.
    return s && s->xform().localPosition().y > 0.5f;
}

float AvatarEyeAnimation::LidWeight() const {
    const eng::MeshRenderer* head = _headMesh.get();
    return head ? head->getBlendShapeWeight(0) : 0.0f;
}

void AvatarEyeAnimation::SetLid(float weight) {
    eng::MeshRenderer* head = _headMesh.get();
    if (head && head->blendShapeCount() > 0) head->setBlendShapeWeight(0, weight);
}

void AvatarEyeAnimation::StopAnimatingEyes() {
    animate = false;
    SetLid(0);
}

void AvatarEyeAnimation::SetEyeOffset(eng::Vec2 offset) {
    eng::MeshRenderer* head = _headMesh.get();
    if (!head) return;
    // Set each frame while the eyes follow: an offset the eye material already has costs nothing.
    if (_eyeOffsetSet && offset.x == _lastEyeOffset.x && offset.y == _lastEyeOffset.y && _lastEyeHead == head)
        return;
    const eng::Mesh* mesh = head->drawnMesh();
    // Silent because this can run each frame; ResetEyes logs the case of too few submeshes.
    if (!mesh || mesh->subMeshCount() < 2) return;
    // The index comes from bundle data; a slot the head lacks is left alone.
    if (_eyeMaterialID < 0 || _eyeMaterialID >= mesh->subMeshCount()) return;
    head->materialsInto(_headMaterials);
    // The renderer's material list can be shorter than the mesh's submesh count: index 2 passes
    // the check above with three submeshes but stops here with two materials.
    if (_eyeMaterialID >= static_cast<int>(_headMaterials.size())) return;
    _headMaterials[static_cast<std::size_t>(_eyeMaterialID)]->setTextureOffset("_MainTex", offset);
    // Remembered only after a write, so a call that returned early above is tried again on the
    // next frame instead of being taken for done.
    _eyeOffsetSet = true;
    _lastEyeOffset = offset;
    _lastEyeHead = head;
}

void AvatarEyeAnimation::ResetEyes() {
    offsetVector = {0, 0};
    eng::MeshRenderer* head = _headMesh.get();
    if (!head || !head->drawnMesh()) return;
    if (head->drawnMesh()->subMeshCount() < 2) {
        eng::Log::warning(head->drawnMesh()->name + " only has one material");
        return;
    }
    SetEyeOffset(offsetVector);
}

void AvatarEyeAnimation::Blink(float now) {
    eng::MeshRenderer* head = _headMesh.get();
    const bool hasShapes = head && head->blendShapeCount() > 0;
    // The clip's lids take precedence, and this method leaves the blink times alone meanwhile. If
    // blinkEndTime has passed when the clip lets go, the next call opens the lids and draws a new
    // wait.
    if (IsEyeControlledByAnimation()) {
        if (hasShapes && _blendshapeController)
            SetLid(100 *
                   AvatarAnimations::NormalizeBlendShape(_blendshapeController->xform().localPosition().x));
        return;
    }
    // Equal bounds pass and give a fixed wait. Reversed ones leave the lids as they are and log on
    // each call.
    if (blinkWaitTimeMax < blinkWaitTimeMin) {
        eng::Log::warning(
            "AvatarEyeAnimation: You need to make blinkWaitTimeMax larger then or equal blinkWaitTimeMin");
        return;
    }
    if (now < blinkWaitEndTime) return;
    if (now < blinkEndTime) {
        // A paused game leaves a blink in progress as it is.
        if (LidWeight() < 1 && hasShapes && timeScaleNow_ != 0) SetLid(100);
        return;
    }
    // Reached once the closed window is over. A frame that jumps from before blinkWaitEndTime to
    // past blinkEndTime, say from 11.9 to 12.2 for a window of 12 to 12.15, skips the closed stage
    // and simply schedules the next blink.
    SetLid(0);
    ScheduleBlink(now);
}

void AvatarEyeAnimation::Jitter(float now) {
    eng::Node* focus = _targetPosition.get();
    // useFocuPoint still holds the previous frame's result here, since Gaze calls this before
    // testing the limits.
    if (!useFocuPoint || IsEyeControlledByAnimation() || !focus || now <= endTimeToShift) return;
    // Offsets start from originalPosition and not from the current position, so repeated shifts
    // cannot drift: with the default maxLookOffset, x stays within 25 and y within 20 of the
    // placement.
    const eng::Vec3 local = originalPosition + eng::Vec3{Uniform(-maxLookOffset.x, maxLookOffset.x),
                                                         Uniform(-maxLookOffset.y, maxLookOffset.y), 0};
    const eng::Vec3 from = focus->xform().localPosition();
    // Two glides would both write the focus position, and they share the fields set below. This
    // matters when timeToMoveFocus is longer than the time between shifts.
    if (_glide) stopRoutine(_glide);
    // The glide is hosted here; the focus may be destroyed by its owner meanwhile, hence the checked link.
    _glideTarget = focus;
    _glideFrom = from;
    _glideTo = local;
    // Moves linearly between the two ends: from x 0 to x 20, t at 0.25 puts the focus at x 5.
    _glide = startRoutine(pTween::To(timeToMoveFocus, 0, 1, [this](float t) {
        if (eng::Node* f = _glideTarget.get())
            f->xform().setLocalPosition(_glideFrom + (_glideTo - _glideFrom) * t);
    }));
    endTimeToShift = now + Uniform(timeBetweenFocusShiftMin, timeBetweenFocusShiftMax);
}

void AvatarEyeAnimation::Gaze(float now) {
    Jitter(now);
    const bool byClip = IsEyeControlledByAnimation();
    eng::Node* head = headboneTransform.get();
    eng::Node* focus = _targetPosition.get();
    eng::Vec3 dir;
    if (byClip) {
        // The clip's two bones replace head and focus as the ends of the gaze line. If either is
        // missing, the pupils keep their last offset.
        if (!_eyeFocusOrigin || !_eyeFocusTarget) return;
        dir = _eyeFocusOrigin->xform().position() - _eyeFocusTarget->xform().position();
    } else {
        if (!head || !focus) return;
        // Points from the focus back to the head, so a focus straight along the head's negative z
        // gives angles of zero.
        dir = head->xform().position() - focus->xform().position();
    }
    lookToCamera = dir.normalized();
    const eng::Vec3 local = head ? head->xform().inverseTransformDirection(lookToCamera) : lookToCamera;
    // Angles in radians, horizontal then vertical. A local direction of (0.5, 0, 0.866) gives
    // about 0.52 and 0, just beyond the default limit of 0.5.
    offsetVector = {std::atan2(local.x, local.z), std::atan2(local.y, local.z)};
    bool hold;
    if (byClip) {
        // The limits are not tested under a clip; the last frame without one decides whether the
        // pupils follow.
        hold = useFocuPoint;
    } else {
        hold = std::fabs(offsetVector.x) <= currentHorizontalLimit &&
               std::fabs(offsetVector.y) <= currentVerticalLimit;
        useFocuPoint = hold;
    }
    if (!hold) {
        if (shiftToFocusBlink) {
            ResetEyes();
            // Coming back needs a smaller angle than leaving: with a limit of 0.5 the gaze is lost
            // at 0.52 and regained only at 0.4 or less. Without this gap, a head hovering at the
            // limit would blink again and again.
            currentHorizontalLimit = shiftEyeHorizontalLimit - 0.1f;
            currentVerticalLimit = shiftEyeVerticalLimit - 0.1f;
            StartBlinkNow(now);
            shiftToFocusBlink = false;
        }
        return;
    }
    // Runs once per return to the focus and restores the full limits. The flag starts false, so
    // the first frame that holds the gaze blinks too.
    if (!shiftToFocusBlink) {
        currentHorizontalLimit = shiftEyeHorizontalLimit;
        currentVerticalLimit = shiftEyeVerticalLimit;
        StartBlinkNow(now);
        shiftToFocusBlink = true;
    }
    // Clamping bites only under a clip, as the free gaze has passed the limits already. By default
    // a clip angle of 0.8 becomes 0.5 and then an offset of 0.05. std::clamp needs ordered bounds,
    // so the limits must not be negative.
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
    // Stored before Blink, which reads it to tell a paused game.
    timeScaleNow_ = timeScale;
    Blink(now);
    Gaze(now);
}

void AvatarEyeAnimation::update() {
    Step(eng::Time::time(), eng::Time::timeScale());
}

void AvatarEyeAnimation::onDestroy() {
    _glide = 0;
}

void AvatarEyeAnimation::registerType() {
    // Lists the same fields as the copy constructor. A new tunable needs an entry in both, or
    // copies fall back to its default.
    eng::TypeRegistry::add<AvatarEyeAnimation>(
        "AvatarEyeAnimation",
        {ENG_FIELD(AvatarEyeAnimation, blinkTime), ENG_FIELD(AvatarEyeAnimation, blinkWaitTimeMax),
         ENG_FIELD(AvatarEyeAnimation, blinkWaitTimeMin),
         ENG_FIELD(AvatarEyeAnimation, shiftEyeHorizontalLimit),
         ENG_FIELD(AvatarEyeAnimation, shiftEyeVerticalLimit),
         ENG_FIELD(AvatarEyeAnimation, shiftEyeHorizontalMultiplier),
         ENG_FIELD(AvatarEyeAnimation, shiftEyeVerticalMultiplier),
         ENG_FIELD(AvatarEyeAnimation, maxLookOffset),
         ENG_FIELD(AvatarEyeAnimation, popupMenuFocusPointOffset),
         ENG_FIELD(AvatarEyeAnimation, characterMenuFocusPointOffset),
         ENG_FIELD(AvatarEyeAnimation, boardMenuFocusPointOffset),
         ENG_FIELD(AvatarEyeAnimation, duelsScreenFocusPointOffset),
         ENG_FIELD(AvatarEyeAnimation, toprunFocusPointOffset),
         ENG_FIELD(AvatarEyeAnimation, timeToMoveFocus),
         ENG_FIELD(AvatarEyeAnimation, timeBetweenFocusShiftMax),
         ENG_FIELD(AvatarEyeAnimation, timeBetweenFocusShiftMin)});
}
