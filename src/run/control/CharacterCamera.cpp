#include "run/control/CharacterCamera.h"

#include "engine/math/Quat.h"

void CharacterCamera::SetMenuPlacement(eng::Vec3 localPosition, float pitchDegrees) {
    camera.position = localPosition;
    camera.rotation = eng::Quat::euler(pitchDegrees, 0.0f, 0.0f);
}
