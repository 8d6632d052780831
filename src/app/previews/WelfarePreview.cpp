/*
 * Seeds the welfare popup and the lucky-roll popups with sample activities, profile counters and
 * switches. Prepare always loads the lucky-roll sample for a name it knows and stops there for the
 * lucky-roll popups. For the welfare popup it goes on with the login award, the settings and the
 * profile, and ends by choosing the tab. The tab comes from the part of the name after
 * "WelfarePopup.", which is looked up in one table both to accept the name and to pick the type.
 */
#include "app/previews/WelfarePreview.h"

#include <map>

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "engine/platform/WallClock.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/NewLoginAward.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/account/clock/ServerTimeManager.h"

namespace welfarepreview {

namespace {
// The keys are the endings allowed after "WelfarePopup.". "Lottery" and "LotteryPage" lead to the
// same tab; Prepare tells them apart by the panel it sets. A new tab needs an entry here, or Is
// turns its name down.
const std::map<std::string, WelfareType>& Tabs() {
    static const std::map<std::string, WelfareType> tabs{
        {"Login", WelfareType::Login},         {"HuiLiu", WelfareType::HuiLiu},
        {"Share", WelfareType::Share},         {"WeiXinAttention", WelfareType::WeiXinAttention},
        {"FreeBoard", WelfareType::FreeBoard}, {"FirstPay", WelfareType::FirstPay},
        {"Upgrade", WelfareType::Upgrade},     {"Treasure", WelfareType::Treasure},
        {"Recharge", WelfareType::Recharge},   {"CostTreasures", WelfareType::CostTreasures},
        {"Lottery", WelfareType::Lottery},     {"NewLoginAct", WelfareType::NewLoginAct},
        {"LotteryPage", WelfareType::Lottery}};
    return tabs;
}

// The sample lucky-roll activity: eight wheel prizes, the first six with a character, a board and an
// effect for the turntable's board.
void SampleLuckyRoll() {
    // The clock starts from the device, as the housekeeper starts it in the game.
    ServerTimeManager::instance().Init();
    LuckyRollManager& m = LuckyRollManager::Instance();
    LuckyRollInfo info;
    info.actId = "7";
    info.title = SampleReplies::Pick("幸运转盘", "Lucky Wheel");
    info.costType = LuckyRollCostType::Key;
    info.costNumber = 5;
    // The wall clock gives milliseconds, while the window is reckoned in seconds. It runs from two
    // days ago to twelve days on, fourteen days in all.
    const int64_t now = eng::WallClock::nowUtcMs() / 1000;
    info.startTime = LuckyRollManager::ConvertSecondsToDateTime(now - 2 * 86400);
    info.endTime = LuckyRollManager::ConvertSecondsToDateTime(now + 12 * 86400);
    using G = LuckyRollGoodID;
    using T = LotteryGoodType;
    // The prob values add up to 100: 5 + 30 + 10 + 25 + 10 + 20, with 0 for the last two prizes.
    // Keep the sum in mind when changing one of them.
    const struct {
        G id;
        std::string name;
        T type;
        int num;
        const char* goodsId;
        const char* icon;
        int prob;
    } awards[] = {{G::Coco, SampleReplies::Pick("可可", "Coco"), T::Character, 1, "coco", "coco", 5},
                  {G::Coin, SampleReplies::Pick("金币", "Coins"), T::Coin, 5000, "coin", "icon_coin", 30},
                  {G::Hoverboard, SampleReplies::Pick("滑板", "Hoverboard"), T::Hoverboard, 1, "rioBoard01",
                   "icon_random_board", 10},
                  {G::Key, SampleReplies::Pick("钥匙", "Keys"), T::Key, 5, "key", "icon_key", 25},
                  {G::AngelWings, SampleReplies::Pick("天使之翼", "Angel wings"), T::Effect, 1, "wing",
                   "icon_effect_wing", 10},
                  {G::SuperMysteryBox, SampleReplies::Pick("超级宝箱", "Super mystery box"), T::SuperBox, 2,
                   "supermysterybox", "icon_bigSuperMysteryBox", 20},
                  {G::Badge, SampleReplies::Pick("幸运徽章", "Lucky badges"), T::Other, 3, "badge",
                   "icon_lucky_badge", 0},
                  {G::NonVirtual, SampleReplies::Pick("耳机", "Headphones"), T::Other, 1, "phone",
                   "icon_gift_phone", 0}};
    // The fields are passed by position, so their order has to match that of the award list's
    // element type.
    for (const auto& a : awards)
        info.awardList.push_back({a.id, a.name, a.type, a.num, a.goodsId, a.icon, a.prob});
    // The info is moved into the manager, so the award list must be complete by now and the local
    // one is not to be read again.
    m.info = std::move(info);
    m.isInProcess = true;
    m.keepNum = 1;
    // Each entry repeats the name and good id of a prize in the list above, so a prize changed
    // there should be changed here as well.
    m.broadCastList = {{1, SampleReplies::Pick("金币", "Coins"), G::Coin,
                        SampleReplies::Pick("跑酷小王", "Parkour Kid"), 5000},
                       {2, SampleReplies::Pick("耳机", "Headphones"), G::NonVirtual,
                        SampleReplies::Pick("风一样的少年", "Windy Youth"), 1},
                       {3, SampleReplies::Pick("幸运徽章", "Lucky badges"), G::Badge,
                        SampleReplies::Pick("滑板达人", "Board Ace"), 3}};
    PlayerInfo::Instance().Prizes().MedalNum(6);
}

// The sample new-login award: seven login days, day 2 taken, day 3 claimable.
void SampleNewLogin() {
    NewLoginAward& a = NewLoginAward::Instance();
    const int64_t now = eng::WallClock::nowUtcMs() / 1000;
    // The window opens one day before now and closes 356400 seconds after it, four days and three
    // hours, so the activity is running with time left.
    a.LoadData(SampleReplies::Get("Welfare", "newLogin",
                                  {{"start", now - 86400}, {"end", now + 4 * 86400 + 3 * 3600}}));
    // Two days are marked as taken, which leaves the third as the next one.
    PlayerInfo::Instance().Rewards().NumDateGetAward(2);
}

}  // namespace

bool IsLuckyRoll(const std::string& name) {
    return name == "LuckyRollPopup" || name == "LuckyRollPhoneNumberPopup";
}

bool Is(const std::string& name) {
    if (IsLuckyRoll(name)) return true;
    if (name == "WelfarePopup") return true;
    // 13 is the length of "WelfarePopup." with its dot. "WelfarePopup.Login" is looked up as
    // "Login" and accepted, while an ending missing from the table makes the whole name unknown.
    return name.rfind("WelfarePopup.", 0) == 0 && Tabs().count(name.substr(13)) != 0;
}

void Prepare(const std::string& name) {
    if (!Is(name)) return;
    SampleLuckyRoll();
    // The welfare settings and counters below are not written for the lucky-roll popups.
    if (IsLuckyRoll(name)) return;
    SampleNewLogin();
    // The ring page in place of the turntable on the lottery tab.
    if (name == "WelfarePopup.LotteryPage") WelfarePopup::LotteryPanel = "LotteryPage";
    using Key = ProfileKey;
    Globals::hasSIM = true;
    std::map<std::string, std::string> settings = {
        {"isFreeBoardEnable", "true"},
        {"WechatAccount", "true"},
        {"share_systime", ProfileClock::GeneralDateTime(ProfileClock::NowLocal())}};
    // emplace leaves a key that is already in the map as it is, so a switch listed twice does no
    // harm and the three entries above keep their values.
    for (const std::string_view key : OnlineSettings::WelfareSwitches) settings.emplace(key, "true");
    // The map is handed over once, after every switch has been added; a later change to it would
    // need another call.
    OnlineSettings::SetForTests(settings);
    PlayerInfo& p = PlayerInfo::Instance();
    // The first-start setup runs ahead of the counters below, so the sample values are written
    // after it.
    WelfareNetworkMgr::InitWhenFirstStart();
    p.Container<Key::Welfare_UpgradeStartLevel>().Value(3);
    p.Missions().missionCompletedSum(12);
    p.Container<Key::Welfare_PayCount>().Value(8);
    p.Container<Key::Welfare_HuiLiu_ReceiveID>().Value(1);
    // The time lies two days back, reckoned from the same local profile clock that gives the
    // server time above.
    p.Container<Key::Welfare_HuiLiu_ReceiveTime>().Value(ProfileClock::NowLocal().AddSeconds(-2 * 86400));
    p.Container<Key::Welfare_TreasureKeysUsedCount>().Value(30);
    p.Container<Key::WelfareTreasureUsedCountInServer>().Value(1);
    WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
    m.loginAward.hasAward = true;
    m.loginAward.dayNum = 3;
    m.hasServerState = true;
    m.LocalLoginGotDay(3);
    // The bare "WelfarePopup" has 12 characters and keeps the popup's own choice of tab. A longer
    // name has passed Is, so its ending is in the table and at() finds it.
    if (name.size() > 13) WelfarePopup::NeedShowType = Tabs().at(name.substr(13));
}

}  // namespace welfarepreview
