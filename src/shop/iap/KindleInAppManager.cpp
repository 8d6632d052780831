/*
 * Sends purchase and restore requests to a Java object and turns the messages that come back into
 * events. The public request methods go through one helper, which sets the manager up on first use
 * and does nothing off Android. The id a Java call returns is only logged; outcomes arrive
 * separately, as named messages to a receiver component that Init creates. That component's table
 * maps each message name to a shared event, so listeners need no reference to the component.
 */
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
    // Later calls return here, so the Java instance is fetched once until ResetForTests clears the
    // flag.
    if (!onAndroid() || _isInitialized) return;
    const native::Class kindle(JAVA_CLASS);
    const native::Value v = kindle.invokeStatic("Instance", {});
    // Yields null when the returned value holds no object. The manager then stays unset, yet the
    // flag is still set below, so requests do not ask Java again and stop at their own check.
    const auto* ref = std::get_if<native::ObjectRef>(&v);
    eng::Log::info(std::string("KindleInAppManager instance is null : ") + (ref ? "False" : "True"));
    if (ref) _instanceManager = *ref;
    KindleInAppCallback::Create();
    _isInitialized = true;
}

void KindleInAppManager::request(const char* method, const std::string& logPrefix,
                                 const std::string* productId) {
    if (!onAndroid()) return;
    if (!_isInitialized) Init();
    if (!_instanceManager) return;  // the Java side gave no manager: nothing can be sent
    const native::Object manager(*_instanceManager);
    // A null productId selects the Java method without arguments, as the two restore calls need.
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

// Forgets just the Java side. A receiver that already exists stays, and the next Init leaves it in
// place because Create returns early.
void KindleInAppManager::ResetForTests() {
    _instanceManager.reset();
    _isInitialized = false;
}

void KindleInAppCallback::Create() {
    if (_instance || !eng::Engine::hasCurrent()) return;
    eng::World& world = eng::Engine::current().world();
    eng::Node& node = world.create(GAME_OBJECT_NAME);
    // Without this a scene change would take the receiver away, and messages arriving afterwards
    // would find nobody.
    world.keepAcrossScenes(node);
    // the receiver's awake runs inside add, before it is remembered
    _creating = true;
    _instance = &node.add<KindleInAppCallback>();
    _creating = false;
}

// Compares first because a rejected duplicate is destroyed too, and it must not clear the pointer
// to the real receiver. onDestroy makes the same check, so whichever runs second changes nothing.
KindleInAppCallback::~KindleInAppCallback() {
    if (_instance == this) _instance = nullptr;
}

void KindleInAppCallback::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void KindleInAppCallback::awake() {
    // only the one Create makes is kept: one added by hand goes, even before Create has run
    if (!_creating && _instance != this) {
        eng::Log::error("KindleInAppCallback already set. Do not add it manually");
        node().world().destroy(*this);
    }
}

namespace {
using K = KindleInAppCallback;
// `withText`: the log line names the argument
eng::MessageEntry text(const char* name, const char* line, K::TextEvent& event, bool withText = false) {
    // The entry keeps the line pointer and a reference to the event, so both must live as long as
    // the table; string literals and static events do.
    return {name, [line, &event, withText](eng::Script&, const std::any& arg) {
                const std::string* t = std::any_cast<std::string>(&arg);
                // The pointer form of any_cast gives null instead of throwing. An argument that is
                // not a std::string is refused with false, without a log line or an event.
                if (!t) return false;
                eng::Log::info(withText ? line + *t : std::string(line));
                if (!event.empty()) event.invoke(*t);
                return true;
            }};
}
eng::MessageEntry plain(const char* name, const char* line, K::PlainEvent& event) {
    // The argument is ignored whatever it holds, so such a message is always accepted, even with
    // no listener.
    return {name, [line, &event](eng::Script&, const std::any&) {
                eng::Log::info(line);
                if (!event.empty()) event.invoke();
                return true;
            }};
}
}  // namespace

const eng::MessageTable* KindleInAppCallback::messageTable() const {
    // Built on the first call and shared by every instance, which works because the entries
    // capture no receiver. The names are the keys messages arrive under and may differ from the
    // events: onSdkIsAvailable raises onSdkAvailable.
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
