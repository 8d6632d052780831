/*
 * Tests the shop cards for effect skills: buying, switching on, trying out and folding, then the
 * upgrades shop that lists them. The card tests click a card in a booted run and read the result
 * from the skill manager, the player's keys and the shop's pending request. The shop tests load
 * the shipped screen template, call Init and Show with a frame after each, and inspect the tree it
 * builds. Much of the state is static or held by singletons, so each setting is put back at the
 * end for the tests that follow.
 */
#include "meta/models/EffectSkillButton.h"

#include <gtest/gtest.h>

#include <string>

#include "../../run/control/RunFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/models/TryEffectSkillFinishPopup.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "testkit/LogCapture.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using E = EffectSkillManager;

// A run scene with one shop card of a skill; the card's price label is what the layout put there.
struct CardWorld : RunWorld {
    testkit::LogCapture logs;
    // The screen controller, the shop and the stored purchase key are cleared before the game
    // boots, so that it starts without leftovers. Obstacles are ignored because the trial test
    // runs for half a minute with nobody steering, and a crash would end the run early.
    CardWorld() {
        UIScreenController::ResetForTests();
        InAppManager::ResetForTests();
        eng::Prefs::deleteKey(E::LegacyBoughtKey);
        bootGame();
        ignoreObstacles();
        frame();
    }
    // These are statics that the world's own destruction does not touch. A trial flag, an open
    // popup or a changed time scale left behind would alter the next test.
    ~CardWorld() {
        UIScreenController::ResetForTests();
        InAppManager::ResetForTests();
        Game::isTryEffectSkill = false;
        TryEffectSkillFinishPopup::isShowing = false;
        eng::Time::setTimeScale(1.0f);
    }
    // Fills a card from the skill table's row at index, with the label in place before
    // SetProfiles. The index must be a valid row, since the table is read without a check.
    EffectSkillButton& card(int index) {
        eng::Node& n = engine.world().create("Card");
        auto& b = n.add<EffectSkillButton>();
        b.labelPrice = &engine.world().create("Price", &n).add<ui::Label>();
        const auto& s = E::EffecsSkillData[static_cast<std::size_t>(index)];
        b.SetProfiles(index, std::string(s.title), std::string(s.subTitle), s.price, std::string(s.image), "",
                      {s.size.x, s.size.y}, s.type, {0, 0, 0});
        return b;
    }
    void frames(float seconds, float dt = 0.1f) {
        // Half a second is five steps of 0.1; the small allowance keeps a rounding error in the
        // sum from adding a sixth.
        for (float t = 0; t < seconds - 1e-4f; t += dt) frame(dt);
    }
};

// The label and the balance vary independently. With \"5\" on the label, 200 keys still drop to
// 80, and 100 keys buy nothing although they would cover 5. The label \"x\" is no number at all,
// yet the purchase goes through, and there 120 keys show that an exact balance is enough.
TEST(EffectSkillButton, BuyingChargesTheTablePriceWhateverTheLabelSays) {
    struct Case {
        const char* label;
        int keys;
        bool bought;
        int keysAfter;
    };
    if (!InAppData::IsBuilt()) InAppData::Build();
    // Wings cost 120 keys.
    for (const Case& c : {Case{"120", 200, true, 80}, Case{"5", 200, true, 80}, Case{"5", 100, false, 100},
                          Case{"x", 120, true, 0}}) {
        SCOPED_TRACE(std::string(c.label) + " / " + std::to_string(c.keys));
        // A new world for each case: the third expects the skill unbought although the two before
        // it bought it.
        CardWorld w;
        EffectSkillButton& b = w.card(3);
        b.labelPrice->text = c.label;
        PlayerInfo::Instance().amountOfKeys(c.keys);
        InAppManager& shop = InAppManager::Instance();
        // The request and the confirm profile belong to singletons, so both are emptied just
        // before the click; whatever they hold afterwards came from it.
        shop.itemRequested.clear();
        SecondConfirmManager::instance().clearProfile();
        b.OnClickBuy();
        EXPECT_EQ(E::HasBoughtEffectSkill1(3), c.bought);
        EXPECT_EQ(E::HasTurnedOnEffectSkill1(3), c.bought);
        EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), c.keysAfter);
        EXPECT_EQ(shop.itemRequested.empty(), c.bought)
            << "a shortfall purchase is asked for only when short";
        if (!c.bought) {
            // The shortfall is confirmed for the real price, with the key pack that covers it.
            EXPECT_EQ(SecondConfirmManager::instance().cost, 120)
                << "the key purchase asks for the real price";
            EXPECT_EQ(shop.itemRequested, Strings::Get("EFFECTSKILL_TITLE")) << "titled as the skill product";
            // The expected pack is looked up for the whole price of 120, not for the 20 keys the
            // player lacks, and no product is named here, so the pack list can change without
            // breaking the test.
            EXPECT_EQ(shop.inAppPurchaseKey,
                      shop.ChooseShortfall(120, InAppManager::DataType::Key, false).productId);
        }
    }
}

// Cards 1 and 4 share an exclusion group: at most one of them is on, but both stay bought. Buying
// switches the other off, and so does switching an owned one on again.
TEST(EffectSkillButton, BuyingSwitchesOffTheOtherCardOfTheGroup) {
    CardWorld w;
    EffectSkillButton& ghost = w.card(1);
    EffectSkillButton& green = w.card(4);
    PlayerInfo::Instance().amountOfKeys(500);
    green.OnClickBuy();
    ASSERT_TRUE(E::HasTurnedOnEffectSkill1(4));
    ghost.OnClickBuy();
    EXPECT_TRUE(E::HasTurnedOnEffectSkill1(1));
    EXPECT_FALSE(E::HasTurnedOnEffectSkill1(4)) << "same exclusion group";
    EXPECT_TRUE(E::HasBoughtEffectSkill1(4));
    green.OnClickTurnOn();
    EXPECT_FALSE(E::HasTurnedOnEffectSkill1(1));
    // The two purchases cost 100 together, and the later switch back to card 4 took nothing more.
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 400);
}

// Follows one trial from the click to the menus. The trial lives in a flag and in the player's
// tried list, never in the bought or switched-on records, so nothing has to be undone when it
// ends.
TEST(EffectSkillButton, ATrialRunsWithTheSkillThenTheFinishPopupEndsItAndTheSkillStaysOff) {
    CardWorld w;
    EffectSkillButton& wings = w.card(3);
    wings.OnClickTry();
    EXPECT_TRUE(Game::isTryEffectSkill);
    EXPECT_TRUE(PlayerInfo::Instance().Collection().HasTriedEffectsSkills(3));
    EXPECT_FALSE(E::HasTurnedOnEffectSkill1(3)) << "a trial is not stored as switched on";
    EXPECT_FALSE(E::HasBoughtEffectSkill1(3));
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
    // The run goes on past the trial's length.
    w.frames(5.0f);
    EXPECT_NE(w.game->GetCharacterState(), nullptr) << "a run is under way";
    EXPECT_FALSE(TryEffectSkillFinishPopup::isShowing);
    // 32 seconds in all since the click: no popup after 5, and one by now.
    w.frames(27.0f);
    EXPECT_TRUE(TryEffectSkillFinishPopup::isShowing);
    EXPECT_EQ(testkit::QueuedPopups("TryEffectSkillFinishPopup"), 1);
    // The runner's effect skills applied again under the popup: its OK still ends the run.
    TryEffectSkillFinishPopup::isShowing = false;
    TryEffectSkillFinishPopup::Confirm();
    // Confirming does not jump to the menus. It first puts the game in the skip-revive state, and
    // the half second of frames below carries it on to the top menu.
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::SkipRevive);
    w.frames(0.5f);
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::TopMenu) << "back in the menus";
    EXPECT_FALSE(E::HasTurnedOnEffectSkill1(3));
}

// No frame runs between the clicks, so the second and third arrive in the middle of the animation
// and have to reverse it instead of waiting for it to finish.
TEST(EffectSkillButton, ACardFoldsOpenAndShut) {
    CardWorld w;
    EffectSkillButton& b = w.card(0);
    EXPECT_EQ(b.animState(), EffectSkillButton::AnimState::Closed);
    b.OnClick();
    EXPECT_EQ(b.animState(), EffectSkillButton::AnimState::Opening);
    b.OnClick();
    EXPECT_EQ(b.animState(), EffectSkillButton::AnimState::Closing);
    b.OnClick();
    EXPECT_EQ(b.animState(), EffectSkillButton::AnimState::Opening);
}

}  // namespace

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Scroller.h"
#include "framework/events/Layers.h"
#include "meta/models/AvatarTypes.h"
#include "meta/progression/DoubleCoinUpgradeHelper.h"
#include "shop/store/UpgradeScreen.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/widgets/Scaling.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

TEST(EffectSkillButton, TheSkillShopListsOneCardPerSkillInShopOrderWhileTheSwitchIsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        testkit::LogCapture logs;
        PlayerInfo::Reset();
        // The component types are registered and the content root is set before the template is
        // loaded, since the template's path is relative to that root.
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        avatartypes::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        OnlineSettings::SetForTests({{"IsFacebookCharacterOn", on ? "true" : "false"}});
        Globals::hasSIM = true;
        {
            // The engine has its own block so that the screen and its nodes are destroyed before
            // the settings, content root and player data are reset below.
            eng::Engine engine;
            const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/UpgradesUI_shop_Permanent");
            ASSERT_NE(tpl, nullptr);
            eng::Node& shop = engine.world().clone(*tpl);
            UpgradeScreen* screen = shop.get<UpgradeScreen>();
            ASSERT_NE(screen, nullptr);
            screen->Init();
            engine.runFrame();
            screen->Show();
            engine.runFrame();
            std::vector<EffectSkillButton*> cards;
            shop.findAllInTree(cards, true);
            std::vector<int> order;
            for (EffectSkillButton* c : cards) order.push_back(c->index);
            // Shop order differs from table order. The second card is therefore skill 3, the
            // wings, which is why cards[1] is expected to show 120 and the wings icon.
            EXPECT_EQ(order, on ? (std::vector<int>{0, 3, 4, 1, 2}) : std::vector<int>{});
            if (on) {
                EXPECT_EQ(cards[1]->labelPrice->text, "120");
                EXPECT_EQ(cards[1]->image->spriteName, "Icon_Wings");
            }
            for (const auto& l : logs.lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
        }
        OnlineSettings::SetForTests({});
        Globals::hasSIM = false;
        eng::Resources::setContentRoot("");
        PlayerInfo::Reset();
    }
}

// With the cards the list is longer than the screen: the shipped layout fits it between the title and
// the bottom, clips it there, and a drag on a row scrolls it, no further than its last row.
TEST(EffectSkillButton, TheUpgradesShopListIsFittedToTheScreenAndScrollsToItsLastRow) {
    PlayerInfo::Reset();
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    avatartypes::registerTypes();
    playloop::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
    Globals::hasSIM = true;
    // Screen and root are both 720 high, so one layout unit is one pixel and the sums below can be
    // written in screen sizes.
    eng::Screen::setSize(1280, 720);
    {
        eng::Engine engine;
        ui::Root& root = engine.world().create("UI Root").add<ui::Root>();
        root.manualWidth = 1280;
        root.manualHeight = 720;
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/UpgradesUI_shop_Permanent");
        ASSERT_NE(tpl, nullptr);
        eng::Node& shop = engine.world().clone(*tpl, &root.node());
        auto* fitter = shop.findChild("ListArea")->get<ScrollViewHeightResizer>();
        ASSERT_NE(fitter, nullptr);
        fitter->rootOverride = &root;
        shop.get<UpgradeScreen>()->Init();
        engine.runFrame();
        shop.get<UpgradeScreen>()->Show();
        engine.runFrame();
        ASSERT_TRUE(fitter->isCalculated);
        ui::Panel& panel = *fitter->_scrollPanel;
        // The clip is 560 high with its centre at 316, and the collider is 20 taller at 580.
        EXPECT_FLOAT_EQ(panel.clipRegion.w, 720 - 140 - 20);
        EXPECT_FLOAT_EQ(panel.clipRegion.y, 360 - 44);
        EXPECT_FLOAT_EQ(fitter->_scrollCollider->xform().localScale().y, 720 - 140);

        const auto& rows = fitter->_grid->children();
        ASSERT_GT(rows.size(), 10u) << "the rows and the cards";
        eng::Node& last = *rows.back();
        // Where the last card stands against the bottom of the list's visible window.
        auto aboveBottom = [&] {
            // Negative means below the window's lower edge. With no clip offset that edge is at
            // 316 - 280 = 36, so a card at y 0 gives -36. The offset is counted in so that the
            // figure also holds after scrolling.
            const float y = panel.node().xform().inverseTransformPoint(last.xform().position()).y;
            return y - (panel.clipRegion.y + panel.clipOffset().y - panel.clipRegion.w / 2);
        };
        ASSERT_LT(aboveBottom(), 0) << "the last card starts below the clipped list";
        ASSERT_NE(rows.front()->get<ui::DragScrollView>(), nullptr);
        ui::DragScrollView& row = *rows.front()->get<ui::DragScrollView>();
        row.onPress(true);
        // Asks for 4000 units of travel in all. The upper bound of 100 at the end shows that the
        // list stops at its last row and does not follow the whole drag.
        for (int i = 0; i < 200; ++i) {
            row.onDrag({0, 20});
            engine.runFrame();
        }
        row.onPress(false);
        // Gives the list time to settle after the release, so that its resting place is measured
        // and not a point on the way.
        for (int i = 0; i < 180; ++i) engine.runFrame();
        EXPECT_GT(aboveBottom(), 0) << "the last card came into the list";
        EXPECT_LT(aboveBottom(), 100) << "and the list stopped at it";
    }
    OnlineSettings::SetForTests({});
    Globals::hasSIM = false;
    eng::Screen::resetForTests();
    eng::Resources::setContentRoot("");
    PlayerInfo::Reset();
}

}  // namespace
