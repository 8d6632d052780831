/*
 * Turns the server's activity reply into a list of activities and passes each entry to the code
 * that runs its kind. LoadData sets the server time, appends an entry to listActivitySystem and
 * calls Dispatch, which picks a loader or another manager by sort id. Some branches read the
 * list's first entry, so an entry is stored before it is dispatched. Requests that need a user id
 * go through AskWhenUserKnown, which waits for the id if there is none yet. The results stay in
 * listActivitySystem, listActivityItems, serverTime and IsActivityFinished, where the query
 * methods and the popup find them.
 */
#include "events/activities/SpecificActivity.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/collection/CollectManager.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/festival/ScoreChallangeManager.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/platform/Corvala.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPNetworkManager.h"

namespace {
using Json = SpecificActivity::Json;

// Accepts a whole number only when the entire text is used: "12" gives 12, while "12a", " 12", an
// empty text and a value too large for int give nothing.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Reads a 64-bit number sent as a number or as text. A fraction is cut, 12.9 to 12; a missing key
// or unreadable text gives 0, which ConvertSecondsToDateTime turns into a date in 1970.
int64_t GetInt64(const Json& dict, std::string_view key) {
    const Json* v = MyJsonData::Find(dict, key);
    if (!v) return 0;
    if (v->is_number_integer()) return v->get<int64_t>();
    if (v->is_number()) return static_cast<int64_t>(v->get<double>());
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        int64_t out = 0;
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && p == s.data() + s.size()) return out;
    }
    return 0;
}

int64_t DayOf(const Tovrik::DateTime& t) {
    return t.Ticks() / Tovrik::TimeSpan::TicksPerDay;
}
}  // namespace

// The key under which the finished mark is kept in the preferences; roleName zoz and score 500
// make it end in zoz500. Changing the form would lose the marks already stored.
std::string SpecificActivityItem::FinishedKey() const {
    return "Arabia_2015" + roleName + std::to_string(scoreRequire);
}

void SpecificActivityItem::MarkFinished() {
    hasFinished = true;
    eng::Prefs::setInt(FinishedKey(), 1);
}

SpecificActivity& SpecificActivity::Instance() {
    static SpecificActivity a;
    return a;
}

void SpecificActivity::ResetForTests() {
    SpecificActivity& a = Instance();
    listActivitySystem.clear();
    a.listActivityItems.clear();
    a.serverTime = {};
    a.IsActivityFinished = true;
    a.subscribedSortIds_.clear();
}

Tovrik::DateTime SpecificActivity::ConvertSecondsToDateTime(int64_t seconds) {
    // Clamped so that a hostile number cannot overflow the ticks.
    constexpr int64_t kLimit = 250000000000;  // beyond the calendar's year 9999
    seconds = std::clamp<int64_t>(seconds, -kLimit, kLimit);
    // The eight hours shift the result to UTC+8: 0 seconds becomes 08:00 on the first day of 1970.
    // serverTime passes through the same shift, which keeps the day comparisons consistent.
    return Tovrik::DateTime(
        Tovrik::DateTime::UnixEpochTicks + (seconds + 8 * 3600) * Tovrik::TimeSpan::TicksPerSecond,
        Tovrik::DateTimeKind::Unspecified);
}

// Both end days count in full: an activity ending at 00:00 on the 10th is still active at 23:00
// that day. It relies on serverTime, so LoadData has to set that first.
bool SpecificActivity::IsNewActivityActive(const SpecificActivitySystem& activeTime) const {
    const int64_t today = DayOf(serverTime);
    if (DayOf(activeTime.activityStartTime) > today) return false;
    return DayOf(activeTime.activityEndTime) >= today;
}

bool SpecificActivity::HasActivity() const {
    const auto& list = listActivitySystem;
    // Once the activity is finished, the other managers decide, except while a first entry of sort
    // 5 still shows its prize; that case goes on to the checks below.
    if (IsActivityFinished && (list.empty() || list.front().sortId != 5 || !list.front().bshowGetPrize))
        return LuckyHolidayManager::Instance().HasActivity() ||
               ScoreChallangeManager::Instance().HasActivity() || GatherExchangeManager::HasActivity();
    if (list.empty()) return false;
    const SpecificActivitySystem& first = list.front();
    if (first.sortId == 13 || first.sortId == 14) return false;
    if (IsActivityFinished && first.activityId == 4) return false;
    return true;
}

// Returns the first item for the character or board now in use, or null. The pointer leads into
// listActivityItems and is lost at the next load, which clears that list.
SpecificActivityItem* SpecificActivity::GetActiveActivityItem() {
    PlayerInfo& profile = PlayerInfo::Instance();
    const std::string_view character = NameOf(profile.Collection().currentCharacter());
    const std::string_view board = NameOf(profile.Boards().currentHoverboard());
    for (SpecificActivityItem& item : listActivityItems)
        if ((item.activityType == 1 && item.roleName == character) ||
            (item.activityType == 3 && item.boardName == board))
            return &item;
    return nullptr;
}

// Reports failure by false instead of throwing. The lists are cleared before the reply is checked,
// so a failed load leaves them empty or holding the entries read so far, and IsActivityFinished
// misses its final update.
bool SpecificActivity::LoadData(const Json& data) {
    try {
        serverTime = ConvertSecondsToDateTime(GetInt64(data, "systime"));
        listActivityItems.clear();
        listActivitySystem.clear();
        const Json* list = MyJsonData::GetList(data, "list");
        if (!list) throw std::runtime_error("the reply holds no list");
        // The entries' managers save the profile as they go (a gather exchange of a new id saves at
        // once): one write when the load is through rather than one for each, each taking the disk,
        // and of the last snapshot asked for, so the file ends as the separate saves left it.
        const PlayerInfo::SaveBatch oneSave(PlayerInfo::SaveBatch::Writes::LastSnapshotAsked);
        bool first = true;
        for (const Json& element : *list) {
            if (!element.is_object()) throw std::runtime_error("a list entry is not an object");
            SpecificActivitySystem entry;
            entry.sortId = MyJsonData::GetInt(element, "sortid");
            if (MyJsonData::Find(element, "type")) entry.activityId = MyJsonData::GetInt(element, "type");
            entry.activityTitle = MyJsonData::GetString(element, "title");
            entry.activityStartTime = ConvertSecondsToDateTime(GetInt64(element, "starttime"));
            entry.activityEndTime = ConvertSecondsToDateTime(GetInt64(element, "endtime"));
            entry.gameId = MyJsonData::GetInt(element, "id");
            // The hint follows the current activity: later entries would overwrite it on every load
            // and raise it each time the list holds two kinds.
            if (first) ActivityDataManager::instance().UpdateNewActivityId(entry.sortId, entry.gameId);
            first = false;
            if (const Json* isend = MyJsonData::Find(element, "isend"))
                entry.bshowGetPrize = MyJsonData::TextForm(*isend) == "1";
            if (MyJsonData::Find(element, "content"))
                entry.content = MyJsonData::GetString(element, "content");
            listActivitySystem.push_back(std::move(entry));
            Dispatch(element, listActivitySystem.back());
        }
        // The last entry decides: the flag is true when the list is empty or that entry's days do
        // not include today.
        IsActivityFinished = !(!listActivitySystem.empty() && IsNewActivityActive(listActivitySystem.back()));
        return true;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("SpecificActivity  download failed: ") + e.what());
        return false;
    }
}

void SpecificActivity::Dispatch(const Json& element, const SpecificActivitySystem& entry) {
    // Used for a missing list so that the loops over it simply run zero times;
    // ScoreActivityManager gets the found pointer itself and so can see that there was none.
    static const Json kNoList = Json::array();
    const Json* found = MyJsonData::GetList(element, "actlist");
    const Json& actlist = found ? *found : kNoList;
    const int sort = entry.sortId;
    // Tested ahead of the plain sort 3 branch. An exception here leaves Dispatch and ends the
    // whole load, while the later branch catches it and lets the following entries load.
    if (sort == 3 && entry.activityId == 2) {
        ScoreActivityManager::Instance().LoadEntry(entry, found);
    } else if (sort == ActivitySortIdExt::ToInt(ActivitySortId::GatherExchange)) {
        GatherExchangeManager::CheckActivityVersion(entry.gameId);
    } else if (sort == 2) {
        LoadHeartLadder(actlist);
    } else if (sort == 3) {
        try {
            ScoreActivityManager::Instance().LoadEntry(entry, found);
        } catch (const std::exception& e) {
            eng::Log::error(std::string("SpecificActivity  download failed: ") + e.what());
        }
    } else if (sort == 1 || sort == 4) {
        LoadRewardItems(actlist, entry);
    } else if (sort == 5) {
        LoadGreatWall(entry);
    } else if (sort == 7) {
        LoadCollectFragments(element, entry);
    } else if (sort == 10) {
        // The season reads the list's first activity, whichever entry carries the duel.
        const SpecificActivitySystem& first = listActivitySystem.front();
        PvpSeasonActivity season;
        season.startTime = first.activityStartTime;
        season.endTime = first.activityEndTime;
        season.serverNow = serverTime;
        season.prizeShown = first.bshowGetPrize;
        season.active = IsNewActivityActive(first);
        season.title = first.activityTitle;
        season.content = first.content;
        season.gameId = first.gameId;
        PVPManager::Instance().LoadData(element, season);
        AskWhenUserKnown(10, &SpecificActivity::GetPvpRankList);
    } else if (sort == ActivitySortIdExt::ToInt(ActivitySortId::LuckyHoliday)) {
        LoadLuckyHoliday(element);
    } else if (sort == ActivitySortIdExt::ToInt(ActivitySortId::ScoreChallange)) {
        LoadScoreChallenge(element);
    }
}

void SpecificActivity::LoadHeartLadder(const Json& actlist) {
    // A second load starts the ladder afresh rather than keeping steps the server dropped.
    ActivityData::ActivityPrize.fill({});
    std::size_t i = 0;
    for (const Json& step : actlist) {
        // Checked before the write, since one more step would land past the end of the array. i
        // counts only object steps, so a skipped element leaves no gap.
        if (i == ActivityData::ActivityPrize.size()) {
            eng::Log::error("SpecificActivity: the heart ladder holds five steps; the rest are skipped");
            return;
        }
        if (!step.is_object()) continue;
        ::ActivityPrize& prize = ActivityData::ActivityPrize[i++];
        prize._rewardKeysNum = MyJsonData::GetInt(step, "awardnum");
        const double integral = MyJsonData::GetDouble(step, "integral");
        // Kept below 2e9 so that the value fits an int; 2.5 becomes 2 and 3.5 becomes 4 in the
        // default rounding mode, and infinite or larger values become 0.
        prize._ModelsNum = std::isfinite(integral) && std::abs(integral) < 2e9
                               ? static_cast<int>(std::nearbyint(integral))  // halves to the even neighbour
                               : 0;
    }
}

void SpecificActivity::LoadRewardItems(const Json& actlist, const SpecificActivitySystem& entry) {
    // The score activities name their rewards in "actlist": the character or board ("name"), the score
    // it needs ("score"), the prize kind ("prizetype") and amount ("prizenum").
    const int type = entry.sortId == 1 ? 1 : 3;
    // Adds to the list without clearing it, so entries of sort 1 and 4 in one reply share
    // listActivityItems and the type tells them apart.
    for (const Json& element : actlist) {
        if (!element.is_object()) continue;
        SpecificActivityItem item;
        item.itemId = MyJsonData::GetInt(element, "id");
        item.activityTime = entry.activityEndTime;
        item.activityType = type;
        (type == 1 ? item.roleName : item.boardName) = MyJsonData::GetString(element, "name");
        item.scoreRequire = MyJsonData::GetInt(element, "score");
        item.prizeType = MyJsonData::GetInt(element, "prizetype");
        item.prizeAmount = MyJsonData::GetInt(element, "prizenum");
        // Has to follow roleName and scoreRequire, from which the key is built.
        item.hasFinished = eng::Prefs::getInt(item.FinishedKey(), 0) != 0;
        listActivityItems.push_back(std::move(item));
    }
}

void SpecificActivity::LoadGreatWall(const SpecificActivitySystem& entry) {
    // An activity past its last day is still loaded while its prize is shown.
    if (!entry.bshowGetPrize && !IsNewActivityActive(entry)) return;
    IsActivityFinished = false;
    AskWhenUserKnown(5, &SpecificActivity::OnAskGreatWallRank);
    const int firstId = listActivitySystem.front().gameId;
    // A new id resets the gold box countdown once; the id is stored at the same time, so repeated
    // loads of the same activity leave the countdown alone.
    if (firstId != CollectGreatWallManager::LastId()) {
        CollectGreatWallManager::LastId(firstId);
        PlayerInfo::Instance().Collect().CountdownOfOpenGoldBox(0);
        PlayerInfo::Instance().SaveIfDirty();
    }
}

void SpecificActivity::LoadCollectFragments(const Json& element, const SpecificActivitySystem& entry) {
    static const Json kEmpty = Json::object();
    const Json* found = MyJsonData::GetDictionary(element, "goods");
    const Json& goods = found ? *found : kEmpty;
    CollectActivityAssets::AssetsUrl = MyJsonData::GetString(goods, "imgUrl");
    CollectActivityAssets::CollectActivityTitle = MyJsonData::GetString(goods, "name");
    CollectActivityManager::collectActivityType = MyJsonData::GetString(goods, "type");
    CollectActivityAssets::CollectModelList.clear();
    if (const Json* debris = MyJsonData::GetList(goods, "debris"))
        CollectActivityAssets::CollectModelList = CollectActivityAssets::ReadModelList(*debris);
    if (MyJsonData::Find(element, "award") && MyJsonData::Find(element, "id")) {
        CollectActivityManager::awardlist = MyJsonData::GetString(element, "award");
        CollectActivityManager::collectActivityID = MyJsonData::TextForm(*MyJsonData::Find(element, "id"));
    }
    if (IsNewActivityActive(entry)) AskWhenUserKnown(7, &SpecificActivity::OnAskCollectActivityRank);
}

void SpecificActivity::LoadLuckyHoliday(const Json& element) {
    LuckyHolidayManager& lucky = LuckyHolidayManager::Instance();
    lucky.IsNetworkConnected = true;
    const Json* user = MyJsonData::GetDictionary(element, "userData");
    if (!user) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    if (const Json* goods = MyJsonData::GetList(*user, "goods")) {
        std::vector<int> received;
        // The goods are read completely before the stored record is replaced, so a single
        // unreadable id leaves the draw count and the awards as they were.
        bool readable = true;
        for (const Json& g : *goods) {
            const std::optional<int> id = ParseInt(MyJsonData::TextForm(g));
            if (!id) {
                readable = false;
                break;
            }
            // Goods outside the nine awards name no award index.
            const int index = *id - LuckyHolidayManager::GoodsBase;
            if (index < 0 || index >= static_cast<int>(LuckyHolidayManager::AwardList.size())) continue;
            received.push_back(index);
        }
        if (readable) {
            // Counts the whole list, including goods that name no award: five goods of which two
            // fall outside give 5 draws and three indices.
            lucky.DrawNum(static_cast<int>(goods->size()));
            profile.luckyHoliday_ReceiveAwardIndexSet.clear();
            for (int i : received) profile.Prizes().AddLuckyHolidayReceiveAward(i);
        }
    }
    // Read on its own, so unreadable goods do not hold it back; a negative count is ignored.
    if (const Json* collect = MyJsonData::Find(*user, "collectNum")) {
        const std::optional<int> n = ParseInt(MyJsonData::TextForm(*collect));
        if (n && *n >= 0) lucky.CollectNumInServer(*n);
    }
}

void SpecificActivity::LoadScoreChallenge(const Json& element) {
    ScoreChallangeManager& challenge = ScoreChallangeManager::Instance();
    challenge.IsNetworkConnected = true;
    const Json* scores = MyJsonData::GetDictionary(element, "challengeScore");
    if (!scores) return;
    // The server's record replaces the local one; a bad member stops the refill there.
    challenge.receiveAwardDict.clear();
    for (const auto& [key, value] : scores->items()) {
        const std::optional<int> k = ParseInt(key);
        // The value must be text; a plain number counts as unreadable and ends the refill, with
        // the entries read before it kept.
        const std::optional<int> v =
            value.is_string() ? ParseInt(value.get_ref<const std::string&>()) : std::optional<int>{};
        if (!k || !v) {
            CDebugLog::instance().CDLog("SpecificActivity: unreadable score challenge entry " + key);
            return;
        }
        challenge.receiveAwardDict[*k] = *v == 1;
    }
}

// Asks at once when the user id is known, otherwise subscribes one time for each sort id, so
// repeated loads before the id arrives do not pile up requests.
void SpecificActivity::AskWhenUserKnown(int sortId, void (SpecificActivity::*ask)()) {
    if (!Corvala::_userid().empty()) {
        (this->*ask)();
        return;
    }
    if (std::find(subscribedSortIds_.begin(), subscribedSortIds_.end(), sortId) != subscribedSortIds_.end())
        return;
    subscribedSortIds_.push_back(sortId);
    // Only the member pointer is captured; the request runs on Instance() and reads the state as
    // it is then, not as it was when subscribing.
    Corvala::getUserIdHandler().subscribe([ask] { (Instance().*ask)(); });
}

void SpecificActivity::OnAskGreatWallRank() {
    // Read when the request is made, by which time a later load may have emptied the list.
    const bool withAward = !listActivitySystem.empty() && listActivitySystem.front().bshowGetPrize;
    ActivityDataManager::instance().GetGreatWallRank(withAward);
}

void SpecificActivity::OnAskCollectActivityRank() {
    ActivityDataManager::instance().LoadCollectAssets(CollectActivityAssets::AssetsUrl);
    ActivityDataManager::instance().GetCollectActivityRank();
}

void SpecificActivity::GetPvpRankList() {
    PVPNetworkManager::Instance().GetRankList(true, 0, 29, nullptr);
}
