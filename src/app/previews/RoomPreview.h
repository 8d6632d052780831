#pragma once
// `velmor --open RealPVPRoom` shows the friend room's lobby with a sample room of three: the local
// player as the master, a ready friend and one who is not ready yet. `RealPVPRoom.Invite` opens the
// invite panel over it, on the first page of six sample opponents.
#include <string>

namespace roompreview {
bool Is(const std::string& name);
// Before the screen opens: the sample room.
void Prepare(const std::string& name);
// The layout to open for the name.
std::string LayoutOf(const std::string& name);
// A few frames after the screen opened: the invite panel of the invite sample.
void Finish(const std::string& name);
}  // namespace roompreview
