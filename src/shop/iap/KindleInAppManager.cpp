#include "shop/iap/KindleInAppManager.h"

#include <any>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/native/Class.h"
#include "engine/native/Object.h"
#include "engine/platform/Application.h"

namespace {
bool onAndroid() {
    return eng::Application::platform() == eng::PlatformKind::Android;
}
}  // namespace

void KindleInAppManager::Init() {
    if (!onAndroid() || initialized_) return;
    const native::Class kindle(JAVA_CLASS);
    const native::Value v = kindle.invokeStatic("Instance", {});
    const auto* ref = std::get_if<native::ObjectRef>(&v);
    eng::Log::info(std::string("KindleInAppManager instance is null : ") + (ref ? "False" : "True"));
    if (ref) instanceManager_ = *ref;
    KindleInAppCallback::Create();
    initialized_ = true;
}

void KindleInAppManager::request(const char* method, const std::string& logPrefix,
                                 const std::string* productId) {
    if (!onAndroid()) return;
    if (!initialized_) Init();
    if (!instanceManager_) return;  // the Java side gave no manager: nothing can be sent
    const native::Object manager(*instanceManager_);
    const std::string requestId =
        productId ? manager.call<std::string>(method, *productId) : manager.call<std::string>(method);
    eng::Log::info(logPrefix + requestId);
}

void KindleInAppManager::RequestBuyProduct(const std::string& productId) {
    request("InitiatePurchase", "KindleInAppManager RequestBuyProduct:", &productId);
}

void KindleInAppManager::InitiateRestore() {
    request("InitiateRestore", "KindleInAppManager Initiate restore with req Id: ", nullptr);
}

void KindleInAppManager::InitiateRestoreFromOffset() {
    request("InitiateRestoreFromOffset",
            "KindleInAppManager Initiate restore from offset with req Id: ", nullptr);
}

void KindleInAppManager::ResetForTests() {
    instanceManager_.reset();
    initialized_ = false;
}

void KindleInAppCallback::Create() {
    if (instance_ || !eng::Engine::hasCurrent()) return;
    eng::World& world = eng::Engine::current().world();
    eng::Node& node = world.create(GAME_OBJECT_NAME);
    world.keepAcrossScenes(node);
    instance_ = &node.add<KindleInAppCallback>();
}

KindleInAppCallback::~KindleInAppCallback() {
    if (instance_ == this) instance_ = nullptr;
}

void KindleInAppCallback::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void KindleInAppCallback::awake() {
    if (instance_ && instance_ != this) {
        eng::Log::error("KindleInAppCallback already set. Do not add it manually");
        node().world().destroy(*this);
    }
}

namespace {
using K = KindleInAppCallback;
// `withText`: the log line names the argument
eng::MessageEntry text(const char* name, const char* line, K::TextEvent& event, bool withText = false) {
    return {name, [line, &event, withText](eng::Script&, const std::any& arg) {
                const std::string* t = std::any_cast<std::string>(&arg);
                if (!t) return false;
                eng::Log::info(withText ? line + *t : std::string(line));
                if (!event.empty()) event.invoke(*t);
                return true;
            }};
}
eng::MessageEntry plain(const char* name, const char* line, K::PlainEvent& event) {
    return {name, [line, &event](eng::Script&, const std::any&) {
                eng::Log::info(line);
                if (!event.empty()) event.invoke();
                return true;
            }};
}
}  // namespace

const eng::MessageTable* KindleInAppCallback::messageTable() const {
    static const eng::MessageTable table{
        nullptr,
        {
            text("onSdkIsAvailable", "KindleInAppManager onSdkAvailable: ", K::onSdkAvailable, true),
            plain("productPurchaseFailed", " KindleInAppManager productPurchaseFailed ", K::onPurchaseFailed),
            plain("productPurchaseSKUDenied", "KindleInAppManager productPurchaseSKUDenied ",
                  K::onInvalidSKU),
            text("productPurchasedSuccessfully",
                 "KindleInAppManager productPurchased: ", K::onPurchaseSuccessful, true),
            text("productPurchasedAlreadyPurchased", "KindleInAppManager onAlready Purchased ",
                 K::onPurchasedAlreadyPurchased),
            text("productRevoked", "KindleInAppManager product Revoked ", K::onProductRevoked),
            plain("restoreFailed", "KindleInAppManager restore failed ", K::onRestoreFailed),
            plain("restoreFinished", "KindleInAppManager restore finished ", K::onRestoreFinished),
        }};
    return &table;
}
