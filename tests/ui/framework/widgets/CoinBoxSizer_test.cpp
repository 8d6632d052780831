/*
 * Checks the box that shows coins, keys and funds: where it sits, how its bars fit their labels
 * and how it follows balance changes. The first fixture assembles a box by hand and feeds it
 * through replaceable source callbacks, which makes sizes and positions exact. The second loads
 * the real content with a profile and a screen controller, and follows a balance from the
 * profile's event to the label. Sources, time scale, content root and controller state are shared
 * between tests, so they are put back afterwards.
 */
#include "ui/framework/widgets/CoinBoxSizer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "../../../meta/profile/ProfileFixture.h"
#include "WidgetFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

class CoinBoxTest : public widgettest::WidgetFixture {
  protected:
    // Clears the sources so that a test starts with no balances, SIM card or switches. `installed`
    // has its copy by then, because member initialisers run before the constructor body. The
    // sprite widths (coin bar 60, key bar 40) are the inputs to the layout checks below.
    CoinBoxTest() {
        CoinBoxSizer::sources() = {};
        holder = &make("Anchor");
        eng::Node& b = make("CoinBox", holder);
        box = &b.add<CoinBoxSizer>();
        box->_coinsParent = &make("Coins", &b);
        box->_keysParent = &make("Keys", &b);
        box->_fundsParent = &make("Funds", &b);
        box->_goldenKeysParent = &make("Golden", &b);
        box->phoneNumberButton = &make("Phone", &b);
        box->_grayFGCoins = &sprite("CoinBar", box->_coinsParent, 60);
        box->_coinIcon = &sprite("CoinIcon", box->_coinsParent, 30);
        box->_grayFGKeys = &sprite("KeyBar", box->_keysParent, 40);
        box->_keyIcon = &sprite("KeyIcon", box->_keysParent, 20);
        box->_shadow = &sprite("Shadow", &b, 10);
        box->_addFundsSprite = &sprite("AddFunds", box->_fundsParent, 10);
    }
    ~CoinBoxTest() override { CoinBoxSizer::sources() = installed; }
    ui::Sprite& sprite(const char* name, eng::Node* parent, int w) {
        ui::Sprite& s = make(name, parent).add<ui::Sprite>();
        s.setSize(w, 24);
        return s;
    }
    // Depth is read from the parent of the box, since that is the node Init moves in z; x and y
    // are read from the box itself.
    float z() const { return holder->xform().localPosition().z; }

    // The profile's answers, put back for the tests after these.
    const CoinBoxSizer::Sources installed = CoinBoxSizer::sources();
    eng::Node* holder = nullptr;
    CoinBoxSizer* box = nullptr;
};

TEST_F(CoinBoxTest, DepthOffsetAppliesOnlyWithoutAnAnchorWidgetAndAccumulates) {
    box->Init(nullptr, true, true, true, false, 0, 0, 5, false);
    EXPECT_FLOAT_EQ(z(), 4);
    EXPECT_FLOAT_EQ(box->node().xform().localPosition().x, 90);
    // The same call again takes z from 4 to 9, a further 5, so calling Init twice is not the same
    // as calling it once.
    box->Init(nullptr, true, true, true, false, 0, 0, 5, false);
    EXPECT_FLOAT_EQ(z(), 9) << "each Init without an anchor widget adds its z offset again";

    ui::Widget& anchorWidget = make("Target").add<ui::Widget>();
    anchorWidget.setSize(100, 40);
    // Sets the starting depth back to -1. Applying the offset of 5 would then give 4, so a z of
    // exactly -1 shows that it was left out.
    box->_depthOffset_default = -1;
    box->Init(&anchorWidget, true, true, true, false, 3, 4, 5, false);
    EXPECT_FLOAT_EQ(z(), -1) << "the z offset is ignored with an anchor widget";
    const eng::Vec3 p = box->node().xform().localPosition();
    // With an anchor widget the box moves by the given offsets (3, 4) plus half the widget's size:
    // 100 by 40 adds 50 and 20, giving x = -17 and y = -1.
    EXPECT_FLOAT_EQ(p.x, -70 + 3 + 50);
    EXPECT_FLOAT_EQ(p.y, -25 + 4 + 20);
}

TEST_F(CoinBoxTest, ElementsAndSegments) {
    box->Init(nullptr, false, false, false, true, 0, 0, 0, true);
    EXPECT_FLOAT_EQ(box->phoneNumberButton->xform().localPosition().y, 35) << "exchange only: 35 higher";
    EXPECT_FALSE(box->_goldenKeysParent->isActiveSelf()) << "no SIM card: no golden keys";

    // Golden keys were hidden while the sources were empty; with the SIM card and the switch both
    // answering true, the next Init shows them.
    CoinBoxSizer::sources().hasSim = [] { return true; };
    CoinBoxSizer::sources().goldKeySwitch = [] { return true; };
    CoinBoxSizer::sources().coins = [] { return 1234; };
    box->coinAmountLabel = &make("CoinLabel", box->_coinsParent).add<ui::Label>();
    // The width is fixed so the bar has a known result: 41 + 25 = 66, in place of the 60 it was
    // built with.
    box->coinAmountLabel->setSize(41, 20);
    // A depth other than 0 makes it visible that the coin icon takes over its bar's z.
    box->_grayFGCoins->node().xform().setLocalPosition({0, 0, -2});
    box->Init(nullptr, true, true, true, false, 0, 0, 0, true);
    EXPECT_TRUE(box->_goldenKeysParent->isActiveSelf());
    box->OnCoinsChanged();  // as the profile's coin event does
    EXPECT_EQ(box->coinAmountLabel->text, "1234");
    EXPECT_EQ(box->_grayFGCoins->width, 66) << "round(41 + 25)";
    EXPECT_FLOAT_EQ(box->_keyIcon->node().xform().localPosition().y, 0) << "an icon at y 0 stays there";
    EXPECT_FLOAT_EQ(box->_coinIcon->node().xform().localPosition().z, -2) << "the coin bar's depth";
    // The key bar is placed to the left by the new coin bar width, and the shadow spans both bars
    // plus 2: 66 + 40 + 2 = 108.
    EXPECT_FLOAT_EQ(box->_grayFGKeys->node().xform().localPosition().x, -66);
    EXPECT_EQ(box->_shadow->width, 66 + 40 + 2);

    // With automatic updates off, a coin event leaves the old amount on the label. Switching them
    // on again refreshes it straight away, without another event.
    box->setUpdateAutomatically(false);
    CoinBoxSizer::sources().coins = [] { return 99; };
    box->OnCoinsChanged();
    EXPECT_EQ(box->coinAmountLabel->text, "1234");
    box->setUpdateAutomatically(true);
    EXPECT_EQ(box->coinAmountLabel->text, "99");
}

// The shipped quick coin box as a screen adds it: it shows the profile's balances and follows them.
// The box's sparkles run on real time: a paused game still sees them move, and the add-funds button
// stops them; its exchange button opens the platform's redeem page.
TEST_F(CoinBoxTest, SparklesMoveWhilePausedAndTheExchangeButtonRedeems) {
    auto& sparkle = make("Sparkle", &box->node()).add<eng::ParticleEmitter>();
    sparkle.emissionRate = 10;
    // The null entry checks that the loops over this list skip empty slots.
    box->particleLisct = {&sparkle, nullptr};
    int redeemed = 0;
    CoinBoxSizer::sources().openRedeemView = [&redeemed] { ++redeemed; };
    frame();

    eng::Time::setTimeScale(0);
    const int before = sparkle.particleCount();
    // Ten frames of 0.1 s at 10 particles per second give about 10 new particles even with the
    // time scale at 0. The bound of 9 leaves room for rounding.
    frames(10, 0.1);
    EXPECT_GE(sparkle.particleCount() - before, 9) << "a second of real time, about ten sparkles";
    // The box is driven by message name, as its buttons would do it.
    box->node().post("AddFunds");
    EXPECT_FALSE(sparkle.isPlaying());
    // The time scale is global, so leaving it at 0 would freeze whatever runs next.
    eng::Time::setTimeScale(1);

    box->node().post("ExChange");
    EXPECT_EQ(redeemed, 1);
    EXPECT_EQ(CoinBoxSizer::CalculateDistanceToBounds(nullptr), (eng::Vec2{}));
}

class QuickCoinBox : public ProfileTest {
  protected:
    // Layers and types are registered before content is loaded, so that prefabs can be built from
    // them. The controller's static state is cleared before a new controller is added, and one
    // frame runs to let the new nodes start.
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();  // the coin shop's model stage
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        eng::Node& menu = engine.world().create("MenuUI");
        menu.add<MessageCenter>();
        auto& controller = menu.add<UIScreenController>();
        controller.popupAnchor = &engine.world().create("PopupAnchor", &menu);
        controller.screenAnchor = &engine.world().create("ScreenAnchor", &menu);
        engine.runFrame();
    }
    // Undoes the set-up in reverse, with the profile last.
    void TearDown() override {
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    eng::Engine engine;
};

TEST_F(QuickCoinBox, AScreensBoxShowsTheBalancesFollowsThemAndOpensTheCoinShop) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins(1234);
    profile.amountOfKeys(7);
    // Counts the handlers before the box exists, so the later checks measure what the box adds and
    // not an absolute number.
    const int handlers = profile.onCoinsChanged.count();
    auto& screen = engine.world().create("Shop").add<UIScreen>();
    eng::Node* made = screen.InitializeCoinbox(nullptr, true, true, true, false, 0, 0, 0, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &screen.node());
    eng::Node* boxNode = made->findChild("Box");
    ASSERT_NE(boxNode, nullptr);
    auto* box = boxNode->get<CoinBoxSizer>();
    ASSERT_NE(box, nullptr);
    engine.runFrame();
    EXPECT_EQ(box->coinAmountLabel->text, "1234");
    EXPECT_EQ(box->keyAmountLabel->text, "7");
    // Here the label measures real text, so the expected width is worked out from it. nearbyint
    // rounds halves to even in the default mode: 40.5 + 25 = 65.5 gives 66, and 41.5 + 25 = 66.5
    // gives 66 as well.
    EXPECT_EQ(box->_grayFGCoins->width, static_cast<int>(std::nearbyint(box->coinAmountLabel->width + 25.0f)))
        << "the bar fits the amount";
    // No frame runs before the check, so the new amount must arrive through the profile's event.
    profile.amountOfCoins(99);
    EXPECT_EQ(box->coinAmountLabel->text, "99");

    // Hidden and shown again and again, the box follows each balance through one handler.
    for (int i = 0; i < 3; ++i) {
        screen.node().activate(false);
        screen.node().activate(true);
    }
    EXPECT_EQ(profile.onCoinsChanged.count(), handlers + 1);
    // Hiding must unsubscribe, which brings the count back to the baseline. The box is shown again
    // before its add-funds button is used.
    screen.node().activate(false);
    EXPECT_EQ(profile.onCoinsChanged.count(), handlers);
    screen.node().activate(true);

    auto* funds = made->findChild("Box/Funds/AddFunds");
    ASSERT_NE(funds, nullptr);
    funds->get<ui::Button>()->onClick();
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "CoinsUI_quick");
}

}  // namespace
