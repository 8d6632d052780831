#include "online/platform/Corvala.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "data/store/Globals.h"
#include "engine/net/Reach.h"

#include "online/platform/PlatformFixture.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Facade = PlatformFixture;
using native::Value;

std::string text(bool v) {
    return v ? "true" : "false";
}

TEST_F(Facade, OffThePhoneInitDoesNothingButItsFirstLine) {
    Corvala::Init();
    EXPECT_TRUE(debugLine("Corvala.Init: Init"));
    EXPECT_TRUE(native::Simulator::allCalls().empty());
    EXPECT_FALSE(Corvala::currentActivity.has_value());
    EXPECT_EQ(Corvala::CurrentChannel(), Corvala::Channel::CHANNEL_FREE);
    EXPECT_TRUE(Corvala::Version_Free());
    EXPECT_EQ(Corvala::IsTestServer(), 1);
    EXPECT_TRUE(Corvala::IsSoundEnable);
    EXPECT_FALSE(Corvala::commitUID || Corvala::ChangeSimCardToTrue || Corvala::CTVIP ||
                 Corvala::UnicomRule());
    EXPECT_TRUE(CorvalaSDKController::UserLogedInEvent.empty());
}

// Each device utility: its off-phone answer, the platform's answer, and its answer after a failure.
TEST_F(Facade, DeviceUtilitiesAnswerOffOnAndAfterAFailure) {
    const struct {
        const char* method;
        Value scripted;
        std::function<std::string()> run;
        std::string off, on, fail;
    } cases[] = {
        {"getImei", std::string("8640"), [] { return Corvala::getImei(); }, "", "8640", ""},
        {"isBelowKitKat", int32_t{28}, [] { return std::to_string(Corvala::GetAndroidVersion()); }, "20",
         "28", "20"},
        {"getUserLocation", false, [] { return text(Corvala::isUserLocationInCn()); }, "true", "false",
         "true"},
        {"Heteromorphism", true, [] { return text(Corvala::IsHeteromorphismScreen()); }, "false", "true",
         "false"},
        {"isServerReachable", false, [] { return text(Corvala::isServerReachable()); }, "true", "false",
         "false"},
        {"isInstall", false, [] { return text(Corvala::IsInstall("com.example.app", false)); }, "true",
         "false", "true"},
        {"getCorvalaConfig", std::string("cm"), [] { return text(Corvala::isCM()); }, "false", "true",
         "false"},
        {"IsUnify", true, [] { return text(Corvala::IsUnify()); }, "false", "true", "false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        Corvala::ResetForTests();
        native::Simulator::resetAll();
        EXPECT_EQ(c.run(), c.off);
        EXPECT_TRUE(native::Simulator::allCalls().empty());

        phone().returns(c.method, c.scripted);
        EXPECT_EQ(c.run(), c.on);
        EXPECT_EQ(native::Simulator::forClass(Corvala::SDK_CLASS).callsOf(c.method).size(), 1u);

        if (std::string(c.method) == "getCorvalaConfig") {
            // arguments travel in their order and kinds
            auto calls = native::Simulator::forClass(Corvala::SDK_CLASS).callsOf(c.method);
            EXPECT_EQ(calls.front().args, native::Args{std::string("pay")});
        }
        native::Simulator::forClass(Corvala::SDK_CLASS)
            .throws(c.method, "java.lang.IllegalStateException: down");
        EXPECT_EQ(c.run(), c.fail);
    }
    EXPECT_TRUE(logs.contains("isBelowKitKat:java.lang.IllegalStateException: down"));
}

// The bridge runs on both phone platforms and nowhere else.
TEST_F(Facade, TheGatePassesOnAndroidAndIPhoneOnly) {
    const std::pair<eng::PlatformKind, bool> cases[] = {{eng::PlatformKind::Desktop, false},
                                                        {eng::PlatformKind::Android, true},
                                                        {eng::PlatformKind::IPhone, true}};
    for (const auto& [platform, enabled] : cases) {
        SCOPED_TRACE(static_cast<int>(platform));
        native::Simulator::resetAll();
        Corvala::ResetForTests();
        native::Simulator& sdk = testkit::AttachSimulatedActivity();
        sdk.returns("getImei", std::string("8640"));
        eng::Application::setPlatform(platform);
        EXPECT_EQ(Corvala::IsEnabled(), enabled);
        EXPECT_EQ(Corvala::getImei(), enabled ? "8640" : "");
    }
}

TEST_F(Facade, OffThePhoneTheServerIsReachableOnlyWhenTheGameMayReachIt) {
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    const net::Reach before = net::ReachPolicy::current();
    const struct {
        net::Reach reach;
        bool reachable;
    } cases[] = {{net::Reach::Nowhere, false}, {net::Reach::LoopbackOnly, true}};
    for (const auto& c : cases) {
        net::ReachPolicy::set(c.reach);
        EXPECT_EQ(Corvala::isServerReachable(), c.reachable) << static_cast<int>(c.reach);
    }
    net::ReachPolicy::set(before);
    EXPECT_TRUE(native::Simulator::allCalls().empty());
}

TEST_F(Facade, ServerAndLoginFlagsChangeOnlyUpToTheFirstBadField) {
    const struct {
        const char* reply;
        int mode;
        bool commit, sim, ctvip, unicom;
        int missingLines;
    } cases[] = {
        {"0,True,false,TRUE,False", 0, true, false, true, false, 0},
        {"2", 2, false, false, false, false, 4},
        {"x,True", 1, false, false, false, false, 0},
        {"3,yes,True", 3, false, false, false, false, 0},
        {" 5 , true ,,", 5, true, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Corvala::ResetForTests();
        logs.clear();
        phone().returns("GetServerAndLoginUID", std::string(c.reply));
        Corvala::SwitchServerAndLoginUID();
        EXPECT_EQ(Corvala::IsTestServer(), c.mode);
        EXPECT_EQ(Corvala::commitUID, c.commit);
        EXPECT_EQ(Corvala::ChangeSimCardToTrue, c.sim);
        EXPECT_EQ(Corvala::CTVIP, c.ctvip);
        EXPECT_EQ(Corvala::UnicomRule(), c.unicom);
        int missing = 0;
        for (const auto& l : logs.lines())
            if (l.text.find(" error-------------- ") != std::string::npos) ++missing;
        EXPECT_EQ(missing, c.missingLines);
    }
}

TEST_F(Facade, ChannelIsSwitchedOnlyByItsExactName) {
    const struct {
        const char* answer;
        Corvala::Channel channel;
    } cases[] = {
        {"CHANNEL_OP", Corvala::Channel::CHANNEL_OP},
        {"channel_op", Corvala::Channel::CHANNEL_FREE},
        {"10", Corvala::Channel::CHANNEL_FREE},
        {"CHANNEL_CU", Corvala::Channel::CHANNEL_CU},
        {"CHANNEL_GOOGLE", Corvala::Channel::CHANNEL_GOOGLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Corvala::ResetForTests();
        logs.clear();
        phone().returns("getChannel", std::string(c.answer));
        Corvala::SwitchChannel();
        EXPECT_EQ(Corvala::CurrentChannel(), c.channel);
        const bool switched = c.channel != Corvala::Channel::CHANNEL_FREE;
        EXPECT_EQ(debugLine(std::string("------------set_CurrentChannel error-------------- ") + c.answer),
                  !switched);
    }
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_CU);
    EXPECT_TRUE(Corvala::Version_CU() && Corvala::Version_CM() && Corvala::Version_Operator());
    EXPECT_FALSE(Corvala::Version_CT() || Corvala::Version_Free());
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_UC);
    EXPECT_TRUE(Corvala::Version_Free() && Corvala::Version_UC());
    EXPECT_EQ(static_cast<int>(Corvala::Channel::CHANNEL_GOOGLE), 14);
}

TEST_F(Facade, TheSplashIsHiddenEarlyOnlyOnScreensBelowRatio1_9) {
    for (const auto& [w, h, hides] : {std::tuple{1080, 1920, true}, std::tuple{1080, 2340, false}}) {
        Corvala::ResetForTests();
        native::Simulator::resetAll();
        eng::Screen::setSize(w, h);
        phone().returns("getChannel", std::string("CHANNEL_HW")).returns("HideSplash", native::Null{});
        Corvala::SwitchChannel();
        EXPECT_EQ(native::Simulator::forClass(Corvala::SDK_CLASS).callsOf("HideSplash").size(),
                  hides ? 1u : 0u)
            << h;
        EXPECT_TRUE(Corvala::Version_HW());
    }
}

TEST_F(Facade, InitOnThePhoneAsksInOrderAndSubscribesOneShotHandlers) {
    eng::Screen::setSize(1080, 2340);  // a tall screen keeps the splash
    auto& sdk = phone();
    sdk.returns("GetServerAndLoginUID", std::string("0,False,False,False,False"))
        .returns("getChannel", std::string("CHANNEL_WECHAT"))
        .returns("GetPhoneModel", std::string("Pixel"))
        .throws("initCorvalaSDK", "java.lang.RuntimeException: no wechat")
        .returns("getFeedbackConfig", native::Null{})
        .returns("getUserLocation", true);
    Corvala::Init();
    const std::vector<std::string> expected{"GetServerAndLoginUID", "getChannel",        "GetPhoneModel",
                                            "initCorvalaSDK",       "getFeedbackConfig", "getUserLocation"};
    auto calls = activityCalls();
    // the location check may ask for the SIM operator after the location
    calls.resize(std::min(calls.size(), expected.size()));
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "initCorvalaSDK error:java.lang.RuntimeException: no wechat"));
    EXPECT_EQ(Corvala::IsTestServer(), 0);
    EXPECT_TRUE(Corvala::Version_WC());
    EXPECT_EQ(Globals::phoneModel, "Pixel");
    for (auto* e :
         {&CorvalaSDKController::UserLogedInEvent, &CorvalaSDKController::IsSoundEnableEvent,
          &CorvalaSDKController::GetChannelIdEvent, &CorvalaSDKController::GetSimCardWorkSuccessEvent,
          &CorvalaSDKController::GetFeedbackConfigEvent, &CorvalaSDKController::GetSimCardActivityListEvent,
          &CorvalaSDKController::onGetAwardsSuccessEvent})
        EXPECT_EQ(e->count(), 1);
    // the feedback answer is parsed once, then the handler is gone
    CorvalaSDKController::GetFeedbackConfigEvent.invoke("1||1||0||400-800");
    EXPECT_EQ(Corvala::show_packs, 1);
    EXPECT_EQ(Corvala::show_revival_dialog, 1);
    EXPECT_EQ(Corvala::show_feedback, 0);
    EXPECT_EQ(Corvala::service_phone, "400-800");
    EXPECT_TRUE(CorvalaSDKController::GetFeedbackConfigEvent.empty());
    // the award relay stays
    std::string relayed;
    Corvala::giveOutViravevAwardsEvent.subscribe([&](const std::string& t) { relayed += t; });
    CorvalaSDKController::onGetAwardsSuccessEvent.invoke("a");
    CorvalaSDKController::onGetAwardsSuccessEvent.invoke("b");
    EXPECT_EQ(relayed, "ab");
}

TEST_F(Facade, ChannelIdRuleAndItsOneShotHandler) {
    const struct {
        const char* what;
        Corvala::Channel channel;
        bool commit, changeSim;
        int32_t simType;
        bool inChina;
        std::string expected;
    } cases[] = {
        {"google", Corvala::Channel::CHANNEL_GOOGLE, true, true, 1, true, "VK0S0N00001"},
        {"commit", Corvala::Channel::CHANNEL_HW, true, false, 1, true, "KF0S0N00000"},
        {"no sim", Corvala::Channel::CHANNEL_HW, false, false, 0, true, "KA0S0N00000"},
        {"sim abroad", Corvala::Channel::CHANNEL_HW, false, false, 2, false, "KA0S0N00000"},
        {"sim in china", Corvala::Channel::CHANNEL_HW, false, false, 3, true, "ABC"},
        {"forced sim", Corvala::Channel::CHANNEL_HW, false, true, 0, false, "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Corvala::ResetForTests();
        native::Simulator::resetAll();
        PlayerInfo::Reset();
        phone().returns("getSimCardType", c.simType).returns("getUserLocation", c.inChina);
        Corvala::Init();
        Corvala::SetChannelForTests(c.channel);
        Corvala::commitUID = c.commit;
        Corvala::ChangeSimCardToTrue = c.changeSim;
        CorvalaSDKController::GetChannelIdEvent.invoke("ABC");
        EXPECT_EQ(Corvala::ChannelId(), c.expected);
        // one-shot: a repeated answer finds no facade handler
        CorvalaSDKController::GetChannelIdEvent.invoke("XYZ");
        EXPECT_EQ(Corvala::ChannelId(), c.expected);
    }
    Corvala::ResetForTests();
    PlayerInfo::Reset();
    phone();
    Corvala::Init();
    const std::string before = Corvala::ChannelId();
    CorvalaSDKController::GetChannelIdEvent.invoke("");
    EXPECT_EQ(Corvala::ChannelId(), before) << "an empty id changes nothing";
}

TEST_F(Facade, SoundAnswerAndSimCardAnswerAreTakenOnce) {
    const struct {
        const char* answer;
        bool sound, active;
    } cases[] = {{"1", true, true}, {"2", false, true}, {"0", true, false}};
    for (const auto& c : cases) {
        Corvala::ResetForTests();
        phone();
        Corvala::Init();
        Corvala::IsSoundEnable = true;
        CorvalaSDKController::IsSoundEnableEvent.invoke(c.answer);
        EXPECT_EQ(Corvala::IsSoundEnable, c.sound) << c.answer;
        EXPECT_EQ(Corvala::ActiveSoundControl, c.active) << c.answer;
        CorvalaSDKController::IsSoundEnableEvent.invoke("2");
        EXPECT_EQ(Corvala::IsSoundEnable, c.sound) << "second answer ignored";
    }
    CorvalaSDKController::GetSimCardWorkSuccessEvent.invoke("ok");
    EXPECT_TRUE(Corvala::isSupportSms);
    EXPECT_TRUE(CorvalaSDKController::GetSimCardWorkSuccessEvent.empty());
}

TEST_F(Facade, InstallCheckShowsItsTipOnlyForWeChatAndQQ) {
    const struct {
        std::string_view package;
        bool showTips;
        const char* tip;
    } cases[] = {
        {Corvala::WEIXIN, true, "NOT_INSTALL_WECHAT"},
        {Corvala::QQ, true, "NOT_INSTALL_QQ"},
        {Corvala::WEIXIN, false, nullptr},
        {"com.example.other", true, nullptr},
    };
    for (const auto& c : cases) {
        UIScreenController::detachedSlideIns.clear();
        phone().returns("isInstall", false);
        EXPECT_FALSE(Corvala::IsInstall(c.package, c.showTips));
        const auto types = UIScreenController::detachedSlideInTypes();
        EXPECT_EQ(std::count(types.begin(), types.end(), UIScreenController::SlideInType::ErrorMessage),
                  c.tip ? 1 : 0)
            << c.package;
        if (c.tip) {
            EXPECT_EQ(UIScreenController::CountWaitingSlideIns(UIScreenController::SlideInType::ErrorMessage,
                                                               Strings::Get(c.tip)),
                      1);
        }
    }
    EXPECT_TRUE(logs.contains("IsInstallMessage>>>>>>>>>>>>>>>>>>>>>"));
}

// Off the phone a purchase goes to the desktop's store stand-in when one is set, and fails at once
// without one; on the phone the platform's store takes it whatever is set.
TEST_F(Facade, APurchaseGoesToThePlatformStoreOrTheDesktopStandIn) {
    struct Store : Corvala::StoreStandIn {
        std::vector<std::string> asked;
        void Purchase(const std::string& productId) override { asked.push_back(productId); }
    } store;
    EXPECT_FALSE(Corvala::PurchaseProduct("coins.120", "", false)) << "no store on the desktop";
    Corvala::UseStoreStandIn(&store);
    EXPECT_TRUE(Corvala::PurchaseProduct("coins.120", "", false));
    EXPECT_EQ(store.asked, std::vector<std::string>{"coins.120"});
    EXPECT_TRUE(native::Simulator::allCalls().empty()) << "the desktop has no platform to ask";

    phone().returns("PurchaseProduct", native::Null{});
    EXPECT_TRUE(Corvala::PurchaseProduct("keys.5", "", true));
    EXPECT_EQ(native::Simulator::forClass(Corvala::SDK_CLASS).callsOf("PurchaseProduct").size(), 1u);
    EXPECT_EQ(store.asked.size(), 1u) << "the phone's own store took it";
    Corvala::UseStoreStandIn(nullptr);
}

TEST_F(Facade, TheAccessTokenIsABuildSettingThatNeverReachesTheLog) {
    const std::string& token = Corvala::access_token();
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(std::count(token.begin(), token.end(), '.'), 1);
    phone();
    Corvala::Init();
    for (const auto& l : logs.lines()) EXPECT_EQ(l.text.find(token), std::string::npos) << l.text;
}

}  // namespace
