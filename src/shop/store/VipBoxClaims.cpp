#include "shop/store/VipBoxClaims.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/store/FileUtil.h"
#include "data/store/StoreErrors.h"
#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/ProfileServices.h"

using Json = nlohmann::ordered_json;
using Tovrik::Common::FileUtil;

namespace {

constexpr int kRedundancy = 1;
constexpr int kSlots = 3;

std::filesystem::path ClaimsPath() {
    return ProfileServices::SaveFolder() / "vipboxclaims";
}

Json ToJson(const VipBoxClaims::Claim& c) {
    return {{"id", c.id}, {"box", NameOf(c.box)}, {"card", c.card}, {"freeBefore", c.freeBefore}};
}

std::optional<VipBoxClaims::Claim> FromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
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
    const std::string* secret = ProfileServices::ProfileSecretText();
    if (!secret) return Json::array();
    std::string text;
    try {
        text = FileUtil::Load(ClaimsPath().string(), *secret, std::nullopt, false, kSlots);
    } catch (const Tovrik::Common::FileNotFoundError&) {
        return Json::array();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("VIP box claims: the saved claims do not read: ") + e.what());
        return Json::array();
    }
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_array()) {
        eng::Log::error("VIP box claims: the saved claims are no list");
        return Json::array();
    }
    return j;
}

bool Save(const Json& claims) {
    const std::string* secret = ProfileServices::ProfileSecretText();
    if (!secret) {
        eng::Log::error("VIP box claims: the profile protection key is missing; nothing saved");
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
        eng::Log::error(std::string("VIP box claims: the claims could not be saved: ") + e.what());
        return false;
    }
}

}  // namespace

std::optional<std::string> VipBoxClaims::Record(PowerupType box, int card, int freeBefore) {
    Json claims = Load();
    // Time-based and checked against the file and the profile's record of granted claims, so a number
    // is never handed out twice even when the clock went back.
    std::int64_t n = eng::WallClock::nowUtcMs();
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
