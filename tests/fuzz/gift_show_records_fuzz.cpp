// Reads arbitrary text as the two show-record texts of the profile and builds the rule trees over them:
// reading never throws, a table only changes from a JSON object, every show time reads back as a date
// or counts as never shown, and every count reads as a number.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ScratchProfile.h"
#include "shop/giftpacks/rules/GiftManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        GiftManager::ResetForTests();
        GiftManager::Table times, counts;
        const bool read = GiftManager::RestoreTable(text, times);
        if (!read && !times.empty()) std::abort();
        GiftManager::RestoreTable(text, counts);
        for (const auto& [k, v] : times) GiftManager::showTimeHashTable_[k] = v;
        for (const auto& [k, v] : counts) GiftManager::showTimeCountHashTable_[k] = v;
        for (const auto& [key, value] : times) {
            if (auto t = GiftManager::ParseTime(value))
                if (!GiftManager::ParseTime(GiftManager::TimeText(*t))) std::abort();
            (void)GiftManager::ReadCount(key, value);
        }
        CustomizationDataStruct d;
        d.frequency = 4;
        d.daypopNum = 2;
        auto ref = std::make_shared<const CustomizationDataStruct>(d);
        GiftConditionPtr freq = GiftManager::CreateFreq(ref);
        (void)freq->Check();
        freq->Update();
        GiftManager::SaveShowTime();
    } catch (...) {
        std::abort();
    }
    return 0;
}
