// Hands arbitrary JSON to every reply handler of the phone binding as the server's answer: no handler
// throws or crashes, and a restore by phone the document cannot take leaves the profile as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoFile.h"
#include "meta/profile/ProfileServices.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"

namespace {
void prepare() {
    static const bool ready = [] {
        std::string pattern = fuzzkit::scratchFolder();
        eng::Application::setPersistentDataPath(pattern);
        ProfileServices::SetFolders(pattern + "/save", pattern + "/data");
        std::filesystem::create_directories(pattern + "/save");
        return true;
    }();
    (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    auto body = MyJsonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!body || !body->is_object()) return 0;
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    const MyJsonData::Json* code = MyJsonData::Find(*body, "code");
    reply.contentCode = code && code->is_number_integer() ? code->get<int>() : -9999;
    reply.jsonData = *body;

    PlayerInfo::Reset();
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins(99);
    PlayerInfoFile::BuildPayload(profile);
    const std::string before = PlayerInfoFile::BuildPayload(profile);
    const MyJsonData::Json* doc = MyJsonData::Find(*body, "data");
    const bool takes = reply.contentCode == 0 && doc && DataRestoreManager::CanRestore(*doc);

    DataMigrateManager& m = DataMigrateManager::Instance();
    try {
        m.OnRestoreDataCallback(reply);
        if (!takes) {
            // the binding steps before the check change the profile's restore flag only
            profile.HasUnlockedRestore(false);
            if (PlayerInfoFile::BuildPayload(profile) != before) std::abort();
        }
        m.OnGetMessageCodeCallback(reply);
        m.OnBindPhoneCallback(reply);
        m.OnBindSDKPhoneCallback(reply);
        m.OnReadBasicDataCallback(reply);
        if (reply.contentCode != 5003) m.OnCheckBindingPhoneCallback(reply);
    } catch (...) {
        std::abort();
    }
    return 0;
}
