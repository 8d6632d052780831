// Types arbitrary text into the debug panel's number fields: the first byte picks the field, the rest
// is the text. Whatever is typed, balances and counters stay within 0 and the 32-bit maximum, a batch
// count is never below 0, the time scale stays within what the panel takes, trial durations are never
// negative, and what the readers accept reads back the same.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "ScratchProfile.h"
#include "data/settings/OnlineSettings.h"
#include "debug/DebugSystemManager.h"
#include "engine/core/Time.h"
#include "events/festival/FreeCharacterManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
using T = DebugSystemManager::DebugType;
constexpr T kFields[] = {T::Coins,
                         T::AddKeys,
                         T::ZeveCoin,
                         T::TreasurePiece,
                         T::AddMedals,
                         T::OpenMysteryBoxTimes,
                         T::OpenSuperMysteryBoxTimes,
                         T::GameSpeed,
                         T::FreeCharacterTime,
                         T::MissionPvpFight,
                         T::REAL_PVP_FIGHT_Friend,
                         T::MissionPvpKing};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::prepare();
    static const bool ready = [] {
        OnlineSettings::SetForTests({{"debugSystem", "true"}});
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const T field = kFields[data[0] % std::size(kFields)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    DebugSystemManager& panel = DebugSystemManager::Instance();
    panel.OnClickSureButton(field, text);
    UIScreenController::detachedSlideIns.clear();

    PlayerInfo& p = PlayerInfo::Instance();
    const int values[] = {p.amountOfCoins(),
                          p.amountOfKeys(),
                          p.amountOfZeveCoins(),
                          p.Treasures().treasureTokenNum(),
                          p.AmountOfMedals(),
                          p.Rewards().StatCount(Stat::PVP_WIN),
                          p.Rewards().StatCount(Stat::PVP_King),
                          p.Rewards().StatCount(Stat::REAL_PVP_FIGHT_Friend),
                          DebugSystemManager::OpenMysteryBoxTimes,
                          DebugSystemManager::OpenSuperMysteryBoxTimes};
    for (int v : values)
        if (v < 0) __builtin_trap();
    const float scale = eng::Time::timeScale();
    if (!(scale >= 0.0f && scale <= DebugSystemManager::kMaxTimeScale)) __builtin_trap();
    for (int t : FreeCharacterManager::FreeStateTime)
        if (t < 0) __builtin_trap();

    // What the whole-number reader takes prints back as the same number.
    if (const auto n = DebugSystemManager::ParseWholeNumber(text)) {
        const auto again = DebugSystemManager::ParseWholeNumber(std::to_string(*n));
        if (!again || *again != *n) __builtin_trap();
    }
    if (const auto d = DebugSystemManager::ParseDecimal(text); d && !std::isfinite(*d)) __builtin_trap();
    // The server date is the label's text with a yyyy-MM-dd date in it, or with the unknown date.
    static const std::string dated =
        Strings::Get(std::string_view("DEBUG_SYSTEM_SERVER_TIME"), {"0000-00-00"});
    static const std::string unknown =
        Strings::Get(std::string_view("DEBUG_SYSTEM_SERVER_TIME"),
                     {Strings::Get(std::string_view("DEBUG_SYSTEM_SERVER_TIME_UNKNOWN"))});
    static const std::string prefix = dated.substr(0, dated.find("0000-00-00"));
    const std::string date = DebugSystemManager::ServerDateText(text);
    if (date.compare(0, prefix.size(), prefix) != 0) __builtin_trap();
    if (date.size() != dated.size() && date != unknown) __builtin_trap();
    return 0;
}
