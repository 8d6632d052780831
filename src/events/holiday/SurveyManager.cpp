#include "events/holiday/SurveyManager.h"

#include <nlohmann/json.hpp>

#include "data/store/Globals.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"

namespace {
eng::ScopedConnection surveyInfo;

int leftNum(const std::string& data) {
    const auto j = nlohmann::json::parse(data, nullptr, false);
    if (!j.is_object()) return 0;
    const auto result = j.find("result");
    if (result == j.end() || !result->is_object()) return 0;
    const auto left = result->find("left_num");
    if (left == result->end()) return 0;
    if (left->is_number_integer()) return left->get<std::int64_t>() != 0 ? 1 : 0;
    if (left->is_string()) return Globals::TryParseInt(left->get_ref<const std::string&>()).value_or(0);
    return 0;
}
}  // namespace

void SurveyManager::CheckHasDoneSurvey(int id) {
    surveyInfo =
        CorvalaSDKController::GetSurveyInfoSuccessEvent.subscribeScoped(&SurveyManager::OnSurveyInfoSuccess);
    Corvala::CheckSurveyInfo(id);
}

void SurveyManager::OnSurveyInfoSuccess(const std::string& data) {
    surveyInfo.reset();
    needToShowSurveyBtn = leftNum(data) != 0;
    if (needToShowSurveyBtn) OnSurveyInfoSuccessAction().invoke();
}

void SurveyManager::ResetForTests() {
    surveyId = 0;
    needToShowSurveyBtn = false;
    surveyInfo.reset();
    OnSurveyInfoSuccessAction().clear();
}
