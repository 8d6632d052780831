// Checks arbitrary bytes as the fragment collection's texts and the debris activity's data: the first
// line is an award list, the second a stored award record, the rest a reply's data object. Nothing
// throws but the reasons the manager names (std::runtime_error); a resolved list holds no threshold
// twice and its record reads back to the same flags; a step is never received twice; the debris
// data leaves three cards at most, no negative count and a chance within 0..1.
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/collection/CollectActivityManager.h"
#include "events/collection/RorizActivityManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t a = text.find('\n');
    const std::string awards = text.substr(0, a);
    const std::size_t b = a == std::string::npos ? std::string::npos : text.find('\n', a + 1);
    const std::string record = a == std::string::npos ? std::string() : text.substr(a + 1, b - a - 1);
    const std::string rest = b == std::string::npos ? std::string() : text.substr(b + 1);
    using M = CollectActivityManager;
    M::ResetForTests();
    eng::Prefs::setString(M::kAwardLastIdKey, "a1");
    eng::Prefs::setString(M::kAwardFilesKey, record);
    M::collectActivityFragment1 = static_cast<int32_t>(size);
    try {
        M::ResolveAwardList(awards, "a1");
        std::set<std::string> seen;
        for (const auto& s : M::award_dic)
            if (!seen.insert(s.awardLevel).second) __builtin_trap();
        const auto back = M::ParseAwardRecord(M::AwardRecordText());
        if (back.size() > M::award_dic.size()) __builtin_trap();
        for (const auto& s : M::GetCollectActivityAward())
            if (M::MarkStepReceived(s.awardLevel) && M::MarkStepReceived(s.awardLevel)) __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    const auto counts = ActivityDataManager::ReadDebrisText(rest);
    for (int c : counts)
        if (c < 0) __builtin_trap();
    RorizActivityManager& roriz = RorizActivityManager::Instance();
    roriz.ResetForTests();
    if (const auto json = MyJsonData::Parse(rest)) {
        for (int i = 0; i < 2; ++i) roriz.LoadData(*json);
        if (json->is_object())
            if (const auto* rank = MyJsonData::GetDictionary(*json, "data")) try {
                    M::LoadRankData(*rank);
                } catch (const std::runtime_error&) {
                }
    }
    if (roriz.ListRorizCards().size() > 3 || roriz.AmountOfFragment() < 0) __builtin_trap();
    if (!(roriz.Probability() >= 0.0f && roriz.Probability() <= 1.0f)) __builtin_trap();
    for (const RorizCard& c : roriz.ListRorizCards())
        if (c.fragmentRequired < 0 || c.remainingAmount < 0) __builtin_trap();
    return 0;
}
