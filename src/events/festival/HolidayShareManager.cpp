/*
 * Keeps the player's progress in one holiday share event and reads the event's texts, colours,
 * dates and reward from the online settings on each call. The first Instance call loads the saved
 * record, or starts a new one when the saved id belongs to another event. Flag changes go through
 * SetFlag or HolidayShareSuccess, and both end in SaveProgress. IsHolidayShareEnabled combines
 * that record with the device, the account and the event's dates to decide whether the share is
 * offered.
 */
#include "events/festival/HolidayShareManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/account/binding/DataMigrateManager.h"

namespace {
using Json = MyJsonData::Json;

std::string Setting(std::string_view key) {
    return OnlineSettings::instance().GetValue(key, std::string());
}

// Empty parts are kept, so "5#" gives "5" and "" and the callers' part counts stay meaningful.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t to = text.find('#', from);
        parts.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return parts;
}

// The whole text must be one decimal number: "12a", " 12" and "+12" are refused, as is a value too
// large for 64 bits, while a leading minus is accepted.
std::optional<int64_t> ParseInt64(std::string_view text) {
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

struct Reward {
    int type = 5;
    int amount = 1;
};

// The reward setting "type#amount". Anything else, or an amount at or below 0, gives the default.
Reward ReadReward() {
    const std::string text = Setting(HolidayShareManager::HOLIDAY_SHARE_TYPE_AND_AMOUNT);
    if (text.empty()) {
        eng::Log::error("holidayshare award on server is error!!!");
        return {};
    }
    const std::vector<std::string> parts = Split(text);
    if (parts.size() != 2) return {};
    const std::optional<int64_t> type = ParseInt64(parts[0]);
    const std::optional<int64_t> amount = ParseInt64(parts[1]);
    if (!type || !amount) {
        eng::Log::error(
            "holidayshare award on server is error!!! System.Exception e = not a decimal integer: " + text);
        return {};
    }
    if (*amount <= 0 || *type < INT32_MIN || *type > INT32_MAX) return {};
    // The cap is applied while the amount is still 64 bits wide, so a huge setting is cut down
    // before the narrowing to int instead of wrapping. Types 4 and 5 have a limit of their own.
    const int64_t cap = (*type == 4 || *type == 5) ? HolidayShareManager::kMaxRewardBoxes
                                                   : HolidayShareManager::kMaxRewardAmount;
    return {static_cast<int>(*type), static_cast<int>(std::min(*amount, cap))};
}

// Four numbers 0..255 joined by "#"; the fallback for anything else.
eng::Color ColourSetting(std::string_view key, eng::Color fallback) {
    const std::string text = Setting(key);
    if (text.empty()) return fallback;
    const std::vector<std::string> parts = Split(text);
    if (parts.size() != 4) return fallback;
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        float v = 0;
        const std::string& p = parts[i];
        const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
        // from_chars also accepts "inf" and "nan", and clamp would let a NaN through, hence the
        // finite test.
        if (p.empty() || ec != std::errc{} || end != p.data() + p.size() || !std::isfinite(v))
            return fallback;
        // A finite number outside the range is clamped, not refused: 51 becomes 0.2 and 300
        // becomes 1.0.
        c[i] = std::clamp(v, 0.0f, 255.0f) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// 0 stands for no usable date. IsHolidayShareEnabled reads it as no lower limit for the start, but
// as switched off for the end.
int64_t DateSetting(std::string_view key) {
    const std::string text = Setting(key);
    const std::optional<int64_t> n = ParseInt64(text);
    return n ? HolidayShareManager::ChangeToTimeStamp(*n) : 0;
}
}  // namespace

// The key names are the save format, odd spelling included; FromJson looks up the same strings, so
// they must change together or not at all.
std::string HolidayShareManager::HolidayShareData::ToJson() const {
    Json j = Json::object();
    j["holidayShareID"] = holidayShareID;
    j["sharePopupShown"] = sharePopupShown;
    j["shareInfoShown"] = shareInfoShown;
    j["gotShareRaward"] = gotShareRaward;
    j["hadShared"] = hadShared;
    return j.dump();
}

// Only the id is essential: without an integer that fits an int the record is refused. A flag that
// is missing or not a boolean counts as false.
std::optional<HolidayShareManager::HolidayShareData> HolidayShareManager::HolidayShareData::FromJson(
    const std::string& text) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    HolidayShareData d;
    auto flag = [&j](const char* name) {
        const auto it = j.find(name);
        return it != j.end() && it->is_boolean() && it->get<bool>();
    };
    const auto id = j.find("holidayShareID");
    if (id == j.end() || !id->is_number_integer()) return std::nullopt;
    const int64_t v = id->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    d.holidayShareID = static_cast<int>(v);
    d.sharePopupShown = flag("sharePopupShown");
    d.shareInfoShown = flag("shareInfoShown");
    d.gotShareRaward = flag("gotShareRaward");
    d.hadShared = flag("hadShared");
    return d;
}

// The lambda runs once, on the first call, so the record is loaded before a caller gets the
// manager. InitDragonBoatData runs inside that initialisation and must not call Instance itself.
HolidayShareManager& HolidayShareManager::Instance() {
    static HolidayShareManager* instance = [] {
        static HolidayShareManager m;
        m.InitDragonBoatData();
        return &m;
    }();
    return *instance;
}

void HolidayShareManager::InitDragonBoatData() {
    if (const std::string texture = holidayShareTexture(); !texture.empty())
        ActivityDataManager::instance().LoadShareAssets(texture, "FromHolidaySharePopup");
    const int id = holidayShareID();
    // An id below 1 means no event: data_ stays empty and the saved text is left untouched.
    if (id < 1) return;
    const std::string& text = PlayerInfo::Instance().Events().holidayShareData();
    if (text.empty()) {
        ResetHolidayActivityData(id);
    } else {
        data_ = HolidayShareData::FromJson(text);
        // Progress belongs to one event only. With a saved id of 3 and a setting of 4, the old
        // flags are dropped and a new record with id 4 begins.
        if (data_ && data_->holidayShareID != id) ResetHolidayActivityData(id);
    }
    SaveProgress();
}

void HolidayShareManager::ResetHolidayActivityData(int id) {
    data_ = HolidayShareData{id};
    SaveProgress();
    PlayerInfo::Instance().SaveIfDirty();
}

// The text is compared before it is stored, so unchanged progress does not write the profile's
// field again.
void HolidayShareManager::SaveProgress() {
    PlayerInfo& profile = PlayerInfo::Instance();
    const std::string text = data_ ? data_->ToJson() : std::string("null");
    if (profile.Events().holidayShareData() != text) profile.Events().holidayShareData(text);
    profile.SaveIfDirty();
}

// The pointer to member lets one function set and save whichever flag the caller names. Without a
// record the call does nothing.
void HolidayShareManager::SetFlag(bool HolidayShareData::*flag, bool v) {
    if (!data_) return;
    (*data_).*flag = v;
    SaveProgress();
}

// Answers true once per record, so a caller can tie the reward to the result. The flag is set and
// saved before the event fires, so a listener that asks IsHolidayShareEnabled already gets false.
bool HolidayShareManager::HolidayShareSuccess() {
    if (!data_ || data_->gotShareRaward) return false;
    data_->gotShareRaward = true;
    SaveProgress();
    PlayerInfo::Instance().SaveIfDirty();
    RefreshHolidayShareButton.invoke();
    return true;
}

int HolidayShareManager::holidayShareID() {
    return OnlineSettings::instance().GetValue(HOLIDAY_SHARE_ID, 0);
}
std::string HolidayShareManager::holidayShareTexture() {
    return Setting(HOLIDAY_SHARE_TEXTURE);
}
std::string HolidayShareManager::holidayShareContent() {
    return Setting(HOLIDAY_SHARE_CONTENT);
}
std::string HolidayShareManager::holidayShareTitle() {
    return Setting(HOLIDAY_SHARE_TITLE);
}
std::string HolidayShareManager::holidayShareTips() {
    return Setting(HOLIDAY_SHARE_TIPS);
}
int HolidayShareManager::holidayShareRawardType() {
    return ReadReward().type;
}
int HolidayShareManager::holidayShareRawardAmount() {
    return ReadReward().amount;
}

eng::Color HolidayShareManager::backgroundColor32() {
    return ColourSetting(HOLIDAY_SHARE_BACK_COLOR, {1, 1, 1, 1});
}
eng::Color HolidayShareManager::fontColor32() {
    return ColourSetting(HOLIDAY_SHARE_FONT_COLOR, {0, 0, 1, 1});
}

int64_t HolidayShareManager::holidayShareStartTime() {
    return DateSetting(HOLIDAY_SHARE_START_TIME);
}
int64_t HolidayShareManager::holidayShareEndTime() {
    return DateSetting(HOLIDAY_SHARE_END_TIME);
}

int64_t HolidayShareManager::ChangeToTimeStamp(int64_t datetime) {
    // Exactly eight digits "yyyyMMdd".
    if (datetime >= 10000000 && datetime <= 99999999) {
        // 20240607 splits into year 2024, month 6 and day 7. The result is that day's midnight in
        // seconds, with no time zone applied.
        const int y = static_cast<int>(datetime / 10000), m = static_cast<int>(datetime / 100 % 100),
                  d = static_cast<int>(datetime % 100);
        if (const std::optional<Tovrik::DateTime> date = Tovrik::DateTime::TryFromParts(y, m, d))
            return static_cast<int64_t>(std::nearbyint(GetUnixTimestamp(*date)));
    }
    eng::Log::warning("ChangeToTimeStamp error:" + std::to_string(datetime));
    return 0;
}

// Takes the ticks as they stand, without converting between local time and UTC.
double HolidayShareManager::GetUnixTimestamp(const Tovrik::DateTime& dt) {
    return static_cast<double>(dt.Ticks() - Tovrik::DateTime::UnixEpochTicks) /
           static_cast<double>(Tovrik::TimeSpan::TicksPerSecond);
}

double HolidayShareManager::GetUnixCurrentTimestamp() {
    // Eight hours are added so that now reads as a UTC+8 clock, matching setting dates that are
    // converted without any offset. A start of 20240607 thus takes effect at 16:00 UTC on 6 June.
    return GetUnixTimestamp(Tovrik::CDateTime::UtcNow()) + 8 * 3600;
}

int HolidayShareManager::LastShareID() {
    return eng::Prefs::getInt("LastHolidayShareID", 0);
}
void HolidayShareManager::LastShareID(int v) {
    eng::Prefs::setInt("LastHolidayShareID", v);
}

bool HolidayShareManager::IsHolidayShareEnabled() const {
    if (!data_ || data_->gotShareRaward) return false;
    if (!Globals::hasSIM) return false;
    // With a bound phone number or an unlocked restore, only an event newer than the last shared
    // id is offered: after id 5, a setting of 5 stays off and 6 is on.
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || PlayerInfo::Instance().HasUnlockedRestore())
        if (holidayShareID() <= LastShareID()) return false;
    const int64_t end = holidayShareEndTime();
    // The end date is required, while a missing start merely means the event has already begun.
    if (end <= 0) return false;
    const int64_t start = holidayShareStartTime();
    const double now = GetUnixCurrentTimestamp();
    if (start > 0 && !(now > static_cast<double>(start))) return false;
    // The end is the midnight that opens its day, so an end of 20240610 makes 9 June the last day.
    return now < static_cast<double>(end);
}

// Instance does not load again after this, since its initialiser has already run; the share stays
// disabled until InitDragonBoatData or ResetHolidayActivityData fills data_.
void HolidayShareManager::ResetForTests() {
    data_.reset();
    SharePopupPic.reset();
    hasDownloadPic = false;
}
