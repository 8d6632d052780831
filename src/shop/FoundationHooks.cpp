// Installs the shop's answers into the foundation: the purchase state analytics reports, the gift
// packages a campaign popup opens, the offers some online switches depend on, and the in-app product
// data each settings download refreshes.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "data/settings/OnlineSettingsHooks.h"
#include "data/store/Globals.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/ads/AppDLManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/GiftManager.h"
#include "shop/store/PopupManager.h"
#include "shop/vip/ParentsModelManager.h"

namespace {

// The popup opener of a package type on a screen that offers gift packages.
std::function<void()> packageOpener(const std::string& screen, int packageType) {
    const auto& screens = GiftManager::parseToScreen();
    // The table's values are screen names; a screen that appears in none of them gets an empty
    // function, whatever the package type.
    const bool listed = std::any_of(screens.begin(), screens.end(),
                                    [&](const auto& entry) { return entry.second == screen; });
    if (!listed) return {};
    // Only "FrontUI" uses the front table; each other listed screen shares the game-over one.
    const auto& callbacks =
        screen == "FrontUI" ? GiftManager::frontCallbackDict() : GiftManager::gameoverCallbackDict();
    auto it = callbacks.find(packageType);
    // An unknown package type also gives an empty function, so the caller has to test the result
    // before calling it.
    return it == callbacks.end() ? std::function<void()>() : it->second.run;
}

// Initialising this constant runs the lambda during static initialisation, so no call to an
// install function is needed. The hooks capture nothing and reach their managers only when they
// are called, not while they are being installed.
[[maybe_unused]] const bool installed = [] {
    AnalyticsHooks& analytics = AnalyticsHooks::current();
    // Reading the flag also clears it, so one second confirmation is reported by a single call at
    // most.
    analytics.takeSecondConfirm = [] { return std::exchange(InAppManager::buyFromSecondConfirm, false); };
    analytics.packageTypeOf = [](const std::string& productId) -> std::optional<int> {
        const CustomizationDataStruct* package = CustomizationDataManager::GetDataByProductId(productId);
        if (!package) return std::nullopt;
        return package->packageType;
    };
    analytics.packageOpener = &packageOpener;

    Globals::rememberedThirdPayType = [] {
        return PlayerInfo::Instance().Get<PlayerInfo::Key::thirdLastPayType>();
    };
    Globals::specialPayCode = &ThirdPaymentManager::TheSpecialPay;

    OnlineSettingsHooks& settings = OnlineSettingsHooks::current();
    settings.inAppData = [] { InAppManager::Instance().ChangeInAppData(); };
    settings.parentsModelOn = [] { return ParentsModelManager::Instance().IsOn(); };
    settings.vipPackageListed = [] {
        return std::any_of(CustomizationDataManager::data().begin(), CustomizationDataManager::data().end(),
                           [](const auto& p) { return p.packageType == 20 || p.packageType == 32; });
    };
    settings.thirdPaymentPopsOnNoCoins = [] {
        // Needs payment data with coinEmpty at 1, and then either openAll at 1 or a remembered pay
        // type. With coinEmpty 1 and openAll 0, a last pay type of 3 gives true and 0 gives false.
        const auto& third = ThirdPaymentManager::thirdPayment();
        if (!third || third->coinEmpty != 1) return false;
        return third->openAll == 1 || PlayerInfo::Instance().Get<PlayerInfo::Key::thirdLastPayType>() != 0;
    };
    settings.coinOffer = [](int popType) {
        // Both conditions must hold on the same entry; a matching popType whose useCoins is not 1
        // does not count.
        return std::any_of(
            PopupManager::PopupList.begin(), PopupManager::PopupList.end(),
            [&](const auto& e) { return static_cast<int>(e.popType) == popType && e.useCoins == 1; });
    };
    settings.appDLHeld = [](const std::string& id) {
        const auto& held = AppDLManager::appDLInfo;
        // The empty check keeps an offer without an id from matching a question asked with an
        // empty id.
        return held && !held->appDLPid.empty() && held->appDLPid == id;
    };
    settings.fetchAppDL = [](const std::string& id, const std::string& start, const std::string& end,
                             const std::string& imgUrl, const std::string& url) {
        AppDLManager::CheckDownloadData(true, id, start, end, imgUrl, url);
    };
    return true;
}();

}  // namespace
