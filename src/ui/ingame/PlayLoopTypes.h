#pragma once
// Registers the screens of the play loop (logo, front screen, HUD, pause, revive offer, game over)
// with the type registry, so their layouts load.
namespace playloop {
void registerTypes();
}
