// Installs the screen controller's and the localisation table's answers into the foundation.
#include "framework/core/ScreenState.h"
#include "framework/text/MiscExtensions.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

std::string unitWord(Tovrik::Common::Extensions::MiscExtensions::TimeUnit unit) {
    using U = Tovrik::Common::Extensions::MiscExtensions::TimeUnit;
    switch (unit) {
        case U::Day:
            return Strings::Get(StringID::TIME_SHORTFORM_DAY);
        case U::Hours:
            return Strings::Get(StringID::TIME_SHORTFORM_HOURS);
        case U::Minutes:
            return Strings::Get(StringID::TIME_SHORTFORM_MINUTES);
        case U::Seconds:
            return Strings::Get(StringID::TIME_SHORTFORM_SECONDS);
    }
    return std::string();
}

[[maybe_unused]] const bool installed = [] {
    ScreenState& screens = ScreenState::current();
    screens.ready = &UIScreenController::isInstanced;
    screens.topScreen = &UIScreenController::GetTopScreenName;
    screens.topPopup = &UIScreenController::getTopPup;
    screens.popupQueued = &UIScreenController::ContainsPopup;
    screens.showingPopup = &UIScreenController::isShowingPopup;
    screens.popupClosed = [] { return &UIScreenController::OnPopupClosed(); };
    Tovrik::Common::Extensions::MiscExtensions::timeUnitWord = &unitWord;
    return true;
}();

}  // namespace
