/*
 * Takes one server-configured login activity from digest check to claim. The digest answer leads
 * either to the copy stored in the profile or to a download, and both paths end in LoadData, which
 * fills the shared instance and restarts progress when the activity id changed. Progress lives in
 * the profile as a day count and a claimed flag, from which GetState derives each day's button.
 * Claim goes through GetState, updates the profile and queues rewards through PayAward. Nothing is
 * claimable until a load has filled the award list.
 */
#include "events/welfare/NewLoginAward.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "events/activities/ActivityMD5Manager.h"
#include "events/welfare/WelfareAwards.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"

namespace {

using Key = ProfileKey;

// Reads a required whole number and throws on anything else, so that LoadData's single catch
// handles bad input. The value goes through its text form and must be consumed to the end: " 12 "
// gives 12, while "12a" and "1.5" throw.
int ParseInt(const MyJsonData::Json& dict, std::string_view key) {
    const MyJsonData::Json* v = MyJsonData::Find(dict, key);
    if (!v) throw std::runtime_error("missing " + std::string(key));
    const std::string text = MyJsonData::TextForm(*v);
    std::string_view t(text);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    int64_t out = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // The parse is 64 bits wide, so 3000000000 is read correctly and then refused by the range
    // test instead of being cut down by the cast to int.
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size() || out < INT32_MIN || out > INT32_MAX)
        throw std::runtime_error("not an integer: " + std::string(key));
    return static_cast<int>(out);
}

}  // namespace

NewLoginAward& NewLoginAward::Instance() {
    static NewLoginAward m;
    return m;
}

void NewLoginAward::ResetForTests() {
    NewLoginAward& m = Instance();
    m.title.clear();
    m.sbuTitle.clear();
    m.startTime = m.endTime = Tovrik::DateTime::MinValue();
    m.pid = 0;
    m.LoginAwardList.clear();
    m.digest_.reset();
}

void NewLoginAward::GetLoginAwardInfo() {
    // Subscribed before the check is requested, so an answer raised during that call still reaches
    // the handler.
    digest_ = ActivityMD5Manager::OnReadMD5KeySuccess().subscribeScoped(
        [this](ActivityMD5Type type, bool isSame) { OnReadMD5KeySuccess(type, isSame); });
    ActivityMD5Manager::Instance().CheckHasUpdate(ActivityMD5Type::readLoginAwardMd5);
}

void NewLoginAward::OnReadMD5KeySuccess(ActivityMD5Type type, bool isSame) {
    if (type != ActivityMD5Type::readLoginAwardMd5) return;
    if (isSame)
        LoadLocalData();
    else
        LoadDataFromServer();
}

void NewLoginAward::LoadLocalData() {
    const std::string& text = PlayerInfo::Instance().Prizes().NewLoginJsonData();
    if (text.empty()) return;
    const auto doc = MyJsonData::Parse(text);
    if (doc && doc->is_object()) LoadData(*doc);
}

void NewLoginAward::LoadDataFromServer() {
    // Ends the subscription, so later digest answers do not start another download unless
    // GetLoginAwardInfo subscribes again.
    digest_.reset();
    const std::string user = Corvala::_userid(), t = Corvala::ChannelId();
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    GenericNetworkManager::NetworkRequest r;
    r.url = kPath;
    r.wwwform = {{"t", t}, {"version", version}, {"type", "1"}};
    r.checksumArray = {user, t, version};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(r), [](const GenericNetworkManager::NetworkResult& nr) {
            // The reply is routed through Instance(), so the callback holds no pointer of its own;
            // a result without JSON is passed on as null.
            Instance().On_LoginInfoBack(nr.resultCode, nr.contentCode, nr.jsonData ? &*nr.jsonData : nullptr);
        });
}

void NewLoginAward::On_LoginInfoBack(int32_t resultCode, int32_t contentCode, const MyJsonData::Json* reply) {
    if (resultCode != 0 || contentCode != 0 || !reply) return;
    const MyJsonData::Json* data = MyJsonData::GetDictionary(*reply, "data");
    // A successful reply without a data object stores an empty text, which LoadLocalData skips;
    // the activity already in memory is left alone.
    PlayerInfo::Instance().Prizes().NewLoginJsonData(data ? data->dump() : std::string());
    if (data) LoadData(*data);
}

bool NewLoginAward::LoadData(const MyJsonData::Json& data) {
    try {
        if (MyJsonData::Find(data, "startTime") && MyJsonData::Find(data, "endTime")) {
            startTime = ConvertSecondsToDateTime(ParseInt(data, "startTime"));
            endTime = ConvertSecondsToDateTime(ParseInt(data, "endTime"));
        }
        if (MyJsonData::Find(data, "actId")) pid = ParseInt(data, "actId");
        if (MyJsonData::Find(data, "title")) title = MyJsonData::GetString(data, "title");
        if (MyJsonData::Find(data, "content")) sbuTitle = MyJsonData::GetString(data, "content");
        if (const MyJsonData::Json* list = MyJsonData::Find(data, "award")) {
            if (!list->is_array()) throw std::runtime_error("award is not a list");
            // Each load replaces the list, so a second digest answer cannot pay a day twice.
            std::vector<LoginAward> loaded;
            for (const MyJsonData::Json& e : *list) {
                if (!e.is_object()) throw std::runtime_error("award entry is not an object");
                loaded.push_back(
                    {ParseInt(e, "awardDay"), ParseInt(e, "awardType"), ParseInt(e, "awardNum")});
            }
            // Replaced only after every entry has parsed, so a bad entry leaves the previous
            // awards in place.
            LoginAwardList = std::move(loaded);
        }
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
        return false;
    }
    PlayerInfo& p = PlayerInfo::Instance();
    // Progress belongs to one activity id. With 7 stored and 8 loaded the day count restarts;
    // ResetAct then stores 8, so the next load of 8 keeps the progress. A stored 0 also restarts
    // it.
    if (p.Prizes().CurrentNewLoginIde() == 0 || p.Prizes().CurrentNewLoginIde() != pid) ResetAct();
    return true;
}

void NewLoginAward::ResetAct() {
    PlayerInfo& p = PlayerInfo::Instance();
    p.Prizes().HasGotNewLoginAward(false);
    p.Rewards().NumDateGetAward(0);
    p.Prizes().CurrentNewLoginIde(pid);
}

Tovrik::DateTime NewLoginAward::ConvertSecondsToDateTime(int64_t seconds) {
    return Tovrik::Common::TimeUtility::FromUnixTime(seconds);
}

// An empty award list counts as inactive. Both ends of the window are inclusive and are compared
// with the time from ServerTimeManager.
bool NewLoginAward::IsInActivity() const {
    if (LoginAwardList.empty()) return false;
    const Tovrik::DateTime now = ServerTimeManager::instance().DServerTime();
    return startTime <= now && now <= endTime;
}

bool NewLoginAward::CanGetNewLoginAward() const {
    return IsInActivity() && !PlayerInfo::Instance().Prizes().HasGotNewLoginAward();
}

// Days are claimed strictly in order. With 2 days taken, days 1 and 2 are Got, day 3 is Normal if
// the window is open and the claimed flag is clear, and day 4 onward is DeActive.
WelfareButton::ButtonState NewLoginAward::GetState(int day) const {
    const int got = PlayerInfo::Instance().Get<Key::NumDateGetAward>();
    if (got >= day) return WelfareButton::ButtonState::Got;
    if (day == got + 1 && CanGetNewLoginAward()) return WelfareButton::ButtonState::Normal;
    return WelfareButton::ButtonState::DeActive;
}

int NewLoginAward::GetMaxDayLogin() const {
    int m = 0;
    for (const LoginAward& a : LoginAwardList) m = std::max(m, a.day);
    return m;
}

Tovrik::TimeSpan NewLoginAward::GetTimeLeft() const {
    return endTime - ProfileClock::NowLocal();
}

std::vector<NewLoginAward::LoginAward> NewLoginAward::AwardsOf(int day) const {
    std::vector<LoginAward> out;
    for (const LoginAward& a : LoginAwardList)
        if (a.day == day) out.push_back(a);
    return out;
}

bool NewLoginAward::Claim(int day) {
    // Checking the state again here keeps a stale button from paying a day twice: after day 3 is
    // claimed, GetState(3) is Got.
    if (GetState(day) != WelfareButton::ButtonState::Normal) return false;
    EventLog::LogStr(EventLogType::Welfare, "Welfare_New_Login_Draw", std::to_string(day));
    PlayerInfo& p = PlayerInfo::Instance();
    {
        // The day's mark and its queued rewards reach the file in one write: a crash cannot keep the
        // one without the other.
        const PlayerInfo::SaveBatch oneWrite;
        const auto awards = AwardsOf(day);
        for (std::size_t i = 0; i < awards.size() && i < 2; ++i) PayAward(awards[i].type, awards[i].num);
        // The flag blocks further claims while it is set, and the day count decides which day
        // comes next. Both are needed: without the flag, day 4 would open right after day 3.
        p.Prizes().HasGotNewLoginAward(true);
        p.Rewards().NumDateGetAward(day);
        p.SetDirty();
        p.Save();
    }
    // Raised after the batch has gone out of scope, so handlers that query GetState see the new
    // day as Got.
    claimed.invoke();
    return true;
}

void NewLoginAward::PayAward(int type, int num) {
    using RT = CelebrationRewardType;
    using O = CelebrationRewardOrigin;
    const std::string& welfare = Instance().title;
    auto single = [&](RT t, PowerupType power) {
        CelebrationReward r = WelfareReward(O::WeeklyChallengeNormal, t, num, welfare);
        r.powerupType = power;
        RewardManager::AddRewardToUnlock(r, true);
    };
    switch (type) {
        case 1:
            return single(RT::keys, PowerupType::_notset);
        case 2:
            return single(RT::powerup, PowerupType::hoverboard);
        case 3:
            return single(RT::coins, PowerupType::_notset);
        case 4:
            return single(RT::powerup, PowerupType::scorebooster);
        case 5:
            return single(RT::powerup, PowerupType::headstart2000);
        // Boxes take another route: num is a box count, each rolled into its own reward, whereas
        // the single cases queue one reward with num as its amount.
        case 6:
            return QueueWelfareMysteryBoxes(num, false, welfare);
        case 7:
            return QueueWelfareMysteryBoxes(num, true, welfare);
        case 8:
            return single(RT::treasureTickHero, PowerupType::_notset);
        case 9:
            return single(RT::treasureTickLegend, PowerupType::_notset);
        case 10:
            return single(RT::treasureKey, PowerupType::_notset);
        default:
            return;
    }
}
