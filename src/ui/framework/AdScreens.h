#pragma once
// The screen names of the platform's advert popups, beside UIScreens' own list: the home promotion, the
// app-download offer and the more-games picture.
#include <string_view>

struct AdScreens {
    static constexpr std::string_view AD_HOME_POPUP = "ADHomePopup";
    static constexpr std::string_view APP_DOWNLOAD_AD_POPUP = "AppDLAdPopup";
    static constexpr std::string_view OppoMoreGame_Popup = "OppoMoreGamePopup";
};
