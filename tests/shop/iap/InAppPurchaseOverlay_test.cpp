// The cover over the menus while the store is contacted: the shipped menus' cover writes the store text
// into its title at every showing, and a cover whose layout gave no title says so at every showing.
#include <string>

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "framework/events/Layers.h"
#include "shop/iap/InAppPurchaseOverlay.h"
#include "shop/store/PayChannelPopups.h"
#include "testkit/LogCapture.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// GoogleTest builds a new fixture for each test, so the engine is new each time, while the content
// root, the strings and the screen controller are static and must be put back by hand.
class StoreCover : public ProfileTest {
  protected:
    // All of this is in place before a test body loads a scene. The engine member already exists
    // by now, since members are built before SetUp runs.
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        paychannels::registerTypes();
        // The two literals are joined at compile time, so the macro has to expand to a string
        // literal.
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UseShippedStrings();
    }
    // The base class goes last, mirroring the set-up. The engine is still alive here, as members
    // are destroyed only after TearDown returns.
    void TearDown() override {
        UIScreenController::ResetForTests();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    eng::Engine engine;
};

}  // namespace

TEST_F(StoreCover, TheShippedCoverTitlesItselfAtEveryShowing) {
    ASSERT_TRUE(engine.scenes().load("MenuUI"));
    engine.runFrame(1.0 / 60.0);
    UIScreenController* c = UIScreenController::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsInAppPurchaseOverlayVisible()) << "hidden while the menus start";
    // The cover is hidden at this point, yet the search must still find it, and exactly once.
    const auto covers = engine.world().findAll<InAppPurchaseOverlay>(true);
    ASSERT_EQ(covers.size(), 1u);
    InAppPurchaseOverlay* overlay = covers.front();
    ASSERT_NE(overlay->titleLabel, nullptr) << "the layout names the cover's title";
    const std::string text = Strings::Get(std::string_view("CONTACTING_STORE_ANDROID"));
    ASSERT_FALSE(text.empty());
    // If the lookup handed back the key itself, a title showing the raw key would pass the
    // comparison below. This stops the test before that can happen.
    ASSERT_NE(text, "CONTACTING_STORE_ANDROID") << "the tables hold the store text";

    testkit::LogCapture log;
    for (int showing = 0; showing < 2; ++showing) {
        // Overwriting the title before each showing proves that the text is written again. Without
        // it, the second pass would succeed on what the first one left behind.
        overlay->titleLabel->text = "stale";
        c->ShowInAppPurchaseOverlay();
        EXPECT_TRUE(c->IsInAppPurchaseOverlayVisible());
        EXPECT_EQ(overlay->titleLabel->text, text) << "showing " << showing;
        c->HideInAppPurchaseOverlay();
        EXPECT_FALSE(c->IsInAppPurchaseOverlayVisible());
    }
    EXPECT_EQ(log.count(eng::LogLevel::Warning) + log.count(eng::LogLevel::Error), 0);
}

TEST_F(StoreCover, ACoverWithoutATitleSaysSoAtEveryShowing) {
    // The node is built bare, with no layout to supply a title label.
    eng::Node& cover = engine.world().create("InAppPurchaseOverlay");
    cover.add<InAppPurchaseOverlay>();
    // The frame runs before the capture starts, so a line logged while the cover first comes up is
    // not counted.
    engine.runFrame(1.0 / 60.0);
    testkit::LogCapture log;
    for (int showing = 0; showing < 3; ++showing) {
        // Each pass switches the cover off and then on, which makes one showing. Three passes must
        // give exactly three warnings, so a warning given only once would fail, and so would an
        // extra one on hiding.
        cover.activate(false);
        cover.activate(true);
    }
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 3);
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "In App Purchase Overlay: Title Label not set"));
}
