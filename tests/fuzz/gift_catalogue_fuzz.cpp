// Hands arbitrary bytes to the gift-package catalogue's two readers: the "/game/gift" reply (as it
// arrives, and wrapped as the "data" array of a good reply so that the loader itself is reached) and
// the obtained-package notes. None throws or crashes; notes once written read back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "shop/offers/CustomizationDataManager.h"

namespace {
void prepare() {
    static const bool ready = [] {
        std::string pattern = fuzzkit::scratchFolder();
        eng::Application::setPersistentDataPath(pattern);
        return true;
    }();
    (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CustomizationDataManager::HandleReply(text);
    CustomizationDataManager::HandleReply(R"({"code":0,"systime":1,"data":[)" + text + "]}");
    for (const CustomizationDataStruct* p : CustomizationDataManager::mData_Center)
        if (!p) std::abort();
    // A price is written in 7 digits: once written, the notes read back the same.
    const auto notes = CustomizationDataManager::getFlagListFromString(
        CustomizationDataManager::getStringFromFlags(CustomizationDataManager::getFlagListFromString(text)));
    const std::string again = CustomizationDataManager::getStringFromFlags(notes);
    if (CustomizationDataManager::getFlagListFromString(again) != notes) std::abort();
    CustomizationDataManager::ResetForTests();
    return 0;
}
