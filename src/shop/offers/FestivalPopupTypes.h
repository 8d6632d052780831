#pragma once
// Registers the festival and themed sale popups' components with the engine's type registry.
namespace festivalpopups {
void registerTypes();
}  // namespace festivalpopups
