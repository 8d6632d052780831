#include "pvp/realtime/RealPVPNetworkManager.h"

#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/core/RealPVPManager.h"

void RealPVPNetworkManager::GetAllRealPvpInfo(std::function<void()> callBack, std::function<void()> failed) {
    GenericNetworkManager::NetworkRequest request;
    request.url = PVP_INFO_URL;
    request.wwwform = {{"type", "1"}};
    request.checksumArray = {Corvala::_userid(), std::string("1")};
    ++sent_;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [callBack = std::move(callBack),
                             failed = std::move(failed)](const GenericNetworkManager::NetworkResult& result) {
            bool read = false;
            if (result.succeeded() && result.jsonData) {
                const auto data = result.jsonData->find("data");
                read =
                    data != result.jsonData->end() && RealPVPManager::Instance().ReadSeasonInfo(data->dump());
            }
            if (read) {
                if (callBack) callBack();
                return;
            }
            const std::string line = "RealPVPNetworkManager: the season info did not arrive (result " +
                                     std::to_string(result.resultCode) + ", code " +
                                     std::to_string(result.contentCode) + ")";
            // An unreachable server was warned of once by the transfer layer.
            if (result.unreachable)
                eng::Log::info(line);
            else
                eng::Log::warning(line);
            if (failed) failed();
        });
}

std::vector<int> RealPVPNetworkManager::ParseEffectList(const std::string& text) {
    std::vector<int> out;
    if (text.empty()) return out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (true) {
        int v = 0;
        const auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc{} || v < 0) break;
        out.push_back(v);
        if (next == end) return out;
        if (*next != ',') break;
        p = next + 1;
    }
    eng::Log::warning("RealPVPNetworkManager: effect list \"" + text.substr(0, 64) +
                      "\" does not read; none taken");
    return {};
}
