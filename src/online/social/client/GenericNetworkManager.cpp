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
#include "engine/net/NetClock.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/platform/PlayerCredential.h"
#include "online/social/SocialManager.h"
#include "pvp/core/RealPVPManager.h"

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

namespace {

// Room a record is made with: the address, each common field's value and the signed text as long as
// the game's own (a 32-digit device id and a draw, a 40-digit checksum), and a small reply.
constexpr std::size_t kAddressRoom = 128;
constexpr std::size_t kCommonFields = 8;
constexpr std::size_t kFieldRoom = 64;
constexpr std::size_t kSignedRoom = 256;
constexpr std::size_t kBodyRoom = 1024;
constexpr std::size_t kReplyRoom = 1024;

}  // namespace

void GenericNetworkManager::awake() {
    if (GenericNetworkManager* other = instance.get(); other && other != this) {
        world().destroy(*this);
        return;
    }
    instance = eng::Ref<GenericNetworkManager>(this);
    // Made at boot, outside the frames: the transfer thread, one call's room and the signing context,
    // so that even the first call made during play (the clock's) makes no heap block.
    net::WebTransfer::startWorker();
    FreeRecord();
    SocialManager::PrepareSigning();
}

void GenericNetworkManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

GenericNetworkManager::CallRecord& GenericNetworkManager::FreeRecord() {
    for (const auto& record : records_)
        if (!record->busy) return *record;
    auto record = std::make_unique<CallRecord>();
    record->url.reserve(kAddressRoom);
    record->form.reserve(2 * kCommonFields);
    for (std::size_t i = 0; i < kCommonFields; ++i) record->form.emplace_back().second.reserve(kFieldRoom);
    record->signedText.reserve(kSignedRoom);
    record->transfer = net::WebTransfer::kept(kBodyRoom, kReplyRoom);
    records_.push_back(std::move(record));
    return *records_.back();
}

std::string& GenericNetworkManager::NextField(CallRecord& call, std::string_view key) {
    if (call.fields == call.form.size()) call.form.emplace_back();
    auto& field = call.form[call.fields++];
    field.first.assign(key);
    field.second.clear();
    return field.second;
}

void GenericNetworkManager::GenericAPICall(NetworkRequest request, APICallback callback) {
    GenericAPICallAt(Globals::BASE_URL(), std::move(request), std::move(callback));
}

void GenericNetworkManager::GenericAPICall_RealPVP(NetworkRequest request, APICallback callback) {
    GenericAPICallAt(RealPVPManager::BASE_URL(), std::move(request), std::move(callback));
}

void GenericNetworkManager::GenericAPICallAt(std::string_view baseUrl, NetworkRequest request,
                                             APICallback callback) {
    if (!hasNode()) {
        eng::Log::error("GenericNetworkManager: no running engine; " + request.url + " not sent");
        return;
    }
    CallRecord& call = FreeRecord();
    call.busy = true;
    call.printResult = request.printResult;
    call.url.assign(baseUrl).append(request.url);
    call.fields = 0;
    for (const auto& [key, value] : request.wwwform) NextField(call, key).assign(value);
    // The identifier's own field is filled when the routine starts; the checksum values wait here.
    call.signedText.clear();
    for (const auto& value : request.checksumArray)
        if (value) call.signedText += *value;
    call.callback = std::move(callback);
    startRoutine(IEnumeratorGenericAPICall(call), "GenericAPICall");
}

bool GenericNetworkManager::NeedsCredential(const std::string& userId) {
    return PlayerCredential::InUse() && !userId.empty() && userId != "0" &&
           !PlayerCredential::Registered(userId) && !PlayerCredential::Refused(userId);
}

bool GenericNetworkManager::CredentialPending() {
    const std::string& userId = Corvala::_userid();
    if (!NeedsCredential(userId)) return false;
    Init();
    GenericNetworkManager* client = instance.get();
    if (!client) return false;
    if (!client->issuing_) client->AskCredential(userId);
    return client->issuing_;
}

void GenericNetworkManager::AskCredential(const std::string& userId) {
    // The secret is on disk before the server hears of it: a game stopped at any point registers the
    // kept one again at its next start.
    if (PlayerCredential::Make(userId).empty()) {
        PlayerCredential::MarkRefused(userId);
        return;
    }
    issuing_ = true;
    NetworkRequest request;
    request.url = PlayerCredential::kIssuePath;
    request.checksumArray = {userId};
    // The call itself carries the credential held for the player (the field every call carries).
    GenericAPICall(std::move(request), [this, user = userId](const NetworkResult& r) {
        issuing_ = false;
        if (r.succeeded()) {
            PlayerCredential::MarkRegistered(user);
            return;
        }
        // A server that refused it (another one is registered for the player, or a server that takes
        // none) is not asked again in this process; an unanswered ask is made again before the next call.
        if (r.resultCode == 0 || (r.resultCode == 2 && !r.unreachable)) {
            eng::Log::info("GenericNetworkManager: the player's credential was not registered (code " +
                           std::to_string(r.contentCode) + ")");
            PlayerCredential::MarkRefused(user);
        }
    });
}

eng::Routine GenericNetworkManager::IEnumeratorGenericAPICall(CallRecord& call) {
    // The player's credential is asked for before the first call that would carry it; the calls
    // meanwhile wait for it, for kCallTimeoutSeconds at most.
    if (!call.url.ends_with(PlayerCredential::kIssuePath)) {
        const double until = net::NetClock::nowSeconds() + kCallTimeoutSeconds;
        while (CredentialPending() && net::NetClock::nowSeconds() < until) co_yield eng::NextFrame{};
    }
    {
        // Filled in place, in the order the server reads them. The signed text is the identifier
        // followed by the checksum values (kept in signedText by the call).
        const std::string& userId = Corvala::_userid();
        NextField(call, "userid").assign(userId);
        NextField(call, "userId").assign(userId);
        std::string& identifier = NextField(call, "identifier");
        SocialManager::GetRandomIdentifierInto(identifier);
        call.signedText.insert(0, identifier);
        SocialManager::GetChecksumInto(call.signedText, NextField(call, "checksum"));
        NextField(call, "t").assign(Corvala::ChannelId());
        NextField(call, "version").assign(Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
        NextField(call, "operator").assign(PlayerInfo::Instance().Get<PlayerInfo::Key::LastPayType>());
        if (PlayerCredential::InUse())
            NextField(call, PlayerCredential::kField).assign(PlayerCredential::Of(userId));
    }

    net::WebTransfer::postForm(call.transfer, call.url, net::FormView(call.form.data(), call.fields));
    const net::WebTransfer& transfer = *call.transfer;
    // The wait is the transfer's own: it always ends, with the reply or with an error (the engine's
    // whole-transfer limit among them), and is never given up on here, so a late reply is still read.
    // A transfer reports itself finished once it has ended, so no poll follows. The callback never runs
    // in the frame that started the call.
    const int startFrame = eng::Time::frameCount();
    while (eng::Time::frameCount() <= startFrame || !transfer.isDone()) co_yield eng::NextFrame{};

    NetworkResult result;
    const CDebugLog& debug = CDebugLog::instance();
    // The debug lines are built only while the debug log writes.
    const bool logging = CDebugLog::IsOn();
    if (!transfer.error().empty()) {
        if (logging) debug.CDELog(call.url + "   =============> www error: " + transfer.error());
        result.resultCode = 2;
        result.unreachable = transfer.unreachable();
    } else {
        const std::string& text = transfer.text();
        if (call.printResult && logging) debug.CDELog(call.url + "   =============>   " + text);
        std::optional<MyJsonData::Json> reply = MyJsonData::Parse(text);
        if (reply && reply->is_object()) {
            if (reply->contains("code")) result.contentCode = MyJsonData::GetInt(*reply, "code");
            result.jsonData = std::move(reply);
            result.resultCode = 0;
        } else {
            if (logging)
                debug.CDELog(call.url + "   =============> exception: the reply is not a JSON object");
            result.resultCode = 1;
        }
    }
    // The record is free before the callback runs, so a callback that starts the next call reuses it;
    // the callback itself is moved out first (a new call fills the slot while this one still runs).
    APICallback callback = std::move(call.callback);
    call.callback = nullptr;
    call.busy = false;
    if (callback) callback(result);
}
