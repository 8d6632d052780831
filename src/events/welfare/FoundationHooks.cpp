// Installs the welfare state's answers into the catalogue: the login-award day (the seven-day-login
// character), the payment total (the first-charge character) and the first-pay package's payout.
#include "events/welfare/WelfareAwards.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "meta/catalogue/CatalogueHooks.h"
#include "meta/profile/PlayerInfo.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    CatalogueHooks::loginAwardDayNum = []() -> std::optional<int> {
        const WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
        if (!m.hasServerState) return std::nullopt;
        return m.loginAward.dayNum;
    };
    CatalogueHooks::welfarePayCount = [] {
        return PlayerInfo::Instance().Get<ProfileKey::Welfare_PayCount>().Value();
    };
    CatalogueHooks::giveFirstPayOtherAward = [] { WelfareFirstPay::GiveOtherAward(); };
    return true;
}();
}  // namespace
