#pragma once
// The limited offers' components: the returning-character and board offer popups, the limited
// character-and-board tabs, the package centre with its tabs and front button, the badges and the two
// small offer popups, and the front screen's shared package slot.
namespace limitedoffers {
void registerTypes();
}  // namespace limitedoffers
