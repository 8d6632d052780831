#pragma once
// The treasure screens opened by name (`velmor --open TreasureScreen`) show a sample inventory: a few
// treasures of each grade and level in the grid, three of them worn, some keys, tokens and a ticket.
#include <string>

namespace treasurepreview {
void Prepare(const std::string& name);
}  // namespace treasurepreview
