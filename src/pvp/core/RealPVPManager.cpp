#include "pvp/core/RealPVPManager.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/platform/Prefs.h"

#include "online/account/clock/ServerTimeManager.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The last season window read, kept so a later start knows the season before asking again.
constexpr const char* kSeasonStartKey = "RealPvpSeasonStart";
constexpr const char* kSeasonEndKey = "RealPvpSeasonEnd";
}  // namespace

bool RealPVPManager::SeasonOpenByTime() const {
    const int64_t start =
        HasData ? seasonStart : std::atoll(eng::Prefs::getString(kSeasonStartKey, "0").c_str());
    const int64_t end = HasData ? seasonEnd : std::atoll(eng::Prefs::getString(kSeasonEndKey, "0").c_str());
    if (end <= start) return false;
    const int64_t now = ServerTimeManager::instance().ServerTime();
    return start <= now && now < end;
}

void RealPVPManager::InPvpGame() {
    if (hasLastSeasonAward) {
        UIScreenController::QueuePopup(SEASON_REWARD_POPUP);
        return;
    }
    UIScreenController::PushScreen(LOBBY_SCREEN);
}

bool RealPVPManager::ReadSeasonInfo(const std::string& dataJson) {
    const nlohmann::json data = nlohmann::json::parse(dataJson, nullptr, false);
    if (!data.is_object()) return false;
    const auto start = data.find("startTime");
    const auto end = data.find("endTime");
    if (start == data.end() || end == data.end() || !start->is_number_integer() || !end->is_number_integer())
        return false;
    seasonStart = start->get<int64_t>();
    seasonEnd = end->get<int64_t>();
    const auto id = data.find("seasonId");
    seasonId = id == data.end() ? std::string() : (id->is_string() ? id->get<std::string>() : id->dump());
    const auto award = data.find("lastSeasonAward");
    hasLastSeasonAward = award != data.end() && award->is_number_integer() && award->get<int>() == 1;
    HasData = true;
    eng::Prefs::setString(kSeasonStartKey, std::to_string(seasonStart));
    eng::Prefs::setString(kSeasonEndKey, std::to_string(seasonEnd));
    return true;
}
