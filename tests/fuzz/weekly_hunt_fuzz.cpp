// Checks arbitrary bytes as the weekly hunt's stored texts: the first line is the progress text
// (SpecialChallengeData), the rest the alternate-prize flags (ShouldUseAlternativeHuntPrizes). Loading
// never throws; the counts written back are four, one per period, in the hunt's own form (so a second
// load gives the same counts); the flags written back are one per period, each "True" or "False".
#include <cstdint>
#include <string>

#include "ScratchProfile.h"
#include "events/collection/WeeklyHuntManager.h"
#include "meta/profile/PlayerInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t nl = text.find('\n');
    PlayerInfo& p = PlayerInfo::Instance();
    p.Set<ProfileKey::SpecialChallengeData>(text.substr(0, nl));
    p.Set<ProfileKey::ShouldUseAlternativeHuntPrizes>(nl == std::string::npos ? std::string()
                                                                              : text.substr(nl + 1));
    WeeklyHuntManager::ResetForTests();
    const auto first = WeeklyHuntManager::GetItemsCollected();
    WeeklyHuntManager::SaveNewProgress(false);
    const std::string& written = p.Get<ProfileKey::SpecialChallengeData>();
    int commas = 0;
    for (char c : written) commas += c == ',' ? 1 : 0;
    if (commas != WeeklyHuntManager::kPeriodCount) __builtin_trap();
    WeeklyHuntManager::ResetForTests();
    if (WeeklyHuntManager::GetItemsCollected() != first) __builtin_trap();
    WeeklyHuntManager::SetAlternativeHuntPrizeData();
    const auto flags = WeeklyHuntManager::DeserializeAlternativeHuntPrizeData(
        p.Get<ProfileKey::ShouldUseAlternativeHuntPrizes>());
    if (flags.size() != static_cast<std::size_t>(WeeklyHuntManager::kPeriodCount)) __builtin_trap();
    if (WeeklyHuntManager::SerializeAlternativeHuntPrizeData(flags) !=
        p.Get<ProfileKey::ShouldUseAlternativeHuntPrizes>())
        __builtin_trap();
    WeeklyHuntManager::ResetForTests();
    return 0;
}
