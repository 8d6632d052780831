#pragma once
// One clock for what tree searches see: it moves on whenever what a search of any world's trees
// (Node::findAllInTree from a root) could find changes: a node added, removed, moved among its
// siblings or switched on or off, a script attached or destroyed, a root added or removed. A search
// result kept with the stamp it was made at is still the search's answer while the stamp is the same;
// stamps are never reused, so a result kept for a freed object never matches again.
#include <cstdint>

namespace eng {

std::uint64_t treeStamp();
// Called by the world and its nodes at each such change.
void treeChanged();

}  // namespace eng
