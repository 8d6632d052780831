// Restores arbitrary JSON as a cloud backup into a fresh profile: the restore never throws, and a
// document it refuses leaves the profile byte for byte as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoFile.h"
#include "meta/profile/ProfileServices.h"
#include "online/account/DataRestoreManager.h"

namespace {
void prepare() {
    static const bool ready = [] {
        std::string pattern = fuzzkit::scratchFolder();
        ProfileServices::SetFolders(pattern, pattern);
        return true;
    }();
    (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    const auto doc = MyJsonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    PlayerInfo::Reset();
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins(99);
    PlayerInfoFile::BuildPayload(profile);  // the first build adds the keys that were never set
    const std::string before = PlayerInfoFile::BuildPayload(profile);
    bool applied = false;
    try {
        applied = DataRestoreManager::Instance().RestoreData(*doc);
    } catch (...) {
        std::abort();
    }
    if (!applied && PlayerInfoFile::BuildPayload(profile) != before) std::abort();
    return 0;
}
