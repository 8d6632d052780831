#pragma once
// How the paid memberships (VIP cards, the month card, family mode) take their delivered orders from
// the purchase manager. Each order is granted once: the grant and its mark (the order's id with the
// membership's suffix in the profile's record of delivered orders) reach the disk in one save of the
// profile, so a stop before that save grants the order again at the next start and a stop after it
// grants nothing more. At start the delivered orders the ledger still holds are looked through, so an
// order whose delivery ended with the process is granted too. Main thread only.
#include <functional>
#include <string_view>

struct PurchaseOrder;

namespace MembershipPurchases {

// Runs `grant` for the order unless its mark for `what` is in the profile, then records the mark and
// saves the profile. True when the grant ran.
bool GrantOnce(const PurchaseOrder& order, std::string_view what, const std::function<void()>& grant);
bool Granted(const PurchaseOrder& order, std::string_view what);
// Routes every delivered order to the memberships and grants the ledger's delivered orders not granted
// yet (start-up, after the purchase manager read its ledger).
void Listen();
void ResetForTests();

}  // namespace MembershipPurchases
