// The facade's SDK pages and small services the menus open: the customer-service call, the points
// wall, the Xiaomi lucky wheel, the guide page, the forum, the questionnaire and the competition query.
#include <string>

#include "data/settings/OnlineSettings.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"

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

void Corvala::ShowBigWheel() {
    if (!Version_XM()) return;
    gatedCall(false, "", "Corvala.IsEnabled ignore ", "ShowBigWheel",
              OnlineSettings::instance().GetValue("XM_URL", std::string()));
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

bool Corvala::IsCompetitionAvailable() {
    if (!IsEnabled()) {
        debugInfo("isCompetitionAvailable ignore ");
        return true;
    }
    // Unguarded: a failure ends the caller's step.
    return activity().call<bool>("isCompetitionAvailable");
}
