/*
 * Tests the static TapJoy interface over the simulated Android bridge. The simulator records each
 * call but answers none, so the tests play the phone themselves: they send the callback messages
 * by hand and let frames pass until they are delivered. The state moves from Initialize to
 * connecting and, through the connect callback, to connected or disconnected. That state decides
 * what reaches the bridge and whether a further start is accepted.
 */
#include "shop/ads/offerwall/TapJoy.h"

#include <string>
#include <vector>

#include "shop/ads/offerwall/OfferWallFixture.h"

namespace {
using Tovrik::Monetization::Tapjoy::TapJoy;
using Tovrik::Monetization::Tapjoy::Internal::TapjoyAndroid;
using State = TapJoy::TapJoyConnectionState;

class TapJoyTest : public OfferWallTest {
  protected:
    // The text of each finished connection attempt, including those that failed.
    std::vector<std::string> finished;

    static native::Simulator& sdk() { return native::Simulator::forClass(TapjoyAndroid::BRIDGE_CLASS); }
    void SetUp() override {
        OfferWallTest::SetUp();
        TapJoy::onInitializeFinished.subscribe([this](const std::string& r) { finished.push_back(r); });
        // The methods return null and send no message, so a connection stays open until a test
        // ends it.
        for (const char* m :
             {"Initialize", "GetPoints", "SpendPoints", "GetFullScreenAd", "ShowFullScreenAd"})
            sdk().returns(m, native::Null{});
    }
    // Initialize has to come first, as it starts the attempt that the message then ends. The
    // frames let the message be delivered.
    void connect(const std::string& result) {
        TapJoy::Initialize("app", "key", "event");
        native::sendMessage(TapjoyAndroid::CALLBACK_RECEIVER_NAME, "_callback_onConnect", result);
        frames(2);
    }
};

TEST_F(TapJoyTest, OnlyASuccessfulConnectionLetsPointsAndAdsThrough) {
    TapJoy::GetPoints();
    TapJoy::SpendPoints(5);
    TapJoy::GetFullScreenAd();
    TapJoy::ShowFullScreenAd();
    EXPECT_FALSE(TapJoy::isInitialized());
    EXPECT_TRUE(sdk().calls().empty()) << "nothing reaches the phone before a connection";

    struct Case {
        const char* result;
        State state;
    };
    // Only the exact lower-case "success" connects. The two failures come first because a start is
    // accepted again after a failure but not after a success.
    for (const Case& c : {Case{"Success", State::Disconnected}, Case{"", State::Disconnected},
                          Case{"success", State::Connected}}) {
        SCOPED_TRACE(c.result);
        connect(c.result);
        EXPECT_EQ(TapJoy::connectionState(), c.state);
        EXPECT_EQ(finished.back(), c.result);
    }
    EXPECT_EQ(sdk().objects().size(), 3u) << "each start after a failure makes a further bridge";
    const auto init = sdk().callsOf("Initialize");
    ASSERT_EQ(init.size(), 3u);
    EXPECT_EQ(init[0].args, (native::Args{std::string("app"), std::string("key"), std::string("event")}));
    EXPECT_EQ(sdk().field(sdk().objects().back(), "enableDebugLogs"), native::Value(false));

    TapJoy::SpendPoints(25);
    const auto spent = sdk().callsOf("SpendPoints");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].args, native::Args{int32_t{25}}) << "the amount goes as an integer, not a text";

    // Once connected, a further start is refused with an error and makes no bridge, so the count
    // stays at 3.
    TapJoy::Initialize("app", "key", "event");
    EXPECT_TRUE(logs.has(eng::LogLevel::Error,
                         "TapJoy: TapJoy has already been configured. Ignoring new parameters."));
    EXPECT_EQ(sdk().objects().size(), 3u);
}

TEST_F(TapJoyTest, CallbacksRaiseTheirEventsWithTheTextUnchanged) {
    std::vector<std::string> heardEvents;
    TapJoy::onGetPointsError.subscribe([&] { heardEvents.push_back("points error"); });
    TapJoy::onGetPoints.subscribe([&](const std::string& a) { heardEvents.push_back("points " + a); });
    TapJoy::onViewDidAppear.subscribe([&](const std::string& v) { heardEvents.push_back("appeared " + v); });
    TapJoy::Initialize("app", "key", "event");
    TapJoy::Initialize("app", "key", "event");
    EXPECT_EQ(sdk().objects().size(), 1u) << "a second start while connecting makes no second bridge";
    // Four messages go out and three events are heard, since nobody subscribed to the video start.
    // The blanks and the leading zero in " 0120 " must survive, so the text is not parsed on this
    // level.
    for (const auto& [method, text] :
         std::vector<std::pair<std::string, std::string>>{{"_callback_onGetPointsError", ""},
                                                          {"_callback_onGetPoints", " 0120 "},
                                                          {"_callback_onViewDidAppear", "offerwall"},
                                                          {"_callback_onVideoStart", ""}})
        native::sendMessage(TapjoyAndroid::CALLBACK_RECEIVER_NAME, method, text);
    frames(2);
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"points error", "points  0120 ", "appeared offerwall"}))
        << "a callback without subscribers does nothing";
}

TEST_F(TapJoyTest, OtherPlatformsConnectOnlyByTheirOwnCallbacks) {
    // The platform is set before Initialize, which picks the bridge by it. On an iPhone the
    // Android class gets no call, and the connect message comes through a receiver of another
    // name.
    platform(eng::PlatformKind::IPhone);
    TapJoy::Initialize("app", "key", "event");
    EXPECT_EQ(TapJoy::connectionState(), State::Connecting);
    TapJoy::GetPoints();
    EXPECT_TRUE(sdk().calls().empty());
    native::sendMessage("TapJoyIOSReceiver", "_callback_onConnect", "success");
    frames(2);
    EXPECT_TRUE(TapJoy::isInitialized());

    // The attempt above ended connected, and a new start would be refused without this reset.
    TapJoy::ResetForTests();
    platform(eng::PlatformKind::Desktop);
    TapJoy::Initialize("app", "key", "event");
    EXPECT_TRUE(logs.has(eng::LogLevel::Error,
                         "TapJoy: There's no platform bridge for the current platform: Desktop"));
    // A platform without a bridge logs its error but does not end the attempt, so the second start
    // is refused as one already under way.
    TapJoy::Initialize("app", "key", "event");
    EXPECT_TRUE(logs.has(eng::LogLevel::Error,
                         "TapJoy: TapJoy has already been configured. Ignoring new parameters."))
        << "the state stays connecting";
}

TEST_F(TapJoyTest, APhoneWithoutTheSdkFailsTheConnectionInsteadOfWaitingForEver) {
    native::Simulator::resetAll();  // no Tapjoy class on the phone
    TapJoy::Initialize("app", "key", "event");
    // No frame has passed, so the failure is noticed inside Initialize. Subscribers hear it as a
    // finished attempt with an empty text, and one error is logged, not several.
    EXPECT_EQ(TapJoy::connectionState(), State::Disconnected);
    EXPECT_EQ(finished, std::vector<std::string>{""});
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 1);
}
}  // namespace
