#include "shop/vip/MembershipPurchases.h"

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/vip/MonthCardButtons.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIPManager.h"

namespace MembershipPurchases {

namespace {

eng::ScopedConnection& delivered() {
    static eng::ScopedConnection c;
    return c;
}

std::string markOf(const PurchaseOrder& order, std::string_view what) {
    return order.id + "#" + std::string(what);
}

bool grant(const PurchaseOrder& order) {
    if (VIPManager::Instance().Deliver(order)) return true;
    // The carrier month card is sold with the product of the server's month card: an order the carrier
    // entry opened grants the carrier card alone.
    if (order.origin == CMMonthCard::kOrigin) return CMMonthCard::Deliver(order);
    if (MonthCardManager::Instance().Deliver(order)) return true;
    return ParentsModelManager::Instance().Deliver(order);
}

// A delivered order whose membership the delivery's own save does not hold (an order a previous
// version delivered, or one a listener of the family-mode event did not take): granted now, with its
// mark, in a save of its own.
void route(const PurchaseOrder& order) {
    if (order.state != PurchaseOrder::State::Delivered || order.id.empty()) return;
    if (!grant(order)) return;
    PlayerInfo& p = PlayerInfo::Instance();
    p.SetDirty();
    p.Save();
    if (p.dirty()) eng::Log::error("MembershipPurchases: the grant of order " + order.id + " was not saved");
}

}  // namespace

bool Granted(const PurchaseOrder& order, std::string_view what) {
    return PlayerInfo::Instance().Purchases().IsTransactionInHistory(markOf(order, what));
}

bool GrantOnce(const PurchaseOrder& order, std::string_view what, const std::function<void()>& grant) {
    if (order.id.empty() || Granted(order, what)) return false;
    PlayerInfo& p = PlayerInfo::Instance();
    eng::Log::info("MembershipPurchases: order " + order.id + " grants its " + std::string(what));
    grant();
    // The grant's goods and its mark reach the disk in the caller's one save.
    p.Purchases().AddTransactionToHistory(markOf(order, what), std::string(what) + ":" + order.productId);
    return true;
}

void Listen() {
    delivered() = InAppManager::OnPurchaseDelivered.subscribeScoped([](const PurchaseOrder& order) {
        route(order);
        // the carrier entry hears its card once the delivery that bought it is saved
        if (order.origin == CMMonthCard::kOrigin)
            InAppManager::buyCMMonthcardSuccessfullyEventHandle.invoke(order);
    });
    // Orders whose delivery the last run finished but whose membership it did not grant.
    const std::vector<PurchaseOrder> orders = InAppManager::Instance().Ledger().orders();
    for (const PurchaseOrder& o : orders) route(o);
}

void ResetForTests() {
    delivered().reset();
}

}  // namespace MembershipPurchases
