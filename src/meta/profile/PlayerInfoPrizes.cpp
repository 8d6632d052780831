/*
 * Writes the lottery, lucky-roll, welfare and login-award fields of the profile and answers
 * whether a daily reward is still open. The PlayerInfo helper a setter picks decides whether the
 * value is saved at once, waits for a later save or goes in quietly. Day questions compare a
 * stored date text with the current day, mostly the server's. The scratch-card flags bypass the
 * profile and live in the preference store.
 */
#include "meta/profile/PlayerInfoPrizes.h"

#include "engine/platform/Prefs.h"
#include "events/festival/LuckyHolidayManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileCodecs.h"
#include "meta/profile/ProfileDays.h"
#include "meta/profile/ProfileServices.h"

using Key = ProfileKey;

// The last argument chooses when to save: false saves at once, while true, as for the JSON texts
// below, saves at once only on a change.
void PlayerInfoPrizes::lotteryTickNum(int v) {
    p_.SetSaving(p_.Ref<Key::LotteryTickNum>(), v, false);
}
void PlayerInfoPrizes::theLotteryClickDate(int v) {
    p_.SetSaving(p_.Ref<Key::TheLotteryClickDate>(), v, false);
}
void PlayerInfoPrizes::LotteryTimes(int v) {
    p_.SetAlways(p_.Ref<Key::LotteryTimes>(), v);
}
void PlayerInfoPrizes::LotteryMD5Key(const std::string& v) {
    p_.SetPlain(p_.Ref<Key::LotteryMD5Key>(), v);
}
void PlayerInfoPrizes::LuckyRollJsonData(const std::string& v) {
    p_.SetSaving(p_.Ref<Key::LuckyRollJsonData>(), v, true);
}
void PlayerInfoPrizes::NewLoginJsonData(const std::string& v) {
    p_.SetSaving(p_.Ref<Key::NewLoginJsonData>(), v, true);
}
// Quiet, both: they reach the file with the save of the roll or of the award that changes them.
void PlayerInfoPrizes::FreeLuckyRollTodayCount(int v) {
    PlayerInfo::SetQuiet(p_.Ref<Key::FreeLuckyRollTodayCount>(), v);
}
void PlayerInfoPrizes::CurrentNewLoginIde(int v) {
    PlayerInfo::SetQuiet(p_.Ref<Key::CurrentNewLoginIde>(), v);
}
// Marks the profile dirty itself, so that a roll count written by the quiet setter is covered by
// this save too.
void PlayerInfoPrizes::SaveLuckyRollData() {
    p_.SetDirty();
    p_.Save();
}
// Replaces the whole earlier list; nothing is appended.
void PlayerInfoPrizes::AddWelfareTreasureRandResult(const std::vector<int>& list) {
    p_.SetDirty();
    p_.welfareTreasureRandResult = list;
}
// The indexes form a set, so receiving the same award twice keeps one entry, though the profile is
// marked dirty each time.
void PlayerInfoPrizes::AddLuckyHolidayReceiveAward(int i) {
    p_.luckyHoliday_ReceiveAwardIndexSet.insert(i);
    p_.SetDirty();
}
// Needs every index of AwardList in the set: with 3 awards, {0, 2} fails at 1. An empty AwardList
// gives true, and indexes beyond the list are ignored.
bool PlayerInfoPrizes::LuckyHolidayIsAllReceive() const {
    for (std::size_t i = 0; i < LuckyHolidayManager::AwardList.size(); ++i)
        if (!p_.luckyHoliday_ReceiveAwardIndexSet.contains(static_cast<int>(i))) return false;
    return true;
}

bool PlayerInfoPrizes::HasWelfareQQShareReward() const {
    return ProfileDays::IsShareRewardDue(p_.Get<Key::WelfareShareQQDate>());
}
bool PlayerInfoPrizes::HasWelfareWXShareReward() const {
    return ProfileDays::IsShareRewardDue(p_.Get<Key::WelfareShareWXDate>());
}

// The day flags below go through this pair, which goes by the server's day rather than the
// device's.
bool PlayerInfoPrizes::ServerDay(const std::string& stored) const {
    return p_.GetPerDayServer(stored);
}
void PlayerInfoPrizes::ServerDay(std::string& stored, bool v) {
    p_.SetPerDayServer(stored, v);
}
bool PlayerInfoPrizes::hasShowEnvelopesToday() const {
    return ServerDay(p_.Get<Key::LastDateGetEnvelopes>());
}
void PlayerInfoPrizes::hasShowEnvelopesToday(bool v) {
    ServerDay(p_.Ref<Key::LastDateGetEnvelopes>(), v);
}
bool PlayerInfoPrizes::HasShareBoxToday() const {
    return ServerDay(p_.Get<Key::ShareTime>());
}
void PlayerInfoPrizes::HasShareBoxToday(bool v) {
    ServerDay(p_.Ref<Key::ShareTime>(), v);
}

bool PlayerInfoPrizes::HasGotNewLoginAward() const {
    const auto server = ProfileServices::OnlineSetting("share_systime");
    if (!server) return true;  // without a server date the award counts as taken
    const auto today = ProfileClock::ParseDateTime(*server);
    const auto stored = ProfileClock::ParseDateTime(p_.Get<Key::HasGotNewLoginAward>());
    // Compares days without the time: an award stored on the 5th counts as taken all through the
    // 5th and is open again on the 6th. If either text is not a date, the award counts as not
    // taken.
    return today && stored && today->Date() <= stored->Date();
}

void PlayerInfoPrizes::HasGotNewLoginAward(bool v) {
    auto& stored = p_.Ref<Key::HasGotNewLoginAward>();
    const auto server = ProfileServices::OnlineSetting("share_systime");
    // quiet: the claim that sets it saves the profile itself
    stored = v && server ? *server : PlayerInfo::MinDateText();
}

namespace {
// A missing key and a text that does not parse as a bool both read as false.
bool ReadFlag(const char* key) {
    return ProfileCodecs::ParseBool(eng::Prefs::getString(key, "False")).value_or(false);
}
// Goes to the preference store directly, so it needs neither a dirty mark nor a profile save.
void WriteFlag(const char* key, bool v) {
    eng::Prefs::setString(key, v ? "True" : "False");
}
}  // namespace

bool PlayerInfoPrizes::HasScratchAward() {
    return ReadFlag("anyScratchAward");
}
void PlayerInfoPrizes::HasScratchAward(bool v) {
    WriteFlag("anyScratchAward", v);
}
bool PlayerInfoPrizes::IsScratchAward() {
    // The key's spelling is part of the stored data; with another spelling, flags already written
    // would read as false.
    return ReadFlag("isScractaward_n");
}
void PlayerInfoPrizes::IsScratchAward(bool v) {
    WriteFlag("isScractaward_n", v);
}
bool PlayerInfoPrizes::HasGetScratchAward() {
    return ReadFlag("isGetScratchAward_n");
}
void PlayerInfoPrizes::HasGetScratchAward(bool v) {
    WriteFlag("isGetScratchAward_n", v);
}
bool PlayerInfoPrizes::hasScratchShareResult() {
    return ReadFlag("_hasScratchShareResult_n");
}
void PlayerInfoPrizes::hasScratchShareResult(bool v) {
    WriteFlag("_hasScratchShareResult_n", v);
}
