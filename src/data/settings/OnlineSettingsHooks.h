#pragma once
// What the online settings ask of the game above them: the profile values, shop state and screen some
// switches depend on, the request checksum, and the follow-up steps each finished download runs in the
// catalogue and the shop. Each is installed by the subsystem that owns it (its FoundationHooks.cpp);
// until then the answer of a fresh game, and a follow-up step left empty is skipped.
#include <functional>
#include <string>
#include <string_view>

struct OnlineSettingsHooks {
    // Follow-up steps, run in this order after the download handlers and the pay types.
    std::function<void()> catalogue, firstCharge, goldKey, inAppData;

    // The profile.
    std::function<std::string()> lastPayType = [] { return std::string(); };
    std::function<bool()> localSimCard = [] { return false; };
    // Whether the app-download reward was collected within the current offer window (the profile's
    // own check).
    std::function<bool()> appDLCoinCollected = [] { return false; };

    // The shop.
    std::function<bool()> parentsModelOn = [] { return false; };
    // A VIP package (types 20 and 32) is on sale.
    std::function<bool()> vipPackageListed = [] { return false; };
    // The third-party payment offer asks to pop when coins run out (for every player, or for one who
    // paid that way before).
    std::function<bool()> thirdPaymentPopsOnNoCoins = [] { return false; };
    // A popup offer of this type may be paid with coins.
    std::function<bool(int popType)> coinOffer = [](int) { return false; };
    // The app-download offer held now has this id.
    std::function<bool(const std::string& id)> appDLHeld = [](const std::string&) { return false; };
    // Asks the shop for the app-download offer's data.
    std::function<void(const std::string& id, const std::string& start, const std::string& end,
                       const std::string& imgUrl, const std::string& url)>
        fetchAppDL = [](const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&) {};

    // The checksum the server signs the settings document with; "" matches no document.
    std::function<std::string(std::string_view body)> checksum = [](std::string_view) {
        return std::string();
    };

    static OnlineSettingsHooks& current() {
        static OnlineSettingsHooks hooks;
        return hooks;
    }
};
