// Checks arbitrary bytes as the welfare state reply ("/user/readUserInfo"): the reply never throws,
// the pay count never falls, the login day is whatever text parsed (else unchanged), the claimed
// recharge levels are only levels of the table, and the listed goods ids are non-empty and unique.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "meta/profile/PlayerInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        PlayerInfo::Instance().dontSaveData = true;
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    WelfareNetworkMgr::ResetForTests();
    WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    p.welfareRechargeGetSet_.clear();
    p.Container<ProfileKey::Welfare_PayCount>().Value(7.5);
    WelfareNetworkMgr::NetworkResult result;
    result.jsonData = MyJsonData::Parse(text);
    result.resultCode = result.jsonData ? 0 : 1;
    result.contentCode = result.jsonData && result.jsonData->is_object()
                             ? MyJsonData::GetInt(*result.jsonData, "code")
                             : -9999;
    for (int i = 0; i < 2; ++i) m.OnCheckCallback(result);
    if (!(p.Get<ProfileKey::Welfare_PayCount>().Value() >= 7.5)) __builtin_trap();
    const auto& levels = WelfareRechargeAwardConfig::levelList();
    for (int level : p.welfareRechargeGetSet_)
        if (std::find(levels.begin(), levels.end(), level) == levels.end()) __builtin_trap();
    std::set<std::string> seen;
    for (const std::string& id : m.rechargeAward.awardList)
        if (id.empty() || !seen.insert(id).second) __builtin_trap();
    if (m.LocalLoginGotDay() != m.loginAward.dayNum && result.resultCode == 0 && result.contentCode == 0 &&
        result.jsonData->contains("data") && (*result.jsonData)["data"].is_object() &&
        (*result.jsonData)["data"].contains("loginAward"))
        __builtin_trap();
    (void)m.CanReceive_Login();
    (void)m.CanReceive_Recharge();
    return 0;
}
