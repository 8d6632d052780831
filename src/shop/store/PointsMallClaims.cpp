#include "shop/store/PointsMallClaims.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/store/FileUtil.h"
#include "data/store/StoreErrors.h"
#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/ProfileServices.h"

using Json = nlohmann::ordered_json;
using Tovrik::Common::FileUtil;

namespace {

constexpr int kRedundancy = 1;
constexpr int kSlots = 3;

std::filesystem::path ClaimsPath() {
    return ProfileServices::SaveFolder() / "pointsclaims";
}

Json ToJson(const PointsMallClaims::Claim& c) {
    const PointsMallData& e = c.entry;
    return {{"id", c.id},
            {"type", static_cast<int>(e.Type)},
            {"character", NameOf(e.CharacterType)},
            {"board", NameOf(e.BoardType)},
            {"points", e.RequirePoints},
            {"hoverboards", e.HoverboardNumber}};
}

std::optional<PointsMallClaims::Claim> FromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    try {
        PointsMallClaims::Claim c;
        c.id = j.at("id").get<std::string>();
        const int type = j.at("type").get<int>();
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
    const std::string* secret = ProfileServices::ProfileSecretText();
    if (!secret) return Json::array();
    std::string text;
    try {
        text = FileUtil::Load(ClaimsPath().string(), *secret, std::nullopt, false, kSlots);
    } catch (const Tovrik::Common::FileNotFoundError&) {
        return Json::array();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Points claims: the saved claims do not read: ") + e.what());
        return Json::array();
    }
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_array()) {
        eng::Log::error("Points claims: the saved claims are no list");
        return Json::array();
    }
    return j;
}

bool Save(const Json& claims) {
    const std::string* secret = ProfileServices::ProfileSecretText();
    if (!secret) {
        eng::Log::error("Points claims: the profile protection key is missing; nothing saved");
        return false;
    }
    try {
        const auto path = ClaimsPath();
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        const std::string text = claims.dump();
        FileUtil::Save(path.string(), text, *secret, 0, static_cast<std::int32_t>(text.size()), kRedundancy,
                       kSlots);
        return true;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Points claims: the claims could not be saved: ") + e.what());
        return false;
    }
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
