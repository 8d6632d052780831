/*
 * Keeps today's missions, the reward step marks, the exchange items and the guide bits, and turns
 * them into the profile's text and back. A report enters at AddProgress, which changes the state
 * through the MissionState setter, so the manager's callback hears of it, and then has the save
 * data write itself. Before it hands out or writes missions, the save data asks the manager
 * whether the day has changed and rebuilds them if so. GetData must wait until the manager knows
 * the activity's id and steps, because the step marks are sized from them and a text saved under
 * another id is dropped.
 */
#include "events/holiday/HolidayMission.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "data/store/Globals.h"
#include "events/holiday/HolidayMissionManager.h"
#include "meta/catalogue/GameItemManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/account/clock/ServerTimeManager.h"
#include "ui/framework/Strings.h"

namespace {

// The whole text must be one decimal int: "12" gives 12, while "", "12x" and a number too large
// for an int give 0.
int ParseOr0(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Empty pieces are kept, so "a||b" gives three and an empty text gives one empty piece; callers
// may read element 0 without a check. The views point into text, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

void AppendInt(std::string& out, int v) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, end);
}

}  // namespace

std::string_view HolidayMissionStateName(HolidayMissionState s) {
    switch (s) {
        case HolidayMissionState::Ongoing:
            return "Ongoing";
        case HolidayMissionState::Complete:
            return "Complete";
        case HolidayMissionState::Award:
            return "Award";
    }
    return {};
}

// ---- table row ----------------------------------------------------------------------------------

const std::vector<std::unique_ptr<AGeneralItem>>* HolidayMissionConfig::Awards() const {
    if (Award.empty()) return nullptr;
    if (awards_) return awards_.get();
    // Stored before it is filled, so a row whose entries are all skipped keeps an empty list and
    // is not parsed again. Copies of the row made from here on share it.
    awards_ = std::make_shared<std::vector<std::unique_ptr<AGeneralItem>>>();
    for (std::string_view entry : SplitAt(Award, '|')) {
        const auto fields = SplitAt(entry, '#');
        if (fields.size() < 3) continue;
        if (auto item =
                GameItemManager::Instance().CreateGeneralItem(fields[1], fields[0], ParseOr0(fields[2])))
            awards_->push_back(std::move(item));
    }
    return awards_.get();
}

// ---- one mission --------------------------------------------------------------------------------

void HolidayMission::MissionState(HolidayMissionState s) {
    if (s == _state) return;
    // Storing comes before the call because the callback reads the state back and counts this
    // mission by its new one.
    _state = s;
    if (complete) complete(*this);
}

std::string HolidayMission::Desc() const {
    const std::string id = "HOLIDAY_MISSION_" + config->GetID();
    return Strings::Exists(id) ? Strings::Get(std::string_view(id)) : config->Name;
}

float HolidayMission::MissionProgress() const {
    return config->Target == 0 ? 1.0f
                               : static_cast<float>(targetProgress) / static_cast<float>(config->Target);
}

HolidayMissionState HolidayMission::AddProgress(int magnitude) {
    if (_state != HolidayMissionState::Ongoing) return _state;
    // The magnitude plays no part for LoginTime: with a target of 12, a report from 12:00 to 13:59
    // server time sets the progress to 12, and at another hour it stays as it was.
    if (config->MissionTarget == ::MissionTarget::LoginTime) {
        const int hour = ServerTimeManager::instance().DServerTime().Hour();
        if (hour == config->Target || hour == config->Target + 1) targetProgress = config->Target;
    } else {
        targetProgress += magnitude;
    }
    if (targetProgress >= config->Target) {
        // Anything past the target is cut off before the callback runs: 4 of 5 plus a report of 3
        // makes 7 and is kept as 5.
        targetProgress = config->Target;
        MissionState(HolidayMissionState::Complete);
    }
    HolidayMissionManager::Instance().MissionSaveData().SaveData();
    return _state;
}

void HolidayMission::DebugCompleteMission() {
    targetProgress = config->Target;
    MissionState(HolidayMissionState::Complete);
}

void HolidayMission::AppendSaveData(std::string& out, char sep) const {
    AppendInt(out, config->id);
    out += sep;
    AppendInt(out, targetProgress);
    out += sep;
    AppendInt(out, static_cast<int>(_state));
}

std::string HolidayMission::GetSaveData_String(char sep) const {
    std::string out;
    AppendSaveData(out, sep);
    return out;
}

void HolidayMission::SetData(const std::vector<std::string_view>& fields) {
    if (fields.size() < 3) return;
    targetProgress = ParseOr0(fields[1]);
    // The state is written directly, not through the setter: loading a claimed mission must not
    // reach the manager's callback, which could count another exchange item for it.
    const int state = ParseOr0(fields[2]);
    // A number that is not a state leaves the state as it is.
    if (state >= 0 && state <= 2) _state = static_cast<HolidayMissionState>(state);
}

std::map<std::string, std::string> HolidayMission::GetSaveData_Dictionary() const {
    std::string progress;
    AppendInt(progress, targetProgress);
    return {{"progress", std::move(progress)}, {"state", std::string(HolidayMissionStateName(_state))}};
}

void HolidayMission::SetData(const MyJsonData::Json& map) {
    if (!map.is_object()) return;
    targetProgress = MyJsonData::GetInt(map, "progress");
    const auto state = map.find("state");
    if (state == map.end()) {
        _state = HolidayMissionState::Ongoing;
        return;
    }
    const std::string name = MyJsonData::TextForm(*state);
    for (const auto s :
         {HolidayMissionState::Ongoing, HolidayMissionState::Complete, HolidayMissionState::Award})
        if (HolidayMissionStateName(s) == name) _state = s;
}

// ---- saved state --------------------------------------------------------------------------------

void HolidayMissionSaveData::DayRefresh() {
    const bool had = !_currentDayMissions.empty();
    // InitData saves, and SaveData calls back into this method. The nested call ends at once,
    // because it finds either a list already picked for today or, on a day without rows, an empty
    // one, which leaves had false.
    if (HolidayMissionManager::Instance().InitCurrentDayMission(_currentDayMissions) && had) InitData();
}

const std::vector<const HolidayMissionConfig*>& HolidayMissionSaveData::CurrentDayMissions() {
    DayRefresh();
    return _currentDayMissions;
}

const std::vector<std::unique_ptr<HolidayMission>>& HolidayMissionSaveData::Missions() {
    DayRefresh();
    return _missions;
}

void HolidayMissionSaveData::ExchangeItemNum(int v) {
    if (v == exchangeItemNum) return;
    exchangeItemNum = v;
    SaveData();
}

void HolidayMissionSaveData::AddExchangeItem(int addNum, void (*callback)(bool)) {
    if (addNum != 0) {
        exchangeItemNum += addNum;
        SaveData();
    }
    CheckExchangeItem(callback);
}

bool HolidayMissionSaveData::CheckExchangeItem(void (*callback)(bool)) {
    const auto& steps = HolidayMissionManager::Instance().MissionNetConfigs();
    const int n = static_cast<int>(steps.size());
    if (static_cast<int>(dayState.size()) < n) dayState.resize(static_cast<std::size_t>(n), 0);
    bool granted = false;
    // The search goes from the last step down and stops at the first whose price is reached. With
    // prices 2, 5 and 9 and six items, the step at 9 is passed over and the one at 5 is decided
    // on.
    for (int i = n - 1; i >= 0; --i) {
        if (steps[static_cast<std::size_t>(i)].ExchangeNum() > exchangeItemNum) continue;
        int& state = dayState[static_cast<std::size_t>(i)];
        if ((state & 4) != 0) break;
        // The step's mark and its award reach the disk in one write of the profile: a stop before it
        // leaves the step to earn again, a stop after it finds it marked and paid.
        PlayerInfo::SaveBatch oneWrite;
        state |= 4;
        // With three steps starting as 2, 0, 0, granting the first makes it 2|4 = 6 and the second
        // 2, which is saved as 6&2&0.
        if (i + 1 < n) dayState[static_cast<std::size_t>(i + 1)] |= 2;
        SaveData();
        granted = steps[static_cast<std::size_t>(i)].GetAward();
        PlayerInfo::Instance().SaveIfDirty();
        break;
    }
    SaveData();
    if (callback) callback(granted);
    return granted;
}

// Counts claimed missions; one that is finished but still waits for the claim is left out.
int HolidayMissionSaveData::CurrentDayMissionProgress() {
    DayRefresh();
    return static_cast<int>(std::count_if(_missions.begin(), _missions.end(), [](const auto& m) {
        return m->MissionState() == HolidayMissionState::Award;
    }));
}

bool HolidayMissionSaveData::HasCompleteMission() {
    DayRefresh();
    return std::any_of(_missions.begin(), _missions.end(),
                       [](const auto& m) { return m->MissionState() == HolidayMissionState::Complete; });
}

void HolidayMissionSaveData::SetGuide(int bits) {
    guideState |= bits;
    SaveData();
}

void HolidayMissionSaveData::MakeMissions() {
    _missions.clear();
    for (const HolidayMissionConfig* row : _currentDayMissions)
        _missions.push_back(std::make_unique<HolidayMission>(*row, &HolidayMissionManager::CompleteCallBack));
}

void HolidayMissionSaveData::Init() {
    _missions.clear();
    // A fresh state: a second Init (another activity) keeps nothing of the first.
    dayState.clear();
    exchangeItemNum = guideState = 0;
    InitDayState();
    DayRefresh();
    MakeMissions();
}

void HolidayMissionSaveData::InitDayState() {
    const auto n = HolidayMissionManager::Instance().MissionNetConfigs().size();
    // Appends, so dayState has to be empty on entry, as Init leaves it. The first step begins as
    // the current goal, the others unmarked.
    for (std::size_t i = 0; i < n; ++i) dayState.push_back(0);
    if (!dayState.empty()) dayState[0] = 2;
}

// A new day restarts the missions alone; the step marks, exchange items and guide bits belong to
// the whole activity and stay.
void HolidayMissionSaveData::InitData() {
    MakeMissions();
    SaveData();
}

void HolidayMissionSaveData::SaveData() {
    DayRefresh();
    text_.clear();
    text_ += "missions,";
    for (std::size_t i = 0; i < _missions.size(); ++i) {
        if (i > 0) text_ += lN;
        _missions[i]->AppendSaveData(text_, lN2);
    }
    text_ += ",dateState,";
    for (std::size_t i = 0; i < dayState.size(); ++i) {
        if (i > 0) text_ += lN;
        AppendInt(text_, dayState[i]);
    }
    if (exchangeItemNum > 0) {
        text_ += ",itemNum,";
        AppendInt(text_, exchangeItemNum);
    }
    if (guideState > 0) {
        text_ += ",guideState,";
        AppendInt(text_, guideState);
    }
    text_ += ",ID,";
    text_ += HolidayMissionManager::Instance().ID();
    PlayerInfoEvents& events = PlayerInfo::Instance().Events();
    // An unchanged text is not handed to the profile again, so a save that changes nothing costs
    // no profile write.
    if (events.HolidayMission() != text_) events.HolidayMission(text_);
}

void HolidayMissionSaveData::GetData() {
    // Init has to come first: the saved values are laid over the fresh missions and step marks it
    // makes.
    Init();
    PlayerInfoEvents& events = PlayerInfo::Instance().Events();
    const std::string saved = events.HolidayMission();
    if (saved.empty()) return;
    const auto pairs = Globals::convertStringToStringStringDictionary(saved);
    const auto id = pairs.find("ID");
    if ((id == pairs.end() ? std::string() : id->second) != HolidayMissionManager::Instance().ID()) {
        // Another activity's state: this one starts fresh.
        events.HolidayMission("");
        return;
    }
    if (const auto m = pairs.find("missions"); m != pairs.end() && !m->second.empty())
        for (std::string_view entry : SplitAt(m->second, lN)) {
            const auto fields = SplitAt(entry, lN2);
            // Entries are matched by mission id, so one whose mission is not offered today is
            // dropped, and a mission without an entry stays fresh.
            for (const auto& mission : _missions)
                if (mission->ID() == fields[0]) mission->SetData(fields);
        }
    if (const auto it = pairs.find("itemNum"); it != pairs.end()) exchangeItemNum = ParseOr0(it->second);
    if (const auto it = pairs.find("guideState"); it != pairs.end()) guideState = ParseOr0(it->second);
    if (const auto d = pairs.find("dateState"); d != pairs.end() && !d->second.empty()) {
        const auto values = SplitAt(d->second, lN);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // A longer saved list extends the marks, a shorter one leaves the rest as Init made
            // them: "6&2" over three steps gives 6, 2, 0.
            if (i >= dayState.size()) dayState.push_back(0);
            dayState[i] = ParseOr0(values[i]);
        }
    }
}

// Works on memory alone; the profile's text stays. It has to run before the table is reloaded,
// because the day's list and the missions point at the table's rows.
void HolidayMissionSaveData::Clear() {
    dayState.clear();
    guideState = exchangeItemNum = 0;
    _currentDayMissions.clear();
    _missions.clear();
    text_.clear();
}
