// The facade's SDK pages and small services the menus open: the customer-service call, the points
// wall, the Xiaomi lucky wheel, the guide page, the forum, the questionnaire and the competition query.
#include <cctype>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"
#include "online/platform/CorvalaSDKController.h"

using corvala_detail::activity;
using corvala_detail::debugError;
using corvala_detail::debugInfo;

using corvala_detail::gatedCall;
using corvala_detail::ungatedCall;

void Corvala::CallTelephoneNumber(const std::string& phoneNumber) {
    if (!IsEnabled()) return;
    try {
        activity().call("callTelephoneNumber", phoneNumber);
    } catch (const std::exception& e) {
        debugError(std::string("CallTelephoneNumber:") + e.what());
    }
}

void Corvala::ShowTADownloadSdkView() {
    // Only the QQ channel has the points wall; elsewhere not even the off-phone line.
    if (!Version_QQ()) return;
    gatedCall(false, "", "Call Corvala.InitTADownloadSdk", "ShowTADownloadSdkView");
}

namespace {
// Pages the platform opens from a setting are web pages: any other scheme (a file, an app's intent, a
// script) is refused before it reaches the platform.
bool isWebAddress(const std::string& url) {
    auto starts = [&](const char* scheme) {
        const std::string s(scheme);
        if (url.size() <= s.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
        return true;
    };
    return starts("https://") || starts("http://");
}

bool forumGate() {
    return Corvala::IsEnabled() && !Corvala::Version_CM() && Globals::hasSIM &&
           Corvala::isServerReachable() && OnlineSettings::instance().isBBS_forumDize();
}

eng::Connection& nearPeopleHandler() {
    static eng::Connection c = 0;
    return c;
}
}  // namespace

void Corvala::ShowBigWheel() {
    if (!Version_XM()) return;
    const std::string url = OnlineSettings::instance().GetValue("XM_URL", std::string());
    if (IsEnabled() && !url.empty() && !isWebAddress(url)) {
        debugError("ShowBigWheel: not a web address");
        return;
    }
    gatedCall(false, "", "Corvala.IsEnabled ignore ", "ShowBigWheel", url);
}

void Corvala::CheckSurveyInfo(int32_t surveyId) {
    gatedCall(false, "", nullptr, "CheckSurveyInfo", surveyId);
}

void Corvala::ShowSurveyView(int32_t id) {
    if (IsEnabled() && id == 0) return;
    gatedCall(false, "", "editor call ShowSurveyView", "ShowSurveyView", id);
}

void Corvala::ForumDize() {
    gatedCall(false, "", nullptr, "ForumDize");
}

void Corvala::ShowBBSPopup() {
    try {
        if (forumGate()) activity().call("ShowBBSPopup");
    } catch (const std::exception& e) {
        debugInfo(e.what());
    }
}

void Corvala::SetBBSPopupFlag(bool flag) {
    try {
        if (forumGate()) activity().call("SetBBSPopupFlag", flag);
    } catch (const std::exception& e) {
        debugInfo(e.what());
    }
}

void Corvala::ShowOppoBBS() {
    if (!IsEnabled()) return;
    debugInfo("ShowOppoBBS call");
    try {
        activity().call("ShowOppoBBS");
    } catch (const std::exception& e) {
        debugInfo(std::string("ShowOppoBBs") + e.what());
    }
}

void Corvala::showWebDialog() {
    gatedCall(false, "", nullptr, "showWebDialog");
}
void Corvala::ShowAboutUs() {
    gatedCall(false, "", nullptr, "showAboutUs");
}
void Corvala::goToUpdateGame() {
    gatedCall(false, "", nullptr, "goToUpdateGame");
}
void Corvala::NearBy() {
    gatedCall(false, "", nullptr, "nearByPeople");
}

void Corvala::AddGetNearPeople() {
    eng::Connection& c = nearPeopleHandler();
    auto& event = CorvalaSDKController::GetSearchNearBySuccessEvent;
    if (c == 0 || !event.contains(c)) c = event.subscribe(&Corvala::GetNearPeople);
}

void Corvala::GetNearPeople(const std::string& std2) {
    eng::Connection& c = nearPeopleHandler();
    CorvalaSDKController::GetSearchNearBySuccessEvent.unsubscribe(c);
    c = 0;
    const auto parsed = MyJsonData::Parse(std2);
    if (!parsed) return;
    const auto& doc = *parsed;
    const auto code = doc.find("error_code");
    if (code != doc.end() && (!code->is_number_integer() || code->get<int64_t>() != 0)) return;
    const auto data = doc.find("data");
    SocialSystemManager::Instance().LoadNearIdAndDistance(data != doc.end() && data->is_object() ? &*data
                                                                                                 : nullptr);
}

void Corvala::showAdGamelist() {
    debugInfo("Now is Show Ad Game List");
}

void Corvala::showGuidePage() {
    gatedCall(false, "", "Now is Show Ad Game List", "showGuidePage");
}

void Corvala::GameDiscuz() {
    gatedCall(false, "", "GameDiscuz ------------", "GameDiscuz");
}

void Corvala::CheckQuestionnaire() {
    ungatedCall("IsQuestionnaireAvailable");
}

void Corvala::ShowQuestionnaire() {
    ungatedCall("ShowQuestionnaire");
}
