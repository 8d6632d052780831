/*
 * A callback climbs three layers: a message listed in a component's table calls its _callback_
 * method, which raises the component's own event, and TapJoy's subscription to that raises the
 * matching static event. Requests go the other way, from a static TapJoy call through
 * ITapjoyBridge to the platform component. The game-side listeners subscribe to the static events
 * and not to a component, so they stay subscribed when a new bridge is made.
 */
#pragma once
// The thin facade over Tapjoy's SDK on the phone's native side: connects to the service, reads and
// spends the user's points, fetches and shows a full-screen ad, and turns every callback of the SDK
// into a typed event. The platform difference sits behind ITapjoyBridge: TapjoyAndroid calls the
// native bridge object and receives its callbacks on "TapjoyAndroidReceiver"; TapjoyIOS receives
// callbacks but its operations do nothing. Texts are passed on exactly as the SDK sent them.
// Only the Tapjoy offer-wall provider uses it. Static state, main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/native/Object.h"

namespace Tovrik::Monetization::Tapjoy::Internal {

using TapjoyConnectEvent = std::function<void(const std::string& result)>;
using TapjoyGetFullScreenAdResponseEvent = std::function<void(const std::string& result)>;
using TapjoyEarnedPointsEvent = std::function<void(const std::string& amount)>;
using TapjoyGetPointsEvent = std::function<void(const std::string& amount)>;
using TapjoyGetPointsErrorEvent = std::function<void()>;
using TapjoySpendPointsEvent = std::function<void(const std::string& amount)>;
using TapjoySpendPointsErrorEvent = std::function<void()>;
using TapjoyViewWillAppearEvent = std::function<void(const std::string& viewType)>;
using TapjoyViewDidAppearEvent = std::function<void(const std::string& viewType)>;
using TapjoyViewWillDisappearEvent = std::function<void(const std::string& viewType)>;
using TapjoyViewDidDisappearEvent = std::function<void(const std::string& viewType)>;
using TapjoyVideoStartEvent = std::function<void()>;
using TapjoyVideoErrorEvent = std::function<void(const std::string& error)>;
using TapjoyVideoCompleteEvent = std::function<void()>;

using TextEvent = eng::Event<const std::string&>;
using PlainEvent = eng::Event<>;

// The operations return nothing: an answer, if one comes, arrives through an event, so a caller
// subscribes first and asks second.
class ITapjoyBridge {
  public:
    virtual ~ITapjoyBridge() = default;
    // TapJoy::Subscribe compares this text with INITIALIZE_SUCCESS_RETURN_VALUE; that one value
    // means connected.
    virtual TextEvent& onConnect() = 0;
    virtual TextEvent& onGetFullScreenAdResponse() = 0;
    virtual TextEvent& onViewDidAppear() = 0;
    virtual TextEvent& onViewDidDisappear() = 0;
    virtual TextEvent& onViewWillAppear() = 0;
    virtual TextEvent& onViewWillDisappear() = 0;
    virtual PlainEvent& onVideoStart() = 0;
    virtual TextEvent& onVideoError() = 0;
    virtual PlainEvent& onVideoComplete() = 0;
    // Amounts travel as text in the points events. Nothing on the way up parses them, so a
    // listener has to convert them and cope with text that is not a number.
    virtual TextEvent& onEarnedPoints() = 0;
    virtual TextEvent& onGetPoints() = 0;
    virtual PlainEvent& onGetPointsError() = 0;
    virtual TextEvent& onSpendPoints() = 0;
    virtual PlainEvent& onSpendPointsError() = 0;
    // A normal return does not mean that the service is connected; that is told through onConnect.
    // TapJoy::Initialize turns a standard exception from here into a failed connection.
    virtual void Initialize(const std::string& appID, const std::string& appKey,
                            const std::string& eventName) = 0;
    virtual void GetFullScreenAd() = 0;
    virtual void ShowFullScreenAd() = 0;
    virtual void GetPoints() = 0;
    virtual void SpendPoints(int32_t amount) = 0;
};

// The events of a bridge, shared by both platforms' components.
class TapjoyBridgeEvents : public ITapjoyBridge {
  public:
    // Each accessor hands out the member itself, so a subscription belongs to this one component.
    // A bridge made later starts with no listeners, which is why TapJoy::Subscribe runs for each
    // new one.
    TextEvent& onConnect() override { return connect_; }
    TextEvent& onGetFullScreenAdResponse() override { return fullScreenAd_; }
    TextEvent& onViewDidAppear() override { return viewDidAppear_; }
    TextEvent& onViewDidDisappear() override { return viewDidDisappear_; }
    TextEvent& onViewWillAppear() override { return viewWillAppear_; }
    TextEvent& onViewWillDisappear() override { return viewWillDisappear_; }
    PlainEvent& onVideoStart() override { return videoStart_; }
    TextEvent& onVideoError() override { return videoError_; }
    PlainEvent& onVideoComplete() override { return videoComplete_; }
    TextEvent& onEarnedPoints() override { return earnedPoints_; }
    TextEvent& onGetPoints() override { return getPoints_; }
    PlainEvent& onGetPointsError() override { return getPointsError_; }
    TextEvent& onSpendPoints() override { return spendPoints_; }
    PlainEvent& onSpendPointsError() override { return spendPointsError_; }

  protected:
    // Protected because the _callback_ methods of the derived components raise them. These carry a
    // text; the group below carries nothing.
    TextEvent connect_, fullScreenAd_, viewDidAppear_, viewDidDisappear_, viewWillAppear_, viewWillDisappear_,
        videoError_, earnedPoints_, getPoints_, spendPoints_;
    PlainEvent videoStart_, videoComplete_, getPointsError_, spendPointsError_;
};

// The Script base lets the component sit on a node and take messages; the other base supplies the
// events. TapJoy keeps a handle to each side, a Ref to the Script and a pointer to the
// ITapjoyBridge.
class TapjoyAndroid : public eng::Script, public TapjoyBridgeEvents {
    // Ties each message name to the method that handles it. The quoted name is the one the native
    // side uses, so it must stay as it is even if the method is renamed, and a new callback needs
    // an entry here as well as a method.
    ENG_MESSAGES(TapjoyAndroid, M("_callback_onConnect", &TapjoyAndroid::_callback_onConnect),
                 M("_callback_onGetPoints", &TapjoyAndroid::_callback_onGetPoints),
                 M("_callback_onGetPointsError", &TapjoyAndroid::_callback_onGetPointsError),
                 M("_callback_onSpendPoints", &TapjoyAndroid::_callback_onSpendPoints),
                 M("_callback_onSpendPointsError", &TapjoyAndroid::_callback_onSpendPointsError),
                 M("_callback_onEarnedPoints", &TapjoyAndroid::_callback_onEarnedPoints),
                 M("_callback_onViewWillAppear", &TapjoyAndroid::_callback_onViewWillAppear),
                 M("_callback_onViewDidAppear", &TapjoyAndroid::_callback_onViewDidAppear),
                 M("_callback_onViewWillDisappear", &TapjoyAndroid::_callback_onViewWillDisappear),
                 M("_callback_onViewDidDisappear", &TapjoyAndroid::_callback_onViewDidDisappear),
                 M("_callback_onGetFullScreenAdResponse",
                   &TapjoyAndroid::_callback_onGetFullScreenAdResponse),
                 M("_callback_onVideoStart", &TapjoyAndroid::_callback_onVideoStart),
                 M("_callback_onVideoError", &TapjoyAndroid::_callback_onVideoError),
                 M("_callback_onVideoComplete", &TapjoyAndroid::_callback_onVideoComplete))
  public:
    static constexpr const char* CALLBACK_RECEIVER_NAME = "TapjoyAndroidReceiver";
    // Looked up by this text at run time, so a wrong name shows up as an exception from Initialize
    // and not as a build error.
    static constexpr const char* BRIDGE_CLASS = "com.tapjoy.TapjoyBridge.TapjoyBridge";

    // A new kept object named after the receiver, with a new bridge on it.
    static TapjoyAndroid& CreatePlugin();

    // Raises native::NativeError when the native bridge cannot be made.
    void Initialize(const std::string& appID, const std::string& appKey,
                    const std::string& eventName) override;
    // This and the three operations below do nothing until Initialize has constructed the native
    // object.
    void GetFullScreenAd() override;
    void ShowFullScreenAd() override;
    void GetPoints() override;
    void SpendPoints(int32_t amount) override;

    // The relays pass their text on unchanged. An answer of "success" goes from here to connect_,
    // then to the handler in TapJoy::Subscribe, and leaves as onInitializeFinished with the same
    // "success".
    void _callback_onConnect(std::string result) { connect_.invoke(result); }
    void _callback_onGetPoints(std::string amount) { getPoints_.invoke(amount); }
    void _callback_onGetPointsError() { getPointsError_.invoke(); }
    void _callback_onSpendPoints(std::string amount) { spendPoints_.invoke(amount); }
    void _callback_onSpendPointsError() { spendPointsError_.invoke(); }
    void _callback_onEarnedPoints(std::string amount) { earnedPoints_.invoke(amount); }
    void _callback_onViewWillAppear(std::string viewType) { viewWillAppear_.invoke(viewType); }
    void _callback_onViewDidAppear(std::string viewType) { viewDidAppear_.invoke(viewType); }
    void _callback_onViewWillDisappear(std::string viewType) { viewWillDisappear_.invoke(viewType); }
    void _callback_onViewDidDisappear(std::string viewType) { viewDidDisappear_.invoke(viewType); }
    void _callback_onGetFullScreenAdResponse(std::string result) { fullScreenAd_.invoke(result); }
    void _callback_onVideoStart() { videoStart_.invoke(); }
    void _callback_onVideoError(std::string error) { videoError_.invoke(error); }
    void _callback_onVideoComplete() { videoComplete_.invoke(); }

  private:
    // For native methods without arguments; the name given is also the label in the error log.
    void Call(const char* method);
    // Empty until Initialize constructs the native object; the operations test it before each
    // call.
    std::optional<native::Object> _androidBridge;
};

// Shares the events with TapjoyAndroid but handles fewer callbacks: no method here raises
// getPoints_, getPointsError_, earnedPoints_ or videoStart_.
class TapjoyIOS : public eng::Script, public TapjoyBridgeEvents {
    // Two names differ from the Android table: _callback_onVideoAdCompleted and
    // _callback_onVideoAdError stand where Android has _callback_onVideoComplete and
    // _callback_onVideoError. They raise the same shared events, so TapJoy needs no case for them.
    ENG_MESSAGES(TapjoyIOS, M("_callback_onConnect", &TapjoyIOS::_callback_onConnect),
                 M("_callback_onGetFullScreenAdResponse", &TapjoyIOS::_callback_onGetFullScreenAdResponse),
                 M("_callback_onSpendPoints", &TapjoyIOS::_callback_onSpendPoints),
                 M("_callback_onSpendPointsError", &TapjoyIOS::_callback_onSpendPointsError),
                 M("_callback_onViewWillAppear", &TapjoyIOS::_callback_onViewWillAppear),
                 M("_callback_onViewDidAppear", &TapjoyIOS::_callback_onViewDidAppear),
                 M("_callback_onViewWillDisappear", &TapjoyIOS::_callback_onViewWillDisappear),
                 M("_callback_onViewDidDisappear", &TapjoyIOS::_callback_onViewDidDisappear),
                 M("_callback_onVideoAdCompleted", &TapjoyIOS::_callback_onVideoAdCompleted),
                 M("_callback_onVideoAdError", &TapjoyIOS::_callback_onVideoAdError))
  public:
    // Spelled with a capital J, unlike the Android name; keep the exact text, since callbacks are
    // addressed by it.
    static constexpr const char* CALLBACK_RECEIVER_NAME = "TapJoyIOSReceiver";

    static TapjoyIOS& CreatePlugin();

    void Initialize(const std::string&, const std::string&, const std::string&) override {}
    void GetFullScreenAd() override {}
    void ShowFullScreenAd() override {}
    void GetPoints() override {}
    void SpendPoints(int32_t) override {}

    void _callback_onConnect(std::string result) { connect_.invoke(result); }
    void _callback_onGetFullScreenAdResponse(std::string result) { fullScreenAd_.invoke(result); }
    void _callback_onSpendPoints(std::string amount) { spendPoints_.invoke(amount); }
    void _callback_onSpendPointsError() { spendPointsError_.invoke(); }
    void _callback_onViewWillAppear(std::string viewType) { viewWillAppear_.invoke(viewType); }
    void _callback_onViewDidAppear(std::string viewType) { viewDidAppear_.invoke(viewType); }
    void _callback_onViewWillDisappear(std::string viewType) { viewWillDisappear_.invoke(viewType); }
    void _callback_onViewDidDisappear(std::string viewType) { viewDidDisappear_.invoke(viewType); }
    void _callback_onVideoAdCompleted() { videoComplete_.invoke(); }
    void _callback_onVideoAdError(std::string error) { videoError_.invoke(error); }
};

}  // namespace Tovrik::Monetization::Tapjoy::Internal

namespace Tovrik::Monetization::Tapjoy {

class TapJoy {
  public:
    // Disconnected covers both a start not yet tried and one that failed. Connecting bars another
    // start until an answer comes.
    enum class TapJoyConnectionState { Connecting = 0, Connected = 1, Disconnected = 2 };
    static constexpr const char* INITIALIZE_SUCCESS_RETURN_VALUE = "success";

    // Names the same two platforms for which Initialize has a bridge; a platform added to one
    // belongs in the other too.
    static bool IsSupportedOnPlatform();
    static bool isInitialized();
    // Subscribe to onInitializeFinished before calling: when the native bridge cannot be made, the
    // event is raised before this returns. A call made while a connection is pending or in place
    // logs an error and changes nothing.
    static void Initialize(const std::string& appId, const std::string& appKey, const std::string& eventName);
    // Dropped silently before the connection succeeded.
    static void GetFullScreenAd();
    static void ShowFullScreenAd();
    static void GetPoints();
    // The outcome comes through onSpendPoints or onSpendPointsError.
    static void SpendPoints(int32_t amount);

    // When this is raised, connectionState already holds the outcome.
    static inline eng::Event<const std::string&> onInitializeFinished;
    static inline eng::Event<const std::string&> onFullScreenAdResponse;
    static inline eng::Event<const std::string&> onEarnPoints;
    static inline eng::Event<const std::string&> onGetPoints;
    static inline eng::Event<> onGetPointsError;
    static inline eng::Event<const std::string&> onSpendPoints;
    static inline eng::Event<> onSpendPointsError;
    static inline eng::Event<const std::string&> onViewWillAppear;
    static inline eng::Event<const std::string&> onViewDidAppear;
    static inline eng::Event<const std::string&> onViewWillDisappear;
    static inline eng::Event<const std::string&> onViewDidDisappear;
    static inline eng::Event<> onVideoStart;
    static inline eng::Event<const std::string&> onVideoError;
    static inline eng::Event<> onVideoComplete;

    // The bare state, without a look at the bridge: it can still read Connected after the receiver
    // was destroyed, when isInitialized already returns false.
    static TapJoyConnectionState connectionState() { return _connectionState; }
    // Forgets the bridge and every subscriber; the receiver objects go with the test's world.
    static void ResetForTests();

  private:
    static Internal::ITapjoyBridge* bridge();
    static void Subscribe(Internal::ITapjoyBridge& bridge);
    static void LogError(const std::string& message);

    // Initialize sets Connecting; the connect answer then sets Connected or Disconnected, and an
    // exception from the native start sets Disconnected at once.
    static inline TapJoyConnectionState _connectionState = TapJoyConnectionState::Disconnected;
    // The bridge is a component of its receiver object, which the world owns.
    static inline Internal::ITapjoyBridge* _platformBridge = nullptr;
    // Tells bridge() whether the component behind _platformBridge still exists. The two must be
    // set together and for the same component, or the test would vouch for the wrong pointer.
    static inline eng::Ref<eng::Script> _bridgeScript;
};

}  // namespace Tovrik::Monetization::Tapjoy
