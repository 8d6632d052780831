/*
 * Clones a glow effect under a parent node and drives a glow's colour and rotation with two
 * frame-by-frame routines. Start launches both on a host script under fixed names, and neither
 * waits for the other. Each routine advances a clamped progress by the frame time, writes its
 * value and only then yields, so the end value is in place before a normal finish.
 */
#include "pvp/duel/PVPGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/scene/HTransformUtil.h"
#include "ui/celebration/CelebrationBackgrounds.h"

namespace pvpglow {

eng::Node* AddRoundGlow(eng::Node& parent, const std::string& templatePath) {
    const auto tpl = eng::Resources::loadTemplate(templatePath);
    if (!tpl) {
        eng::Log::error("pvpglow: no round glow template " + templatePath);
        return nullptr;
    }
    eng::Node& glow = parent.world().clone(*tpl, &parent);
    HTransformUtil::SetLayerRecursively(glow, parent.layer());
    glow.activate(true);
    // A run that the activation may have begun is stopped first, so the effect starts once, from
    // here.
    if (auto* effect = glow.get<SuperMysteryBoxEffect>()) {
        effect->StopEffect();
        effect->StartEffect();
    }
    return &glow;
}

eng::Routine AnimateColor(eng::Node* glow, float duration, eng::Color toColor) {
    // After every wait the glow is looked up again: the screen may have destroyed it meanwhile.
    const eng::Ref<eng::Node> ref(glow);
    eng::MeshRenderer* renderer = glow ? glow->findInTree<eng::MeshRenderer>(true) : nullptr;
    if (!renderer) co_return;
    const eng::Color from = renderer->material().getColor(kColorName);
    float factor = 0;
    for (;;) {
        factor = std::clamp(factor + eng::Time::delta() / std::max(duration, 1e-6f), 0.0f, 1.0f);
        eng::Node* g = ref.get();
        if (!g) co_return;
        if (auto* r = g->findInTree<eng::MeshRenderer>(true))
            r->material().setColor(kColorName, eng::Color::lerp(from, toColor, factor));
        co_yield eng::NextFrame{};
        if (factor >= 1.0f) co_return;
    }
}

// The result runs from 0.5 to 1, not from 0: f = 0.5 gives a = 5.498 and about 0.854. With
// kSpinAngle the first value means -135000 degrees, exactly 375 turns, so no jump shows; another
// angle may begin with a visible one.
float SpinFactor(float f) {
    const float a = 4.712389f + (6.2831855f - 4.712389f) * std::clamp(f, 0.0f, 1.0f);
    return 0.5f * std::cos(a) + 0.5f;
}

eng::Routine EaseRotate(eng::Node* trans, float duration, eng::Vec3 angleToRotate) {
    const eng::Ref<eng::Node> ref(trans);
    if (!trans) co_return;
    const eng::Quat start = trans->xform().localRotation();
    float factor = 0;
    for (;;) {
        factor = std::clamp(factor + eng::Time::delta() / std::max(duration, 1e-6f), 0.0f, 1.0f);
        eng::Node* t = ref.get();
        if (!t) co_return;
        // The turn is applied on top of the current rotation, so the start is restored each frame;
        // otherwise the turns would pile up.
        t->xform().setLocalRotation(start);
        t->xform().rotate(angleToRotate * SpinFactor(factor), true);
        co_yield eng::NextFrame{};
        if (factor >= 1.0f) co_return;
    }
}

void Start(eng::Script& host, eng::Node* glow) {
    if (!glow) return;
    glow->activate(true);
    // A repeated call on one host replaces the running pair, even one started for another glow.
    host.stopRoutines("GlowColor");
    host.stopRoutines("GlowSpin");
    host.startRoutine(AnimateColor(glow, kColorSeconds, eng::Color::white()), "GlowColor");
    host.startRoutine(EaseRotate(glow, kSpinSeconds, kSpinAngle), "GlowSpin");
}

}  // namespace pvpglow
