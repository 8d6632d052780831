/*
 * Drives the loading screen frame by frame in an engine of its own and watches the bar, the scene
 * load, the release of the menu and the closing of the screen. On the WeChat channel a login popup
 * can hold the screen open until the login is settled. Channel, login flags, open id and continue
 * time are static, so they are reset around each test.
 */
#include "online/transport/LoadLevelCtrl.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/native/Receivers.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/LoginPopups.h"
#include "online/account/binding/WeChatPopups.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PrintScreen.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"

namespace {

// A loading screen on a stepped clock: the gameplay scene is an empty one registered in code, the
// popup template (when a test writes one) lives in a temporary content folder.
class LoadLevelCtrlTest : public ::testing::Test {
  protected:
    testkit::TempDir content;
    std::unique_ptr<eng::Engine> engine;
    // These pointers do not own anything: the engine's world does. They dangle once the screen has
    // closed or the engine is reset.
    LoadLevelCtrl* ctrl = nullptr;
    ui::Meter* bar = nullptr;
    eng::Node* hidden = nullptr;

    void SetUp() override {
        eng::Resources::setContentRoot(content.path());
        Strings::SetLoader([](const std::string&) {
            return std::optional<std::string>(
                "[LOAD_LEVEL_CTRL_TIP_MESSAGE]Run!\n[USER3]Lena\n[USER_TIPS3]Roll.\n");
        });
        Strings::SetLanguage("test");
        eng::TypeRegistry::add<WeChatLoginPopup>("WeChatLoginPopup", {});
        // Any value but 0 would do here: the release sets it to 0, and that is how the frame test
        // notices it.
        LoadLevelCtrl::continueTime = 99999.0;
        Corvala::ResetForTests();
        CorvalaSDKController::ResetForTests();
        engine = std::make_unique<eng::Engine>();
        engine->scenes().registerScene("Merge", [](eng::World& w) { w.create("Gameplay"); });
    }
    void TearDown() override {
        // The engine goes first, while the content folder and the strings its objects may use are
        // still in place.
        engine.reset();
        PlayerInfo::currentOpenId(PlayerInfo::defaultOpenId);
        LoadLevelCtrl::continueTime = 99999.0;
        Corvala::ResetForTests();
        CorvalaSDKController::ResetForTests();
        Strings::SetLoader(nullptr);
        eng::Resources::setContentRoot("");
    }
    // The loading screen with its bar, one label and one object to hide for the popup.
    void make() {
        eng::World& w = engine->world();
        eng::Node& root = w.create("LoadLevelCtrl");
        eng::Node& barNode = w.create("Bar", &root);
        auto& fill = w.create("Fill", &barNode).add<ui::Sprite>();
        fill.type = ui::SpriteType::Filled;
        bar = &barNode.add<ui::Meter>();
        bar->foreground = &fill;
        hidden = &w.create("Tip", &root);
        ctrl = &root.add<LoadLevelCtrl>();
        ctrl->slider = bar;
        ctrl->m_uiRoot = &root;
        ctrl->_wechatDisables = {hidden};
    }
    // Without the login the template still loads, but as a node with no components, which is the
    // case of a popup that cannot log in.
    void writePopup(bool withLogin) {
        std::filesystem::create_directories(content.path() + "/Prefabs/Popups");
        std::ofstream(content.path() + "/Prefabs/Popups/WeChat_Login_Popup.node.json")
            << R"({ "name": "WeChat_Login_Popup", "components": [ )"
            << (withLogin ? R"({ "type": "WeChatLoginPopup" })" : "") << " ] }";
    }
    bool isClosed() const { return engine->world().findFirst<LoadLevelCtrl>(true) == nullptr; }
    WeChatLoginPopup* popup() const { return engine->world().findFirst<WeChatLoginPopup>(true); }
};

TEST_F(LoadLevelCtrlTest, TheBarFollowsTheSceneLoadAndTheMenuIsReleasedTwoFramesAfterItIsFull) {
    // The type has to be known by name before the template below can create its component.
    PrintScreen::registerType();
    std::filesystem::create_directories(content.path() + "/Prefabs/UI");
    std::ofstream(content.path() + "/Prefabs/UI/PrintScreen.node.json")
        << R"({ "name": "PrintScreen", "components": [ { "type": "PrintScreen" } ] })";
    make();
    struct Frame {
        float bar;
        bool released;
        bool closed;
    };
    // The scene load reports 0.3, 0.6, 0.9, then is done; the bar is 0.5 p, plus 9 (p - 0.85) above 0.85.
    // The bar shows the progress the routine read in the frame before; the load is done in frame 4.
    const std::vector<Frame> expected = {
        {0.0f, false, false}, {0.0f, false, false}, {0.15f, false, false}, {0.3f, false, false},
        {0.9f, false, false}, {0.9f, false, false}, {1.0f, true, false},   {1.0f, true, true},
    };
    std::vector<Frame> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        engine->runFrame();
        // Once the screen has closed, the bar is destroyed with it, so its value may not be read;
        // a full bar is noted instead.
        seen.push_back({isClosed() ? 1.0f : bar->value(), LoadLevelCtrl::continueTime == 0.0, isClosed()});
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(seen[i].bar, expected[i].bar, 1e-5f) << "frame " << i;
        EXPECT_EQ(seen[i].released, expected[i].released) << "frame " << i;
        EXPECT_EQ(seen[i].closed, expected[i].closed) << "frame " << i;
    }
    EXPECT_TRUE(engine->scenes().isLoaded("Merge"));
    // The end of loading stands the share card in the scene: a share finds it before anyone asks.
    EXPECT_TRUE(PrintScreen::HasInstance());
}

TEST_F(LoadLevelCtrlTest, TheBarFormula) {
    // The formula itself has no upper limit: at 0.9 it gives 0.45 + 9 * 0.05 = 0.9, at 1.0 it
    // gives 0.5 + 9 * 0.15 = 1.85. The bar in the frame test reads 1.0 for that last value, as the
    // meter holds it there.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.5f, 0.25f}, {0.85f, 0.425f},
                                             {0.9f, 0.9f}, {1.0f, 1.85f}, {1.1f, 2.8f}};
    for (const auto& [p, value] : cases) EXPECT_NEAR(LoadLevelCtrl::BarValue(p), value, 1e-5f) << p;
}

TEST_F(LoadLevelCtrlTest, TheWeChatChannelShowsTheLoginOnlyWhenItIsNeeded) {
    struct Case {
        const char* what;
        bool wechat, quickLogin, loggedIn, popupTemplate, popupHasLogin;
        // The expected result; the fields before it set up the case.
        bool popupShown;
    };
    const Case cases[] = {
        {"another channel", false, false, false, true, true, false},
        {"a quick login before the end", true, true, false, true, true, false},
        {"logged in already", true, false, true, true, true, false},
        {"a login is needed", true, false, false, true, true, true},
        {"no popup template", true, false, false, false, false, false},
        {"a popup that cannot log in", true, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new engine and fresh static state, so the fixture's own steps are run
        // again by hand. The content folder is not renewed by them, hence the removal of the popup
        // template left by the case before.
        TearDown();
        SetUp();
        std::filesystem::remove(content.path() + "/Prefabs/Popups/WeChat_Login_Popup.node.json");
        if (c.popupTemplate) writePopup(c.popupHasLogin);
        Corvala::SetChannelForTests(c.wechat ? Corvala::Channel::CHANNEL_WECHAT
                                             : Corvala::Channel::CHANNEL_HALVEX);
        // Set after SetUp, which resets the controller, and before the first frame of the screen.
        CorvalaSDKController::hasQuickLogin = c.quickLogin;
        CorvalaSDKController::hasLoginWechatOrQQ = c.loggedIn;
        testkit::LogCapture log;
        make();
        engine->runFrames(10);
        ASSERT_EQ(popup() != nullptr, c.popupShown);
        // The popup and the closing exclude each other: without a popup, for whatever reason, the
        // screen must close by itself.
        EXPECT_EQ(isClosed(), !c.popupShown);
        // The end of progress is reported on the WeChat channel in each case, with or without a
        // popup.
        EXPECT_EQ(CorvalaSDKController::hasProgressOver, c.wechat);
        if (!c.popupShown) continue;
        EXPECT_TRUE(popup()->isLoadScene);
        EXPECT_FALSE(hidden->isActiveSelf());
        EXPECT_FALSE(isClosed()) << "the popup holds the loading screen";
    }
}

TEST_F(LoadLevelCtrlTest, ALoginAfterADeclinedAccountSwitchStillEndsTheLoadingScreen) {
    writePopup(true);
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_WECHAT);
    PlayerInfo::currentOpenId("mine");
    // Platform messages are addressed by object name, so the controller has to sit on a node with
    // exactly this name.
    engine->world().create(CorvalaSDKController::OBJECT_NAME).add<CorvalaSDKController>();
    make();
    // Enough frames for the load to end and the popup to appear; the full load takes eight in the
    // frame test.
    engine->runFrames(10);
    ASSERT_NE(popup(), nullptr);
    // The platform reports another account: the popup offers the restart, which the player declines.
    native::sendMessage(CorvalaSDKController::OBJECT_NAME, "onLoginCompleted", "other");
    engine->runFrames(2);
    popup()->RestartCanceled();
    // The player logs in with the own account; the popup no longer listens, so it comes as a quick login.
    native::sendMessage(CorvalaSDKController::OBJECT_NAME, "onLoginCompleted", "mine");
    engine->runFrames(4);
    // The flag shows which way the login came in: not through the popup, but as a quick login that
    // the waiting screen then picks up.
    EXPECT_TRUE(CorvalaSDKController::hasQuickLogin);
    EXPECT_TRUE(isClosed()) << "the loading screen does not stay over the game";
}

TEST_F(LoadLevelCtrlTest, AGameplaySceneThatCannotLoadStopsTheGameWithAClearError) {
    testkit::LogCapture log;
    make();
    // Changed before the first frame runs, so the load starts with the unknown name.
    ctrl->sceneName = "NoGameplay";
    engine->runFrames(5);
    EXPECT_TRUE(engine->hasQuit());
    EXPECT_EQ(LoadLevelCtrl::failedScene(), "NoGameplay");
    EXPECT_TRUE(
        log.has(eng::LogLevel::Error, "[LoadLevelCtrl] the scene \"NoGameplay\" could not be loaded"));
}

TEST_F(LoadLevelCtrlTest, EveryTipPairCanBeChosen) {
    std::vector<bool> seen(10, false);
    // With ten equally likely values, one given value stays out of 200 draws with a chance of 0.9
    // to the power of 200, below one in a billion, so the test does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        eng::Node& n = engine->world().create("probe");
        auto& c = n.add<LoadLevelCtrl>();
        engine->runFrame();
        ASSERT_GE(c.userInforIndex(), 0);
        seen[static_cast<std::size_t>(c.userInforIndex())] = true;
        // Each probe is removed at once, so that the next frame does not run all the earlier ones
        // too.
        engine->world().destroyNow(n);
    }
    EXPECT_EQ(seen, std::vector<bool>(10, true));
}

}  // namespace
