#pragma once
// Registers the screen framework's components with the type registry, so screen, popup and scene
// layouts can author them. Safe to call more than once.
namespace uiframework {
void registerTypes();
}
