// Hands arbitrary bytes to the activity list's three readers: the download's reply (checksum line and
// JSON, here also as a correctly signed reply so the load itself is reached), the cache file, and the
// claim records' text. None throws or crashes, and a claim text saved again reads back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchProfile.h"
#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/lottery/LotteryManager.h"
#include "online/social/SocialManager.h"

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
    ActivityDataManager& m = ActivityDataManager::instance();
    m.HandleListReply(text);
    m.HandleListReply(SocialManager::GetChecksum(text) + "\n" + text);
    {
        std::ofstream out(ActivityDataManager::GetSaveDataPath(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    m.LoadFromFile();
    std::error_code ec;
    std::filesystem::remove(ActivityDataManager::GetSaveDataPath() + ".damaged", ec);

    LotteryManager& lottery = LotteryManager::Instance();
    lottery.SetLottery(text);
    const std::optional<std::string> saved = lottery.GetLottery();
    lottery.SetLottery(saved.value_or(std::string()));
    if (lottery.GetLottery() != saved) std::abort();
    SpecificActivity::ResetForTests();
    return 0;
}
