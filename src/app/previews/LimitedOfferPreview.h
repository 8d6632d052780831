#pragma once
// The limited offers opened by name show a sample offer: "EventsPopup2" the returning-character offer in
// its older layout (two returning characters in the schedule), "EventsPopup2.New" in its newer one;
// "EventsPopupAd" the board offer of two boards, "EventsPopupAd.New" in the new layout;
// "PackageCenterPopup" the centre with five packages (the tab row scrolls); "MoneyGiftSingapore_Board"
// and "MoneyGiftSingapore_Character" the day's offer with both tabs on sale; "FrontUI.Packages" the
// front screen of a returning player with the centre's button and the shared pack slot.
#include <string>

namespace limitedofferpreview {
bool Is(const std::string& name);
// The layout the preview opens.
std::string Layout(const std::string& name);
void Prepare(const std::string& name);
// What must hold before the menu scene shows its front screen (the packages its buttons stand for).
void PrepareMenu(const std::string& name);
}  // namespace limitedofferpreview
