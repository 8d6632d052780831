/*
 * Keeps the local player's season and ladder state and applies the rules for moving along the
 * ladder. Replies supply the season window, the rank records and a packed rank value, which is
 * decoded into major rank, small rank, stars and points. Nearly every ladder rule then looks up
 * the record of the current major rank, so the records have to be loaded before points or stars
 * are added. Points that fill up become a star, and stars that overflow or run out move the small
 * rank and then the major rank.
 */
#include "pvp/realtime/RealPvpDataControl.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "engine/platform/Prefs.h"
#include "framework/text/TimeUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "pvp/realtime/RealPvpUtil.h"
#include "ui/framework/Strings.h"

using PvpReply::Json;
using Tovrik::DateTime;
using Tovrik::Common::TimeUtility;

namespace {

std::string DottedDate(DateTime t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d.%02d.%02d", t.Year(), t.Month(), t.Day());
    return buf;
}

// A tick is 100 nanoseconds: 86,400 seconds times 10,000,000 ticks.
constexpr int64_t kTicksPerDay = 864000000000;

}  // namespace

RealPvpDataControl::RealPvpDataControl() {
    // Until the first season reply both ends are the moment of creation.
    season_start_time = season_end_time = ServerTimeManager::instance().DServerTime();
}

std::string RealPvpDataControl::Season_Time() const {
    return DottedDate(season_start_time) + "-" + DottedDate(season_end_time);
}

int RealPvpDataControl::SeasonRestTime_Day() const {
    const int64_t ticks = season_end_time.Ticks() - ServerTimeManager::instance().DServerTime().Ticks();
    // Integer division drops the part day: 2 days 23 hours counts as 2. Five hours gives 0 and a
    // season already over gives 0 or less, and both are raised to 1.
    const int64_t days = ticks / kTicksPerDay;
    return days < 1 ? 1 : static_cast<int>(days);
}

bool RealPvpDataControl::SeasonOpenByTime() const {
    const DateTime now = OnlineSettings::instance().ServerTime();
    // MinValue stands for a server time that is not known yet, and the season then counts as
    // closed.
    if (now == DateTime::MinValue()) return false;
    // Both moments belong to the season.
    return season_start_time.Ticks() <= now.Ticks() && now.Ticks() <= season_end_time.Ticks();
}

void RealPvpDataControl::SetPvpInfo(const Json& matchConfig) {
    auto date = [&matchConfig](const char* key, DateTime& out) {
        const Json* v = PvpReply::Find(matchConfig, key);
        // An absent key keeps the earlier date, but a present value that does not read becomes
        // Unix time 0.
        if (!v) return;
        out = TimeUtility::FromUnixTime(PvpReply::Int64(*v).value_or(0));
    };
    date("starttime", season_start_time);
    date("endtime", season_end_time);
    if (const Json* v = PvpReply::Find(matchConfig, "title")) season_Name = PvpReply::Text(*v);
    if (const Json* v = PvpReply::Find(matchConfig, "content")) season_rules = PvpReply::Text(*v);
}

std::string RealPvpDataControl::SeasonAwardKey(const std::string& userId, const std::string& seasonId) {
    // The result is used as a stored preference key and as a profile mark, so a changed format
    // would no longer match claims already recorded.
    return userId + seasonId;
}

bool RealPvpDataControl::HasGetPrfSeasonArard() const {
    // An empty id or "0" means there is no previous season, and an id equal to the current
    // activity is not a previous one either.
    if (_preId.empty() || _preId == "0" || _preId == _activityID) return false;
    const std::string key = SeasonAwardKey(Corvala::_userid(), _preId);
    // Either mark holds the claim: the profile's is written with the prizes, the preference after it.
    return eng::Prefs::getInt(key, 0) != 1 && PlayerInfo::Instance().Pvp().CanAddSeasonAwardMark_RealPVP(key);
}

void RealPvpDataControl::SetPvpRankConfigData(const Json& list) {
    // This invalidates the pointers GetConfig handed out earlier, as they point into this vector.
    pvpRankConfigs.clear();
    if (!list.is_array()) return;
    for (const Json& record : list) {
        RealPvpRankConfig config(record);
        // Taken before the push below, because config may have been moved from by the time the
        // error is tested.
        const std::string error = config.readError();
        if (config.rank() != 0 && !config.serverRankName().empty())
            pvpRankConfigs.push_back(std::move(config));
        // What was read stands; the rest of the season reply is not applied.
        if (!error.empty()) throw std::runtime_error(error);
    }
}

const RealPvpRankConfig* RealPvpDataControl::GetConfig(int pvpRankID) const {
    for (const RealPvpRankConfig& c : pvpRankConfigs)
        if (c.rank() == pvpRankID) return &c;
    // An unknown id falls back to the first record, so callers need to check for null just for an
    // empty ladder.
    return pvpRankConfigs.empty() ? nullptr : &pvpRankConfigs.front();
}

std::string RealPvpDataControl::RankName(const RealPvpRankConfig* config, int smallRank,
                                         bool checkSmallRabk) const {
    if (!config) return {};
    if (config->smallRank() == 1 || !checkSmallRabk) return config->rankName();
    // The numerals count down as the small rank rises; an index outside the table adds nothing.
    const int index = config->smallRank() - smallRank;
    if (index < 0 || index >= static_cast<int>(tempSmallnam.size())) return config->rankName();
    // The name and its numeral as the chosen language joins them ("青铜Ⅲ", "Bronze Ⅲ"); without a table,
    // side by side.
    const std::string numeral = tempSmallnam[static_cast<std::size_t>(index)];
    constexpr std::string_view joined = "REAL_PVP_RANK_WITH_LEVEL";
    if (!Strings::Exists(joined)) return config->rankName() + numeral;
    return Strings::Get(joined, {config->rankName(), numeral});
}

void RealPvpDataControl::PvpRankData(int v) {
    pvpRankData = v;
    pvpRank = RealPvpUtil::GetRankLv(v);
    pvpSmallRank = RealPvpUtil::GetRankSmallLv(v);
    pvpRankStar = RealPvpUtil::GetRankLevelStar(v);
    pvpRankIntergral = RealPvpUtil::GetRankLevelIntergral(v);
    // Raised last so that a listener sees all four decoded parts in step with the value.
    // AddRankStar and AddRankIntergral change the parts directly, without touching pvpRankData or
    // raising this.
    if (UpdateUserInfo) UpdateUserInfo();
}

float RealPvpDataControl::PvpRankIntergralProgress() const {
    const RealPvpRankConfig* c = CurrentConfig();
    // The zero test also guards the division below.
    if (!c || c->integralMax() == 0) return 0.0f;
    return static_cast<float>(pvpRankIntergral) / static_cast<float>(c->integralMax());
}

bool RealPvpDataControl::MaxRank() const {
    const RealPvpRankConfig* c = CurrentConfig();
    // A newRank of 0 marks the top major rank; the player must also stand on its last small rank
    // with its stars full.
    return c && c->newRank() == 0 && pvpSmallRank == c->smallRank() && pvpRankStar >= c->stars();
}

int RealPvpDataControl::WinTimesScore() const {
    const RealPvpRankConfig* c = CurrentConfig();
    // Depends on the current win streak, so SetRankIndex has to count the race before this is
    // asked.
    return c && c->GetWinConfig() ? c->GetWinConfig()->GetWinScore(winTimes) : 0;
}

int RealPvpDataControl::RankIntegralOf(int place) const {
    const RealPvpRankConfig* c = CurrentConfig();
    return c && c->GetRankIntegral() ? c->GetRankIntegral()->GetRankIntegral(place) : 0;
}

int RealPvpDataControl::finshScore() const {
    const RealPvpRankConfig* c = CurrentConfig();
    return c ? c->finish() : 0;
}

int RealPvpDataControl::victoryScore() const {
    const RealPvpRankConfig* c = CurrentConfig();
    return c ? c->victory() : 0;
}

bool RealPvpDataControl::IsNewHightTime(float gameTime) {
    // A time of 0 or less is no race time, even against no record.
    if (gameTime <= 0.0f) {
        isNewRecord = false;
        return false;
    }
    // With kNoBestTime any positive time is a record, even 1200. Otherwise the time must be
    // strictly lower, so an equal time is no record. The initial bestTime of 0 cannot be beaten
    // until SetBestTime supplies a value.
    if (bestTime != kNoBestTime && !(gameTime < bestTime)) {
        isNewRecord = false;
        return false;
    }
    isNewRecord = true;
    PlayerInfo::Instance().Rewards().IncrementStat(Stat::REAL_PVP_FIGHT_Beyond_Self);
    bestTime = gameTime;
    return true;
}

int RealPvpDataControl::AddRankIntergral(int score) {
    pvpRankIntergral += score;
    const RealPvpRankConfig* c = CurrentConfig();
    const int max = c ? c->integralMax() : 0;
    if (pvpRankIntergral < max) return kPointsOnly;
    // Points beyond the maximum are dropped: with a maximum of 100, 90 plus 20 gives one star and
    // 0 points, not 10. One call yields at most one star.
    pvpRankIntergral = 0;
    return AddRankStar(1);
}

int RealPvpDataControl::AddRankStar(int star) {
    // This stays the record of the rank the move started from, even after pvpRank changes below.
    const RealPvpRankConfig* record = CurrentConfig();
    if (!record) return kNoStarLost;
    const int recordStars = record->stars();
    const int recordSmall = record->smallRank();
    pvpRankStar += star;
    const int s = pvpRankStar;
    // Zero stars is still a valid standing; the small rank drops when a star is taken from 0.
    if (s < 0) {
        pvpSmallRank -= 1;
        if (pvpSmallRank >= 1) {
            pvpRankStar = recordStars;
            return kSmallRankDown;
        }
        if (record->preRank() < 1) {
            pvpSmallRank = 1;
            pvpRankStar = 0;
            return kLadderBottom;
        }
        pvpRank = record->preRank();
        // Looked up again after pvpRank has changed, so the player lands on the lower rank's
        // highest small rank with its stars full.
        const RealPvpRankConfig* lower = CurrentConfig();
        pvpSmallRank = lower ? lower->smallRank() : 1;
        pvpRankStar = lower ? lower->stars() : 0;
        return kMajorRankDown;
    }
    // With 3 stars per small rank, going from 2 to 3 is kStarGained and stays here; one more makes
    // 4 and moves on to small rank up with 1 star.
    if (s <= recordStars) return star >= 1 ? kStarGained : kNoStarLost;
    pvpSmallRank += 1;
    if (pvpSmallRank <= recordSmall) {
        pvpRankStar = 1;
        return kSmallRankUp;
    }
    if (record->newRank() != 0) {
        pvpSmallRank = 1;
        pvpRankStar = 1;
        pvpRank = record->newRank();
        // Must follow the assignment of pvpRank, which the check reads.
        CheckRealPVPKing_Mission();
        return kMajorRankUp;
    }
    // Nothing lies above, so the overflow is undone and the player stays at full stars.
    pvpSmallRank = recordSmall;
    pvpRankStar = recordStars;
    return kLadderTop;
}

// Foretells what AddRankStar would answer for a single star up or down without changing anything,
// so it has to be asked before the move is applied. Only the sign of the argument counts: below 1
// means a loss.
int RealPvpDataControl::CheckStateByStar(int star) const {
    const RealPvpRankConfig* record = CurrentConfig();
    if (star < 1) {
        if (pvpRankStar > 0) return kNoStarLost;
        if (pvpSmallRank > 1) return kSmallRankDown;
        if (record && record->preRank() != 0) return kMajorRankDown;
        return kLadderBottom;
    }
    if (!record) return kLadderTop;
    if (pvpRankStar < record->stars()) return kStarGained;
    if (pvpSmallRank < record->smallRank()) return kSmallRankUp;
    if (record->newRank() != 0) return kMajorRankUp;
    return kLadderTop;
}

void RealPvpDataControl::CheckRealPVPKing_Mission() {
    if (pvpRank < 6) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    // The mark is kept per activity id, so a player who drops and climbs again in the same season
    // is not counted twice.
    if (!profile.Pvp().CanAddMissionSaveData_RealPVP(_activityID)) return;
    profile.Pvp().AddMissionSaveData_RealPVP(_activityID);
    profile.Rewards().IncrementStat(Stat::PVP_King);
    profile.SaveIfDirty();
    // The HasInstance test avoids creating the social manager just for this save.
    if (SocialManager::HasInstance()) SocialManager::instance().SaveRestoreData(true);
}

RealPvpDataControl& RealPvpDataControl::Instance() {
    static RealPvpDataControl instance;
    return instance;
}
