// The welfare hub's tab rules: a show rule and a badge rule per tab kind.
#include <cmath>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/NewLoginAward.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/text/DateTimeFunc.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrizes.h"

namespace {

using Key = ProfileKey;

// These three helpers fetch the singletons again on each call, so no rule holds on to a reference
// between calls.
PlayerInfo& profile() {
    return PlayerInfo::Instance();
}
const OnlineSettings& settings() {
    return OnlineSettings::instance();
}
WelfareNetworkMgr& state() {
    return WelfareNetworkMgr::Instance();
}
bool FirstPayCharacterOwned() {
    return profile().Collection().IsCollectionComplete(WelfareFirstPayConfig::character);
}
// Negative when `then` lies in the future, so a "more than N minutes" test fails for such a time.
double MinutesSince(Tovrik::DateTime then) {
    return (ProfileClock::NowLocal() - then).TotalSeconds() / 60.0;
}

// The drawn offers that name a row of the table; an id outside it is left out with a log.
template <typename F>
bool AnyDrawnOffer(F&& test) {
    // Stops at the first offer that passes `test`, so ids after it are neither looked up nor
    // logged. An empty draw gives false.
    const auto& table = WelfareTreasureManager::dict();
    for (int id : profile().Prizes().welfareTreasureRandResult()) {
        const auto it = table.find(id);
        if (it == table.end()) {
            eng::Log::warning("WelfarePopup: the saved treasure draw names no offer " + std::to_string(id));
            continue;
        }
        if (test(it->second)) return true;
    }
    return false;
}

}  // namespace

// With the switch on, both counters must allow it: the award's dayNum may be at most 7 and the
// local got-day at most 7. A got-day of 8 removes the tab.
bool WelfarePopup::CanShow_Login() {
    return settings().IsWelfareOn_Login() && state().loginAward.dayNum <= 7 && state().LocalLoginGotDay() < 8;
}
// Looks at neither the switch nor dayNum, so a true badge does not mean that the tab shows. Ask
// the show rule as well.
bool WelfarePopup::ShouldAlertLogin() {
    return state().LocalLoginGotDay() <= 7 && state().loginAward.hasAward;
}

// The new-login tab shows while the activity runs; its badge while some day can be claimed.
bool WelfarePopup::CanShow_NewLoginAct() {
    return NewLoginAward::Instance().IsInActivity();
}
bool WelfarePopup::ShouldAlertNewLogin() {
    const NewLoginAward& a = NewLoginAward::Instance();
    // Days count from 1 and the last one is included. One claimable day is enough for the badge.
    for (int day = 1; day <= a.GetMaxDayLogin(); ++day)
        if (a.GetState(day) == WelfareButton::ButtonState::Normal) return true;
    return false;
}

// True once the full number of hours has passed since the saved last login. With 72 hours, a login
// on Monday at 10:00 gives true from Thursday at 10:00. A saved time later than now gives false.
bool WelfarePopup::HuiLiuTime_CanPopup() {
    const Tovrik::DateTime last = profile().Get<Key::Welfare_HuiLiu_LastLoginTime>().Value();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    return now > last && (now - last).TotalSeconds() >= HuiLiuPopupTotalHours * 3600.0;
}
// At least one whole day must lie between the last receipt and now. When the day count cannot be
// worked out, the result is empty and nothing can be received.
bool WelfarePopup::HuiLiuTime_CanReceive() {
    const auto days = DateTimeFunc::SubDateAndGetDaysAsResult(
        ProfileClock::NowLocal(), profile().Get<Key::Welfare_HuiLiu_ReceiveTime>().Value());
    return days && *days > 0;
}
bool WelfarePopup::CanShow_HuiLiu() {
    if (!settings().IsWelfareOn_HuiLiu()) return false;
    // The number of rewards taken decides: at 0 the player must have been away long enough, at 1
    // or 2 the tab stays without that test, and from 3 on it is gone.
    const int taken = profile().Get<Key::Welfare_HuiLiu_ReceiveID>().Value();
    if (taken > 2) return false;
    return taken > 0 || HuiLiuTime_CanPopup();
}
bool WelfarePopup::ShouldAlertHuiLiu() {
    return HuiLiuTime_CanReceive();
}

bool WelfarePopup::CanShow_WeiXinAttention() {
    return settings().ShowWechatAccount();
}
bool WelfarePopup::ShouldAlertWeiXinAttention() {
    return false;
}

bool WelfarePopup::CanShow_Share() {
    return settings().IsWelfareOnShare();
}
bool WelfarePopup::ShouldAlertShare() {
    return profile().Prizes().HasWelfareQQShareReward() || profile().Prizes().HasWelfareWXShareReward();
}

bool WelfarePopup::CanShow_FreeBoard() {
    return Globals::hasSIM && settings().isFreeBoardEnable();
}
// The badge stays on for as long as the tab shows; there is no claimed state to turn it off.
bool WelfarePopup::ShouldAlertFreeBoard() {
    return CanShow_FreeBoard();
}

// The turntable's tab shows while the lucky roll's wheel has an award; its badge while a free draw is
// left and the wheel counts no paid draw.
bool WelfarePopup::CanShow_Lottery() {
    return LuckyRollManager::Instance().info.HasLuckyRoll();
}
bool WelfarePopup::ShouldAlertLottery() {
    return LuckyRollManager::Instance().IsFree();
}

// Owning the character hides the offer even when the has-get flag was not set, for instance when
// the character came from elsewhere.
bool WelfarePopup::CanShow_FirstPay() {
    return settings().IsWelfareOn_FirstPay() && !FirstPayCharacterOwned() &&
           !profile().Get<Key::Welfare_FirstPayHasGet>().Value();
}
bool WelfarePopup::ShouldAlertFirstPay() {
    return profile().Get<Key::Welfare_PayCount>().Value() >= WelfareFirstPay::kNeededPay &&
           !FirstPayCharacterOwned();
}

// Levels at or below the saved start level do not count. With a start level of 5, a table row for
// level 5 is ignored and an unclaimed row for level 10 keeps the tab.
bool WelfarePopup::CanShow_Upgrade() {
    if (!settings().IsWelfareOn_Upgrade()) return false;
    PlayerInfo& p = profile();
    const int start = p.Get<Key::Welfare_UpgradeStartLevel>().Value();
    for (const auto& [level, award] : WelfareUpgradeConfig::dict())
        if (level > start && !p.welfareUpgradeGetSet_.contains(level)) return true;
    return false;
}
bool WelfarePopup::ShouldAlertUpgrade() {
    PlayerInfo& p = profile();
    const int start = p.Get<Key::Welfare_UpgradeStartLevel>().Value();
    const int now = p.Missions().missionCompletedSum();
    for (const auto& [level, award] : WelfareUpgradeConfig::dict()) {
        // A level counts when it lies above the start and not above the missions completed so far.
        // With start 5 and 20 completed, levels 6 to 20 qualify unless already claimed.
        if (level <= start || level > now || p.welfareUpgradeGetSet_.contains(level)) continue;
        // Levels 15 and 30 raise no badge when the player already owns the theme or board they are
        // compared with here.
        if (level == 15 && p.Boards().hoverboardCustomizationData().IsThemeOwned(
                               Rovurirediz::BoardType::starboard, WelfareUpgradeConfig::Level15Theme()))
            continue;
        if (level == 30 && p.Boards().isHoverboardUnlocked(WelfareUpgradeConfig::Award_level30)) continue;
        return true;
    }
    return false;
}

// Draws new offers at most once in 2880 minutes (48 hours). The time of the draw is stored with
// the result, so further calls within those two days return at once and keep the same offers.
void WelfarePopup::RandTreasure() {
    PlayerInfo& p = profile();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    auto& last = p.Container<Key::WelfareTreasureLastRandTime>();
    if ((now - last.Value()).TotalSeconds() / 60.0 < 2880) return;
    p.Prizes().AddWelfareTreasureRandResult(WelfareTreasureManager::Rand());
    last.Value(now);
    p.Container<Key::WelfareTreasureRedState>().Value(true);
    p.SaveIfDirty();
}
// Asking this rule can change and save the profile, because a due draw happens here. The switch
// and the init flag are tested first, so no draw is made while either is off. Offers last 1440
// minutes: drawn on Monday at noon, they show until Tuesday noon, then the tab stays away until a
// call from Wednesday noon on draws again.
bool WelfarePopup::CanShow_Treasure() {
    if (!settings().IsWelfareOn_Treasure() || !profile().Get<Key::WelfareTreasureInitShow>().Value())
        return false;
    RandTreasure();
    if (MinutesSince(profile().Get<Key::WelfareTreasureLastRandTime>().Value()) > 1440) return false;
    return AnyDrawnOffer([](const WelfareTreasureAward& a) { return !a.HasGet(); });
}
// Reads the saved draw only. It makes no new draw and does not test the 24 hours, which is left to
// the show rule.
bool WelfarePopup::ShouldAlertTreasure() {
    return AnyDrawnOffer([](const WelfareTreasureAward& a) { return !a.HasGet(); });
}

bool WelfarePopup::CanShow_Recharge() {
    if (!settings().IsWelfareOn_Recharge()) return false;
    for (int level : WelfareRechargeAwardConfig::levelList())
        if (!profile().welfareRechargeGetSet_.contains(level)) return true;
    return false;
}
bool WelfarePopup::ShouldAlertRecharge() {
    // Fractions do not reach the next level: 29.9 paid counts as 29, so a level of 30 is still
    // closed.
    const double paid = std::floor(profile().Get<Key::Welfare_PayCount>().Value());
    for (int level : WelfareRechargeAwardConfig::levelList())
        if (level <= paid && !profile().welfareRechargeGetSet_.contains(level)) return true;
    return false;
}

// The tab stays while any threshold's bit is clear: the mask is a set of bits, so comparing it as a
// number would hide claimable thresholds behind a higher claimed one.
bool WelfarePopup::CanShow_CostTreasure() {
    if (!settings().IsWelfareOn_CostTreasure()) return false;
    // Bits outside AllBits() are masked away. If AllBits() were 7, a mask of 5 would leave bit 1
    // clear and keep the tab, while 7 or 15 would hide it.
    const int all = WelfareTreasureKeysUsedAwardConfig::AllBits();
    return (profile().Get<Key::WelfareTreasureUsedCountInServer>().Value() & all) != all;
}
bool WelfarePopup::CanGetCostTreasureAwards() {
    if (!settings().IsWelfareOn_CostTreasure()) return false;
    PlayerInfo& p = profile();
    const int spent = p.Get<Key::Welfare_TreasureKeysUsedCount>().Value();
    const int mask = p.Get<Key::WelfareTreasureUsedCountInServer>().Value();
    // Bit i of the saved mask belongs to entry i of levelList(), so reordering the list would
    // change the meaning of saved claims. With a mask of 1, entry 0 is claimed and entry 1 counts
    // as soon as enough keys are spent.
    const auto& levels = WelfareTreasureKeysUsedAwardConfig::levelList();
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (spent >= levels[i] && (mask & (1 << i)) == 0) return true;
    return false;
}

EventLogTypeDetail WelfarePopup::GetLoginLog(int day) {
    using D = EventLogTypeDetail;
    constexpr D days[] = {D::Welfare_Login_Get_1, D::Welfare_Login_Get_2, D::Welfare_Login_Get_3,
                          D::Welfare_Login_Get_4, D::Welfare_Login_Get_5, D::Welfare_Login_Get_6,
                          D::Welfare_Login_Get_7};
    // Day 1 is entry 0 and day 7 is entry 6. A day outside 1 to 7 gets the general login entry
    // instead of reading past the array.
    return day >= 1 && day <= 7 ? days[day - 1] : D::Welfare_Login_Get;
}
