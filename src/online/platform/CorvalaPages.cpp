// The facade's SDK pages and small services the menus open: the customer-service call, the points
// wall, the Xiaomi lucky wheel, the guide page, the forum, the questionnaire and the competition query.
#include <string>

#include "data/settings/OnlineSettings.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"

using corvala_detail::activity;
using corvala_detail::debugError;
using corvala_detail::debugInfo;

namespace {
// A gated call without an answer: off the phone one debug line (when given); a failure is logged.
template <class... A>
void pageCall(const char* offLine, const char* method, A&&... args) {
    if (!Corvala::IsEnabled()) {
        if (offLine) debugInfo(offLine);
        return;
    }
    try {
        activity().call(method, std::forward<A>(args)...);
    } catch (const std::exception& e) {
        debugInfo(e.what());
    }
}

// Not gated: off the phone the call fails for want of an activity, and the guard logs that.
void ungatedPageCall(const char* method) {
    try {
        activity().call(method);
    } catch (const std::exception& e) {
        debugInfo(e.what());
    }
}
}  // namespace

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
    pageCall("Call Corvala.InitTADownloadSdk", "ShowTADownloadSdkView");
}

void Corvala::ShowBigWheel() {
    if (!Version_XM()) return;
    pageCall("Corvala.IsEnabled ignore ", "ShowBigWheel",
             OnlineSettings::instance().GetValue("XM_URL", std::string()));
}

void Corvala::showAdGamelist() {
    debugInfo("Now is Show Ad Game List");
}

void Corvala::showGuidePage() {
    pageCall("Now is Show Ad Game List", "showGuidePage");
}

void Corvala::GameDiscuz() {
    pageCall("GameDiscuz ------------", "GameDiscuz");
}

void Corvala::CheckQuestionnaire() {
    ungatedPageCall("IsQuestionnaireAvailable");
}

void Corvala::ShowQuestionnaire() {
    ungatedPageCall("ShowQuestionnaire");
}

bool Corvala::IsCompetitionAvailable() {
    if (!IsEnabled()) {
        debugInfo("isCompetitionAvailable ignore ");
        return true;
    }
    // Unguarded: a failure ends the caller's step.
    return activity().call<bool>("isCompetitionAvailable");
}
