// The missions manager's skips, the video skip, the migration of stored progress onto changed tables and
// the list of characters used in runs today.
#include <algorithm>
#include <charconv>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/random/EngineRandomGen.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "shop/ads/AdManager.h"
#include "ui/framework/UIScreenController.h"

void MissionsManager::SkipMission(int missionNumber, bool skippedWithVideo) {
    if (missionNumber < 0 || missionNumber >= MISSION_COUNT_IN_SET) return;
    if (skippedWithVideo) hasSkippedMissionForVideoThisSet(true);
    EventLog::LogStr(EventLogType::SkipMission, skippedWithVideo ? "SkipMissionByVideo" : "SkipMissionByCoin",
                     std::to_string(currentMissionSet()), std::to_string(missionNumber));
    // Reported before the skipped mission completes, so a skip mission of the same set counts it.
    PlayerDidThis(MissionTarget::SkipMission, 1, false);
    SetStoredProgress(missionNumber, combinedArray()[missionNumber].goal);
    Complete(missionNumber, 1.0f, false);
}

void MissionsManager::SkipAllMission() {
    for (int mission = 0; mission < MISSION_COUNT_IN_SET; ++mission) {
        PlayerDidThis(MissionTarget::SkipMission, 1, true);
        SetStoredProgress(mission, combinedArray()[mission].goal);
        CompleteForRestoreData(mission, 1.0f);
    }
}

bool MissionsManager::hasSkippedMissionForVideoThisSet() const {
    return eng::Prefs::getInt(HAS_SKIPPED_MISSION_FOR_VIDEO_THIS_SET_KEY, 0) > 0;
}

void MissionsManager::hasSkippedMissionForVideoThisSet(bool v) {
    eng::Prefs::setInt(HAS_SKIPPED_MISSION_FOR_VIDEO_THIS_SET_KEY, v ? 1 : 0);
}

int MissionsManager::currentSkipForVideoMissionIndex() const {
    return eng::Prefs::getInt(CURRENT_SKIP_FOR_VIDEO_MISSION_INDEX_KEY, -1);
}

void MissionsManager::currentSkipForVideoMissionIndex(int v) {
    eng::Prefs::setInt(CURRENT_SKIP_FOR_VIDEO_MISSION_INDEX_KEY, v);
}

void MissionsManager::DetermineNewSkipForVideoMissionIndex() {
    const int previous = currentSkipForVideoMissionIndex();
    int candidates[MISSION_COUNT_IN_SET];
    int count = 0;
    for (int i = 0; i < MISSION_COUNT_IN_SET; ++i)
        if (i != previous && !GetMissionInfo(i).complete) candidates[count++] = i;
    if (count == 0) return;
    NORVAK::Common::Utilities::EngineRandomGen gen;
    currentSkipForVideoMissionIndex(candidates[gen.NextUint() % static_cast<uint32_t>(count)]);
}

bool MissionsManager::CanThisMissionSkipWithVideo(int missionIndex) {
    if (currentSkipForVideoMissionIndex() < 0) DetermineNewSkipForVideoMissionIndex();
    if (hasSkippedMissionForVideoThisSet() || missionIndex != currentSkipForVideoMissionIndex()) return false;
    return AdManager::Instance().ShouldShowVedioAd(kSkipMissionVideoPlacement);
}

void MissionsManager::ApplyChangesToProgressIfNecessary() {
    auto& version = profile().Ref<PlayerInfo::Key::MissionsVersionLastUpdate>();
    if (version >= MissionsData::MISSIONS_VERSION) return;
    for (int v = version + 1; v <= MissionsData::MISSIONS_VERSION; ++v) ApplyChangesForVersion(v);
    profile().Set<PlayerInfo::Key::MissionsVersionLastUpdate>(MissionsData::MISSIONS_VERSION);
}

void MissionsManager::ApplyChangesForVersion(int versionNumber) {
    const int current = currentMissionSet();
    if (current < missionSetStoryCount()) {
        for (const auto& r : MissionsData::missionsModificationsForStoryline()) {
            if (r.versionNo != versionNumber || r.missionSet != current + 1) continue;
            if (r.missionNumberInSet < 0 || r.missionNumberInSet >= MISSION_COUNT_IN_SET) continue;
            // A replaced mission starts afresh.
            SetStoredProgress(r.missionNumberInSet, 0);
            if (inRun()) (*_currentRunProgress)[r.missionNumberInSet] = 0;
        }
        return;
    }
    const auto& inserted = MissionsData::missionsInsertedForRepeatable();
    const auto it = inserted.find(versionNumber);
    if (it == inserted.end()) return;
    const int start = current - missionSetStoryCount();
    int i = start;
    for (int p : it->second)
        if (p - 1 <= i) ++i;
    const int shifted = std::clamp(current + (i - start), 0, missionSetCount());
    if (shifted < missionSetCount())
        profile().Missions().InitCurrentMissionSet(shifted, static_cast<int>(missions()[shifted].size()),
                                                   false);
}

void MissionsManager::CheckShowBindingPhoneNumber() {
    PlayerInfo& p = profile();
    if (!Corvala::isServerReachable() || !p.Get<PlayerInfo::Key::TutorialCompleted>() ||
        !OnlineSettings::instance().BoundPhone() || p.showBindingPhoneNumber() ||
        DataMigrateManager::Instance().HasBoundPhoneNumber() ||
        p.Missions().missionCompletedSum() < ShowBindingPhoneNumberLv || Corvala::commitUID ||
        !Globals::hasSIM)
        return;
    UIScreenController::QueuePopup("DataMovePopup");
    p.showBindingPhoneNumber(true);
}

void MissionsManager::UpdateUsedCharacter() {
    const int character = profile().Get<PlayerInfo::Key::CurrentCharacter>();
    if (std::find(UsedCharacterList.begin(), UsedCharacterList.end(), character) == UsedCharacterList.end())
        UsedCharacterList.push_back(character);
}

std::string MissionsManager::GetUsedCharacterSaveData() const {
    std::string out;
    for (std::size_t i = 0; i < UsedCharacterList.size(); ++i) {
        if (i) out += '|';
        out += std::to_string(UsedCharacterList[i]);
    }
    return out;
}

void MissionsManager::RestoreUsedCharacterData(std::string_view str) {
    std::size_t start = 0;
    while (start <= str.size()) {
        const auto bar = str.find('|', start);
        const auto part =
            str.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        int id = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size()) {
            CDebugLog::instance().CDELog("-----RestoreUsedCharacterData data error!!!");
            return;
        }
        UsedCharacterList.push_back(id);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
}

int MissionsManager::Total(MissionTarget target) {
    int sum = 0;
    for (const Report& r : reports_)
        if (r.target == target) sum += r.magnitude;
    return sum;
}

void MissionsManager::Clear() {
    reports_.clear();
    removals_.clear();
    recordReports_ = true;
}

void MissionsManager::StopRecording() {
    recordReports_ = false;
    std::vector<Report>().swap(reports_);
    std::vector<MissionTarget>().swap(removals_);
}
