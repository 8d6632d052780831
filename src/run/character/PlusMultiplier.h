#pragma once
namespace PlusMultiplier {
// The plus-multiplier power-up is running.
inline bool plusMultiplierEnabled = false;
}  // namespace PlusMultiplier
