// Installs the lottery area's answers into the layers below it: the treasures analytics gives prop
// ids, and the contact form sends a mysterious-mall order through the mall.
#include "events/lottery/MysteriousMallManager.h"
#include "events/lottery/TreasureMgr.h"
#include "events/welfare/LuckyRollPopup.h"
#include "framework/analytics/AnalyticsHooks.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    AnalyticsHooks::current().treasureIds = [] { return TreasureMgr::Instance().GetTreasureTujianConfig(); };
    LuckyRollPhoneNumberPopup::mallSubmit = [](const std::string& name, const std::string& phone,
                                               const std::string& address, std::function<void()> ok,
                                               std::function<void()> failed) {
        return MysteriousMallManager::Instance().SubmitContactInfo(name, phone, address, std::move(ok),
                                                                   std::move(failed));
    };
    return true;
}();
}  // namespace
