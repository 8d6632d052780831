#include "shop/iap/AliPayCodeManager.h"

#include <exception>
#include <random>

#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "framework/analytics/SDebug.h"
#include "framework/text/StringExtensions.h"
#include "online/platform/Corvala.h"

AliPayCodeManager& AliPayCodeManager::instance() {
    static AliPayCodeManager m;
    return m;
}

void AliPayCodeManager::Init() {
    // Once per run: a second call replaces the first subscription rather than adding one.
    Corvala::getUserIdHandler().unsubscribe(std::exchange(userIdId_, 0));
    userIdId_ = Corvala::getUserIdHandler().subscribe([] { instance().UserIdHandler(); });
}

void AliPayCodeManager::UserIdHandler() {
    Corvala::getUserIdHandler().unsubscribe(std::exchange(userIdId_, 0));
    GenericNetworkManager::NetworkRequest request;
    request.url = URL;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request),
        [](const GenericNetworkManager::NetworkResult& r) { instance().OnRequestPayCode(r); });
}

void AliPayCodeManager::OnRequestPayCode(const GenericNetworkManager::NetworkResult& result) {
    if (!result.succeeded() || !result.jsonData) {
        SDebug::Log("OnRequestPayCode");
        return;
    }
    try {
        const MyJsonData::Json* data = MyJsonData::GetDictionary(*result.jsonData, "data");
        const MyJsonData::Json* list = data ? MyJsonData::GetDictionary(*data, "list") : nullptr;
        if (!list) return;
        m_copyNum = MyJsonData::GetInt(*list, "copyNum");
        const MyJsonData::Json* codes = MyJsonData::GetList(*list, "packCode");
        if (codes)
            m_payCodeList.emplace(codes->begin(), codes->end());
        else
            m_payCodeList.reset();
        TryCopyPayCode();
    } catch (const std::exception& e) {
        SDebug::Log(std::string("OnRequestPayCode ") + e.what());
    }
}

std::optional<std::string> AliPayCodeManager::CodeText(const MyJsonData::Json& value) {
    std::string text = value.is_string() ? value.get<std::string>() : MyJsonData::TextForm(value);
    if (Tovrik::Common::Extensions::StringExtensions::CharCount(text) > static_cast<int>(kMaxCodeLength))
        return std::nullopt;
    return text;
}

void AliPayCodeManager::TryCopyPayCode() {
    if (m_copyNum < 1 || !m_payCodeList || m_payCodeList->empty()) return;
    const int64_t now = eng::WallClock::nowUtcMs() / 1000;
    const int32_t storedTime = eng::Prefs::getInt(kTimeKey, 0);
    const int32_t storedCount = eng::Prefs::getInt(kCopyNumKey, 0);
    // Days turn at 00:00 UTC; the stored time is the low 32 bits of the copy's Unix second.
    const bool sameDay = static_cast<int64_t>(storedTime) / 86400 == static_cast<int32_t>(now) / 86400;
    const int32_t today = sameDay ? storedCount : 0;
    if (today >= m_copyNum) return;
    eng::Prefs::setInt(kTimeKey, static_cast<int32_t>(now));
    eng::Prefs::setInt(kCopyNumKey, today + 1);
    eng::Prefs::save();
    static std::mt19937 random{std::random_device{}()};
    const std::size_t index =
        std::uniform_int_distribution<std::size_t>(0, m_payCodeList->size() - 1)(random);
    // An overlong text from the server is no code: it is not put on the clipboard.
    if (const std::optional<std::string> code = CodeText((*m_payCodeList)[index]))
        Corvala::ClipBoardSet(*code);
}

void AliPayCodeManager::ResetForTests() {
    AliPayCodeManager& m = instance();
    Corvala::getUserIdHandler().unsubscribe(std::exchange(m.userIdId_, 0));
    m.m_copyNum = 0;
    m.m_payCodeList.reset();
}
