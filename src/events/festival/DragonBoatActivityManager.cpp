/*
 * Keeps the dragon-boat activity's step table, turns a progress record into JSON and back, and
 * reads the share campaign's texts and dates from the online settings. InitDragonBoatData passes
 * the profile's stored text through FromJson and keeps the result when its gameId matches;
 * otherwise ResetDragonBoatActivityData starts a new record from a copy of the table. The current
 * record lives in record_, while the rice dumplings are counted in the profile, so a reset has to
 * touch both. ProgressValue and ProgressText turn that count into the popup's bar and label.
 */
#include "events/festival/DragonBoatActivityManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "events/festival/HolidayShareManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
using T = DragonBoatActivityData::DragonBoatTemplate;
using R = DragonBoatRawardType;
using M = DragonBoatMissionType;
using Json = MyJsonData::Json;

// Builds one row of the table; completeCount and hadGetAward are not parameters and keep their
// defaults, 0 and false. The arguments are positional, with the reward's amount before the mission
// and the mission's count after it: the second row gives 2 rice dumplings and 4 hoverboards for
// 800 coins earned.
T step(int zongzi, R reward, int amount, M mission, int count, bool singleRun, bool hadComplete, bool exactly,
       const char* first, const char* second) {
    T t;
    t.amountOfRiceDumplings = zongzi;
    t.rawardType = reward;
    t.amountOfRawardType = amount;
    t.mission = mission;
    t.missionCount = count;
    t.singleRun = singleRun;
    t.hadComplete = hadComplete;
    t.exactly = exactly;
    // The rows give only the tail of the text keys: "ROLLRIGHT_DESCRIPTION" is stored as
    // "DRAGONBOAT_COLLECTION_ROLLRIGHT_DESCRIPTION", the full key that the popup's entries look
    // up.
    t.firstDescription = std::string("DRAGONBOAT_COLLECTION_") + first;
    t.secondDescription = std::string("DRAGONBOAT_COLLECTION_") + second;
    return t;
}

std::string Setting(std::string_view key) {
    return OnlineSettings::instance().GetValue(key, std::string());
}

// A date setting must be one whole number, which ChangeToTimeStamp then converts. An absent or
// unreadable setting gives 0, so callers have to take 0 as "no date" and not as a moment in time.
int64_t DateSetting(std::string_view key) {
    const std::string text = Setting(key);
    if (text.empty()) return 0;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The error code catches text without leading digits and numbers too large for 64 bits; the
    // end pointer catches trailing characters, so "12a" gives 0 and not 12.
    if (ec != std::errc{} || end != text.data() + text.size()) return 0;
    return HolidayShareManager::ChangeToTimeStamp(n);
}
}  // namespace

// Built on the first call and shared by reference from then on. The rice dumplings of the rows add
// up to 60, the same as RICE_DUMPLING_INNEED, so a change to one row's amount must be balanced in
// another or in that constant. The first row starts with hadComplete set, so in a new record its
// reward is ready to be taken at once.
const std::vector<T>& DragonBoatActivityData::GetDragonBoatData() {
    static const std::vector<T> steps = {
        step(1, R::coins, 1000, M::EarnCoin, 2000, false, true, false, "LOADGAME_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION"),
        step(2, R::hoverboard, 4, M::EarnCoin, 800, false, false, false, "EARNCOIN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION"),
        step(1, R::hoverboard, 5, M::RollRight, 150, false, false, false, "ROLLRIGHT_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::coins, 1200, M::BumpTrain, 20, false, false, false, "BUMPTRAIN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::coins, 1400, M::HoverBoard, 15, false, false, false, "HOVERBOARD_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::headstart2000, 1, M::CoinsWithMagnet, 1500, false, false, false,
             "COINSWITHMAGNET_DESCRIPTION", "HADGOTCOUNTS_DESCRIPTION"),
        step(2, R::coins, 1600, M::Jump, 120, true, false, false, "JUMPSINGLERUN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::hoverboard, 6, M::SuperSneakers, 8, false, false, false,
             "SUPERSNEAKERSSINGLERUN_DESCRIPTION", "HADGOTCOUNTS_DESCRIPTION2"),
        step(1, R::coins, 1800, M::EarnCoin, 900, true, false, false, "EARNCOINSINGLERUN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION"),
        step(2, R::coins, 1900, M::JumpTrain, 30, false, false, false, "JUMPTRAIN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION3"),
        step(2, R::hoverboard, 7, M::BumpTrain, 50, false, false, false, "BUMPTRAIN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(1, R::coins, 2100, M::EarnCoin, 300, true, false, true, "GETEXACTLYAMOUNTOFCOINS_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION"),
        step(1, R::headstart2000, 1, M::NoPowerUpsWithoutScore, 80000, true, false, false,
             "NOPOWERUPSWITHOUTSCORE_DESCRIPTION", "HADGOTSCORE_DESCRIPTION"),
        step(2, R::coins, 2300, M::Roll, 300, true, false, false, "ROLLSINGLERUN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::scorebooster, 1, M::MysteryBoxes, 5, false, false, false, "MYSTERYBOXES_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION"),
        step(2, R::coins, 2500, M::EarnCoin, 15000, false, false, false, "EARNCOIN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION"),
        step(2, R::hoverboard, 8, M::SuperSneakers, 15, false, false, false,
             "SUPERSNEAKERSSINGLERUN_DESCRIPTION", "HADGOTCOUNTS_DESCRIPTION2"),
        step(3, R::coins, 2700, M::Magnets, 7, true, false, false, "MAGNETSSINGLERUN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::keys, 1, M::PickupKeys, 2, false, false, false, "PICKUPKEYS_DESCRIPTION",
             "HADFINISHTMES_DESCRIPTION"),
        step(2, R::coins, 2900, M::DodgeBarriers, 200, false, false, false, "DODGEBARRIERS_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::supermysterybox, 1, M::Jetpack, 12, false, false, false, "JETPACK_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::scorebooster, 2, M::CoinsWithJetpack, 5000, false, false, false,
             "COINSWITHJETPACK_DESCRIPTION", "HADGOTCOUNTS_DESCRIPTION"),
        step(2, R::coins, 3100, M::Magnets, 25, false, false, false, "MAGNETS_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(3, R::coins, 3300, M::Jetpack, 7, true, false, false, "JETPACKSINGLERUN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::coins, 3500, M::EarnCoin, 25000, false, false, false, "EARNCOIN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION"),
        step(3, R::keys, 2, M::DoubleMultiplier, 10, true, false, false,
             "DOUBLEMULTIPLIERSINGLERUN_DESCRIPTION", "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::hoverboard, 15, M::MysteryBoxes, 15, false, false, false, "MYSTERYBOXES_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION"),
        step(3, R::keys, 2, M::SuperSneakers, 10, true, false, false, "SUPERSNEAKERSSINGLERUN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION2"),
        step(2, R::coins, 3700, M::PickUpPowerJumpers, 30, false, false, false,
             "PICKUPPOWERJUMPERS_DESCRIPTION", "HADGOTCOUNTS_DESCRIPTION2"),
        step(3, R::supermysterybox, 2, M::JumpTrain, 100, false, false, false, "JUMPTRAIN_DESCRIPTION",
             "HADGOTCOUNTS_DESCRIPTION3"),
    };
    return steps;
}

void DragonBoatActivityManager::LoadSharePictures() {
    const std::string path = DragonBoatShareTexture();
    if (!path.empty()) SocialManager::StartCoroutineLoadShareAssets(path);
}

void DragonBoatActivityManager::DragonBoatShareFail() {
    UIScreenController::QueueErrorMessageSlidein(
        Strings::Get("DRAGONBOAT_COLLECTION_SHARE_FAILURE_SLIDE_DESCRIPTION"));
}

// The kinds are written as enum numbers, so the order of DragonBoatMissionType and
// DragonBoatRawardType is part of the stored format: a new kind in the middle would change the
// meaning of texts already saved. The key names, with their spelling, must match those in
// FromJson.
std::string DragonBoatActivityData::DragonBoatData::ToJson() const {
    // Made an array explicitly, so an empty list is written as [] and not as null, which FromJson
    // would refuse.
    Json steps = Json::array();
    for (const T& t : list)
        steps.push_back({{"amountOfRiceDumplings", t.amountOfRiceDumplings},
                         {"rawardType", static_cast<int>(t.rawardType)},
                         {"amountOfRawardType", t.amountOfRawardType},
                         {"mission", static_cast<int>(t.mission)},
                         {"missionCount", t.missionCount},
                         {"singleRun", t.singleRun},
                         {"hadComplete", t.hadComplete},
                         {"completeCount", t.completeCount},
                         {"hadGetAward", t.hadGetAward},
                         {"exactly", t.exactly},
                         {"firstDescription", t.firstDescription},
                         {"secondDescription", t.secondDescription}});
    const Json j = {{"list", std::move(steps)},
                    {"gameId", gameId},
                    {"currentMission", currentMission},
                    {"allComplete", allComplete},
                    {"sharePopupShown", sharePopupShown},
                    {"shareInfoShown", shareInfoShown},
                    {"hadShared", hadShared},
                    {"gotShareRaward", gotShareRaward}};
    return j.dump();
}

// Reads all or nothing. Structural faults return at once; a missing, mistyped or out-of-range
// field clears ok and yields a filler value, and the record is dropped at the end. Every field is
// required, so adding one here makes texts saved without it unreadable, and InitDragonBoatData
// then starts the activity afresh.
std::optional<DragonBoatActivityData::DragonBoatData> DragonBoatActivityData::DragonBoatData::FromJson(
    const std::string& text) {
    // The last argument turns parse exceptions off: malformed text comes back as a discarded
    // value, which the next line tests.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    bool ok = true;
    // The range is tested on the 64-bit value before the cast to int, so 3000000000 is refused and
    // not wrapped. A number with a fraction part, such as 5.0, is not an integer here and fails
    // too.
    const auto number = [&ok](const Json& o, const char* name, int low, int high) {
        const auto it = o.find(name);
        if (it == o.end() || !it->is_number_integer() || it->get<int64_t>() < low ||
            it->get<int64_t>() > high) {
            ok = false;
            return 0;
        }
        return static_cast<int>(it->get<int64_t>());
    };
    // Only JSON true and false pass; 0 or 1 written as a number fails the record.
    const auto flag = [&ok](const Json& o, const char* name) {
        const auto it = o.find(name);
        if (it == o.end() || !it->is_boolean()) {
            ok = false;
            return false;
        }
        return it->get<bool>();
    };
    const auto words = [&ok](const Json& o, const char* name) {
        const auto it = o.find(name);
        if (it == o.end() || !it->is_string()) {
            ok = false;
            return std::string();
        }
        return it->get<std::string>();
    };
    // Counts and ids may be any int, negative ones included; only the enum kinds are held to a
    // narrower range.
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    DragonBoatData d;
    const auto steps = j.find("list");
    // An empty list is accepted. The limit of 100 steps bounds the work done for a damaged or
    // oversized text.
    if (steps == j.end() || !steps->is_array() || steps->size() > 100) return std::nullopt;
    for (const Json& o : *steps) {
        if (!o.is_object()) return std::nullopt;
        T t;
        t.amountOfRiceDumplings = number(o, "amountOfRiceDumplings", kMin, kMax);
        // Keeps the cast within the enum: 0 to 6 pass, 7 fails the record. The upper bound names
        // the last reward kind, so a kind added after supermysterybox must be named here as well;
        // the same goes for the mission kind below, which runs from 0 to 20.
        t.rawardType = static_cast<R>(number(o, "rawardType", 0, static_cast<int>(R::supermysterybox)));
        t.amountOfRawardType = number(o, "amountOfRawardType", kMin, kMax);
        t.mission = static_cast<M>(number(o, "mission", 0, static_cast<int>(M::PickUpPowerJumpers)));
        t.missionCount = number(o, "missionCount", kMin, kMax);
        t.singleRun = flag(o, "singleRun");
        t.hadComplete = flag(o, "hadComplete");
        t.completeCount = number(o, "completeCount", kMin, kMax);
        t.hadGetAward = flag(o, "hadGetAward");
        t.exactly = flag(o, "exactly");
        t.firstDescription = words(o, "firstDescription");
        t.secondDescription = words(o, "secondDescription");
        d.list.push_back(std::move(t));
    }
    d.gameId = number(j, "gameId", kMin, kMax);
    d.currentMission = number(j, "currentMission", kMin, kMax);
    d.allComplete = flag(j, "allComplete");
    d.sharePopupShown = flag(j, "sharePopupShown");
    d.shareInfoShown = flag(j, "shareInfoShown");
    d.hadShared = flag(j, "hadShared");
    d.gotShareRaward = flag(j, "gotShareRaward");
    // The single check for all the fields read above; without it a record padded with filler zeros
    // would be taken as real progress.
    if (!ok) return std::nullopt;
    return d;
}

// An id of 0 or less leaves record_ untouched. Otherwise record_ holds a record of exactly this id
// afterwards.
void DragonBoatActivityManager::InitDragonBoatData(int gameId) {
    if (gameId <= 0) return;
    const std::string& text = PlayerInfo::Instance().Events().dragonBoatActivityData();
    if (!text.empty()) {
        // record_ is overwritten before the id is compared, so it may briefly hold nothing or
        // another id's record; the reset below replaces either.
        record_ = DragonBoatActivityData::DragonBoatData::FromJson(text);
        if (record_ && record_->gameId == gameId) {
            SaveProgress();
            return;
        }
    }
    // Reached when the stored text is empty, cannot be read or belongs to another id. With id 3
    // stored and 4 asked for, the player starts again, rice dumplings included.
    ResetDragonBoatActivityData(gameId);
    SaveProgress();
}

void DragonBoatActivityManager::ResetDragonBoatActivityData(int gameId) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // The count lives in the profile and not in the record, so it has to be cleared separately;
    // otherwise a new activity would open with the old one's progress bar.
    profile.Collect().AmountOfRiceDumplings(0);
    DragonBoatActivityData::DragonBoatData data;
    data.list = DragonBoatActivityData::GetDragonBoatData();
    data.gameId = gameId;
    data.currentMission = 1;
    record_ = std::move(data);
    SaveProgress();
    // Comes after the count is cleared, so that change is covered by this save.
    profile.SaveIfDirty();
}

std::string DragonBoatActivityManager::DragonBoatShareTexture() {
    return Setting("dragonboatshare_texture");
}
std::string DragonBoatActivityManager::DragonBoatShareContent() {
    return Setting("dragonboatshare_content");
}
std::string DragonBoatActivityManager::DragonBoatShareTitle() {
    return Setting("dragonboatshare_title");
}
std::string DragonBoatActivityManager::DragonBoatShareTips() {
    return Setting("dragonboatshare_tips");
}
// Gives 0 when the setting is absent or not a whole number, as the end time does.
int64_t DragonBoatActivityManager::StartTimesDragonBoatShare() {
    return DateSetting("dragonboatshare_start_time");
}
int64_t DragonBoatActivityManager::EndTimesDragonBoatShare() {
    return DateSetting("dragonboatshare_end_time");
}

// The share of 60 as a value from 0 to 1: 15 gives 0.25, 75 gives 1 and -3 gives 0. Both sides are
// cast to float first, since 15 / 60 in whole numbers would be 0.
float DragonBoatActivityManager::ProgressValue(int riceDumplings) {
    if (riceDumplings >= RICE_DUMPLING_INNEED) return 1.0f;
    return static_cast<float>(std::max(0, riceDumplings)) / static_cast<float>(RICE_DUMPLING_INNEED);
}

// Clamped like ProgressValue so that label and bar agree: 75 reads "60/60" and -3 reads "0/60".
std::string DragonBoatActivityManager::ProgressText(int riceDumplings) {
    const int shown = std::clamp(riceDumplings, 0, RICE_DUMPLING_INNEED);
    return std::to_string(shown) + "/" + std::to_string(RICE_DUMPLING_INNEED);
}
