#pragma once
// The pack and gift package popups with the packages the server's lists would bring: the front screen's
// multi pack, colour-board pack and board try ("MultiCharAndBoardPopup", "ColorBoardPopup", the try
// popup), and the gift package popups (a character with four items, the login-day package, the lucky
// reward gift).
#include <string>

namespace packpreview {
void SeedPacks();
void SeedGiftPackages(const std::string& name);
}  // namespace packpreview
