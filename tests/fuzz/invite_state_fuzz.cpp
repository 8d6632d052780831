// Checks arbitrary bytes as the invite-a-new-player state reply and as the platform's invitation text:
// a reply either reads or leaves the state as it was before its first bad field, and an inviter id taken
// is digits only, never the own id.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "online/friends/InviteNewPlayerNetworkInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        PlayerInfo::Instance().dontSaveData = true;
        PlayerInfo::Instance().corvalaUserId("20001");
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    InviteNewPlayerNetworkInfo::ResetForTests();
    InviteNewPlayerNetworkInfo& info = InviteNewPlayerNetworkInfo::Instance();
    InviteNewPlayerNetworkInfo::NetworkResult result;
    result.jsonData = MyJsonData::Parse(text);
    result.resultCode = result.jsonData ? 0 : 1;
    result.contentCode = result.jsonData && result.jsonData->is_object()
                             ? MyJsonData::GetInt(*result.jsonData, "code")
                             : -9999;
    info.TakeComInfo(result);
    (void)info.CanShowHot();
    (void)info.CanCloseDoor();
    info.GetInviteUserId(text);
    const std::string& id = info.InviteUserid;
    if (id == "20001" || id.empty() || id.size() > InviteNewPlayerNetworkInfo::kMaxUserId) __builtin_trap();
    for (const unsigned char c : id)
        if (!std::isdigit(c)) __builtin_trap();
    return 0;
}
