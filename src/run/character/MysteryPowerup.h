#pragma once
namespace MysteryPowerup {
// Duration of a hoverboard given by the mystery power-up.
inline float GetRandomHoverboardDuration() {
    return 15.0f;
}
}  // namespace MysteryPowerup
