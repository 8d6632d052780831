#pragma once
// The redemptions of the duel mall that its server has already paid for. The duel server spends the
// points; the grant is the game's. Between the two a stop would lose what the player paid, so the
// redemption is saved here, in a checksummed file beside the profile ("pointsclaims"), before it is
// granted, and a start grants what is still here. The profile's record of delivered claims holds the
// claim's id from the grant's own save on, so a claim is granted once whatever moment the game
// stopped. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "shop/mall/PointsMallData.h"

namespace PointsMallClaims {

struct Claim {
    std::string id;  // "PM" and a number; never a purchase order's id
    PointsMallData entry;
};

// Saves a claim for the entry and answers its id; nothing (logged) when it could not be saved.
std::optional<std::string> Record(const PointsMallData& entry);
// The claim was granted (or is void): it goes from the file.
void Settle(const std::string& id);
// The claims the file holds, in the order they were recorded. An entry that does not read is left out
// and logged.
std::vector<Claim> Pending();

}  // namespace PointsMallClaims
