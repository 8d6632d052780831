/*
 * Keeps the claims in a JSON array that each call reads from the file anew, so no copy lives in
 * memory between calls. Recording and settling load the list, change it and write it back whole;
 * listing turns the saved objects back into claims and never writes. Enum values are stored by
 * name except the redemption type, which is stored as a number.
 */
#include "shop/store/PointsMallClaims.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "framework/util/EnumNames.h"
#include "shop/store/ClaimsFile.h"

using Json = nlohmann::ordered_json;

namespace {

Json ToJson(const PointsMallClaims::Claim& c) {
    const PointsMallData& e = c.entry;
    return {{"id", c.id},
            {"type", static_cast<int>(e.Type)},
            {"character", NameOf(e.CharacterType)},
            {"board", NameOf(e.BoardType)},
            {"points", e.RequirePoints},
            {"hoverboards", e.HoverboardNumber}};
}

// The id, type, character and board must be present; a missing key or a wrong JSON type throws
// into the catch and yields nothing. Points and hoverboards fall back to 0 when their key is
// absent.
std::optional<PointsMallClaims::Claim> FromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    try {
        PointsMallClaims::Claim c;
        c.id = j.at("id").get<std::string>();
        const int type = j.at("type").get<int>();
        // The range is checked before the cast, so a number outside 0 to 2 never becomes a
        // RedeemType.
        if (type < 0 || type > 2 || c.id.empty()) return std::nullopt;
        c.entry.Type = static_cast<PointsMallData::RedeemType>(type);
        const auto character = EnumFromName<Characters::CharacterType>(j.at("character").get<std::string>());
        const auto board = EnumFromName<Rovurirediz::BoardType>(j.at("board").get<std::string>());
        if (!character || !board) return std::nullopt;
        c.entry.CharacterType = *character;
        c.entry.BoardType = *board;
        c.entry.RequirePoints = j.value("points", 0);
        c.entry.HoverboardNumber = j.value("hoverboards", 0);
        return c;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Json Load() {
    return ClaimsFile::Load("pointsclaims", "Points claims");
}

bool Save(const Json& claims) {
    return ClaimsFile::Save("pointsclaims", "Points claims", claims);
}

}  // namespace

std::optional<std::string> PointsMallClaims::Record(const PointsMallData& entry) {
    Json claims = Load();
    // Time-based and checked against the file: ids of claims granted earlier live on in the profile's
    // record, so a number is never handed out twice.
    std::int64_t n = eng::WallClock::nowUtcMs();
    const auto taken = [&](const std::string& id) {
        for (const Json& c : claims)
            if (c.is_object() && c.value("id", std::string()) == id) return true;
        return false;
    };
    while (taken("PM" + std::to_string(n))) ++n;
    // With the clock at 1000 and PM1000 and PM1001 still in the file, the new id is PM1002.
    Claim claim{"PM" + std::to_string(n), entry};
    claims.push_back(ToJson(claim));
    if (!Save(claims)) return std::nullopt;
    return claim.id;
}

void PointsMallClaims::Settle(const std::string& id) {
    Json claims = Load();
    Json kept = Json::array();
    for (const Json& c : claims)
        if (!(c.is_object() && c.value("id", std::string()) == id)) kept.push_back(c);
    // An id that is not in the file leaves it unwritten.
    if (kept.size() != claims.size()) Save(kept);
}

std::vector<PointsMallClaims::Claim> PointsMallClaims::Pending() {
    std::vector<Claim> out;
    for (const Json& c : Load()) {
        if (auto claim = FromJson(c))
            out.push_back(std::move(*claim));
        else
            eng::Log::error("Points claims: a saved claim does not read");
    }
    return out;
}
