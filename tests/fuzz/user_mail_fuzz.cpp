// Reads arbitrary JSON as the personal mail reply: picking and reading never throw, and a granted
// parcel never leaves a balance below zero.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/ProfileServices.h"
#include "online/account/mail/UserMailManager.h"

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
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    reply.jsonData = MyJsonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply.jsonData) return 0;
    try {
        const auto mail = UserMailManager::PickMail(reply, "u1", {"granted"});
        if (!mail) return 0;
        const auto parcel = UserMailManager::ReadParcel(*mail);
        if (!parcel) return 0;
        if (parcel->id.empty() || parcel->id == "granted") std::abort();
        PlayerInfo::Reset();
        UserMailManager::UpdateData(*parcel);
        PlayerInfo& p = PlayerInfo::Instance();
        if (p.amountOfCoins() < 0 || p.amountOfKeys() < 0) std::abort();
        for (PowerupType t : {PowerupType::hoverboard, PowerupType::scorebooster, PowerupType::headstart2000})
            if (p.Powerups().GetUpgradeAmount(t) < 0) std::abort();
    } catch (...) {
        std::abort();
    }
    return 0;
}
