/*
 * Keeps the claims as one JSON array that each call reads from ClaimsFile and, when something
 * changed, writes back whole; nothing is held in memory between calls. Record appends an entry and
 * hands out its id after the save worked, Pending turns the entries back into claims, and Settle
 * takes one id out. A caller without an id from Record has no saved claim behind its ask.
 */
#include "shop/store/VipBoxClaims.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/store/ClaimsFile.h"

using Json = nlohmann::ordered_json;

namespace {

Json ToJson(const VipBoxClaims::Claim& c) {
    // The box is stored by name and read back by name, so the saved claims do not hang on the
    // enum's numbers.
    return {{"id", c.id}, {"box", NameOf(c.box)}, {"card", c.card}, {"freeBefore", c.freeBefore}};
}

std::optional<VipBoxClaims::Claim> FromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    // at() and get() throw on a missing key or a wrong type; the catch below turns that into "does
    // not read".
    try {
        VipBoxClaims::Claim c;
        c.id = j.at("id").get<std::string>();
        const auto box = EnumFromName<PowerupType>(j.at("box").get<std::string>());
        if (c.id.empty() || !box || (*box != PowerupType::mysterybox && *box != PowerupType::supermysterybox))
            return std::nullopt;
        c.box = *box;
        c.card = j.at("card").get<int>();
        c.freeBefore = j.at("freeBefore").get<int>();
        return c;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Json Load() {
    return ClaimsFile::Load("vipboxclaims", "VIP box claims");
}

bool Save(const Json& claims) {
    return ClaimsFile::Save("vipboxclaims", "VIP box claims", claims);
}

}  // namespace

std::optional<std::string> VipBoxClaims::Record(PowerupType box, int card, int freeBefore) {
    Json claims = Load();
    // Time-based and checked against the file and the profile's record of granted claims, so a number
    // is never handed out twice even when the clock went back.
    std::int64_t n = eng::WallClock::nowUtcMs();
    // With the clock at 1000 and VB1000 and VB1001 taken, the loop below stops at VB1002.
    const auto taken = [&](const std::string& id) {
        for (const Json& c : claims)
            if (c.is_object() && c.value("id", std::string()) == id) return true;
        return PlayerInfo::Instance().Purchases().IsTransactionInHistory(id);
    };
    while (taken("VB" + std::to_string(n))) ++n;
    Claim claim{"VB" + std::to_string(n), box, card, freeBefore};
    claims.push_back(ToJson(claim));
    if (!Save(claims)) return std::nullopt;
    return claim.id;
}

void VipBoxClaims::Settle(const std::string& id) {
    Json claims = Load();
    Json kept = Json::array();
    for (const Json& c : claims)
        if (!(c.is_object() && c.value("id", std::string()) == id)) kept.push_back(c);
    // An unknown id leaves the size as it was and costs no write. Entries that do not read are
    // kept.
    if (kept.size() != claims.size()) Save(kept);
}

std::vector<VipBoxClaims::Claim> VipBoxClaims::Pending() {
    std::vector<Claim> out;
    for (const Json& c : Load()) {
        if (auto claim = FromJson(c))
            out.push_back(std::move(*claim));
        else
            eng::Log::error("VIP box claims: a saved claim does not read");
    }
    return out;
}
