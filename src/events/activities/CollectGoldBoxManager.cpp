/*
 * Tracks gold boxes as a server part and a run part, and decides from their sum whether more may
 * be picked up or spawned. A new run clears its own part and asks the server for the other; the
 * reply handler stores that count and then refreshes the spawn permission. Server time follows a
 * separate path, where the requester's tag decides whether the reply also sets the countdown's
 * deadline in the profile.
 */
#include "events/activities/CollectGoldBoxManager.h"

#include <algorithm>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "events/activities/SpecificActivity.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "run/pickups/PickupManager.h"

namespace {

using Json = nlohmann::ordered_json;

// The result points into the reply, so it is valid only while the reply lives. A missing reply, or
// a "data" that is not an object, gives null.
const Json* DataOf(const Json* reply) {
    if (!reply || !reply->is_object()) return nullptr;
    const auto data = reply->find("data");
    return data != reply->end() && data->is_object() ? &*data : nullptr;
}

}  // namespace

void CollectGoldBoxManager::ResetForTests() {
    CollectGoldBoxManager& m = Instance();
    m.OnRequestNumFinished.clear();
    m.OnRequestTimeFinished.clear();
    m.ServerTime = 0;
    m.IsNeedRefresh = false;
    m.GoldBoxNumFromServer = -1;
    m.ExpireTime = -1.0f;
    m.GrandTotalUploadScore = 0;
    m.collectNum = 0;
    // Advanced rather than zeroed, so a reply still under way from before the reset no longer
    // matches.
    ++m.numRequest_;
}

bool CollectGoldBoxManager::HasActivity() {
    const auto& list = SpecificActivity::listActivitySystem;
    if (list.empty()) return false;
    return list.front().sortId == 5 && list.front().activityId == 4;
}

void CollectGoldBoxManager::StartNewRun() {
    CollectGoldBoxManager& m = Instance();
    if (!HasActivity()) return;
    // Both counters restart together because the upload sends their difference.
    m.collectNum = 0;
    m.GrandTotalUploadScore = 0;
    m.RequestGoldBoxNumFromServer();
}

void CollectGoldBoxManager::AddCollectNum(int num) {
    if (num <= 0) return;
    // The −1 of an unknown count must not enter the sum, or it would make room for a fifth box. An
    // addition is taken whole or not at all: with 3 held, adding 1 gives 4 and counts, while
    // adding 2 changes nothing.
    const int held = collectNum + std::max(GoldBoxNumFromServer, 0);
    if (held + num <= kMaxBoxes) collectNum += num;
}

void CollectGoldBoxManager::CheckSpawn() const {
    // Unlike the pickup count, spawning treats an unknown server count as a refusal. With 3 on the
    // server and 1 from the run the sum is 4, so spawning stops.
    const bool allowed =
        GoldBoxNumFromServer >= 0 && collectNum + GoldBoxNumFromServer < kMaxBoxes && HasActivity();
    if (PickupManager* pickups = PickupManager::Instance())
        pickups->SetCanSpawn(SpawnSetup::SpawnPrefabType::GoldBox, allowed);
}

void CollectGoldBoxManager::RequestGoldBoxNumFromServer() {
    GoldBoxNumFromServer = -1;
    const int request = ++numRequest_;
    GenericNetworkManager::NetworkRequest r;
    r.url = GOLDBOX_NUM;
    const std::string channel = Corvala::ChannelId();
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    r.wwwform = {{"t", channel}, {"version", version}};
    r.checksumArray = {Corvala::_userid(), channel, version};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(r), [request](const GenericNetworkManager::NetworkResult& result) {
            Instance().HandleNumReply(request, result.succeeded(),
                                      result.jsonData ? &*result.jsonData : nullptr);
        });
}

void CollectGoldBoxManager::HandleNumReply(int request, bool succeeded, const Json* reply) {
    // A reply overtaken by a newer request says nothing about the count now.
    if (request != numRequest_) return;
    bool ok = false;
    if (succeeded) {
        const Json* data = DataOf(reply);
        const Json* num = data ? MyJsonData::Find(*data, "collectNum") : nullptr;
        if (!num || !num->is_number()) {
            eng::Log::info("OnRequestGoldBoxNumFromServer: no collectNum");
            return;
        }
        // Clamped as a double before the cast, since converting a double outside the range of int
        // is undefined. So −3 becomes 0, 2.9 becomes 2 and 7 becomes 4.
        const double n = num->get<double>();
        GoldBoxNumFromServer = n < 0 ? 0 : n > kMaxBoxes ? kMaxBoxes : static_cast<int>(n);
        ok = true;
    } else {
        eng::Log::info("OnRequestGoldBoxNumFromServer");
    }
    // Listeners already see the new count. After a failed request the count is still −1, so the
    // check below refuses spawning.
    OnRequestNumFinished.invoke(ok);
    CheckSpawn();
}

void CollectGoldBoxManager::RequestServerTime(const std::string& from) {
    GenericNetworkManager::NetworkRequest request;
    request.url = SERVER_TIME;
    request.checksumArray = {Corvala::_userid()};
    // The tag is captured by value because the reply can arrive after the caller's string is gone.
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [from](const GenericNetworkManager::NetworkResult& result) {
            Instance().HandleTimeReply(from, result.succeeded(),
                                       result.jsonData ? &*result.jsonData : nullptr);
        });
}

void CollectGoldBoxManager::HandleTimeReply(const std::string& from, bool succeeded, const Json* reply) {
    bool ok = false;
    if (succeeded) {
        const Json* data = DataOf(reply);
        const Json* t = data ? MyJsonData::Find(*data, "systime") : nullptr;
        // Only whole seconds from 1 to 2^31 − 1 are taken; anything else keeps the previous
        // ServerTime and reports false.
        if (t && t->is_number_integer() && t->get<std::int64_t>() > 0 &&
            t->get<std::int64_t>() < (1LL << 31)) {
            ServerTime = t->get<std::int64_t>();
            ok = true;
            if (from == "countdown") {
                // The deadline is passed as an int, so the sum is made in 64 bits and capped: a
                // time of 1000000 gives 1001800, and one within 1800 seconds of the int limit
                // gives the limit.
                PlayerInfo::Instance().Collect().CountdownOfOpenGoldBox(
                    static_cast<int>(std::min<std::int64_t>(ServerTime + kCountdownSeconds, INT32_MAX)));
                PlayerInfo::Instance().SaveIfDirty();
            }
        }
    } else {
        eng::Log::info("OnRequestServerTime");
    }
    OnRequestTimeFinished.invoke(ok, from);
}
