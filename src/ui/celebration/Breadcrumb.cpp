/*
 * Works out how much unseen news a footer button has and draws it as a badge. Each frame update
 * runs the checks that EnableListeners switched on, and the count goes straight to SetupUI, so no
 * result is kept between frames. The checks compare live game state with one record shared by all
 * badges, which is loaded from the preference store on first use. Consume copies the live state
 * into that record and stores it, which is what makes a check fall silent on the next frame.
 */
#include "ui/celebration/Breadcrumb.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/LuckyHolidayManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"

namespace {

// An empty optional means the store has not been read yet, which differs from a record that was
// read and holds only defaults.
std::optional<Breadcrumb::BreadcrumbSave>& Record() {
    static std::optional<Breadcrumb::BreadcrumbSave> record;
    return record;
}

std::string DailyWordNow() {
    return PlayerInfo::Instance().Get<ProfileKey::DailyWord>();
}

int MissionLevel() {
    return PlayerInfo::Instance().Missions().missionCompletedSum();
}

// The activity news compares with one id: the announced first activity, or the lucky-holiday one.
const SpecificActivitySystem* FirstActivity() {
    // The pointer aims into the live activity list, so use it at once and do not keep it. An empty
    // list gives null.
    const auto& list = SpecificActivity::listActivitySystem;
    return !list.empty() ? &list.front() : nullptr;
}

}  // namespace

std::string Breadcrumb::BreadcrumbSave::ToJson() const {
    // The ordered type keeps the keys as inserted; plain nlohmann::json would sort them by name.
    nlohmann::ordered_json j;
    j["lastDailyWord"] = lastDailyWord;
    j["weeklyHuntPeriodExpireDateTicks"] = weeklyHuntPeriodExpireDateTicks;
    j["lastMissionSet"] = lastMissionSet;
    j["lastActivityId"] = lastActivityId;
    return j.dump();
}

Breadcrumb::BreadcrumbSave Breadcrumb::BreadcrumbSave::FromJson(const std::string& text) {
    BreadcrumbSave s;
    // With exceptions off, broken text yields a discarded value, which is no object, so the
    // defaults come back. The type tests below are needed because converting a value of the wrong
    // type would throw.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return s;
    if (auto it = j.find("lastDailyWord"); it != j.end() && it->is_string()) s.lastDailyWord = *it;
    if (auto it = j.find("weeklyHuntPeriodExpireDateTicks"); it != j.end() && it->is_number_integer())
        s.weeklyHuntPeriodExpireDateTicks = it->get<std::int64_t>();
    if (auto it = j.find("lastMissionSet"); it != j.end() && it->is_number_integer())
        s.lastMissionSet = it->get<int>();
    if (auto it = j.find("lastActivityId"); it != j.end() && it->is_number_integer())
        s.lastActivityId = it->get<int>();
    return s;
}

// Callers get a reference to the shared record. A change made through it reaches the store only
// when Consume writes it.
Breadcrumb::BreadcrumbSave& Breadcrumb::save() {
    auto& r = Record();
    if (!r) {
        const std::string text = eng::Prefs::getString(BREADCRUMBS_KEY, "");
        r = text.empty() ? BreadcrumbSave{} : BreadcrumbSave::FromJson(text);
    }
    return *r;
}

void Breadcrumb::ForgetForTests() {
    Record().reset();
}

// Replaces the whole selection: a kind left out of the list is switched off. MyInfo has no flag,
// so listing it adds nothing to the count.
void Breadcrumb::EnableListeners(const std::vector<BreadcrumbEvent>& events) {
    auto has = [&](BreadcrumbEvent e) { return std::find(events.begin(), events.end(), e) != events.end(); };
    _newMissionSet = has(BreadcrumbEvent::MissionSet);
    _newWeeklyHunt = has(BreadcrumbEvent::WeeklyHunt);
    _newWordHunt = has(BreadcrumbEvent::WordHunt);
    _newActivity = has(BreadcrumbEvent::Activity);
}

bool Breadcrumb::CheckNewMissionSet() {
    // Any difference is news, not just a higher sum. A fresh record holds -1, so a sum of 0
    // already counts as new.
    return MissionLevel() != save().lastMissionSet;
}

bool Breadcrumb::CheckNewWeeklyHunt() {
    // The end time serves as the identity of the hunt period; without a running hunt there is no
    // news, whatever the record holds.
    return WeeklyHuntManager::IsHuntStillActive() &&
           WeeklyHuntManager::GetEndTimeForActivePeriodTicks() != save().weeklyHuntPeriodExpireDateTicks;
}

bool Breadcrumb::CheckNewWordhunt() {
    return DailyWordNow() != save().lastDailyWord;
}

bool Breadcrumb::CheckNewActivity() {
    const SpecificActivitySystem* first = FirstActivity();
    if (!first) return false;
    // The first activity's id is compared only when its sortId is 5; otherwise the lucky holiday
    // alone decides.
    if (first->sortId == 5 && first->gameId != save().lastActivityId) return true;
    const LuckyHolidayManager& lucky = LuckyHolidayManager::Instance();
    // An award that can be collected keeps the news alive even after Consume has recorded this id.
    if (const std::optional<int> act = lucky.ActId())
        return *act != save().lastActivityId || lucky.CanGetAward();
    return false;
}

void Breadcrumb::Consume(BreadcrumbEvent e) {
    auto& s = save();
    switch (e) {
        case BreadcrumbEvent::WordHunt:
            s.lastDailyWord = DailyWordNow();
            break;
        case BreadcrumbEvent::WeeklyHunt:
            // Between hunts the stored end time stays as it was, so the period already seen is not
            // forgotten.
            if (WeeklyHuntManager::IsHuntStillActive())
                s.weeklyHuntPeriodExpireDateTicks = WeeklyHuntManager::GetEndTimeForActivePeriodTicks();
            break;
        case BreadcrumbEvent::MissionSet:
            s.lastMissionSet = MissionLevel();
            break;
        case BreadcrumbEvent::MyInfo:
            break;
        case BreadcrumbEvent::Activity:
            if (const SpecificActivitySystem* first = FirstActivity()) {
                if (first->sortId == 5) s.lastActivityId = first->gameId;
                if (const std::optional<int> act = LuckyHolidayManager::Instance().ActId())
                    s.lastActivityId = *act;
            }
            break;
    }
    // The full record is written whichever kind was consumed, even for MyInfo, which changes
    // nothing.
    eng::Prefs::setString(BREADCRUMBS_KEY, s.ToJson());
}

// Counts kinds of news, not single items, so the result lies between 0 and 4. A kind that is
// switched off is not even checked.
int Breadcrumb::CheckListeners() const {
    int n = 0;
    if (_newMissionSet && CheckNewMissionSet()) ++n;
    if (_newWeeklyHunt && CheckNewWeeklyHunt()) ++n;
    if (_newWordHunt && CheckNewWordhunt()) ++n;
    if (_newActivity && CheckNewActivity()) ++n;
    return n;
}

// With 0 the widgets are all hidden, with 1 the background and the exclamation mark show, and with
// 3 the background and the text "3". A layout may leave out any of the three widgets.
void Breadcrumb::SetupUI(int breadcrumbNumber) {
    if (_normalBackground) _normalBackground->node().activate(breadcrumbNumber > 0);
    if (_exclamationMark) _exclamationMark->node().activate(breadcrumbNumber == 1);
    if (_number) {
        _number->node().activate(breadcrumbNumber > 1);
        _number->text = std::to_string(breadcrumbNumber);
    }
}

void Breadcrumb::update() {
    SetupUI(CheckListeners());
}

void Breadcrumb::remapReferences(const eng::CloneMap& map) {
    _normalBackground = map.map(_normalBackground);
    _exclamationMark = map.map(_exclamationMark);
    _number = map.map(_number);
}

// The listener flags are not registered as fields, so code has to call EnableListeners before a
// badge can count anything.
void Breadcrumb::registerType() {
    eng::TypeRegistry::add<Breadcrumb>(
        "Breadcrumb", {ENG_FIELD(Breadcrumb, _normalBackground), ENG_FIELD(Breadcrumb, _exclamationMark),
                       ENG_FIELD(Breadcrumb, _number)});
}
