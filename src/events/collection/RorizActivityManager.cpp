/*
 * Holds the state of the debris activity: the server's total, the spawn chance, the exchange cards
 * and the run's own count. LoadData overwrites the server's part with whatever a reply contains,
 * while StartNewRun and AddCollectNum change only the run's count and mirror it into the profile.
 * The popup and the pickups read both through the single instance.
 */
#include "events/collection/RorizActivityManager.h"

#include <algorithm>
#include <string>

#include "events/activities/SpecificActivity.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"

namespace {

using Json = nlohmann::ordered_json;

// An integer member; nothing for a missing member or one of another kind.
std::optional<int64_t> IntMember(const Json& o, const char* key) {
    // A number sent as text or with a fraction gives nothing, which lets LoadData keep the old
    // weight or total.
    const auto it = o.find(key);
    if (it == o.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_unsigned())
        return static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT64_MAX));
    return std::nullopt;
}

int32_t Count(std::optional<int64_t> v) {
    // Clamped before narrowing: -4 becomes 0 and 5000000000 becomes 2147483647.
    return v ? static_cast<int32_t>(std::clamp<int64_t>(*v, 0, INT32_MAX)) : 0;
}

}  // namespace

RorizActivityManager& RorizActivityManager::Instance() {
    static RorizActivityManager m;
    return m;
}

bool RorizActivityManager::HasActivityData() const {
    const auto& list = SpecificActivity::listActivitySystem;
    return !list.empty() && list.front().sortId == 8;
}

bool RorizActivityManager::IsActivityActive() const {
    // HasActivityData comes first because it rules out an empty list, on which front() is
    // undefined.
    return HasActivityData() &&
           SpecificActivity::Instance().IsNewActivityActive(SpecificActivity::listActivitySystem.front());
}

const RorizCard* RorizActivityManager::CardAt(int oneBased) const {
    if (oneBased < 1 || oneBased > static_cast<int>(listRorizCards.size())) return nullptr;
    // Points into the manager's own list: later replies change the card in place, and clearing the
    // list invalidates the pointer.
    return &listRorizCards[static_cast<std::size_t>(oneBased - 1)];
}

void RorizActivityManager::LoadData(const Json& jsonData) {
    if (!jsonData.is_object()) return;
    // A weight of 250 gives 0.0025; the clamp keeps the chance between 0 and 1.
    if (const auto weight = IntMember(jsonData, "weight"))
        probability = static_cast<float>(std::clamp<int64_t>(*weight, 0, 100000)) / 100000.0f;
    if (const auto total = IntMember(jsonData, "collectNum")) amountOfFragment = Count(total);
    const auto goods = jsonData.find("goods");
    if (goods == jsonData.end() || !goods->is_object()) return;
    if (listRorizCards.empty())
        for (int i = 0; i < kCardCount; ++i) listRorizCards.push_back({kFirstCardId + i, 0, 0});
    for (RorizCard& card : listRorizCards) {
        // A card absent from the goods keeps its values, but one that is present without a price
        // or stock gets 0 for it.
        const auto member = goods->find(std::to_string(card.id));
        if (member == goods->end() || !member->is_object()) continue;
        card.fragmentRequired = Count(IntMember(*member, "exchangeNum"));
        card.remainingAmount = Count(IntMember(*member, "limitNum"));
    }
}

void RorizActivityManager::StartNewRun() {
    runCollectNum = 0;
    PlayerInfo::Instance().Collect().curPickDebrisNumber(0);
}

void RorizActivityManager::AddCollectNum(int32_t num) {
    runCollectNum += num;
    // Stores the run's whole count, not the increment: 4 pieces plus 1 writes 5. The server's
    // total stays unchanged until the next LoadData.
    PlayerInfo::Instance().Collect().curPickDebrisNumber(runCollectNum);
}

void RorizActivityManager::ResetForTests() {
    probability = 0.0001f;
    amountOfFragment = 0;
    listRorizCards.clear();
    runCollectNum = 0;
    onClickBackButton = nullptr;
}
