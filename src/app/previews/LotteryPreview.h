#pragma once
// The lottery area's screens opened by name show sample content: `LotteryNewPage` a configured wheel
// with a free hunt and two milestones reached, `ScratchPopup` an activity with its two real prizes and a
// board theme drawn on a card rubbed half open, `MysteriousMallPopup` a remembered rotation and some special
// coins, `TreasureInfoPopup` a treasure.
#include <string>

namespace lotterypreview {
void Prepare(const std::string& name);
}  // namespace lotterypreview
