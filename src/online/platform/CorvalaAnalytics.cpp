// The facade's analytics: one platform method per kind of statistic, the values in a fixed order; off
// the phone each writes its own debug line instead (which leaves out what the platform alone needs).
#include <exception>
#include <string>

#include "framework/analytics/CDebugLog.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"

using corvala_detail::activity;
using corvala_detail::debugError;
using corvala_detail::debugInfo;

namespace {
// One analytics call: a failure of the bridge is logged behind the operation's prefix, never passed on.
template <class... A>
void report(const char* method, const std::string& failurePrefix, A&&... args) {
    // activity() is called inside the try, so a missing activity is logged like a failed call. The
    // arguments are built by the caller before this point, and a failure there is not caught here.
    try {
        activity().call(method, std::forward<A>(args)...);
    } catch (const std::exception& e) {
        debugError(failurePrefix + e.what());
    }
}

std::string n(int32_t v) {
    return std::to_string(v);
}
}  // namespace

// The empty failure prefix leaves only the bridge's own message in the log, so that line does not
// name the event.
void Corvala::OnEvent_SimpleStr(const std::string& eventId, const std::string& key, const std::string& value,
                                const std::string& info) {
    if (IsEnabled())
        report("onEvent_SimpleStr", "", eventId, key, value, info);
    else if (CDebugLog::IsOn())  // built only when printed: deaths and pickups send these during play
        debugInfo("eventId:" + eventId + "  key:" + key + " value:" + value);
}

// The platform gets the value as an integer; it becomes text only for the debug line.
void Corvala::OnEvent_SimpleInt(const std::string& eventId, const std::string& key, int32_t value) {
    if (IsEnabled())
        report("onEvent_SimpleInt", "", eventId, key, value);
    else if (CDebugLog::IsOn())
        debugInfo("eventId:" + eventId + "  key:" + key + " value:" + n(value));
}

// Six int32 values stand in a row and the platform tells them apart by position, so two swapped
// arguments would still compile and be recorded under the wrong meaning. Here iMoneyType comes
// before level.
void Corvala::OnEvent_MoneyFlow(int32_t addOrReduce, int32_t afterMoney, int32_t iMoney, int32_t reason,
                                int32_t iMoneyType, int32_t level, const std::string& productid,
                                const std::string& place) {
    if (IsEnabled()) {
        report("MoneyFlow", "OnEvent_MoneyFlow:", addOrReduce, afterMoney, iMoney, reason, iMoneyType, level,
               productid, place);
        return;
    }
    // Returns before the long line is put together, so nothing is concatenated while the log is
    // off.
    if (!CDebugLog::IsOn()) return;
    debugInfo("addOrReduce:" + n(addOrReduce) + " afterMoney: " + n(afterMoney) + " iMoney: " + n(iMoney) +
              " reason: " + n(reason) + " iMoneyType: " + n(iMoneyType) + " level: " + n(level) +
              " productId: " + productid + " purchaseScene: " + place);
}

// Level comes before iMoneyType here, the reverse of OnEvent_MoneyFlow, so an argument list copied
// from there would swap the two unnoticed. The debug line prints iMoneyType first and leaves out
// reason.
void Corvala::OnEvent_ItemMoneyFlow(int32_t iGoodsType, int32_t iGoodsId, int32_t count, int32_t iMoney,
                                    int32_t reason, int32_t level, int32_t iMoneyType) {
    if (IsEnabled()) {
        report("ItemMoneyFlow", "OnEvent_ItemMoneyFlow:", iGoodsType, iGoodsId, count, iMoney, reason, level,
               iMoneyType);
        return;
    }
    if (!CDebugLog::IsOn()) return;
    debugInfo("iGoodsType:" + n(iGoodsType) + " iGoodsId: " + n(iGoodsId) + " Count: " + n(count) +
              " iMoney: " + n(iMoney) + " iMoneyType: " + n(iMoneyType) + " level: " + n(level));
}

// Time and extStr go to the platform only. The debug line is put together without asking
// CDebugLog::IsOn, so its text is built even while the log is off.
void Corvala::OnEvent_RoundFlow(int32_t score, int32_t rank, int32_t time, int32_t goldNumber,
                                const std::string& extStr) {
    if (IsEnabled()) {
        report("RoundFlow", "OnEvent_RoundFlow:", score, rank, time, goldNumber, extStr);
        return;
    }
    debugInfo("score:" + n(score) + " rank: " + n(rank) + " goldNumber: " + n(goldNumber));
}

// Off the phone the line tells only that the call was skipped; the level is not in it.
void Corvala::OnEvent_PlayerExpFlow(int32_t level) {
    if (IsEnabled())
        report("PlayerExpFlow", "OnEvent_PlayerExpFlow:", level);
    else
        debugInfo("OnEvent_PlayerExpFlow IsEnabled = false");
}

// Off the phone this does nothing and writes no line, and TrackEvent behaves the same way.
void Corvala::OnEvent_LoadingCompleted(int32_t value) {
    if (IsEnabled()) report("LoadingCompleted", "OnEvent_LoadingCompleted:", value);
}

void Corvala::OnEvent_Pause(const std::string& pageName) {
    if (IsEnabled())
        report("onEvent_Pause", "", pageName);
    else
        debugInfo("eventId_onpause:" + pageName);
}

void Corvala::OnEvent_Resume(const std::string& pageName) {
    if (IsEnabled())
        report("onEvent_Resume", "", pageName);
    else
        debugInfo("eventId_onresume:" + pageName);
}

void Corvala::TrackEvent(const std::string& jsonString) {
    if (IsEnabled()) report("trackEvent", "", jsonString);
}

void Corvala::onActionReportEvent() {
    if (IsEnabled())
        report("onActionReportEvent", "");
    else
        debugInfo("Corvala.onActionReportEvent called: method will be ignored in simulator");
}

// The gate stands in front of both steps, so off the phone there is no line either. On the phone
// the line is written first and appears even when the call then fails.
void Corvala::CPAComplete() {
    if (!IsEnabled()) return;
    debugInfo("CPAComplete 1.1 : ");
    report("twCPAComplete", "");
}

// The values text is passed to the platform but left out of the debug line.
void Corvala::reportUserGameData(const std::string& type, const std::string& awards,
                                 const std::string& values) {
    if (IsEnabled())
        report("reportUserGameData", "", type, awards, values);
    else
        debugInfo("reportUserGameData type:" + type + " awards:" + awards);
}

// A null pointer counts as no parameters, so off the phone it logs "count:0" rather than failing.
// That line is written for any count, even one the phone would not send.
void Corvala::OnEvent(const std::string& eventId, const EventParameters* parameters) {
    const std::size_t count = parameters ? parameters->size() : 0;
    if (!IsEnabled()) {
        debugInfo("eventId: " + eventId + "  count:" + std::to_string(count));
        return;
    }
    // Only 1 to 10 parameters are sent; 0 or 11 drop the event without a line. This return also
    // protects the loop below, which dereferences the pointer: null gave a count of 0 and ends
    // here.
    if (count < 1 || count > 10) return;
    // Building the platform's map is not guarded: a failure there is the caller's.
    const native::Object map = native::Object::construct("java.util.HashMap", {static_cast<int32_t>(count)});
    // Each key is wrapped in a Java string object for the map, while the value is handed to put
    // just as the caller stored it.
    for (const auto& [key, value] : *parameters) {
        const native::Object name = native::Object::construct("java.lang.String", {key});
        map.invoke("put", {name.ref(), value});
    }
    // From here on failures are caught and logged by report. The map object lives until the method
    // ends, so its reference stays valid during the call.
    report("onEvent", "", eventId, map.ref());
}
