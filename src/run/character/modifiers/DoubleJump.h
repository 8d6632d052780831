#pragma once
// The double-jump power-up's published switch (its modifier sets it while it runs).
namespace DoubleJump {
inline bool doubleJumpEnabled = false;
}  // namespace DoubleJump
