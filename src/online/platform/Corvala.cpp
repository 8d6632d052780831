#include "online/platform/Corvala.h"

#include <cctype>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/native/Class.h"
#include "engine/platform/Application.h"
#include "framework/analytics/CDebugLog.h"

namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

void Corvala::SetServerAndLoginUID(std::string_view reply) {
    auto comma = reply.find(',');
    std::string_view mode = trim(reply.substr(0, comma));
    int value = 0;
    auto [end, ec] = std::from_chars(mode.data(), mode.data() + mode.size(), value);
    if (!mode.empty() && ec == std::errc() && end == mode.data() + mode.size()) isTestServer_ = value;
    if (comma == std::string_view::npos) return;
    std::string_view rest = reply.substr(comma + 1);
    std::string flag(trim(rest.substr(0, rest.find(','))));
    for (char& c : flag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (flag == "true") commitUID_ = true;
    if (flag == "false") commitUID_ = false;
}

bool Corvala::IsEnabled() {
    return eng::Application::platform() == eng::PlatformKind::Android;
}

bool Corvala::IsInstall(std::string_view, bool) {
    return false;
}

namespace {
// One SDK call: a failure of the bridge is logged, never passed on.
template <class... A>
void callSdk(const char* method, const std::string& failurePrefix, A&&... args) {
    try {
        native::Class(Corvala::SDK_CLASS).callStatic(method, std::forward<A>(args)...);
    } catch (const std::exception& e) {
        CDebugLog::instance().CDELog(failurePrefix + e.what());
    }
}
}  // namespace

void Corvala::Init() {
    if (!IsEnabled()) {
        eng::Log::info("Corvala.Init: no SDK on this platform");
        return;
    }
    callSdk("Init", "Corvala.Init:");
}

void Corvala::ClipBoardSet(const std::string& text) {
    if (IsEnabled()) callSdk("ClipBoardSet", "ClipBoardSet:", text);
}

void Corvala::GetGooglePrice() {
    if (IsEnabled() && Version_GOOGLE()) callSdk("GetGooglePrice", "GetGooglePrice:");
}

void Corvala::OnEvent_SimpleStr(const std::string& eventId, const std::string& key, const std::string& value,
                                const std::string& info) {
    if (IsEnabled())
        callSdk("onEvent_SimpleStr", "", eventId, key, value, info);
    else
        CDebugLog::instance().CDLog("eventId:" + eventId + "  key:" + key + " value:" + value);
}

void Corvala::OnEvent_SimpleInt(const std::string& eventId, const std::string& key, int32_t value) {
    if (IsEnabled())
        callSdk("onEvent_SimpleInt", "", eventId, key, value);
    else
        CDebugLog::instance().CDLog("eventId:" + eventId + "  key:" + key +
                                    " value:" + std::to_string(value));
}

void Corvala::OnEvent_MoneyFlow(int32_t addOrReduce, int32_t afterMoney, int32_t iMoney, int32_t reason,
                                int32_t iMoneyType, int32_t level, const std::string& productid,
                                const std::string& place) {
    if (IsEnabled()) {
        callSdk("MoneyFlow", "OnEvent_MoneyFlow:", addOrReduce, afterMoney, iMoney, reason, iMoneyType, level,
                productid, place);
        return;
    }
    CDebugLog::instance().CDLog(
        "addOrReduce:" + std::to_string(addOrReduce) + " afterMoney:" + std::to_string(afterMoney) +
        " iMoney:" + std::to_string(iMoney) + " reason:" + std::to_string(reason) +
        " iMoneyType:" + std::to_string(iMoneyType) + " level:" + std::to_string(level) +
        " productid:" + productid + " place:" + place);
}

void Corvala::OnEvent_ItemMoneyFlow(int32_t iGoodsType, int32_t iGoodsId, int32_t count, int32_t iMoney,
                                    int32_t reason, int32_t level, int32_t iMoneyType) {
    if (IsEnabled()) {
        callSdk("ItemMoneyFlow", "OnEvent_ItemMoneyFlow:", iGoodsType, iGoodsId, count, iMoney, reason, level,
                iMoneyType);
        return;
    }
    CDebugLog::instance().CDLog("ItemMoneyFlow " + std::to_string(iGoodsType) + " " +
                                std::to_string(iGoodsId) + " " + std::to_string(count) + " " +
                                std::to_string(iMoney) + " " + std::to_string(reason) + " " +
                                std::to_string(level) + " " + std::to_string(iMoneyType));
}

void Corvala::OnEvent_RoundFlow(int32_t score, int32_t rank, int32_t time, int32_t goldNumber,
                                const std::string& extStr) {
    if (IsEnabled()) {
        callSdk("RoundFlow", "OnEvent_RoundFlow:", score, rank, time, goldNumber, extStr);
        return;
    }
    CDebugLog::instance().CDLog("RoundFlow " + std::to_string(score) + " " + std::to_string(rank) + " " +
                                std::to_string(time) + " " + std::to_string(goldNumber) + " " + extStr);
}

void Corvala::OnEvent_PlayerExpFlow(int32_t level) {
    if (IsEnabled())
        callSdk("PlayerExpFlow", "OnEvent_PlayerExpFlow:", level);
    else
        CDebugLog::instance().CDLog("OnEvent_PlayerExpFlow IsEnabled = false");
}

void Corvala::OnEvent_LoadingCompleted(int32_t value) {
    if (IsEnabled()) callSdk("LoadingCompleted", "OnEvent_LoadingCompleted:", value);
}

void Corvala::ResetForTests() {
    _userid.clear();
    ChannelId.clear();
    isTestServer_ = 1;
    commitUID_ = false;
    channel_ = Channel::Other;
    simCardType_ = 0;
    serverReachable = true;
    UnicomRule = false;
}

bool Corvala::IsHeteromorphismScreen() {
    if (!IsEnabled()) return false;
    try {
        return native::Class(SDK_CLASS).callStatic<bool>("Heteromorphism");
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("Corvala.IsHeteromorphismScreen: ") + e.what());
        return false;
    }
}

void Corvala::SetUserId(const std::string& userId) {
    if (userId.empty()) return;
    _userid = userId;
    getUserIdHandler().invoke();
}
