#pragma once
// How the paid memberships (VIP cards, the month card, family mode) take their orders. The purchase
// manager's delivery grants each card inside its own save of the profile, with the card's mark (the
// order's id with the membership's suffix in the profile's record of delivered orders), so the goods,
// the card and the order's delivered record reach the disk together. A delivered order without its
// mark (one a previous version delivered) is granted when it is heard or at the next start, in a save
// of its own. Main thread only.
#include <functional>
#include <string_view>

struct PurchaseOrder;

namespace MembershipPurchases {

// Runs `grant` for the order unless its mark for `what` is in the profile, then records the mark; the
// caller saves the profile. True when the grant ran.
bool GrantOnce(const PurchaseOrder& order, std::string_view what, const std::function<void()>& grant);
bool Granted(const PurchaseOrder& order, std::string_view what);
// Routes every delivered order to the memberships and grants the ledger's delivered orders not granted
// yet (start-up, after the purchase manager read its ledger).
void Listen();
void ResetForTests();

}  // namespace MembershipPurchases
