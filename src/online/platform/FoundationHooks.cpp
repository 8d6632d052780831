// Installs the SDK bridge's answers into the foundation below it: the publisher facts the settings and
// device services read, whether the phone counts as having a SIM card, and the analytics and
// engagement-campaign sending.
#include "data/device/PublisherSdk.h"
#include "data/store/Globals.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppManager.h"
#include "ui/framework/widgets/CoinBoxSizer.h"

namespace {

// Translates the foundation's edition value into the matching Corvala version query, so the code
// below the bridge need not know Corvala.
bool isEdition(PublisherSdk::Edition e) {
    using E = PublisherSdk::Edition;
    // There is no default case, so a compiler that checks enum switches can point out an edition
    // added without a line here. A value outside the cases falls through to false.
    switch (e) {
        case E::JL:
            return Corvala::Version_JL();
        case E::CM:
            return Corvala::Version_CM();
        case E::CU:
            return Corvala::Version_CU();
        case E::GOOGLE:
            return Corvala::Version_GOOGLE();
        case E::Free:
            return Corvala::Version_Free();
        case E::OP:
            return Corvala::Version_OP();
        case E::VV:
            return Corvala::Version_VV();
        case E::WC:
            return Corvala::Version_WC();
    }
    return false;
}

// The lambda runs while this constant is initialised, and that side effect is its whole purpose;
// the value is never read. The order against other files' globals is not fixed, so code running
// during static initialisation cannot count on these hooks.
[[maybe_unused]] const bool installed = [] {
    CoinBoxSizer::Sources& box = CoinBoxSizer::sources();
    // The number is read at each call, so a later change of service_phone reaches the box without
    // installing again.
    box.servicePhone = [] { return Corvala::service_phone; };
    box.showFeedback = [] { return Corvala::show_feedback != 0; };
    box.openFeedbackPage = &Corvala::showFeedbackPage;
    // under a redeem order of the ledger, which the platform's answer delivers
    box.openRedeemView = [] { InAppManager::Instance().ShowRedeemView(); };
    box.callServicePhone = [] {
        // The event is logged before the call is started.
        EventLog::LogStr(EventLogType::Advice, "Advice", "Call");
        Corvala::CallTelephoneNumber(Corvala::service_phone);
    };
    PublisherSdk& sdk = PublisherSdk::current();
    sdk.isEdition = &isEdition;
    sdk.testServer = &Corvala::IsTestServer;
    sdk.serverReachable = &Corvala::isServerReachable;
    sdk.simCardType = &Corvala::getSimCardType;
    sdk.unicomRule = &Corvala::UnicomRule;
    sdk.channelId = [] { return Corvala::ChannelId(); };
    sdk.userId = [] { return Corvala::_userid(); };
    sdk.weChatInstalled = [] { return Corvala::IsInstall(Corvala::WEIXIN, false); };
    sdk.notchedScreen = &Corvala::IsHeteromorphismScreen;
    Globals::predictPayment = [] { Corvala::getPredictPayment(); };
    // The checks stop at the first that holds: with ChangeSimCardToTrue set, neither the phone nor
    // the player record is asked. With a card type of 0 and no override, isLocalSimCard() decides.
    Globals::hasSIM.derive = [] {
        return Corvala::ChangeSimCardToTrue || Corvala::getSimCardType() != 0 ||
               PlayerInfo::Instance().isLocalSimCard();
    };

    // These are plain forwards: an event raised through a hook goes straight to the Corvala
    // function of the same purpose, so the signatures on both sides have to stay compatible.
    AnalyticsHooks& analytics = AnalyticsHooks::current();
    analytics.simpleStr = &Corvala::OnEvent_SimpleStr;
    analytics.simpleInt = &Corvala::OnEvent_SimpleInt;
    analytics.moneyFlow = &Corvala::OnEvent_MoneyFlow;
    analytics.itemMoneyFlow = &Corvala::OnEvent_ItemMoneyFlow;
    analytics.roundFlow = &Corvala::OnEvent_RoundFlow;
    analytics.playerExpFlow = &Corvala::OnEvent_PlayerExpFlow;
    analytics.loadingCompleted = &Corvala::OnEvent_LoadingCompleted;
    analytics.tapReasonCustomEvent = &Corvala::ReportTapReasonCustomEvent;
    analytics.tapReasonActionResult = &Corvala::ReportTapReasonActionResult;
    analytics.tapReasonImpression = &Corvala::ReportTapReasonActionImpression;
    analytics.tapReasonDismiss = &Corvala::ReportTapReasonActionDismiss;
    analytics.tapReasonClick = &Corvala::ReportTapReasonActionClick;
    return true;
}();

}  // namespace
