/*
 * Fetches one bonus activity from the server and answers which shop tiers carry a discount for
 * this player. Init waits for the user id, UserIdHandler sends the request, and OnRequestDiscount
 * stores the offers with their spending ranges. The table for this player is picked later, on the
 * first query after the reply, because it depends on the total paid. Queries made before that find
 * an empty table and report no discount.
 */
#include "shop/store/ShopDiscountManager.h"

#include <charconv>
#include <exception>
#include <optional>
#include <stdexcept>

#include "framework/analytics/CDebugLog.h"
#include "framework/text/StringUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"

namespace {
// Decimal digits only, in the 32-bit range (no sign, no white space: the server writes plain numbers).
std::optional<int32_t> DecimalInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Three separate rejections: overflow through ec, trailing text such as "12a" through the end
    // pointer, and a minus sign, which from_chars would accept by itself.
    if (ec != std::errc{} || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
    return v;
}

// A reply value read as an integer: a number, or a text holding one; 0 otherwise.
int32_t IntOf(const MyJsonData::Json& dict, std::string_view key) {
    const MyJsonData::Json* v = MyJsonData::Find(dict, key);
    if (!v) return 0;
    if (v->is_number_integer()) {
        const auto n = v->get<int64_t>();
        // A number outside the 32-bit range becomes 0 instead of being cut to its low bits.
        return n < INT32_MIN || n > INT32_MAX ? 0 : static_cast<int32_t>(n);
    }
    if (v->is_string()) return DecimalInt(v->get<std::string>()).value_or(0);
    return 0;
}
}  // namespace

// Repeated calls are harmless: a live subscription or a request already sent ends them here. A
// userId_ of 0 means no subscription.
void ShopDiscountManager::Init() {
    if (userId_ != 0 || m_requested) return;
    userId_ = Corvala::getUserIdHandler().subscribe([this] { UserIdHandler(); });
}

void ShopDiscountManager::UserIdHandler() {
    // Listens once: the token is zeroed in the same step as the unsubscribe, so it can't be
    // released twice.
    Corvala::getUserIdHandler().unsubscribe(std::exchange(userId_, 0));
    if (m_requested) return;
    // Stays set whatever the reply, so a failed request isn't repeated.
    m_requested = true;
    GenericNetworkManager::NetworkRequest request;
    request.url = std::string(URL);
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request),
        [](const GenericNetworkManager::NetworkResult& nr) { instance().OnRequestDiscount(nr); });
}

void ShopDiscountManager::OnRequestDiscount(const GenericNetworkManager::NetworkResult& nr) {
    if (nr.resultCode != 0 || nr.contentCode != 0 || !nr.jsonData) {
        CDebugLog::instance().CDELog("ShopDiscountManager: the bonus activity failed, result " +
                                     std::to_string(nr.resultCode) + " code " +
                                     std::to_string(nr.contentCode));
        return;
    }
    try {
        const MyJsonData::Json* data = MyJsonData::GetDictionary(*nr.jsonData, "data");
        if (!data || !data->contains("list")) return;
        const MyJsonData::Json* list = MyJsonData::GetDictionary(*data, "list");
        if (!list) return;
        m_activityId = IntOf(*list, "id");
        m_endTime = IntOf(*list, "endtime");
        // Set before the gift list is checked, so an activity without one still counts as answered
        // and yields an empty table.
        m_hasReply = true;
        const MyJsonData::Json* gifts = MyJsonData::GetList(*list, "goodsGift");
        if (!gifts) throw std::invalid_argument("the activity has no goodsGift list");
        // Each offer read by the typed readers: a missing or odd field reads as its text form or an
        // empty text, and the walk goes on (an empty range is skipped when the table is picked).
        for (const MyJsonData::Json& offer : *gifts) {
            std::string range = MyJsonData::GetString(offer, "discount_pay");
            bool known = false;
            // Of several offers with the same range, the first one received is kept.
            for (const auto& [have, _] : m_allDiscountList) known = known || have == range;
            if (!known)
                m_allDiscountList.emplace_back(std::move(range), MyJsonData::GetString(offer, "goodsSend"));
        }
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLog(std::string("ShopDiscountManager: damaged bonus activity: ") + e.what());
    }
}

int64_t ShopDiscountManager::Now() const {
    return clock ? clock() : ServerTimeManager::instance().ServerTime();
}

// Run by each public query before it reads the table. The pick happens once, so a later change in
// the total paid doesn't move the player to another range.
void ShopDiscountManager::TryParseDiscount() {
    // Tested before the pick: an activity already over at the very first query still answers that
    // query from the freshly picked table, and the next query empties it.
    if (!m_discountList.empty() && m_endTime < Now()) m_discountList.clear();
    if (m_hasFilter || !m_hasReply) return;
    m_hasFilter = true;
    const int total = PlayerInfo::Instance().Purchases().TotalPay();
    for (const auto& [range, goods] : m_allDiscountList) {
        if (range.empty()) continue;
        const auto cut = range.find('-');
        if (cut == std::string::npos) continue;
        // A second dash ends the upper bound: "10-50-x" is read as 10 to 50.
        const auto next = range.find('-', cut + 1);
        const std::string_view text(range);
        const auto lo = DecimalInt(text.substr(0, cut));
        const auto hi =
            DecimalInt(text.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1));
        // Both bounds are inclusive. With "0-99" followed by "99-200", a total of 99 takes the
        // first, because the walk stops at the first match.
        if (!lo || !hi || total < *lo || total > *hi) continue;
        for (const auto& [key, value] : Tovrik::Common::StringUtility::ParseProperties(goods)) {
            if (m_discountList.contains(key)) continue;
            if (const auto n = DecimalInt(value)) m_discountList.emplace(key, *n);
        }
        break;
    }
}

bool ShopDiscountManager::Unused(const std::string& tier) const {
    if (!m_discountList.contains(tier)) return false;
    const auto& used = PlayerInfo::Instance().Purchases().shopDiscount();
    const auto it = used.find(tier);
    // Use is recorded per activity: with activity 7 running, a tier marked 6 is still available
    // and one marked 7 is spent.
    return it == used.end() || it->second != m_activityId;
}

bool ShopDiscountManager::IsDiscountAvailable() {
    TryParseDiscount();
    for (const auto& [tier, _] : m_discountList)
        if (Unused(tier)) return true;
    return false;
}

bool ShopDiscountManager::HasDiscount(const std::string& inAppTierName) {
    TryParseDiscount();
    return Unused(inAppTierName);
}

// Returns the listed number even for a tier already used, unlike HasDiscount, and 0 for a tier not
// in the table.
int32_t ShopDiscountManager::GetDiscountNum(const std::string& inAppTierName) {
    TryParseDiscount();
    const auto it = m_discountList.find(inAppTierName);
    return it == m_discountList.end() ? 0 : it->second;
}

void ShopDiscountManager::ResetForTests() {
    ShopDiscountManager& m = instance();
    // Released before the reset, which would otherwise lose the token and leave the handler
    // subscribed.
    Corvala::getUserIdHandler().unsubscribe(std::exchange(m.userId_, 0));
    m = ShopDiscountManager{};
}

void ShopDiscountManager::SetActivity(int32_t activityId, int32_t endTime,
                                      std::map<std::string, int32_t> table) {
    ShopDiscountManager& m = instance();
    m.m_activityId = activityId;
    m.m_endTime = endTime;
    m.m_discountList = std::move(table);
    // Both flags are set so that the given table isn't extended by a pick; the end time still
    // applies to it.
    m.m_hasReply = m.m_hasFilter = true;
}
