/*
 * Collects push records from two sources, the SDK event and one server request made at the first
 * user id, and sorts both through Store into a pending gift or a pending jump. The two Check
 * methods later consume these: each forgets its value before deciding whether it can act on it. A
 * gift id already pending takes precedence over the server's answer.
 */
#include "online/platform/HPushManager.h"

#include <exception>

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "events/activities/SpecificActivity.h"
#include "framework/analytics/CDebugLog.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "ui/framework/UIScreenController.h"

using Json = MyJsonData::Json;

void HPushManager::registerType() {
    eng::TypeRegistry::add<HPushManager>("HPushManager", {});
}

void HPushManager::awake() {
    // The first copy to wake holds the static reference; a later one destroys itself and leaves
    // that reference alone.
    if (_instance.get() && _instance.get() != this) {
        world().destroy(*this);
        return;
    }
    _instance = eng::Ref<HPushManager>(this);
    world().keepAcrossScenes(node());
}

void HPushManager::start() {
    pushSubscription_ = CorvalaSDKController::OnReceivePushContentEvent.subscribeScoped(
        [this](const std::string& data) { CorvalaSDKController_OnReceivePushContentEvent(data); });
    userIdSubscription_ = Corvala::getUserIdHandler().subscribeScoped([this] { HandleGetUserId(); });
}

void HPushManager::onDestroy() {
    // Only the registered copy clears the reference, so the end of a duplicate does not unregister
    // the real one.
    if (_instance.get() == this) _instance.reset();
    userIdSubscription_.reset();
    pushSubscription_.reset();
}

// The pointer must be to a Json, as it is cast without a check. Type 1 sets the pending gift and
// type 2 the pending jump, each replacing an older value: msgType 1 with productsId "p7" makes
// "p7" the gift. Another type is logged and still returns true. The key pushType must be present,
// but its value is not read.
bool HPushManager::Store(const void* p, const char* logPrefix) {
    const Json& json = *static_cast<const Json*>(p);
    if (!json.is_object() || !json.contains("pushType") || !json.contains("productsId") ||
        !json.contains("msgType"))
        return false;
    const int msgType = MyJsonData::GetInt(json, "msgType");
    const std::string id = MyJsonData::GetString(json, "productsId");
    if (msgType == 2) _jumpPosition = id;
    if (msgType == 1) _giftProductId = id;
    eng::Log::info(logPrefix + id);
    return true;
}

void HPushManager::CorvalaSDKController_OnReceivePushContentEvent(const std::string& data) {
    if (data.empty()) return;
    // Content that is not a JSON object is ignored without a line.
    auto json = MyJsonData::TryParse(data);
    if (!json) return;
    Store(&*json, "MC - productsId:");
}

void HPushManager::HandleGetUserId() {
    // Once per process: the subscription goes at the first user id.
    userIdSubscription_.reset();
    // A gift already pushed makes the request needless. The subscription is gone by now, so a
    // later user id does not ask either.
    if (!_giftProductId.empty()) return;
    GenericNetworkManager::NetworkRequest request;
    request.url = std::string(USER_PUSH_URL);
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request),
        [ref = eng::Ref<HPushManager>(this)](const GenericNetworkManager::NetworkResult& r) {
            if (HPushManager* self = ref.get())
                self->OnRequestUserPush(r.resultCode == 0, r.jsonData ? r.jsonData->dump() : std::string());
        });
}

// The pending gift is tested again here, because an SDK push may have come in while the request
// was under way. Exceptions are logged and do not reach the network callback.
void HPushManager::OnRequestUserPush(bool success, const std::string& text) {
    try {
        std::optional<Json> reply = success ? MyJsonData::Parse(text) : std::nullopt;
        // a reply without "code" reads as code 0, as the reader answers for a missing key
        if (!reply || MyJsonData::GetInt(*reply, "code") != 0 || !_giftProductId.empty()) {
            CDebugLog::instance().CDLog("OnRequestUserPush");
            return;
        }
        const Json* data = MyJsonData::GetDictionary(*reply, "data");
        if (!data) return;
        Store(data, "User Push ProductId: ");
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
    }
}

bool HPushManager::CheckShowPushProduct() {
    if (_giftProductId.empty()) return false;
    const std::string id = std::move(_giftProductId);
    // A moved-from string has no guaranteed content, so the clear is what makes the pending id
    // surely empty. This precedes the checks, so a refused gift is not tried again.
    _giftProductId.clear();
    const CustomizationDataStruct* package = CustomizationDataManager::GetDataByProductId(id);
    if (!package) return false;
    // Type 2 passes even when it is not a third-payment pack; other types must be one.
    if (!CustomizationDataManager::IsThirdPaymentPack(package->packageType) && package->packageType != 2)
        return false;
    CustomizationDataManager::RefreshGiftData(*package);
    if (!CustomizationDataManager::ShouldShowCustomizeNewPopup(*package)) return false;
    // The popup's data is set before it is queued, so it is there when the popup opens.
    CustomizeGiftNewPopup::data = *package;
    UIScreenController::QueuePopup("CustomizeGiftNewPopup");
    return true;
}

bool HPushManager::CheckJumpToPosition() {
    if (_jumpPosition.empty()) return false;
    // Swapped rather than moved: GCC's -O2 flow analysis reports the moved-from string as
    // maybe-uninitialized, which breaks the release build under -Werror.
    std::string target;
    target.swap(_jumpPosition);
    if (target == "dajiangsai") {
        // With the league closed or no SIM counted, the target is dropped and false lets the
        // caller go on.
        if (!OnlineSettings::instance().IsLeagueMatchOpen() || !Globals::hasSIM) return false;
        LeagueMatchMgr::Instance().GoToLeagueMatchMainScreen();
        return true;
    }
    if (target == "qudaohuodong") {
        if (!SpecificActivity::Instance().HasActivity()) return false;
        UIScreenController::PushScreen("ActivityScreen");
        return true;
    }
    return false;
}
