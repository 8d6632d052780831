#pragma once
// `velmor --open IngameUI.Race`: the in-run HUD with the race panel over the menus, filled as a race
// in full swing fills it: two robot racers with their name tags, the progress track, second place, the
// race time and speed, two props in the slots, a half-full energy gauge, a devil and an octopus
// running down, the incoming-missile warning, the hit view, the chat panel at the start and chat
// bubbles. No race runs: nothing is sent. The result screens ("RealPVPResultData",
// "RealPVPResultEntry") open on the settlement of a race won over two robots. The multiplayer hub
// ("PvpSelection") opens for a player past the first run while a season runs and friend rooms are on.
#include <string>

namespace velmor_app::racepreview {
bool Is(const std::string& name);
// Before the screen opens.
void Prepare(const std::string& name);
// Once the screen shows.
void Finish(const std::string& name);
}  // namespace velmor_app::racepreview
