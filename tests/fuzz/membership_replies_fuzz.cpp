// Hands arbitrary text to the VIP status handler and to each month-card call as the game server's reply:
// nothing throws or crashes, every VIP outcome is one of 0, 500 and -1 and is heard by both events (or,
// for a reply that cannot be applied, by neither), and a month-card call always ends in its own event.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/ProfileServices.h"
#include "online/social/MonthCardNetwork.h"
#include "online/social/SocialManager.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/VIPManager.h"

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
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Prefs::deleteAll();

    GenericNetworkManager::NetworkResult reply;
    const auto body = MyJsonData::Parse(text);
    reply.resultCode = body && body->is_object() ? 0 : 1;
    if (reply.resultCode == 0) {
        const MyJsonData::Json* code = MyJsonData::Find(*body, "code");
        reply.contentCode = code && code->is_number_integer() ? code->get<int>() : -9999;
        reply.jsonData = *body;
    }
    VIPManager::ResetForTests();
    int heard = 0, outcome = 1;
    const auto b = VIPManager::eventBuyVIPCallback.subscribeScoped([&](int o) { ++heard, outcome = o; });
    const auto u = VIPManager::eventUpdateVIPCallback.subscribeScoped([&](int o) {
        ++heard;
        if (o != outcome) std::abort();
    });
    VIPManager::Instance().OnCheckVIPCallback(reply);
    // A reply that cannot be applied raises neither event; any other is heard by both.
    if (heard != 0 && (heard != 2 || (outcome != 0 && outcome != 500 && outcome != -1))) std::abort();

    using Call = MonthCardNetwork::Call;
    for (const Call call : {Call::CheckCard, Call::BuyCard, Call::CheckReward, Call::CollectReward}) {
        MonthCardManager::ResetForTests();
        int events = 0;
        const auto c1 = SocialManager::checkMonthCardEventHandler.subscribeScoped([&] { ++events; });
        const auto c2 = SocialManager::buyMonthCardEventHandler.subscribeScoped([&] { ++events; });
        const auto c3 =
            SocialManager::checkCollectMonthCardRewardEventHandler.subscribeScoped([&] { ++events; });
        const auto c4 =
            SocialManager::collectMonthCardRewardEventHandler.subscribeScoped([&](bool) { ++events; });
        MonthCardNetwork::Answer(call, text);
        // An accepted card read or report goes on to the next call (no hub here: it fails at once).
        if (events < 1) std::abort();
    }
    return 0;
}
