#pragma once
// The weekly tournament's screens opened by name (`velmor --open TopRunUI`) show a sample week: the
// bands with players, the player's own row and last week's result taken in as the ranking reply would
// bring them ("TopRunUI.Results" with last week's reward waiting). With servers to play against
// (`--online local`) nothing is seeded: the screen asks the services for the week.
// "GameoverUI.TopRun" is the game-over screen's top-run page with the tournament on. "MedalBoardPopup"
// shows a board award the player cannot redeem yet.
#include <string>

namespace toprunpreview {
bool IsTopRunPreview(const std::string& name);
void Prepare(const std::string& name);
// Run a few frames after the screen opened: "GameoverUI.TopRun" turns to the top-run page.
void Finish(const std::string& name);
}  // namespace toprunpreview
