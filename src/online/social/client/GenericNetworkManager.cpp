#include "online/social/client/GenericNetworkManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"

void GenericNetworkManager::Init() {
    if (instance.get() || !eng::Engine::hasCurrent()) return;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("GenericNetworkManager");
    world.keepAcrossScenes(node);
    node.add<GenericNetworkManager>();
}

GenericNetworkManager& GenericNetworkManager::Instance() {
    Init();
    if (GenericNetworkManager* client = instance.get()) return *client;
    static GenericNetworkManager detached;
    return detached;
}

void GenericNetworkManager::awake() {
    if (GenericNetworkManager* other = instance.get(); other && other != this) {
        world().destroy(*this);
        return;
    }
    instance = eng::Ref<GenericNetworkManager>(this);
}

void GenericNetworkManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void GenericNetworkManager::GenericAPICall(NetworkRequest request, APICallback callback) {
    GenericAPICallAt(Globals::BASE_URL(), std::move(request), std::move(callback));
}

void GenericNetworkManager::GenericAPICallAt(std::string_view baseUrl, NetworkRequest request,
                                             APICallback callback) {
    if (!hasNode()) {
        eng::Log::error("GenericNetworkManager: no running engine; " + request.url + " not sent");
        return;
    }
    std::string url;
    url.reserve(baseUrl.size() + request.url.size());
    url.append(baseUrl).append(request.url);
    startRoutine(IEnumeratorGenericAPICall(std::move(url), std::move(request), std::move(callback)),
                 "GenericAPICall");
}

eng::Routine GenericNetworkManager::IEnumeratorGenericAPICall(std::string url, NetworkRequest request,
                                                              APICallback callback) {
    const std::string identifier = SocialManager::GetRandomIdentifier();
    std::string signedText = identifier;
    for (const auto& value : request.checksumArray)
        if (value) signedText += *value;
    const std::string& userId = Corvala::_userid();
    net::FormFields& form = request.wwwform;
    form.reserve(form.size() + 7);
    form.emplace_back("userid", userId);
    form.emplace_back("userId", userId);
    form.emplace_back("identifier", identifier);
    form.emplace_back("checksum", SocialManager::GetChecksum(signedText));
    form.emplace_back("t", Corvala::ChannelId());
    form.emplace_back("version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    form.emplace_back("operator", PlayerInfo::Instance().Get<PlayerInfo::Key::LastPayType>());

    net::TransferOptions options;
    options.timeoutMs = kTransferTimeoutMs;
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::postForm(url, form, options);
    const net::WebTransfer* t = transfer.get();
    // The call is bounded even when the server holds the connection open, and the callback never runs
    // in the frame that started the call.
    const int startFrame = eng::Time::frameCount();
    const double deadline = eng::Time::realtimeSinceStartup() + kCallTimeoutSeconds;
    while (eng::Time::frameCount() <= startFrame ||
           (!t->isDone() && eng::Time::realtimeSinceStartup() < deadline))
        co_yield eng::NextFrame{};

    NetworkResult result;
    const CDebugLog& debug = CDebugLog::instance();
    if (!transfer->isDone()) {
        debug.CDELog(url + "   =============>   request timeout");
        result.resultCode = 1;
    } else if (!transfer->error().empty()) {
        debug.CDELog(url + "   =============> www error: " + transfer->error());
        result.resultCode = 2;
    } else {
        const std::string& text = transfer->text();
        if (request.printResult) debug.CDELog(url + "   =============>   " + text);
        std::optional<MyJsonData::Json> reply = MyJsonData::Parse(text);
        if (reply && reply->is_object()) {
            if (reply->contains("code")) result.contentCode = MyJsonData::GetInt(*reply, "code");
            result.jsonData = std::move(reply);
            result.resultCode = 0;
        } else {
            debug.CDELog(url + "   =============> exception: the reply is not a JSON object");
            result.resultCode = 1;
        }
    }
    // The transfer is let go before the callback, so a callback that starts the next call does not
    // hold two bodies.
    transfer.reset();
    if (callback) callback(result);
}
