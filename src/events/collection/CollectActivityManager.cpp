/*
 * Turns the ranking reply into fragment counts, a ranking and a list of award steps, and answers
 * how many sets and fragments the player has. A reply enters through LoadRankData, which stores
 * the server counts first and then has ResolveAwardList merge the award text with the stored
 * record. The run counts sit beside the server counts in class-wide fields, and the set arithmetic
 * reads both afresh on each call, so no sum is cached. Payment goes through
 * GetCollectActivityAward to list the due steps and MarkStepReceived to book one, which rewrites
 * the whole record. The rest chains the popups and reads the fragment kinds of the activity list.
 */
#include "events/collection/CollectActivityManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "events/collection/RorizActivityManager.h"
#include "events/lottery/ScratchActivityManager.h"
#include "meta/profile/PlayerInfo.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Json = nlohmann::ordered_json;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Accepts a whole decimal number with blanks around it: " +12 " gives 12, while "", "12a" and a
// value beyond 32 bits give nullopt. The plus sign is removed by hand because std::from_chars does
// not take one.
std::optional<int32_t> ParseInt(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Parts of a text split at a separator, empty parts dropped.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        const std::size_t at = s.find(sep);
        const std::string_view part = s.substr(0, at);
        if (!part.empty()) out.push_back(part);
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    return out;
}

// Only the input is lowered, so the words compared against must be written in lower case. "True",
// as the record stores it, matches "true".
std::optional<bool> ParseFlag(std::string_view s) {
    s = Trim(s);
    auto same = [s](std::string_view w) {
        return s.size() == w.size() && std::equal(s.begin(), s.end(), w.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (same("true")) return true;
    if (same("false")) return false;
    return std::nullopt;
}

std::string BundleVersion() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

// Negative counts from the server become 0, which the minimum and sum functions below rely on for
// sensible results.
int32_t Clamp(int32_t v) {
    return std::max<int32_t>(0, v);
}

// Sums that stay within 32 bits whatever the server sends.
int Sum(std::initializer_list<int64_t> values) {
    const int64_t s = std::accumulate(values.begin(), values.end(), int64_t{0});
    return static_cast<int>(std::clamp<int64_t>(s, 0, INT32_MAX));
}

}  // namespace

// The order decides what a bad reply leaves behind. A throw before the clear keeps the old rows, a
// missing ranklist leaves the ranking empty, and a bad row leaves the rows read before it. The
// counts from userInfo stay stored in the last two cases. A reply without userInfo is accepted and
// keeps the counts and award steps as they were.
void ActivityAll::Internal::CollectActivityLeaderboard::LoadData(const Json& data) {
    using M = CollectActivityManager;
    // Stamped before the reply is checked, so a reply that throws further down has moved it too.
    M::thanTime = static_cast<int32_t>(eng::Time::realtimeSinceStartup());
    const Json* list = MyJsonData::GetDictionary(data, "list");
    if (!list) throw std::runtime_error("the ranking reply holds no list");
    if (const Json* user = MyJsonData::GetDictionary(*list, "userInfo")) {
        M::collectActivityFragment1 = Clamp(MyJsonData::GetInt(*user, "1"));
        M::collectActivityFragment2 = Clamp(MyJsonData::GetInt(*user, "2"));
        M::collectActivityFragment3 = Clamp(MyJsonData::GetInt(*user, "3"));
        M::collectActivityFragment4 = Clamp(MyJsonData::GetInt(*user, "4"));
        M::collectActivityHadSubmit = Clamp(MyJsonData::GetInt(*user, "receiveNum"));
        // Must follow the five counts above, because resolving the steps compares their thresholds
        // with the total computed from those counts.
        M::ResolveAwardList(M::awardlist, M::collectActivityID);
    }
    CollectActivityPlayers.clear();
    const Json* ranks = MyJsonData::GetList(*list, "ranklist");
    if (!ranks) throw std::runtime_error("the ranking reply holds no ranklist");
    for (const Json& row : *ranks) {
        if (!row.is_object()) throw std::runtime_error("a ranking row is no object");
        if (CollectActivityPlayers.size() == M::kMaxRows) {
            eng::Log::warning("CollectActivity: the ranking is cut to its first rows");
            break;
        }
        CollectActivityPlayer p;
        p.Name = MyJsonData::GetString(row, "nick");
        p.Time = Clamp(MyJsonData::GetInt(row, "time"));
        p.Num = Clamp(MyJsonData::GetInt(row, "num"));
        p.UserId = MyJsonData::GetString(row, "userid");
        // Needs both the raw name and the user id, so it comes after the two reads.
        p.Name = Strings::Nickname(p.Name, p.UserId);
        CollectActivityPlayers.push_back(std::move(p));
    }
}

ActivityAll::Internal::CollectActivityLeaderboard& CollectActivityManager::CollectActivityLeaderboard() {
    static ActivityAll::Internal::CollectActivityLeaderboard board;
    return board;
}

ActivityAll::Internal::CollectActivityAnnouncement& CollectActivityManager::Announcement() {
    static ActivityAll::Internal::CollectActivityAnnouncement a;
    return a;
}

std::array<int32_t, 4> CollectActivityManager::ServerCounts() {
    return {collectActivityFragment1, collectActivityFragment2, collectActivityFragment3,
            collectActivityFragment4};
}

std::array<int32_t, 4> CollectActivityManager::RunCounts() {
    return {collectActivityNoSubmit1, collectActivityNoSubmit2, collectActivityNoSubmit3,
            collectActivityNoSubmit4};
}

// Hands out the live counter, so a caller can raise it in place.
int32_t& CollectActivityManager::RunCount(CollectActivityType kind) {
    switch (kind) {
        case CollectActivityType::CollectModel1:
            return collectActivityNoSubmit1;
        case CollectActivityType::CollectModel2:
            return collectActivityNoSubmit2;
        case CollectActivityType::CollectModel3:
            return collectActivityNoSubmit3;
        case CollectActivityType::CollectModel4:
            return collectActivityNoSubmit4;
        case CollectActivityType::None:
            break;
    }
    // None has no counter, yet a reference must be returned. This spare one is set back to 0 on
    // each call, so whatever was written to it never shows up in a count.
    static int32_t none = 0;
    none = 0;
    return none;
}

// Complete sets held by the server counts: the scarcest kind limits them, so counts of 3, 1, 2 and
// 5 make 1 set.
int CollectActivityManager::AmountOfTotalPrize() {
    const auto f = ServerCounts();
    return *std::min_element(f.begin(), f.end());
}

// Counts each claimed prize as the four fragments of its set. Server counts 3, 1, 2, 0 with run
// counts 1, 0, 0, 0 and 2 claimed prizes give 6 + 1 + 8 = 15. The factor is widened to 64 bits
// before multiplying so the product cannot overflow.
int CollectActivityManager::AmountOfTotalFragments() {
    const auto f = ServerCounts();
    const auto n = RunCounts();
    return Sum({f[0], f[1], f[2], f[3], n[0], n[1], n[2], n[3], int64_t{4} * collectActivityHadSubmit});
}

// Number of kinds the server counts lack altogether: 3, 0, 2, 0 gives 2. Pickups of the current
// run are not considered.
int CollectActivityManager::AmountOfNeedToGetPrize() {
    const auto f = ServerCounts();
    return static_cast<int>(std::count(f.begin(), f.end(), 0));
}

bool CollectActivityManager::hadGetFragmentsInGame() {
    const auto n = RunCounts();
    return std::any_of(n.begin(), n.end(), [](int32_t v) { return v != 0; });
}

// Sets this run adds to those already held. Server counts 2, 1, 1, 3 and run counts 0, 1, 2, 0 add
// up to 2, 2, 3, 3, so 2 sets are possible where 1 was held, and the result is 1.
int CollectActivityManager::JudgeColletFinish() {
    const auto f = ServerCounts();
    const auto n = RunCounts();
    int64_t withRun = INT64_MAX;
    // Added in 64 bits, since two large 32-bit counts could overflow.
    for (std::size_t k = 0; k < 4; ++k) withRun = std::min<int64_t>(withRun, int64_t{f[k]} + n[k]);
    const int64_t held = *std::min_element(f.begin(), f.end());
    return static_cast<int>(std::clamp<int64_t>(withRun - held, 0, INT32_MAX));
}

// True when no other kind has a lower total of server and run count; ties count as true. With
// totals 2, 2, 3, 3 the first two kinds answer true and the last two false.
bool CollectActivityManager::JudgeColletFinishOfType(CollectActivityType kind) {
    if (kind == CollectActivityType::None) return false;
    const auto f = ServerCounts();
    const auto n = RunCounts();
    const auto k = static_cast<std::size_t>(kind);
    const int64_t mine = int64_t{f[k]} + n[k];
    for (std::size_t o = 0; o < 4; ++o)
        if (o != k && mine > int64_t{f[o]} + n[o]) return false;
    return true;
}

// The empty case is caught first because min_element would then return the end iterator, which
// must not be read.
int CollectActivityManager::ReturnMinOfArray(const std::vector<int>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// Looks at the server counts only, so a kind first picked up in the current run stays false until
// a ranking reply includes it.
std::array<bool, 4> CollectActivityManager::ModelUIShowCtrl() {
    const auto f = ServerCounts();
    return {f[0] > 0, f[1] > 0, f[2] > 0, f[3] > 0};
}

void CollectActivityManager::ClearCollectActivityFragmentNoSubmit() {
    // What a closed game left of its run goes to the server before this run's counts start again.
    KeepUnfinishedRun();
    collectActivityNoSubmit1 = collectActivityNoSubmit2 = collectActivityNoSubmit3 =
        collectActivityNoSubmit4 = 0;
    // Written only when it differs, and an empty activity id leaves the stored one in place.
    if (!collectActivityID.empty() && eng::Prefs::getString(kRunIdKey) != collectActivityID)
        eng::Prefs::setString(kRunIdKey, collectActivityID);
    // Has to come after KeepUnfinishedRun: once true, the saved counts are taken to be this
    // process's run, no longer one left by a closed game.
    runCountsLive = true;
}

void CollectActivityManager::KeepRunCount(CollectActivityType kind) {
    // None has the value 4, one past the last key, and is dropped by the range check below.
    const auto k = static_cast<std::size_t>(kind);
    if (k >= kRunCountKeys.size()) return;
    static const std::array<std::string, 4> keys{kRunCountKeys[0], kRunCountKeys[1], kRunCountKeys[2],
                                                 kRunCountKeys[3]};
    eng::Prefs::setInt(keys[k], RunCount(kind));
}

// Clears the saved copy only; the counters in memory keep their values, so the sums above still
// include the run. Keys that already read 0 are not written again.
void CollectActivityManager::ForgetRunCounts() {
    runCountsLive = false;
    for (const char* key : kRunCountKeys)
        if (eng::Prefs::getInt(key) != 0) eng::Prefs::setInt(key, 0);
}

// "10#1#5" on one line and "20#3#500" on the next give two steps. Blank lines and lines with fewer
// than three parts are skipped, and parts after the third are ignored. An unreadable amount throws
// and discards the whole list, even when its line would have been dropped as a duplicate.
std::vector<CollectActivityManager::AwardCells> CollectActivityManager::ParseAwardList(
    std::string_view awards) {
    std::vector<AwardCells> steps;
    std::size_t start = 0;
    while (start < awards.size()) {
        // Either character ends a line, so a "\r\n" pair yields an extra empty line, which is
        // skipped below.
        std::size_t end = awards.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = awards.size();
        const std::string_view line = awards.substr(start, end - start);
        start = end + 1;
        // The parts as a line of "#"-separated values has them, empty ones included.
        std::vector<std::string_view> parts;
        // Split would not do here because it drops empty parts: in "10##5" the amount would move
        // into the place of the code.
        for (std::size_t p = 0;;) {
            const std::size_t q = line.find('#', p);
            parts.push_back(line.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
            if (q == std::string_view::npos) break;
            p = q + 1;
        }
        if (Trim(line).empty() || parts.size() < 3) continue;
        AwardCells step;
        // Not checked to be a number. A step with another text stays in the list, but it is never
        // reached, since the later comparisons need a parsed threshold.
        step.awardLevel = std::string(Trim(parts[0]));
        step.awardType = std::string(Trim(parts[1]));
        const std::optional<int32_t> amount = ParseInt(parts[2]);
        if (!amount) throw std::runtime_error("an award amount is no number");
        step.awardAmount = *amount;
        // Thresholds are compared as text, so "10" and "010" count as two steps.
        if (std::any_of(steps.begin(), steps.end(),
                        [&](const AwardCells& s) { return s.awardLevel == step.awardLevel; })) {
            eng::Log::warning("collectActivity award: threshold " + step.awardLevel +
                              " is listed twice; the first is kept");
            continue;
        }
        if (steps.size() == kMaxSteps) {
            eng::Log::warning("collectActivity award: the list is cut to its first steps");
            break;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// "10#True*20#False" gives 10 with true and 20 with false. Entries lacking a threshold or a flag
// are skipped, while a flag that is present but unreadable throws.
std::vector<std::pair<std::string, bool>> CollectActivityManager::ParseAwardRecord(std::string_view record) {
    std::vector<std::pair<std::string, bool>> out;
    for (std::string_view entry : Split(record, '*')) {
        const std::vector<std::string_view> parts = Split(entry, '#');
        if (parts.size() < 2) continue;
        const std::optional<bool> flag = ParseFlag(parts[1]);
        if (!flag) throw std::runtime_error("a recorded award flag is neither True nor False");
        const std::string level(Trim(parts[0]));
        if (std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.first == level; })) {
            eng::Log::warning("collectActivity award record: threshold " + level +
                              " twice; the first is kept");
            continue;
        }
        out.emplace_back(level, *flag);
    }
    return out;
}

// The key's presence is tested apart from its value, so an empty activity id also counts as new
// when nothing was ever stored.
bool CollectActivityManager::IsNewCollectActivity(const std::string& newActivityID) {
    return !eng::Prefs::hasKey(kAwardLastIdKey) || eng::Prefs::getString(kAwardLastIdKey) != newActivityID;
}

// Changes nothing; it only judges. For "10#1#5" and a total of 12 the answer is true while
// PlayerInfo::firstPlay is set and false otherwise.
bool CollectActivityManager::AwardHadReceiveAndCleanFiles(std::string_view awards) {
    const std::size_t hash = awards.find('#');
    const std::string_view head = Trim(awards.substr(0, hash));
    // No award list: no steps to judge.
    if (Trim(awards).empty()) return false;
    const std::optional<int32_t> first = ParseInt(head);
    if (!first) {
        eng::Log::error(
            "collectActivity award on server is error!!! System.Exception e = the first threshold \"" +
            std::string(head.substr(0, 32)) + "\" is no number");
        return false;
    }
    return PlayerInfo::firstPlay && AmountOfTotalFragments() >= *first;
}

// A throw from either parser leaves award_dic empty. Because the record is saved last, the stored
// record of an activity already known is then still unchanged.
void CollectActivityManager::ResolveAwardList(std::string_view awards, const std::string& newActivityID) {
    award_dic.clear();
    // The old record is emptied before it is read below, otherwise flags of the previous activity
    // would mark equal thresholds of this one as received.
    if (IsNewCollectActivity(newActivityID)) {
        eng::Prefs::setString(kAwardFilesKey, "");
        eng::Prefs::setString(kAwardLastIdKey, newActivityID);
        eng::Prefs::setString(kAwardLastVersionKey, BundleVersion());
    }
    const std::string stored = eng::Prefs::getString(kAwardFilesKey);
    const bool recordExisted = !stored.empty();
    const auto record = ParseAwardRecord(stored);
    std::vector<AwardCells> steps = ParseAwardList(awards);
    const bool allReceived = AwardHadReceiveAndCleanFiles(awards);
    const int total = AmountOfTotalFragments();
    for (AwardCells& step : steps) {
        bool received = false;
        if (allReceived) {
            // Only the steps the total already reaches were paid before; higher ones stay to be won.
            const std::optional<int32_t> level = ParseInt(step.awardLevel);
            received = level && *level <= total;
        }
        // The record can only turn a step to received, never back. With a total of 12 and steps 10
        // and 20, the first-play rule marks 10, while 20 is marked only if the record says True.
        if (!received && recordExisted) {
            const auto it = std::find_if(record.begin(), record.end(),
                                         [&](const auto& e) { return e.first == step.awardLevel; });
            received = it != record.end() && it->second;
        }
        step.awardHadReceive = received;
        award_dic.push_back(std::move(step));
    }
    SaveAwardListToFiles();
}

// The inverse of ParseAwardRecord: each step ends in a separator and the last one is removed. No
// steps give an empty text, which ResolveAwardList reads as no record.
std::string CollectActivityManager::AwardRecordText() {
    std::string text;
    for (const AwardCells& step : award_dic) {
        text += step.awardLevel;
        text += '#';
        text += step.awardHadReceive ? "True" : "False";
        text += '*';
    }
    if (!text.empty()) text.pop_back();
    return text;
}

void CollectActivityManager::SaveAwardListToFiles() {
    eng::Prefs::setString(kAwardFilesKey, AwardRecordText());
    // A failed save is only logged. Callers are not told, so MarkStepReceived still answers true.
    if (!eng::Prefs::save())
        eng::Log::error("collectActivity award record: the preferences could not be saved");
}

// Returns copies, so the caller's list outlives a later rebuild of award_dic. It also means that
// changing a returned step books nothing; that takes MarkStepReceived.
std::vector<CollectActivityManager::AwardCells> CollectActivityManager::GetCollectActivityAward() {
    const int total = AmountOfTotalFragments();
    std::vector<AwardCells> out;
    for (const AwardCells& step : award_dic) {
        const std::optional<int32_t> level = ParseInt(step.awardLevel);
        if (level && *level <= total && !step.awardHadReceive) out.push_back(step);
    }
    return out;
}

// The pointer leads into award_dic and must not be kept across ResolveAwardList, which rebuilds
// that vector. The level must match the stored text exactly.
CollectActivityManager::AwardCells* CollectActivityManager::FindStep(std::string_view level) {
    for (AwardCells& step : award_dic)
        if (step.awardLevel == level) return &step;
    return nullptr;
}

// Repeats the checks of GetCollectActivityAward, because the total or the steps may have changed
// since the list was taken. A second call for the same level answers false, so a caller that pays
// only on true pays once.
bool CollectActivityManager::MarkStepReceived(std::string_view level) {
    AwardCells* step = FindStep(level);
    if (!step || step->awardHadReceive) return false;
    const std::optional<int32_t> threshold = ParseInt(step->awardLevel);
    if (!threshold || *threshold > AmountOfTotalFragments()) return false;
    // Set before saving, since the record text is built from award_dic.
    step->awardHadReceive = true;
    SaveAwardListToFiles();
    return true;
}

void CollectActivityManager::LoadRankData(const Json& data) {
    CollectActivityLeaderboard().LoadData(data);
}

namespace {

// The confirm action is stored before the popup is queued, so it is in place by the time the popup
// can be confirmed.
void QueueTips(const std::string& title, void (*next)()) {
    UIScreenController* c = UIScreenController::Instance();
    if (c) c->PublicTipsPopupOnSureBtn = next;
    UIScreenController::CloseTopPopup();
    UIScreenController::QueuePopupWithMessResult("PublicTipsPopup", title, false);
}

// The confirm action serves one popup. Both targets below drop it first, so a later tips popup
// does not inherit it.
void ClearConfirm() {
    if (UIScreenController* c = UIScreenController::Instance()) c->PublicTipsPopupOnSureBtn = nullptr;
}

}  // namespace

void CollectActivityManager::GoToPublicTipsPopupToCollectAcitivityPopup(const std::string& title) {
    QueueTips(title, &GoToCollectAcitivityPopup);
}

void CollectActivityManager::GoToPublicTipsPopupToPutPhoneNumPopup(const std::string& title) {
    QueueTips(title, &GoToCollectAcitivityPutPhoneNumPopup);
}

// Serves both as the confirm action of the tips popup and as a direct call; it closes the top
// popup in either case before queuing the next.
void CollectActivityManager::GoToCollectAcitivityPopup() {
    ClearConfirm();
    UIScreenController::CloseTopPopup();
    if (RorizActivityManager::Instance().IsActivityActive())
        UIScreenController::QueuePopup("RorIzCollectActivityPopup");
    else if (ScratchActivityManager::Instance().IsScratchActivityActive())
        UIScreenController::QueuePopup("ScratchPopup");
    else
        UIScreenController::QueuePopup("CollectActivityPopup");
}

void CollectActivityManager::GoToCollectAcitivityPutPhoneNumPopup() {
    ClearConfirm();
    UIScreenController::CloseTopPopup();
    UIScreenController::QueuePopup("CollectActivityPutPhoneNumPopup");
}

// These fields are class-wide and would carry over from one test to the next. The preference store
// is not touched, so stored records and run counts survive this call.
void CollectActivityManager::ResetForTests() {
    IsNetworkConnected = false;
    collectActivityType.clear();
    awardlist.clear();
    collectActivityID.clear();
    collectActivityFragment1 = collectActivityFragment2 = collectActivityFragment3 =
        collectActivityFragment4 = 0;
    collectActivityHadSubmit = 0;
    collectActivityNoSubmit1 = collectActivityNoSubmit2 = collectActivityNoSubmit3 =
        collectActivityNoSubmit4 = 0;
    runCountsLive = false;
    thanTime = 0;
    award_dic.clear();
    CollectActivityLeaderboard().CollectActivityPlayers.clear();
    collectActivityPopupBackBtn = nullptr;
    collectActivityPutPhoneNumPopupBackBtn = nullptr;
    collectActivityCheckPhoneNumPopupBackBtn = nullptr;
    CollectActivityAssets::CollectModelList.clear();
    CollectActivityAssets::AssetsUrl.clear();
    CollectActivityAssets::CollectActivityTitle.clear();
    CollectActivityAssets::CollectAssetPic.clear();
    CollectActivityAssets::CollectPopupIcon.clear();
    CollectActivityAssets::CollectTipPic.clear();
    CollectActivityAssets::CollectAssetPicLoaded = false;
    CollectActivityAssets::CollectPopupIconLoaded = false;
    CollectActivityAssets::CollectTipPicLoaded = false;
}

// The position in the result is the fragment kind, so the order of the list matters. An element
// that is no object takes no position, and the next one moves up. Anything other than an array
// gives an empty list.
std::vector<CollectActivityAssets::CollectModelItem> CollectActivityAssets::ReadModelList(const Json& list) {
    std::vector<CollectModelItem> out;
    if (!list.is_array()) return out;
    for (const Json& d : list) {
        if (!d.is_object()) continue;
        if (out.size() == 4) {
            eng::Log::warning("CollectActivity: more than four fragment kinds; the rest are skipped");
            break;
        }
        CollectModelItem model;
        model.CollectId = MyJsonData::GetInt(d, "debrisId");
        model.CollectModelName = MyJsonData::GetString(d, "debrisName");
        const double p = MyJsonData::GetDouble(d, "debrisProbability");
        // Zero, negative and non-finite weights become 0, and so does anything from 1e6 upwards.
        model.CollectProbability = std::isfinite(p) && p > 0.0 && p < 1e6 ? static_cast<float>(p) : 0.0f;
        out.push_back(std::move(model));
    }
    return out;
}

// Returns a reference into CollectModelList, valid until that list changes. None, or a kind beyond
// a shorter list, gets the static empty text so there is always something to refer to.
const std::string& CollectActivityAssets::NameOf(CollectActivityType kind) {
    static const std::string kNone;
    const auto k = static_cast<std::size_t>(kind);
    return k < CollectModelList.size() ? CollectModelList[k].CollectModelName : kNone;
}
