// Installs the screen controller's and the localisation table's answers into the foundation, and the
// profile's balances into the quick coin box.
#include <charconv>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "events/festival/IEventManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/core/ScreenState.h"
#include "framework/text/MiscExtensions.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "shop/store/DiscountButton.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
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
    // A value that matches none of the cases gives an empty word.
    return std::string();
}

// The table's short count units, larger first: a step ("COUNT_SHORT_LARGE_STEP") and a format with the
// count's place ("COUNT_SHORT_LARGE": "{0}亿", "{0}M"). A unit whose step or format does not read is left
// out. Worked out again only when the texts change (another language), so a count costs no allocation.
const std::vector<Tovrik::Common::Extensions::MiscExtensions::CountUnit>& countUnits() {
    // The order here is the order of the returned units. The sizes and loops below follow this
    // table, so a further pair needs no other change.
    static constexpr std::pair<const char*, const char*> ids[] = {
        {"COUNT_SHORT_LARGE_STEP", "COUNT_SHORT_LARGE"}, {"COUNT_SHORT_SMALL_STEP", "COUNT_SHORT_SMALL"}};
    static std::vector<Tovrik::Common::Extensions::MiscExtensions::CountUnit> units;
    // The texts the units were last built from, two slots per pair: the step at 2 * i and the
    // format at 2 * i + 1, so the small unit uses slots 2 and 3.
    static std::string readFrom[std::size(ids) * 2];
    bool same = true;
    for (std::size_t i = 0; i < std::size(ids); ++i)
        same = same && Strings::Text(ids[i].first) == readFrom[2 * i] &&
               Strings::Text(ids[i].second) == readFrom[2 * i + 1];
    // The caller gets a reference to the static list, which is refilled in place when the texts
    // change; pointers or iterators into it don't outlast such a change.
    if (same) return units;
    units.clear();
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        const std::string& step = Strings::Text(ids[i].first);
        const std::string& format = Strings::Text(ids[i].second);
        // Recorded before the checks below, so a unit that is rejected still counts as read and
        // isn't parsed again at each call.
        readFrom[2 * i] = step;
        readFrom[2 * i + 1] = format;
        long long n = 0;
        // from_chars stops at the first character that isn't part of the number without reporting
        // an error, so the end is compared as well: "10000" is read whole, while "10k" stops at
        // the k and is left out. An empty step fails through ec, and a zero or negative one
        // through n <= 0.
        const auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), n);
        const std::size_t at = format.find("{0}");
        if (ec != std::errc() || end != step.data() + step.size() || n <= 0 || at == std::string::npos)
            continue;
        // Splits the format around the three characters of "{0}": "{0}M" gives an empty text
        // before the count and "M" after it.
        units.push_back({n, format.substr(0, at), format.substr(at + 3)});
    }
    return units;
}

// The constant exists only so that its initialiser runs during static initialisation. The order
// against other source files is not fixed at that point, so the profile, the settings and the
// event manager are reached inside the lambdas, when a hook is called, and not here.
[[maybe_unused]] const bool installed = [] {
    ScreenState& screens = ScreenState::current();
    screens.ready = &UIScreenController::isInstanced;
    screens.topScreen = &UIScreenController::GetTopScreenName;
    screens.topPopup = &UIScreenController::getTopPup;
    screens.popupQueued = &UIScreenController::ContainsPopup;
    screens.showingPopup = &UIScreenController::isShowingPopup;
    // Passes on the address of the controller's own object, so the foundation works with that one
    // and not with a copy.
    screens.popupClosed = [] { return &UIScreenController::OnPopupClosed(); };
    Tovrik::Common::Extensions::MiscExtensions::timeUnitWord = &unitWord;
    Tovrik::Common::Extensions::MiscExtensions::countUnits = &countUnits;
    CoinBoxSizer::Sources& box = CoinBoxSizer::sources();
    // The balances are fetched at each call, so the box gets the current amounts and not those at
    // installation.
    box.coins = [] { return PlayerInfo::Instance().amountOfCoins(); };
    box.keys = [] { return PlayerInfo::Instance().amountOfKeys(); };
    box.goldenKeys = [] { return PlayerInfo::Instance().Treasures().treasureKey(); };
    box.hasSim = [] { return static_cast<bool>(Globals::hasSIM); };
    box.goldKeySwitch = [] { return OnlineSettings::instance().GoldKey(); };
    // These three give the addresses of members of the profile, so they are usable only as long as
    // the profile object exists.
    box.coinsChanged = [] { return &PlayerInfo::Instance().onCoinsChanged; };
    box.keysChanged = [] { return &PlayerInfo::Instance().onKeysChanged; };
    box.goldenKeysChanged = [] { return &PlayerInfo::Instance().onTreasureKeysChanged; };
    UIFooterHandler::Offers& footer = UIFooterHandler::offers();
    footer.biggerJackpotActive = [] {
        return TGEventsManagerController::ActiveEventType() == TGEventType::BiggerJackpot;
    };
    footer.discountDoubleCoins = &DiscountButton::DiscountDoubleCoins;
    footer.discountInCoinShop = &DiscountButton::DiscountInCoinShop;
    return true;
}();

}  // namespace
