/*
 * Turns an incoming campaign message into an open popup and gates the outgoing reports.
 * ReceivePopup parses the message, stores ActionId, subscribes OnPopupClose and runs the opener;
 * the action reports read that stored id until the close handler clears it. Custom events need no
 * campaign and depend on a single setting.
 */
#include "framework/analytics/TapReasonEvent.h"

#include <charconv>
#include <functional>
#include <optional>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/core/ScreenState.h"

namespace {
AnalyticsHooks& sdk() {
    return AnalyticsHooks::current();
}
// The closed event can be null, in which case there is nothing to detach from.
void unsubscribeClosed(eng::Connection c) {
    if (auto* closed = ScreenState::current().popupClosed()) closed->unsubscribe(c);
}

// A signed 64-bit number as the campaign writes it: blanks around it and a leading "+" or "-" are
// allowed; anything else, or a number out of range, reads as 0.
int64_t ParseActionId(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts "-" but not "+", so a plus is removed first. It is kept in "+-5", which
    // then fails to parse and reads as 0.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int64_t id = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The parse must consume the whole text: "12a" stops early and gives 0 rather than 12.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? id : 0;
}
}  // namespace

bool TapReasonEvent::reportsOn() {
    return OnlineSettings::instance().TapReason();
}

bool TapReasonEvent::actionReportsOn() {
    // An id of 0 silences the action reports, which covers both no campaign and an unreadable id.
    return reportsOn() && OnlineSettings::instance().TapReasonPopup() && ActionId != 0;
}

void TapReasonEvent::ReportCustomEvent(const std::string& eventName, TapReasonCustomEventResult result) {
    // Enum values cross to the SDK as plain integers, so renumbering them changes what is
    // reported.
    if (reportsOn()) sdk().tapReasonCustomEvent(eventName, static_cast<int>(result));
}

void TapReasonEvent::ReportActionResult(const std::string& result, TapReasonCampaignMetricTypeEnum type) {
    if (actionReportsOn()) sdk().tapReasonActionResult(ActionId, result, static_cast<int>(type));
}

void TapReasonEvent::ReportActionImpression() {
    if (actionReportsOn()) sdk().tapReasonImpression(ActionId);
}

void TapReasonEvent::ReportActionDismiss() {
    if (actionReportsOn()) sdk().tapReasonDismiss(ActionId);
}

void TapReasonEvent::ReportActionClick() {
    if (actionReportsOn()) sdk().tapReasonClick(ActionId);
}

void TapReasonEvent::ReceivePopup(const std::string& content) {
    const ScreenState& screens = ScreenState::current();
    // These checks come before ActionId is touched, so a message arriving while a popup is showing
    // cannot replace the id of the running campaign.
    if (!OnlineSettings::instance().TapReasonPopup() || content.empty() || !screens.ready() ||
        screens.showingPopup() || !sdk().tutorialCompleted())
        return;
    const auto hash = content.find('#');
    if (hash == std::string::npos) return;
    const std::string idText = content.substr(0, hash);
    std::string product = content.substr(hash + 1);
    // Text after a second "#" is dropped: "42#gift#x" gives id 42 and product "gift".
    if (auto more = product.find('#'); more != std::string::npos) product.resize(more);

    // Must be set before the opener runs and before notShown, since the reports below take the id
    // from here.
    ActionId = ParseActionId(idText);

    // A product without a package type ends the attempt with no report.
    const std::optional<int> packageType = sdk().packageTypeOf("com.tovrik.velmorglidders." + product);
    if (!packageType) return;

    const std::string screen = screens.topScreen();
    // A campaign whose popup does not come up on this screen is reported as cancelled there.
    const auto notShown = [&] {
        ReportActionResult("ON_PAGE_" + screen, TapReasonCampaignMetricTypeEnum::CANCELED);
    };
    const std::function<void()> open = sdk().packageOpener(screen, *packageType);
    if (!open) return notShown();

    if (auto* closed = screens.popupClosed()) {
        // Dropping the previous subscription first keeps a single handler when an earlier campaign
        // never saw its close. Subscribing before open() means a close raised during opening is
        // handled too.
        closed->unsubscribe(popupClosed_);
        popupClosed_ = closed->subscribe(&TapReasonEvent::OnPopupClose);
    }
    open();
    // The opener returns nothing, so the screen state decides whether this counts as an impression
    // or a cancellation.
    if (screens.showingPopup())
        ReportActionImpression();
    else
        notShown();
}

// The popup name is ignored: the first close signalled after subscribing ends the campaign, and
// later action reports stay silent until a new id is set.
void TapReasonEvent::OnPopupClose(const std::string&) {
    unsubscribeClosed(popupClosed_);
    popupClosed_ = 0;
    ActionId = 0;
}

void TapReasonEvent::ResetForTests() {
    unsubscribeClosed(popupClosed_);
    popupClosed_ = 0;
    ActionId = 0;
}
