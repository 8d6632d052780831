#include "events/activities/CollectGoldBoxManager.h"

#include <utility>

#include "data/settings/MyJsonData.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"

void CollectGoldBoxManager::RequestServerTime(const std::string& from) {
    GenericNetworkManager::NetworkRequest request;
    request.url = SYSTIME_URL;
    request.checksumArray = {Corvala::_userid()};
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [from](const GenericNetworkManager::NetworkResult& result) {
            CollectGoldBoxManager& m = Instance();
            bool ok = false;
            if (result.succeeded() && result.jsonData) {
                const auto data = result.jsonData->find("data");
                if (data != result.jsonData->end() && data->is_object()) {
                    const auto t = data->find("systime");
                    if (t != data->end() && t->is_number_integer() && t->get<int64_t>() > 0) {
                        m.ServerTime = t->get<int64_t>();
                        ok = true;
                    }
                }
            }
            m.OnRequestTimeFinished.invoke(ok, from);
        });
}
