/*
 * Moves an icon by a fixed step per update and reverses it at the edges of a box. Enabling fills
 * the label and sizes the button from the shared static data, or switches the node off when there
 * is none; start then picks the position and step that update works on. A tap closes the popup
 * first and leaves the offer to a static routine.
 */
#include "ui/front/UICimeliaIcon.h"

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/core/CoroutineUtil.h"
#include "framework/random/KRandom.h"
#include "shop/offers/GiftManager.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The drift's box: x within ±130, y within ±200 (the icon reverses once it is past an edge).
constexpr float kHalfWidth = 130;
constexpr float kHalfHeight = 200;
}  // namespace

void UICimeliaIcon::onEnable() {
    if (!data) {
        node().activate(false);
        return;
    }
    if (clickName) clickName->text = data->floatTitle;
    // A highlighted package floats larger and takes taps over a larger area.
    if (btn) {
        if (data->floatheated == 1)
            btn->setSize(300, 300);
        else
            btn->setSize(102, 85);
    }
}

void UICimeliaIcon::start() {
    eng::Xform& x = node().xform();
    x.setLocalPosition({static_cast<float>(Tovrik::Common::Utility::KRandom::Range(-130, 130)),
                        static_cast<float>(Tovrik::Common::Utility::KRandom::Range(-200, 200)),
                        x.position().z});
    // The step is per update, not per second: speed 2 moves the icon 2 units on x and y each
    // frame, starting towards positive x and y. The zero z keeps its depth.
    runNormal = eng::Vec3{1, 1, 0} * speed;
}

void UICimeliaIcon::update() {
    eng::Xform& x = node().xform();
    const eng::Vec3 p = x.localPosition() + runNormal;
    x.setLocalPosition(p);
    // Tested after the move, so the icon may overshoot by one step: from x 129 with step 2 it
    // reaches 131, the sign flips, and the next update brings it back to 129.
    if (p.x < -kHalfWidth || p.x > kHalfWidth) runNormal.x = -runNormal.x;
    if (p.y < -kHalfHeight || p.y > kHalfHeight) runNormal.y = -runNormal.y;
    const float now = static_cast<float>(eng::Time::realtimeSinceStartup());
    _deltaTime = now - _timeAtLastFrame;
    // Stored on unpaused frames too, so the first paused frame advances the particles by one
    // frame's time and not by the whole time played.
    _timeAtLastFrame = now;
    // A paused game stops scaled time: the particles move on by real time.
    if (eng::Time::timeScale() == 0.0f) {
        for (eng::ParticleEmitter* e : {effect, effect1}) {
            if (!e) continue;
            e->advance(_deltaTime);
            if (!e->isPlaying()) e->play();
        }
    }
}

void UICimeliaIcon::OnButtonClick() {
    CDebugLog::instance().CDLog("UICimeliaIcon OnButtonClick");
    UIScreenController::ClosePopup();
    Tovrik::Common::CoroutineUtil::StartCoroutine(ShowScreen(eng::Ref<eng::Node>(&node())));
}

eng::Routine UICimeliaIcon::ShowScreen(eng::Ref<eng::Node> icon) {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    if (const GiftTrigger* trigger = GiftManager::ShowFloatingPackage()) trigger->SelfShow();
    // The reference is resolved after the two waits, as the node may be gone by then; the offer
    // opens either way.
    if (eng::Node* n = icon.get()) n->activate(false);
}

void UICimeliaIcon::registerType() {
    eng::TypeRegistry::add<UICimeliaIcon>(
        "UICimeliaIcon",
        {ENG_FIELD(UICimeliaIcon, btn), ENG_FIELD(UICimeliaIcon, clickName), ENG_FIELD(UICimeliaIcon, effect),
         ENG_FIELD(UICimeliaIcon, effect1), ENG_FIELD(UICimeliaIcon, speed)});
}
