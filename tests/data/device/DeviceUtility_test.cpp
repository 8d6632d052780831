/*
 * Exercises the static device utility against its platform bridges: a simulated one on the
 * desktop, a Java one on Android, and none on an iPhone. The bridge is set up on first use for the
 * platform then current, so a test selects its platform before the first call. The fixture resets
 * the utility and the native simulator around each test. Popup tests follow a round trip: showing
 * a popup passes a ticket to the Java side, a "ticket;index" message comes back through a named
 * receiver, and the stored callback gets the text of the chosen button. The desktop popup skips
 * the messages and is dismissed directly or by a touch on its drawn buttons.
 */
#include "data/device/DeviceUtility.h"

#include <gtest/gtest.h>

#include "data/device/DeviceUtilityAndroid.h"
#include "data/device/DeviceUtilitySimulated.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/native/Class.h"
#include "engine/native/Receivers.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/ImmediateGui.h"
#include "framework/events/Depository.h"
#include "testkit/LogCapture.h"
#include "testkit/Pump.h"

using eng::LogLevel;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;
using Tovrik::Plugins::DeviceUtility::Internal::DeviceUtilityAndroid;
using Tovrik::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;

namespace {
// No engine is created here. Most tests run without a scene, and the two that need receiver nodes
// build their own engine before the first popup.
struct DeviceFixture : ::testing::Test {
    void SetUp() override {
        native::Simulator::resetAll();
        native::Receivers::clear();
        DeviceUtility::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
    }
    void TearDown() override {
        DeviceUtility::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
    }
    // Android with a Java bridge whose popups are recorded.
    void useAndroid() {
        // Call this before anything that uses the utility, as the bridge is created lazily. A
        // class name registered here must be the one the bridge asks for, hence the shared
        // constant.
        eng::Application::setPlatform(eng::PlatformKind::Android);
        native::Simulator::forClass(DeviceUtilityAndroid::BRIDGE_CLASS)
            .returns("showNativePopup", native::Null{})
            .returns("getBundleVersion", std::string("2.4.1"));
    }
    // Plays the Java side's reply to a popup, with text in the form "ticket;index". One frame is
    // pumped so that the message has been delivered by the time the caller checks the result.
    void dismiss(const std::string& text) {
        native::sendMessage("DeviceUtility Receiver", "_callback_alertViewDidDismissWithButtonIndex", text);
        testkit::pumpFrames(1);
    }
};
}  // namespace

using DeviceUtilityTest = DeviceFixture;

TEST_F(DeviceUtilityTest, DesktopAnswersAndLazySetUpWarnsOnce) {
    testkit::LogCapture log;
    EXPECT_EQ(DeviceUtility::GetBundleVersion(), "1.0");
    // The fixture never initializes the utility, so the first call does it and warns. The count is
    // checked again after the other queries to show that they reuse the bridge.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "[DeviceUtility] DeviceUtility should be initialized before use, doing it lazily."));
    EXPECT_EQ(DeviceUtility::GetAndroidApiLevel(), 8);
    EXPECT_EQ(DeviceUtility::GetAndroidVersionCode(), 1);
    EXPECT_EQ(DeviceUtility::GetAndroidAdvertisingID(), "");
    EXPECT_FALSE(DeviceUtility::isKindleDevice());
    EXPECT_FALSE(DeviceUtility::isFlexionDevice());
    EXPECT_FALSE(DeviceUtility::GetIOSOtherAudioPlaying());
    EXPECT_TRUE(DeviceUtility::hasPhysicalBackButton());
    EXPECT_EQ(DeviceUtility::GetDeviceUniqueIdentifier(), "");
    EXPECT_EQ(DeviceUtility::GetSavePath(), eng::Application::persistentDataPath());
    EXPECT_FALSE(DeviceUtility::GetExternalSavePath().has_value());
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "later calls do not warn";
    EXPECT_TRUE(native::Simulator::allCalls().empty()) << "the desktop never reaches the native side";
}

// An iPhone has no bridge: every bridge-bound call warns, tries again and gives its neutral answer;
// the folder queries fail.
TEST_F(DeviceUtilityTest, AnIPhoneHasNoBridge) {
    eng::Application::setPlatform(eng::PlatformKind::IPhone);
    testkit::LogCapture log;
    EXPECT_EQ(DeviceUtility::GetBundleVersion(), "");
    EXPECT_EQ(DeviceUtility::GetAndroidApiLevel(), -1);
    // Two calls give two errors and two warnings, because a failed set-up is not remembered and
    // the next call tries again. The folder query comes after the counts, so its own messages do
    // not disturb them.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(
        log.has(LogLevel::Error, "[DeviceUtility] There's no platform bridge for the current platform."));
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_THROW(DeviceUtility::GetCachePath(), std::logic_error);
    EXPECT_EQ(DeviceUtility::Bridge(), nullptr);
}

// A region is kept ("de-DE"), a script is dropped ("zh-Hans" gives "zh") and a bare language
// passes through. An empty culture and the three-letter "fil-PH" fall back to "en-US". The
// function is static, so no bridge is set up for this.
TEST_F(DeviceUtilityTest, LocaleFollowsTheCulture) {
    const std::pair<std::string, std::string> cases[] = {
        {"de-DE", "de-DE"}, {"zh-Hans", "zh"}, {"", "en-US"}, {"fil-PH", "en-US"}, {"en", "en"}};
    for (const auto& [culture, locale] : cases)
        EXPECT_EQ(DeviceUtilitySimulated::LocaleFromCulture(culture), locale) << culture;
}

TEST_F(DeviceUtilityTest, AndroidGoesThroughTheJavaBridge) {
    useAndroid();
    // Only the popup and the bundle version are answered by the bridge class; the folder and the
    // identifier go to this second Java class. One of its methods throws and getUserDataPath is
    // not defined at all, which gives the two failure paths below.
    native::Simulator::forClass(DeviceUtility::DEVICE_UTILITY_CLASS)
        .returns("getFilesDir", std::string("/data/user/0/files"))
        .throws("GetUniqueIdentifier", "java.lang.SecurityException: denied");
    EXPECT_EQ(DeviceUtility::GetBundleVersion(), "2.4.1");
    auto& bridge = native::Simulator::forClass(DeviceUtilityAndroid::BRIDGE_CLASS);
    // The version query above was the first use, and it must have built exactly one Java object,
    // with debug logging turned off.
    ASSERT_EQ(bridge.objects().size(), 1u);
    EXPECT_EQ(bridge.field(bridge.objects()[0], "debugLogEnabled"), native::Value(false));
    EXPECT_EQ(DeviceUtility::GetSavePath(), "/data/user/0/files");
    // An exception thrown in Java surfaces as a NativeError. A folder query whose Java method does
    // not exist is logged once and ends in a logic_error instead. The log capture starts between
    // the two, so only the second failure is counted.
    EXPECT_THROW(DeviceUtility::GetDeviceUniqueIdentifier(), native::NativeError);
    testkit::LogCapture log;
    EXPECT_THROW(DeviceUtility::GetUserDataPath(), std::logic_error) << "no getUserDataPath on the Java side";
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(DeviceUtilityTest, AndroidDismissMessagesPickTheButtonText) {
    useAndroid();
    Tovrik::Common::Depository::RemoveAll();
    std::vector<std::string> got;
    auto record = [&](const std::optional<std::string>& t) { got.push_back(t.value_or("<absent>")); };
    DeviceUtility::ShowNativePopup("T", "M", "Cancel", std::string("OK"), record);
    const auto& calls =
        native::Simulator::forClass(DeviceUtilityAndroid::BRIDGE_CLASS).callsOf("showNativePopup");
    ASSERT_EQ(calls.size(), 1u);
    // The first argument is the ticket that ties the reply to its callback. It has to be above
    // zero, since zero is what a popup without a callback sends.
    const int32_t ticket = native::as<int32_t>(calls[0].args[0]);
    EXPECT_GT(ticket, 0);
    EXPECT_EQ(calls[0].args[5], native::Value(native::Null{})) << "absent texts pass as null";
    const std::string t = std::to_string(ticket);

    // The rows share one open ticket, so their order matters. With ticket 7, "7;-1;2" is rejected
    // but leaves 7 open, "7;-1" then delivers OK and uses the ticket up, and a second "7;-1" finds
    // nothing and stays silent. "999;x" logs nothing because the ticket is looked up before the
    // index is parsed.
    struct Case {
        std::string message;
        std::string expected;  // "" = no callback
        bool logs;
    } cases[] = {
        {"x;-1", "", true},        // malformed ticket
        {t + ";-1;2", "", true},   // three parts
        {"999;-1", "", false},     // a ticket that is not open: silent
        {"999;x", "", false},      // ... even with a malformed index
        {t + ";-1", "OK", false},  // positive button
        {t + ";-1", "", false},    // the same ticket again: nothing
    };
    for (const auto& c : cases) {
        testkit::LogCapture log;
        // Cleared for each row, so a callback from an earlier message cannot pass for this one's.
        got.clear();
        dismiss(c.message);
        EXPECT_EQ(got.empty() ? "" : got.front(), c.expected) << c.message;
        EXPECT_EQ(log.has(LogLevel::Error, "[DeviceUtilityAndroid] Malformed dialog callback message"),
                  c.logs)
            << c.message;
    }
    // A malformed index for an open dialog is logged, and that dialog's callback is gone.
    DeviceUtility::ShowNativePopup("T", "M", "Cancel", std::string("OK"), record);
    // The simulator still holds the first popup's call, so the ticket of the popup just shown is
    // in the last record.
    const std::string open =
        std::to_string(native::as<int32_t>(native::Simulator::forClass(DeviceUtilityAndroid::BRIDGE_CLASS)
                                               .callsOf("showNativePopup")
                                               .back()
                                               .args[0]));
    // The bad index uses up the ticket even though no callback runs. The well-formed message that
    // follows therefore finds no open dialog, and gives neither a callback nor a log line.
    for (const auto& [message, logs] : {std::pair{open + ";x", true}, {open + ";-1", false}}) {
        testkit::LogCapture log;
        got.clear();
        dismiss(message);
        EXPECT_TRUE(got.empty()) << message;
        EXPECT_EQ(log.has(LogLevel::Error, "[DeviceUtilityAndroid] Malformed dialog callback message"), logs)
            << message;
    }

    // Index -2 and unknown indices give the dismiss text; -3 the absent second optional button.
    for (const auto& [index, expected] : {std::pair{"-2", "Cancel"}, {"-9", "Cancel"}, {"-3", "<absent>"}}) {
        got.clear();
        // Each index needs its own popup, because a reply closes its ticket. The second optional
        // button was not given, so index -3 reports an empty optional, which the recorder turns
        // into "<absent>".
        DeviceUtility::ShowNativePopup("T", "M", "Cancel", std::string("OK"), record);
        const auto all =
            native::Simulator::forClass(DeviceUtilityAndroid::BRIDGE_CLASS).callsOf("showNativePopup");
        dismiss(std::to_string(native::as<int32_t>(all.back().args[0])) + ";" + index);
        ASSERT_EQ(got.size(), 1u) << index;
        EXPECT_EQ(got[0], expected) << index;
    }
}

TEST_F(DeviceUtilityTest, APopupWithoutCallbackSendsTicketZero) {
    useAndroid();
    testkit::LogCapture log;
    DeviceUtility::ShowNativePopup("T", "M", "OK", nullptr);
    const auto calls =
        native::Simulator::forClass(DeviceUtilityAndroid::BRIDGE_CLASS).callsOf("showNativePopup");
    EXPECT_EQ(calls.back().args[0], native::Value(int32_t{0}));
    // The reply for ticket zero is well formed but has no callback to reach, and it must be
    // ignored without an error.
    dismiss("0;-2");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// The desktop bridge shows one popup at a time. A second request is logged as an error and its
// callback is dropped; it neither replaces the first popup nor waits for it to close.
TEST_F(DeviceUtilityTest, ASecondSimulatedPopupIsRefusedAndTheFirstKeepsItsCallback) {
    std::string got;
    DeviceUtility::ShowNativePopup("one", "m", "OK", [&](const std::optional<std::string>& t) { got = *t; });
    testkit::LogCapture log;
    DeviceUtility::ShowNativePopup("two", "m", "OK",
                                   [&](const std::optional<std::string>&) { got = "second"; });
    EXPECT_TRUE(log.has(LogLevel::Error, "[DeviceUtilitySimulated] Already showing popup"));
    // The cast succeeds because the fixture left the platform on Desktop. It gives access to the
    // popup's state and lets the test dismiss it without a scene or a touch.
    auto* sim = dynamic_cast<DeviceUtilitySimulated*>(DeviceUtility::Bridge());
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->titleText(), "one");
    // Calls the first popup's callback with this text and closes the popup, so "second" would
    // appear in the result only if the refused request had replaced the callback.
    sim->TriggerNativePopupDismissEvent(std::string("OK"));
    EXPECT_EQ(got, "OK");
    EXPECT_FALSE(sim->showingPopup());
}

TEST_F(DeviceUtilityTest, WithAnEngineTheDismissReachesTheReceiverObject) {
    // The engine has to exist before the popup is shown, so that the bridge finds a world in which
    // to place its receiver node.
    eng::Engine engine;
    useAndroid();
    std::vector<std::string> got;
    auto record = [&](const std::optional<std::string>& t) { got.push_back(t.value_or("<absent>")); };
    DeviceUtility::ShowNativePopup("T", "M", "Cancel", std::string("OK"), record);
    eng::Node* node = eng::World::current().findNode(DeviceUtilityAndroid::CALLBACK_RECEIVER_NAME);
    ASSERT_NE(node, nullptr);
    // Only the scene object is left to take the message.
    native::Receivers::remove(DeviceUtilityAndroid::CALLBACK_RECEIVER_NAME);
    const auto calls =
        native::Simulator::forClass(DeviceUtilityAndroid::BRIDGE_CLASS).callsOf("showNativePopup");
    const std::string ticket = std::to_string(native::as<int32_t>(calls.back().args[0]));
    dismiss(ticket + ";-1");
    EXPECT_EQ(got, std::vector<std::string>{"OK"});

    // A message that arrives after the bridge is gone, while its object waits for destruction, is dropped.
    DeviceUtility::ShowNativePopup("T", "M", "Cancel", std::string("OK"), record);
    const auto again =
        native::Simulator::forClass(DeviceUtilityAndroid::BRIDGE_CLASS).callsOf("showNativePopup");
    const std::string second = std::to_string(native::as<int32_t>(again.back().args[0]));
    // Takes the bridge away while its node is still in the world, since the node is destroyed only
    // when the engine runs its next frame. The late reply must neither crash nor add to the one
    // result recorded so far.
    DeviceUtility::ResetForTests();
    testkit::LogCapture log;
    dismiss(second + ";-1");
    EXPECT_EQ(got.size(), 1u);
    engine.runFrame();
    EXPECT_EQ(eng::World::current().findNode(DeviceUtilityAndroid::CALLBACK_RECEIVER_NAME), nullptr);
}

// The desktop popup is drawn by its receiver object in the immediate-mode layer: its buttons in the
// stated order, each 100 pixels high or more; pressing one calls back with its text and closes it, so
// the next popup shows.
TEST_F(DeviceUtilityTest, TheSimulatedPopupIsDrawnAndClosedByItsButtons) {
    // The height of 800 is used again below to turn a layout position into a touch position, so
    // the two must stay equal.
    eng::Screen::setSize(400, 800);
    eng::Input::reset();
    eng::Engine engine;
    std::vector<std::string> got;
    auto record = [&](const std::optional<std::string>& t) { got.push_back(t.value_or("<absent>")); };
    testkit::LogCapture log;
    DeviceUtility::ShowNativePopup("Title", "Message", "Cancel", std::string("Yes"), std::string("No"),
                                   record);
    ASSERT_NE(eng::World::current().findNode(DeviceUtilitySimulated::CALLBACK_RECEIVER_NAME), nullptr);
    // The layer has no controls to inspect until a frame has drawn the popup.
    engine.runFrame();
    eng::ImmediateGui& gui = eng::ImmediateGui::Of(engine.world());
    std::vector<std::string> texts;
    for (const auto& control : gui.controls())
        if (control.kind == eng::ImmediateGui::Control::Kind::Button) {
            texts.push_back(control.text);
            EXPECT_GE(control.rect.height, 100.0f) << control.text;
        }
    // Buttons are drawn with the dismiss text first, then the second optional text, then the
    // first, which differs from the order in which they are passed.
    EXPECT_EQ(texts, (std::vector<std::string>{"Cancel", "No", "Yes"}));
    ASSERT_TRUE(gui.find("Native Popup") && gui.find("Title") && gui.find("Message"));
    const eng::Rect yes = gui.find("Yes")->rect;
    // The layer measures y from the top and touches measure it from the bottom, so the button's
    // centre is flipped. A button at y 500 with height 100 has its centre at 550 and is touched at
    // 250.
    eng::Input::queueTouch(0, {yes.x + yes.width / 2, 800.0f - (yes.y + yes.height / 2)},
                           eng::TouchPhase::Began);
    engine.runFrame();
    EXPECT_EQ(got, std::vector<std::string>{"Yes"});
    // The frame that handled the touch had already begun with the popup open, so a further frame
    // is run before checking that nothing of it is drawn.
    engine.runFrame();
    EXPECT_EQ(gui.find("Native Popup"), nullptr) << "closed";
    const eng::Node* receiver =
        eng::World::current().findNode(DeviceUtilitySimulated::CALLBACK_RECEIVER_NAME);
    // The bridge may remove its receiver or merely deactivate it, and either is accepted here.
    EXPECT_TRUE(receiver == nullptr || !receiver->isActiveInTree())
        << "no popup: the layer asks nothing of it";
    DeviceUtility::ShowNativePopup("Again", "Message", "OK", record);
    engine.runFrame();
    EXPECT_NE(gui.find("Again"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "the second popup is not refused";
    // The fixture's TearDown resets neither input nor screen, so the test undoes its own queued
    // touch and screen size.
    eng::Input::reset();
    eng::Screen::resetForTests();
}
