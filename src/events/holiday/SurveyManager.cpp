#include "events/holiday/SurveyManager.h"

#include <cstdint>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "data/store/Globals.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileCodecs.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "ui/framework/UIScreenController.h"

namespace {
eng::ScopedConnection surveyInfo, surveyResult, surveyFailed;

std::string PaidKey(int id) {
    return "SurveyPaid_" + std::to_string(id);
}

// "left_num" inside the object "result" (missing or not an integer: 0); nothing for a reply that is
// not an object or has no object "result".
std::optional<int> leftNum(const std::string& data) {
    const auto j = nlohmann::json::parse(data, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto result = j.find("result");
    if (result == j.end() || !result->is_object()) return std::nullopt;
    const auto left = result->find("left_num");
    if (left == result->end()) return 0;
    if (left->is_number_integer()) return left->get<std::int64_t>() != 0 ? 1 : 0;
    if (left->is_string()) return Globals::TryParseInt(left->get_ref<const std::string&>()).value_or(0);
    return 0;
}

void LeaveResult() {
    surveyResult.reset();
    surveyFailed.reset();
}
}  // namespace

void SurveyManager::CheckHasDoneSurvey(int id) {
    surveyInfo =
        CorvalaSDKController::GetSurveyInfoSuccessEvent.subscribeScoped(&SurveyManager::OnSurveyInfoSuccess);
    Corvala::CheckSurveyInfo(id);
}

void SurveyManager::OnSurveyInfoSuccess(const std::string& data) {
    surveyInfo.reset();
    // A reply of another shape says nothing about the survey: the button stays as it was.
    const std::optional<int> left = leftNum(data);
    if (!left) return;
    // A survey this player was paid for is not offered again, whatever the platform says.
    needToShowSurveyBtn = *left != 0 && !HasPaid(surveyId);
    if (needToShowSurveyBtn) setSurveyBtn();
}

void SurveyManager::setSurveyBtn() {
    OnSurveyInfoSuccessAction().invoke();
}

void SurveyManager::OpenSurvey() {
    surveyResult = CorvalaSDKController::GetSurveyResultSuccessEvent.subscribeScoped(
        &SurveyManager::OnSurveyResultSuccess);
    surveyFailed =
        CorvalaSDKController::GetSurveyResultFailEvent.subscribeScoped(&SurveyManager::OnSurveyResultFailed);
    Corvala::ShowSurveyView(surveyId);
}

namespace {

// The surveys paid, kept in the profile with the keys they paid.
std::set<int> PaidInProfile() {
    const std::vector<int> ids =
        ProfileCodecs::StringToList(PlayerInfo::Instance().Get<PlayerInfo::Key::SurveyPaidIds>());
    return {ids.begin(), ids.end()};
}

}  // namespace

bool SurveyManager::HasPaid(int id) {
    // A mark an older version left in the preferences still counts.
    return id != 0 && (PaidInProfile().count(id) != 0 || eng::Prefs::getInt(PaidKey(id), 0) == 1);
}

void SurveyManager::OnSurveyResultSuccess(const std::string& result) {
    LeaveResult();
    if (result != "0") return;
    needToShowSurveyBtn = false;
    if (!HasPaid(surveyId)) {
        // The survey's mark and its keys reach the disk in one profile write: a second result for
        // this survey finds it paid, and a stop leaves both or neither.
        PlayerInfo& p = PlayerInfo::Instance();
        {
            const PlayerInfo::SaveBatch oneSave;
            std::set<int> paid = PaidInProfile();
            paid.insert(surveyId);
            std::string text;
            ProfileCodecs::AppendSet(text, paid);
            p.Set<PlayerInfo::Key::SurveyPaidIds>(text);
            p.amountOfKeys(p.amountOfKeys() + SURVEY_REWARD);
            p.SetDirty();
            p.SaveIfDirty();
        }
        UIScreenController::QueueSlideIn(UIScreenController::SlideIn(SlideInType::finishSurvey, std::string(),
                                                                     std::string(), SURVEY_REWARD));
    }
    setSurveyBtn();
}

void SurveyManager::OnSurveyResultFailed(const std::string&) {
    LeaveResult();
}

void SurveyManager::ResetForTests() {
    surveyId = 0;
    needToShowSurveyBtn = false;
    surveyInfo.reset();
    LeaveResult();
    OnSurveyInfoSuccessAction().clear();
}
