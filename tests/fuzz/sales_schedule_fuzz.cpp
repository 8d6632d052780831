// Reads arbitrary text as the sales-popup schedule's reply and as the restore gift's online setting:
// reading never throws, the schedule holds only kinds the screens know, every query answers, and the
// gift counts only as two numbers.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "shop/iap/RestorePurchase.h"
#include "shop/store/PopupManager.h"

namespace {
// The readers run as on a phone with a SIM card.
void prepare() {
    fuzzkit::prepare();
    Globals::hasSIM = true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        PopupManager::PopupList.clear();
        PopupManager::ReadReply(text);
        for (const PopupListEntry& e : PopupManager::PopupList) {
            const int kind = static_cast<int>(e.popType);
            if (kind < 1 || kind > 11 || e.type != kind - 1) std::abort();
        }
        (void)PopupManager::showFirstPayPopupOnceEveryTime();
        (void)PopupManager::GetCloseButtonType(PopupPopType::Characters);
        (void)PopupManager::MonthCardType();

        OnlineSettings::SetForTests({{"RestorePurchase", std::string(text)}});
        int coins = -1, keys = -1;
        const bool counts = restoredata::GiftCounts(coins, keys);
        if (counts && text.find(';') == std::string_view::npos) std::abort();
        if (!counts && text.find(';') == std::string_view::npos && (coins != 0 || keys != 0)) std::abort();
    } catch (...) {
        std::abort();
    }
    return 0;
}
