/*
 * Passes static TapJoy calls down to a native bridge component and the bridge's answers back up as
 * static events. Initialize picks the component by platform, subscribes to it and then starts the
 * connection; the connect answer sets the state to Connected or Disconnected. Ad and points calls
 * go through while that state is Connected and the component still exists. On Android they reach
 * the SDK by method name.
 */
#include "shop/ads/offerwall/TapJoy.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace Tovrik::Monetization::Tapjoy {

namespace Internal {

namespace {
// Native code addresses the object by name, so receiverName must match the name used there.
// Keeping the node across scenes lets an answer that arrives after a scene change still find its
// receiver. The caller gets a reference, not ownership.
template <typename Bridge>
Bridge& makePlugin(const char* receiverName) {
    eng::World& world = eng::World::current();
    eng::Node& node = world.create(receiverName);
    world.keepAcrossScenes(node);
    return node.add<Bridge>();
}
}  // namespace

TapjoyAndroid& TapjoyAndroid::CreatePlugin() {
    return makePlugin<TapjoyAndroid>(CALLBACK_RECEIVER_NAME);
}
TapjoyIOS& TapjoyIOS::CreatePlugin() {
    return makePlugin<TapjoyIOS>(CALLBACK_RECEIVER_NAME);
}

void TapjoyAndroid::Initialize(const std::string& appID, const std::string& appKey,
                               const std::string& eventName) {
    // If construction throws, the assignment never happens: a failed first start leaves the
    // optional empty, and later calls return early.
    _androidBridge = native::Object::construct(BRIDGE_CLASS);
    _androidBridge->setField("enableDebugLogs", false);
    _androidBridge->call("Initialize", appID, appKey, eventName);
}

// A native failure of a points or ad call is the SDK's: logged, never thrown into the game.
void TapjoyAndroid::Call(const char* method) {
    if (!_androidBridge) return;
    try {
        _androidBridge->call(method);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("TapJoy: ") + method + ": " + e.what());
    }
}

void TapjoyAndroid::GetFullScreenAd() {
    Call("GetFullScreenAd");
}
void TapjoyAndroid::ShowFullScreenAd() {
    Call("ShowFullScreenAd");
}
void TapjoyAndroid::GetPoints() {
    Call("GetPoints");
}

// Has its own try block because Call forwards a bare method name and has no place for the amount.
void TapjoyAndroid::SpendPoints(int32_t amount) {
    if (!_androidBridge) return;
    try {
        _androidBridge->call("SpendPoints", amount);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("TapJoy: SpendPoints: ") + e.what());
    }
}

}  // namespace Internal

bool TapJoy::IsSupportedOnPlatform() {
    const eng::PlatformKind kind = eng::Application::platform();
    return kind == eng::PlatformKind::Android || kind == eng::PlatformKind::IPhone;
}

// Gives out the raw pointer while its component is alive, and null once the world has destroyed
// it.
Internal::ITapjoyBridge* TapJoy::bridge() {
    return _bridgeScript ? _platformBridge : nullptr;
}

// Both halves count: with the receiver destroyed the state may still read Connected, yet this
// returns false, which stops the forwarding calls and lets Initialize run again.
bool TapJoy::isInitialized() {
    return bridge() && _connectionState == TapJoyConnectionState::Connected;
}

void TapJoy::LogError(const std::string& message) {
    eng::Log::error("TapJoy: " + message);
}

// Must run once per new bridge: a second run on the same one would raise each static event twice
// per callback.
void TapJoy::Subscribe(Internal::ITapjoyBridge& b) {
    b.onConnect().subscribe([](const std::string& result) {
        // The comparison is exact: "success" gives Connected, "Success" gives Disconnected. The
        // state changes before the event goes out, so a listener that calls GetPoints from its
        // handler is not turned away.
        _connectionState = result == INITIALIZE_SUCCESS_RETURN_VALUE ? TapJoyConnectionState::Connected
                                                                     : TapJoyConnectionState::Disconnected;
        onInitializeFinished.invoke(result);
    });
    b.onEarnedPoints().subscribe([](const std::string& amount) { onEarnPoints.invoke(amount); });
    b.onGetFullScreenAdResponse().subscribe([](const std::string& r) { onFullScreenAdResponse.invoke(r); });
    b.onGetPoints().subscribe([](const std::string& amount) { onGetPoints.invoke(amount); });
    b.onGetPointsError().subscribe([] { onGetPointsError.invoke(); });
    b.onSpendPoints().subscribe([](const std::string& amount) { onSpendPoints.invoke(amount); });
    b.onSpendPointsError().subscribe([] { onSpendPointsError.invoke(); });
    b.onViewWillDisappear().subscribe([](const std::string& v) { onViewWillDisappear.invoke(v); });
    b.onViewDidDisappear().subscribe([](const std::string& v) { onViewDidDisappear.invoke(v); });
    b.onViewWillAppear().subscribe([](const std::string& v) { onViewWillAppear.invoke(v); });
    b.onViewDidAppear().subscribe([](const std::string& v) { onViewDidAppear.invoke(v); });
    b.onVideoStart().subscribe([] { onVideoStart.invoke(); });
    b.onVideoError().subscribe([](const std::string& e) { onVideoError.invoke(e); });
    b.onVideoComplete().subscribe([] { onVideoComplete.invoke(); });
}

void TapJoy::Initialize(const std::string& appId, const std::string& appKey, const std::string& eventName) {
    // Disconnected lets a start through, whether nothing was tried yet or the last try failed. A
    // refusal raises no event.
    if (_connectionState == TapJoyConnectionState::Connecting || isInitialized()) {
        LogError("TapJoy has already been configured. Ignoring new parameters.");
        return;
    }
    _connectionState = TapJoyConnectionState::Connecting;
    Internal::ITapjoyBridge* made = nullptr;
    switch (eng::Application::platform()) {
        case eng::PlatformKind::Android: {
            Internal::TapjoyAndroid& android = Internal::TapjoyAndroid::CreatePlugin();
            _bridgeScript = eng::Ref<eng::Script>(android);
            made = &android;
            break;
        }
        case eng::PlatformKind::IPhone: {
            Internal::TapjoyIOS& ios = Internal::TapjoyIOS::CreatePlugin();
            _bridgeScript = eng::Ref<eng::Script>(ios);
            made = &ios;
            break;
        }
        default:
            LogError(std::string("There's no platform bridge for the current platform: ") +
                     eng::ToString(eng::Application::platform()));
            return;
    }
    _platformBridge = made;
    // Subscribed before the native start, so a connect answer that comes during that call is not
    // lost.
    Subscribe(*made);
    try {
        made->Initialize(appId, appKey, eventName);
    } catch (const std::exception& e) {
        // No native bridge: the connection has failed, and a later call may try again. Left
        // connecting, every later start would be refused and a waiting caller would wait for ever.
        LogError(e.what());
        // Set before the event, so a listener that starts again from its handler is not refused as
        // still connecting.
        _connectionState = TapJoyConnectionState::Disconnected;
        onInitializeFinished.invoke("");
    }
}

void TapJoy::GetFullScreenAd() {
    if (isInitialized()) bridge()->GetFullScreenAd();
}
void TapJoy::ShowFullScreenAd() {
    if (isInitialized()) bridge()->ShowFullScreenAd();
}
void TapJoy::GetPoints() {
    if (isInitialized()) bridge()->GetPoints();
}
void TapJoy::SpendPoints(int32_t amount) {
    if (isInitialized()) bridge()->SpendPoints(amount);
}

void TapJoy::ResetForTests() {
    _connectionState = TapJoyConnectionState::Disconnected;
    _platformBridge = nullptr;
    _bridgeScript.reset();
    // Text events and plain events need a loop each, since one braced list holds pointers of one
    // type. An event added to the class must join its list, or its subscribers carry over into the
    // next test.
    for (auto* e :
         {&onInitializeFinished, &onFullScreenAdResponse, &onEarnPoints, &onGetPoints, &onSpendPoints,
          &onViewWillAppear, &onViewDidAppear, &onViewWillDisappear, &onViewDidDisappear, &onVideoError})
        e->clear();
    for (auto* e : {&onGetPointsError, &onSpendPointsError, &onVideoStart, &onVideoComplete}) e->clear();
}

}  // namespace Tovrik::Monetization::Tapjoy
