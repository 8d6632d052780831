/*
 * Puts fixed values into the online settings, the profile and the welfare manager so that the
 * welfare popup can be opened by name in a known state. Is decides which names count: the bare
 * popup, or the popup with a suffix found in the tab map. Prepare changes nothing for other names,
 * and uses the same suffix to choose the tab that is shown.
 */
#include "app/WelfarePreview.h"

#include <map>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"

namespace welfarepreview {

namespace {
const std::map<std::string, WelfareType>& Tabs() {
    static const std::map<std::string, WelfareType> tabs{
        {"Login", WelfareType::Login},         {"HuiLiu", WelfareType::HuiLiu},
        {"Share", WelfareType::Share},         {"WeiXinAttention", WelfareType::WeiXinAttention},
        {"FreeBoard", WelfareType::FreeBoard}, {"FirstPay", WelfareType::FirstPay},
        {"Upgrade", WelfareType::Upgrade},     {"Treasure", WelfareType::Treasure},
        {"Recharge", WelfareType::Recharge},   {"CostTreasures", WelfareType::CostTreasures}};
    return tabs;
}
}  // namespace

bool Is(const std::string& name) {
    if (name == "WelfarePopup") return true;
    // The prefix with its dot is 13 characters long, so "WelfarePopup.Login" is looked up as
    // "Login". The prefix alone leaves an empty key, which is not in the map and is refused.
    return name.rfind("WelfarePopup.", 0) == 0 && Tabs().count(name.substr(13)) != 0;
}

void Prepare(const std::string& name) {
    if (!Is(name)) return;
    using Key = ProfileKey;
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"IsWelfareOn_Login", "true"},
                                 {"IsWelfareOn_HuiLiu", "true"},
                                 {"IsWelfareOn_Share", "true"},
                                 {"IsWelfareOn_FirstPay", "true"},
                                 {"IsWelfareOn_Upgrade", "true"},
                                 {"IsWelfareOn_Treasure", "true"},
                                 {"IsWelfareOn_Recharge", "true"},
                                 {"IsWelfareOn_Consume", "true"},
                                 {"isFreeBoardEnable", "true"},
                                 {"WechatAccount", "true"}});
    PlayerInfo& p = PlayerInfo::Instance();
    // Called ahead of the profile values below, so that whatever it sets up, those values are
    // written last.
    WelfareNetworkMgr::InitWhenFirstStart();
    p.Container<Key::Welfare_UpgradeStartLevel>().Value(3);
    p.Missions().missionCompletedSum(12);
    p.Container<Key::Welfare_PayCount>().Value(8);
    p.Container<Key::Welfare_HuiLiu_ReceiveID>().Value(1);
    // Two days back from the present moment, 172800 seconds, so the distance is the same whenever
    // the preview is opened.
    p.Container<Key::Welfare_HuiLiu_ReceiveTime>().Value(ProfileClock::NowLocal().AddSeconds(-2 * 86400));
    p.Container<Key::Welfare_TreasureKeysUsedCount>().Value(30);
    p.Container<Key::WelfareTreasureUsedCountInServer>().Value(1);
    WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
    m.loginAward.hasAward = true;
    m.loginAward.dayNum = 3;
    m.hasServerState = true;
    m.LocalLoginGotDay(3);
    // The bare name has 12 characters and leaves NeedShowType as it was. A longer name has passed
    // Is, so its suffix is in the map and at() does not throw.
    if (name.size() > 13) WelfarePopup::NeedShowType = Tabs().at(name.substr(13));
}

}  // namespace welfarepreview
