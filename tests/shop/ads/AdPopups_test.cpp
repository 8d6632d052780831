/*
 * Checks the ad popups that load a picture: what is shown while the loader works, what its answer
 * changes, and that an answer arriving after the popup's destruction does no harm. The tests build
 * the popups by hand from nodes and widgets, serve pictures from a temporary content folder or a
 * local HTTP stub, and then run engine frames until the expected state appears. The fixture
 * switches on global state that the popups depend on and takes it back after each test.
 */
#include "shop/ads/AdPopups.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Png.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "framework/analytics/CDebugLog.h"
#include "online/transport/AsyncImageDownload.h"
#include "online/transport/Hosts.h"
#include "shop/ads/AdsFixture.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"

namespace {
// A picture of one flat colour with four bytes per pixel, so 6 by 4 needs 96 bytes. The cast comes
// first so that the product is computed in size_t and not in int.
std::string png(int w, int h) {
    return codec::encodePng({w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200)});
}

class AdPopupsTest : public AdsTest {
  protected:
    testkit::HttpStub server;

    // The base goes first because the rest builds on its engine. The debug log is switched on here
    // since the home ad test looks for a line written through it.
    void SetUp() override {
        AdsTest::SetUp();
        Tovrik::HTTP::Internal::Hosts::ClearForTesting();
        eng::Application::setPlaying(true);
        CDebugLog::SetSwitch([] { return true; });
    }
    void TearDown() override {
        CDebugLog::SetSwitch(nullptr);
        // Only the home ad test changes the content root. Undoing it here also covers a test that
        // an ASSERT ended early.
        eng::Resources::setContentRoot("");
        eng::Application::setPlaying(false);
        AdsTest::TearDown();
    }
    // Loads are answered while frames run, so waiting means running frames. A false result means
    // that the condition did not come about, and the callers treat it as a failure.
    bool until(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    template <class W>
    W& widget(const char* name, eng::Node& parent) {
        // The widget belongs to the new node under parent, so the reference is good only until
        // that node or its parent is destroyed.
        return engine.world().create(name, &parent).add<W>();
    }
};

// Off the phone the popup loads the bundled test picture's file; a missing or undecodable one is written
// to the debug log as "www no file" and the picture still shows (with what it had). A popup destroyed
// while its picture loads is left alone by the loader's answer.
TEST_F(AdPopupsTest, TheHomeAdShowsItsPictureOrLogsThatThereIsNone) {
    const std::filesystem::path root = DataFolder() / "content";
    const std::filesystem::path file = root / "Textures/Ads/HomeAdPicture.png";
    std::filesystem::create_directories(file.parent_path());
    eng::Resources::setContentRoot(root.string());
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // none: no file
        bool shown;
    };
    const std::vector<Case> cases = {
        {"the picture", png(6, 4), true},
        {"no file", std::nullopt, false},
        {"a file that is no picture", std::string("<html>gone</html>"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the picture written by the first row would still be there for the "no file"
        // row.
        std::filesystem::remove(file);
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the popup starts to load.
        if (c.bytes) std::ofstream(file, std::ios::binary) << *c.bytes;
        // A new capture for each row, so that a message from an earlier row cannot satisfy this
        // one's check.
        testkit::LogCapture log;
        eng::Node& node = engine.world().create(ADHomePopup::NAME);
        ADHomePopup& popup = node.add<ADHomePopup>();
        popup.adPanel = &engine.world().create("AdPanel", &node);
        popup.adTexture = &widget<ui::Picture>("Picture", *popup.adPanel);
        popup.Init();
        popup.Show();
        EXPECT_FALSE(popup.adTexture->node().isActiveSelf()) << "hidden while it loads";
        // The picture becomes visible after a failed load too, which makes it the sign that the
        // loader has answered; only then can the texture and the log be judged.
        ASSERT_TRUE(until([&] { return popup.adTexture->node().isActiveSelf(); }));
        EXPECT_EQ(popup.adTexture->texture != nullptr, c.shown);
        EXPECT_EQ(log.has(eng::LogLevel::Info, std::string(CDebugLog::DEFAULT_MSG) + "www no file"), !c.shown);
        engine.world().destroy(node);
        frames(1);
    }

    std::ofstream(file, std::ios::binary) << png(6, 4);
    eng::Node& node = engine.world().create(ADHomePopup::NAME);
    ADHomePopup& popup = node.add<ADHomePopup>();
    popup.adTexture = &widget<ui::Picture>("Picture", node);
    popup.Show();
    // Destroyed straight after Show(), with no frame in between. The frames that follow give the
    // loader time to answer, and the test passes if that answer touches nothing that is gone.
    engine.world().destroy(node);
    frames(5);
}

// The more-games picture: hidden with the waiting line shown until the loader answers (at once for no
// address); a popup destroyed before the answer is not touched by it.
TEST_F(AdPopupsTest, TheMoreGamesPictureShowsWhenTheLoaderAnswers) {
    // The last value, true, makes the stub hold its answer until release(), which lets the test
    // decide what happens before the picture arrives.
    server.route("/game.png", testkit::HttpStub::Reply{200, png(8, 8), "image/png", std::chrono::milliseconds(0),
                                                       true});
    struct Case {
        const char* what;
        std::string url;
        bool destroyed;
    };
    // The order matters: the row with the destroyed popup uses the held answer and then replaces
    // the route with a plain one, so the last row gets its picture without a release.
    const std::vector<Case> cases = {
        {"no address", "", false},
        {"the popup destroyed while the picture comes", server.url("/game.png"), true},
        {"the picture", server.url("/game.png"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineSettings::SetForTests({{"oppoMoreGameUrl", c.url}});
        eng::Node& node = engine.world().create(OppoMoreGamePopup::NAME);
        OppoMoreGamePopup& popup = node.add<OppoMoreGamePopup>();
        popup._imgGame = &widget<ui::Picture>("Picture", node);
        popup._imgWaiting = &engine.world().create("Waiting", &node);
        popup.Show();
        // Without an address the loader answers inside Show(), so there is no waiting state to
        // see.
        if (!c.url.empty()) {
            EXPECT_FALSE(popup._imgGame->node().isActiveSelf());
            EXPECT_TRUE(popup._imgWaiting->isActiveSelf());
        }
        if (c.destroyed) {
            // First the popup goes, then two frames pass, and only then is the answer released, so
            // the answer certainly comes after the destruction.
            engine.world().destroy(node);
            frames(2);
            server.release();
            // The loader stores the picture and then answers, in the same step.
            ASSERT_TRUE(until([&] {
                // With the popup gone there is no widget to watch, so the loader's cache file
                // serves as the sign that the download is complete.
                return std::filesystem::exists(AsyncImageDownload::Instance->CacheFile(c.url));
            }));
            frames(2);
            server.route("/game.png", testkit::HttpStub::Reply{200, png(8, 8), "image/png"});
            // The checks below use popup, which no longer exists in this row.
            continue;
        }
        ASSERT_TRUE(until([&] { return popup._imgGame->node().isActiveSelf(); }));
        EXPECT_FALSE(popup._imgWaiting->isActiveSelf());
        engine.world().destroy(node);
        frames(1);
    }
}

// The offer's picture is loaded into its texture object when the offer arrives; the popup takes it when
// it is first loaded. After a click on download the button stays in sight but takes no touch, and the
// popup shown again keeps it so.
TEST_F(AdPopupsTest, TheDownloadOfferShowsItsPictureAndTakesOneClick) {
    native::Simulator& sdk = phone({});
    sdk.returns("StartDownload", native::Null{});
    server.route("/offer.png", testkit::HttpStub::Reply{200, png(12, 6), "image/png"});
    AppDLManager::CheckDownloadData(true, "com.other.app", "20240501", "20240531", server.url("/offer.png"),
                                    "https://127.0.0.1/app.apk");
    ASSERT_TRUE(AppDLManager::appDLInfo && AppDLManager::appDLInfo->appDLImg);
    ui::Picture& offerPicture = *AppDLManager::appDLInfo->appDLImg;
    // The width of 12 is that of the served picture, so a texture the object may have held before
    // is not mistaken for it.
    ASSERT_TRUE(until([&] { return offerPicture.texture && offerPicture.texture->width() == 12; }))
        << "loaded before any popup opens";

    eng::Node& node = engine.world().create(AppDLAdPopup::NAME);
    AppDLAdPopup& popup = node.add<AppDLAdPopup>();
    popup.texture = &widget<ui::Picture>("Picture", node);
    ui::Label& buttonWidget = widget<ui::Label>("DownloadButton", node);
    buttonWidget.node().add<ui::Button>();
    popup.button = &buttonWidget.node();
    popup.overlay = &engine.world().create("Overlay", &node);
    popup.buttonShowGift = &engine.world().create("Gift", &node);
    popup.progressText = &widget<ui::Label>("Progress", node);
    // Hidden at first, so that its appearance after the click is the click's effect.
    popup.progressText->node().activate(false);
    frames(1);
    // Makes sure that there was a collider to lose; otherwise the check for a missing one after
    // the click would pass without proving anything.
    ASSERT_TRUE(buttonWidget.collider);
    popup.Init();
    popup.Show();
    // Both must hold the same texture, so the popup takes over what the offer has loaded.
    EXPECT_EQ(popup.texture->texture, offerPicture.texture);

    popup.OnClickDownLoad();
    // The first pass checks the state right after the click, the second the state after hiding and
    // showing. The count after the loop shows that neither reopening started a second download.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "after the click" : "shown again");
        EXPECT_TRUE(popup.button->isActiveSelf());
        EXPECT_FALSE(buttonWidget.collider);
        EXPECT_FALSE(popup.overlay->isActiveSelf());
        EXPECT_FALSE(popup.buttonShowGift->isActiveSelf());
        EXPECT_TRUE(popup.progressText->node().isActiveSelf());
        popup.Hide();
        popup.Show();
    }
    EXPECT_EQ(sdk.callsOf("StartDownload").size(), 1u);
}
}  // namespace
