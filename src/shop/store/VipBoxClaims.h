#pragma once
// The free mystery boxes of the diamond VIP cards asked of the VIP server ("/vip/update"). The server
// takes the box off the card; the box itself is the game's grant. A stop between the two would lose
// the box, so each ask is saved here first, in a checksummed file beside the profile ("vipboxclaims"),
// with the card's count of free boxes before the ask. The server's yes grants it; a refusal voids it;
// a claim whose answer never came is settled by the card's count on the next status read (lower than
// before: the server took the box, which is granted; otherwise void). The profile's record of delivered
// claims holds the claim's id from the grant's own save on, so a box is granted once whatever moment
// the game stopped. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "meta/progression/PowerupType.h"

namespace VipBoxClaims {

struct Claim {
    std::string id;  // "VB" and a number; never a purchase order's id
    PowerupType box = PowerupType::mysterybox;
    int card = 0;        // the card code of the ask (2 diamond, 3 new diamond)
    int freeBefore = 0;  // the card's free boxes of this kind when it was asked
};

// Saves a claim and answers its id; nothing (logged) when it could not be saved.
std::optional<std::string> Record(PowerupType box, int card, int freeBefore);
// The claim was granted or is void: it goes from the file.
void Settle(const std::string& id);
// The claims the file holds, in the order they were recorded; an entry that does not read is left out
// and logged.
std::vector<Claim> Pending();

}  // namespace VipBoxClaims
