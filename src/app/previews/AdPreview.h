#pragma once
// The video offers opened by name on a simulated phone whose platform has a video ready for every
// placement and answers each played video a few frames later as watched to the end:
// "UpgradesUI_shop.Videos" is the item shop with its video section (the prize-cycle item and the
// free-stuff offers), "FrontUI.VideoBag" the front screen of a player who may watch the bag's video,
// "CoinsUI_shop.QuickVideo" the coin shop with its quick video button.
#include <string>

namespace adpreview {
bool Is(const std::string& name);
// The screen the preview opens.
std::string Layout(const std::string& name);
// Before the screen opens: the player past the tutorial, the phone and its platform.
void Prepare(const std::string& name);
}  // namespace adpreview
