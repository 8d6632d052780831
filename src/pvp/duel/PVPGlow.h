#pragma once
// The spinning glow behind the duel's celebrations (the won result, the season result, the rank-up):
// a round glow made from its template under a parent on the screen's model stage, and a glow object
// whose material colour fades to white while it turns about z, fast at first and slowing smoothly to a
// stop after `kSpinSeconds`. The routines run on the screen that starts them and stop with it.
#include <string>

#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace eng {
class Node;
class Script;
}  // namespace eng

namespace pvpglow {

inline constexpr const char* kRoundGlowTemplate = "Prefabs/Celebration/Effects/RoundGlowEffect";
inline constexpr const char* kColorName = "_MainColor";
inline constexpr float kColorSeconds = 1.5f;
inline constexpr float kSpinSeconds = 3000.0f;
inline constexpr eng::Vec3 kSpinAngle{0, 0, -270000.0f};

// A new round glow under `parent`, its effect restarted; null (logged) without the template.
eng::Node* AddRoundGlow(eng::Node& parent, const std::string& templatePath = kRoundGlowTemplate);
// Fades "_MainColor" of the first renderer's own material in `glow`'s tree from its current value to
// `toColor` over `duration`; ends on the frame after it arrived.
eng::Routine AnimateColor(eng::Node* glow, float duration, eng::Color toColor);
// Turns `trans` from its starting rotation by angleToRotate × (0.5 cos(a) + 0.5) degrees in world
// space, a running linearly from 3π/2 to 2π over `duration`.
eng::Routine EaseRotate(eng::Node* trans, float duration, eng::Vec3 angleToRotate);
// The eased factor k of the rotation at progress f (0..1).
float SpinFactor(float f);
// Shows `glow` and starts both animations on `host`.
void Start(eng::Script& host, eng::Node* glow);

}  // namespace pvpglow
