/*
 * Posts one signed request about a billing activity and reads the answer. Init makes the kept
 * object and subscribes its handler; the user-id event then starts a routine that sends
 * SignedForm, waits frame by frame and hands the reply text to ReadReply. The static _instance
 * leads both the handler and Instance() to the object, while the routine carries a reference of
 * its own.
 */
#include "shop/iap/PayNetwordController.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/WWWObject.h"

void PayNetwordController::Init() {
    if (_instance) return;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("PayNetwordController");
    world.keepAcrossScenes(node);
    PayNetwordController& controller = node.add<PayNetwordController>();
    _instance = eng::Ref<PayNetwordController>(controller);
    // The handler finds the controller through _instance instead of capturing it, so an event that
    // comes after the object is gone does nothing.
    controller.userIdId_ = Corvala::getUserIdHandler().subscribe([] {
        if (PayNetwordController* c = _instance.get()) c->RequestPayActivity();
    });
}

PayNetwordController& PayNetwordController::Instance() {
    Init();
    return *_instance.get();
}

void PayNetwordController::onDestroy() {
    Corvala::getUserIdHandler().unsubscribe(std::exchange(userIdId_, 0));
}

void PayNetwordController::RequestPayActivity() {
    // Leaving the event first keeps this to one request, since a second user-id event no longer
    // finds the handler. The stored connection is zeroed in the same step, so onDestroy does not
    // give up the old one again.
    Corvala::getUserIdHandler().unsubscribe(std::exchange(userIdId_, 0));
    startRoutine(OnRequestCustomizationData(eng::Ref<PayNetwordController>(*this)), "readPayActivity");
}

// The checksum covers the same values the form carries, joined without separators. A value altered
// after the checksum is computed would no longer match it.
net::FormFields PayNetwordController::SignedForm() {
    const std::string identifier = SocialManager::GetRandomIdentifier();
    const std::string& userId = Corvala::_userid();
    const std::string& channel = Corvala::ChannelId();
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    const std::string lastPayType = PlayerInfo::Instance().Purchases().lastPayType();
    const std::string android = std::to_string(Corvala::AndroidVersion());
    // This request's checksum puts the pay type before the bundle version.
    const std::string checksum =
        SocialManager::GetChecksum(identifier + userId + channel + lastPayType + version + android);
    return {{"t", channel},
            {"version", version},
            {"userid", userId},
            {"operator", lastPayType},
            {"androidVersion", android},
            {"checksum", checksum},
            {"identifier", identifier}};
}

eng::Routine PayNetwordController::OnRequestCustomizationData(eng::Ref<PayNetwordController> self) {
    net::TransferOptions options;
    options.maxBodyBytes = WWWObject::kMaxReplyBytes;
    // This gives 25000 ms, five seconds more than the loop below waits, so the loop's own limit
    // comes first. There kMaxPolls counts seconds, not frames.
    options.timeoutMs = (kMaxPolls + 5) * 1000;
    auto request = net::WebTransfer::postForm(Globals::BASE_URL() + std::string(URL), SignedForm(), options);
    const double started = net::NetClock::nowSeconds();
    while (!request->isDone()) {
        if (net::NetClock::secondsSince(started) >= kMaxPolls) {
            eng::Log::info("Get readPayActivity  data timeout");
            break;
        }
        co_yield eng::NextFrame{};
    }
    // Unanswered in time, the request is read as it stands: no error and no reply text yet.
    const bool done = request->isDone();
    // A failed transfer ends here and leaves the flag and the offer as they were. An unfinished
    // one goes on with an empty text.
    if (done && !request->error().empty()) {
        CDebugLog::instance().CDLog("readPayActivity:" + request->error());
        co_return;
    }
    const std::string text = done ? request->text() : std::string();
    CDebugLog::instance().CDLog("readPayActivity:" + text);
    // The wait can span many frames in which the controller may be destroyed; the reply is then
    // logged but not applied.
    if (self) self->ApplyReply(text);
}

void PayNetwordController::ReadReply(std::string_view text, bool& hasPayAct) {
    try {
        const std::optional<MyJsonData::Json> reply = MyJsonData::Parse(text);
        if (!reply) throw std::invalid_argument("the reply is not a JSON object");
        if (MyJsonData::GetInt(*reply, "code") != 0) return;
        // A value of 0 alone does not prove that the reply held a code, so its presence is checked
        // before the flag is set.
        const MyJsonData::Json* code = MyJsonData::Find(*reply, "code");
        if (!code) return;
        // Set before the product is looked at and not taken back: {"code":0,"data":[]} turns the
        // flag on and leaves the offer alone, and so does a first entry that is not text or not in
        // the catalogue.
        hasPayAct = true;
        const MyJsonData::Json* data = MyJsonData::GetList(*reply, "data");
        if (!data || data->empty()) return;
        if (!(*data)[0].is_string()) throw std::invalid_argument("the product id is not text");
        const std::string id = (*data)[0].get<std::string>();
        // The offer may only sell what the catalogue knows: an id of anything else would open a
        // purchase no delivery pays.
        if (!InAppData::inAppData.contains(id)) {
            eng::Log::warning("readPayActivity: the product is not in the catalogue");
            return;
        }
        InAppData::SixKeys(id);
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLog(std::string("Get readPayActivity  exception: ") + e.what());
    }
}

void PayNetwordController::ResetForTests() {
    if (_instance) eng::World::current().destroyNow(_instance->node());
    _instance.reset();
}
