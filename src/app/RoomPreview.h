#pragma once
// `velmor --open RealPVPRoom` shows the friend room's lobby with a sample room of three: the local
// player as the master, a ready friend and one who is not ready yet.
#include <string>

namespace roompreview {
bool Is(const std::string& name);
// Before the screen opens: the sample room.
void Prepare(const std::string& name);
}  // namespace roompreview
