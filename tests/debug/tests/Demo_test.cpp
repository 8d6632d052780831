// The coupon client's test scene against a loopback stand-in of the coupon service, driven by its keys
// and buttons; and the Game Center test walking the steps a bridge off iOS can reach.
#include "debug/tests/Demo.h"

#include <gtest/gtest.h>

#include <charconv>

#include <nlohmann/json.hpp>

#include "debug/tests/GCPluginTest.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "events/holiday/RedEnvelopesPage.h"
#include "events/holiday/RedPacketPopup.h"
#include "framework/events/Layers.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "velmor_source_dir.h"

namespace {

using RedEnvelopes::NetCode;
using RedEnvelopes::RedEnvelopesManager;
using testkit::HttpStub;

constexpr const char* kCouponPath = "/redGift/get";
// Code 0 marks a granted coupon, with its details under data. A refusal, as in the test of Open,
// has another code and a message.
constexpr const char* kEnvelope =
    R"({"code":0,"data":{"giftType":"cdk","cdk":"CODE7","ifgame":0,"msg":"m"}})";

// Runs the demo against a local HTTP stub. Loads finish over several frames, so tests press a key
// or call Open, then pump frames until the manager's state or the stub's request count shows the
// result.
class DemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        redpacket::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        RedEnvelopesManager::ResetForTests();
        RedEnvelopesManager::URL_ROOT = stub.url();
        eng::Input::reset();
        // The fields are linked by hand here, one child node each; linking them from scene content
        // is tested separately below.
        eng::Node& scene = engine.world().create("Demo");
        demo = &scene.add<Demo>();
        demo->user = &engine.world().create("user", &scene).add<ui::TextField>();
        demo->ch = &engine.world().create("ch", &scene).add<ui::TextField>();
        demo->game = &engine.world().create("game", &scene).add<ui::TextField>();
        demo->debug = &engine.world().create("debug", &scene).add<ui::Label>();
        engine.runFrame();  // the demo starts: subscribed to the page
    }
    void TearDown() override {
        // A test that stops early may leave a reply held, and the load would then not finish.
        // Releasing it first lets the frames below run the load to its end before the manager is
        // reset under it.
        stub.release();
        testkit::runFramesUntil(engine, [] { return !RedEnvelopesManager::IsLoading(); });
        RedEnvelopesManager::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::Input::reset();
    }
    // One frame down and one frame up, so the demo sees a single fresh press even when the same
    // key is used twice in a row.
    void key(eng::KeyCode k) {
        eng::Input::queueKey(k, true);
        engine.runFrame();
        eng::Input::queueKey(k, false);
        engine.runFrame();
    }
    bool pump(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    Demo* demo = nullptr;
};

TEST_F(DemoTest, TheKeysLoadOnceShowOnlyALoadedEnvelopeAndDestroyTheManager) {
    int shown = 0;
    // Counts only the page being shown; the event that hides it carries false and adds nothing.
    // The subscription is declared after the counter it captures, so it ends first.
    auto watch =
        RedEnvelopes::RedEnvelopesPage::OnShow().subscribeScoped([&](bool s) { shown += s ? 1 : 0; });
    HttpStub::Reply held{200, kEnvelope};
    // Keeps the first load open until release(), so the second press of 3 surely falls while it is
    // running and does not depend on timing.
    held.hold = true;
    stub.route(kCouponPath, held);
    key(eng::KeyCode::Alpha4);
    EXPECT_EQ(shown, 0) << "nothing loaded: 4 shows nothing";
    key(eng::KeyCode::Alpha3);
    // Waits until the request has really reached the stub before looking at the loading state.
    ASSERT_TRUE(stub.waitForRequests(1));
    EXPECT_TRUE(RedEnvelopesManager::IsLoading());
    key(eng::KeyCode::Alpha3);  // while the first runs: no second load
    stub.release();
    ASSERT_TRUE(pump([] { return RedEnvelopesManager::IsLoadSucess(); }));
    // Counted after the load has ended: the second press of 3 was dropped, not put off until
    // later.
    EXPECT_EQ(stub.requestCount(kCouponPath), 1u);
    const HttpStub::Request r = stub.requests().at(0);
    EXPECT_EQ(r.field("channel"), Demo::kChannel);
    EXPECT_EQ(r.field("gameType"), Demo::kGameType);
    // With no user entered, the demo sends a random id between 1000 and 8999999, both ends
    // included, so only the range can be checked.
    const int id = std::stoi(r.field("userId"));
    EXPECT_GE(id, 1000);
    EXPECT_LE(id, 8999999);
    key(eng::KeyCode::Alpha4);
    EXPECT_EQ(shown, 1);
    key(eng::KeyCode::Alpha5);  // loaded: 5 shows as well, without a request
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(stub.requestCount(kCouponPath), 1u);
    // The manager has to exist here, or finding none after key 8 would prove nothing.
    ASSERT_NE(RedEnvelopesManager::Instance(), nullptr);
    key(eng::KeyCode::Alpha8);
    EXPECT_TRUE(engine.world().findAll<RedEnvelopesManager>(true).empty());
}

TEST_F(DemoTest, OpenFillsAnEmptyUserAndAFailureShowsAndLogsItsCode) {
    // The HTTP status is 200, so the transport succeeds and the refusal is only in the body. Code
    // 1001 is the one the log line below names PlayerDayMax.
    stub.route(kCouponPath, HttpStub::Reply{200, R"({"code":1001,"msg":"today's are gone"})"});
    // Channel and game are given and must be sent as they are; the user is left empty so that Open
    // has to fill it.
    demo->ch->setValue("CH7");
    demo->game->setValue("gy");
    testkit::LogCapture log;
    demo->Open();
    ASSERT_FALSE(demo->user->value().empty());
    // Both parts are needed: the stub counts the request before the answer has been handled, and
    // the manager is also not loading before it has begun.
    ASSERT_TRUE(
        pump([this] { return stub.requestCount(kCouponPath) == 1 && !RedEnvelopesManager::IsLoading(); }));
    const HttpStub::Request r = stub.requests().at(0);
    EXPECT_EQ(r.field("userId"), demo->user->value()) << "the id it filled in is the one sent";
    EXPECT_EQ(r.field("channel"), "CH7");
    EXPECT_EQ(demo->debug->text, "today's are gone");
    EXPECT_TRUE(log.has(eng::LogLevel::Info,
                        "RedEnvelopesManager load error, code:PlayerDayMax: msg:today's are gone"));
    // A user id that is not a whole number loads nothing.
    demo->user->setValue("12ab");
    demo->Open();
    engine.runFrame();
    EXPECT_EQ(stub.requestCount(kCouponPath), 1u);
    EXPECT_FALSE(RedEnvelopesManager::IsLoading());
}

// A scene's content places the demo by its type name, links its fields and binds its buttons by name.
TEST_F(DemoTest, SceneContentPlacesTheDemoAndBindsItsButtons) {
    // Content names its components by type, so the types have to be registered before the template
    // is used.
    Demo::registerTypes();
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "DemoScene", "components": [
        {"type": "Demo", "fields": {"user": {"ref": "User#UIInput"}, "ch": {"ref": "Channel#UIInput"},
                                    "game": {"ref": "Game#UIInput"}, "debug": {"ref": "Debug#UILabel"}}},
        {"type": "GCTest"}, {"type": "DebugTimeControls"}, {"type": "DebugOverlappingTrains"}],
      "children": [
        {"name": "User", "components": [{"type": "UIInput"}]},
        {"name": "Channel", "components": [{"type": "UIInput"}]},
        {"name": "Game", "components": [{"type": "UIInput"}]},
        {"name": "Debug", "components": [{"type": "UILabel"}]},
        {"name": "RandomButton", "components": [{"type": "UIWidget", "fields": {"collider": true}},
          {"type": "UIButton", "fields": {"onClick": [{"target": "#Demo", "method": "RandomUserId"}]}}]}]})"),
                                             "test");
    ASSERT_NE(tpl, nullptr);
    // This places a second demo beside the one from the fixture, so the checks below go through
    // the clone's own component and not through the demo member.
    eng::Node& scene = engine.world().clone(*tpl);
    auto* placed = scene.get<Demo>();
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->user, nullptr);
    // A reference such as "User#UIInput" gives the child's name and then the component type;
    // comparing pointers shows that it was resolved to this clone's own child.
    EXPECT_EQ(placed->user, scene.findChild("User")->get<ui::TextField>());
    EXPECT_EQ(placed->debug, scene.findChild("Debug")->get<ui::Label>());
    EXPECT_NE(scene.get<GCTest>(), nullptr);
    // Empty before the press, so the number read afterwards can only come from the bound button,
    // whose target "#Demo" leads to the demo on the scene's root.
    ASSERT_TRUE(placed->user->value().empty());
    scene.findChild("RandomButton")->get<ui::Button>()->onClick();
    int id = 0;
    const std::string& text = placed->user->value();
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    ASSERT_EQ(ec, std::errc()) << text;
    EXPECT_GE(id, 1000);
    EXPECT_LE(id, 8999999);
}

TEST_F(DemoTest, TheGameCenterTestWalksEveryStepItCanReach) {
    eng::Screen::setSize(400, 800);
    auto& test = engine.world().create("GC").add<GCPluginTest>();
    eng::ImmediateGui& gui = eng::ImmediateGui::Of(engine.world());
    // Draws a pass without input and returns the text of the last control, or an empty string when
    // nothing was drawn.
    const auto label = [&] {
        eng::Input::reset();
        gui.runPass();
        return gui.controls().empty() ? std::string() : gui.controls().back().text;
    };
    const auto tap = [&] {
        eng::Input::reset();
        // The middle of the 400 by 800 screen. At half the height, y is the same from the top and
        // from the bottom, so no flip is needed.
        eng::Input::queueTouch(3, {200, 400}, eng::TouchPhase::Began);
        eng::Input::advanceFrame();
        gui.runPass();
    };
    // Runs frames past the five seconds a failed step waits.
    const auto waitOut = [&] {
        // Measured on the engine's clock instead of by counting frames; the extra half second puts
        // the end clearly past the retry time.
        const float until = eng::Time::time() + GCPluginTest::kRetrySeconds + 0.5f;
        while (eng::Time::time() < until) engine.runFrame(0.25);
    };
    EXPECT_EQ(label(), "Init");
    EXPECT_EQ(gui.controls().back().rect.height, 800) << "one control over the whole screen";
    tap();
    EXPECT_EQ(test.state(), GCPluginTest::State::Authenticating);
    engine.runFrame();
    EXPECT_EQ(label(), "Authenticating") << "a bridge that never answers leaves the test waiting";

    // A login view to show: the step offers it.
    int loginShown = 0;
    // The bridge gives no answer here, so the test plays its part and calls the callbacks itself:
    // first with a login view and no error, then with no view and an error.
    test.OnAuthenticated([&] { ++loginShown; }, std::nullopt);
    EXPECT_EQ(label(), "Authenticating: Show login view");
    tap();
    EXPECT_EQ(loginShown, 1);
    // No player signed in (off iOS there never is): failed, then Init again five seconds later.
    testkit::LogCapture log;
    test.OnAuthenticated(nullptr, std::string("no"));
    EXPECT_EQ(test.state(), GCPluginTest::State::AuthenticationFailed);
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "Local player is NOT authenticated"));
    // Only the beginning is compared, because the amount of memory that follows differs from run
    // to run.
    EXPECT_TRUE(log.contains("Memory Used After Authenticating: "));
    EXPECT_EQ(label(), "Authentication Failed");
    waitOut();
    EXPECT_EQ(label(), "Init");

    // The friend step returns to the friend list button five seconds on, with or without a list.
    struct Answer {
        // No value means that no list came back at all, which is different from an empty list.
        std::optional<std::vector<std::string>> ids;
        GameCenter::Error error;
        const char* logged;
    };
    for (const Answer& a :
         {Answer{std::vector<std::string>{"p1", "p2"}, std::nullopt, "Load friend list result: 2"},
          Answer{std::nullopt, std::string("offline"), "0 friends, error: offline"}}) {
        log.clear();
        test.OnFriendsLoaded(a.ids, a.error);
        // Both answers lead to the same label, so the log line is what tells a list of 2 from an
        // error.
        EXPECT_TRUE(log.has(eng::LogLevel::Info, a.logged)) << a.logged;
        EXPECT_EQ(label(), "Loading Friends Failed");
        waitOut();
        EXPECT_EQ(label(), "Load Friend List") << a.logged;
        EXPECT_EQ(test.state(), GCPluginTest::State::Authenticated);
    }
    // Off iOS the bridge refuses the request before it returns.
    log.clear();
    tap();
    // No frame runs between the tap and this check, so the refusal must have arrived inside the
    // request itself.
    EXPECT_EQ(test.state(), GCPluginTest::State::LoadingFriendsFailed);
    EXPECT_TRUE(log.contains("0 friends, error: ")) << "the bridge's refusal is logged";
}

}  // namespace
