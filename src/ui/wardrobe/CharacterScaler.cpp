/*
 * Turns each active child of its node to face a camera, every frame and about the vertical axis
 * only.
 */
#include "ui/wardrobe/CharacterScaler.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"

void CharacterScaler::lateUpdate() {
    if (!lookAtCamera) return;
    eng::Camera* cam = camera ? camera.get() : eng::Camera::main(node().world());
    if (!cam) return;
    const eng::Vec3 eye = cam->node().xform().position();
    for (const auto& child : node().children()) {
        // Hidden models keep their old rotation and are turned in the first late update after they
        // are shown.
        if (!child->isActiveSelf()) continue;
        eng::Vec3 to = eye - child->xform().position();
        // Dropping the height difference keeps the models upright.
        to.y = 0.0f;
        // A camera straight above or below gives no direction to turn to.
        if (std::fabs(to.x) + std::fabs(to.z) < 1e-4f) continue;
        child->xform().setRotation(eng::Quat::lookRotation(to));
    }
}

void CharacterScaler::registerType() {
    eng::TypeRegistry::add<CharacterScaler>(
        "CharacterScaler", {ENG_FIELD(CharacterScaler, lookAtCamera), ENG_FIELD(CharacterScaler, camera)});
}
