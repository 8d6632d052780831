// Installs the screen controller's and the localisation table's answers into the foundation, and the
// profile's balances into the quick coin box.
#include "data/device/PublisherSdk.h"
#include "data/settings/OnlineSettings.h"
#include "framework/core/ScreenState.h"
#include "framework/text/MiscExtensions.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/CoinBoxSizer.h"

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
    CoinBoxSizer::Sources& box = CoinBoxSizer::sources();
    box.coins = [] { return PlayerInfo::Instance().amountOfCoins(); };
    box.keys = [] { return PlayerInfo::Instance().amountOfKeys(); };
    box.goldenKeys = [] { return PlayerInfo::Instance().Treasures().treasureKey(); };
    box.hasSim = [] { return PlayerInfo::Instance().isLocalSimCard(); };
    box.goldKeySwitch = [] { return OnlineSettings::instance().GoldKey(); };
    box.notch = [] { return PublisherSdk::current().notchedScreen(); };
    box.coinsChanged = [] { return &PlayerInfo::Instance().onCoinsChanged; };
    box.keysChanged = [] { return &PlayerInfo::Instance().onKeysChanged; };
    box.goldenKeysChanged = [] { return &PlayerInfo::Instance().onTreasureKeysChanged; };
    return true;
}();

}  // namespace
