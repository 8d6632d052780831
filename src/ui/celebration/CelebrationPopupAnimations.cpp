// The celebration popup's small resumable animations: fades, colour blends, moves, scales, spins, the
// screen flash, the striped background and the idle bobbing of boxes and prizes. Each steps once per
// frame on the game clock (so the reveal's speed-up shortens them); a routine whose progress reached 1
// sets its exact end value and ends on the following step.
#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rng.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "online/platform/HUIShare.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/wardrobe/UIModelController.h"

using O = CelebrationRewardOrigin;
namespace mathf = eng::mathf;

namespace {

constexpr int kStripeDepth = 1;

// Returns progress moved on by this frame's share of the duration, capped at exactly 1 so the
// callers' "p >= 1" tests and end values can rely on it. With a duration of 0.5 and a frame of
// 0.02 s, p grows by 0.04. A zero or negative duration gives 1 at once, which also avoids dividing
// by zero.
float Step(float p, float duration) {
    return duration > 0 ? std::min(1.0f, p + eng::Time::delta() / duration) : 1.0f;
}

// Blends all four channels, alpha included. t is not clamped here, so callers must keep it within
// 0 to 1.
eng::Color Lerp(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// With a duration of 0.4 and frames of 0.02 s, p goes from 0.5 to 0.55 on the first step, so a
// fade from 1 to 0 shows 0.45 straight away and reaches 0 after about 0.2 s.
eng::Routine CelebrationPopup::AnimateAlpha(eng::Ref<ui::Label> label, float duration, float toAlpha) {
    if (!label) co_return;
    const float from = label->alpha();
    // A label fade starts halfway: the first frame jumps there and the fade lasts half the duration.
    float p = 0.5f;
    while (label) {
        if (p >= 1) co_return;
        p = Step(p, duration);
        label->setAlpha(from + (toAlpha - from) * p);
        co_yield eng::NextFrame{};
    }
}

// Unlike the single label's fade, this one starts at progress 0 and takes the whole duration.
eng::Routine CelebrationPopup::AnimateAlpha(eng::Ref<CelebrationPopupLabelTemplate> labels, float duration,
                                            float toAlpha) {
    if (!labels) co_return;
    const float from = labels->Alpha();
    float p = 0;
    while (labels) {
        if (p >= 1) co_return;
        p = Step(p, duration);
        labels->Alpha(from + (toAlpha - from) * p);
        co_yield eng::NextFrame{};
    }
}

// The blend carries alpha too, so a toColor with another alpha also fades the widget.
eng::Routine CelebrationPopup::AnimateColor(eng::Ref<ui::Widget> widget, float duration, eng::Color toColor) {
    if (!widget) co_return;
    const eng::Color from = widget->color;
    float p = 0;
    while (widget) {
        if (p >= 1) co_return;
        p = Step(p, duration);
        widget->color = Lerp(from, toColor, p);
        co_yield eng::NextFrame{};
    }
}

eng::Routine CelebrationPopup::AnimateColor(eng::Ref<eng::MeshRenderer> renderer, float duration,
                                            eng::Color toColor) {
    if (!renderer) co_return;
    // The start colour is read from the same property the loop writes, with the material's plain
    // colour handed over as the fallback.
    const eng::Color from = renderer->material().getColor("_MainColor", renderer->material().color);
    float p = 0;
    while (renderer) {
        if (p >= 1) co_return;
        p = Step(p, duration);
        renderer->material().setColor("_MainColor", Lerp(from, toColor, p));
        co_yield eng::NextFrame{};
    }
}

// speedFactor is progress per second, not a duration: 10 completes a blend in about 0.1 s when it
// runs alone. The instant path returns before the shared progress is touched, so it does not set
// back a blend that is already running.
eng::Routine CelebrationPopup::AnimateEffectColor(eng::Ref<ui::Sprite> sprite, eng::Color color1,
                                                  eng::Color color2, float speedFactor, bool instant) {
    if (!sprite) co_return;
    if (instant) {
        sprite->color = color2;
        co_return;
    }
    // One progress for every blend of the popup: a blend started while another runs sets it back for
    // both, and from then on each step of either advances it, so both end together and sooner.
    _animationLerpFactor = 0;
    while (_animationLerpFactor < 1 && sprite) {
        _animationLerpFactor += eng::Time::delta() * speedFactor;
        // The factor itself may run past 1: 0.95 plus a 0.016 s frame at speed 10 gives 1.11.
        // Without the cap the colour would overshoot color2.
        sprite->color = Lerp(color1, color2, std::min(1.0f, _animationLerpFactor));
        co_yield eng::NextFrame{};
    }
}

eng::Routine CelebrationPopup::MoveGameObject(eng::Ref<eng::Node> trans, float duration, eng::Vec3 toPos) {
    if (!trans) co_return;
    const eng::Vec3 from = trans->xform().localPosition();
    float p = 0;
    while (trans) {
        if (p >= 1) {
            // Written once more on the closing step, so toPos wins over anything that shifted the
            // node during the last frame.
            trans->xform().setLocalPosition(toPos);
            co_return;
        }
        p = Step(p, duration);
        // Eases in and out: the sine runs from -1 to 1 as p goes from 0 to 1, so s is 0 at the
        // start, about 0.15 at p = 0.25, 0.5 halfway and 1 at the end.
        const float s = (mathf::sin((p - 0.5f) * mathf::PI) + 1) / 2;
        trans->xform().setLocalPosition(p >= 1 ? toPos : from + (toPos - from) * s);
        co_yield eng::NextFrame{};
    }
}

eng::Routine CelebrationPopup::ScaleGameObject(eng::Ref<eng::Node> trans, float duration, eng::Vec3 toScale) {
    if (!trans) co_return;
    const eng::Vec3 from = trans->xform().localScale();
    float p = 0;
    while (trans) {
        if (p >= 1) co_return;
        p = Step(p, duration);
        // The same ease in and out as in MoveGameObject, written with a cosine: p = 0.25 again
        // gives about 0.15.
        const float s = (mathf::cos(mathf::PI + p * mathf::PI) + 1) / 2;
        trans->xform().setLocalScale(p >= 1 ? toScale : from + (toScale - from) * s);
        co_yield eng::NextFrame{};
    }
}

eng::Routine CelebrationPopup::RotateGameObject(eng::Ref<eng::Node> trans, float duration,
                                                eng::Vec3 angleToRotate) {
    if (!trans) co_return;
    const eng::Quat from = trans->xform().rotation();
    float p = 0;
    while (trans) {
        if (p >= 1) co_return;
        p = Step(p, duration);
        // k runs from 0.5 to 1, not from 0: the cosine is 0 at p = 0 and 1 at p = 1. For a 360
        // degree turn the first step lands just past 180, p = 0.5 gives about 307, and the spin
        // slows towards the end.
        const float k = (mathf::cos(3 * mathf::PI / 2 + p * mathf::PI / 2) + 1) / 2;
        // Each step goes back to the start rotation and applies the whole turn so far; without
        // this the steps would add up. Working with angles, not a blend of two rotations, also
        // lets a full 360 degree turn be seen as a spin.
        trans->xform().setRotation(from);
        trans->xform().rotate(angleToRotate * k, true);
        co_yield eng::NextFrame{};
    }
}

eng::Routine CelebrationPopup::AnimateScreenFlash(eng::Ref<ui::Sprite> effectSprite) {
    if (!effectSprite) co_return;
    effectSprite->color = EFFECT_INITIAL_COLOR;
    // The instant call turns the sprite white, so the colour read afterwards as the fade's start
    // is white.
    co_yield AnimateEffectColor(effectSprite, effectSprite->color, eng::Color::white(), 10, true);
    if (effectSprite)
        startRoutine(AnimateEffectColor(effectSprite, effectSprite->color, EFFECT_INITIAL_COLOR, 10, false));
}

// Builds the stripes and then moves them in a loop without an exit, so once the stripes are up the
// routine runs until it is stopped from outside.
eng::Routine CelebrationPopup::AnimateStripes() {
    _stripeCoroutineRunning = true;
    const eng::Color stripeColor = GlobalColorsGenerated::WEEKLYHUNT_CELEBRATION_STRIPE_COLOR;
    constexpr int kMinSpeed = 600, kMaxSpeed = 2000, kStripes = 12;
    constexpr float kLeft = -150, kBottom = -225, kRight = 150, kTop = 700;
    ShowBackground(itemHuntBackground);
    // Stripes left from an earlier run go first; otherwise a restart would add twelve more on top
    // of them.
    for (auto& s : _stripeTextures)
        if (s) {
            s->activate(false);
            world().destroy(*s);
        }
    _stripeTextures.clear();
    if (!stripePanel) co_return;
    const auto picture = Picture(itemHuntStripe);
    const int w = picture ? picture->width() : 8, h = picture ? picture->height() : 64;
    auto& rng = eng::Rng::global();
    // speeds[i] belongs to _stripeTextures[i]: both are filled together, once per stripe, and must
    // keep the same order and length.
    std::vector<float> speeds;
    // The look of a stripe follows its speed: faster ones are brighter and larger.
    auto dress = [&](eng::Node& n, float v) {
        // The picture is used without a test, so it must be added to the node before dress is
        // called.
        auto* pic = n.get<ui::Picture>();
        pic->setSize(w, h);
        pic->color = stripeColor;
        // The alpha is set after the colour, which brings an alpha of its own. Speed 600 gives
        // alpha 0.48 and scale 0.65; speed 2000 gives 0.9 and 1.
        pic->setAlpha(0.3f + 0.6f * v / kMaxSpeed);
        const float scale = 0.5f + 0.5f * v / kMaxSpeed;
        n.xform().setLocalScale({scale, scale, 1});
    };
    for (int i = 0; i < kStripes; ++i) {
        eng::Node& n = world().create("Stripe" + std::to_string(i), stripePanel);
        n.setLayer(stripePanel->layer());
        auto& pic = n.add<ui::Picture>();
        pic.texture = picture;
        // The stripes share the popup's panel: just above the background, under the models and labels.
        pic.depth = kStripeDepth;
        const float v = static_cast<float>(rng.range(kMinSpeed, kMaxSpeed));
        dress(n, v);
        // The first positions are spread over the whole height, so the background is filled from
        // the start; later rounds begin at the bottom edge.
        n.xform().setLocalPosition({rng.range(kLeft, kRight), rng.range(kBottom, kTop), 0});
        speeds.push_back(v);
        _stripeTextures.emplace_back(&n);
    }
    for (;;) {
        co_yield eng::NextFrame{};
        for (std::size_t i = 0; i < _stripeTextures.size(); ++i) {
            eng::Node* n = _stripeTextures[i].get();
            // A stripe that is gone is skipped, not erased, so the indexes still match speeds.
            if (!n) continue;
            eng::Vec3 pos = n->xform().localPosition();
            // The test comes before the move, so a stripe passes the top by up to one step (about
            // 33 units at speed 2000 and 60 frames per second) and restarts on the next frame with
            // a new speed, look and column. The 925 units from bottom to top take about 1.5 s at
            // speed 600.
            if (pos.y > kTop) {
                speeds[i] = static_cast<float>(rng.range(kMinSpeed, kMaxSpeed));
                dress(*n, speeds[i]);
                n->xform().setLocalPosition({rng.range(kLeft, kRight), kBottom, 0});
            } else {
                pos.y += speeds[i] * eng::Time::delta();
                n->xform().setLocalPosition(pos);
            }
        }
    }
}

eng::Routine CelebrationPopup::BoxIdleAnimCoroutine(eng::Ref<eng::Node> rewardTrans,
                                                    CelebrationReward reward) {
    // The hunt, collect and treasure boxes open to the unlock sound.
    switch (reward.origin) {
        case O::WeeklyChallengeMysteryBox:
        case O::WeeklyChallengeSuperMysteryBox:
        case O::TotalCollect:
        case O::CollectActivityMysteryBox:
        case O::CollectAcitvitySuperMysteryBox:
        case O::TreasureMysteryBox:
        case O::TreasureMysteryBoxCoin:
        case O::WeeklyChallengeTokenMysteryBox:
            if (AudioStateLoop* audio = AudioStateLoop::Instance()) audio->PlayUnlockSound();
            break;
        default:
            break;
    }
    eng::Node* start = rewardTrans.get();
    // The bobbing moves the parent, which leaves the reward node's own local position free for
    // other animations.
    eng::Ref<eng::Node> holder = start ? start->parent() : nullptr;
    if (!holder) co_return;
    // The rest position is whatever the holder has now, so the holder should be at rest when this
    // starts; an offset left from earlier bobbing would become the new base.
    const eng::Vec3 base = holder->xform().localPosition();
    // The flag is shared by the popup's box and character idles. It is cleared here, so a stop
    // request counts only if it is made after this point.
    stopBoxIdleAnim = false;
    // A random phase keeps several boxes from bobbing in step.
    float t = eng::Rng::global().range(0.0f, 6.0f);
    while (!stopBoxIdleAnim) {
        if (!rewardTrans || !holder) co_return;
        t += eng::Time::delta();
        holder->xform().setLocalPosition(
            {base.x, base.y + mathf::sin(t * BOX_IDLE_ANIM_SPEED) * BOX_IDLE_ANIM_AMOUNT, base.z});
        co_yield eng::NextFrame{};
    }
    // After the stop the holder glides back to its base height, so it is not left hanging at a
    // random point of the wave. moveTowards does not pass its target, so the height settles on
    // base.y and the comparison ends the loop.
    for (;;) {
        if (!rewardTrans || !holder) co_return;
        eng::Vec3 pos = holder->xform().localPosition();
        if (mathf::approximately(pos.y, base.y)) {
            co_yield eng::NextFrame{};
            co_return;
        }
        pos.y = mathf::moveTowards(pos.y, base.y, BOX_IDLE_ANIM_END_SPEED * eng::Time::delta());
        holder->xform().setLocalPosition(pos);
        co_yield eng::NextFrame{};
    }
}

// Bobs 10 units up and down, one wave in about 3.1 s, for as long as the node exists;
// stopBoxIdleAnim has no effect here. The base comes from the caller, not from the node, so a
// restart in mid-wave does not shift it.
eng::Routine CelebrationPopup::StartIdleAnimationFor(eng::Ref<eng::Node> rewardTrans,
                                                     eng::Vec3 baseLocalPos) {
    float t = eng::Rng::global().range(0.0f, 6.0f);
    while (rewardTrans) {
        t += eng::Time::delta();
        rewardTrans->xform().setLocalPosition(
            {baseLocalPos.x, baseLocalPos.y + mathf::sin(t * 2) * 10, baseLocalPos.z});
        co_yield eng::NextFrame{};
    }
}

// Moves nothing: it just lasts until the idle is stopped. Unlike the box idle it does not clear
// the flag, so it ends at once if the flag is already set.
eng::Routine CelebrationPopup::CharacterIdleAnimCoroutine() {
    while (!stopBoxIdleAnim) co_yield eng::NextFrame{};
}

// ---- the model controller's celebration models ----------------------------------------------------------

void CelebrationPopup::ShowBackgroundWithStripes(Rovurirediz::BoardType boardType,
                                                 UIModelController::ModelScreen modelScreen,
                                                 bool showSpecialCharacter,
                                                 Characters::CharacterType specialCharacterType) {
    if (UIModelController* models = UIModelController::Instance())
        models->ActivateCelebrationBoardWithStripes(boardType, modelScreen, showSpecialCharacter,
                                                    specialCharacterType);
}

void CelebrationPopup::HideModel() {
    if (UIModelController* models = UIModelController::Instance()) models->DeactivateCelebrationPopupModels();
}

// Makes the same call as HideModel, so either of the two has the effect of both.
void CelebrationPopup::HideSpecialBoard() {
    if (UIModelController* models = UIModelController::Instance()) models->DeactivateCelebrationPopupModels();
}

void CelebrationPopup::HideCelebrationTunnel() {
    if (UIModelController* models = UIModelController::Instance()) models->DeactivateCelebrationTunnel();
}

void CelebrationPopup::OnShare() {
    shareTopRun = true;
    _tapped = false;  // the press on the share button is not the tap the reveal waits for
    if (shareBtn) shareBtn->activate(false);
    if (ContinueLabel) ContinueLabel->node().activate(false);
    // Runs when sharing is over: brings back what was hidden above and schedules EndShare. It
    // holds a reference and tests it, because the popup may be gone by the time the callback
    // comes.
    const auto ended = [self = eng::Ref<CelebrationPopup>(this)](HUIShare::ShareType) {
        if (!self) return;
        if (self->shareBtn) self->shareBtn->activate(true);
        if (self->ContinueLabel) self->ContinueLabel->node().activate(true);
        self->startRoutine(self->EndShareLater(), "EndShare");
    };
    // Without a share screen the callback runs right here, so the button and label return and the
    // share still ends through EndShareLater.
    if (!hUIShare) return ended(HUIShare::ShareType::None);
    // The models' picture is drawn only for frames that are shown: the capture takes it as it stands now.
    if (modelCamera && _modelTarget) {
        // Cleared to full transparency first, so nothing of the previously drawn picture shows
        // through around the models.
        _modelTarget->clear({0, 0, 0, 0});
        modelCamera->render();
    }
    // The picture is the screen as the player sees it, the 3D menu scene and the overlay included,
    // with the player's card on it.
    std::vector<eng::Camera*> cameras;
    if (const UIScreenController* screens = UIScreenController::Instance())
        for (eng::Camera* camera : {screens->Camera3D, screens->CameraOverlay2d})
            if (camera) cameras.push_back(camera);
    std::vector<eng::Node*> extra;
    if (hUIPlayer) extra.push_back(&hUIPlayer->node());
    hUIShare->Show(HUIShare::ShareType::None, ended, std::move(cameras), std::move(extra));
}

eng::Routine CelebrationPopup::EndShareLater() {
    co_yield eng::ScaledSeconds{0.1f};
    EndShare();
}

void CelebrationPopup::CloseShare() {
    // A delayed EndShare may still be waiting from the callback in OnShare; it is stopped first so
    // that it cannot fire after the share was closed here. The name must match the one given to
    // startRoutine there.
    stopRoutines("EndShare");
    if (hUIShare && hUIShare->node().isActiveSelf()) hUIShare->node().activate(false);
    if (shareBtn) shareBtn->activate(true);
    if (topRunShare) topRunShare->activate(false);
    shareTopRun = false;
}
