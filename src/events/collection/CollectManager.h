#pragma once
// The collect feature as far as the run needs it, until the feature lands: whether the current
// collect set still takes a pickup today, and which pickup template and item index it uses now.
#include <cstddef>
#include <optional>
#include <string>

namespace CollectManager {
// Number of permanent collect sets; sizes the profile's collected-count array.
inline constexpr std::size_t kCollectListSize = 6;
// Whether the current collect set still takes a pickup today (stand-in state until the manager lands).
inline bool canPickupCollect = false;
inline bool CanPickupCollect() {
    return canPickupCollect;
}
// Resource path of the current collect set's pickup template; empty when the set names none.
inline std::string currentCollectItemPrefabGame;
inline const std::string& GetCurrentCollectItemPrefabGame() {
    return currentCollectItemPrefabGame;
}
// The item of the current set the track's collect pickups stand for.
inline int currentCollectItemIndex = 0;
inline int GetCurrentCollectItemIndex() {
    return currentCollectItemIndex;
}
// The board (Rovurirediz::BoardType as its number) of the collect set being collected; none while no
// set is open.
inline std::optional<int> currentCollectHoverboard;
// Whether the collect feature's characters may be shown in the character list now.
inline bool canShowCollect = false;
// The fragment activity's kind, as the activity list names it (sort id 7, goods "type").
inline std::string collectActivityType;
inline bool CanShowCollect() {
    return canShowCollect;
}
// Set by the guide button that opens the collect popup for the first time, for the popup to read.
inline bool firstShowCollectPopup = false;
}  // namespace CollectManager
